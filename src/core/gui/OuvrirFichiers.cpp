/*
 * Acts on a film's link as ResoudreLienMedia judges it, handing it to the desktop or telling the
 * user why not, and asks the user for a file.
 */
#include "core/gui/OuvrirFichiers.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/TexteCourt.h"
#include "core/gui/AlertBox.h"

#include <QDesktopServices>
#include <QFileDialog>

namespace Commun {

void OpenMediaFile(const QString& typeLien, const QString& emplacement, QWidget* parent,
                   const OuvreurUrl& ouvrir) {
    const LienMedia lien = ResoudreLienMedia(typeLien, emplacement);
    switch (lien.action) {
    case LienMedia::Action::Rien:
        return;
    case LienMedia::Action::Refuser:
        // The messages quote the address as the caller gave it, shortened, and not the resolved
        // one.
        AlertBox(LibelleDynamique(kLienRefuse(), AdresseCourte(emplacement)), parent);
        return;
    case LienMedia::Action::Absent:
        AlertBox(LibelleDynamique(kLienAbsent(), AdresseCourte(emplacement)), parent);
        return;
    case LienMedia::Action::Ouvrir:
        // With no browser or application to take it, the link says so rather than do nothing.
        if (!(ouvrir ? ouvrir(lien.url) : QDesktopServices::openUrl(lien.url)))
            AlertBox(LibelleDynamique(kLienNonOuvert(), AdresseCourte(emplacement)), parent);
        return;
    }
}

QString SelectFile(const QString& titre, const QString& filtre, QWidget* parent) {
    QFileDialog dialogue(parent, titre);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    if (!filtre.isEmpty())
        dialogue.setNameFilter(filtre);
    // Window-modal blocks only the parent's window; with no parent there is none to block, so the
    // whole application waits.
    dialogue.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (dialogue.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty text, not an out-of-range read, if the list is empty.
    return dialogue.selectedFiles().value(0);
}

} // namespace Commun

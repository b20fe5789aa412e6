/*
 * Shows a start-up window and keeps it painted while the thread is busy and no event loop runs,
 * which is why each display method repaints at once instead of waiting for a paint event.
 * AfficherMaintenant comes first, then the progress calls in whatever order the start-up needs.
 * closeEvent refuses to close until Fermer has set fermetureAutorisee_.
 */
#include "app/gui/WAbout.h"
#include "core/gui/CouleursLisibles.h"

#include "app/lsAbout.h"
#include "controls/gui/AjustementTexte.h"
#include "core/lsCommuns.h"
#include "mainwindow/gui/ImagesNommees.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

QLabel* etiquette(FormulaireFixe& f, QWidget* parent, const QString& nom, const QRect& r,
                  const QString& texte, Qt::Alignment alignement) {
    QLabel* l = f.Etiquette(parent, nom, texte, r, alignement);
    DonnerPetiteSysteme(l);
    l->setFocusPolicy(Qt::NoFocus);
    CouleursLisibles::Texte(l, Qt::black);
    return l;
}

} // namespace

WAbout::WAbout(const VersionApp& version, const QString& ligneCopyright, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("WAbout"));
    setWindowTitle(QStringLiteral("Marovinta"));
    formulaire_.Dimensionner({470, 285});

    etiquette(formulaire_, this, QStringLiteral("StaticText3"), QRect(0, 175, 458, 19), ligneCopyright,
              Qt::AlignHCenter);
    pbProgression_ =
        formulaire_.Ajouter(new QProgressBar(this), QStringLiteral("PBProgression"), QRect(89, 245, 280, 20));
    pbProgression_->setValue(0);
    pbProgression_->setTextVisible(false);
    pbProgression_->hide();

    stProgression_ = etiquette(formulaire_, this, QStringLiteral("STProgression"), QRect(96, 221, 267, 20),
                               lsAbout::kInitialisation(), Qt::AlignHCenter);
    // Read back after etiquette has run, so bold is added to the font it left on the label.
    QFont gras = stProgression_->font();
    gras.setBold(true);
    stProgression_->setFont(gras);

    etiquette(formulaire_, this, QStringLiteral("StaticText4"), QRect(22, 133, 286, 20),
              lsCommuns::kLogicielDeGestionDeFilms(), Qt::AlignLeft);
    etiquette(formulaire_, this, QStringLiteral("StaticText1"), QRect(328, 133, 111, 20),
              version.TexteVersionComplete(), Qt::AlignRight);

    QLabel* logo = formulaire_.Etiquette(this, QStringLiteral("CLogo"), QString(), {0, -1, 470, 130});
    logo->setFocusPolicy(Qt::NoFocus);
    // A beta build shows its own logo.
    logo->setPixmap(ImagesNommees::Image(version.EstBeta() ? QStringLiteral("logo_marovinta_beta")
                                                           : QStringLiteral("logo_marovinta_2013")));
    formulaire_.AjusterLegendes();
}

void WAbout::AfficherMaintenant() {
    show();
    raise();
    // The window must be on screen before the slower start-up steps run on this same thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void WAbout::AfficherProgression(const QString& texte) {
    stProgression_->setText(texte);
    stProgression_->repaint();
}

void WAbout::AfficherBarreOccupee() {
    pbProgression_->setRange(0, 0);
    pbProgression_->setValue(0);
    pbProgression_->show();
    pbProgression_->repaint();
}

void WAbout::closeEvent(QCloseEvent* event) {
    // An ignored event keeps the window open, whether the request comes from the desktop or from
    // code calling close().
    event->setAccepted(fermetureAutorisee_);
}

void WAbout::Fermer() {
    // Set before close(), which calls closeEvent before it returns and would otherwise be refused.
    // deleteLater frees the object later from the event loop, so the window must have been created
    // with new, and callers must drop their pointer after this call.
    fermetureAutorisee_ = true;
    close();
    deleteLater();
}

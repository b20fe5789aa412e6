#include "controls/gui/mrtMenuEdition.h"

#include "controls/mrtMXCV.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QWidget>

namespace {

// Qt's own helper widgets inside a compound control carry object names starting with "qt_".
bool estInterne(const QWidget* w) {
    return w->objectName().startsWith(QStringLiteral("qt_"));
}

// A tab page lives in the tab widget's private stack: it belongs to the tab widget.
bool estPageInterne(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return parent && estInterne(parent);
}

bool desactiveExplicitement(const QWidget* w) {
    return w->testAttribute(Qt::WA_ForceDisabled);
}

// The next enclosing control above `w`, or null at the window. `desactive` tells whether that level,
// with the wrappers folded into it, has its own enabled flag off.
const QWidget* enclosingControl(const QWidget* w, bool* desactive) {
    *desactive = false;
    const QWidget* p = w->parentWidget();
    while (p && !p->isWindow() && (estInterne(p) || estPageInterne(p))) {
        *desactive = *desactive || desactiveExplicitement(p);
        p = p->parentWidget();
    }
    if (!p || p->isWindow())
        return nullptr;
    *desactive = *desactive || desactiveExplicitement(p);
    return p;
}

// True when the control or one of its two enclosing controls is disabled. A window is not an enclosing
// control; Qt's private wrappers (a tab widget's page stack, scroll-area viewports) count as part of the
// control that holds them.
bool inactif(const QWidget* control) {
    if (desactiveExplicitement(control))
        return true;
    // Wrappers between a control and its true enclosing control (a combo box's line edit, a text
    // area's viewport) are part of the control itself.
    const QWidget* niveau = control;
    for (int i = 0; i < 2; ++i) {
        bool desactive = false;
        niveau = enclosingControl(niveau, &desactive);
        if (!niveau && !desactive)
            return false;
        if (desactive)
            return true;
    }
    return false;
}

bool pressePapiersAvecTexte() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

namespace mrtMenuEdition {

void Construire(QMenu* menu, const QWidget* control, const Etat& etat) {
    QAction* couper = menu->addAction(mrtMXCV::kXCVCut());
    QAction* copier = menu->addAction(mrtMXCV::kXCVCopy());
    QAction* coller = menu->addAction(mrtMXCV::kXCVPaste());
    QAction* effacer = menu->addAction(mrtMXCV::kXCVClear());
    // A separator line: its text stays empty, so that choosing it matches no entry.
    menu->addSeparator();
    QAction* tout = menu->addAction(mrtMXCV::kXCVSelectAll());

    const bool actif = !inactif(control);
    const bool selection = etat.longueurSelection != 0;
    couper->setEnabled(selection && actif);
    copier->setEnabled(selection);
    coller->setEnabled(pressePapiersAvecTexte() && actif);
    effacer->setEnabled(selection && actif);
    tout->setEnabled(!etat.texteVide);
}

Entree Reconnaitre(const QString& texte) {
    if (texte == mrtMXCV::kXCVCut())
        return Entree::Couper;
    if (texte == mrtMXCV::kXCVCopy())
        return Entree::Copier;
    if (texte == mrtMXCV::kXCVPaste())
        return Entree::Coller;
    if (texte == mrtMXCV::kXCVClear())
        return Entree::Effacer;
    if (texte == mrtMXCV::kXCVSelectAll())
        return Entree::ToutSelectionner;
    return Entree::Aucune;
}

void ExecuterSurLigne(QLineEdit* ligne, const QString& texte) {
    const auto effacer = [ligne] {
        if (!ligne->isReadOnly())
            ligne->insert(QString());
    };
    Executer(
        ligne, texte,
        [ligne, effacer] {
            ligne->copy();
            effacer();
        },
        effacer);
}

} // namespace mrtMenuEdition

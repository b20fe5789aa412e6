#include "controls/gui/mrtMenuEdition.h"

#include "controls/mrtMXCV.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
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

QAction* ajouter(QMenu* menu, const QString& texte) {
    QAction* a = menu->addAction(texte);
    a->setEnabled(true);
    return a;
}

} // namespace

namespace mrtMenuEdition {

bool Inactif(const QWidget* control) {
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

bool PressePapiersContientTexte() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

void Construire(QMenu* menu, const QWidget* control, const Etat& etat) {
    QAction* couper = ajouter(menu, mrtMXCV::kXCVCut());
    QAction* copier = ajouter(menu, mrtMXCV::kXCVCopy());
    QAction* coller = ajouter(menu, mrtMXCV::kXCVPaste());
    QAction* effacer = ajouter(menu, mrtMXCV::kXCVClear());
    // A separator line: its text stays empty, so that choosing it matches no entry.
    menu->addSeparator();
    QAction* tout = ajouter(menu, mrtMXCV::kXCVSelectAll());

    if (etat.longueurSelection == 0) {
        couper->setEnabled(false);
        copier->setEnabled(false);
        effacer->setEnabled(false);
    }
    if (etat.texteVide)
        tout->setEnabled(false);
    if (!PressePapiersContientTexte())
        coller->setEnabled(false);
    if (Inactif(control)) {
        couper->setEnabled(false);
        coller->setEnabled(false);
        effacer->setEnabled(false);
    }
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

} // namespace mrtMenuEdition

#include "controls/gui/PoliceDesFenetres.h"

#include "controls/gui/AjustementTexte.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {

int profondeur(const QWidget* w) {
    int n = 0;
    for (; w; w = w->parentWidget())
        ++n;
    return n;
}

} // namespace

bool PoliceDesFenetres::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet != qApp || evenement->type() != QEvent::ApplicationFontChange)
        return false;
    // The texts set at a size of their forms' design take it at the new factor.
    SuivrePolicesAEchelle();
    // Each window resolves its font again, and its controls with it.
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        QEvent changement(QEvent::ApplicationFontChange);
        QCoreApplication::sendEvent(fenetre, &changement);
    }
    // A control under a style sheet keeps the font the sheet gave it: one the program did not set takes its
    // parent's again, parents first, and the sheet gives it anew.
    QWidgetList habilles;
    for (QWidget* w : QApplication::allWidgets())
        if (w->testAttribute(Qt::WA_StyleSheet) && !w->testAttribute(Qt::WA_SetFont) && !w->isWindow())
            habilles << w;
    std::stable_sort(habilles.begin(), habilles.end(),
                     [](const QWidget* a, const QWidget* b) { return profondeur(a) < profondeur(b); });
    for (QWidget* w : std::as_const(habilles)) {
        w->setFont(QFont());
        w->style()->polish(w);
    }
    return false;
}

#include "controls/gui/PoliceDesFenetres.h"

#include "controls/gui/AjustementTexte.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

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
    return false;
}

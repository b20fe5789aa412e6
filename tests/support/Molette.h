#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace testsupport {

// Rolls the wheel `crans` notches (up when positive) with the pointer over the centre of `controle`, as a
// mouse gives it.
inline void Molette(QWidget* controle, int crans) {
    const QPointF centre = QRectF(controle->rect()).center();
    QWheelEvent e(centre, controle->mapToGlobal(centre), QPoint(), QPoint(0, 120 * crans), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(controle, &e);
}

} // namespace testsupport

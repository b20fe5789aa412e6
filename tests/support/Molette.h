#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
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

// Gives `controle` the focus as the user does, by a click into it near its left end; a list the click opens
// is closed again by Escape, its value left as it was.
inline void CliquerDedans(QWidget* controle) {
    QTest::mouseClick(controle, Qt::LeftButton, {}, QPoint(4, controle->height() / 2));
    if (auto* liste = qobject_cast<QComboBox*>(controle); liste && liste->view()->isVisible()) {
        QTest::keyClick(liste->view(), Qt::Key_Escape);
        (void)QTest::qWaitFor([liste] { return !liste->view()->isVisible(); });
    }
}

} // namespace testsupport

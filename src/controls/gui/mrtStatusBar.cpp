#include "controls/gui/mrtStatusBar.h"

#include "controls/gui/Accessibilite.h"
#include "core/Apparence.h"

#include <QFontMetricsF>
#include <QPainter>

mrtStatusBar::mrtStatusBar(QWidget* parent) : QWidget(parent) {
    Accessibilite::Installer();
}

void mrtStatusBar::setLeftMessage(const QString& t) {
    mleftMessage = t;
    update();
}

void mrtStatusBar::setCenterMessage(const QString& t) {
    mcenterMessage = t;
    update();
}

void mrtStatusBar::setRightMessage(const QString& t) {
    mrightMessage = t;
    update();
}

void mrtStatusBar::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const int w = width();
    g.fillRect(0, 0, w, height(),
               Apparence::ModeSombre() ? Apparence::CouleurFond() : QColor(0xD0, 0xD0, 0xD0));
    g.setPen(Apparence::ModeSombre() ? QColor(0x55, 0x55, 0x55) : QColor(0xA5, 0xA4, 0xA5));
    g.drawLine(0, 0, w, 0);
    g.setPen(Apparence::ModeSombre() ? Apparence::CouleurTexte() : QColor(0x66, 0x66, 0x66));
    g.setFont(font());
    const QFontMetricsF m(font());
    // Drawn right, centre, left: where they overlap, the later one lies on top.
    g.drawText(QPointF(w - m.horizontalAdvance(mrightMessage) - 5, 17), mrightMessage);
    g.drawText(QPointF((w - m.horizontalAdvance(mcenterMessage)) / 2.0, 17), mcenterMessage);
    g.drawText(QPointF(5, 17), mleftMessage);
}

/*
 * Draws the whole bar in paintEvent from the three stored messages, the current size, the widget's
 * font and the appearance in force. A setter only stores its text and asks for a repaint. Colours
 * are looked up at each paint and not kept, so a repaint is enough after a switch between light
 * and dark.
 */
#include "controls/gui/mrtStatusBar.h"

#include "controls/gui/Accessibilite.h"
#include "core/Apparence.h"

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
    // Centred on the font's height below the top line, whatever the font; drawn right, centre, left: where
    // they overlap, the later one lies on top.
    const QRect zone(5, 1, w - 10, height() - 1);
    g.drawText(zone, Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, mrightMessage);
    // Same centre as zone, but over the full width: a long message gets the two 5-pixel margins
    // too before it is clipped.
    g.drawText(QRect(0, zone.y(), w, zone.height()), Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextSingleLine,
               mcenterMessage);
    g.drawText(zone, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, mleftMessage);
}

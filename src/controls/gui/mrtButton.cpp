#include "controls/gui/mrtButton.h"

#include "core/Apparence.h"
#include "core/gui/CouleursLisibles.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

mrtButton::mrtButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    // A press that is no click of the mouse (a screen reader's, Space where a window gives the focus) acts
    // once the press is over and the event loop takes its next turn, as a push button's click does: the call
    // that pressed returns before a window that the action opens runs its own loop.
    connect(this, &QAbstractButton::clicked, this, &mrtButton::Action, Qt::QueuedConnection);
}

void mrtButton::setCaption(const QString& c) {
    mCaption = c;
    nommer();
}

void mrtButton::nommer() {
    // A name that the window gave is kept.
    if (!accessibleName().isEmpty() && accessibleName() != mNom)
        return;
    mNom = mCaption.isEmpty() ? toolTip() : mCaption;
    setAccessibleName(mNom);
}

bool mrtButton::event(QEvent* e) {
    if (e->type() == QEvent::ToolTipChange)
        nommer();
    return QAbstractButton::event(e);
}

void mrtButton::mousePressEvent(QMouseEvent* e) {
    // Taken here so that the press does not reach the window beneath; release and drag do nothing.
    e->accept();
    Q_EMIT Action();
}

void mrtButton::paintEvent(QPaintEvent*) {
    const bool sombre = Apparence::ModeSombre();
    QPainter g(this);
    const int w = width();
    const int h = height();

    // Fill and frame: arcs 5 pixels wide and high, the frame a one-pixel line inside the bounds.
    const QColor fond = sombre ? QColor(0x44, 0x44, 0x44) : QColor(0xFF, 0xFF, 0xFF);
    const QColor cadre = sombre ? QColor(0x66, 0x66, 0x66) : QColor(0xCC, 0xCC, 0xCC);
    if (mrounded) {
        g.setRenderHint(QPainter::Antialiasing);
        QPainterPath remplissage;
        remplissage.addRoundedRect(QRectF(0, 0, w, h), 2.5, 2.5);
        g.fillPath(remplissage, fond);
        g.setPen(QPen(cadre, 1));
        g.setBrush(Qt::NoBrush);
        g.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 2.5, 2.5);
        g.setRenderHint(QPainter::Antialiasing, false);
    } else {
        g.fillRect(0, 0, w, h, fond);
        g.setPen(QPen(cadre, 1));
        g.drawRect(0, 0, w - 1, h - 1);
    }

    // A disabled button shows its picture and caption faded: it can't be mistaken for one that works.
    if (!isEnabled())
        g.setOpacity(0.35);
    const QPixmap& icone = sombre ? mdarkModeIcon : mlightModeIcon;
    // The caption's band: below the picture, the whole button without one.
    QRectF legende(0, 0, w, h);
    if (!icone.isNull()) {
        const double d = mCaption.isEmpty() ? 0 : 5;
        // Centred by the size it shows at: a picture made for a scaled screen has more pixels.
        const QSizeF taille = icone.deviceIndependentSize();
        const QPointF coin((w - taille.width()) / 2.0, (h - taille.height()) / 2.0 - d);
        g.drawPixmap(coin, icone);
        legende.setTop(std::min(coin.y() + taille.height(), h - QFontMetricsF(font()).height()));
    }

    if (!mCaption.isEmpty()) {
        g.setPen(CouleursLisibles::Lisible(Apparence::CouleurTexte(), fond));
        g.setFont(font());
        // Centred in its band on the font's metrics, so that a larger font stays inside the button.
        g.drawText(legende, Qt::AlignCenter | Qt::TextSingleLine, mCaption);
    }

    // Where its window lets Tab reach it: the style's focus frame over the fill (the program's ring).
    if (hasFocus()) {
        g.setOpacity(1);
        QStyleOptionFocusRect anneau;
        anneau.initFrom(this);
        anneau.backgroundColor = fond;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &anneau, &g, this);
    }
}

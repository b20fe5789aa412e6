#include "controls/gui/mrtRoundedMessage.h"

#include "controls/gui/Accessibilite.h"
#include "core/Apparence.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

mrtRoundedMessage::mrtRoundedMessage(QWidget* parent) : QWidget(parent) {
    Accessibilite::Installer();
}

void mrtRoundedMessage::setText(const QString& t) {
    mText = t;
    update();
}

void mrtRoundedMessage::setLightModeTextColor(const QColor& c) {
    mLightModeTextcolor = c;
    update();
}

void mrtRoundedMessage::setDarkModeTextColor(const QColor& c) {
    mDarktModeTextcolor = c;
    update();
}

void mrtRoundedMessage::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setPen(Apparence::ModeSombre() ? mDarktModeTextcolor : mLightModeTextcolor);
    QFont f = font();
    f.setPointSizeF(12);
    f.setBold(false);
    g.setFont(f);

    // Lines wrapped to (width - 20) from x = 10, the first baseline at y = 15; a word longer than a
    // line (a path without spaces) is broken where it reaches the edge.
    if (!mText.isEmpty()) {
        QTextLayout layout(mText, f, this);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const int largeur = std::max(1, width() - 20);
        layout.beginLayout();
        double y = 15;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(largeur);
            if (line.lineNumber() > 0)
                y += line.height();
            line.setPosition(QPointF(10, y - line.ascent()));
            if (y - line.ascent() > height())
                break;
        }
        layout.endLayout();
        layout.draw(&g, QPointF(0, 0));
    }
    Q_EMIT Paint(&g);
}

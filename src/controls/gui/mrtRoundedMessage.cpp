#include "controls/gui/mrtRoundedMessage.h"

#include "controls/gui/Accessibilite.h"
#include "core/Apparence.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"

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
    // Readable on the window behind it, whatever its shade.
    g.setPen(CouleursLisibles::SurLaFenetre(
        Apparence::ModeSombre() ? mDarktModeTextcolor : mLightModeTextcolor, palette()));
    // 12 points and the places below at the design's font, all larger as the form grows with the
    // application's.
    QFont f = PoliceAEchelle(font(), 12);
    f.setBold(false);
    g.setFont(f);

    // Lines wrapped to (width - 20) from x = 10, the first baseline at y = 15; a word longer than a
    // line (a path without spaces) is broken where it reaches the edge.
    if (!mText.isEmpty()) {
        const int marge = AEchelle(10);
        QTextLayout layout(mText, f, this);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const int largeur = std::max(1, width() - 2 * marge);
        layout.beginLayout();
        double y = AEchelle(15);
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(largeur);
            if (line.lineNumber() > 0)
                y += line.height();
            line.setPosition(QPointF(marge, y - line.ascent()));
            if (y - line.ascent() > height())
                break;
        }
        layout.endLayout();
        layout.draw(&g, QPointF(0, 0));
    }
    Q_EMIT Paint(&g);
}

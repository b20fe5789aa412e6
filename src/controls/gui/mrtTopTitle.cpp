#include "controls/gui/mrtTopTitle.h"

#include "controls/gui/Accessibilite.h"
#include "core/gui/EchelleFormulaires.h"

#include <QFontMetricsF>
#include <QPainter>

mrtTopTitle::mrtTopTitle(QWidget* parent) : QWidget(parent) {
    Accessibilite::Installer();
}

void mrtTopTitle::setCaption(const QString& c) {
    mCaption = c;
    update();
}

void mrtTopTitle::setTextColor(const QColor& c) {
    mTextcolor = c;
    update();
}

void mrtTopTitle::setIcon(const QPixmap& p) {
    mIcon = p;
    update();
}

void mrtTopTitle::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x33, 0x33, 0x33));
    // 24 points at the design's font, larger as the form grows with the application's.
    QFont f = PoliceAEchelle(QFont(QStringLiteral("Arial")), 24);
    f.setBold(true);
    g.setFont(f);
    g.setPen(mTextcolor);
    const QFontMetricsF m(f);
    const double w = m.horizontalAdvance(mCaption);
    // Text height is ascent + descent + leading, so the baseline sits 3 pixels (at the design's font) below
    // the middle plus the descent and leading.
    const double baseline =
        height() / 2.0 + (m.height() + m.leading() - m.ascent()) + 3 * EchelleFormulaires::Facteur();
    g.drawText(QPointF((width() - w) / 2.0, baseline), mCaption);
    Q_EMIT Paint(&g);
}

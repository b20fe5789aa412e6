#include "controls/gui/mrtTopTitle.h"

#include "controls/gui/Accessibilite.h"
#include "core/gui/EchelleFormulaires.h"

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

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
    // Centred in the part of the band that shows: a window narrower than its form scrolls the band with it.
    const QRect vu = visibleRegion().boundingRect();
    const double centre = vu.isEmpty() ? width() / 2.0 : vu.left() + vu.width() / 2.0;
    const double x = w >= width() ? (width() - w) / 2.0 : std::clamp(centre - w / 2.0, 0.0, width() - w);
    g.drawText(QPointF(x, baseline), mCaption);
    Q_EMIT Paint(&g);
}

void mrtTopTitle::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    for (const QMetaObject::Connection& c : std::as_const(defilements_))
        disconnect(c);
    defilements_.clear();
    for (QWidget* p = parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* zone = qobject_cast<QAbstractScrollArea*>(p))
            defilements_ << connect(zone->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                                    qOverload<>(&QWidget::update));
}

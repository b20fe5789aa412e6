/*
 * Paints a resource picture centred in its widget and, at construction, passes a parent button to
 * Accessibilite.
 */
#include "controls/gui/mrtDownArrow.h"

#include <QAbstractButton>

#include "controls/gui/Accessibilite.h"
#include "controls/gui/mrtImages.h"
#include "core/Apparence.h"

#include <QPainter>

mrtDownArrow::mrtDownArrow(QWidget* parent) : QWidget(parent) {
    Accessibilite::Installer();
    // The arrow marks a button that shows the choice made in its menu.
    if (auto* bouton = qobject_cast<QAbstractButton*>(parent);
        bouton && !bouton->property("boutonDeChoix").isValid())
        Accessibilite::BoutonDeChoix(bouton);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void mrtDownArrow::paintEvent(QPaintEvent*) {
    // Chosen at each paint, so a change of appearance shows at the next repaint.
    const QPixmap image = mrtImages::Image(Apparence::ModeSombre() ? QStringLiteral("DownArrow_DM")
                                                                   : QStringLiteral("DownArrow"));
    if (image.isNull())
        return;
    QPainter g(this);
    g.drawPixmap(QPointF((width() - image.width()) / 2.0, (height() - image.height()) / 2.0), image);
}

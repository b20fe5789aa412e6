/*
 * Draws each cell as the standard delegate does, then the separator over it; the colour is worked
 * out at each paint, so it follows the appearance then in force.
 */
#include "preferences/gui/DelegueSeparateur.h"

#include "core/Apparence.h"

#include <QPainter>

QColor DelegueSeparateur::Couleur() {
    return Apparence::ModeSombre() ? QColor(0x33, 0x33, 0x33) : QColor(0xEE, 0xEE, 0xEE);
}

void DelegueSeparateur::paint(QPainter* p, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyledItemDelegate::paint(p, option, index);
    p->save();
    p->setPen(Couleur());
    const QRect& r = option.rect;
    p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p->restore();
}

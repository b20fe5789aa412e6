/*
 * Lays the separator over the finished cell, its grey chosen at each paint.
 */
#include "controls/gui/SeparateurLignes.h"

#include "core/Apparence.h"

#include <QPainter>

QColor SeparateurLignes::Couleur(bool sombre) {
    return sombre ? QColor(51, 51, 51) : QColor(238, 238, 238);
}

void SeparateurLignes::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(QPen(Couleur(Apparence::ModeSombre()), 1));
    const QRect r = option.rect;
    // QRect's bottom is top + height - 1: a cell at 0, 20 high, gets its line at 19.
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->restore();
}

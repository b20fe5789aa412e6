#pragma once

#include <QStyledItemDelegate>

// Draws the cell as usual, then a one-pixel line along its bottom: light grey, or dark grey in the
// dark appearance. Together the cells show a thin separator under each row.
class SeparateurLignes : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor Couleur(bool sombre);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

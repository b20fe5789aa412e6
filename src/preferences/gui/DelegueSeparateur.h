#pragma once

#include <QStyledItemDelegate>

// The rows of the preferences' plain lists: the list's own drawing, then a one-pixel line along
// each row's bottom, #333333 in the dark appearance and #EEEEEE in the light one.
class DelegueSeparateur : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    static QColor Couleur();
};

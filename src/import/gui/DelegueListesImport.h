#pragma once

#include <QStyledItemDelegate>

// The cells of the import window's lists: a one-pixel rule along the bottom of every cell (#EEEEEE,
// #333333 in the dark appearance), the selected row filled with #336EBD and written in white, and the
// preview's tick centred in its cell.
class DelegueListesImport : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor CouleurRegle(bool sombre);
    static QColor CouleurSelection() { return QColor(0x33, 0x6E, 0xBD); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    // The tick's box, centred in the cell.
    static QRect CaseCentree(const QStyleOptionViewItem& option);
    // Ticks the box of `index`, or unticks it.
    static bool basculer(QAbstractItemModel* model, const QModelIndex& index);
};

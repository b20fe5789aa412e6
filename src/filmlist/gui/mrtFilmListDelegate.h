#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

// Draws the film list's cells: a flat colour behind selected rows, a separator line under every
// row, films taken out in blue, and the rating column as a picture when the list setting asks.
class mrtFilmListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static const QColor kFondSelection;  // 336EBD
    static const QColor kLigneSombre;    // 333333
    static const QColor kLigneClaire;    // EEEEEE
    static const QColor kTexteSelection; // FFFFFF
    static const QColor kTexteSorti;     // 0F7FFE

    explicit mrtFilmListDelegate(QObject* parent = nullptr);

    // The list's row height, on which rating pictures are centred.
    void SetRowHeight(int height) { rowHeight_ = height; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The rating picture note_<n> for a whole rating 0 to 10 (null otherwise), loaded once.
    static QPixmap RatingPicture(int rating);
    // The picture drawn for a rating cell's text: its leading number when it is a whole 0 to 10.
    static int RatingOf(const QString& text);
    // The text colour of a cell: white when selected, blue for a film taken out, else `normal`.
    static QColor TextColour(bool selected, bool out, const QColor& normal);

private:
    int rowHeight_ = 20;
};

/*
 * Paints a film cell in layers: the selection fill and separator first, then a status icon in
 * column 0, a rating picture or elided text. Text, font and palette come from the model through
 * initStyleOption, the film's status through StatusRole. A rating's text becomes a number in
 * RatingOf, which picks a pixmap that RatingPicture keeps for later paints. SetRowHeight has to
 * follow the view's row height, or the pictures sit off centre.
 */
#include "filmlist/gui/mrtFilmListDelegate.h"

#include "core/Apparence.h"
#include "filmlist/FilmListSort.h"
#include "filmlist/mrtFilmListModel.h"

#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

const QColor mrtFilmListDelegate::kFondSelection(51, 110, 189);
const QColor mrtFilmListDelegate::kLigneSombre(51, 51, 51);
const QColor mrtFilmListDelegate::kLigneClaire(238, 238, 238);
const QColor mrtFilmListDelegate::kTexteSelection(255, 255, 255);
const QColor mrtFilmListDelegate::kTexteSorti(15, 127, 254);

mrtFilmListDelegate::mrtFilmListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QPixmap mrtFilmListDelegate::RatingPicture(int rating) {
    static QPixmap pictures[11];
    if (rating < 0 || rating > 10)
        return {};
    QPixmap& p = pictures[rating];
    if (p.isNull()) {
        QSvgRenderer svg(QStringLiteral(":/images/note_%1.svg").arg(rating));
        const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
        // The pixmap is sized in device pixels: a default size of 60 x 12 at ratio 2 gives 120 x
        // 24. The ratio is set on it only after painting, which brings its layout size back to 60
        // x 12.
        p = QPixmap(svg.defaultSize() * ratio);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        svg.render(&painter);
        painter.end();
        p.setDevicePixelRatio(ratio);
    }
    return p;
}

int mrtFilmListDelegate::RatingOf(const QString& text) {
    const double n = FilmListSort::NumberKey(text);
    // 7.5 and 11 both give -1, for which RatingPicture returns a null pixmap.
    if (n < 0 || n > 10 || std::floor(n) != n)
        return -1;
    return static_cast<int>(n);
}

QColor mrtFilmListDelegate::TextColour(bool selected, bool out, const QColor& normal) {
    // Selection is tested first: the blue of a film taken out would be hard to read on the blue
    // fill.
    if (selected)
        return kTexteSelection;
    return out ? kTexteSorti : normal;
}

void mrtFilmListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QRect r = opt.rect;
    const bool selected = opt.state & QStyle::State_Selected;
    const auto status = static_cast<mrtFilmStatus>(index.data(mrtFilmListModel::StatusRole).toInt());

    painter->save();
    // Background: no antialiasing, a flat fill for selected rows, the separator on the last line.
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (selected)
        painter->fillRect(r, kFondSelection);
    painter->setPen(Apparence::ModeSombre() ? kLigneSombre : kLigneClaire);
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());

    if (index.column() == 0) {
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull()) {
            // A row 20 high gives an icon of 12 with 4 above it; a row 14 high shrinks it to 10.
            const int side = std::min(12, r.height() - 4);
            icon.paint(painter, QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2,
                                      side, side));
        }
        painter->restore();
        return;
    }

    // Behind a proxy model the cast gives null, and the rating is then drawn as text.
    const auto* model = qobject_cast<const mrtFilmListModel*>(index.model());
    if (model && model->RatingPictures() &&
        model->Columns().value(index.column()).compare(QLatin1String("Note"), Qt::CaseInsensitive) == 0) {
        // No text in the rating column: its picture, centred on the list's row height.
        const QPixmap p = RatingPicture(RatingOf(opt.text));
        if (!p.isNull()) {
            const QSize s = p.deviceIndependentSize().toSize();
            painter->drawPixmap(QPoint(r.left(), r.top() + (rowHeight_ - s.height()) / 2), p);
        }
        painter->restore();
        return;
    }

    // The Active group keeps the text colour the same when the window loses focus.
    const QColor normal = opt.palette.color(QPalette::Active, QPalette::Text);
    painter->setPen(TextColour(selected, status == mrtFilmStatus::Out, normal));
    painter->setFont(opt.font);
    // The bottom pixel is left to the separator.
    const QRect texte = r.adjusted(4, 0, -4, -1);
    const QString shown = opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, texte.width());
    painter->drawText(texte, static_cast<int>(opt.displayAlignment) | Qt::TextSingleLine, shown);
    painter->restore();
}

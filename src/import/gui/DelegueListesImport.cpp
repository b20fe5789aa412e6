/*
 * Paints the cells of the import lists and handles clicks and keys on their tick boxes. A cell
 * whose model gives a check state shows just the box; any other shows its picture and text. paint
 * and editorEvent take the box from the same CaseCentree, so the place drawn and the place that
 * answers a click agree. The tick itself lives in the model: basculer writes it there and nothing
 * is kept here.
 */
#include "import/gui/DelegueListesImport.h"

#include "core/Apparence.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

QColor DelegueListesImport::CouleurRegle(bool sombre) {
    return sombre ? QColor(0x33, 0x33, 0x33) : QColor(0xEE, 0xEE, 0xEE);
}

// The style gives the size of the box, and its position is dropped: a 16 by 16 indicator in a cell
// 50 wide starts 17 pixels in.
QRect DelegueListesImport::CaseCentree(const QStyleOptionViewItem& option) {
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    QStyleOptionButton bouton;
    const QRect r = style->subElementRect(QStyle::SE_CheckBoxIndicator, &bouton, option.widget);
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, r.size(), option.rect);
}

void DelegueListesImport::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const bool selectionnee = option.state & QStyle::State_Selected;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(CouleurRegle(Apparence::ModeSombre()));
    // The rule comes before the fill, which covers the whole cell: a selected row therefore shows
    // no rule.
    painter->drawLine(option.rect.left(), option.rect.bottom(), option.rect.right(), option.rect.bottom());
    if (selectionnee)
        painter->fillRect(option.rect, CouleurSelection());
    painter->restore();

    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    // Without the focus state and the background brush, the style paints neither a focus frame nor
    // a background over the rule and the fill.
    o.state &= ~QStyle::State_HasFocus;
    o.backgroundBrush = Qt::NoBrush;
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        o.palette.setColor(g, QPalette::Highlight, CouleurSelection());
        o.palette.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    const QVariant coche = index.data(Qt::CheckStateRole);
    if (!coche.isValid()) {
        const QWidget* w = option.widget;
        const QStyle* style = w ? w->style() : QApplication::style();
        // The style draws the picture; the text is written here, white on the selected row.
        const QString texte = o.text;
        // Text and selected state are taken out so that the style writes no text and fills no
        // highlight of its own. The text goes back before the text area is asked for, since that
        // area is worked out from the option.
        o.text.clear();
        o.state &= ~QStyle::State_Selected;
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
        o.text = texte;
        const QRect zone = style->subElementRect(QStyle::SE_ItemViewItemText, &o, w).adjusted(2, 0, -2, 0);
        painter->save();
        painter->setPen(selectionnee ? QColor(Qt::white) : o.palette.color(QPalette::Text));
        painter->setFont(o.font);
        painter->drawText(zone, int(o.displayAlignment),
                          o.fontMetrics.elidedText(texte.simplified(), o.textElideMode, zone.width()));
        painter->restore();
        return;
    }
    QStyleOptionButton bouton;
    bouton.rect = CaseCentree(option);
    bouton.state = QStyle::State_Enabled |
                   (coche.value<Qt::CheckState>() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    const QWidget* w = option.widget;
    (w ? w->style() : QApplication::style())
        ->drawPrimitive(QStyle::PE_IndicatorCheckBox, &bouton, painter, w);
}

bool DelegueListesImport::editorEvent(QEvent* event, QAbstractItemModel* model,
                                      const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* souris = static_cast<QMouseEvent*>(event);
        if (souris->button() != Qt::LeftButton || !CaseCentree(option).contains(souris->position().toPoint()))
            return false;
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // A press in the box is claimed but changes nothing: the toggle comes with the left
        // button's release.
        return CaseCentree(option).contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (event->type() != QEvent::KeyPress ||
               (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space &&
                static_cast<QKeyEvent*>(event)->key() != Qt::Key_Select)) {
        return false;
    }
    return basculer(model, index);
}

// Any state other than Checked becomes Checked, a partial one included; the result is the model's
// answer to setData.
bool DelegueListesImport::basculer(QAbstractItemModel* model, const QModelIndex& index) {
    const bool coche = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    return model->setData(index, coche ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

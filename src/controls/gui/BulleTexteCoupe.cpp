#include "controls/gui/BulleTexteCoupe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

QString BulleTexte(const QString& texte) {
    return Qt::mightBeRichText(texte) ? Qt::convertFromPlainText(texte, Qt::WhiteSpaceNormal) : texte;
}

bool TexteCoupe(const QString& texte, const QFontMetrics& metriques, int place) {
    return texte.contains(u'\n') || metriques.horizontalAdvance(texte) > place;
}

bool MontrerBulleSiCoupe(QHelpEvent* evenement, QAbstractItemView* vue, const QRect& cellule,
                         const QString& texte, bool coupe) {
    if (!coupe || texte.isEmpty()) {
        QToolTip::hideText();
        evenement->ignore();
        return true;
    }
    QToolTip::showText(evenement->globalPos(), BulleTexte(texte), vue->viewport(), cellule);
    return true;
}

bool DelegueBulleTexteCoupe::helpEvent(QHelpEvent* evenement, QAbstractItemView* vue,
                                       const QStyleOptionViewItem& option, const QModelIndex& index) {
    // A tooltip of the model's own is shown as it is.
    if (!evenement || !vue || evenement->type() != QEvent::ToolTip || index.data(Qt::ToolTipRole).isValid())
        return QStyledItemDelegate::helpEvent(evenement, vue, option, index);
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const QWidget* w = o.widget;
    const QStyle* style = w ? w->style() : QApplication::style();
    // The room the style gives the text, less the margins it keeps on both sides.
    const QRect zone = style->subElementRect(QStyle::SE_ItemViewItemText, &o, w);
    const int marges = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1);
    return MontrerBulleSiCoupe(evenement, vue, option.rect, o.text,
                               TexteCoupe(o.text, QFontMetrics(o.font), zone.width() - marges));
}

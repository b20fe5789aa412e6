#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

// True when `texte` does not show whole on one line `place` pixels wide in `metriques`: wider than that, or
// of several lines.
bool TexteCoupe(const QString& texte, const QFontMetrics& metriques, int place);

// The ordinary cell painting, and a tooltip with the whole text over a cell whose text it cuts (none over a
// cell whose text shows whole), so that every text of the list can be read.
class DelegueBulleTexteCoupe : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* evenement, QAbstractItemView* vue, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

// `texte` as a tooltip shows it: as its characters, even when it looks like a page (a title or a path
// beginning with a tag), which a tooltip would otherwise draw, loading what its pictures name.
QString BulleTexte(const QString& texte);

// Shows `texte` in a tooltip over `cellule` of `vue` when `coupe`, else hides any tooltip; what a delegate's
// helpEvent answers for a tooltip event.
bool MontrerBulleSiCoupe(QHelpEvent* evenement, QAbstractItemView* vue, const QRect& cellule,
                         const QString& texte, bool coupe);

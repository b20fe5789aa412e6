/*
 * A table view with two changes: its header shortens headings to the room their label has, and
 * Home and End move by row instead of along the row.
 */
#include "mainwindow/gui/VueListeFilms.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>

namespace {

// Qt's own header cuts a long heading at the section's edges (both, when centred or right-aligned).
class EnteteAbregee : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        QStyleOptionHeader place = *option;
        // The style measures the label in a copy of the option that covers the whole section, so
        // the caller's own rectangle stays as it was.
        place.rect = orientation() == Qt::Horizontal ? QRect(0, 0, sectionSize(logicalIndex), height())
                                                     : QRect(0, 0, width(), sectionSize(logicalIndex));
        const int largeur = style()->subElementRect(QStyle::SE_HeaderLabel, &place, this).width();
        option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight, largeur);
    }
};

} // namespace

VueListeFilms::VueListeFilms(QWidget* parent) : QTableView(parent) {
    // As the table's own header is made.
    auto* entete = new EnteteAbregee(Qt::Horizontal, this);
    // Both settings are off in a QHeaderView made by hand; QTableView turns them on only for the
    // header it makes itself.
    entete->setSectionsClickable(true);
    entete->setHighlightSections(true);
    setHorizontalHeader(entete);
}

QModelIndex VueListeFilms::moveCursor(CursorAction action, Qt::KeyboardModifiers modificateurs) {
    if ((action != MoveHome && action != MoveEnd) || !model())
        return QTableView::moveCursor(action, modificateurs);
    const int lignes = model()->rowCount(rootIndex());
    if (lignes == 0)
        return {};
    const QModelIndex courant = currentIndex();
    // With 200 films End gives row 199 and Home row 0; without a current item the column is 0.
    return model()->index(action == MoveHome ? 0 : lignes - 1, courant.isValid() ? courant.column() : 0,
                          rootIndex());
}

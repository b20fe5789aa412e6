/*
 * Moves controls to rectangles given in window coordinates, from the shallowest parent to the
 * deepest, so that each offset is taken from a parent already in place.
 */
#include "editor/gui/PlacesFenetre.h"

#include <QStackedWidget>
#include <QWidget>
#include <algorithm>

namespace {

// Counts the steps up to the window: 0 for the window itself, 1 for its direct child. A control
// without a parent also ends the walk.
int profondeur(const QWidget* controle, const QWidget* fenetre) {
    int n = 0;
    for (const QWidget* w = controle; w && w != fenetre; w = w->parentWidget())
        ++n;
    return n;
}

} // namespace

void PlacesFenetre::Appliquer(QWidget* fenetre, const QHash<QWidget*, QRect>& places) {
    QList<QWidget*> controles = places.keys();
    std::stable_sort(controles.begin(), controles.end(), [fenetre](const QWidget* a, const QWidget* b) {
        return profondeur(a, fenetre) < profondeur(b, fenetre);
    });
    bool pagesAlignees = false;
    for (QWidget* c : std::as_const(controles)) {
        QWidget* parent = c->parentWidget();
        // Runs once, at the first nested control: the window's direct children, sorted first, are
        // placed by then.
        if (parent != fenetre && !pagesAlignees) {
            // A stack lays out only its current page: the hidden pages take the same place.
            for (QStackedWidget* pile : fenetre->findChildren<QStackedWidget*>()) {
                if (const QWidget* courante = pile->currentWidget())
                    for (int i = 0; i < pile->count(); ++i)
                        pile->widget(i)->setGeometry(courante->geometry());
            }
            pagesAlignees = true;
        }
        // With a parent at (20, 57) in the window, a place at (40, 121) becomes (20, 64).
        const QPoint origine = parent == fenetre ? QPoint() : parent->mapTo(fenetre, QPoint());
        c->setGeometry(places.value(c).translated(-origine));
    }
}

#pragma once

class QContextMenuEvent;

// Shows a control's own context menu: the control fills it (ConstructContextualMenu) and carries out
// the chosen item (ContextualMenuAction). Works for the edit controls and the trace list alike.
namespace mrtContextMenu {

template <typename Control> void Montrer(Control* control, QContextMenuEvent* e);

} // namespace mrtContextMenu

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

template <typename Control> void mrtContextMenu::Montrer(Control* control, QContextMenuEvent* e) {
    e->accept();
    QMenu menu(control);
    if (!control->ConstructContextualMenu(&menu, e->pos().x(), e->pos().y()) || menu.isEmpty())
        return;
    if (QAction* choisi = menu.exec(e->globalPos()))
        control->ContextualMenuAction(choisi);
}

#pragma once

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

// Shows a control's own context menu: the control fills it (ConstructContextualMenu) and carries out
// the chosen item (ContextualMenuAction). Works for the edit controls and the trace list alike.
namespace mrtContextMenu {

template <typename Control> void Montrer(Control* control, QContextMenuEvent* e) {
    e->accept();
    QMenu menu(control);
    if (!control->ConstructContextualMenu(&menu, e->pos().x(), e->pos().y()) || menu.isEmpty())
        return;
    if (QAction* choisi = menu.exec(e->globalPos()))
        control->ContextualMenuAction(choisi);
}

// Shows the menu when `e` is a context-menu event; true when it was one (the event is then handled).
template <typename Control> bool Intercepter(Control* control, QEvent* e) {
    if (e->type() != QEvent::ContextMenu)
        return false;
    Montrer(control, static_cast<QContextMenuEvent*>(e));
    return true;
}

} // namespace mrtContextMenu

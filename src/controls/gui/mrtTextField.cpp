#include "controls/gui/mrtTextField.h"

#include "controls/gui/mrtContextMenu.h"
#include "controls/gui/mrtMenuEdition.h"

#include <QAction>

mrtTextField::mrtTextField(QWidget* parent) : QLineEdit(parent) {}

bool mrtTextField::ConstructContextualMenu(QMenu* base, int, int) {
    mrtMenuEdition::Construire(base, this, {selectedText().size(), text().isEmpty()});
    return true;
}

bool mrtTextField::ContextualMenuAction(QAction* hitItem) {
    if (hitItem)
        mrtMenuEdition::ExecuterSurLigne(this, hitItem->text());
    return false;
}

// Qt gives disabled widgets no context menu through contextMenuEvent, but the event still reaches
// event() first: handle it there so that the menu works on disabled fields too.
bool mrtTextField::event(QEvent* e) {
    return mrtContextMenu::Intercepter(this, e) || QLineEdit::event(e);
}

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
    if (!hitItem)
        return false;
    mrtMenuEdition::Executer(
        this, hitItem->text(),
        [this] {
            // The line edit copies nothing from a masked field; the selection goes all the same.
            copy();
            if (!isReadOnly())
                insert(QString());
        },
        [this] {
            // A read-only field keeps its text, as the line edit's own editing operations do.
            if (!isReadOnly())
                insert(QString());
        });
    return false;
}

// Qt gives disabled widgets no context menu through contextMenuEvent, but the event still reaches
// event() first: handle it there so that the menu works on disabled fields too.
bool mrtTextField::event(QEvent* e) {
    return mrtContextMenu::Intercepter(this, e) || QLineEdit::event(e);
}

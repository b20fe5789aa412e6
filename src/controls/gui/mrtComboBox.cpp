#include "controls/gui/mrtComboBox.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/mrtContextMenu.h"
#include "controls/gui/mrtMenuEdition.h"

#include <QAction>
#include <QLineEdit>

mrtComboBox::mrtComboBox(QWidget* parent) : QComboBox(parent) {
    Accessibilite::Installer();
    setEditable(true);
    suivreLineEdit();
}

void mrtComboBox::suivreLineEdit() {
    if (QLineEdit* le = lineEdit())
        le->installEventFilter(this);
}

int mrtComboBox::SelStart() const {
    const QLineEdit* le = lineEdit();
    if (!le)
        return 0;
    return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
}

int mrtComboBox::SelLength() const {
    const QLineEdit* le = lineEdit();
    return le ? le->selectionLength() : 0;
}

bool mrtComboBox::ConstructContextualMenu(QMenu* base, int, int) {
    mrtMenuEdition::Construire(base, this, {SelLength(), currentText().isEmpty()});
    return true;
}

bool mrtComboBox::ContextualMenuAction(QAction* hitItem) {
    if (hitItem && lineEdit())
        mrtMenuEdition::ExecuterSurLigne(lineEdit(), hitItem->text());
    return false;
}

// The line edit inside the combo box receives the context-menu event (even when disabled, an
// event filter sees it); a disabled line edit passes it up to the combo box's event().
bool mrtComboBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lineEdit() && mrtContextMenu::Intercepter(this, e))
        return true;
    return QComboBox::eventFilter(watched, e);
}

bool mrtComboBox::event(QEvent* e) {
    if (mrtContextMenu::Intercepter(this, e))
        return true;
    if (e->type() == QEvent::ChildAdded)
        suivreLineEdit();
    return QComboBox::event(e);
}

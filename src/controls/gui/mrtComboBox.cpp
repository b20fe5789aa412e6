#include "controls/gui/mrtComboBox.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/mrtContextMenu.h"
#include "controls/gui/mrtMenuEdition.h"

#include <QApplication>
#include <QClipboard>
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

void mrtComboBox::remplacerTexte(const QString& texte, int curseur) {
    setEditText(texte);
    if (QLineEdit* le = lineEdit())
        le->setCursorPosition(curseur);
}

bool mrtComboBox::ContextualMenuAction(QAction* hitItem) {
    if (!hitItem)
        return false;
    const QString t = currentText();
    const int s = std::min<int>(SelStart(), t.size());
    const int l = std::min<int>(SelLength(), t.size() - s);
    const QString avant = t.left(s);
    const QString reste = t.mid(s + l);
    switch (mrtMenuEdition::Reconnaitre(hitItem->text())) {
    case mrtMenuEdition::Entree::Couper:
        QApplication::clipboard()->setText(t.mid(s, l));
        remplacerTexte(avant + reste, s);
        break;
    case mrtMenuEdition::Entree::Copier:
        QApplication::clipboard()->setText(t.mid(s, l));
        break;
    case mrtMenuEdition::Entree::Coller: {
        const QString colle = QApplication::clipboard()->text();
        remplacerTexte(avant + colle + reste, s + colle.size());
        break;
    }
    case mrtMenuEdition::Entree::Effacer:
        remplacerTexte(avant + reste, s);
        break;
    case mrtMenuEdition::Entree::ToutSelectionner:
        if (QLineEdit* le = lineEdit())
            le->selectAll();
        break;
    case mrtMenuEdition::Entree::Aucune:
        break;
    }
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

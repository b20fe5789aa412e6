#pragma once

#include <QComboBox>

class QAction;
class QMenu;

// The editable combo box of the forms: its context menu is the shared edit menu, carried out on its
// own text, selection and the clipboard.
class mrtComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit mrtComboBox(QWidget* parent = nullptr);

    bool ConstructContextualMenu(QMenu* base, int x, int y);
    bool ContextualMenuAction(QAction* hitItem);

    // Selection of the edited text, in characters (0 length: the insertion point).
    int SelStart() const;
    int SelLength() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void suivreLineEdit();
};

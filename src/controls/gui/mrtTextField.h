#pragma once

#include <QLineEdit>

class QAction;
class QMenu;

// The single-line text field of the forms: a line edit whose context menu is the shared edit menu,
// offered also when the field or its enclosing controls are disabled.
class mrtTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit mrtTextField(QWidget* parent = nullptr);

    // Fills `base` with the edit menu; x and y are not used. Always true.
    bool ConstructContextualMenu(QMenu* base, int x, int y);
    // Carries out the chosen entry on the field. Always false.
    bool ContextualMenuAction(QAction* hitItem);

protected:
    bool event(QEvent* e) override;
};

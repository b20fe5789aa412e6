#pragma once

#include <QPlainTextEdit>

class QAction;
class QMenu;

// The multi-line text area of the forms: the shared edit menu as context menu, and the keypad
// Enter puts in one line break. Every other key is reported through Keydown before it is typed.
class mrtTextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit mrtTextArea(QWidget* parent = nullptr);

    // What `zone` holds as typed: its line breaks as toPlainText() gives them (LF), every other character
    // as it stands, no-break spaces included (toPlainText() makes them plain spaces).
    static QString TexteSaisi(const QPlainTextEdit* zone);
    // Shows `texte` in `zone`: a text that holds a long run without a blank wraps anywhere, which Qt lays
    // out at once, where its search for word boundaries takes a minute for a megabyte without a break. A
    // text pasted or dropped into the area is wrapped the same way.
    static void DefinirTexte(QPlainTextEdit* zone, const QString& texte);

    bool ConstructContextualMenu(QMenu* base, int x, int y);
    bool ContextualMenuAction(QAction* hitItem);

Q_SIGNALS:
    // Every key but the keypad Enter, with its text, before the area handles it.
    void Keydown(const QString& key);

protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
};

#pragma once

#include <QToolBar>

// The preferences window's toolbar: six toggle buttons, one per page, added when the window opens. From
// the keyboard it is one Tab stop, the pressed button; the arrows move along the buttons and press them,
// and Ctrl+PageDown / Ctrl+PageUp press the next / previous one from anywhere in the window. Disabled
// buttons are passed over.
class TBPrefs : public QToolBar {
    Q_OBJECT
public:
    explicit TBPrefs(QWidget* parent = nullptr);
    // The button named `nom` ("TBProfils"...), or none.
    QAction* Bouton(const QString& nom) const;

protected:
    void actionEvent(QActionEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // The enabled button `sens` places from the pressed one (-1 before, +1 after), round the ends when
    // `boucle`; none when there is no other.
    QAction* voisin(int sens, bool boucle) const;
    // Presses `a` as a click does; the focus stays on the bar when it was there.
    void aller(QAction* a);
    // Only the pressed button takes the Tab key.
    void suivreLeBoutonPresse();
};

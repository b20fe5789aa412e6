/*
 * Makes a bar of checkable page actions usable from the keyboard. An added action has its button
 * named and filtered in actionEvent; arrow keys on a button and the two window shortcuts then go
 * through voisin, which finds the target from the checked action, and aller, which triggers it.
 * The bar does not uncheck the other actions itself: the handler of the trigger must leave one
 * checked, or voisin finds nothing. A toggle updates the buttons' focus policies.
 */
#include "preferences/gui/TBPrefs.h"

#include "controls/gui/Accessibilite.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QToolButton>

TBPrefs::TBPrefs(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    const std::pair<QKeyCombination, int> pages[] = {{Qt::CTRL | Qt::Key_PageDown, 1},
                                                     {Qt::CTRL | Qt::Key_PageUp, -1}};
    for (const auto& [touches, sens] : pages) {
        auto* raccourci = new QShortcut(QKeySequence(touches), this, nullptr, nullptr, Qt::WindowShortcut);
        connect(raccourci, &QShortcut::activated, this, [this, sens = sens] { aller(voisin(sens, true)); });
    }
}

QAction* TBPrefs::Bouton(const QString& nom) const {
    for (QAction* a : actions()) {
        if (a->objectName() == nom)
            return a;
    }
    return nullptr;
}

void TBPrefs::actionEvent(QActionEvent* e) {
    // The base class creates the button, so widgetForAction can find it only after this call.
    QToolBar::actionEvent(e);
    if (e->type() != QEvent::ActionAdded)
        return;
    QAction* a = e->action();
    if (QWidget* b = widgetForAction(a)) {
        // The name is copied once, so an action must have its own before it is added.
        b->setObjectName(a->objectName());
        b->installEventFilter(this);
        b->setToolTip({});
        // A page of the window: a screen reader's press or toggle shows it, as a click does.
        if (auto* bouton = qobject_cast<QAbstractButton*>(b); bouton && a->isCheckable())
            Accessibilite::ChoixExclusif(bouton);
    }
    connect(a, &QAction::toggled, this, &TBPrefs::suivreLeBoutonPresse, Qt::UniqueConnection);
    // An action already checked when added sends no toggled signal here.
    suivreLeBoutonPresse();
}

bool TBPrefs::eventFilter(QObject* objet, QEvent* e) {
    // A button's tooltip would repeat the text under its icon, and a screen reader would say it again as the
    // button's description: the button takes none from its action.
    if (e->type() == QEvent::ToolTipChange) {
        // Emptying the tooltip sends this event again; the test for an empty one ends the loop.
        if (auto* b = qobject_cast<QWidget*>(objet); b && !b->toolTip().isEmpty())
            b->setToolTip({});
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QToolBar::eventFilter(objet, e);
    const auto* touche = static_cast<QKeyEvent*>(e);
    if (touche->modifiers() & ~Qt::KeypadModifier)
        return false;
    // In a right-to-left layout the next button lies to the left, so Left steps by +1.
    const int avant = isRightToLeft() ? 1 : -1;
    switch (touche->key()) {
    case Qt::Key_Left:
        aller(voisin(avant, false));
        return true;
    case Qt::Key_Up:
        aller(voisin(-1, false));
        return true;
    case Qt::Key_Right:
        aller(voisin(-avant, false));
        return true;
    case Qt::Key_Down:
        aller(voisin(1, false));
        return true;
    default:
        return false;
    }
}

QAction* TBPrefs::voisin(int sens, bool boucle) const {
    const QList<QAction*> boutons = actions();
    const qsizetype n = boutons.size();
    qsizetype i = 0;
    while (i < n && !boutons.at(i)->isChecked())
        ++i;
    if (i == n)
        return nullptr;
    for (qsizetype pas = 1; pas < n; ++pas) {
        const qsizetype j = i + sens * pas;
        if (!boucle && (j < 0 || j >= n))
            return nullptr;
        // With 6 buttons, one place before the first is j = -1: -1 % 6 is -1, plus 6 gives 5, the
        // last.
        QAction* a = boutons.at(((j % n) + n) % n);
        if (a->isEnabled() && a->isVisible())
            return a;
    }
    return nullptr;
}

void TBPrefs::aller(QAction* a) {
    if (!a)
        return;
    const QWidget* focus = QApplication::focusWidget();
    // Read before the trigger, whose handler may move the focus elsewhere.
    const bool surLaBarre = focus && isAncestorOf(focus);
    a->trigger();
    if (QWidget* b = widgetForAction(a); surLaBarre && b)
        b->setFocus(Qt::TabFocusReason);
}

void TBPrefs::suivreLeBoutonPresse() {
    for (QAction* a : actions())
        if (QWidget* b = widgetForAction(a))
            b->setFocusPolicy(a->isChecked() ? Qt::TabFocus : Qt::NoFocus);
}

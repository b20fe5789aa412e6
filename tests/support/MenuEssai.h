#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

namespace testsupport {

// Clicks `bouton`, whose menu pops up, and picks the first enabled entry that `voulue` accepts, as the user
// does (the entry made current, then Return); the menu is closed when none is. True when one was picked.
inline bool ChoisirActionDuMenu(QAbstractButton* bouton, const std::function<bool(const QAction*)>& voulue) {
    bool trouve = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions()) {
            if (a->isEnabled() && !a->isSeparator() && voulue(a)) {
                trouve = true;
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    QTest::mouseClick(bouton, Qt::LeftButton);
    return trouve;
}

// The entry whose data `voulue` accepts.
inline bool ChoisirDansMenu(QAbstractButton* bouton, const std::function<bool(const QString&)>& voulue) {
    return ChoisirActionDuMenu(bouton, [&voulue](const QAction* a) { return voulue(a->data().toString()); });
}

// The entry that shows `texte`.
inline bool ChoisirDansMenuParTexte(QAbstractButton* bouton, const QString& texte) {
    return ChoisirActionDuMenu(bouton, [&texte](const QAction* a) { return a->text() == texte; });
}

} // namespace testsupport

#pragma once
// The pages of a window that a user brings into view by a click: the pages of its tab panels, nested panels
// included, and those of its toolbar's buttons. For window checks that look at every page.
#include <QAction>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QWidget>
#include <functional>

namespace testsupport {

namespace detail {

// `aChaquePage` on each page of the tab panels inside `dans` that a click on a tab shows; each panel is left
// on the tab it showed.
inline void ParcourirOnglets(QWidget& fenetre, QWidget& dans, const std::function<void()>& aChaquePage) {
    for (QTabWidget* onglets : dans.findChildren<QTabWidget*>()) {
        if (!onglets->isVisible() || onglets->window() != &fenetre)
            continue;
        // A panel inside another panel's page is visited with that page.
        bool imbrique = false;
        for (QWidget* p = onglets->parentWidget(); p && p != &dans; p = p->parentWidget())
            imbrique = imbrique || qobject_cast<QTabWidget*>(p) != nullptr;
        if (imbrique)
            continue;
        const int avant = onglets->currentIndex();
        for (int i = 0; i < onglets->count(); ++i) {
            if (!onglets->isTabEnabled(i) || !onglets->isVisible())
                continue;
            if (i != avant) {
                QTest::mouseClick(onglets->tabBar(), Qt::LeftButton, {},
                                  onglets->tabBar()->tabRect(i).center());
                aChaquePage();
            }
            if (QWidget* page = onglets->widget(i))
                ParcourirOnglets(fenetre, *page, aChaquePage);
        }
        if (onglets->currentIndex() != avant && onglets->isVisible())
            QTest::mouseClick(onglets->tabBar(), Qt::LeftButton, {},
                              onglets->tabBar()->tabRect(avant).center());
    }
}

} // namespace detail

// `aChaquePage` on each page of `fenetre` that a click on a tab or on a button of its toolbar shows, the page
// that shows now left out; the tabs and the toolbar are left as they were.
inline void ParcourirPages(QWidget& fenetre, const std::function<void()>& aChaquePage) {
    detail::ParcourirOnglets(fenetre, fenetre, aChaquePage);
    for (QToolBar* barre : fenetre.findChildren<QToolBar*>()) {
        if (!barre->isVisible() || barre->window() != &fenetre)
            continue;
        QAction* avant = nullptr;
        for (QAction* a : barre->actions())
            if (a->isChecked())
                avant = a;
        for (QAction* a : barre->actions()) {
            QWidget* bouton = barre->widgetForAction(a);
            if (a == avant || !a->isEnabled() || !bouton || !bouton->isVisible())
                continue;
            QTest::mouseClick(bouton, Qt::LeftButton);
            aChaquePage();
            detail::ParcourirOnglets(fenetre, fenetre, aChaquePage);
        }
        if (avant && !avant->isChecked() && barre->widgetForAction(avant))
            QTest::mouseClick(barre->widgetForAction(avant), Qt::LeftButton);
    }
}

} // namespace testsupport

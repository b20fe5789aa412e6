#include "XvfbDisplay.h"

#include "core/lsPrincipal.h"
#include "detailview/gui/PanneauDetail.h"
#include "detailview/gui/VueDetail.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "support/AttenteQt.h"
#include "support/ReglagesEssai.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The web engine's focus moves can take seconds on a loaded machine.
constexpr int kDelaiWeb = 15000;

VueDetail* vueDe(const Window1& f) {
    return f.HTMLViewerDetail()->findChild<VueDetail*>();
}

bool dansLaVue(const Window1& f, const QWidget* w) {
    return w && vueDe(f) && (w == vueDe(f) || vueDe(f)->isAncestorOf(w));
}

} // namespace

// The main window shows itself before its web view exists; the view comes in the pane's place, with
// the placeholder page, the pane's tab stop and the edit commands.
TEST(FenetreVueDifferee, ViewComesAfterTheFirstPaintInThePanesPlace) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    ReglagesEssai reglages;
    RapportEssai erreurs;
    RegistreFenetres fenetres;
    Window1 f(Window1::Services{}, reglages, erreurs, fenetres);
    f.InitialiseLBListe();
    f.AfficherDetail();
    EXPECT_EQ(vueDe(f), nullptr);

    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, attente::Delai(5000)));
    MRT_ATTENDRE_VRAI_DELAI(vueDe(f) != nullptr, 10000);
    VueDetail* vue = vueDe(f);
    EXPECT_EQ(f.VueHTML(), vue);
    // In the pane's place, inside the margin of its focus ring.
    constexpr int k = PanneauDetail::kAnneau;
    EXPECT_EQ(vue->geometry(), f.HTMLViewerDetail()->rect().adjusted(k, k, -k, -k));
    MRT_ATTENDRE_VRAI_DELAI(!vue->Fichier().isEmpty() && !vue->page()->isLoading(), 20000);
    MRT_ATTENDRE_VRAI_DELAI(vue->focusProxy() != nullptr, 10000);

    // Tab order: film list, detail page, source list, and back. Shift+Tab comes from the keyboard as
    // Backtab with Shift held, which is what the page reads.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, attente::Delai(5000)));
    f.LBListe()->setFocus();
    MRT_ATTENDRE_EGAL_DELAI(QApplication::focusWidget(), static_cast<QWidget*>(f.LBListe()), kDelaiWeb);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    MRT_ATTENDRE_VRAI_DELAI(dansLaVue(f, QApplication::focusWidget()), kDelaiWeb);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    MRT_ATTENDRE_EGAL_DELAI(QApplication::focusWidget(), static_cast<QWidget*>(f.LBLibrarie()), kDelaiWeb);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    MRT_ATTENDRE_VRAI_DELAI(dansLaVue(f, QApplication::focusWidget()), kDelaiWeb);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    MRT_ATTENDRE_EGAL_DELAI(QApplication::focusWidget(), static_cast<QWidget*>(f.LBListe()), kDelaiWeb);

    // Select All and Copy of the Edit menu act on the page that has the focus. The page drops an edit
    // command for a moment after a key took the focus out of it (far less than a user takes to reach
    // the menu), so Select All is chosen until the page shows it.
    vue->setFocus();
    MRT_ATTENDRE_VRAI_DELAI(dansLaVue(f, QApplication::focusWidget()), kDelaiWeb);
    QApplication::clipboard()->clear();
    QAction* toutSelectionner = f.ItemMenu(QStringLiteral("EditSelectAll"));
    MRT_ATTENDRE_VRAI_DELAI((toutSelectionner->trigger(), vue->hasSelection()), kDelaiWeb);
    EXPECT_TRUE(vue->selectedText().contains(lsPrincipal::kAucuneSelection()))
        << vue->selectedText().toStdString();
    f.ItemMenu(QStringLiteral("EditCopy"))->trigger();
    MRT_ATTENDRE_VRAI_DELAI(QApplication::clipboard()->text().contains(lsPrincipal::kAucuneSelection()),
                            10000);
    // An owned clipboard would be offered to a clipboard manager at exit, which takes seconds.
    QApplication::clipboard()->clear();
}

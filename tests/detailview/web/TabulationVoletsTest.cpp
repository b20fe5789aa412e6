#include "StorageFixture.h"
#include "XvfbDisplay.h"

#include "core/Commun.h"
#include "detailview/gui/VueDetail.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "support/AttenteQt.h"
#include "support/ReglagesEssai.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TabulationVolets : public StorageTest {};

bool dansLaVue(const Window1& f) {
    const QWidget* w = QApplication::focusWidget();
    const VueDetail* vue = f.HTMLViewerDetail()->findChild<VueDetail*>();
    return w && vue && (w == vue || vue->isAncestorOf(w));
}

} // namespace

// With films in the list, Tab and Shift+Tab go from pane to pane: never from cell to cell of the film
// list or the source list, and the source list still takes no other key.
TEST_P(TabulationVolets, TabLeavesTheListsWithoutMovingTheirSelection) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    AddFilm({{"TitreVF", "Alpha"}, {"Genre", "Drama"}, {"Annee", "1950"}});
    AddFilm({{"TitreVF", "Beta"}, {"Genre", "Comedy"}, {"Annee", "1960"}});
    Reconnect();
    Commun::currentDB = std::shared_ptr<mrtDatabase>(db.get(), [](mrtDatabase*) {});
    ReglagesEssai reglages;
    reglages.liste["colonnes"] = QStringList{QStringLiteral("TitreVF"), QStringLiteral("Genre")};
    RapportEssai erreurs;
    RegistreFenetres fenetres;
    Window1 f(Window1::Services{}, reglages, erreurs, fenetres);
    f.InitialiseLBListe();
    f.LBLibrarie()->selectRow(1);
    f.LBListeMiseAJour(f.RechercheLigne(1));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, attente::Delai(5000)));
    MRT_ATTENDRE_VRAI_DELAI(f.HTMLViewerDetail()->findChild<VueDetail*>() != nullptr, 10000);
    VueDetail* vue = f.VueHTML();
    MRT_ATTENDRE_VRAI_DELAI(vue->focusProxy() != nullptr && !vue->page()->isLoading(), 20000);
    ASSERT_EQ(f.LBListe()->model()->rowCount(), 2);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, attente::Delai(5000)));

    f.LBListe()->selectRow(0);
    const QModelIndex film = f.LBListe()->currentIndex();
    ASSERT_TRUE(film.isValid());
    f.LBListe()->setFocus();
    MRT_ATTENDRE_EGAL(QApplication::focusWidget(), static_cast<QWidget*>(f.LBListe()));
    QTest::keyClick(f.LBListe(), Qt::Key_Tab);
    MRT_ATTENDRE_VRAI(dansLaVue(f));
    EXPECT_EQ(f.LBListe()->currentIndex(), film);
    EXPECT_EQ(f.NombreSelectionnes(), 1);

    // The source list: a letter changes nothing, Shift+Tab goes back to the page.
    const int source = f.LBLibrarie()->currentRow();
    f.LBLibrarie()->setFocus();
    MRT_ATTENDRE_EGAL(QApplication::focusWidget(), static_cast<QWidget*>(f.LBLibrarie()));
    QTest::keyClick(f.LBLibrarie(), Qt::Key_A);
    EXPECT_EQ(f.LBLibrarie()->currentRow(), source);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.LBLibrarie()));
    QTest::keyClick(f.LBLibrarie(), Qt::Key_Backtab, Qt::ShiftModifier);
    MRT_ATTENDRE_VRAI(dansLaVue(f));
    EXPECT_EQ(f.LBLibrarie()->currentRow(), source);
    EXPECT_EQ(f.LBListe()->currentIndex(), film);

    // Tab from the source list goes on to the profile button, not to another source.
    f.LBLibrarie()->setFocus();
    MRT_ATTENDRE_EGAL(QApplication::focusWidget(), static_cast<QWidget*>(f.LBLibrarie()));
    QTest::keyClick(f.LBLibrarie(), Qt::Key_Tab);
    MRT_ATTENDRE_VRAI(QApplication::focusWidget() != f.LBLibrarie());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("PBSelectionProfil"));
    EXPECT_EQ(f.LBLibrarie()->currentRow(), source);

    // Its arrows choose the next view and keep the focus there.
    f.LBLibrarie()->setFocus();
    MRT_ATTENDRE_EGAL(QApplication::focusWidget(), static_cast<QWidget*>(f.LBLibrarie()));
    QTest::keyClick(f.LBLibrarie(), Qt::Key_Down);
    EXPECT_EQ(f.LBLibrarie()->currentRow(), source + 1);
    QTest::keyClick(f.LBLibrarie(), Qt::Key_Up);
    EXPECT_EQ(f.LBLibrarie()->currentRow(), source);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.LBLibrarie()));
    Commun::currentDB.reset();
}

INSTANTIATE_TEST_SUITE_P(Engines, TabulationVolets, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return EngineName(info).toStdString(); });

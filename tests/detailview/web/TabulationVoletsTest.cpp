#include "../../mainwindow/FenetreSurCollection.h"
#include "StorageFixture.h"
#include "XvfbDisplay.h"

#include "controls/gui/PolitiquesApplication.h"
#include "core/Commun.h"
#include "detailview/gui/VueDetail.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "support/AttenteQt.h"
#include "support/BoutonsPage.h"
#include "support/ReglagesEssai.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QWebEngineScript>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The main window on "All my movies", shown, its list showing `colonnes`.
class TabulationVolets : public FenetreSurCollection<> {
protected:
    Window1& Montrer(const QStringList& colonnes) {
        Reconnect();
        Window1& f = Ouvrir({}, colonnes);
        f.LBLibrarie()->selectRow(1);
        f.LBListeMiseAJour(f.RechercheLigne(1));
        f.show();
        return f;
    }

    // The window shown and active on its first film, once the page shows its button `bouton`.
    void SurLaPage(const char* bouton, VueDetail*& vue) {
        Window1& f = Montrer({QStringLiteral("TitreVF")});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, attente::Delai(5000)));
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f, attente::Delai(5000)));
        f.LBListe()->selectRow(0);
        MRT_ATTENDRE_VRAI_DELAI(f.HTMLViewerDetail()->findChild<VueDetail*>() != nullptr, 10000);
        vue = f.VueHTML();
        MRT_ATTENDRE_VRAI_DELAI(boutonspage::Bouton(vue, bouton).has_value(), 20000);
    }
};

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
    Window1& f = Montrer({QStringLiteral("TitreVF"), QStringLiteral("Genre")});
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

namespace {

// The address of the page's element that has the focus; empty while it is the page itself.
QString LienAuFocus(VueDetail* vue) {
    const auto reponse = std::make_shared<std::optional<QVariant>>();
    vue->page()->runJavaScript(
        QStringLiteral("(function(){var a=document.activeElement;return a&&a.href?a.href:'';})()"),
        QWebEngineScript::ApplicationWorld, [reponse](const QVariant& v) { *reponse = v; });
    if (!QTest::qWaitFor([&] { return reponse->has_value(); }, attente::Delai(20000)))
        return QStringLiteral("(no answer)");
    return (*reponse)->toString();
}

} // namespace

// Return on the page's "Movie seen" link marks the film and makes the page again: the focus stays on the
// link there, now the one that undoes it, and Return again undoes it.
TEST_P(TabulationVolets, ReturnOnSeenKeepsTheFocusOnItsLink) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    const qint64 id = AddFilm({{"TitreVF", "Alpha"}, {"FilmVu", "NON"}});
    VueDetail* vue = nullptr;
    ASSERT_NO_FATAL_FAILURE(SurLaPage("marquervu", vue));

    const auto vu = [this, id] {
        const auto film = db->ReadID(QString::number(id), false);
        return film ? film->GetValue(QStringLiteral("FilmVu")).toString() : QString();
    };
    struct Pas {
        const char* lien;    // the link the focus is on
        const char* ensuite; // the link it stays on
        const char* vu;      // the film's state then
    };
    for (const Pas& p : {Pas{"marquervu", "marquernonvu", "OUI"}, Pas{"marquernonvu", "marquervu", "NON"}}) {
        SCOPED_TRACE(p.lien);
        // Where Tab would bring it.
        QWidget* cible = vue->focusProxy() ? vue->focusProxy() : vue;
        cible->setFocus(Qt::TabFocusReason);
        vue->page()->runJavaScript(QStringLiteral("document.querySelector('a[href^=\"http://%1\"]').focus()")
                                       .arg(QLatin1String(p.lien)),
                                   QWebEngineScript::ApplicationWorld);
        MRT_ATTENDRE_VRAI_DELAI(
            LienAuFocus(vue).startsWith(QStringLiteral("http://") + QLatin1String(p.lien)), 20000);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        MRT_ATTENDRE_EGAL_DELAI(vu(), QString::fromLatin1(p.vu), 20000);
        MRT_ATTENDRE_VRAI_DELAI(
            LienAuFocus(vue).startsWith(QStringLiteral("http://") + QLatin1String(p.ensuite)), 20000);
    }
    Commun::currentDB.reset();
}

namespace {

// Where the page's element that has the focus is, in the view's pixels; empty while it is the page itself.
QRect PlaceDuFocus(VueDetail* vue) {
    const auto reponse = std::make_shared<std::optional<QVariant>>();
    vue->page()->runJavaScript(
        QStringLiteral("(function(){var e=document.activeElement;if(!e||e===document.body)return [];"
                       "var r=e.getBoundingClientRect();return [r.left,r.top,r.width,r.height];})()"),
        QWebEngineScript::ApplicationWorld, [reponse](const QVariant& v) { *reponse = v; });
    if (!QTest::qWaitFor([&] { return reponse->has_value(); }, attente::Delai(20000)))
        return {};
    const QVariantList r = (*reponse)->toList();
    const qreal z = vue->zoomFactor();
    return r.size() == 4
               ? QRectF(r[0].toDouble() * z, r[1].toDouble() * z, r[2].toDouble() * z, r[3].toDouble() * z)
                     .toAlignedRect()
               : QRect();
}

} // namespace

// Return on the page's Return link returns the film and makes the page again: the focus goes to the Lend link
// in its place, not to the page's top.
TEST_P(TabulationVolets, ReturnOnReturnLeavesTheFocusOnLend) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    const qint64 id = AddFilm({{"TitreVF", "Alpha"}, {"PretEnCours", "OUI"}});
    AddLoan(id, "Anne", "2025-05-06", "0000-00-00");
    // The page offers a lend where the lend window is there.
    fenetres.Enregistrer(Fenetres::kPreterFilm, [](HotePrincipal&, DemandeFenetre&) {});
    VueDetail* vue = nullptr;
    ASSERT_NO_FATAL_FAILURE(SurLaPage("restituer", vue));
    QWidget* cible = vue->focusProxy() ? vue->focusProxy() : vue;
    cible->setFocus(Qt::TabFocusReason);
    vue->page()->runJavaScript(
        QStringLiteral("document.querySelector('a[href^=\"http://restituer\"]').focus()"),
        QWebEngineScript::ApplicationWorld);
    MRT_ATTENDRE_VRAI_DELAI(LienAuFocus(vue).startsWith(QStringLiteral("http://restituer")), 20000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const auto prete = [this, id] {
        const auto film = db->ReadID(QString::number(id), false);
        return film ? film->GetValue(QStringLiteral("PretEnCours")).toString() : QString();
    };
    MRT_ATTENDRE_EGAL_DELAI(prete(), QStringLiteral("NON"), 20000);
    MRT_ATTENDRE_VRAI_DELAI(LienAuFocus(vue).startsWith(QStringLiteral("http://preter")), 20000);
    Commun::currentDB.reset();
}

// A window smaller than its content scrolls it: Tab from link to link of the detail page shows each one.
TEST_P(TabulationVolets, OnASmallWindowTabShowsEachLinkOfThePage) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    // The program's own: its scroll areas follow the focus.
    const PolitiquesApplication politiques;
    AddFilm({{"TitreVF", "Alpha"}, {"Genre", "Drama"}, {"Annee", "1950"}, {"FilmVu", "NON"}});
    VueDetail* vue = nullptr;
    ASSERT_NO_FATAL_FAILURE(SurLaPage("marquervu", vue));
    Window1& f = *fenetre;
    auto* zone = f.findChild<QScrollArea*>(QStringLiteral("ContenuDefilant"));
    ASSERT_NE(zone, nullptr);
    f.setMinimumSize(100, 100);
    f.resize(420, 320);
    MRT_ATTENDRE_VRAI(zone->horizontalScrollBar()->maximum() > 0);

    const auto vu = [&](const QRect& place) {
        return !place.isEmpty() && zone->viewport()->rect().contains(
                                       QRect(vue->mapTo(zone->viewport(), place.topLeft()), place.size()));
    };
    f.LBListe()->setFocus();
    MRT_ATTENDRE_EGAL(QApplication::focusWidget(), static_cast<QWidget*>(f.LBListe()));
    QTest::keyClick(f.LBListe(), Qt::Key_Tab);
    MRT_ATTENDRE_VRAI(dansLaVue(f));
    QSet<QString> liens;
    for (int i = 0; i < 20 && dansLaVue(f); ++i) {
        MRT_ATTENDRE_VRAI_DELAI(!LienAuFocus(vue).isEmpty() || !dansLaVue(f), 20000);
        if (!dansLaVue(f))
            break;
        const QString lien = LienAuFocus(vue);
        SCOPED_TRACE(lien.toStdString());
        MRT_ATTENDRE_VRAI_DELAI(vu(PlaceDuFocus(vue)), 20000);
        liens.insert(lien);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        MRT_ATTENDRE_VRAI_DELAI(!dansLaVue(f) || LienAuFocus(vue) != lien, 20000);
    }
    EXPECT_GE(liens.size(), 2);

    // A click on a button of the page, where it shows, makes the page again: the window stays scrolled where
    // the user left it (the button at the window's edge).
    f.resize(std::min(f.width(), vue->width() / 2), f.height());
    MRT_ATTENDRE_VRAI(zone->viewport()->width() < vue->width());
    const QRect ligne = f.LBListe()->visualRect(f.LBListe()->model()->index(0, 1));
    zone->ensureWidgetVisible(f.LBListe());
    QTest::mouseClick(f.LBListe()->viewport(), Qt::LeftButton, {}, ligne.center());
    const std::optional<QPoint> bouton = boutonspage::Bouton(vue, "marquervu");
    ASSERT_TRUE(bouton);
    zone->ensureVisible(vue->mapTo(zone->widget(), *bouton).x(), 0, 5, 0);
    const int place = zone->horizontalScrollBar()->value();
    boutonspage::ClicBouton(vue, "marquervu");
    MRT_ATTENDRE_VRAI_DELAI(boutonspage::Bouton(vue, "marquernonvu").has_value(), 20000);
    MRT_ATTENDRE_VRAI_DELAI(LienAuFocus(vue).startsWith(QStringLiteral("http://marquernonvu")), 20000);
    EXPECT_EQ(zone->horizontalScrollBar()->value(), place);
    Commun::currentDB.reset();
}

INSTANTIATE_TEST_SUITE_P(Engines, TabulationVolets, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return EngineName(info).toStdString(); });

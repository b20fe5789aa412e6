// The main window from the keyboard: Tab and Shift+Tab go round the form's order, through the detail page,
// whatever page it shows and whichever way the panes stand.
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/FocusVisible.h"
#include "support/ReglagesEssai.h"
#include "support/TestSupport.h"

#include "core/Commun.h"
#include "db/mrtDatabase.h"
#include "detailview/gui/VueDetail.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "mainwindow/gui/Window1.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The main window over a collection of two films and one saved search, opened, filled and shown as the
// program does it.
class TabulationFenetre : public ::testing::Test {
protected:
    // Order matters here: the database, the search file and the settings all exist before the
    // window is built, because its opening and first filling work from them. A fatal assertion in
    // this method keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        const QString fichier = dossier_.filePath(QStringLiteral("c.data"));
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateSQLiteDatabase(fichier, code, message);
        ASSERT_EQ(code, 0) << message.toStdString();
        Commun::currentDB = std::make_shared<mrtDatabase>();
        ASSERT_EQ(
            Commun::currentDB->ConnectDatabase(QStringLiteral("LocalSQL"), fichier, {}, 0, {}, {}, {}, {}),
            mrtDatabase::NoError);
        // Both films are unseen and neither is lent, which fixes the numbers the tests expect: two
        // films in the whole collection, two not seen, none lent.
        for (const char* titre : {"Alpha", "Zed"}) {
            mrtDBRecord r;
            r.SetValue(QStringLiteral("TitreVF"), QString::fromLatin1(titre));
            r.SetValue(QStringLiteral("Acteurs"), QStringLiteral("Anne Une, Bruno Deux"));
            r.SetValue(QStringLiteral("FilmVu"), QStringLiteral("NON"));
            ASSERT_GT(Commun::currentDB->AddRecord(r), 0);
        }
        // The one criterion asks for titles containing "Ze", so this search shows Zed and leaves
        // Alpha out: one film.
        const QString recherches = dossier_.filePath(QStringLiteral("recherches"));
        ASSERT_TRUE(QDir().mkpath(recherches));
        QFile f(recherches + QStringLiteral("/Zeds.XML"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><recherche><nom>Zeds</nom>"
            "<nombre_elements>1</nombre_elements><operateur_logique>AND</operateur_logique><item>"
            "<champs>TitreVF</champs><type>Texte</type><operateur>Contient</operateur><valeur1>Ze</valeur1>"
            "<valeur2></valeur2></item></recherche>");
        // Closing writes out what is still buffered, so the file is complete on disk before the
        // window looks for it.
        f.close();
        reglages_.dossierRecherches = recherches;
        reglages_.dossierTemporaire = dossier_.path();
        reglages_.liste[QStringLiteral("colonnes")] = QStringList{QStringLiteral("TitreVF")};
        // The starting direction, which the first situation of the tour relies on; the second
        // turns the panes to "Vertical".
        reglages_.liste[QStringLiteral("orientation")] = QStringLiteral("Horizontal");
        // "+" needs the saved-search editor.
        fenetres_.Enregistrer(Fenetres::kRechercheAvancee, [](HotePrincipal&, DemandeFenetre&) {});
        Commun::gPositionFenetrePrincipale_width = 0;
        Commun::gPreferencesIncorrectes = false;
        Window1::Services s;
        // A fixed area makes the window's placement independent of the screen the test runs on.
        s.ZoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
        f_ = std::make_unique<Window1>(s, reglages_, erreurs_, fenetres_);
        f_->Event_Open();
        f_->InitialiseLBListe();
        // Row 0 is a heading; row 1 is the view of the whole collection. Selecting the row and
        // filling the list from its search are two separate steps here.
        f_->LBLibrarie()->selectRow(1);
        ASSERT_TRUE(f_->LBListeMiseAJour(f_->RechercheLigne(1)));
        f_->ActiverCommandes(true);
        f_->SwitcherModeListe(false);
        ASSERT_TRUE(testsupport::MontrerActive(*f_));
        // The web view is made only after the window has painted, so it can be looked up no
        // earlier than this.
        MRT_ATTENDRE_VRAI_DELAI(f_->HTMLViewerDetail()->findChild<VueDetail*>() != nullptr, 10000);
        vue_ = f_->HTMLViewerDetail()->findChild<VueDetail*>();
        // The page takes the keyboard through the view's focus proxy; without one, or during a
        // load, a Tab into the page would have no settled target.
        MRT_ATTENDRE_VRAI_DELAI(vue_->focusProxy() && !vue_->page()->isLoading(), 20000);
    }
    // The window goes first, while the database it works on is still there.
    void TearDown() override {
        f_.reset();
        Commun::currentDB.reset();
    }

    // Clicks `ligne` of `liste` as a user does, and waits for the page it shows when it chooses another row.
    void cliquerLigne(QTableView* liste, int ligne) {
        // The spy is in place before the click, so a page that loads quickly is still counted.
        QSignalSpy chargee(vue_, &VueDetail::PageChargee);
        const QModelIndexList avant = liste->selectionModel()->selectedRows();
        // Worked out before the click changes the selection. With row 1 selected and `ligne` 0, a
        // new page is expected; with row 0 alone already selected, none is, and waiting for it
        // would run into the timeout.
        const bool autre = avant.size() != 1 || avant.first().row() != ligne;
        const QRect r = liste->visualRect(liste->model()->index(ligne, 0));
        ASSERT_TRUE(r.isValid()) << liste->objectName().toStdString() << " " << ligne;
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        // The signal count is needed as well as the loading state: just after the click the old
        // page may still be there, not loading, and would pass for the new one.
        if (autre)
            MRT_ATTENDRE_VRAI_DELAI(chargee.count() > 0 && vue_->focusProxy() && !vue_->page()->isLoading(),
                                    20000);
    }

    // Presses Tab until the focus is on `nom`, through the detail page.
    static bool allerA(const QString& nom) {
        // The focus is checked before each press, so a control that already has it needs no Tab.
        // The limit ends the search when the name is never reached.
        for (int i = 0; i < 20; ++i) {
            if (testsupport::NomControle(QApplication::focusWidget()) == nom)
                return true;
            if (!testsupport::Tabuler())
                return false;
        }
        return false;
    }

    QTemporaryDir dossier_;
    ReglagesEssai reglages_;
    RapportEssai erreurs_;
    RegistreFenetres fenetres_;
    // Declared after the settings, the error report and the window registry, so it is destroyed
    // before them even if TearDown did not reset it.
    std::unique_ptr<Window1> f_;
    // Owned by the window as its child; not valid once `f_` is reset.
    VueDetail* vue_ = nullptr;
};

} // namespace

// The situations share one window, so the second starts from the state the first leaves.
TEST_F(TabulationFenetre, TabAndShiftTabGoRoundTheFormOrderThroughEveryPageInBothOrientations) {
    const QStringList ordre{"LBListe",           "HTMLViewerDetail", "LBLibrarie",
                            "PBSelectionProfil", "EFRechercheListe", "PBRemoveSmartSearch",
                            "PBAddSmartSearch",  "SCOrientation"};
    const struct {
        const char* cas;
        std::function<void()> faire; // leaves the focus on the film list
        QStringList sans;            // the stops that are disabled
    } situations[] = {
        // The opening gives the film list the focus.
        {"as opened, the panes stacked", [] {}, {"PBRemoveSmartSearch"}},
        {"a saved search and another page, the panes side by side",
         [this] {
             // The saved search is the last row, as the folder holds a single file.
             const int ligne = f_->LBLibrarie()->rowCount() - 1;
             ASSERT_EQ(f_->LBLibrarie()->item(ligne, 0)->text(), QStringLiteral("Zeds"));
             cliquerLigne(f_->LBLibrarie(), ligne);
             QTest::mouseClick(f_->SCOrientation()->Segment(1), Qt::LeftButton);
             ASSERT_EQ(f_->sensVue, QStringLiteral("Vertical"));
             // Besides showing another page, this click brings the focus back to the film list,
             // where the tour must start.
             cliquerLigne(f_->LBListe(), 0);
         },
         {}},
    };
    for (const auto& s : situations) {
        SCOPED_TRACE(s.cas);
        // A fatal assertion inside the lambda leaves just the lambda; this check makes it end the
        // test too.
        ASSERT_NO_FATAL_FAILURE(s.faire());
        ASSERT_EQ(testsupport::NomControle(QApplication::focusWidget()), QStringLiteral("LBListe"));
        QStringList attendu = ordre;
        for (const QString& sans : s.sans)
            attendu.removeAll(sans);
        // The start is repeated at the end to prove that the round closes. In the first situation,
        // eight names less the disabled one, plus the repeat, make eight entries. Reversed, the
        // list still begins and ends on the film list.
        attendu << attendu.first();
        EXPECT_EQ(testsupport::TourParTab(20).join(u", ").toStdString(), attendu.join(u", ").toStdString());
        std::reverse(attendu.begin(), attendu.end());
        EXPECT_EQ(testsupport::TourParTab(20, true).join(u", ").toStdString(),
                  attendu.join(u", ").toStdString());
    }
}

TEST_F(TabulationFenetre, TheArrowsOfTheSourceListChooseAndShowTheViewsAndSearchesOverTheHeadings) {
    QTableWidget* sources = f_->LBLibrarie();
    ASSERT_TRUE(allerA(QStringLiteral("LBLibrarie")));
    ASSERT_EQ(sources->currentRow(), 1);
    // Counted afresh at each call, so it follows the view the last key chose.
    const auto films = [this] { return f_->LBListe()->model()->rowCount(); };
    ASSERT_EQ(films(), 2);
    const auto presser = [&](Qt::Key touche) { QTest::keyClick(sources, touche); };
    presser(Qt::Key_Down);
    EXPECT_EQ(sources->currentRow(), 2); // not seen: both
    EXPECT_EQ(films(), 2);
    presser(Qt::Key_Down);
    EXPECT_EQ(sources->currentRow(), 3); // lent: none
    EXPECT_EQ(films(), 0);
    presser(Qt::Key_Down);
    EXPECT_EQ(sources->currentRow(), 4); // latest additions
    presser(Qt::Key_Down);
    EXPECT_EQ(sources->currentRow(), 7); // over the last search, empty, and the heading: the saved search
    EXPECT_EQ(films(), 1);
    // Already on the last row: Down neither moves nor wraps round.
    presser(Qt::Key_Down);
    EXPECT_EQ(sources->currentRow(), 7);
    presser(Qt::Key_Up);
    EXPECT_EQ(sources->currentRow(), 4);
    // Three presses go from row 4 to row 1; the other two find only the heading above and change
    // nothing.
    for (int i = 0; i < 5; ++i)
        presser(Qt::Key_Up);
    EXPECT_EQ(sources->currentRow(), 1);
    EXPECT_EQ(films(), 2);
    // A letter chooses nothing.
    presser(Qt::Key_M);
    EXPECT_EQ(sources->currentRow(), 1);
    EXPECT_EQ(testsupport::NomControle(QApplication::focusWidget()), QStringLiteral("LBLibrarie"));
}

TEST_F(TabulationFenetre, TheSourceListAndTheDetailViewShowTheirFocus) {
    for (const char* nom : {"HTMLViewerDetail", "LBLibrarie"}) {
        SCOPED_TRACE(nom);
        QWidget* controle = f_->findChild<QWidget*>(QString::fromLatin1(nom));
        ASSERT_TRUE(controle);
        ASSERT_TRUE(allerA(QString::fromLatin1(nom)));
        // Taken while the control has the focus; the second image, after the Tab, is the one to
        // compare it with.
        const QImage avec = controle->grab().toImage();
        ASSERT_TRUE(testsupport::Tabuler());
        // If the focus had stayed, both images would show it and the comparison would mean
        // nothing.
        ASSERT_NE(testsupport::NomControle(QApplication::focusWidget()), QString::fromLatin1(nom));
        // The threshold is half the control's outline: a 200 by 300 control needs at least 500
        // differing pixels, so a small mark is not enough.
        EXPECT_GE(testsupport::PixelsNets(avec, controle->grab().toImage()),
                  controle->width() + controle->height());
    }
}

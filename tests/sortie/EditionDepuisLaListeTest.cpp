// The multi-film editor as the main window opens it over the film list's selection: after its OK the
// status bar tells how many films were updated, and the rows show them as written.
#include "SortieFixture.h"

#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtStatusBar.h"
#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "sortie/gui/WEditionMultiple.h"
#include "support/QuandModale.h"
#include "support/ReglagesEssai.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Runs a real Window1 over the films the base fixture stores, with settings, error report and
// window registry held as members so that tests can prepare and inspect them. Tests create their
// films first, then call Ouvrir(), which fills the list.
class EditionDepuisLaListe : public SortieTest {
protected:
    void SetUp() override {
        SortieTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // tested here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dossier_.isValid());
        reglages_.globales[QStringLiteral("profil_defaut")] = QStringLiteral("Essai");
        reglages_.Profil(QStringLiteral("preferences_generales/format_dates"), QStringLiteral("JJ/MM/AAAA"));
        // Reference is the second configured column; the tests read it back at model column 2.
        reglages_.liste[QStringLiteral("colonnes")] =
            QStringList{QStringLiteral("TitreVF"), QStringLiteral("Reference")};
        reglages_.dossierRecherches = dossier_.path();
        reglages_.dossierTemporaire = dossier_.path();
        // Window1 receives this registry in Ouvrir(), and it is through this entry that its Edit
        // commands reach the real editor.
        fenetres_.Enregistrer(Fenetres::kEditionMultiple, &WEditionMultiple::Ouvrir);
        // This flag is global to the process, so it is set here rather than left as an earlier
        // test had it.
        Commun::gPreferencesIncorrectes = false;
    }
    void TearDown() override {
        // The window goes before the base fixture is taken down, so it never outlives what that
        // provides. After an early return from SetUp the pointer is null and reset() does nothing.
        fenetre_.reset();
        SortieTest::TearDown();
    }

    // The window shown with all the films listed.
    Window1& Ouvrir() {
        fenetre_ = std::make_unique<Window1>(Window1::Services(), reglages_, rapport_, fenetres_);
        fenetre_->resize(1300, 800);
        fenetre_->show();
        fenetre_->InitialiseLBListe();
        fenetre_->MaJCompteurs();
        QTableWidget* sources = fenetre_->LBLibrarie();
        const QList<QTableWidgetItem*> tous =
            sources->findItems(lsCommuns::kTousMesFilms(), Qt::MatchExactly);
        // An ASSERT cannot be used in a function that returns a value, so the count is only
        // expected and the test below keeps first() from being called on an empty list.
        EXPECT_EQ(tous.size(), 1);
        if (!tous.isEmpty())
            QTest::mouseClick(sources->viewport(), Qt::LeftButton, {},
                              sources->visualItemRect(tous.first()).center());
        return *fenetre_;
    }

    ReglagesEssai reglages_;
    RapportEssai rapport_;
    RegistreFenetres fenetres_;
    QTemporaryDir dossier_;
    // Declared last so that it is destroyed first: the window was built with the settings, report
    // and registry above.
    std::unique_ptr<Window1> fenetre_;
};

// Opened by the toolbar's Edit button or by the list's command, the editor's OK leaves "2 movie(s)
// updated" in the status bar: the selected rows are redrawn before it is told, not after.
TEST_P(EditionDepuisLaListe, LaBarreDEtatGardeLeNombreDeFilmsMisAJour) {
    const QList<qint64> ids{FilmComplet(QStringLiteral("Alpha")), FilmComplet(QStringLiteral("Bravo")),
                            FilmComplet(QStringLiteral("Charlie"))};
    Window1& f = Ouvrir();
    ASSERT_EQ(f.ModeleListe()->rowCount(), 3);
    // Each way of opening types its own reference, so the second pass cannot succeed on what the
    // first one wrote.
    const struct {
        const char* nom;
        const char* reference;
        std::function<void()> ouvrir;
    } cas[] = {
        {"the toolbar's Edit button", "R1",
         [&f] { QTest::mouseClick(f.mrtButtonEditer(), Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"the list's command", "R2",
         [&f] {
             f.Event_EnableMenuItems();
             QAction* action = f.Commandes()->Action(QStringLiteral("EditionMultiple"));
             // An ASSERT inside a lambda leaves only the lambda. The editor then never opens, and
             // the check on ouverte after the call stops the test.
             ASSERT_TRUE(action && action->isEnabled());
             action->trigger();
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Emptied so that the message of the previous pass, which has the same text, cannot
        // satisfy the check.
        f.StatusBar()->setLeftMessage(QString());
        f.LBListe()->clearSelection();
        // Select adds to what is already selected, hence the clearing just before. Skipping the
        // middle row makes the expected count 2 out of 3 listed films.
        for (const int ligne : {0, 2})
            f.LBListe()->selectionModel()->select(f.LBListe()->model()->index(ligne, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Film ids are noted before the edit and turned back into rows afterwards, so the checks
        // do not depend on the list keeping its order.
        const QList<qint64> choisis{f.ModeleListe()->FilmID(0), f.ModeleListe()->FilmID(2)};
        bool ouverte = false;
        // Must be set up before c.ouvrir(), as the editor is modal. The callback only types and
        // presses OK; it ticks nothing, so typing alone has to mark the field as applied.
        testsupport::QuandModale<WEditionMultiple>([&](WEditionMultiple* w) {
            ouverte = true;
            QTest::keyClicks(w->EFReference(), c.reference);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PBOK")), Qt::LeftButton);
        });
        c.ouvrir();
        ASSERT_TRUE(Attendre([] { return !QApplication::activeModalWidget(); }));
        ASSERT_TRUE(ouverte);
        EXPECT_TRUE(dialogues.isEmpty());
        EXPECT_TRUE(rapport_.erreurs.isEmpty()) << rapport_.details.join(u'\n').toStdString();
        EXPECT_EQ(f.StatusBar()->leftMessage().toStdString(), "2 movie(s) updated");
        for (const qint64 id : choisis) {
            // First the stored value, then the displayed one: a correct database with a stale row
            // would fail only the second check.
            EXPECT_EQ(Valeur(id, QStringLiteral("Reference")).toStdString(), c.reference);
            const int ligne = f.ModeleListe()->RowOfFilm(id);
            EXPECT_EQ(f.ModeleListe()->index(ligne, 2).data().toString().toStdString(), c.reference);
        }
    }
}

// Closed by Cancel, by Escape or by an OK with nothing ticked, the editor still has the selected rows drawn
// again: they show what another program wrote meanwhile.
TEST_P(EditionDepuisLaListe, LesLignesChoisiesSontRedessineesApresToutesLesFermetures) {
    const QList<qint64> ids{FilmComplet(QStringLiteral("Alpha")), FilmComplet(QStringLiteral("Bravo"))};
    Window1& f = Ouvrir();
    ASSERT_EQ(f.ModeleListe()->rowCount(), 2);
    const struct {
        const char* nom;
        std::function<void(WEditionMultiple*)> fermer;
    } cas[] = {
        {"Cancel",
         [](WEditionMultiple* w) {
             QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PBAnnuler")), Qt::LeftButton);
         }},
        {"Escape", [](WEditionMultiple* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"OK with nothing ticked",
         [](WEditionMultiple* w) {
             QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PBOK")), Qt::LeftButton);
         }},
    };
    // Numbers the outside value, "Ailleurs 1" to "Ailleurs 3", so a row left over from the
    // previous pass shows a different text and fails.
    int n = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        f.LBListe()->selectAll();
        const QString ailleurs = QStringLiteral("Ailleurs %1").arg(++n);
        testsupport::QuandModale<WEditionMultiple>([&](WEditionMultiple* w) {
            // Written straight to the database while the editor is open, after the list was
            // loaded. No closing used here writes a reference itself, so the new text can reach
            // the rows only by reading them again. Without a WHERE clause it changes both films.
            Exec(QStringLiteral("UPDATE ") + T(QStringLiteral("films")) + QStringLiteral(" SET ") +
                     db->ColonneSQL(QStringLiteral("Reference")) + QStringLiteral(" = ?"),
                 {ailleurs});
            c.fermer(w);
        });
        QTest::mouseClick(f.mrtButtonEditer(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(Attendre([] { return !QApplication::activeModalWidget(); }));
        for (const qint64 id : ids) {
            const int ligne = f.ModeleListe()->RowOfFilm(id);
            EXPECT_EQ(f.ModeleListe()->index(ligne, 2).data().toString(), ailleurs);
        }
    }
}

// Every test of the fixture runs once for each engine, with the engine's name as the suffix of the
// test name.
INSTANTIATE_TEST_SUITE_P(Moteurs, EditionDepuisLaListe, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

} // namespace

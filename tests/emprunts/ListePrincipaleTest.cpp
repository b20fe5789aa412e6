// The main window's film list, its "Lent to" and "Lent date" columns shown, after a return made in the
// loans window it opens.
#include "PretsFixture.h"

#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "emprunts/gui/WEmprunts.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "support/AttenteQt.h"
#include "support/QuandModale.h"
#include "support/ReglagesEssai.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The list's columns after the status one.
enum Colonne { Titre = 1, Emprunteur, Date };

// The main window over the collection, as the program opens it, with the loans window registered.
class ListePrincipale : public PretsTest {
protected:
    void SetUp() override {
        PretsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dossier_.isValid());
        reglages_.globales[QStringLiteral("profil_defaut")] = QStringLiteral("Prets");
        reglages_.Profil(QStringLiteral("preferences_generales/format_dates"), QStringLiteral("JJ/MM/AAAA"));
        reglages_.liste[QStringLiteral("colonnes")] =
            QStringList{QStringLiteral("TitreVF"), QStringLiteral("Emprunteur"), QStringLiteral("DateEmprunt")};
        reglages_.dossierRecherches = dossier_.path();
        reglages_.dossierTemporaire = dossier_.path();
        fenetres_.Enregistrer(Fenetres::kEmprunts, &WEmprunts::Ouvrir);
        Commun::gPreferencesIncorrectes = false;
    }
    void TearDown() override {
        fenetre_.reset();
        PretsTest::TearDown();
    }

    // The window shown with the view `vue` of the source list clicked and the counters made.
    Window1& Ouvrir(const QString& vue) {
        fenetre_ = std::make_unique<Window1>(Window1::Services(), reglages_, rapport_, fenetres_);
        fenetre_->resize(1300, 800);
        fenetre_->show();
        fenetre_->InitialiseLBListe();
        fenetre_->MaJCompteurs();
        QTableWidget* sources = fenetre_->LBLibrarie();
        const QList<QTableWidgetItem*> trouvees = sources->findItems(vue, Qt::MatchExactly);
        EXPECT_EQ(trouvees.size(), 1) << vue.toStdString();
        if (!trouvees.isEmpty())
            QTest::mouseClick(sources->viewport(), Qt::LeftButton, {},
                              sources->visualItemRect(trouvees.first()).center());
        return *fenetre_;
    }
    // The list's text for `film` in `colonne`; "(no row)" when the list does not show the film.
    std::string Cellule(qint64 film, Colonne colonne) const {
        const int ligne = fenetre_->ModeleListe()->RowOfFilm(film);
        if (ligne < 0)
            return "(no row)";
        return fenetre_->ModeleListe()->index(ligne, colonne).data().toString().toStdString();
    }
    // Chooses the command `nom` of the menu bar.
    void Commande(const char* nom) {
        fenetre_->Event_EnableMenuItems();
        QAction* action = fenetre_->Commandes()->Action(QString::fromLatin1(nom));
        ASSERT_TRUE(action && action->isEnabled()) << nom;
        action->trigger();
    }

    ReglagesEssai reglages_;
    RapportEssai rapport_;
    RegistreFenetres fenetres_;
    QTemporaryDir dossier_;
    std::unique_ptr<Window1> fenetre_;
};

} // namespace

// The returned film's row shows it lent to nobody, as a fresh read of the list would; its loan keeps
// the borrower in the history.
TEST_P(ListePrincipale, UnFilmRenduNeMontrePlusSonEmprunteur) {
    const qint64 a = Film("A", "Alpha");
    const qint64 b = Film("B", "Beta");
    Prete(a, "Anne", "2024-01-01");
    Prete(b, "Bob", "2024-01-02");
    Window1& f = Ouvrir(lsCommuns::kTousMesFilms());
    ASSERT_EQ(Cellule(a, Emprunteur), "Anne");
    ASSERT_EQ(Cellule(a, Date), "01/01/2024");

    // Alpha, the oldest loan, is the first row: ticked from the keyboard, returned on the typed date.
    testsupport::QuandModale<WEmprunts>([](WEmprunts* w) {
        if (!QTest::qWaitFor([w] { return QApplication::focusWidget() == w->LBemprunts(); },
                             attente::Delai(0))) {
            ADD_FAILURE() << "the list has not the focus";
            QTest::mouseClick(w->PBAnnuler(), Qt::LeftButton);
            return;
        }
        QTest::keyClick(w->LBemprunts(), Qt::Key_Space);
        QTest::keyClick(w->EFDateRetour(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->EFDateRetour(), "15/02/2024");
        QTest::mouseClick(w->PBValider(), Qt::LeftButton);
    });
    Commande("FilmsEmprunts");
    ASSERT_FALSE(QApplication::activeModalWidget());
    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
    EXPECT_EQ(f.ModeleListe()->rowCount(), 2);
    EXPECT_EQ(Cellule(a, Emprunteur), "");
    EXPECT_EQ(Cellule(a, Date), "");
    EXPECT_EQ(Cellule(b, Emprunteur), "Bob");
    EXPECT_EQ(Cellule(b, Date), "02/01/2024");
    const mrtDBBorrowerList& prets = db->ReadAllBorrowID(QString::number(a));
    ASSERT_EQ(prets.size(), 1);
    EXPECT_EQ(prets.first()->Emprunteur, "Anne");
    EXPECT_EQ(prets.first()->DateEmprunt.left(10), "2024-01-01");
    EXPECT_EQ(prets.first()->DateRetour.left(10), "2024-02-15");
}

INSTANTIATE_TEST_SUITE_P(Engines, ListePrincipale, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

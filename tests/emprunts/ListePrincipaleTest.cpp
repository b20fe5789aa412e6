// The main window's film list, its "Lent to" and "Lent date" columns shown, after a return and a rename
// made in the loans windows it opens.
#include "PretsFixture.h"

#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "db/VerrouSQLite.h"
#include "db/lsDBErreurs.h"
#include "emprunts/RenommerEmprunteur.h"
#include "emprunts/gui/WEmprunts.h"
#include "emprunts/gui/WRenommerEmprunteur.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "support/AttenteQt.h"
#include "support/QuandModale.h"
#include "support/ReglagesEssai.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The list's columns after the status one.
enum Colonne { Titre = 1, Emprunteur, Date };

// The main window over the collection, as the program opens it, with the two loans windows registered.
class ListePrincipale : public PretsTest {
protected:
    void SetUp() override {
        PretsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dossier_.isValid());
        reglages_.globales[QStringLiteral("profil_defaut")] = QStringLiteral("Prets");
        reglages_.Profil(QStringLiteral("preferences_generales/format_dates"), QStringLiteral("JJ/MM/AAAA"));
        reglages_.liste[QStringLiteral("colonnes")] = QStringList{
            QStringLiteral("TitreVF"), QStringLiteral("Emprunteur"), QStringLiteral("DateEmprunt")};
        reglages_.dossierRecherches = dossier_.path();
        reglages_.dossierTemporaire = dossier_.path();
        fenetres_.Enregistrer(Fenetres::kEmprunts, &WEmprunts::Ouvrir);
        fenetres_.Enregistrer(Fenetres::kRenommerEmprunteur, &WRenommerEmprunteur::Ouvrir);
        Commun::gPreferencesIncorrectes = false;
    }
    void TearDown() override {
        fenetre_.reset();
        PretsTest::TearDown();
    }

    // A saved search of the films lent to `nom`.
    void RechercheSauvee(const QString& titre, const QString& nom) {
        QFile f(dossier_.filePath(titre + QStringLiteral(".XML")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><recherche><nom>" + titre.toUtf8() +
                "</nom><nombre_elements>1</nombre_elements><operateur_logique>AND</operateur_logique><item>"
                "<champs>Emprunteur</champs><type>Texte</type><operateur>Contient</operateur><valeur1>" +
                nom.toUtf8() + "</valeur1><valeur2></valeur2></item></recherche>");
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
    // The count the source list shows beside view `vue`.
    std::string Compte(const QString& vue) const {
        const QList<QTableWidgetItem*> trouvees = fenetre_->LBLibrarie()->findItems(vue, Qt::MatchExactly);
        if (trouvees.isEmpty())
            return "(no row)";
        const QTableWidgetItem* compte = fenetre_->LBLibrarie()->item(trouvees.first()->row(), 1);
        return compte ? compte->text().toStdString() : std::string();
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

// After a rename the list names the new borrower, whether its view reads the loans (the saved search of
// that borrower) or not (all the films), and the saved search counts the films lent to that name.
TEST_P(ListePrincipale, UnEmprunteurRenommeEstMontreSousSonNouveauNom) {
    const qint64 a = Film("A", "Alpha");
    const qint64 b = Film("B", "Beta");
    const qint64 c = Film("C", "Gamma");
    Prete(a, "Anne", "2024-01-01");
    Prete(b, "Bob", "2024-01-02");
    AddLoan(c, "Anne", "2023-01-01", "2023-01-05");
    ASSERT_NO_FATAL_FAILURE(RechercheSauvee(QStringLiteral("Chez Lise"), QStringLiteral("Lise")));
    struct Cas {
        QString vue;
        int lignesAvant;
        int lignesApres;
    };
    const Cas cas[] = {{lsCommuns::kTousMesFilms(), 3, 3}, {QStringLiteral("Chez Lise"), 0, 1}};
    const char* ancien = "Anne";
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.vue.toStdString());
        Window1& f = Ouvrir(k.vue);
        ASSERT_EQ(f.ModeleListe()->rowCount(), k.lignesAvant);
        MRT_ATTENDRE_EGAL(Compte(QStringLiteral("Chez Lise")), "0");
        testsupport::QuandModale<WRenommerEmprunteur>([ancien](WRenommerEmprunteur* w) {
            w->PMEmprunteurs()->setCurrentIndex(w->PMEmprunteurs()->findText(ancien));
            QTest::keyClicks(w->CBEmprunteurs()->lineEdit(), "Lise");
            QTest::mouseClick(w->PBRenommer(), Qt::LeftButton);
        });
        Commande("FilmsRenommerEmprunteur");
        ASSERT_FALSE(QApplication::activeModalWidget());
        EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
        EXPECT_EQ(f.ModeleListe()->rowCount(), k.lignesApres);
        EXPECT_EQ(Cellule(a, Emprunteur), "Lise");
        EXPECT_EQ(Cellule(a, Date), "01/01/2024");
        if (k.lignesApres == 3) {
            EXPECT_EQ(Cellule(b, Emprunteur), "Bob");
            EXPECT_EQ(Cellule(c, Emprunteur), "");
        }
        MRT_ATTENDRE_EGAL(Compte(QStringLiteral("Chez Lise")), "1");
        // Back to the first name for the next view.
        ASSERT_FALSE(RenommerEmprunteur::Renommer(*db, "Lise", ancien));
    }
}

// Borrowers that another program's lock keeps from being read: "Rename borrower" tells the lock with the file
// instead of opening on two empty lists, as if no one had ever borrowed a film.
TEST_P(ListePrincipale, RenommerSurUneBaseVerrouilleeLeDit) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file";
    Prete(Film("A", "Alpha"), "Anne", "2024-01-01");
    Ouvrir(lsCommuns::kTousMesFilms());
    const QSqlDatabase connexion = QSqlDatabase::database(db->ConnectionName(), false);
    const QFileInfo fichier(connexion.databaseName());
    int ouvertes = 0;
    testsupport::QuandModale<WRenommerEmprunteur>([&](WRenommerEmprunteur* w) {
        ++ouvertes;
        w->reject();
    });
    int attentes = 0;
    {
        dbtest::VerrouSQLite verrou(fichier.absoluteFilePath(), true);
        ASSERT_TRUE(verrou.Pris());
        dbtest::CompterAttentes(connexion, &attentes);
        Commande("FilmsRenommerEmprunteur");
        dbtest::AttendreCommeLePilote(connexion);
    }
    EXPECT_EQ(ouvertes, 0);
    EXPECT_EQ(attentes, 1);
    ASSERT_EQ(dialogues.size(), 1);
    EXPECT_TRUE(dialogues.first().contains(
        Commun::LibelleDynamique(lsDBErreurs::kBaseVerrouillee(), fichier.fileName(),
                                 QDir::toNativeSeparators(fichier.absolutePath()))))
        << dialogues.first().toStdString();
    dialogues.clear();
    Commande("FilmsRenommerEmprunteur");
    EXPECT_EQ(ouvertes, 1);
    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ListePrincipale, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

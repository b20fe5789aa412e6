#include "support/ClavierFenetres.h"
#include "support/FichierLimite.h"
#include "support/MagasinTrace.h"
#include "support/PoliceAppliquee.h"
#include "support/TestSupport.h"

#include "controls/gui/AjustementEcran.h"
#include "controls/gui/PBSelectionZone.h"
#include "controls/gui/PolitiquesApplication.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/TexteMenu.h"
#include "db/CreateurBasesProfils.h"
#include "prefs/CredentialStore.h"
#include "prefs/MPref2.h"
#include "setupwizard/TextesAssistant.h"
#include "setupwizard/gui/WPrefs_Assistant.h"
#include "support/Molette.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Closes the next modal message box and keeps its text.
void fermerAlerte(QString* texte) {
    QTimer::singleShot(0, [texte] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite) {
            fermerAlerte(texte);
            return;
        }
        *texte = boite->text();
        boite->accept();
    });
}

class Assistant : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        MPref2::Services s;
        s.secrets = &secrets_;
        s.bases = &bases_;
        s.emplacements = {dossier_.filePath("app"), dossier_.filePath("data"), dossier_.filePath("sys")};
        s.rapportErreur = [](qint64, const QString&, const QString&) {};
        s.alerte = [](const QString&) {};
        MPref2::InstallServices(std::move(s));
        ASSERT_TRUE(MPref2::PreferencesInit().isEmpty());
    }

    std::unique_ptr<WPrefs_Assistant> creer() {
        WPrefs_Assistant::Services s;
        s.ChoisirBase = [this](QWidget*) { return choix_; };
        s.RestaurerBase = [this](const QString& source, const QString& base, QString& message) {
            restaurations_ << source + u'>' + base;
            message = QStringLiteral("File not found");
            return restaurationReussie_;
        };
        s.OuvrirUrl = [this](const QUrl& u) { ouvertes_ << u; };
        s.pageForum = QUrl(QStringLiteral("https://fr.example.test/forum/"));
        s.pageSupport = QUrl(QStringLiteral("https://www.example.test/support/"));
        s.magasin = magasin_;
        return std::make_unique<WPrefs_Assistant>(std::move(s));
    }

    // A file in the place of the databases folder, where no database can then be made: the folder's path.
    static QString BloquerLesBases() {
        const QString bases = MPref2::PreferencesGetDatabaseFolder();
        QFile fichier(bases);
        if (!QDir(bases).removeRecursively() || !fichier.open(QIODevice::WriteOnly))
            return {};
        return bases;
    }

    // Shows the wizard as a user sees it and presses Next up to its last page: the button, now Close.
    static QPushButton* jusquALaFin(WPrefs_Assistant& a) {
        EXPECT_TRUE(testsupport::MontrerActive(a));
        auto* suivant = a.findChild<QPushButton*>(QStringLiteral("PBSuivant"));
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(suivant, Qt::LeftButton);
        return suivant;
    }

    QTemporaryDir dossier_;
    MemoryCredentialStore secrets_;
    CreateurBasesProfils bases_;
    QString choix_;
    bool restaurationReussie_ = true;
    QStringList restaurations_;
    QList<QUrl> ouvertes_;
    MagasinProfils* magasin_ = nullptr;
};

} // namespace

TEST_F(Assistant, OuvertureCreeLeProfilEtLEtatInitial) {
    auto a = creer();
    EXPECT_FALSE(MPref2::Etat().AssistantConfigurationOK);
    EXPECT_TRUE(QFile::exists(dossier_.filePath("data/Marovinta/Marovinta_Preferences.xml")));
    const QString base = MPref2::PreferencesGetProfilValue("database/filename").toString();
    EXPECT_TRUE(QFile::exists(base));
    EXPECT_EQ(a->STCheminBase()->text(), base);
    EXPECT_TRUE(a->STCheminBase()->isHidden());
    EXPECT_EQ(MPref2::PreferencesGetProfilValue("database/emplacement").toString(),
              QStringLiteral("Interne"));

    EXPECT_EQ(a->PagePanel1()->currentIndex(), 0);
    EXPECT_FALSE(a->PBPrecedent()->isEnabled());
    EXPECT_TRUE(a->PBAnnuler()->isHidden());
    EXPECT_TRUE(a->PBSuivant()->isDefault());
    EXPECT_EQ(a->mrtTopTitle1()->caption(), QStringLiteral("Setup wizard"));
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Setup wizard"));
    QStringList frequences;
    for (int i = 0; i < a->PMFrequenceSauvegarde()->count(); ++i)
        frequences << a->PMFrequenceSauvegarde()->itemText(i);
    EXPECT_EQ(frequences, QStringList({"1", "7", "14", "30", "60", "90", "120", "240", "360"}));
    EXPECT_EQ(a->PMFrequenceSauvegarde()->currentText(), QStringLiteral("7"));
    EXPECT_EQ(a->PMZone()->text(), QStringLiteral("2"));
    EXPECT_EQ(a->EFSupport()->text(), QStringLiteral("Bluray"));
    EXPECT_EQ(a->EFMonnaie()->text(), QStringLiteral("€"));
    EXPECT_EQ(a->PMFormatDates()->itemText(1), QStringLiteral("MM/DD/YYYY"));
    EXPECT_EQ(a->PMFormatDates()->itemData(2).toString(), QStringLiteral("AAAA-MM-JJ"));
    EXPECT_TRUE(a->CBSauvegardeAuto()->isChecked());
    EXPECT_TRUE(a->CBVerifierVersion()->isChecked());
    EXPECT_TRUE(a->CBAjouterFilm()->isChecked());
}

// A databases folder where nothing can be made (a file stands in its place), with no preferences file or a
// damaged one: step 1 tells why there is no database, in place of saying one was made. Left through Escape,
// the wizard has written nothing: the file stays as it was, and the next start runs the wizard again.
class AssistantSansBase : public Assistant, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Cas, AssistantSansBase, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "FichierAbime" : "SansFichier"; });

TEST_P(AssistantSansBase, BaseNonCreeeDiteALEtape1) {
    const QString prefs =
        MPref2::PreferencesGetPreferencesFolder() + QStringLiteral("/Marovinta_Preferences.xml");
    const QByteArray abime("<marovinta><profil><nom>Films</nom><datab");
    if (GetParam()) {
        QFile f(prefs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(abime), abime.size());
    }
    // The start reads the file before the wizard opens.
    ASSERT_FALSE(MPref2::PreferencesRead());
    const QString bases = BloquerLesBases();
    ASSERT_FALSE(bases.isEmpty());
    auto a = creer();
    EXPECT_TRUE(a->STCheminBase()->text().isEmpty());
    ASSERT_TRUE(testsupport::MontrerActive(*a));
    QTest::mouseClick(a->findChild<QPushButton*>(QStringLiteral("PBSuivant")), Qt::LeftButton);
    auto* aide = a->findChild<QLabel*>(QStringLiteral("StaticText4"));
    ASSERT_TRUE(aide && aide->isVisible());
    const QString pourquoi = QStringLiteral("Marovinta could not create a new database: The folder '") +
                             QDir::toNativeSeparators(bases) + QStringLiteral("' was not found");
    EXPECT_EQ(aide->text(), pourquoi);
    // Next and "Open a database" say it in whole, where a long path fits; no file is asked for.
    QString alerte;
    fermerAlerte(&alerte);
    QTest::mouseClick(a->findChild<QPushButton*>(QStringLiteral("PBSuivant")), Qt::LeftButton);
    EXPECT_EQ(alerte, "You must create a database before continuing\n\n" + pourquoi);
    EXPECT_EQ(a->PagePanel1()->currentIndex(), 1);
    choix_ = dossier_.filePath("autre.data");
    alerte.clear();
    fermerAlerte(&alerte);
    QTest::mouseClick(a->findChild<QPushButton*>(QStringLiteral("PBOuvrirBase")), Qt::LeftButton);
    EXPECT_EQ(alerte, pourquoi);
    EXPECT_TRUE(restaurations_.isEmpty());
    // The wizard takes the focus back once the alert has gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == a.get(); }));
    ASSERT_TRUE(testsupport::MontrerActive(*a));

    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->result(), QDialog::Rejected);
    EXPECT_FALSE(MPref2::Etat().AssistantConfigurationOK);
    if (GetParam())
        EXPECT_EQ(testsupport::Lire(prefs), abime);
    else
        EXPECT_FALSE(QFile::exists(prefs));
    EXPECT_FALSE(QFile::exists(prefs + QStringLiteral(".bak")));

    // The next start, the databases folder made again: the file does not read, so the wizard opens.
    a.reset();
    ASSERT_TRUE(QFile::remove(bases));
    ASSERT_TRUE(MPref2::PreferencesInit().isEmpty());
    EXPECT_FALSE(MPref2::PreferencesRead());
}

// The cause mended while the wizard waits (room made on a full disk, the folder given back), Next makes the
// database and goes on: no start again is needed.
TEST_F(Assistant, UneBaseNonCreeeEstFaiteAuSuivantUneFoisLaCauseReparee) {
    const QString bases = BloquerLesBases();
    ASSERT_FALSE(bases.isEmpty());
    auto a = creer();
    ASSERT_TRUE(a->STCheminBase()->text().isEmpty());
    ASSERT_TRUE(testsupport::MontrerActive(*a));
    auto* suivant = a->findChild<QPushButton*>(QStringLiteral("PBSuivant"));
    QTest::mouseClick(suivant, Qt::LeftButton);
    auto* aide = a->findChild<QLabel*>(QStringLiteral("StaticText4"));
    ASSERT_TRUE(aide->text().startsWith(QStringLiteral("Marovinta could not create a new database")));

    ASSERT_TRUE(QFile::remove(bases));
    ASSERT_TRUE(QDir().mkpath(bases));
    QString alerte;
    QTimer attente; // an alert the wizard would still show is closed
    attente.callOnTimeout([&alerte] {
        if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            alerte = boite->text();
            boite->accept();
        }
    });
    attente.start(10);
    QTest::mouseClick(suivant, Qt::LeftButton);
    attente.stop();
    EXPECT_TRUE(alerte.isEmpty()) << alerte.toStdString();
    EXPECT_EQ(a->PagePanel1()->currentIndex(), 2);
    const QString base = a->STCheminBase()->text();
    EXPECT_TRUE(QFile::exists(base)) << base.toStdString();
    EXPECT_EQ(MPref2::PreferencesGetProfilValue("database/filename").toString(), base);
    EXPECT_EQ(aide->text(), TextesAssistant::kAideEtape1());
    EXPECT_TRUE(aide->toolTip().isEmpty());
}

TEST_F(Assistant, PagesSousSuivantEtPrecedent) {
    auto a = creer();
    struct Pas {
        bool suivant;
        int page;
        bool precedentActif;
        const char* legende;
    };
    const Pas pas[] = {{true, 1, true, "Next"},  {true, 2, true, "Next"},  {true, 3, true, "Close"},
                       {false, 2, true, "Next"}, {false, 1, true, "Next"}, {false, 0, false, "Next"},
                       {true, 1, true, "Next"}};
    for (const Pas& p : pas) {
        if (p.suivant)
            a->PBSuivant_Action();
        else
            a->PBPrecedent_Action();
        EXPECT_EQ(a->PagePanel1()->currentIndex(), p.page);
        EXPECT_EQ(a->PBPrecedent()->isEnabled(), p.precedentActif);
        EXPECT_EQ(Commun::TexteSansMarque(a->PBSuivant()->text()), QString::fromLatin1(p.legende));
        EXPECT_TRUE(a->PBAnnuler()->isHidden());
    }
}

// At a large font on a small screen the wizard's body scrolls, and its buttons stay in view on every step,
// where a user presses them.
TEST_F(Assistant, SurUnPetitEcranSesBoutonsRestentEnVueAChaqueEtape) {
    AjustementEcran ajustement([] { return QRect(0, 0, 1024, 600); });
    qApp->installEventFilter(&ajustement);
    testsupport::PoliceAppliquee police(20);
    auto a = creer();
    a->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a.get()));
    const auto enVue = [](const QWidget* b) { return b->visibleRegion().boundingRect() == b->rect(); };
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(a->PagePanel1()->currentIndex(), page);
        EXPECT_TRUE(enVue(a->PBSuivant()));
        if (page > 0)
            EXPECT_TRUE(enVue(a->PBPrecedent()));
        if (page < 3)
            QTest::mouseClick(a->PBSuivant(), Qt::LeftButton);
    }
    qApp->removeEventFilter(&ajustement);
}

// Return from step to step: each step takes the keyboard into its page, which a screen reader hears as the
// step's heading and help (the welcome page has no control: the keyboard stays on Next).
TEST_F(Assistant, ChaqueEtapePrendLeClavierEtSeDitParSonTitre) {
    auto a = creer();
    ASSERT_TRUE(testsupport::MontrerActive(*a));
    EXPECT_EQ(QApplication::focusWidget(), a->PBSuivant());
    struct Etape {
        const char* titre;
        const char* aide;
        const char* premier;
    };
    const Etape etapes[] = {{"StaticText3", "StaticText4", "PMFrequenceSauvegarde"},
                            {"StaticText6", "StaticText5", "EFMonnaie"},
                            {"StaticText7", "StaticText8", "CBAjouterFilm"}};
    for (const Etape& e : etapes) {
        SCOPED_TRACE(e.premier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QWidget* page = a->PagePanel1()->currentWidget();
        const auto* titre = page->findChild<QLabel*>(QLatin1String(e.titre));
        const auto* aide = page->findChild<QLabel*>(QLatin1String(e.aide));
        ASSERT_TRUE(titre && aide);
        EXPECT_EQ(page->accessibleName(), titre->text());
        EXPECT_EQ(page->accessibleDescription(), aide->text());
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(e.premier));
    }
    // Back on a step, the keyboard goes into it again.
    QTest::mouseClick(a->PBPrecedent(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("EFMonnaie"));
}

// Next clicked with the mouse: the keyboard goes into the step unseen, and the wheel rolled over the backup
// interval, which the user never chose, leaves it as it was.
TEST_F(Assistant, LaMoletteLaisseLaFrequenceQuOnNAPasChoisie) {
    const PolitiquesApplication politiques;
    auto a = creer();
    ASSERT_TRUE(testsupport::MontrerActive(*a));
    a->setAttribute(Qt::WA_KeyboardFocusChange, false); // reached by the mouse
    QTest::mouseClick(a->PBSuivant(), Qt::LeftButton);
    ASSERT_TRUE(a->PMFrequenceSauvegarde()->hasFocus());
    const QString avant = a->PMFrequenceSauvegarde()->currentText();
    testsupport::Molette(a->PMFrequenceSauvegarde(), -2);
    EXPECT_EQ(a->PMFrequenceSauvegarde()->currentText(), avant);
}

TEST_F(Assistant, ChoixStockesALaFin) {
    auto a = creer();
    a->CBSauvegardeAuto()->setChecked(false);
    EXPECT_FALSE(a->PMFrequenceSauvegarde()->isEnabled());
    a->PMFrequenceSauvegarde()->setCurrentIndex(3);
    a->PMFormatDates()->setCurrentIndex(1);
    a->PMSeparateurDecimal()->setCurrentIndex(1);
    a->EFSupport()->setText(QString());
    a->CBAjouterFilm()->setChecked(false);
    for (int i = 0; i < 4; ++i)
        a->PBSuivant_Action();
    EXPECT_EQ(a->result(), QDialog::Accepted);
    EXPECT_TRUE(MPref2::Etat().AssistantConfigurationOK);
    EXPECT_FALSE(MPref2::Etat().AssistantAjouterFilm);

    // Read back from the file.
    ASSERT_TRUE(MPref2::PreferencesRead());
    EXPECT_FALSE(MPref2::PreferencesGetGlobalValue("sauvegarde_auto").toBool());
    EXPECT_EQ(MPref2::PreferencesGetGlobalValue("sauvegarde_frequence").toString(), QStringLiteral("30"));
    EXPECT_TRUE(MPref2::PreferencesGetGlobalValue("migration_interne_ok").toBool());
    EXPECT_EQ(MPref2::PreferencesGetProfilValue("preferences_generales/format_dates").toString(),
              QStringLiteral("MM/JJ/AAAA"));
    EXPECT_EQ(MPref2::PreferencesGetProfilValue("preferences_generales/separateur_decimal").toString(),
              QStringLiteral("."));
    EXPECT_EQ(MPref2::PreferencesGetProfilValue("preferences_generales/support").toString(), QString());
    EXPECT_EQ(MPref2::PreferencesGetProfilValue("preferences_generales/zone").toString(),
              QStringLiteral("2"));
}

// The wizard makes the profile and stores the choices through the store it is handed.
TEST_F(Assistant, ParLeMagasinRemis) {
    MagasinTrace magasin;
    magasin_ = &magasin;
    auto a = creer();
    EXPECT_EQ(magasin.Debutant(QStringLiteral("CreerProfil")),
              QStringList{QStringLiteral("CreerProfil Default")});
    EXPECT_EQ(magasin.Debutant(QStringLiteral("DefinirAssistant")),
              QStringList{QStringLiteral("DefinirAssistant 0 0")});
    EXPECT_EQ(magasin.Debutant(QStringLiteral("Ecrire")).size(), 1);
    a->CBAjouterFilm()->setChecked(false);
    for (int i = 0; i < 4; ++i)
        a->PBSuivant_Action();
    EXPECT_EQ(magasin.operations.last(), QStringLiteral("DefinirAssistant 1 0"));
    EXPECT_EQ(magasin.Debutant(QStringLiteral("Ecrire")).size(), 2);
    EXPECT_TRUE(
        magasin.operations.contains(QStringLiteral("DefinirValeurProfil preferences_generales/support")));
    EXPECT_TRUE(MPref2::Etat().AssistantConfigurationOK);
}

TEST_F(Assistant, AnnulerNeTerminePas) {
    auto a = creer();
    a->PBAnnuler_Action();
    EXPECT_EQ(a->result(), QDialog::Rejected);
    EXPECT_FALSE(MPref2::Etat().AssistantConfigurationOK);
}

TEST_F(Assistant, OuvrirUneBaseExistante) {
    auto a = creer();
    const QString base = a->STCheminBase()->text();
    choix_.clear();
    a->PBOuvrirBase_Action(); // dialog cancelled: nothing
    EXPECT_TRUE(restaurations_.isEmpty());

    choix_ = QStringLiteral("/x/old.data");
    a->PBOuvrirBase_Action();
    EXPECT_EQ(restaurations_, QStringList{QStringLiteral("/x/old.data>") + base});
    EXPECT_EQ(a->STCheminBase()->text(), base);

    restaurationReussie_ = false;
    QString alerte;
    fermerAlerte(&alerte);
    a->PBOuvrirBase_Action();
    EXPECT_EQ(alerte, QStringLiteral("File not found"));
}

TEST_F(Assistant, LienForumSelonLaLangue) {
    auto a = creer();
    a->StaticText9_MouseDown();
    {
        testsupport::ForcedLanguage fr(QStringLiteral("fr"));
        a->StaticText9_MouseDown();
    }
    ASSERT_EQ(ouvertes_.size(), 2);
    EXPECT_EQ(ouvertes_[0].path(), QStringLiteral("/support/"));
    EXPECT_EQ(ouvertes_[1].path(), QStringLiteral("/forum/"));
}

// From the keyboard alone: on the last page, where only Close is left, Escape closes as Close does and keeps
// the profile made at the first step. The page is drawn first, as a user sees it: Close then shows its
// letter.
TEST_F(Assistant, EchapSurLaDernierePageFermeCommeFermer) {
    auto a = creer();
    QPushButton* suivant = jusquALaFin(*a);
    ASSERT_EQ(Commun::TexteSansMarque(suivant->text()), QStringLiteral("Close"));
    MRT_ATTENDRE_VRAI(suivant->text().contains(u'&'));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->result(), QDialog::Accepted);
    EXPECT_TRUE(MPref2::Etat().AssistantConfigurationOK);
    ASSERT_TRUE(MPref2::PreferencesRead());
    EXPECT_TRUE(MPref2::PreferencesGetGlobalValue("migration_interne_ok").toBool());
}

// Preferences that cannot be saved as the wizard closes (a full disk here) leave it open on its last page and
// unfinished, rather than opening a profile that nothing records; Close once the disk takes them finishes it.
TEST_F(Assistant, DesPreferencesNonEnregistreesLaissentLAssistantOuvert) {
    auto a = creer();
    QPushButton* suivant = jusquALaFin(*a);
    ASSERT_EQ(Commun::TexteSansMarque(suivant->text()), QStringLiteral("Close"));
    {
        const testsupport::LimiteTailleFichier limite(64);
        ASSERT_TRUE(limite.Active());
        QTest::mouseClick(suivant, Qt::LeftButton);
    }
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(MPref2::Etat().AssistantConfigurationOK);
    EXPECT_FALSE(MPref2::Etat().AssistantAjouterFilm);

    QTest::mouseClick(suivant, Qt::LeftButton);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->result(), QDialog::Accepted);
    EXPECT_TRUE(MPref2::Etat().AssistantConfigurationOK);
    ASSERT_TRUE(MPref2::PreferencesRead());
    EXPECT_TRUE(MPref2::PreferencesGetGlobalValue("migration_interne_ok").toBool());
}

// Every file the program writes, on a file that takes only part of what it is given (the process's
// file-size limit lowered below the file's size): the writer reports the failure, a file it replaces
// keeps its old bytes, and nothing is left beside it.
#include "ProfilFixture.h"
#include "support/FichierLimite.h"
#include "support/RapportEnregistre.h"

#include "core/mrtXML.h"
#include "db/ParametresConnexion.h"
#include "db/mrtDBSearch.h"
#include "export/ExportFilms.h"
#include "export/FichiersExport.h"
#include "impression/PrintSurface.h"
#include "jaquettes/CoverSettings.h"
#include "jaquettes/ModeleJaquette.h"
#include "mobile/ConstructionMobile.h"
#include "mobile/CopieMobile.h"
#include "prefs/CredentialStore.h"
#include "prefs/PreferencesFile.h"
#include "prefs/PreferencesInit.h"
#include "prefs/ReglagesPreferences.h"
#include "publication/SiteWebClass.h"
#include "smartfolder/FichierRecherche.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A long text, so that a support file is many kilobytes.
QString Long(int n) {
    // Each step adds the counter's digits and a space, so the length can be worked out: Long(300)
    // is 1,090 characters, Long(800) is 3,090 and Long(4000) is 18,890, enough by itself to carry
    // a file past the 16 KiB the test asks for.
    QString t;
    for (int i = 0; i < n; ++i)
        t += QStringLiteral("%1 ").arg(i);
    return t;
}

// Holds what the database and preferences writers draw on: a profile of six films with posters,
// their ids and a filled preferences store. The size limit applies to the whole process, so it has
// to be lifted before the fixture is taken down.
class EcrituresCourtes : public ProfilTest {
protected:
    void SetUp() override {
        ProfilTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it is tested here before
        // the profile is used.
        if (IsSkipped())
            return;
        ActiverProfil(QStringLiteral("Essai"));
        // Title and synopsis come to about 4,180 characters a film, so six films give some 25,000
        // before their posters are counted.
        for (int k = 1; k <= 6; ++k) {
            const QString titre = QStringLiteral("Film %1 ").arg(k) + Long(300);
            const qint64 id =
                AddFilm({{QStringLiteral("TitreVF"), titre}, {QStringLiteral("Synopsis"), Long(800)}});
            QByteArray jpeg;
            QBuffer tampon(&jpeg);
            tampon.open(QIODevice::WriteOnly);
            testsupport::ImageBruit(200, 300).save(&tampon, "JPG", 95);
            AddPoster(id, jpeg);
            // Kept so that an export's film count can be compared with it and the mobile database
            // can be built from these films.
            ids << id;
        }
        // A store as the start leaves it, with a long value.
        ASSERT_EQ(PrefsInit::PreferencesInit(preferences, {arbre.filePath(QStringLiteral("app")),
                                                           arbre.filePath(QStringLiteral("data")),
                                                           arbre.filePath(QStringLiteral("cfg"))}),
                  QString());
        preferences.SetGlobalValue(QStringLiteral("profil_defaut"), QString());
        preferences.SetGlobalValue(QStringLiteral("repertoire_sauvegarde"), Long(4000));
    }
    void TearDown() override {
        // Comes before the base cleans up, and also covers a test body that ended early.
        limite.Retablir();
        ProfilTest::TearDown();
    }

    QList<qint64> ids;
    QTemporaryDir arbre;
    PreferencesStore preferences;
    testsupport::LimiteEssai limite;
};

// One writer: what it writes into a folder, and the file in it that it writes: in place of an old one,
// or a new one that is there only once whole.
enum class Sorte { Remplace, Nouveau };
// `fichier` is a name filter for entryList and may hold a wildcard. `ecrire` returns true when the
// writer reports success; it is called twice with different folders, so it takes its path from the
// argument each time.
struct Ecrivain {
    const char* nom;
    QString fichier;
    Sorte sorte;
    std::function<bool(const QString& dossier)> ecrire;
};

} // namespace

TEST_P(EcrituresCourtes, ChaqueEcrivainDitLEchecEtGardeLAncienFichier) {
    // The copy and the backup read this database file by its path, hence the check that the
    // profile has one.
    const QString base = ParametresConnexion::DuProfil(ReglagesPreferences()).fichier;
    ASSERT_TRUE(QFileInfo(base).isFile());
    // The export page `page` writing the films into `fichier`.
    const auto exporter = [this](const char* nom, ParametresExport::Etape page, const QString& fichier) {
        // `page` and `fichier` are captured by value because the closure outlives this call.
        // Success is a count of exported films equal to the six in `ids`.
        return Ecrivain{nom, fichier, Sorte::Remplace, [this, page, fichier](const QString& d) {
                            ParametresExport p;
                            p.etape = p.page = page;
                            p.dossier = d;
                            p.fichierFilms = fichier;
                            RapportEnregistre rapport;
                            return ExporterFilms(p, *db, rapport).films == ids.size();
                        }};
    };
    const QList<Ecrivain> ecrivains{
        {"a PDF with a large picture", QStringLiteral("liste.pdf"), Sorte::Remplace,
         [](const QString& d) {
             FormatPdf format;
             format.page = QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF());
             format.resolution = 150;
             auto surface = SurfacePeintre::SurPdf(QDir(d).filePath(QStringLiteral("liste.pdf")), format);
             if (!surface)
                 return false;
             surface->DessinerTexte(10, 40, QStringLiteral("Film 1"), 0, true);
             surface->DessinerImage(QRectF(10, 60, 600, 800), testsupport::ImageBruit(500, 600));
             // The results of the drawing calls are not looked at, so a file that could not be
             // written whole has to show in what Terminer returns.
             return surface->Terminer();
         }},
        {"the preferences", QStringLiteral("Marovinta_Preferences.xml"), Sorte::Remplace,
         [this](const QString& d) {
             // Set on each call because both runs share the fixture's store, which goes on naming
             // the last folder afterwards.
             preferences.dossiers.preference = d;
             MemoryCredentialStore secrets;
             PreferencesFile prefs{preferences, secrets, [](qint64, const QString&, const QString&) {},
                                   QStringLiteral("3.11.1")};
             return prefs.PreferencesWrite();
         }},
        {"a cover template", QStringLiteral("Modele.XML"), Sorte::Remplace,
         [](const QString& d) {
             CoverSettings reglages;
             // No real font name is this long; the value is there for the file's size.
             reglages.policeTranche = Long(4000);
             return ModeleJaquette::Ecrire(reglages, d, QStringLiteral("Modele"), QStringLiteral("3.11.1"));
         }},
        {"a saved search", QStringLiteral("Recherche.XML"), Sorte::Remplace,
         [](const QString& d) {
             mrtDBSearch recherche;
             recherche.name = Long(4000);
             return FichierRecherche::Ecrire(recherche, QDir(d).filePath(QStringLiteral("Recherche.XML")),
                                             QStringLiteral("3.11.1"));
         }},
        {"a web-site theme", QStringLiteral("Theme.xml"), Sorte::Remplace,
         [](const QString& d) {
             SiteWebClass theme;
             theme.PiedMailNom = Long(4000);
             return theme.EnregistrerModele(d, QStringLiteral("Theme"));
         }},
        {"a poster", QStringLiteral("affiche.jpg"), Sorte::Remplace,
         [](const QString& d) {
             // An empty result means success here, the reverse of the backup below, where it means
             // failure.
             return FichiersExport::EcrireAffiche(testsupport::ImageBruit(400, 600),
                                                  QDir(d).filePath(QStringLiteral("affiche.jpg")))
                 .isEmpty();
         }},
        exporter("an XML export", ParametresExport::XML, QStringLiteral("Films.XML")),
        exporter("a CSV export", ParametresExport::CSV, QStringLiteral("Films.CSV")),
        {"the mobile database's copy", QStringLiteral("marovinta_mobile.data"), Sorte::Remplace,
         [base](const QString& d) {
             return CopieMobile::Copier(base, d).issue == CopieMobile::Issue::Creee;
         }},
        {"the mobile database", QStringLiteral("marovinta_mobile.data"), Sorte::Remplace,
         [this](const QString& d) {
             ConstructionMobile construction;
             // Any start other than Pret counts as a failed write, and no step is run.
             if (construction.Demarrer(ParametresConnexion::DuProfil(ReglagesPreferences()),
                                       QDir(d).filePath(QStringLiteral("marovinta_mobile.data")), nullptr,
                                       ids) != ConstructionMobile::Demarrage::Pret)
                 return false;
             OptionsMobile options;
             options.reduire = false;
             ConstructionMobile::Avancement a = ConstructionMobile::Avancement::Continue;
             // A write that fails has to come out as a state other than Continue, or the loop
             // would not end; Termine alone counts as success.
             while (a == ConstructionMobile::Avancement::Continue)
                 a = construction.Etape(options, 1);
             return a == ConstructionMobile::Avancement::Termine;
         }},
        {"a backup", QStringLiteral("backup_P_*.data"), Sorte::Nouveau,
         [base](const QString& d) {
             return !mrtDatabase::BackupSQLiteDatabase(base, d, QStringLiteral("P")).isEmpty();
         }},
    };
    // Each writer runs twice: once freely, to learn the name and size of its file, then in a
    // second folder under half that size.
    for (const Ecrivain& e : ecrivains) {
        SCOPED_TRACE(e.nom);
        // The whole file, its size unlimited.
        QTemporaryDir entier;
        ASSERT_TRUE(e.ecrire(entier.path()));
        // Turns the filter into a real name, which matters for the backup, whose `*` part is
        // filled in by the writer.
        const QStringList ecrits = QDir(entier.path()).entryList({e.fichier}, QDir::Files);
        ASSERT_EQ(ecrits.size(), 1);
        const qint64 taille = QFileInfo(QDir(entier.path()).filePath(ecrits.first())).size();
        // Keeps the limit used below at 8 KiB or more: a file of 18,890 bytes, for example, is cut
        // at 9,445.
        ASSERT_GT(taille, 16 * 1024);

        QTemporaryDir coupe;
        const QString ancien = QDir(coupe.path()).filePath(ecrits.first());
        if (e.sorte == Sorte::Remplace) {
            ASSERT_TRUE(testsupport::EcrireAncien(ancien, "ancien"));
        }
        // Listed after the old file is put in place, so that its name is among those allowed at
        // the end. Hidden files are included because a temporary file may be one.
        const QStringList avant = QDir(coupe.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        ASSERT_TRUE(limite.Limiter(taille / 2));
        // The result is held and the limit lifted before any expectation runs, since the limit
        // would also apply to files the test framework writes.
        const bool ecrit = e.ecrire(coupe.path());
        limite.Retablir();
        EXPECT_FALSE(ecrit);
        if (e.sorte == Sorte::Remplace) {
            EXPECT_EQ(testsupport::Lire(ancien), "ancien");
        }
        // No temporary or partial file is left: only what was there and whole files of the writer's
        // names (a writer of several files may write those that fit).
        const QStringList finals = QDir(entier.path()).entryList(QDir::Files | QDir::Hidden);
        // A replaced file passes through `avant`, its bytes having been checked above. For the
        // backup `avant` is empty: a cut file fails under the first run's name, which is refused
        // outright, and under a newer name, which is in neither list.
        for (const QString& nom : QDir(coupe.path()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(avant.contains(nom) || (finals.contains(nom) && nom != ecrits.first()))
                << nom.toStdString();
    }
}

// SQLite alone, since the test needs the profile's database to be a file.
INSTANTIATE_TEST_SUITE_P(Moteurs, EcrituresCourtes, ::testing::Values(Engine::SQLite),
                         [](const auto& i) { return EngineName(i).toStdString(); });

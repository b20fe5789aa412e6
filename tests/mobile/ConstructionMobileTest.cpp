#include "ProfilFixture.h"
#include "db/DbTestUtil.h"
#include "support/FichierLimite.h"
#include "support/TestSupport.h"

#include "db/FilmRow.h"
#include "db/ParametresConnexion.h"
#include "db/SqlOutils.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "mobile/ConstructionMobile.h"
#include "mobile/FilmsParLots.h"
#include "prefs/ReglagesPreferences.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

QByteArray jpeg(int largeur, int hauteur) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    TestPicture(largeur, hauteur, Qt::red).save(&tampon, "JPG");
    return octets;
}

QByteArray png(int largeur, int hauteur) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    TestPicture(largeur, hauteur, Qt::blue).save(&tampon, "PNG");
    return octets;
}

// What the sqlite3 program reads from `fichier` for `sql`, one line per row.
QStringList sqlite3(const QString& fichier, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {fichier, sql});
    p.waitForFinished(20000);
    const QString sortie = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return sortie.isEmpty() ? QStringList() : sortie.split(u'\n');
}

// The posters of the mobile file `fichier`, each with its film's ID, in that order.
QList<std::pair<qint64, QByteArray>> Affiches(const QString& fichier) {
    QList<std::pair<qint64, QByteArray>> affiches;
    {
        QSqlDatabase lien =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lecture_affiches"));
        lien.setDatabaseName(fichier);
        EXPECT_TRUE(lien.open());
        QSqlQuery q(lien);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT IDFilm, Affiche FROM affiches ORDER BY IDFilm, ID")));
        while (q.next())
            affiches.append({q.value(0).toLongLong(), q.value(1).toByteArray()});
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lecture_affiches"));
    return affiches;
}

// "400x300": the size of a picture file.
QString Taille(const QByteArray& image) {
    const QSize t = QImage::fromData(image).size();
    return QStringLiteral("%1x%2").arg(t.width()).arg(t.height());
}

class ConstructionMobileTest : public ProfilTest {
protected:
    void SetUp() override {
        ProfilTest::SetUp();
        if (IsSkipped())
            return;
        ActiverProfil(QStringLiteral("Essai"));
        ASSERT_TRUE(sortie.isValid());
        fichier = sortie.filePath(QStringLiteral("marovinta_mobile.data"));
    }

    // Runs a whole build and returns how it ended.
    ConstructionMobile::Avancement construire(ConstructionMobile& c, const QList<qint64>& ids,
                                              const OptionsMobile& options = {},
                                              const mrtDBSearch* recherche = nullptr) {
        EXPECT_EQ(c.Demarrer(ParametresConnexion::DuProfil(ReglagesPreferences()), fichier, recherche, ids),
                  ConstructionMobile::Demarrage::Pret);
        ConstructionMobile::Avancement a = ConstructionMobile::Avancement::Continue;
        while (a == ConstructionMobile::Avancement::Continue)
            a = c.Etape(options, 1);
        return a;
    }

    QTemporaryDir sortie;
    QString fichier;
};

} // namespace

// A block goes with the line break that ends it; a character of the text after it stays, an emoji whole.
TEST(SupprimerBlocsXBMC, PremierBlocDeChaqueSorte) {
    struct Cas {
        const char* avant;
        const char* apres;
    };
    const Cas cas[] = {
        {"Notes\r[XBMC-POSTERS]\rx\r[/XBMC-POSTERS]\rEnd", "Notes\rEnd"},
        {"Notes\r\n[XBMC-POSTERS]\r\nx\r\n[/XBMC-POSTERS]\r\nEnd", "Notes\r\nEnd"},
        {"Notes[XBMC-POSTERS]x[/XBMC-POSTERS]\n\nEnd", "Notes\nEnd"},
        {"Notes[XBMC-POSTERS]x[/XBMC-POSTERS]End", "NotesEnd"},
        {"start [XBMC-POSTERS]p[/XBMC-POSTERS]\xF0\x9F\x98\x80 tail", "start \xF0\x9F\x98\x80 tail"},
        {"Notes[xbmc-posters]x[/xbmc-posters]", "Notes"},
        {"Notes[XBMC-POSTERS]x", "Notes[XBMC-POSTERS]x"},
        {"Notes[/XBMC-FANARTS]x", "Notes[/XBMC-FANARTS]x"},
        {"[XBMC-POSTERS]a[/XBMC-POSTERS]1[XBMC-POSTERS]b[/XBMC-POSTERS]2",
         "1[XBMC-POSTERS]b[/XBMC-POSTERS]2"},
        {"A[XBMC-FANARTS]f[/XBMC-FANARTS]-B[XBMC-POSTERS]p[/XBMC-POSTERS]-C", "A-B-C"},
        {"[/XBMC-POSTERS]x[XBMC-POSTERS]", "[/XBMC-POSTERS]x[XBMC-POSTERS]"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ConstructionMobile::SupprimerBlocsXBMC(QString::fromUtf8(c.avant)),
                  QString::fromUtf8(c.apres))
            << c.avant;
}

TEST_P(ConstructionMobileTest, TroisFilmsAvecLeursAffichesEtLeursPrets) {
    const qint64 a = AddFilm({{"TitreVF", "Le Parrain"},
                              {"Commentaires", "Notes\r[XBMC-POSTERS]\rx\r[/XBMC-POSTERS]\rEnd"},
                              {"Annee", "1972"},
                              {"PretEnCours", "OUI"}});
    const qint64 b = AddFilm({{"TitreVF", "Alien"}, {"Duree", 117}});
    const qint64 c = AddFilm({{"TitreVF", "Brazil"}});
    AddPoster(a, jpeg(1000, 1500));
    AddPoster(b, jpeg(300, 450));
    AddLoan(a, QStringLiteral("Paul"), QStringLiteral("2020-01-02"), QStringLiteral("2020-02-03"));
    AddLoan(a, QStringLiteral("Marie"), QStringLiteral("2021-03-04"), QStringLiteral("0000-00-00"));

    OptionsMobile options;
    options.articles = true;
    ConstructionMobile construction;
    // The order of the list, not the profile's IDs, gives the new IDs.
    ASSERT_EQ(construire(construction, {c, a, b}, options), ConstructionMobile::Avancement::Termine);
    EXPECT_EQ(construction.Faits(), 3);
    EXPECT_TRUE(construction.Illisibles().isEmpty());

    EXPECT_EQ(
        sqlite3(fichier, QStringLiteral("SELECT ID, TitreVF, Annee, PretEnCours FROM films ORDER BY ID")),
        (QStringList{"1|Brazil||NON", "2|Parrain, Le|1972|OUI", "3|Alien||NON"}));
    EXPECT_EQ(sqlite3(fichier, QStringLiteral("SELECT Commentaires FROM films WHERE ID = 2")).join(u'\n'),
              QStringLiteral("Notes\rEnd"));
    EXPECT_EQ(sqlite3(fichier, QStringLiteral("SELECT Duree FROM films WHERE ID = 3")), QStringList{"117"});
    EXPECT_EQ(
        sqlite3(fichier, QStringLiteral(
                             "SELECT IDFilm, Type, Taille = length(Affiche) FROM affiches ORDER BY IDFilm")),
        (QStringList{"2|JPG|1", "3|JPG|1"}));
    EXPECT_EQ(
        sqlite3(fichier, QStringLiteral("SELECT IDFilm, Emprunteur, DateEmprunt, DateRetour FROM emprunteurs "
                                        "ORDER BY ID")),
        (QStringList{"2|Paul|2020-01-02|2020-02-03", "2|Marie|2021-03-04|0000-00-00"}));
    const auto affiches = Affiches(fichier);
    ASSERT_EQ(affiches.size(), 2);
    EXPECT_EQ(Taille(affiches[0].second), QStringLiteral("320x480"));
    EXPECT_EQ(Taille(affiches[1].second), QStringLiteral("300x450")) << "never enlarged";
    // The profile's own film is unchanged.
    EXPECT_EQ(
        CountRows(QStringLiteral("films"), QStringLiteral("TitreVF = ?"), {QStringLiteral("Le Parrain")}), 1);
}

TEST_P(ConstructionMobileTest, OptionsDesAffichesDesTitresEtDesCommentaires) {
    const qint64 a =
        AddFilm({{"TitreVF", "Le Parrain"}, {"Commentaires", "N[XBMC-FANARTS]f[/XBMC-FANARTS]!"}});
    AddPoster(a, jpeg(400, 300));
    struct Cas {
        bool affiches, reduire, articles;
        int mode, largeur;
        bool xbmc;
        const char* titre;
        const char* commentaires;
        const char* affiche; // "" when none
    };
    const Cas cas[] = {
        {true, true, true, 2, 100, true, "Parrain (Le)", "N!", "100x75"},
        {true, false, false, 1, 100, false, "Le Parrain", "N[XBMC-FANARTS]f[/XBMC-FANARTS]!", "400x300"},
        {false, true, true, 1, 320, true, "Parrain, Le", "N!", ""},
    };
    for (const Cas& c : cas) {
        OptionsMobile o;
        o.affiches = c.affiches;
        o.reduire = c.reduire;
        o.articles = c.articles;
        o.modeArticles = c.mode;
        o.largeur = c.largeur;
        o.supprimerXBMC = c.xbmc;
        ConstructionMobile construction;
        ASSERT_EQ(construire(construction, {a}, o), ConstructionMobile::Avancement::Termine);
        EXPECT_EQ(
            sqlite3(fichier, QStringLiteral("SELECT ID || '|' || TitreVF || '|' || Commentaires FROM films")),
            QStringList{QStringLiteral("1|%1|%2").arg(QString::fromUtf8(c.titre),
                                                      QString::fromUtf8(c.commentaires))});
        const auto affiches = Affiches(fichier);
        EXPECT_EQ(affiches.isEmpty() ? QString() : Taille(affiches.first().second),
                  QString::fromUtf8(c.affiche))
            << c.titre;
    }
}

// A poster past the picture reader's limit, which the detail page shows read smaller, is copied too:
// reduced from that smaller reading, or as stored when it is a JPEG left at its size; a reading smaller
// than the width asked is the copy, never the whole file.
TEST_P(ConstructionMobileTest, UneAffichePlusGrandeQueLaLimiteDuLecteur) {
    const int limite = QImageReader::allocationLimit();
    const auto retablir = qScopeGuard([limite] { QImageReader::setAllocationLimit(limite); });
    const qint64 a = AddFilm({{"TitreVF", "Alien"}});
    const qint64 b = AddFilm({{"TitreVF", "Brazil"}});
    const QByteArray grandJpeg = jpeg(1200, 1000); // 4.6 MiB decoded, 1.1 MiB at half its size
    AddPoster(a, grandJpeg);
    AddPoster(b, png(1200, 1000));
    const struct {
        int limite; // MiB
        bool reduire;
        QStringList tailles;
    } cas[] = {{2, true, {"1|320x266", "2|320x266"}},
               {2, false, {"1|1200x1000", "2|600x500"}},
               {1, true, {"1|300x250", "2|300x250"}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.limite * 10 + c.reduire);
        OptionsMobile o;
        o.reduire = c.reduire;
        o.largeur = 320;
        QImageReader::setAllocationLimit(c.limite);
        ConstructionMobile construction;
        ASSERT_EQ(construire(construction, {a, b}, o), ConstructionMobile::Avancement::Termine);
        QImageReader::setAllocationLimit(limite);
        QStringList tailles;
        for (const auto& [film, affiche] : Affiches(fichier)) {
            tailles << QString::number(film) + u'|' + Taille(affiche);
            if (!c.reduire && film == 1)
                EXPECT_EQ(affiche, grandJpeg);
        }
        EXPECT_EQ(tailles, c.tailles);
    }
}

// Films are read together while their posters stay within the bytes given: a film alone past them, a film
// chosen twice counted twice, only a film's first poster, none without posters.
TEST_P(ConstructionMobileTest, LesFilmsLusEnsembleTiennentDansLaMemoireDonnee) {
    const qint64 a = AddFilm({{"TitreVF", "A"}});
    AddPoster(a, QByteArray(10, 'a'));
    AddPoster(a, QByteArray(1000, 'a'));
    const qint64 b = AddFilm({{"TitreVF", "B"}});
    AddPoster(b, QByteArray(20, 'b'));
    const qint64 sans = AddFilm({{"TitreVF", "Sans"}});
    const qint64 gros = AddFilm({{"TitreVF", "Gros"}});
    AddPoster(gros, QByteArray(100, 'g'));
    mrtDatabase source;
    ASSERT_TRUE(ParametresConnexion::DuProfil(ReglagesPreferences()).Connecter(source));
    const struct {
        QList<qint64> ids;
        bool affiches;
        qint64 octets;
        qsizetype nombre;
    } cas[] = {
        {{a, b, sans, gros}, true, 35, 3}, {{a, b, sans, gros}, true, 1000, 4}, {{gros, a}, true, 35, 1},
        {{a, a, a, a}, true, 25, 2},       {{a, b, sans, gros}, false, 1, 4},   {{}, true, 35, 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FilmsParLots::NombreALire(source, c.ids, c.affiches, c.octets), c.nombre)
            << c.ids.size() << " " << c.octets;
}

TEST_P(ConstructionMobileTest, UnFilmIllisibleEstSignaleEtSaute) {
    const qint64 a = AddFilm({{"TitreVF", "Alien"}});
    const qint64 b = AddFilm({{"TitreVF", "Brazil"}});
    ConstructionMobile construction;
    ASSERT_EQ(construire(construction, {a, 999999, b}), ConstructionMobile::Avancement::Termine);
    EXPECT_EQ(sqlite3(fichier, QStringLiteral("SELECT ID, TitreVF FROM films ORDER BY ID")),
              (QStringList{"1|Alien", "2|Brazil"}))
        << "never the previous film copied again";
    // A film that no longer is in the database is told so, with no SQL error.
    EXPECT_EQ(construction.Illisibles(),
              QStringList{QStringLiteral("Movie 999999 is no longer in the database")});
}

// A film whose poster's pages are broken in the SQLite file fails its group's reading: the films of the
// group are read again one by one, the others are copied and that film alone is told unreadable.
TEST_P(ConstructionMobileTest, UnFilmAbimeDansSonGroupeEstSeulSaute) {
    if (mysql())
        GTEST_SKIP() << "the pages of an SQLite file";
    const qint64 a = AddFilm({{"TitreVF", "Alien"}});
    const qint64 b = AddFilm({{"TitreVF", "Brazil"}});
    const qint64 c = AddFilm({{"TitreVF", "Casablanca"}});
    AddPoster(b, QByteArray(100000, 'Q'));
    db->CloseDatabase();
    dbtest::breakOverflowPage(QSqlDatabase::database(db->ConnectionName(), false).databaseName(), 'Q');
    ConstructionMobile construction;
    ASSERT_EQ(construire(construction, {a, b, c}), ConstructionMobile::Avancement::Termine);
    EXPECT_EQ(sqlite3(fichier, QStringLiteral("SELECT ID, TitreVF FROM films ORDER BY ID")),
              (QStringList{"1|Alien", "2|Casablanca"}));
    ASSERT_EQ(construction.Illisibles().size(), 1);
    EXPECT_TRUE(construction.Illisibles().first().startsWith(QString::number(b) + QStringLiteral(" : ")))
        << construction.Illisibles().first().toStdString();
}

TEST_P(ConstructionMobileTest, RechercheEtListeVideEtFichierRemplace) {
    // An earlier file is replaced without a question, even when no film is found.
    {
        QFile ancien(fichier);
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write("old");
    }
    mrtDBSearch rien;
    rien.AddCriteria(QStringLiteral("Texte"), QStringLiteral("TitreVF"), QStringLiteral("Contient"),
                     QStringLiteral("zzz"), QString());
    ConstructionMobile construction;
    EXPECT_EQ(construction.Demarrer(ParametresConnexion::DuProfil(ReglagesPreferences()), fichier, &rien, {}),
              ConstructionMobile::Demarrage::AucunFilm);
    EXPECT_EQ(sqlite3(fichier, QStringLiteral("SELECT count(*) FROM films")), QStringList{"0"});

    AddFilm({{"TitreVF", "Alien"}});
    AddFilm({{"TitreVF", "Brazil"}});
    mrtDBSearch tous;
    tous.AddCriteria(QStringLiteral("Texte"), QStringLiteral("TitreVF"), QStringLiteral("N'est pas vide"),
                     QString(), QString());
    ConstructionMobile deuxieme;
    ASSERT_EQ(construire(deuxieme, {}, {}, &tous), ConstructionMobile::Avancement::Termine);
    EXPECT_EQ(sqlite3(fichier, QStringLiteral("SELECT count(*) FROM films")), QStringList{"2"});
}

// A profile whose database does not open: the build says why at once, with or without a search, and
// the earlier mobile file stays as it was.
TEST(ConstructionMobile, UneBaseQuiNeSOuvrePasGardeLAncienFichier) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString fichier = dossier.filePath(ConstructionMobile::NomFichier());
    const QByteArray ancien("the earlier mobile file");
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(ancien), ancien.size());
    }
    ParametresConnexion profil;
    profil.type = QStringLiteral("LocalSQL");
    profil.fichier = dossier.filePath(QStringLiteral("absent.data"));
    mrtDBSearch tous;
    tous.AddCriteria(QStringLiteral("Texte"), QStringLiteral("TitreVF"), QStringLiteral("N'est pas vide"),
                     QString(), QString());
    const mrtDBSearch* recherches[] = {nullptr, &tous};
    for (const mrtDBSearch* recherche : recherches) {
        SCOPED_TRACE(recherche ? "search" : "selection");
        ConstructionMobile construction;
        const ConstructionMobile::Demarrage debut =
            construction.Demarrer(profil, fichier, recherche, {1, 2, 3});
        EXPECT_EQ(debut, ConstructionMobile::Demarrage::Echec);
        // A build that went on anyway is taken to its end, as the window does.
        ConstructionMobile::Avancement fin = construction.Etape({}, 1);
        while (debut == ConstructionMobile::Demarrage::Pret &&
               fin == ConstructionMobile::Avancement::Continue)
            fin = construction.Etape({}, 1);
        EXPECT_EQ(fin, ConstructionMobile::Avancement::Echec);
        EXPECT_EQ(construction.FichierEnCours(), QString());
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), ancien);
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{ConstructionMobile::NomFichier()});
        ASSERT_TRUE(construction.Derniere());
        EXPECT_EQ(construction.Derniere()->titre, QStringLiteral("SQL error"));
        EXPECT_EQ(construction.Derniere()->detail, QStringLiteral("The file was not found"));
    }
}

TEST_P(ConstructionMobileTest, UneEcritureRateeArreteLaConstruction) {
    QList<qint64> ids;
    for (int i = 0; i < 10; ++i)
        ids << AddFilm({{"TitreVF", QStringLiteral("Film %1").arg(i)}});
    ConstructionMobile construction;
    ASSERT_EQ(
        construction.Demarrer(ParametresConnexion::DuProfil(ReglagesPreferences()), fichier, nullptr, ids),
        ConstructionMobile::Demarrage::Pret);
    OptionsMobile options;
    // Four films one by one, then the table is taken away under the build.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(construction.Etape(options, 0), ConstructionMobile::Avancement::Continue);
    const QString enCours = construction.FichierEnCours();
    ASSERT_FALSE(enCours.isEmpty());
    EXPECT_NE(enCours, fichier);
    EXPECT_EQ(QFileInfo(enCours).absolutePath(), QFileInfo(fichier).absolutePath());
    EXPECT_FALSE(QFile::exists(fichier)) << "the mobile file is made only once whole";
    sqlite3(enCours, QStringLiteral("DROP TABLE films"));
    EXPECT_EQ(construction.Etape(options, 0), ConstructionMobile::Avancement::Echec);
    EXPECT_FALSE(QFile::exists(fichier));
    EXPECT_FALSE(QFile::exists(enCours));
    EXPECT_EQ(construction.FichierEnCours(), QString());
    ASSERT_TRUE(construction.Derniere());
    EXPECT_EQ(construction.Derniere()->titre, QStringLiteral("SQL error"));
    EXPECT_TRUE(construction.Derniere()->detail.startsWith(QStringLiteral("SQL message : \r")));
    EXPECT_EQ(construction.Faits(), 4);
    EXPECT_EQ(construction.Etape(options, 0), ConstructionMobile::Avancement::Echec) << "no further film";
}

// The profile's database gone amid a build: its SQLite file overwritten in place by bytes that are no
// database, or the server's session killed and the account refused from then on. The build stops at its
// next reading with the connection's error, no film is told unreadable, and the earlier mobile file stays
// byte for byte.
TEST_P(ConstructionMobileTest, UneBasePerdueEnCoursGardeLAncienFichier) {
    const QByteArray ancien("the earlier mobile file");
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(ancien), ancien.size());
    }
    QList<qint64> ids;
    for (int i = 0; i < 100; ++i)
        ids << AddFilm({{"TitreVF", QStringLiteral("Film %1").arg(i)}});
    ParametresConnexion profil = ParametresConnexion::DuProfil(ReglagesPreferences());
    std::optional<dbtest::OwnAccount> compte;
    if (mysql()) {
        // The build connects with an account of its own, so that its sessions are known.
        compte.emplace(QStringLiteral("mrt_mobile"), profil.base);
        profil.utilisateur = compte->name();
        profil.motDePasse = compte->password();
    }
    ConstructionMobile construction;
    ASSERT_EQ(construction.Demarrer(profil, fichier, nullptr, ids), ConstructionMobile::Demarrage::Pret);
    ASSERT_EQ(construction.Etape({}, 0), ConstructionMobile::Avancement::Continue);
    if (compte) {
        compte->lock();
    } else {
        dbtest::overwriteWithNoDatabase(profil.fichier);
    }
    ConstructionMobile::Avancement a = ConstructionMobile::Avancement::Continue;
    while (a == ConstructionMobile::Avancement::Continue)
        a = construction.Etape({}, 0);
    EXPECT_EQ(a, ConstructionMobile::Avancement::Echec);
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), ancien);
    }
    EXPECT_EQ(QDir(sortie.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{ConstructionMobile::NomFichier()});
    EXPECT_EQ(construction.FichierEnCours(), QString());
    EXPECT_EQ(construction.Illisibles(), QStringList());
    EXPECT_LT(construction.Faits(), ids.size());
    ASSERT_TRUE(construction.Derniere());
    EXPECT_EQ(construction.Derniere()->titre, QStringLiteral("SQL error"));
    // On MySQL the error is the connection's: the link lost, or the new link the locked account is refused
    // (ER_ACCOUNT_HAS_BEEN_LOCKED) when the batch opens it again.
    if (mysql())
        EXPECT_TRUE(SqlOutils::LienPerdu(construction.Derniere()->code) ||
                    construction.Derniere()->code == 4151)
            << construction.Derniere()->code << " " << construction.Derniere()->detail.toStdString();
    else
        EXPECT_EQ(construction.Derniere()->detail, QStringLiteral("file is not a database"));
}

// A mobile file that the file-size limit cuts, as it is made or amid its films: the error says which file
// could not be saved and why, in the interface's language, never the engine's "disk I/O error".
TEST_P(ConstructionMobileTest, UnFichierCoupeDitLequelEtPourquoi) {
    QList<qint64> ids;
    for (int i = 0; i < 40; ++i)
        ids << AddFilm({{"TitreVF", QStringLiteral("Film %1").arg(i)}, {"Synopsis", QString(20000, u'x')}});
    const struct {
        const char* langue;
        const char* titre;
        QString detail;
    } langues[] = {
        {"en", "Error while exporting",
         QStringLiteral(
             "The file '%1' could not be saved: the file could not be written whole (disk full or file "
             "too large)")},
        {"fr", "Erreur pendant l'exportation",
         QStringLiteral(
             "Le fichier '%1' n'a pas pu être enregistré : le fichier n'a pas pu être écrit en entier "
             "(disque plein ou fichier trop gros)")},
    };
    for (const auto& l : langues) {
        testsupport::ForcedLanguage force(QString::fromLatin1(l.langue));
        for (const qint64 limite : {qint64(1), qint64(200000)}) {
            SCOPED_TRACE(std::string(l.langue) + " " + std::to_string(limite));
            ConstructionMobile construction;
            testsupport::LimiteTailleFichier limitee(limite);
            ASSERT_TRUE(limitee.Active());
            ConstructionMobile::Avancement a = ConstructionMobile::Avancement::Echec;
            if (construction.Demarrer(ParametresConnexion::DuProfil(ReglagesPreferences()), fichier, nullptr,
                                      ids) == ConstructionMobile::Demarrage::Pret) {
                a = ConstructionMobile::Avancement::Continue;
                while (a == ConstructionMobile::Avancement::Continue)
                    a = construction.Etape({}, 1);
            }
            limitee.Retablir();
            EXPECT_EQ(a, ConstructionMobile::Avancement::Echec);
            EXPECT_EQ(construction.Faits() > 0, limite > 1);
            ASSERT_TRUE(construction.Derniere());
            EXPECT_EQ(construction.Derniere()->titre, QString::fromUtf8(l.titre));
            EXPECT_EQ(construction.Derniere()->detail, l.detail.arg(fichier));
            EXPECT_FALSE(QFile::exists(fichier));
        }
    }
}

// The build gives the rows that a record read of each film, the options applied to the record and a
// record write make, one film after the other: every column but the update stamps, the posters' files
// byte for byte, the loans. Over more films than one reading takes, in an order of its own.
TEST_P(ConstructionMobileTest, LesMemesLignesQuUneCopieFilmParFilm) {
    QList<qint64> ids;
    ids << AddFilm({{"TitreVF", "Le Parrain"},
                    {"TitreVO", "The Godfather, a title longer than the others"},
                    {"Acteurs", "Al Pacino\nJames Caan"},
                    {"Realisateurs", "F. F. Coppola\nX"},
                    {"Commentaires", "N[XBMC-POSTERS]p[/XBMC-POSTERS]-[XBMC-FANARTS]f[/XBMC-FANARTS]!"},
                    {"Duree", 175},
                    {"Note", 9},
                    {"EntreePrix", 12.5},
                    {"EntreeDate", "2020-05-06"},
                    {"SortieDate", "2021-02-03"},
                    {"FilmVu", "oui"},
                    {"Sortie", "Sorti"},
                    {"PretEnCours", "NON"}});
    AddPoster(ids.last(), jpeg(1000, 1500));
    AddLoan(ids.last(), QStringLiteral("Paul"), QStringLiteral("2020-01-02"), QStringLiteral("2020-02-03"));
    AddLoan(ids.last(), QStringLiteral("Marie"), QStringLiteral("2021-03-04"), QStringLiteral("0000-00-00"));
    // Flagged lent without an open loan; no entry date.
    // A text that holds a NUL goes whole.
    ids << AddFilm(
        {{"TitreVF", "The Kid"},
         {"TitreVO", QString(QStringLiteral("A") + QChar(0) + QStringLiteral("B"))},
         {"PretEnCours", "OUI"},
         {"Synopsis", QString(QStringLiteral("nul") + QChar(0) + QStringLiteral("inside \x01\x1b ctrl"))}});
    AddPoster(ids.last(), png(200, 100));
    AddLoan(ids.last(), QStringLiteral("Luc"), QStringLiteral("2019-01-02"), QStringLiteral("2019-03-04"));
    // A narrow JPEG kept as stored; only the first of two posters.
    ids << AddFilm({{"TitreVF", "Alien"}, {"Duree", 117}});
    AddPoster(ids.last(), jpeg(300, 450));
    AddPoster(ids.last(), jpeg(100, 100));
    // A poster that is no picture is left out.
    ids << AddFilm({{"TitreVF", "Brazil"}});
    AddPoster(ids.last(), QByteArray("\xFF\xD8 not a picture"));
    if (!mysql()) {
        // Stored values the typed columns of MySQL refuse.
        ids << AddFilm({{"TitreVF", "L'Atalante"},
                        {"Duree", "89 min"},
                        {"EntreePrix", "abc"},
                        {"SortieDate", "2021-01-02 10:11:12"},
                        {"Note", QVariant()}});
        AddLoan(ids.last(), QStringLiteral("Zoé"), QStringLiteral("2022-01-01"), QString());
    }
    for (int i = 0; i < 70; ++i) {
        ids << AddFilm({{"TitreVF", QStringLiteral("Film %1").arg(i)}, {"Annee", 1950 + i}});
        if (i % 7 == 0)
            AddPoster(ids.last(), jpeg(40 + i, 60));
        if (i % 5 == 0)
            AddLoan(ids.last(), QStringLiteral("B%1").arg(i), QStringLiteral("2023-01-01"),
                    QStringLiteral("0000-00-00"));
    }
    std::reverse(ids.begin(), ids.end());
    ids.insert(3, 999999);
    ids.insert(10, ids.at(20)); // a film chosen twice is copied twice

    const QString reference = sortie.filePath(QStringLiteral("reference.data"));
    QStringList colonnes;
    for (const QString& c : FilmRow::Columns())
        if (c != u"DateHeureMAJ")
            colonnes << QStringLiteral("quote(%1)").arg(c);
    const QStringList requetes{
        QStringLiteral("SELECT ID, ") + colonnes.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM films ORDER BY ID"),
        QStringLiteral(
            "SELECT ID, IDFilm, quote(Type), quote(Taille), hex(Affiche) FROM affiches ORDER BY ID"),
        QStringLiteral("SELECT ID, IDFilm, quote(Emprunteur), quote(DateEmprunt), quote(DateRetour) FROM "
                       "emprunteurs ORDER BY ID")};

    OptionsMobile articles;
    articles.articles = true;
    articles.modeArticles = 2;
    OptionsMobile telles;
    telles.reduire = false;
    telles.supprimerXBMC = false;
    OptionsMobile sansAffiches;
    sansAffiches.affiches = false;
    for (const OptionsMobile& o : {OptionsMobile(), articles, telles, sansAffiches}) {
        ConstructionMobile construction;
        ASSERT_EQ(construire(construction, ids, o), ConstructionMobile::Avancement::Termine);
        EXPECT_EQ(construction.Faits(), ids.size());
        EXPECT_EQ(construction.Illisibles().size(), 1);
        EXPECT_EQ(
            sqlite3(fichier, QStringLiteral("SELECT DISTINCT hex(TitreVO) || ' ' || length(CAST(Synopsis AS "
                                            "BLOB)) FROM films WHERE TitreVF LIKE '%Kid%'")),
            QStringList{QStringLiteral("410042 18")});

        QFile::remove(reference);
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateSQLiteDatabase(reference, code, message);
        ASSERT_EQ(code, 0) << message.toStdString();
        {
            mrtDatabase source;
            mrtDatabase dest;
            ASSERT_TRUE(ParametresConnexion::DuProfil(ReglagesPreferences()).Connecter(source));
            dest.ConnectDatabase(QStringLiteral("LocalSQL"), reference, {}, 0, {}, {}, {}, {});
            ASSERT_EQ(dest.errorCode(), 0);
            for (const qint64 id : ids) {
                const std::shared_ptr<mrtDBRecord> film = source.ReadID(QString::number(id), o.affiches);
                if (source.errorCode() != 0)
                    continue;
                ConstructionMobile::AppliquerOptions(*film, o);
                // A poster no reader takes goes with a copy; the mobile file, which shows pictures only,
                // leaves it out.
                film->SetAfficheIllisible({});
                const mrtDBBorrowerList prets = source.ReadAllBorrowID(QString::number(id));
                dest.AddRecord(*film, &prets);
                ASSERT_EQ(dest.errorCode(), 0) << dest.errorMessage().toStdString();
            }
        }
        for (const QString& sql : requetes) {
            const QStringList attendu = sqlite3(reference, sql);
            EXPECT_TRUE(!attendu.isEmpty() || (sql == requetes.at(1) && !o.affiches)) << sql.toStdString();
            EXPECT_EQ(sqlite3(fichier, sql), attendu) << sql.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Moteurs, ConstructionMobileTest, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

/*
 * Runs the backup job on real SQLite and MySQL collections and inspects the files it leaves. The
 * Sauvegarde fixture fills a database, sets a folder and a fixed moment, passes profiles to
 * SauvegarderProfils and hands back one result row per profile. Tests then compare those rows with
 * the folder's contents and read the written collections back through Fichier, a separate SQLite
 * connection. Two tests call CopierFilms directly, and for them an empty target collection must be
 * created first. Stops, size limits, full disks and killed writes are provoked to check what
 * remains after a failure.
 */
#include "BaseEssai.h"
#include "support/DisquePlein.h"
#include "support/FichierLimite.h"
#include "support/RapportEnregistre.h"

#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDatabase.h"
#include "sauvegarde/ReglagesSauvegarde.h"
#include "sauvegarde/Sauvegarde.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// Encodes an 8 by 6 picture of one colour in memory. Tests call it again with the same colour to
// get the expected bytes and size, so two encodings of one colour must give identical output.
QByteArray jpeg(Qt::GlobalColor couleur) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    TestPicture(8, 6, couleur).save(&tampon, "JPG");
    return octets;
}

// A side connection on a backup file.
class Fichier {
public:
    // Qt keeps connections in a global table by name, and adding a name again replaces the earlier
    // connection, so each object takes a fresh number. The local handle ends with the constructor;
    // later calls find the connection by its name.
    explicit Fichier(const QString& chemin) : nom_(QStringLiteral("fichier_sauvegarde_%1").arg(++compte_)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom_);
        db.setDatabaseName(chemin);
        db.open();
    }
    // Qt wants no query or handle alive on a connection when it is removed. Both readers keep
    // theirs local, so none is left by the time this runs.
    ~Fichier() { QSqlDatabase::removeDatabase(nom_); }
    // Each row's values as texts, joined by "|".
    QStringList Lignes(const QString& sql) {
        // A failed statement records a test failure and gives an empty list, since next() is false
        // on it. A null value becomes an empty text here, so a test that must tell null from empty
        // has to ask SQL for the difference.
        QStringList lignes;
        QSqlQuery q(QSqlDatabase::database(nom_));
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < q.record().count(); ++i)
                l << q.value(i).toString();
            lignes << l.join(u'|');
        }
        return lignes;
    }
    // Gives the first column of the first row as raw bytes. An error and a missing row both give
    // an empty array, which then fails the caller's comparison.
    QByteArray Octets(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(nom_));
        return q.exec(sql) && q.next() ? q.value(0).toByteArray() : QByteArray();
    }

private:
    QString nom_;
    // Incremented before use, so the first connection name ends in 1. It is shared by all objects
    // so that two backup files can be open at once.
    static inline int compte_ = 0;
};

} // namespace

class Sauvegarde : public BaseEssai {
protected:
    // The base fixture is set up first because the tests build on its database. The options are
    // filled afterwards, and a test may still change them before it calls Sauvegarder.
    void SetUp() override {
        BaseEssai::SetUp();
        ASSERT_TRUE(dossier_.isValid());
        options_.dossier = dossier_.path();
        // Gives the date shown on a backed-up row, here 05/03/2024 14:07:09. The stamp in the file
        // name follows the clock instead, which is why tests match that one as any 14 digits.
        options_.moment = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        options_.formatDates = QStringLiteral("JJ/MM/AAAA");
    }
    // Runs the job over `profils`, one row each.
    QList<LigneSauvegarde> Sauvegarder(const QList<ProfilASauvegarder>& profils) {
        // Row i belongs to profile i, and each starts with the "never" date so that a profile that
        // fails can be seen to keep it. The rows are copied out after the job returns, so callers
        // read final values.
        QList<LigneSauvegarde> lignes;
        for (const ProfilASauvegarder& p : profils)
            lignes << LigneSauvegarde{.profil = p.profil, .date = lsCommuns::kJamais(), .comment = {}};
        LignesSauvegarde partagees(lignes);
        SauvegarderProfils(options_, profils, partagees, rapport_);
        return partagees.Copie();
    }
    // Films with IDs 5, 9 and 12, in that order of insertion, the first two with a poster and loans.
    QList<qint64> Films() {
        // Twelve films are added and nine deleted to leave gaps in the numbering. A file copy
        // keeps 5, 9 and 12 while a rebuild gives 1, 2 and 3, so the two ways of copying can be
        // told apart. This relies on a new collection numbering its films from 1.
        QList<qint64> ids;
        for (int i = 1; i <= 12; ++i)
            ids << AddFilm(
                {{QStringLiteral("TitreVF"), QStringLiteral("Film %1").arg(i, 2, 10, QLatin1Char('0'))}});
        Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("films")) +
             QStringLiteral(" WHERE ID NOT IN (5, 9, 12)"));
        AddPoster(5, jpeg(Qt::red));
        AddPoster(9, jpeg(Qt::blue));
        AddLoan(5, QStringLiteral("Ann"), QStringLiteral("2020-01-02"), QStringLiteral("2020-02-03"));
        // Bob's loan is still open: the return date is the zero date on MySQL and a null text on
        // SQLite.
        AddLoan(9, QStringLiteral("Bob"), QStringLiteral("2021-01-02"),
                mysql() ? QStringLiteral("0000-00-00") : QString());
        // The flag on the film has to agree with its open loan, so film 9 is marked as lent while
        // film 5, whose loan has ended, is not.
        Exec(QStringLiteral("UPDATE ") + T(QStringLiteral("films")) +
             QStringLiteral(" SET PretEnCours = 'OUI' WHERE ID = 9"));
        return {5, 9, 12};
    }
    // Hidden files are left out, so an unfinished hidden copy does not show here. Tests that must
    // prove nothing at all remains list the folder with QDir::Hidden themselves.
    QStringList Fichiers() const { return QDir(dossier_.path()).entryList(QDir::Files, QDir::Name); }
    // The empty SQLite collection a rebuild copies into.
    static void CreerBaseVide(const QString& chemin) {
        // An ASSERT that fails here leaves this helper but not the test that called it, so callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateSQLiteDatabase(chemin, code, message);
        ASSERT_EQ(code, 0) << message.toStdString();
    }

    // Removed with its contents when the fixture is destroyed, so each test starts from an empty
    // folder.
    QTemporaryDir dossier_;
    OptionsSauvegarde options_;
    RapportEnregistre rapport_;
};

TEST_P(Sauvegarde, EachEngineGivesAnSQLiteFileWithTheFilmsPostersAndLoans) {
    Films();
    const QList<LigneSauvegarde> lignes = Sauvegarder({{QStringLiteral("A/B:C"), Parametres()}});
    ASSERT_EQ(lignes.size(), 1);
    ASSERT_EQ(Fichiers().size(), 1);
    const QString nom = Fichiers().constFirst();
    // The slash and the colon can't stay in a file name and each becomes an underscore. The name
    // then holds 14 digits of date and time and a two-digit counter, 01 when no backup of that
    // second exists.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^backup_A_B_C_\\d{14}01\\.data$")).match(nom).hasMatch())
        << nom.toStdString();
    EXPECT_EQ(lignes[0].comment, QStringLiteral("Backup -> ") + nom);
    EXPECT_FALSE(lignes[0].error);
    EXPECT_TRUE(lignes[0].sauvegarde);
    EXPECT_EQ(lignes[0].date, QStringLiteral("05/03/2024 14:07:09"));

    // The integrity check comes before the contents are compared, so a damaged file is told as
    // such and not just as wrong rows.
    Fichier copie(QDir(dossier_.path()).filePath(nom));
    EXPECT_EQ(copie.Lignes(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    // A file copy keeps the IDs; a rebuilt MySQL collection numbers its films from 1.
    const QStringList ids = mysql() ? QStringList{"1", "2", "3"} : QStringList{"5", "9", "12"};
    // On MySQL film 9 becomes film 2, so its line reads "2|Film 09|OUI". The title shows which
    // film the row came from, whatever its new number.
    EXPECT_EQ(copie.Lignes(QStringLiteral("SELECT ID, TitreVF, PretEnCours FROM films ORDER BY ID")),
              (QStringList{ids[0] + "|Film 05|NON", ids[1] + "|Film 09|OUI", ids[2] + "|Film 12|NON"}));
    // Posters and loans must follow the renumbering: their IDFilm is compared with the film's
    // number in the copy, not with the one in the source.
    EXPECT_EQ(copie.Lignes(QStringLiteral("SELECT IDFilm, Taille FROM affiches ORDER BY IDFilm")),
              (QStringList{ids[0] + "|" + QString::number(jpeg(Qt::red).size()),
                           ids[1] + "|" + QString::number(jpeg(Qt::blue).size())}));
    EXPECT_EQ(copie.Octets(QStringLiteral("SELECT Affiche FROM affiches WHERE IDFilm = ") + ids[1]),
              jpeg(Qt::blue));
    // SQLite's null return date reads as an empty text, while the zero date of MySQL is carried
    // over as it stands.
    EXPECT_EQ(
        copie.Lignes(QStringLiteral("SELECT IDFilm, Emprunteur, DateEmprunt, DateRetour FROM emprunteurs "
                                    "ORDER BY IDFilm")),
        (QStringList{ids[0] + "|Ann|2020-01-02|2020-02-03",
                     ids[1] + "|Bob|2021-01-02|" + (mysql() ? "0000-00-00" : "")}));
}

TEST_P(Sauvegarde, ATakenNameInTheSameSecondGetsTheNextCounter) {
    // The three seconds the run can fall in already hold a first backup.
    const QDateTime maintenant = QDateTime::currentDateTime();
    // If the job runs one second after the time was read, it meets the file made for s = 1, finds
    // 01 taken and uses 02. The files are empty, so a name counts as taken by its existence,
    // whatever the file holds.
    for (int s = 0; s < 3; ++s) {
        QFile f(QDir(dossier_.path())
                    .filePath(RacineSauvegarde(QStringLiteral("Main"), maintenant.addSecs(s)) +
                              QStringLiteral("01.data")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QList<LigneSauvegarde> lignes = Sauvegarder({{QStringLiteral("Main"), Parametres()}});
    ASSERT_TRUE(lignes[0].sauvegarde) << lignes[0].comment.toStdString();
    EXPECT_TRUE(lignes[0].comment.endsWith(QStringLiteral("02.data"))) << lignes[0].comment.toStdString();
}

// A file name holds 255 bytes: a long profile name is cut, on a character's boundary, so that the hidden
// copy (".<name>.<7 characters>") and the engine's journal beside it ("<that>-journal") still fit.
TEST_P(Sauvegarde, ALongProfileNameIsCutToFitTheFileNameLimit) {
    Films();
    // The expected part of the name is written out in full for each case, so the test doesn't
    // repeat the cutting rule it checks.
    struct Cas {
        QString profil;
        QString dansLeNom;
    };
    const QString emoji = QString::fromUtf8("\U0001F3AC"); // 4 bytes, a surrogate pair
    const QString accent = QString::fromUtf8("e\u0301");   // 3 bytes, one character of two
    // The hidden copy adds 9 bytes to the name and the journal 8 more, leaving 255 - 17 = 238.
    // "backup_", the underscore, 14 digits, the counter and ".data" take 29, so a profile gets 209
    // bytes: 104 characters of 2 bytes, 69 of 3 or 52 of 4. In the last case 100 letters and the
    // replaced slash leave room for 108 more.
    const Cas cas[] = {
        {QString(110, u'\u00E9'), QString(104, u'\u00E9')}, // 2 bytes each
        {QString(80, u'\u6771'), QString(69, u'\u6771')},   // 3 bytes each
        {emoji.repeated(60), emoji.repeated(52)},
        {accent.repeated(80), accent.repeated(69)},
        {QString(209, u'a'), QString(209, u'a')}, // fits as it is
        {QString(210, u'a'), QString(209, u'a')},
        {QString(100, u'a') + u'/' + QString(150, u'b'), QString(100, u'a') + u'_' + QString(108, u'b')},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.profil.toStdString());
        const QList<LigneSauvegarde> lignes = Sauvegarder({{c.profil, Parametres()}});
        ASSERT_EQ(lignes.size(), 1);
        EXPECT_TRUE(lignes[0].sauvegarde) << lignes[0].comment.toStdString();
        EXPECT_FALSE(lignes[0].error);
        EXPECT_EQ(lignes[0].date, QStringLiteral("05/03/2024 14:07:09"));
        const QStringList fichiers = Fichiers();
        ASSERT_EQ(fichiers.size(), 1);
        const QString nom = fichiers.constFirst();
        EXPECT_EQ(lignes[0].comment, QStringLiteral("Backup -> ") + nom);
        // The expected text is escaped so that none of its characters acts as a pattern, and the
        // anchors make a name cut too late fail as surely as one cut too early.
        EXPECT_TRUE(QRegularExpression(u'^' +
                                       QRegularExpression::escape(QStringLiteral("backup_") + c.dansLeNom) +
                                       QStringLiteral("_\\d{14}01\\.data$"))
                        .match(nom)
                        .hasMatch())
            << nom.toStdString();
        // Counted in UTF-8 bytes and not in characters; the 17 are the dots, the 7 characters and
        // "-journal".
        EXPECT_LE(nom.toUtf8().size() + 17, 255);
        Fichier copie(QDir(dossier_.path()).filePath(nom));
        EXPECT_EQ(copie.Lignes(QStringLiteral("SELECT COUNT(*) FROM films")),
                  QStringList{QStringLiteral("3")});
        // The next case expects a single file with counter 01. Names of 209 and 210 letters are
        // cut to the same text, so a file left here could push the second one to 02 within the
        // same second.
        ASSERT_TRUE(QFile::remove(QDir(dossier_.path()).filePath(nom)));
    }
}

// The two profiles that fail stand before the good one, so the last row can be backed up only if
// the run goes on after each failure.
TEST_P(Sauvegarde, AFailedProfileIsMarkedAndTheRunGoesOn) {
    ProfilASauvegarder absent{QStringLiteral("Absent"), {}};
    absent.connexion.type = QStringLiteral("LocalSQL");
    absent.connexion.fichier = dossier_.filePath(QStringLiteral("parti.data"));
    ProfilASauvegarder serveur{QStringLiteral("Serveur"), {}};
    serveur.connexion.type = QStringLiteral("MySQL");
    serveur.connexion.hote = QStringLiteral("127.0.0.1");
    // No MySQL server is expected on port 1, so the connection is refused at once.
    serveur.connexion.port = 1;
    const QList<LigneSauvegarde> lignes =
        Sauvegarder({absent, serveur, {QStringLiteral("Main"), Parametres()}});
    EXPECT_EQ(lignes[0].comment, QStringLiteral("Error: The source database was not found"));
    EXPECT_TRUE(lignes[0].error);
    EXPECT_FALSE(lignes[0].sauvegarde);
    // A failed profile keeps the date it came with; the moment of the run is written on success.
    EXPECT_EQ(lignes[0].date, lsCommuns::kJamais());
    // The server that could not be reached is named, with its port.
    EXPECT_TRUE(lignes[1].comment.startsWith(
        lsPrincipal::kErreurLorsDeLaSauvegarde() +
        QStringLiteral(" - No MySQL server could be reached at '127.0.0.1', port 1")))
        << lignes[1].comment.toStdString();
    EXPECT_TRUE(lignes[1].error);
    EXPECT_TRUE(lignes[2].sauvegarde);
    // The good profile accounts for the one file, so neither failure left a visible one.
    EXPECT_EQ(Fichiers().size(), 1);
}

TEST_P(Sauvegarde, NoFolderMarksEveryRowCancelledAndWritesNothing) {
    // An empty folder counts as a cancelled choice and not as a failure: the row gets the cancel
    // text with its error mark off. A stop in the middle of a run, tested further down, uses the
    // same text with the mark on.
    options_.dossier.clear();
    const QList<LigneSauvegarde> lignes = Sauvegarder({{QStringLiteral("Main"), Parametres()}});
    EXPECT_EQ(lignes[0].comment, QStringLiteral("Process cancelled by user"));
    EXPECT_FALSE(lignes[0].error);
    EXPECT_FALSE(lignes[0].sauvegarde);
    EXPECT_TRUE(Fichiers().isEmpty());
}

// The rebuild (what a MySQL profile's backup runs, here from either engine) writes each value as the
// source gives it: texts in UTF-8, empty and null texts apart, numbers, prices and dates as the engine
// stores them.
TEST_P(Sauvegarde, TheRebuildKeepsEachValueAndItsType) {
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Été à Tōkyō 🎬 «x»")},
                               {QStringLiteral("Annee"), QStringLiteral("2004")},
                               {QStringLiteral("Duree"), 95},
                               {QStringLiteral("EntreePrix"), 12.99},
                               {QStringLiteral("EntreeDate"), QStringLiteral("2023-04-05")},
                               {QStringLiteral("Commentaires"), QStringLiteral("a\nb'\"c\\")}});
    // The length is given because the bytes begin with a zero, at which a plain C string would
    // end. The zero, two high bytes, a space and "bytes" make 9.
    AddPoster(id, QByteArray("\0\xff\xd8 bytes", 9));
    AddLoan(id, QStringLiteral("Zoë"), QStringLiteral("2020-01-02"), QStringLiteral("2020-02-03"));
    mrtDatabase source;
    ASSERT_TRUE(Parametres().Connecter(source)) << source.errorMessage().toStdString();
    // Fills the ID list that the copy is given on the next lines; without this call there would be
    // no selection to copy.
    ASSERT_TRUE(source.SelectID(nullptr));
    const QString chemin = dossier_.filePath(QStringLiteral("copie.data"));
    ASSERT_NO_FATAL_FAILURE(CreerBaseVide(chemin));
    const ResultatCopie r = CopierFilms(source, source.IDList(), chemin, {});
    ASSERT_EQ(r.etat, ResultatCopie::Etat::Copie) << r.message.toStdString();

    Fichier copie(chemin);
    // Builds one text per row from SQLite's typeof and quote. Duree gives "integer:95", while an
    // empty text gives "text:''" and a null "null:NULL", a difference that reading the values as
    // texts would lose.
    const auto valeurs = [&copie](const QString& table, const QStringList& colonnes) {
        QStringList l;
        for (const QString& c : colonnes)
            l << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(c);
        return copie
            .Lignes(QStringLiteral("SELECT ") + l.join(QStringLiteral(" || ' ' || ")) +
                    QStringLiteral(" FROM ") + table)
            .join(u'\n')
            .toStdString();
    };
    // Columns the film was not given are checked too: they must arrive with the defaults the
    // source stored, such as an empty TitreVO, a null Synopsis and the zero date.
    EXPECT_EQ(valeurs(QStringLiteral("films"),
                      {"ID", "TitreVF", "TitreVO", "Synopsis", "Annee", "Duree", "Note", "EntreePrix",
                       "EntreeDate", "SortieDate", "Commentaires", "FilmVu"}),
              "integer:1 text:'Été à Tōkyō 🎬 «x»' text:'' null:NULL text:'2004' integer:95 integer:0 "
              "real:12.99 text:'2023-04-05' text:'0000-00-00' text:'a\nb''\"c\\' text:'NON'");
    EXPECT_EQ(valeurs(QStringLiteral("affiches"), {"IDFilm", "Type", "Taille", "Affiche"}),
              "integer:1 text:'JPG' integer:9 blob:X'00FFD8206279746573'");
    EXPECT_EQ(valeurs(QStringLiteral("emprunteurs"), {"IDFilm", "Emprunteur", "DateEmprunt", "DateRetour"}),
              "integer:1 text:'Zoë' text:'2020-01-02' text:'2020-02-03'");
}

// More films than a transaction holds, read by many chunks: each poster and loan stays with its film,
// and a film gone from the source leaves no row.
TEST_P(Sauvegarde, TheRebuildKeepsPostersAndLoansWithTheirFilmsAcrossChunks) {
    constexpr int kFilms = 2150;
    int affiches = 0, prets = 0;
    // One transaction around the inserts spares a commit for each of the 2150 films.
    Exec(QStringLiteral("BEGIN"));
    for (int i = 1; i <= kFilms; ++i) {
        const QString titre = QStringLiteral("Film %1").arg(i, 4, 10, QLatin1Char('0'));
        const qint64 id = AddFilm({{QStringLiteral("TitreVF"), titre}});
        // The increment is part of the condition: its result is at least 1, so it counts without
        // changing the outcome. Every seventh film gives 307 posters and every eleventh 195 loans,
        // each holding its film's title so that a mismatch can be seen.
        if (i % 7 == 0 && ++affiches)
            AddPoster(id, titre.toUtf8());
        if (i % 11 == 0 && ++prets)
            AddLoan(id, titre, QStringLiteral("2020-01-02"), QStringLiteral("2020-02-03"));
    }
    // The source below is another connection and sees only committed rows.
    Exec(QStringLiteral("COMMIT"));
    mrtDatabase source;
    ASSERT_TRUE(Parametres().Connecter(source)) << source.errorMessage().toStdString();
    ASSERT_TRUE(source.SelectID(nullptr));
    const QString chemin = dossier_.filePath(QStringLiteral("copie.data"));
    ASSERT_NO_FATAL_FAILURE(CreerBaseVide(chemin));
    // IDs gone from the source (deleted since the selection) among them are passed over.
    QList<qint64> ids;
    // A negative number that no film has is slipped in when the list holds 250, 750, 1250 and 1750
    // entries. The list thus has 2154 entries for 2150 films.
    for (const qint64 id : source.IDList()) {
        if (ids.size() % 500 == 250)
            ids << -ids.size();
        ids << id;
    }
    qint64 dernier = 0;
    // Progress counts the IDs asked for, including those with no film, so the last call must
    // report 2154 of 2154.
    const ResultatCopie r = CopierFilms(source, ids, chemin, [&](qint64 n, qint64 total) {
        EXPECT_EQ(total, ids.size());
        dernier = n;
        return true;
    });
    ASSERT_EQ(r.etat, ResultatCopie::Etat::Copie) << r.message.toStdString();
    EXPECT_EQ(dernier, ids.size());

    Fichier copie(chemin);
    // The sum counts the titles whose number equals the new ID. It reaches 2150 only if films keep
    // their order and the missing IDs use up no number.
    EXPECT_EQ(copie.Lignes(QStringLiteral("SELECT COUNT(*), MIN(ID), MAX(ID), "
                                          "SUM(TitreVF = printf('Film %04d', ID)) FROM films")),
              QStringList{QStringLiteral("%1|1|%1|%1").arg(kFilms)});
    // A poster without its film would join to nulls, which SUM skips, so the sum would fall below
    // the count. The cast is needed because SQLite holds a blob and a text to be different even
    // when their bytes match.
    EXPECT_EQ(copie.Lignes(QStringLiteral("SELECT COUNT(*), SUM(CAST(a.Affiche AS TEXT) = f.TitreVF) "
                                          "FROM affiches a LEFT JOIN films f ON f.ID = a.IDFilm")),
              QStringList{QStringLiteral("%1|%1").arg(affiches)});
    EXPECT_EQ(copie.Lignes(QStringLiteral("SELECT COUNT(*), SUM(p.Emprunteur = f.TitreVF) "
                                          "FROM emprunteurs p LEFT JOIN films f ON f.ID = p.IDFilm")),
              QStringList{QStringLiteral("%1|%1").arg(prets)});
}

// A copy cut by the file-size limit, whichever engine it is copied from, says why on its row in the
// words the atomic writer uses, in the interface's language, and leaves no file.
TEST_P(Sauvegarde, ARowCutByTheSizeLimitSaysWhyInTheInterfacesLanguage) {
    // Even one large poster per film makes 192 KiB, more than the 128 KiB allowed below, so the
    // copy can't fit whichever engine it comes from.
    const QList<qint64> ids = Films();
    for (int i = 0; i < 8; ++i)
        AddPoster(ids[i % ids.size()], QByteArray(64 * 1024, char('a' + i)));
    const std::pair<const char*, const char*> langues[] = {
        {"en", "the file could not be written whole (disk full or file too large)"},
        {"fr", "le fichier n'a pas pu être écrit en entier (disque plein ou fichier trop gros)"},
    };
    for (const auto& [langue, cause] : langues) {
        SCOPED_TRACE(langue);
        testsupport::ForcedLanguage forcee(QString::fromLatin1(langue));
        QList<LigneSauvegarde> lignes;
        {
            // The limit lives in its own block so that it is lifted before the checks run. If it
            // were not active the backup would succeed and the test would prove nothing, hence the
            // assertion.
            testsupport::LimiteTailleFichier limite(128 * 1024);
            ASSERT_TRUE(limite.Active());
            lignes = Sauvegarder({{QStringLiteral("Main"), Parametres()}});
        }
        ASSERT_EQ(lignes.size(), 1);
        EXPECT_TRUE(lignes[0].error);
        EXPECT_TRUE(lignes[0].comment.endsWith(QString::fromUtf8(cause))) << lignes[0].comment.toStdString();
        // Hidden files are listed as well, since a copy in progress has a hidden name.
        EXPECT_EQ(QDir(dossier_.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// A backup cut in the middle of its copy (the program killed, the disk full) leaves no file under a
// backup's name, and the earlier backups as they were.
TEST_P(Sauvegarde, ACutBackupLeavesNoFileUnderItsNameAndKeepsTheOlderOnes) {
    const QList<qint64> ids = Films();
    // Some megabytes to copy: the copy writes long after it begins.
    for (int i = 0; i < 40; ++i)
        AddPoster(ids[i % ids.size()], QByteArray(64 * 1024, char('a' + i % 26)));
    const QString ancienne =
        RacineSauvegarde(QStringLiteral("Main"), QDateTime(QDate(2020, 1, 1), QTime(8, 0))) +
        QStringLiteral("01.data");
    // Writes an earlier backup with known contents, 12 bytes long. It is called for both folders,
    // and on the small disk before the space is used up, as there would be no room for it
    // afterwards.
    const auto garder = [&](const QString& dossier) {
        QFile f(QDir(dossier).filePath(ancienne));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write("older backup"), 12);
    };
    // A file that can't be opened gives empty bytes, so a lost backup fails the comparison.
    const auto gardee = [&](const QString& dossier) {
        QFile f(QDir(dossier).filePath(ancienne));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    garder(dossier_.path());
    // The job runs under a helper that cuts it once 256 KiB are written, well inside the copy. The
    // result must be true: a job that ended before the cut would not test anything.
    EXPECT_TRUE(testsupport::TueApres(256 * 1024, [&] {
        Sauvegarder({{QStringLiteral("Main"), Parametres()}});
    }));
    // Hidden files are not looked at here, since a killed program has no chance to remove its
    // unfinished copy. What matters is that none bears a backup's name.
    EXPECT_EQ(Fichiers(), QStringList{ancienne});
    EXPECT_EQ(gardee(dossier_.path()), "older backup");

    MRT_REQUIRE_DISQUE_PLEIN(disque);
    garder(disque.Dossier());
    disque.Remplir();
    options_.dossier = disque.Dossier();
    const QList<LigneSauvegarde> lignes = Sauvegarder({{QStringLiteral("Main"), Parametres()}});
    EXPECT_TRUE(lignes[0].error);
    EXPECT_FALSE(lignes[0].sauvegarde);
    // The row says why.
    if (GetParam() == Engine::SQLite) {
        EXPECT_TRUE(lignes[0].comment.contains(lsDBErreurs::kCauseDisquePlein()))
            << lignes[0].comment.toStdString();
    }
    // This time the job fails but goes on running, so it can clean up, and hidden files are
    // checked too. Besides the older backup only the file that fills the disk may remain.
    EXPECT_EQ(QDir(disque.Dossier()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{ancienne, QStringLiteral("remplissage")}));
    EXPECT_EQ(gardee(disque.Dossier()), "older backup");
}

// Runs each Sauvegarde test once per engine, including the one defined further down, because
// GoogleTest expands the list when the program starts.
INSTANTIATE_TEST_SUITE_P(Moteurs, Sauvegarde, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });

// The film-by-film rebuild of a MySQL profile.
class SauvegardeMySQL : public Sauvegarde {};

TEST_P(SauvegardeMySQL, AStopDropsTheProfilesFileAndEndsTheRun) {
    Films();
    rapport_.ArreterApres(2); // the look between profiles, then after the first film
    const QList<LigneSauvegarde> lignes =
        Sauvegarder({{QStringLiteral("Main"), Parametres()}, {QStringLiteral("Autre"), Parametres()}});
    // A stopped profile is marked as an error as well as cancelled, since it ends the run without
    // a backup.
    EXPECT_EQ(lignes[0].comment, QStringLiteral("Process cancelled by user"));
    EXPECT_TRUE(lignes[0].error);
    EXPECT_FALSE(lignes[0].sauvegarde);
    // The profile not reached says it was not backed up either.
    EXPECT_EQ(lignes[1].comment, QStringLiteral("Process cancelled by user"));
    EXPECT_TRUE(lignes[1].error);
    EXPECT_FALSE(lignes[1].sauvegarde);
    EXPECT_TRUE(Fichiers().isEmpty());
    const QList<ProgressionProcess> p = rapport_.Progressions();
    // The size is asserted before entries 1 and 2 are read, as indexing past the end of a QList is
    // not allowed.
    ASSERT_GE(p.size(), 3);
    EXPECT_EQ(p[1].texte, QStringLiteral("Main - 0/3"));
    EXPECT_EQ(p[2].texte, QStringLiteral("Main - 1/3"));
}

TEST_P(SauvegardeMySQL, AnUnreadableTableFailsTheProfileAndRemovesItsFile) {
    Films();
    // The films stay readable and only the loans are missing. The backup must fail as a whole and
    // not give a file without loans.
    Exec(QStringLiteral("DROP TABLE ") + T(QStringLiteral("emprunteurs")));
    const QList<LigneSauvegarde> lignes = Sauvegarder({{QStringLiteral("Main"), Parametres()}});
    EXPECT_TRUE(lignes[0].error);
    EXPECT_FALSE(lignes[0].sauvegarde);
    EXPECT_TRUE(lignes[0].comment.startsWith(lsPrincipal::kErreurLorsDeLaSauvegarde() +
                                             QStringLiteral(" - SQL error(")))
        << lignes[0].comment.toStdString();
    EXPECT_TRUE(Fichiers().isEmpty());
}

// Another desk returns a film while the copy goes on: the backup holds the collection as it was when the copy
// began, the film still lent and its loan still open, never the one without the other.
TEST_P(SauvegardeMySQL, AFilmReturnedDuringTheCopyIsCopiedAsItWasWithItsLoan) {
    // More films than the copy reads ahead of its writes: the last ones are read once the first are written.
    qint64 dernier = 0;
    // When the loop ends, dernier holds the ID of the last film, the one that is read latest and
    // so most exposed to a change made during the copy.
    for (int i = 0; i < 800; ++i)
        dernier =
            AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Film %1").arg(i, 3, 10, QLatin1Char('0'))}});
    AddLoan(dernier, QStringLiteral("Racer"), QStringLiteral("2027-01-01"), QStringLiteral("0000-00-00"));
    Exec(QStringLiteral("UPDATE ") + T(QStringLiteral("films")) +
         QStringLiteral(" SET PretEnCours = 'OUI' WHERE ID = %1").arg(dernier));
    const ParametresConnexion p = Parametres();
    // A return touches two tables, the loan's date and the film's flag. Reading one before the
    // change and the other after it would give a film marked as lent without an open loan, or the
    // reverse.
    const QString retour = QStringLiteral("UPDATE ") + T(QStringLiteral("emprunteurs")) +
                           QStringLiteral(" SET DateRetour = '2027-01-05' WHERE IDFilm = %1").arg(dernier);
    const QString rendu = QStringLiteral("UPDATE ") + T(QStringLiteral("films")) +
                          QStringLiteral(" SET PretEnCours = 'NON' WHERE ID = %1").arg(dernier);
    bool rendue = false;
    rapport_.pendantProgression = [&](qint64 valeur) {
        // Calls made before the first film is counted leave the flag alone, because the exchange
        // is then not evaluated. The first call with a value of 1 or more sets it and goes on;
        // later ones find it set and return.
        if (valeur < 1 || std::exchange(rendue, true))
            return;
        // A connection of its own acts as the other desk, and its transaction makes both changes
        // visible together.
        dbtest::SideConnection autre(p.hote, p.port, p.utilisateur, p.motDePasse, p.base);
        autre.exec(QStringLiteral("START TRANSACTION"));
        autre.exec(retour);
        autre.exec(rendu);
        autre.exec(QStringLiteral("COMMIT"));
    };
    const QList<LigneSauvegarde> lignes = Sauvegarder({{QStringLiteral("Main"), Parametres()}});
    // The callback refers to variables of this test while rapport_ belongs to the fixture, so it
    // is cleared before they go out of scope.
    rapport_.pendantProgression = nullptr;
    // Without this check the test could pass although the film was not returned during the copy.
    ASSERT_TRUE(rendue);
    ASSERT_TRUE(lignes[0].sauvegarde) << lignes[0].comment.toStdString();
    ASSERT_EQ(Fichiers().size(), 1);
    Fichier copie(QDir(dossier_.path()).filePath(Fichiers().constFirst()));
    // The source's ID can be used in the copy because 800 films added to a new collection without
    // gaps keep their numbers when renumbered from 1.
    EXPECT_EQ(copie.Lignes(QStringLiteral("SELECT PretEnCours FROM films WHERE ID = %1").arg(dernier)),
              QStringList{QStringLiteral("OUI")});
    const QStringList pret =
        copie.Lignes(QStringLiteral("SELECT DateRetour FROM emprunteurs WHERE IDFilm = %1").arg(dernier));
    // The loan itself has to be there, as an empty list would have no date to compare.
    ASSERT_EQ(pret.size(), 1);
    EXPECT_NE(pret[0], QStringLiteral("2027-01-05"));
}

// A collection without films is a valid source: the backup succeeds with its tables in place, and
// progress ends at 0/0.
TEST_P(SauvegardeMySQL, AnEmptyCollectionGivesTheEmptySchema) {
    const QList<LigneSauvegarde> lignes = Sauvegarder({{QStringLiteral("Main"), Parametres()}});
    ASSERT_TRUE(lignes[0].sauvegarde) << lignes[0].comment.toStdString();
    ASSERT_EQ(Fichiers().size(), 1);
    Fichier copie(QDir(dossier_.path()).filePath(Fichiers().constFirst()));
    EXPECT_EQ(copie.Lignes(QStringLiteral("SELECT COUNT(*) FROM films")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(rapport_.Progressions().constLast().texte, QStringLiteral("Main - 0/0"));
}

INSTANTIATE_TEST_SUITE_P(Moteurs, SauvegardeMySQL, ::testing::Values(Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });

// A profile whose database was cut in the middle of a write (the program killed while it moved films into
// it), the journal beside it, is backed up as last committed, its row marked backed up.
TEST(SauvegardeBaseCoupee, ACutProfileIsBackedUpAsLastCommitted) {
    QTemporaryDir profils, dossier;
    const QString fichier = dbtest::newSQLiteDatabase(profils, QStringLiteral("B.data"));
    {
        // The block closes this connection before the file is read and then cut.
        dbtest::SideConnection c(fichier);
        c.exec("BEGIN");
        // The 200 added letters make the titles alone exceed 80,000 characters, so the update that
        // is cut spreads over many pages of the file.
        for (int i = 0; i < 400; ++i)
            dbtest::insertFilm(c, "films", QStringLiteral("Film %1 ").arg(i) + QString(200, u'x'));
        c.exec("COMMIT");
    }
    // The temporary connection lasts until the end of the statement, long enough for the rows to
    // be copied out, and leaves nothing open on the file.
    const auto titres = [](const QString& chemin) {
        return Fichier(chemin).Lignes(QStringLiteral("SELECT TitreVF FROM films ORDER BY ID"));
    };
    // Read before the cut: opening the file afterwards would let SQLite roll the journal back, and
    // the backup would no longer meet a half-written database.
    const QStringList validees = titres(fichier);
    dbtest::cutWrite(fichier, "UPDATE films SET TitreVF = 'Cut ' || ID");
    ProfilASauvegarder profil{QStringLiteral("B"), {}};
    profil.connexion.type = QStringLiteral("LocalSQL");
    profil.connexion.fichier = fichier;
    OptionsSauvegarde options;
    options.dossier = dossier.path();
    options.moment = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    options.formatDates = QStringLiteral("JJ/MM/AAAA");
    LignesSauvegarde lignes(
        {LigneSauvegarde{.profil = profil.profil, .date = lsCommuns::kJamais(), .comment = {}}});
    RapportEnregistre rapport;
    SauvegarderProfils(options, {profil}, lignes, rapport);
    // value(0) gives a default row if the list is empty, so the checks fail instead of reading out
    // of bounds.
    const LigneSauvegarde l = lignes.Copie().value(0);
    EXPECT_TRUE(l.sauvegarde) << l.comment.toStdString();
    EXPECT_FALSE(l.error);
    const QStringList fichiers = QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(fichiers.size(), 1);
    EXPECT_EQ(l.comment, QStringLiteral("Backup -> ") + fichiers.constFirst());
    // All 400 titles are compared in order; one beginning with "Cut" would mean that part of the
    // unfinished update was copied.
    EXPECT_EQ(titres(QDir(dossier.path()).filePath(fichiers.constFirst())), validees);
}

// The backup folder chooser opens in the first of the saved folder and Documents that is a folder, else in
// the home folder: never on a missing one.
TEST(DossierDepartSauvegarde, LePremierDossierQuiExiste) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString sauve = racine.filePath(QStringLiteral("sauvegardes"));
    const QString documents = racine.filePath(QStringLiteral("Documents"));
    const QString maison = racine.path();
    const QString absent = racine.filePath(QStringLiteral("absent"));
    // A plain file is among the cases because a path that exists isn't enough: with it as the
    // saved folder, Documents is chosen, and with it as Documents after a missing folder, the home
    // folder is.
    const QString fichier = racine.filePath(QStringLiteral("fichier"));
    ASSERT_TRUE(QDir().mkpath(sauve) && QDir().mkpath(documents));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Cas {
        QString sauve, documents, attendu;
    };
    const Cas cas[] = {
        {sauve, documents, sauve},       {absent, documents, documents}, {QString(), documents, documents},
        {fichier, documents, documents}, {absent, absent, maison},       {QString(), QString(), maison},
        {absent, fichier, maison},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DossierDepartSauvegarde(c.sauve, c.documents, maison), c.attendu)
            << c.sauve.toStdString() << " | " << c.documents.toStdString();
}

// A stop asked while the last profile is copied comes too late to drop it: every row is backed up, and the
// run counts as a whole backup; one stopped before a profile does not.
TEST_P(Sauvegarde, AStopAfterTheLastCopyLeavesAWholeBackup) {
    // The MySQL rebuild would see the stop during its copy and drop the file, so the expectations
    // below hold for a file copy alone.
    if (mysql())
        GTEST_SKIP() << "a MySQL profile's rebuild looks at the stop between its films";
    struct Cas {
        int regards; // the looks at the stop that answer no
        bool entiere;
    };
    // With one "no", the look before the only profile lets it begin and the stop comes after its
    // copy, so the backup is whole. With none, that first look already stops the run.
    for (const Cas& c : {Cas{1, true}, Cas{0, false}}) {
        SCOPED_TRACE(c.regards);
        RapportEnregistre rapport;
        rapport.ArreterApres(c.regards);
        LignesSauvegarde lignes(
            {LigneSauvegarde{.profil = QStringLiteral("Main"), .date = {}, .comment = {}}});
        SauvegarderProfils(options_, {{QStringLiteral("Main"), Parametres()}}, lignes, rapport);
        EXPECT_EQ(lignes.Copie().first().sauvegarde, c.entiere);
        EXPECT_EQ(lignes.ToutesSauvegardees(), c.entiere);
    }
    // With no rows there is none that was not backed up, so an empty list counts as whole.
    EXPECT_TRUE(LignesSauvegarde().ToutesSauvegardees());
}

#include "db/ErreurEcriture.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "support/DisquePlein.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Opens a new collection "films.data" in `dossier`, adds one film, then runs `panne` and saves the film
// again: the detail of the error that save gives.
QString ErreurApres(const QString& dossier, const std::function<void()>& panne) {
    const QString fichier = QDir(dossier).filePath(QStringLiteral("films.data"));
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(fichier, code, message);
    EXPECT_EQ(code, 0) << message.toStdString();
    mrtDatabase base;
    EXPECT_EQ(base.ConnectDatabase(QStringLiteral("LocalSQL"), fichier, {}, 0, {}, {}, {}, {}),
              mrtDatabase::NoError);
    mrtDBRecord film;
    film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Avant"));
    EXPECT_GT(base.AddRecord(film), 0) << base.errorMessage().toStdString();

    panne();
    film.SetValue(QStringLiteral("TitreVF"), QString(20000, u'x'));
    base.UpdateRecord(film);
    EXPECT_NE(base.errorCode(), 0);
    const ErreurEcriture e = ErreurEcritureBase(base);
    EXPECT_EQ(e.titre, QStringLiteral("SQL error"));
    base.CloseDatabase();
    return e.detail;
}

QString Attendu(const QString& dossier, const char* cause) {
    return QStringLiteral("The database 'films.data' in the folder '") + QDir::toNativeSeparators(dossier) +
           QStringLiteral("' could not be written: ") + QLatin1String(cause);
}

} // namespace

// A save that a full disk refuses is told as such, naming the database file and its folder, its cause once.
TEST(ErreurEcriture, UneBaseSQLiteSurUnDisquePleinNommeLeFichierEtLaCause) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    const QString detail = ErreurApres(disque.Dossier(), [&disque] { disque.Remplir(); });
    EXPECT_TRUE(detail.startsWith(Attendu(disque.Dossier(), "the disk is full."))) << detail.toStdString();
    EXPECT_FALSE(detail.contains(QStringLiteral("full"), Qt::CaseInsensitive) &&
                 detail.indexOf(QStringLiteral("full"), Qt::CaseInsensitive) !=
                     detail.lastIndexOf(QStringLiteral("full"), Qt::CaseInsensitive))
        << detail.toStdString();
}

// The database file deleted or replaced while the profile is open (a copy put back in its place): the save
// says so, and how to open the file now there, not that the database is read-only.
TEST(ErreurEcriture, UnFichierRemplaceDepuisSonOuvertureEstDitRemplace) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString fichier = dossier.filePath(QStringLiteral("films.data"));
    const QString detail = ErreurApres(dossier.path(), [&fichier] {
        ASSERT_TRUE(QFile::copy(fichier, fichier + QStringLiteral(".copie")));
        ASSERT_TRUE(QFile::remove(fichier));
        ASSERT_TRUE(QFile::rename(fichier + QStringLiteral(".copie"), fichier));
    });
    EXPECT_TRUE(detail.startsWith(Attendu(dossier.path(), "the file was deleted, moved or replaced since it "
                                                          "was opened")))
        << detail.toStdString();
}

// A database opened while its disk took no writes, the disk given back its rights since: the save says the
// database was opened read-only and how to write to it, not only the engine's "readonly database".
TEST(ErreurEcriture, UneBaseOuverteEnLectureSeuleLeDitApresQueLeDisqueEstRendu) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    const QString fichier = QDir(disque.Dossier()).filePath(QStringLiteral("films.data"));
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(fichier, code, message);
    ASSERT_EQ(code, 0) << message.toStdString();
    ASSERT_TRUE(disque.LectureSeule());
    mrtDatabase base;
    ASSERT_EQ(base.ConnectDatabase(QStringLiteral("LocalSQL"), fichier, {}, 0, {}, {}, {}, {}),
              mrtDatabase::NoError);
    ASSERT_TRUE(disque.LectureEcriture());
    mrtDBRecord film;
    film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Après"));
    EXPECT_LE(base.AddRecord(film), 0);
    const ErreurEcriture e = ErreurEcritureBase(base);
    base.CloseDatabase();
    EXPECT_TRUE(
        e.detail.startsWith(Attendu(disque.Dossier(), "the file could only be read when it was opened")))
        << e.detail.toStdString();
}

// The folder of the database gone while the profile is open (a drive pulled out, the folder moved away): the
// save says the folder is no longer there, not that it refuses writing.
TEST(ErreurEcriture, UnDossierDisparuEstDitDisparu) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    ASSERT_TRUE(QDir(racine.path()).mkdir(QStringLiteral("cle")));
    const QString dossier = racine.filePath(QStringLiteral("cle"));
    const QString detail = ErreurApres(dossier, [&racine] {
        ASSERT_TRUE(QDir(racine.path()).rename(QStringLiteral("cle"), QStringLiteral("ailleurs")));
    });
    EXPECT_TRUE(detail.startsWith(Attendu(dossier, "the folder no longer exists."))) << detail.toStdString();
}

// A save whose statements pass but whose commit the file refuses (the file may grow no more, as under a
// size limit): the engine's code is kept, so the detail names the file and its folder.
TEST(ErreurEcriture, UneValidationRefuseeNommeLeFichier) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    rlimit avant{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &avant), 0);
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    const QString detail = ErreurApres(dossier.path(), [&] {
        rlimit borne = avant;
        borne.rlim_cur = rlim_t(QFileInfo(dossier.filePath(QStringLiteral("films.data"))).size());
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &borne), 0);
    });
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &avant), 0);
    std::signal(SIGXFSZ, signal);
    EXPECT_TRUE(detail.startsWith(Attendu(dossier.path(), ""))) << detail.toStdString();
}

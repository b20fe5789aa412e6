#include "db/ErreurEcriture.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "support/DisquePlein.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A save that a full disk refuses is told as such, naming the database file and its folder.
TEST(ErreurEcriture, UneBaseSQLiteSurUnDisquePleinNommeLeFichierEtLaCause) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    const QString fichier = QDir(disque.Dossier()).filePath(QStringLiteral("films.data"));
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(fichier, code, message);
    ASSERT_EQ(code, 0) << message.toStdString();
    mrtDatabase base;
    ASSERT_EQ(base.ConnectDatabase(QStringLiteral("LocalSQL"), fichier, {}, 0, {}, {}, {}, {}),
              mrtDatabase::NoError);
    mrtDBRecord film;
    film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Avant"));
    const qint64 id = base.AddRecord(film);
    ASSERT_GT(id, 0) << base.errorMessage().toStdString();

    disque.Remplir();
    film.SetValue(QStringLiteral("TitreVF"), QString(20000, u'x'));
    base.UpdateRecord(film);
    ASSERT_NE(base.errorCode(), 0);
    const ErreurEcriture e = ErreurEcritureBase(base);
    EXPECT_EQ(e.titre, QStringLiteral("SQL error"));
    EXPECT_TRUE(e.detail.startsWith(QStringLiteral("The database 'films.data' in the folder '") +
                                    QDir::toNativeSeparators(disque.Dossier()) +
                                    QStringLiteral("' could not be written: the disk is full.")))
        << e.detail.toStdString();
    base.CloseDatabase();
}

// The folder of the database gone while the profile is open (a drive pulled out, the folder moved away): the
// save says the folder is no longer there, not that it refuses writing.
TEST(ErreurEcriture, UnDossierDisparuEstDitDisparu) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    ASSERT_TRUE(QDir(racine.path()).mkdir(QStringLiteral("cle")));
    const QString dossier = racine.filePath(QStringLiteral("cle"));
    const QString fichier = QDir(dossier).filePath(QStringLiteral("films.data"));
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(fichier, code, message);
    ASSERT_EQ(code, 0) << message.toStdString();
    mrtDatabase base;
    ASSERT_EQ(base.ConnectDatabase(QStringLiteral("LocalSQL"), fichier, {}, 0, {}, {}, {}, {}),
              mrtDatabase::NoError);
    mrtDBRecord film;
    film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Avant"));
    ASSERT_GT(base.AddRecord(film), 0) << base.errorMessage().toStdString();

    ASSERT_TRUE(QDir(racine.path()).rename(QStringLiteral("cle"), QStringLiteral("ailleurs")));
    film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Apres"));
    base.UpdateRecord(film);
    ASSERT_NE(base.errorCode(), 0);
    const ErreurEcriture e = ErreurEcritureBase(base);
    EXPECT_TRUE(e.detail.startsWith(QStringLiteral("The database 'films.data' in the folder '") +
                                    QDir::toNativeSeparators(dossier) +
                                    QStringLiteral("' could not be written: the folder no longer exists.")))
        << e.detail.toStdString();
    base.CloseDatabase();
}

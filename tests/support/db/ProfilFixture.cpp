/*
 * Writes the collection's connection settings into a profile, makes that profile the default and
 * shares the fixture's connection as Commun::currentDB. The base SetUp must have run first,
 * because db and prefix are read here.
 */
#include "ProfilFixture.h"

#include "core/Commun.h"
#include "prefs/MPref2.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>

void ProfilTest::ActiverProfil(const QString& nom, PrefValues reglages) {
    reglages.set(QStringLiteral("database/prefix"), prefix);
    // The false argument looks the connection up without opening it. For SQLite the database name
    // is the file's path, hence its use as database/filename below.
    const QString base = QSqlDatabase::database(db->ConnectionName(), false).databaseName();
    if (mysql()) {
        const auto serveur = testsupport::mysqlServer();
        ASSERT_TRUE(serveur);
        reglages.set(QStringLiteral("database/type"), QStringLiteral("MySQL"));
        reglages.set(QStringLiteral("database/host"), serveur->host);
        reglages.set(QStringLiteral("database/port"), qint64(serveur->port));
        reglages.set(QStringLiteral("database/base"), base);
        reglages.set(QStringLiteral("database/user"), serveur->user);
        reglages.set(QStringLiteral("database/password"), serveur->password);
    } else {
        reglages.set(QStringLiteral("database/type"), QStringLiteral("LocalSQL"));
        reglages.set(QStringLiteral("database/filename"), base);
    }
    MPref2::Etat().PutProfil(nom, reglages);
    MPref2::Etat().SetGlobalValue(QStringLiteral("profil_defaut"), nom);
    // The deleter does nothing because db keeps ownership; a default one would destroy the same
    // object twice.
    Commun::currentDB = std::shared_ptr<mrtDatabase>(db.get(), [](mrtDatabase*) {});
}

void ProfilTest::TearDown() {
    Commun::currentDB.reset();
    StorageTest::TearDown();
}

void ProfilTest::Reglage(const QString& cle, const QVariant& valeur) {
    MPref2::PreferencesSetProfilValue(cle, valeur);
}

// The film list of a collection that another program, or another session of the MySQL server, holds locked
// when the list is read.
#include "FenetreSurCollection.h"
#include "db/VerrouSQLite.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

using ListeVerrouillee = FenetreSurCollection<>;
using ListeVerrouilleeMySQL = FenetreSurCollection<>;

} // namespace

// The list that could not be read names the file, its folder and the lock, as the opening does.
TEST_P(ListeVerrouillee, LeVerrouEstNommeAvecLeFichier) {
    AddFilm({{"TitreVF", "Alien"}});
    Window1& f = Ouvrir();
    const QSqlDatabase connexion = QSqlDatabase::database(db->ConnectionName());
    const QFileInfo fichier(connexion.databaseName());
    int attentes = 0;
    {
        dbtest::VerrouSQLite verrou(fichier.filePath(), true);
        ASSERT_TRUE(verrou.Pris());
        dbtest::CompterAttentes(connexion, &attentes);
        f.LBLibrarie()->selectRow(1);
        f.LBListeMiseAJour(f.RechercheLigne(1));
        dbtest::AttendreCommeLePilote(connexion);
    }
    EXPECT_GT(attentes, 0);
    ASSERT_EQ(erreurs.details.size(), 1) << erreurs.details.join(u'\n').toStdString();
    EXPECT_TRUE(erreurs.details.first().contains(
        QStringLiteral("'%1' in the folder '%2' is locked by another program")
            .arg(fichier.fileName(), QDir::toNativeSeparators(fichier.absolutePath()))))
        << erreurs.details.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ListeVerrouillee, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return EngineName(info).toStdString(); });

// The list that could not be read while another session held its table says so and names the server, not
// only the driver's words.
TEST_P(ListeVerrouilleeMySQL, LeVerrouEstNommeAvecLeServeur) {
    AddFilm({{"TitreVF", "Alien"}});
    Window1& f = Ouvrir();
    const QSqlDatabase connexion = QSqlDatabase::database(db->ConnectionName());
    // The window's session waits a second for the lock.
    Exec(QStringLiteral("SET SESSION lock_wait_timeout = 1"));
    QSqlDatabase autre = QSqlDatabase::cloneDatabase(connexion, QStringLiteral("verrou"));
    ASSERT_TRUE(autre.open());
    ASSERT_TRUE(QSqlQuery(autre).exec(QStringLiteral("LOCK TABLES ") + T(QStringLiteral("films")) +
                                      QStringLiteral(" WRITE")));
    f.LBLibrarie()->selectRow(1);
    f.LBListeMiseAJour(f.RechercheLigne(1));
    QSqlQuery(autre).exec(QStringLiteral("UNLOCK TABLES"));
    autre.close();
    autre = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("verrou"));
    ASSERT_EQ(erreurs.details.size(), 1) << erreurs.details.join(u'\n').toStdString();
    EXPECT_TRUE(erreurs.details.first().startsWith(
        QStringLiteral("The rows could not be read: another session of the MySQL server '%1'")
            .arg(connexion.hostName())))
        << erreurs.details.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ListeVerrouilleeMySQL, ::testing::Values(Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

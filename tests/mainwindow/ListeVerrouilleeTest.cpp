// The film list of an SQLite collection that another program holds locked when the list is read.
#include "FenetreSurCollection.h"
#include "db/VerrouSQLite.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTableWidget>

namespace {

using ListeVerrouillee = FenetreSurCollection<>;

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

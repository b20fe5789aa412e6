// The film list of an SQLite collection that another program holds locked when the list is read.
#include "StorageFixture.h"
#include "db/VerrouSQLite.h"
#include "support/ReglagesEssai.h"

#include "core/Commun.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

namespace {

class ListeVerrouillee : public StorageTest {
protected:
    void TearDown() override {
        fenetre.reset();
        Commun::currentDB.reset();
        StorageTest::TearDown();
    }

    ReglagesEssai reglages;
    RapportEssai erreurs;
    RegistreFenetres fenetres;
    Window1::Services services;
    std::unique_ptr<Window1> fenetre;
};

} // namespace

// The list that could not be read names the file, its folder and the lock, as the opening does.
TEST_P(ListeVerrouillee, LeVerrouEstNommeAvecLeFichier) {
    AddFilm({{"TitreVF", "Alien"}});
    Commun::currentDB = std::shared_ptr<mrtDatabase>(db.get(), [](mrtDatabase*) {});
    Commun::gPreferencesIncorrectes = false;
    QTemporaryDir temp;
    reglages.dossierTemporaire = temp.path();
    reglages.liste["colonnes"] = QStringList{QStringLiteral("TitreVF")};
    fenetre = std::make_unique<Window1>(services, reglages, erreurs, fenetres);
    Window1& f = *fenetre;
    f.InitialiseLBListe();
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

// The cover window as the program opens it, over the films of a collection read on the shared connection.
#include "StorageFixture.h"
#include "support/AttenteQt.h"
#include "support/HoteNeutre.h"
#include "support/ReglagesEssai.h"

#include "core/Commun.h"
#include "db/mrtDBRecord.h"
#include "hote/ContexteFenetre.h"
#include "hote/Fenetres.h"
#include "jaquettes/gui/WJaquette.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

class HoteSelection : public HoteNeutre {
public:
    QList<qint64> FilmsSelectionnes() const override { return selection; }
    QList<qint64> selection;
};

class JaquetteSurLaBase : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QStandardPaths::setTestModeEnabled(true);
        for (const char* titre : {"Un", "Deux", "Trois"})
            hote_.selection << AddFilm({{QStringLiteral("TitreVF"), QString::fromLatin1(titre)}});
        Commun::currentDB = std::shared_ptr<mrtDatabase>(db.get(), [](mrtDatabase*) {});
        contexte_.erreurs = &rapport_;
    }
    void TearDown() override {
        delete fenetre_.data();
        Commun::currentDB.reset();
        StorageTest::TearDown();
    }
    // The window the program opens on the selection.
    WJaquette* Ouvrir() {
        DemandeFenetre demande;
        demande.contexte = &contexte_;
        WJaquette::Ouvrir(hote_, demande);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* j = qobject_cast<WJaquette*>(w))
                fenetre_ = j;
        return fenetre_;
    }

    QPointer<WJaquette> fenetre_;
    HoteSelection hote_;
    RapportEssai rapport_;
    ContexteFenetre contexte_;
};

} // namespace

// Next on a film another client has deleted goes on to the next film still there, at its number, and says
// the other is no longer in the database; with none left that way the window stays on the film it shows,
// under its number, its own whatever the shared connection reads next. Opened on a selection whose first
// films are gone, it shows the first one still there, and says which are gone; on one where none is left,
// it does not open.
TEST_P(JaquetteSurLaBase, LesFilmsQuiNeSeLisentPlusSontPasses) {
    hote_.selection << AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Quatre")}});
    QPointer<WJaquette> w = Ouvrir();
    ASSERT_TRUE(w);
    auto* compteur = w->C<QLabel>(QStringLiteral("STCompteur"));
    auto* suivante = w->C<QPushButton>(QStringLiteral("PBJaquetteSuivante"));
    auto* precedente = w->C<QPushButton>(QStringLiteral("PBJaquettePrecedente"));
    ASSERT_EQ(compteur->text(), QStringLiteral("1/4"));
    ASSERT_EQ(w->windowTitle(), QStringLiteral("Un"));
    const auto supprimer = [&](int i) {
        Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
             {hote_.selection.at(i)});
    };
    const auto absent = [&](int i) {
        return QStringLiteral("Movie %1 is no longer in the database").arg(hote_.selection.at(i));
    };

    supprimer(1);
    QTest::mouseClick(suivante, Qt::LeftButton);
    EXPECT_EQ(rapport_.erreurs, QStringList{QStringLiteral("Error")});
    EXPECT_EQ(rapport_.details, QStringList{absent(1)});
    EXPECT_EQ(compteur->text(), QStringLiteral("3/4"));
    EXPECT_EQ(w->C<QLineEdit>(QStringLiteral("EFTitre"))->text(), QStringLiteral("Trois"));

    supprimer(0);
    rapport_ = RapportEssai();
    QTest::mouseClick(precedente, Qt::LeftButton);
    EXPECT_EQ(rapport_.details, QStringList{absent(1) + u'\r' + absent(0)});
    EXPECT_EQ(compteur->text(), QStringLiteral("3/4"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Trois"));
    EXPECT_EQ(w->C<QLineEdit>(QStringLiteral("EFTitre"))->text(), QStringLiteral("Trois"));
    EXPECT_TRUE(precedente->isEnabled());
    ASSERT_TRUE(db->ReadID(QString::number(hote_.selection.at(3)), true));
    ASSERT_TRUE(w->tempFilm);
    EXPECT_EQ(w->tempFilm->GetValue(QStringLiteral("TitreVF")).toString(), QStringLiteral("Trois"));

    QTest::mouseClick(w->C<QPushButton>(QStringLiteral("PBFermer")), Qt::LeftButton);
    MRT_ATTENDRE_VRAI(w.isNull());

    rapport_ = RapportEssai();
    w = Ouvrir();
    ASSERT_TRUE(w);
    EXPECT_EQ(rapport_.erreurs, QStringList{QStringLiteral("Error")});
    EXPECT_EQ(rapport_.details, QStringList{absent(0) + u'\r' + absent(1)});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Trois"));
    EXPECT_EQ(w->C<QLabel>(QStringLiteral("STCompteur"))->text(), QStringLiteral("3/4"));
    QTest::mouseClick(w->C<QPushButton>(QStringLiteral("PBFermer")), Qt::LeftButton);
    MRT_ATTENDRE_VRAI(w.isNull());

    supprimer(2);
    supprimer(3);
    rapport_ = RapportEssai();
    EXPECT_FALSE(Ouvrir());
    EXPECT_EQ(rapport_.details,
              QStringList{absent(0) + u'\r' + absent(1) + u'\r' + absent(2) + u'\r' + absent(3)});
}

INSTANTIATE_TEST_SUITE_P(Engines, JaquetteSurLaBase, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return EngineName(info).toStdString(); });

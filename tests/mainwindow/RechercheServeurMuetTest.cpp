// The quick search over a MySQL collection whose server stops answering while the user types.
#include "FenetreSurCollection.h"
#include "TcpRelay.h"
#include "support/AttenteQt.h"
#include "support/PendantAttente.h"
#include "support/TestSupport.h"

#include "controls/gui/mrtStatusBar.h"
#include "db/lsDBErreurs.h"
#include "filmlist/mrtFilmListModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// The error dialog: what the search field holds when it opens.
class RapportChamp : public RapportEssai {
public:
    std::function<void()> aLOuverture;
    void Erreur(qint64 code, const QString& titre, const QString& detail) override {
        RapportEssai::Erreur(code, titre, detail);
        if (aLOuverture)
            aLOuverture();
    }
};

using RechercheServeurMuet = FenetreSurCollection<RapportChamp>;

} // namespace

// The first letter waits on the silent server with the busy cursor and the waiting line shown; the letters
// typed during that wait stay in the field, which holds them when the error shows, and the search that
// follows, once the server answers again, is the one for all of them.
TEST_P(RechercheServeurMuet, TheWaitShowsAndTheLettersTypedMeanwhileAreSearched) {
    AddFilm({{"TitreVF", "Abba"}});
    AddFilm({{"TitreVF", "Abricot"}});
    AddFilm({{"TitreVF", "Brazil"}});
    const testsupport::MySqlServer serveur = *testsupport::mysqlServer();
    TcpRelay relais(serveur.host, serveur.port);
    std::shared_ptr<mrtDatabase> parLeRelais = ConnectThrough(relais.port());
    ASSERT_TRUE(parLeRelais);
    Window1& f = Ouvrir(std::move(parLeRelais));
    f.LBLibrarie()->selectRow(1);
    f.LBListeMiseAJour(f.RechercheLigne(1));
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, attente::Delai(5000)));
    ASSERT_EQ(f.ModeleListe()->rowCount(), 3);
    auto* champ = f.findChild<QLineEdit*>(QStringLiteral("EFRechercheListe"));
    ASSERT_TRUE(champ);
    QTest::mouseClick(champ, Qt::LeftButton);
    ASSERT_TRUE(champ->hasFocus());

    QStringList lignesPendantAttente;
    testsupport::PendantAttente pendant(f.StatusBar(), [&] {
        lignesPendantAttente << f.StatusBar()->leftMessage();
        // The user types on while the first letter waits: the keys queue until the program reads them.
        if (lignesPendantAttente.size() == 1)
            for (const auto& [touche, texte] : {std::pair{Qt::Key_B, "b"}, std::pair{Qt::Key_R, "r"}}) {
                QCoreApplication::postEvent(champ, new QKeyEvent(QEvent::KeyPress, touche, Qt::NoModifier,
                                                                 QString::fromLatin1(texte)));
                QCoreApplication::postEvent(champ, new QKeyEvent(QEvent::KeyRelease, touche, Qt::NoModifier,
                                                                 QString::fromLatin1(texte)));
            }
    });
    QStringList champAuxErreurs;
    erreurs.aLOuverture = [&] {
        champAuxErreurs << champ->text();
        relais.Freeze(false);
    };
    relais.Freeze(true);
    QTest::keyClick(champ, Qt::Key_A);
    (void)QTest::qWaitFor([&] { return f.ModeleListe()->rowCount() == 1; }, attente::Delai(10000));

    ASSERT_FALSE(lignesPendantAttente.isEmpty()) << "no wait shown";
    for (const QString& l : lignesPendantAttente)
        EXPECT_EQ(l, lsDBErreurs::kAttenteServeurMySQL());
    EXPECT_EQ(champAuxErreurs, QStringList{QStringLiteral("abr")});
    EXPECT_EQ(champ->text(), QStringLiteral("abr"));
    ASSERT_EQ(f.ModeleListe()->rowCount(), 1);
    EXPECT_EQ(f.ModeleListe()->index(0, 1).data().toString(), QStringLiteral("Abricot"));
    EXPECT_EQ(f.StatusBar()->leftMessage(), QString());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A mark that finds the server gone tells it once; the view, which picks films by the field marked, is not
// read again over the lost link (a second failure, and an emptied list), and its rows stay shown.
TEST_P(RechercheServeurMuet, AMarkThatFindsTheServerGoneTellsItOnce) {
    for (const char* titre : {"Abba", "Abricot", "Brazil"})
        AddFilm({{"TitreVF", titre}, {"FilmVu", "NON"}});
    const testsupport::MySqlServer serveur = *testsupport::mysqlServer();
    TcpRelay relais(serveur.host, serveur.port);
    std::shared_ptr<mrtDatabase> parLeRelais = ConnectThrough(relais.port());
    ASSERT_TRUE(parLeRelais);
    Window1& f = Ouvrir(std::move(parLeRelais));
    f.LBLibrarie()->selectRow(2);
    ASSERT_TRUE(f.LBListeMiseAJour(f.RechercheLigne(2)));
    ASSERT_EQ(f.ModeleListe()->rowCount(), 3);
    f.LBListe()->selectAll();
    relais.Stop();
    f.ExecuterCommandeListe(QStringLiteral("VU :OUI"), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.EcritureEnCours(); }, attente::Delai(20000)));
    EXPECT_EQ(erreurs.alertes.size() + erreurs.erreurs.size(), 1)
        << (erreurs.alertes + erreurs.erreurs).join(u'\n').toStdString();
    EXPECT_EQ(f.ModeleListe()->rowCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, RechercheServeurMuet, ::testing::Values(Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

// A film taken out from the main window as a user does it: the quick search typed, a film in the middle
// chosen, the take-out window opened by its command and its OK pressed. The film leaves the view that
// leaves out films taken out; the search, the other rows and the place in the list stay.
#include "RegistreEssai.h"

#include "filmlist/mrtFilmListModel.h"
#include "hote/TableCommandes.h"
#include "sortie/gui/WSortirFilm.h"
#include "support/AttenteQt.h"
#include "support/QuandModale.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace registre;

namespace {

class SortieDeLaVue : public RegistreEssai<::testing::Test> {
protected:
    QString Langue() const override { return QStringLiteral("en"); }
};

} // namespace

TEST_F(SortieDeLaVue, LaRechercheRapideEtLaPlaceRestent) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    Window1& f = fenetre();
    f.EFRechercheListe()->setFocus();
    QTest::keyClicks(f.EFRechercheListe(), QStringLiteral("Les"));
    mrtFilmListModel& modele = *f.ModeleListe();
    const int avant = modele.rowCount();
    ASSERT_GE(avant, 3);
    ASSERT_LT(avant, Contenu().films);
    QList<qint64> restent;
    for (int ligne = 0; ligne < avant; ++ligne)
        restent << modele.FilmID(ligne);
    const qint64 sorti = restent.takeAt(1);

    QTableView* liste = f.LBListe();
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Home);
    QTest::keyClick(liste, Qt::Key_Down);
    ASSERT_EQ(modele.FilmID(liste->currentIndex().row()), sorti);
    testsupport::QuandModale<WSortirFilm>(
        [](WSortirFilm* w) { QTest::mouseClick(w->PBOK(), Qt::LeftButton); });
    f.Commandes()->Action(QStringLiteral("FilmsSortir"))->trigger();
    MRT_ATTENDRE_VRAI(modele.RowOfFilm(sorti) < 0);
    MRT_ATTENDRE_VRAI(!QApplication::activeModalWidget());

    EXPECT_EQ(f.EFRechercheListe()->text(), QStringLiteral("Les"));
    QList<qint64> montres;
    for (int ligne = 0; ligne < modele.rowCount(); ++ligne)
        montres << modele.FilmID(ligne);
    EXPECT_EQ(montres, restent);
    // The film after it takes its place, unselected.
    EXPECT_EQ(modele.FilmID(liste->currentIndex().row()), restent.at(1));
    EXPECT_TRUE(liste->selectionModel()->selectedRows().isEmpty());
}

// The return of lent films as a user makes it from the main window: the loans window opened by the toolbar,
// the films ticked and OK pressed; the main window's status bar then tells how many films came back,
// whatever the film list's selection.
#include "RegistreEssai.h"

#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtStatusBar.h"
#include "emprunts/ModelePrets.h"
#include "emprunts/gui/WEmprunts.h"
#include "filmlist/mrtFilmListModel.h"
#include "support/QuandModale.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QTableWidget>

using namespace registre;

namespace {

class RetourDesPrets : public RegistreEssai<::testing::Test> {
protected:
    QString Langue() const override { return QStringLiteral("en"); }
};

} // namespace

TEST_F(RetourDesPrets, LaBarreDEtatDitCombienDeFilmsSontRevenusQuelleQueSoitLaSelection) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    Window1& f = fenetre();
    struct Cas {
        const char* nom;
        QList<int> selection; // rows of the film list
        int rendus;           // loans ticked, from the top
        const char* message;
    };
    const Cas cas[] = {
        {"several films selected", {0, 1, 2}, 2, "2 movies returned."},
        {"no film selected", {}, 1, "One movie returned."},
        {"one film selected", {3}, 1, "One movie returned."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        f.LBListe()->clearSelection();
        for (int ligne : c.selection)
            f.LBListe()->selectionModel()->select(f.LBListe()->model()->index(ligne, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        int avant = 0;
        testsupport::QuandModale<WEmprunts>([&](WEmprunts* w) {
            avant = w->Prets()->rowCount();
            // The window opens with the focus on its list.
            if (!QTest::qWaitFor([w] { return QApplication::focusWidget() == w->LBemprunts(); },
                                 attente::Delai(0))) {
                ADD_FAILURE() << "the list has not the focus";
                QTest::mouseClick(w->PBAnnuler(), Qt::LeftButton);
                return;
            }
            for (int i = 0; i < c.rendus; ++i) {
                QTest::keyClick(w->LBemprunts(), Qt::Key_Space);
                QTest::keyClick(w->LBemprunts(), Qt::Key_Down);
            }
            QTest::mouseClick(w->PBValider(), Qt::LeftButton);
        });
        QTest::mouseClick(f.mrtButtonEmprunts(), Qt::LeftButton, {}, QPoint(5, 5));
        MRT_ATTENDRE_VRAI(!QApplication::activeModalWidget());
        ASSERT_GE(avant, c.rendus);
        EXPECT_EQ(f.StatusBar()->leftMessage().toStdString(), c.message);
    }
}

// In the view of the lent films, the films returned leave the list at once; the others stay.
TEST_F(RetourDesPrets, LaVueDesPretsNeGardePasLesFilmsRendus) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    Window1& f = fenetre();
    QTableWidget* sources = f.LBLibrarie();
    const QList<QTableWidgetItem*> vue = sources->findItems(QStringLiteral("Lent"), Qt::MatchExactly);
    ASSERT_EQ(vue.size(), 1);
    QTest::mouseClick(sources->viewport(), Qt::LeftButton, {}, sources->visualItemRect(vue.first()).center());
    const int avant = f.ModeleListe()->rowCount();
    ASSERT_GE(avant, 3);
    // Films of the view selected (five when it holds them), two of the loans returned.
    f.LBListe()->clearSelection();
    for (int ligne = 0; ligne < qMin(5, avant); ++ligne)
        f.LBListe()->selectionModel()->select(f.LBListe()->model()->index(ligne, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QList<qint64> rendus;
    testsupport::QuandModale<WEmprunts>([&](WEmprunts* w) {
        if (!QTest::qWaitFor([w] { return QApplication::focusWidget() == w->LBemprunts(); },
                             attente::Delai(0))) {
            ADD_FAILURE() << "the list has not the focus";
            QTest::mouseClick(w->PBAnnuler(), Qt::LeftButton);
            return;
        }
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(w->LBemprunts(), Qt::Key_Space);
            QTest::keyClick(w->LBemprunts(), Qt::Key_Down);
        }
        rendus = w->Prets()->FilmsCoches();
        QTest::mouseClick(w->PBValider(), Qt::LeftButton);
    });
    QTest::mouseClick(f.mrtButtonEmprunts(), Qt::LeftButton, {}, QPoint(5, 5));
    MRT_ATTENDRE_VRAI(!QApplication::activeModalWidget());
    ASSERT_EQ(rendus.size(), 2);
    EXPECT_EQ(f.StatusBar()->leftMessage().toStdString(), "2 movies returned.");
    EXPECT_EQ(f.ModeleListe()->rowCount(), avant - 2);
    for (const qint64 id : rendus)
        EXPECT_EQ(f.ModeleListe()->RowOfFilm(id), -1) << id;
}

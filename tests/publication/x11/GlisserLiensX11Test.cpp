// The links of the site theme editor reordered by dragging a row, on an X server, where the drag runs as it
// does on a desktop: the press, the moves and the release go through the window system's drag.
#include "detailview/web/XvfbDisplay.h"
#include "support/AttenteQt.h"
#include "support/QuandModale.h"
#include "support/TestSupport.h"

#include "publication/gui/WSiteWeb.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs `action` on the theme editor once it shows, modal.
void pendant(std::function<void(WSiteWeb&)> action) {
    testsupport::QuandModale<WSiteWeb>([action](WSiteWeb* w) { action(*w); });
}

// Where a row is dropped: on the middle of a row, on its upper edge or on its lower edge.
enum class Lieu { Milieu, Dessus, Dessous };

QPoint pointDeDepot(QTableWidget* liste, int ligne, Lieu lieu) {
    const QRect r = liste->visualRect(liste->model()->index(ligne, 1));
    switch (lieu) {
    case Lieu::Dessus:
        return {r.center().x(), r.top() + 1};
    case Lieu::Dessous:
        return {r.center().x(), r.bottom() - 1};
    case Lieu::Milieu:
        break;
    }
    return r.center();
}

// Drags row `de` of `liste` by its handle and drops it at `depot`, as the mouse does: press, moves past the
// drag distance, release. Returns once the drag has ended.
void glisser(QTableWidget* liste, int de, QPoint depot) {
    QWidget* vue = liste->viewport();
    const QPoint poignee = liste->visualRect(liste->model()->index(de, 0)).center();
    const int distance = QApplication::startDragDistance() + 2;
    QTest::mousePress(vue, Qt::LeftButton, {}, poignee);
    // The first move takes the view into its drag state, the next one starts the drag, which runs an event
    // loop of its own until the release: each step is on its way before the move that may start it.
    const QList<QPoint> moves{poignee + QPoint(0, distance), poignee + QPoint(0, 2 * distance),
                              depot + QPoint(0, 1), depot};
    auto relache = std::make_shared<bool>(false);
    auto etape = std::make_shared<std::function<void(qsizetype)>>();
    *etape = [vue, moves, depot, relache, suite = std::weak_ptr(etape)](qsizetype i) {
        if (i == moves.size()) {
            QTest::mouseRelease(vue, Qt::LeftButton, {}, depot);
            *relache = true;
            return;
        }
        QTimer::singleShot(0, vue, [suite, i] {
            if (auto e = suite.lock())
                (*e)(i + 1);
        });
        QTest::mouseMove(vue, moves[i]);
    };
    (*etape)(0);
    MRT_ATTENDRE_VRAI(*relache);
}

// The rows of the links list: each its handle ("="), name and address; a missing cell reads "(none)".
QStringList lignes(QTableWidget* liste) {
    QStringList l;
    for (int r = 0; r < liste->rowCount(); ++r) {
        QString ligne;
        for (int c = 0; c < liste->columnCount(); ++c) {
            const QTableWidgetItem* cellule = liste->item(r, c);
            ligne += (c ? QStringLiteral(" ") : QString()) + (!cellule ? QStringLiteral("(none)")
                                                              : c == 0 ? QStringLiteral("=")
                                                                       : cellule->text());
        }
        l << ligne;
    }
    return l;
}

class GlisserLiens : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xvfb::Disponible())
            GTEST_SKIP() << "no X server";
        SiteWebClass theme;
        for (const char* n : {"A", "B", "C"})
            theme.LiensURL.Definir(QString::fromLatin1(n), QStringLiteral("https://%1.example.test/").arg(n));
        ASSERT_TRUE(
            theme.EnregistrerModele(themes.filePath(QStringLiteral("Liens")), QStringLiteral("Liens")));
    }
    WSiteWeb::Services services() {
        WSiteWeb::Services s;
        s.dossierThemes = themes.path();
        s.alerte = [this](QWidget*, const QString& m) { alertes << m; };
        s.enregistrerModifications = [](QWidget*) { return true; };
        return s;
    }
    // Opens the theme, shows its links and runs `action` on the links list once the window is active.
    SiteWebClass editer(std::function<void(WSiteWeb&, QTableWidget*)> action) {
        pendant([action](WSiteWeb& w) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            QTabBar* onglets = w.TabPanel1()->tabBar();
            QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
            QTableWidget* liens = w.LBLiens();
            EXPECT_TRUE(QTest::qWaitFor([&] { return liens->isVisible() && liens->rowCount() == 3; }));
            action(w, liens);
        });
        return WSiteWeb::EditerSite(services(), nullptr, QStringLiteral("Liens"), false, false);
    }

    testsupport::ForcedLanguage anglais{QStringLiteral("en")};
    QTemporaryDir themes;
    QStringList alertes;
};

} // namespace

// A dragged row moves whole, its handle, name and address, to where it is dropped, and the theme is changed;
// dropped just above the next row, it stays where it was and nothing changes.
TEST_F(GlisserLiens, UneLigneGlisseeSeDeplaceEntiere) {
    struct Cas {
        int de;
        int sur;
        Lieu lieu;
        QStringList attendu;
        bool modifie;
    };
    const QString a = QStringLiteral("= A https://A.example.test/");
    const QString b = QStringLiteral("= B https://B.example.test/");
    const QString c = QStringLiteral("= C https://C.example.test/");
    for (const Cas& k : {Cas{0, 1, Lieu::Milieu, {b, a, c}, true}, Cas{1, 0, Lieu::Milieu, {b, a, c}, true},
                         Cas{0, 1, Lieu::Dessous, {b, a, c}, true}, Cas{1, 0, Lieu::Dessus, {b, a, c}, true},
                         Cas{0, 1, Lieu::Dessus, {a, b, c}, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "row " << k.de << " dropped on row " << k.sur << " at " << int(k.lieu));
        QStringList vues;
        bool modifie = !k.modifie;
        editer([&](WSiteWeb& w, QTableWidget* liens) {
            glisser(liens, k.de, pointDeDepot(liens, k.sur, k.lieu));
            vues = lignes(liens);
            modifie = w.Modifie();
            QTest::mouseClick(w.Controle<QPushButton>("PBAnnuler"), Qt::LeftButton);
        });
        EXPECT_EQ(vues.join(u" | ").toStdString(), k.attendu.join(u" | ").toStdString());
        EXPECT_EQ(modifie, k.modifie);
    }
}

// OK after a move saves the theme with its links in their new order.
TEST_F(GlisserLiens, OKApresUnDeplacementEnregistreLeNouvelOrdre) {
    const SiteWebClass rendu = editer([](WSiteWeb& w, QTableWidget* liens) {
        glisser(liens, 0, pointDeDepot(liens, 1, Lieu::Milieu));
        QTest::mouseClick(w.Controle<QPushButton>("PBOK"), Qt::LeftButton);
    });
    EXPECT_TRUE(alertes.isEmpty()) << alertes.join(u'\n').toStdString();
    SiteWebClass lu;
    lu.LireModele(themes.path(), QStringLiteral("Liens"));
    const QList<TableOrdonnee::Entree> attendu{
        {"B", "https://B.example.test/"}, {"A", "https://A.example.test/"}, {"C", "https://C.example.test/"}};
    EXPECT_EQ(lu.LiensURL.Entrees(), attendu);
    EXPECT_EQ(rendu.LiensURL.Entrees(), attendu);
}

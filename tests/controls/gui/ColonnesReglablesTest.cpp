#include "controls/gui/ColonnesReglables.h"
#include "support/PoliceAppliquee.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window holding a list of three columns whose widths are followed, at an application font of 10 points.
class ColonnesReglablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        modele.setColumnCount(3);
        modele.setRowCount(2);
        modele.setHorizontalHeaderLabels({"A", "B", "C"});
        auto* disposition = new QVBoxLayout(&fenetre);
        liste = new QTableView;
        disposition->addWidget(liste);
        liste->setModel(&modele);
        fenetre.resize(600, 300);
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        colonnes = new ColonnesReglables(liste);
    }

    QList<int> largeurs() const {
        return {liste->columnWidth(0), liste->columnWidth(1), liste->columnWidth(2)};
    }
    // The list comes to show `attendues` (a new font reaches the widgets through posted events).
    bool montre(const QList<int>& attendues) const {
        return QTest::qWaitFor([&] { return largeurs() == attendues; });
    }

    // The user drags the right edge of `colonne`'s heading by `de` pixels.
    void tirer(int colonne, int de) {
        QHeaderView* entetes = liste->horizontalHeader();
        const QPoint bord(entetes->sectionViewportPosition(colonne) + entetes->sectionSize(colonne) - 1,
                          entetes->height() / 2);
        QTest::mousePress(entetes->viewport(), Qt::LeftButton, {}, bord);
        QTest::mouseMove(entetes->viewport(), bord + QPoint(de / 2, 0));
        QTest::mouseMove(entetes->viewport(), bord + QPoint(de, 0));
        QTest::mouseRelease(entetes->viewport(), Qt::LeftButton, {}, bord + QPoint(de, 0));
    }

    testsupport::PoliceAppliquee police{10};
    QStandardItemModel modele;
    QWidget fenetre;
    QTableView* liste = nullptr;
    ColonnesReglables* colonnes = nullptr;
};

} // namespace

TEST_F(ColonnesReglablesTest, ADraggedWidthIsKeptInTheDesignAcrossFontChanges) {
    QSignalSpy tirees(colonnes, &ColonnesReglables::Redimensionnee);
    colonnes->Definir({{20, 0, 20}, {100, 0, 50}, {80, 0, 50}});
    EXPECT_EQ(largeurs(), QList<int>({20, 100, 80}));
    EXPECT_EQ(tirees.count(), 0) << "its own widths are not the user's";

    tirer(1, 60);
    ASSERT_FALSE(tirees.isEmpty());
    EXPECT_EQ(tirees.last().first().toInt(), 1);
    EXPECT_EQ(liste->columnWidth(1), 160);
    EXPECT_EQ(colonnes->Largeurs(), QList<int>({20, 160, 80}));

    // At 15 points every width is its design's times 1.5, the dragged one included; the design stays.
    police.Changer(15);
    EXPECT_TRUE(montre({30, 240, 120})) << ::testing::PrintToString(largeurs());
    EXPECT_EQ(colonnes->Largeurs(), QList<int>({20, 160, 80}));
    // Dragged at that factor, a width is stored in the design's units, and comes back whole at 10 points.
    tirer(2, -30);
    EXPECT_EQ(liste->columnWidth(2), 90);
    EXPECT_EQ(colonnes->Largeurs(), QList<int>({20, 160, 60}));
    police.Changer(12);
    EXPECT_TRUE(montre({24, 192, 72})) << ::testing::PrintToString(largeurs());
    police.Changer(10);
    EXPECT_TRUE(montre({20, 160, 60})) << ::testing::PrintToString(largeurs());
    EXPECT_EQ(tirees.last().first().toInt(), 2);
}

TEST_F(ColonnesReglablesTest, NoColumnGoesBelowItsMinimum) {
    colonnes->Definir({{20, 0, 20}, {30, 0, 50}, {100, 0, 80}});
    EXPECT_EQ(liste->columnWidth(1), 50) << "a design width below the minimum";
    police.Changer(15);
    EXPECT_TRUE(montre({30, 75, 150})) << ::testing::PrintToString(largeurs());
    // Dragged or set narrower, a column comes back to its minimum at the factor, and stores that minimum.
    tirer(2, -90);
    EXPECT_EQ(liste->columnWidth(2), 120);
    liste->horizontalHeader()->resizeSection(1, 10);
    EXPECT_EQ(liste->columnWidth(1), 75);
    EXPECT_EQ(colonnes->Largeurs(), QList<int>({20, 50, 80}));
}

TEST_F(ColonnesReglablesTest, SharesFillWhatTheFixedWidthsLeave) {
    colonnes->Definir({{20, 0, 20}, {0, 1, 50}, {0, 3, 50}});
    const int reste = liste->viewport()->width() - 20;
    EXPECT_EQ(liste->columnWidth(1), reste / 4);
    EXPECT_EQ(liste->columnWidth(2), reste * 3 / 4);
    EXPECT_LE(liste->columnWidth(0) + liste->columnWidth(1) + liste->columnWidth(2),
              liste->viewport()->width());
    EXPECT_EQ(colonnes->Largeurs().value(1), reste / 4);
}

// The list's own font holds its size: the application's new font reaches the follower through the window.
TEST_F(ColonnesReglablesTest, ColumnsAndRowsFollowTheApplicationFontUnderTheListsOwn) {
    QFont propre = liste->font();
    propre.setPointSize(9);
    liste->setFont(propre);
    QSignalSpy appliquees(colonnes, &ColonnesReglables::Appliquees);
    colonnes->Definir({{20, 0, 20}, {100, 0, 50}, {80, 0, 50}});
    colonnes->DefinirHauteurLignes(20, 6);
    EXPECT_EQ(liste->verticalHeader()->defaultSectionSize(), std::max(20, QFontMetrics(propre).height() + 6));

    police.Changer(16);
    EXPECT_TRUE(montre({32, 160, 128})) << ::testing::PrintToString(largeurs());
    EXPECT_EQ(liste->font().pointSize(), 9);
    EXPECT_EQ(liste->verticalHeader()->defaultSectionSize(), 32);
    EXPECT_GE(appliquees.count(), 3);

    // A larger font of the list's own raises its rows above the design's height.
    propre.setPointSize(40);
    liste->setFont(propre);
    EXPECT_EQ(liste->verticalHeader()->defaultSectionSize(), QFontMetrics(propre).height() + 6);
}

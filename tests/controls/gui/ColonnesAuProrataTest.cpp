#include "controls/gui/ColonnesAuProrata.h"
#include "support/PoliceAppliquee.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A shown list of three columns and two rows, its headings `titres`.
std::unique_ptr<QTableView> liste(QStandardItemModel& modele, const QStringList& titres = {}) {
    modele.setColumnCount(3);
    modele.setRowCount(2);
    modele.setHorizontalHeaderLabels(titres);
    auto vue = std::make_unique<QTableView>();
    vue->setModel(&modele);
    vue->resize(200, 100);
    vue->show();
    return vue;
}

QList<int> largeurs(const QTableView& vue) {
    return {vue.columnWidth(0), vue.columnWidth(1), vue.columnWidth(2)};
}

} // namespace

TEST(ColonnesAuProrata, ColumnsAndRowsKeepTheirShareOfTheListAsItIsResized) {
    QStandardItemModel modele;
    auto vue = liste(modele);
    ColonnesAuProrata(vue.get(), {50, 100, 50}, QSize(200, 100), 20);
    EXPECT_EQ(largeurs(*vue), QList<int>({50, 100, 50}));
    EXPECT_EQ(vue->verticalHeader()->defaultSectionSize(), 20);

    vue->resize(400, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return largeurs(*vue) == QList<int>({100, 200, 100}); }));
    EXPECT_EQ(vue->verticalHeader()->defaultSectionSize(), 40);
}

TEST(ColonnesAuFacteur, ColumnsFollowTheFactorTheirHeadingAndTheView) {
    testsupport::PoliceAppliquee police(10);
    QStandardItemModel modele;
    const QString longue = QStringLiteral("A heading far wider than its column");
    auto vue = liste(modele, {QString(), QString(), longue});
    ColonnesAuFacteur(vue.get(), {{0, 60}, {2, 10}}, {{1, 50}}, 20);
    EXPECT_EQ(vue->columnWidth(0), 60);
    EXPECT_GT(vue->columnWidth(2), vue->horizontalHeader()->fontMetrics().horizontalAdvance(longue));
    EXPECT_EQ(vue->verticalHeader()->defaultSectionSize(), 20);

    // The share follows the view as the list is resized.
    vue->resize(500, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vue->columnWidth(1) == vue->viewport()->width() / 2; }));

    // A larger application font scales the design widths and the rows.
    police.Changer(15);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vue->columnWidth(0) == 90; }));
    EXPECT_EQ(vue->verticalHeader()->defaultSectionSize(), 30);
}

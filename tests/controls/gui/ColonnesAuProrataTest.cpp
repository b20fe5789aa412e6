/*
 * Builds small shown table views over a three-column model and checks that column widths and row
 * heights follow the list's size, the application font and the text in the columns. A local helper
 * makes the view, the test hands it to one of the two functions under test, then changes an input
 * and reads the widths back. Later resizes and font changes are awaited with qWaitFor, since the
 * columns may settle only once events have run.
 */
#include "controls/gui/ColonnesAuProrata.h"
#include "support/PoliceAppliquee.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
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
    // The design is a list of 200 x 100, measured over the whole widget and not its viewport. At
    // 400 x 200 both factors are 2, which turns 50, 100, 50 into 100, 200, 100 and a row of 20
    // into 40.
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
    // Columns 0 and 2 have design widths, column 1 a percentage of the viewport. Column 2's 10
    // pixels lose to its longer heading, and at 15 points the factor 1.5 takes 60 to 90 and 20 to
    // 30.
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

TEST(ColonnesAuFacteur, SharesGiveWayToWhatTheStretchedColumnShows) {
    testsupport::PoliceAppliquee police(10);
    QStandardItemModel modele;
    auto vue =
        liste(modele, {QStringLiteral("Title"), QStringLiteral("Borrower"), QStringLiteral("Lent on")});
    vue->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vue->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    ColonnesAuFacteur(vue.get(), {}, {{0, 40}, {1, 25}});
    // Filled after, as a window fills its list once shown.
    const QString date = QStringLiteral("Wednesday 31 December 2026");
    modele.setItem(0, 2, new QStandardItem(date));
    modele.setItem(1, 0, new QStandardItem(QStringLiteral("A")));
    vue->resize(420, 100);
    const auto dateSeLit = [&] {
        const int libre = vue->viewport()->width() - vue->columnWidth(0) - vue->columnWidth(1);
        // sizeHintForColumn is public in the base class but protected in QTableView; the virtual
        // call still reaches the table's own version.
        return libre >= static_cast<const QAbstractItemView*>(vue.get())->sizeHintForColumn(2);
    };
    EXPECT_TRUE(QTest::qWaitFor(dateSeLit)) << vue->columnWidth(0) << " " << vue->columnWidth(1);
    // Shares of 40 and 25 percent leave 35 to column 2; a width below 40 percent shows that column
    // 0 gave way to the date.
    EXPECT_LT(vue->columnWidth(0), vue->viewport()->width() * 40 / 100);

    // With room enough, the shares are kept.
    vue->resize(1200, 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vue->columnWidth(0) == vue->viewport()->width() * 40 / 100; }));
    EXPECT_EQ(vue->columnWidth(1), vue->viewport()->width() * 25 / 100);
}

// A style whose header margins make its rows' minimum taller than the design's (Qt's "Windows"): the rows
// keep the height asked for.
TEST(ColonnesAuProrata, RowsKeepTheirHeightUnderAStyleOfWiderMargins) {
    for (const char* nom : {"Fusion", "Windows"}) {
        SCOPED_TRACE(nom);
        // The header uses this style without owning it, so the style is declared first and
        // outlives the view.
        std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(nom)));
        ASSERT_TRUE(style);
        QStandardItemModel modele;
        auto vue = liste(modele);
        vue->verticalHeader()->setStyle(style.get());
        // Three pixels under the header's own minimum, to which Qt would hold the rows if that
        // minimum stayed in force.
        const int hauteur = vue->verticalHeader()->minimumSectionSize() - 3;
        ColonnesAuProrata(vue.get(), {50, 100, 50}, QSize(200, 100), hauteur);
        EXPECT_EQ(vue->rowHeight(0), hauteur);
        EXPECT_EQ(vue->rowHeight(1), hauteur);
        vue.reset();
    }
}

#include "filmlist/mrtFilmListModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <gtest/gtest.h>

namespace {

mrtFilmListData Rows() {
    mrtFilmListData data;
    data.columns = {QString(), "TitreVF", "Note", "EntreePrix", "ID"};
    const struct {
        qint64 id;
        const char* title;
        const char* note;
        mrtFilmStatus status;
    } films[] = {
        {3, "zèbre", "10", mrtFilmStatus::Out},
        {1, "Été", "9", mrtFilmStatus::LentSeen},
        {2, "Avril", "2", mrtFilmStatus::None},
        {4, "effet", "10", mrtFilmStatus::NotLentNotSeen},
    };
    for (const auto& f : films) {
        mrtFilmListRow row;
        row.id = f.id;
        row.sortKey = QString::fromUtf8(f.title);
        row.status = f.status;
        row.SetValues({QString(), QString::fromUtf8(f.title), f.note, "12.5", QString::number(f.id)});
        data.rows.push_back(row);
    }
    return data;
}

QList<qint64> Order(const mrtFilmListModel& m) {
    QList<qint64> ids;
    for (int r = 0; r < m.rowCount(); ++r)
        ids << m.FilmID(r);
    return ids;
}

} // namespace

TEST(FilmListModel, ShowsDisplayFormsAndSortsOnKeys) {
    mrtFilmListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetList(Rows());
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 5);
    // Sorted by title at filling: case and accents aside.
    EXPECT_EQ(Order(model), (QList<qint64>{2, 4, 1, 3}));

    const int ete = model.RowOfFilm(1);
    EXPECT_EQ(model.data(model.index(ete, 1)).toString(), "Été");
    EXPECT_EQ(model.data(model.index(ete, 3)).toString(), "12,50 €");
    EXPECT_EQ(model.data(model.index(ete, 3), mrtFilmListModel::StoredValueRole).toString(), "12.5");
    EXPECT_EQ(model.data(model.index(ete, 4)).toString(), "1");
    EXPECT_EQ(model.data(model.index(ete, 0)).toString(), "");
    EXPECT_EQ(model.data(model.index(ete, 0), mrtFilmListModel::FilmIDRole).toLongLong(), 1);
    EXPECT_FALSE(model.data(model.index(ete, 0), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(model.data(model.index(model.RowOfFilm(2), 0), Qt::DecorationRole).isNull());
    for (mrtFilmStatus s : {mrtFilmStatus::Out, mrtFilmStatus::LentSeen, mrtFilmStatus::LentNotSeen,
                            mrtFilmStatus::NotLentNotSeen})
        EXPECT_FALSE(mrtFilmListModel::StatusIcon(s).pixmap(12, 12).isNull());

    // A persistent index follows its film through a sort; numbers sort as numbers.
    const QPersistentModelIndex kept = model.index(model.RowOfFilm(4), 1);
    model.sort(2, Qt::DescendingOrder);
    EXPECT_EQ(Order(model), (QList<qint64>{4, 3, 1, 2})); // equal notes keep their order
    EXPECT_EQ(model.FilmID(kept.row()), 4);
    model.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(Order(model), (QList<qint64>{3, 1, 4, 2}));

    // A new filling keeps the sort column and order.
    model.SetList(Rows());
    EXPECT_EQ(Order(model), (QList<qint64>{3, 1, 4, 2}));
    model.SetList(mrtFilmListData());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.FilmID(0), -1);
}

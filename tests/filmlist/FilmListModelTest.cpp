#include "core/TexteCourt.h"
#include "db/mrtDBRecord.h"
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
        row.status = f.status;
        row.SetTexts({QString(), QString::fromUtf8(f.title), f.note, "12.5", QString::number(f.id)},
                     QString::fromUtf8(f.title));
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

// A screen reader says what each status picture shows; a film without one, and the other cells, say only
// their text.
TEST(FilmListModel, TheStatusPictureHasItsWords) {
    mrtFilmListModel model;
    model.SetList(Rows());
    const struct {
        qint64 id;
        const char* mots;
    } cas[] = {{3, "Out"}, {1, "Lent"}, {2, ""}, {4, "Movie not seen"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.id);
        const int r = model.RowOfFilm(c.id);
        EXPECT_EQ(model.data(model.index(r, 0), Qt::AccessibleTextRole).toString(),
                  QString::fromUtf8(c.mots));
        EXPECT_FALSE(model.data(model.index(r, 1), Qt::AccessibleTextRole).isValid());
    }
    EXPECT_EQ(mrtFilmListModel::StatusText(mrtFilmStatus::LentNotSeen), "Movie lend and not seen");
    EXPECT_EQ(mrtFilmListModel::StatusText(mrtFilmStatus::None), "");
}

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
    EXPECT_EQ(Order(model), (QList<qint64>{3, 4, 1, 2})); // equal notes: by title, reversed too
    EXPECT_EQ(model.FilmID(kept.row()), 4);
    model.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(Order(model), (QList<qint64>{3, 1, 4, 2}));

    // A new filling keeps the sort column and order.
    model.SetList(Rows());
    EXPECT_EQ(Order(model), (QList<qint64>{3, 1, 4, 2}));
    model.sort(1, Qt::AscendingOrder);
    model.SetList(Rows());
    EXPECT_EQ(Order(model), (QList<qint64>{2, 4, 1, 3}));
    model.sort(2, Qt::DescendingOrder);
    model.SetList(Rows());
    EXPECT_EQ(Order(model), (QList<qint64>{3, 4, 1, 2}));
    model.SetList(mrtFilmListData());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.FilmID(0), -1);
}

TEST(FilmListModel, RowsRewrittenAndRemovedInPlace) {
    mrtFilmListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetList(Rows());
    const QPersistentModelIndex avril = model.index(model.RowOfFilm(2), 1);

    // A new reading of film 4: same place, new values, until the list is sorted again.
    mrtFilmListRow lu;
    lu.id = 4;
    lu.status = mrtFilmStatus::Out;
    lu.SetTexts({QString(), "aaa", "3", "1", "4"}, u"aaa");
    mrtFilmListRow inconnu = lu;
    inconnu.id = 99;
    mrtFilmListData lus;
    lus.rows = {lu, inconnu};
    EXPECT_EQ(model.UpdateRows(std::move(lus)), 1);
    EXPECT_EQ(Order(model), (QList<qint64>{2, 4, 1, 3}));
    EXPECT_EQ(model.Status(1), mrtFilmStatus::Out);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "aaa");
    model.Resort();
    EXPECT_EQ(Order(model), (QList<qint64>{4, 2, 1, 3}));
    EXPECT_EQ(model.FilmID(avril.row()), 2);

    // From a record: state, values and title key.
    mrtDBRecord r;
    r.SetValue("ID", 1);
    r.SetValue("TitreVF", "The Zoo");
    r.SetValue("Note", 8);
    r.SetValue("EntreePrix", 2.5);
    r.SetValue("FilmVu", "NON");
    mrtDisplaySettings sans;
    sans.sortWithoutArticles = true;
    model.UpdateRow(model.RowOfFilm(1), r, sans);
    const int un = model.RowOfFilm(1);
    EXPECT_EQ(model.data(model.index(un, 0), mrtFilmListModel::SortKeyRole).toString(), "Zoo");
    EXPECT_EQ(model.data(model.index(un, 3)).toString(), "2,50 €");
    EXPECT_EQ(model.Status(un), mrtFilmStatus::NotLentNotSeen);

    model.RemoveRows({3, 0, 2});
    EXPECT_EQ(Order(model), (QList<qint64>{2}));
    EXPECT_EQ(model.FilmID(avril.row()), 2);
}

// The row found for each film follows the list as it is sorted, loses rows and is filled again, however
// many times it was asked before.
TEST(FilmListModel, TheRowOfEachFilmFollowsTheList) {
    mrtFilmListModel model;
    model.SetList(Rows());
    const auto rangees = [&model] {
        QList<int> r;
        for (const qint64 id : {1, 2, 3, 4, 99})
            r << model.RowOfFilm(id);
        return r;
    };
    for (int fois = 0; fois < 3; ++fois)
        EXPECT_EQ(rangees(), (QList<int>{2, 0, 3, 1, -1}));
    model.sort(2, Qt::DescendingOrder);
    ASSERT_EQ(Order(model), (QList<qint64>{3, 4, 1, 2}));
    EXPECT_EQ(rangees(), (QList<int>{2, 3, 0, 1, -1}));
    EXPECT_EQ(rangees(), (QList<int>{2, 3, 0, 1, -1}));
    model.RemoveRows({1});
    EXPECT_EQ(rangees(), (QList<int>{1, 2, 0, -1, -1}));
    mrtFilmListData autres = Rows();
    autres.rows.erase(autres.rows.begin());
    model.SetList(std::move(autres));
    ASSERT_EQ(Order(model), (QList<qint64>{4, 1, 2}));
    EXPECT_EQ(rangees(), (QList<int>{1, 2, -1, 0, -1}));
    EXPECT_EQ(rangees(), (QList<int>{1, 2, -1, 0, -1}));
}

// A field shown in two columns: a row rewritten from its record fills both. A column named in other letter
// case (as list settings may hold it) is filled as the filling fills it.
TEST(FilmListModel, AFieldInTwoColumnsFillsBothWhenItsRowIsRewritten) {
    mrtFilmListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    mrtFilmListData data;
    data.columns = {QString(), "TitreVF", "Note", "TitreVF", "Note", "genre", "EMPRUNTEUR"};
    mrtFilmListRow ligne;
    ligne.id = 1;
    ligne.SetTexts({QString(), "Avant", "2", "Avant", "2", "Drame", "Paul"}, u"Avant");
    data.rows.push_back(ligne);
    model.SetList(std::move(data));

    mrtDBRecord r;
    r.SetValue("ID", 1);
    r.SetValue("TitreVF", "Après");
    r.SetValue("Note", 8);
    r.SetValue("Genre", "Comédie");
    r.SetValue("Emprunteur", "Anne");
    model.UpdateRow(0, r, mrtDisplaySettings());
    for (const auto& [colonne, attendu] : {std::pair{1, "Après"}, std::pair{3, "Après"}, std::pair{2, "8"},
                                           std::pair{4, "8"}, std::pair{5, "Comédie"}, std::pair{6, "Anne"}})
        EXPECT_EQ(model.data(model.index(0, colonne), mrtFilmListModel::StoredValueRole).toString(),
                  QString::fromUtf8(attendu))
            << colonne;
}

// A huge text (a title or synopsis imported from another program's file) shows its start only: a cell lays
// out no more than a short message holds. The stored value and the order stay those of the whole text.
TEST(FilmListModel, AHugeTextShowsItsStartOnly) {
    const QChar points(0x2026);
    const QString mmm(5000, u'm');
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xAC"); // a surrogate pair
    const struct {
        const char* cas;
        QString titre;
        QString synopsis;
        QString debut; // what the title's cell starts with
    } cas[] = {
        {"title of a million characters", QString(1'000'000, u't'), "court", QString(3000, u't')},
        {"pair across the cut",
         QString(Commun::kMessageCourtCaracteres - 1, u'p') + emoji + QString(9000, u'p'), QString(),
         QString(Commun::kMessageCourtCaracteres - 1, u'p')},
        {"article moved behind the title", "The " + QString(1'000'000, u'k'), QString(),
         "K" + QString(3000, u'k')},
        {"synopsis of line breaks", "Court", QString("a\r\n").repeated(500'000), "Court"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        mrtFilmListData data;
        data.columns = {QString(), "TitreVF", "Synopsis"};
        data.settings.articlesAtEnd = true;
        const QString titres[] = {c.titre, mmm + "b", mmm + "a"};
        for (qint64 id = 1; id <= 3; ++id) {
            mrtFilmListRow row;
            row.id = id;
            row.SetTexts({QString(), titres[id - 1], c.synopsis}, titres[id - 1]);
            data.rows.push_back(row);
        }
        mrtFilmListModel model;
        model.SetList(std::move(data));
        const int ligne = model.RowOfFilm(1);
        for (int colonne : {1, 2}) {
            const QString stocke = colonne == 1 ? c.titre : c.synopsis;
            const QString montre = model.data(model.index(ligne, colonne)).toString();
            EXPECT_TRUE(
                model.data(model.index(ligne, colonne), mrtFilmListModel::StoredValueRole).toString() ==
                stocke)
                << colonne;
            EXPECT_LE(montre.size(), Commun::kMessageCourtCaracteres + 1) << colonne;
            if (stocke.size() <= Commun::kMessageCourtCaracteres)
                continue;
            EXPECT_TRUE(montre.endsWith(points)) << colonne;
            EXPECT_FALSE(montre.at(montre.size() - 2).isHighSurrogate()) << colonne;
            // The start of the whole text's display form.
            const QString entier =
                mrtDBDisplay::FormatField(model.Columns()[colonne], stocke, model.Settings());
            EXPECT_TRUE(entier.startsWith(montre.chopped(1))) << colonne;
        }
        EXPECT_TRUE(model.data(model.index(ligne, 1)).toString().startsWith(c.debut, Qt::CaseInsensitive));
        // Titles alike over their shown start still sort by the whole text.
        model.sort(1, Qt::AscendingOrder);
        EXPECT_LT(model.RowOfFilm(3), model.RowOfFilm(2));
        EXPECT_TRUE(model.data(model.index(model.RowOfFilm(3), 1)).toString() ==
                    model.data(model.index(model.RowOfFilm(2), 1)).toString());
    }
}

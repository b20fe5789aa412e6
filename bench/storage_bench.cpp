// Film list filling, quick search, counting and reading one film on generated SQLite collections,
// each beside the bare sqlite3 query that reads the same rows (the floor for the ratio).
#include "BenchMain.h"
#include "BenchSupport.h"

#include "db/mrtDBSearchBuiltIn.h"
#include "db/mrtDBSearchCondition.h"
#include "db/mrtDatabase.h"
#include "filmlist/FilmListSort.h"
#include "filmlist/mrtFilmListModel.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <map>

namespace {

const QStringList& kColumns = BenchSupport::ListColumns();
using BenchSupport::ListSQL;
using Bare = BenchSupport::BareSQLite;

// The connections stay open between benchmarks; main closes them while Qt SQL is still there.
std::map<int, std::shared_ptr<mrtDatabase>> gOpen;

// Opens the collection of that size on the first request and hands back the same connection
// afterwards. The benchmarks call it before their timed loop, so connecting is never part of a
// measure. The reference holds until main's closing callback empties gOpen.
mrtDatabase& Database(int films) {
    auto& db = gOpen[films];
    if (!db)
        db = BenchSupport::Connect(films);
    return *db;
}

// Turns the built-in searches into SQL conditions for the bare queries, so that they select by the
// same search objects as the application's calls.
const mrtDBSearchCondition kNames(mrtDBEngine::SQLite, QString());

void BM_FillList(benchmark::State& state) {
    const int films = static_cast<int>(state.range(0));
    mrtDatabase& db = Database(films);
    const auto search = mrtDBSearchBuiltIn::TousMesFilms(true);
    mrtFilmListModel model;
    for (auto _ : state) {
        // The model is kept between passes: from the second one on, a fill replaces a list the
        // model already holds.
        model.Fill(db, kColumns, search.get(), QString(), QStringLiteral("TitreVF"), mrtDisplaySettings());
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}

// The same filling sorted on titles without their leading articles ("Le", "The"), as the preference asks.
void BM_FillListWithoutArticles(benchmark::State& state) {
    mrtDatabase& db = Database(static_cast<int>(state.range(0)));
    const auto search = mrtDBSearchBuiltIn::TousMesFilms(true);
    mrtDisplaySettings settings;
    // The only setting that differs from BM_FillList, so the gap between the two results is the
    // price of ignoring articles.
    settings.sortWithoutArticles = true;
    mrtFilmListModel model;
    for (auto _ : state) {
        model.Fill(db, kColumns, search.get(), QString(), QStringLiteral("TitreVF"), settings);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// The reading part of the filling alone (no sorting, no model).
void BM_ReadListRows(benchmark::State& state) {
    mrtDatabase& db = Database(static_cast<int>(state.range(0)));
    const auto search = mrtDBSearchBuiltIn::TousMesFilms(true);
    for (auto _ : state) {
        // Declared inside the loop so each read starts from an empty list; releasing the rows is
        // timed too.
        mrtFilmListData data;
        db.SelectAndFillList(data, kColumns, search.get(), QString(), QStringLiteral("TitreVF"),
                             mrtDisplaySettings());
        benchmark::DoNotOptimize(data.rows.size());
    }
}

void BM_FillList_BareSQL(benchmark::State& state) {
    const Bare& bare = Bare::Shared(static_cast<int>(state.range(0)));
    // The condition is built once outside the timing, but ListSQL assembles the statement's text
    // again on each pass.
    const mrtDBCondition c = kNames.Build(*mrtDBSearchBuiltIn::TousMesFilms(true));
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.Run(ListSQL(c), c.values));
}

void BM_QuickSearch(benchmark::State& state) {
    mrtDatabase& db = Database(static_cast<int>(state.range(0)));
    const auto search = mrtDBSearchBuiltIn::TousMesFilms(false);
    mrtFilmListModel model;
    for (auto _ : state) {
        // The search text has an accented letter, so the quick search is measured on more than
        // plain ASCII.
        model.Fill(db, kColumns, search.get(), QStringLiteral("ré"), QStringLiteral("TitreVF"),
                   mrtDisplaySettings());
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}

void BM_QuickSearch_BareSQL(benchmark::State& state) {
    const Bare& bare = Bare::Shared(static_cast<int>(state.range(0)));
    mrtDBCondition c = kNames.Build(*mrtDBSearchBuiltIn::TousMesFilms(false));
    // The quick search extends the view's condition, so it must come after Build. Its text and
    // column have to stay those of BM_QuickSearch, or the ratio would compare different rows.
    kNames.AppendQuickSearch(c, QStringLiteral("ré"), QStringLiteral("TitreVF"));
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.Run(ListSQL(c), c.values));
}

// Shared by the count and its bare counterpart so both go through the same four views. The vector
// owns the searches and must outlive the raw pointers passed to CountSelection.
std::vector<mrtDBSearchPtr> FixedViews(qint64 lastID) {
    return {mrtDBSearchBuiltIn::TousMesFilms(false), mrtDBSearchBuiltIn::FilmsNonVus(false),
            mrtDBSearchBuiltIn::PretsEnCours(false), mrtDBSearchBuiltIn::DerniersAjouts(lastID, true)};
}

void BM_CountFixedViews(benchmark::State& state) {
    mrtDatabase& db = Database(static_cast<int>(state.range(0)));
    const auto views = FixedViews(db.lastID);
    // One iteration counts all four views, so the reported time is for the set and not for one
    // count.
    for (auto _ : state)
        for (const auto& v : views)
            benchmark::DoNotOptimize(db.CountSelection(v.get()));
}

void BM_CountFixedViews_BareSQL(benchmark::State& state) {
    const Bare& bare = Bare::Shared(static_cast<int>(state.range(0)));
    // The last ID comes from the application's connection, which is therefore opened even for the
    // bare query.
    const auto views = FixedViews(Database(static_cast<int>(state.range(0))).lastID);
    std::vector<mrtDBCondition> conditions;
    for (const auto& v : views)
        conditions.push_back(kNames.Build(*v));
    // The where text is put straight after the table name, so it has to bring its own keyword and
    // leading space.
    for (auto _ : state)
        for (const auto& c : conditions)
            benchmark::DoNotOptimize(
                bare.Run(QStringLiteral("SELECT COUNT(*) FROM \"films\"") + c.where, c.values));
}

void BM_ReadID(benchmark::State& state) {
    const int films = static_cast<int>(state.range(0));
    mrtDatabase& db = Database(films);
    qint64 id = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.ReadID(QString::number(id), false));
        // Moves on by seven, 1, 8, 15, 22, so that successive passes ask for different films.
        // BM_ReadID_BareSQL repeats the same formula; change both together, or they no longer read
        // the same IDs.
        id = id % films + 7;
    }
}

void BM_ReadID_BareSQL(benchmark::State& state) {
    const int films = static_cast<int>(state.range(0));
    const Bare& bare = Bare::Shared(films);
    qint64 id = 1;
    for (auto _ : state) {
        // The ID is bound as a number here, while ReadID receives it as text and the conversion is
        // in its time.
        benchmark::DoNotOptimize(
            bare.Run(QStringLiteral("SELECT * FROM \"films\" WHERE \"ID\" = ? LIMIT 1"), {QVariant(id)}));
        id = id % films + 7;
    }
}

// Sorting a filled list of 50,000 rows again: by title, by a date column (by value) and by a text
// column.
void BM_SortList(benchmark::State& state) {
    mrtDatabase& db = Database(static_cast<int>(state.range(0)));
    const auto search = mrtDBSearchBuiltIn::TousMesFilms(true);
    mrtFilmListModel model;
    // Filled once before the timing; the loop then sorts these same rows again and again.
    model.Fill(db, kColumns, search.get(), QString(), QString(), mrtDisplaySettings());
    const int column = static_cast<int>(state.range(1));
    bool descending = false;
    for (auto _ : state) {
        model.sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        // The direction flips after each pass, otherwise every sort but the first would meet a
        // list already in the requested order. The time is thus a mean of ascending and descending
        // sorts.
        descending = !descending;
    }
    state.counters["rows"] = model.rowCount();
}

// The title order of a new filling, which every later sort falls back on.
void BM_TitleRanks(benchmark::State& state) {
    mrtDatabase& db = Database(static_cast<int>(state.range(0)));
    const auto search = mrtDBSearchBuiltIn::TousMesFilms(true);
    mrtFilmListData data;
    // Read once, untimed, so that the loop measures the ranking alone.
    db.SelectAndFillList(data, kColumns, search.get(), QString(), QString(), mrtDisplaySettings());
    for (auto _ : state)
        benchmark::DoNotOptimize(FilmListSort::TitleRanks(data));
}

// Every row selected and refreshed: one read of the selected films, rows rewritten, sorted again.
void BM_RefreshSelection(benchmark::State& state) {
    mrtDatabase& db = Database(static_cast<int>(state.range(0)));
    const auto search = mrtDBSearchBuiltIn::TousMesFilms(true);
    mrtFilmListModel model;
    model.Fill(db, kColumns, search.get(), QString(), QString(), mrtDisplaySettings());
    QList<qint64> ids;
    // The IDs are taken in the model's order before the loop, so each pass refreshes the same
    // selection.
    for (int r = 0; r < model.rowCount(); ++r)
        ids << model.FilmID(r);
    for (auto _ : state) {
        // UpdateRows is given this list by move, so every pass needs a newly read one.
        mrtFilmListData read;
        db.ReadListRows(ids, kColumns, mrtDisplaySettings(), read);
        benchmark::DoNotOptimize(model.UpdateRows(std::move(read)));
        // Comes after UpdateRows so that the order is worked out from the rewritten rows.
        model.Resort();
    }
}

} // namespace

// Each pair is the number of films, then the column to sort on.
BENCHMARK(BM_SortList)->Args({50000, 0})->Args({50000, 6})->Args({50000, 3})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleRanks)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillListWithoutArticles)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshSelection)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickSearch)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickSearch_BareSQL)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountFixedViews)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountFixedViews_BareSQL)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
// Reading one film is reported in microseconds, the whole-list work in milliseconds.
BENCHMARK(BM_ReadID)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadID_BareSQL)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

namespace {

// "--large" (or MAROVINTA_BENCH_LARGE=1) adds a collection of 200,000 films (made on first use) to
// the list filling and its bare read; without it the runs stay on 10,000 and 50,000 films.
void RegisterFilling(bool large) {
    // One loop registers the three fillings, so the application's times and their floor always
    // cover the same sizes.
    for (const auto& [name, run] :
         {std::pair{"BM_FillList", &BM_FillList}, std::pair{"BM_ReadListRows", &BM_ReadListRows},
          std::pair{"BM_FillList_BareSQL", &BM_FillList_BareSQL}}) {
        auto* b = benchmark::RegisterBenchmark(name, run)->Arg(10000)->Arg(50000);
        // Arg adds a size to the benchmark already registered, so the large one joins the two
        // others under the same name.
        if (large)
            b->Arg(200000);
        b->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before ExecuterBenchmarks, since a benchmark registered after the run would not
    // be part of it. The ones declared with BENCHMARK are registered earlier, during static
    // initialisation.
    RegisterFilling(GrandesVariantes(argc, argv));
    // Without this callback, gOpen would keep its connections until static destruction, after main
    // has returned.
    return ExecuterBenchmarks(argc, argv, [] { gOpen.clear(); });
}

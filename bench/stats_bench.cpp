// The statistics on generated SQLite collections: a chart's count and the totals, each beside the
// bare sqlite3 query that reads the same column (the floor for the ratio); the window's charts, the
// first of which opens its thread's connection, beside the bare query of the genre on a handle set
// as that connection is.
#include "BenchMain.h"
#include "BenchSupport.h"
#include "FilmCollectionGenerator.h"

#include "core/TravailFond.h"
#include "stats/BaseStatistiques.h"
#include "stats/CalculAchatVente.h"
#include "stats/CalculStatistiques.h"
#include "stats/Taches.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

std::map<int, std::unique_ptr<BaseStatistiques>> gOpen;

BaseStatistiques& Base(benchmark::State& state, int films) {
    auto& b = gOpen[films];
    if (!b) {
        b = std::make_unique<BaseStatistiques>();
        b->ConnectDatabase(QStringLiteral("LocalSQL"), FilmCollectionGenerator::CollectionPath(films), {}, 0,
                           {}, {}, {}, {});
        if (b->errorCode() != 0)
            state.SkipWithError(b->errorMessage().toStdString().c_str());
    }
    return *b;
}

const char* const kTypes[] = {"Genre", "Durée", "Année", "Emprunteur"};
const char* const kBare[] = {
    "SELECT Genre FROM films",
    "SELECT Duree FROM films",
    "SELECT Annee FROM films",
    "SELECT e.Emprunteur FROM films AS f JOIN emprunteurs AS e ON e.IDFilm = f.ID",
};

// Args: films, type (index in kTypes).
void BM_Categories(benchmark::State& state) {
    const int films = int(state.range(0));
    BaseStatistiques& base = Base(state, films);
    const OptionsStatistiques options{QString::fromUtf8(kTypes[state.range(1)]), true, false,
                                      QStringLiteral("€")};
    const std::atomic<bool> arret{false};
    qint64 categories = 0;
    for (auto _ : state) {
        const ResultatCategories r = CalculStatistiques(base, options, arret, {});
        categories = r.nombreElement;
        benchmark::DoNotOptimize(r.entrees.data());
    }
    state.counters["categories"] = double(categories);
    state.SetLabel(kTypes[state.range(1)]);
}

void BM_Categories_BareSQL(benchmark::State& state) {
    const BenchSupport::BareSQLite& bare = BenchSupport::BareSQLite::Shared(int(state.range(0)));
    const QString sql = QString::fromUtf8(kBare[state.range(1)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.Run(sql, {}));
    state.SetLabel(kTypes[state.range(1)]);
}

void BM_Totaux(benchmark::State& state) {
    BaseStatistiques& base = Base(state, int(state.range(0)));
    for (auto _ : state) {
        const std::optional<TextesAchatVente> t = CalculAchatVente(base, FormatMonnaie(), {});
        benchmark::DoNotOptimize(t->sCoutTotal.size());
    }
}

void BM_Totaux_BareSQL(benchmark::State& state) {
    const BenchSupport::BareSQLite& bare = BenchSupport::BareSQLite::Shared(int(state.range(0)));
    const QString sql = QStringLiteral("SELECT EntreePrix, NombreSupport, Sortie, SortiePrix FROM films");
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.Run(sql, {}));
}

// The window's job: on the window's thread, the first chart opens the thread's connection (the
// program's main connection checked the films table already); the next ones reuse it. The time runs
// from the job's start to its end, which this thread awaits asleep.
void BM_TacheGenre(benchmark::State& state) {
    const std::shared_ptr<mrtDatabase> principale = BenchSupport::Connect(int(state.range(0)));
    ParametresConnexion connexion;
    connexion.type = QStringLiteral("LocalSQL");
    connexion.fichier = FilmCollectionGenerator::CollectionPath(int(state.range(0)));
    const OptionsStatistiques options{QStringLiteral("Genre"), true, false, QStringLiteral("€")};
    const bool premier = state.range(1) == 0;
    TravailFond fenetre;
    qint64 n = 0;
    const auto tache = [&](const std::atomic<bool>& arret) {
        n = TacheStatistiques(connexion, options, arret, {}).nombreElement;
    };
    // The job is left to finish, never asked to stop, as the window does; this thread sleeps until
    // it has returned, so the worker keeps a core of its own.
    const auto executer = [&](TravailFond& t) {
        t.Demarrer(tache);
        t.Attendre();
    };
    if (!premier)
        executer(fenetre);
    for (auto _ : state) {
        if (premier) {
            // The window's thread exists from the window's opening, and its connection closes when
            // the window does: neither is part of the first chart.
            state.PauseTiming();
            auto nouvelle = std::make_unique<TravailFond>();
            state.ResumeTiming();
            executer(*nouvelle);
            state.PauseTiming();
            nouvelle.reset();
            state.ResumeTiming();
        } else {
            executer(fenetre);
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetLabel(premier ? "first chart" : "next chart");
}
BENCHMARK(BM_TacheGenre)->ArgsProduct({{10000, 50000}, {0, 1}})->Unit(benchmark::kMillisecond);

// The floor of the window's charts: the genre read bare on a handle set as the window thread's
// connection (the program's page cache, the file read through a memory map), opened once.
void BM_TacheGenre_BareSQL(benchmark::State& state) {
    const BenchSupport::BareSQLite& bare = BenchSupport::BareSQLite::SharedMapped(int(state.range(0)));
    const QString sql = QString::fromUtf8(kBare[0]);
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.Run(sql, {}));
}
BENCHMARK(BM_TacheGenre_BareSQL)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same floor for the films the chart counts: the genre of the films whose note is at most 99 or
// none, taken-out films left out, in ID order, as the window's first chart selects them.
void BM_TacheGenre_BareSQLSelection(benchmark::State& state) {
    const BenchSupport::BareSQLite& bare = BenchSupport::BareSQLite::SharedMapped(int(state.range(0)));
    const QString sql = QStringLiteral("SELECT Genre FROM films WHERE (Note IS NULL OR Note <= 99) AND "
                                       "(Sortie IS NULL OR Sortie NOT LIKE 'OUI') ORDER BY ID");
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.Run(sql, {}));
}
BENCHMARK(BM_TacheGenre_BareSQLSelection)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void Arguments(benchmark::internal::Benchmark* b) {
    for (int films : {10000, 50000})
        for (int type = 0; type < 4; ++type)
            b->Args({films, type});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Categories)->Apply(Arguments);
BENCHMARK(BM_Categories_BareSQL)->Apply(Arguments);
BENCHMARK(BM_Totaux)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Totaux_BareSQL)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return ExecuterBenchmarks(argc, argv, [] { gOpen.clear(); });
}

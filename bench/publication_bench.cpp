// The publishing comparison on generated SQLite collections: the chosen films' IDs and update stamps
// read in one query and compared with the site's list, beside the bare sqlite3 read of those columns.
#include "BenchMain.h"
#include "BenchSupport.h"

#include "db/mrtDatabase.h"
#include "publication/ComparaisonPublication.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The site's list: every other film with its stamp, a tenth with another stamp, and films it alone holds.
Publication::FilmsDistants listeDuSite(mrtDatabase& base) {
    Publication::FilmsDistants site;
    const auto locaux = Publication::LireEmpreintes(base, nullptr);
    for (qsizetype i = 0; locaux && i < locaux->size(); i += 2)
        site.append({QString::number(locaux->at(i).first),
                     i % 10 == 0 ? QStringLiteral("2000-01-01 00:00:00") : locaux->at(i).second});
    for (int i = 0; i < 100; ++i)
        site.append({QString::number(10000000 + i), QStringLiteral("2000-01-01 00:00:00")});
    return site;
}

void BM_Comparaison(benchmark::State& state) {
    const std::shared_ptr<mrtDatabase> base = BenchSupport::Connect(int(state.range(0)));
    const Publication::FilmsDistants site = listeDuSite(*base);
    Publication::ResultatComparaison r;
    for (auto _ : state) {
        const auto locaux = Publication::LireEmpreintes(*base, nullptr);
        if (!locaux) {
            state.SkipWithError("read failed");
            break;
        }
        r = Publication::Comparer(*locaux, site, false);
        benchmark::DoNotOptimize(r.file.data());
    }
    state.counters["add"] = r.ajouts;
    state.counters["update"] = r.misesAJour;
    state.counters["remove"] = r.suppressions;
    state.counters["uptodate"] = r.aJour;
}

void BM_Comparaison_BareSQL(benchmark::State& state) {
    const BenchSupport::BareSQLite& bare = BenchSupport::BareSQLite::Shared(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.Run(QStringLiteral("SELECT ID, DateHeureMAJ FROM films"), {}));
}

BENCHMARK(BM_Comparaison)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Comparaison_BareSQL)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return ExecuterBenchmarks(argc, argv);
}

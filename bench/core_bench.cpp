#include "BenchMain.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"

#include <QCoreApplication>
#include <QLocale>
#include <benchmark/benchmark.h>

// Texts are looked up each time a cell or a message is drawn: the lookup must stay cheap.
static void BM_LookupFrench(benchmark::State& state) {
    QLocale::setDefault(QLocale(QLocale::French));
    for (auto _ : state)
        benchmark::DoNotOptimize(lsCommuns::kCompteursBarreEtat());
}
BENCHMARK(BM_LookupFrench);

static void BM_LibelleDynamique(benchmark::State& state) {
    const QString modele = QStringLiteral("%1 movie(s) in list - %2 movie(s) in database");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Commun::LibelleDynamique(modele, QStringLiteral("12"), QStringLiteral("340")));
}
BENCHMARK(BM_LibelleDynamique);

int main(int argc, char** argv) {
    return ExecuterBenchmarks<QCoreApplication>(argc, argv);
}

#include "BenchMain.h"
#include "core/Commun.h"
#include "core/XmlBorne.h"
#include "core/lsCommuns.h"

#include <QCoreApplication>
#include <QDomDocument>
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

// A document nested far deeper than any real one (a hostile NFO, version file or settings file) is
// refused from its first elements, whatever its length; a long, shallow one of the NFO cap is read.
static void BM_XmlBorneProfond(benchmark::State& state) {
    const int niveaux = int(state.range(0));
    const QByteArray donnees =
        "<movie>" + QByteArray("<a>").repeated(niveaux) + QByteArray("</a>").repeated(niveaux) + "</movie>";
    for (auto _ : state) {
        QDomDocument doc;
        benchmark::DoNotOptimize(XmlBorne::Charger(doc, donnees));
    }
}
BENCHMARK(BM_XmlBorneProfond)->Arg(100000)->Arg(600000)->Unit(benchmark::kMicrosecond);

static void BM_XmlBorneLongueDe4Mo(benchmark::State& state) {
    const QByteArray donnees =
        "<movie>" +
        QByteArray("<actor><name>Un acteur</name><role>Un role</role></actor>\n").repeated(70000) +
        "</movie>";
    for (auto _ : state) {
        QDomDocument doc;
        benchmark::DoNotOptimize(XmlBorne::Charger(doc, donnees));
    }
}
BENCHMARK(BM_XmlBorneLongueDe4Mo)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return ExecuterBenchmarks<QCoreApplication>(argc, argv);
}

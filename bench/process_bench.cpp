// A job that posts 100,000 messages: the interface thread's share of a tick (the queue taken, the
// rows added as one batch, the list repainted), beside a bare append of the same strings to a
// QStringList. The worker's share (posting under the queue's mutex) is measured apart.
#include "BenchMain.h"
#include "process/FileProcess.h"
#include "process/ModeleMessagesProcess.h"
#include "process/ProcessIcons.h"
#include "process/gui/LBProcess.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The job's size, shared by all four benchmarks: it fixes how many strings are generated, how many
// messages each pass posts or appends, and the second argument of the list benchmark.
constexpr int kMessages = 100000;

// Built on the first call and kept for the whole run. Both %1 marks take the same number, so entry
// 7 reads "Film 7 imported: The Title Of Film Number 7".
const QStringList& textes() {
    static const QStringList t = [] {
        QStringList l;
        l.reserve(kMessages);
        for (int i = 0; i < kMessages; ++i)
            l << QStringLiteral("Film %1 imported: The Title Of Film Number %1").arg(i);
        return l;
    }();
    return t;
}

void remplir(FileProcess& file) {
    const QStringList& t = textes();
    // The second argument cycles through 0 to 4, so a full queue carries 20,000 messages of each
    // value.
    for (int i = 0; i < kMessages; ++i)
        file.Ajouter(t[i], i % 5);
}

void BM_AppendQStringList(benchmark::State& state) {
    // Fetched ahead of the loop, so generating the strings stays out of the timing. Each append
    // then shares the string's data instead of copying its characters, and the list's growth is
    // counted since nothing is reserved.
    const QStringList& t = textes();
    for (auto _ : state) {
        QStringList liste;
        for (const QString& s : t)
            liste.append(s);
        benchmark::DoNotOptimize(liste.size());
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

void BM_TickModel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FileProcess file;
        remplir(file);
        auto modele = std::make_unique<ModeleMessagesProcess>();
        modele->AddLine(QStringLiteral("Starting"), Process::Info);
        state.ResumeTiming();
        modele->AjouterLignes(file.Retirer());
        benchmark::DoNotOptimize(modele->rowCount());
        state.PauseTiming();
        // Destroyed while the clock is stopped; otherwise freeing the model and its rows would
        // count as part of the tick.
        modele.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

void BM_TickShownList(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FileProcess file;
        remplir(file);
        auto liste = std::make_unique<LBProcess>();
        liste->resize(810, 136);
        // A hidden widget ignores repaint(), so without this the timed repaint would measure
        // nothing.
        liste->show();
        liste->AddLine(QStringLiteral("Starting"), Process::Info);
        if (state.range(0) > 0) {
            FileProcess avant;
            remplir(avant);
            liste->AjouterLignes(avant.Retirer());
        }
        liste->viewport()->repaint();
        state.ResumeTiming();
        liste->AjouterLignes(file.Retirer());
        // repaint() paints before it returns, whereas update() would leave the painting to an
        // event loop that doesn't run here.
        liste->viewport()->repaint();
        benchmark::DoNotOptimize(liste->model()->rowCount());
        state.PauseTiming();
        liste.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

void BM_JobPosting(benchmark::State& state) {
    for (auto _ : state) {
        FileProcess file;
        remplir(file);
        benchmark::DoNotOptimize(file.EnAttente());
        state.PauseTiming();
        { FileProcess vide; }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

} // namespace

BENCHMARK(BM_AppendQStringList)->Unit(benchmark::kMillisecond);
// With a fixed count, the library doesn't search for one from the timed part alone, which leaves
// out the filling of the queue done before each tick.
BENCHMARK(BM_TickModel)->Unit(benchmark::kMillisecond)->Iterations(50);
// The list already shows no row, or the 100,000 of an earlier tick.
BENCHMARK(BM_TickShownList)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(kMessages);
BENCHMARK(BM_JobPosting)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return ExecuterBenchmarks<QApplication>(argc, argv);
}

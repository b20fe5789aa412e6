// The cover window's redraws: 100 option changes through the window at the preview scale (each
// marks the settings and redraws the cover into the picture made at the last geometry change),
// beside the same 100 drawings into one reused picture, the floor for the ratio.
#include "BenchMain.h"

#include "db/mrtDBRecord.h"
#include "jaquettes/DessinJaquette.h"
#include "jaquettes/gui/WJaquette.h"

#include <QApplication>
#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kChangements = 100;

std::unique_ptr<WJaquette> fenetre() {
    WJaquette::Services s;
    auto film = std::make_shared<mrtDBRecord>();
    film->SetValue(QStringLiteral("TitreVF"), QStringLiteral("Le Film"));
    s.selection = {1};
    s.lireFilm = [film](qint64) { return film; };
    s.bip = [] {};
    auto w = std::make_unique<WJaquette>(std::move(s));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->Event_Open();
    return w;
}

void BM_ChangementsOptionsFenetre(benchmark::State& state) {
    auto w = fenetre();
    QCheckBox* genre = w->C<QCheckBox>(QStringLiteral("CBRectoGenre"));
    for (auto _ : state) {
        for (int i = 0; i < kChangements; ++i)
            genre->toggle();
        benchmark::DoNotOptimize(w->jaquette.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kChangements);
}

void BM_RedessinsImageReutilisee(benchmark::State& state) {
    auto w = fenetre();
    const CoverSettings reglages = w->Reglages();
    const GeometrieJaquette g = w->geometrie;
    QImage image(static_cast<int>(g.largeur), static_cast<int>(g.hauteur), QImage::Format_RGB32);
    mrtDBRecord film;
    for (auto _ : state) {
        for (int i = 0; i < kChangements; ++i)
            DessineJaquette(image, g, reglages, film, w->Echelle);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kChangements);
}

BENCHMARK(BM_ChangementsOptionsFenetre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedessinsImageReutilisee)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return ExecuterBenchmarks<QApplication>(argc, argv);
}

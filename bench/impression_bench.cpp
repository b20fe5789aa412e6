// The print engine on generated SQLite collections: the gathering and ordering of a film list beside
// the bare sqlite3 read of the same columns (the floor for the ratio), a whole list into a PDF file,
// and the last page of a catalogue, whose earlier pages decode no poster.
#include "BenchMain.h"
#include "BenchSupport.h"
#include "FilmCollectionGenerator.h"

#include "core/RapportErreurs.h"
#include "db/ParametresConnexion.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "impression/ContenuImpression.h"
#include "impression/Impression.h"
#include "impression/PrintSurface.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

ParametresConnexion connexion(int films) {
    ParametresConnexion c;
    c.type = QStringLiteral("LocalSQL");
    c.fichier = FilmCollectionGenerator::CollectionPath(films);
    return c;
}

RapportErreursFonctions gMuet({}, {});

// The page faults of the process so far that read no file.
long FautesDePage() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

void BM_Rassembler(benchmark::State& state) {
    const std::shared_ptr<mrtDatabase> base = BenchSupport::Connect(int(state.range(0)));
    OptionsImpression o;
    o.recherche = nullptr; // every film
    const ReglagesImpression r;
    qsizetype lignes = 0;
    const long fautes = FautesDePage();
    for (auto _ : state) {
        const ContenuImpression c = RassemblementImpression::Rassembler(*base, o, r, gMuet);
        lignes = c.table.NombreLignes();
        benchmark::DoNotOptimize(c.films.Nombre());
    }
    state.counters["lignes"] = double(lignes);
    // The pages that the gatherings' memory took from the system, a gathering.
    state.counters["fautes"] =
        benchmark::Counter(double(FautesDePage() - fautes), benchmark::Counter::kAvgIterations);
}

// The gathering alone, then the ordering alone of the rows it read.
void BM_Lire(benchmark::State& state) {
    const std::shared_ptr<mrtDatabase> base = BenchSupport::Connect(int(state.range(0)));
    const OptionsImpression o;
    const ReglagesImpression r;
    for (auto _ : state)
        benchmark::DoNotOptimize(RassemblementImpression::Lire(*base, o, r, gMuet).table.NombreLignes());
}

void BM_Trier(benchmark::State& state) {
    const std::shared_ptr<mrtDatabase> base = BenchSupport::Connect(int(state.range(0)));
    const OptionsImpression o;
    const ReglagesImpression r;
    const ContenuImpression lu = RassemblementImpression::Lire(*base, o, r, gMuet);
    for (auto _ : state) {
        TableTri t = lu.table;
        t.Trier(1, 1);
        benchmark::DoNotOptimize(t.NombreLignes());
    }
}

// The list read of the database alone, which the gathering starts with.
void BM_LectureListe(benchmark::State& state) {
    const std::shared_ptr<mrtDatabase> base = BenchSupport::Connect(int(state.range(0)));
    const OptionsImpression o;
    const ReglagesImpression r;
    const QStringList colonnes = RassemblementImpression::ColonnesLues(o);
    mrtDBSearch recherche;
    const mrtDBSearch* choisie = RassemblementImpression::RechercheChoisie(o, r, recherche);
    mrtDisplaySettings affichage;
    affichage.sortWithoutArticles = r.triSansArticles; // what the read's sort key depends on
    for (auto _ : state) {
        mrtFilmListData lus;
        benchmark::DoNotOptimize(
            base->SelectAndFillList(lus, colonnes, choisie, QString(), QString(), affichage));
    }
}

void BM_Rassembler_BareSQL(benchmark::State& state) {
    const BenchSupport::BareSQLite& bare = BenchSupport::BareSQLite::Shared(int(state.range(0)));
    // What the list reading selects for the default template, sorted by title and genre.
    const QString sql =
        QStringLiteral("SELECT ID, TitreVF, Sortie, PretEnCours, FilmVu, Genre, Duree, Support "
                       "FROM films WHERE (Sortie IS NULL OR Sortie NOT LIKE 'OUI')");
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.Run(sql, {}));
}

// Args: films, layout (0 list, 1 catalogue), first page (0: all).
void BM_ImprimerPdf(benchmark::State& state) {
    const int films = int(state.range(0));
    const ParametresConnexion c = connexion(films);
    QTemporaryDir dossier;
    OptionsImpression o;
    if (state.range(1) == 1)
        o.disposition = ModelesImpression::Disposition::Catalogue;
    PlageImpression plage;
    if (state.range(2) > 0)
        plage.premiere = int(state.range(2));
    const ReglagesImpression r;
    for (auto _ : state) {
        // As the print window does: the rows gathered and a range's pages counted before the job begins.
        Impression::Tirage tirage(c, o, r, gMuet);
        QPdfWriter pdf(dossier.filePath(QStringLiteral("liste.pdf")));
        pdf.setResolution(600);
        {
            SurfaceMesure mesure(pdf);
            benchmark::DoNotOptimize(tirage.PlageVide(mesure, plage));
        }
        std::unique_ptr<SurfacePeintre> surface = SurfacePeintre::Sur(pdf);
        benchmark::DoNotOptimize(tirage.Imprimer(*surface, plage, 1, gMuet));
        surface->Terminer();
    }
    state.SetLabel(state.range(1) == 1 ? "catalogue" : "liste");
}

BENCHMARK(BM_Rassembler)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lire)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Trier)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LectureListe)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rassembler_BareSQL)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
// A whole list, and the last pages of a catalogue (10,000 films at 80 points: about 1,100 pages).
BENCHMARK(BM_ImprimerPdf)
    ->Args({10000, 0, 0})
    ->Args({10000, 1, 1100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return ExecuterBenchmarks(argc, argv);
}

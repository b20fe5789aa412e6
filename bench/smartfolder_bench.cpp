// A five-criterion saved search, built from criterion rows as the editor builds it, filling the film
// list of generated SQLite collections, beside the bare sqlite3 query of the same condition.
#include "BenchMain.h"
#include "BenchSupport.h"

#include "db/mrtDBSearch.h"
#include "db/mrtDBSearchCondition.h"
#include "db/mrtDatabase.h"
#include "filmlist/mrtFilmListModel.h"
#include "smartfolder/ChampsCritere.h"
#include "smartfolder/CritereLigne.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <map>

namespace {

using namespace ChampsCritere;

// Connections shared by the runs, keyed by film count. Database opens one on first demand, and the
// callback main hands to ExecuterBenchmarks empties the map.
std::map<int, std::shared_ptr<mrtDatabase>> gOpen;

mrtDatabase& Database(int films) {
    // For a size not seen yet, operator[] inserts an empty pointer. Since db is a reference into
    // the map, the assignment below stores the connection for later calls.
    auto& db = gOpen[films];
    if (!db)
        db = BenchSupport::Connect(films);
    return *db;
}

// Fills one editor row. The operator goes only into the slot of its own page, while v1 goes into
// texte, valeur and debut alike, so it is there whichever value page is chosen. "Est entre" with
// "80" and "180" gives debut 80 and fin 180.
EtatLigne Ligne(const char* colonne, int pageOperateur, const char* operateur, int pageValeurs,
                const char* v1, const char* v2 = "") {
    EtatLigne e;
    e.colonne = QString::fromLatin1(colonne);
    e.pageOperateur = pageOperateur;
    e.operateurs[static_cast<std::size_t>(pageOperateur)] = QString::fromUtf8(operateur);
    e.pageValeurs = pageValeurs;
    e.texte = e.valeur = e.debut = QString::fromUtf8(v1);
    e.fin = QString::fromUtf8(v2);
    return e;
}

// Titles with an "e", from 1960 on, 80 to 180 minutes, bought since 2001, not horror films.
const mrtDBSearch& CinqCriteres() {
    // The lambda runs on the first call only, and later calls return the same object.
    static const mrtDBSearch recherche = [] {
        mrtDBSearch s;
        const EtatLigne lignes[] = {
            Ligne("TitreVF", kPageTexte, "Contient", kValeurTexte, "e"),
            Ligne("Annee", kPageNombre, "Est plus grand que", kValeurUnique, "1960"),
            Ligne("Duree", kPageNombre, "Est entre", kValeurIntervalle, "80", "180"),
            Ligne("EntreeDate", kPageNombre, "Est plus grand que", kValeurUnique, "01/01/2001"),
            Ligne("Genre", kPageTexte, "Ne contient pas", kValeurTexte, "Horreur"),
        };
        for (const EtatLigne& l : lignes) {
            // The pattern has to match how the date row is typed: "01/01/2001" is day, month,
            // year.
            const Critere c = CritereDeLigne(l, QStringLiteral("JJ/MM/AAAA"));
            s.AddCriteria(c.type, c.colonne, c.operateur, c.valeur1, c.valeur2);
        }
        return s;
    }();
    return recherche;
}

// The model outlives the iterations, so each Fill after the first works on a model already used.
void BM_SmartSearchFill(benchmark::State& state) {
    mrtDatabase& db = Database(static_cast<int>(state.range(0)));
    mrtFilmListModel model;
    for (auto _ : state) {
        model.Fill(db, BenchSupport::ListColumns(), &CinqCriteres(), QString(), QStringLiteral("TitreVF"),
                   mrtDisplaySettings());
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}

void BM_SmartSearch_BareSQL(benchmark::State& state) {
    const BenchSupport::BareSQLite& bare = BenchSupport::BareSQLite::Shared(static_cast<int>(state.range(0)));
    // The condition is built once, before the timing. ListSQL still assembles its text in each
    // iteration.
    const mrtDBCondition c = mrtDBSearchCondition(mrtDBEngine::SQLite, QString()).Build(CinqCriteres());
    if (c.refused) {
        // SkipWithError only flags the run, so the return is needed to keep the loop from
        // starting.
        state.SkipWithError("a criterion was refused");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.Run(BenchSupport::ListSQL(c), c.values));
}

} // namespace

BENCHMARK(BM_SmartSearchFill)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmartSearch_BareSQL)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return ExecuterBenchmarks(argc, argv, [] { gOpen.clear(); });
}

// The export on generated SQLite collections: the films XML and CSV files of the whole collection,
// each beside the floor it is held to: a bare sqlite3 read of the same rows plus writing the same
// bytes to a file. Both write a new file each time, as an export does in its own dated folder.
#include "BenchMain.h"
#include "BenchSupport.h"
#include "FilmCollectionGenerator.h"

#include "db/FilmRow.h"
#include "db/mrtDatabase.h"
#include "export/ExportFilms.h"
#include "process/RapportTravail.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

class RapportMuet : public RapportTravail {
public:
    void Message(const QString&, int) override {}
    void Progression(qint64, qint64, const QString&) override {}
    bool ArretDemande() const override { return false; }
};

// The calling thread's processor time: a tick's own work, whatever else the machine runs.
double TempsProcesseurMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

ParametresExport Parametres(int format, const QString& dossier) {
    ParametresExport p;
    p.etape = format == 1 ? ParametresExport::XML : ParametresExport::CSV;
    p.dossier = dossier;
    p.fichierFilms = format == 1 ? QStringLiteral("films.xml") : QStringLiteral("films.csv");
    p.csv.encodage = EncodageCSV::WindowsANSI;
    return p;
}

// Args: films, format (1 XML, 2 CSV).
void BM_Export(benchmark::State& state) {
    const int films = int(state.range(0));
    std::shared_ptr<mrtDatabase> base = BenchSupport::Connect(films);
    QTemporaryDir dossier;
    const ParametresExport p = Parametres(int(state.range(1)), dossier.path());
    RapportMuet rapport;
    qint64 ecrits = 0;
    const QString fichier = QDir(dossier.path()).filePath(p.fichierFilms);
    for (auto _ : state) {
        // Each run writes a new file, as the export window does in its dated folder.
        state.PauseTiming();
        QFile::remove(fichier);
        state.ResumeTiming();
        const ResultatExport r = ExporterFilms(p, *base, rapport);
        ecrits = r.films;
    }
    state.counters["films"] = double(ecrits);
    state.counters["bytes"] = double(QFileInfo(fichier).size());
    state.SetLabel(state.range(1) == 1 ? "XML" : "CSV");
}

// The same rows read bare, and the same bytes as the export's file written.
void BM_Export_BareReadWrite(benchmark::State& state) {
    const int films = int(state.range(0));
    std::shared_ptr<mrtDatabase> base = BenchSupport::Connect(films);
    QTemporaryDir dossier;
    const ParametresExport p = Parametres(int(state.range(1)), dossier.path());
    RapportMuet rapport;
    ExporterFilms(p, *base, rapport);
    QFile fait(QDir(dossier.path()).filePath(p.fichierFilms));
    fait.open(QIODevice::ReadOnly);
    const QByteArray octets = fait.readAll();
    const BenchSupport::BareSQLite bare(films);
    const QString sql = QStringLiteral(
        "SELECT ID, DateHeureMAJ, TitreVF, TitreVO, Genre, Pays, Annee, Duree, Note, Synopsis, Acteurs, "
        "Realisateurs, Commentaires, Support, NombreSupport, Edition, Zone, Langues, SousTitres, Audio, "
        "Bonus, "
        "EntreeType, EntreeSource, EntreeDate, EntreePrix, Sortie, SortieType, SortieDestinataire, "
        "SortieDate, "
        "SortiePrix, PretEnCours, FilmVu, Reference, BAChemin, BAType, MediaChemin, MediaType FROM films");
    const QString cible = QDir(dossier.path()).filePath(QStringLiteral("copie"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(cible);
        state.ResumeTiming();
        benchmark::DoNotOptimize(bare.Run(sql, {}));
        QFile f(cible);
        f.open(QIODevice::WriteOnly);
        // Written in pieces of the size a buffered device hands the system.
        for (qsizetype i = 0; i < octets.size(); i += 16384)
            f.write(octets.constData() + i, qMin<qsizetype>(16384, octets.size() - i));
        f.close();
    }
    state.counters["bytes"] = double(octets.size());
    state.SetLabel(state.range(1) == 1 ? "XML" : "CSV");
}

// The chunked read alone, every film of the collection.
void BM_LectureParLots(benchmark::State& state) {
    std::shared_ptr<mrtDatabase> base = BenchSupport::Connect(int(state.range(0)));
    base->SelectID(nullptr);
    const QList<qint64> ids = base->IDList();
    qint64 n = 0;
    for (auto _ : state) {
        for (qsizetype i = 0; i < ids.size(); i += 250)
            base->ReadFilmsChunk(ids.mid(i, 250), false,
                                 [&n](qint64, const mrtDBRecord* f) { n += f != nullptr; });
    }
    benchmark::DoNotOptimize(n);
}

// The same read in the export's light form: the columns as UTF-8 texts, no record filled.
void BM_LectureTextesParLots(benchmark::State& state) {
    std::shared_ptr<mrtDatabase> base = BenchSupport::Connect(int(state.range(0)));
    base->SelectID(nullptr);
    const QList<qint64> ids = base->IDList();
    qint64 n = 0;
    for (auto _ : state) {
        for (qsizetype i = 0; i < ids.size(); i += 250)
            base->ReadFilmTextsChunk(ids.mid(i, 250), false,
                                     [&n](const mrtDatabase::FilmTexts& f, const QImage&) {
                                         for (qsizetype c = 0; c < FilmRow::Columns().size(); ++c)
                                             n += f.Text(c).size();
                                     });
    }
    benchmark::DoNotOptimize(n);
}

// The whole collection as XML with loans and posters: the export window's run (args: films, 0) or
// the legacy window's full backup, a slice of about 30 ms per tick (args: films, 1); the longest tick
// is reported.
void BM_SauvegardeXML(benchmark::State& state) {
    std::shared_ptr<mrtDatabase> base = BenchSupport::Connect(int(state.range(0)));
    const bool parTranches = state.range(1) == 1;
    QTemporaryDir dossier;
    ParametresExport p;
    p.etape = ParametresExport::XML;
    p.dossier = dossier.path();
    p.fichierFilms = QStringLiteral("films.xml");
    p.fichierEmprunts = QStringLiteral("emprunts.xml");
    p.dossierAffiches = QStringLiteral("affiches");
    if (parTranches) {
        p.elementFilm = QStringLiteral("Film");
        p.tailleLot = 5;
        p.messageArret = false;
    }
    RapportMuet rapport;
    qint64 films = 0;
    double plusLongue = 0;
    double plusLongueCpu = 0;
    for (auto _ : state) {
        if (!parTranches) {
            films = ExporterFilms(p, *base, rapport).films;
            continue;
        }
        ExportEnCours run(p, *base, rapport);
        run.Preparer();
        QElapsedTimer tick;
        while (!run.Fini()) {
            tick.start();
            const double cpu = TempsProcesseurMs();
            run.Tranche(30);
            plusLongue = std::max(plusLongue, double(tick.nsecsElapsed()) / 1e6);
            plusLongueCpu = std::max(plusLongueCpu, TempsProcesseurMs() - cpu);
        }
        films = run.Terminer().films;
    }
    state.counters["films"] = double(films);
    if (parTranches)
        state.counters["longest_tick_ms"] = plusLongue;
    if (parTranches)
        state.counters["longest_tick_cpu_ms"] = plusLongueCpu;
    state.SetLabel(parTranches ? "legacy backup, slices" : "export window");
}

} // namespace

BENCHMARK(BM_SauvegardeXML)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LectureParLots)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LectureTextesParLots)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->Args({10000, 1})->Args({10000, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export_BareReadWrite)->Args({10000, 1})->Args({10000, 2})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return ExecuterBenchmarks(argc, argv);
}

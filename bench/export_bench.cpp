// The export on generated SQLite collections: the films XML and CSV files of the whole collection,
// each beside the floor it is held to: a bare sqlite3 read of the same rows plus writing the same
// bytes to a file.
#include "BenchMain.h"
#include "BenchSupport.h"
#include "FilmCollectionGenerator.h"

#include "db/mrtDatabase.h"
#include "export/ExportFilms.h"
#include "process/RapportTravail.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class RapportMuet : public RapportTravail {
public:
    void Message(const QString&, int) override {}
    void Progression(qint64, qint64, const QString&) override {}
    bool ArretDemande() const override { return false; }
};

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
    for (auto _ : state) {
        const ResultatExport r = ExporterFilms(p, *base, rapport);
        ecrits = r.films;
    }
    state.counters["films"] = double(ecrits);
    state.counters["bytes"] = double(QFileInfo(QDir(dossier.path()).filePath(p.fichierFilms)).size());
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

} // namespace

BENCHMARK(BM_LectureParLots)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->Args({10000, 1})->Args({10000, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export_BareReadWrite)->Args({10000, 1})->Args({10000, 2})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return ExecuterBenchmarks(argc, argv);
}

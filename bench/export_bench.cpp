// The export on generated SQLite collections: the films XML and CSV files of the whole collection,
// each beside the floor it is held to: a bare sqlite3 read of the same rows written out in the same
// format without escaping. Both write a new file each time, as an export does in its own dated folder.
#include "BenchCommun.h"
#include "BenchMain.h"
#include "BenchSupport.h"
#include "FilmCollectionGenerator.h"

#include "db/FilmRow.h"
#include "db/SQLiteNatif.h"
#include "db/mrtDatabase.h"
#include "export/ExportFilms.h"
#include "process/RapportTravail.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <charconv>
#include <ctime>
#include <sqlite3.h>

namespace {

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

// The floor of an export: the same rows read bare, each column's text written as it comes between
// the tags (XML) or quotes (CSV) of its format (numbers by std::to_chars), in pieces of 64 KiB, into a
// new file. Nothing of an
// export's own file is read: its sync could still be running when the timing starts.
void BM_Export_BareReadWrite(benchmark::State& state) {
    const int films = int(state.range(0));
    const bool xml = state.range(1) == 1;
    QTemporaryDir dossier;
    QByteArrayList noms;
    for (const QString& c : ColonnesExportFilms())
        noms << c.toLatin1();
    const QByteArray sql = "SELECT " + noms.join(", ") + " FROM films";
    QByteArrayList avant, apres; // the bytes around each column's text
    for (const QByteArray& n : std::as_const(noms)) {
        avant << (xml ? "    <" + n + '>' : QByteArray("\""));
        apres << (xml ? "</" + n + ">\n" : QByteArray("\","));
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(FilmCollectionGenerator::CollectionPath(films).toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    SQLiteNatif::CacheLecture(db);
    const QString cible =
        QDir(dossier.path()).filePath(xml ? QStringLiteral("films.xml") : QStringLiteral("films.csv"));
    qint64 octets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(cible);
        state.ResumeTiming();
        QFile f(cible);
        if (!f.open(QIODevice::WriteOnly))
            state.SkipWithError("the file could not be written");
        QByteArray tampon;
        tampon.reserve(1 << 17);
        octets = 0;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (xml)
                tampon += "  <Film>\n";
            for (int c = 0; c < int(noms.size()); ++c) {
                tampon += avant[c];
                // Each value as it is stored: numbers written by std::to_chars, texts as they are.
                char nombre[32];
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    tampon.append(
                        nombre,
                        std::to_chars(nombre, nombre + sizeof nombre, sqlite3_column_int64(st, c)).ptr -
                            nombre);
                    break;
                case SQLITE_FLOAT:
                    tampon.append(
                        nombre,
                        std::to_chars(nombre, nombre + sizeof nombre, sqlite3_column_double(st, c)).ptr -
                            nombre);
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    tampon.append(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                  sqlite3_column_bytes(st, c));
                }
                tampon += apres[c];
            }
            tampon += xml ? "  </Film>\n" : "\n";
            if (tampon.size() >= 1 << 16) {
                f.write(tampon);
                octets += tampon.size();
                tampon.truncate(0); // keeps its room
            }
        }
        sqlite3_finalize(st);
        f.write(tampon);
        octets += tampon.size();
        f.close();
    }
    sqlite3_close(db);
    state.counters["bytes"] = double(octets);
    state.SetLabel(xml ? "XML" : "CSV");
}

// The chunked read alone, every film of the collection.
void BM_LectureParLots(benchmark::State& state) {
    std::shared_ptr<mrtDatabase> base = BenchSupport::Connect(int(state.range(0)));
    base->SelectID(nullptr);
    const QList<qint64> ids = base->IDList();
    qint64 n = 0;
    for (auto _ : state) {
        for (qsizetype i = 0; i < ids.size(); i += 250)
            base->ReadFilmsChunk(
                ids.mid(i, 250), false,
                [&n](qint64, const mrtDBRecord* f, const QByteArray&) { n += f != nullptr; });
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
                                     [&n](const mrtDatabase::FilmTexts& f, const QByteArray&) {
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
// Args: films, format (1 XML, 2 CSV).
BENCHMARK(BM_Export)->ArgsProduct({{10000, 50000}, {1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export_BareReadWrite)->ArgsProduct({{10000, 50000}, {1, 2}})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return ExecuterBenchmarks(argc, argv);
}

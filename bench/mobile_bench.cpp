// The build of the mobile database from a generated collection of 10,000 films, as the mobile
// window runs it (slices of about 40 ms, each one transaction), beside the same rows copied with the
// bare sqlite3 API in one transaction (the floor for the ratio), and beside one transaction per
// film (the cadence of one film per timer tick, without the ticks' waits).
#include "BenchMain.h"
#include "FilmCollectionGenerator.h"

#include "db/FilmRow.h"
#include "db/ParametresConnexion.h"
#include "db/mrtDatabase.h"
#include "mobile/ConstructionMobile.h"
#include "mobile/HTTPServer.h"

#include <QEventLoop>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// A private copy of the collection and the IDs of its films.
struct Source {
    QTemporaryDir dossier;
    QString fichier;
    QList<qint64> ids;

    explicit Source(int films) {
        fichier = dossier.filePath(QStringLiteral("collection.data"));
        if (!QFile::copy(FilmCollectionGenerator::CollectionPath(films), fichier))
            qFatal("copy of the collection failed");
        sqlite3* db = nullptr;
        sqlite3_open_v2(fichier.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT ID FROM films ORDER BY ID", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            ids << sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
};

void BM_ConstructionMobile(benchmark::State& state) {
    const Source source(static_cast<int>(state.range(0)));
    ParametresConnexion profil;
    profil.type = QStringLiteral("LocalSQL");
    profil.fichier = source.fichier;
    profil.dossierTemporaire = source.dossier.path();
    const QString cible = source.dossier.filePath(QStringLiteral("marovinta_mobile.data"));
    const OptionsMobile options; // as the window opens: posters included and reduced to 320
    const int budget = static_cast<int>(state.range(1));
    qint64 faits = 0;
    for (auto _ : state) {
        ConstructionMobile construction;
        if (construction.Demarrer(profil, cible, nullptr, source.ids) != ConstructionMobile::Demarrage::Pret)
            state.SkipWithError("the build could not start");
        ConstructionMobile::Avancement a = ConstructionMobile::Avancement::Continue;
        while (a == ConstructionMobile::Avancement::Continue)
            a = construction.Etape(options, budget);
        if (a != ConstructionMobile::Avancement::Termine)
            state.SkipWithError("a film could not be written");
        faits = construction.Faits();
    }
    state.counters["films"] = double(faits);
    state.counters["films/s"] =
        benchmark::Counter(double(faits), benchmark::Counter::kIsIterationInvariantRate);
}

void executer(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
}

// Copies the columns of the current row of `lecture` (from `depuis`) into the parameters of `ecriture`.
void copierLigne(sqlite3_stmt* lecture, int depuis, sqlite3_stmt* ecriture, int colonnes) {
    for (int c = 0; c < colonnes; ++c)
        sqlite3_bind_value(ecriture, c + 1, sqlite3_column_value(lecture, depuis + c));
}

// The same films, posters and loans copied row by row with the bare sqlite3 API into a new file of
// the same schema, in one transaction: new film IDs, the poster and loan rows pointing at them. The
// new file is written as the build writes it (no wait for the disk, the journal in memory); the
// posters are copied as stored, where the build reduces them.
void BM_CopieBrute(benchmark::State& state) {
    const Source source(static_cast<int>(state.range(0)));
    const QString cible = source.dossier.filePath(QStringLiteral("brute.data"));
    const QStringList colonnes = FilmRow::Columns();
    const QByteArray liste = colonnes.join(QStringLiteral(", ")).toUtf8();
    QByteArray marques = "?";
    for (qsizetype i = 1; i < colonnes.size(); ++i)
        marques += ",?";
    for (auto _ : state) {
        QFile::remove(cible);
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateSQLiteDatabase(cible, code, message);
        sqlite3* src = nullptr;
        sqlite3* dst = nullptr;
        sqlite3_open_v2(source.fichier.toUtf8().constData(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        sqlite3_open_v2(cible.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        executer(dst, "PRAGMA synchronous = OFF");
        executer(dst, "PRAGMA journal_mode = MEMORY");
        sqlite3_stmt *film = nullptr, *affiche = nullptr, *pret = nullptr;
        sqlite3_stmt *film2 = nullptr, *affiche2 = nullptr, *pret2 = nullptr;
        const QByteArray lireFilm = "SELECT " + liste + " FROM films WHERE ID = ?";
        const QByteArray ecrireFilm = "INSERT INTO films (" + liste + ") VALUES (" + marques + ")";
        sqlite3_prepare_v2(src, lireFilm.constData(), -1, &film, nullptr);
        sqlite3_prepare_v2(src, "SELECT DateHeureMAJ, Type, Taille, Affiche FROM affiches WHERE IDFilm = ?",
                           -1, &affiche, nullptr);
        sqlite3_prepare_v2(
            src,
            "SELECT DateHeureMAJ, Emprunteur, DateEmprunt, DateRetour FROM emprunteurs WHERE IDFilm = ? "
            "ORDER BY ID",
            -1, &pret, nullptr);
        sqlite3_prepare_v2(dst, ecrireFilm.constData(), -1, &film2, nullptr);
        sqlite3_prepare_v2(
            dst, "INSERT INTO affiches (DateHeureMAJ, Type, Taille, Affiche, IDFilm) VALUES (?,?,?,?,?)", -1,
            &affiche2, nullptr);
        sqlite3_prepare_v2(dst,
                           "INSERT INTO emprunteurs (DateHeureMAJ, Emprunteur, DateEmprunt, DateRetour, "
                           "IDFilm) VALUES (?,?,?,?,?)",
                           -1, &pret2, nullptr);
        executer(dst, "BEGIN");
        for (const qint64 id : source.ids) {
            sqlite3_bind_int64(film, 1, id);
            if (sqlite3_step(film) == SQLITE_ROW) {
                copierLigne(film, 0, film2, int(colonnes.size()));
                if (sqlite3_step(film2) != SQLITE_DONE)
                    state.SkipWithError("a film could not be written");
                sqlite3_reset(film2);
                const qint64 nouveau = sqlite3_last_insert_rowid(dst);
                for (auto [lecture, ecriture] : {std::pair{affiche, affiche2}, std::pair{pret, pret2}}) {
                    sqlite3_bind_int64(lecture, 1, id);
                    while (sqlite3_step(lecture) == SQLITE_ROW) {
                        copierLigne(lecture, 0, ecriture, 4);
                        sqlite3_bind_int64(ecriture, 5, nouveau);
                        if (sqlite3_step(ecriture) != SQLITE_DONE)
                            state.SkipWithError("a row could not be written");
                        sqlite3_reset(ecriture);
                    }
                    sqlite3_reset(lecture);
                }
            }
            sqlite3_reset(film);
        }
        executer(dst, "COMMIT");
        for (sqlite3_stmt* st : {film, affiche, pret, film2, affiche2, pret2})
            sqlite3_finalize(st);
        sqlite3_close(src);
        sqlite3_close(dst);
    }
    state.counters["films/s"] =
        benchmark::Counter(double(source.ids.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// The resident memory of this process, in MB.
double memoireResidente() {
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& ligne : statut.readAll().split('\n'))
        if (ligne.startsWith("VmRSS:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// A 200 MB mobile file served to a client on 127.0.0.1 that reads as fast as it can: the time, and
// how far the resident memory rose above where it stood before the request.
void BM_Servir200Mo(benchmark::State& state) {
    QTemporaryDir dossier;
    const qint64 taille = 200LL * 1000 * 1000;
    {
        QFile f(dossier.filePath(QStringLiteral("marovinta_mobile.data")));
        if (!f.open(QIODevice::WriteOnly) || !f.resize(taille))
            qFatal("no room for the file");
    }
    HTTPServer serveur;
    serveur.rootDir = dossier.path();
    if (!serveur.Listen(0))
        qFatal("the server does not listen");
    double hausse = 0;
    for (auto _ : state) {
        const double avant = memoireResidente();
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, quint16(serveur.Port()));
        client.write("GET /marovinta_mobile.data HTTP/1.1\r\n\r\n");
        qint64 recus = 0;
        QEventLoop boucle;
        QObject::connect(&client, &QTcpSocket::readyRead, &boucle, [&] {
            recus += client.readAll().size();
            hausse = std::max(hausse, memoireResidente() - avant);
        });
        QObject::connect(&client, &QTcpSocket::disconnected, &boucle, &QEventLoop::quit);
        boucle.exec();
        if (recus < taille)
            state.SkipWithError("the file did not arrive whole");
    }
    state.counters["rss_rise_MB"] = hausse;
    state.counters["MB/s"] =
        benchmark::Counter(double(taille) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// range(0): the collection; range(1): the slice's budget in ms (0: one film per transaction).
BENCHMARK(BM_ConstructionMobile)
    ->Args({10000, 40})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_CopieBrute)->Args({10000})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Servir200Mo)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    return ExecuterBenchmarks(argc, argv);
}

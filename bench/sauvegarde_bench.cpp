// The backup of a profile's films into a new SQLite file (what a MySQL profile's backup does, here
// read through the driver from a generated SQLite collection), the backup of an SQLite profile (a
// copy of its file), beside the floor: the same rows, already in memory, inserted with the bare
// sqlite3 API in one transaction.
#include "BenchMain.h"
#include "FilmCollectionGenerator.h"

#include "db/mrtDatabase.h"
#include "process/RapportTravail.h"
#include "sauvegarde/Sauvegarde.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <variant>
#include <vector>

namespace {

// Drops every message and progress step and never asks for a stop, so the backup runs to its end
// with no display cost in the figures.
class RapportSilencieux : public RapportTravail {
public:
    void Message(const QString&, int) override {}
    void Progression(qint64, qint64, const QString&) override {}
    bool ArretDemande() const override { return false; }
};

// A new empty profile database in a folder of its own.
struct Cible {
    // Must stay declared before the path, whose initializer calls it: members are built in
    // declaration order. The folder and the database in it are deleted with the object.
    QTemporaryDir dossier;
    QString fichier = dossier.filePath(QStringLiteral("backup.data"));
    Cible() {
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateSQLiteDatabase(fichier, code, message);
        // Ends the whole program, since no benchmark here can run without a target.
        if (code != 0)
            qFatal("create: %s", qPrintable(message));
    }
};

void BM_Sauvegarde(benchmark::State& state) {
    const QString collection = FilmCollectionGenerator::CollectionPath(int(state.range(0)));
    mrtDatabase source;
    // The IDs are selected only if the connection succeeded, and IDList() is read after that.
    // Connection and selection happen once, ahead of the loop, so the timing covers the copy
    // alone.
    if (source.ConnectDatabase(QStringLiteral("LocalSQL"), collection, {}, 0, {}, {}, {}, {}) ==
            mrtDatabase::ConnectionError ||
        !source.SelectID(nullptr))
        qFatal("source: %s", qPrintable(source.errorMessage()));
    const QList<qint64> ids = source.IDList();
    std::unique_ptr<Cible> cible;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass writes to a new, empty database. The assignment builds the new target, then
        // deletes the previous pass's folder, both with the clock stopped.
        cible = std::make_unique<Cible>();
        state.ResumeTiming();
        const ResultatCopie r = CopierFilms(source, ids, cible->fichier, [](qint64, qint64) { return true; });
        if (r.etat != ResultatCopie::Etat::Copie)
            state.SkipWithError(qPrintable(r.message));
    }
    // The library multiplies this value by the iterations and divides by the measured time: 5
    // passes over 10,000 films in 2 seconds give 25,000 films/s.
    state.counters["films/s"] =
        benchmark::Counter(double(ids.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// The backup of an SQLite profile of range(0) films, as the window runs it: a copy of its file.
void BM_SauvegardeProfilSQLite(benchmark::State& state) {
    ProfilASauvegarder profil;
    profil.profil = QStringLiteral("Films");
    profil.connexion.type = QStringLiteral("LocalSQL");
    profil.connexion.fichier = FilmCollectionGenerator::CollectionPath(int(state.range(0)));
    std::unique_ptr<QTemporaryDir> dossier;
    for (auto _ : state) {
        state.PauseTiming();
        // A new destination folder, row and options for each pass, so that no pass meets the files
        // or the outcome of the one before.
        dossier = std::make_unique<QTemporaryDir>();
        LigneSauvegarde ligne;
        ligne.profil = profil.profil;
        LignesSauvegarde lignes({ligne});
        RapportSilencieux rapport;
        OptionsSauvegarde options;
        options.dossier = dossier->path();
        options.moment = QDateTime::currentDateTime();
        state.ResumeTiming();
        SauvegarderProfils(options, {profil}, lignes, rapport);
        // The outcome is read back from the shared rows: the only profile given has the only row,
        // hence the first.
        if (!lignes.Copie().constFirst().sauvegarde)
            state.SkipWithError("the profile was not backed up");
    }
}

using Valeur = std::variant<std::monostate, qint64, double, std::string, std::vector<char>>;
using Ligne = std::vector<Valeur>;

// Every row of `table` but its ID column, as the engine stores them.
std::vector<Ligne> lire(sqlite3* db, const char* sql) {
    std::vector<Ligne> lignes;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        Ligne l;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            // SQLite types each value, not each column, so the kind is asked again for every cell
            // of every row.
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                l.emplace_back(qint64(sqlite3_column_int64(st, i)));
                break;
            case SQLITE_FLOAT:
                l.emplace_back(sqlite3_column_double(st, i));
                break;
            case SQLITE_TEXT:
                // Copied by length, which keeps any zero byte inside the text. The copy is needed
                // because SQLite's pointer is valid only until the next step; the same goes for
                // the blob below.
                l.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                           size_t(sqlite3_column_bytes(st, i))));
                break;
            case SQLITE_BLOB: {
                const char* b = static_cast<const char*>(sqlite3_column_blob(st, i));
                l.emplace_back(std::vector<char>(b, b + sqlite3_column_bytes(st, i)));
                break;
            }
            default:
                l.emplace_back(std::monostate());
            }
        }
        lignes.push_back(std::move(l));
    }
    sqlite3_finalize(st);
    return lignes;
}

// Binds one value at the one-based position i, with NULL for the empty alternative. SQLITE_STATIC
// means SQLite keeps the pointer without copying, so the row must stay alive and unchanged until
// the statement has been stepped and its parameter is bound again or the statement finalized.
void lier(sqlite3_stmt* st, int i, const Valeur& v) {
    if (const auto* n = std::get_if<qint64>(&v))
        sqlite3_bind_int64(st, i, *n);
    else if (const auto* d = std::get_if<double>(&v))
        sqlite3_bind_double(st, i, *d);
    else if (const auto* t = std::get_if<std::string>(&v))
        sqlite3_bind_text(st, i, t->data(), int(t->size()), SQLITE_STATIC);
    else if (const auto* b = std::get_if<std::vector<char>>(&v))
        sqlite3_bind_blob(st, i, b->data(), int(b->size()), SQLITE_STATIC);
    else
        sqlite3_bind_null(st, i);
}

// The columns of a table but the ID, joined for a statement.
std::string colonnes(sqlite3* db, const char* table, int& nombre) {
    std::string noms;
    nombre = 0;
    sqlite3_stmt* st = nullptr;
    // Preparing is enough to learn the column names: the statement is never stepped, and no row is
    // read.
    sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table + " LIMIT 0").c_str(), -1, &st, nullptr);
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const std::string nom = sqlite3_column_name(st, i);
        if (nom == "ID")
            continue;
        // The comma goes before every name but the first: columns ID, A and B give "A,B" and a
        // count of 2.
        noms += (noms.empty() ? "" : ",") + nom;
        ++nombre;
    }
    sqlite3_finalize(st);
    return noms;
}

void BM_Sauvegarde_BareSQL(benchmark::State& state) {
    const QString collection = FilmCollectionGenerator::CollectionPath(int(state.range(0)));
    sqlite3* source = nullptr;
    sqlite3_open_v2(QFile::encodeName(collection).constData(), &source,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    int nFilms = 0, nAffiches = 0, nPrets = 0;
    // The same column string serves the SELECT and the INSERT, so the value at index k of a row
    // always meets the k-th placeholder.
    const std::string cFilms = colonnes(source, "films", nFilms);
    const std::string cAffiches = colonnes(source, "affiches", nAffiches);
    const std::string cPrets = colonnes(source, "emprunteurs", nPrets);
    const auto films = lire(source, ("SELECT " + cFilms + " FROM films").c_str());
    const auto affiches = lire(source, ("SELECT " + cAffiches + " FROM affiches").c_str());
    const auto prets = lire(source, ("SELECT " + cPrets + " FROM emprunteurs").c_str());
    // All rows are in memory by now, so reading the source stays out of the timing.
    sqlite3_close(source);
    const auto insertion = [](const char* table, const std::string& noms, int n) {
        // One placeholder per column: for table T with "A,B" and n = 2 this gives "INSERT INTO T
        // (A,B) VALUES (?,?)".
        std::string sql = std::string("INSERT INTO ") + table + " (" + noms + ") VALUES (";
        for (int i = 0; i < n; ++i)
            sql += i ? ",?" : "?";
        return sql + ")";
    };
    std::unique_ptr<Cible> cible;
    for (auto _ : state) {
        state.PauseTiming();
        cible = std::make_unique<Cible>();
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(cible->fichier).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        state.ResumeTiming();
        // Without an explicit transaction, each INSERT would commit on its own, and the cost of
        // those commits would swamp that of the rows.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // Holds pointers to the row vectors, so the loaded rows aren't copied within the timed
        // part.
        const std::pair<const std::vector<Ligne>*, std::string> tables[] = {
            {&films, insertion("films", cFilms, nFilms)},
            {&affiches, insertion("affiches", cAffiches, nAffiches)},
            {&prets, insertion("emprunteurs", cPrets, nPrets)}};
        for (const auto& [lignes, sql] : tables) {
            sqlite3_stmt* st = nullptr;
            // Prepared once per table and reused for all its rows.
            sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
            for (const Ligne& l : *lignes) {
                for (size_t i = 0; i < l.size(); ++i)
                    lier(st, int(i) + 1, l[i]);
                if (sqlite3_step(st) != SQLITE_DONE)
                    state.SkipWithError(sqlite3_errmsg(db));
                // A stepped statement must be reset before new values can be bound. The old
                // bindings survive the reset, but each row binds every placeholder again.
                sqlite3_reset(st);
            }
            // Needed before the close: sqlite3_close refuses to close a connection that still has
            // statements.
            sqlite3_finalize(st);
        }
        // Commit and close are timed, so the floor includes writing the transaction to the file.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Counts films only, though posters and loans are inserted too, which makes the rate
    // comparable with that of BM_Sauvegarde.
    state.counters["films/s"] =
        benchmark::Counter(double(films.size()), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// All three run the same collection size and the same five passes, so their times can be set side
// by side; change them together.
BENCHMARK(BM_Sauvegarde)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SauvegardeProfilSQLite)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Sauvegarde_BareSQL)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    return ExecuterBenchmarks(argc, argv);
}

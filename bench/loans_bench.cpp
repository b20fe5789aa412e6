// The loans window's two lists, each beside the bare sqlite3 statement that reads the same rows:
// the current loans of 50,000 films of which 5,000 are lent, and the loan history of a collection
// whose one lent film has 1,000 loans.
#include "BenchMain.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDBSearchCondition.h"
#include "db/mrtDatabase.h"
#include "emprunts/HistoriquePrets.h"
#include "emprunts/ListePrets.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>

namespace {

const QString kFormat = QStringLiteral("JJ/MM/AAAA");

// One prepared file with two connections: the program's own and a bare read-only one. The
// destructor body closes the bare handle before db is destroyed; closing a null handle does
// nothing, so a half-prepared entry can be destroyed too.
struct Collection {
    QString path;
    std::unique_ptr<mrtDatabase> db;
    sqlite3* bare = nullptr;
    ~Collection() { sqlite3_close(bare); }
};

// The collections stay open between benchmarks; main closes them while Qt SQL is still there.
std::map<std::tuple<int, int, int>, Collection> gFaites;

// Created on first use and removed with its files at program exit, so the collections have to be
// closed before then.
QTemporaryDir& Dossier() {
    static QTemporaryDir dir;
    return dir;
}

// A failure ends the program, so callers have no result to check.
void Executer(sqlite3* db, const char* sql) {
    char* erreur = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erreur) != SQLITE_OK)
        qFatal("bench: %s", erreur);
}

// `films` films; every `pasPret`-th film lent (an open loan and one returned loan before it); the
// first film gets `pretsPremier` returned loans besides.
Collection& Preparer(int films, int pasPret, int pretsPremier) {
    // The lookup adds an empty entry for a new key, and a null db means it still has to be built.
    // Map references stay valid when other entries are added, so callers may keep theirs.
    Collection& c = gFaites[{films, pasPret, pretsPremier}];
    if (c.db)
        return c;
    // All three parameters go into the name, as in prets_50000_10_0.data, so two variants never
    // share a file.
    c.path =
        Dossier().filePath(QStringLiteral("prets_%1_%2_%3.data").arg(films).arg(pasPret).arg(pretsPremier));
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(c.path, code, message);
    if (code != 0)
        qFatal("bench: %s", qPrintable(message));
    sqlite3* w = nullptr;
    sqlite3_open(c.path.toUtf8().constData(), &w);
    // One transaction around all inserts; otherwise each row would be committed by itself, which
    // is far slower.
    Executer(w, "BEGIN");
    sqlite3_stmt* film = nullptr;
    // Every film gets the note 5, which the bare history query relies on when it filters on Note.
    sqlite3_prepare_v2(w,
                       "INSERT INTO films (ID, TitreVF, Reference, Note, Sortie, FilmVu, PretEnCours) "
                       "VALUES (?, ?, ?, 5, 'NON', 'NON', ?)",
                       -1, &film, nullptr);
    sqlite3_stmt* pret = nullptr;
    sqlite3_prepare_v2(
        w, "INSERT INTO emprunteurs (IDFilm, Emprunteur, DateEmprunt, DateRetour) VALUES (?, ?, ?, ?)", -1,
        &pret, nullptr);
    // Adds one loan through the shared prepared statement. The reset is needed before the next
    // bind, and SQLITE_TRANSIENT makes SQLite copy the texts.
    const auto ajouterPret = [&](int id, const QByteArray& nom, const QByteArray& debut,
                                 const QByteArray& fin) {
        sqlite3_bind_int(pret, 1, id);
        sqlite3_bind_text(pret, 2, nom.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(pret, 3, debut.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(pret, 4, fin.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(pret);
        sqlite3_reset(pret);
    };
    const QDate origine(2015, 1, 1);
    for (int id = 1; id <= films; ++id) {
        // Testing pasPret first avoids a modulo by zero when no regular loans are wanted. With
        // 50,000 films and a step of 10, 5,000 films are lent.
        const bool prete = pasPret > 0 && id % pasPret == 0;
        // Multiplying by 7919 scatters the titles out of ID order. It shares no factor with 10,000
        // or 50,000, so titles stay distinct there. The int product overflows beyond 271,181
        // films.
        const QByteArray titre = QStringLiteral("Le film numéro %1").arg((id * 7919) % films).toUtf8();
        const QByteArray ref = QStringLiteral("R%1").arg(id % 977).toUtf8();
        sqlite3_bind_int(film, 1, id);
        sqlite3_bind_text(film, 2, titre.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(film, 3, ref.constData(), -1, SQLITE_TRANSIENT);
        // The first film is also marked as lent when it gets its own series of loans. The literals
        // live for the whole program, so SQLite need not copy them.
        sqlite3_bind_text(film, 4, (prete || (id == 1 && pretsPremier > 0)) ? "OUI" : "NON", -1,
                          SQLITE_STATIC);
        sqlite3_step(film);
        sqlite3_reset(film);
        const QByteArray nom = QStringLiteral("Emprunteur %1").arg(id % 211).toUtf8();
        if (prete) {
            // For film 10 the offset is 310 days, so d is 2015-11-07: the returned loan runs from
            // 2015-09-08 to 2015-10-08 and the open one starts on d.
            const QDate d = origine.addDays((id * 31) % 3000);
            ajouterPret(id, nom, d.addDays(-60).toString(Qt::ISODate).toUtf8(),
                        d.addDays(-30).toString(Qt::ISODate).toUtf8());
            ajouterPret(id, nom, d.toString(Qt::ISODate).toUtf8(), "0000-00-00");
        }
    }
    // Loans start every three days and last two, so they never overlap. The last one stays open
    // with the return date 0000-00-00: for 1,000 loans that is k = 999, lent on 2023-03-17.
    for (int k = 0; k < pretsPremier; ++k) {
        const QDate d = origine.addDays(k * 3);
        ajouterPret(1, QStringLiteral("Ami %1").arg(k % 40).toUtf8(), d.toString(Qt::ISODate).toUtf8(),
                    k + 1 == pretsPremier ? QByteArray("0000-00-00")
                                          : d.addDays(2).toString(Qt::ISODate).toUtf8());
    }
    Executer(w, "COMMIT");
    // Both statements must be finalized before the close, since sqlite3_close refuses a connection
    // that still has some.
    sqlite3_finalize(film);
    sqlite3_finalize(pret);
    sqlite3_close(w);

    // Connected only after the writing connection has committed and closed. Setting db also marks
    // the entry as prepared for later calls.
    c.db = std::make_unique<mrtDatabase>();
    if (c.db->ConnectDatabase(QStringLiteral("LocalSQL"), c.path, {}, 0, {}, {}, {}, {}) !=
        mrtDatabase::NoError)
        qFatal("bench: %s", qPrintable(c.db->errorMessage()));
    // NOMUTEX drops the connection's own locking, so only one thread at a time may use this
    // handle.
    sqlite3_open_v2(c.path.toUtf8().constData(), &c.bare, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    // The page cache of the program's own connections.
    Executer(c.bare, "PRAGMA cache_size = -32768");
    return c;
}

// Prepares, binds, steps through every row and reads every column's text; the bytes read.
std::int64_t Brut(sqlite3* db, const QString& sql, const QVariantList& values) {
    // Preparing happens on every call, so its cost is part of the measured time.
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &st, nullptr);
    // SQLite numbers parameters from 1, and each branch advances the index once, keeping values in
    // step with their placeholders.
    int i = 1;
    for (const QVariant& v : values) {
        // Bound by type, as the Qt driver binds them.
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(st, i++, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, i++, v.toDouble());
        } else {
            const QByteArray b = v.toString().toUtf8();
            // The bytes die at the end of this block, before the first step, so SQLite has to take
            // a copy.
            sqlite3_bind_text(st, i++, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
    }
    std::int64_t octets = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            // The text call must come first: it converts the value to UTF-8, and the byte count
            // then measures that text. A NULL adds 0, the number 50000 adds 5.
            sqlite3_column_text(st, c);
            octets += sqlite3_column_bytes(st, c);
        }
    }
    sqlite3_finalize(st);
    return octets;
}

const mrtDBSearchCondition kNoms(mrtDBEngine::SQLite, QString());

// Builds a WHERE text and its values from a single criterion. The arguments are read as UTF-8
// because type names such as "Booléen" have accents. The values must be bound in the order Build
// returns them.
mrtDBCondition Condition(const char* type, const char* champ, const char* op, const char* valeur) {
    mrtDBSearch s;
    s.AddCriteria(QString::fromUtf8(type), QString::fromUtf8(champ), QString::fromUtf8(op),
                  QString::fromUtf8(valeur), QString());
    s.SetIncludeOut(true);
    return kNoms.Build(s);
}

void BM_CurrentLoans(benchmark::State& state) {
    // Preparation stays outside the timing. The bare variant passes the same three numbers, so
    // both read the same collection.
    Collection& c = Preparer(static_cast<int>(state.range(0)), 10, 0);
    // Taken once, so all iterations work with the same current time.
    const QDateTime maintenant = QDateTime::currentDateTime();
    QList<LignePret> lignes;
    for (auto _ : state) {
        // A true result is treated as a failure.
        if (ListePrets::Lire(*c.db, true, kFormat, maintenant, lignes))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(lignes.size());
    }
    state.counters["rows"] = static_cast<double>(lignes.size());
}

void BM_CurrentLoans_BareSQL(benchmark::State& state) {
    Collection& c = Preparer(static_cast<int>(state.range(0)), 10, 0);
    const mrtDBCondition w = Condition("Booléen", "PretEnCours", "Est vrai", "");
    // The SQL is assembled once, before the loop. Columns are qualified because films and loans
    // both have an ID.
    const QString sql = QStringLiteral("SELECT ") + kNoms.QualifiedColumn(QStringLiteral("ID")) +
                        QStringLiteral(", ") + kNoms.QualifiedColumn(QStringLiteral("Reference")) +
                        QStringLiteral(", ") + kNoms.QualifiedColumn(QStringLiteral("TitreVF")) +
                        QStringLiteral(", ") + kNoms.QualifiedColumn(QStringLiteral("Emprunteur")) +
                        QStringLiteral(", ") + kNoms.QualifiedColumn(QStringLiteral("DateEmprunt")) +
                        QStringLiteral(" FROM ") + kNoms.FilmsTable() + kNoms.OpenLoanJoin() + w.where;
    for (auto _ : state)
        benchmark::DoNotOptimize(Brut(c.bare, sql, w.values));
}

void BM_History(benchmark::State& state) {
    // A step of 0 leaves the first film as the only one lent, so there are 1,000 loans whatever
    // the collection's size.
    Collection& c = Preparer(static_cast<int>(state.range(0)), 0, 1000);
    QList<LigneHistorique> lignes;
    for (auto _ : state) {
        if (HistoriquePrets::Lire(*c.db, true, kFormat, lignes))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(lignes.size());
    }
    state.counters["rows"] = static_cast<double>(lignes.size());
}

void BM_History_BareSQL(benchmark::State& state) {
    Collection& c = Preparer(static_cast<int>(state.range(0)), 0, 1000);
    // All the films have the note 5, below 99, so this condition is evaluated but drops none.
    const mrtDBCondition w = Condition("Numerique", "Note", "Est plus petit que", "99");
    const QString h = kNoms.Quote(QStringLiteral("historique"));
    const QString id = kNoms.QualifiedColumn(QStringLiteral("ID"));
    // The loans table is joined under an alias, and the inner join leaves out films without loans.
    // Sorting by film ID, then loan ID, gives a fixed order.
    const QString sql = QStringLiteral("SELECT ") + id + QStringLiteral(", ") + h +
                        QStringLiteral(".\"ID\", ") + kNoms.QualifiedColumn(QStringLiteral("TitreVF")) +
                        QStringLiteral(", ") + h + QStringLiteral(".\"Emprunteur\", ") + h +
                        QStringLiteral(".\"DateEmprunt\", ") + h + QStringLiteral(".\"DateRetour\" FROM ") +
                        kNoms.FilmsTable() + QStringLiteral(" INNER JOIN ") + kNoms.LoansTable() +
                        QStringLiteral(" AS ") + h + QStringLiteral(" ON ") + h +
                        QStringLiteral(".\"IDFilm\" = ") + id + w.where + QStringLiteral(" ORDER BY ") + id +
                        QStringLiteral(", ") + h + QStringLiteral(".\"ID\"");
    for (auto _ : state)
        benchmark::DoNotOptimize(Brut(c.bare, sql, w.values));
}

} // namespace

BENCHMARK(BM_CurrentLoans)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurrentLoans_BareSQL)->Arg(50000)->Unit(benchmark::kMillisecond);
// Two collection sizes with the same 1,000 loans, so a difference in time comes from the number of
// films.
BENCHMARK(BM_History)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_History_BareSQL)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Clearing the map destroys each Collection, which closes both of its connections.
    return ExecuterBenchmarks(argc, argv, [] { gFaites.clear(); });
}

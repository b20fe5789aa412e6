// Taking films out, deleting them, editing many at once, the main window's setters and moving films
// to another profile on generated SQLite collections: the whole job, written in batches as the
// windows run it, beside the same writes done with the bare sqlite3 API in one transaction (the
// floor for the ratio), and beside one transaction per film (what one film per timer tick cost).
#include "BenchMain.h"
#include "FilmCollectionGenerator.h"

#include "db/SQLiteNatif.h"
#include "db/TravailFilms.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "filmlist/TransfertFilms.h"
#include "mainwindow/EcritureChamps.h"
#include "sortie/EditionMultiple.h"
#include "sortie/SortieFilms.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

// A fresh copy of the collection of `films` films, connected, and its film IDs.
struct Copie {
    // Declared before base so that it is destroyed after it: the database object goes first, then
    // the folder holding its file.
    QTemporaryDir dossier;
    std::unique_ptr<mrtDatabase> base = std::make_unique<mrtDatabase>();
    QList<qint64> ids;

    // Any failure here ends the program through qFatal, since no figure could be drawn from a
    // missing or unopened collection.
    Copie(int films, int limite) {
        const QString fichier = dossier.filePath(QStringLiteral("copie.data"));
        // The jobs change or delete films, so they work on a copy and the generated collection
        // stays as it was for the next iteration.
        if (!QFile::copy(FilmCollectionGenerator::CollectionPath(films), fichier))
            qFatal("copy of the collection failed");
        if (base->ConnectDatabase(QStringLiteral("LocalSQL"), fichier, {}, 0, {}, {}, {}, {}) !=
            mrtDatabase::NoError)
            qFatal("connect: %s", qPrintable(base->errorMessage()));
        // The query borrows the Qt connection that base has registered, found by its name, instead
        // of opening a second one.
        QSqlQuery q(QSqlDatabase::database(base->ConnectionName()));
        // Takes the lowest IDs. A collection with fewer than `limite` films simply gives a shorter
        // list, so ids.size() can be below the number asked for.
        q.exec(QStringLiteral("SELECT ID FROM films ORDER BY ID LIMIT ") + QString::number(limite));
        while (q.next())
            ids << q.value(0).toLongLong();
    }
};

// A fresh copy of the collection on a bare sqlite3 handle with the program's page cache, and the
// IDs of its first `limite` films.
struct CopieBrute {
    // The destructor's body closes db before the members are destroyed, so the file is no longer
    // open when the folder is removed.
    QTemporaryDir dossier;
    sqlite3* db = nullptr;
    QList<qint64> ids;

    CopieBrute(int films, int limite) {
        const QString fichier = dossier.filePath(QStringLiteral("copie.data"));
        if (!QFile::copy(FilmCollectionGenerator::CollectionPath(films), fichier))
            qFatal("copy of the collection failed");
        // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
        // SQLITE_OPEN_NOMUTEX drops the connection's own locking, so the handle must not be used
        // by two threads at once.
        sqlite3_open_v2(fichier.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        SQLiteNatif::CacheLecture(db);
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = "SELECT ID FROM films ORDER BY ID LIMIT " + QByteArray::number(limite);
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            ids << sqlite3_column_int64(st, 0);
        // A statement left open would make sqlite3_close in the destructor return SQLITE_BUSY and
        // keep the connection open.
        sqlite3_finalize(st);
    }
    ~CopieBrute() { sqlite3_close(db); }
    // The struct owns the raw handle, and a copy would close it a second time.
    CopieBrute(const CopieBrute&) = delete;
    CopieBrute& operator=(const CopieBrute&) = delete;
};

// Used for BEGIN and COMMIT, where a failure would make the measure meaningless, so it stops the
// program with SQLite's message.
void executer(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
}

// Chooses the SQLite type from the variant's: qint64(7) is bound as an integer, 3.5 as a double,
// and everything else as UTF-8 text. A bool would therefore be written as the text "true" or
// "false". Positions count from 1, as in SQLite.
void lier(sqlite3_stmt* st, int position, const QVariant& v) {
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        sqlite3_bind_int64(st, position, v.toLongLong());
    } else if (v.typeId() == QMetaType::Double) {
        sqlite3_bind_double(st, position, v.toDouble());
    } else {
        // The bytes die at the end of this block, before the statement is stepped, so
        // SQLITE_TRANSIENT makes SQLite take its own copy.
        const QByteArray b = v.toString().toUtf8();
        sqlite3_bind_text(st, position, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
}

// The floor of a job that writes `colonnes` of each film: one prepared UPDATE per film (the update
// stamp included), all in one transaction. Args as courir's.
void mettreAJourBrut(benchmark::State& state, const QStringList& colonnes, const QVariantList& valeurs) {
    const int films = static_cast<int>(state.range(0));
    const int traites = static_cast<int>(state.range(1));
    std::unique_ptr<CopieBrute> copie;
    // Parameter 1 is the stamp, the columns follow from 2, and the ID comes last. With five
    // columns they take 2 to 6 and the ID is 7. `colonnes` and `valeurs` must have the same length
    // and order, or the positions bound below no longer fit the text.
    QByteArray sql = "UPDATE films SET DateHeureMAJ = ?";
    for (const QString& c : colonnes)
        sql += ", " + c.toLatin1() + " = ?";
    sql += " WHERE ID = ?";
    for (auto _ : state) {
        state.PauseTiming();
        // Closes the previous handle and removes its folder before the next copy is made, so two
        // copies never take up disk space together and the cleaning is not timed.
        copie.reset();
        copie = std::make_unique<CopieBrute>(films, traites);
        state.ResumeTiming();
        executer(copie->db, "BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(copie->db, sql.constData(), -1, &st, nullptr);
        for (const qint64 id : std::as_const(copie->ids)) {
            // A constant stamp, so no clock reading or date formatting is counted in the floor.
            lier(st, 1, QStringLiteral("2024-06-01 10:00:00"));
            for (int i = 0; i < valeurs.size(); ++i)
                lier(st, i + 2, valeurs[i]);
            sqlite3_bind_int64(st, int(valeurs.size()) + 2, id);
            // An UPDATE that returns no rows ends with SQLITE_DONE, so any other result is a
            // failure. SkipWithError flags the run without leaving the loop.
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError("a film could not be written");
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // this must come before the next film.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        // The commit is inside the measure because that is when the transaction is made durable, a
        // real part of the cost of writing.
        executer(copie->db, "COMMIT");
    }
    // The library multiplies the value by the iterations and divides by the measured time: 10,000
    // films in 2 iterations lasting 4 seconds together give 5,000 films/s.
    state.counters["films/s"] =
        benchmark::Counter(double(traites), benchmark::Counter::kIsIterationInvariantRate);
}

// The values are given as typed in a window, with the settings needed to read them.
// BM_MarquerSortis_BareSQL binds the same ones already converted: "15/03/2024" is 2024-03-15
// there, and "3,50" is 3.5. A change here must be repeated there for the ratio to keep its
// meaning.
TravailFilms::Operation marquage() {
    ParametresSortie p;
    p.type = QStringLiteral("Vente");
    p.destinataire = QStringLiteral("Brocante");
    p.date = QStringLiteral("15/03/2024");
    p.prix = QStringLiteral("3,50");
    p.pourDejaSortis = true;
    ReglagesSortie r;
    r.formatDates = QStringLiteral("JJ/MM/AAAA");
    r.separateurDecimal = QStringLiteral(",");
    return Sortie::OperationMarquage(p, r);
}

// Sets three fields, the same three that BM_EditionMultiple_BareSQL writes in converted form, so
// the two must be changed together.
TravailFilms::Operation editionMultiple() {
    SaisieMultiple s;
    s[ChampMultiple::Genre] = {true, QStringLiteral("Comédie")};
    s[ChampMultiple::Note] = {true, QStringLiteral("7")};
    s[ChampMultiple::EntreeDate] = {true, QStringLiteral("15/03/2024")};
    return EditionMultiple::Operation(s, QStringLiteral("JJ/MM/AAAA"));
}

// range(0): the collection; range(1): the films handed to the job; range(2): films per slice (0:
// the windows' cadence).
void courir(benchmark::State& state, const std::function<TravailFilms::Operation()>& operation,
            const TravailFilms::OperationGroupee& groupee = nullptr) {
    const int films = static_cast<int>(state.range(0));
    const int traites = static_cast<int>(state.range(1));
    // With range(2) at 0 the default cadence is left alone. A value of 1 forces one film per
    // slice, which shows the cost of the smallest slices.
    TravailFilms::Cadence cadence;
    if (state.range(2) > 0)
        cadence.filmsMax = static_cast<int>(state.range(2));
    qsizetype faits = 0;
    // travail is built on a reference to copie's database, so it is declared second and thus
    // destroyed first when the function ends. The resets in the loop follow the same order.
    std::unique_ptr<Copie> copie;
    std::unique_ptr<TravailFilms> travail;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous copy goes outside the measure.
        travail.reset();
        copie = std::make_unique<Copie>(films, traites);
        // operation() is called anew for each iteration, so no job inherits an operation already
        // used by the previous one.
        travail = std::make_unique<TravailFilms>(*copie->base, copie->ids, operation(), cadence);
        // An empty function tests false, in which case the job keeps only its film-by-film
        // operation.
        if (groupee)
            travail->Grouper(groupee);
        state.ResumeTiming();
        travail->ExecuterTout();
        faits = travail->Faits().size();
        // A run with even one failed film is flagged, since its rate would count less work than
        // the floor does.
        if (travail->Echecs() != 0)
            state.SkipWithError("a film could not be written");
    }
    // Taken from the last iteration, and from the films the job reports as done, not from the
    // number asked for.
    state.counters["films"] = double(faits);
    state.counters["films/s"] =
        benchmark::Counter(double(faits), benchmark::Counter::kIsIterationInvariantRate);
}

// courir reads three ranges, so each registration of this benchmark must give three arguments, the
// cadence included.
void BM_MarquerSortis(benchmark::State& state) {
    courir(state, marquage);
}

void BM_EditionMultiple(benchmark::State& state) {
    courir(state, editionMultiple);
}

// The columns and values pair up by position. 3.5 is a double and so reaches SQLite as a real,
// while the others go as text.
void BM_MarquerSortis_BareSQL(benchmark::State& state) {
    mettreAJourBrut(state,
                    {QStringLiteral("Sortie"), QStringLiteral("SortieType"),
                     QStringLiteral("SortieDestinataire"), QStringLiteral("SortieDate"),
                     QStringLiteral("SortiePrix")},
                    {QStringLiteral("OUI"), QStringLiteral("Vente"), QStringLiteral("Brocante"),
                     QStringLiteral("2024-03-15"), 3.5});
}

// The note is a qint64 so that lier binds an integer and not the text "7".
void BM_EditionMultiple_BareSQL(benchmark::State& state) {
    mettreAJourBrut(state, {QStringLiteral("Genre"), QStringLiteral("Note"), QStringLiteral("EntreeDate")},
                    {QStringLiteral("Comédie"), qint64(7), QStringLiteral("2024-03-15")});
}

void BM_SupprimerDefinitivement(benchmark::State& state) {
    // By groups, as the window runs it.
    courir(
        state, [] { return Sortie::OperationSuppression(); }, Sortie::OperationSuppressionGroupee());
    // Dividing by a million and inverting turns a rate into microseconds per film. For 10,000
    // films in one second per iteration, the value 0.01 gives a rate of 0.01, whose inverse is 100
    // us.
    state.counters["us/film"] =
        benchmark::Counter(double(state.range(1)) / 1e6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The floor of a deletion: each film's loans, posters and row, by three prepared DELETEs, all in one
// transaction.
void BM_SupprimerDefinitivement_BareSQL(benchmark::State& state) {
    std::unique_ptr<CopieBrute> copie;
    for (auto _ : state) {
        state.PauseTiming();
        copie.reset();
        copie = std::make_unique<CopieBrute>(int(state.range(0)), int(state.range(1)));
        state.ResumeTiming();
        executer(copie->db, "BEGIN");
        // The film's own row goes last, after the loans and posters that refer to it by IDFilm.
        sqlite3_stmt* st[3] = {};
        const char* const sql[3] = {"DELETE FROM emprunteurs WHERE IDFilm = ?",
                                    "DELETE FROM affiches WHERE IDFilm = ?",
                                    "DELETE FROM films WHERE ID = ?"};
        for (int i = 0; i < 3; ++i)
            sqlite3_prepare_v2(copie->db, sql[i], -1, &st[i], nullptr);
        for (const qint64 id : std::as_const(copie->ids)) {
            for (sqlite3_stmt* s : st) {
                sqlite3_bind_int64(s, 1, id);
                // A DELETE that matches nothing also ends with SQLITE_DONE, so a film without
                // loans or posters is not a failure.
                if (sqlite3_step(s) != SQLITE_DONE)
                    state.SkipWithError("a film could not be deleted");
                sqlite3_reset(s);
            }
        }
        // Statements must be finalized before the next copie.reset(), or the handle could not be
        // closed.
        for (sqlite3_stmt* s : st)
            sqlite3_finalize(s);
        executer(copie->db, "COMMIT");
    }
    state.counters["us/film"] =
        benchmark::Counter(double(state.range(1)) / 1e6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The main window's setters (seen, note, lend) on range(1) films of range(0): the films written in
// batches as the list's write runs them, the event loop turning between slices.
void BM_EcrireChamps(benchmark::State& state) {
    std::unique_ptr<Copie> copie;
    for (auto _ : state) {
        state.PauseTiming();
        copie.reset();
        copie = std::make_unique<Copie>(int(state.range(0)), int(state.range(1)));
        // A new writer for each iteration. It is created and connected while the clock is stopped,
        // so only the writing and its event loop turns are timed.
        EcritureChamps ecriture;
        QStringList echecs;
        QObject::connect(&ecriture, &EcritureChamps::Terminee,
                         [&echecs](const QStringList& e) { echecs = e; });
        state.ResumeTiming();
        ecriture.Ecrire(*copie->base, copie->ids, {QStringLiteral("Note")}, {7});
        // Ecrire may return with films still to be written. The remaining slices need the event
        // loop, so it is turned here until EnCours says the job is over, and echecs is only read
        // after that.
        while (ecriture.EnCours())
            QCoreApplication::processEvents();
        if (!echecs.isEmpty())
            state.SkipWithError("a film could not be written");
    }
    state.counters["films/s"] =
        benchmark::Counter(double(state.range(1)), benchmark::Counter::kIsIterationInvariantRate);
}

// With a single column, the note is parameter 2 and the ID parameter 3.
void BM_EcrireChamps_BareSQL(benchmark::State& state) {
    mettreAJourBrut(state, {QStringLiteral("Note")}, {qint64(7)});
}

// Moving range(1) films of range(0) into another profile's empty database, as the list's command
// does it (films with their posters and every loan, then deleted from the source).
void BM_Deplacer(benchmark::State& state) {
    std::unique_ptr<Copie> copie;
    std::unique_ptr<QTemporaryDir> dossier;
    for (auto _ : state) {
        state.PauseTiming();
        copie.reset();
        copie = std::make_unique<Copie>(int(state.range(0)), int(state.range(1)));
        // A new folder for each iteration gives the move an empty target. The assignment also
        // removes the previous folder, still outside the measure.
        dossier = std::make_unique<QTemporaryDir>();
        BaseProfilCible cible;
        cible.type = QStringLiteral("LocalSQL");
        cible.filename = dossier->filePath(QStringLiteral("cible.data"));
        qint64 code = 0;
        QString message;
        // The target's tables are created before the clock restarts, so the figure covers the move
        // alone.
        mrtDatabase::CreateSQLiteDatabase(cible.filename, code, message);
        TransfertFilms::Services services;
        bool echec = false;
        services.Erreur = [&echec](qint64, const QString&, const QString&) { echec = true; };
        state.ResumeTiming();
        const TransfertFilms::Resultat r = TransfertFilms(services).Deplacer(*copie->base, copie->ids, cible);
        // The count is compared as well as the error flag, so a film left behind without an error
        // being reported also flags the run.
        if (echec || r.deplaces.size() != copie->ids.size())
            state.SkipWithError("a film could not be moved");
    }
    state.counters["films/s"] =
        benchmark::Counter(double(state.range(1)), benchmark::Counter::kIsIterationInvariantRate);
}

// The floor of a move: each film's row, posters and loans read by prepared SELECTs and written by
// prepared INSERTs into the other database in one transaction, then deleted from the source by three
// DELETEs in one transaction.
void BM_Deplacer_BareSQL(benchmark::State& state) {
    std::unique_ptr<CopieBrute> copie;
    std::unique_ptr<QTemporaryDir> dossier;
    // The two arrays go together by index. films must stay first: its insert yields the new ID
    // that the rows of the other two tables need.
    const char* const tables[3] = {"films", "affiches", "emprunteurs"};
    const char* const cles[3] = {"ID", "IDFilm", "IDFilm"};
    for (auto _ : state) {
        state.PauseTiming();
        copie.reset();
        copie = std::make_unique<CopieBrute>(int(state.range(0)), int(state.range(1)));
        dossier = std::make_unique<QTemporaryDir>();
        const QString fichier = dossier->filePath(QStringLiteral("cible.data"));
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateSQLiteDatabase(fichier, code, message);
        sqlite3* cible = nullptr;
        sqlite3_open_v2(fichier.toUtf8().constData(), &cible, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        SQLiteNatif::CacheLecture(cible);
        state.ResumeTiming();
        sqlite3_stmt* lire[3] = {};
        sqlite3_stmt* ecrire[3] = {};
        for (int t = 0; t < 3; ++t) {
            // Table and column names are joined into the text because SQLite parameters can stand
            // only for values.
            const QByteArray choix = QByteArray("SELECT * FROM ") + tables[t] + " WHERE " + cles[t] + " = ?";
            sqlite3_prepare_v2(copie->db, choix.constData(), -1, &lire[t], nullptr);
            // Every column but the ID, which the target numbers.
            QByteArrayList noms;
            // Starting at 1 skips the ID, which is expected to be the first column of each table.
            // It also makes the numbers agree: result column c, counted from 0, is insert
            // parameter c, counted from 1.
            for (int c = 1; c < sqlite3_column_count(lire[t]); ++c)
                noms << sqlite3_column_name(lire[t], c);
            // For columns ID, A and B the text ends in "(A, B) VALUES (?, ?)".
            const QByteArray ajout = QByteArray("INSERT INTO ") + tables[t] + " (" + noms.join(", ") +
                                     ") VALUES (" + QByteArrayList(noms.size(), "?").join(", ") + ")";
            sqlite3_prepare_v2(cible, ajout.constData(), -1, &ecrire[t], nullptr);
        }
        // Looked up in affiches and used for emprunteurs too, so it relies on IDFilm having the
        // same position in both tables.
        const int colonneFilm = [&] {
            for (int c = 0; c < sqlite3_column_count(lire[1]); ++c)
                if (qstrcmp(sqlite3_column_name(lire[1], c), "IDFilm") == 0)
                    return c;
            return -1;
        }();
        executer(cible, "BEGIN");
        for (const qint64 id : std::as_const(copie->ids)) {
            // Holds the film's ID in the target, known once its row is inserted. If film 42
            // becomes film 1 there, its posters and loans are written with IDFilm 1.
            qint64 nouveau = -1;
            for (int t = 0; t < 3; ++t) {
                sqlite3_bind_int64(lire[t], 1, id);
                // Gives at most one row for films, but any number for posters and loans, including
                // none.
                while (sqlite3_step(lire[t]) == SQLITE_ROW) {
                    // sqlite3_bind_value passes each value on with its storage type, so NULLs,
                    // blobs and numbers arrive unchanged without a conversion to text.
                    for (int c = 1; c < sqlite3_column_count(lire[t]); ++c) {
                        if (t > 0 && c == colonneFilm)
                            sqlite3_bind_int64(ecrire[t], c, nouveau);
                        else
                            sqlite3_bind_value(ecrire[t], c, sqlite3_column_value(lire[t], c));
                    }
                    if (sqlite3_step(ecrire[t]) != SQLITE_DONE)
                        state.SkipWithError("a film could not be written");
                    sqlite3_reset(ecrire[t]);
                    // Read only after a films insert, because each poster or loan inserted later
                    // changes the connection's last row ID.
                    if (t == 0)
                        nouveau = sqlite3_last_insert_rowid(cible);
                }
                // Ends the read so that the next film's ID can be bound, and leaves no cursor open
                // on the source.
                sqlite3_reset(lire[t]);
            }
        }
        // The target is committed before the first deletion in the source. A stop between the two
        // transactions leaves films in both databases, never in neither.
        executer(cible, "COMMIT");
        executer(copie->db, "BEGIN");
        sqlite3_stmt* st[3] = {};
        const char* const sql[3] = {"DELETE FROM emprunteurs WHERE IDFilm = ?",
                                    "DELETE FROM affiches WHERE IDFilm = ?",
                                    "DELETE FROM films WHERE ID = ?"};
        for (int i = 0; i < 3; ++i)
            sqlite3_prepare_v2(copie->db, sql[i], -1, &st[i], nullptr);
        for (const qint64 id : std::as_const(copie->ids)) {
            for (sqlite3_stmt* s : st) {
                sqlite3_bind_int64(s, 1, id);
                sqlite3_step(s);
                sqlite3_reset(s);
            }
        }
        executer(copie->db, "COMMIT");
        // lire and st belong to the source and ecrire to the target. All must be finalized before
        // either handle is closed, the target just below and the source when copie is reset.
        for (int t = 0; t < 3; ++t) {
            sqlite3_finalize(lire[t]);
            sqlite3_finalize(ecrire[t]);
            sqlite3_finalize(st[t]);
        }
        sqlite3_close(cible);
    }
    state.counters["films/s"] =
        benchmark::Counter(double(state.range(1)), benchmark::Counter::kIsIterationInvariantRate);
}

// The same films each in its own transaction, as the setters wrote them before.
void BM_EcrireChamps_UnParUn(benchmark::State& state) {
    std::unique_ptr<Copie> copie;
    for (auto _ : state) {
        state.PauseTiming();
        copie.reset();
        copie = std::make_unique<Copie>(int(state.range(0)), int(state.range(1)));
        state.ResumeTiming();
        for (const qint64 id : std::as_const(copie->ids)) {
            // Each film is read as a whole record, changed in memory and written back, so the
            // figure holds a read per film as well as its transaction.
            const std::shared_ptr<mrtDBRecord> film = copie->base->ReadID(QString::number(id), false);
            if (!film) {
                state.SkipWithError("a film could not be read");
                // Leaves the film loop at the first failure, as the films after it would add
                // nothing to a run already flagged.
                break;
            }
            film->SetValue(QStringLiteral("Note"), 7);
            copie->base->UpdateRecord(*film);
            if (copie->base->errorCode() != 0) {
                state.SkipWithError("a film could not be written");
                break;
            }
        }
    }
    state.counters["films/s"] =
        benchmark::Counter(double(state.range(1)), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// The count is fixed at two because each iteration copies a whole collection while the clock is
// stopped. Left to itself, the library picks a count from the measured time, which does not show
// that copying.
BENCHMARK(BM_EcrireChamps)
    ->Args({10000, 1000})
    ->Args({10000, 10000})
    ->Args({50000, 50000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_EcrireChamps_BareSQL)
    ->Args({10000, 10000})
    ->Args({50000, 50000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
// Goes no further than 10,000 films, where the batched version has a run with the same arguments
// to compare with.
BENCHMARK(BM_EcrireChamps_UnParUn)
    ->Args({10000, 1000})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
// The third argument is the films per slice. The last set handles only 1,000 films, one per slice,
// against the default cadence of the two others.
BENCHMARK(BM_MarquerSortis)
    ->Args({10000, 10000, 0})
    ->Args({50000, 50000, 0})
    ->Args({10000, 1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_MarquerSortis_BareSQL)
    ->Args({10000, 10000})
    ->Args({50000, 50000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_EditionMultiple)
    ->Args({10000, 10000, 0})
    ->Args({50000, 50000, 0})
    ->Args({10000, 1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
// Two arguments are enough here, as mettreAJourBrut has no slices and never reads range(2).
BENCHMARK(BM_EditionMultiple_BareSQL)
    ->Args({10000, 10000})
    ->Args({50000, 50000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_Deplacer)->Args({10000, 10000})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Deplacer_BareSQL)->Args({10000, 10000})->Unit(benchmark::kMillisecond)->Iterations(2);

namespace {

// The same 10,000 films deleted from collections of 10,000 and 50,000 films, and of 200,000 films on
// request ("--large"): each run of that one copies the whole collection first, gigabytes over a
// repeated run.
void RegisterDeletion(bool large) {
    // Registered from main and not by the macro, because the argument sets depend on the command
    // line, which is unknown while static objects are built.
    auto* programme = benchmark::RegisterBenchmark("BM_SupprimerDefinitivement", BM_SupprimerDefinitivement)
                          ->Args({10000, 10000, 0})
                          ->Args({50000, 10000, 0});
    auto* brut =
        benchmark::RegisterBenchmark("BM_SupprimerDefinitivement_BareSQL", BM_SupprimerDefinitivement_BareSQL)
            ->Args({10000, 10000})
            ->Args({50000, 10000});
    // The returned pointers still accept argument sets at this point, as nothing has run yet.
    if (large) {
        programme->Args({200000, 10000, 0});
        brut->Args({200000, 10000});
    }
    // The unit and the iteration count apply to the whole benchmark, the sets added earlier
    // included.
    programme->Args({10000, 1000, 1})->Unit(benchmark::kMillisecond)->Iterations(2);
    brut->Unit(benchmark::kMillisecond)->Iterations(2);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before ExecuterBenchmarks, since only benchmarks already registered can be run.
    RegisterDeletion(GrandesVariantes(argc, argv));
    return ExecuterBenchmarks(argc, argv);
}

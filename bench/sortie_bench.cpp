// Taking films out, deleting them, editing many at once and the main window's setters on generated
// SQLite collections: the whole job, written in batches as the windows run it, beside the same job
// with one transaction per film (what one film per timer tick cost).
#include "BenchMain.h"
#include "FilmCollectionGenerator.h"

#include "db/TravailFilms.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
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

namespace {

// A fresh copy of the collection of `films` films, connected, and its film IDs.
struct Copie {
    QTemporaryDir dossier;
    std::unique_ptr<mrtDatabase> base = std::make_unique<mrtDatabase>();
    QList<qint64> ids;

    Copie(int films, int limite) {
        const QString fichier = dossier.filePath(QStringLiteral("copie.data"));
        if (!QFile::copy(FilmCollectionGenerator::CollectionPath(films), fichier))
            qFatal("copy of the collection failed");
        if (base->ConnectDatabase(QStringLiteral("LocalSQL"), fichier, {}, 0, {}, {}, {}, {}) !=
            mrtDatabase::NoError)
            qFatal("connect: %s", qPrintable(base->errorMessage()));
        QSqlQuery q(QSqlDatabase::database(base->ConnectionName()));
        q.exec(QStringLiteral("SELECT ID FROM films ORDER BY ID LIMIT ") + QString::number(limite));
        while (q.next())
            ids << q.value(0).toLongLong();
    }
};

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

TravailFilms::Operation editionMultiple() {
    SaisieMultiple s;
    s[ChampMultiple::Genre] = {true, QStringLiteral("Comédie")};
    s[ChampMultiple::Note] = {true, QStringLiteral("7")};
    s[ChampMultiple::EntreeDate] = {true, QStringLiteral("15/03/2024")};
    return EditionMultiple::Operation(s, QStringLiteral("JJ/MM/AAAA"));
}

// range(0): the collection; range(1): the films handed to the job; range(2): films per slice (0:
// the windows' cadence).
void courir(benchmark::State& state, const std::function<TravailFilms::Operation()>& operation) {
    const int films = static_cast<int>(state.range(0));
    const int traites = static_cast<int>(state.range(1));
    TravailFilms::Cadence cadence;
    if (state.range(2) > 0)
        cadence.filmsMax = static_cast<int>(state.range(2));
    qsizetype faits = 0;
    std::unique_ptr<Copie> copie;
    std::unique_ptr<TravailFilms> travail;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous copy goes outside the measure.
        travail.reset();
        copie = std::make_unique<Copie>(films, traites);
        travail = std::make_unique<TravailFilms>(*copie->base, copie->ids, operation(), cadence);
        state.ResumeTiming();
        travail->ExecuterTout();
        faits = travail->Faits().size();
        if (travail->Echecs() != 0)
            state.SkipWithError("a film could not be written");
    }
    state.counters["films"] = double(faits);
    state.counters["films/s"] =
        benchmark::Counter(double(faits), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_MarquerSortis(benchmark::State& state) {
    courir(state, marquage);
}

void BM_EditionMultiple(benchmark::State& state) {
    courir(state, editionMultiple);
}

void BM_SupprimerDefinitivement(benchmark::State& state) {
    courir(state, [] { return Sortie::OperationSuppression(); });
}

// The main window's setters (seen, note, lend) on range(1) films of range(0): the films written in
// batches as the list's write runs them, the event loop turning between slices.
void BM_EcrireChamps(benchmark::State& state) {
    std::unique_ptr<Copie> copie;
    for (auto _ : state) {
        state.PauseTiming();
        copie.reset();
        copie = std::make_unique<Copie>(int(state.range(0)), int(state.range(1)));
        EcritureChamps ecriture;
        QStringList echecs;
        QObject::connect(&ecriture, &EcritureChamps::Terminee,
                         [&echecs](const QStringList& e) { echecs = e; });
        state.ResumeTiming();
        ecriture.Ecrire(*copie->base, copie->ids, {QStringLiteral("Note")}, {7});
        while (ecriture.EnCours())
            QCoreApplication::processEvents();
        if (!echecs.isEmpty())
            state.SkipWithError("a film could not be written");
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
            const std::shared_ptr<mrtDBRecord> film = copie->base->ReadID(QString::number(id), false);
            if (!film) {
                state.SkipWithError("a film could not be read");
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

BENCHMARK(BM_EcrireChamps)
    ->Args({10000, 1000})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_EcrireChamps_UnParUn)
    ->Args({10000, 1000})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_MarquerSortis)
    ->Args({10000, 10000, 0})
    ->Args({50000, 50000, 0})
    ->Args({10000, 1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_EditionMultiple)
    ->Args({10000, 10000, 0})
    ->Args({50000, 50000, 0})
    ->Args({10000, 1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_SupprimerDefinitivement)
    ->Args({10000, 10000, 0})
    ->Args({10000, 1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

int main(int argc, char** argv) {
    return ExecuterBenchmarks(argc, argv);
}

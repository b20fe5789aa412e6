// The main window's film list: the quick search's refill on each keystroke and the whole collection
// filled and shown (the whole path: the query, the model, the view, the status bar), each beside the
// bare sqlite3 query that reads the same rows.
#include "FilmCollectionGenerator.h"

#include "core/Commun.h"
#include "db/mrtDBSearchBuiltIn.h"
#include "db/mrtDBSearchCondition.h"
#include "db/mrtDatabase.h"
#include "filmlist/mrtFilmListModel.h"
#include "mainwindow/gui/Window1.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const QStringList kTexts{QStringLiteral("r"), QStringLiteral("ré"), QStringLiteral("rév"),
                         QStringLiteral("ré")};

// The window on a collection, its first view selected and the quick-search field focused.
Window1& Fenetre(int films) {
    static std::map<int, std::unique_ptr<Window1>> fenetres;
    auto& f = fenetres[films];
    if (!f) {
        auto db = std::make_shared<mrtDatabase>();
        if (db->ConnectDatabase(QStringLiteral("LocalSQL"), FilmCollectionGenerator::CollectionPath(films),
                                {}, 0, {}, {}, {}, {}) != mrtDatabase::NoError)
            qFatal("connect: %s", qPrintable(db->errorMessage()));
        Commun::currentDB = db;
        Window1::Services s;
        s.ColonnesListe = [] {
            return QStringList{QStringLiteral("TitreVF"), QStringLiteral("Annee"),
                               QStringLiteral("Genre"),   QStringLiteral("Duree"),
                               QStringLiteral("Note"),    QStringLiteral("EntreeDate")};
        };
        f = std::make_unique<Window1>(s);
        f->InitialiseLBListe();
        f->LBLibrarie()->selectRow(1);
        f->LBListeMiseAJour(f->RechercheLigne(1));
    }
    Commun::currentDB = nullptr;
    return *f;
}

void BM_QuickSearchRefill(benchmark::State& state) {
    const int films = static_cast<int>(state.range(0));
    Window1& f = Fenetre(films);
    auto db = std::make_shared<mrtDatabase>();
    db->ConnectDatabase(QStringLiteral("LocalSQL"), FilmCollectionGenerator::CollectionPath(films), {}, 0, {},
                        {}, {}, {});
    Commun::currentDB = db;
    qsizetype i = 0;
    for (auto _ : state) {
        f.EFRechercheListe()->blockSignals(true);
        f.EFRechercheListe()->setText(kTexts[i++ % kTexts.size()]);
        f.EFRechercheListe()->blockSignals(false);
        f.RemplirRechercheRapide();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(f.ModeleListe()->rowCount());
    }
    state.counters["rows"] = f.ModeleListe()->rowCount();
    Commun::currentDB = nullptr;
}

// The model's filling alone for the same keystrokes (what the window adds is the difference).
void BM_QuickSearchRefill_ModelOnly(benchmark::State& state) {
    auto db = std::make_shared<mrtDatabase>();
    db->ConnectDatabase(QStringLiteral("LocalSQL"),
                        FilmCollectionGenerator::CollectionPath(static_cast<int>(state.range(0))), {}, 0, {},
                        {}, {}, {});
    const auto search = mrtDBSearchBuiltIn::TousMesFilms(false);
    const QStringList colonnes{QString(),
                               QStringLiteral("TitreVF"),
                               QStringLiteral("Annee"),
                               QStringLiteral("Genre"),
                               QStringLiteral("Duree"),
                               QStringLiteral("Note"),
                               QStringLiteral("EntreeDate")};
    mrtFilmListModel modele;
    qsizetype i = 0;
    for (auto _ : state) {
        modele.Fill(*db, colonnes, search.get(), kTexts[i++ % kTexts.size()], QStringLiteral("TitreVF"),
                    mrtDisplaySettings());
        benchmark::DoNotOptimize(modele.rowCount());
    }
}

// The bare sqlite3 read of the rows and columns the list shows for condition `c`.
std::int64_t BareRead(sqlite3* db, const mrtDBCondition& c) {
    const QByteArray sql = (QStringLiteral("SELECT \"films\".\"ID\", \"films\".\"TitreVF\", \"films\".\"Sortie\", "
                                           "\"films\".\"PretEnCours\", \"films\".\"FilmVu\", \"films\".\"TitreVF\", "
                                           "\"films\".\"Annee\", \"films\".\"Genre\", \"films\".\"Duree\", "
                                           "\"films\".\"Note\", \"films\".\"EntreeDate\" FROM \"films\"") +
                            c.where)
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &st, nullptr);
    int n = 1;
    for (const QVariant& v : c.values) {
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(st, n++, v.toLongLong());
        } else {
            const QByteArray b = v.toString().toUtf8();
            sqlite3_bind_text(st, n++, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
    }
    std::int64_t octets = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int col = 0; col < sqlite3_column_count(st); ++col) {
            sqlite3_column_text(st, col);
            octets += sqlite3_column_bytes(st, col);
        }
    sqlite3_finalize(st);
    return octets;
}

sqlite3* OpenBare(int films) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(FilmCollectionGenerator::CollectionPath(films).toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    return db;
}

void BM_QuickSearchRefill_BareSQL(benchmark::State& state) {
    sqlite3* db = OpenBare(static_cast<int>(state.range(0)));
    const mrtDBSearchCondition noms(mrtDBEngine::SQLite, QString());
    qsizetype i = 0;
    for (auto _ : state) {
        mrtDBCondition c = noms.Build(*mrtDBSearchBuiltIn::TousMesFilms(false));
        noms.AppendQuickSearch(c, kTexts[i++ % kTexts.size()], QStringLiteral("TitreVF"));
        benchmark::DoNotOptimize(BareRead(db, c));
    }
    sqlite3_close(db);
}

// The whole collection on screen: the view "all films" filled again and the visible rows painted
// in the shown window.
void BM_FillAndShow(benchmark::State& state) {
    const int films = static_cast<int>(state.range(0));
    Window1& f = Fenetre(films);
    auto db = std::make_shared<mrtDatabase>();
    db->ConnectDatabase(QStringLiteral("LocalSQL"), FilmCollectionGenerator::CollectionPath(films), {}, 0, {},
                        {}, {}, {});
    Commun::currentDB = db;
    f.resize(1280, 800);
    f.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        f.LBListeMiseAJour(f.RechercheLigne(1));
        f.LBListe()->viewport()->repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(f.ModeleListe()->rowCount());
    }
    state.counters["rows"] = f.ModeleListe()->rowCount();
    f.hide();
    Commun::currentDB = nullptr;
}

void BM_FillAndShow_BareSQL(benchmark::State& state) {
    const int films = static_cast<int>(state.range(0));
    const mrtDBSearchCondition noms(mrtDBEngine::SQLite, QString());
    const mrtDBCondition c = noms.Build(*Fenetre(films).RechercheLigne(1));
    sqlite3* db = OpenBare(films);
    for (auto _ : state)
        benchmark::DoNotOptimize(BareRead(db, c));
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_QuickSearchRefill)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_QuickSearchRefill_ModelOnly)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_QuickSearchRefill_BareSQL)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_FillAndShow)->Arg(50000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FillAndShow_BareSQL)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

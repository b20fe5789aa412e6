// The main window's film list: the quick search's refill on each keystroke and the whole collection
// filled and shown (the whole path: the query, the model, the view, the status bar), each beside the
// bare sqlite3 query that reads the same rows.
#include "BenchSupport.h"
#include "core/MoteurWeb.h"

#include "core/Commun.h"
#include "core/RapportErreurs.h"
#include "db/mrtDBSearchBuiltIn.h"
#include "db/mrtDBSearchCondition.h"
#include "db/mrtDatabase.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/ReglagesMemoire.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <benchmark/benchmark.h>
#include <map>

namespace {

const QStringList kTexts{QStringLiteral("r"), QStringLiteral("ré"), QStringLiteral("rév"),
                         QStringLiteral("ré")};

// The windows stay open between benchmarks; main closes them while the application is still there.
std::map<int, std::unique_ptr<Window1>> gFenetres;
ReglagesMemoire gReglages;
RapportErreursFonctions gErreurs({}, {});
RegistreFenetres gRegistre;

// The window on a collection, its first view selected and the quick-search field focused.
Window1& Fenetre(int films) {
    auto& f = gFenetres[films];
    if (!f) {
        Commun::currentDB = BenchSupport::Connect(films);
        gReglages.liste[QStringLiteral("colonnes")] = BenchSupport::ListColumns().mid(1);
        f = std::make_unique<Window1>(Window1::Services{}, gReglages, gErreurs, gRegistre);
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
    Commun::currentDB = BenchSupport::Connect(films);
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
    const auto db = BenchSupport::Connect(static_cast<int>(state.range(0)));
    const auto search = mrtDBSearchBuiltIn::TousMesFilms(false);
    mrtFilmListModel modele;
    qsizetype i = 0;
    for (auto _ : state) {
        modele.Fill(*db, BenchSupport::ListColumns(), search.get(), kTexts[i++ % kTexts.size()],
                    QStringLiteral("TitreVF"), mrtDisplaySettings());
        benchmark::DoNotOptimize(modele.rowCount());
    }
}

void BM_QuickSearchRefill_BareSQL(benchmark::State& state) {
    const BenchSupport::BareSQLite& bare = BenchSupport::BareSQLite::Shared(static_cast<int>(state.range(0)));
    const mrtDBSearchCondition noms(mrtDBEngine::SQLite, QString());
    qsizetype i = 0;
    for (auto _ : state) {
        mrtDBCondition c = noms.Build(*mrtDBSearchBuiltIn::TousMesFilms(false));
        noms.AppendQuickSearch(c, kTexts[i++ % kTexts.size()], QStringLiteral("TitreVF"));
        benchmark::DoNotOptimize(bare.Run(BenchSupport::ListSQL(c), c.values));
    }
}

// The whole collection on screen: the view "All my movies" filled again and the visible rows painted
// in the shown window.
void BM_FillAndShow(benchmark::State& state) {
    const int films = static_cast<int>(state.range(0));
    Window1& f = Fenetre(films);
    Commun::currentDB = BenchSupport::Connect(films);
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

// A selection scattered by a sort: 10,000 films selected in the list sorted by genre, then sorted by title
// (thousands of ranges); one Ctrl-click on a film (on and off in turn) and the enabling pass that each
// context menu and toolbar click runs.
void BM_ScatteredSelectionClick(benchmark::State& state) {
    const int films = static_cast<int>(state.range(0));
    Window1& f = Fenetre(films);
    Commun::currentDB = BenchSupport::Connect(films);
    f.resize(1280, 800);
    f.show();
    f.LBListeMiseAJour(f.RechercheLigne(1));
    QCoreApplication::processEvents();
    QTableView* liste = f.LBListe();
    liste->sortByColumn(3, Qt::AscendingOrder); // genre
    liste->selectionModel()->select(
        QItemSelection(f.ModeleListe()->index(0, 0), f.ModeleListe()->index(9999, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    liste->sortByColumn(1, Qt::AscendingOrder); // title
    liste->scrollToTop();
    QCoreApplication::processEvents();
    const QPoint ligne = liste->visualRect(f.ModeleListe()->index(5, 1)).center();
    for (auto _ : state) {
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::ControlModifier, ligne);
        f.Event_EnableMenuItems();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(f.NombreSelectionnes());
    }
    state.counters["ranges"] = static_cast<double>(liste->selectionModel()->selection().size());
    state.counters["selected"] = f.NombreSelectionnes();
    liste->clearSelection();
    f.hide();
    Commun::currentDB = nullptr;
}

void BM_FillAndShow_BareSQL(benchmark::State& state) {
    const int films = static_cast<int>(state.range(0));
    const mrtDBSearchCondition noms(mrtDBEngine::SQLite, QString());
    const mrtDBCondition c = noms.Build(*Fenetre(films).RechercheLigne(1));
    const BenchSupport::BareSQLite& bare = BenchSupport::BareSQLite::Shared(films);
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.Run(BenchSupport::ListSQL(c), c.values));
}

// Each benchmark of a group runs five times on the collections it names, in milliseconds.
void Keystrokes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void WholeCollection(benchmark::internal::Benchmark* b) {
    b->Arg(50000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_QuickSearchRefill)->Apply(Keystrokes);
BENCHMARK(BM_QuickSearchRefill_ModelOnly)->Apply(Keystrokes);
BENCHMARK(BM_QuickSearchRefill_BareSQL)->Apply(Keystrokes);
BENCHMARK(BM_FillAndShow)->Apply(WholeCollection);
BENCHMARK(BM_FillAndShow_BareSQL)->Apply(WholeCollection);
BENCHMARK(BM_ScatteredSelectionClick)->Apply(WholeCollection);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Commun::PreparerMoteurWeb();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gFenetres.clear();
    return 0;
}

// The cold start of the main window: from before the windows are built (the QApplication exists) to
// the film list of a generated collection painted, the way the application starts, beside the same
// rows shown by a minimal Qt window, and that window again with a web view beside its list.
//
// Each iteration is one launch timed by hand: the end is the end of the list viewport's first paint
// (PaintWatch), everything is destroyed afterwards outside the time. One launch of each kind runs
// first untimed, so that every measured launch finds the process in the same state. The medians and
// their ratio are printed at the end.
#include "AppLaunch.h"
#include "MinimalWindow.h"
#include "core/MoteurWeb.h"
#include "prefs/KeychainCredentialStore.h"

#include "PaintWatch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWebEngineView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kFilms = 10000;

std::map<std::string, std::vector<double>> gLaunches;

AppLaunch::Profile& Profil() {
    static AppLaunch::Profile profil(
        QDir(qEnvironmentVariable("MAROVINTA_BENCH_DIR",
                                  QDir::temp().filePath(QStringLiteral("marovinta-bench"))))
            .filePath(QStringLiteral("startup-%1").arg(kFilms)),
        kFilms);
    return profil;
}

// The main window's size at its default place, which the minimal window takes too.
QSize gTailleFenetre;

void BM_Startup_MainWindow(benchmark::State& state) {
    AppLaunch::Profile& profil = Profil();
    gTailleFenetre = AppLaunch::Launch(profil).windowSize;
    int vues = 0;
    int lignes = 0;
    for (auto _ : state) {
        const AppLaunch::Result r = AppLaunch::Launch(profil);
        state.SetIterationTime(r.milliseconds / 1000.0);
        gLaunches["BM_Startup_MainWindow"].push_back(r.milliseconds);
        vues += r.webView ? 1 : 0;
        lignes = r.rows;
    }
    state.counters["rows"] = lignes;
    state.counters["web_views_before_paint"] = vues;
}

// One launch of the minimal window; `beside` as MinimalWindow takes it.
double LancerMinimal(const std::function<QWidget*(QWidget*)>& beside, int* lignes) {
    const AppLaunch::Profile& profil = Profil();
    std::unique_ptr<MinimalWindow> fenetre;
    PaintWatch watch([&fenetre](QObject* o) { return fenetre && o == fenetre->ListViewport(); });
    watch.Start();
    fenetre =
        std::make_unique<MinimalWindow>(profil.Collection(), profil.ListSQL(), profil.ListValues(),
                                        gTailleFenetre.isValid() ? gTailleFenetre : QSize(1100, 725), beside);
    if (!watch.Wait())
        qFatal("minimal window: the list never painted");
    *lignes = fenetre->Rows();
    fenetre.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return watch.Milliseconds();
}

void MesurerMinimal(benchmark::State& state, const char* nom,
                    const std::function<QWidget*(QWidget*)>& beside) {
    int lignes = 0;
    LancerMinimal(beside, &lignes);
    for (auto _ : state) {
        const double ms = LancerMinimal(beside, &lignes);
        state.SetIterationTime(ms / 1000.0);
        gLaunches[nom].push_back(ms);
    }
    state.counters["rows"] = lignes;
}

void BM_Startup_MinimalWindow(benchmark::State& state) {
    MesurerMinimal(state, "BM_Startup_MinimalWindow", {});
}

void BM_Startup_MinimalWindowWithWebView(benchmark::State& state) {
    MesurerMinimal(state, "BM_Startup_MinimalWindowWithWebView", [](QWidget* parent) {
        auto* vue = new QWebEngineView(parent);
        vue->setHtml(QStringLiteral("<html><body></body></html>"));
        return vue;
    });
}

// The main window and the minimal window launched in turn, so that both meet the same load of a
// shared machine: the time is the main window's, each pair's ratio is kept.
std::vector<double> gRatios;

void BM_Startup_MainWindowThenMinimal(benchmark::State& state) {
    AppLaunch::Profile& profil = Profil();
    int lignes = 0;
    for (auto _ : state) {
        const AppLaunch::Result r = AppLaunch::Launch(profil);
        const double minimal = LancerMinimal({}, &lignes);
        state.SetIterationTime(r.milliseconds / 1000.0);
        gLaunches["BM_Startup_MainWindowThenMinimal (main)"].push_back(r.milliseconds);
        gLaunches["BM_Startup_MainWindowThenMinimal (minimal)"].push_back(minimal);
        gRatios.push_back(r.milliseconds / minimal);
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Launches(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

} // namespace

// The start against the system's keyring with 1, 1,000 and 3,000 profiles (run under a Secret Service,
// see the README): no profile but the active one may cost a keyring round trip.
void BM_Startup_ProfilesKeyring(benchmark::State& state) {
    const int profils = static_cast<int>(state.range(0));
    {
        KeychainCredentialStore sonde(QStringLiteral("MarovintaBench"), 5000);
        if (sonde.WriteSecret(QStringLiteral("sonde"), QStringLiteral("database/password"),
                              QStringLiteral("x")) != CredentialStore::Result::Kept) {
            state.SkipWithError("no Secret Service answers: run under dbus-run-session with gnome-keyring");
            return;
        }
    }
    static std::map<int, std::unique_ptr<AppLaunch::Profile>> dossiers;
    auto& profil = dossiers[profils];
    if (!profil)
        profil = std::make_unique<AppLaunch::Profile>(
            QDir(qEnvironmentVariable("MAROVINTA_BENCH_DIR",
                                      QDir::temp().filePath(QStringLiteral("marovinta-bench"))))
                .filePath(QStringLiteral("startup-%1-profiles-%2").arg(kFilms).arg(profils)),
            kFilms, profils, true);
    AppLaunch::Launch(*profil);
    const std::string nom = "BM_Startup_ProfilesKeyring/" + std::to_string(profils);
    for (auto _ : state) {
        const AppLaunch::Result r = AppLaunch::Launch(*profil);
        state.SetIterationTime(r.milliseconds / 1000.0);
        gLaunches[nom].push_back(r.milliseconds);
    }
}

BENCHMARK(BM_Startup_MainWindow)->Apply(Launches);
BENCHMARK(BM_Startup_ProfilesKeyring)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Startup_MinimalWindow)->Apply(Launches);
BENCHMARK(BM_Startup_MainWindowThenMinimal)->Apply(Launches);
// Last: the first web view starts the web engine for the rest of the process.
BENCHMARK(BM_Startup_MinimalWindowWithWebView)->Apply(Launches);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Commun::PreparerMoteurWeb();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marovinta"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Each launch's median, and the main window's against the minimal window's.
    std::map<std::string, double> medianes;
    for (const auto& [nom, durees] : gLaunches) {
        medianes[nom] = Median(durees);
        std::printf("%-40s median of %zu launches: %8.2f ms\n", nom.c_str(), durees.size(), medianes[nom]);
    }
    const double minimal = medianes["BM_Startup_MinimalWindow"];
    if (minimal > 0) {
        for (const char* nom : {"BM_Startup_MainWindow", "BM_Startup_MinimalWindowWithWebView"}) {
            if (medianes.count(nom))
                std::printf("%-40s / minimal window: %.2fx\n", nom, medianes[nom] / minimal);
        }
    }
    if (!gRatios.empty())
        std::printf("%-40s median of %zu pairs: %.2fx\n", "main window / minimal window, in turn",
                    gRatios.size(), Median(gRatios));
    return 0;
}

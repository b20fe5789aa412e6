// The cold start as whole processes, on the platform a user runs: xcb on the X display of $DISPLAY, or
// on an Xvfb started for the run when there is none. Each iteration starts, in turn, the application's
// launch program (bench_startup_app: main()'s set-up, the QApplication, App on a profile whose list
// shows a generated collection of 10,000 films) and the yardstick (bench_startup_minimal: a
// QApplication and a QTableView over a QSqlQueryModel reading the same rows); each exits once its
// list has painted. A launch's time runs from just before the process is started to the end of its
// list's first paint (the child reads the same monotonic clock), so the loading of the libraries and
// the QApplication are in it; the whole process's time (started to reaped) and its peak resident set
// (the child's own accounting, from wait4) stand beside it. BM_Startup_WebEngineProcess pairs the
// yardstick with the same program that also starts Qt WebEngine and shows an empty web view: what the
// web engine costs any program that uses it. One untimed launch of each program runs first.
//
// BM_Startup_ProfilesKeyring runs in this process (its QApplication exists already): the application's
// launch with 1, 1,000 and 3,000 profiles against the system's keyring, compared with each other.
#include "AppLaunch.h"
#include "FilmCollectionGenerator.h"
#include "PaintWatch.h"
#include "core/MoteurWeb.h"
#include "prefs/KeychainCredentialStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kFilms = 10000;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The X display of the children: $DISPLAY, or an Xvfb of our own, stopped at the end of the run.
class Affichage {
public:
    ~Affichage() {
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
    }
    QString Nom() {
        if (!nom_.isEmpty())
            return nom_;
        nom_ = qEnvironmentVariable("DISPLAY");
        if (!nom_.isEmpty())
            return nom_;
        // Xvfb writes the number of the display it took on the given descriptor once it is ready.
        int tube[2];
        if (pipe(tube) != 0)
            qFatal("startup: no pipe");
        const std::string fd = std::to_string(tube[1]);
        const char* const args[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                                    "1920x1080x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, tube[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc =
            posix_spawnp(&xvfb_, "Xvfb", &actions, nullptr, const_cast<char* const*>(args), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(tube[1]);
        if (rc != 0)
            qFatal("startup: Xvfb cannot be started: set DISPLAY, or install Xvfb");
        QByteArray numero;
        char c;
        while (read(tube[0], &c, 1) == 1 && c != '\n')
            numero += c;
        close(tube[0]);
        if (numero.isEmpty())
            qFatal("startup: Xvfb gave no display");
        nom_ = u':' + QString::fromLatin1(numero);
        return nom_;
    }

private:
    QString nom_;
    pid_t xvfb_ = 0;
};

Affichage& Ecran() {
    static Affichage a;
    return a;
}

// What one launch measured.
struct Lancement {
    double peintMs = 0;     // from just before the start to the end of the list's first paint
    double processusMs = 0; // from just before the start to the process reaped
    double picMio = 0;      // the child's peak resident set
    int lignes = 0;
};

// The three programs and their arguments, prepared once: the profile and the yardstick's statement.
struct Programmes {
    QString dossier = QCoreApplication::applicationDirPath();
    QString profil =
        QDir(FilmCollectionGenerator::Folder()).filePath(QStringLiteral("startup-processes-%1").arg(kFilms));
    QString requete = QDir(profil).filePath(QStringLiteral("minimal.txt"));
    QStringList environnement;

    Programmes() {
        // The application's launch program writes the profile (and the collection) on its first run.
        QProcess preparation;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        preparation.setProcessEnvironment(env);
        QDir().mkpath(profil);
        preparation.setStandardOutputFile(requete);
        preparation.start(Chemin("bench_startup_app"), {profil, QStringLiteral("--sql")});
        if (!preparation.waitForFinished(600000) || preparation.exitCode() != 0)
            qFatal("startup: the profile could not be prepared");
        QProcessEnvironment enfants = QProcessEnvironment::systemEnvironment();
        enfants.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        enfants.insert(QStringLiteral("DISPLAY"), Ecran().Nom());
        environnement = enfants.toStringList();
    }
    QString Chemin(const char* programme) const { return QDir(dossier).filePath(QLatin1String(programme)); }

    Lancement Application() const { return Lancer(Chemin("bench_startup_app"), {profil}); }
    Lancement Minimal() const { return Lancer(Chemin("bench_startup_minimal"), {u'@' + requete}); }
    Lancement MinimalWeb() const { return Lancer(Chemin("bench_startup_minimal_web"), {u'@' + requete}); }

    // Starts the program, reads what it prints, reaps it with its resource use.
    Lancement Lancer(const QString& programme, const QStringList& arguments) const {
        std::vector<QByteArray> octets{QFile::encodeName(programme)};
        for (const QString& a : arguments)
            octets.push_back(a.toLocal8Bit());
        std::vector<QByteArray> env;
        for (const QString& e : environnement)
            env.push_back(e.toLocal8Bit());
        std::vector<char*> argv, envp;
        for (QByteArray& a : octets)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (QByteArray& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        int tube[2];
        if (pipe2(tube, O_CLOEXEC) != 0)
            qFatal("startup: no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        pid_t pid = 0;
        const qint64 debut = PaintWatch::Now();
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(tube[1]);
        if (rc != 0)
            qFatal("startup: %s cannot be started", argv[0]);
        QByteArray sortie;
        char tampon[4096];
        for (ssize_t n; (n = read(tube[0], tampon, sizeof tampon)) != 0;)
            if (n > 0)
                sortie.append(tampon, n);
            else if (errno != EINTR)
                break;
        close(tube[0]);
        int statut = 0;
        rusage usage{};
        while (wait4(pid, &statut, 0, &usage) < 0 && errno == EINTR) {
        }
        const qint64 fin = PaintWatch::Now();
        // "12.34 ms, 10000 rows, painted at 123456789"
        const QList<QByteArray> mots = sortie.trimmed().split(' ');
        if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0 || mots.size() != 7)
            qFatal("startup: %s failed: %s", argv[0], sortie.constData());
        Lancement l;
        l.peintMs = double(mots[6].toLongLong() - debut) / 1e6;
        l.processusMs = double(fin - debut) / 1e6;
        l.picMio = double(usage.ru_maxrss) / 1024.0; // kB
        l.lignes = mots[2].toInt();
        return l;
    }
};

const Programmes& Lanceur() {
    static const Programmes p;
    return p;
}

std::map<std::string, std::vector<double>> gMesures;

// The program measured and the yardstick launched in turn, so that both meet the same load of a shared
// machine; the time is the measured program's, the ratio is each pair's.
void Paires(benchmark::State& state, const std::string& nom, Lancement (Programmes::*mesure)() const) {
    const Programmes& p = Lanceur();
    (p.*mesure)();
    p.Minimal();
    std::vector<double> a, b, ratios, aProcessus, bProcessus, aPic, bPic;
    int lignes = 0;
    for (auto _ : state) {
        const Lancement la = (p.*mesure)();
        const Lancement lb = p.Minimal();
        state.SetIterationTime(la.peintMs / 1000.0);
        a.push_back(la.peintMs);
        b.push_back(lb.peintMs);
        ratios.push_back(la.peintMs / lb.peintMs);
        aProcessus.push_back(la.processusMs);
        bProcessus.push_back(lb.processusMs);
        aPic.push_back(la.picMio);
        bPic.push_back(lb.picMio);
        if (la.lignes != lb.lignes)
            state.SkipWithError("the two lists do not show the same rows");
        lignes = la.lignes;
    }
    for (const auto& [suffixe, v] :
         {std::pair{": painted, ms", &a}, std::pair{": the minimal's painted, ms", &b},
          std::pair{": ratio to the minimal", &ratios}, std::pair{": whole process, ms", &aProcessus},
          std::pair{": the minimal's whole process, ms", &bProcessus}, std::pair{": peak, MiB", &aPic},
          std::pair{": the minimal's peak, MiB", &bPic}})
        gMesures[nom + suffixe].insert(gMesures[nom + suffixe].end(), v->begin(), v->end());
    state.counters["rows"] = lignes;
    state.counters["minimal_ms"] = Median(b);
    state.counters["ratio"] = Median(ratios);
    state.counters["process_ms"] = Median(aProcessus);
    state.counters["minimal_process_ms"] = Median(bProcessus);
    state.counters["peak_MiB"] = Median(aPic);
    state.counters["minimal_peak_MiB"] = Median(bPic);
}

void BM_Startup_MainWindowProcess(benchmark::State& state) {
    Paires(state, "application", &Programmes::Application);
}

void BM_Startup_WebEngineProcess(benchmark::State& state) {
    Paires(state, "minimal with a web view", &Programmes::MinimalWeb);
}

void Launches(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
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
            QDir(FilmCollectionGenerator::Folder())
                .filePath(QStringLiteral("startup-%1-profiles-%2").arg(kFilms).arg(profils)),
            kFilms, profils, true);
    AppLaunch::Launch(*profil);
    for (auto _ : state)
        state.SetIterationTime(AppLaunch::Launch(*profil).milliseconds / 1000.0);
}

BENCHMARK(BM_Startup_MainWindowProcess)->Apply(Launches);
BENCHMARK(BM_Startup_WebEngineProcess)->Apply(Launches);
BENCHMARK(BM_Startup_ProfilesKeyring)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // This process runs the keyring benchmark only; the launches measured are its children.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Commun::PreparerMoteurWeb();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marovinta"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Every launch's median over the whole run.
    for (const auto& [nom, valeurs] : gMesures)
        std::printf("%-50s median of %3zu: %8.2f\n", nom.c_str(), valeurs.size(), Median(valeurs));
    return 0;
}

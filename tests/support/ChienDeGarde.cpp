/*
 * Runs one background thread that sleeps until a deadline and, once it passes, prints the stacks
 * and aborts the process. A GoogleTest listener moves that deadline at each test's start and end,
 * so it is reached only when one stage lasts too long. The stage's name, its bound and its
 * deadline sit in one shared state under a mutex. The report tries gdb first, falls back on a
 * signal sent to each thread, then goes through the descendant processes and kills them before the
 * abort. Demarrer must run before anything else here, as it creates that state.
 */
#include "support/ChienDeGarde.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace garde {
namespace {

using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Never destroyed: the watchdog's thread keeps reading it while the program's statics go at exit.
struct Etat {
    std::mutex mutex;
    std::condition_variable changement;
    std::string quoi;
    std::chrono::milliseconds borne{0};
    Horloge::time_point echeance;
};
// Null until Demarrer, which also takes a non-null value as the sign that the watchdog already
// runs.
Etat* etat = nullptr;

// With the mutex held.
void Repousser(std::chrono::milliseconds borne) {
    etat->borne = borne;
    etat->echeance = Horloge::now() + borne;
    // Wakes Veiller to read the new deadline. Without it, a bound cut from 120 s to 1 s would go
    // unnoticed until the old deadline.
    etat->changement.notify_one();
}

// Name and deadline change under one lock, so the watchdog's thread never pairs a new name with an
// old deadline.
void Armer(std::string quoi, std::chrono::milliseconds borne) {
    const std::lock_guard verrou(etat->mutex);
    etat->quoi = std::move(quoi);
    Repousser(borne);
}

// gdb on `pid`, its output on our standard error; a gdb still running at `fin` is killed.
// False when no gdb can be started.
bool PilesParGdb(pid_t pid, Horloge::time_point fin) {
    const std::string cible = std::to_string(pid);
    const char* arguments[] = {"gdb",  "-nx", "-batch", "-p", cible.c_str(), "-ex", "thread apply all bt",
                               nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Descriptor 1 becomes a copy of descriptor 2, so the stacks land among our own messages.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t gdb = 0;
    const int erreur = posix_spawnp(&gdb, "gdb", &actions, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (erreur != 0)
        return false;
    int statut = 0;
    // WNOHANG gives 0 while gdb runs; its pid or an error ends the loop.
    while (::waitpid(gdb, &statut, WNOHANG) == 0) {
        if (Horloge::now() > fin) {
            std::fprintf(stderr, "Watchdog: gdb took too long over process %d and was stopped.\n",
                         static_cast<int>(pid));
            ::kill(gdb, SIGKILL);
            ::waitpid(gdb, &statut, 0);
            break;
        }
        std::this_thread::sleep_for(100ms);
    }
    // True says that gdb was started, even if it was killed at the deadline or could not attach.
    return true;
}

// Without gdb: each thread writes its own stack from a signal handler, as glibc can.
std::atomic<int> pilesEcrites{0};

void EcrirePile(int) {
    void* cadres[64];
    const int n = ::backtrace(cadres, 64);
    char tete[48];
    const int longueur = std::snprintf(tete, sizeof tete, "\nThread %ld:\n", static_cast<long>(::gettid()));
    if (longueur > 0)
        (void)!::write(STDERR_FILENO, tete, static_cast<size_t>(longueur));
    ::backtrace_symbols_fd(cadres, n, STDERR_FILENO);
    // Counted last: PilesParSignal waits for this before signalling the next thread, which keeps
    // the stacks from mixing.
    pilesEcrites.fetch_add(1);
}

void PilesParSignal() {
    std::fprintf(stderr, "Watchdog: no gdb, each thread writes its own stack.\n");
    const int signal = SIGRTMAX - 1;
    struct sigaction action {};
    action.sa_handler = EcrirePile;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    DIR* taches = ::opendir("/proc/self/task");
    if (!taches)
        return;
    while (const dirent* tache = ::readdir(taches)) {
        const long tid = std::atol(tache->d_name);
        // The entries "." and ".." convert to 0 and are skipped.
        if (tid <= 0)
            continue;
        const int avant = pilesEcrites.load();
        if (::syscall(SYS_tgkill, ::getpid(), tid, signal) != 0)
            continue;
        // A thread that blocks the signal never raises the count, so the wait for each thread is
        // limited to 2 s.
        const auto fin = Horloge::now() + 2s;
        while (pilesEcrites.load() == avant && Horloge::now() < fin)
            std::this_thread::sleep_for(10ms);
        if (pilesEcrites.load() == avant)
            std::fprintf(stderr, "\nThread %ld: no stack (it does not take the signal).\n", tid);
    }
    ::closedir(taches);
}

// The processes started by `parent` and theirs (the web engine's helpers, through its zygote).
void Descendants(pid_t parent, std::vector<pid_t>& trouves) {
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return;
    std::vector<pid_t> enfants;
    while (const dirent* entree = ::readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atol(entree->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string ligne;
        std::getline(stat, ligne);
        // pid (name) state ppid ...: the name may hold spaces and parentheses, the last ')' ends it.
        const auto fin = ligne.rfind(')');
        if (fin == std::string::npos)
            continue;
        char etatProcessus = 0;
        int ppid = 0;
        // With "42 (a) b) S 7", reading resumes after the last parenthesis and gives state S and
        // parent 7.
        if (std::sscanf(ligne.c_str() + fin + 1, " %c %d", &etatProcessus, &ppid) == 2 && ppid == parent)
            enfants.push_back(pid);
    }
    ::closedir(proc);
    // Recursion starts once the directory is closed, so one listing is open at a time. Each
    // process comes before its own children.
    for (const pid_t enfant : enfants) {
        trouves.push_back(enfant);
        Descendants(enfant, trouves);
    }
}

std::string LigneDeCommande(pid_t pid) {
    std::ifstream fichier("/proc/" + std::to_string(pid) + "/cmdline");
    std::string texte((std::istreambuf_iterator<char>(fichier)), std::istreambuf_iterator<char>());
    // The kernel separates the arguments with null bytes, which would end the text early when
    // printed as a C string.
    for (char& c : texte)
        if (c == '\0')
            c = ' ';
    return texte.substr(0, 300);
}

[[noreturn]] void Arreter(const std::string& quoi, std::chrono::milliseconds borne) {
    // Rounds down: a bound of 1500 ms is reported as 1 s.
    const long long secondes = std::chrono::duration_cast<std::chrono::seconds>(borne).count();
    std::fprintf(stderr,
                 "\nWatchdog: %s has run past its bound of %lld s; the stacks of every thread follow, "
                 "then the program aborts.\n",
                 quoi.c_str(), secondes);
    std::fflush(stderr);
    // gdb runs as our child: allow it to trace us where the kernel only lets ancestors trace.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    // The whole report stays well within what CTest leaves after the bound.
    const auto fin = Horloge::now() + 90s;
    if (!PilesParGdb(::getpid(), fin))
        PilesParSignal();
    std::vector<pid_t> aides;
    Descendants(::getpid(), aides);
    for (const pid_t aide : aides) {
        std::fprintf(stderr, "\nWatchdog: helper process %d: %s\n", static_cast<int>(aide),
                     LigneDeCommande(aide).c_str());
        std::fflush(stderr);
        // All gdb runs share one deadline. Once it has passed, the remaining helpers are still
        // named, but without stacks.
        if (Horloge::now() < fin)
            PilesParGdb(aide, fin);
    }
    std::fprintf(stderr, "\nWatchdog: %s has run past its bound of %lld s: aborted.\n", quoi.c_str(),
                 secondes);
    std::fflush(stderr);
    // A helper left behind (the web engine's zygote) keeps CTest's pipe open, and CTest waits for it.
    for (const pid_t aide : aides)
        ::kill(aide, SIGKILL);
    // No core file of a whole web engine.
    const rlimit aucun{0, 0};
    ::setrlimit(RLIMIT_CORE, &aucun);
    std::abort();
}

void Veiller() {
    std::unique_lock verrou(etat->mutex);
    // The deadline is read again after each wake-up, so a postponed deadline or a spurious wake-up
    // just leads to another wait.
    while (Horloge::now() < etat->echeance)
        etat->changement.wait_until(verrou, etat->echeance);
    const std::string quoi = etat->quoi;
    const auto borne = etat->borne;
    // Released before the long report, so that a test ending meanwhile does not block on the mutex
    // in Armer. Re-arming no longer stops the abort.
    verrou.unlock();
    Arreter(quoi, borne);
}

std::string Nom(const ::testing::TestInfo& cas) {
    return std::string(cas.test_suite_name()) + "." + cas.name();
}

// Each event replaces the previous bound and none disarms it, so the time between two tests and
// the exit after the last are bounded too.
class Suivi : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& cas) override { Armer("the test " + Nom(cas), kBorneCas); }
    void OnTestEnd(const ::testing::TestInfo& cas) override {
        Armer("what follows the test " + Nom(cas), kBorneDebutFin);
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        Armer("the program's end after its tests", kBorneDebutFin);
    }
};

} // namespace

void Demarrer() {
    if (etat)
        return;
    etat = new Etat;
    Armer("the program's start before its first test", kBorneDebutFin);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Suivi);
    // Started last, since Veiller reads the state and its deadline at once. Detached, as it has no
    // normal end to join.
    std::thread(Veiller).detach();
}

// Keeps the current name, and holds only until the next test event arms its own bound. Needs
// Demarrer to have run.
void Borner(std::chrono::milliseconds borne) {
    const std::lock_guard verrou(etat->mutex);
    Repousser(borne);
}

} // namespace garde

// A job the system gives no thread for (its limit on processes reached): it is dropped and told, and what
// waits for it does not wait for ever.
#include "core/TravailFond.h"
#include "core/lsCommuns.h"
#include "process/ExecutionProcess.h"
#include "process/ProcessIcons.h"

#include <atomic>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Leaves the process no room for one more thread: as another user when it runs as the administrator, whom
// the limit does not hold.
bool PlusDeFil() {
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        return false;
    const struct rlimit limite { 1, 1 };
    if (setrlimit(RLIMIT_NPROC, &limite) != 0)
        return false;
    pthread_t fil;
    if (pthread_create(
            &fil, nullptr, [](void*) -> void* { return nullptr; }, nullptr) == 0) {
        pthread_join(fil, nullptr);
        return false;
    }
    return true;
}

// What the child says: 0 all held, 4 the limit could not be set here, else the check that failed.
int Enfant() {
    if (!PlusDeFil())
        return 4;
    alarm(60); // a wait for ever ends the child by its signal
    std::atomic<bool> fait{false};
    ExecutionProcess execution;
    execution.Lancer([&fait](RapportTravail&) { fait = true; });
    execution.Attendre();
    if (execution.Tourne() || fait)
        return 1;
    const QList<MessageProcess> messages = execution.File().Retirer();
    if (messages != QList<MessageProcess>{{lsCommuns::kTravailNonDemarre(), Process::Error}})
        return 2;
    // One thread for every job: the first job finds none either, and the object ends.
    TravailFond garde(TravailFond::Fil::Garde);
    if (garde.Demarrer([&fait](const std::atomic<bool>&) { fait = true; }) || garde.EnCours() || fait)
        return 3;
    garde.Arreter();
    return 0;
}

} // namespace

TEST(TravailSansFil, UnTravailSansFilEstAbandonneEtDit) {
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0)
        _exit(Enfant());
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    ASSERT_FALSE(WIFSIGNALED(etat)) << "ended by signal " << WTERMSIG(etat) << " (a wait for ever)";
    if (WEXITSTATUS(etat) == 4)
        GTEST_SKIP() << "the limit on processes could not be set here";
    EXPECT_EQ(WEXITSTATUS(etat), 0);
}

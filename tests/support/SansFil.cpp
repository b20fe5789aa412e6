/*
 * Runs work in a forked child that can start no thread, and turns the child's end into one number
 * for the parent.
 */
#include "SansFil.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace {

bool PlusDeFil() {
    // The group goes first: once the user is changed, the process may no longer change its group.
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

} // namespace

int SansFil(const std::function<int()>& travail) {
    const pid_t enfant = fork();
    if (enfant < 0)
        return SansFilImpossible;
    if (enfant == 0) {
        if (!PlusDeFil())
            _exit(SansFilImpossible);
        alarm(60);
        // _exit ends the child without running the exit handlers copied from the parent.
        _exit(travail());
    }
    int etat = 0;
    if (waitpid(enfant, &etat, 0) != enfant)
        return SansFilImpossible;
    return WIFSIGNALED(etat) ? -WTERMSIG(etat) : WEXITSTATUS(etat);
}

} // namespace testsupport

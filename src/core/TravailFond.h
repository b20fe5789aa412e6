#pragma once

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// One job at a time on a worker thread of its own. Starting a job asks the running one to stop (a flag
// it reads between rows) and waits for it: a job is never killed. The thread either lives as long as
// this object, so that what a job keeps on it (a database connection) serves the next ones, or ends
// after each job, so that what the job kept on it is closed before the job counts as awaited. A job
// that throws ends its run, and the system log says why. Once EnCours() returns false, or Attendre()
// has returned, everything the job wrote is visible to the caller's thread.
class TravailFond {
public:
    using Corps = std::function<void(const std::atomic<bool>& arret)>;
    enum class Fil {
        Garde,      // one thread for every job, ended by the destructor
        ParTravail, // a thread for each job, joined by Attendre() and Arreter()
    };

    explicit TravailFond(Fil fil = Fil::Garde);
    // Stops the running job, waits for it, and ends the thread.
    ~TravailFond();
    TravailFond(const TravailFond&) = delete;
    TravailFond& operator=(const TravailFond&) = delete;

    // Stops and awaits the running job, clears the stop request, then starts `corps`. False, the job dropped
    // and nothing running, when the system gives no thread for it (a limit on processes reached): what
    // waits for a job then never waits for ever.
    bool Demarrer(Corps corps);
    // True from Demarrer until the job has returned.
    bool EnCours() const;
    // Waits until the job has returned (and its thread has ended, with a thread per job); at once when
    // none runs.
    void Attendre();
    // Asks the job to stop and waits for it.
    void Arreter();
    // Asks the job to stop without waiting; the request holds, even once the job has returned, until
    // the next start.
    void DemanderArret();
    bool ArretDemande() const;

private:
    class Execution;
    void boucle();
    // Starts the thread; false when the system made none.
    bool lancerFil();

    const bool parTravail_;
    mutable std::mutex verrou_;
    std::condition_variable reveil_;
    std::condition_variable fini_;
    Corps suivant_;
    bool occupe_ = false; // a job is waiting or running
    bool quitter_ = false;
    std::atomic<bool> arret_{false};
    std::unique_ptr<Execution> fil_;
};

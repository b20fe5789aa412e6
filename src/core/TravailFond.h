#pragma once

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// One job at a time on a thread of its own, which lives as long as this object so that what a job
// keeps on it (a database connection) serves the next ones. Starting again asks the running job to
// stop (a flag it reads between rows) and waits for it: a job is never killed. The owner polls
// EnCours(); once it returns false, everything the job wrote is visible to the caller's thread.
class TravailFond {
public:
    using Corps = std::function<void(const std::atomic<bool>& arret)>;

    TravailFond();
    // Stops the running job, waits for it, and ends the thread.
    ~TravailFond();
    TravailFond(const TravailFond&) = delete;
    TravailFond& operator=(const TravailFond&) = delete;

    void Demarrer(Corps corps);
    bool EnCours() const;
    // Asks the job to stop and waits for it.
    void Arreter();

private:
    void boucle();

    mutable std::mutex verrou_;
    std::condition_variable reveil_;
    std::condition_variable fini_;
    Corps suivant_;
    bool occupe_ = false; // a job is waiting or running
    bool quitter_ = false;
    std::atomic<bool> arret_{false};
    std::unique_ptr<QThread> fil_;
};

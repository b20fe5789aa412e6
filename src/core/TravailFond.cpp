/*
 * Runs one background job at a time on a worker thread that either lives as long as the object or
 * is started for each job. Demarrer stops the previous job, leaves the new one in suivant_ and
 * wakes or starts the thread; boucle takes it, runs it and signals its end through fini_. The lock
 * guards suivant_, occupe_ and quitter_, while arret_ is atomic, so a job can poll it without the
 * lock.
 */
#include "core/TravailFond.h"

#include "core/SystemLog.h"

#include <QThread>
#include <exception>

class TravailFond::Execution : public QThread {
public:
    explicit Execution(TravailFond& maitre) : maitre_(maitre) {}

protected:
    void run() override { maitre_.boucle(); }

private:
    TravailFond& maitre_;
};

namespace {

// An exception would end the program from the worker: the job ends, and the log says why.
void executer(const TravailFond::Corps& corps, const std::atomic<bool>& arret) {
    try {
        corps(arret);
    } catch (const std::exception& e) {
        SystemLog::Erreur(QStringLiteral("Background job failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        SystemLog::Erreur(QStringLiteral("Background job failed"));
    }
}

} // namespace

TravailFond::TravailFond(Fil fil)
    : parTravail_(fil == Fil::ParTravail), fil_(std::make_unique<Execution>(*this)) {
    // Started in the body, once the members that boucle uses are constructed.
    if (!parTravail_)
        lancerFil(); // else at the first job
}

bool TravailFond::lancerFil() {
    fil_->start();
    // A thread that could not be made is neither running nor finished.
    if (fil_->isRunning() || fil_->isFinished())
        return true;
    SystemLog::Erreur(QStringLiteral("Background job not started: the system made no thread for it"));
    return false;
}

TravailFond::~TravailFond() {
    {
        std::lock_guard l(verrou_);
        quitter_ = true;
        arret_ = true;
    }
    reveil_.notify_one();
    fil_->wait();
}

void TravailFond::boucle() {
    std::unique_lock l(verrou_);
    for (;;) {
        reveil_.wait(l, [this] { return suivant_ || quitter_; });
        // Leaves only when no job is pending: one deposited just before destruction still runs,
        // with arret_ already set.
        if (!suivant_)
            return;
        Corps corps = std::move(suivant_);
        suivant_ = nullptr;
        l.unlock();
        executer(corps, arret_);
        corps = nullptr; // what the job captured goes on this thread
        l.lock();
        // Cleared after the job's captures are destroyed, so when Attendre returns nothing of the
        // job is left.
        occupe_ = false;
        fini_.notify_all();
        if (parTravail_)
            return; // what the job kept on the thread closes as it ends
    }
}

// Must not be called from the job itself, which would wait for its own end; the same goes for
// Arreter and Demarrer.
void TravailFond::Attendre() {
    {
        std::unique_lock l(verrou_);
        fini_.wait(l, [this] { return !occupe_; });
    }
    if (parTravail_)
        fil_->wait();
}

void TravailFond::Arreter() {
    {
        std::lock_guard l(verrou_);
        if (occupe_)
            arret_ = true;
    }
    Attendre();
}

void TravailFond::DemanderArret() {
    arret_ = true;
}

bool TravailFond::ArretDemande() const {
    return arret_.load();
}

bool TravailFond::Demarrer(Corps corps) {
    Arreter();
    {
        std::lock_guard l(verrou_);
        arret_ = false;
        suivant_ = std::move(corps);
        // Set as the job is deposited, not when it begins, so that Attendre also waits for a job
        // not yet picked up.
        occupe_ = true;
    }
    if ((parTravail_ || !fil_->isRunning()) && !lancerFil()) {
        // Declared outside the locked block so that the job's captures are destroyed after the
        // lock is released.
        Corps abandonne;
        {
            std::lock_guard l(verrou_);
            abandonne = std::move(suivant_);
            suivant_ = nullptr;
            occupe_ = false;
        }
        fini_.notify_all();
        return false;
    }
    // A thread just started for this job finds suivant_ already set and needs no wake-up.
    if (!parTravail_)
        reveil_.notify_one();
    return true;
}

bool TravailFond::EnCours() const {
    std::lock_guard l(verrou_);
    return occupe_;
}

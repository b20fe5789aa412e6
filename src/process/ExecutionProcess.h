#pragma once

#include "core/TravailFond.h"
#include "process/FileProcess.h"
#include "process/RapportTravail.h"

#include <atomic>
#include <functional>

// A job as a window hands it to the worker: it only reports through `rapport`.
using TravailProcess = std::function<void(RapportTravail& rapport)>;

// Runs a window's job on the worker of a TravailFond, one run at a time, with a reporter over this
// object's FileProcess and stop flag. By default each run has a thread of its own, so a connection
// the job opened there is closed once the run is awaited; a window whose jobs should share one
// connection keeps its thread. A stop request only sets the flag; the destructor asks a running job to
// stop and waits for it.
class ExecutionProcess {
public:
    explicit ExecutionProcess(TravailFond::Fil fil = TravailFond::Fil::ParTravail);
    ~ExecutionProcess();
    ExecutionProcess(const ExecutionProcess&) = delete;
    ExecutionProcess& operator=(const ExecutionProcess&) = delete;

    // Clears the stop flag and runs `travail` on the worker thread. A run still going is awaited first.
    // False when no thread could be started: the report then holds why.
    bool Lancer(TravailProcess travail);
    // True from Lancer until the job has returned.
    bool Tourne() const { return mFond.EnCours(); }
    // Waits until the job has returned (at once when none runs).
    void Attendre() { mFond.Attendre(); }
    // Asks the job to stop and waits for it.
    void Arreter() { mFond.Arreter(); }

    void DemanderArret() { mFond.DemanderArret(); }
    bool ArretDemande() const { return mFond.ArretDemande(); }

    // Whether the job's messages are kept (a window without a message list drops them).
    void GarderMessages(bool garder) { mMessages.store(garder); }
    bool MessagesGardes() const { return mMessages.load(); }

    FileProcess& File() { return mFile; }
    const FileProcess& File() const { return mFile; }
    // What a job of this object reports to; also usable on the interface thread.
    RapportTravail& Rapport() { return mRapport; }

private:
    class RapportFile : public RapportTravail {
    public:
        explicit RapportFile(ExecutionProcess& execution) : mExecution(execution) {}
        void Message(const QString& texte, int icone) override;
        void Progression(qint64 valeur, qint64 maximum, const QString& texte) override;
        bool ArretDemande() const override { return mExecution.ArretDemande(); }

    private:
        ExecutionProcess& mExecution;
    };

    FileProcess mFile;
    std::atomic<bool> mMessages{true};
    RapportFile mRapport{*this};
    // Last: destroyed first, so a job still running is awaited while the rest is alive.
    TravailFond mFond;
};

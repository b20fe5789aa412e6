#pragma once

#include "process/FileProcess.h"

#include <atomic>
#include <functional>
#include <memory>

// Runs a process window's job on its worker thread, one run at a time, the same thread object for
// every run. The job reports through File() and polls ArretDemande(); a stop request only sets the
// flag, the thread is never killed. The destructor asks a running job to stop and waits for it.
class ExecutionProcess {
public:
    ExecutionProcess();
    ~ExecutionProcess();
    ExecutionProcess(const ExecutionProcess&) = delete;
    ExecutionProcess& operator=(const ExecutionProcess&) = delete;

    // Clears the stop flag and runs `travail` on the worker thread. A run still going is awaited first.
    void Lancer(std::function<void()> travail);
    // True from Lancer until the job has returned.
    bool Tourne() const;
    // Waits until the job has returned (at once when none runs).
    void Attendre();

    void DemanderArret();
    bool ArretDemande() const;

    FileProcess& File() { return mFile; }
    const FileProcess& File() const { return mFile; }

private:
    class Fil;
    std::unique_ptr<Fil> mFil;
    std::atomic<bool> mArret{false};
    FileProcess mFile;
};

#include "process/ExecutionProcess.h"

#include "core/SystemLog.h"

#include <QThread>
#include <exception>

class ExecutionProcess::Fil : public QThread {
public:
    std::function<void()> travail;

protected:
    void run() override {
        // An exception would end the program from this thread: the run ends, and the log says why.
        try {
            travail();
        } catch (const std::exception& e) {
            SystemLog::Erreur(QStringLiteral("Process job failed: ") + QString::fromUtf8(e.what()));
        } catch (...) {
            SystemLog::Erreur(QStringLiteral("Process job failed"));
        }
    }
};

ExecutionProcess::ExecutionProcess() : mFil(std::make_unique<Fil>()) {}

ExecutionProcess::~ExecutionProcess() {
    DemanderArret();
    Attendre();
}

void ExecutionProcess::Lancer(std::function<void()> travail) {
    Attendre();
    mFil->travail = std::move(travail);
    mArret.store(false);
    mFil->start();
}

bool ExecutionProcess::Tourne() const {
    return mFil->isRunning();
}

void ExecutionProcess::Attendre() {
    mFil->wait();
}

void ExecutionProcess::DemanderArret() {
    mArret.store(true);
}

bool ExecutionProcess::ArretDemande() const {
    return mArret.load();
}

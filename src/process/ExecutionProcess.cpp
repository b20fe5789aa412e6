/*
 * Starts a window's job on the worker and routes its reports into the FileProcess queue that the
 * window reads.
 */
#include "process/ExecutionProcess.h"

#include "core/lsCommuns.h"
#include "process/ProcessIcons.h"

ExecutionProcess::ExecutionProcess(TravailFond::Fil fil) : mFond(fil) {}

ExecutionProcess::~ExecutionProcess() {
    mFond.Arreter();
}

bool ExecutionProcess::Lancer(TravailProcess travail) {
    mFond.Attendre();
    // The worker's flag argument is unused because the job reads the same stop request through
    // mRapport. An empty `travail` still counts as a run.
    const bool lance = mFond.Demarrer([this, travail = std::move(travail)](const std::atomic<bool>&) {
        if (travail)
            travail(mRapport);
    });
    // The window shows the job ended, and why.
    if (!lance)
        mRapport.Message(lsCommuns::kTravailNonDemarre(), Process::Error);
    return lance;
}

void ExecutionProcess::RapportFile::Message(const QString& texte, int icone) {
    // Tested at each message, so a change applies during a run; progress is not filtered.
    if (mExecution.MessagesGardes())
        mExecution.File().Ajouter(texte, icone);
}

void ExecutionProcess::RapportFile::Progression(qint64 valeur, qint64 maximum, const QString& texte) {
    mExecution.File().FixerProgression(valeur, maximum, texte);
}

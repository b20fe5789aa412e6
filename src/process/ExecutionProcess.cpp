#include "process/ExecutionProcess.h"

ExecutionProcess::ExecutionProcess(TravailFond::Fil fil) : mFond(fil) {}

ExecutionProcess::~ExecutionProcess() {
    mFond.Arreter();
}

void ExecutionProcess::Lancer(TravailProcess travail) {
    mFond.Attendre();
    mFond.Demarrer([this, travail = std::move(travail)](const std::atomic<bool>&) {
        if (travail)
            travail(mRapport);
    });
}

void ExecutionProcess::RapportFile::Message(const QString& texte, int icone) {
    if (mExecution.MessagesGardes())
        mExecution.File().Ajouter(texte, icone);
}

void ExecutionProcess::RapportFile::Progression(qint64 valeur, qint64 maximum, const QString& texte) {
    mExecution.File().FixerProgression(valeur, maximum, texte);
}

/*
 * Passes messages and progress from the worker to the window, holding the mutex only for short
 * operations.
 */
#include "process/FileProcess.h"

#include <QMutexLocker>

void FileProcess::Ajouter(const QString& message, int icone) {
    QMutexLocker verrou(&mMutex);
    mMessages.append(MessageProcess{message, icone});
}

QList<MessageProcess> FileProcess::Retirer() {
    QList<MessageProcess> pris;
    QMutexLocker verrou(&mMutex);
    // Swapping with an empty list empties the queue without copying messages, however many wait.
    pris.swap(mMessages);
    return pris;
}

qsizetype FileProcess::EnAttente() const {
    QMutexLocker verrou(&mMutex);
    return mMessages.size();
}

void FileProcess::FixerProgression(qint64 valeur, qint64 maximum, const QString& texte) {
    // Calculated before locking, so readers wait only for the move.
    ProgressionProcess nouvelle = CalculerProgression(valeur, maximum, texte);
    QMutexLocker verrou(&mMutex);
    mProgression = std::move(nouvelle);
}

ProgressionProcess FileProcess::Progression() const {
    QMutexLocker verrou(&mMutex);
    return mProgression;
}

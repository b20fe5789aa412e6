#pragma once

#include "process/ProgressionProcess.h"

#include <QList>
#include <QMutex>
#include <QString>

// One message of a job: its text and its kind (a Process::Icons value, kept as given).
struct MessageProcess {
    QString Message;
    int Icon = 0;

    bool operator==(const MessageProcess&) const = default;
};
// Queues of messages grow by reallocation, without moving each message.
Q_DECLARE_TYPEINFO(MessageProcess, Q_RELOCATABLE_TYPE);

// What a job hands to its window: the messages not yet shown, in the order they were queued, and the
// latest progress. The worker writes, the interface thread reads; one mutex guards both, and the
// three progress fields always change together.
class FileProcess {
public:
    void Ajouter(const QString& message, int icone);
    // Takes every message queued so far, oldest first; the queue is left empty.
    QList<MessageProcess> Retirer();
    qsizetype EnAttente() const;

    void FixerProgression(qint64 valeur, qint64 maximum, const QString& texte);
    ProgressionProcess Progression() const;

private:
    mutable QMutex mMutex;
    QList<MessageProcess> mMessages;
    ProgressionProcess mProgression;
};

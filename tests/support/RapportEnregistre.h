#pragma once

#include "process/FileProcess.h"
#include "process/RapportTravail.h"

#include <QMutex>
#include <QMutexLocker>
#include <atomic>
#include <functional>

// A job's reporter that keeps what the job reported, as it gave it, for tests. The stop request is
// the test's: asked at once, or once the job has looked a given number of times. Safe from any thread.
class RapportEnregistre : public RapportTravail {
public:
    void Message(const QString& texte, int icone) override {
        QMutexLocker l(&mutex_);
        messages_.append(MessageProcess{texte, icone});
    }
    // Kept raw: the value, maximum and text the job gave.
    void Progression(qint64 valeur, qint64 maximum, const QString& texte) override {
        {
            QMutexLocker l(&mutex_);
            progressions_.append(ProgressionProcess{valeur, maximum, texte});
        }
        if (pendantProgression)
            pendantProgression(valeur);
    }
    // Called on the job's thread at each progression, after it is kept: what a test does meanwhile.
    std::function<void(qint64 valeur)> pendantProgression;
    bool ArretDemande() const override {
        const int regards = ++regards_;
        const int apres = arretApres_.load();
        return arret_.load() || (apres >= 0 && regards > apres);
    }

    void DemanderArret() { arret_ = true; }
    // The stop is asked from the job's look number `n` + 1 on (0: the first look sees it).
    void ArreterApres(int n) { arretApres_ = n; }

    QList<MessageProcess> Messages() const {
        QMutexLocker l(&mutex_);
        return messages_;
    }
    QStringList Textes() const {
        QStringList t;
        for (const MessageProcess& m : Messages())
            t << m.Message;
        return t;
    }
    QList<ProgressionProcess> Progressions() const {
        QMutexLocker l(&mutex_);
        return progressions_;
    }
    // How many times the job asked whether to stop.
    int Regards() const { return regards_.load(); }

private:
    mutable QMutex mutex_;
    QList<MessageProcess> messages_;
    QList<ProgressionProcess> progressions_;
    std::atomic<bool> arret_{false};
    std::atomic<int> arretApres_{-1};
    mutable std::atomic<int> regards_{0};
};

#include "core/TravailFond.h"
#include "support/TestSupport.h"

#include <QThread>
#include <gtest/gtest.h>
#include <stdexcept>

// A restart asks the running job to stop and waits for it; the job ends by itself, it is not killed.
TEST(TravailFond, UnRedemarrageArreteEtAttendLAncienTravail) {
    TravailFond travail;
    std::atomic<int> etat{0}; // 1 running, 2 stopped by its flag
    travail.Demarrer([&](const std::atomic<bool>& arret) {
        etat = 1;
        while (!arret)
            QThread::yieldCurrentThread();
        QThread::msleep(20); // still busy after the request: the restart must wait for it
        etat = 2;
    });
    while (etat != 1)
        QThread::yieldCurrentThread();
    EXPECT_TRUE(travail.EnCours());
    int vuAuDemarrage = -1;
    travail.Demarrer([&](const std::atomic<bool>&) { vuAuDemarrage = etat; });
    travail.Arreter();
    EXPECT_EQ(vuAuDemarrage, 2);
    EXPECT_FALSE(travail.EnCours());
}

namespace {

// What a job keeps on its thread, closed when the thread sends `finished` as it ends (before it can be
// joined), as mrtThreadConnection closes its connection; `parti` tells it has gone.
void garderSurLeFil(std::atomic<bool>& parti) {
    QThread* fil = QThread::currentThread();
    QObject::connect(
        fil, &QThread::finished, fil, [&parti] { parti = true; },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
}

} // namespace

// With a thread per job, what a job keeps on its thread has gone once the job is awaited; with a kept
// thread, it stays until the runner is destroyed.
TEST(TravailFond, CeQueLeTravailGardeSurSonFilVitAutantQueLeFil) {
    for (const auto fil : {TravailFond::Fil::ParTravail, TravailFond::Fil::Garde}) {
        const bool parTravail = fil == TravailFond::Fil::ParTravail;
        SCOPED_TRACE(parTravail ? "thread per job" : "kept thread");
        std::atomic<bool> parti{false};
        {
            TravailFond travail(fil);
            for (int tour = 0; tour < 2; ++tour) {
                parti = false;
                travail.Demarrer([&](const std::atomic<bool>&) { garderSurLeFil(parti); });
                travail.Attendre();
                EXPECT_FALSE(travail.EnCours());
                EXPECT_EQ(parti.load(), parTravail);
            }
        }
        EXPECT_TRUE(parti);
    }
}

// A job that throws ends its run, the log says why, and the runner takes the next job.
TEST(TravailFond, UnTravailQuiEchoueEstNoteEtLeSuivantTourne) {
    for (const auto fil : {TravailFond::Fil::ParTravail, TravailFond::Fil::Garde}) {
        testsupport::LogCapture journal;
        TravailFond travail(fil);
        travail.Demarrer([](const std::atomic<bool>&) { throw std::runtime_error("disk gone"); });
        travail.Attendre();
        EXPECT_FALSE(travail.EnCours());
        ASSERT_EQ(journal.lines().size(), 1);
        EXPECT_TRUE(journal.lines().first().contains(QStringLiteral("disk gone")));
        bool fait = false;
        travail.Demarrer([&](const std::atomic<bool>&) { fait = true; });
        travail.Attendre();
        EXPECT_TRUE(fait);
    }
}

// A stop asked once the job has returned still holds for whoever looks, until the next start.
TEST(TravailFond, LArretDemandeResteJusquAuDemarrageSuivant) {
    TravailFond travail(TravailFond::Fil::ParTravail);
    travail.Demarrer([](const std::atomic<bool>&) {});
    travail.Attendre();
    EXPECT_FALSE(travail.ArretDemande());
    travail.DemanderArret();
    EXPECT_TRUE(travail.ArretDemande());
    bool vuAuDebut = true;
    travail.Demarrer([&](const std::atomic<bool>& arret) { vuAuDebut = arret; });
    travail.Attendre();
    EXPECT_FALSE(vuAuDebut);
    EXPECT_FALSE(travail.ArretDemande());
}

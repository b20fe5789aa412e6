#include "core/TravailFond.h"

#include <QThread>
#include <gtest/gtest.h>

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

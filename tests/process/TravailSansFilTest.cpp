// A job the system gives no thread for (its limit on processes reached): it is dropped and told, and what
// waits for it does not wait for ever.
#include "core/TravailFond.h"
#include "core/lsCommuns.h"
#include "process/ExecutionProcess.h"
#include "process/ProcessIcons.h"
#include "support/SansFil.h"

#include <atomic>
#include <gtest/gtest.h>

TEST(TravailSansFil, UnTravailSansFilEstAbandonneEtDit) {
    // 0 all held, else the check that failed.
    const int etat = testsupport::SansFil([] {
        std::atomic<bool> fait{false};
        ExecutionProcess execution;
        if (execution.Lancer([&fait](RapportTravail&) { fait = true; }))
            return 1;
        execution.Attendre();
        if (execution.Tourne() || fait)
            return 2;
        const QList<MessageProcess> messages = execution.File().Retirer();
        if (messages != QList<MessageProcess>{{lsCommuns::kTravailNonDemarre(), Process::Error}})
            return 3;
        // One thread for every job: the first job finds none either, and the object ends.
        TravailFond garde(TravailFond::Fil::Garde);
        if (garde.Demarrer([&fait](const std::atomic<bool>&) { fait = true; }) || garde.EnCours() || fait)
            return 4;
        garde.Arreter();
        return 0;
    });
    if (etat == testsupport::SansFilImpossible)
        GTEST_SKIP() << "the limit on processes could not be set here";
    ASSERT_GE(etat, 0) << "ended by signal " << -etat << " (a wait for ever)";
    EXPECT_EQ(etat, 0);
}

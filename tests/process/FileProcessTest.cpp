/*
 * Checks the queue that carries messages and progress from a working thread to a reader, then the
 * object that runs jobs on a thread and fills such a queue. The job tests wait on a semaphore
 * released inside the job, so what they check about a running job is read once it has really
 * begun. They then join with Attendre, or through the destructor, before reading what the job
 * wrote.
 */
#include "process/FileProcess.h"
#include "process/ExecutionProcess.h"
#include "process/ProcessIcons.h"
#include "support/TestSupport.h"

#include <QSemaphore>
#include <QThread>
#include <gtest/gtest.h>

// A producer on another thread and a reader taking batches meanwhile: every message arrives once, in
// order, and a progress read never mixes two reports.
TEST(processFile, ConcurrentReportsKeepOrderAndUnits) {
    constexpr int kMessages = 20000;
    FileProcess file;
    std::unique_ptr<QThread> producteur(QThread::create([&] {
        for (int i = 0; i < kMessages; ++i) {
            file.Ajouter(QString::number(i), i % 5);
            file.FixerProgression(i, 100, QString::number(i));
        }
    }));
    producteur->start();
    QList<MessageProcess> recus;
    bool coherente = true;
    // The producer's end is tested first: once it has finished nothing more can be added, so an
    // empty queue then means that every message was taken.
    while (!producteur->isFinished() || file.EnAttente() > 0) {
        recus.append(file.Retirer());
        const ProgressionProcess p = file.Progression();
        // The producer writes the same number as value and text in one call, so a difference means
        // halves of two reports. An empty text is the state before the first report.
        if (!p.texte.isEmpty() && p.texte.toLongLong() != p.valeur)
            coherente = false;
    }
    producteur->wait();
    recus.append(file.Retirer());
    ASSERT_EQ(recus.size(), kMessages);
    for (int i = 0; i < kMessages; ++i) {
        ASSERT_EQ(recus[i].Message, QString::number(i));
        ASSERT_EQ(recus[i].Icon, i % 5);
    }
    EXPECT_TRUE(coherente);
    EXPECT_EQ(file.EnAttente(), 0);
}

TEST(processExecution, StopFlagIsPerRunAndTheThreadRunsAgain) {
    ExecutionProcess execution;
    QSemaphore demarre;
    // Plain int although the job's thread increments it: it is read only after Attendre.
    int tours = 0;
    auto travail = [&](RapportTravail& rapport) {
        demarre.release();
        while (!rapport.ArretDemande())
            QThread::yieldCurrentThread();
        ++tours;
    };
    for (int run = 1; run <= 2; ++run) {
        execution.Lancer(travail);
        ASSERT_TRUE(demarre.tryAcquire(1, 5000));
        EXPECT_TRUE(execution.Tourne());
        EXPECT_FALSE(execution.ArretDemande()); // the last run's request is cleared by the start
        execution.DemanderArret();
        execution.Attendre();
        EXPECT_FALSE(execution.Tourne());
        EXPECT_TRUE(execution.ArretDemande()); // kept after the end
        EXPECT_EQ(tours, run);
    }
}

TEST(processExecution, AFailingJobEndsItsRunAndIsLogged) {
    testsupport::LogCapture journal;
    ExecutionProcess execution;
    // The exception is thrown on the job's thread, where letting it escape would end the program.
    // The run has to catch it, end normally and log its text in one line.
    execution.Lancer([](RapportTravail&) { throw std::runtime_error("disk gone"); });
    execution.Attendre();
    EXPECT_FALSE(execution.Tourne());
    ASSERT_EQ(journal.lines().size(), 1);
    EXPECT_TRUE(journal.lines().first().contains(QStringLiteral("disk gone")));
}

TEST(processExecution, DestroyingStopsAndAwaitsTheJob) {
    // Declared outside the block so that both outlive the execution, whose job uses them by
    // reference until the destructor returns.
    std::atomic<bool> fini{false};
    QSemaphore demarre;
    {
        ExecutionProcess execution;
        execution.Lancer([&](RapportTravail& rapport) {
            demarre.release();
            while (!rapport.ArretDemande())
                QThread::yieldCurrentThread();
            fini = true;
        });
        ASSERT_TRUE(demarre.tryAcquire(1, 5000));
    }
    // Nothing asked for a stop or waited, so true here means that the destructor did both.
    EXPECT_TRUE(fini);
}

// A job reports through its run's reporter: messages in order (dropped while none are kept) and the
// progress as the bar will show it.
TEST(processExecution, TheJobReportsThroughItsRunsQueue) {
    ExecutionProcess execution;
    for (const bool garder : {true, false}) {
        execution.GarderMessages(garder);
        execution.Lancer([](RapportTravail& r) {
            r.Message(QStringLiteral("first"), Process::Info);
            r.Progression(1, 4, QStringLiteral("quarter"));
            r.Message(QStringLiteral("second"), Process::Error);
        });
        execution.Attendre();
        const QList<MessageProcess> attendus{{QStringLiteral("first"), Process::Info},
                                             {QStringLiteral("second"), Process::Error}};
        EXPECT_EQ(execution.File().Retirer(), garder ? attendus : QList<MessageProcess>());
        // 1 of 4 is kept as 25 of 100, and is expected in both passes: dropping messages does not
        // drop progress.
        EXPECT_EQ(execution.File().Progression(), (ProgressionProcess{25, 100, QStringLiteral("quarter")}));
    }
}

/*
 * Drives CCProcess and ProcessWindow through whole runs: the bar's places and captions, the
 * messages and progress a job reports, and the ways a run ends. A test hangs its hooks and job on
 * a FenetreEssai, shows it, which runs Open, then starts a run and reads the journal, the list and
 * the bar. The job works on its own thread while its reports reach the controls at ticks on the
 * GUI thread, so the tests hold the job with semaphores to look at a state before it passes. Waits
 * that need ticks run the event loop through qWaitFor; a semaphore's tryAcquire or a thread's wait
 * does not, which keeps ticks out. Jobs capture locals by reference, so a run must have ended
 * before its test returns.
 */
#include "FenetreEssai.h"
#include "core/lsCommuns.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/PoliceAppliquee.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Counts the endings since the window was made, so a second run is awaited with 2. The wait runs
// the event loop, without which no tick would come to end the run; false means that the time ran
// out.
bool attendreFins(const FenetreEssai& f, int fins) {
    return QTest::qWaitFor([&] { return f.Compte(QStringLiteral("DidEnd")) >= fins; }, attente::Delai(5000));
}

// A job that reports until it is asked to stop.
void jusquALArret(RapportTravail& r, QSemaphore* demarre) {
    // Released before the stop flag is first read, so whoever acquires it knows that the job is
    // running, even if a stop comes at once. Null when nobody waits for the start.
    if (demarre)
        demarre->release();
    for (int i = 0; !r.ArretDemande(); ++i) {
        r.Progression(i % 10, 10, QStringLiteral("working"));
        // Messages stop after 200 so that a slow stop does not fill the list, while progress goes
        // on being reported.
        if (i < 200)
            r.Message(QStringLiteral("step %1").arg(i), Process::Plain);
        QThread::yieldCurrentThread();
    }
}

// What a job keeps on its worker, closed when the worker sends `finished` as it ends, as
// mrtThreadConnection closes its connection; `parti` tells it has gone.
void garderSurLeFil(std::atomic<bool>& parti) {
    // Has to be called from the job itself, since it takes the current thread to be the worker.
    QThread* fil = QThread::currentThread();
    // The QThread object belongs to the thread that created it, so a default connection would
    // queue the lambda there and run it late. The direct one runs it on the worker as it ends, and
    // single shot removes it after that one call.
    QObject::connect(
        fil, &QThread::finished, fil, [&parti] { parti = true; },
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
}

} // namespace

// What a run's job keeps on its worker (a database connection) has gone by the time the window hears
// of the run's end, for each run.
TEST(processWindow, WhatTheJobKeptOnItsWorkerHasGoneByTheEnding) {
    FenetreEssai f;
    f.ProcessCloseButtonOnFinish = false;
    std::atomic<bool> parti{false};
    QList<bool> partiALaFin;
    f.travail = [&](RapportTravail&) { garderSurLeFil(parti); };
    // `exchange` reads the flag and lowers it for the next run, so the second true can only come
    // from the second run's worker.
    f.surDidEnd = [&](FenetreEssai&) { partiALaFin << parti.exchange(false); };
    f.show();
    for (int run = 1; run <= 2; ++run) {
        f.ProcessStart();
        ASSERT_TRUE(attendreFins(f, run));
    }
    EXPECT_EQ(partiALaFin, (QList<bool>{true, true}));
}

TEST(processBar, NewBarShowsFourButtonsAndEachPressRaisesItsOwnSignal) {
    CCProcess barre;
    EXPECT_EQ(barre.size(), QSize(846, 45));
    // `isHidden` tells whether the control itself was hidden. The bar is never shown here, so
    // `isVisible` would be false for all its controls.
    EXPECT_TRUE(barre.STProcess()->isHidden());
    EXPECT_TRUE(barre.PBProcess()->isHidden());
    QPushButton* boutons[] = {barre.PBOk(), barre.PBCancel(), barre.PBButton3(), barre.PBButton4()};
    const QString captions[] = {QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Cancel"),
                                QStringLiteral("Cancel")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(boutons[i]->isHidden());
        EXPECT_EQ(boutons[i]->text(), captions[i]);
    }

    QSignalSpy start(&barre, &CCProcess::Start), cancel(&barre, &CCProcess::Cancel),
        trois(&barre, &CCProcess::Button3Action), quatre(&barre, &CCProcess::Button4Action);
    QSignalSpy* spies[] = {&start, &cancel, &trois, &quatre};
    for (int i = 0; i < 4; ++i) {
        boutons[i]->click();
        // The presses add up: after the second (i = 1) the first two signals stand at 1 and the
        // last two at 0, which shows that a press raises its own signal and no other.
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(spies[j]->count(), j <= i ? 1 : 0) << "press " << i << ", signal " << j;
        EXPECT_EQ(spies[i]->first().first().value<CCProcess*>(), &barre);
    }
}

TEST(processWindow, BarAlongTheBottomAt850PixelsAndWhenWidened) {
    FenetreEssai f(850, 240);
    QSemaphore fin;
    // Keeps the job waiting so that the bar can be measured during the run, until `fin` is
    // released.
    f.travail = [&](RapportTravail&) { fin.acquire(); };
    f.show();
    CCProcess& b = f.barre();
    // The bar is 45 high but starts 44 above the bottom, at 196 in a window of 240.
    EXPECT_EQ(b.geometry(), QRect(0, 240 - 44, 850, 45));
    EXPECT_EQ(b.PBOk()->x(), 730);
    EXPECT_EQ(b.PBCancel()->x(), 618);
    EXPECT_EQ(b.PBButton3()->x(), 506);
    EXPECT_EQ(b.PBButton4()->x(), 394);
    EXPECT_EQ(b.STProcess()->geometry(), QRect(213, 5, 169, 20));
    EXPECT_EQ(b.PBProcess()->geometry(), QRect(20, 5, 181, 20));
    EXPECT_TRUE(b.PBButton3()->isHidden()); // no label
    EXPECT_TRUE(b.PBButton4()->isHidden());

    // No event runs between this call and the checks, so the bar takes its running look inside
    // ProcessStart and not at the first tick.
    f.ProcessStart();
    // The text starts at 213 and 213 + 497 = 710, which leaves 20 before the button at 730.
    EXPECT_EQ(b.STProcess()->width(), 497); // up to 20 pixels before the start button
    EXPECT_TRUE(b.STProcess()->isVisible());
    EXPECT_TRUE(b.STProcess()->text().isEmpty());
    EXPECT_TRUE(b.PBProcess()->isVisible());
    EXPECT_EQ(b.PBProcess()->maximum(), 1);
    EXPECT_EQ(b.PBProcess()->value(), 0);
    EXPECT_EQ(b.PBOk()->text(), QStringLiteral("Stop"));
    EXPECT_TRUE(b.PBCancel()->isHidden());
    fin.release();
    ASSERT_TRUE(attendreFins(f, 1));

    f.resize(950, 300);
    EXPECT_EQ(b.geometry(), QRect(0, 300 - 44, 950, 45));
    // 100 pixels wider, the buttons move by 100 (730 to 830, 394 to 494) and the progress bar
    // stays at the left.
    EXPECT_EQ(b.PBOk()->x(), 830);
    EXPECT_EQ(b.PBButton4()->x(), 494);
    EXPECT_EQ(b.PBProcess()->geometry(), QRect(20, 5, 181, 20));
}

// A font handed while the window shows: the bar's controls take their places at it by themselves, the buttons
// along the right edge, the status text between the bar and them, no caption cut; back at the design's font
// they stand where they opened.
TEST(processWindow, BarFollowsTheApplicationFontWhileItShows) {
    testsupport::PoliceAppliquee police(10);
    FenetreEssai f;
    f.ProcessButton3Label = QStringLiteral("A third button");
    QSemaphore fin;
    f.travail = [&](RapportTravail&) { fin.acquire(); };
    f.show();
    CCProcess& b = f.barre();
    // The order matters: the loop near the end compares indices 2 to 4, the buttons, and index 0,
    // the progress bar, with the places noted here. The status text, index 1, is left out because
    // the run gives it another place.
    QWidget* const controles[] = {b.PBProcess(), b.STProcess(), b.PBButton3(), b.PBCancel(), b.PBOk()};
    QList<QRect> ouverte;
    for (const QWidget* w : controles)
        ouverte << w->geometry();

    // From 10 to 16 the design's measures grow by 1.6: a height of 20 becomes 32, a top of 5
    // becomes 8, and a width of 181 becomes 290 (289.6 rounded). The button's height is awaited
    // since the new layout comes through the event loop.
    police.Changer(16);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.PBOk()->height() == 32; }, attente::Delai(5000)));
    QPushButton* const boutons[] = {b.PBButton3(), b.PBCancel(), b.PBOk()};
    for (const QPushButton* bouton : boutons) {
        SCOPED_TRACE(bouton->objectName().toStdString());
        EXPECT_GE(bouton->width(), QFontMetrics(bouton->font()).horizontalAdvance(bouton->text()));
        EXPECT_LE(bouton->geometry().right(), b.width());
    }
    // `right()` of a QRect is its last column, x + width - 1, hence the 1 taken off to get the
    // free pixels.
    EXPECT_EQ(b.width() - b.PBOk()->geometry().right() - 1, 32); // 20 of the design
    EXPECT_EQ(b.PBProcess()->geometry(), QRect(32, 8, 290, 32));
    EXPECT_LT(b.PBButton3()->geometry().right(), b.PBCancel()->x());
    EXPECT_LT(b.PBCancel()->geometry().right(), b.PBOk()->x());

    f.ProcessStart();
    EXPECT_LT(b.PBProcess()->geometry().right(), b.STProcess()->x());
    EXPECT_EQ(b.PBOk()->x() - b.STProcess()->geometry().right() - 1, 32);
    // A status text longer than its room stays clear of the start button.
    b.STProcess()->setText(QString(200, u'w'));
    // Delivers the layout work that the new text may have posted, so that the places read next are
    // the final ones.
    QCoreApplication::sendPostedEvents();
    EXPECT_LT(b.STProcess()->geometry().right(), b.PBOk()->x());
    EXPECT_GE(b.STProcess()->x(), b.PBProcess()->geometry().right());
    fin.release();
    ASSERT_TRUE(attendreFins(f, 1));

    police.Changer(10);
    // The window, at the size it opened with, takes its design's size again.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return b.PBOk()->height() == 20 && f.width() == 850; }, attente::Delai(5000)))
        << f.width();
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(controles[i]->geometry(), ouverte.at(i)) << controles[i]->objectName().toStdString();
    EXPECT_EQ(b.PBProcess()->geometry(), ouverte.at(0));
}

TEST(processWindow, CaptionsComeFromTheLabelsSetInOpen) {
    FenetreEssai f;
    // Open runs when the window is first shown, so this hook must be in place before `show`.
    f.surOpen = [](FenetreEssai& w) {
        w.setProcessButtonDefaultLabel(QStringLiteral("Import"));
        w.ProcessButtonCancelLabel = QStringLiteral("Leave");
        w.ProcessButton4Label = QStringLiteral("Four");
        w.setProcessStartButtonEnabled(false);
    };
    f.show();
    CCProcess& b = f.barre();
    EXPECT_EQ(b.PBOk()->text(), QStringLiteral("Import"));
    EXPECT_FALSE(f.ProcessStartButtonEnabled());
    EXPECT_EQ(b.PBCancel()->text(), QStringLiteral("Leave"));
    // The third button got no label and stays hidden, while the fourth shows because it was given
    // one.
    EXPECT_TRUE(b.PBButton3()->isHidden());
    EXPECT_FALSE(b.PBButton4()->isHidden());
    EXPECT_EQ(b.PBButton4()->text(), QStringLiteral("Four"));
    // Once the window is open, the setter changes the caption at once, with no tick needed.
    f.setProcessButtonDefaultLabel(QStringLiteral("Again"));
    EXPECT_EQ(b.PBOk()->text(), QStringLiteral("Again"));
}

TEST(processWindow, EventMessagesShowAtOnceAndJobMessagesAtTheTicksInOrder) {
    FenetreEssai f;
    int vusAuDebut = -1, vusALaFin = -1;
    QSemaphore moitie, suite;
    f.surOpen = [](FenetreEssai& w) { w.ProcessAddMessage(QStringLiteral("open"), Process::Info); };
    f.surWillStart = [&](FenetreEssai& w) {
        w.ProcessAddMessage(QStringLiteral("will start"), Process::OK);
        vusAuDebut = w.liste->model()->rowCount();
    };
    f.travail = [&](RapportTravail& r) {
        for (int i = 0; i < 1000; ++i) {
            r.Message(QStringLiteral("m%1").arg(i), i % 6);
            // Stops the job with exactly 500 messages reported, m0 to m499, until the test lets it
            // go on.
            if (i == 499) {
                moitie.release();
                suite.acquire();
            }
        }
    };
    f.surDidEnd = [&](FenetreEssai& w) {
        w.ProcessAddMessage(QStringLiteral("done"), Process::Plain);
        vusALaFin = w.liste->model()->rowCount();
    };
    f.show();
    EXPECT_EQ(f.Textes(), QStringList{QStringLiteral("open")});

    f.ProcessStart();
    EXPECT_EQ(vusAuDebut, 2);
    // Blocks the GUI thread without running events, so no tick can have emptied the 500 waiting
    // messages when the list is counted next.
    ASSERT_TRUE(moitie.tryAcquire(1, 5000));
    EXPECT_EQ(f.liste->model()->rowCount(), 2); // nothing before a tick
    // The 2 event messages and the 500 of the job.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.liste->model()->rowCount() == 502; }, attente::Delai(5000)));
    suite.release();
    ASSERT_TRUE(attendreFins(f, 1));
    // 2 + 1000 + 1: the job's last messages are in the list before DidEnd is raised, so "done"
    // comes after them.
    EXPECT_EQ(vusALaFin, 1003);

    QStringList attendus{QStringLiteral("open"), QStringLiteral("will start")};
    for (int i = 0; i < 1000; ++i)
        attendus << QStringLiteral("m%1").arg(i);
    attendus << QStringLiteral("done");
    EXPECT_EQ(f.Textes(), attendus);
    // Two lines come before the job's, so row 7 holds m5, whose kind is 5 % 6 = 5.
    EXPECT_EQ(f.liste->model()->index(7, 0).data(Qt::UserRole).toInt(), 5);
}

// The list of messages holding the keyboard as the run ends stands on its last line, which a screen reader
// reads; a list without the keyboard keeps its place.
TEST(processWindow, TheListWithTheKeyboardEndsOnTheLastLine) {
    for (const bool auClavier : {true, false}) {
        SCOPED_TRACE(auClavier);
        FenetreEssai f;
        f.travail = [](RapportTravail& r) {
            for (int i = 0; i < 5; ++i)
                r.Message(QStringLiteral("m%1").arg(i), Process::Plain);
        };
        f.surDidEnd = [](FenetreEssai& w) { w.ProcessAddMessage(QStringLiteral("done"), Process::Plain); };
        // A widget has the focus only in an active window, so the window must be made active
        // before the list can hold the keyboard.
        ASSERT_TRUE(testsupport::MontrerActive(f));
        f.ProcessStart();
        if (auClavier) {
            // The focus is set before events run again, hence before the run can end, however fast
            // the job was.
            f.liste->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(f.liste->hasFocus());
        }
        ASSERT_TRUE(attendreFins(f, 1));
        const QModelIndex courante = f.liste->currentIndex();
        if (auClavier) {
            EXPECT_EQ(courante.row(), f.liste->model()->rowCount() - 1);
            EXPECT_EQ(courante.data().toString(), QStringLiteral("done"));
            // The last line is the current one without being selected, so it is not painted as a
            // selection.
            EXPECT_TRUE(f.liste->selectionModel()->selectedIndexes().isEmpty());
        } else {
            EXPECT_FALSE(courante.isValid());
        }
    }
}

TEST(processWindow, WithoutAListMessagesAreDropped) {
    FenetreEssai f;
    f.surOpen = [](FenetreEssai& w) {
        // The window's Open has already set the list when this hook runs. A message added while
        // there is none is lost and not kept for later: only "kept" shows once the list is back.
        w.setProcessListBox(nullptr);
        w.ProcessAddMessage(QStringLiteral("dropped"), Process::Alert);
        w.setProcessListBox(w.liste);
        w.ProcessAddMessage(QStringLiteral("kept"), Process::Alert);
    };
    f.show();
    EXPECT_EQ(f.Textes(), QStringList{QStringLiteral("kept")});
}

TEST(processWindow, EndingTickRaisesUpdateUITwiceThenDidEndAndLeavesTheCloseCaption) {
    FenetreEssai f;
    f.show();
    f.ProcessStart();
    ASSERT_TRUE(attendreFins(f, 1));
    // The job returns at once. The ending adds a second UpdateUI after the tick's own, and DidEnd
    // comes last.
    EXPECT_EQ(f.Journal(),
              (QStringList{"Open", "WillStart", "ThreadAction", "UpdateUI", "UpdateUI", "DidEnd"}));
    CCProcess& b = f.barre();
    EXPECT_EQ(b.PBOk()->text(), QStringLiteral("Close"));
    EXPECT_TRUE(b.PBCancel()->isHidden());
    EXPECT_TRUE(b.PBProcess()->isHidden());
    EXPECT_TRUE(b.STProcess()->isHidden());

    // The timer is off, and the start button now only closes.
    QTest::qWait(250);
    b.PBOk()->click();
    EXPECT_EQ(f.Compte("UpdateUI"), 2);
    EXPECT_EQ(f.Compte("ClosePushed"), 1);
    EXPECT_EQ(f.Compte("WillStart"), 1);
}

TEST(processWindow, EachEndingFollowsItsCloseFlag) {
    struct Cas {
        bool fermerFin, fermerArret, arreter, attenduFermer;
    };
    // The two flags differ in each case, so following the wrong one would give the opposite
    // ending. A stopped run follows `fermerArret`, a finished one `fermerFin`.
    const Cas cas[] = {
        {true, false, false, true},
        {true, false, true, false},
        {false, true, false, false},
        {false, true, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "finish " << c.fermerFin << ", cancel " << c.fermerArret
                                        << ", stopped " << c.arreter);
        FenetreEssai f;
        f.ProcessCloseButtonOnFinish = c.fermerFin;
        f.ProcessCloseButtonOnCancel = c.fermerArret;
        f.ProcessButton3Label = QStringLiteral("Three");
        QSemaphore demarre, fin;
        bool annuleALaFin = false;
        f.travail = [&](RapportTravail& r) {
            if (c.arreter)
                jusquALArret(r, &demarre);
            else
                fin.acquire();
        };
        f.surDidEnd = [&](FenetreEssai& w) { annuleALaFin = w.ProcessCancelled(); };
        f.show();
        CCProcess& b = f.barre();
        f.ProcessStart();
        if (c.arreter) {
            ASSERT_TRUE(demarre.tryAcquire(1, 5000));
            b.PBOk()->click();
            // The press only asks for the stop. The caption changes at the ending, once the job
            // has returned.
            EXPECT_EQ(b.PBOk()->text(), QStringLiteral("Stop"));
        } else {
            fin.release();
        }
        ASSERT_TRUE(attendreFins(f, 1));
        EXPECT_EQ(annuleALaFin, c.arreter);
        EXPECT_EQ(b.PBOk()->text(), c.attenduFermer ? QStringLiteral("Close") : QStringLiteral("OK"));
        EXPECT_EQ(b.PBCancel()->isHidden(), c.attenduFermer);
        EXPECT_EQ(b.PBButton3()->isHidden(), c.attenduFermer);
        if (!c.attenduFermer) {
            EXPECT_EQ(b.STProcess()->width(), 0);
        }

        // The next press closes, or starts a new run.
        b.PBOk()->click();
        EXPECT_EQ(f.Compte("ClosePushed"), c.attenduFermer ? 1 : 0);
        EXPECT_EQ(f.Compte("WillStart"), c.attenduFermer ? 1 : 2);
        // The second run must end before `demarre` and `fin` go out of scope, as the job uses them
        // by reference. ProcessStart called during a run asks it to stop, which is what the
        // looping job waits for; the other job needs a second release of `fin`.
        if (!c.attenduFermer) {
            if (c.arreter)
                f.ProcessStart();
            else
                fin.release();
            ASSERT_TRUE(attendreFins(f, 2));
        }
    }
}

TEST(processWindow, ProgressReachesTheBarAtTicksAndOutlivesTheRun) {
    FenetreEssai f;
    QSemaphore rapporte, continuer;
    const std::pair<QString, std::pair<qint64, qint64>> etapes[] = {{QStringLiteral("third"), {1, 3}},
                                                                    {QStringLiteral("over"), {5, 4}},
                                                                    {QStringLiteral("none"), {7, -1}}};
    f.travail = [&](RapportTravail& r) {
        for (const auto& [texte, progression] : etapes) {
            // One report, then a pause until the test has seen it, so that a later report cannot
            // replace it before a tick.
            r.Progression(progression.first, progression.second, texte);
            rapporte.release();
            continuer.acquire();
        }
    };
    f.show();
    QProgressBar* barre = f.barre().PBProcess();
    QLabel* etat = f.barre().STProcess();
    f.ProcessStart();
    struct Vu {
        int valeur, maximum;
        qint64 enAttente;
    };
    // The bar counts in percent: 1 of 3 gives 33. 5 of 4 is 125 in the pending progress, but the
    // bar stops at 100. A maximum of -1 gives 0 of 0, which QProgressBar draws as a busy bar.
    const Vu vus[] = {{33, 100, 33}, {100, 100, 125}, {0, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(rapporte.tryAcquire(1, 5000));
        // The text is awaited because it shows that the tick for this report has come; the bar is
        // read straight after.
        EXPECT_TRUE(QTest::qWaitFor([&] { return etat->text() == etapes[i].first; }, attente::Delai(5000)));
        EXPECT_EQ(barre->value(), vus[i].valeur) << etapes[i].first.toStdString();
        EXPECT_EQ(barre->maximum(), vus[i].maximum);
        EXPECT_EQ(f.ProgressionEnAttente().valeur, vus[i].enAttente);
        continuer.release();
    }
    ASSERT_TRUE(attendreFins(f, 1));
}

TEST(processWindow, SecondRunShowsThePreviousProgressUntilItReports) {
    FenetreEssai f;
    f.ProcessCloseButtonOnFinish = false;
    QSemaphore continuer;
    f.travail = [&](RapportTravail& r) {
        // WillStart is noted before the job runs, so the count tells the job which run it is in.
        // The second run reports nothing and just waits.
        if (f.Compte("WillStart") == 1)
            r.Progression(2, 3, QStringLiteral("first run"));
        else
            continuer.acquire();
    };
    f.show();
    f.ProcessStart();
    ASSERT_TRUE(attendreFins(f, 1));
    f.ProcessStart();
    QProgressBar* barre = f.barre().PBProcess();
    // ProcessStart sets the bar to 0 of 1. The next tick then shows the progress kept from the
    // first run: 2 of 3, cut down to 66.
    EXPECT_EQ(barre->maximum(), 1);
    EXPECT_EQ(barre->value(), 0);
    const int ticks = f.Compte("UpdateUI");
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Compte("UpdateUI") > ticks; }, attente::Delai(5000)));
    EXPECT_EQ(barre->value(), 66);
    EXPECT_EQ(f.barre().STProcess()->text(), QStringLiteral("first run"));
    continuer.release();
    ASSERT_TRUE(attendreFins(f, 2));
}

TEST(processWindow, APressBetweenTheJobsEndAndTheTickIsAStopRequest) {
    FenetreEssai f;
    f.ProcessCloseButtonOnFinish = false;
    // With the two flags opposed, the Close caption at the end can only come from an ending
    // counted as cancelled.
    f.ProcessCloseButtonOnCancel = true;
    f.show();
    f.ProcessStart();
    // The job returns at once; no event runs until the press, so no tick has noticed it.
    QThread* fil = nullptr;
    // The worker stores its thread as its job begins. Spinning here, instead of waiting with the
    // event loop, keeps ticks from running.
    while (!(fil = f.fil.load()))
        QThread::yieldCurrentThread();
    ASSERT_TRUE(fil->wait(5000));
    f.barre().PBOk()->click();
    EXPECT_TRUE(f.ProcessCancelled());
    ASSERT_TRUE(attendreFins(f, 1));
    // Gives a second ending or a new run the time to show itself before the counts are read.
    QTest::qWait(250);
    EXPECT_EQ(f.Compte("WillStart"), 1);
    EXPECT_EQ(f.Compte("DidEnd"), 1);
    EXPECT_EQ(f.barre().PBOk()->text(), QStringLiteral("Close"));
}

TEST(processWindow, ReturnPressesStartAndEscapeCancelOnlyWhenShown) {
    FenetreEssai f;
    f.ProcessCloseButtonOnCancel = false;
    QSemaphore demarre;
    f.travail = [&](RapportTravail& r) { jusquALArret(r, &demarre); };
    f.show();
    QTest::keyClick(&f, Qt::Key_Escape);
    // FenetreEssai only notes the press, so the window is still there for the rest of the test.
    EXPECT_EQ(f.Compte("CancelPushed"), 1);
    EXPECT_TRUE(f.isVisible());

    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_EQ(f.Compte("WillStart"), 1);
    ASSERT_TRUE(demarre.tryAcquire(1, 5000));
    QTest::keyClick(&f, Qt::Key_Escape); // the cancel button is hidden during a run
    EXPECT_EQ(f.Compte("CancelPushed"), 1);
    EXPECT_TRUE(f.isVisible());
    // During a run the start button reads Stop, so the same key now asks the job to stop.
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_TRUE(f.ProcessCancelled());
    ASSERT_TRUE(attendreFins(f, 1));
}

// Closing the window or quitting the application during a run: the job is asked to stop and awaited,
// the run gets its ending, and nothing reaches the window once it is gone.
TEST(processWindow, CloseOrQuitDuringARunStopsAndAwaitsTheJob) {
    for (const bool quitter : {false, true}) {
        SCOPED_TRACE(quitter ? "quit" : "close");
        // The window deletes itself on close, so it lives on the heap and the QPointer turns null
        // when it goes.
        QPointer<FenetreEssai> f = new FenetreEssai;
        f->setAttribute(Qt::WA_DeleteOnClose);
        QSemaphore demarre;
        f->travail = [&](RapportTravail& r) { jusquALArret(r, &demarre); };
        f->show();
        f->ProcessStart();
        ASSERT_TRUE(demarre.tryAcquire(1, 5000));
        const int ticks = f->Compte("UpdateUI");
        // Waits for a tick in the middle of the run, so that the timer is known to be working when
        // the window closes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->Compte("UpdateUI") > ticks; }, attente::Delai(5000)));

        QStringList journal;
        bool annule = false;
        // Copies the journal and the flag out at the ending, because the window may be gone when
        // they are checked.
        f->surDidEnd = [&](FenetreEssai& w) {
            annule = w.ProcessCancelled();
            journal = w.Journal();
        };
        if (quitter) {
            // `quit` does nothing before the event loop runs, so it is posted to be called once
            // `exec` has started.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            qApp->exec();
        } else {
            f->close();
        }
        // Quitting may leave the window open. It must then show a finished run, and it is closed
        // here so that both passes end with it deleted.
        if (f) {
            EXPECT_EQ(f->barre().PBOk()->text(), QStringLiteral("Close"));
            f->close();
        }
        // A deferred deletion waits for an event loop to handle it; asking for this event type by
        // name carries it out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull());
        EXPECT_TRUE(annule);
        EXPECT_EQ(journal.count(QStringLiteral("DidEnd")), 1);
        // The number of ticks before the stop varies, so only the last three events are compared.
        EXPECT_EQ(journal.mid(journal.size() - 3), (QStringList{"UpdateUI", "UpdateUI", "DidEnd"}));
        // Ticks that were due find nothing.
        QTest::qWait(250);
    }
}

namespace {
// A process window whose Cancel and Close close it, as the repair and link path windows do.
class FenetreSimple : public ProcessWindow {
public:
    // Read in Open, so a change counts only if it is made before the window is first shown.
    bool surFin = true;

protected:
    void ProcessCancelPushed() override { close(); }
    void ProcessClosePushed() override { close(); }
    void Open() override {
        ProcessCloseButtonOnFinish = surFin;
        ProcessCloseButtonOnCancel = true;
    }
    TravailProcess ProcessTravail() override {
        // Open sets no list here, so the message is dropped; the job only has to end by itself.
        return [](RapportTravail& r) { r.Message(QStringLiteral("done"), Process::Plain); };
    }
};

// Null when no button has that name, which the test uses to check that the four exist.
QPushButton* boutonBarre(QWidget& f, const char* nom) {
    return f.findChild<QPushButton*>(QString::fromLatin1(nom));
}
} // namespace

// The bar's buttons are found by name; Cancel, Escape, and Close or Escape after a run leave the window.
TEST(processWindow, TheBarsCancelCloseAndEscapeLeaveTheWindow) {
    for (const char* sortie : {"Cancel", "Escape", "Close after a run", "Escape after a run"}) {
        SCOPED_TRACE(sortie);
        const QString s = QString::fromLatin1(sortie);
        QPointer<FenetreSimple> f = new FenetreSimple;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->resize(850, 240);
        f->show();
        for (const char* nom : {"PBOk", "PBCancel", "PBButton3", "PBButton4"})
            ASSERT_TRUE(boutonBarre(*f, nom)) << nom;
        ASSERT_TRUE(f->findChild<QProgressBar*>(QStringLiteral("PBProcess")));
        ASSERT_TRUE(f->findChild<QLabel*>(QStringLiteral("STProcess")));
        // Two of the four ways out start with a whole run and wait for the Close caption, after
        // which Cancel is hidden.
        if (s.endsWith(u"a run")) {
            QTest::mouseClick(boutonBarre(*f, "PBOk"), Qt::LeftButton);
            // The predicate tests `f` first, because the event loop it runs in could delete the
            // window.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return f && boutonBarre(*f, "PBOk")->text() == lsCommuns::kFermer(); }, 5000));
            EXPECT_FALSE(boutonBarre(*f, "PBCancel")->isVisible());
        }
        // Covers both Escape cases. "Close after a run" falls to the last branch and presses PBOk,
        // the button that started the run.
        if (s.startsWith(u"Escape"))
            QTest::keyClick(f.data(), Qt::Key_Escape);
        else if (s == u"Cancel")
            QTest::mouseClick(boutonBarre(*f, "PBCancel"), Qt::LeftButton);
        else
            QTest::mouseClick(boutonBarre(*f, "PBOk"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, attente::Delai(5000)));
        // Frees a window that failed to close, so that it does not stay for the next pass;
        // deleting null does nothing.
        delete f.data();
    }
}

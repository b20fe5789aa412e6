#pragma once

#include "process/ExecutionProcess.h"
#include "process/ProcessIcons.h"

#include <QDialog>
#include <QPointer>
#include <atomic>

class CCProcess;
class LBProcess;
class QTimer;

// The base of every window that runs one long job. A subclass lays out its form (keeping the bottom
// 45 pixels free for the control bar), does its job in ProcessThreadAction on the worker thread, and
// reports there with ProcessAddMessage and ProcessSetProgression, polling ProcessCancelled. A timer of
// 100 ms, armed while a run lasts, carries the messages and the progress into the list and the bar,
// notices the end of the run and restores the buttons. The worker never touches a control.
//
// The window opens (bar placed, Open raised, captions applied) when it is first shown. Closing it, or
// quitting, during a run asks the job to stop, waits for it and gives the run its ending first.
class ProcessWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProcessWindow(QWidget* parent = nullptr);
    ~ProcessWindow() override;

    QString ProcessButtonCancelLabel;
    QString ProcessButtonCloseLabel;
    QString ProcessButton3Label;
    QString ProcessButton4Label;
    bool ProcessCloseButtonOnFinish = true;
    bool ProcessCloseButtonOnCancel = true;

    QString ProcessButtonDefaultLabel() const { return mProcessButtonDefaultLabel; }
    // Also puts the caption on the start button at once.
    void setProcessButtonDefaultLabel(const QString& label);

    LBProcess* ProcessListBox() const { return mListe; }
    void setProcessListBox(LBProcess* liste);

    bool ProcessStartButtonEnabled() const;
    void setProcessStartButtonEnabled(bool enabled);

    // The stop request of the current or last run.
    bool ProcessCancelled() const { return mExecution.ArretDemande(); }

    CCProcess* ProcessContainer() const { return mBarre; }
    bool EstOuvert() const { return mOuvert; }
    // From the start of a run until the tick that gives it its ending.
    bool EnCours() const { return mEnCours; }
    // What the next tick will copy into the bar.
    ProgressionProcess ProgressionEnAttente() const { return mExecution.File().Progression(); }

protected:
    // Queues a message; shown at once while no run is in progress (on the interface thread), else at
    // the next tick. Dropped when there is no message list. Callable from the worker.
    void ProcessAddMessage(const QString& message, int icon);
    void ProcessEnableStartButton(bool enabled);
    // Records the progress for the next tick (see CalculerProgression). Callable from the worker.
    void ProcessSetProgression(qint64 value, qint64 maximum, const QString& text);
    // The start button's logic: start a run, request a stop, or raise ProcessClosePushed.
    void ProcessStart();

    // Events for subclasses; all but ProcessThreadAction run on the interface thread.
    virtual void Open() {}
    virtual void Close() {}
    virtual void ProcessWillStart() {}
    virtual void ProcessThreadAction() {}
    virtual void ProcessUpdateUI() {}
    virtual void ProcessDidEnd() {}
    virtual void ProcessCancelPushed() {}
    virtual void ProcessClosePushed() {}
    virtual void ProcessButton3Pushed() {}
    virtual void ProcessButton4Pushed() {}

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ouvrir();
    void placerBarre();
    void viderFile();
    void tick();
    void terminer();
    void arreterEtTerminer();

    CCProcess* mBarre = nullptr;
    QTimer* mTimer = nullptr;
    ExecutionProcess mExecution;
    QPointer<LBProcess> mListe;
    std::atomic<bool> mAvecListe{false};
    QString mProcessButtonDefaultLabel;
    bool mOuvert = false;
    bool mEnCours = false;
    bool mProcessFinished = false;
};

#pragma once

#include "process/ExecutionProcess.h"
#include "process/ProcessIcons.h"

#include <QDialog>
#include <QPointer>

class CCProcess;
class FormulaireFixe;
class LBProcess;
class QTimer;

// The base of every window that runs one long job. A subclass lays out its form (keeping the bottom
// 45 points of its design free for the control bar, which DeclarerBarre makes the form's foot) and, in
// ProcessTravail, reads its form and returns the job: a call of its area's logic function with those options,
// the connection parameters and the run's RapportTravail, which carries the messages, the progress and the
// stop request. A timer of 100 ms, armed while a run lasts, carries the messages and the progress into the
// list and the bar, notices the end of the run and restores the buttons. The job runs on a worker thread of
// its own and never touches a control; a connection it opens there is closed before the run ends.
//
// The window opens (bar shown, Open raised, captions applied) when it is first shown. Closing it, or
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
    // The control bar becomes the foot of `formulaire`, along the bottom edge of its design (Dimensionner
    // called first), as wide as the window.
    void DeclarerBarre(FormulaireFixe& formulaire);
    // Queues a message from the window's events; shown at once while no run is in progress, else at
    // the next tick. Dropped when there is no message list.
    void ProcessAddMessage(const QString& message, int icon);
    void ProcessEnableStartButton(bool enabled);
    // The start button's logic: start a run, request a stop, or raise ProcessClosePushed.
    void ProcessStart();

    // The job of the run that starts, asked for on the interface thread after ProcessWillStart; it
    // captures what it needs by value. None: the run ends at once.
    virtual TravailProcess ProcessTravail() { return {}; }

    // Events for subclasses, on the interface thread.
    virtual void Open() {}
    virtual void Close() {}
    virtual void ProcessWillStart() {}
    virtual void ProcessUpdateUI() {}
    virtual void ProcessDidEnd() {}
    // Cancel, and the start button once it reads Close: both close the window unless a subclass says
    // otherwise.
    virtual void ProcessCancelPushed() { close(); }
    virtual void ProcessClosePushed() { close(); }
    virtual void ProcessButton3Pushed() {}
    virtual void ProcessButton4Pushed() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ouvrir();
    void viderFile();
    void tick();
    void terminer();
    void arreterEtTerminer();

    CCProcess* mBarre = nullptr;
    QTimer* mTimer = nullptr;
    ExecutionProcess mExecution;
    QPointer<LBProcess> mListe;
    QString mProcessButtonDefaultLabel;
    bool mOuvert = false;
    bool mEnCours = false;
    bool mProcessFinished = false;
};

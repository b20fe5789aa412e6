#include "process/gui/ProcessWindow.h"
#include "controls/gui/FormulaireFixe.h"

#include "core/lsCommuns.h"
#include "process/gui/CCProcess.h"
#include "process/gui/LBProcess.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <limits>

namespace {
constexpr int kPeriode = 100;
// The bar's top is 44 pixels above the bottom edge, so its 45 pixels reach one past it.
constexpr int kRemontee = 44;

int versInt(qint64 v) {
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

ProcessWindow::ProcessWindow(QWidget* parent)
    : QDialog(parent), ProcessButtonCancelLabel(lsCommuns::kAnnuler()),
      ProcessButtonCloseLabel(lsCommuns::kFermer()), mBarre(new CCProcess(this)), mTimer(new QTimer(this)),
      mProcessButtonDefaultLabel(lsCommuns::kOK()) {
    mExecution.GarderMessages(false);
    mBarre->hide();
    mTimer->setSingleShot(true);
    mTimer->setInterval(kPeriode);
    connect(mTimer, &QTimer::timeout, this, &ProcessWindow::tick);
    // Quitting without closing the window still ends the run before anything is torn down.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ProcessWindow::arreterEtTerminer);
}

ProcessWindow::~ProcessWindow() {
    // A subclass's job may no longer run once the subclass is gone: closing has awaited it already.
    mTimer->stop();
    mExecution.Arreter();
}

void ProcessWindow::setProcessButtonDefaultLabel(const QString& label) {
    mProcessButtonDefaultLabel = label;
    mBarre->PBOk()->setText(label);
}

void ProcessWindow::setProcessListBox(LBProcess* liste) {
    if (mListe)
        disconnect(mListe, &QObject::destroyed, this, nullptr);
    mListe = liste;
    mExecution.GarderMessages(liste != nullptr);
    if (liste)
        connect(liste, &QObject::destroyed, this, [this] { mExecution.GarderMessages(false); });
}

bool ProcessWindow::ProcessStartButtonEnabled() const {
    return mBarre->PBOk()->isEnabled();
}

void ProcessWindow::setProcessStartButtonEnabled(bool enabled) {
    mBarre->PBOk()->setEnabled(enabled);
}

void ProcessWindow::ProcessEnableStartButton(bool enabled) {
    setProcessStartButtonEnabled(enabled);
}

void ProcessWindow::ProcessAddMessage(const QString& message, int icon) {
    mExecution.Rapport().Message(message, icon);
    if (QThread::currentThread() == thread() && !mEnCours)
        viderFile();
}

void ProcessWindow::viderFile() {
    if (!mListe)
        return;
    mListe->AjouterLignes(mExecution.File().Retirer());
}

void ProcessWindow::showEvent(QShowEvent* event) {
    if (!mOuvert)
        ouvrir();
    QDialog::showEvent(event);
}

void ProcessWindow::ouvrir() {
    mOuvert = true;
    mBarre->show();
    Open();
    mBarre->PBCancel()->setText(ProcessButtonCancelLabel);
    mBarre->PBOk()->setText(mProcessButtonDefaultLabel);
    mBarre->PBButton3()->setText(ProcessButton3Label);
    mBarre->PBButton4()->setText(ProcessButton4Label);
    mBarre->PBButton3()->setVisible(!ProcessButton3Label.isEmpty());
    mBarre->PBButton4()->setVisible(!ProcessButton4Label.isEmpty());
    connect(mBarre, &CCProcess::Start, this, [this] { ProcessStart(); });
    connect(mBarre, &CCProcess::Cancel, this, [this] { ProcessCancelPushed(); });
    connect(mBarre, &CCProcess::Button3Action, this, [this] { ProcessButton3Pushed(); });
    connect(mBarre, &CCProcess::Button4Action, this, [this] { ProcessButton4Pushed(); });
}

void ProcessWindow::DeclarerBarre(FormulaireFixe& formulaire) {
    const QSize dessin = formulaire.TailleDessin();
    formulaire.Ajouter(mBarre, QRect(0, dessin.height() - kRemontee, dessin.width(), CCProcess::kHauteur));
    formulaire.DeclarerPied({mBarre});
}

void ProcessWindow::ProcessStart() {
    if (!mOuvert)
        return;
    if (mProcessFinished) {
        ProcessClosePushed();
        return;
    }
    // Until the tick that ends a run, a press is a stop request, even once the job has returned.
    if (mEnCours) {
        mExecution.DemanderArret();
        return;
    }
    ProcessWillStart();
    QProgressBar* progression = mBarre->PBProcess();
    progression->setRange(0, 1);
    progression->setValue(0);
    progression->show();
    QLabel* etat = mBarre->STProcess();
    etat->clear();
    etat->show();
    mBarre->PBCancel()->hide();
    mBarre->PBButton3()->hide();
    mBarre->PBButton4()->hide();
    mBarre->EtirerEtat();
    mBarre->PBOk()->setText(lsCommuns::kArreter());
    mEnCours = true;
    mProcessFinished = false;
    mTimer->start();
    mExecution.Lancer(ProcessTravail());
}

void ProcessWindow::tick() {
    viderFile();
    ProcessUpdateUI();
    if (mExecution.Tourne()) {
        mTimer->start();
        const ProgressionProcess p = mExecution.File().Progression();
        const int maximum = versInt(p.maximum);
        mBarre->PBProcess()->setMaximum(maximum);
        // The bar cannot show beyond its range: 125 of 100 shows full.
        mBarre->PBProcess()->setValue(std::clamp(versInt(p.valeur), 0, maximum));
        mBarre->STProcess()->setText(p.texte);
        return;
    }
    terminer();
}

void ProcessWindow::terminer() {
    mExecution.Attendre();
    viderFile();
    ProcessUpdateUI();
    mBarre->PBProcess()->hide();
    mBarre->STProcess()->hide();
    mBarre->STProcess()->clear();
    const bool fermeture = ProcessCancelled() ? ProcessCloseButtonOnCancel : ProcessCloseButtonOnFinish;
    if (fermeture) {
        mBarre->PBOk()->setText(ProcessButtonCloseLabel);
        mProcessFinished = true;
    } else {
        mBarre->ReplierEtat();
        mBarre->PBButton3()->setVisible(!ProcessButton3Label.isEmpty());
        mBarre->PBButton4()->setVisible(!ProcessButton4Label.isEmpty());
        mBarre->PBCancel()->show();
        mBarre->PBOk()->setText(mProcessButtonDefaultLabel);
    }
    mTimer->stop();
    mEnCours = false;
    ProcessDidEnd();
    // The list that has the keyboard goes to its last line, the run's end, which a screen reader then says.
    if (mListe && mListe->hasFocus() && mListe->model()->rowCount() > 0) {
        mListe->selectionModel()->setCurrentIndex(mListe->model()->index(mListe->model()->rowCount() - 1, 0),
                                                  QItemSelectionModel::NoUpdate);
    } else if (mProcessFinished && isActiveWindow()) {
        // A run that leaves only Close hands it the keyboard, again if it had it (its text changing is not
        // said), so that a screen reader says the run has ended.
        QPushButton* fermer = mBarre->PBOk();
        if (fermer->hasFocus())
            fermer->clearFocus();
        fermer->setFocus(Qt::OtherFocusReason);
    }
}

void ProcessWindow::arreterEtTerminer() {
    if (!mEnCours)
        return;
    mTimer->stop();
    mExecution.DemanderArret();
    terminer();
}

void ProcessWindow::closeEvent(QCloseEvent* event) {
    arreterEtTerminer();
    Close();
    QDialog::closeEvent(event);
}

void ProcessWindow::keyPressEvent(QKeyEvent* event) {
    // Escape presses the cancel button, or the start button once it reads Close after a run, instead of
    // rejecting the dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        QPushButton* annuler = mBarre->PBCancel();
        QPushButton* fermer = mBarre->PBOk();
        if (mOuvert && annuler->isVisible() && annuler->isEnabled())
            annuler->click();
        else if (mOuvert && mProcessFinished && fermer->isVisible() && fermer->isEnabled())
            fermer->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "process/gui/CCProcess.h"
#include "process/gui/LBProcess.h"
#include "process/gui/ProcessWindow.h"

#include <QMutex>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>

// A process window as the import or export windows make one: a message list on its form, set in
// Open, a job given by the test that reports through its run's reporter. It records the events it
// meets, in order.
class FenetreEssai : public ProcessWindow {
public:
    explicit FenetreEssai(int largeur = 850, int hauteur = 240) : forme(this) {
        forme.Dimensionner({largeur, hauteur}, true);
        liste = forme.Ajouter(new LBProcess(this), QStringLiteral("LBMessages"), {20, 20, 810, 136});
        DeclarerBarre(forme);
    }

    using ProcessWindow::ProcessAddMessage;
    using ProcessWindow::ProcessStart;

    FormulaireFixe forme;
    LBProcess* liste = nullptr;
    std::function<void(FenetreEssai&)> surOpen;
    std::function<void(FenetreEssai&)> surWillStart;
    std::function<void(FenetreEssai&)> surDidEnd;
    std::function<void(RapportTravail&)> travail;
    // The worker of the last run (to wait for its end without running the event loop).
    std::atomic<QThread*> fil{nullptr};

    QStringList Journal() const {
        QMutexLocker v(&mutex_);
        return journal_;
    }
    int Compte(const QString& evenement) const { return int(Journal().count(evenement)); }
    QStringList Textes() const {
        QStringList t;
        for (int i = 0; i < liste->model()->rowCount(); ++i)
            t << liste->model()->index(i, 0).data().toString();
        return t;
    }
    CCProcess& barre() const { return *ProcessContainer(); }

protected:
    void Open() override {
        noter(QStringLiteral("Open"));
        setProcessListBox(liste);
        if (surOpen)
            surOpen(*this);
    }
    void Close() override { noter(QStringLiteral("Close")); }
    void ProcessWillStart() override {
        noter(QStringLiteral("WillStart"));
        if (surWillStart)
            surWillStart(*this);
    }
    TravailProcess ProcessTravail() override {
        return [this, travail = travail](RapportTravail& rapport) {
            fil = QThread::currentThread();
            noter(QStringLiteral("ThreadAction"));
            if (travail)
                travail(rapport);
        };
    }
    void ProcessUpdateUI() override { noter(QStringLiteral("UpdateUI")); }
    void ProcessDidEnd() override {
        noter(QStringLiteral("DidEnd"));
        if (surDidEnd)
            surDidEnd(*this);
    }
    void ProcessCancelPushed() override { noter(QStringLiteral("CancelPushed")); }
    void ProcessClosePushed() override { noter(QStringLiteral("ClosePushed")); }
    void ProcessButton3Pushed() override { noter(QStringLiteral("Button3Pushed")); }
    void ProcessButton4Pushed() override { noter(QStringLiteral("Button4Pushed")); }

private:
    void noter(const QString& e) {
        QMutexLocker v(&mutex_);
        journal_ << e;
    }
    mutable QMutex mutex_;
    QStringList journal_;
};

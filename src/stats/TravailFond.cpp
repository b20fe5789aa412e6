#include "stats/TravailFond.h"

TravailFond::~TravailFond() {
    Arreter();
}

void TravailFond::Arreter() {
    if (!fil_)
        return;
    arret_->store(true);
    fil_->wait();
    fil_.reset();
}

void TravailFond::Demarrer(Corps corps) {
    Arreter();
    arret_ = std::make_shared<std::atomic<bool>>(false);
    fil_.reset(QThread::create([corps = std::move(corps), arret = arret_] { corps(*arret); }));
    fil_->start();
}

bool TravailFond::EnCours() const {
    // wait() on a finished thread returns at once and orders its writes before what follows.
    return fil_ && !fil_->wait(QDeadlineTimer(0));
}

#include "core/TravailFond.h"

TravailFond::TravailFond() {
    fil_.reset(QThread::create([this] { boucle(); }));
    fil_->start();
}

TravailFond::~TravailFond() {
    {
        std::lock_guard l(verrou_);
        quitter_ = true;
        arret_ = true;
    }
    reveil_.notify_one();
    fil_->wait();
}

void TravailFond::boucle() {
    std::unique_lock l(verrou_);
    for (;;) {
        reveil_.wait(l, [this] { return suivant_ || quitter_; });
        if (!suivant_)
            return;
        Corps corps = std::move(suivant_);
        suivant_ = nullptr;
        l.unlock();
        corps(arret_);
        corps = nullptr; // what the job captured goes on this thread
        l.lock();
        occupe_ = false;
        fini_.notify_all();
    }
}

void TravailFond::Arreter() {
    std::unique_lock l(verrou_);
    if (!occupe_)
        return;
    arret_ = true;
    fini_.wait(l, [this] { return !occupe_; });
}

void TravailFond::Demarrer(Corps corps) {
    Arreter();
    {
        std::lock_guard l(verrou_);
        arret_ = false;
        suivant_ = std::move(corps);
        occupe_ = true;
    }
    reveil_.notify_one();
}

bool TravailFond::EnCours() const {
    std::lock_guard l(verrou_);
    return occupe_;
}

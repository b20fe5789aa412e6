#include "FichierLimite.h"

namespace testsupport {

LimiteTailleFichier::LimiteTailleFichier(qint64 octets) {
    if (::getrlimit(RLIMIT_FSIZE, &avant_) != 0)
        return;
    struct sigaction ignorer {};
    ignorer.sa_handler = SIG_IGN;
    sigemptyset(&ignorer.sa_mask);
    if (::sigaction(SIGXFSZ, &ignorer, &signalAvant_) != 0)
        return;
    struct rlimit limite = avant_;
    limite.rlim_cur = rlim_t(octets);
    if (avant_.rlim_max != RLIM_INFINITY && limite.rlim_cur > avant_.rlim_max)
        limite.rlim_cur = avant_.rlim_max;
    if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) {
        ::sigaction(SIGXFSZ, &signalAvant_, nullptr);
        return;
    }
    actif_ = true;
}

void LimiteTailleFichier::Retablir() {
    if (!actif_)
        return;
    actif_ = false;
    ::setrlimit(RLIMIT_FSIZE, &avant_);
    ::sigaction(SIGXFSZ, &signalAvant_, nullptr);
}

bool LimiteEssai::Limiter(qint64 octets) {
    limite_.reset();
    limite_ = std::make_unique<LimiteTailleFichier>(octets);
    return limite_->Active();
}

} // namespace testsupport

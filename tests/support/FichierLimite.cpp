/*
 * Makes writes fail or kill the process at a chosen file size, through RLIMIT_FSIZE and SIGXFSZ.
 * In the test's own process the signal is ignored and the limit later restored; in a forked child
 * the signal keeps its deadly default. The other functions supply file contents and bulky data for
 * such tests.
 */
#include "FichierLimite.h"

#include <QFile>
#include <QThread>
#include <sys/wait.h>
#include <unistd.h>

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
    // The soft limit may not exceed the hard one: with a hard limit of 1000, asking for 4096 gives
    // 1000.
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
    // The old limit must be lifted first: otherwise the new object would save the lowered limit as
    // the one to restore.
    limite_.reset();
    limite_ = std::make_unique<LimiteTailleFichier>(octets);
    return limite_->Active();
}

bool EcrireAncien(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TueApres(qint64 octets, const std::function<void()>& travail) {
    const pid_t fils = ::fork();
    if (fils == 0) {
        const rlimit limite{rlim_t(octets), rlim_t(octets)};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        // The child inherits an ignored SIGXFSZ, which would let it survive the limit.
        std::signal(SIGXFSZ, SIG_DFL);
        travail();
        ::_exit(0);
    }
    int statut = 0;
    // A child that never ends is ended here: the test then fails.
    for (int i = 0; i < 1200 && ::waitpid(fils, &statut, WNOHANG) == 0; ++i)
        QThread::msleep(100);
    // Zero means still running after about 120 seconds (1200 waits of 100 ms). A child already
    // reaped by the loop gives -1 here, and statut keeps its value.
    if (::waitpid(fils, &statut, WNOHANG) == 0) {
        ::kill(fils, SIGKILL);
        ::waitpid(fils, &statut, 0);
        return false;
    }
    return WIFSIGNALED(statut) && WTERMSIG(statut) == SIGXFSZ;
}

QImage ImageBruit(int largeur, int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    // The fixed seed gives the same noise on every run.
    quint32 x = 2463534242u;
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int i = 0; i < image.width(); ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            ligne[i] = x | 0xFF000000u;
        }
    }
    return image;
}

} // namespace testsupport

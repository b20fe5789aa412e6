#include "core/LectureBornee.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>

namespace LectureBornee {

namespace {

std::atomic<qint64> tailleMaxReduite{0};

qint64 plafond(qint64 tailleMax) {
    const qint64 reduite = tailleMaxReduite.load();
    return reduite > 0 ? std::min(tailleMax, reduite) : tailleMax;
}

Lecture echec(const QFile& f) {
    Lecture lecture;
    lecture.erreur = f.error() != QFileDevice::NoError ? f.error() : QFileDevice::ReadError;
    lecture.raison = f.errorString();
    return lecture;
}

Lecture tropGrand(qint64 tailleMax) {
    Lecture lecture;
    lecture.tropGrand = true;
    lecture.tailleMax = tailleMax;
    lecture.raison = QStringLiteral("more than %1 bytes").arg(tailleMax);
    return lecture;
}

} // namespace

Lecture Ouvrir(QFile& f, qint64 tailleMax) {
    tailleMax = plafond(tailleMax);
    if (!f.open(QIODevice::ReadOnly))
        return echec(f);
    if (f.size() > tailleMax)
        return tropGrand(tailleMax);
    return {};
}

Lecture Lire(const QString& chemin, qint64 tailleMax) {
    tailleMax = plafond(tailleMax);
    QFile f(chemin);
    if (Lecture ouverture = Ouvrir(f, tailleMax); !ouverture.Lu())
        return ouverture;
    // Room for the size seen and one byte more: a file that grew since is read on, up to one byte past
    // the cap.
    Lecture lecture;
    QByteArray& octets = lecture.octets;
    octets.resize(f.size() + 1);
    qint64 lus = 0;
    for (;;) {
        if (lus == octets.size()) {
            if (lus > tailleMax)
                return tropGrand(tailleMax);
            octets.resize(std::min(tailleMax + 1, 2 * lus));
        }
        const qint64 n = f.read(octets.data() + lus, octets.size() - lus);
        if (n < 0)
            return echec(f);
        if (n == 0)
            break;
        lus += n;
    }
    octets.resize(lus);
    return lecture;
}

QString TexteTropGrand(const QString& fichier, qint64 tailleMax) {
    constexpr qint64 kKio = 1024;
    QString taille;
    if (tailleMax >= kKio * kKio && tailleMax % (kKio * kKio) == 0)
        taille = QString::number(tailleMax / (kKio * kKio)) + u' ' + lsCommuns::kMegaOctet();
    else if (tailleMax >= kKio && tailleMax % kKio == 0)
        taille = QString::number(tailleMax / kKio) + u' ' + lsCommuns::kKiloOctet();
    else
        taille = QString::number(tailleMax) + u' ' + lsCommuns::kOctets();
    return Commun::LibelleDynamique(Commun::kFichierTropGrand(), QFileInfo(fichier).fileName(), taille);
}

TailleMaxReduite::TailleMaxReduite(qint64 tailleMax) : avant_(tailleMaxReduite.exchange(tailleMax)) {}

TailleMaxReduite::~TailleMaxReduite() {
    tailleMaxReduite.store(avant_);
}

} // namespace LectureBornee

/*
 * Reads files under a byte cap: Ouvrir refuses a path or size it can rule out at once, and Lire
 * goes through it, then checks the cap again as the bytes arrive. Both take their cap through
 * Plafond, which applies the process-wide reduction that a TailleMaxReduite holds for its
 * lifetime. The text functions put a cap into words for the user.
 */
#include "core/LectureBornee.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>

namespace LectureBornee {

namespace {

// Zero or less means no reduction, since Plafond applies only a value above 0.
std::atomic<qint64> tailleMaxReduite{0};

// "4 MB", "512 KB", "100 bytes".
QString taille(qint64 octets) {
    constexpr qint64 kKio = 1024;
    // A unit is used only when it divides exactly: 1572864 gives 1536 of the next unit down, and
    // 1500 stays in bytes.
    if (octets >= kKio * kKio && octets % (kKio * kKio) == 0)
        return QString::number(octets / (kKio * kKio)) + u' ' + lsCommuns::kMegaOctet();
    if (octets >= kKio && octets % kKio == 0)
        return QString::number(octets / kKio) + u' ' + lsCommuns::kKiloOctet();
    return QString::number(octets) + u' ' + lsCommuns::kOctets();
}

Lecture echec(const QFile& f) {
    Lecture lecture;
    // A failure must carry a code other than NoError, or Lu() would report it as read.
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
    tailleMax = Plafond(tailleMax);
    // A named pipe blocks the opening until another program writes to it, a device never ends: neither
    // is opened. A folder is left to the opening, which says so.
    if (const QFileInfo info(f.fileName()); info.exists() && !info.isFile() && !info.isDir()) {
        Lecture lecture;
        lecture.erreur = QFileDevice::OpenError;
        lecture.raison = Commun::kPasUnFichierOrdinaire();
        return lecture;
    }
    if (!f.open(QIODevice::ReadOnly))
        return echec(f);
    // On this refusal `f` stays open until its owner closes or destroys it.
    if (f.size() > tailleMax)
        return tropGrand(tailleMax);
    return {};
}

Lecture Lire(const QString& chemin, qint64 tailleMax) {
    tailleMax = Plafond(tailleMax);
    QFile f(chemin);
    if (Lecture ouverture = Ouvrir(f, tailleMax); !ouverture.Lu())
        return ouverture;
    // Room for the size seen and one byte more: a file that grew since is read on, up to one byte past
    // the cap.
    Lecture lecture;
    QByteArray& octets = lecture.octets;
    // The spare byte lets the next read return 0 at the end without growing the buffer, and keeps
    // the doubling below from starting at 0 for an empty size.
    octets.resize(f.size() + 1);
    qint64 lus = 0;
    for (;;) {
        if (lus == octets.size()) {
            if (lus > tailleMax)
                return tropGrand(tailleMax);
            // With a cap of 100 and 60 bytes seen, the buffer goes from 61 to 101; filling it
            // proves the file too large.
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

qint64 Plafond(qint64 tailleMax) {
    const qint64 reduite = tailleMaxReduite.load();
    return reduite > 0 ? std::min(tailleMax, reduite) : tailleMax;
}

QString TexteTropGrand(const QString& fichier, qint64 tailleMax) {
    return Commun::LibelleDynamique(Commun::kFichierTropGrand(), QFileInfo(fichier).fileName(),
                                    taille(tailleMax));
}

QString CauseDonneesTropGrandes(qint64 tailleMax) {
    return Commun::LibelleDynamique(Commun::kDonneesTropGrandes(), taille(tailleMax));
}

QString CauseTropGrandPourEtreRelu(qint64 tailleMax) {
    return Commun::LibelleDynamique(Commun::kFichierTropGrandPourEtreRelu(), taille(tailleMax));
}

// The previous value is kept for the destructor, so nested instances must end in reverse order of
// creation.
TailleMaxReduite::TailleMaxReduite(qint64 tailleMax) : avant_(tailleMaxReduite.exchange(tailleMax)) {}

TailleMaxReduite::~TailleMaxReduite() {
    tailleMaxReduite.store(avant_);
}

} // namespace LectureBornee

/*
 * Reads a reply piece by piece into a capped body, bounds the reply's own buffer, and words the
 * reason when a transfer ends incomplete.
 */
#include "reseau/LectureBorneeReponse.h"

#include "reseau/lsReseau.h"

#include <QNetworkReply>

#include <algorithm>

namespace Reseau {

void LireDansLaLimite(QNetworkReply& reponse, QByteArray& corps, qint64 cap, bool& depasse) {
    while (!depasse && reponse.bytesAvailable() > 0) {
        const qint64 place = cap - corps.size();
        // A body exactly at the cap is accepted: with a cap of 10 and 10 bytes held, only an
        // eleventh waiting byte gets here.
        if (place <= 0) {
            depasse = true;
            reponse.abort();
            return;
        }
        const qsizetype debut = corps.size();
        corps.resize(debut + std::min(reponse.bytesAvailable(), place));
        const qint64 lus = reponse.read(corps.data() + debut, corps.size() - debut);
        // Trims the body to the bytes really read; a failed read returns -1, counted as 0, so no
        // unfilled tail stays.
        corps.resize(debut + std::max<qint64>(lus, 0));
        if (lus <= 0)
            return;
    }
}

void BornerTampon(QNetworkReply& reponse, qint64 taille) {
    reponse.setReadBufferSize(taille);
    // Queued on the reply: it runs after the deferred start, which was queued as the reply was made.
    QMetaObject::invokeMethod(
        &reponse, [r = &reponse, taille] { r->setReadBufferSize(taille); }, Qt::QueuedConnection);
}

QString RaisonReponseIncomplete(const QNetworkReply& reponse) {
    const QByteArray compression = reponse.rawHeader("Content-Encoding");
    // Without a Content-Encoding header, the same error is reported as a cut transfer.
    if (reponse.error() == QNetworkReply::UnknownContentError && !compression.isEmpty())
        return lsReseau::kReponseNonDecompressee().arg(QString::fromLatin1(compression.left(40)));
    return lsReseau::kTransfertCoupe().arg(reponse.errorString());
}

} // namespace Reseau

#include "reseau/CacheTelechargements.h"

#include <QCryptographicHash>
#include <QFileInfo>

QString CacheTelechargements::Cle(const QString& methode, const QString& url, const QByteArray& corps) {
    // The body enters as its digest: a key stays short whatever was posted.
    const QByteArray empreinte =
        corps.isEmpty() ? QByteArray() : QCryptographicHash::hash(corps, QCryptographicHash::Sha256).toHex();
    return methode.toUpper() + u' ' + url + u' ' + QString::fromLatin1(empreinte);
}

QString CacheTelechargements::Fichier(const QString& cle) const {
    const auto it = entrees_.constFind(cle);
    if (it == entrees_.cend() || !it->reussie || it->fichier.isEmpty())
        return {};
    return QFileInfo(it->fichier).isFile() ? it->fichier : QString();
}

void CacheTelechargements::Noter(const QString& cle, const QString& fichier) {
    entrees_.insert(cle, Entree{fichier, false});
}

void CacheTelechargements::Confirmer(const QString& cle, const QString& fichier) {
    const auto it = entrees_.find(cle);
    // A later request for the same key replaced the entry: its reply decides.
    if (it != entrees_.end() && it->fichier == fichier)
        it->reussie = true;
}

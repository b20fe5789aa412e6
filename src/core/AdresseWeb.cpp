#include "core/AdresseWeb.h"

#include <algorithm>

namespace AdresseWeb {

bool Permise(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString schema = url.scheme();
    return schema.compare(u"http", Qt::CaseInsensitive) == 0 ||
           schema.compare(u"https", Qt::CaseInsensitive) == 0;
}

QString SansIdentifiants(const QString& adresse) {
    const QUrl url(adresse);
    if (url.isValid())
        return url.userInfo().isEmpty() ? adresse : url.toString(QUrl::RemoveUserInfo);
    // Not a valid address: cut what stands before the last "@" of its authority.
    const qsizetype schema = adresse.indexOf(QStringLiteral("://"));
    const qsizetype debut = schema < 0 ? 0 : schema + 3;
    qsizetype fin = adresse.size();
    for (const QChar c : {u'/', u'?', u'#'}) {
        const qsizetype i = adresse.indexOf(c, debut);
        if (i >= 0)
            fin = std::min(fin, i);
    }
    const qsizetype arobase = fin > debut ? adresse.lastIndexOf(u'@', fin - 1) : -1;
    return arobase >= debut ? QString(adresse).remove(debut, arobase + 1 - debut) : adresse;
}

} // namespace AdresseWeb

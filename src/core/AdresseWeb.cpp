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
    // What stands before the last "@" of its authority is cut, the rest kept as typed (a host's capitals,
    // its "%20"): a parse would write it again its own way.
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

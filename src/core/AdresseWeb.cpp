#include "core/AdresseWeb.h"

namespace AdresseWeb {

bool Permise(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString schema = url.scheme();
    return schema.compare(u"http", Qt::CaseInsensitive) == 0 ||
           schema.compare(u"https", Qt::CaseInsensitive) == 0;
}

} // namespace AdresseWeb

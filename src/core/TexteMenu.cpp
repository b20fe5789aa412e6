#include "core/TexteMenu.h"

namespace Commun {

QString TexteMenu(const QString& nom) {
    return QString(nom).replace(u'&', QStringLiteral("&&"));
}

} // namespace Commun

/*
 * Doubles the "&" marks of menu texts, or takes them out.
 */
#include "core/TexteMenu.h"

namespace Commun {

QString TexteMenu(const QString& nom) {
    return QString(nom).replace(u'&', QStringLiteral("&&"));
}

QString TexteSansMarque(const QString& texte) {
    return QString(texte)
        .replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

} // namespace Commun

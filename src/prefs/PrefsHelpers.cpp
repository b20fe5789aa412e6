/*
 * Makes random identifiers and turns colon-separated paths into slash paths, without keeping any
 * state.
 */
#include "prefs/PrefsHelpers.h"

#include <QStringList>
#include <QUuid>

namespace PrefsHelpers {

QString GenerateUUID() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString ConvertPath(const QString& chemin, bool isFolder) {
    if (!chemin.contains(u':'))
        return chemin;
    QString resultat;
    // The second part decides: "Data:Films:a" becomes "/Volumes/Data/Films/a", whereas
    // "HD:Users:a" loses its disk name and becomes "/Users/a".
    if (chemin.section(u':', 1, 1).compare(QStringLiteral("Users"), Qt::CaseInsensitive) == 0)
        resultat = chemin.mid(chemin.indexOf(u':')).replace(u':', u'/');
    else
        resultat = QStringLiteral("/Volumes/") + QString(chemin).replace(u':', u'/');
    if (isFolder)
        resultat.chop(1);
    return resultat;
}

} // namespace PrefsHelpers

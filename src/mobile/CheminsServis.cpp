/*
 * Turns a request path into the full path of a served file, or an empty string. The name is
 * decoded once, matched exactly against the fixed list, then checked on disk with links resolved.
 */
#include "mobile/CheminsServis.h"

#include <QDir>
#include <QFileInfo>

namespace CheminsServis {

QStringList FichiersServis() {
    return {QStringLiteral("marovinta_mobile.data"), QStringLiteral("index.html"),
            QStringLiteral("logo.png")};
}

QString ConvertURLString(const QString& nom) {
    QString resultat;
    resultat.reserve(nom.size());
    for (qsizetype i = 0; i < nom.size(); ++i) {
        if (nom.at(i) != u'%') {
            resultat += nom.at(i);
            continue;
        }
        // Both characters are consumed even if one is no digit: "%2e" gives 2 * 16 + 14 = 46, a
        // dot, while "%4g" gives code 4 and drops the "g".
        const QString suite = nom.mid(i + 1, 2);
        char32_t code = 0;
        for (const QChar c : suite) {
            const int chiffre = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
            if (chiffre < 0)
                break;
            code = code * 16 + char32_t(chiffre);
        }
        resultat += QString::fromUcs4(&code, 1);
        i += suite.size();
    }
    return resultat;
}

QString GetHTTPFileFromPath(const QString& racine, const QString& chemin) {
    const qsizetype barre = chemin.indexOf(u'/');
    if (barre < 0 || racine.isEmpty())
        return {};
    const QString reste = chemin.mid(barre + 1);
    // Only files that lie directly in the folder are served: any further "/" names nothing.
    if (reste.contains(u'/'))
        return {};
    const QString nom = reste.isEmpty() ? QStringLiteral("index.html") : ConvertURLString(reste);
    // The "/" test saw the undecoded text, so "a%2Fb" gets this far as "a/b" and is refused here.
    if (!FichiersServis().contains(nom))
        return {};
    const QFileInfo dossier(racine);
    const QFileInfo fichier(QDir(racine).filePath(nom));
    if (!fichier.isFile() || dossier.canonicalFilePath().isEmpty())
        return {};
    // A link that leads out of the folder is not one of its files.
    const QString vrai = fichier.canonicalFilePath();
    // Both sides are canonical, so a racine that is itself a link still matches.
    if (QFileInfo(vrai).absolutePath() != dossier.canonicalFilePath())
        return {};
    return vrai;
}

} // namespace CheminsServis

/*
 * Checks, cleans, sorts and splits file names, converts old colon-separated paths, and decides
 * what opening a film's link leads to. Link resolution tries a location as it stands, then as
 * ConvertPath rewrites it; web addresses go through AdresseWeb instead. Nothing here writes to the
 * disk.
 */
#include "core/CommunFichiers.h"

#include "core/AdresseWeb.h"

#include <QDir>
#include <algorithm>

namespace {

// In the order in which CreerNomFichierAutorise replaces them.
const QLatin1StringView kInterdits("\\/:*?\"<>|");

bool estInterdit(QChar c) {
    return kInterdits.contains(c) || c.category() == QChar::Other_Control;
}

} // namespace

namespace Commun {

bool NomFichierAutorise(const QString& nom) {
    if (nom == u"-" || nom == u"." || nom == u"..")
        return false;
    for (const QChar c : nom) {
        if (estInterdit(c))
            return false;
    }
    return true;
}

void TrierNoms(QStringList& noms) {
    std::sort(noms.begin(), noms.end(), [](const QString& a, const QString& b) {
        // Names equal but for case fall back to a plain comparison, so their order does not depend
        // on the order they arrived in.
        const int c = QString::localeAwareCompare(a.toLower(), b.toLower());
        return c != 0 ? c < 0 : a < b;
    });
}

QString CreerNomFichierAutorise(const QString& nom) {
    QString resultat = nom;
    for (QChar& c : resultat) {
        if (estInterdit(c))
            c = u'_';
    }
    return resultat;
}

QString Extension(const QString& nomAffiche) {
    // "a.tar.gz" splits into "a.tar" and "gz"; ".abc" has the extension "abc" and an empty name.
    const qsizetype point = nomAffiche.lastIndexOf(u'.');
    return point < 0 ? nomAffiche : nomAffiche.mid(point + 1);
}

QString NameWithoutExtension(const QString& nomAffiche) {
    const qsizetype point = nomAffiche.lastIndexOf(u'.');
    return point < 0 ? nomAffiche : nomAffiche.left(point);
}

QString Extension(const QFileInfo& element) {
    return Extension(element.fileName());
}

QString NameWithoutExtension(const QFileInfo& element) {
    return NameWithoutExtension(element.fileName());
}

QString EmplacementUtilisateur(QStandardPaths::StandardLocation type) {
    const QString chemin = QStandardPaths::writableLocation(type);
    if (chemin.isEmpty() || QDir::isAbsolutePath(chemin))
        return chemin;
    switch (type) {
    case QStandardPaths::GenericDataLocation:
        return QDir::homePath() + QStringLiteral("/.local/share");
    case QStandardPaths::GenericConfigLocation:
        return QDir::homePath() + QStringLiteral("/.config");
    default:
        return chemin;
    }
}

bool CheminAncien(const QString& chemin) {
    return chemin.contains(u':') && !chemin.contains(u'/') && !chemin.contains(u'\\');
}

QString ConvertPath(const QString& chemin, bool isFolder) {
    if (!CheminAncien(chemin))
        return chemin;
    QString resultat;
    // When the second part is "Users", the volume name is dropped: "Disk:Users:x:Films:" becomes
    // "/Users/x/Films" for a folder. Otherwise the volume is kept: "Data:a.avi" becomes
    // "/Volumes/Data/a.avi".
    if (chemin.section(u':', 1, 1).compare(u"Users", Qt::CaseInsensitive) == 0)
        resultat = chemin.mid(chemin.indexOf(u':')).replace(u':', u'/');
    else
        resultat = u"/Volumes/" + QString(chemin).replace(u':', u'/');
    // The ":" that ends an old folder path; a folder path without it keeps its last letter.
    if (isFolder && resultat.endsWith(u'/') && resultat.size() > 1)
        resultat.chop(1);
    return resultat;
}

LienMedia ResoudreLienMedia(const QString& typeLien, const QString& emplacement) {
    if (typeLien.compare(u"URL", Qt::CaseInsensitive) == 0) {
        const QString adresse = emplacement.trimmed();
        if (adresse.isEmpty())
            return {};
        const QUrl url = QUrl::fromUserInput(adresse);
        if (AdresseWeb::Permise(url))
            return {LienMedia::Action::Ouvrir, url};
        return {LienMedia::Action::Refuser, url};
    }
    const auto existe = [](const QString& chemin) {
        // A relative path would be looked up from the program's current folder, so it never counts
        // as existing.
        return QDir::isAbsolutePath(chemin) && QFileInfo::exists(chemin);
    };
    if (existe(emplacement))
        return {LienMedia::Action::Ouvrir, QUrl::fromLocalFile(emplacement)};
    const QString converti = ConvertPath(emplacement, false);
    // ConvertPath returns other paths unchanged; comparing first avoids looking up the same path
    // twice.
    if (converti != emplacement && existe(converti))
        return {LienMedia::Action::Ouvrir, QUrl::fromLocalFile(converti)};
    // A blank location gives Rien, the default action, rather than Absent.
    if (emplacement.trimmed().isEmpty())
        return {};
    return {LienMedia::Action::Absent, {}};
}

} // namespace Commun

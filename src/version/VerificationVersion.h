#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <optional>

// The version the check compares with: the short version, and for a development build the
// non-release number that its request carries.
struct VersionProgramme {
    QString courte;             // "3.11.1"
    bool developpement = false; // a development build asks for its own version file
    int nonRelease = 0;
};

// What a version file offers: "version2" and the news in the interface's language.
struct InfoVersion {
    QString version;
    QString infoHTML;
};

namespace VerificationVersion {

// "3.11.1", or "3.11.1.<non-release>" for a development build.
QString Texte(const VersionProgramme& v);
// "Marovinta_MAC_3_11_1": the request's Referer.
QString Referer(const VersionProgramme& v);
// "Macintosh; MAROVINTA; 3.11.1": the request's User-Agent.
QString UserAgent(const VersionProgramme& v);
// "/mrt_version.xml", or "/mrt_version_DEVELOPPEMENT.xml" for a development build.
QString Chemin(const VersionProgramme& v);
// The GET request of the version file on the site `base` (scheme and host, no trailing "/").
QNetworkRequest Requete(const QString& base, const VersionProgramme& v);

// The number a version field begins with (0 when it begins with none), fraction dropped.
qint64 NombreChamp(const QString& champ);
// True when `offerte` is newer than `courante` by their first three dot-separated fields.
bool EstPlusRecente(const QString& offerte, const QString& courante);
// "v3.12.0" for "3.12.0.7": the first three fields, missing ones empty.
QString TexteVersion(const QString& version);

// Reads a version file: nullopt when `contenu` is not a well-formed XML document of a sensible depth
// (XmlBorne). Each value is the first child text of the first element of that name below the root;
// missing, the empty text.
std::optional<InfoVersion> Lire(const QByteArray& contenu, bool anglais);

} // namespace VerificationVersion

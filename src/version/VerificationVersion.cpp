/*
 * Builds the request for the version file, reads the answer and ranks versions. Requete takes its
 * address from Chemin and its headers from Referer and UserAgent, which both start from Texte.
 * Lire only extracts texts; ranking them is left to EstPlusRecente, which goes field by field
 * through NombreChamp. Nothing here keeps state between calls.
 */
#include "version/VerificationVersion.h"

#include "core/XmlBorne.h"

#include <QDomDocument>
#include <QStringList>

namespace VerificationVersion {

QString Texte(const VersionProgramme& v) {
    return v.developpement ? v.courte + u'.' + QString::number(v.nonRelease) : v.courte;
}

QString Referer(const VersionProgramme& v) {
    QString u = Texte(v);
    u.replace(u'.', u'_');
    return QStringLiteral("Marovinta_MAC_") + u;
}

QString UserAgent(const VersionProgramme& v) {
    return QStringLiteral("Macintosh; MAROVINTA; ") + Texte(v);
}

QString Chemin(const VersionProgramme& v) {
    return v.developpement ? QStringLiteral("/mrt_version_DEVELOPPEMENT.xml")
                           : QStringLiteral("/mrt_version.xml");
}

QNetworkRequest Requete(const QString& base, const VersionProgramme& v) {
    QNetworkRequest r(QUrl(base + Chemin(v)));
    r.setRawHeader("Referer", Referer(v).toUtf8());
    r.setRawHeader("User-Agent", UserAgent(v).toUtf8());
    r.setTransferTimeout(60000);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return r;
}

qint64 NombreChamp(const QString& champ) {
    const QString t = champ.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        ++i;
    const qsizetype debut = i;
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128)
        ++i;
    // No digit after the optional sign: "", "-" and "beta" count as 0.
    if (i == debut)
        return 0;
    bool ok = false;
    // "12b3" gives 12 and "-4" gives -4; a number too large for 64 bits leaves ok false and counts
    // as 0.
    const qint64 n = t.left(i).toLongLong(&ok);
    return ok ? n : 0;
}

bool EstPlusRecente(const QString& offerte, const QString& courante) {
    const QStringList o = offerte.split(u'.');
    const QStringList c = courante.split(u'.');
    for (int i = 0; i < 3; ++i) {
        // A missing field reads as an empty text, so as 0: "3.12" ranks equal to "3.12.0".
        const qint64 a = NombreChamp(o.value(i));
        const qint64 b = NombreChamp(c.value(i));
        // The first differing field decides, as a number: 3.10.0 is newer than 3.9.5 since 10 > 9.
        if (a != b)
            return a > b;
    }
    return false;
}

QString TexteVersion(const QString& version) {
    const QStringList champs = version.split(u'.');
    return u'v' + champs.value(0) + u'.' + champs.value(1) + u'.' + champs.value(2);
}

namespace {
QString valeur(const QDomElement& racine, const QString& nom) {
    const QDomNodeList trouves = racine.elementsByTagName(nom);
    if (trouves.isEmpty())
        return {};
    // An element that begins with a child element or a comment gives the empty text, as a missing
    // one does.
    const QDomNode premier = trouves.at(0).firstChild();
    return premier.isText() ? premier.toText().data() : QString();
}
} // namespace

std::optional<InfoVersion> Lire(const QByteArray& contenu, bool anglais) {
    QDomDocument doc;
    if (!XmlBorne::Charger(doc, contenu) || doc.documentElement().isNull())
        return std::nullopt;
    const QDomElement racine = doc.documentElement();
    InfoVersion info;
    // A document without "version2" still yields a result, so callers must test the text as well
    // as the optional.
    info.version = valeur(racine, QStringLiteral("version2"));
    info.infoHTML = valeur(racine, anglais ? QStringLiteral("informations_html_en")
                                           : QStringLiteral("informations_html_fr"));
    return info;
}

} // namespace VerificationVersion

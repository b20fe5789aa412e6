/*
 * Gives typed access to a JSON reply. Racine parses the text, Membre, Objet, Tableau and Element
 * walk down from it and throw EchecJson when the structure does not fit, and Texte and Entier
 * convert the values found without throwing.
 */
#include "sources/JsonTMDb.h"

#include "sources/lsSourcesInternet.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace JsonTMDb {

QJsonObject Racine(const QByteArray& texte) {
    // Tested before parsing, because the parser reports an empty text as an error.
    if (texte.trimmed().isEmpty())
        return QJsonObject();
    QJsonParseError erreur;
    const QJsonDocument doc = QJsonDocument::fromJson(texte, &erreur);
    if (erreur.error != QJsonParseError::NoError)
        throw EchecJson{lsSourcesInternet::kPasDuJson().replace(QLatin1String("%1"), erreur.errorString())};
    if (!doc.isObject())
        throw EchecJson{lsSourcesInternet::kPasDuJson().replace(QLatin1String("%1"), QStringLiteral("root"))};
    return doc.object();
}

QJsonValue Membre(const QJsonObject& objet, const QString& nom) {
    const auto it = objet.constFind(nom);
    // Only absence fails here; a member present with the value null is returned as it is.
    if (it == objet.constEnd())
        throw EchecJson{lsSourcesInternet::kMembreAbsent().replace(QLatin1String("%1"), nom)};
    return it.value();
}

QJsonObject Objet(const QJsonObject& objet, const QString& nom) {
    const QJsonValue v = Membre(objet, nom);
    if (!v.isObject())
        throw EchecJson{lsSourcesInternet::kMembreNonParcourable().replace(QLatin1String("%1"), nom)};
    return v.toObject();
}

QJsonArray Tableau(const QJsonObject& objet, const QString& nom) {
    const QJsonValue v = Membre(objet, nom);
    if (!v.isArray())
        throw EchecJson{lsSourcesInternet::kMembreNonParcourable().replace(QLatin1String("%1"), nom)};
    return v.toArray();
}

QJsonObject Element(const QJsonArray& tableau, qsizetype i, const QString& membreLu) {
    // at() gives an undefined value for an index out of range, so that case throws as well.
    const QJsonValue v = tableau.at(i);
    if (!v.isObject())
        throw EchecJson{lsSourcesInternet::kMembreAbsent().replace(QLatin1String("%1"), membreLu)};
    return v.toObject();
}

QString Texte(const QJsonValue& valeur) {
    if (valeur.isString())
        return valeur.toString();
    if (valeur.isDouble()) {
        const double d = valeur.toDouble();
        // Below 9.0e15 a double holds whole numbers exactly: 550.0 gives "550". Others keep 17
        // significant digits, so 7.5 gives "7.5" but 7.3 gives "7.2999999999999998".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    return QString();
}

qint64 Entier(const QJsonValue& valeur) {
    if (!valeur.isDouble())
        return 0;
    const double d = valeur.toDouble();
    // Checked before the cast, which is undefined for a value qint64 cannot hold. The cast drops
    // the fraction: 7.9 gives 7 and -7.9 gives -7.
    if (!std::isfinite(d) || std::fabs(d) >= 9.0e15)
        return 0;
    return qint64(d);
}

} // namespace JsonTMDb

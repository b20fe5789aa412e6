#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Reading TMDb replies: a member that must be there and is missing, or an object or array that
// cannot be walked, ends the reading with an EchecJson; other values of an unexpected type read as
// empty.
namespace JsonTMDb {

struct EchecJson {
    QString message;
};

// The document's root object; an empty or blank text gives an empty object.
QJsonObject Racine(const QByteArray& texte);

// The member, which must be there.
QJsonValue Membre(const QJsonObject& objet, const QString& nom);
// The member as an object or an array; anything else, null included, cannot be walked.
QJsonObject Objet(const QJsonObject& objet, const QString& nom);
QJsonArray Tableau(const QJsonObject& objet, const QString& nom);
// An array element that must be an object (one that is not lacks every member).
QJsonObject Element(const QJsonArray& tableau, qsizetype i, const QString& membreLu);

// A value as text: a text unchanged, a number's decimal digits, anything else empty.
QString Texte(const QJsonValue& valeur);
// A value as a whole number: a number's integer part (within range), anything else 0.
qint64 Entier(const QJsonValue& valeur);

} // namespace JsonTMDb

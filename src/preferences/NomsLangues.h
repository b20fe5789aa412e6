#pragma once

#include <QList>
#include <QString>

// Names of the languages that the preferences offer (interface and TMDb), in English or French.
namespace NomsLangues {

// The name of a two-letter code in `langueInterface` ("fr": French names, anything else: English);
// the code itself when it is not known.
QString Nom(const QString& code, const QString& langueInterface);

struct Ligne {
    QString texte;
    QString code;
};
// One row per code, "Name (code)" when `avecCode`, sorted by name in that language.
QList<Ligne> Lignes(const QStringList& codes, const QString& langueInterface, bool avecCode);

// The interface languages, and the eleven languages of TMDb (lower case).
QStringList CodesInterface();
QStringList CodesTMDb();

} // namespace NomsLangues

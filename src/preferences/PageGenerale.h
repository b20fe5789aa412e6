#pragma once

#include "preferences/NomsLangues.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

// The General page: six global preferences and the date of the last backup.
namespace PageGenerale {

// The interval menu's rows, in days.
const QList<qint64>& Frequences();
// The row of a stored interval; row 1 ("7") for a value that is none of the rows.
int LigneFrequence(const QVariant& stocke);

// The last backup ("AAAA-MM-JJ HH:MM:SS") in the date format given, with its time; "Never" for the
// zero date, an empty or an unreadable value.
QString TexteDerniereSauvegarde(const QString& stocke, const QString& formatDates);

// The interface-language menu: "Name (code)" rows sorted by name in the interface's language.
QList<NomsLangues::Ligne> LignesLangues(const QString& langueInterface);
// "fr" when the interface runs in French, "en" otherwise.
QString CodeInterface();

// What the page shows and stores.
struct Valeurs {
    bool verifierVersion = true;
    bool verifierVersionScripts = true;
    bool sauvegardeAuto = true;
    qint64 frequence = 7;
    bool ouvrirMaximise = false;
    QString langue;
    QString derniereSauvegarde; // as stored
};

using LireGlobale = std::function<QVariant(const QString& cle)>;
using EcrireGlobale = std::function<void(const QString& cle, const QVariant& valeur)>;

Valeurs Lire(const LireGlobale& lire);
// Stores the two update checks (first part) or the four others (second part); never the backup date.
// A language of "" (no row selected) leaves "langue_app" as it was.
void EcrirePremiere(const Valeurs& v, const EcrireGlobale& ecrire);
void EcrireSeconde(const Valeurs& v, const EcrireGlobale& ecrire);

} // namespace PageGenerale

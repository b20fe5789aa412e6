#pragma once

#include "emprunts/ErreurBase.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

class mrtDatabase;

// One film of the current-loans list.
struct LignePret {
    bool coche = false;
    qint64 id = -1;
    QString reference;
    QString titre;
    QString emprunteur;
    QString date;        // the loan date in the profile's format; empty for none
    QString dateStockee; // "AAAA-MM-JJ", "0000-00-00" for none
    qint64 jours = 0;    // days lent when the list was read
};

// What the buttons of the loans page show for a number of rows and of ticked rows.
struct EtatPrets {
    QString texte;              // the state line
    bool valider = false;       // OK enabled
    bool validerDefaut = false; // OK is the default button (else Cancel is)
    bool autres = false;        // Print, Check all, Uncheck all and the return date enabled
};

// The films lent at present, as the loans page lists them.
namespace ListePrets {

// Days from the start of the loan day (in `zone`, local time by default) to `maintenant`, rounded half
// away from zero; 0 for a loan without date.
qint64 JoursPrete(const QString& dateStockee, const QDateTime& maintenant,
                  const QTimeZone& zone = QTimeZone::systemTimeZone());

// Reads the lent films (those taken out only with `avecSortis`) and their open loans in one statement,
// sorted oldest loan first. The failure, when the reading fails.
std::optional<ErreurBase> Lire(mrtDatabase& base, bool avecSortis, const QString& format,
                               const QDateTime& maintenant, QList<LignePret>& lignes);

// Oldest loan first, by stored date; the same day by reference, letter case aside.
bool AvantParDate(const LignePret& a, const LignePret& b);

EtatPrets Etat(qsizetype lignes, qsizetype cochees);

// "Lend since %1 day(s)" for a selected row.
QString Depuis(qint64 jours);

} // namespace ListePrets

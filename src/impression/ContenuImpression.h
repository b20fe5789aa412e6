#pragma once

#include "impression/OptionsImpression.h"
#include "impression/TableTri.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class mrtDatabase;
class RapportErreurs;

// The stored texts of the printed films' columns, read in chunks.
struct FilmsLus {
    QStringList colonnes;
    QHash<qint64, QStringList> valeurs;

    QString Valeur(qint64 id, const QString& champ) const;
    bool Contient(qint64 id) const { return valeurs.contains(id); }
};

// What one print lays out: the sorted rows, the films' values, and for the contact sheet the films
// that have a poster (so that skipped pages decode none).
struct ContenuImpression {
    TableTri table;
    FilmsLus films;
    QSet<qint64> avecAffiche;
};

namespace RassemblementImpression {

// The film columns that a print reads for its options.
QStringList ColonnesLues(const OptionsImpression& options);

// The film IDs of the selection choice; a failed search is reported and gives none.
QList<qint64> FilmsChoisis(mrtDatabase& base, const OptionsImpression& options,
                           const ReglagesImpression& reglages, RapportErreurs& erreurs);

// The headings of the sort buffer for these options.
QStringList Entetes(const OptionsImpression& options);

// The rows of the selection, sorted; a failed read is reported and leaves the rows read so far.
ContenuImpression Rassembler(mrtDatabase& base, const OptionsImpression& options,
                             const ReglagesImpression& reglages, RapportErreurs& erreurs);

// A text with its line breaks made ", " (actors, directors).
QString LigneNoms(QString texte);

} // namespace RassemblementImpression

#pragma once

#include "db/mrtFilmListData.h"
#include "impression/OptionsImpression.h"
#include "impression/TableTri.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class mrtDatabase;
class mrtDBSearch;
class RapportErreurs;

// The stored texts of the printed films' columns, kept as the chunked reads left them.
struct FilmsLus {
    QStringList colonnes;
    std::vector<std::shared_ptr<const mrtFilmListData>> morceaux;

    QString Valeur(qint64 id, const QString& champ) const;
    bool Contient(qint64 id) const { return Ligne(id) != nullptr; }
    // The row of film `id` (the last one kept), or null.
    const mrtFilmListRow* Ligne(qint64 id) const;
    // The number of rows kept.
    qsizetype Nombre() const;
    // Keeps the rows of one read.
    void Garder(mrtFilmListData&& lus);
    // One film's values, in the order of `colonnes`.
    void Ajouter(qint64 id, const QStringList& valeurs);

private:
    // The rows by ID, in the order of the IDs (rows of one ID in the order they were kept); empty
    // while the rows of the one read kept are in that order themselves (a search's, mostly).
    std::vector<std::pair<qint64, const mrtFilmListRow*>> index_;
};

// What one print lays out: the sorted rows, the films' values, and for the contact sheet the films
// that have a stored poster, those that take a cell (so that skipped pages decode none). The table's cells of
// a film selection are the films' stored texts themselves, not copies: the table is used with its films.
struct ContenuImpression {
    TableTri table;
    FilmsLus films;
    QSet<qint64> avecAffiche;
    // False once a read of the print failed (it was reported): the rows are not the selection's.
    bool complet = true;
};

namespace RassemblementImpression {

// Reports the last failure of `base` as an SQL error.
void Signaler(const mrtDatabase& base, RapportErreurs& erreurs);

// The film columns that a print reads for its options.
QStringList ColonnesLues(const OptionsImpression& options);

// The search of the selection choice (the library entry's, or one made in `recherche`); none: every film.
const mrtDBSearch* RechercheChoisie(const OptionsImpression& options, const ReglagesImpression& reglages,
                                    mrtDBSearch& recherche);

// The headings of the sort buffer for these options.
QStringList Entetes(const OptionsImpression& options);

// The rows of the selection, in the order they were read; a failed read is reported and leaves the
// rows read so far, the content marked incomplete.
ContenuImpression Lire(mrtDatabase& base, const OptionsImpression& options,
                       const ReglagesImpression& reglages, RapportErreurs& erreurs);
// The same rows, ordered by the options' keys.
ContenuImpression Rassembler(mrtDatabase& base, const OptionsImpression& options,
                             const ReglagesImpression& reglages, RapportErreurs& erreurs);

// A text with its line breaks made ", " (actors, directors).
QString LigneNoms(QString texte);

} // namespace RassemblementImpression

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class mrtDatabase;

// One loan of a film, its texts as the record reads give them.
struct PretLu {
    QString emprunteur;
    QString dateEmprunt;
    QString dateRetour;
};

// A film of the profile read for a copy: its row, the stored file of its first poster and its loans.
struct FilmLu {
    qint64 id = 0;
    QString erreur;       // not empty: the film could not be read, and the database's words for it
    bool absent = false;  // no film has this ID (deleted meanwhile): `erreur` says so, naming it
    QVariantList valeurs; // the columns of FilmRow::Columns(), as the driver gives them
    QByteArray affiche;   // the first poster's file as stored (not decoded); empty when none
    QList<PretLu> prets;  // every loan, oldest first
};

// Reading many films for a copy with one statement per table for a group of films, instead of the
// three statements per film of a record read.
namespace FilmsParLots {

// A reading that failed: the database's code and words for it.
struct Echec {
    qint64 code = 0;
    QString message;
};

// The films `ids`, in that order (an ID given twice gives the film twice), with their posters when
// `affiches` is set. An ID no film has gives its film the "Unknown parameter" error; when a
// statement of the group fails, each film is read alone, so that only the films whose own reading
// fails carry the error. A failure of the database rather than of its films gives nullopt and
// `echec` says why: the link is not open after a failed read (each film read alone would first
// wait to open it again), or not one film of a failed group of several films reads alone.
std::optional<QList<FilmLu>> Lire(mrtDatabase& source, const QList<qint64>& ids, bool affiches, Echec& echec);

// How many of the first films of `ids` to read together so that their posters take at most `octetsMax`
// bytes, by the size each poster row gives: at least one, as the film read alone is; all of them without
// posters. The database's failure here is left to the reading of them all that follows, which tells it
// from a film's.
qsizetype NombreALire(mrtDatabase& source, const QList<qint64>& ids, bool affiches, qint64 octetsMax);
// A value as the record reads keep it: "AAAA-MM-JJ" dates, "AAAA-MM-JJ HH:MM:SS" times, the text of
// anything else, and a null text for a null value.
QString TexteStocke(const QVariant& value);

} // namespace FilmsParLots

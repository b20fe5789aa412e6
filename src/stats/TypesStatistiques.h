#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The statistic types that the statistics window counts films by: the key of each (the tag of its
// row in the window's list, compared without regard to letter case), the film column it reads, which
// films it selects, its brackets and how its categories are ordered.
namespace TypesStatistiques {

enum class Lecture {
    Texte,        // the stored text, unchanged
    Note,         // the note in two digits
    Vu,           // "Movies seen" or "Movie not seen"
    Annee,        // the first four characters of a date
    TrancheDuree, // one of the six duration brackets
    TranchePrix,  // one of the eight price brackets
    Emprunteurs,  // one label per loan of the film: the borrower's name
};

enum class Ordre { Fixe, Compte, LibelleOuCompte };

struct Type {
    QString cle;     // as the list tags its row
    QString colonne; // the films column read (the loans' borrower for Emprunteurs)
    Lecture lecture = Lecture::Texte;
    bool filmsSortis = false; // counts the films taken out only
    Ordre ordre = Ordre::Compte;
};

// The eighteen types, in the order of the window's list.
const QList<Type>& Tous();
// The type of `cle` (letter case aside); none for a key that names no type.
std::optional<Type> Trouver(const QString& cle);

// Brackets, from the highest to the lowest as they are laid out before counting. A price label puts
// `monnaie` after each bound.
QStringList TranchesDuree();
QStringList TranchesPrix(const QString& monnaie);
// Index in those lists of a duration in minutes (fraction dropped) and of a price.
int TrancheDuree(double minutes);
int TranchePrix(double prix);

// The category label of one film's stored value; an empty label becomes "(undefined)".
// For the bracket types `brackets` are the laid-out labels.
QString Libelle(const Type& type, const QString& valeur, const QStringList& tranches);

} // namespace TypesStatistiques

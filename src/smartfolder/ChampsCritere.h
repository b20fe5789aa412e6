#pragma once

#include <QList>
#include <QString>
#include <functional>

// What a criterion row offers: the 32 film fields with their kind, and the operators of each kind
// with the words that saved searches store.
namespace ChampsCritere {

// A field's kind decides its operator page and the type stored with the criterion.
enum class Genre { Texte, Numerique, Date, Booleen };

// Pages of the operator area: 0 text operators, 1 number and date operators, 2 yes/no operators.
enum PageOperateur : int { kPageTexte = 0, kPageNombre = 1, kPageOuiNon = 2 };
// Pages of the value area: 0 one text, 1 a range, 2 one value, 3 no value.
enum PageValeurs : int { kValeurTexte = 0, kValeurIntervalle = 1, kValeurUnique = 2, kValeurAucune = 3 };

struct Champ {
    const char* colonne;
    Genre genre;
};

// The 32 fields in their listing order (the menu shows them sorted by label).
const QList<Champ>& Champs();
// The kind of a column, letter case ignored; Texte for a name that is not in the list.
Genre GenreDe(const QString& colonne);
// True for a column of the list, letter case ignored.
bool EstChamp(const QString& colonne);
// The type word stored with a criterion: "Texte", "Numerique", "Date" or "Booléen".
QString TypeStocke(Genre genre);
// The operator page that a kind shows.
int PageOperateurDe(Genre genre);
// The value page that a kind shows when it is chosen (its first operator's page).
int PageValeursDe(Genre genre);

struct Operateur {
    const char* mot;                    // the stored word
    QString (*libelle)(const QString&); // its text in the interface
    int pageValeurs;
};

// The operators of a page, in menu order; an empty list for another page.
const QList<Operateur>& Operateurs(int pageOperateur);
// The value page of `mot` on page `pageOperateur`; -1 when the page has no such word.
int PageValeursOperateur(int pageOperateur, const QString& mot);

// The field list's labels (mrtDBRecord::GetDBLabel) sorted for the menu, each with its column.
struct EntreeMenu {
    QString libelle;
    QString colonne;
};
QList<EntreeMenu> MenuChamps();

} // namespace ChampsCritere

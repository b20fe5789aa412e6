#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the print dialog offers: the built-in list templates, the sort fields and the controls each
// selection choice enables.
namespace ModelesImpression {

// One printed column: a film field, its share of the line in percent, its heading's label.
struct Colonne {
    QString champ;
    int pourcentage = 0;
};

// A built-in list template: its stored name (a fixed French text) and its columns, left to right.
struct Modele {
    QString nom;
    QList<Colonne> colonnes;
    // The menu's text: the columns' labels in the interface language, joined by "-".
    QString Libelle() const;
};

// The six templates in menu order; the first is the default.
const QList<Modele>& Modeles();
// The template of that stored name (compared exactly); none for any other name.
const Modele* ModeleNomme(const QString& nom);

// One row of a sort pop-up: the label shown and the field name it stands for.
struct ChampTri {
    QString libelle;
    QString champ;
};
// The 17 sort fields ordered by their labels in the interface language.
QList<ChampTri> ChampsTri();

// The six selection choices, in the order of the form.
enum class Selection { Liste, Recherche, DepuisLe, Emprunteurs, FilmsEmpruntes, PretsEnCours };
inline bool SelectionDeFilms(Selection s) {
    return s == Selection::Liste || s == Selection::Recherche || s == Selection::DepuisLe;
}

// What a selection choice enables.
struct Activation {
    bool pmRecherche = false;
    bool efDepuisLe = false;
    bool gbFormat = false;
    bool pbTheme = false;
    bool pbColonnes = false;
    bool gbTri = false;
    bool operator==(const Activation&) const = default;
};
// The state after choosing `s`, with the list option "Template" chosen or not.
Activation ActivationPour(Selection s, bool listeModele);

// The three layouts.
enum class Disposition { Liste, Catalogue, Planche };

} // namespace ModelesImpression

#pragma once

#include <QString>
#include <array>
#include <vector>

class mrtDBSearch;

// What one criterion row shows, read into plain values, and the translation between a row and a
// criterion of a search.
struct EtatLigne {
    QString colonne;                   // tag of the chosen field
    int pageOperateur = 0;             // ChampsCritere::PageOperateur
    std::array<QString, 3> operateurs; // chosen word of each operator menu, by page
    int pageValeurs = 0;               // ChampsCritere::PageValeurs
    QString texte, debut, fin, valeur; // the four value fields
};

// One criterion as AddCriteria takes it (values as typed, quotes not doubled).
struct Critere {
    QString type;
    QString colonne;
    QString operateur;
    QString valeur1;
    QString valeur2;
};

// The criterion a row gives: the type follows the field, the operator the operator page shown, the
// values the value page shown. Date values become their stored form in `formatDate`.
Critere CritereDeLigne(const EtatLigne& ligne, const QString& formatDate);

// How a row shows criterion `index` of a search: the field to choose (left as it is when no field
// matches), the operator page and word, and the value fields to write (values not written stay).
struct AffichageCritere {
    QString colonne;
    int pageOperateur = 0;
    QString operateur;
    bool ecrireTexte = false, ecrireNombres = false, ecrireFin = false;
    QString texte, valeur, debut, fin;
};
AffichageCritere AffichageDeCritere(const mrtDBSearch& recherche, int index, const QString& formatDate);

// Why the criteria that the rows gave cannot be run: the first refused criterion (from 0, -1 for the
// search as a whole) and the text that names it and says why (a number left empty or mistyped).
// `texte` is empty when every criterion can be run.
struct RefusCriteres {
    int critere = -1;
    QString texte;
};
RefusCriteres VerifierCriteres(const mrtDBSearch& recherche);

// Why the dates typed in `lignes` (the rows in order, the first giving criterion 0) cannot be searched: the
// first date that does not read in `formatDate`, which its criterion would hold as no date, named as
// VerifierCriteres names a criterion. A date field left empty asks for no date and passes.
RefusCriteres VerifierDates(const std::vector<EtatLigne>& lignes, const QString& formatDate);

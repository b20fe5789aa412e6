#pragma once

#include "impression/ModelesImpression.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>

class mrtDBSearch;
class ReglagesProfil;

// The print dialog's choices, as the print run reads them.
struct OptionsImpression {
    ModelesImpression::Selection selection = ModelesImpression::Selection::Recherche;
    // The chosen layout radio; it keeps its choice while the layout group is disabled.
    ModelesImpression::Disposition disposition = ModelesImpression::Disposition::Liste;
    bool formatActif = true; // the layout group is enabled (film selections)
    // List: a built-in template (its stored name) or a list-column setting (its two values).
    bool listeModele = true;
    QString nomTheme = QStringLiteral("Titre VF - Genre - Durée - Support");
    QString nomColonnes;
    QStringList colonnes;     // "colonnes" of that setting
    QString largeursColonnes; // "largeurs_colonnes" of that setting
    bool catalogueID = false;
    bool plancheAvecTitre = true;
    bool inclureSansAffiche = false;
    // Sort: active for film selections; the fields (an empty second field: none) and directions.
    bool triActif = true;
    QString tri1 = QStringLiteral("TitreVF");
    QString tri2 = QStringLiteral("Genre");
    int sens1 = 1;
    int sens2 = 1;
    QString titre;
    QString depuisLe; // the date typed for the date choice, in the profile's format
    QList<qint64> filmsSelectionnes;
    std::shared_ptr<const mrtDBSearch> recherche; // the library entry's search (none: every film)

    bool Disp(ModelesImpression::Disposition d) const { return disposition == d; }
    // The catalogue or the contact sheet of a film selection.
    bool Catalogue() const { return formatActif && Disp(ModelesImpression::Disposition::Catalogue); }
    bool Planche() const { return formatActif && Disp(ModelesImpression::Disposition::Planche); }
};

// The profile's values and the texts of the page that the print run uses.
struct ReglagesImpression {
    QString formatDates = QStringLiteral("JJ/MM/AAAA");
    bool afficherSorties = false;
    bool triSansArticles = false;
    bool articlesALaFin = false;
    qint64 modeArticles = 1;
    QString separateurDecimal = QStringLiteral(",");
    QString monnaie = QStringLiteral("€");
    QString profil;       // the active profile's name, in the footer
    QString ligneProduit; // "Marovinta 3.11.1 - " and the maker's address
    QDate aujourdhui = QDate::currentDate();
    QImage afficheVide; // the contact sheet's picture for films without a poster

    // The active profile's values of `reglages`.
    static ReglagesImpression DuProfil(const ReglagesProfil& reglages);
};

// The pages asked for in the printer dialog, from 1.
struct PlageImpression {
    int premiere = 1;
    int derniere = std::numeric_limits<int>::max();
};

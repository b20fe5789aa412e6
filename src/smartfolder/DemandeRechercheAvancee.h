#pragma once

#include <QString>
#include <QStringList>

class mrtDBSearch;

// What the saved-search editor is asked, and what it answers.
struct DemandeRechercheAvancee {
    mrtDBSearch* recherche = nullptr; // the search it works on
    int resultat = 0;                 // 0 cancelled, 1 built, 2 saved
    QStringList nomsRecherches;       // the source list from "Last search" to its end
    int ligneRecherche = -1;          // the selected row within nomsRecherches
    QString fichierRecherche;         // the file the edited saved search was read from; once saved, its file
};

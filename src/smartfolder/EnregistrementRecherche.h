#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class mrtDBSearch;

// Storing the edited search under its name: the name checks, the question before an existing file
// is replaced, the write, and the removal of the old file after a change of name.
struct DemandeEnregistrement {
    QString nom;            // as typed, blanks kept
    QString ancienNom;      // the name when the editor opened; empty for a new search
    QString fichierOrigine; // the file (name only) the edited search was read from; empty for a new one
    QStringList nomsListe;  // the source list from its "Last search" row to its end
    int ligneChoisie = -1;  // the selected row within nomsListe, -1 for none
    QString dossier;        // the saved-searches folder
    QString version;        // the program version written in the file
};

struct ReponsesEnregistrement {
    std::function<void(const QString&)> alerte;
    // True to replace the file that the message names.
    std::function<bool(const QString&)> confirmerRemplacement;
};

// The text of the alert for an empty name.
QString TexteNomVide();

// True when the file was written (and the old one removed); false when a check, the user or the
// write refused, after the alert that says why.
bool EnregistrerRecherche(const mrtDBSearch& recherche, const DemandeEnregistrement& demande,
                          const ReponsesEnregistrement& reponses);

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class AccesReseau;
class MagasinProfils;
class RapportErreurs;
class ReglagesProfil;
struct ParametresConnexion;

// The main list's look: its font and the widths of its columns.
struct ApparenceListe {
    QString police;
    double taille = 0;
    QString largeursColonnes;
};

// What the preferences and printing ask of the main list. An empty function does nothing (or
// answers nothing).
struct OperationsListe {
    // The columns rebuilt from the list settings and the view shown filled again.
    std::function<void()> reconstruire;
    std::function<ApparenceListe()> apparence;
    // The list's font and column widths stored in the default list setting.
    std::function<void()> enregistrerReglages;
    // The names of the source list's fixed views and saved searches, top to bottom.
    std::function<QStringList()> nomsSources;
};

// What the host hands every window it opens: the profile's settings, the error reporter, the
// network access and the main list's operations. The program fills it from its own objects;
// tests give theirs.
struct ContexteFenetre {
    ReglagesProfil* reglages = nullptr;
    RapportErreurs* erreurs = nullptr;
    AccesReseau* reseau = nullptr;
    OperationsListe liste;
    // The profiles themselves (creation, copy, renaming, removal, any profile's values), for the
    // preferences window.
    MagasinProfils* profils = nullptr;

    // The active profile's connection parameters, read from the settings (none: the program's).
    ParametresConnexion Connexion() const;
};

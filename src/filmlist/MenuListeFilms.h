#pragma once

#include "db/mrtFilmListData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One entry of the film list's context menu: its text, the tag that names its command, a picture
// name, a check mark, whether it can be chosen, and its submenu. A separator is marked as one, whatever
// its text ("-"): a borrower, a profile or a setting may be named "-".
struct EntreeMenuListe {
    QString texte;
    QString tag;
    QString image;
    bool coche = false;
    bool active = true;
    bool sousMenu = false;
    bool separateur = false;
    QList<EntreeMenuListe> enfants;

    bool Separateur() const { return separateur; }
};

// What the menu shows, gathered by the main window at the contextual click.
struct EtatMenuListe {
    // List-column settings and the default one; the list's font name and text size.
    QStringList reglages;
    QString reglageDefaut;
    QString police;
    double taille = 0;
    // The state of each selected row, top first.
    QList<mrtFilmStatus> selection;
    // A lend not yet written to every film: the rows' loan state may be the one before it.
    bool pretEnEcriture = false;
    // The stored rating of the one selected film (-1: none or several films).
    int note = -1;
    QStringList emprunteurs;
    // The borrowers could not be read (a lock, a lost link): none can be offered, nor told missing.
    bool emprunteursIllisibles = false;
    QStringList profils;
    QString profilActif;
    std::function<bool(const QString&, const QString&)> memeBase;
    bool sombre = false;
};

namespace MenuListeFilms {

// The whole menu, top level first.
QList<EntreeMenuListe> Construire(const EtatMenuListe& etat);

// The command of a chosen entry, by its tag tested in the menu's fixed order (letter case aside).
struct Commande {
    enum Type {
        Aucune,
        Police,
        Taille,
        Deplacer,
        Copier,
        Reglage,
        ModifierColonnes,
        Sortir,
        Jaquette,
        Exporter,
        RechercheInternet,
        Imprimer,
        EditionMultiple,
        Emprunt,
        Vu,
        Noter
    };
    Type type = Aucune;
    QString valeur;
};
// `texte` is the chosen entry's text (the borrower's name for a loan entry).
Commande Interpreter(const QString& tag, const QString& texte);

} // namespace MenuListeFilms

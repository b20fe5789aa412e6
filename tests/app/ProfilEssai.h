#pragma once
// The profile of the tests over the window registry, as a user has one after some use: films of every
// kind, posters on some, current and returned loans, saved searches, cover templates, a site theme,
// search scripts installed, list settings. Written through the program's own writers, between the first
// start (whose wizard made the profile) and the start the tests work with, so that every list of every
// window holds rows.
#include <QString>
#include <QStringList>

class mrtDBSearch;

namespace registre {

// What the profile holds, for the checks that count it.
struct ContenuProfil {
    int films = 0;          // in the collection (a film taken out aside)
    int filmsEnBase = 0;    // in the database
    int nonVus = 0;         // of those, not seen
    int pretsEnCours = 0;   // of those, lent now
    QStringList recherches; // saved searches, by name
    QStringList modelesJaquette;
    QString themeSite; // the profile publishes with it
    QString scriptActif;
    QString scriptInactif;
    QStringList reglagesListe; // beside the default one
};
const ContenuProfil& Contenu();

// Fills the active profile with the program closed: its collection through its database calls, then
// its files through their writers; the scripts are the files a user downloads (their site at
// `adresseSite`). Fatal failures on the way.
void RemplirLeProfil(const QString& adresseSite);

// The saved search with the most criteria, read from its file as the source list reads it.
void LireRechercheEnregistree(mrtDBSearch& recherche);

} // namespace registre

#pragma once

#include <QString>
#include <QVariant>

// The keys of the preferences file, in the order the file holds them, with their forms and defaults.
namespace PreferencesKeys {

enum class Forme {
    Texte,     // the text itself
    Drapeau,   // "OUI" / "NON"
    Nombre,    // decimal text, read as a 64-bit integer
    TexteVrai, // a Boolean written as "True" / "False" and read back as that text
};

// Defaults that are not a fixed text.
enum class Defaut { Fixe, NouvelUUID, SiteRecherche, ModeleSite, ListeDefaut };

struct Cle {
    const char* chemin; // store key: "database/type", or a plain global name
    Forme forme;
    const char* defaut; // text default; "1"/"0" for flags, the digits for numbers
    Defaut special = Defaut::Fixe;
};

// The thirteen globals written directly under the root, and the fourteen internet sources.
extern const Cle kGlobales[13];
extern const Cle kSources[14];
// The web settings: the sources' addresses (empty: the service's own), whether downloaded code may
// reach the local machine (tests only) and a transfer's total time limit (ms, empty: one minute);
// written only when one is set.
extern const Cle kInternet[7];
// The groups of a profile, each with its keys in file order.
struct Groupe {
    const char* nom;
    const Cle* cles;
    int nombre;
};
extern const Groupe kGroupesProfil[3];

// The default of a key, typed by its form: a Boolean for a flag, a 64-bit integer for a number, a text
// otherwise. A new UUID each call for the profile identifier.
QVariant ValeurDefaut(const Cle& cle);
// The internet source a profile searches by default: "#DVDFR" in French, "#TMDB_EN" otherwise.
QString SiteRechercheDefaut();

} // namespace PreferencesKeys

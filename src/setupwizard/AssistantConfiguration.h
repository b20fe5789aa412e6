#pragma once

#include <QString>

class MagasinProfils;

// What the setup wizard stores: the first profile at its opening, the user's choices at its end.
namespace AssistantConfiguration {

// The choices of the wizard's pages, with the values a user who changes nothing gets.
struct Choix {
    bool verifierVersion = true;
    bool sauvegardeAuto = true;
    QString frequenceSauvegarde = QStringLiteral("7");
    QString cheminBase;
    QString zone = QStringLiteral("2");
    QString monnaie = QStringLiteral("€");
    QString formatDates = QStringLiteral("JJ/MM/AAAA");
    QString separateurDecimal = QStringLiteral(",");
    QString support = QStringLiteral("Bluray");
    bool ajouterFilm = true;
};

// The opening: clears both flags, creates the profile "Default" (localized) with a new internal SQLite
// database unless it exists, makes it the active profile and writes the preferences file. Returns the
// active profile's database path ("" when none could be made). When the new profile's database could not
// be made, nothing is stored or written and `erreur` receives why.
QString Ouvrir(MagasinProfils& magasin, QString* erreur = nullptr);

// The completion: stores the choices (globals, then the active profile's values), writes the
// preferences file and sets both flags. False, the flags left clear, when the file could not be written
// (the store has told why).
bool Terminer(MagasinProfils& magasin, const Choix& choix);

} // namespace AssistantConfiguration

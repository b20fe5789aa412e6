#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class HotePrincipal;
class mrtDBSearch;

// The windows that the main window's commands open, by name. A window registers its opener under
// its name once, where the application starts; a command whose window has no opener is disabled.
namespace Fenetres {
inline const QString kEditeurFilm = QStringLiteral("EditeurFilm"); // action, id
inline const QString kEditionMultiple = QStringLiteral("EditionMultiple");
inline const QString kSortieFilms = QStringLiteral("SortieFilms"); // attendre
inline const QString kRechercheInternet = QStringLiteral("RechercheInternet");
inline const QString kJaquette = QStringLiteral("Jaquette");
inline const QString kStatistiques = QStringLiteral("Statistiques");
inline const QString kEmprunts = QStringLiteral("Emprunts");
inline const QString kImprimerPrets = QStringLiteral("ImprimerPrets");
inline const QString kImprimer = QStringLiteral("Imprimer");
inline const QString kImprimerSelection = QStringLiteral("ImprimerSelection");
inline const QString kImporter = QStringLiteral("Importer");
inline const QString kExporter = QStringLiteral("Exporter");
inline const QString kExporterAncien = QStringLiteral("ExporterAncien");
inline const QString kExporterSelection = QStringLiteral("ExporterSelection");
inline const QString kPublier = QStringLiteral("Publier");
inline const QString kMobile = QStringLiteral("Mobile");
inline const QString kMigration = QStringLiteral("Migration");
inline const QString kMAJLiens = QStringLiteral("MAJLiens");
inline const QString kRenommerEmprunteur = QStringLiteral("RenommerEmprunteur");
inline const QString kRechercheVersion = QStringLiteral("RechercheVersion");
inline const QString kNouvelleVersion = QStringLiteral("NouvelleVersion");
inline const QString kPreterFilm = QStringLiteral("PreterFilm");
inline const QString kAffiche = QStringLiteral("Affiche");                   // image, titre
inline const QString kRechercheAvancee = QStringLiteral("RechercheAvancee"); // recherche -> resultat
inline const QString kSauvegarde = QStringLiteral("Sauvegarde");
inline const QString kPreferences = QStringLiteral("Preferences"); // page
// Pages of the preferences that other windows open on.
inline constexpr int kPagePreferencesColonnes = 2;
inline constexpr int kPagePreferencesScripts = 3;
inline const QString kAPropos = QStringLiteral("APropos");
inline const QString kGestionScripts = QStringLiteral("GestionScripts"); // the update check, then the manager
// Every window above.
inline QStringList Toutes() {
    return {kEditeurFilm,     kEditionMultiple, kSortieFilms,    kRechercheInternet,  kJaquette,
            kStatistiques,    kEmprunts,        kImprimerPrets,  kImprimer,           kImprimerSelection,
            kImporter,        kExporter,        kExporterAncien, kExporterSelection,  kPublier,
            kMobile,          kMigration,       kMAJLiens,       kRenommerEmprunteur, kRechercheVersion,
            kNouvelleVersion, kPreterFilm,      kAffiche,        kRechercheAvancee,   kSauvegarde,
            kPreferences,     kAPropos,         kGestionScripts};
}
} // namespace Fenetres

// What a command asks of the window it opens, and what the window answers.
struct DemandeFenetre {
    QString action;       // the editor: "Ajouter" or "Modifier"
    QString id;           // the editor: the film's ID
    bool attendre = true; // modal: the opener returns once the window has closed
    int page = 0;         // the preferences: the page shown first
    QImage image;         // the poster viewer
    QString titre;
    mrtDBSearch* recherche = nullptr; // the saved-search editor works on it
    int resultat = 0;                 // the saved-search editor: 0 cancelled, 1 built, 2 saved
    QStringList nomsRecherches; // the saved-search editor: the source list from "Last search" to its end
    int ligneRecherche = -1;    // the selected row within nomsRecherches
    QString fichierRecherche;   // the file the edited saved search was read from
    QVariant trouve;            // what the caller already found for the window (the script manager: its rows)
};

// The openers of the windows, by name.
class RegistreFenetres {
public:
    using Ouvreur = std::function<void(HotePrincipal& hote, DemandeFenetre& demande)>;

    // Registers (or replaces) the opener of window `nom`.
    void Enregistrer(const QString& nom, Ouvreur ouvreur) { ouvreurs_.insert(nom, std::move(ouvreur)); }
    bool Disponible(const QString& nom) const { return static_cast<bool>(ouvreurs_.value(nom)); }
    // Opens window `nom`; false when none is registered.
    bool Ouvrir(const QString& nom, HotePrincipal& hote, DemandeFenetre& demande) const {
        const Ouvreur ouvreur = ouvreurs_.value(nom);
        if (!ouvreur)
            return false;
        ouvreur(hote, demande);
        return true;
    }

private:
    QHash<QString, Ouvreur> ouvreurs_;
};

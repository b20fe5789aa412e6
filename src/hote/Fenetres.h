#pragma once

#include "hote/ContexteFenetre.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <any>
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
inline const QString kReparation = QStringLiteral("Reparation");         // the repair of a damaged base
// The launch check of the scripts, then the manager when it proposes something.
inline const QString kVerificationScripts = QStringLiteral("VerificationScripts");
inline const QString kVerificationVersion =
    QStringLiteral("VerificationVersion"); // the automatic version check
// Every window above.
inline QStringList Toutes() {
    return {kEditeurFilm,
            kEditionMultiple,
            kSortieFilms,
            kRechercheInternet,
            kJaquette,
            kStatistiques,
            kEmprunts,
            kImprimerPrets,
            kImprimer,
            kImprimerSelection,
            kImporter,
            kExporter,
            kExporterAncien,
            kExporterSelection,
            kPublier,
            kMobile,
            kMigration,
            kMAJLiens,
            kRenommerEmprunteur,
            kRechercheVersion,
            kNouvelleVersion,
            kPreterFilm,
            kAffiche,
            kRechercheAvancee,
            kSauvegarde,
            kPreferences,
            kAPropos,
            kGestionScripts,
            kReparation,
            kVerificationScripts,
            kVerificationVersion};
}
} // namespace Fenetres

// What a command asks of the window it opens, and what the window answers: the context the host
// hands every window, and the request of the window's own area.
struct DemandeFenetre {
    // What the host hands the window (settings, error reporter, network, list operations); the
    // registry fills it when the request comes without one. Without any, an empty context.
    ContexteFenetre* contexte = nullptr;
    ContexteFenetre& Contexte() const {
        static ContexteFenetre vide;
        return contexte ? *contexte : vide;
    }

    // The request of the window's own area (`DemandeEditeur`, `DemandePreferences`...), carried as it
    // is: Requete<T>() makes an empty one on first use, RequeteSi<T>() is none when the request
    // carries no T.
    template <class T> T& Requete() {
        if (!std::any_cast<T>(&requete_))
            requete_ = T{};
        return *std::any_cast<T>(&requete_);
    }
    template <class T> const T* RequeteSi() const { return std::any_cast<T>(&requete_); }

private:
    std::any requete_;
};

// The openers of the windows, by name.
class RegistreFenetres {
public:
    using Ouvreur = std::function<void(HotePrincipal& hote, DemandeFenetre& demande)>;

    // Registers (or replaces) the opener of window `nom`.
    void Enregistrer(const QString& nom, Ouvreur ouvreur) { ouvreurs_.insert(nom, std::move(ouvreur)); }
    bool Disponible(const QString& nom) const { return static_cast<bool>(ouvreurs_.value(nom)); }
    // The context handed to every window opened through the registry.
    void DefinirContexte(ContexteFenetre* contexte) { contexte_ = contexte; }
    ContexteFenetre* Contexte() const { return contexte_; }
    // Opens window `nom`; false when none is registered.
    bool Ouvrir(const QString& nom, HotePrincipal& hote, DemandeFenetre& demande) const {
        const Ouvreur ouvreur = ouvreurs_.value(nom);
        if (!ouvreur)
            return false;
        if (!demande.contexte)
            demande.contexte = contexte_;
        ouvreur(hote, demande);
        return true;
    }

private:
    QHash<QString, Ouvreur> ouvreurs_;
    ContexteFenetre* contexte_ = nullptr;
};

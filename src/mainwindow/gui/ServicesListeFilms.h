#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class mrtDatabase;

// What the film list of the main window asks of the rest of the program. An empty member falls back
// to the preferences store (settings, profiles) or does nothing (windows that other parts build).
struct ServicesListeFilms {
    // The default list-column setting: a value, storing a value, the names, the default's name,
    // making a setting the default, writing the settings file.
    std::function<QVariant(const QString& cle)> ValeurReglage;
    std::function<void(const QString& cle, const QVariant& valeur)> DefinirValeurReglage;
    std::function<QStringList()> Reglages;
    std::function<QString()> ReglageDefaut;
    std::function<void(const QString& nom)> DefinirReglageDefaut;
    std::function<void()> EcrireReglages;

    // Profiles: names, the active one, whether two use the same database, a value of a profile
    // (the empty name is the active profile), the temporary folder.
    std::function<QStringList()> Profils;
    std::function<QString()> ProfilActif;
    std::function<bool(const QString& a, const QString& b)> MemeBase;
    std::function<QVariant(const QString& cle, const QString& profil)> ValeurProfil;
    std::function<QString()> DossierTemporaire;
    // A new, unconnected database object (tests give a fake).
    std::function<std::unique_ptr<mrtDatabase>()> NouvelleBase;

    // Windows that act on the selected films, shown modally over the main window (without an
    // editor here, the window opens its own).
    std::function<void(const QString& action, const QString& id)> EditerFilm;
    std::function<void()> RechercheInternet;
    std::function<void()> SortirFilm;
    std::function<void()> Jaquette;
    std::function<void()> EditionMultiple;
    std::function<void()> ExporterSelection;
    std::function<void()> ImprimerSelection;
    std::function<void(int page)> Preferences;

    // The error dialog and the alert over the main window.
    std::function<void(qint64 code, const QString& titre, const QString& detail)> AfficherErreur;
    std::function<void(const QString& message)> Alerte;
};

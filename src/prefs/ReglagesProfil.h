#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The preferences that the windows read and write: global values, the profiles and their values,
// the support folders and the default list-column setting. The application uses the preferences
// store (ReglagesPreferences); tests give an in-memory one.
class ReglagesProfil {
public:
    virtual ~ReglagesProfil() = default;

    // Global values and the preferences file.
    virtual QVariant ValeurGlobale(const QString& cle) const = 0;
    virtual void DefinirValeurGlobale(const QString& cle, const QVariant& valeur) = 0;
    // False when the preferences file could not be written (the store has said why).
    virtual bool Ecrire() = 0;
    virtual bool ModeLocal() const = 0;

    // Profiles: names (sorted), the active one, a value of a profile (the empty name is the active
    // profile) and whether two profiles use the same database.
    virtual QStringList Profils() const = 0;
    virtual QString ProfilActif() const = 0;
    virtual QVariant ValeurProfil(const QString& cle, const QString& profil = QString()) const = 0;
    virtual void DefinirValeurProfil(const QString& cle, const QVariant& valeur,
                                     const QString& profil = QString()) = 0;
    virtual bool MemeBase(const QString& a, const QString& b) const = 0;
    // A table's name with the active profile's prefix.
    virtual QString Table(const QString& nom) const = 0;

    // Support folders of the active profile.
    virtual QString DossierTemporaire() const = 0;
    virtual QString DossierRecherches() const = 0;

    // The default list-column setting: a value, storing a value, the settings' names, the default's
    // name, making a setting the default, writing the list settings file.
    virtual QVariant ValeurListe(const QString& cle) const = 0;
    virtual void DefinirValeurListe(const QString& cle, const QVariant& valeur) = 0;
    virtual QStringList ReglagesListe() const = 0;
    virtual QString ReglageListeDefaut() const = 0;
    virtual void DefinirReglageListeDefaut(const QString& nom) = 0;
    virtual void EcrireListe() = 0;
};

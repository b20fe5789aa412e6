#pragma once

#include "prefs/ListSettingsStore.h"
#include "prefs/PreferencesStore.h"
#include "prefs/ProfileManager.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class CredentialStore;

// What the preferences window and the setup wizard do with the preferences store: the profiles
// (list, creation, copy, renaming, removal), the values of any profile, the file, the folders and the
// copies that Cancel takes back. The program's is MagasinPreferences.
class MagasinProfils {
public:
    virtual ~MagasinProfils() = default;

    // The preferences file: read (false on failure) and written (false on failure).
    virtual bool Lire() = 0;
    virtual bool Ecrire() = 0;
    // Why the last Lire() refused the file, when it says more than that it could not be read (a file past
    // its cap); empty otherwise.
    virtual QString PourquoiIllisible() const { return {}; }

    virtual QVariant ValeurGlobale(const QString& cle) const = 0;
    virtual void DefinirValeurGlobale(const QString& cle, const QVariant& valeur) = 0;
    // A value of a profile; the empty name is the active profile.
    virtual QVariant ValeurProfil(const QString& cle, const QString& profil = QString()) const = 0;
    virtual void DefinirValeurProfil(const QString& cle, const QVariant& valeur,
                                     const QString& profil = QString()) = 0;

    // Profiles: names (sorted), creation with its database, copy (the copy's name, "" on failure),
    // renaming, removal, and the internal SQLite database of a profile.
    virtual QStringList Profils() const = 0;
    virtual bool ProfilExiste(const QString& nom) const = 0;
    virtual ProfileManager::Creation CreerProfil(const QString& nom, const QString& type,
                                                 const QString& dossier = QString(),
                                                 QString* erreur = nullptr) = 0;
    virtual QString DupliquerProfil(const QString& source) = 0;
    virtual bool RenommerProfil(const QString& ancien, const QString& nouveau) = 0;
    virtual void SupprimerProfil(const QString& nom) = 0;
    virtual bool BaseInterne(const QString& nom) const = 0;
    virtual QString FichierBaseInterne(const QString& nom) const = 0;

    // The support folders.
    virtual QString DossierPreferences() const = 0;
    virtual QString DossierCache() const = 0;
    virtual QString DossierScripts() const = 0;
    virtual QString DossierJaquettes() const = 0;
    virtual QString DossierThemes() const = 0;

    // Where secrets are kept.
    virtual CredentialStore& Secrets() = 0;

    // The whole store and the list settings, copied and taken back (the preferences window's Cancel),
    // and the list settings file written.
    virtual PreferencesStore Copie() const = 0;
    virtual void Restaurer(const PreferencesStore& copie) = 0;
    virtual ListSettingsStore CopieListes() const = 0;
    virtual void RestaurerListes(const ListSettingsStore& copie) = 0;
    virtual bool EcrireListes() = 0;

    // The setup wizard's flags: completed, and "add a film" asked for at its end.
    virtual void DefinirAssistant(bool termine, bool ajouterFilm) = 0;
};

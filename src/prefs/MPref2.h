#pragma once

#include "prefs/CredentialStore.h"
#include "prefs/ListSettingsStore.h"
#include "prefs/MPref2Textes.h"
#include "prefs/PreferencesInit.h"
#include "prefs/PreferencesStore.h"
#include "prefs/ProfileDatabaseFactory.h"
#include "prefs/ProfileManager.h"
#include "prefs/SupportFile.h"

#include <functional>

// The preferences module: one store for the whole process, reached by every window and job.
namespace MPref2 {

// What the module works with. The application installs it once, before PreferencesInit.
struct Services {
    // Where secrets are kept; none: the system's keyring.
    CredentialStore* secrets = nullptr;
    // Makes the profiles' databases; none: profile creation fails with a message.
    ProfileDatabaseFactory* bases = nullptr;
    // The error dialog (code, title, detail) and the alert box (none: Commun::AlerteApplication).
    SupportFile::RapportErreur rapportErreur;
    std::function<void(const QString&)> alerte;
    PrefsLocations emplacements = PrefsLocations::Platform();
    // Notices, shown as information (none: through rapportErreur).
    SupportFile::RapportInformation rapportInformation;
};
void InstallServices(Services services);

// The module state: global and profile values, folders and flags.
PreferencesStore& Etat();
// Where the module keeps secrets: the one store of the run, so a secret held for the session is
// found by every window.
CredentialStore& Secrets();

// Start-up: defaults and folder tree. Returns the message to show before quitting, or "".
QString PreferencesInit();
bool PreferencesRead();
bool PreferencesWrite();
// Why the last PreferencesRead refused the file, when it says more than that it could not be read.
QString PourquoiPreferencesIllisibles();

QVariant PreferencesGetGlobalValue(const QString& cle);
void PreferencesSetGlobalValue(const QString& cle, const QVariant& valeur);
QVariant PreferencesGetProfilValue(const QString& cle, const QString& profil = QString());
void PreferencesSetProfilValue(const QString& cle, const QVariant& valeur, const QString& profil = QString());
QStringList PreferencesGetProfilList();
bool PreferencesProfilExists(const QString& nom);
bool PreferencesRenameProfil(const QString& ancien, const QString& nouveau);
QString PreferencesGetTable(const QString& table);
QStringConverter::Encoding PreferencesGetDBEncoding(const QString& profil = QString());
bool PreferencesIsLocalMode();
bool PreferencesIsPrefsFileOK();

ProfileManager::Creation PreferencesCreateProfil(const QString& nom, const QString& type,
                                                 const QString& dossier = QString(),
                                                 QString* erreur = nullptr);
QString PreferencesDuplicateProfil(const QString& source);
void PreferencesDeleteProfil(const QString& nom);
bool PreferencesInternalDatabaseProfil(const QString& nom);
QString PreferencesInternalDatabaseFile(const QString& nom);
bool PreferencesCompareDBProfil(const QString& a, const QString& b);

QString PreferencesGetPreferencesFolder();
QString PreferencesGetTemporaryFolder();
QString PreferencesGetCacheFolder();
QString PreferencesGetMobileFolder();
QString PreferencesGetScriptFolder();
QString PreferencesGetThemeFolder();
QString PreferencesGetSearchFolder();
QString PreferencesGetDatabaseFolder();

} // namespace MPref2

// The list-column settings of the film list, for the whole process.
namespace MPrefsListe {

ListSettingsStore& Etat();
void PrefsListeInit();
bool PrefsListeRead();
bool PrefsListeWrite();
void PrefsListeCreateSetting(const QString& nom);
void PrefsListeDeleteSetting(const QString& nom);
bool PrefsListeRenameSetting(const QString& ancien, const QString& nouveau);
bool PrefsListeSettingExists(const QString& nom);
QStringList PrefsListeGetSettingList();
QVariant PrefsListeGetSettingValue(const QString& cle, const QString& nom = QString());
void PrefsListeSetSettingValue(const QString& cle, const QVariant& valeur, const QString& nom = QString());
QString PrefsListeGetDefautSettingName();
void PrefsListeSetDefautSettingName(const QString& nom);
inline QStringList CreationTableau(const QStringList& liste) {
    return ListSettingsStore::CreationTableau(liste);
}

} // namespace MPrefsListe

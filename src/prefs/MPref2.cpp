#include "prefs/MPref2.h"

#include "core/AlerteApplication.h"

#include "prefs/KeychainCredentialStore.h"
#include "prefs/ListSettingsFile.h"
#include "prefs/PreferencesFile.h"

#include <memory>

namespace {

// Stands in while no database layer is installed.
class SansBases : public ProfileDatabaseFactory {
public:
    Result CreateSQLiteDatabase(const QString&) override { return {QString(), -1, QString()}; }
    Result CreateInternalSQLiteDatabase() override { return {QString(), -1, QString()}; }
};

struct Module {
    PreferencesStore store;
    ListSettingsStore listes;
    MPref2::Services services;
    std::unique_ptr<CredentialStore> secretsPropres;
    SansBases sansBases;
    std::unique_ptr<PreferencesFile> fichier;
    std::unique_ptr<ProfileManager> profils;
    std::unique_ptr<ListSettingsFile> fichierListes;

    void preparer() {
        if (!services.secrets) {
            secretsPropres = std::make_unique<KeychainCredentialStore>();
            services.secrets = secretsPropres.get();
        }
        if (!services.rapportErreur)
            services.rapportErreur = [](qint64, const QString&, const QString&) {};
        if (!services.alerte)
            services.alerte = &Commun::AlerteApplication;
        fichier = std::make_unique<PreferencesFile>(store, *services.secrets, services.rapportErreur,
                                                    SupportFile::VersionText(), services.rapportInformation);
        profils = std::make_unique<ProfileManager>(store, services.bases ? *services.bases : sansBases,
                                                   services.alerte);
        fichierListes.reset();
    }
    ListSettingsFile& listesFichier() {
        // Made after the folder tree is known, and kept: it remembers an unreadable file until replaced.
        if (!fichierListes)
            fichierListes =
                std::make_unique<ListSettingsFile>(listes, store.dossiers.preference, services.rapportErreur);
        return *fichierListes;
    }
};

Module& module() {
    static Module m;
    if (!m.fichier)
        m.preparer();
    return m;
}

} // namespace

namespace MPref2 {

void InstallServices(Services services) {
    Module& m = module();
    m.secretsPropres.reset();
    m.services = std::move(services);
    m.preparer();
}

PreferencesStore& Etat() {
    return module().store;
}

CredentialStore& Secrets() {
    return *module().services.secrets;
}

QString PreferencesInit() {
    Module& m = module();
    const QString message = PrefsInit::PreferencesInit(m.store, m.services.emplacements);
    m.fichierListes.reset();
    return message;
}

bool PreferencesRead() {
    return module().fichier->PreferencesRead();
}
QString PourquoiPreferencesIllisibles() {
    return module().fichier->PourquoiIllisible();
}
bool PreferencesWrite() {
    return module().fichier->PreferencesWrite();
}

QVariant PreferencesGetGlobalValue(const QString& cle) {
    return Etat().GetGlobalValue(cle);
}
void PreferencesSetGlobalValue(const QString& cle, const QVariant& valeur) {
    Etat().SetGlobalValue(cle, valeur);
}
QVariant PreferencesGetProfilValue(const QString& cle, const QString& profil) {
    return Etat().GetProfilValue(cle, profil);
}
void PreferencesSetProfilValue(const QString& cle, const QVariant& valeur, const QString& profil) {
    Etat().SetProfilValue(cle, valeur, profil);
}
QStringList PreferencesGetProfilList() {
    return Etat().GetProfilList();
}
bool PreferencesProfilExists(const QString& nom) {
    return Etat().ProfilExists(nom);
}
bool PreferencesRenameProfil(const QString& ancien, const QString& nouveau) {
    return Etat().RenameProfil(ancien, nouveau);
}
QString PreferencesGetTable(const QString& table) {
    return Etat().GetTable(table);
}
QStringConverter::Encoding PreferencesGetDBEncoding(const QString& profil) {
    return Etat().GetDBEncoding(profil);
}
bool PreferencesIsLocalMode() {
    return Etat().modeLocal;
}
bool PreferencesIsPrefsFileOK() {
    return !Etat().preferencesIncorrectes;
}

ProfileManager::Creation PreferencesCreateProfil(const QString& nom, const QString& type,
                                                 const QString& dossier, QString* erreur) {
    return module().profils->PreferencesCreateProfil(nom, type, dossier, erreur);
}
QString PreferencesDuplicateProfil(const QString& source) {
    return module().profils->PreferencesDuplicateProfil(source);
}
void PreferencesDeleteProfil(const QString& nom) {
    module().profils->PreferencesDeleteProfil(nom);
}
bool PreferencesInternalDatabaseProfil(const QString& nom) {
    return module().profils->InternalDatabaseProfile(nom);
}
QString PreferencesInternalDatabaseFile(const QString& nom) {
    return module().profils->InternalDatabaseFile(nom);
}
bool PreferencesCompareDBProfil(const QString& a, const QString& b) {
    return Etat().CompareDBProfil(a, b);
}

QString PreferencesGetPreferencesFolder() {
    return Etat().dossiers.preference;
}
QString PreferencesGetTemporaryFolder() {
    return Etat().dossiers.temp;
}
QString PreferencesGetCacheFolder() {
    return Etat().dossiers.cache;
}
QString PreferencesGetMobileFolder() {
    return Etat().dossiers.mobile;
}
QString PreferencesGetScriptFolder() {
    return Etat().dossiers.script;
}
QString PreferencesGetThemeFolder() {
    return Etat().dossiers.theme;
}
QString PreferencesGetSearchFolder() {
    return Etat().dossiers.recherche;
}
QString PreferencesGetDatabaseFolder() {
    return Etat().dossiers.database;
}

} // namespace MPref2

namespace MPrefsListe {

ListSettingsStore& Etat() {
    return module().listes;
}
void PrefsListeInit() {
    Etat().PrefsListeInit();
}
bool PrefsListeRead() {
    return module().listesFichier().PrefsListeRead();
}
bool PrefsListeWrite() {
    return module().listesFichier().PrefsListeWrite();
}
void PrefsListeCreateSetting(const QString& nom) {
    Etat().PrefsListeCreateSetting(nom);
}
void PrefsListeDeleteSetting(const QString& nom) {
    Etat().PrefsListeDeleteSetting(nom);
}
bool PrefsListeRenameSetting(const QString& ancien, const QString& nouveau) {
    return Etat().PrefsListeRenameSetting(ancien, nouveau);
}
bool PrefsListeSettingExists(const QString& nom) {
    return Etat().PrefsListeSettingExists(nom);
}
QStringList PrefsListeGetSettingList() {
    return Etat().PrefsListeGetSettingList();
}
QVariant PrefsListeGetSettingValue(const QString& cle, const QString& nom) {
    return Etat().PrefsListeGetSettingValue(cle, nom);
}
void PrefsListeSetSettingValue(const QString& cle, const QVariant& valeur, const QString& nom) {
    Etat().PrefsListeSetSettingValue(cle, valeur, nom);
}
QString PrefsListeGetDefautSettingName() {
    return Etat().PrefsListeGetDefautSettingName();
}
void PrefsListeSetDefautSettingName(const QString& nom) {
    Etat().PrefsListeSetDefautSettingName(nom);
}

} // namespace MPrefsListe

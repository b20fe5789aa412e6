/*
 * Forwards the profiles interface to the process-wide functions and state of MPref2 and
 * MPrefsListe. The object keeps nothing itself, so a change made through it is seen by whatever
 * else reads those states. Preferences and list settings are two separate states, each with its
 * own copy, restore and write.
 */
#include "prefs/MagasinPreferences.h"

#include "prefs/MPref2.h"

bool MagasinPreferences::Lire() {
    return MPref2::PreferencesRead();
}

QString MagasinPreferences::PourquoiIllisible() const {
    return MPref2::PourquoiPreferencesIllisibles();
}

bool MagasinPreferences::Ecrire() {
    return MPref2::PreferencesWrite();
}

QVariant MagasinPreferences::ValeurGlobale(const QString& cle) const {
    return MPref2::PreferencesGetGlobalValue(cle);
}

void MagasinPreferences::DefinirValeurGlobale(const QString& cle, const QVariant& valeur) {
    MPref2::PreferencesSetGlobalValue(cle, valeur);
}

QVariant MagasinPreferences::ValeurProfil(const QString& cle, const QString& profil) const {
    return MPref2::PreferencesGetProfilValue(cle, profil);
}

void MagasinPreferences::DefinirValeurProfil(const QString& cle, const QVariant& valeur,
                                             const QString& profil) {
    MPref2::PreferencesSetProfilValue(cle, valeur, profil);
}

QStringList MagasinPreferences::Profils() const {
    return MPref2::PreferencesGetProfilList();
}

bool MagasinPreferences::ProfilExiste(const QString& nom) const {
    return MPref2::PreferencesProfilExists(nom);
}

ProfileManager::Creation MagasinPreferences::CreerProfil(const QString& nom, const QString& type,
                                                         const QString& dossier, QString* erreur) {
    // erreur is handed on as it came, and it is null when a caller of the interface leaves it out.
    return MPref2::PreferencesCreateProfil(nom, type, dossier, erreur);
}

QString MagasinPreferences::DupliquerProfil(const QString& source) {
    return MPref2::PreferencesDuplicateProfil(source);
}

bool MagasinPreferences::RenommerProfil(const QString& ancien, const QString& nouveau) {
    return MPref2::PreferencesRenameProfil(ancien, nouveau);
}

void MagasinPreferences::SupprimerProfil(const QString& nom) {
    MPref2::PreferencesDeleteProfil(nom);
}

bool MagasinPreferences::BaseInterne(const QString& nom) const {
    return MPref2::PreferencesInternalDatabaseProfil(nom);
}

QString MagasinPreferences::FichierBaseInterne(const QString& nom) const {
    return MPref2::PreferencesInternalDatabaseFile(nom);
}

QString MagasinPreferences::DossierPreferences() const {
    return MPref2::PreferencesGetPreferencesFolder();
}

QString MagasinPreferences::DossierCache() const {
    return MPref2::PreferencesGetCacheFolder();
}

QString MagasinPreferences::DossierScripts() const {
    return MPref2::PreferencesGetScriptFolder();
}

QString MagasinPreferences::DossierJaquettes() const {
    // Read straight from the state, as MPref2 declares no getter for this folder.
    return MPref2::Etat().dossiers.jaquette;
}

QString MagasinPreferences::DossierThemes() const {
    return MPref2::PreferencesGetThemeFolder();
}

CredentialStore& MagasinPreferences::Secrets() {
    return MPref2::Secrets();
}

PreferencesStore MagasinPreferences::Copie() const {
    // Etat() gives a reference but the return type is a value, so the caller gets its own store to
    // hand back to Restaurer().
    return MPref2::Etat();
}

void MagasinPreferences::Restaurer(const PreferencesStore& copie) {
    // Assigns into the one store instead of replacing it, so references already taken from Etat()
    // stay valid. The whole process shares that store: what another window changed since the copy
    // was taken is overwritten too. Nothing here writes the file.
    MPref2::Etat() = copie;
}

ListSettingsStore MagasinPreferences::CopieListes() const {
    return MPrefsListe::Etat();
}

void MagasinPreferences::RestaurerListes(const ListSettingsStore& copie) {
    // Restaurer() does not touch these settings; undoing both takes both calls.
    MPrefsListe::Etat() = copie;
}

bool MagasinPreferences::EcrireListes() {
    return MPrefsListe::PrefsListeWrite();
}

void MagasinPreferences::DefinirAssistant(bool termine, bool ajouterFilm) {
    // Both flags are set on each call: (true, false) marks the setup completed and also clears an
    // earlier request to add a film. Keeping them in the file is left to the caller.
    PreferencesStore& etat = MPref2::Etat();
    etat.AssistantConfigurationOK = termine;
    etat.AssistantAjouterFilm = ajouterFilm;
}

MagasinProfils& MagasinProgramme() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static MagasinPreferences magasin;
    return magasin;
}

/*
 * Passes the calls of the ReglagesProfil interface on to MPref2, for global and profile values,
 * folders and table names, or to MPrefsListe, for the list settings. The class holds no data of
 * its own, so all its instances work on the same preferences. The two stores are written
 * separately: Ecrire covers the first and EcrireListe the second.
 */
#include "prefs/ReglagesPreferences.h"

#include "prefs/MPref2.h"

QVariant ReglagesPreferences::ValeurGlobale(const QString& cle) const {
    return MPref2::PreferencesGetGlobalValue(cle);
}

void ReglagesPreferences::DefinirValeurGlobale(const QString& cle, const QVariant& valeur) {
    MPref2::PreferencesSetGlobalValue(cle, valeur);
}

bool ReglagesPreferences::Ecrire() {
    return MPref2::PreferencesWrite();
}

bool ReglagesPreferences::ModeLocal() const {
    return MPref2::PreferencesIsLocalMode();
}

QStringList ReglagesPreferences::Profils() const {
    return MPref2::PreferencesGetProfilList();
}

QString ReglagesPreferences::ProfilActif() const {
    // The active profile is itself a global value, stored under this key. A value with no text
    // form, such as an invalid QVariant, gives an empty name.
    return MPref2::PreferencesGetGlobalValue(QStringLiteral("profil_defaut")).toString();
}

QVariant ReglagesPreferences::ValeurProfil(const QString& cle, const QString& profil) const {
    // An empty `profil` goes through as it is; nothing here replaces it with the active name.
    return MPref2::PreferencesGetProfilValue(cle, profil);
}

void ReglagesPreferences::DefinirValeurProfil(const QString& cle, const QVariant& valeur,
                                              const QString& profil) {
    MPref2::PreferencesSetProfilValue(cle, valeur, profil);
}

bool ReglagesPreferences::MemeBase(const QString& a, const QString& b) const {
    return MPref2::PreferencesCompareDBProfil(a, b);
}

QString ReglagesPreferences::Table(const QString& nom) const {
    return MPref2::PreferencesGetTable(nom);
}

QString ReglagesPreferences::DossierTemporaire() const {
    return MPref2::PreferencesGetTemporaryFolder();
}

QString ReglagesPreferences::DossierRecherches() const {
    return MPref2::PreferencesGetSearchFolder();
}

QVariant ReglagesPreferences::ValeurListe(const QString& cle) const {
    return MPrefsListe::PrefsListeGetSettingValue(cle);
}

void ReglagesPreferences::DefinirValeurListe(const QString& cle, const QVariant& valeur) {
    MPrefsListe::PrefsListeSetSettingValue(cle, valeur);
}

QStringList ReglagesPreferences::ReglagesListe() const {
    return MPrefsListe::PrefsListeGetSettingList();
}

QString ReglagesPreferences::ReglageListeDefaut() const {
    return MPrefsListe::PrefsListeGetDefautSettingName();
}

void ReglagesPreferences::DefinirReglageListeDefaut(const QString& nom) {
    MPrefsListe::PrefsListeSetDefautSettingName(nom);
}

void ReglagesPreferences::EcrireListe() {
    MPrefsListe::PrefsListeWrite();
}

ReglagesProfil& ReglagesProgramme() {
    // Built on the first call and kept until the program ends, so the reference may be held by a
    // window.
    static ReglagesPreferences reglages;
    return reglages;
}

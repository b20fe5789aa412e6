#include "setupwizard/AssistantConfiguration.h"

#include "core/lsCommuns.h"
#include "prefs/MPref2.h"

namespace AssistantConfiguration {

QString Ouvrir() {
    PreferencesStore& etat = MPref2::Etat();
    etat.AssistantConfigurationOK = false;
    etat.AssistantAjouterFilm = false;
    MPref2::PreferencesCreateProfil(lsCommuns::kDefaut(), QStringLiteral("LocalSQL"));
    MPref2::PreferencesSetGlobalValue(QStringLiteral("profil_defaut"), lsCommuns::kDefaut());
    MPref2::PreferencesWrite();
    return MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename")).toString();
}

void Terminer(const Choix& c) {
    MPref2::PreferencesSetGlobalValue(QStringLiteral("profil_defaut"), lsCommuns::kDefaut());
    MPref2::PreferencesSetGlobalValue(QStringLiteral("verifier_version"), c.verifierVersion);
    MPref2::PreferencesSetGlobalValue(QStringLiteral("sauvegarde_auto"), c.sauvegardeAuto);
    MPref2::PreferencesSetGlobalValue(QStringLiteral("sauvegarde_frequence"), c.frequenceSauvegarde);
    MPref2::PreferencesSetGlobalValue(QStringLiteral("migration_interne_ok"), true);
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/type"), QStringLiteral("LocalSQL"));
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/filename"), c.cheminBase);
    MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/zone"), c.zone);
    MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/monnaie"), c.monnaie);
    MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/format_dates"), c.formatDates);
    MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/separateur_decimal"),
                                      c.separateurDecimal);
    MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/support"), c.support);
    MPref2::PreferencesWrite();
    PreferencesStore& etat = MPref2::Etat();
    etat.AssistantConfigurationOK = true;
    etat.AssistantAjouterFilm = c.ajouterFilm;
}

} // namespace AssistantConfiguration

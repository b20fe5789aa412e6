/*
 * Stores what the setup wizard decides, in two steps on the same MagasinProfils. Ouvrir runs first
 * and makes the default profile, which gives the wizard a database path; Terminer later records
 * the choices over that profile, path included. A creation that fails returns before the
 * preferences are written.
 */
#include "setupwizard/AssistantConfiguration.h"

#include "core/lsCommuns.h"
#include "prefs/MPref2Textes.h"
#include "prefs/MagasinProfils.h"

namespace AssistantConfiguration {

QString Ouvrir(MagasinProfils& magasin, QString* erreur) {
    magasin.DefinirAssistant(false, false);
    QString pourquoi;
    const auto creation =
        magasin.CreerProfil(lsCommuns::kDefaut(), QStringLiteral("LocalSQL"), QString(), &pourquoi);
    // Only this result stops the opening; any other one goes on to make the profile the default
    // and return its path.
    if (creation == ProfileManager::Creation::DatabaseFailed) {
        // An empty reason is replaced by a general text, because the wizard takes an empty
        // `erreur` for success.
        if (erreur)
            *erreur = pourquoi.isEmpty() ? MPref2::kPrefsCreationBaseImpossible() : pourquoi;
        // No profile was made: the file stays as it was, so the next start runs the wizard again.
        return QString();
    }
    magasin.DefinirValeurGlobale(QStringLiteral("profil_defaut"), lsCommuns::kDefaut());
    magasin.Ecrire();
    return magasin.ValeurProfil(QStringLiteral("database/filename")).toString();
}

bool Terminer(MagasinProfils& magasin, const Choix& c) {
    magasin.DefinirValeurGlobale(QStringLiteral("profil_defaut"), lsCommuns::kDefaut());
    magasin.DefinirValeurGlobale(QStringLiteral("verifier_version"), c.verifierVersion);
    magasin.DefinirValeurGlobale(QStringLiteral("sauvegarde_auto"), c.sauvegardeAuto);
    magasin.DefinirValeurGlobale(QStringLiteral("sauvegarde_frequence"), c.frequenceSauvegarde);
    magasin.DefinirValeurGlobale(QStringLiteral("migration_interne_ok"), true);
    magasin.DefinirValeurProfil(QStringLiteral("database/type"), QStringLiteral("LocalSQL"));
    magasin.DefinirValeurProfil(QStringLiteral("database/filename"), c.cheminBase);
    magasin.DefinirValeurProfil(QStringLiteral("preferences_generales/zone"), c.zone);
    magasin.DefinirValeurProfil(QStringLiteral("preferences_generales/monnaie"), c.monnaie);
    magasin.DefinirValeurProfil(QStringLiteral("preferences_generales/format_dates"), c.formatDates);
    magasin.DefinirValeurProfil(QStringLiteral("preferences_generales/separateur_decimal"),
                                c.separateurDecimal);
    magasin.DefinirValeurProfil(QStringLiteral("preferences_generales/support"), c.support);
    // Unsaved, the profile and its database would be lost at the next start: the wizard is not done.
    const bool ecrit = magasin.Ecrire();
    // Called after the write because its result decides both flags: a failed write gives (false,
    // false), a good one with ajouterFilm unticked gives (true, false).
    magasin.DefinirAssistant(ecrit, ecrit && c.ajouterFilm);
    return ecrit;
}

} // namespace AssistantConfiguration

/*
 * Copies the stored preferences into a plain structure, so that later changes to the profile do
 * not reach a print run already set up.
 */
#include "impression/OptionsImpression.h"

#include "prefs/ReglagesProfil.h"

ReglagesImpression ReglagesImpression::DuProfil(const ReglagesProfil& p) {
    const auto valeur = [&p](const char* cle) { return p.ValeurProfil(QString::fromLatin1(cle)); };
    ReglagesImpression r;
    // Each assignment replaces the member's default, even when the stored value converts to an
    // empty string, false or 0.
    r.formatDates = valeur("preferences_generales/format_dates").toString();
    r.afficherSorties = valeur("preferences_generales/afficher_sorties").toBool();
    r.triSansArticles = valeur("preferences_generales/tri_sans_articles").toBool();
    r.articlesALaFin = valeur("preferences_generales/articles_a_la_fin").toBool();
    r.modeArticles = valeur("preferences_generales/articles_a_la_fin_mode").toLongLong();
    r.separateurDecimal = valeur("preferences_generales/separateur_decimal").toString();
    r.monnaie = valeur("preferences_generales/monnaie").toString();
    // Read from the global values, unlike the preferences above; ligneProduit, aujourdhui and
    // afficheVide keep their defaults here.
    r.profil = p.ValeurGlobale(QStringLiteral("profil_defaut")).toString();
    return r;
}

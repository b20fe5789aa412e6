/*
 * Holds the tables of preference keys, each with its form and default, and turns a row into the
 * value a fresh store gets. The global, source and internet tables are read directly by
 * PrefsInit::SetGlobalDefaults, while the profile tables stay private to this unit and are reached
 * through kGroupesProfil. ValeurDefaut reads a row in two stages, first its form, then, for text,
 * its special default. The tables are constant; what varies from call to call comes from the
 * functions that the special defaults call.
 */
#include "prefs/PreferencesKeys.h"

#include "core/Commun.h"
#include "core/CommunDivers.h"
#include "core/lsCommuns.h"

#include <iterator>

namespace PreferencesKeys {

using enum Forme;

// SetGlobalDefaults skips "profil_defaut" by comparing this exact path, so renaming it here alone
// would give the store an active profile entry too early. Paths are converted there as Latin-1 and
// must stay plain ASCII.
const Cle kGlobales[13] = {
    {"profil_defaut", Texte, ""},
    {"verifier_version", Drapeau, "1"},
    {"verifier_version_scripts", Drapeau, "1"},
    {"licence_dvdfr_ok", Drapeau, "0"},
    {"migration_interne_ok", Drapeau, "0"},
    {"temporisation_traitement", Nombre, "30"},
    {"mode_lancement", Texte, "Liste"},
    {"ouvrir_maximize", Drapeau, "0"},
    {"langue_app", Texte, "fr"},
    {"sauvegarde_auto", Drapeau, "1"},
    {"sauvegarde_frequence", Nombre, "7"},
    {"derniere_sauvegarde", Texte, "0000-00-00 00:00:00"},
    {"repertoire_sauvegarde", Texte, ""},
};

// The declared size must follow the rows: one row too many does not compile, but one too few
// leaves a zeroed last entry with a null path, which the loops would still visit.
const Cle kSources[14] = {
    {"scripts_internet/DVDfr", Drapeau, "1"},        {"scripts_internet/MovieCovers", Drapeau, "1"},
    {"scripts_internet/TMDB_Activer", Drapeau, "1"}, {"scripts_internet/TMDB_DE", Drapeau, "1"},
    {"scripts_internet/TMDB_EN", Drapeau, "1"},      {"scripts_internet/TMDB_ES", Drapeau, "1"},
    {"scripts_internet/TMDB_FR", Drapeau, "1"},      {"scripts_internet/TMDB_IT", Drapeau, "1"},
    {"scripts_internet/TMDB_NL", Drapeau, "1"},      {"scripts_internet/TMDB_PT", Drapeau, "1"},
    {"scripts_internet/TMDB_RU", Drapeau, "1"},      {"scripts_internet/TMDB_TR", Drapeau, "1"},
    {"scripts_internet/TMDB_HE", Drapeau, "1"},      {"scripts_internet/TMDB_ZH", Drapeau, "1"},
};

// Even the delay and the loopback permission are text here, so their default is an empty string,
// distinct from a 0 or a false that was really set.
const Cle kInternet[7] = {
    {"internet/adresse_dvdfr", Texte, ""},         {"internet/adresse_tmdb_api", Texte, ""},
    {"internet/adresse_tmdb_images", Texte, ""},   {"internet/adresse_moviecovers", Texte, ""},
    {"internet/boucle_locale_permise", Texte, ""}, {"internet/delai_total_transfert", Texte, ""},
    {"internet/adresse_site", Texte, ""},
};

namespace {

// The empty defaults of "uuid" and "site_recherche_v2" are not what ValeurDefaut returns: their
// fourth column takes precedence over the third.
const Cle kGenerales[24] = {
    {"preferences_generales/support", Texte, ""},
    {"preferences_generales/uuid", Texte, "", Defaut::NouvelUUID},
    {"preferences_generales/zone", Texte, "All"},
    {"preferences_generales/note", Nombre, "10"},
    {"preferences_generales/monnaie", Texte, "€"},
    {"preferences_generales/format_dates", Texte, "JJ/MM/AAAA"},
    {"preferences_generales/separateur_decimal", Texte, ","},
    {"preferences_generales/afficher_infos_support", Drapeau, "1"},
    {"preferences_generales/afficher_langues", Drapeau, "1"},
    {"preferences_generales/afficher_sous_titres", Drapeau, "1"},
    {"preferences_generales/afficher_audio", Drapeau, "1"},
    {"preferences_generales/afficher_entree", Drapeau, "1"},
    {"preferences_generales/afficher_sortie", Drapeau, "1"},
    {"preferences_generales/police_taille_detail", Nombre, "0"},
    {"preferences_generales/modele_reglage_jaquette", Texte, ""},
    {"preferences_generales/site_recherche_v2", Texte, "", Defaut::SiteRecherche},
    {"preferences_generales/recherche_internet_auto", Drapeau, "0"},
    {"preferences_generales/recherche_internet_roles", Drapeau, "0"},
    {"preferences_generales/reduire_affiches_taille_max", Nombre, "0"},
    {"preferences_generales/afficher_sorties", Drapeau, "0"},
    {"preferences_generales/confirmer_suppression", Drapeau, "1"},
    {"preferences_generales/tri_sans_articles", Drapeau, "0"},
    {"preferences_generales/articles_a_la_fin", Drapeau, "0"},
    {"preferences_generales/articles_a_la_fin_mode", Nombre, "1"},
};

// The zero date in "lastbackup" is a text placeholder with month 00 and day 00, so it does not
// parse as a real date.
const Cle kDatabase[10] = {
    {"database/type", Texte, ""},
    {"database/host", Texte, ""},
    {"database/port", Nombre, "0"},
    {"database/base", Texte, ""},
    {"database/user", Texte, ""},
    {"database/password", Texte, ""},
    {"database/prefix", Texte, ""},
    {"database/filename", Texte, ""},
    {"database/emplacement", Texte, "Externe"},
    {"database/lastbackup", Texte, "0000-00-00 00:00:00"},
};

const Cle kPublication[16] = {
    {"publication/url_site_publication", Texte, ""},
    {"publication/repertoire_affiches", Texte, ""},
    {"publication/modele_site", Texte, "", Defaut::ModeleSite},
    {"publication/liste_defaut", Texte, "", Defaut::ListeDefaut},
    {"publication/code_acces", Texte, ""},
    {"publication/htaccess", Drapeau, "0"},
    {"publication/ht_identifiant", Texte, ""},
    {"publication/ht_motdepasse", Texte, ""},
    {"publication/db_host", Texte, ""},
    {"publication/db_database", Texte, ""},
    {"publication/db_type", Texte, "mysql"},
    {"publication/db_user", Texte, ""},
    {"publication/db_password", Texte, ""},
    {"publication/db_table_films", Texte, ""},
    {"publication/taille_affiches", Texte, ""},
    {"publication/force_chmod", TexteVrai, ""},
};

} // namespace

// Each group name repeats the first part of its rows' paths. std::size takes the count from the
// table itself, so a resized table needs no change here.
const Groupe kGroupesProfil[3] = {
    {"preferences_generales", kGenerales, int(std::size(kGenerales))},
    {"database", kDatabase, int(std::size(kDatabase))},
    {"publication", kPublication, int(std::size(kPublication))},
};

// The QVariant's type follows the form: a bool for Drapeau, a 64-bit integer for Nombre, a QString
// for the rest.
QVariant ValeurDefaut(const Cle& cle) {
    switch (cle.forme) {
    case Drapeau:
        // Only the exact text "1" gives true; "0", an empty text or "true" all give false.
        return qstrcmp(cle.defaut, "1") == 0;
    case Nombre:
        // "30" becomes 30; a text that is no number, or an empty one, becomes 0 without any error.
        return QByteArray(cle.defaut).toLongLong();
    case Texte:
    case TexteVrai:
        break;
    }
    // Reached by the two text forms only: a special default on a Drapeau or Nombre row would be
    // ignored.
    switch (cle.special) {
    case Defaut::NouvelUUID:
        // Generated on every call, so a caller must keep the value it got rather than ask again.
        return Commun::GenerateUUID();
    case Defaut::SiteRecherche:
        return SiteRechercheDefaut();
    case Defaut::ModeleSite:
        return lsCommuns::kDefaut();
    case Defaut::ListeDefaut:
        return lsCommuns::kTousMesFilms();
    case Defaut::Fixe:
        break;
    }
    // The decoding matters for "€", three bytes in UTF-8 that Latin-1 would turn into three
    // characters.
    return QString::fromUtf8(cle.defaut);
}

QString SiteRechercheDefaut() {
    // The language is tested at the time of the call, so a value already stored does not follow a
    // later change of language.
    return Commun::LangueFrancaise() ? QStringLiteral("#DVDFR") : QStringLiteral("#TMDB_EN");
}

} // namespace PreferencesKeys

/*
 * Moves the publishing settings between a profile's store and the plain structure the wizard
 * edits. Charger and Enregistrer use the same keys, so a key changed in one must change in the
 * other. The poster size is a width in the store but a row number in the structure, and
 * LargeursAffiches is the table that converts both ways.
 */
#include "publication/ReglagesPublication.h"

#include "app/DemarrageRegles.h"
#include "core/AdresseWeb.h"
#include "prefs/MagasinProfils.h"

#include <QUrl>

namespace Publication {

const QList<int>& LargeursAffiches() {
    static const QList<int> largeurs = DemarrageRegles::TaillesAffiches();
    return largeurs;
}

// indexOf gives -1 for a width that is not in the list, and that becomes row 3. The list must
// therefore hold at least four widths, since Enregistrer reads row 3 as its own fallback.
int LigneLargeur(int largeur) {
    const auto i = LargeursAffiches().indexOf(largeur);
    return i >= 0 ? int(i) : 3;
}

ReglagesPublication Charger(const MagasinProfils& magasin, const QString& profil) {
    const auto valeur = [&](const char* cle) {
        return magasin.ValeurProfil(QString::fromLatin1(cle), profil);
    };
    const auto texte = [&](const char* cle) { return valeur(cle).toString(); };
    ReglagesPublication r;
    r.urlSite = texte("publication/url_site_publication");
    r.repertoireAffiches = texte("publication/repertoire_affiches");
    r.codeAcces = texte("publication/code_acces");
    r.htaccess = valeur("publication/htaccess").toBool();
    r.htIdentifiant = texte("publication/ht_identifiant");
    r.htMotDePasse = texte("publication/ht_motdepasse");
    r.dbHost = texte("publication/db_host");
    r.dbDatabase = texte("publication/db_database");
    r.mysql = texte("publication/db_type").compare(u"mysql", Qt::CaseInsensitive) == 0;
    r.dbUser = texte("publication/db_user");
    r.dbPassword = texte("publication/db_password");
    r.dbTableFilms = texte("publication/db_table_films");
    r.forceChmod = valeur("publication/force_chmod").toBool();
    // Text that is not a number converts to 0. A stored width that isn't offered shows as row 3,
    // and the next save writes that row's width in its place.
    r.ligneTailleAffiches = LigneLargeur(valeur("publication/taille_affiches").toInt());
    return r;
}

void Enregistrer(MagasinProfils& magasin, const QString& profil, const ReglagesPublication& reglages) {
    // A password typed into the address is the protected folder's: it is kept with the site's other
    // secrets, never in the preferences file, and the address without its login part. A login given in
    // the protected folder's own fields is the one kept.
    ReglagesPublication r = reglages;
    // Only an address with a password is rewritten; one with a user name alone is stored as typed.
    if (const QUrl url(r.urlSite); url.isValid() && !url.password().isEmpty()) {
        // The address's login is taken when protection is off or has no user name. With protection
        // on and a user name filled in, the fields win and the login in the address is simply
        // dropped.
        if (!r.htaccess || r.htIdentifiant.isEmpty()) {
            r.htaccess = true;
            r.htIdentifiant = url.userName();
            r.htMotDePasse = url.password();
        }
        r.urlSite = AdresseWeb::SansIdentifiants(r.urlSite);
    }
    const auto definir = [&](const char* cle, const QVariant& v) {
        magasin.DefinirValeurProfil(QString::fromLatin1(cle), v, profil);
    };
    // The row comes from the caller and at() requires a valid index, so a row such as -1, or one
    // equal to the list's size, falls back to row 3.
    const int ligne = r.ligneTailleAffiches >= 0 && r.ligneTailleAffiches < LargeursAffiches().size()
                          ? r.ligneTailleAffiches
                          : 3;
    const QString largeur = QString::number(LargeursAffiches().at(ligne));
    definir("publication/url_site_publication", r.urlSite);
    definir("publication/repertoire_affiches", r.repertoireAffiches);
    definir("publication/code_acces", r.codeAcces);
    definir("publication/htaccess", r.htaccess);
    definir("publication/ht_identifiant", r.htIdentifiant);
    definir("publication/ht_motdepasse", r.htMotDePasse);
    definir("publication/db_host", r.dbHost);
    definir("publication/db_database", r.dbDatabase);
    // Any spelling that Charger accepted, such as "MySQL", is stored back in lower case.
    definir("publication/db_type", r.mysql ? QStringLiteral("mysql") : QStringLiteral("sqlite"));
    definir("publication/db_user", r.dbUser);
    definir("publication/db_password", r.dbPassword);
    definir("publication/db_table_films", r.dbTableFilms);
    definir("publication/taille_affiches", largeur);
    definir("publication/force_chmod", r.forceChmod);
}

} // namespace Publication

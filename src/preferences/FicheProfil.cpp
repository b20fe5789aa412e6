/*
 * Converts one profile between the store's keyed values and the plain Valeurs struct, and checks
 * that struct for faults. Lire brings formats, widths, templates and the like into what the menus
 * can show, and Ecrire stores the fields under the same keys. The lookup functions between them
 * answer with a fallback row instead of an error. Nothing is remembered here but the constant
 * lists, so what must survive from a read to the next write travels inside Valeurs. Ecrire does
 * not call Controles: a caller who wants the checks runs them first. The uuid, site address and
 * last backup are read but not stored by Ecrire.
 */
#include "preferences/FicheProfil.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MPref2Textes.h"
#include "prefs/MagasinProfils.h"

#include <QFileInfo>
#include <algorithm>

namespace FicheProfil {

namespace {

// Only letter case is ignored: accents and surrounding blanks still count as differences.
bool egal(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The entry of `liste` equal to `valeur` whatever the case, written as the list writes it; or "".
QString dansListe(const QStringList& liste, const QString& valeur) {
    for (const QString& s : liste) {
        if (egal(s, valeur))
            return s;
    }
    return QString();
}

} // namespace

// Built on the first call, then shared by reference. Rows 0 to 7 hold 75 to 250 and rows 8 to 18
// hold 300 to 800. LigneLargeur's fallback counts on 150 being row 3, so a width inserted before
// it would change the fallback.
const QList<int>& LargeursAffiches() {
    static const QList<int> largeurs = [] {
        QList<int> l;
        for (int x = 75; x <= 250; x += 25)
            l << x;
        for (int x = 300; x <= 800; x += 50)
            l << x;
        return l;
    }();
    return largeurs;
}

int LigneLargeur(int largeur) {
    // indexOf gives -1 for a width not offered: 160 ends on row 3, and so does the 0 that toInt
    // makes of a missing setting.
    const int i = static_cast<int>(LargeursAffiches().indexOf(largeur));
    return i >= 0 ? i : 3;
}

// The order matters: LigneFormat falls back to row 1, which makes MM/JJ/AAAA here and the point in
// Separateurs the fallbacks, the same as the initial values in Valeurs.
const QStringList& FormatsDates() {
    static const QStringList f{QStringLiteral("JJ/MM/AAAA"), QStringLiteral("MM/JJ/AAAA"),
                               QStringLiteral("AAAA-MM-JJ")};
    return f;
}

const QStringList& Separateurs() {
    static const QStringList s{QStringLiteral(","), QStringLiteral(".")};
    return s;
}

int LigneFormat(const QStringList& tags, const QString& valeur) {
    // Lire passes the result straight to at(), so a list given here needs at least two entries.
    // The stored "aaaa-mm-jj" gives 2, and the caller then takes the list's own spelling.
    int ligne = 1;
    for (int i = 0; i < tags.size(); ++i) {
        if (egal(tags.at(i), valeur))
            ligne = i;
    }
    return ligne;
}

QString LibelleReduction(int regle) {
    // -1 and 0 are rules and not widths, so they must be caught before the number goes into the
    // caption.
    if (regle == -1)
        return MPref2::kNeRienFaire();
    if (regle == 0)
        return TextesPreferences::kMeDemanderQuoiFaire();
    return Commun::LibelleDynamique(MPref2::kReduireLaLargeur(), QString::number(regle));
}

qint64 PortDuTexte(const QString& texte) {
    const QString t = texte.trimmed();
    // Counting stops at the first character that is not a digit: " 3306.9 " keeps "3306", while
    // "-1" keeps nothing. The conversion then fails on an empty text or on a number too large for
    // 64 bits, and both give 0. The port range is not checked here: "70000" comes back as 70000,
    // and Controles refuses it.
    int n = 0;
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    bool ok = false;
    const qint64 port = t.left(n).toLongLong(&ok);
    return ok ? port : 0;
}

Valeurs Lire(const MagasinProfils& magasin, const QString& profil, const Choix& choix) {
    const auto val = [&magasin, &profil](const char* cle) {
        return magasin.ValeurProfil(QString::fromLatin1(cle), profil);
    };
    const auto txt = [&val](const char* cle) { return val(cle).toString(); };
    const auto pg = [&val](const char* cle) {
        // The joined key needs a name of its own: val receives a bare pointer into it, so the
        // array has to live until the call ends.
        const QByteArray k = QByteArray("preferences_generales/") + cle;
        return val(k.constData());
    };
    Valeurs v;
    v.uuid = txt("preferences_generales/uuid");
    v.support = pg("support").toString();
    v.zone = pg("zone").toString();
    // A text that is not a number converts to 0 and a stored 14 becomes 10, so the note stays
    // within 0 to 10.
    v.note = std::clamp(pg("note").toInt(), 0, 10);
    v.monnaie = pg("monnaie").toString();
    v.formatDates = FormatsDates().at(LigneFormat(FormatsDates(), pg("format_dates").toString()));
    v.separateur = Separateurs().at(LigneFormat(Separateurs(), pg("separateur_decimal").toString()));
    v.confirmerSuppression = pg("confirmer_suppression").toBool();
    // A template no longer offered shows as the default, and the next Ecrire stores that default.
    // Unlike the source list below, the old name is not kept aside.
    const QString modele = dansListe(choix.modelesJaquette, pg("modele_reglage_jaquette").toString());
    v.modeleJaquette = modele.isEmpty() ? lsCommuns::kDefaut() : modele;
    v.rechercheAuto = pg("recherche_internet_auto").toBool();
    v.reductionAffiches = pg("reduire_affiches_taille_max").toInt();
    v.infosSupport = pg("afficher_infos_support").toBool();
    v.langues = pg("afficher_langues").toBool();
    v.sousTitres = pg("afficher_sous_titres").toBool();
    v.audio = pg("afficher_audio").toBool();
    v.entree = pg("afficher_entree").toBool();
    v.sortie = pg("afficher_sortie").toBool();
    v.policeDetail = std::clamp(pg("police_taille_detail").toInt(), -1, 1);
    v.afficherSorties = pg("afficher_sorties").toBool();
    v.triSansArticles = pg("tri_sans_articles").toBool();
    v.articlesALaFin = pg("articles_a_la_fin").toBool();
    // Only 1 is kept as it is; a missing or unexpected mode reads as 2, and Ecrire applies the
    // same rule.
    v.modeArticles = pg("articles_a_la_fin_mode").toInt() == 1 ? 1 : 2;

    const QString type = txt("database/type");
    // A type that is neither empty nor LocalSQL counts as MySQL, whatever its exact wording.
    v.mysql = !type.isEmpty() && !egal(type, QStringLiteral("LocalSQL"));
    v.emplacement = egal(txt("database/emplacement"), QStringLiteral("Interne")) ? QStringLiteral("Interne")
                                                                                 : QStringLiteral("Externe");
    v.fichier = txt("database/filename");
    v.hote = txt("database/host");
    v.base = txt("database/base");
    // The text is brought down to its leading number, so "3306.9" shows as "3306" and a missing
    // port as "0", which Controles refuses for a MySQL profile.
    v.port = QString::number(PortDuTexte(txt("database/port")));
    v.utilisateur = txt("database/user");
    v.motDePasse = txt("database/password");
    v.prefixe = txt("database/prefix");
    v.derniereSauvegarde = txt("database/lastbackup");

    v.urlSite = txt("publication/url_site_publication");
    v.largeurAffiches = LargeursAffiches().at(LigneLargeur(val("publication/taille_affiches").toInt()));
    const QString theme = dansListe(choix.themes, txt("publication/modele_site"));
    v.modeleSite = theme.isEmpty() ? lsCommuns::kDefaut() : theme;
    const QString stockee = txt("publication/liste_defaut");
    const QString liste = dansListe(choix.listes, stockee);
    v.listeDefaut = liste.isEmpty() ? lsCommuns::kTousMesFilms() : liste;
    // The stored name is kept only when no row matches it; otherwise listeStockee stays empty,
    // which tells Ecrire that there is nothing to preserve.
    if (liste.isEmpty())
        v.listeStockee = stockee;
    return v;
}

void Ecrire(MagasinProfils& magasin, const Valeurs& v, const QString& profil) {
    if (!magasin.ProfilExiste(profil))
        return;
    const auto set = [&magasin, &profil](const char* cle, const QVariant& valeur) {
        magasin.DefinirValeurProfil(QString::fromLatin1(cle), valeur, profil);
    };
    set("preferences_generales/support", v.support);
    set("preferences_generales/zone", v.zone);
    set("preferences_generales/note", v.note);
    set("preferences_generales/afficher_sorties", v.afficherSorties);
    set("preferences_generales/recherche_internet_auto", v.rechercheAuto);
    set("preferences_generales/modele_reglage_jaquette", v.modeleJaquette);
    set("preferences_generales/afficher_infos_support", v.infosSupport);
    set("preferences_generales/afficher_langues", v.langues);
    set("preferences_generales/afficher_sous_titres", v.sousTitres);
    set("preferences_generales/afficher_audio", v.audio);
    set("preferences_generales/afficher_entree", v.entree);
    set("preferences_generales/afficher_sortie", v.sortie);
    set("preferences_generales/police_taille_detail", v.policeDetail);
    set("preferences_generales/monnaie", v.monnaie);
    set("preferences_generales/format_dates", v.formatDates);
    set("preferences_generales/separateur_decimal", v.separateur);
    set("preferences_generales/confirmer_suppression", v.confirmerSuppression);
    set("preferences_generales/reduire_affiches_taille_max", v.reductionAffiches);
    set("preferences_generales/tri_sans_articles", v.triSansArticles);
    set("preferences_generales/articles_a_la_fin", v.articlesALaFin);
    set("preferences_generales/articles_a_la_fin_mode", v.modeArticles == 1 ? 1 : 2);
    if (v.mysql) {
        // The SQLite file stays named, so that going back to it finds the same database.
        set("database/type", QStringLiteral("MySQL"));
        set("database/host", v.hote);
        set("database/base", v.base);
        set("database/port", PortDuTexte(v.port));
        set("database/user", v.utilisateur);
        set("database/password", v.motDePasse);
        set("database/prefix", v.prefixe);
    } else {
        set("database/type", QStringLiteral("LocalSQL"));
        set("database/host", QString());
        set("database/base", QString());
        set("database/port", 0);
        set("database/user", QString());
        set("database/password", QString());
        set("database/prefix", QString());
        set("database/filename", v.fichier);
        set("database/emplacement", v.emplacement);
    }
    set("publication/taille_affiches", QString::number(v.largeurAffiches));
    set("publication/modele_site", v.modeleSite);
    // If the stored search "Noirs" has been deleted, Lire shows "All my movies" and keeps "Noirs"
    // aside. Saving with that row still shown stores "Noirs" again; choosing another list stores
    // the new choice.
    const bool garder = !v.listeStockee.isEmpty() && v.listeDefaut == lsCommuns::kTousMesFilms();
    set("publication/liste_defaut", garder ? v.listeStockee : v.listeDefaut);
}

QString Controles(const Valeurs& v) {
    QString message;
    // Each fault ends with a carriage return, so several can add up in one message and an empty
    // message means that none was found.
    const auto ligne = [&message](const QString& texte) { message += texte + u'\r'; };
    if (v.mysql) {
        if (v.hote.isEmpty())
            ligne(TextesPreferences::kLeNomDeLHoteMYSQLEstObligatoire());
        // Letters or an empty field give 0, which falls below the lower bound; 65535 is the
        // highest TCP port.
        const qint64 port = PortDuTexte(v.port);
        if (port < 1 || port > 65535)
            ligne(TextesPreferences::kLePortMYSQLDoitEtreConprisEntre());
        if (v.base.isEmpty())
            ligne(TextesPreferences::kLeNomDeLaBaseMYSQLEstObligatoire());
        if (v.utilisateur.isEmpty())
            ligne(TextesPreferences::kLeNomDeLUTtilisateurMYSQLEstObligatoire());
    } else if (v.fichier.isEmpty()) {
        ligne(TextesPreferences::kVousDevezIndiquerUneBD());
    } else if (!QFileInfo::exists(v.fichier)) {
        ligne(TextesPreferences::kLeFicherSpecifieNExistePas() + QStringLiteral(" (") + v.fichier +
              QStringLiteral(")."));
    }
    return message;
}

} // namespace FicheProfil

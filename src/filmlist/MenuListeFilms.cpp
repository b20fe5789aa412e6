/*
 * Builds the film list's context menu as a tree of entries from a snapshot of the list's state,
 * and turns the tag of a chosen entry back into a command with its value. The two halves share no
 * state: the tag text is what links them, so a prefix changed in the builder must change in the
 * interpreter too. The builder appends entries in display order and stops after the heading when
 * no film is selected. Neither half touches a database or runs a command.
 */
#include "filmlist/MenuListeFilms.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"

namespace {

EntreeMenuListe Entree(const QString& texte, const QString& tag = QString(),
                       const QString& image = QString()) {
    EntreeMenuListe e;
    e.texte = texte;
    e.tag = tag;
    e.image = image;
    return e;
}

EntreeMenuListe Separateur() {
    EntreeMenuListe e = Entree(QStringLiteral("-"));
    e.separateur = true;
    return e;
}

// The tag stays empty, so a submenu's own entry is read as no command; only its children carry
// one.
EntreeMenuListe SousMenu(const QString& texte, const QString& image = QString()) {
    EntreeMenuListe e = Entree(texte, QString(), image);
    e.sousMenu = true;
    return e;
}

// Names differing only in letter case count as the same, so both would be ticked.
bool Egal(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

EntreeMenuListe Affichage(const EtatMenuListe& etat) {
    EntreeMenuListe menu = SousMenu(lsPrincipal::kAffichage());
    for (const QString& nom : etat.reglages) {
        // The tag is a prefix, one blank, then the name exactly as given: Interpreter cuts the
        // prefix and that blank to get the name back.
        EntreeMenuListe e = Entree(nom, QStringLiteral("Reglage : ") + nom, QStringLiteral("M_Colonnes"));
        e.coche = Egal(nom, etat.reglageDefaut);
        menu.enfants << e;
    }
    menu.enfants << Separateur()
                 << Entree(lsPrincipal::kModifierLesColonnes() + QStringLiteral("..."),
                           QStringLiteral("Modifier les colonnes"))
                 << Separateur();
    EntreeMenuListe polices = SousMenu(lsCommuns::kPolice());
    for (const char* nom : {"Arial", "Geneva", "Helvetica", "Verdana", "System"}) {
        EntreeMenuListe e =
            Entree(QString::fromLatin1(nom), QStringLiteral("Police : ") + QLatin1String(nom));
        // A current font outside these five leaves the submenu without a tick.
        e.coche = Egal(e.texte, etat.police);
        polices.enfants << e;
    }
    EntreeMenuListe tailles = SousMenu(lsCommuns::kTaille());
    for (int t = 9; t <= 18; ++t) {
        EntreeMenuListe e = Entree(QString::number(t), QStringLiteral("Taille : ") + QString::number(t));
        // The size is a double compared exactly: 12 ticks "12", while 12.5 or 20 ticks nothing.
        e.coche = etat.taille == t;
        tailles.enfants << e;
    }
    menu.enfants << polices << tailles;
    return menu;
}

} // namespace

QList<EntreeMenuListe> MenuListeFilms::Construire(const EtatMenuListe& etat) {
    const int n = static_cast<int>(etat.selection.size());
    QList<EntreeMenuListe> menu;
    menu << Affichage(etat) << Separateur();
    EntreeMenuListe multiple = Entree(lsPrincipal::kEditionMultiple(), QStringLiteral("EditionMultiple"));
    multiple.active = n >= 2;
    menu << multiple << Separateur();

    EntreeMenuListe titre = Entree(
        n == 0   ? lsPrincipal::kPasDeSelection()
        : n == 1 ? lsPrincipal::kPourLeFilmSelectionne()
                 : Commun::LibelleDynamique(lsPrincipal::kPourLesFilmsSelectionnes(), QString::number(n)));
    // The heading only informs: it cannot be chosen and has no tag.
    titre.active = false;
    menu << titre;
    if (n == 0)
        return menu;

    menu << Entree(lsMenus::kMenuSortir(), QStringLiteral("Sortir"), QStringLiteral("M_Supprimer"))
         << Entree(lsMenus::kMenuImpression(), QStringLiteral("Imprimer"),
                   etat.sombre ? QStringLiteral("M_Imprimer_DM") : QStringLiteral("M_Imprimer"))
         << Entree(lsMenus::kMenuExporter(), QStringLiteral("Exporter"),
                   etat.sombre ? QStringLiteral("M_Exporter_DM") : QStringLiteral("M_Exporter"))
         << Entree(lsMenus::kMenuInternet(), QStringLiteral("Recherche internet"),
                   etat.sombre ? QStringLiteral("M_Internet_DM") : QStringLiteral("M_Internet"))
         << Entree(lsMenus::kMenuJaquette(), QStringLiteral("Jaquette"), QStringLiteral("M_Jaquette"));

    // Seen and lent are read from the state dots: a film taken out or without a dot counts as
    // seen and not lent.
    int nonVus = 0;
    bool prete = false;
    for (mrtFilmStatus s : etat.selection) {
        nonVus += s == mrtFilmStatus::NotLentNotSeen || s == mrtFilmStatus::LentNotSeen;
        // One lent film is enough to set this for the whole selection.
        prete |= s == mrtFilmStatus::LentSeen || s == mrtFilmStatus::LentNotSeen;
    }
    // A mixed selection gets neither entry: of 3 films, 0 unseen offers "VU :NON", 3 unseen offers
    // "VU :OUI", 1 or 2 offer nothing. An empty selection has already returned, so 0 cannot also
    // equal n.
    if (nonVus == 0)
        menu << Entree(lsPrincipal::kMarquerCommeNonVisionne(), QStringLiteral("VU :NON"),
                       QStringLiteral("M_PointVert"));
    else if (nonVus == n)
        menu << Entree(lsPrincipal::kMarquerCommeVisionne(), QStringLiteral("VU :OUI"),
                       QStringLiteral("M_PointVert"));

    EntreeMenuListe notes = SousMenu(lsCommuns::kNoterCesFilms(), QStringLiteral("M_NoIcon"));
    for (int r = 0; r <= 10; ++r) {
        EntreeMenuListe e = Entree(QString::number(r), QStringLiteral("Noter : ") + QString::number(r));
        // A rating of -1 matches no entry, and with several films nothing is ticked whatever the
        // rating.
        e.coche = n == 1 && r == etat.note;
        notes.enfants << e;
    }
    menu << notes;

    EntreeMenuListe pret = SousMenu(lsPrincipal::kPreterCeJourA(), QStringLiteral("M_NoIcon"));
    // A lend still being written would have a second borrower take the first one's loans.
    if (prete || etat.pretEnEcriture || etat.emprunteursIllisibles) {
        // The submenu is shown greyed and without children, also when a selected film is already
        // lent or the borrowers could not be read.
        pret.active = false;
    } else if (etat.emprunteurs.isEmpty()) {
        // This placeholder has the same tag as a real borrower, so it must stay inactive: its text
        // would otherwise be taken as a borrower's name.
        EntreeMenuListe e = Entree(lsPrincipal::kPasDEmprunteurDansLaBase(), QStringLiteral("emprunt"));
        e.active = false;
        pret.enfants << e;
    } else {
        for (const QString& nom : etat.emprunteurs)
            pret.enfants << Entree(nom, QStringLiteral("emprunt"));
    }
    menu << pret;

    EntreeMenuListe copier = SousMenu(lsPrincipal::kCopierLesFilmsVers(), QStringLiteral("M_NoIcon"));
    EntreeMenuListe deplacer = SousMenu(lsPrincipal::kDeplacerLesFichesVers(), QStringLiteral("M_NoIcon"));
    for (const QString& p : etat.profils) {
        EntreeMenuListe c = Entree(p, QStringLiteral("Copier : ") + p);
        // The same-database test is optional; the comparison of names keeps the active profile
        // inactive here even without it.
        EntreeMenuListe d = Entree(p, QStringLiteral("Deplacer : ") + p);
        // Never move into the database the films are deleted from.
        d.active = !(etat.memeBase && etat.memeBase(p, etat.profilActif)) && !Egal(p, etat.profilActif);
        // The active profile is ticked in both submenus, yet remains available as a copy target.
        c.coche = d.coche = Egal(p, etat.profilActif);
        copier.enfants << c;
        deplacer.enfants << d;
    }
    menu << copier << deplacer;
    return menu;
}

// The first matching test wins, and prefixed tags are tried before most whole ones. The value is
// returned as text, left for the caller to convert or check.
MenuListeFilms::Commande MenuListeFilms::Interpreter(const QString& tag, const QString& texte) {
    const auto commence = [&](const char* prefixe) {
        return tag.startsWith(QLatin1String(prefixe), Qt::CaseInsensitive);
    };
    // The value of a prefixed tag: what follows the prefix and its blank.
    const auto valeur = [&](const char* prefixe) { return tag.mid(qsizetype(qstrlen(prefixe)) + 1); };
    const auto est = [&](const char* nom) {
        return tag.compare(QLatin1String(nom), Qt::CaseInsensitive) == 0;
    };
    if (tag.isEmpty())
        return {};
    // "Police : Arial" skips the 8 characters of the prefix and the blank, giving "Arial". A colon
    // inside a name is kept, since only the start is cut.
    if (commence("Police :"))
        return {Commande::Police, valeur("Police :")};
    if (commence("Taille :"))
        return {Commande::Taille, valeur("Taille :")};
    if (commence("Deplacer :"))
        return {Commande::Deplacer, valeur("Deplacer :")};
    if (commence("Copier :"))
        return {Commande::Copier, valeur("Copier :")};
    if (commence("Reglage :"))
        return {Commande::Reglage, valeur("Reglage :")};
    if (est("Modifier les colonnes"))
        return {Commande::ModifierColonnes, {}};
    const struct {
        const char* tag;
        Commande::Type type;
    } simples[] = {{"Sortir", Commande::Sortir},     {"Jaquette", Commande::Jaquette},
                   {"Exporter", Commande::Exporter}, {"Recherche internet", Commande::RechercheInternet},
                   {"Imprimer", Commande::Imprimer}, {"EditionMultiple", Commande::EditionMultiple}};
    for (const auto& s : simples)
        if (est(s.tag))
            return {s.type, {}};
    // Borrower entries all share one tag, written "emprunt" by the builder, so the name can only
    // come from the entry's text.
    if (est("Emprunt"))
        return {Commande::Emprunt, texte};
    // This tag has no blank after its colon: cutting as for the others would turn "VU :NON" into
    // "ON". Taking the part after the colon gives "NON".
    if (commence("VU :"))
        return {Commande::Vu, tag.section(QLatin1Char(':'), 1, 1)};
    if (commence("Noter :"))
        return {Commande::Noter, valeur("Noter :")};
    // An unknown tag gives Aucune with an empty value, as an empty tag does.
    return {};
}

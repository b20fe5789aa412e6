/*
 * Checks the context menu of the film list as plain data, without showing it. Construire turns a
 * state (selection, settings, borrowers, profiles) into a tree of entries, each with a text, a
 * tag, a tick and an enabled flag; Interpreter turns the tag and text of an entry back into a
 * command with its value. The tests build a state with Etat, change a few fields and look entries
 * up by text. Tags are compared literally on both sides, since they are what links the two
 * functions.
 */
#include "filmlist/MenuListeFilms.h"

#include <gtest/gtest.h>

namespace {

using S = mrtFilmStatus;

EtatMenuListe Etat(QList<S> selection) {
    EtatMenuListe e;
    e.reglages = {"Défaut", "Large"};
    // Written in another letter case than the setting "Large", which must still get the tick.
    e.reglageDefaut = "large";
    e.police = "Verdana";
    e.taille = 12;
    e.selection = std::move(selection);
    e.emprunteurs = {"Anne", "Marc"};
    e.profils = {"A", "B", "C"};
    e.profilActif = "A";
    // Tells whether two profiles use the same database. Here A and B share base 1 and C is on base
    // 2, so with A active, C is the one profile on another database.
    e.memeBase = [](const QString& x, const QString& y) {
        const auto base = [](const QString& p) { return p == "C" ? 2 : 1; };
        return base(x) == base(y);
    };
    return e;
}

// Texts of the top level; "-" for separators, "(x)" for a disabled entry.
QStringList Textes(const QList<EntreeMenuListe>& menu) {
    QStringList t;
    for (const EntreeMenuListe& e : menu)
        t << (e.active ? e.texte : "(" + e.texte + ")");
    return t;
}

// Gives the first entry with this text at this level, without going into submenus, or nullptr. The
// pointer leads into `menu` and is valid only as long as that list is neither changed nor
// replaced.
const EntreeMenuListe* Entree(const QList<EntreeMenuListe>& menu, const QString& texte) {
    for (const EntreeMenuListe& e : menu)
        if (e.texte == texte)
            return &e;
    return nullptr;
}

QStringList Coches(const EntreeMenuListe& sous) {
    QStringList t;
    for (const EntreeMenuListe& e : sous.enfants)
        if (e.coche)
            t << e.texte;
    return t;
}

} // namespace

TEST(MenuListeFilms, ContentsPerSelection) {
    const QStringList actions{"Remove", "Print", "Export", "Internet", "Cover"};
    const QStringList fin{"Rate movie(s)", "Lend today to", "Copy movie(s) to", "Move movie(s) to"};
    // Textes puts a disabled entry in parentheses, so a text that has its own shows two pairs:
    // "((no selection))". "Multiple edit" needs at least two films. The entry that marks films as
    // seen or not seen is offered only when the selected films agree, so the mixed case goes
    // straight from `actions` to `fin`.
    const struct {
        const char* nom;
        QList<S> selection;
        QStringList attendu;
    } cas[] = {
        {"none", {}, {"Display", "-", "(Multiple edit)", "-", "((no selection))"}},
        {"one unseen",
         {S::NotLentNotSeen},
         QStringList{"Display", "-", "(Multiple edit)", "-", "(With the selected movie:)"} + actions +
             QStringList{"Mark as seen"} + fin},
        {"one seen (no dot)",
         {S::None},
         QStringList{"Display", "-", "(Multiple edit)", "-", "(With the selected movie:)"} + actions +
             QStringList{"Mark as not seen"} + fin},
        {"taken out counts as seen",
         {S::Out, S::LentSeen},
         QStringList{"Display", "-", "Multiple edit", "-", "(With the 2 movie(s) selected:)"} + actions +
             QStringList{"Mark as not seen"} + fin},
        {"seen and unseen",
         {S::None, S::NotLentNotSeen, S::LentNotSeen},
         QStringList{"Display", "-", "Multiple edit", "-", "(With the 3 movie(s) selected:)"} + actions +
             fin},
    };
    for (const auto& c : cas) {
        QStringList t = Textes(MenuListeFilms::Construire(Etat(c.selection)));
        // The entry is disabled when the selection holds a lent film, as in the last two cases.
        // Dropping its parentheses lets one `fin` list serve for all cases.
        t.replaceInStrings("(Lend today to)", "Lend today to"); // checked below
        EXPECT_EQ(t, c.attendu) << c.nom;
    }
}

TEST(MenuListeFilms, RatingLoanAndProfileSubmenus) {
    EtatMenuListe e = Etat({S::NotLentNotSeen});
    e.note = 7;
    auto menu = MenuListeFilms::Construire(e);
    EXPECT_EQ(Coches(*Entree(menu, "Rate movie(s)")), QStringList{"7"});
    // Ratings run from 0 to 10, which makes eleven entries.
    EXPECT_EQ(Entree(menu, "Rate movie(s)")->enfants.size(), 11);
    EXPECT_EQ(Entree(menu, "Rate movie(s)")->enfants.last().tag, "Noter : 10");
    // A rating outside the scale ticks nothing, while 0 just below is a real rating with its own
    // tick, not the absence of one.
    e.note = 11;
    EXPECT_TRUE(Coches(*Entree(MenuListeFilms::Construire(e), "Rate movie(s)")).isEmpty());
    e.note = 0;
    EXPECT_EQ(Coches(*Entree(MenuListeFilms::Construire(e), "Rate movie(s)")), QStringList{"0"});

    // Borrowers, none, or a lent film in the selection.
    const EntreeMenuListe* pret = Entree(menu, "Lend today to");
    ASSERT_TRUE(pret->active);
    ASSERT_EQ(pret->enfants.size(), 2);
    EXPECT_EQ(pret->enfants[1].tag, "emprunt");
    e.emprunteurs.clear();
    menu = MenuListeFilms::Construire(e);
    // The submenu is not left empty: one disabled entry says why there is nothing to choose.
    ASSERT_EQ(Entree(menu, "Lend today to")->enfants.size(), 1);
    EXPECT_EQ(Entree(menu, "Lend today to")->enfants[0].texte, "(No borrowers in database)");
    EXPECT_FALSE(Entree(menu, "Lend today to")->enfants[0].active);
    // A fresh state, with its borrowers back, so the empty submenu comes from the lent film alone.
    // Both films are unseen, so "Mark as seen" is still offered.
    menu = MenuListeFilms::Construire(Etat({S::NotLentNotSeen, S::LentNotSeen}));
    EXPECT_FALSE(Entree(menu, "Lend today to")->active);
    EXPECT_TRUE(Entree(menu, "Lend today to")->enfants.isEmpty());
    EXPECT_TRUE(Entree(menu, "Mark as seen"));

    // Copy: every profile enabled; move: the active one and those on its database disabled.
    const auto* copier = Entree(menu, "Copy movie(s) to");
    // With A active, moving to A or to B, on the same database, is disabled and C remains. The
    // tick on A shows the active profile in both submenus, even where the entry is disabled.
    const auto* deplacer = Entree(menu, "Move movie(s) to");
    EXPECT_EQ(Textes(copier->enfants), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(Textes(deplacer->enfants), (QStringList{"(A)", "(B)", "C"}));
    EXPECT_EQ(Coches(*copier), QStringList{"A"});
    EXPECT_EQ(Coches(*deplacer), QStringList{"A"});
    EXPECT_EQ(deplacer->enfants[2].tag, "Deplacer : C");
}

TEST(MenuListeFilms, DisplaySubmenu) {
    EtatMenuListe e = Etat({});
    // The entry is copied out of the returned list, which is gone at the end of this statement.
    auto affichage = MenuListeFilms::Construire(e).first();
    EXPECT_EQ(Textes(affichage.enfants),
              (QStringList{"Défaut", "Large", "-", "Modify columns...", "-", "Font", "Size"}));
    EXPECT_EQ(Coches(affichage), QStringList{"Large"});
    EXPECT_EQ(affichage.enfants[0].tag, "Reglage : Défaut");
    EXPECT_EQ(affichage.enfants[0].image, "M_Colonnes");
    EXPECT_EQ(Coches(affichage.enfants[5]), QStringList{"Verdana"});
    EXPECT_EQ(Coches(affichage.enfants[6]), QStringList{"12"});
    // Without settings the submenu begins with its separator and the later entries move up by two:
    // Font from 5 to 3, Size from 6 to 4. Neither the size 12.5 nor the font "Courier" matches an
    // entry offered, so nothing is ticked.
    e.reglages.clear();
    e.taille = 12.5;
    e.police = "Courier";
    affichage = MenuListeFilms::Construire(e).first();
    EXPECT_EQ(affichage.enfants.first().texte, "-");
    EXPECT_TRUE(Coches(affichage.enfants[3]).isEmpty());
    EXPECT_TRUE(Coches(affichage.enfants[4]).isEmpty());
    // The pictures drawn in one dark grey follow the appearance.
    e.selection = {S::None};
    // The selected film is needed because these three entries appear only with a selection. In the
    // dark appearance the picture's name gets a suffix: "M_Imprimer" becomes "M_Imprimer_DM".
    for (const bool sombre : {false, true}) {
        e.sombre = sombre;
        const QString dm = sombre ? QStringLiteral("_DM") : QString();
        for (const auto& [texte, image] :
             {std::pair{"Print", "M_Imprimer"}, std::pair{"Export", "M_Exporter"},
              std::pair{"Internet", "M_Internet"}})
            EXPECT_EQ(Entree(MenuListeFilms::Construire(e), texte)->image, QLatin1String(image) + dm)
                << texte;
    }
}

TEST(MenuListeFilms, TagsGiveCommands) {
    using C = MenuListeFilms::Commande;
    // Most values are the part of the tag after its prefix: "Copier : B" gives Copier with "B".
    // The "VU :" tags have no space after the colon. "emprunt" has no value in its tag and takes
    // it from the entry's text, here "Anne". An empty or unknown tag gives Aucune with no value,
    // whatever the text.
    const struct {
        const char* tag;
        const char* texte;
        C::Type type;
        const char* valeur;
    } cas[] = {
        {"Police : Arial", "", C::Police, "Arial"},
        {"taille : 14", "", C::Taille, "14"},
        {"Deplacer : Mon profil", "", C::Deplacer, "Mon profil"},
        {"Copier : B", "", C::Copier, "B"},
        {"Reglage : Défaut", "", C::Reglage, "Défaut"},
        {"Modifier les colonnes", "", C::ModifierColonnes, ""},
        {"Sortir", "", C::Sortir, ""},
        {"Jaquette", "", C::Jaquette, ""},
        {"Exporter", "", C::Exporter, ""},
        {"Recherche internet", "", C::RechercheInternet, ""},
        {"Imprimer", "", C::Imprimer, ""},
        {"EditionMultiple", "", C::EditionMultiple, ""},
        {"emprunt", "Anne", C::Emprunt, "Anne"},
        {"VU :OUI", "", C::Vu, "OUI"},
        {"VU :NON", "", C::Vu, "NON"},
        {"Noter : 10", "", C::Noter, "10"},
        {"", "Display", C::Aucune, ""},
        {"autre", "", C::Aucune, ""},
    };
    for (const auto& c : cas) {
        const C r = MenuListeFilms::Interpreter(QString::fromUtf8(c.tag), QString::fromUtf8(c.texte));
        EXPECT_EQ(r.type, c.type) << c.tag;
        EXPECT_EQ(r.valeur, QString::fromUtf8(c.valeur)) << c.tag;
    }
}

// A borrower, profile or list setting named "-" is an entry like any other, never a separator.
TEST(MenuListeFilms, ANameThatIsADashIsAnEntry) {
    EtatMenuListe e = Etat({S::NotLentNotSeen});
    e.emprunteurs = {"-", "Bob"};
    e.profils = {"A", "-"};
    e.reglages = {"-", "Large"};
    const auto menu = MenuListeFilms::Construire(e);
    // Profiles and settings carry their name in the tag. The borrower's name is in the text alone,
    // so its tag is the same as for any other borrower.
    const struct {
        const char* sousMenu;
        const char* tag; // of the entry named "-"
    } cas[] = {
        {"Lend today to", "emprunt"},
        {"Copy movie(s) to", "Copier : -"},
        {"Move movie(s) to", "Deplacer : -"},
        {"Display", "Reglage : -"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.sousMenu);
        const EntreeMenuListe* sous = Entree(menu, c.sousMenu);
        ASSERT_TRUE(sous);
        // The lookup is by text, which the menu's own separators share. In "Display" it finds the
        // setting because the settings come before the first separator.
        const EntreeMenuListe* tiret = Entree(sous->enfants, "-");
        ASSERT_TRUE(tiret);
        EXPECT_FALSE(tiret->Separateur());
        EXPECT_EQ(tiret->tag, c.tag);
    }
    const EntreeMenuListe* pret = Entree(menu, "Lend today to");
    ASSERT_EQ(pret->enfants.size(), 2);
    EXPECT_FALSE(pret->enfants[1].Separateur());
    // The way back: the dash arrives as the entry's text and must come out as the borrower's name.
    const MenuListeFilms::Commande c = MenuListeFilms::Interpreter("emprunt", "-");
    EXPECT_EQ(c.type, MenuListeFilms::Commande::Emprunt);
    EXPECT_EQ(c.valeur, "-");
    // The menu's own separators stay separators.
    EXPECT_TRUE(menu[1].Separateur());
    // Index 2 follows the two settings, the first of which is itself named "-".
    EXPECT_TRUE(Entree(menu, "Display")->enfants[2].Separateur());
}

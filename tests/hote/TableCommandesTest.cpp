/*
 * Checks when the commands of a table are enabled and which code they run. A command is added with
 * a rule, optionally the name of a window, and a function; a pass of Activer then applies a state
 * to the actions, and triggering an action runs the function. Two things override the rule: a
 * window name the registry has no opener for, and a living object that has taken the command. The
 * functions used here only increment counters, which shows who received each trigger.
 */
#include "hote/TableCommandes.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"

#include <QAction>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The function keeps the pointer, not the count, so the counter must outlive the table the command
// goes into.
Commande commande(const char* nom, RegleActivation regle, const QString& fenetre, int* compteur) {
    Commande c;
    c.nom = QString::fromLatin1(nom);
    c.regle = regle;
    c.fenetre = fenetre;
    c.executer = [compteur] { ++*compteur; };
    return c;
}

} // namespace

TEST(TableCommandes, EachRuleInEachState) {
    using R = RegleActivation;
    RegistreFenetres registre;
    TableCommandes table(&registre);
    int n = 0;
    for (auto [nom, regle] : {std::pair{"Toujours", R::Toujours},
                              {"Profil", R::Profil},
                              {"Selection", R::Selection},
                              {"Une", R::UneSelection},
                              {"BA", R::BandeAnnonce},
                              {"Media", R::Media},
                              {"Preneur", R::Preneur}})
        table.Ajouter(commande(nom, regle, {}, &n));
    struct Cas {
        EtatCommandes etat;
        QStringList actives;
    };
    // The second member of the state removes Profil when true; the third allows BA and the fourth
    // Media, both only with one film selected. Preneur is in no expected list, as nothing takes
    // that command here.
    const Cas cas[] = {
        {{0, false, false, false}, {"Toujours", "Profil"}},
        {{0, true, false, false}, {"Toujours"}},
        {{1, false, true, false}, {"Toujours", "Profil", "Selection", "Une", "BA"}},
        {{1, true, false, true}, {"Toujours", "Selection", "Une", "Media"}},
        // The links of the film last shown count for one selected film only.
        {{2, false, true, true}, {"Toujours", "Profil", "Selection"}},
    };
    for (const Cas& c : cas) {
        table.Activer(c.etat);
        QStringList actives;
        for (const QString& nom : table.Noms()) {
            // The action as set by the pass and the direct answer for the same state must agree.
            EXPECT_EQ(table.Action(nom)->isEnabled(), table.Active(nom, c.etat)) << nom.toStdString();
            if (table.Action(nom)->isEnabled())
                actives << nom;
        }
        EXPECT_EQ(actives, c.actives) << c.etat.selection;
    }
}

TEST(TableCommandes, ACommandWhoseWindowIsNotRegisteredIsDisabledAndInert) {
    RegistreFenetres registre;
    TableCommandes table(&registre);
    int executions = 0;
    QAction* a = table.Ajouter(
        commande("FilmsStatistiques", RegleActivation::Toujours, Fenetres::kStatistiques, &executions));
    table.Activer({});
    EXPECT_FALSE(a->isEnabled());
    // Qt ignores trigger() on a disabled action; the call by name on the next line goes round the
    // action, so it has to refuse by itself.
    a->trigger();
    table.Executer(QStringLiteral("FilmsStatistiques"));
    EXPECT_EQ(executions, 0);

    int ouvertures = 0;
    registre.Enregistrer(Fenetres::kStatistiques, [&](HotePrincipal&, DemandeFenetre&) { ++ouvertures; });
    table.Activer({});
    EXPECT_TRUE(a->isEnabled());
    a->trigger();
    EXPECT_EQ(executions, 1);
    // An empty opener is no opener.
    registre.Enregistrer(Fenetres::kStatistiques, {});
    EXPECT_FALSE(registre.Disponible(Fenetres::kStatistiques));
}

TEST(TableCommandes, AFrontWindowTakesACommandWhileItLives) {
    TableCommandes table;
    int principale = 0, editeur = 0, second = 0;
    QAction* internet = table.Ajouter(commande("FilmsInternet", RegleActivation::Selection, {}, &principale));
    QAction* onglet = table.Ajouter(commande("ModeEditionFilm", RegleActivation::Preneur, {}, &principale));
    table.Activer({});
    EXPECT_FALSE(internet->isEnabled());
    EXPECT_FALSE(onglet->isEnabled());
    {
        QObject fenetre;
        // Nothing is selected, yet taking the command enables it: the taker counts before the
        // rule.
        table.Prendre(QStringLiteral("FilmsInternet"), &fenetre, [&] { ++editeur; });
        table.Prendre(QStringLiteral("ModeEditionFilm"), &fenetre, [&] { ++editeur; });
        EXPECT_TRUE(internet->isEnabled());
        EXPECT_TRUE(onglet->isEnabled());
        table.Activer({}); // a pass while it is open keeps them enabled
        EXPECT_TRUE(onglet->isEnabled());
        internet->trigger();
        onglet->trigger();
        EXPECT_EQ(editeur, 2);
        {
            // The last taker wins, and gives it back when it goes.
            QObject dessus;
            table.Prendre(QStringLiteral("FilmsInternet"), &dessus, [&] { ++second; });
            internet->trigger();
            EXPECT_EQ(second, 1);
        }
        // The upper object is destroyed, so the trigger goes back to the first taker, whose count
        // passes from 2 to 3.
        internet->trigger();
        EXPECT_EQ(editeur, 3);
    }
    EXPECT_FALSE(table.Prise(QStringLiteral("FilmsInternet")));
    EXPECT_FALSE(internet->isEnabled());
    EXPECT_FALSE(onglet->isEnabled());
    // With no taker left the rule decides again: one selected film enables the command, and its
    // own function runs for the first time.
    table.Activer({1, false, false, false});
    internet->trigger();
    EXPECT_EQ(principale, 1);
}

TEST(TableCommandes, ShortcutsUseThePlatformCommandKey) {
    EXPECT_EQ(TableCommandes::Raccourci("Cmd+Shift+C"), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    // The last "-" is the key itself, not a separator.
    EXPECT_EQ(TableCommandes::Raccourci("Cmd+-"), QKeySequence(QStringLiteral("Ctrl+-")));
    EXPECT_TRUE(TableCommandes::Raccourci("").isEmpty());
}

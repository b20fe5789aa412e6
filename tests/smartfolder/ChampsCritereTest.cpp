/*
 * Checks the lookups that tie a film column to its kind, the kind to its stored type word, and an
 * operator word to the page of value fields it needs. The first two tests follow that path, from
 * column to kind to pages, then from page and word to value page; the other two look at the sorted
 * field menu and at the translated texts. Those last two force a language for the life of a local
 * object, so the order between forcing it and reading a text matters.
 */
#include "smartfolder/ChampsCritere.h"
#include "smartfolder/lsSmartSearch.h"

#include "support/TestSupport.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace ChampsCritere;

TEST(ChampsCritere, EachKindHasItsTypeWordAndPages) {
    const struct {
        const char* colonne;
        const char* type;
        int pageOperateur;
        int pageValeurs;
    } cas[] = {
        {"TitreVF", "Texte", kPageTexte, kValeurTexte},
        {"titrevf", "Texte", kPageTexte, kValeurTexte}, // letter case aside
        {"Zone", "Texte", kPageTexte, kValeurTexte},    // regions such as "1,2" or "B" are texts
        {"Emprunteur", "Texte", kPageTexte, kValeurTexte},
        {"Annee", "Numerique", kPageNombre, kValeurUnique},
        {"Note", "Numerique", kPageNombre, kValeurUnique},
        {"SortieDate", "Date", kPageNombre, kValeurUnique},
        {"DateEmprunt", "Date", kPageNombre, kValeurUnique},
        {"Sortie", "Booléen", kPageOuiNon, kValeurAucune},
        {"PretEnCours", "Booléen", kPageOuiNon, kValeurAucune},
        {"DROP TABLE", "Texte", kPageTexte, kValeurTexte}, // no such field
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.colonne);
        // An unknown column such as "DROP TABLE" still gets a kind, the text one, so having a kind
        // does not prove that a field exists. EstChamp, checked after the loop, is what tells them
        // apart.
        const Genre g = GenreDe(QString::fromUtf8(c.colonne));
        EXPECT_EQ(TypeStocke(g), QString::fromUtf8(c.type));
        EXPECT_EQ(PageOperateurDe(g), c.pageOperateur);
        EXPECT_EQ(PageValeursDe(g), c.pageValeurs);
    }
    EXPECT_FALSE(EstChamp(QStringLiteral("DROP TABLE")));
    EXPECT_FALSE(EstChamp(QStringLiteral("ID")));
}

TEST(ChampsCritere, OperatorWordsAndTheirValuePages) {
    const struct {
        int page;
        const char* mot;
        int pageValeurs;
    } cas[] = {
        {kPageTexte, "Contient", kValeurTexte},
        {kPageTexte, "Est égal à", kValeurTexte},
        {kPageTexte, "Fini par", kValeurTexte},
        {kPageTexte, "est vide", kValeurAucune},
        {kPageTexte, "N'est pas vide", kValeurAucune},
        {kPageNombre, "Est égal à", kValeurUnique}, // the same word on both pages
        {kPageNombre, "Est entre", kValeurIntervalle},
        {kPageNombre, "Est vide", -1}, // not a number operator
        {kPageOuiNon, "Est faux", kValeurAucune},
        {kPageOuiNon, "Contient", -1},
        {7, "Contient", -1},
    };
    // A word counts only together with its page: "Contient" gives the text values on the text
    // page, but -1 on the yes/no page and on page 7.
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.mot) + " on page " + std::to_string(c.page));
        EXPECT_EQ(PageValeursOperateur(c.page, QString::fromUtf8(c.mot)), c.pageValeurs);
    }
    EXPECT_EQ(Operateurs(kPageTexte).size(), 7);
    EXPECT_EQ(Operateurs(kPageNombre).size(), 5);
    EXPECT_EQ(Operateurs(kPageOuiNon).size(), 2);
    EXPECT_EQ(Operateurs(kPageNombre).at(2).libelle(QString()), QStringLiteral("is greater or equal to"));
}

TEST(ChampsCritere, FieldMenuHoldsThe32FieldsSortedByLabelInEachLanguage) {
    for (const char* langue : {"en", "fr"}) {
        SCOPED_TRACE(langue);
        testsupport::ForcedLanguage forcee(QString::fromLatin1(langue));
        // Built while the language is forced, since the labels and therefore their order depend on
        // it.
        const QList<EntreeMenu> menu = MenuChamps();
        ASSERT_EQ(menu.size(), 32);
        // With 32 entries in the menu, a set that also ends with 32 columns proves that none is
        // listed twice.
        QSet<QString> colonnes;
        QStringList lettres; // labels that begin with a letter, in menu order
        for (const EntreeMenu& e : menu) {
            colonnes << e.colonne;
            EXPECT_FALSE(e.libelle.isEmpty()) << e.colonne.toStdString();
            if (!e.libelle.isEmpty() && e.libelle.at(0).isLetter())
                lettres << e.libelle;
        }
        // Neighbours are enough to prove the whole order. Labels that begin with another character
        // are left out, so their place is not checked.
        for (int i = 1; i < lettres.size(); ++i)
            EXPECT_LE(QString::localeAwareCompare(lettres.at(i - 1).toLower(), lettres.at(i).toLower()), 0)
                << lettres.at(i - 1).toStdString() << " / " << lettres.at(i).toStdString();
        EXPECT_EQ(colonnes.size(), 32);
        EXPECT_TRUE(colonnes.contains(QStringLiteral("MediaChemin")));
        EXPECT_TRUE(colonnes.contains(QStringLiteral("BAChemin")));
    }
}

TEST(ChampsCritere, TextsHaveTheirFrenchTranslation) {
    // Read before French is forced below, hence the English text.
    EXPECT_EQ(lsSmartSearch::kNEstPAsVide(), QStringLiteral("is not empty"));
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    testsupport::ExpectTranslated(lsSmartSearch::Entrees());
    EXPECT_EQ(lsSmartSearch::kcontient(), QStringLiteral("contient"));
}

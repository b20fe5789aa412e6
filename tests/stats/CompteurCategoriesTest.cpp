/*
 * Checks how film labels are counted into ranked categories and how the result becomes a chart's
 * legend. The helpers build a counter from a type's key, feed it labels and flatten its result to
 * "label=count" strings, so one comparison covers order, names and counts. The later tests publish
 * such a result into an EtatGraphique, then read its legend lines, and a second publication reuses
 * the slots of the first.
 */
#include "stats/CompteurCategories.h"
#include "stats/EtatGraphique.h"

#include <gtest/gtest.h>

namespace {

// Trouver's optional goes straight into the counter, so a misspelt key does not fail here: its
// films would come out as "(undefined)".
CompteurCategories compteur(const char* cle) {
    return CompteurCategories(TypesStatistiques::Trouver(QString::fromUtf8(cle)), QStringLiteral("€"));
}

// Category i gets counts[i] films, labelled "C<i>".
ResultatCategories compter(const QList<int>& comptes, const char* cle = "Genre") {
    // Labels are fed in index order, and equal counts keep the order of first appearance: eleven
    // categories of one film each put C5 in slot 5.
    CompteurCategories c = compteur(cle);
    for (int i = 0; i < comptes.size(); ++i)
        for (int n = 0; n < comptes[i]; ++n)
            c.Ajouter(QStringLiteral("C%1").arg(i));
    return c.Resultat(false);
}

QStringList libelles(const ResultatCategories& r) {
    QStringList l;
    for (const EntreeCategorie& e : r.entrees)
        l << e.libelle + u'=' + QString::number(e.compte);
    return l;
}

} // namespace

TEST(CompteurCategories, RangEtPartsDUnGenre) {
    const ResultatCategories r = compter({4, 10, 6});
    EXPECT_EQ(r.nombreElement, 3);
    EXPECT_EQ(libelles(r), QStringList({"C1=10", "C2=6", "C0=4"}));
    EXPECT_DOUBLE_EQ(r.entrees[0].pourcentage, 50.0);
    EXPECT_DOUBLE_EQ(r.entrees[1].pourcentage, 30.0);
    EXPECT_DOUBLE_EQ(r.entrees[2].pourcentage, 20.0);
    EXPECT_EQ(r.compteurAutre, 0);
}

TEST(CompteurCategories, AuDelaDeOnzeLesAutresSontRegroupes) {
    // At most eleven entries come out: beyond that, the ten largest stay and the rest are summed
    // in the last. For 12 down to 1, the counts 2 and 1 make Others=3; with 25 ones and a 30, nine
    // ones stay beside the 30 and 25 - 9 = 16 are grouped. The field nombre counts the categories
    // before grouping.
    const struct {
        QList<int> comptes;
        qint64 nombre;
        QString dernier;
    } cas[] = {
        {{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 12, QStringLiteral("Others=3")},
        {{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 11, QStringLiteral("C10=1")},
        {QList<int>(25, 1) + QList<int>{30}, 26, QStringLiteral("Others=16")},
    };
    for (const auto& c : cas) {
        const ResultatCategories r = compter(c.comptes);
        EXPECT_EQ(r.nombreElement, c.nombre);
        ASSERT_EQ(r.entrees.size(), 11);
        EXPECT_EQ(libelles(r).last(), c.dernier);
        qint64 somme = 0;
        for (const EntreeCategorie& e : r.entrees)
            somme += e.compte;
        // Grouping must lose no film.
        EXPECT_EQ(somme, std::accumulate(c.comptes.begin(), c.comptes.end(), 0));
    }
}

TEST(CompteurCategories, LaCasseNeSepareRienEtLePremierNommeLaCategorie) {
    CompteurCategories c = compteur("Genre");
    // The four spellings of Drame meet once trimmed and compared without case, which also holds
    // for the accented letter of Comédie. Two genres in one text form a single category of their
    // own. Comédie precedes "(undefined)" at two films each because it was seen first.
    for (const char* g :
         {"Drame", "drame", "DRAME", "Drame ", "Comédie", "COMÉDIE", "Drame, Comédie", "", " "})
        c.Ajouter(QString::fromUtf8(g));
    EXPECT_EQ(libelles(c.Resultat(false)),
              QStringList({"Drame=4", "Comédie=2", "(undefined)=2", "Drame, Comédie=1"}));
    EXPECT_EQ(c.Total(), 9);
}

TEST(CompteurCategories, OrdreDesLibellesPourLesTypesQuiLePermettent) {
    // With tri set, years and ratings run from the highest label down; padding ratings to two
    // digits makes text order agree with numeric order.
    const struct {
        const char* cle;
        QStringList valeurs;
        bool tri;
        QStringList attendu;
    } cas[] = {
        {"Année", {"1987", "1987", "2005", "1999"}, true, {"2005=1", "1999=1", "1987=2"}},
        {"Année", {"1987", "1987", "2005", "1999"}, false, {"1987=2", "2005=1", "1999=1"}},
        {"Note", {"0", "5", "10", "5"}, true, {"10=1", "05=2", "00=1"}},
        // Not a type ranked by label: the option changes nothing.
        {"Genre", {"A", "B", "B"}, true, {"B=2", "A=1"}},
        // Brackets keep their place, from the shortest up, empty ones included.
        {"Durée",
         {"95", "95"},
         true,
         {"Less than 30mn=0", ">= 30mn and < 60mn=0", ">= 60mn and < 90mn=0", ">= 90mn and < 120mn=2",
          ">= 120mn and < 150mn=0", "More than 150mn=0"}},
    };
    for (const auto& c : cas) {
        CompteurCategories k = compteur(c.cle);
        for (const QString& v : c.valeurs)
            k.Ajouter(v);
        EXPECT_EQ(libelles(k.Resultat(c.tri)), c.attendu) << c.cle;
    }
}

TEST(CompteurCategories, RienDeCompteRienAMontrer) {
    // The duration type lists its empty brackets once a film is counted, but with none at all it
    // gives no entry either.
    for (const char* cle : {"Genre", "Durée", "Tranche de prix de la sortie"}) {
        const ResultatCategories r = compteur(cle).Resultat(false);
        EXPECT_EQ(r.nombreElement, 0) << cle;
        EXPECT_TRUE(r.entrees.isEmpty()) << cle;
    }
    // A key that names no type counts every film as undefined.
    CompteurCategories inconnu(std::nullopt, QString());
    inconnu.Ajouter(QStringLiteral("x"));
    EXPECT_EQ(libelles(inconnu.Resultat(false)), QStringList{"(undefined)=1"});
}

TEST(EtatGraphique, LegendeEnPourcentsOuEnValeurs) {
    EtatGraphique etat;
    etat.Publier(compter({10, 6, 4}));
    EXPECT_EQ(etat.LignesLegende(true), QStringList({"C0 (50.0%)", "C1 (30.0%)", "C2 (20.0%)"}));
    EXPECT_EQ(etat.LignesLegende(false), QStringList({"C0 (10)", "C1 (6)", "C2 (4)"}));
    // One film of three: the share is kept whole and only shown to a tenth.
    etat.Publier(compter({1, 2}));
    // C1 ranks first with two films, so slot 1 holds C0 and its third.
    EXPECT_NEAR(etat.pourcentage[1], 100.0 / 3, 1e-12);
    EXPECT_EQ(etat.LignesLegende(true), QStringList({"C1 (66.7%)", "C0 (33.3%)"}));
}

// Lengths in UTF-16 units; a character outside the BMP across the cut is never halved.
TEST(EtatGraphique, LibellesLongsCoupesATrenteUneSeuleFois) {
    const QString x29(29, u'x');
    // After 29 letters the pair takes units 30 and 31, so a cut at 30 would split it; the whole
    // pair stays, 31 units before the dots. After 28 letters it ends exactly at unit 30.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xAC"); // U+1F3AC, two units
    const struct {
        QString libelle;
        QString affiche;
    } cas[] = {
        {QString(30, u'x'), QString(30, u'x')},
        {QString(31, u'x'), QString(30, u'x') + QStringLiteral("...")},
        {QString(45, u'x'), QString(30, u'x') + QStringLiteral("...")},
        {x29 + emoji, x29 + emoji + QStringLiteral("...")},
        {x29 + emoji + QStringLiteral("yz"), x29 + emoji + QStringLiteral("...")},
        {QString(28, u'x') + emoji + u'y', QString(28, u'x') + emoji + QStringLiteral("...")},
        // One line: a line break or a tab of the stored text shows as a space.
        {QStringLiteral("Line1\nLine2\r\nLine3\t!"), QStringLiteral("Line1 Line2  Line3 !")},
    };
    for (const auto& c : cas) {
        EtatGraphique etat;
        CompteurCategories k = compteur("Genre");
        k.Ajouter(c.libelle);
        etat.Publier(k.Resultat(false));
        const QString une = etat.LignesLegende(true).first();
        EXPECT_EQ(etat.legende[0], c.affiche) << c.libelle.toStdString();
        // Half a surrogate pair left by the cut would make the line invalid UTF-16.
        EXPECT_TRUE(une.isValidUtf16()) << une.toStdString();
        EXPECT_EQ(etat.LignesLegende(false).first().section(u' ', 0, 0), une.section(u' ', 0, 0));
        EXPECT_EQ(etat.legende[0], c.affiche) << "cut again";
    }
}

TEST(EtatGraphique, UnComptePlusPetitLaisseLesAutresEmplacements) {
    EtatGraphique etat;
    etat.Publier(compter(QList<int>(11, 1)));
    etat.Publier(compter({3, 2, 1}));
    // Slots past Utilises() can hold an older count, so code that walks legende directly must stop
    // there.
    EXPECT_EQ(etat.Utilises(), 3);
    EXPECT_EQ(etat.LignesLegende(false).size(), 3);
    EXPECT_EQ(etat.legende[5], QStringLiteral("C5")); // left from the first count, never read
    EXPECT_TRUE(etat.legende[11].isEmpty());
}

TEST(EtatGraphique, CouleursDesTranches) {
    // These three colours lie on one ramp: each index takes 15 from red and 10 from green and
    // blue, so index 5 gives 255 - 75 = 180.
    EXPECT_EQ(CouleurTranche(0), QColor(255, 245, 235));
    EXPECT_EQ(CouleurTranche(5), QColor(180, 195, 185));
    EXPECT_EQ(CouleurTranche(10), QColor(105, 145, 135));
}

/*
 * Checks the tables and rules behind the print options on plain values, with no database or
 * device. Sort fields and templates are compared by position and exact text, so reordering or
 * relabelling an entry fails here. The remaining cases cover which controls a selection enables
 * and which headings RassemblementImpression derives from an OptionsImpression.
 */
#include "impression/ModelesImpression.h"

#include "impression/ContenuImpression.h"

#include <gtest/gtest.h>

using namespace ModelesImpression;

TEST(ModelesImpression, SortFieldsInLabelOrder) {
    QStringList libelles;
    QStringList champs;
    for (const ChampTri& c : ChampsTri()) {
        libelles << c.libelle;
        champs << c.champ;
    }
    // An apostrophe sorts before the letters, which puts the three 'In' labels first.
    EXPECT_EQ(libelles, (QStringList{"'In' : Date", "'In' : Source", "'In' : Type", "Actors", "Countries",
                                     "Directors", "Edition", "Genre", "ID", "Medias", "Note",
                                     "Original title", "Reference", "Region", "Runtime", "Title", "Year"}));
    // Label and field share an index: "Title" is sixteenth of the seventeen labels, so TitreVF is
    // at 15.
    EXPECT_EQ(champs.indexOf("TitreVF"), 15);
    EXPECT_EQ(champs.indexOf("Genre"), 7);
}

TEST(ModelesImpression, TemplatesAddUpAndLabels) {
    ASSERT_EQ(Modeles().size(), 6);
    for (const Modele& m : Modeles()) {
        int somme = 0;
        for (const Colonne& c : m.colonnes)
            somme += c.pourcentage;
        EXPECT_EQ(somme, 100) << m.nom.toStdString();
    }
    EXPECT_EQ(Modeles()[0].Libelle(), "Title-Genre-Runtime-Medias");
    EXPECT_EQ(Modeles()[1].Libelle(), "Title-Genre");
    // The lookup goes by nom, not by Libelle(). Comparing addresses also requires Modeles() to
    // hand out the same list on every call.
    EXPECT_EQ(ModeleNomme("Titre VF - Genre"), &Modeles()[1]);
    EXPECT_EQ(ModeleNomme("Title-Genre"), nullptr);
}

TEST(ModelesImpression, SelectionEnablesItsControls) {
    struct Cas {
        Selection s;
        bool modele;
        Activation attendue;
    };
    const Activation rien{};
    // For the first three selections, a template swaps the fourth and fifth flags and leaves the
    // others alone. The three loan selections give a default Activation with or without a
    // template.
    const Cas cas[] = {
        {Selection::Liste, true, {false, false, true, true, false, true}},
        {Selection::Liste, false, {false, false, true, false, true, true}},
        {Selection::Recherche, true, {true, false, true, true, false, true}},
        {Selection::Recherche, false, {true, false, true, false, true, true}},
        {Selection::DepuisLe, true, {false, true, true, true, false, true}},
        {Selection::DepuisLe, false, {false, true, true, false, true, true}},
        {Selection::Emprunteurs, true, rien},
        {Selection::Emprunteurs, false, rien},
        {Selection::FilmsEmpruntes, true, rien},
        {Selection::FilmsEmpruntes, false, rien},
        {Selection::PretsEnCours, true, rien},
        {Selection::PretsEnCours, false, rien},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ActivationPour(c.s, c.modele), c.attendue) << int(c.s) << ' ' << c.modele;
}

TEST(ModelesImpression, SortBufferHeadings) {
    struct Cas {
        QString tri1, tri2;
        QStringList entetes;
    };
    // ID comes first, then tri1, then tri2 unless it repeats tri1, then TitreVF unless a sort
    // already holds it. An empty tri2 still takes a column: "Genre" and "" give ID, Genre, "",
    // TitreVF.
    const Cas cas[] = {
        {"Genre", "Annee", {"ID", "Genre", "Annee", "TitreVF"}},
        {"Genre", "Genre", {"ID", "Genre", "TitreVF"}},
        {"TitreVF", "Annee", {"ID", "TitreVF", "Annee"}},
        {"Annee", "TitreVF", {"ID", "Annee", "TitreVF"}},
        {"Genre", "", {"ID", "Genre", "", "TitreVF"}},
        {"TitreVF", "", {"ID", "TitreVF", ""}},
        {"TitreVF", "TitreVF", {"ID", "TitreVF"}},
    };
    for (const Cas& c : cas) {
        OptionsImpression o;
        o.tri1 = c.tri1;
        o.tri2 = c.tri2;
        EXPECT_EQ(RassemblementImpression::Entetes(o), c.entetes)
            << c.tri1.toStdString() << c.tri2.toStdString();
    }
    // With sorting off, the selection alone changes between these checks, and it decides both the
    // columns and their order.
    OptionsImpression prets;
    prets.triActif = false;
    prets.selection = Selection::Emprunteurs;
    EXPECT_EQ(RassemblementImpression::Entetes(prets),
              (QStringList{"ID", "Emprunteur", "TitreVF", "DateEmprunt", "DateRetour"}));
    prets.selection = Selection::FilmsEmpruntes;
    EXPECT_EQ(RassemblementImpression::Entetes(prets),
              (QStringList{"ID", "TitreVF", "Emprunteur", "DateEmprunt"}));
    prets.selection = Selection::PretsEnCours;
    EXPECT_EQ(RassemblementImpression::Entetes(prets), (QStringList{"ID", "Emprunteur", "TitreVF"}));
    // A CR, an LF or a CRLF pair each count as one break; splitting the pair would leave an empty
    // name between C and D.
    EXPECT_EQ(RassemblementImpression::LigneNoms("A\rB\nC\r\nD"), "A, B, C, D");
}

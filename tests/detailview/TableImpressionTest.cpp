/*
 * Pins the table returned by lsImpression::Entrees: which keys it holds, at which positions, and
 * what form their texts take. The first 70 entries are compared with a list in name order and the
 * last twelve one by one by index, so adding, removing or moving an entry means changing this test
 * too. A loop then applies the same rules to each English text, and the French is checked last
 * through the shared helper and two direct reads.
 */
#include "detailview/lsImpression.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

// The print and cover texts: every entry, in the order of their names, and each one in French.
TEST(TableImpression, EntriesAndFrench) {
    // The names stand without their "lsImpression." prefix, which the comparison adds. Their order
    // ignores case: kCatalogue2 comes before kCD, and kEmprunteDepuisLe before kEmpruntEnCours,
    // which a plain comparison of character codes would reverse.
    const QStringList attendues{"kAfficherLaVignette",
                                "kAfficherLeGenre",
                                "kAfficherLeLogo",
                                "kAfficherLeTitreOriginal",
                                "kApercu",
                                "kAvec",
                                "kAvecLesTitres",
                                "kBluRay",
                                "kCatalogue",
                                "kCatalogue1",
                                "kCatalogue2",
                                "kCD",
                                "kCeReglageExistedeja",
                                "kCommentaireApercu",
                                "kCopie",
                                "kCroissant",
                                "kDe",
                                "kDecroissant",
                                "kDIVX",
                                "kDVD",
                                "kEditionDu",
                                "kEmprunteDepuisLe",
                                "kEmpruntEnCours",
                                "kEnregistrerUnModele",
                                "kErreurFormatImpression",
                                "kFichierReglageIncorrect",
                                "kFormats",
                                "kGras",
                                "kHauteur",
                                "kHauteurUnique",
                                "kIdemJaquette",
                                "kImpressionDe",
                                "kImpressionDUneJaquette",
                                "kInclureLesFilmsSansAffiches",
                                "kInverserLaCouleur",
                                "kInverserLeSensDuTitre",
                                "kItalique",
                                "kJaquettePrecedente",
                                "kJaquetteSuivante",
                                "kLargeur",
                                "kLesFilmsDontLaDateEstPlusGrandeQue",
                                "kLignesAffichees",
                                "kListeDesEmprunteurs",
                                "kListeDesFilmsEmpruntes",
                                "kLogo",
                                "kLxH",
                                "kModele",
                                "kNero",
                                "kPasDeRecto",
                                "kPasDeTranche",
                                "kPlancheContact",
                                "kRecto2Faces",
                                "kReglages",
                                "kSansLesTitres",
                                "kSelection",
                                "kSlim",
                                "kSouhaitezVousRemplacerLeReglage",
                                "kStandard",
                                "kTailleDeLAffiche",
                                "kTitreImpression",
                                "kTitrePersonnalisation",
                                "kTri",
                                "kTrierEtPar",
                                "kTrierPar",
                                "kUneFaceBoitier",
                                "kUneFaceClasseur",
                                "kUtiliserLaSelectionDuModeListe",
                                "kUtiliserLeResultatDeLaRecherche",
                                "kUtiliserLesColonnesDe",
                                "kVHS"};
    // Guards the list above against a slip in editing: the fixed indexes further down start at 70,
    // right where this list ends.
    ASSERT_EQ(attendues.size(), 70);

    // The two notices of the detail page, then the print dialog's empty range, the print's refused page
    // and its job given up in part, then the question before a cover larger than the page, and the progress
    // of a long print, a page too small for one row, and the detail page's print that no printer took, follow
    // the print and cover texts.
    const QList<TextEntry>& entrees = lsImpression::Entrees();
    // 70 names and 12 later texts make 82. A wrong size has to stop the test here, because the
    // checks below index the table up to 81 and would read past the end of a shorter one.
    ASSERT_EQ(entrees.size(), 82);
    for (int i = 0; i < attendues.size(); ++i)
        EXPECT_EQ(entrees[i].key, QStringLiteral("lsImpression.") + attendues[i]);
    // From here on the order is no longer that of the names: kAucunePageDansLaPlage comes after
    // kInformationsIllisibles. A text inserted among these shifts the index of those behind it,
    // while one added at the end changes only the size and needs a line of its own.
    EXPECT_EQ(entrees[70].key, QStringLiteral("lsImpression.kFilmIllisible"));
    EXPECT_EQ(entrees[71].key, QStringLiteral("lsImpression.kInformationsIllisibles"));
    EXPECT_EQ(entrees[72].key, QStringLiteral("lsImpression.kAucunePageDansLaPlage"));
    EXPECT_EQ(entrees[73].key, QStringLiteral("lsImpression.kNouvellePageRefusee"));
    EXPECT_EQ(entrees[74].key, QStringLiteral("lsImpression.kImpressionEnPartie"));
    EXPECT_EQ(entrees[75].key, QStringLiteral("lsImpression.kJaquettePlusGrandeQueLaPage"));
    EXPECT_EQ(entrees[76].key, QStringLiteral("lsImpression.kImprimerLaJaquetteQuandMeme"));
    EXPECT_EQ(entrees[77].key, QStringLiteral("lsImpression.kImprimerQuandMeme"));
    EXPECT_EQ(entrees[78].key, QStringLiteral("lsImpression.kImpressionEnCours"));
    EXPECT_EQ(entrees[79].key, QStringLiteral("lsImpression.kPageTropPetite"));
    EXPECT_EQ(entrees[80].key, QStringLiteral("lsImpression.kImpressionEchouee"));
    EXPECT_EQ(entrees[81].key, QStringLiteral("lsImpression.kImpressionSansImprimante"));

    // The trace adds the key to a failure's message, since the checks in the loop would not
    // otherwise tell which entry failed.
    for (const TextEntry& e : entrees) {
        SCOPED_TRACE(e.key.toStdString());
        EXPECT_FALSE(e.english.isEmpty());
        // Equal to its trimmed form means no white space at either end, so a text that needs a
        // space around it must get it where it is used.
        EXPECT_EQ(e.english, e.english.trimmed());
        EXPECT_FALSE(e.english.contains(u'\t') || e.english.contains(u'\r'));
        // Comparing the two booleans tests both directions: kCommentaireApercu must contain a line
        // break, and the other texts must not. A new text on two lines would need its key allowed
        // here.
        EXPECT_EQ(e.english.contains(u'\n'), e.key.endsWith(QStringLiteral("kCommentaireApercu")));
    }
    // The loop only shows that a break is present; this counts it, so the comment stays on exactly
    // two lines. Called without a language, these functions are expected to give the English text.
    EXPECT_EQ(lsImpression::kCommentaireApercu().count(u'\n'), 1);
    // The text is not the key's spelling: the name has DIVX, the displayed word a small i.
    EXPECT_EQ(lsImpression::kDIVX(), QStringLiteral("DiVX"));
    EXPECT_EQ(lsImpression::kPasDeTranche(), QStringLiteral("(No side)"));
    EXPECT_EQ(lsImpression::kEmprunteDepuisLe(), QStringLiteral("lend since"));

    // The whole table goes to the helper, the twelve later texts included, so a new entry is
    // submitted to the same check without a change here.
    testsupport::ExpectTranslated(entrees);
    // The translation has to keep the single line break of the English text, which the loop above
    // does not look at, as it reads only the English field.
    EXPECT_EQ(lsImpression::kCommentaireApercu(QStringLiteral("fr")).count(u'\n'), 1);
    EXPECT_EQ(lsImpression::kTitreImpression(QStringLiteral("fr")), QStringLiteral("Titre"));
}

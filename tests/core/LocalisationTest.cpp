/*
 * Checks that interface texts are English by default, translated when the forced language has the
 * key, and English again for a key it lacks. Text functions such as lsCommuns::kAnnuler() give the
 * text of the language in force when called, from translations shared by the whole program, so the
 * fixture forgets them after each test. The last test parses a translation file's text and needs
 * none of that state.
 */
#include "support/TestSupport.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsDBDetail.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The checks on English texts and on French translations both go through this list, so a table
// left out of it escapes both.
QList<TextEntry> toutesLesEntrees() {
    return lsCommuns::Entrees() + Commun::Entrees() + lsDBDetail::Entrees();
}

class LocalisationTest : public ::testing::Test {
protected:
    // Runs after the ForcedLanguage objects of the test body are gone, and also when an ASSERT
    // ended the body early.
    void TearDown() override { Localisation::OublierTraductions(); }
};

} // namespace

TEST_F(LocalisationTest, TablesHoldTheirEnglishTexts) {
    // An exact count: adding or removing an lsCommuns entry means changing it here.
    EXPECT_EQ(lsCommuns::Entrees().size(), 146);
    EXPECT_EQ(lsCommuns::kAnnuler(), QStringLiteral("Cancel"));
    EXPECT_EQ(lsCommuns::kLeTitreEstObligatoire(), QStringLiteral("The tiltle is required"));
    EXPECT_EQ(lsCommuns::kNomFichierIncorrect(), QStringLiteral("Filemame ‘%1’ is incorrect"));
    EXPECT_EQ(lsCommuns::kFilms(), QStringLiteral("%1 movie(s)"));
    EXPECT_EQ(Commun::kLangueInterface(), QStringLiteral("English"));
    EXPECT_EQ(lsDBDetail::kDBDetailTitreVO(), QStringLiteral("Original title"));

    const QString raz = Commun::kDateSaisieRAZ();
    EXPECT_EQ(raz.count(u'\n'), 1);
    EXPECT_FALSE(raz.contains(u'\r'));

    for (const TextEntry& e : toutesLesEntrees()) {
        SCOPED_TRACE(e.key.toStdString());
        EXPECT_FALSE(e.english.isEmpty());
        EXPECT_EQ(e.english, e.english.trimmed());
        // Lengths are in UTF-8 bytes, not characters: a curly quote counts for three.
        EXPECT_GE(e.english.toUtf8().size(), 2);
        EXPECT_LE(e.english.toUtf8().size(), 71);
    }
    EXPECT_TRUE(Commun::LangueAnglaise());
    EXPECT_FALSE(Commun::LangueFrancaise());
}

TEST_F(LocalisationTest, FrenchResourcesTranslateEveryEntryAndKeepPlaceholders) {
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_EQ(Commun::kLangueInterface(), QStringLiteral("Français"));
    EXPECT_TRUE(Commun::LangueFrancaise());
    EXPECT_FALSE(Commun::LangueAnglaise());
    EXPECT_EQ(lsCommuns::kAnnuler(), QStringLiteral("Annuler"));

    testsupport::ExpectTranslated(toutesLesEntrees());
}

TEST_F(LocalisationTest, MissingLanguageOrKeyFallsBackToEnglish) {
    {
        testsupport::ForcedLanguage ja(QStringLiteral("ja"));
        // Nothing is translated here, the language's own name included, so that name reads
        // "English" and the language test below says English.
        EXPECT_EQ(lsCommuns::kAnnuler(), QStringLiteral("Cancel"));
        EXPECT_TRUE(Commun::LangueAnglaise());
    }
    // A third language whose own name is neither word: both tests fail, each place takes its other side.
    Localisation::InstallerTraductions(QStringLiteral("tr"),
                                       {{QStringLiteral("Commun.kLangueInterface"), QStringLiteral("Türkçe")},
                                        {QStringLiteral("lsCommuns.kAnnuler"), QStringLiteral("İptal")}});
    testsupport::ForcedLanguage tr(QStringLiteral("tr"));
    EXPECT_EQ(lsCommuns::kAnnuler(), QStringLiteral("İptal"));
    // This key has no entry among those installed, so it alone falls back while kAnnuler stays
    // translated.
    EXPECT_EQ(lsCommuns::kFermer(), QStringLiteral("Close"));
    EXPECT_FALSE(Commun::LangueAnglaise());
    EXPECT_FALSE(Commun::LangueFrancaise());

    // Case plays no part in the language test.
    Localisation::InstallerTraductions(
        QStringLiteral("tr"), {{QStringLiteral("Commun.kLangueInterface"), QStringLiteral("FRANÇAIS")}});
    // The test looks at the translated name, not at the code "tr", and must fold the capital Ç as
    // well as plain letters. The new table counts at once, with the language still forced.
    EXPECT_TRUE(Commun::LangueFrancaise());
}

TEST_F(LocalisationTest, EqualEnglishTextsStaySeparateKeys) {
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_EQ(lsCommuns::kLibelleEmprunts(QStringLiteral("en")),
              lsCommuns::kPretsEnCours(QStringLiteral("en")));
    // Translations are found by key, not by English text, so entries worded alike in English can
    // still differ in French.
    EXPECT_NE(lsCommuns::kFond(), lsCommuns::kVerso());
}

TEST(TranslationFile, ParsesEntriesCommentsAndEscapes) {
    // The first equals sign splits key from text, so kA keeps "Un = deux". Both line endings are
    // taken, a backslash followed by n becomes a line break, and the line without an equals sign
    // is skipped without losing the others.
    const auto t = Localisation::LireFichierTraductions(
        QStringLiteral("lsX"), QStringLiteral("# comment\r\nkA=Un = deux\n\nkB=ligne\\nsuivante\nbroken\n"));
    EXPECT_EQ(t.size(), 2);
    EXPECT_EQ(t.value(QStringLiteral("lsX.kA")), QStringLiteral("Un = deux"));
    EXPECT_EQ(t.value(QStringLiteral("lsX.kB")), QStringLiteral("ligne\nsuivante"));
}

/*
 * Checks the loan texts in English first, then in French once that language is forced, and passes
 * both lists to the translation check.
 */
#include "support/TestSupport.h"

#include "emprunts/lsEmprunts.h"

#include <gtest/gtest.h>

TEST(TextesPrets, AnglaisEtFrancais) {
    EXPECT_EQ(lsEmprunts::kDateSaisie(), QStringLiteral("Date enter :"));
    EXPECT_EQ(TextesVoisinsEmprunts::EmpruntEnCours(), QStringLiteral("Lend"));
    EXPECT_EQ(TextesVoisinsEmprunts::Historique(), QStringLiteral("History"));

    testsupport::ExpectTranslated(lsEmprunts::Entrees() + TextesVoisinsEmprunts::Entrees());
    // In force from here on, so the English expectations must stay above it.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_EQ(lsEmprunts::kFilmsEmpruntesSelectionnes(),
              QStringLiteral("%1 film(s) prêté(s) - %2 film(s) coché(s)."));
}

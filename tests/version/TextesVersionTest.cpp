/*
 * Passes the version texts to the shared translation check, then compares one French text,
 * placeholder included, word for word.
 */
#include "support/TestSupport.h"

#include "version/lsVersion.h"

#include <gtest/gtest.h>

TEST(TextesVersion, ToutesLesEntreesOntLeurFrancais) {
    testsupport::ExpectTranslated(lsVersion::Entrees());
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_EQ(lsVersion::kVerificationImpossible(), QStringLiteral("Impossible de vérifier la version (%1)"));
}

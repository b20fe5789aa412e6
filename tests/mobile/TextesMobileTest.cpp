/*
 * Runs the joined entry lists of two text catalogues through the shared translation check, then
 * pins the help text to three lines.
 */
#include "support/TestSupport.h"

#include "mobile/TextesVoisinsMobile.h"
#include "mobile/lsMobile.h"

#include <gtest/gtest.h>

TEST(TextesMobile, ToutesLesEntreesOntLeurFrancais) {
    testsupport::ExpectTranslated(lsMobile::Entrees() + TextesVoisinsMobile::Entrees());
    EXPECT_EQ(lsMobile::kAideMobile().split(u'\n').size(), 3);
    EXPECT_TRUE(lsMobile::kAideMobile().split(u'\n').at(1).endsWith(QStringLiteral("\"Download\".")));
}

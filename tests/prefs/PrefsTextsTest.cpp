#include "prefs/MPref2Textes.h"

#include "support/TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(PrefsTextsTest, FrenchResourcesTranslateEveryEntry) {
    EXPECT_EQ(MPref2::kPrefsMarovintaDoitQuitter(), QStringLiteral("Marovinta must shutdown."));
    EXPECT_EQ(MPref2::kPrefsPbCreationMobile(), QStringLiteral("Problem creating cache/mobile folder"));
    EXPECT_EQ(MPref2::kReduireLaLargeur(), QStringLiteral("Reduce width to %1 pixels"));
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    testsupport::ExpectTranslated(MPref2::Entrees() + MPrefsListe::Entrees());
}

/*
 * Checks that each text of the two preferences tables has a French translation using the same
 * placeholders as the English one, and that two texts read in English before French is forced.
 */
#include "prefs/MPref2Textes.h"

#include "support/TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
QStringList placeholders(const QString& s) {
    QStringList found;
    auto it = QRegularExpression(QStringLiteral("%[1-4]")).globalMatch(s);
    while (it.hasNext())
        found << it.next().captured();
    // Sorted because a translation may change the order: "%2 of %1" matches "%1 of %2", while a
    // missing or repeated placeholder still shows.
    found.sort();
    return found;
}
} // namespace

TEST(PrefsTextsTest, FrenchResourcesTranslateEveryEntry) {
    EXPECT_EQ(MPref2::kPrefsMarovintaDoitQuitter(), QStringLiteral("Marovinta must shutdown."));
    EXPECT_EQ(MPref2::kPrefsPbCreationMobile(), QStringLiteral("Problem creating cache/mobile folder"));
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    for (const TextEntry& e : MPref2::Entrees() + MPrefsListe::Entrees()) {
        SCOPED_TRACE(e.key.toStdString());
        // The fallback marks a key without a translation.
        const QString traduit = Localisation::Texte(e.key, QStringLiteral("\x01missing"));
        ASSERT_NE(traduit, QStringLiteral("\x01missing"));
        EXPECT_EQ(placeholders(traduit), placeholders(e.english));
    }
}

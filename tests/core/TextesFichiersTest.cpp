#include "support/TestSupport.h"

#include "core/lsConfirmations.h"
#include "core/lsRechercheInternet.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QList<TextEntry> entrees() {
    return lsConfirmations::Entrees() + lsRechercheInternet::Entrees();
}

} // namespace

TEST(TextesReductionAffiches, EnglishAndFrenchTexts) {
    EXPECT_EQ(lsConfirmations::kMemoriserReglage(), QStringLiteral("Save this setting"));
    EXPECT_EQ(lsRechercheInternet::kMessageTailleAfficheImportante(),
              QStringLiteral("A large poster increase database size and may reduce performance."));

    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    testsupport::ExpectTranslated(entrees());
    EXPECT_EQ(lsConfirmations::kApres(), QStringLiteral("Après"));
}

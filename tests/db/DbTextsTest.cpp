#include "support/TestSupport.h"

#include "db/lsDB.h"
#include "db/lsDBErreurs.h"
#include "db/lsmrtDB.h"

#include <gtest/gtest.h>

// Every text of the database layer has its French text, with the same placeholders.
TEST(DbTexts, EveryEntryHasItsFrench) {
    testsupport::ExpectTranslated(lsDBErreurs::Entrees() + lsmrtDB::Entrees() + lsDB::Entrees());
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_TRUE(
        lsDBErreurs::kEcritureIncertaine().startsWith(QStringLiteral("Le lien avec le serveur MySQL")));
}

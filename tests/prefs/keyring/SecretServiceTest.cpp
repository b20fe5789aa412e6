/*
 * Stores the same key under two profiles, then reads it back through new store objects, so that
 * values must come from the keyring and not from the object that wrote them. The steps run in
 * order and share one service name: each block relies on what the one before left there.
 */
#include "prefs/KeychainCredentialStore.h"

#include <gtest/gtest.h>

// Runs inside run-with-keyring.sh, against a real Secret Service.
TEST(SecretServiceTest, SecretsAreKeptAndRemovedPerProfile) {
    const QString service = QStringLiteral("MarovintaTest");
    {
        KeychainCredentialStore store(service, 10000);
        // Needs a keyring with no such entry yet. A null and an empty QString compare equal, so
        // Disponible is what tells "no secret" from "no service".
        EXPECT_EQ(store.ReadSecret(QStringLiteral("Films"), QStringLiteral("database/password")), QString());
        ASSERT_TRUE(store.Disponible());
        EXPECT_EQ(store.WriteSecret(QStringLiteral("Films"), QStringLiteral("database/password"),
                                    QStringLiteral("s3cret é")),
                  CredentialStore::Result::Kept);
        // A profile name with a slash, like the key's own, must stay distinct from "Films".
        EXPECT_EQ(store.WriteSecret(QStringLiteral("Films/2"), QStringLiteral("database/password"),
                                    QStringLiteral("other")),
                  CredentialStore::Result::Kept);
    }
    {
        KeychainCredentialStore store(service, 10000);
        EXPECT_EQ(store.ReadSecret(QStringLiteral("Films"), QStringLiteral("database/password")),
                  QStringLiteral("s3cret é"));
        EXPECT_EQ(store.ReadSecret(QStringLiteral("Films/2"), QStringLiteral("database/password")),
                  QStringLiteral("other"));
        EXPECT_EQ(store.ReadSecret(QStringLiteral("Films"), QStringLiteral("publication/code_acces")),
                  QString());
        store.RemoveSecret(QStringLiteral("Films"), QStringLiteral("database/password"));
    }
    KeychainCredentialStore store(service, 10000);
    EXPECT_EQ(store.ReadSecret(QStringLiteral("Films"), QStringLiteral("database/password")), QString());
    EXPECT_EQ(store.ReadSecret(QStringLiteral("Films/2"), QStringLiteral("database/password")),
              QStringLiteral("other"));
    EXPECT_TRUE(store.Disponible());
}

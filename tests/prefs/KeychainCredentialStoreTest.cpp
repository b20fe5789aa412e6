/*
 * Checks how secrets are kept when the keyring cannot be reached, and how the in-memory store
 * treats empty values. The first test breaks the session bus address, then takes one secret
 * through read, write, read and remove, with the availability flag and the reason looked at along
 * the way. The second does the same kind of round trip on MemoryCredentialStore and checks which
 * keys count as secret.
 */
#include "prefs/KeychainCredentialStore.h"

#include <gtest/gtest.h>

// With no session bus, and so no Secret Service, a lookup gives up and counts as empty; a secret
// saved then is held for the session only, and the store tells why.
TEST(KeychainCredentialStoreTest, WithoutSecretServiceSecretsAreHeldForTheSessionOnly) {
    // The variable belongs to the whole process, so it is changed before the store is built and
    // put back at the end.
    const QByteArray avant = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/marovinta-test-bus");
    KeychainCredentialStore store(QStringLiteral("MarovintaTest"), 2000);

    EXPECT_EQ(store.ReadSecret(QStringLiteral("Films"), QStringLiteral("database/password")), QString());
    EXPECT_FALSE(store.Disponible());
    EXPECT_EQ(
        store.WriteSecret(QStringLiteral("Films"), QStringLiteral("database/password"), QStringLiteral("pw")),
        CredentialStore::Result::SessionOnly);
    EXPECT_EQ(store.ReadSecret(QStringLiteral("Films"), QStringLiteral("database/password")),
              QStringLiteral("pw"));
    // The keyring's own reason, never the secret.
    EXPECT_FALSE(store.Raison().trimmed().isEmpty());
    EXPECT_FALSE(store.Raison().contains(QStringLiteral("pw"))) << store.Raison().toStdString();
    store.RemoveSecret(QStringLiteral("Films"), QStringLiteral("database/password"));
    EXPECT_EQ(store.ReadSecret(QStringLiteral("Films"), QStringLiteral("database/password")), QString());
    qputenv("DBUS_SESSION_BUS_ADDRESS", avant);
}

TEST(MemoryCredentialStoreTest, EmptySecretRemovesTheEntry) {
    MemoryCredentialStore store;
    EXPECT_EQ(
        store.WriteSecret(QStringLiteral("A"), QStringLiteral("database/password"), QStringLiteral("x")),
        CredentialStore::Result::Kept);
    EXPECT_EQ(store.ReadSecret(QStringLiteral("A"), QStringLiteral("database/password")),
              QStringLiteral("x"));
    // The same key under another first argument finds nothing: both arguments together identify a
    // secret.
    EXPECT_EQ(store.ReadSecret(QStringLiteral("B"), QStringLiteral("database/password")), QString());
    store.WriteSecret(QStringLiteral("A"), QStringLiteral("database/password"), QString());
    // Looks at the container itself, since ReadSecret gives an empty string for a missing entry
    // and could not tell it from a stored empty one.
    EXPECT_TRUE(store.entrees.isEmpty());
    EXPECT_TRUE(CredentialStore::IsSecretKey(QStringLiteral("publication/code_acces")));
    EXPECT_FALSE(CredentialStore::IsSecretKey(QStringLiteral("database/user")));
}

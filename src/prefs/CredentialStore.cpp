/*
 * Names the secret keys and gives a map-backed store, in which each entry sits under the profile
 * and key path joined by entree, so reads, writes and removals must build the key the same way.
 */
#include "prefs/CredentialStore.h"

#include <QStringList>

namespace {
QString entree(const QString& profil, const QString& cle) {
    return profil + u'/' + cle;
}
} // namespace

const QStringList& CredentialStore::SecretKeys() {
    static const QStringList cles{
        QStringLiteral("database/password"), QStringLiteral("publication/db_password"),
        QStringLiteral("publication/ht_motdepasse"), QStringLiteral("publication/code_acces")};
    return cles;
}

bool CredentialStore::IsSecretKey(const QString& cle) {
    return SecretKeys().contains(cle, Qt::CaseInsensitive);
}

QString MemoryCredentialStore::ReadSecret(const QString& profil, const QString& cle) {
    // A missing entry gives an empty string, the default of QMap::value.
    return entrees.value(entree(profil, cle));
}

CredentialStore::Result MemoryCredentialStore::WriteSecret(const QString& profil, const QString& cle,
                                                           const QString& valeur) {
    // Tested before refuser, so clearing a secret works and returns Kept even when the store
    // refuses writes.
    if (valeur.isEmpty()) {
        entrees.remove(entree(profil, cle));
        return Result::Kept;
    }
    if (refuser)
        return Result::SessionOnly;
    entrees.insert(entree(profil, cle), valeur);
    return Result::Kept;
}

void MemoryCredentialStore::RemoveSecret(const QString& profil, const QString& cle) {
    entrees.remove(entree(profil, cle));
}

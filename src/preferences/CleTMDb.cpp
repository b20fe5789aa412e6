/*
 * Normalises and checks a typed key, and reads or writes it in the credential store under an empty
 * profile name. Enregistrer does not call Valable, so checking the key first is up to the caller.
 */
#include "preferences/CleTMDb.h"

#include <algorithm>

namespace CleTMDb {

QString Normaliser(const QString& texte) {
    return texte.trimmed().toLower();
}

bool Valable(const QString& texte) {
    const QString cle = Normaliser(texte);
    if (cle.isEmpty())
        return true;
    if (cle.size() != 32)
        return false;
    // Normaliser has already lowered the letters, so "AB" is tested as "ab".
    return std::all_of(cle.cbegin(), cle.cend(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

QString Lire(CredentialStore& secrets) {
    return secrets.ReadSecret(QString(), CredentialStore::kCleTMDb);
}

CredentialStore::Result Enregistrer(CredentialStore& secrets, const QString& texte) {
    return secrets.WriteSecret(QString(), CredentialStore::kCleTMDb, Normaliser(texte));
}

} // namespace CleTMDb

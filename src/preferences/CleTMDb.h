#pragma once

#include "prefs/CredentialStore.h"

#include <QString>

// The TMDb API key typed on the internet sources page: checked, then kept in the credential store
// (a setting of the whole program, under no profile).
namespace CleTMDb {

// The typed key without blanks around it, in lower case as TMDb gives it.
QString Normaliser(const QString& texte);
// No key at all, or 32 hexadecimal digits.
bool Valable(const QString& texte);
QString Lire(CredentialStore& secrets);
// Keeps the key (normalised); an empty one removes it. SessionOnly: no keyring could keep it.
CredentialStore::Result Enregistrer(CredentialStore& secrets, const QString& texte);

} // namespace CleTMDb

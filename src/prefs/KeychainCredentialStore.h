#pragma once

#include "prefs/CredentialStore.h"

// Secrets in the system's keyring (Secret Service) through qtkeychain. When no keyring answers, or
// it does not answer within the wait, the store counts as unavailable for the rest of the run:
// lookups give "" at once and secrets are held in memory for the session only.
class KeychainCredentialStore : public CredentialStore {
public:
    // Where no Secret Service runs, the first call fails at once with an error. The wait only bounds
    // a keyring that hangs, and leaves the user time to answer the keyring's own prompt: at its first use
    // it asks for a new keyring's password, twice.
    explicit KeychainCredentialStore(const QString& service = QStringLiteral("Marovinta"),
                                     int attenteMs = 60000);

    QString ReadSecret(const QString& profil, const QString& cle) override;
    Result WriteSecret(const QString& profil, const QString& cle, const QString& valeur) override;
    void RemoveSecret(const QString& profil, const QString& cle) override;

    bool Disponible() const { return disponible_; }
    QString Raison() const override { return raison_; }

private:
    QString service_;
    int attenteMs_;
    bool disponible_ = true;
    QString raison_;                 // why the keyring was given up
    QMap<QString, QString> session_; // values known this run (read, written or held)
};

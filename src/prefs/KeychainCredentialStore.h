#pragma once

#include "prefs/CredentialStore.h"

// Secrets in the system's keyring (Secret Service) through qtkeychain. When no keyring answers
// within the wait, the store counts as unavailable for the rest of the run: lookups give "" at once
// and secrets are held in memory for the session only.
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(const QString& service = QStringLiteral("Marovinta"),
                                     int attenteMs = 2000);

    QString ReadSecret(const QString& profil, const QString& cle) override;
    Result WriteSecret(const QString& profil, const QString& cle, const QString& valeur) override;
    void RemoveSecret(const QString& profil, const QString& cle) override;

    bool Disponible() const { return disponible_; }

private:
    QString service_;
    int attenteMs_;
    bool disponible_ = true;
    QMap<QString, QString> session_; // values known this run (read, written or held)
};

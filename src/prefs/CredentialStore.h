#pragma once

#include <QMap>
#include <QString>

// Where the secrets of the profiles live (passwords, access code): one entry per profile and key path.
class CredentialStore {
public:
    enum class Result { Kept, SessionOnly };

    virtual ~CredentialStore() = default;
    // The secret kept for the profile and key, "" when there is none or the store cannot be reached.
    virtual QString ReadSecret(const QString& profil, const QString& cle) = 0;
    // Keeps a secret; an empty one removes the entry. SessionOnly: the store could not keep it, it is
    // held in memory for this run only.
    virtual Result WriteSecret(const QString& profil, const QString& cle, const QString& valeur) = 0;
    virtual void RemoveSecret(const QString& profil, const QString& cle) = 0;
    // Why the store could not keep a secret (its own words, or that it did not answer in time); empty
    // when it kept them all. Never holds a secret.
    virtual QString Raison() const { return {}; }

    // The four secret key paths of a profile.
    static const QStringList& SecretKeys();
    // Where the TMDb API key is kept, under no profile.
    static inline const QString kCleTMDb = QStringLiteral("internet/tmdb_api_key");
    static bool IsSecretKey(const QString& cle);
};

// A store in memory, for the tests; `refuser` makes every write session-only, for `raison`.
class MemoryCredentialStore : public CredentialStore {
public:
    QString ReadSecret(const QString& profil, const QString& cle) override;
    Result WriteSecret(const QString& profil, const QString& cle, const QString& valeur) override;
    void RemoveSecret(const QString& profil, const QString& cle) override;
    QString Raison() const override { return refuser ? raison : QString(); }

    QMap<QString, QString> entrees; // key: profile + "/" + key path
    bool refuser = false;
    QString raison;
};

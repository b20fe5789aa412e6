#pragma once

#include <QMap>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QVariant>
#include <functional>

// The values of one profile, or the global values: key path ("database/type") to value. A value is
// text, Boolean or 64-bit integer; an invalid QVariant is "no value" and reads as "", false or 0.
// Keys are matched without regard to letter case.
class PrefValues {
public:
    QVariant value(const QString& cle) const { return valeurs_.value(cle.toCaseFolded()); }
    bool contains(const QString& cle) const { return valeurs_.contains(cle.toCaseFolded()); }
    void set(const QString& cle, const QVariant& valeur) { valeurs_.insert(cle.toCaseFolded(), valeur); }
    void remove(const QString& cle) { valeurs_.remove(cle.toCaseFolded()); }
    qsizetype size() const { return valeurs_.size(); }
    bool operator==(const PrefValues& autre) const { return valeurs_ == autre.valeurs_; }

private:
    QMap<QString, QVariant> valeurs_;
};

// The preferences folder tree: absolute paths, empty while a folder has not been located.
struct PrefsFolders {
    QString preference;
    QString temp;
    QString cache;
    QString mobile;
    QString script;
    QString jaquette;
    QString theme;
    QString recherche;
    QString database;
};

// The in-memory preferences: global values, one set of values per profile, the folder tree and the
// process-wide flags. Profile names are matched without regard to letter case; the empty profile
// name given to the value operations means the active profile, the one "profil_defaut" names.
class PreferencesStore {
public:
    // Global values.
    QVariant GetGlobalValue(const QString& cle) const { return general_.value(cle); }
    void SetGlobalValue(const QString& cle, const QVariant& valeur) { general_.set(cle, valeur); }
    const PrefValues& Globals() const { return general_; }
    void ClearGlobals() { general_ = PrefValues(); }

    // Profile values; the empty profile name means the active profile.
    QVariant GetProfilValue(const QString& cle, const QString& profil = QString()) const;
    // Stores nothing when the profile does not exist.
    void SetProfilValue(const QString& cle, const QVariant& valeur, const QString& profil = QString());

    QStringList GetProfilList() const; // sorted, letter case ignored
    bool ProfilExists(const QString& nom) const { return profils_.contains(nom.toCaseFolded()); }
    // False (and nothing changed) when `ancien` is missing, or `nouveau` is taken by another profile
    // or is the profile's own name as it stands; a change of letter case alone is a rename.
    bool RenameProfil(const QString& ancien, const QString& nouveau);

    // The active profile's table prefix followed by `table`.
    QString GetTable(const QString& table) const;
    // UTF-8 for an SQLite profile ("LocalSQL"), Latin-1 otherwise.
    QStringConverter::Encoding GetDBEncoding(const QString& profil = QString()) const;
    // True when both profiles designate the same database.
    bool CompareDBProfil(const QString& a, const QString& b) const;

    // Whole profiles, its secrets read first unless `avecSecrets` is false; nullptr when missing.
    const PrefValues* Profil(const QString& nom, bool avecSecrets = true) const;
    // Files `valeurs` under `nom`, replacing a profile of the same name. With `secretsAttendus`, the
    // secrets that `valeurs` leaves empty are read through the reader below the first time one of
    // the profile's secrets, or the whole profile, is asked for.
    void PutProfil(const QString& nom, const PrefValues& valeurs, bool secretsAttendus = false);
    // A profile's values as read: the values, and whether its secrets are still to be read (as PutProfil).
    struct ProfilLu {
        PrefValues valeurs;
        bool secretsAttendus = false;
    };
    using LectureProfil = std::function<ProfilLu()>;
    // Files a profile whose values `lecture` gives the first time any of them is asked for; its name
    // alone is known until then.
    void PutProfilDiffere(const QString& nom, LectureProfil lecture);
    // Whether the profile still waits for its secrets to be read.
    bool SecretsAttendus(const QString& nom) const;
    // The profile's empty secrets are read through the reader when next asked for, as after a read.
    void AttendreSecrets(const QString& nom, bool attendus = true);
    // Whether the credential store is known to hold `valeur` for the profile's secret `cle`: it was read
    // from there, or written there (NoterSecret), since the profile was filed or renamed.
    bool SecretInchange(const QString& nom, const QString& cle, const QString& valeur) const;
    // The credential store now holds `valeur` for the profile's secret `cle`.
    void NoterSecret(const QString& nom, const QString& cle, const QString& valeur);
    // The secret is no longer known to be in the credential store (its write was taken back).
    void OublierSecret(const QString& nom, const QString& cle);

    // Reads one secret (profile name, key path) from the credential store.
    using LecteurSecrets = std::function<QString(const QString& profil, const QString& cle)>;
    void SetLecteurSecrets(LecteurSecrets lecteur) { lecteurSecrets_ = std::move(lecteur); }
    bool RemoveProfil(const QString& nom);
    void ClearProfils() { profils_.clear(); }

    // Folder tree and flags.
    PrefsFolders dossiers;
    bool modeLocal = false;
    bool preferencesIncorrectes = false;
    bool AssistantConfigurationOK = false;
    bool AssistantAjouterFilm = false;

private:
    struct Profil_ {
        QString nom;
        PrefValues valeurs;
        bool secretsAttendus = false;
        LectureProfil lecture; // set while the values are not read yet
        // The secrets as the credential store holds them, by key path, where known.
        QMap<QString, QString> secretsStockes;
    };
    const Profil_* resoudre(const QString& profil) const;
    // Reads the profile's values when they are not read yet.
    static void charger(Profil_& p);
    // Reads the profile's secrets when it still waits for them.
    void lireSecrets(const Profil_& p) const;

    PrefValues general_;
    // Mutable: the secrets are read on the first look at them.
    mutable QMap<QString, Profil_> profils_; // key: folded name
    LecteurSecrets lecteurSecrets_;
};

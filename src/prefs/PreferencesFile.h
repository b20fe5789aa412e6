#pragma once

#include "prefs/CredentialStore.h"
#include "prefs/PreferencesStore.h"
#include "prefs/SupportFile.h"

#include <QMap>

// Reads and writes "Marovinta_Preferences.xml" in the preferences folder: the global values, the
// internet-source settings and one "profil" element per profile. The secrets of the profiles go to
// the credential store; the file keeps their elements empty. Reading takes no secret: the store reads
// a profile's secrets from the credential store when one of them is first asked for.
class PreferencesFile {
public:
    static constexpr const char* kNomFichier = "Marovinta_Preferences.xml";
    // A file past this is refused as a damaged one: 3,000 profiles take 6.5 MiB.
    static constexpr qint64 kTailleMax = 16 * 1024 * 1024;

    // Notices go to `information`; without one, to `rapport` under the title "Information".
    PreferencesFile(PreferencesStore& store, CredentialStore& secrets, SupportFile::RapportErreur rapport,
                    QString version = SupportFile::VersionText(),
                    SupportFile::RapportInformation information = {});

    // Empties the profiles and refills the store from the file; every missing value gets its
    // default. False when the file is missing, unreadable or not a preferences file.
    bool PreferencesRead();
    // Writes the whole store. On failure the previous file stays, one line goes to the system log
    // and false is returned. A file that could not be read is kept as ".bak" first, and the user told.
    // Another copy of the program may share the folder: the profiles its writes added since this one
    // last read or wrote the file are kept as the file has them, after the store's own; a secret goes
    // to the credential store only when this copy changed it since it read it there.
    bool PreferencesWrite();
    // Why the last read refused the file, when it says more than that it could not be read (a file past its
    // cap, LectureBornee::TexteTropGrand); empty otherwise.
    QString PourquoiIllisible() const { return pourquoiIllisible_; }

    QString Chemin() const;

private:
    bool lire(const QString& chemin);
    // The profiles of the file on disk that this copy never read, wrote or deleted, in file order.
    QList<std::pair<QString, PrefValues>> profilsAjoutesAilleurs(const QString& chemin) const;
    static QStringList cheminsGlobaux();
    // What a write did under names the file did not hold: each (profile, key) kept, and the profiles whose
    // empty secrets it left to be read from the credential store.
    struct SecretsNouveaux {
        QList<std::pair<QString, QString>> ecrits;
        QStringList attendus;
    };
    // Keeps the secrets of the profiles `noms` whose names are not among `anciens` (the names last read or
    // written) before the file is written, the others' and those of the profiles another copy added after it.
    // True when the credential store kept one of them for this session only.
    bool ecrireSecrets(const QStringList& noms, const QList<std::pair<QString, PrefValues>>& ailleurs,
                       const QMap<QString, QString>& anciens, SecretsNouveaux& nouveaux, bool avantLeFichier);

    PreferencesStore& store_;
    CredentialStore& secrets_;
    SupportFile::RapportErreur rapport_;
    SupportFile::RapportInformation information_;
    QString version_;
    bool fichierIllisible_ = false; // the last read found a file it could not parse
    QString pourquoiIllisible_;     // why, when the file was past its cap
    bool secretsAvertis_ = false;   // the user was told that secrets are kept for this session only
    // Profiles of the file as last read, or of the store as last written, by folded name.
    QMap<QString, QString> nomsEnregistres_;
};

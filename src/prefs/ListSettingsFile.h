#pragma once

#include "prefs/LimitesListe.h"
#include "prefs/ListSettingsStore.h"
#include "prefs/SupportFile.h"

#include <QSet>

class mrtXML;

// Reads and writes "Marovinta_ModeListe.xml" in the preferences folder: every list-column setting
// and the name of the default setting.
class ListSettingsFile {
public:
    static constexpr const char* kNomFichier = "Marovinta_ModeListe.xml";
    // A file past this is refused as a damaged one: a thousand settings of every column take 3 MiB.
    static constexpr qint64 kTailleMax = 4 * 1024 * 1024;
    // More columns than a film has fields: a count beyond this in a damaged file is cut down to it.
    static constexpr qint64 kMaxColonnes = LimitesListe::kMaxColonnes;

    ListSettingsFile(ListSettingsStore& store, QString dossierPreferences, SupportFile::RapportErreur rapport,
                     QString version = SupportFile::VersionText());

    // Empties the settings and loads the file. False when it is missing, unreadable or damaged. Values
    // out of their range are brought within it (LimitesListe); columns without a name (no element, an
    // empty name) are dropped with their widths. A name given twice keeps both columns, and a name that
    // no field has shows as an empty column.
    bool PrefsListeRead();
    // Writes the whole store. On failure the previous file stays, one line goes to the system log and
    // false is returned. A file that could not be read is kept as ".bak" first, and the user told.
    // Another copy of the program may share the folder: the settings its writes added since this one
    // last read or wrote the file are kept as the file has them, after the store's own.
    bool PrefsListeWrite();

    QString Chemin() const;

private:
    // The settings of an open file, in file order; throws on a misused query.
    static QList<ListSettingsStore::Setting> reglages(const mrtXML& xml);
    // The settings of the file on disk that this copy never read, wrote or deleted.
    QList<ListSettingsStore::Setting> ajoutesAilleurs() const;

    ListSettingsStore& store_;
    QString dossier_;
    SupportFile::RapportErreur rapport_;
    QString version_;
    bool fichierIllisible_ = false;
    QString pourquoiIllisible_; // why, when the file was past its cap
    QSet<QString> nomsConnus_;  // settings of the file as last read, or of the store as last written
};

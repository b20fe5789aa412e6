#pragma once

#include "mainwindow/PositionsFenetres.h"
#include "prefs/SupportFile.h"

#include <QRect>
#include <QString>

// The window positions file "Marovinta_Fenetres.xml" of the preferences folder.
class FichierPositions {
public:
    static constexpr const char* kNomFichier = "Marovinta_Fenetres.xml";
    // A file past this is refused as a damaged one: the program writes under 2 KiB.
    static constexpr qint64 kTailleMax = 1024 * 1024;

    FichierPositions(QString dossierPreferences, SupportFile::RapportErreur rapport);

    // Resets the values the file keeps to their defaults, reads the file when there is one and brings what
    // it read within reason (PositionsFenetres::Verifier; a splitter out of range keeps the value it had
    // before reading, so nothing worse than what was read is written back). The list splitters, the
    // column widths and the current film keep the values they had; the current film becomes -1 when the
    // file is read. An unreadable file is copied aside (and the user told) so that the next write does not
    // lose it.
    void Lire(PositionsFenetres& positions, const QRect& disponible);
    // The same over several screens' available areas, the main screen's first.
    void Lire(PositionsFenetres& positions, const QList<QRect>& zones);

    // Writes the whole file; false (a line in the system log, and the error shown) when it could not be
    // saved: the old file then stays.
    bool Ecrire(const PositionsFenetres& positions, const QString& version);

    QString Chemin() const;

private:
    QString dossier_;
    SupportFile::RapportErreur rapport_;
    bool ecritureInterdite_ = false;
};

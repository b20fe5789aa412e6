#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

class QIODevice;

// One line of a trace list: its text and its level (1 blue, 2 red, any other normal).
struct TraceLigne {
    QString texte;
    int niveau = 0;
};

// The text forms of a trace list's log: names, stamps and the HTML, text and clipboard exports.
namespace TraceExport {

// The platform's end-of-line sequence.
inline const QString kFinDeLigne = QStringLiteral("\n");

// "YYYY-MM-DD HH:MM:SS", the stamp of a dated line.
QString TexteDate(const QDateTime& moment);

// The application's name from its executable's display name: every ".exe" removed.
QString NomApplication(const QString& displayName);

// "Log", name and the stamp (":" written "-"), separated by " - " ("-" alone for the HTML export,
// whose spaces then become "_"). An empty name is left out with its separator.
QString NomJournal(const QString& format, const QString& name, const QDateTime& moment);

// Colour of a level in the exports: 2 red, 1 blue, any other black.
QColor CouleurNiveau(int niveau);
QString CouleurHTML(int niveau);

// The clipboard text: the log name, then every line, each followed by the end of line.
QString TextePressePapiers(const QString& nomJournal, const QList<TraceLigne>& lignes);

// An XHTML 1.0 Transitional page in UTF-8; texts are escaped. False when writing failed.
bool EcrireHTML(QIODevice& sortie, const QString& nomJournal, const QList<TraceLigne>& lignes);

// The lines as UTF-8 text, no heading. False when writing failed.
bool EcrireTXT(QIODevice& sortie, const QList<TraceLigne>& lignes);

} // namespace TraceExport

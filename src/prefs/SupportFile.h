#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class mrtXML;

// What the support-file readers and writers share.
namespace SupportFile {

// Shows the program's error dialog: code (0 for none), title, detail. The application passes the
// error dialog; tests record the calls.
using RapportErreur = std::function<void(qint64 code, const QString& titre, const QString& detail)>;
// Shows a notice (title, detail) as information, not as an error.
using RapportInformation = std::function<void(const QString& titre, const QString& detail)>;

// The "version" element: the short version, and ".n" for a build of stage 2 (beta).
QString VersionText(const QString& versionCourte, int stage, int nonRelease);
// This build's version text.
QString VersionText();

// Copies `source` into `cible` by blocks, whole or not at all, with its permissions. False when it could not:
// `enEchec` then names the file that failed (`source` not read, or `cible` not written) and `cause` says why.
bool CopyFile(const QString& source, const QString& cible, QString* enEchec = nullptr,
              QString* cause = nullptr);

// Copies an unreadable file beside itself before it is replaced: "<name>.bak", or "<name>.<n>.bak"
// when that is taken. Returns the copy's path, or "" when no copy could be made (`enEchec` and `cause` as
// for CopyFile).
QString KeepCopy(const QString& fichier, QString* enEchec = nullptr, QString* cause = nullptr);

// Whether the XML file reads now (a file that did not may have been put right since).
bool Lisible(const QString& fichier, qint64 tailleMax);
// Why `xml` could not open `fichier`, as a sentence (empty when it does not say).
QString PourquoiIllisible(const mrtXML& xml, const QString& fichier);

// Keeps a copy of the unreadable `fichier` and tells the user where it is, and why it was not read when
// `pourquoi` says it (PourquoiIllisible); an empty file needs none. When no
// copy can be made, logs `journal`, shows the write error ("Error writing file": `detailEchec`, a sentence,
// then that the file was to be copied aside, and which file failed and why) and returns false: the file
// must then not be replaced.
bool KeepUnreadable(const QString& fichier, const QString& journal, const RapportErreur& rapport,
                    const QString& detailEchec, const QString& pourquoi = QString());

// The system-log line of a failed write of `fichier`: "Erreur à l'écriture de <name>".
QString JournalEcriture(const QString& fichier);

// Writes the built `xml` over `fichier`. When the last read could not parse that file (`illisible`), it
// is kept first (KeepUnreadable; an empty file needs no copy); without a copy nothing is written. A
// failed write leaves the old file, logs the journal line with the error code and shows the error
// ("Error writing file", `detailEchec`, the file and the cause). False on either failure; on success
// `illisible` is cleared. `pourquoi` is why the last read refused the file, when it says more than that it
// could not be read.
// `tailleMax` is the cap the file is read with.
bool WriteOver(mrtXML& xml, const QString& fichier, qint64 tailleMax, bool& illisible,
               const RapportErreur& rapport, const QString& detailEchec, const QString& pourquoi = QString());

// A number's decimal text: integers and whole floating-point numbers without a fraction, texts as they
// stand ("3306" held as text or as 3306.0 gives 3306).
QString NumberText(const QVariant& valeur);

} // namespace SupportFile

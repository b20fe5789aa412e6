#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

class QFile;

// A file read whole only when it holds no more than a cap: the size is looked at before anything is
// read, and no more than one byte past the cap is read, so a file that grows meanwhile is refused too.
namespace LectureBornee {

struct Lecture {
    QByteArray octets;                                    // the whole file when it was read
    QFileDevice::FileError erreur = QFileDevice::NoError; // the file could not be opened or read
    bool tropGrand = false;                               // the file holds more than the cap
    qint64 tailleMax = 0;                                 // the cap, when the file was past it
    QString raison;                                       // the system's words, or the cap passed
    bool Lu() const { return erreur == QFileDevice::NoError && !tropGrand; }
};

// The bytes of `chemin` when it holds at most `tailleMax` bytes. A path that is no regular file (a named
// pipe, a device) is not opened: the read fails at once.
Lecture Lire(const QString& chemin, qint64 tailleMax);
// Opens `f` for reading, for a reader that streams it, when it holds at most `tailleMax` bytes; the
// result then holds no bytes, and otherwise says why not.
Lecture Ouvrir(QFile& f, qint64 tailleMax);

// What the user reads of `fichier` refused for holding more than `tailleMax` bytes: that it is larger than
// the program reads, with its name and the cap, in the interface's language.
QString TexteTropGrand(const QString& fichier, qint64 tailleMax);
// Why a file is not written: it would be larger than its reader's cap `tailleMax`, so never read back.
QString CauseTropGrandPourEtreRelu(qint64 tailleMax);
// Why data handed over whole (the clipboard's) are not read: they hold more than `tailleMax` bytes.
QString CauseDonneesTropGrandes(qint64 tailleMax);
// The cap a reader of `tailleMax` bytes reads with: smaller while a TailleMaxReduite lives.
qint64 Plafond(qint64 tailleMax);

// While one lives, every cap is at most `tailleMax`: tests show a file past its cap with a few bytes.
class TailleMaxReduite {
public:
    explicit TailleMaxReduite(qint64 tailleMax);
    ~TailleMaxReduite();
    TailleMaxReduite(const TailleMaxReduite&) = delete;
    TailleMaxReduite& operator=(const TailleMaxReduite&) = delete;

private:
    qint64 avant_;
};

} // namespace LectureBornee

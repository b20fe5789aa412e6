#include "db/CopiesEnCours.h"

#include "db/SQLiteNatif.h"
#include "prefs/MPref2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace SQLiteNatif {

namespace {

constexpr qsizetype kNotesLues = 256;   // notes looked at by one start
constexpr qsizetype kTailleNote = 4096; // longest path a note holds

const QRegularExpression& formeNote() {
    static const QRegularExpression forme(QStringLiteral("^[0-9a-z]{1,13}$"));
    return forme;
}

bool toutEcrire(int fd, const QByteArray& octets) {
    qsizetype ecrits = 0;
    while (ecrits < octets.size()) {
        const ssize_t n = ::write(fd, octets.constData() + ecrits, size_t(octets.size() - ecrits));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        ecrits += n;
    }
    return true;
}

// The folder a note names; empty when its bytes are no absolute path.
QString lireNote(int fd) {
    QByteArray octets(kTailleNote + 1, Qt::Uninitialized);
    qsizetype lus = 0;
    while (lus < octets.size()) {
        const ssize_t n = ::read(fd, octets.data() + lus, size_t(octets.size() - lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {};
        if (n == 0)
            break;
        lus += n;
    }
    if (lus > kTailleNote)
        return {};
    const QString dossier = QFile::decodeName(octets.first(lus));
    for (const QChar c : dossier) {
        if (c.category() == QChar::Other_Control)
            return {};
    }
    return QDir::isAbsolutePath(dossier) ? dossier : QString();
}

} // namespace

QString DossierNotesCopies() {
    const QString preferences = MPref2::PreferencesGetPreferencesFolder();
    if (preferences.isEmpty() || !QFileInfo(preferences).isDir())
        return {};
    return preferences + QStringLiteral("/copies_en_cours");
}

NoteCopie::NoteCopie(const QString& dossier) {
    const QString notes = DossierNotesCopies();
    if (notes.isEmpty() || dossier.isEmpty())
        return;
    QDir().mkdir(notes);
    const QByteArray contenu = QFile::encodeName(QDir(dossier).absolutePath());
    for (int essai = 0; essai < 16; ++essai) {
        const QString nom = notes + u'/' + QString::number(QRandomGenerator::global()->generate64(), 36);
        const QByteArray chemin = QFile::encodeName(nom);
        const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return;
        ::flock(fd, LOCK_EX);
        // On the disk before the copy begins: the note must outlive whatever stops the program.
        if (toutEcrire(fd, contenu) && ::fsync(fd) == 0) {
            chemin_ = nom;
            verrou_ = fd;
        } else {
            ::unlink(chemin.constData());
            ::close(fd);
        }
        return;
    }
}

NoteCopie::~NoteCopie() {
    if (chemin_.isEmpty())
        return;
    ::unlink(QFile::encodeName(chemin_).constData());
    ::close(verrou_);
}

int NettoyerCopiesNotees() {
    const QString notes = DossierNotesCopies();
    if (notes.isEmpty())
        return 0;
    const QDir d(notes);
    QStringList noms = d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (noms.size() > kNotesLues)
        noms.resize(kNotesLues);
    int enleves = 0;
    for (const QString& nom : noms) {
        if (!formeNote().match(nom).hasMatch())
            continue;
        const QByteArray chemin = QFile::encodeName(d.filePath(nom));
        const int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A note that someone holds is a copy still being made.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        const QString dossier = lireNote(fd);
        const QFileInfo info(dossier);
        bool oublier = true;
        if (!dossier.isEmpty() && info.isDir()) {
            const int n = NettoyerCopiesInterrompues(dossier);
            oublier = n >= 0;
            enleves += std::max(n, 0);
        } else if (!dossier.isEmpty() && !info.exists()) {
            oublier = false;
        }
        if (oublier)
            ::unlink(chemin.constData());
        ::close(fd);
    }
    return enleves;
}

} // namespace SQLiteNatif

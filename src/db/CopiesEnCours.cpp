#include "db/CopiesEnCours.h"

#include "db/SQLiteNatif.h"
#include "prefs/MPref2.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SQLiteNatif {

namespace {

constexpr qsizetype kNotesLues = 4096;       // notes read by one start
constexpr qsizetype kDossiersNettoyes = 256; // folders cleaned by one start
constexpr qsizetype kTailleNote = 4096;      // longest path a note holds
constexpr qint64 kJoursSansDossier = 30;     // days a note of a folder that is not there is kept

const QRegularExpression& formeNote() {
    static const QRegularExpression forme(QStringLiteral("^[0-9a-z]{1,13}$"));
    return forme;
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
    // The program notes clean absolute paths: one through "." or ".." is none of its notes.
    return QDir::isAbsolutePath(dossier) && QDir::cleanPath(dossier) == dossier ? dossier : QString();
}

bool ancienne(int fd) {
    struct stat s {};
    return ::fstat(fd, &s) == 0 &&
           QDateTime::fromSecsSinceEpoch(s.st_mtime).daysTo(QDateTime::currentDateTime()) > kJoursSansDossier;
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
        if (EcrireTout(fd, contenu.constData(), contenu.size()) && ::fsync(fd) == 0) {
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

bool EcrireTout(int fd, const char* octets, qint64 taille) {
    while (taille > 0) {
        const ssize_t n = ::write(fd, octets, size_t(taille));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = 0;
            return false;
        }
        octets += n;
        taille -= n;
    }
    return true;
}

QStringList ListerCopiesPossibles(const QString& dossier) {
    // Names only: what each one is, is read without opening it.
    return QDir(dossier).entryList({QStringLiteral(".backup_*"), QStringLiteral(".marovinta_*")},
                                   QDir::Files | QDir::Hidden | QDir::System);
}

int OuvrirFichierOrdinaire(const QString& chemin) {
    const QByteArray nom = QFile::encodeName(chemin);
    struct stat s {};
    if (::lstat(nom.constData(), &s) != 0 || !S_ISREG(s.st_mode))
        return -1;
    // Not blocking and not followed should the name have been replaced since.
    const int fd = ::open(nom.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int NettoyerCopiesNotees(const QStringList& dossiers, const ListeDossier& lister) {
    // Each folder once: what its cleaning gave, by its canonical path.
    QHash<QString, int> nettoyes;
    int enleves = 0;
    const auto nettoyer = [&](const QString& dossier) -> std::optional<int> {
        const QString canonique = QFileInfo(dossier).canonicalFilePath();
        if (canonique.isEmpty() || !QFileInfo(canonique).isDir())
            return std::nullopt;
        if (const auto vu = nettoyes.constFind(canonique); vu != nettoyes.cend())
            return *vu;
        if (nettoyes.size() >= kDossiersNettoyes)
            return -1;
        const int n = NettoyerCopiesInterrompues(canonique, lister);
        enleves += std::max(n, 0);
        nettoyes.insert(canonique, n);
        return n;
    };
    for (const QString& dossier : dossiers) {
        if (!dossier.isEmpty())
            nettoyer(dossier);
    }

    const QString notes = DossierNotesCopies();
    if (notes.isEmpty())
        return enleves;
    const QDir d(notes);
    const QStringList noms =
        d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    qsizetype lues = 0;
    for (const QString& nom : noms) {
        if (!formeNote().match(nom).hasMatch())
            continue;
        const QByteArray chemin = QFile::encodeName(d.filePath(nom));
        struct stat s {};
        if (::lstat(chemin.constData(), &s) != 0)
            continue;
        // The program's notes are files: anything else of a note's name goes, unopened.
        if (!S_ISREG(s.st_mode)) {
            ::unlink(chemin.constData());
            continue;
        }
        if (lues++ == kNotesLues)
            break;
        const int fd = OuvrirFichierOrdinaire(d.filePath(nom));
        if (fd < 0)
            continue;
        // A note that someone holds is a copy still being made.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        const QString dossier = lireNote(fd);
        bool oublier = true;
        if (!dossier.isEmpty()) {
            if (const std::optional<int> n = nettoyer(dossier))
                oublier = *n >= 0;
            else if (!QFileInfo::exists(dossier))
                oublier = ancienne(fd); // a drive not plugged in, for a while
        }
        if (oublier)
            ::unlink(chemin.constData());
        ::close(fd);
    }
    return enleves;
}

} // namespace SQLiteNatif

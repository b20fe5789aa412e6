#include "db/SQLiteNatif.h"

#include "core/Commun.h"
#include "core/Corbeille.h"
#include "core/EcritureAtomique.h"
#include "core/lsCommuns.h"
#include "db/SchemaSQL.h"
#include "db/lsDBErreurs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace SQLiteNatif {

namespace {

// Guards the making of hidden copies against their cleaning, in this program.
QMutex& verrouCopies() {
    static QMutex m;
    return m;
}
int copiesOuvertes = 0; // under verrouCopies()

const QRegularExpression& formeCopieInterrompue() {
    static const QRegularExpression forme(
        QStringLiteral("^\\.(backup_.*_[0-9]{16,}|marovinta_mobile|marovinta_db_[0-9]{14,})"
                       "\\.data\\.[0-9a-z]{1,13}(-journal)?$"));
    return forme;
}

// Whether the file open on `fd` holds what a partial copy of this program holds: nothing, an SQLite
// database's header or its place still zero or, for a journal, a journal's header (still zero until the
// engine has synced it).
bool contenuDeCopie(int fd, bool journal) {
    char tete[16];
    ssize_t lus;
    do {
        lus = ::pread(fd, tete, sizeof tete, 0);
    } while (lus < 0 && errno == EINTR);
    if (lus == 0)
        return true;
    if (lus != sizeof tete)
        return false;
    static const char zeros[16] = {};
    // A copy killed midway holds the pages after the first: the engine writes the first one last.
    if (!journal)
        return std::memcmp(tete, "SQLite format 3", 16) == 0 || // with its final NUL
               std::memcmp(tete, zeros, sizeof tete) == 0;
    static const unsigned char magie[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    return std::memcmp(tete, magie, sizeof magie) == 0 || std::memcmp(tete, zeros, 12) == 0;
}

// Removes `chemin` when it is one of the program's partial copies (or its journal) whose lock nobody
// holds, a copy being made here or in another program. Only called while no copy is open here: closing
// a descriptor drops the engine's own locks on the file.
bool enleverCopie(const QString& chemin, bool journal) {
    const int fd = OuvrirFichierOrdinaire(chemin);
    if (fd < 0)
        return false;
    const QByteArray nom = QFile::encodeName(chemin);
    struct stat ouvert {};
    struct stat nomme {};
    // The name must still be the file that was looked at when it goes.
    const bool enlever = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && contenuDeCopie(fd, journal) &&
                         ::fstat(fd, &ouvert) == 0 && ::lstat(nom.constData(), &nomme) == 0 &&
                         ouvert.st_dev == nomme.st_dev && ouvert.st_ino == nomme.st_ino &&
                         ::unlink(nom.constData()) == 0;
    ::close(fd);
    return enlever;
}

// Whether anything at all lies at `chemin`, a symbolic link included.
bool occupe(const QString& chemin) {
    struct stat s {};
    return ::lstat(QFile::encodeName(chemin).constData(), &s) == 0;
}

// The journal, write-ahead log and log index that the old file of an interrupted restore left where it stood
// follow it to the Trash, or go when the Trash refuses them: beside the copy that takes its name the engine
// would play them into it. False when one stays.
bool ecarterAnnexes(const QString& cible) {
    for (const char* suffixe : {"-journal", "-wal", "-shm"}) {
        const QString annexe = cible + QLatin1String(suffixe);
        if (!occupe(annexe))
            continue;
        Commun::MoveToTrash(QFileInfo(annexe));
        if (occupe(annexe) && ::unlink(QFile::encodeName(annexe).constData()) != 0)
            return false;
    }
    return true;
}

// A restore's copy ".marovinta_db_<stamp>.data.<random>" that is whole while the profile's file it was to
// replace is missing (the restore cut after the old file went to the Trash) may hold the only copy of the
// profile's data: it takes the profile's name instead of going, once what the old file left beside it has
// followed that file. True when the copy stays, under either name.
bool finirRestauration(const QDir& dossier, const QString& nom) {
    static const QRegularExpression forme(
        QStringLiteral("^\\.(marovinta_db_[0-9]{14,}\\.data)\\.[0-9a-z]{1,13}$"));
    const QRegularExpressionMatch m = forme.match(nom);
    if (!m.hasMatch())
        return false;
    const QString copie = dossier.filePath(nom);
    const QString cible = dossier.filePath(m.captured(1));
    if (occupe(cible) || occupe(copie + QStringLiteral("-journal")))
        return false;
    const int fd = OuvrirFichierOrdinaire(copie);
    if (fd < 0)
        return false;
    const bool garder = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && BaseEntiere(copie);
    if (garder && !occupe(cible) && ecarterAnnexes(cible)) {
        struct stat ouvert {};
        struct stat nomme {};
        // QFile::rename never replaces a file that took the name meanwhile.
        if (::fstat(fd, &ouvert) == 0 && ::lstat(QFile::encodeName(copie).constData(), &nomme) == 0 &&
            ouvert.st_dev == nomme.st_dev && ouvert.st_ino == nomme.st_ino)
            QFile::rename(copie, cible);
    }
    ::close(fd);
    return garder;
}

// Why a file could not be made or written, from the system's error number: in the interface's
// language for a full disk, a file past the size limit and a folder that cannot be written, else in the
// system's words.
QString causeConnue(int systeme) {
    switch (systeme) {
    case ENOSPC:
    case EDQUOT:
        return lsDBErreurs::kCauseDisquePlein();
    case EFBIG:
        return EcritureAtomique::CauseEcritureIncomplete();
    case EACCES:
    case EPERM:
    case EROFS:
        return lsDBErreurs::kCauseDossierLectureSeule();
    default:
        return {};
    }
}

// The same from the engine's result code and the system's error number behind it.
QString causeMoteur(int rc, int systeme) {
    if ((rc & 0xff) == SQLITE_FULL)
        return lsDBErreurs::kCauseDisquePlein();
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
        return Commun::LibelleDynamique(lsDBErreurs::kCauseFichierEndommage(),
                                        QString::fromUtf8(sqlite3_errstr(rc)));
    // A journal left by a cut write that this connection may not play back is no folder's fault.
    if (rc == SQLITE_READONLY_ROLLBACK || rc == SQLITE_READONLY_RECOVERY)
        return lsDBErreurs::kCauseEcritureInachevee();
    if (rc == SQLITE_READONLY || rc == SQLITE_READONLY_DIRECTORY)
        return lsDBErreurs::kCauseDossierLectureSeule();
    if (const QString connue = CauseDossier(systeme); !connue.isEmpty())
        return connue;
    QString cause = QString::fromUtf8(sqlite3_errstr(rc));
    if (systeme != 0)
        cause += QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(systeme)) + u')';
    return cause;
}

// The engine's quick check of the database open on `h`: empty when it finds no damage, else the first
// damage it reports, on one line (its report names the database and lists every page it finds wrong).
// False when the check itself could not run, with the engine's message.
bool verifierPages(sqlite3* h, QString& dommage, QString& message) {
    QString rapport;
    qint64 code = 0;
    const bool verifie = Parcourir(
        h, QStringLiteral("PRAGMA quick_check"), {},
        [&rapport](sqlite3_stmt* st) {
            rapport = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            return rapport == u"ok";
        },
        code, message);
    dommage.clear();
    // A schema the check cannot even read is damage too.
    if (!verifie && ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB)) {
        dommage = Commun::LibelleDynamique(lsDBErreurs::kCauseFichierEndommage(), message);
        return true;
    }
    if (!verifie || rapport == u"ok")
        return verifie;
    QString premiere;
    for (const QString& ligne : rapport.split(u'\n', Qt::SkipEmptyParts)) {
        if (!ligne.startsWith(QLatin1String("*** "))) {
            premiere = ligne.trimmed();
            break;
        }
    }
    if (premiere.isEmpty())
        premiere = rapport.simplified();
    constexpr qsizetype kLongueurRapport = 160;
    if (premiere.size() > kLongueurRapport)
        premiere = premiere.left(kLongueurRapport - 1) + QChar(0x2026);
    dommage = Commun::LibelleDynamique(lsDBErreurs::kCauseFichierEndommage(), premiere);
    return true;
}

int nettoyer(const QString& dossier, const ListeDossier& lister) {
    int enleves = 0;
    const QDir d(dossier);
    const QStringList noms = lister(dossier);
    for (const QString& nom : noms) {
        if (!formeCopieInterrompue().match(nom).hasMatch())
            continue;
        const bool journal = nom.endsWith(QLatin1String("-journal"));
        const QString copie = d.filePath(journal ? nom.chopped(8) : nom);
        // A journal goes with its copy, or alone once the copy is gone.
        if (journal) {
            if (!occupe(copie) && enleverCopie(d.filePath(nom), true))
                ++enleves;
            continue;
        }
        if (finirRestauration(d, nom) || !enleverCopie(copie, false))
            continue;
        ++enleves;
        if (enleverCopie(copie + QStringLiteral("-journal"), true))
            ++enleves;
    }
    return enleves;
}

// The memory maps of the engine's database files, kept across connections: a connection that maps a
// file another connection of the program has mapped (or the last one closed) takes the same pages,
// whose page table the system has filled already, instead of faulting the whole file in again. The
// engine maps and unmaps through the calls below, which stand in for the system's: a map of the whole
// file, read-only, from the start, is taken from the file's kept map when that is long enough (the
// file is told by its device and inode, from the engine's own descriptor, so a file replaced under
// the same name gets maps of its own); any other map is the system's. A kept map holds the file's
// pages as the system has them, so every connection reads what the file holds now; the engine reads
// only within the size it found under its lock, as it does on a map of its own. When no connection
// uses a map, it stays for the next connection; only one such idle map is kept in the program.
namespace projection {

using Mmap = void* (*)(void*, size_t, int, int, int, off_t);
using Munmap = int (*)(void*, size_t);
using Mremap = void* (*)(void*, size_t, size_t, int, ...);

Mmap systemeMmap = nullptr;
Munmap systemeMunmap = nullptr;
Mremap systemeMremap = nullptr;

struct Carte {
    dev_t dev;
    ino_t ino;
    char* debut;
    size_t longueur;
    int connexions; // maps handed out and not yet given back
    bool remplacee; // a longer map of the file has taken its place
};

std::mutex& verrou() {
    static std::mutex m;
    return m;
}
std::vector<Carte>& cartes() { // under verrou()
    static std::vector<Carte> c;
    return c;
}

Carte* trouver(const void* p, bool debutSeulement) {
    for (Carte& c : cartes()) {
        const char* q = static_cast<const char*>(p);
        if (q == c.debut || (!debutSeulement && q > c.debut && q < c.debut + c.longueur))
            return &c;
    }
    return nullptr;
}

void enlever(Carte* c) {
    systemeMunmap(c->debut, c->longueur);
    cartes().erase(cartes().begin() + (c - cartes().data()));
}

// A map nobody uses any more: the file's current one stays, and only it (one idle map at most).
void liberee(Carte* c) {
    if (c->remplacee) {
        enlever(c);
        return;
    }
    const char* garde = c->debut;
    for (std::size_t i = cartes().size(); i-- > 0;) {
        Carte& autre = cartes()[i];
        if (autre.debut != garde && autre.connexions == 0)
            enlever(&autre);
    }
}

void* prendre(void* adresse, size_t longueur, int protection, int drapeaux, int fd, off_t decalage) {
    struct stat s {};
    if (adresse || decalage != 0 || protection != PROT_READ || drapeaux != MAP_SHARED || longueur == 0 ||
        ::fstat(fd, &s) != 0)
        return systemeMmap(adresse, longueur, protection, drapeaux, fd, decalage);
    const std::lock_guard l(verrou());
    Carte* actuelle = nullptr;
    for (Carte& c : cartes())
        if (c.dev == s.st_dev && c.ino == s.st_ino && !c.remplacee)
            actuelle = &c;
    if (actuelle && actuelle->longueur >= longueur) {
        ++actuelle->connexions;
        return actuelle->debut;
    }
    void* p = systemeMmap(nullptr, longueur, protection, drapeaux, fd, 0);
    if (p == MAP_FAILED)
        return p;
    if (actuelle) {
        actuelle->remplacee = true;
        if (actuelle->connexions == 0)
            enlever(actuelle);
    }
    cartes().push_back(Carte{s.st_dev, s.st_ino, static_cast<char*>(p), longueur, 1, false});
    return p;
}

int rendre(void* adresse, size_t longueur) {
    {
        const std::lock_guard l(verrou());
        if (Carte* c = trouver(adresse, false)) {
            // The engine gives back a whole map from its start; the tail of a map it shortens stays.
            if (adresse == c->debut && longueur > 0 && --c->connexions == 0)
                liberee(c);
            return 0;
        }
    }
    return systemeMunmap(adresse, longueur);
}

void* etendre(void* adresse, size_t ancienne, size_t nouvelle, int drapeaux, ...) {
    void* cible = nullptr;
    if (drapeaux & MREMAP_FIXED) {
        va_list args;
        va_start(args, drapeaux);
        cible = va_arg(args, void*);
        va_end(args);
    }
    {
        const std::lock_guard l(verrou());
        if (Carte* c = trouver(adresse, true)) {
            if (drapeaux & MREMAP_FIXED)
                return MAP_FAILED;
            if (ancienne == 0) {
                // The engine gave the whole map back just before (its size had fallen to nothing).
                if (nouvelle > c->longueur || c->remplacee)
                    return MAP_FAILED;
                ++c->connexions;
                return c->debut;
            }
            if (nouvelle <= c->longueur)
                return c->debut;
            // Only the map of a single connection may move; the engine reads the others' files
            // without a map from then on.
            if (c->connexions != 1)
                return MAP_FAILED;
            void* p = systemeMremap(c->debut, c->longueur, nouvelle, MREMAP_MAYMOVE);
            if (p != MAP_FAILED) {
                c->debut = static_cast<char*>(p);
                c->longueur = nouvelle;
            }
            return p;
        }
    }
    return (drapeaux & MREMAP_FIXED) ? systemeMremap(adresse, ancienne, nouvelle, drapeaux, cible)
                                     : systemeMremap(adresse, ancienne, nouvelle, drapeaux);
}

// Once, before any connection maps a file: the maps made before would not be kept, which is all.
void installer() {
    static std::once_flag fait;
    std::call_once(fait, [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
        if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall)
            return;
        const auto mmapOrigine = reinterpret_cast<Mmap>(vfs->xGetSystemCall(vfs, "mmap"));
        const auto munmapOrigine = reinterpret_cast<Munmap>(vfs->xGetSystemCall(vfs, "munmap"));
        const auto mremapOrigine = reinterpret_cast<Mremap>(vfs->xGetSystemCall(vfs, "mremap"));
        if (!mmapOrigine || !munmapOrigine || !mremapOrigine)
            return;
        systemeMmap = mmapOrigine;
        systemeMunmap = munmapOrigine;
        systemeMremap = mremapOrigine;
        if (vfs->xSetSystemCall(vfs, "munmap", reinterpret_cast<sqlite3_syscall_ptr>(&rendre)) != SQLITE_OK)
            return;
        if (vfs->xSetSystemCall(vfs, "mremap", reinterpret_cast<sqlite3_syscall_ptr>(&etendre)) != SQLITE_OK)
            return;
        vfs->xSetSystemCall(vfs, "mmap", reinterpret_cast<sqlite3_syscall_ptr>(&prendre));
    });
}

} // namespace projection

} // namespace

int CartesGardees() {
    const std::lock_guard l(projection::verrou());
    return int(projection::cartes().size());
}

QString CauseDossier(int systeme) {
    if (systeme == ENOENT || systeme == ENOTDIR)
        return lsDBErreurs::kCauseDossierDisparu();
    return causeConnue(systeme);
}

QString CheminTropLong(const QString& chemin) {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return {};
    // The journal's name, the longest the engine makes beside a database, adds "-journal".
    const qsizetype longueur = QFile::encodeName(QFileInfo(chemin).absoluteFilePath()).size();
    const qsizetype limite = vfs->mxPathname - qsizetype(sizeof("-journal") - 1);
    if (longueur <= limite)
        return {};
    return Commun::LibelleDynamique(lsDBErreurs::kCheminTropLong(), QString::number(longueur),
                                    QString::number(limite));
}

QString GenreAutreQueFichier(const QString& chemin) {
    struct stat s {};
    if (::stat(QFile::encodeName(chemin).constData(), &s) != 0 || S_ISREG(s.st_mode))
        return {};
    if (S_ISDIR(s.st_mode))
        return lsDBErreurs::kGenreDossier();
    if (S_ISFIFO(s.st_mode))
        return lsDBErreurs::kGenreTube();
    if (S_ISSOCK(s.st_mode))
        return lsDBErreurs::kGenreSocket();
    if (S_ISCHR(s.st_mode) || S_ISBLK(s.st_mode))
        return lsDBErreurs::kGenrePeripherique();
    return lsDBErreurs::kGenreSpecial();
}

QString CauseSysteme(int systeme) {
    const QString connue = causeConnue(systeme);
    return connue.isEmpty() ? QString::fromLocal8Bit(std::strerror(systeme)) : connue;
}

QString MessageMoteur(sqlite3* h) {
    if (!h)
        return {};
    const int primaire = sqlite3_extended_errcode(h) & 0xff;
    if (primaire == SQLITE_FULL)
        return lsDBErreurs::kCauseDisquePlein();
    if (primaire == SQLITE_IOERR || primaire == SQLITE_CANTOPEN) {
        // The system's error number as the engine kept it; past a statement's rollback, that of the
        // database file's failed write.
        int dernier = 0;
        sqlite3_file_control(h, "main", SQLITE_FCNTL_LAST_ERRNO, &dernier);
        for (const int systeme : {sqlite3_system_errno(h), dernier}) {
            if (const QString connue = CauseDossier(systeme); !connue.isEmpty())
                return connue;
        }
    }
    return QString::fromUtf8(sqlite3_errmsg(h));
}

int NettoyerCopiesInterrompues(const QString& dossier, const ListeDossier& lister) {
    QMutexLocker l(&verrouCopies());
    if (copiesOuvertes > 0)
        return -1;
    return nettoyer(dossier, lister ? lister : ListerCopiesPossibles);
}

sqlite3* Handle(const QSqlDatabase& db) {
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

void IdentifiantsStricts(const QSqlDatabase& db) {
    if (sqlite3* h = Handle(db)) {
        sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    }
}

void CacheLecture(const QSqlDatabase& db) {
    CacheLecture(Handle(db));
}

void CacheLecture(sqlite3* h) {
    if (h)
        sqlite3_exec(h, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr); // in KiB
}

void LectureProjetee(const QSqlDatabase& db) {
    LectureProjetee(Handle(db));
}

void LectureProjetee(sqlite3* h) {
    projection::installer();
    if (h)
        sqlite3_exec(h, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
}

FichierProvisoire::FichierProvisoire(const QString& destination)
    : note_(QFileInfo(destination).absolutePath()), destination_(destination) {
    const QFileInfo cible(destination);
    const QDir dossier = cible.absoluteDir();
    QMutexLocker l(&verrouCopies());
    if (copiesOuvertes == 0)
        nettoyer(dossier.absolutePath(), ListerCopiesPossibles);
    for (int essai = 0; essai < 64 && chemin_.isEmpty(); ++essai) {
        const QString nom = dossier.filePath(u'.' + cible.fileName() + u'.' +
                                             QString::number(QRandomGenerator::global()->generate(), 36));
        const int fd =
            ::open(QFile::encodeName(nom).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            chemin_ = nom;
            verrou_ = fd;
            ::flock(fd, LOCK_EX);
        } else if (errno != EEXIST) {
            erreur_ = CauseSysteme(errno);
            return;
        }
    }
    if (chemin_.isEmpty())
        erreur_ = QStringLiteral("no free temporary name beside ") + destination;
    else
        ++copiesOuvertes;
}

FichierProvisoire::~FichierProvisoire() {
    if (chemin_.isEmpty())
        return;
    QMutexLocker l(&verrouCopies());
    if (!publie_) {
        QFile::remove(chemin_);
        for (const char* suffixe : {"-journal", "-wal", "-shm"})
            QFile::remove(chemin_ + QLatin1String(suffixe));
    }
    ::close(verrou_);
    --copiesOuvertes;
}

bool FichierProvisoire::Publier() {
    if (chemin_.isEmpty())
        return false;
    // QFile::rename never replaces an existing file.
    QFile fichier(chemin_);
    if (!fichier.rename(destination_)) {
        erreur_ = fichier.errorString();
        return false;
    }
    publie_ = true;
    return true;
}

bool FichierProvisoire::Remplacer() {
    if (chemin_.isEmpty())
        return false;
    if (::fsync(verrou_) != 0 ||
        ::rename(QFile::encodeName(chemin_).constData(), QFile::encodeName(destination_).constData()) != 0) {
        erreur_ = CauseSysteme(errno);
        return false;
    }
    publie_ = true;
    return true;
}

bool Copier(sqlite3* source, const QString& destination, QString* erreur) {
    auto echec = [&](const QString& message) {
        if (erreur)
            *erreur = message;
        return false;
    };
    if (!source)
        return echec(QStringLiteral("no open database"));
    if (QFileInfo::exists(destination))
        return echec(Commun::LibelleDynamique(lsDBErreurs::kFichierExisteDeja(),
                                              QDir::toNativeSeparators(destination)));
    FichierProvisoire provisoire(destination);
    if (provisoire.Chemin().isEmpty())
        return echec(provisoire.Erreur());
    sqlite3* cible = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(provisoire.Chemin()).constData(), &cible,
                             SQLITE_OPEN_READWRITE, nullptr);
    QString message;
    if (rc == SQLITE_OK) {
        sqlite3_backup* copie = sqlite3_backup_init(cible, "main", source, "main");
        if (copie) {
            rc = sqlite3_backup_step(copie, -1);
            sqlite3_backup_finish(copie);
            if (rc != SQLITE_DONE)
                message = causeMoteur(rc, sqlite3_system_errno(cible));
            // The pages are copied as they are: a damaged database makes a copy that no restore takes.
            QString dommage;
            if (rc == SQLITE_DONE && (!verifierPages(cible, dommage, message) || !dommage.isEmpty())) {
                if (!dommage.isEmpty())
                    message = dommage;
                rc = SQLITE_CORRUPT;
            }
        } else {
            message = QString::fromUtf8(sqlite3_errmsg(cible));
            rc = SQLITE_ERROR;
        }
    } else {
        message = causeMoteur(rc, sqlite3_system_errno(cible));
    }
    sqlite3_close(cible);
    if (rc != SQLITE_DONE)
        return echec(message);
    if (!provisoire.Publier())
        return echec(provisoire.Erreur());
    return true;
}

bool CopierOctets(const QString& source, const QString& cible, QString& cause, bool creer) {
    // Never waits on a FIFO chosen in the place of a file.
    const int entree = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat s {};
    if (entree < 0 || ::fstat(entree, &s) != 0 || !S_ISREG(s.st_mode)) {
        cause = entree < 0 ? CauseSysteme(errno) : lsCommuns::kFichierIntrouvable();
        if (entree >= 0)
            ::close(entree);
        return false;
    }
    const int sortie = ::open(QFile::encodeName(cible).constData(),
                              O_WRONLY | O_CLOEXEC | O_NOFOLLOW | (creer ? O_CREAT | O_EXCL : 0), 0644);
    bool ok = sortie >= 0;
    if (!ok)
        cause = CauseSysteme(errno);
    QByteArray bloc(1 << 20, Qt::Uninitialized);
    while (ok) {
        const ssize_t lus = ::read(entree, bloc.data(), size_t(bloc.size()));
        if (lus < 0 && errno == EINTR)
            continue;
        if (lus < 0) {
            cause = CauseSysteme(errno);
            ok = false;
        } else if (lus == 0) {
            break;
        } else if (!EcrireTout(sortie, bloc.constData(), lus)) {
            cause = errno != 0 ? CauseSysteme(errno) : EcritureAtomique::CauseEcritureIncomplete();
            ok = false;
        }
    }
    if (ok && ::fsync(sortie) != 0) {
        cause = CauseSysteme(errno);
        ok = false;
    }
    if (sortie >= 0)
        ::close(sortie);
    ::close(entree);
    return ok;
}

bool EnTeteSQLite(const QString& chemin, QString* cause) {
    QFile fichier(chemin);
    QString refus;
    if (!fichier.open(QIODevice::ReadOnly))
        refus = fichier.errorString();
    else if (const QByteArray tete = fichier.read(100);
             tete.size() < 100 || !tete.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        refus = lsDBErreurs::kCausePasUneBaseSQLite();
    if (cause && !refus.isEmpty())
        *cause = refus;
    return refus.isEmpty();
}

bool BaseEntiere(const QString& chemin, QString* cause) {
    const auto refus = [cause](const QString& texte) {
        if (cause)
            *cause = texte;
        return false;
    };
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return refus(fichier.errorString());
    const QByteArray tete = fichier.read(100);
    const qint64 taille = fichier.size();
    fichier.close();
    if (tete.size() < 100 || !tete.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return refus(lsDBErreurs::kCausePasUneBaseSQLite());
    const auto entier = [&tete](int debut, int octets) {
        quint64 v = 0;
        for (int i = 0; i < octets; ++i)
            v = v << 8 | quint8(tete[debut + i]);
        return v;
    };
    const quint64 page = entier(16, 2) == 1 ? 65536 : entier(16, 2);
    const quint64 pages = entier(28, 4);
    // The page count of the header holds when the file was last written by a version that keeps it.
    if (pages > 0 && entier(24, 4) == entier(92, 4) && quint64(taille) < page * pages)
        return refus(Commun::LibelleDynamique(lsDBErreurs::kCauseFichierCoupe(), QString::number(taille),
                                              QString::number(page * pages)));

    // A read-only connection to a file in write-ahead-log mode makes the log and its index beside it, and
    // leaves them when it closes: those it made go after it.
    const QString journalWal = chemin + QStringLiteral("-wal");
    const QString indexWal = chemin + QStringLiteral("-shm");
    const bool walAvant = occupe(journalWal);
    const bool indexAvant = occupe(indexWal);
    const auto fermer = [&](sqlite3* base) {
        sqlite3_close(base);
        struct stat s {};
        if (!walAvant && ::lstat(QFile::encodeName(journalWal).constData(), &s) == 0 && S_ISREG(s.st_mode) &&
            s.st_size == 0) {
            QFile::remove(journalWal);
            if (!indexAvant)
                QFile::remove(indexWal);
        }
    };
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(chemin).constData(), &h, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(h));
        fermer(h);
        return refus(message);
    }
    QString probleme;
    qint64 code = 0;
    QString message;
    const bool verifie = verifierPages(h, probleme, message);
    // The texts of the first column `sql` gives.
    const auto noms = [&](const QString& sql, QStringList& liste) {
        return Parcourir(
            h, sql, {},
            [&liste](sqlite3_stmt* st) {
                liste << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                return true;
            },
            code, message);
    };
    QStringList tables;
    const bool lues = verifie && probleme.isEmpty() &&
                      noms(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), tables);
    // Another program's films table would be refused by the connection once it took the database's place.
    QStringList colonnes;
    const bool colonnesLues =
        lues && noms(QStringLiteral("SELECT name FROM pragma_table_info('films')"), colonnes);
    fermer(h);
    if (!verifie)
        return refus(message);
    if (!probleme.isEmpty())
        return refus(probleme);
    if (!lues)
        return refus(message);
    for (const char* table : {"films", "affiches", "emprunteurs"})
        if (!tables.contains(QLatin1String(table), Qt::CaseInsensitive))
            return refus(Commun::LibelleDynamique(lsDBErreurs::kCauseTableAbsente(), QLatin1String(table)));
    if (!colonnesLues)
        return refus(message);
    if (const QString absentes = SchemaSQL::ColonnesAbsentes(colonnes); !absentes.isEmpty())
        return refus(Commun::LibelleDynamique(lsDBErreurs::kCauseColonnesAbsentes(), QStringLiteral("films"),
                                              absentes));
    return true;
}

bool AnnulerEcritureCoupee(const QString& chemin, QString* cause) {
    sqlite3* h = nullptr;
    // The first read finds the journal hot and plays it back.
    int rc = sqlite3_open_v2(QFile::encodeName(chemin).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(h, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && cause)
        *cause = MessageMoteur(h);
    sqlite3_close(h);
    return rc == SQLITE_OK;
}

bool TenueAilleurs(const QString& chemin) {
    // Every lock another connection holds on the file keeps this one from locking it for itself, at once (no
    // wait): a reader's, a writer's, and a connection's in write-ahead-log mode, which keeps one while it is
    // open. The file layer alone is asked, nothing is read: a journal a cut write left is not played back.
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(chemin).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_file* f = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f);
    if (rc == SQLITE_OK && f && f->pMethods && sqlite3_db_readonly(h, "main") == 1) {
        // A file this user may not write, opened for reading only, takes no exclusive lock: only another
        // connection's write under way can be seen.
        int ecriture = 0;
        rc = f->pMethods->xCheckReservedLock(f, &ecriture);
        if (rc == SQLITE_OK && ecriture != 0)
            rc = SQLITE_BUSY;
    } else if (rc == SQLITE_OK && f && f->pMethods) {
        rc = f->pMethods->xLock(f, SQLITE_LOCK_SHARED);
        if (rc == SQLITE_OK)
            rc = f->pMethods->xLock(f, SQLITE_LOCK_EXCLUSIVE);
        f->pMethods->xUnlock(f, SQLITE_LOCK_NONE);
    }
    sqlite3_close(h);
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}

namespace {

// A copy of the database file `source`, whose cut write can't be undone in it (a read-only share): the
// copy takes the file and its journal, and the engine undoes the write there.
bool copierCoupee(const QString& source, const QString& destination, QString* erreur) {
    const auto echec = [erreur](const QString& message) {
        if (erreur)
            *erreur = message;
        return false;
    };
    if (QFileInfo::exists(destination))
        return echec(Commun::LibelleDynamique(lsDBErreurs::kFichierExisteDeja(),
                                              QDir::toNativeSeparators(destination)));
    FichierProvisoire provisoire(destination);
    QString cause = provisoire.Erreur();
    // The engine keeps the journal beside the file a link leads to.
    const QString journal = QFileInfo(source).canonicalFilePath() + QStringLiteral("-journal");
    if (provisoire.Chemin().isEmpty() || !CopierOctets(source, provisoire.Chemin(), cause) ||
        !CopierOctets(journal, provisoire.Chemin() + QStringLiteral("-journal"), cause, true) ||
        !AnnulerEcritureCoupee(provisoire.Chemin(), &cause) || !BaseEntiere(provisoire.Chemin(), &cause))
        return echec(cause);
    if (!provisoire.Publier())
        return echec(provisoire.Erreur());
    return true;
}

} // namespace

bool CopierFichier(const QString& source, const QString& destination, QString* erreur) {
    const auto echec = [erreur](const QString& message) {
        if (erreur)
            *erreur = message;
        return false;
    };
    if (!QFileInfo(source).isFile())
        return echec(QStringLiteral("no database file"));
    // Opened for writing where the file allows it (a missing file is not created): the first read finds
    // the journal of a write cut midway and plays it back, so the copy holds what was last committed.
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(source).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = MessageMoteur(h);
        sqlite3_close(h);
        return echec(message);
    }
    sqlite3_busy_timeout(h, 5000);
    rc = sqlite3_exec(h, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    const bool coupee = rc != SQLITE_OK && sqlite3_extended_errcode(h) == SQLITE_READONLY_ROLLBACK;
    if (coupee) {
        sqlite3_close(h);
        return copierCoupee(source, destination, erreur);
    }
    const bool copie = Copier(h, destination, erreur);
    sqlite3_close(h);
    return copie;
}

bool Parcourir(sqlite3_stmt* st, const QVariantList& values, const std::function<bool(sqlite3_stmt*)>& ligne,
               qint64& code, QString& message) {
    int rc = SQLITE_OK;
    int i = 1;
    for (const QVariant& v : values) {
        if (rc != SQLITE_OK)
            break;
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            rc = sqlite3_bind_int64(st, i++, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(st, i++, v.toDouble());
        } else {
            const QByteArray b = v.toString().toUtf8();
            rc = sqlite3_bind_text(st, i++, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
    }
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (!ligne(st)) {
                rc = SQLITE_DONE;
                break;
            }
    }
    if (rc != SQLITE_DONE) {
        code = sqlite3_errcode(sqlite3_db_handle(st));
        message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st)));
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

bool Parcourir(sqlite3* h, const QString& sql, const QVariantList& values,
               const std::function<bool(sqlite3_stmt*)>& ligne, qint64& code, QString& message) {
    sqlite3_stmt* st = nullptr;
    const QByteArray texte = sql.toUtf8();
    if (sqlite3_prepare_v2(h, texte.constData(), static_cast<int>(texte.size()), &st, nullptr) != SQLITE_OK ||
        !st) {
        code = sqlite3_errcode(h);
        message = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
        return false;
    }
    const bool ok = Parcourir(st, values, ligne, code, message);
    sqlite3_finalize(st);
    return ok;
}

} // namespace SQLiteNatif

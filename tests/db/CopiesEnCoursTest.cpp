#include "DbTestUtil.h"

#include "db/CopiesEnCours.h"
#include "db/SQLiteNatif.h"
#include "db/mrtDatabase.h"
#include "prefs/MPref2.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// The preferences folder a temporary one for the test's life: the notes of the copies go there.
class CopyNotes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(prefs_.isValid());
        before_ = MPref2::Etat().dossiers.preference;
        MPref2::Etat().dossiers.preference = prefs_.path();
    }
    void TearDown() override { MPref2::Etat().dossiers.preference = before_; }

    QString notesFolder() const { return prefs_.filePath("copies_en_cours"); }
    QStringList notes() const {
        return QDir(notesFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QByteArray note(const QString& name) const {
        QFile f(QDir(notesFolder()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A note as a program killed midway leaves it.
    void leaveNote(const QString& name, const QByteArray& folder) {
        QDir().mkpath(notesFolder());
        QFile f(QDir(notesFolder()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(folder), folder.size());
    }
    // Files as a copy killed midway leaves them: an SQLite file's first page, or its journal's header.
    static void makeFiles(const QString& folder, const QStringList& names) {
        for (const QString& name : names)
            makeFile(QDir(folder).filePath(name), name.endsWith("-journal") ? journalBytes() : copyBytes());
    }
    static void makeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray copyBytes() { return QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'); }
    static QByteArray journalBytes() {
        return QByteArray::fromHex("d9d505f920a163d7") + QByteArray(504, '\0');
    }
    static QStringList files(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir prefs_;
    QString before_;
};

// Runs `work` on a thread of its own and tells whether it ended within a minute. A work blocked in the
// opening of one of the FIFOs `fifos` fails the test instead of hanging it: the FIFOs are then opened for
// writing, again and again, until it ends.
bool endsUnblocked(const std::function<void()>& work, const QStringList& fifos) {
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    const bool ended = done.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        for (const QString& fifo : fifos) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    }
    worker.join();
    return ended;
}

bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A listening socket bound at `path`; its descriptor.
int makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || name.size() >= qsizetype(sizeof address.sun_path))
        return -1;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What lies at `path`, a symbolic link not followed: 'f'ile, 'p'ipe, 's'ocket, 'l'ink, or '-' for nothing.
char kind(const QString& path) {
    struct stat s {};
    if (::lstat(QFile::encodeName(path).constData(), &s) != 0)
        return '-';
    return S_ISREG(s.st_mode)    ? 'f'
           : S_ISFIFO(s.st_mode) ? 'p'
           : S_ISSOCK(s.st_mode) ? 's'
           : S_ISLNK(s.st_mode)  ? 'l'
                                 : '?';
}

bool heldByAnother(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

} // namespace

// A copy notes its folder, locked, before it makes its hidden file, and drops the note once the file is
// gone; the notes of copies still being made are left alone by a start's clean-up.
TEST_F(CopyNotes, ACopyIsNotedWhileItIsMade) {
    QTemporaryDir dir, dest, other;
    const QString file = dbtest::newSQLiteDatabase(dir);
    {
        SQLiteNatif::FichierProvisoire first(dest.filePath("backup_P_2024010203040501.data"));
        SQLiteNatif::FichierProvisoire second(dest.filePath("backup_P_2024010203040502.data"));
        SQLiteNatif::FichierProvisoire third(other.filePath("backup_Q_2024010203040501.data"));
        ASSERT_FALSE(first.Chemin().isEmpty());
        const QStringList made = notes();
        ASSERT_EQ(made.size(), 3);
        QStringList named;
        for (const QString& n : made) {
            named << QFile::decodeName(note(n));
            EXPECT_TRUE(heldByAnother(QDir(notesFolder()).filePath(n))) << n.toStdString();
        }
        named.sort();
        QStringList expected{dest.path(), dest.path(), other.path()};
        expected.sort();
        EXPECT_EQ(named, expected);
        EXPECT_EQ(SQLiteNatif::NettoyerCopiesNotees(), 0);
        EXPECT_EQ(notes().size(), 3);
        EXPECT_TRUE(QFile::exists(first.Chemin()));
    }
    EXPECT_EQ(notes(), QStringList());

    ASSERT_FALSE(mrtDatabase::BackupSQLiteDatabase(file, dest.path(), "P").isEmpty());
    EXPECT_EQ(notes(), QStringList());

    // Without a preferences folder nothing is noted and the copy is made all the same.
    MPref2::Etat().dossiers.preference.clear();
    EXPECT_FALSE(mrtDatabase::BackupSQLiteDatabase(file, dest.path(), "P").isEmpty());
}

// At the start, the folder of each note nobody holds loses the partial copies that killed backups left
// there, and the note goes; a note still held, one whose folder is not there, and files of other forms
// stay; a note that names no folder goes.
TEST_F(CopyNotes, TheStartCleansTheFoldersOfCopiesThatDidNotEnd) {
    QTemporaryDir killed, running, gone;
    const QStringList stale{".backup_P_2024010203040501.data.k3x9a",
                            ".backup_P_2024010203040501.data.k3x9a-journal"};
    const QStringList kept{"backup_P_2024010203040501.data", "notes.txt"};
    makeFiles(killed.path(), stale + kept);
    makeFiles(running.path(), stale);
    const QString missing = gone.filePath("unplugged");
    leaveNote("a1", QFile::encodeName(killed.path()));
    leaveNote("b2", QFile::encodeName(running.path()));
    leaveNote("c3", QFile::encodeName(missing));
    leaveNote("d4", "relative/folder");
    leaveNote("e5", QByteArray(5000, '/'));
    leaveNote("f6", QFile::encodeName(killed.path()) + "\n/tmp");
    leaveNote("README", QFile::encodeName(killed.path()));
    // Another program's copy, still running, holds its note.
    const int held =
        ::open(QFile::encodeName(QDir(notesFolder()).filePath("b2")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(SQLiteNatif::NettoyerCopiesNotees(), stale.size());
    EXPECT_EQ(files(killed.path()), kept);
    EXPECT_EQ(files(running.path()), stale);
    EXPECT_EQ(notes(), (QStringList{"README", "b2", "c3"}));
    ::close(held);

    // Once its program is gone, the held note's folder is cleaned at the next start.
    EXPECT_EQ(SQLiteNatif::NettoyerCopiesNotees(), stale.size());
    EXPECT_EQ(files(running.path()), QStringList());
    EXPECT_EQ(notes(), (QStringList{"README", "c3"}));
}

// Only regular files are ever opened: a FIFO, a socket or a symbolic link named like a partial copy is
// left alone, one named like a note goes unopened, and the start's clean-up and a backup into such a
// folder end.
TEST_F(CopyNotes, NothingButARegularFileIsOpened) {
    QTemporaryDir dir, noted, other, target;
    const QString file = dbtest::newSQLiteDatabase(dir);
    const QString partial = ".backup_P_2024010203040501.data.k3x9a";
    makeFiles(noted.path(), {partial});
    makeFiles(other.path(), {partial});
    const QString fifo = noted.filePath(".backup_P_2024010203040502.data.f1");
    const QString fifoJournal = noted.filePath(".backup_P_2024010203040503.data.f2-journal");
    const QString link = noted.filePath(".backup_P_2024010203040504.data.l1");
    const QString socket = noted.filePath(".marovinta_mobile.data.s1");
    const QString targetFifo = target.filePath(".backup_P_2024010203040505.data.f3");
    ASSERT_TRUE(makeFifo(fifo));
    ASSERT_TRUE(makeFifo(fifoJournal));
    ASSERT_TRUE(makeFifo(targetFifo));
    ASSERT_TRUE(QFile::link(file, link));
    const int listening = makeSocket(socket);
    ASSERT_GE(listening, 0);
    leaveNote("a1", QFile::encodeName(noted.path()));
    const QString fifoNote = QDir(notesFolder()).filePath("b2");
    ASSERT_TRUE(makeFifo(fifoNote));
    // A note that is a link to a file naming another folder: the link goes, the file and folder stay.
    const QString elsewhere = dir.filePath("note elsewhere");
    makeFile(elsewhere, QFile::encodeName(other.path()));
    ASSERT_TRUE(QFile::link(elsewhere, QDir(notesFolder()).filePath("c3")));
    const QStringList fifos{fifo, fifoJournal, targetFifo, fifoNote};

    int removed = -1;
    QString backup;
    ASSERT_TRUE(endsUnblocked(
        [&] {
            removed = SQLiteNatif::NettoyerCopiesNotees();
            backup = mrtDatabase::BackupSQLiteDatabase(file, target.path(), "P");
        },
        fifos));
    ::close(listening);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(kind(noted.filePath(partial)), '-');
    EXPECT_EQ((std::string{kind(fifo), kind(fifoJournal), kind(link), kind(socket)}), "ppls");
    EXPECT_EQ(notes(), QStringList());
    EXPECT_EQ(kind(elsewhere), 'f');
    EXPECT_EQ(kind(other.filePath(partial)), 'f');
    EXPECT_FALSE(backup.isEmpty());
    EXPECT_EQ(kind(targetFifo), 'p');
    EXPECT_EQ(kind(file), 'f');
}

// Only the program's own partial copies go: a file of a partial copy's name that holds anything else
// than an SQLite file's start, a journal's, or nothing, is a user's and stays; so does everything in a
// folder named through "..", which no note of the program names.
TEST_F(CopyNotes, AUsersOwnFileOfAPartialCopysNameStays) {
    QTemporaryDir home, through;
    const QStringList ours{".backup_P_2024010203040501.data.a1", ".backup_P_2024010203040501.data.a1-journal",
                           ".backup_P_2024010203040502.data.b2-journal",
                           ".marovinta_db_20240102030405.data.c3"};
    makeFiles(home.path(), ours);
    const QString empty = ".marovinta_mobile.data.e1";
    const QString emptyJournal = ".backup_P_2024010203040503.data.d4-journal";
    const QString notBegun = ".backup_P_2024010203040504.data.z5-journal"; // its header not yet synced
    makeFile(home.filePath(empty), {});
    makeFile(home.filePath(emptyJournal), {});
    makeFile(home.filePath(notBegun), QByteArray(512, '\0'));
    const QStringList users{".backup_P_2024010203040505.data.u1",
                            ".backup_P_2024010203040506.data.u2-journal", ".marovinta_mobile.data.u3",
                            ".backup_P_2024010203040507.data.u4"};
    makeFile(home.filePath(users[0]), "my own notes");
    makeFile(home.filePath(users[1]), "my own notes");
    makeFile(home.filePath(users[2]), QByteArray::fromHex("89504e470d0a1a0a") + QByteArray(100, 'x'));
    makeFile(home.filePath(users[3]), QByteArray("SQLite format 3", 15)); // cut before its NUL
    leaveNote("a1", QFile::encodeName(home.path()));

    ASSERT_TRUE(QDir(through.path()).mkdir("sub"));
    makeFiles(through.path(), {ours[0]});
    leaveNote("b2", QFile::encodeName(through.filePath("sub/..")));
    leaveNote("c3", QFile::encodeName(through.path() + "/./sub"));

    EXPECT_EQ(SQLiteNatif::NettoyerCopiesNotees(), ours.size() + 3);
    QStringList kept = users;
    kept.sort();
    EXPECT_EQ(files(home.path()), kept);
    EXPECT_EQ(files(through.path()), QStringList{ours[0]});
    EXPECT_EQ(notes(), QStringList());
}

// Notes that sort first and can never be acted on (folders that are not there) hide no later note: its
// partial copy goes at the next start. A note of a missing folder stays for 30 days, then goes.
TEST_F(CopyNotes, NotesOfMissingFoldersHideNoLiveOne) {
    QTemporaryDir gone, live;
    QStringList young;
    for (int i = 0; i < 300; ++i) {
        const QString name = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        leaveNote(name, QFile::encodeName(gone.filePath(QStringLiteral("unplugged %1").arg(i))));
        if (i % 3 == 0) {
            QFile f(QDir(notesFolder()).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(
                f.setFileTime(QDateTime::currentDateTime().addDays(-31), QFileDevice::FileModificationTime));
        } else {
            young << name;
        }
    }
    const QString partial = ".backup_P_2024010203040501.data.k3x9a";
    makeFiles(live.path(), {partial});
    leaveNote("zz", QFile::encodeName(live.path()));

    EXPECT_EQ(SQLiteNatif::NettoyerCopiesNotees(), 1);
    EXPECT_EQ(files(live.path()), QStringList());
    EXPECT_EQ(notes(), young);
}

// However many notes name a folder, and whatever path leads to it, a start lists it once; the folders
// given with the call (the backup folder) are among them.
TEST_F(CopyNotes, EachFolderIsListedOnceAStart) {
    QTemporaryDir busy, links;
    const QStringList partials{".backup_P_2024010203040501.data.k3x9a",
                               ".backup_P_2024010203040501.data.k3x9a-journal"};
    makeFiles(busy.path(), partials);
    const QString link = links.filePath("to busy");
    ASSERT_TRUE(QFile::link(busy.path(), link));
    for (int i = 0; i < 20; ++i)
        leaveNote(QStringLiteral("n%1").arg(i), QFile::encodeName(i % 2 ? busy.path() : link));
    QHash<QString, int> listings;
    const auto count = [&listings](const QString& folder) {
        ++listings[folder];
        return SQLiteNatif::ListerCopiesPossibles(folder);
    };

    EXPECT_EQ(SQLiteNatif::NettoyerCopiesNotees({busy.path()}, count), partials.size());
    EXPECT_EQ(listings, (QHash<QString, int>{{QFileInfo(busy.path()).canonicalFilePath(), 1}}));
    EXPECT_EQ(files(busy.path()), QStringList());
    EXPECT_EQ(notes(), QStringList());
}

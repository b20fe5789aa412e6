#include "DbTestUtil.h"

#include "db/CopiesEnCours.h"
#include "db/SQLiteNatif.h"
#include "db/mrtDatabase.h"
#include "prefs/MPref2.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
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
    static void makeFiles(const QString& folder, const QStringList& names) {
        for (const QString& name : names) {
            QFile f(QDir(folder).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("part of a copy");
        }
    }
    static QStringList files(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir prefs_;
    QString before_;
};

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

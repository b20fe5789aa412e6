// The profile's name in a backup's file name never leads out of the backups folder.
#include "DbTestUtil.h"

#include "db/mrtDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SQLiteBackupName, ProfileNameBecomesAPlainFileName) {
    struct Case {
        QString profile;
        QString inName;
    };
    // Separators, control characters and characters such as * or ? each become one underscore, so
    // the last profile ends in six. Dots stay: without a separator, ".." is only part of a longer
    // name.
    const Case cases[] = {
        {"Films", "Films"},
        {"../../escape", ".._.._escape"},
        {"/etc/cron.d/x", "_etc_cron.d_x"},
        {"..", ".."},
        {".", "."},
        {"", ""},
        {"a\\b:c", "a_b_c"},
        {QStringLiteral("tab\tline\nend"), "tab_line_end"},
        {"Ciné*?\"<>|", "Ciné______"},
    };
    QTemporaryDir root;
    const QString source = dbtest::newSQLiteDatabase(root);
    // Two levels below the root, so that a file landing one or two folders up would show in the
    // listings at the end.
    const QString dest = root.filePath("backups/inner");
    ASSERT_TRUE(QDir().mkpath(dest));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.toStdString());
        const QString name = mrtDatabase::BackupSQLiteDatabase(source, dest, c.profile);
        // The profile's part is escaped because its dots would otherwise match any character. At
        // least sixteen digits must follow it.
        const QRegularExpression form("^backup_" + QRegularExpression::escape(c.inName) +
                                      "_\\d{14}\\d{2,}\\.data$");
        EXPECT_TRUE(form.match(name).hasMatch()) << name.toStdString();
        // Equal only when the returned name holds no folder part.
        EXPECT_EQ(QFileInfo(name).fileName(), name);
        EXPECT_TRUE(QFileInfo(QDir(dest).filePath(name)).isFile());
    }
    // Nothing was written anywhere else.
    EXPECT_EQ(QDir(dest).entryList(QDir::Files).size(), qsizetype(std::size(cases)));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"backups", "collection.data"}));
    EXPECT_EQ(QDir(root.filePath("backups")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"inner"});
}

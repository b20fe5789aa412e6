/*
 * Creates a SQLite file in a temporary folder, opens it on a separate connection to count the rows
 * of films, then asks for the same path again and expects a refusal that gives no path.
 */
#include "db/CreateurBasesProfils.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Profile creation gets a real, empty database of the current schema, and never a shared one.
TEST(CreateurBasesProfils, MakesAnEmptyDatabaseAndRefusesAnExistingFile) {
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("marovinta_db_20261216.data"));
    CreateurBasesProfils createur;

    const auto r = createur.CreateSQLiteDatabase(chemin);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.path, chemin);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("createur"));
        db.setDatabaseName(chemin);
        ASSERT_TRUE(db.open());
        QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM films"), db);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    // The block above has already destroyed db and q: Qt requires that no database or query object
    // still uses a connection when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("createur"));

    const auto again = createur.CreateSQLiteDatabase(chemin);
    EXPECT_FALSE(again.ok());
    EXPECT_TRUE(again.path.isEmpty());
}

/*
 * Opens a Qt connection to the test server, then creates, finds and drops one database through it.
 */
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

// The private server of ./test.sh accepts a connection and lets the tests create and drop databases.
TEST(MariaDbHarness, CreatesAndDropsADatabase) {
    MRT_REQUIRE_MYSQL(server);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("harness"));
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(server.user);
        db.setPassword(server.password);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();

        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE DATABASE harness_probe CHARACTER SET utf8mb4")))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("SHOW DATABASES LIKE 'harness_probe'")));
        EXPECT_TRUE(q.next());
        ASSERT_TRUE(q.exec(QStringLiteral("DROP DATABASE harness_probe")));
        db.close();
    }
    // Qt wants a connection removed by name once no QSqlDatabase or QSqlQuery uses it any more,
    // which is why db and q live in an inner block that ends before this call.
    QSqlDatabase::removeDatabase(QStringLiteral("harness"));
}

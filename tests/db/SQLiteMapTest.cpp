#include "DbTestUtil.h"

#include "db/SQLiteNatif.h"
#include "db/mrtDatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

// Worker connections read the file through a memory map that outlives them, shared by the
// connections of the program to the same file. These cases change the file under and between such
// connections and check what the next reads find.
namespace {

using dbtest::SideConnection;

std::unique_ptr<mrtDatabase> worker(const QString& file) {
    auto b = std::make_unique<mrtDatabase>();
    b->SetWorkerConnection(true);
    EXPECT_EQ(b->ConnectDatabase("LocalSQL", file, QString(), 0, QString(), QString(), QString(), QString()),
              mrtDatabase::NoError)
        << b->errorMessage().toStdString();
    return b;
}

QSqlQuery query(const mrtDatabase& b) {
    return QSqlQuery(QSqlDatabase::database(b.ConnectionName()));
}

// A read of every page of the films: their number, the length of all titles, the last title.
std::string scan(const mrtDatabase& b) {
    QSqlQuery q = query(b);
    if (!q.exec(
            "SELECT count(*), coalesce(sum(length(TitreVF)), 0), coalesce(max(TitreVF), '') FROM films") ||
        !q.next())
        return "failed: " + q.lastError().text().toStdString();
    const QString ligne =
        q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString().left(8);
    return ligne.toStdString();
}

QString title(char stem, int i, int length) {
    return QString(QChar(stem)) + QStringLiteral("%1").arg(i, 7, 10, QChar(u'0')) + QString(length, u'x');
}

// What scan() finds once films `first` to `last` of `title(stem, i, length)` are the table.
std::string expected(char stem, int first, int last, int length) {
    const int n = last - first + 1;
    return std::to_string(n) + '|' + std::to_string(qint64(n) * (8 + length)) + '|' +
           title(stem, last, length).left(8).toStdString();
}

// Adds the films in one transaction through `db`.
void addFilms(QSqlDatabase db, char stem, int first, int last, int length) {
    ASSERT_TRUE(db.transaction());
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare("INSERT INTO films (TitreVF, PretEnCours, FilmVu, Sortie) VALUES (?, 'NON', 'NON', "
                          "'NON')"));
    for (int i = first; i <= last; ++i) {
        q.addBindValue(title(stem, i, length));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    ASSERT_TRUE(db.commit());
}

qint64 fileSize(const QString& file) {
    return QFile(file).size();
}

} // namespace

// Another connection grows the file past the map, then deletes and vacuums it to a fraction: the
// connections mapped already and the ones opened after read the file as it is, never past its end.
TEST(SQLiteMap, ReadsFollowTheFileAsItGrowsAndShrinks) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    SideConnection side(file);
    addFilms(side.db(), 'a', 1, 200, 2000);
    auto a = worker(file);
    EXPECT_EQ(scan(*a), expected('a', 1, 200, 2000));
    EXPECT_GE(SQLiteNatif::CartesGardees(), 1);

    const qint64 avant = fileSize(file);
    addFilms(side.db(), 'a', 201, 3000, 2000);
    ASSERT_GT(fileSize(file), 4 * avant);
    EXPECT_EQ(scan(*a), expected('a', 1, 3000, 2000));
    auto b = worker(file);
    EXPECT_EQ(scan(*b), expected('a', 1, 3000, 2000));

    const qint64 plein = fileSize(file);
    side.exec("DELETE FROM films WHERE ID > 100");
    side.exec("VACUUM");
    ASSERT_LT(fileSize(file), plein / 10);
    EXPECT_EQ(scan(*a), expected('a', 1, 100, 2000));
    EXPECT_EQ(scan(*b), expected('a', 1, 100, 2000));
    a.reset();
    b.reset();
    // The map left by the closed connections is longer than the file now.
    EXPECT_EQ(scan(*worker(file)), expected('a', 1, 100, 2000));

    addFilms(side.db(), 'a', 101, 4000, 2000);
    EXPECT_EQ(scan(*worker(file)), expected('a', 1, 4000, 2000));
    // Nobody reads through a map: only the last one stays.
    EXPECT_EQ(SQLiteNatif::CartesGardees(), 1);
}

// A file put in place of another under the same name, of the same size, is read as what it holds.
TEST(SQLiteMap, AFileReplacedUnderItsNameIsReadAnew) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    const QString autre = dbtest::newSQLiteDatabase(dir, "autre.data");
    {
        SideConnection c(file);
        addFilms(c.db(), 'a', 1, 500, 1000);
        SideConnection d(autre);
        addFilms(d.db(), 'b', 1, 500, 1000);
    }
    ASSERT_EQ(fileSize(file), fileSize(autre));
    EXPECT_EQ(scan(*worker(file)), expected('a', 1, 500, 1000));
    ASSERT_EQ(std::rename(QFile::encodeName(autre).constData(), QFile::encodeName(file).constData()), 0);
    EXPECT_EQ(scan(*worker(file)), expected('b', 1, 500, 1000));
    EXPECT_EQ(SQLiteNatif::CartesGardees(), 1);
}

// A mapped connection that writes grows the file: beside another mapped connection, then alone.
TEST(SQLiteMap, AMappedConnectionGrowsTheFileItWrites) {
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    {
        SideConnection c(file);
        addFilms(c.db(), 'a', 1, 100, 2000);
    }
    auto a = worker(file);
    auto b = worker(file);
    EXPECT_EQ(scan(*a), expected('a', 1, 100, 2000));
    EXPECT_EQ(scan(*b), expected('a', 1, 100, 2000));
    addFilms(QSqlDatabase::database(a->ConnectionName()), 'a', 101, 2000, 2000);
    EXPECT_EQ(scan(*a), expected('a', 1, 2000, 2000));
    EXPECT_EQ(scan(*b), expected('a', 1, 2000, 2000));
    a.reset();
    b.reset();
    auto c = worker(file);
    EXPECT_EQ(scan(*c), expected('a', 1, 2000, 2000));
    addFilms(QSqlDatabase::database(c->ConnectionName()), 'a', 2001, 5000, 2000);
    EXPECT_EQ(scan(*c), expected('a', 1, 5000, 2000));
    EXPECT_EQ(scan(*worker(file)), expected('a', 1, 5000, 2000));
}

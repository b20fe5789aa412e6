/*
 * Builds a new collection for each test on the engine given as the test parameter, and offers
 * helpers that fill, query and sabotage it through SQL. SetUp creates the schema and then connects
 * db; the helpers run their statements through Exec on that connection, so they need SetUp to have
 * succeeded. TearDown removes the MySQL tables while db is still connected, whereas the SQLite
 * file goes with its temporary folder.
 */
#include "StorageFixture.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {
const QString kBase = QStringLiteral("mrt_storage_tests");
// Combined with the process ID to give each MySQL test its own tables in the shared base: process
// 4321 uses the prefixes t4321_1_, then t4321_2_.
int counter = 0;
} // namespace

QString EngineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("MariaDB");
}

QImage TestPicture(int width, int height, Qt::GlobalColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void StorageTest::SetUp() {
    db = std::make_unique<mrtDatabase>();
    qint64 code = 0;
    QString message;
    if (!mysql()) {
        ASSERT_TRUE(dir_.isValid());
        const QString file = file_ = dir_.filePath(QStringLiteral("collection.data"));
        mrtDatabase::CreateSQLiteDatabase(file, code, message);
        // A fatal failure here leaves SetUp and googletest skips the test body, but TearDown still
        // runs, which is why it checks db and prefix before it drops tables.
        ASSERT_EQ(code, 0) << message.toStdString();
        ASSERT_EQ(db->ConnectDatabase(QStringLiteral("LocalSQL"), file, {}, 0, {}, {}, {}, {}),
                  mrtDatabase::NoError)
            << db->errorMessage().toStdString();
        return;
    }
    MRT_REQUIRE_MYSQL(server);
    prefix = QStringLiteral("t%1_%2_").arg(QCoreApplication::applicationPid()).arg(++counter);
    mrtDatabase::CreateMySQLDatabase(server.host, server.port, server.user, server.password, kBase, prefix,
                                     code, message);
    ASSERT_EQ(code, 0) << message.toStdString();
    ASSERT_EQ(db->ConnectDatabase(QStringLiteral("MySQL"), {}, server.host, server.port, kBase, server.user,
                                  server.password, prefix),
              mrtDatabase::NoError)
        << db->errorMessage().toStdString();
}

// Opens the existing file or tables without creating them again, so the rows already inserted
// remain.
void StorageTest::Reconnect() {
    if (!mysql()) {
        ASSERT_EQ(db->ConnectDatabase(QStringLiteral("LocalSQL"), file_, {}, 0, {}, {}, {}, {}),
                  mrtDatabase::NoError);
        return;
    }
    MRT_REQUIRE_MYSQL(server);
    ASSERT_EQ(db->ConnectDatabase(QStringLiteral("MySQL"), {}, server.host, server.port, kBase, server.user,
                                  server.password, prefix),
              mrtDatabase::NoError);
}

// Null stands both for no test server and for a connection that failed, so the caller has to check
// the result.
std::shared_ptr<mrtDatabase> StorageTest::ConnectThrough(quint16 port) {
    const std::optional<testsupport::MySqlServer> server = testsupport::mysqlServer();
    if (!server)
        return nullptr;
    auto base = std::make_shared<mrtDatabase>();
    base->SetMySQLTimeouts({2, 2, 2});
    if (base->ConnectDatabase(QStringLiteral("MySQL"), {}, QStringLiteral("127.0.0.1"), port, kBase,
                              server->user, server->password, prefix) != mrtDatabase::NoError)
        return nullptr;
    return base;
}

void StorageTest::TearDown() {
    // Exec needs the live connection, so the tables go before db is reset. Dropping a table also
    // drops its triggers, including those made by RefuserInsertion.
    if (db && mysql() && !prefix.isEmpty())
        for (const char* t : {"films", "emprunteurs", "affiches"})
            Exec(QStringLiteral("DROP TABLE IF EXISTS ") + T(QString::fromLatin1(t)));
    db.reset();
}

QString StorageTest::T(const QString& table) const {
    return db->TableSQL(table);
}

QSqlQuery StorageTest::Exec(const QString& sql, const QVariantList& values) {
    QSqlQuery q(QSqlDatabase::database(db->ConnectionName()));
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    // EXPECT rather than ASSERT, as the fatal form cannot be used in a function that returns a
    // value. After an error the caller still gets the query, without rows.
    EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
}

qint64 StorageTest::AddFilm(const QVariantMap& columns) {
    // Defaults that the caller's columns override or extend: passing only TitreVF replaces the
    // title and keeps the three NON flags.
    QVariantMap all{{QStringLiteral("TitreVF"), QStringLiteral("Film")},
                    {QStringLiteral("Sortie"), QStringLiteral("NON")},
                    {QStringLiteral("PretEnCours"), QStringLiteral("NON")},
                    {QStringLiteral("FilmVu"), QStringLiteral("NON")}};
    for (auto it = columns.begin(); it != columns.end(); ++it)
        all[it.key()] = it.value();
    QStringList names;
    // keys() and values() of a QMap follow the same key order, so each name lines up with its
    // bound value. One column beyond the defaults gives five names, five question marks and five
    // values.
    for (const QString& k : all.keys())
        names << db->ColonneSQL(k);
    const QSqlQuery q = Exec(
        QStringLiteral("INSERT INTO ") + T(QStringLiteral("films")) + QStringLiteral(" (") +
            names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
            QStringList(all.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(")"),
        all.values());
    return q.lastInsertId().toLongLong();
}

qint64 StorageTest::AddLoan(qint64 film, const QString& name, const QString& lent, const QString& returned) {
    const QSqlQuery q =
        Exec(QStringLiteral("INSERT INTO ") + T(QStringLiteral("emprunteurs")) +
                 QStringLiteral(" (IDFilm, Emprunteur, DateEmprunt, DateRetour) VALUES (?, ?, ?, ?)"),
             {film, name, lent, returned});
    return q.lastInsertId().toLongLong();
}

qint64 StorageTest::AddPoster(qint64 film, const QByteArray& bytes) {
    const QSqlQuery q = Exec(QStringLiteral("INSERT INTO ") + T(QStringLiteral("affiches")) +
                                 QStringLiteral(" (IDFilm, Taille, Type, Affiche) VALUES (?, ?, 'JPG', ?)"),
                             {film, bytes.size(), bytes});
    return q.lastInsertId().toLongLong();
}

// A trigger body cannot take bound values, so the value is written into the SQL with its quotes
// doubled: L'Ami becomes L''Ami. The two-argument arg() replaces both markers in one pass, so a %1
// inside the value stays as it is.
void StorageTest::RefuserInsertion(const QString& table, const QString& colonne, const QString& valeur) {
    const QString condition =
        QStringLiteral("NEW.%1 = '%2'")
            .arg(db->ColonneSQL(colonne), QString(valeur).replace(u'\'', QStringLiteral("''")));
    // The name depends on the table alone, so one collection can hold one such trigger per table;
    // creating a second fails in Exec.
    const QString declencheur = T(QStringLiteral("refus_") + table);
    if (mysql())
        Exec(QStringLiteral(
                 "CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW BEGIN IF %3 THEN SIGNAL SQLSTATE "
                 "'45000' SET MESSAGE_TEXT = 'refused'; END IF; END")
                 .arg(declencheur, T(table), condition));
    else
        Exec(QStringLiteral(
                 "CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(declencheur, T(table), condition));
}

qint64 StorageTest::CountRows(const QString& table, const QString& where, const QVariantList& values) {
    QSqlQuery q = Exec(QStringLiteral("SELECT COUNT(*) FROM ") + T(table) +
                           (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                       values);
    // An empty table gives 0, while -1 means that the query returned no row, as after an error.
    return q.next() ? q.value(0).toLongLong() : -1;
}

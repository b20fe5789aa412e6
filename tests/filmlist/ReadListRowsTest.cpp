/*
 * Checks how film rows come out of the database into list data, on SQLite and on MariaDB. Verifier
 * and Remplir are shared by the tests that read selected films: Remplir stores the films and hands
 * their IDs to Verifier, which compares the rows read with the IDs asked for. The other tests
 * write raw values through a side connection, then open the same file with mrtDatabase and check
 * the text, or the model memory, that results. Rows are matched to their films by ID or by an
 * index stored in Note, not by their position.
 */
#include "DbTestUtil.h"
#include "support/TestSupport.h"

#include "db/mrtDBSearchBuiltIn.h"
#include "db/mrtDatabase.h"
#include "filmlist/mrtFilmListModel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace {

// Reads some films' rows on an open collection of 30 films whose IDs are `ids`.
void Verifier(mrtDatabase& db, const QList<qint64>& ids) {
    // The selection is set first and its IDs kept, because each read below must leave that
    // selection as it was.
    ASSERT_TRUE(db.SelectID(nullptr));
    const QList<qint64> gardes = db.IDList();
    // The empty name takes index 0, so Value(1) is TitreVF, Value(2) is Note and Value(3) is ID.
    const QStringList colonnes{QString(), "TitreVF", "Note", "ID"};
    // The third case asks for 25 of the 30 films, indexes 0 to 4 and 7 to 26. Films 5 and 6 lie
    // inside that range without being asked for, so a range read must leave them out of the rows.
    const struct {
        const char* nom;
        QList<qint64> demandes;
    } cas[] = {
        {"two far apart", {ids[29], ids[0]}},
        {"a few, one unknown", ids.mid(2, 5) + QList<qint64>{999999}},
        {"most of them, read as one range", ids.mid(0, 5) + ids.mid(7, 20)},
        {"none", {}},
    };
    for (const auto& c : cas) {
        mrtFilmListData lus;
        ASSERT_TRUE(db.ReadListRows(c.demandes, colonnes, mrtDisplaySettings(), lus)) << c.nom;
        // An unknown ID such as 999999 is dropped from the expected set: the read must still
        // succeed and give no row for it.
        std::set<qint64> attendus;
        for (qint64 id : c.demandes)
            if (ids.contains(id))
                attendus.insert(id);
        std::set<qint64> obtenus;
        for (const mrtFilmListRow& r : lus.rows) {
            obtenus.insert(r.id);
            EXPECT_EQ(r.Value(3).toString(), QString::number(r.id));
            // The sort key is expected to equal the first named column, here the title.
            EXPECT_EQ(r.Value(1), r.SortKey());
        }
        EXPECT_EQ(obtenus, attendus) << c.nom;
        EXPECT_EQ(db.IDList(), gardes) << c.nom;
    }
}

// Returns the IDs in insertion order, so ids[i] belongs to "Film i" whatever numbers the engine
// gave out.
QList<qint64> Remplir(mrtDatabase& db) {
    QList<qint64> ids;
    for (int i = 0; i < 30; ++i) {
        mrtDBRecord r;
        r.SetValue("TitreVF", QString("Film %1").arg(i));
        // Keeps Note within 0 to 10: film 10 gets 10, film 11 gets 0 again.
        r.SetValue("Note", i % 11);
        ids << db.AddRecord(r);
    }
    return ids;
}

} // namespace

TEST(ReadListRows, SelectedFilmsInOneReadOnSQLite) {
    // Declared before db and so destroyed after it: the folder outlives the object that uses the
    // file in it.
    QTemporaryDir dir;
    mrtDatabase db;
    ASSERT_EQ(db.ConnectDatabase("LocalSQL", dbtest::newSQLiteDatabase(dir), {}, 0, {}, {}, {}, {}),
              mrtDatabase::NoError);
    // Remplir runs before the body of Verifier, as its argument, so the films are stored when the
    // selection is made.
    Verifier(db, Remplir(db));
}

// A film saved again and again has its row read alone each time: the list keeps the row's text, not the
// memory the read took for it.
TEST(ReadListRows, ARowReadAgainAndAgainKeepsTheListsMemoryLevel) {
    QTemporaryDir dir;
    const QString fichier = dbtest::newSQLiteDatabase(dir);
    QList<qint64> ids;
    {
        // A list whose texts take some megabytes, as a collection's do.
        dbtest::SideConnection c(fichier);
        // One transaction for all 2000 inserts; without it SQLite would commit each on its own.
        c.exec("BEGIN");
        for (int i = 0; i < 2000; ++i)
            ids << dbtest::insertFilm(c, "films", QString("Film %1 ").arg(i) + QString(2000, u'x'));
        c.exec("COMMIT");
    }
    mrtDatabase db;
    ASSERT_EQ(db.ConnectDatabase("LocalSQL", fichier, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
    const QStringList colonnes{QString(), "TitreVF", "Note"};
    mrtFilmListModel modele;
    ASSERT_TRUE(modele.Fill(db, colonnes, nullptr, {}, {}, mrtDisplaySettings()));
    // Taken after the fill, so the difference checked at the end comes from the 60 updates alone
    // and not from the 4 million characters loaded first.
    const qsizetype avant = modele.TextMemory();
    for (int fois = 0; fois < 60; ++fois) {
        const qint64 id = ids[fois % ids.size()];
        mrtDBRecord r = *db.ReadID(QString::number(id), false);
        // The round number makes the title differ from the stored one, so a row left stale in the
        // model fails the check below.
        r.SetValue("TitreVF", QString("Film %1 (%2)").arg(id).arg(fois));
        db.UpdateRecord(r);
        // A fresh object each round, since UpdateRows takes over its content by move.
        mrtFilmListData lus;
        ASSERT_TRUE(db.ReadListRows({id}, colonnes, mrtDisplaySettings(), lus));
        ASSERT_EQ(modele.UpdateRows(std::move(lus)), 1);
        // The row is looked up again by film ID after the update, so the check does not rest on
        // the film keeping its place.
        EXPECT_EQ(modele.data(modele.index(modele.RowOfFilm(id), 1)).toString(),
                  QString("Film %1 (%2)").arg(id).arg(fois));
    }
    // At most the one block a list grows by, not one for each read.
    EXPECT_LE(modele.TextMemory() - avant, qsizetype(1) << 20);
}

TEST(ReadListRows, StoredNumbersShowAsTheEngineWritesThem) {
    // A whole-number column may hold any kind of value: each shows as SQLite's text of it.
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    // The smallest qint64 has no positive counterpart in 64 bits, so writing it by negating first
    // would overflow. An empty text and a NULL both show as empty.
    const struct {
        QVariant duree;
        const char* montre;
    } cas[] = {
        {qint64(0), "0"},
        {qint64(-7), "-7"},
        {std::numeric_limits<qint64>::max(), "9223372036854775807"},
        {std::numeric_limits<qint64>::min(), "-9223372036854775808"},
        {12.5, "12.5"},
        {"abc", "abc"},
        {"", ""},
        {QVariant(), ""},
    };
    {
        dbtest::SideConnection side(file);
        for (qsizetype i = 0; i < qsizetype(std::size(cas)); ++i)
            side.exec("INSERT INTO films (TitreVF, Duree, Note, PretEnCours, FilmVu, Sortie) "
                      "VALUES (?, ?, ?, 'NON', 'NON', 'NON')",
                      {QString("Film %1").arg(i), cas[i].duree, i});
    }
    mrtDatabase db;
    ASSERT_EQ(db.ConnectDatabase("LocalSQL", file, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
    mrtFilmListData lus;
    ASSERT_TRUE(db.SelectAndFillList(lus, {QString(), "ID", "Duree", "Note"},
                                     mrtDBSearchBuiltIn::TousMesFilms(true).get(), QString(), QString(),
                                     mrtDisplaySettings()));
    // Asserted before the loop, which uses each row's Note as an index into cas.
    ASSERT_EQ(lus.rows.size(), std::size(cas));
    for (const mrtFilmListRow& r : lus.rows) {
        const int i = r.Value(3).toInt();
        EXPECT_EQ(r.Value(1).toString(), QString::number(r.id));
        EXPECT_EQ(r.Value(2).toString(), cas[i].montre) << i;
    }
}

TEST(ReadListRows, SelectedFilmsInOneReadOnMariaDb) {
    MRT_REQUIRE_MYSQL(server);
    const QString base = dbtest::uniqueMySqlName("mrt_rows");
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateMySQLDatabase(server.host, server.port, server.user, server.password, base, "p_", code,
                                     message);
    ASSERT_EQ(code, 0) << message.toStdString();
    {
        // The inner scope ends this object before the base is dropped.
        mrtDatabase db;
        ASSERT_EQ(db.ConnectDatabase("MySQL", {}, server.host, server.port, base, server.user,
                                     server.password, "p_"),
                  mrtDatabase::NoError);
        // A failed ASSERT inside Verifier returns from Verifier only, so the drop below is still
        // reached.
        Verifier(db, Remplir(db));
    }
    dbtest::SideConnection(server.host, server.port, server.user, server.password, QString())
        .exec("DROP DATABASE IF EXISTS `" + base + "`");
}

TEST(ReadListRows, StoredTextsDecodeAsUtf8) {
    // Each text reads as Qt decodes its bytes, invalid ones included, and the next column starts
    // where it ends.
    QTemporaryDir dir;
    const QString file = dbtest::newSQLiteDatabase(dir);
    // The byte order mark before "début" is a separate literal because d is a hexadecimal digit
    // and would otherwise be read as part of the \xBF escape.
    const QByteArray cas[] = {
        "Un long titre tout en ASCII",
        "Huit8carHuit8car", // ends on a block of eight
        "",
        "\xC3\xA9t\xC3\xA9",                                          // été
        "Cr\xC3\xA9puscule \xC3\xA0 l'h\xC3\xB4tel, c\xC5\x93ur",     // two-byte forms amid ASCII
        "l\xE2\x80\x99\xC3\xA9t\xC3\xA9 \xE2\x80\x94 2 \xE2\x82\xAC", // l’été — 2 €
        "\xE6\x98\xA0\xE7\x94\xBB",                                   // 映画
        "\xF0\x9F\x8E\xAC Film \xC3\xA9",                             // a four-byte form first
        "\xEF\xBC\xA1 pleine chasse",                                 // U+FF21
        "a\xEF\xBC\xA1 \xEF\xBF\xBF",
        "\xEF\xBB\xBF"
        "d\xC3\xA9but", // a byte order mark first
        "x\xEF\xBB\xBFy",
        "\xC3\xA9\xEF\xBB\xBF",
        "abc\x80z", // a lone continuation byte
        "ab\xC3",   // cut at the end
        "ab\xC3z\xC3\xA9",
        "\xC0\xAF overlong",
        "\xE0\x80\xAF overlong",
        "\xED\xA0\x80 surrogate",
        "\xE2\x82 cut \xC3\xA9",
        "\xFF\xFE",
    };
    {
        dbtest::SideConnection side(file);
        // The bytes are bound as they are and cast to TEXT, which keeps invalid sequences that a
        // QString could not carry. The same text fills two columns followed by 'DVD', so a wrong
        // length in one shows in the next.
        for (qsizetype i = 0; i < qsizetype(std::size(cas)); ++i)
            side.exec("INSERT INTO films (TitreVF, Genre, Support, Note, PretEnCours, FilmVu, Sortie) "
                      "VALUES (CAST(? AS TEXT), CAST(? AS TEXT), 'DVD', ?, 'NON', 'NON', 'NON')",
                      {cas[i], cas[i], i});
    }
    mrtDatabase db;
    ASSERT_EQ(db.ConnectDatabase("LocalSQL", file, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
    mrtFilmListData lus;
    ASSERT_TRUE(db.SelectAndFillList(lus, {QString(), "TitreVF", "Genre", "Support", "Note"}, nullptr,
                                     QString(), QString(), mrtDisplaySettings()));
    ASSERT_EQ(lus.rows.size(), std::size(cas));
    for (const mrtFilmListRow& r : lus.rows) {
        const int i = r.Value(4).toInt();
        const QString attendu = QString::fromUtf8(cas[i]);
        EXPECT_EQ(r.Value(1).toString(), attendu) << i;
        EXPECT_EQ(r.Value(2).toString(), attendu) << i;
        EXPECT_EQ(r.Value(3).toString(), "DVD") << i;
        EXPECT_EQ(r.SortKey().toString(), attendu) << i;
    }
}

// The link to a MySQL server that freezes, restarts or drops: errors come within the delays, the
// link is opened again, and only what can't be applied twice is run again.
#include "DbTestUtil.h"
#include "StorageFixture.h"
#include "TcpRelay.h"
#include "support/TestSupport.h"

#include "db/ErreurEcriture.h"
#include "db/SqlOutils.h"
#include "db/TravailFilms.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <chrono>
#include <functional>
#include <thread>

namespace {

QString S(const mrtDBRecord& r, const char* c) {
    return r.GetValue(QString::fromLatin1(c)).toString();
}

// A film with a poster and a borrower, ready to be added.
mrtDBRecord NewFilm(const QString& title) {
    mrtDBRecord r;
    r.SetValue("TitreVF", title);
    r.SetValue("Emprunteur", "Marc");
    r.SetValue("DateEmprunt", "2024-01-15");
    r.SetValue("Affiche", TestPicture(20, 30, Qt::red));
    return r;
}

// Generous bounds: they only tell an error in time from a hang.
constexpr qint64 kEnTemps = 15000;

} // namespace

class LostLink : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        server_ = *testsupport::mysqlServer();
        base_ = QSqlDatabase::database(db->ConnectionName()).databaseName();
    }

    // Connects the collection again through `relay`, with short delays.
    mrtDatabase::ErrorCodes ConnectThrough(mrtDatabase& target, const TcpRelay& relay) {
        target.SetMySQLTimeouts({1, 1, 1});
        return target.ConnectDatabase(QStringLiteral("MySQL"), {}, QStringLiteral("127.0.0.1"), relay.port(),
                                      base_, server_.user, server_.password, prefix);
    }

    // The server's number of the collection's session.
    qint64 LinkId() {
        QSqlQuery q = Exec(QStringLiteral("SELECT CONNECTION_ID()"));
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // Kills the collection's session from another one, as a server restart does, and waits until it is gone.
    void KillLink() {
        const qint64 id = LinkId();
        ASSERT_GT(id, 0);
        dbtest::SideConnection admin(server_.host, server_.port, server_.user, server_.password, QString());
        QSqlQuery kill(admin.db());
        ASSERT_TRUE(kill.exec(QStringLiteral("KILL ") + QString::number(id)));
        for (int i = 0; i < 500; ++i) {
            if (admin
                    .scalar(
                        QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"),
                        {id})
                    .toInt() == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        FAIL() << "the session was not killed";
    }

    qint64 Titled(const char* table, const QString& title) {
        if (QLatin1String(table) == QLatin1String("films"))
            return CountRows(QStringLiteral("films"), QStringLiteral("TitreVF = ?"), {title});
        return CountRows(QString::fromLatin1(table),
                         QStringLiteral("IDFilm IN (SELECT ID FROM ") + T(QStringLiteral("films")) +
                             QStringLiteral(" WHERE TitreVF = ?)"),
                         {title});
    }

    testsupport::MySqlServer server_;
    QString base_;
};

TEST_P(LostLink, KilledLinkIsOpenedAgainForTheNextReadOrSave) {
    const qint64 a = AddFilm({{"TitreVF", "Alpha"}, {"Genre", "Drame"}});
    const qint64 b = AddFilm({{"TitreVF", "Beta"}, {"PretEnCours", "OUI"}});
    AddLoan(b, "Marc", "2024-01-01", "0000-00-00");
    mrtDBRecord changed;

    struct Case {
        const char* name;
        std::function<void()> before; // on the live link
        std::function<void()> run;    // on the killed one
        std::function<void()> check;
    };
    const std::function<void()> none = [] {};
    const Case cases[] = {
        {"read a film", none,
         [&] {
             auto r = db->ReadID(QString::number(b), false);
             EXPECT_EQ(S(*r, "TitreVF"), "Beta");
             EXPECT_EQ(S(*r, "Emprunteur"), "Marc");
         },
         none},
        {"count the films", none, [&] { EXPECT_EQ(db->CountAll(), 2); }, none},
        {"count films, posters and loans", none,
         [&] {
             qint64 films = -1, posters = -1, loans = -1, size = -1;
             db->DBCount(films, posters, loans, size);
             EXPECT_EQ(films, 2);
             EXPECT_EQ(posters, 0);
             EXPECT_EQ(loans, 1);
             EXPECT_EQ(size, 0);
         },
         none},
        {"sizes of the tables", none,
         [&] {
             qint64 v[6] = {-1, -1, -1, -1, -1, -1};
             db->MySQLDBStats(v[0], v[1], v[2], v[3], v[4], v[5]);
             for (qint64 size : v)
                 EXPECT_GE(size, 0);
         },
         none},
        {"fill the list", none,
         [&] {
             mrtFilmListData list;
             EXPECT_TRUE(db->SelectAndFillList(list, {"TitreVF"}, nullptr, {}, {}, mrtDisplaySettings()));
             EXPECT_EQ(list.rows.size(), 2u);
         },
         none},
        {"read list rows", none,
         [&] {
             mrtFilmListData list;
             EXPECT_TRUE(db->ReadListRows({a, b}, {"TitreVF"}, mrtDisplaySettings(), list));
             EXPECT_EQ(list.rows.size(), 2u);
         },
         none},
        {"count a selection", none, [&] { EXPECT_EQ(db->CountSelection(nullptr), 2); }, none},
        {"borrowers", none,
         [&] { EXPECT_EQ(db->GetBorrowerList(prefix + "emprunteurs"), QStringList{"Marc"}); }, none},
        {"loans of a film", none, [&] { EXPECT_EQ(db->ReadAllBorrowID(QString::number(b)).size(), 1); },
         none},
        {"values of a column", none,
         [&] { EXPECT_EQ(db->ValueList("Genre", prefix + "films"), QStringList{"Drame"}); }, none},
        {"add a film", none,
         [&] {
             mrtDBRecord r = NewFilm("Gamma");
             EXPECT_GT(db->AddRecord(r), 0);
         },
         [&] {
             EXPECT_EQ(Titled("films", "Gamma"), 1);
             EXPECT_EQ(Titled("affiches", "Gamma"), 1);
             EXPECT_EQ(Titled("emprunteurs", "Gamma"), 1);
         }},
        {"save a changed film",
         [&] {
             mrtDBRecord::DuplicateRecord(*db->ReadID(QString::number(a), true), changed);
             changed.SetValue("TitreVF", "Alpha 2");
         },
         [&] { db->UpdateRecord(changed); }, [&] { EXPECT_EQ(Titled("films", "Alpha 2"), 1); }},
        {"rename a borrower", none, [&] { db->RenameBorrower("marc", "Luc"); },
         [&] { EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = ?", {"Luc"}), 2); }},
        {"repair the flags", none, [&] { EXPECT_EQ(db->UpdateDBIntegrity().size(), 5); }, none},
        {"delete a film", none, [&] { db->DeleteID(QString::number(a)); },
         [&] { EXPECT_EQ(CountRows("films", "ID = ?", {a}), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        const qint64 before = LinkId();
        KillLink();
        c.run();
        EXPECT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
        EXPECT_NE(LinkId(), before);
        c.check();
    }
}

// A batch whose link was lost reads nothing more: each read after the one that failed fails with the loss,
// never handing back the film read before it.
TEST_P(LostLink, ReadsOfABatchWhoseLinkIsLostFailWithTheLoss) {
    const qint64 a = AddFilm({{"TitreVF", "Alpha"}});
    const qint64 b = AddFilm({{"TitreVF", "Beta"}});
    const qint64 c = AddFilm({{"TitreVF", "Gamma"}, {"PretEnCours", "OUI"}});
    AddLoan(c, "Marc", "2024-01-01", "0000-00-00");
    ASSERT_TRUE(db->BeginBatch()) << db->errorMessage().toStdString();
    EXPECT_EQ(S(*db->ReadID(QString::number(a), true), "TitreVF"), "Alpha");
    ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
    KillLink();
    db->ReadID(QString::number(b), true);
    const qint64 lost = db->errorCode();
    const QString why = db->errorMessage();
    EXPECT_TRUE(SqlOutils::LienPerdu(lost)) << lost << " " << why.toStdString();

    const struct {
        const char* name;
        std::function<void()> read;
    } reads[] = {
        {"the film", [&] { db->ReadID(QString::number(c), true); }},
        {"its loans", [&] { EXPECT_TRUE(db->ReadAllBorrowID(QString::number(c)).isEmpty()); }},
        {"its texts", [&] { EXPECT_FALSE(db->ReadFilmTexts(c, {"TitreVF"})); }},
        {"the film again", [&] { db->ReadID(QString::number(c), false); }},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.name);
        r.read();
        EXPECT_EQ(db->errorCode(), lost);
        EXPECT_EQ(db->errorMessage().toStdString(), why.toStdString());
        // Told as the server's silence, as the read that lost the link is.
        EXPECT_EQ(ErreurEcritureBase(*db).titre, QStringLiteral("MySQL server not responding"));
    }
    EXPECT_FALSE(db->EndBatch());

    // Out of the batch, the next read works.
    EXPECT_EQ(S(*db->ReadID(QString::number(c), false), "TitreVF"), "Gamma");
    EXPECT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
}

TEST_P(LostLink, FrozenServerGivesAnErrorWithinTheDelays) {
    AddFilm({{"TitreVF", "Alpha"}});
    TcpRelay relay(server_.host, server_.port);
    mrtDatabase other;

    // Frozen before the connection: its greeting never comes.
    relay.Freeze(true);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(ConnectThrough(other, relay), mrtDatabase::ConnectionError);
    EXPECT_LT(t.elapsed(), kEnTemps);
    EXPECT_EQ(other.connectionFault(), mrtDatabase::ConnectionFault::ServerNotAnswering);
    EXPECT_TRUE(SqlOutils::LienPerdu(other.errorCode())) << other.errorCode();
    EXPECT_FALSE(other.errorMessage().isEmpty());

    relay.Freeze(false);
    ASSERT_EQ(ConnectThrough(other, relay), mrtDatabase::NoError) << other.errorMessage().toStdString();

    // Frozen during a read: the read and the one new try fail in time; once thawed the next read works.
    relay.Freeze(true);
    t.restart();
    EXPECT_EQ(other.CountAll(), 0);
    EXPECT_LT(t.elapsed(), kEnTemps);
    EXPECT_NE(other.errorCode(), 0);
    relay.Freeze(false);
    EXPECT_EQ(other.CountAll(), 1);
    EXPECT_EQ(other.errorCode(), 0) << other.errorMessage().toStdString();

    // Frozen during a save: it fails in time and nothing is written; once thawed the next save lands.
    relay.Freeze(true);
    t.restart();
    mrtDBRecord film = NewFilm("Gel");
    EXPECT_EQ(other.AddRecord(film), -1);
    EXPECT_LT(t.elapsed(), kEnTemps);
    EXPECT_NE(other.errorCode(), 0);
    // Told as the server's silence, not as a failed connection.
    const ErreurEcriture erreur = ErreurEcritureBase(other);
    EXPECT_EQ(erreur.titre, QStringLiteral("MySQL server not responding"));
    EXPECT_TRUE(
        erreur.detail.startsWith(QStringLiteral("The MySQL server '127.0.0.1' did not answer in time.")))
        << erreur.detail.toStdString();
    relay.Freeze(false);
    EXPECT_EQ(Titled("films", "Gel"), 0);
    EXPECT_GT(other.AddRecord(film), 0) << other.errorMessage().toStdString();
    EXPECT_EQ(Titled("films", "Gel"), 1);
    EXPECT_EQ(Titled("affiches", "Gel"), 1);
}

TEST_P(LostLink, CutSaveRunsAgainOnlyWhenNothingOfItCanRemain) {
    struct Case {
        const char* name;
        const char* cutAt; // what the client sends when the link is cut: the poster's insert or the commit
        bool afterSending;
        bool myisam;
        bool saved;
        int stored; // films, posters and loans of the film in the tables afterwards
    };
    const Case cases[] = {
        // Rolled back by the server: run once more on a new link.
        {"cut amid the transaction", "affiches", false, false, true, 1},
        // The outcome of a commit without an answer is unknown: told, never run twice.
        {"cut before the commit reaches the server", "COMMIT", false, false, false, 0},
        {"cut after the commit reached the server", "COMMIT", true, false, false, 1},
    };
    TcpRelay relay(server_.host, server_.port);
    mrtDatabase other;
    ASSERT_EQ(ConnectThrough(other, relay), mrtDatabase::NoError) << other.errorMessage().toStdString();
    int cuts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString title = QString::fromLatin1(c.name);
        relay.CutWhenSent(QByteArray(c.cutAt) == "COMMIT" ? QByteArray("\x03"
                                                                       "COMMIT")
                                                          : ("INSERT INTO `" + prefix + "affiches`").toUtf8(),
                          c.afterSending);
        mrtDBRecord film = NewFilm(title);
        const qint64 id = other.AddRecord(film);
        EXPECT_EQ(relay.Cuts(), ++cuts);
        EXPECT_EQ(id > 0, c.saved) << other.errorMessage().toStdString();
        if (c.saved) {
            EXPECT_EQ(other.errorCode(), 0);
            EXPECT_EQ(film.GetValue("ID").toLongLong(), id);
        } else {
            EXPECT_TRUE(SqlOutils::LienPerdu(other.errorCode())) << other.errorCode();
            EXPECT_TRUE(other.errorMessage().contains("check whether they were stored"))
                << other.errorMessage().toStdString();
            EXPECT_TRUE(other.EcritureIncertaine());
            EXPECT_EQ(film.GetValue("ID").toLongLong(), -1);
        }
        // Whole or not at all, and never twice. A commit that reached the server may still be running
        // there when the client sees the cut: wait for it to end.
        if (c.afterSending) {
            QElapsedTimer attente;
            attente.start();
            while (Titled("films", title) != c.stored && attente.elapsed() < 60000)
                QThread::msleep(20);
        }
        EXPECT_EQ(Titled("films", title), c.stored);
        EXPECT_EQ(Titled("affiches", title), c.stored);
        EXPECT_EQ(Titled("emprunteurs", title), c.stored);

        // The next save lands.
        mrtDBRecord next = NewFilm(title + " (next)");
        EXPECT_GT(other.AddRecord(next), 0) << other.errorMessage().toStdString();
        EXPECT_EQ(Titled("films", title + " (next)"), 1);
    }
}

// A job over films whose slice's commit gets no answer: its films count as failed, and as films whose write
// may have been stored, which it was here.
TEST_P(LostLink, AJobWhoseCommitIsUnansweredTellsItsFilmsUncertain) {
    TcpRelay relay(server_.host, server_.port);
    mrtDatabase other;
    ASSERT_EQ(ConnectThrough(other, relay), mrtDatabase::NoError) << other.errorMessage().toStdString();
    QList<qint64> ids;
    for (int i = 0; i < 5; ++i) {
        mrtDBRecord film = NewFilm(QStringLiteral("Incertain %1").arg(i));
        ids << db->AddRecord(film);
        ASSERT_GT(ids.last(), 0) << db->errorMessage().toStdString();
    }
    relay.CutWhenSent(QByteArray("\x03"
                                 "COMMIT"),
                      true);
    TravailFilms travail(other, ids, [](mrtDatabase& base, qint64 id, QString& message) {
        base.DeleteID(QString::number(id));
        message = base.errorMessage();
        return base.errorCode() == 0 ? TravailFilms::Issue::Fait : TravailFilms::Issue::Echec;
    });
    travail.ExecuterTout();
    EXPECT_EQ(relay.Cuts(), 1);
    EXPECT_TRUE(travail.Faits().isEmpty());
    EXPECT_EQ(travail.Echecs(), 5);
    EXPECT_EQ(travail.Incertains(), ids);
    QElapsedTimer attente;
    attente.start();
    while (CountRows(QStringLiteral("films"), QStringLiteral("TitreVF LIKE 'Incertain %'")) != 0 &&
           attente.elapsed() < 60000)
        QThread::msleep(20);
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("TitreVF LIKE 'Incertain %'")), 0);
}

TEST_P(LostLink, CutSaveOnTablesThatKeepEveryWriteIsNotRunTwice) {
    // Old MyISAM tables keep each statement at once: a save cut after its film row can't be run again.
    for (const char* t : {"films", "affiches", "emprunteurs"})
        Exec(QStringLiteral("ALTER TABLE ") + T(QString::fromLatin1(t)) + QStringLiteral(" ENGINE = MyISAM"));
    TcpRelay relay(server_.host, server_.port);
    mrtDatabase other;
    ASSERT_EQ(ConnectThrough(other, relay), mrtDatabase::NoError) << other.errorMessage().toStdString();
    relay.CutWhenSent(("INSERT INTO `" + prefix + "affiches`").toUtf8(), false);
    mrtDBRecord film = NewFilm("Ancien");
    EXPECT_EQ(other.AddRecord(film), -1);
    EXPECT_EQ(relay.Cuts(), 1);
    EXPECT_TRUE(other.errorMessage().contains("check whether they were stored"))
        << other.errorMessage().toStdString();
    EXPECT_EQ(Titled("films", "Ancien"), 1);
    EXPECT_EQ(Titled("affiches", "Ancien"), 0);

    // A link that was gone before anything was sent is opened again even here.
    EXPECT_EQ(other.CountAll(), 1);
    relay.CutAll();
    mrtDBRecord next = NewFilm("Ancien 2");
    EXPECT_GT(other.AddRecord(next), 0) << other.errorMessage().toStdString();
    EXPECT_EQ(Titled("films", "Ancien 2"), 1);
    EXPECT_EQ(Titled("affiches", "Ancien 2"), 1);
}

TEST_P(LostLink, DeletionCutAfterEachStatementLeavesNoLentFilmWithoutItsLoans) {
    // The old MyISAM Latin-1 tables keep each statement at once.
    for (const char* t : {"films", "affiches", "emprunteurs"})
        Exec(QStringLiteral("ALTER TABLE ") + T(QString::fromLatin1(t)) +
             QStringLiteral(" ENGINE = MyISAM, CONVERT TO CHARACTER SET latin1"));
    const auto lentWithoutLoan = [&] {
        return CountRows(QStringLiteral("films"),
                         QStringLiteral("PretEnCours = 'OUI' AND ID NOT IN (SELECT IDFilm FROM ") +
                             T(QStringLiteral("emprunteurs")) + QStringLiteral(")"));
    };
    TcpRelay relay(server_.host, server_.port);
    mrtDatabase other;
    ASSERT_EQ(ConnectThrough(other, relay), mrtDatabase::NoError) << other.errorMessage().toStdString();
    // The link closes as each statement goes out, so the one before it is the last to run; the
    // commit's turn cuts after the last statement.
    const QByteArray cuts[] = {"DELETE FROM `" + prefix.toUtf8() + "films`",
                               "DELETE FROM `" + prefix.toUtf8() + "affiches`",
                               "DELETE FROM `" + prefix.toUtf8() + "emprunteurs`",
                               QByteArray("\x03"
                                          "COMMIT")};
    int n = 0;
    for (const QByteArray& cut : cuts) {
        SCOPED_TRACE(cut.toStdString());
        const QString title = QStringLiteral("Coupé ") + QString::number(n++);
        mrtDBRecord film = NewFilm(title);
        const qint64 id = db->AddRecord(film);
        ASSERT_GT(id, 0) << db->errorMessage().toStdString();
        ASSERT_EQ(Titled("emprunteurs", title), 1);
        EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("ID = ? AND PretEnCours = 'OUI'"), {id}),
                  1);

        relay.CutWhenSent(cut, true);
        other.DeleteID(QString::number(id));
        EXPECT_EQ(relay.Cuts(), n);
        EXPECT_NE(other.errorCode(), 0);
        EXPECT_EQ(lentWithoutLoan(), 0);
        // Whatever remains is removed by the next deletion.
        other.DeleteID(QString::number(id));
        EXPECT_EQ(other.errorCode(), 0) << other.errorMessage().toStdString();
        EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("ID = ?"), {id}), 0);
        EXPECT_EQ(CountRows(QStringLiteral("emprunteurs"), QStringLiteral("IDFilm = ?"), {id}), 0);
        EXPECT_EQ(CountRows(QStringLiteral("affiches"), QStringLiteral("IDFilm = ?"), {id}), 0);
    }
}

// On tables without transactions a film whose loan the table refuses is not stored at all: no film row
// flagged lent without its loan, no poster, and it is reported as not stored. A film the tables can hold
// is stored whole.
TEST_P(LostLink, AFilmWhoseLoanIsRefusedLeavesNoRowOnTablesWithoutTransactions) {
    for (const char* t : {"films", "affiches", "emprunteurs"})
        Exec(QStringLiteral("ALTER TABLE ") + T(QString::fromLatin1(t)) +
             QStringLiteral(" ENGINE = MyISAM, CONVERT TO CHARACTER SET latin1"));
    mrtDatabase other; // connected once the tables are as old profiles have them
    ASSERT_EQ(other.ConnectDatabase(QStringLiteral("MySQL"), {}, server_.host, server_.port, base_,
                                    server_.user, server_.password, prefix),
              mrtDatabase::NoError)
        << other.errorMessage().toStdString();
    mrtDBRecord film = NewFilm(QStringLiteral("Prêt refusé"));
    film.SetValue("Emprunteur", QStringLiteral("Zoé 日本"));
    EXPECT_EQ(other.AddRecord(film), -1);
    EXPECT_NE(other.errorCode(), 0);
    EXPECT_TRUE(other.errorMessage().contains(QStringLiteral("Emprunteur")))
        << other.errorMessage().toStdString();
    EXPECT_EQ(CountRows(QStringLiteral("films")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("affiches")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("emprunteurs")), 0);

    mrtDBRecord accepte = NewFilm(QStringLiteral("Prêt accepté"));
    const qint64 id = other.AddRecord(accepte);
    ASSERT_GT(id, 0) << other.errorMessage().toStdString();
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("ID = ? AND PretEnCours = 'OUI'"), {id}), 1);
    EXPECT_EQ(CountRows(QStringLiteral("affiches"), QStringLiteral("IDFilm = ?"), {id}), 1);
    EXPECT_EQ(CountRows(QStringLiteral("emprunteurs"), QStringLiteral("IDFilm = ?"), {id}), 1);

    // The same in a batch of writes, as an import writes.
    ASSERT_TRUE(other.BeginBatch()) << other.errorMessage().toStdString();
    mrtDBRecord refuse = NewFilm(QStringLiteral("Prêt refusé 2"));
    refuse.SetValue("Emprunteur", QStringLiteral("Zoé 日本"));
    EXPECT_EQ(other.AddRecord(refuse), -1);
    mrtDBRecord suivant = NewFilm(QStringLiteral("Prêt accepté 2"));
    EXPECT_GT(other.AddRecord(suivant), 0) << other.errorMessage().toStdString();
    EXPECT_TRUE(other.EndBatch()) << other.errorMessage().toStdString();
    EXPECT_EQ(CountRows(QStringLiteral("films")), 2);
    EXPECT_EQ(CountRows(QStringLiteral("affiches")), 2);
    EXPECT_EQ(CountRows(QStringLiteral("emprunteurs")), 2);
}

TEST_P(LostLink, ALendTheColumnRefusesLeavesTheFilmUnlent) {
    for (const char* t : {"films", "affiches", "emprunteurs"})
        Exec(QStringLiteral("ALTER TABLE ") + T(QString::fromLatin1(t)) +
             QStringLiteral(" ENGINE = MyISAM, CONVERT TO CHARACTER SET latin1"));
    const QString refused[] = {QStringLiteral("Zoé 日本"), QString(256, u'x')};
    for (const QString& name : refused) {
        SCOPED_TRACE(name.left(20).toStdString());
        mrtDBRecord film = NewFilm(QStringLiteral("Prêt refusé"));
        film.SetValue("Emprunteur", QString());
        film.SetValue("DateEmprunt", QString());
        const qint64 id = db->AddRecord(film);
        ASSERT_GT(id, 0) << db->errorMessage().toStdString();
        const std::shared_ptr<mrtDBRecord> lu = db->ReadID(QString::number(id), false);
        ASSERT_TRUE(lu);
        mrtDBRecord lend = *lu;
        lend.SetValue("Emprunteur", name);
        lend.SetValue("DateEmprunt", "2024-03-01");
        lend.SetValue("PretEnCours", "OUI");
        db->UpdateRecord(lend);
        EXPECT_NE(db->errorCode(), 0);
        EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("ID = ? AND PretEnCours = 'NON'"), {id}),
                  1);
        EXPECT_EQ(CountRows(QStringLiteral("emprunteurs"), QStringLiteral("IDFilm = ?"), {id}), 0);
    }
}

TEST_P(LostLink, CutLendOnTablesThatKeepEveryWriteLeavesNoFlagWithoutLoan) {
    // The loan row goes first: a lend cut before it leaves the film as it was, never flagged lent
    // without a loan row.
    for (const char* t : {"films", "affiches", "emprunteurs"})
        Exec(QStringLiteral("ALTER TABLE ") + T(QString::fromLatin1(t)) + QStringLiteral(" ENGINE = MyISAM"));
    const qint64 id = AddFilm({{"TitreVF", "Libre"}});
    TcpRelay relay(server_.host, server_.port);
    mrtDatabase other;
    ASSERT_EQ(ConnectThrough(other, relay), mrtDatabase::NoError) << other.errorMessage().toStdString();
    const QStringList columns{"Emprunteur", "DateEmprunt", "PretEnCours"};
    const QVariantList values{"Zoé", "2024-05-06", "OUI"};
    relay.CutWhenSent(("INSERT INTO `" + prefix + "emprunteurs`").toUtf8(), false);
    EXPECT_EQ(other.WriteFilmColumns(id, columns, values), mrtDatabase::FilmWrite::Failed);
    EXPECT_EQ(relay.Cuts(), 1);
    EXPECT_EQ(CountRows("films", "ID = ? AND PretEnCours = 'OUI'", {id}), 0);
    EXPECT_EQ(CountRows("emprunteurs", "IDFilm = ?", {id}), 0);

    EXPECT_EQ(other.WriteFilmColumns(id, columns, values), mrtDatabase::FilmWrite::Written)
        << other.errorMessage().toStdString();
    EXPECT_EQ(CountRows("films", "ID = ? AND PretEnCours = 'OUI'", {id}), 1);
    EXPECT_EQ(CountRows("emprunteurs", "IDFilm = ? AND Emprunteur = ?", {id, "Zoé"}), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, LostLink, ::testing::Values(Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

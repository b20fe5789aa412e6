#include "StorageFixture.h"
#include "TcpRelay.h"
#include "support/TestSupport.h"
#include "support/db/VerrouSQLite.h"

#include "db/mrtDBRecord.h"
#include "detailview/ImagesDetail.h"
#include "detailview/LectureDetail.h"
#include "detailview/PageDetail.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <utility>

namespace {

class LectureDetailTest : public StorageTest {
protected:
    // A film lent now and once before, with a poster.
    qint64 FilmPrete() {
        const qint64 id = AddFilm({{"TitreVF", "Prêté"}, {"PretEnCours", "OUI"}});
        AddLoan(id, "Paul", "2024-01-03", "2024-02-01");
        AddLoan(id, "Anne", "2025-05-06", "0000-00-00");
        QByteArray jpeg;
        {
            QBuffer tampon(&jpeg);
            tampon.open(QIODevice::WriteOnly);
            TestPicture(60, 90, Qt::red).save(&tampon, "JPG");
        }
        AddPoster(id, jpeg);
        return id;
    }
    void Supprimer(const char* table) { Exec(QStringLiteral("DROP TABLE ") + T(QLatin1String(table))); }
};

} // namespace

TEST_P(LectureDetailTest, EverythingRead) {
    const qint64 id = FilmPrete();
    Reconnect();
    const LectureDetail l = LireDetail(*db, id);
    ASSERT_NE(l.film, nullptr);
    EXPECT_TRUE(l.erreur.isEmpty());
    EXPECT_FALSE(l.Incomplete());
    EXPECT_EQ(l.film->GetValue("TitreVF").toString(), QStringLiteral("Prêté"));
    EXPECT_EQ(l.film->GetValue("Emprunteur").toString(), QStringLiteral("Anne"));
    EXPECT_FALSE(l.film->GetValue("Affiche").value<QImage>().isNull());
    EXPECT_EQ(l.prets.size(), 2);
}

// A missing loans table: the film is read all the same, lent or not, without its loans, and the
// engine's text says what failed.
TEST_P(LectureDetailTest, MissingLoansTableKeepsTheFilm) {
    const qint64 prete = FilmPrete();
    const qint64 libre = AddFilm({{"TitreVF", "Libre"}});
    Reconnect();
    Supprimer("emprunteurs");
    for (const auto& [id, titre] : {std::pair{prete, "Prêté"}, std::pair{libre, "Libre"}}) {
        SCOPED_TRACE(titre);
        const LectureDetail l = LireDetail(*db, id);
        ASSERT_NE(l.film, nullptr);
        EXPECT_EQ(l.film->GetValue("TitreVF").toString(), QString::fromUtf8(titre));
        EXPECT_TRUE(l.Incomplete());
        EXPECT_TRUE(l.erreur.contains(QStringLiteral("emprunteurs"))) << l.erreur.toStdString();
        EXPECT_TRUE(l.prets.isEmpty());
    }
    // The lent film keeps its poster.
    EXPECT_FALSE(LireDetail(*db, prete).film->GetValue("Affiche").value<QImage>().isNull());
}

// A sound poster larger than the picture reader takes (here, a limit of 1 MB for a picture of 4 MB) is
// kept as the stored bytes, and the page shows it read at a fraction of its size, with its viewer's link.
TEST_P(LectureDetailTest, APosterPastTheReadersLimitIsShownSmaller) {
    const qint64 id = AddFilm({{"TitreVF", "Grande affiche"}});
    QByteArray png;
    {
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        TestPicture(1000, 1000, Qt::blue).save(&tampon, "PNG");
    }
    AddPoster(id, png);
    Reconnect();
    const int avant = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    const LectureDetail l = LireDetail(*db, id);
    const QImage montree = l.film ? ImagesDetail::AfficheMontree(*l.film) : QImage();
    const QString page =
        l.film ? PageDetail::Film(*l.film, {}, {}, ActionsPageDetail{.affiche = true}, false) : QString();
    QImageReader::setAllocationLimit(avant);
    ASSERT_NE(l.film, nullptr);
    EXPECT_TRUE(l.film->GetValue("Affiche").value<QImage>().isNull());
    EXPECT_EQ(l.film->AfficheIllisible().octets, png) << "the stored bytes stay the film's";
    EXPECT_EQ(montree.size(), QSize(500, 500));
    EXPECT_TRUE(page.contains(
        QStringLiteral("<a href = \"http://affiche/?film=%1\"><img class=\"img-polaroid\"").arg(id)));
}

// A stored drawing (SVG) naming a picture of the disk is no poster: the film has none, its bytes stay its
// own, and the page shows nothing of the picture it names.
TEST_P(LectureDetailTest, AStoredDrawingIsNoPoster) {
    QTemporaryDir ailleurs;
    const QString png = ailleurs.filePath(QStringLiteral("ailleurs.png"));
    {
        QFile f(png);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        TestPicture(30, 20, Qt::red).save(&f, "PNG");
    }
    const qint64 id = AddFilm({{"TitreVF", "Dessin"}});
    const QByteArray dessin = testsupport::DessinNommant(png);
    AddPoster(id, dessin);
    Reconnect();
    const LectureDetail l = LireDetail(*db, id);
    ASSERT_NE(l.film, nullptr);
    EXPECT_TRUE(l.film->GetValue("Affiche").value<QImage>().isNull());
    EXPECT_EQ(l.film->AfficheIllisible().octets, dessin);
    EXPECT_TRUE(ImagesDetail::AfficheMontree(*l.film).isNull());
}

TEST_P(LectureDetailTest, MissingPostersTableKeepsTheFilm) {
    const qint64 id = FilmPrete();
    Reconnect();
    Supprimer("affiches");
    const LectureDetail l = LireDetail(*db, id);
    ASSERT_NE(l.film, nullptr);
    EXPECT_TRUE(l.Incomplete());
    EXPECT_TRUE(l.erreur.contains(QStringLiteral("affiches"))) << l.erreur.toStdString();
    EXPECT_EQ(l.prets.size(), 2);
}

// A film whose own row cannot be read is no film, even when the record still holds it from an
// earlier read. A film that has no row (deleted meanwhile) is told as no longer in the database.
TEST_P(LectureDetailTest, UnreadableFilmIsNoFilm) {
    const qint64 id = FilmPrete();
    Reconnect();
    ASSERT_NE(LireDetail(*db, id).film, nullptr);
    const LectureDetail absent = LireDetail(*db, id + 1000);
    EXPECT_EQ(absent.film, nullptr);
    EXPECT_EQ(absent.erreur, QStringLiteral("Movie %1 is no longer in the database").arg(id + 1000));

    ASSERT_NE(LireDetail(*db, id).film, nullptr);
    Supprimer("films");
    const LectureDetail l = LireDetail(*db, id);
    EXPECT_EQ(l.film, nullptr);
    EXPECT_TRUE(l.erreur.contains(QStringLiteral("films"))) << l.erreur.toStdString();
    EXPECT_FALSE(l.Incomplete());
}

// A connection whose next read of a film's row fails once, as when the server or the file's disk is back
// only after it: the record still holds the film of the read before.
class LectureRateeUneFois : public mrtDatabase {
public:
    bool rater = false;
    std::shared_ptr<mrtDBRecord> ReadID(const QString& id, bool withPoster) override {
        if (!std::exchange(rater, false))
            return mrtDatabase::ReadID(id, withPoster);
        // No film has this ID: the row read fails before the record is touched.
        return mrtDatabase::ReadID(QStringLiteral("999999999"), withPoster);
    }
};

// A film changed since it was last read, whose new read fails at its row: the page does not show the
// earlier read as the film.
TEST_P(LectureDetailTest, ARowReadThatFailsDoesNotGiveTheEarlierReadOfTheFilm) {
    const qint64 id = FilmPrete();
    auto* base = new LectureRateeUneFois;
    db.reset(base);
    Reconnect();
    ASSERT_EQ(LireDetail(*db, id).film->GetValue("TitreVF").toString(), QStringLiteral("Prêté"));
    Exec(QStringLiteral("UPDATE ") + T(QStringLiteral("films")) +
             QStringLiteral(" SET TitreVF = 'Rendu' WHERE ID = ?"),
         {id});

    base->rater = true;
    const LectureDetail ratee = LireDetail(*db, id);
    EXPECT_EQ(ratee.film, nullptr) << ratee.film->GetValue("TitreVF").toString().toStdString();
    EXPECT_FALSE(ratee.erreur.isEmpty());

    const LectureDetail l = LireDetail(*db, id);
    ASSERT_NE(l.film, nullptr) << l.erreur.toStdString();
    EXPECT_EQ(l.film->GetValue("TitreVF").toString(), QStringLiteral("Rendu"));
}

// A film read while another program holds the SQLite file locked: the page says so and names the file.
TEST_P(LectureDetailTest, ALockedFileIsNamed) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file only";
    const qint64 id = FilmPrete();
    const QSqlDatabase qdb = QSqlDatabase::database(db->ConnectionName());
    const QString fichier = qdb.databaseName();
    int attentes = 0;
    dbtest::CompterAttentes(qdb, &attentes);
    {
        const dbtest::VerrouSQLite verrou(fichier, true);
        ASSERT_TRUE(verrou.Pris());
        const LectureDetail l = LireDetail(*db, id);
        EXPECT_EQ(l.film, nullptr);
        EXPECT_TRUE(l.erreur.startsWith(
            QStringLiteral("The database '%1' in the folder '%2' is locked by another program")
                .arg(QFileInfo(fichier).fileName(),
                     QDir::toNativeSeparators(QFileInfo(fichier).absolutePath()))))
            << l.erreur.toStdString();
        EXPECT_GT(attentes, 0);
    }
    dbtest::AttendreCommeLePilote(qdb);
    EXPECT_NE(LireDetail(*db, id).film, nullptr);
}

// A MySQL server that stops answering while a film is read: the page names the cause, not the
// driver's words; once it answers again the film is read.
TEST_P(LectureDetailTest, FrozenServerIsNamed) {
    if (!mysql())
        GTEST_SKIP() << "a MySQL server only";
    const qint64 id = FilmPrete();
    const testsupport::MySqlServer serveur = *testsupport::mysqlServer();
    TcpRelay relais(serveur.host, serveur.port);
    mrtDatabase autre;
    autre.SetMySQLTimeouts({1, 1, 1});
    ASSERT_EQ(autre.ConnectDatabase(QStringLiteral("MySQL"), {}, QStringLiteral("127.0.0.1"), relais.port(),
                                    QSqlDatabase::database(db->ConnectionName()).databaseName(), serveur.user,
                                    serveur.password, prefix),
              mrtDatabase::NoError)
        << autre.errorMessage().toStdString();

    relais.Freeze(true);
    const LectureDetail gele = LireDetail(autre, id);
    EXPECT_EQ(gele.film, nullptr);
    EXPECT_TRUE(gele.erreur.startsWith(
        QStringLiteral("MySQL server not responding\nThe MySQL server '127.0.0.1' did not answer in time.")))
        << gele.erreur.toStdString();

    relais.Freeze(false);
    const LectureDetail l = LireDetail(autre, id);
    ASSERT_NE(l.film, nullptr) << l.erreur.toStdString();
    EXPECT_TRUE(l.erreur.isEmpty());
    EXPECT_EQ(l.prets.size(), 2);
}

// A film read while another session of the MySQL server holds its table locked: the page says that the rows
// could not be read and why, not that they could not be written.
TEST_P(LectureDetailTest, ATableLockedByAnotherSessionIsNamedAsARead) {
    if (!mysql())
        GTEST_SKIP() << "a MySQL server only";
    const qint64 id = FilmPrete();
    const testsupport::MySqlServer serveur = *testsupport::mysqlServer();
    mrtDatabase autre;
    // A wait for the lock of a second at most.
    autre.SetMySQLTimeouts({2, 2, 2});
    ASSERT_EQ(autre.ConnectDatabase(QStringLiteral("MySQL"), {}, serveur.host, serveur.port,
                                    QSqlDatabase::database(db->ConnectionName()).databaseName(), serveur.user,
                                    serveur.password, prefix),
              mrtDatabase::NoError)
        << autre.errorMessage().toStdString();
    Exec(QStringLiteral("LOCK TABLES ") + T(QStringLiteral("films")) + QStringLiteral(" WRITE"));
    const LectureDetail l = LireDetail(autre, id);
    Exec(QStringLiteral("UNLOCK TABLES"));
    EXPECT_EQ(l.film, nullptr);
    EXPECT_TRUE(l.erreur.startsWith(
        QStringLiteral("The rows could not be read: another session of the MySQL server '%1'")
            .arg(serveur.host)))
        << l.erreur.toStdString();
    EXPECT_NE(LireDetail(autre, id).film, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, LectureDetailTest, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

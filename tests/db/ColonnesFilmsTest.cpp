#include "StorageFixture.h"

#include "db/DbTestUtil.h"
#include "db/lsmrtDB.h"
#include "db/mrtDBRecord.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QSqlQuery>
#include <QStringEncoder>
#include <chrono>
#include <thread>

namespace {

using ColonnesFilms = StorageTest;

QString Texte(QSqlQuery q) {
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// Only the columns asked for change, in the forms a whole-record write stores; the others keep what
// they held, even a form the program would not write.
TEST_P(ColonnesFilms, SeulesLesColonnesDemandeesEnFormeStockee) {
    const qint64 id = AddFilm({{"TitreVF", "Alpha"}, {"FilmVu", "oui"}, {"Note", 3}, {"Sortie", "NON"}});
    const qint64 autre = AddFilm({{"TitreVF", "Bravo"}, {"Note", 3}});
    EXPECT_EQ(db->WriteFilmColumns(
                  id, {"Note", "Sortie", "SortiePrix", "SortieDate", "SortieType"},
                  {QStringLiteral("7"), QStringLiteral("oui"), QStringLiteral("3.50"), QString(), QString()}),
              mrtDatabase::FilmWrite::Written);
    EXPECT_EQ(db->errorCode(), 0);
    const QString f = T("films");
    EXPECT_EQ(Exec("SELECT Note FROM " + f + " WHERE ID = ?", {id}).next(), true);
    // The zero date as the server writes it, not as the driver reads it.
    const QString date = mysql() ? "CAST(SortieDate AS CHAR)" : "SortieDate";
    QSqlQuery q = Exec("SELECT Note, Sortie, SortiePrix, " + date +
                           ", SortieType, FilmVu, DateHeureMAJ FROM " + f + " WHERE ID = ?",
                       {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 7);
    EXPECT_EQ(q.value(1).toString(), "OUI");
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 3.5);
    EXPECT_EQ(q.value(3).toString().left(10), mysql() ? "0000-00-00" : "");
    EXPECT_EQ(q.value(4).toString(), "");
    EXPECT_EQ(q.value(5).toString(), "oui"); // not asked for: left as it was
    EXPECT_NE(q.value(6).toString().left(4), "0000");
    EXPECT_EQ(Texte(Exec("SELECT Note FROM " + f + " WHERE ID = ?", {autre})), "3");

    // A column that is no films column is refused before anything is written.
    EXPECT_EQ(db->WriteFilmColumns(id, {"Note", "Inconnue"}, {1, 2}), mrtDatabase::FilmWrite::Failed);
    EXPECT_EQ(Texte(Exec("SELECT Note FROM " + f + " WHERE ID = ?", {id})), "7");
}

// No film of that ID, a film taken out kept as it is when asked, the same values written again.
TEST_P(ColonnesFilms, FilmAbsentSortiOuInchange) {
    const qint64 sorti = AddFilm({{"TitreVF", "Sorti"}, {"Sortie", "OUI"}, {"SortieType", "Don"}});
    const qint64 vide = AddFilm({{"TitreVF", "Sans drapeau"}, {"Sortie", ""}});
    const qint64 present = AddFilm({{"TitreVF", "Présent"}, {"Sortie", "non"}});
    const QStringList colonnes{"Sortie", "SortieType"};
    const QVariantList valeurs{"OUI", "Vente"};

    EXPECT_EQ(db->WriteFilmColumns(present + 100, colonnes, valeurs, true), mrtDatabase::FilmWrite::Missing);
    EXPECT_EQ(db->errorCode(), -1);
    EXPECT_EQ(db->WriteFilmColumns(sorti, colonnes, valeurs, true), mrtDatabase::FilmWrite::Kept);
    EXPECT_EQ(db->errorCode(), 0);
    // Only NON (whatever its case) counts as not out.
    EXPECT_EQ(db->WriteFilmColumns(vide, colonnes, valeurs, true), mrtDatabase::FilmWrite::Kept);
    EXPECT_EQ(db->WriteFilmColumns(present, colonnes, valeurs, true), mrtDatabase::FilmWrite::Written);
    EXPECT_EQ(db->WriteFilmColumns(present, colonnes, valeurs), mrtDatabase::FilmWrite::Written);
    EXPECT_EQ(db->WriteFilmColumns(sorti, colonnes, valeurs), mrtDatabase::FilmWrite::Written);
    const QString f = T("films");
    EXPECT_EQ(Texte(Exec("SELECT SortieType FROM " + f + " WHERE ID = ?", {sorti})), "Vente");
    EXPECT_EQ(Texte(Exec("SELECT SortieType FROM " + f + " WHERE ID = ?", {vide})), "");
    EXPECT_EQ(Texte(Exec("SELECT Sortie FROM " + f + " WHERE ID = ?", {present})), "OUI");
}

// Lending: a film without an open loan gets a new loan row and the flag with it; a lent film keeps its
// open loan as it is (taken out, it shows no loan in the list); a missing film gets no loan row.
TEST_P(ColonnesFilms, PreterEcritLaLigneDuPretPuisLeDrapeau) {
    const qint64 libre = AddFilm({{"TitreVF", "Libre"}, {"PretEnCours", "NON"}});
    AddLoan(libre, "Ancien", "2020-01-01", "2020-02-01");
    const qint64 prete = AddFilm({{"TitreVF", "Prêté"}, {"PretEnCours", "OUI"}, {"Sortie", "OUI"}});
    const qint64 pret = AddLoan(prete, "Marc", "2021-01-01", "0000-00-00");
    const QString f = T("films");
    const QString avant = Texte(Exec("SELECT DateHeureMAJ FROM " + f + " WHERE ID = ?", {prete}));
    const QStringList colonnes{"Emprunteur", "DateEmprunt", "PretEnCours"};
    const QVariantList valeurs{"Zoé", "2024-05-06", "OUI"};
    EXPECT_EQ(db->WriteFilmColumns(libre, colonnes, valeurs), mrtDatabase::FilmWrite::Written)
        << db->errorMessage().toStdString();
    EXPECT_EQ(db->WriteFilmColumns(prete, colonnes, valeurs), mrtDatabase::FilmWrite::Kept);
    EXPECT_EQ(db->WriteFilmColumns(prete + 100, colonnes, valeurs), mrtDatabase::FilmWrite::Missing);

    EXPECT_EQ(CountRows("emprunteurs"), 3);
    EXPECT_EQ(CountRows("emprunteurs", "IDFilm = ? AND Emprunteur = ? AND DateEmprunt = ?",
                        {libre, "Zoé", "2024-05-06"}),
              1);
    EXPECT_EQ(CountRows("emprunteurs", "ID = ? AND Emprunteur = ? AND DateEmprunt = ?",
                        {pret, "Marc", "2021-01-01"}),
              1);
    EXPECT_EQ(Texte(Exec("SELECT DateHeureMAJ FROM " + f + " WHERE ID = ?", {prete})), avant);
    EXPECT_EQ(CountRows("films", "PretEnCours = 'OUI'"), 2);
}

// In a batch, a film whose single statement the engine refuses is undone alone and the others kept.
TEST_P(ColonnesFilms, EchecDUnFilmDansUnLot) {
    const qint64 a = AddFilm({{"TitreVF", "A"}, {"Note", 1}});
    const qint64 b = AddFilm({{"TitreVF", "B"}, {"Note", 1}});
    const qint64 c = AddFilm({{"TitreVF", "C"}, {"Note", 1}});
    if (mysql())
        Exec(QStringLiteral("CREATE TRIGGER %1refus BEFORE UPDATE ON %2 FOR EACH ROW BEGIN IF NEW.ID = %3 "
                            "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refus'; END IF; END")
                 .arg(prefix, T("films"))
                 .arg(b));
    else
        Exec(QStringLiteral("CREATE TRIGGER refus BEFORE UPDATE ON films WHEN NEW.ID = %1 BEGIN "
                            "SELECT RAISE(ABORT, 'refus'); END")
                 .arg(b));
    ASSERT_TRUE(db->BeginBatch());
    for (const qint64 id : {a, b, c})
        db->WriteFilmColumns(id, {"Note"}, {9});
    EXPECT_TRUE(db->EndBatch()) << db->errorMessage().toStdString();
    EXPECT_EQ(CountRows("films", "Note = 9"), 2);
    EXPECT_EQ(CountRows("films", "Note = 9 AND ID = ?", {b}), 0);
}

// A failure after which the engine drops the whole transaction (SQLite's RAISE(ROLLBACK), a deadlock on
// MySQL): nothing of the batch is kept, and the batch says so instead of committing the films after it
// one by one. The later writes and the batch's end tell the failure that dropped it.
TEST_P(ColonnesFilms, TransactionPerdueParLeMoteur) {
    const qint64 a = AddFilm({{"TitreVF", "A"}, {"Note", 1}});
    const qint64 b = AddFilm({{"TitreVF", "B"}, {"Note", 1}});
    const qint64 c = AddFilm({{"TitreVF", "C"}, {"Note", 1}});
    // MySQL: the other session changes more rows, so that the engine gives up this one's transaction.
    QList<qint64> autres{b};
    for (int i = 0; i < 20; ++i)
        autres << AddFilm({{"TitreVF", QStringLiteral("Autre %1").arg(i)}, {"Note", 1}});
    if (!mysql())
        Exec(QStringLiteral("CREATE TRIGGER perte BEFORE UPDATE ON films WHEN NEW.ID = %1 BEGIN "
                            "SELECT RAISE(ROLLBACK, 'perte'); END")
                 .arg(b));
    const QString pourquoi = mysql() ? QStringLiteral("Deadlock") : QStringLiteral("perte");
    ASSERT_TRUE(db->BeginBatch());
    EXPECT_EQ(db->WriteFilmColumns(a, {"Note"}, {9}), mrtDatabase::FilmWrite::Written);
    if (mysql()) {
        // The other session holds B and waits for A, which this one holds, when this one asks for B.
        const auto serveur = *testsupport::mysqlServer();
        const QString films = T("films");
        std::thread autre([&] {
            dbtest::SideConnection s(serveur.host, serveur.port, serveur.user, serveur.password,
                                     QStringLiteral("mrt_storage_tests"));
            s.exec(QStringLiteral("START TRANSACTION"));
            // One row at a time: a scan of the table would wait for A first.
            for (const qint64 id : std::as_const(autres))
                s.exec(QStringLiteral("UPDATE %1 SET Note = 2 WHERE ID = ?").arg(films), {id});
            s.exec(QStringLiteral("UPDATE %1 SET Note = 2 WHERE ID = ?").arg(films), {a});
            s.exec(QStringLiteral("ROLLBACK"));
        });
        dbtest::SideConnection admin(serveur.host, serveur.port, serveur.user, serveur.password, QString());
        // Only this test's table counts: other tests share the server.
        const QString attente =
            QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_state = 'LOCK WAIT' "
                           "AND INSTR(trx_query, ?) > 0");
        const QVariantList table{films};
        // The server refreshes that table only when it went unread for a tenth of a second.
        for (int i = 0; i < 600 && admin.scalar(attente, table).toInt() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        EXPECT_EQ(admin.scalar(attente, table).toInt(), 1);
        EXPECT_EQ(db->WriteFilmColumns(b, {"Note"}, {9}), mrtDatabase::FilmWrite::Failed);
        autre.join();
    } else {
        EXPECT_EQ(db->WriteFilmColumns(b, {"Note"}, {9}), mrtDatabase::FilmWrite::Failed);
    }
    const qint64 code = db->errorCode();
    EXPECT_NE(code, 0);
    EXPECT_TRUE(db->errorMessage().contains(pourquoi)) << db->errorMessage().toStdString();
    EXPECT_EQ(db->WriteFilmColumns(c, {"Note"}, {9}), mrtDatabase::FilmWrite::Failed);
    EXPECT_EQ(db->errorCode(), code);
    EXPECT_TRUE(db->errorMessage().contains(pourquoi)) << db->errorMessage().toStdString();
    // A read between them clears nothing of what the batch tells at its end.
    EXPECT_TRUE(db->ReadFilmTexts(a, {"Note"}).has_value());
    EXPECT_FALSE(db->EndBatch());
    EXPECT_EQ(db->errorCode(), code);
    EXPECT_TRUE(db->errorMessage().contains(pourquoi)) << db->errorMessage().toStdString();
    EXPECT_EQ(CountRows("films", "Note = 9"), 0);
    EXPECT_EQ(CountRows("films", "Note = 2"), 0);
    // The connection goes on.
    EXPECT_EQ(db->WriteFilmColumns(c, {"Note"}, {9}), mrtDatabase::FilmWrite::Written);
}

// A whole film added in a batch is stored as one added alone (row, poster, loan), and a film the
// engine refuses fails there as it does alone, with the same error, undone by itself.
TEST_P(ColonnesFilms, AjoutDansUnLotCommeHorsLot) {
    RefuserInsertion(QStringLiteral("films"), QStringLiteral("TitreVF"), QStringLiteral("Refus"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const auto fiche = [&](const QString& titre) {
        mrtDBRecord r;
        r.SetValue("TitreVF", titre);
        r.SetValue("Acteurs", "Un\nDeux");
        r.SetValue("Note", 7);
        r.SetValue("EntreePrix", "12.5");
        r.SetValue("EntreeDate", "2020-05-04");
        r.SetValue("Synopsis", QString());
        r.SetValue("Emprunteur", "Zoé");
        r.SetValue("DateEmprunt", "2024-01-02");
        r.SetValue("Affiche", image);
        return r;
    };
    mrtDBRecord seul = fiche("Été");
    const qint64 horsLot = db->AddRecord(seul);
    ASSERT_GT(horsLot, 0) << db->errorMessage().toStdString();
    mrtDBRecord refus = fiche("Refus");
    EXPECT_LT(db->AddRecord(refus), 0);
    const qint64 codeSeul = db->errorCode();
    const QString messageSeul = db->errorMessage();
    EXPECT_NE(codeSeul, 0);

    ASSERT_TRUE(db->BeginBatch());
    mrtDBRecord avant = fiche("Été");
    const qint64 dansLot = db->AddRecord(avant);
    EXPECT_GT(dansLot, horsLot);
    mrtDBRecord refusLot = fiche("Refus");
    EXPECT_LT(db->AddRecord(refusLot), 0);
    EXPECT_EQ(db->errorCode(), codeSeul);
    EXPECT_EQ(db->errorMessage(), messageSeul);
    mrtDBRecord apres = fiche("Après");
    const qint64 suivant = db->AddRecord(apres);
    EXPECT_GT(suivant, dansLot);
    EXPECT_TRUE(db->EndBatch()) << db->errorMessage().toStdString();
    EXPECT_EQ(avant.GetValue("ID").toLongLong(), dansLot);
    EXPECT_GT(avant.GetValue("IDAffiche").toLongLong(), 0);
    EXPECT_GT(avant.GetValue("IDEmprunt").toLongLong(), 0);

    EXPECT_EQ(CountRows("films"), 3);
    EXPECT_EQ(CountRows("films", "TitreVF = 'Refus'"), 0);
    QStringList colonnes;
    for (const QString& c : mrtDBRecord::ColumnNames())
        if (c != "ID" && c != "DateHeureMAJ" && c != "Emprunteur" && c != "DateEmprunt" &&
            c != "DateRetour" && c != "IDEmprunt" && c != "Affiche" && c != "IDAffiche" && c != "Taille")
            colonnes << c;
    const QString ligne = "SELECT " + colonnes.join(", ") + " FROM " + T("films") + " WHERE ID = ?";
    QSqlQuery a = Exec(ligne, {horsLot});
    QSqlQuery b = Exec(ligne, {dansLot});
    ASSERT_TRUE(a.next());
    ASSERT_TRUE(b.next());
    for (int i = 0; i < colonnes.size(); ++i) {
        EXPECT_EQ(a.value(i), b.value(i)) << colonnes[i].toStdString();
        EXPECT_EQ(a.value(i).isNull(), b.value(i).isNull()) << colonnes[i].toStdString();
    }
    const auto pret = [&](qint64 id) {
        QSqlQuery q =
            Exec("SELECT Emprunteur, DateEmprunt, DateRetour FROM " + T("emprunteurs") + " WHERE IDFilm = ?",
                 {id});
        return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}
                        : QStringList();
    };
    EXPECT_EQ(pret(dansLot), pret(horsLot));
    EXPECT_EQ(pret(dansLot).value(0), "Zoé");
    const auto affiche = [&](qint64 id) {
        QSqlQuery q = Exec("SELECT Affiche, Taille, Type FROM " + T("affiches") + " WHERE IDFilm = ?", {id});
        return q.next() ? QVariantList{q.value(0), q.value(1), q.value(2)} : QVariantList();
    };
    EXPECT_EQ(affiche(dansLot), affiche(horsLot));
    EXPECT_FALSE(affiche(dansLot).isEmpty());
}

// A film alone (no poster, no loan) is one statement in a batch: its texts are stored as out of a
// batch, whatever their characters, and a refused one leaves the others of the batch.
TEST_P(ColonnesFilms, FilmSeulDansUnLot) {
    RefuserInsertion(QStringLiteral("films"), QStringLiteral("TitreVF"), QStringLiteral("Refus"));
    const QStringList titres{QStringLiteral("Plain"), QStringLiteral("Été à Noël"),
                             QStringLiteral("東京物語"), QStringLiteral("🎬 Film 🍿"),
                             QString(100, u'é')};
    const auto synopsis = [](const QString& titre) -> QString {
        return titre.repeated(100) + QStringLiteral("fin");
    };
    const auto fiche = [](const QString& titre, const QString& synopsis) {
        mrtDBRecord r;
        r.SetValue("TitreVF", titre);
        r.SetValue("Synopsis", synopsis);
        r.SetValue("Commentaires", QString());
        r.SetValue("Genre", QStringLiteral(""));
        return r;
    };
    ASSERT_TRUE(db->BeginBatch());
    QList<qint64> ids;
    for (const QString& t : titres) {
        mrtDBRecord r = fiche(t, synopsis(t));
        ids << db->AddRecord(r);
        ASSERT_GT(ids.last(), 0) << db->errorMessage().toStdString();
        mrtDBRecord refus = fiche(QStringLiteral("Refus"), t);
        EXPECT_LT(db->AddRecord(refus), 0);
        EXPECT_NE(db->errorCode(), 0);
    }
    EXPECT_TRUE(db->EndBatch()) << db->errorMessage().toStdString();
    EXPECT_EQ(CountRows("films"), titres.size());
    for (int i = 0; i < titres.size(); ++i) {
        QSqlQuery q = Exec(
            "SELECT TitreVF, Synopsis, Commentaires, Genre FROM " + T("films") + " WHERE ID = ?", {ids[i]});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), titres[i]);
        EXPECT_EQ(q.value(1).toString(), synopsis(titres[i]));
        for (const int c : {2, 3}) {
            EXPECT_FALSE(q.value(c).isNull()) << c; // an empty text is stored as empty, not NULL
            EXPECT_EQ(q.value(c).toString(), QString()) << c;
        }
    }
}

// The texts of a batch's films are stored in UTF-8 as Qt's encoder writes them: characters of one, two and
// three bytes around the four-at-a-time ASCII runs, the last characters of each length, and the ones Qt alone
// writes (pairs of surrogates, a broken one, the characters above them).
TEST_P(ColonnesFilms, TextesDUnLotEnUtf8) {
    if (mysql())
        GTEST_SKIP() << "the driver binds MySQL's texts";
    const QList<std::pair<const char*, QString>> cas{
        {"ascii 1", QStringLiteral("a")},
        {"ascii 4", QStringLiteral("abcd")},
        {"ascii 5", QStringLiteral("abcde")},
        {"ascii 9", QStringLiteral("abcdefghi")},
        {"accent first", QStringLiteral("éabcdefg")},
        {"accent fourth", QStringLiteral("abcé")},
        {"accent fifth", QStringLiteral("abcdéfghi")},
        {"accents only", QStringLiteral("ééééé")},
        {"last of one byte", QString(QChar(0x7F)) + u"abcd"},
        {"first of two", QString(QChar(0x80))},
        {"last of two", QStringLiteral("ab") + QChar(0x7FF)},
        {"first of three", QString(QChar(0x800)) + u"abcd"},
        {"below the surrogates", QString(QChar(0xD7FF))},
        {"above the surrogates", QString(QChar(0xE000)) + u"é"},
        {"replacement", QStringLiteral("a") + QChar(0xFFFD)},
        {"last of the plane", QString(QChar(0xFFFF))},
        {"cjk", QStringLiteral("東京物語 1953")},
        {"four bytes", QStringLiteral("abcd🎬é🍿")},
        {"lone high surrogate", QStringLiteral("abcd") + QChar(0xD800) + u"é"},
        {"lone low surrogate", QString(QChar(0xDC00)) + u"abcd"},
        {"nul inside", QStringLiteral("ab") + QChar(0) + u"cdé"},
    };
    ASSERT_TRUE(db->BeginBatch());
    QList<qint64> ids;
    for (const auto& [nom, texte] : cas) {
        mrtDBRecord r;
        r.SetValue("TitreVF", texte);
        r.SetValue("Synopsis", texte.repeated(3));
        ids << db->AddRecord(r);
        ASSERT_GT(ids.last(), 0) << nom << db->errorMessage().toStdString();
    }
    ASSERT_TRUE(db->EndBatch()) << db->errorMessage().toStdString();
    for (qsizetype i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(cas[i].first);
        QSqlQuery q =
            Exec("SELECT CAST(TitreVF AS BLOB), CAST(Synopsis AS BLOB) FROM " + T("films") + " WHERE ID = ?",
                 {ids[i]});
        ASSERT_TRUE(q.next());
        // Qt's encoder writes a broken surrogate as U+FFFD (toUtf8 would write "?").
        QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        EXPECT_EQ(q.value(0).toByteArray(), QByteArray(utf8.encode(cas[i].second)));
        EXPECT_EQ(q.value(1).toByteArray(), QByteArray(utf8.encode(cas[i].second.repeated(3))));
    }
}

// A film written with its loan is two statements. In a batch each such write is a savepoint, undone
// alone when its loan is refused; in a batch without savepoints (SQLite only) the refusal breaks the
// batch, and EndBatch keeps none of its writes.
TEST_P(ColonnesFilms, LotSansPointsRompuParUnEchec) {
    const QString prets = T("emprunteurs");
    RefuserInsertion(QStringLiteral("emprunteurs"), QStringLiteral("Emprunteur"), QStringLiteral("Refus"));
    const auto ajouter = [&](const char* titre, const char* emprunteur) {
        mrtDBRecord r;
        r.SetValue("TitreVF", QString::fromUtf8(titre));
        r.SetValue("Emprunteur", QString::fromUtf8(emprunteur));
        r.SetValue("DateEmprunt", "2024-01-01");
        r.SetValue("DateRetour", "0000-00-00");
        return db->AddRecord(r);
    };
    for (const bool sansPoints : {false, true}) {
        SCOPED_TRACE(sansPoints ? "without savepoints" : "with savepoints");
        Exec("DELETE FROM " + prets);
        Exec("DELETE FROM " + T("films"));
        ASSERT_TRUE(db->BeginBatch());
        if (sansPoints)
            db->LotSansPoints();
        EXPECT_GT(ajouter("Un", "Anne"), 0);
        EXPECT_LT(ajouter("Deux", "Refus"), 0);
        const bool rompu = sansPoints && !mysql();
        EXPECT_EQ(ajouter("Trois", "Bob") > 0, !rompu);
        EXPECT_EQ(db->EndBatch(), !rompu) << db->errorMessage().toStdString();
        EXPECT_EQ(CountRows("films"), rompu ? 0 : 2);
        EXPECT_EQ(CountRows("emprunteurs"), rompu ? 0 : 2);
        EXPECT_EQ(CountRows("films", "TitreVF = 'Deux'"), 0);
    }
    // The next batch has its savepoints again.
    ASSERT_TRUE(db->BeginBatch());
    EXPECT_LT(ajouter("Deux", "Refus"), 0);
    EXPECT_GT(ajouter("Trois", "Bob"), 0);
    EXPECT_TRUE(db->EndBatch());
}

INSTANTIATE_TEST_SUITE_P(Moteurs, ColonnesFilms, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

} // namespace

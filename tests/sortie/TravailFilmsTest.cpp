#include "SortieFixture.h"

#include "core/Commun.h"
#include "db/DbTestUtil.h"
#include "db/LienRefuse.h"
#include "db/TravailFilms.h"
#include "db/VerrouSQLite.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDBRecord.h"
#include "sortie/EditionMultiple.h"
#include "sortie/SortieFilms.h"
#include "support/DisquePlein.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace {

using TravailFilmsTest = SortieTest;
// The server's session is killed: MySQL only.
using LienPerduTest = SortieTest;

ParametresSortie vente() {
    ParametresSortie p;
    p.type = QStringLiteral("Vente");
    p.date = QStringLiteral("15/03/2024");
    p.prix = QStringLiteral("2,00");
    return p;
}

ReglagesSortie reglages() {
    ReglagesSortie r;
    r.formatDates = QStringLiteral("JJ/MM/AAAA");
    r.separateurDecimal = QStringLiteral(",");
    return r;
}

// A link lost amid a slice: the films of that slice, written before the loss as well, are told as
// failed and none of them is kept; the next slice opens the link again and writes its films.
TEST_P(LienPerduTest, PendantUneTranche) {
    QList<qint64> ids;
    for (int i = 0; i < 5; ++i)
        ids << FilmComplet(QStringLiteral("Film %1").arg(i));
    const auto session = [this] {
        QSqlQuery q = Exec(QStringLiteral("SELECT CONNECTION_ID()"));
        return q.next() ? q.value(0).toLongLong() : -1;
    };
    const qint64 id = session();
    const auto serveur = *testsupport::mysqlServer();
    const TravailFilms::Operation marquer = Sortie::OperationMarquage(vente(), reglages());
    int vus = 0;
    const auto operation = [&](mrtDatabase& base, qint64 film, QString& message) {
        const TravailFilms::Issue issue = marquer(base, film, message);
        if (++vus == 2) {
            dbtest::SideConnection admin(serveur.host, serveur.port, serveur.user, serveur.password,
                                         QString());
            QSqlQuery kill(admin.db());
            EXPECT_TRUE(kill.exec(QStringLiteral("KILL ") + QString::number(id)));
            for (int i = 0;
                 i < 500 && admin.scalar(QStringLiteral("SELECT COUNT(*) FROM "
                                                        "information_schema.PROCESSLIST WHERE ID = ?"),
                                         {id})
                                    .toInt() != 0;
                 ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return issue;
    };
    TravailFilms::Cadence cadence;
    cadence.filmsMax = 3;
    cadence.dureeMs = 600000; // slices cut by their count only, however slow the server
    TravailFilms travail(*db, ids, operation, cadence);
    travail.ExecuterTout();

    EXPECT_EQ(travail.Faits(), ids.mid(3));
    EXPECT_EQ(travail.Echecs(), 3);
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ(Valeur(ids[i], QStringLiteral("Sortie")),
                  i < 3 ? QStringLiteral("NON") : QStringLiteral("OUI"))
            << i;
}

// The server turns the program away once the link is lost (the account locked, its session killed): a
// job of several slices tries to connect once, when its first slice finds the link gone, and stops there
// with that failure; no film is handed to the operation, so none waits for a connection of its own, and
// every film is left as it was. A job stopped before its first slice, the link known gone already, tries
// no connection at all.
TEST_P(LienPerduTest, UnServeurQuiRefuseArreteLeTravailAuPremierEssai) {
    struct Cas {
        const char* nom;
        TravailFilms::Operation operation;
        TravailFilms::OperationGroupee groupee;
        bool arretAvant;
    };
    const Cas cas[] = {
        {"marking", Sortie::OperationMarquage(vente(), reglages()), nullptr, false},
        {"deletion", Sortie::OperationSuppression(), nullptr, false},
        {"deletion by groups", Sortie::OperationSuppression(), Sortie::OperationSuppressionGroupee(), false},
        {"stopped before its first slice", Sortie::OperationSuppression(),
         Sortie::OperationSuppressionGroupee(), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QList<qint64> ids;
        for (int i = 0; i < 5; ++i)
            ids << FilmComplet(QStringLiteral("Film %1").arg(i));
        int appels = 0;
        int essais = -1;
        {
            LienRefuse lien(*db, prefix);
            ASSERT_TRUE(lien.Pret());
            lien.Refuser();
            if (c.arretAvant) {
                EXPECT_EQ(db->CountAll(), 0);
                EXPECT_FALSE(db->LienOuvert()) << "the link is found gone";
            }
            const int avant = lien.Essais();
            TravailFilms::Cadence cadence;
            cadence.filmsMax = 2;
            cadence.dureeMs = 600000;
            TravailFilms travail(
                *db, ids,
                [&](mrtDatabase& base, qint64 film, QString& message) {
                    ++appels;
                    return c.operation(base, film, message);
                },
                cadence);
            if (c.groupee)
                travail.Grouper([&](mrtDatabase& base, const QList<qint64>& groupe, QStringList& messages) {
                    appels += int(groupe.size());
                    return c.groupee(base, groupe, messages);
                });
            bool fini = false;
            QObject::connect(&travail, &TravailFilms::Termine, [&] { fini = true; });
            travail.Demarrer();
            if (c.arretAvant)
                travail.Arreter();
            ASSERT_TRUE(Attendre([&] { return fini; }));
            essais = lien.Essais() - avant;
            EXPECT_TRUE(travail.Faits().isEmpty());
            EXPECT_EQ(travail.Echecs(), 0);
            EXPECT_EQ(travail.Position(), 0);
            EXPECT_EQ(travail.Perte().has_value(), !c.arretAvant);
            if (travail.Perte()) {
                EXPECT_TRUE(travail.Perte()->message.contains(QStringLiteral("locked")))
                    << travail.Perte()->message.toStdString();
            }
        }
        EXPECT_EQ(appels, 0);
        EXPECT_EQ(essais, c.arretAvant ? 0 : 1);
        EXPECT_EQ(CountRows(QStringLiteral("films")), ids.size());
        for (const qint64 id : std::as_const(ids)) {
            EXPECT_EQ(Valeur(id, QStringLiteral("Sortie")), QStringLiteral("NON")) << id;
            EXPECT_EQ(CountRows(QStringLiteral("affiches"), QStringLiteral("IDFilm = ?"), {id}), 1) << id;
            EXPECT_EQ(CountRows(QStringLiteral("emprunteurs"), QStringLiteral("IDFilm = ?"), {id}), 1) << id;
        }
        for (const char* table : {"films", "affiches", "emprunteurs"})
            Exec(QStringLiteral("DELETE FROM ") + T(QString::fromLatin1(table)));
    }
}

// A session the server closed while the program stood idle (its wait for a statement ran out): the job's
// first slice opens the link again and the job writes every film.
TEST_P(LienPerduTest, UneSessionFermeeEntreDeuxTravauxEstRouverte) {
    QList<qint64> ids;
    for (int i = 0; i < 3; ++i)
        ids << FilmComplet(QStringLiteral("Film %1").arg(i));
    QSqlQuery s = Exec(QStringLiteral("SELECT CONNECTION_ID()"));
    const qint64 session = s.next() ? s.value(0).toLongLong() : -1;
    s = QSqlQuery();
    const auto serveur = *testsupport::mysqlServer();
    dbtest::SideConnection admin(serveur.host, serveur.port, serveur.user, serveur.password, QString());
    admin.exec(QStringLiteral("KILL ") + QString::number(session));
    const QString encore = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?");
    for (int i = 0; i < 500 && admin.scalar(encore, {session}).toInt() != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(admin.scalar(encore, {session}).toInt(), 0);

    TravailFilms travail(*db, ids, Sortie::OperationMarquage(vente(), reglages()));
    travail.ExecuterTout();
    EXPECT_EQ(travail.Faits(), ids);
    EXPECT_EQ(travail.Echecs(), 0);
    for (const qint64 id : std::as_const(ids))
        EXPECT_EQ(Valeur(id, QStringLiteral("Sortie")), QStringLiteral("OUI")) << id;
}

// The lend setter's job cut by a killed session amid a slice: every film is whole, lent with its loan
// row or not lent at all. Tables that roll back lose the slice's films; old MyISAM tables keep the
// films written before the cut, each with its loan row.
TEST_P(LienPerduTest, PretCoupePendantUneTranche) {
    for (const bool myisam : {false, true}) {
        SCOPED_TRACE(myisam ? "MyISAM" : "InnoDB");
        if (myisam)
            for (const char* t : {"films", "affiches", "emprunteurs"})
                Exec(QStringLiteral("ALTER TABLE ") + T(QString::fromLatin1(t)) +
                     QStringLiteral(" ENGINE = MyISAM"));
        db->ConnectDatabase(QStringLiteral("MySQL"), {}, testsupport::mysqlServer()->host,
                            testsupport::mysqlServer()->port, QStringLiteral("mrt_storage_tests"),
                            testsupport::mysqlServer()->user, testsupport::mysqlServer()->password, prefix);
        QList<qint64> ids;
        for (int i = 0; i < 6; ++i)
            ids << AddFilm({{"TitreVF", QStringLiteral("Film %1 %2").arg(i).arg(myisam)}});
        QSqlQuery s = Exec(QStringLiteral("SELECT CONNECTION_ID()"));
        const qint64 session = s.next() ? s.value(0).toLongLong() : -1;
        const auto serveur = *testsupport::mysqlServer();
        int vus = 0;
        const auto operation = [&](mrtDatabase& base, qint64 film, QString& message) {
            const bool ecrit =
                base.WriteFilmColumns(film, {"Emprunteur", "DateEmprunt", "PretEnCours"},
                                      {"Zoé", "2024-05-06", "OUI"}) == mrtDatabase::FilmWrite::Written;
            message = base.errorMessage();
            if (++vus == 2) {
                dbtest::SideConnection admin(serveur.host, serveur.port, serveur.user, serveur.password,
                                             QString());
                QSqlQuery kill(admin.db());
                EXPECT_TRUE(kill.exec(QStringLiteral("KILL ") + QString::number(session)));
                for (int i = 0;
                     i < 500 && admin.scalar(QStringLiteral("SELECT COUNT(*) FROM "
                                                            "information_schema.PROCESSLIST WHERE ID = ?"),
                                             {session})
                                        .toInt() != 0;
                     ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return ecrit ? TravailFilms::Issue::Fait : TravailFilms::Issue::Echec;
        };
        TravailFilms::Cadence cadence;
        cadence.filmsMax = 3;
        cadence.dureeMs = 600000;
        TravailFilms travail(*db, ids, operation, cadence);
        travail.ExecuterTout();

        EXPECT_EQ(travail.Faits(), ids.mid(3));
        for (int i = 0; i < ids.size(); ++i) {
            const bool drapeau = Valeur(ids[i], QStringLiteral("PretEnCours")) == QStringLiteral("OUI");
            const qint64 prets =
                CountRows(QStringLiteral("emprunteurs"), QStringLiteral("IDFilm = ?"), {ids[i]});
            EXPECT_EQ(prets, drapeau ? 1 : 0) << i;
            // Written before the cut (kept by MyISAM only), cut, or written by the next slices.
            EXPECT_EQ(drapeau, i >= 3 || (myisam && i < 2)) << i;
        }
    }
}

// SQLite: the job's process stopped amid its second slice, as the files stand then (the database and
// its journal copied at that instant, then opened): the first slice's films are lent whole, the
// second slice's not at all.
TEST_P(TravailFilmsTest, ArretBrutalPendantUneTranche) {
    if (mysql())
        GTEST_SKIP() << "the files of an SQLite database";
    QList<qint64> ids;
    for (int i = 0; i < 6; ++i)
        ids << AddFilm({{"TitreVF", QStringLiteral("Film %1").arg(i)}});
    const QString fichier = QSqlDatabase::database(db->ConnectionName()).databaseName();
    QTemporaryDir copie;
    const QString arret = copie.filePath(QStringLiteral("arret.data"));
    int vus = 0;
    const auto operation = [&](mrtDatabase& base, qint64 film, QString& message) {
        const bool ecrit =
            base.WriteFilmColumns(film, {"Emprunteur", "DateEmprunt", "PretEnCours"},
                                  {"Zoé", "2024-05-06", "OUI"}) == mrtDatabase::FilmWrite::Written;
        message = base.errorMessage();
        if (++vus == 5) {
            EXPECT_TRUE(QFile::copy(fichier, arret));
            if (QFile::exists(fichier + QStringLiteral("-journal"))) {
                EXPECT_TRUE(
                    QFile::copy(fichier + QStringLiteral("-journal"), arret + QStringLiteral("-journal")));
            }
        }
        return ecrit ? TravailFilms::Issue::Fait : TravailFilms::Issue::Echec;
    };
    TravailFilms::Cadence cadence;
    cadence.filmsMax = 3;
    cadence.dureeMs = 600000;
    TravailFilms travail(*db, ids, operation, cadence);
    travail.ExecuterTout();
    EXPECT_EQ(travail.Faits(), ids);

    mrtDatabase apres;
    ASSERT_EQ(apres.ConnectDatabase(QStringLiteral("LocalSQL"), arret, {}, 0, {}, {}, {}, {}),
              mrtDatabase::NoError);
    QSqlDatabase lu = QSqlDatabase::database(apres.ConnectionName());
    for (int i = 0; i < ids.size(); ++i) {
        QSqlQuery q(lu);
        q.prepare(
            QStringLiteral("SELECT PretEnCours, (SELECT COUNT(*) FROM emprunteurs WHERE IDFilm = films.ID) "
                           "FROM films WHERE ID = ?"));
        q.addBindValue(ids[i]);
        ASSERT_TRUE(q.exec() && q.next()) << i;
        EXPECT_EQ(q.value(0).toString(), i < 3 ? QStringLiteral("OUI") : QStringLiteral("NON")) << i;
        EXPECT_EQ(q.value(1).toLongLong(), i < 3 ? 1 : 0) << i;
    }
}

namespace {

// A new SQLite collection `fichier`, opened by `base`, with `n` films not out, their IDs into `ids`.
void ouvrirAvecDesFilms(const QString& fichier, mrtDatabase& base, QList<qint64>& ids, int n) {
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(fichier, code, message);
    ASSERT_EQ(code, 0) << message.toStdString();
    ASSERT_EQ(base.ConnectDatabase(QStringLiteral("LocalSQL"), fichier, {}, 0, {}, {}, {}, {}),
              mrtDatabase::NoError);
    for (int i = 0; i < n; ++i) {
        mrtDBRecord film;
        film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Film %1").arg(i));
        film.SetValue(QStringLiteral("Sortie"), QStringLiteral("NON"));
        ids << base.AddRecord(film);
        ASSERT_GT(ids.last(), 0) << base.errorMessage().toStdString();
    }
}

} // namespace

// SQLite on a full disk: the engine drops a slice's transaction at its first write; every film of the
// job is failed with the full disk for its reason, none with a failure of the dropped batch's own.
TEST_P(TravailFilmsTest, DisquePleinChaqueFilmDitPourquoi) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file on a full disk";
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    const QString fichier = QDir(disque.Dossier()).filePath(QStringLiteral("films.data"));
    mrtDatabase base;
    QList<qint64> ids;
    ASSERT_NO_FATAL_FAILURE(ouvrirAvecDesFilms(fichier, base, ids, 20));
    disque.Remplir();

    TravailFilms::Cadence cadence;
    cadence.filmsMax = 8;
    cadence.dureeMs = 600000;
    TravailFilms travail(base, ids, Sortie::OperationMarquage(vente(), reglages()), cadence);
    travail.ExecuterTout();
    EXPECT_TRUE(travail.Faits().isEmpty());
    ASSERT_EQ(travail.EchecsParFilm().size(), ids.size());
    // The reason names the file, which the user may have to move to another disk.
    for (const auto& [id, raison] : travail.EchecsParFilm()) {
        EXPECT_TRUE(raison.contains(QStringLiteral("full"))) << id << ' ' << raison.toStdString();
        EXPECT_TRUE(raison.contains(QStringLiteral("films.data"))) << id << ' ' << raison.toStdString();
        EXPECT_TRUE(raison.contains(QDir::toNativeSeparators(disque.Dossier())));
    }
    base.CloseDatabase();
}

// SQLite on a share that takes no write: each film's reason is the one the file tells, not the engine's
// words ("attempt to write a readonly database").
TEST_P(TravailFilmsTest, UnFichierEnLectureSeuleEstLaRaisonDeChaqueFilm) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file on a read-only share";
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    const QString fichier = QDir(disque.Dossier()).filePath(QStringLiteral("films.data"));
    QList<qint64> ids;
    {
        mrtDatabase ecrite;
        ASSERT_NO_FATAL_FAILURE(ouvrirAvecDesFilms(fichier, ecrite, ids, 3));
    }
    ASSERT_TRUE(disque.LectureSeule());
    mrtDatabase base;
    ASSERT_EQ(base.ConnectDatabase(QStringLiteral("LocalSQL"), fichier, {}, 0, {}, {}, {}, {}),
              mrtDatabase::NoError);
    QString raison = Commun::LibelleDynamique(
        lsDBErreurs::kEcritureBaseImpossible(), QStringLiteral("films.data"),
        QDir::toNativeSeparators(disque.Dossier()), lsDBErreurs::kCauseFichierLectureSeule());
    raison.chop(1);
    for (const bool suppression : {false, true}) {
        SCOPED_TRACE(suppression ? "deletion" : "marking");
        TravailFilms travail(base, ids,
                             suppression ? Sortie::OperationSuppression()
                                         : Sortie::OperationMarquage(vente(), reglages()));
        travail.ExecuterTout();
        EXPECT_TRUE(travail.Faits().isEmpty());
        ASSERT_EQ(travail.EchecsParFilm().size(), ids.size());
        for (const auto& [id, texte] : travail.EchecsParFilm())
            EXPECT_EQ(texte, raison) << id;
    }
    base.CloseDatabase();
}

// Stop before a slice: no film is touched, and the job still ends.
TEST_P(TravailFilmsTest, ArretAvantLaPremiereTranche) {
    QList<qint64> ids;
    for (int i = 0; i < 3; ++i)
        ids << FilmComplet(QStringLiteral("Film %1").arg(i));
    TravailFilms travail(*db, ids, Sortie::OperationSuppression());
    bool fini = false;
    QObject::connect(&travail, &TravailFilms::Termine, [&] { fini = true; });
    travail.Demarrer();
    travail.Arreter();
    ASSERT_TRUE(Attendre([&] { return fini; }));
    EXPECT_TRUE(travail.Faits().isEmpty());
    EXPECT_EQ(travail.Position(), 0);
    EXPECT_EQ(CountRows(QStringLiteral("films")), 3);
}

// Each failure is given with its film, and as one line "ID (message)" in the films' order.
TEST_P(TravailFilmsTest, EchecsParFilmEtEnLignes) {
    QList<qint64> ids;
    for (int i = 0; i < 4; ++i)
        ids << FilmComplet(QStringLiteral("Film %1").arg(i));
    const auto operation = [&](mrtDatabase&, qint64 film, QString& message) {
        if (film == ids[0])
            return TravailFilms::Issue::Fait;
        if (film == ids[2])
            return TravailFilms::Issue::Saute;
        message = film == ids[1] ? QStringLiteral("refusé") : QString();
        return TravailFilms::Issue::Echec;
    };
    TravailFilms travail(*db, ids, operation);
    travail.ExecuterTout();
    EXPECT_EQ(travail.Faits(), QList<qint64>{ids[0]});
    EXPECT_EQ(travail.Sautes(), 1);
    EXPECT_EQ(travail.Echecs(), 2);
    const QList<std::pair<qint64, QString>> attendus{{ids[1], QStringLiteral("refusé")}, {ids[3], QString()}};
    EXPECT_EQ(travail.EchecsParFilm(), attendus);
    EXPECT_EQ(travail.Erreurs(), (QStringList{QString::number(ids[1]) + QStringLiteral(" (refusé)"),
                                              QString::number(ids[3]) + " ()"}));
}

// A film deleted meanwhile (by another program) is told as no longer in the database, by the take-out and
// the multi-film editor alike, with no SQL error; the others are written.
TEST_P(TravailFilmsTest, UnFilmSupprimeEntreTempsEstDitAbsent) {
    SaisieMultiple note;
    note[ChampMultiple::Note] = {true, QStringLiteral("7")};
    const struct {
        const char* nom;
        TravailFilms::Operation operation;
        const char* colonne;
        const char* ecrit;
    } cas[] = {
        {"take-out", Sortie::OperationMarquage(vente(), reglages()), "Sortie", "OUI"},
        {"multi-film editor", EditionMultiple::Operation(note, QStringLiteral("JJ/MM/AAAA")), "Note", "7"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QList<qint64> ids{FilmComplet(QStringLiteral("A")), FilmComplet(QStringLiteral("B"))};
        Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
             {ids[0]});
        TravailFilms travail(*db, ids, c.operation);
        travail.ExecuterTout();
        EXPECT_EQ(travail.Faits(), QList<qint64>{ids[1]});
        EXPECT_EQ(travail.Erreurs(),
                  QStringList{QStringLiteral("%1 (Movie %1 is no longer in the database)").arg(ids[0])});
        EXPECT_EQ(Valeur(ids[1], QString::fromLatin1(c.colonne)), QString::fromLatin1(c.ecrit));
    }
}

// A deletion by groups (two groups here) where the engine refuses one statement for a film of each
// group, at each of the three tables: those two films are failed and told, and whole; the others are
// deleted with their posters and loans. MyISAM tables keep what ran before the refusal, in the order
// that never leaves a film without its loans: the film, then its posters, then its loans.
TEST_P(TravailFilmsTest, SuppressionGroupeeUnFilmRefuse) {
    struct Cas {
        const char* table;
        const char* colonne;
    };
    const QStringList tables{QStringLiteral("films"), QStringLiteral("affiches"),
                             QStringLiteral("emprunteurs")};
    for (const bool myisam : mysql() ? QList<bool>{false, true} : QList<bool>{false}) {
        if (myisam) {
            for (const QString& t : tables)
                Exec(QStringLiteral("ALTER TABLE ") + T(t) + QStringLiteral(" ENGINE = MyISAM"));
            db->ConnectDatabase(QStringLiteral("MySQL"), {}, testsupport::mysqlServer()->host,
                                testsupport::mysqlServer()->port, QStringLiteral("mrt_storage_tests"),
                                testsupport::mysqlServer()->user, testsupport::mysqlServer()->password,
                                prefix);
        }
        for (const Cas& cas : {Cas{"films", "ID"}, Cas{"affiches", "IDFilm"}, Cas{"emprunteurs", "IDFilm"}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2")
                             .arg(QString::fromLatin1(cas.table), myisam ? "MyISAM" : "")
                             .toStdString());
            for (const char* table : {"films", "affiches", "emprunteurs"})
                Exec(QStringLiteral("DELETE FROM ") + T(QString::fromLatin1(table)));
            QSqlDatabase connexion = QSqlDatabase::database(db->ConnectionName());
            ASSERT_TRUE(connexion.transaction());
            QList<qint64> ids;
            for (int i = 0; i < TravailFilms::kFilmsParGroupe + 5; ++i)
                ids << FilmComplet(QStringLiteral("Film %1").arg(i));
            ASSERT_TRUE(connexion.commit());
            const qint64 b = ids[7];
            const qint64 d = ids[TravailFilms::kFilmsParGroupe + 2];
            const QString declencheur = T(QStringLiteral("refus"));
            const QString refus =
                QStringLiteral("OLD.%1 IN (%2, %3)").arg(QString::fromLatin1(cas.colonne)).arg(b).arg(d);
            if (mysql())
                Exec(QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 FOR EACH ROW BEGIN IF %3 THEN "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refus'; END IF; END")
                         .arg(declencheur, T(QString::fromLatin1(cas.table)), refus));
            else
                Exec(QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 WHEN %3 BEGIN "
                                    "SELECT RAISE(ABORT, 'refus'); END")
                         .arg(declencheur, T(QString::fromLatin1(cas.table)), refus));
            TravailFilms travail(*db, ids, Sortie::OperationSuppression());
            travail.Grouper(Sortie::OperationSuppressionGroupee());
            travail.ExecuterTout();
            Exec(QStringLiteral("DROP TRIGGER ") + declencheur);

            QList<qint64> faits = ids;
            faits.removeAll(b);
            faits.removeAll(d);
            EXPECT_EQ(travail.Faits(), faits);
            ASSERT_EQ(travail.EchecsParFilm().size(), 2);
            EXPECT_EQ(travail.EchecsParFilm()[0].first, b);
            EXPECT_EQ(travail.EchecsParFilm()[1].first, d);
            EXPECT_TRUE(travail.EchecsParFilm()[0].second.contains(QStringLiteral("refus")))
                << travail.EchecsParFilm()[0].second.toStdString();
            const qsizetype refusee = tables.indexOf(QString::fromLatin1(cas.table));
            for (const qint64 id : ids) {
                for (qsizetype t = 0; t < tables.size(); ++t) {
                    const qint64 reste = (id == b || id == d) && (!myisam || t >= refusee) ? 1 : 0;
                    EXPECT_EQ(CountRows(tables[t],
                                        t == 0 ? QStringLiteral("ID = ?") : QStringLiteral("IDFilm = ?"),
                                        {id}),
                              reste)
                        << id << ' ' << tables[t].toStdString();
                }
            }
        }
    }
}

// An SQLite file another program holds locked (a second copy in the middle of a write, an SQLite editor
// with unsaved changes): the first film or group that meets the lock ends the job with one failure that
// names the file and says it is locked; no other film or group is tried, none film by film, and every
// film is left as it was.
TEST_P(TravailFilmsTest, UneBaseVerrouilleeArreteLeTravailAuPremierRefus) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file locked by another connection";
    struct Cas {
        const char* nom;
        TravailFilms::Operation operation;
        TravailFilms::OperationGroupee groupee;
    };
    const Cas cas[] = {
        {"marking", Sortie::OperationMarquage(vente(), reglages()), nullptr},
        {"deletion", Sortie::OperationSuppression(), nullptr},
        {"deletion by groups", Sortie::OperationSuppression(), Sortie::OperationSuppressionGroupee()},
    };
    const QSqlDatabase connexion = QSqlDatabase::database(db->ConnectionName());
    const QFileInfo fichier(connexion.databaseName());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QList<qint64> ids;
        for (int i = 0; i < TravailFilms::kFilmsParGroupe + 5; ++i)
            ids << FilmComplet(QStringLiteral("Film %1").arg(i));
        int appels = 0;
        int groupes = 0;
        int attentes = 0;
        {
            dbtest::VerrouSQLite verrou(fichier.filePath(), false);
            ASSERT_TRUE(verrou.Pris());
            dbtest::CompterAttentes(connexion, &attentes);
            TravailFilms travail(*db, ids, [&](mrtDatabase& base, qint64 film, QString& message) {
                ++appels;
                return c.operation(base, film, message);
            });
            if (c.groupee)
                travail.Grouper([&](mrtDatabase& base, const QList<qint64>& groupe, QStringList& messages) {
                    ++groupes;
                    return c.groupee(base, groupe, messages);
                });
            travail.ExecuterTout();
            dbtest::AttendreCommeLePilote(connexion);
            EXPECT_TRUE(travail.Faits().isEmpty());
            EXPECT_EQ(travail.Echecs(), 0);
            EXPECT_EQ(travail.Position(), 0);
            ASSERT_TRUE(travail.Perte().has_value());
            EXPECT_EQ(travail.Perte()->code & 0xff, 5) << travail.Perte()->code; // SQLite's "busy"
            EXPECT_TRUE(travail.Perte()->message.contains(
                Commun::LibelleDynamique(lsDBErreurs::kBaseVerrouillee(), fichier.fileName(),
                                         QDir::toNativeSeparators(fichier.absolutePath()))))
                << travail.Perte()->message.toStdString();
        }
        EXPECT_EQ(appels, c.groupee ? 0 : 1);
        EXPECT_EQ(groupes, c.groupee ? 1 : 0);
        EXPECT_EQ(attentes, 1);
        EXPECT_EQ(CountRows(QStringLiteral("films")), ids.size());
        EXPECT_EQ(CountRows(QStringLiteral("affiches")), ids.size());
        EXPECT_EQ(CountRows(QStringLiteral("emprunteurs")), ids.size());
        EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("Sortie = 'NON'")), ids.size());
        for (const char* table : {"films", "affiches", "emprunteurs"})
            Exec(QStringLiteral("DELETE FROM ") + T(QString::fromLatin1(table)));
    }
}

// Another program reading the file in a transaction of its own (an SQLite editor): every write is taken, but
// no commit is. The first slice's refused commit ends the job, the lock named, its films and all after
// them left as they were, rather than each later slice waiting for the lock in turn.
TEST_P(TravailFilmsTest, UnLecteurQuiTientLaBaseArreteLeTravailAuPremierCommit) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file read by another connection";
    const QSqlDatabase connexion = QSqlDatabase::database(db->ConnectionName());
    const QFileInfo fichier(connexion.databaseName());
    QList<qint64> ids;
    for (int i = 0; i < 30; ++i)
        ids << FilmComplet(QStringLiteral("Film %1").arg(i));
    sqlite3* lecteur = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(fichier.filePath()).constData(), &lecteur,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(lecteur, "BEGIN; SELECT count(*) FROM films;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    int attentes = 0;
    dbtest::CompterAttentes(connexion, &attentes);
    TravailFilms::Cadence cadence;
    cadence.filmsMax = 10;
    TravailFilms travail(*db, ids, Sortie::OperationMarquage(vente(), reglages()), cadence);
    travail.ExecuterTout();
    dbtest::AttendreCommeLePilote(connexion);
    sqlite3_exec(lecteur, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(lecteur);
    EXPECT_TRUE(travail.Faits().isEmpty());
    EXPECT_EQ(travail.Echecs(), 0);
    EXPECT_EQ(travail.Position(), 0);
    ASSERT_TRUE(travail.Perte().has_value());
    EXPECT_EQ(travail.Perte()->code & 0xff, 5) << travail.Perte()->code;
    EXPECT_TRUE(travail.Perte()->message.contains(
        Commun::LibelleDynamique(lsDBErreurs::kBaseVerrouillee(), fichier.fileName(),
                                 QDir::toNativeSeparators(fichier.absolutePath()))))
        << travail.Perte()->message.toStdString();
    EXPECT_EQ(attentes, 1);
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("Sortie = 'NON'")), ids.size());
}

INSTANTIATE_TEST_SUITE_P(Moteurs, LienPerduTest, ::testing::Values(Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });
INSTANTIATE_TEST_SUITE_P(Moteurs, TravailFilmsTest, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

} // namespace

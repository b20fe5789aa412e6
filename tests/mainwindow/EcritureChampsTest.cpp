#include "mainwindow/EcritureChamps.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "support/AttenteQt.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EcritureChampsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QString f = dir_.filePath(QStringLiteral("collection.data"));
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateSQLiteDatabase(f, code, message);
        ASSERT_EQ(code, 0) << message.toStdString();
        ASSERT_EQ(base.ConnectDatabase(QStringLiteral("LocalSQL"), f, {}, 0, {}, {}, {}, {}),
                  mrtDatabase::NoError);
    }

    qint64 film(const QString& titre) {
        mrtDBRecord r;
        r.SetValue(QStringLiteral("TitreVF"), titre);
        return base.AddRecord(r);
    }

    QString note(qint64 id) {
        const auto r = base.ReadID(QString::number(id), false);
        return r ? r->GetValue(QStringLiteral("Note")).toString() : QStringLiteral("?");
    }

    void sql(const QString& texte) {
        QSqlQuery q(QSqlDatabase::database(base.ConnectionName()));
        ASSERT_TRUE(q.exec(texte)) << texte.toStdString();
    }

    QTemporaryDir dir_;
    mrtDatabase base;
};

QString echec(const QString& nom) {
    return Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(), nom);
}

// A film whose write the engine refuses is undone alone and named by its title, by its ID when its title is
// empty; a film that is no longer in the database is named by its ID and told so; the films around them are
// written.
TEST_F(EcritureChampsTest, LesEchecsSontNommesEtLesAutresEcrits) {
    const qint64 a = film(QStringLiteral("Alpha"));
    const qint64 b = film(QStringLiteral("Bravo"));
    const qint64 sansTitre = film(QString());
    const qint64 c = film(QStringLiteral("Charlie"));
    const qint64 absent = c + 100;
    sql(QStringLiteral("CREATE TRIGGER refus BEFORE UPDATE ON films WHEN NEW.ID IN (%1, %2) BEGIN "
                       "SELECT RAISE(ABORT, 'refus'); END")
            .arg(b)
            .arg(sansTitre));
    EcritureChamps ecriture;
    QSignalSpy fin(&ecriture, &EcritureChamps::Terminee);
    ecriture.Ecrire(base, {a, b, sansTitre, absent, c}, {QStringLiteral("Note")}, {7});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fin.isEmpty(); }, attente::Delai(5000)));
    EXPECT_FALSE(ecriture.EnCours());
    const QStringList echecs = fin.first().first().toStringList();
    ASSERT_EQ(echecs.size(), 3);
    const struct {
        QString debut;
        QString pourquoi;
    } attendus[] = {
        {echec(QStringLiteral("Bravo")) + QStringLiteral(" ("), QStringLiteral("refus")},
        {echec(QString::number(sansTitre)) + QStringLiteral(" ("), QStringLiteral("refus")},
        {echec(QString::number(absent)) + QStringLiteral(" ("),
         QStringLiteral("Movie %1 is no longer in the database)").arg(absent)},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(echecs[i].startsWith(attendus[i].debut)) << echecs[i].toStdString();
        EXPECT_TRUE(echecs[i].contains(attendus[i].pourquoi)) << echecs[i].toStdString();
    }
    EXPECT_EQ(note(a), QStringLiteral("7"));
    EXPECT_NE(note(b), QStringLiteral("7"));
    EXPECT_EQ(note(c), QStringLiteral("7"));
}

// A database lost after the first slice: the films left unwritten are named only as many as the alert
// shows, by the list's names, after the cause they share, said once, and a line that tells how many were
// left.
TEST_F(EcritureChampsTest, UneBasePerdueNommeLesPremiersFilmsLaissesEtLesCompte) {
    QList<qint64> ids;
    for (int i = 0; i < 6 * EcritureChamps::kTranche; ++i)
        ids << film(QStringLiteral("Film %1").arg(i));
    EcritureChamps ecriture;
    int nommes = 0;
    ecriture.NommerPar([&](qint64 id) {
        ++nommes;
        return QStringLiteral("Liste %1").arg(id);
    });
    QSignalSpy fin(&ecriture, &EcritureChamps::Terminee);
    ecriture.Ecrire(base, ids, {QStringLiteral("Note")}, {3});
    ASSERT_TRUE(ecriture.EnCours());
    base.CloseDatabase();
    ASSERT_TRUE(QFile::remove(dir_.filePath(QStringLiteral("collection.data"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fin.isEmpty(); }, 10000));
    const QStringList echecs = fin.first().first().toStringList();
    const qsizetype laisses = ids.size() - EcritureChamps::kTranche;
    EXPECT_LE(nommes, EcritureChamps::kNomsMontres);
    ASSERT_EQ(echecs.size(), EcritureChamps::kNomsMontres + 3);
    EXPECT_FALSE(echecs[0].isEmpty());
    EXPECT_EQ(echecs[1], QString());
    EXPECT_EQ(echecs[2],
              Commun::LibelleDynamique(lsPrincipal::kFilmsNonEnregistres(), QString::number(laisses)));
    for (qsizetype i = 0; i < EcritureChamps::kNomsMontres; ++i)
        EXPECT_EQ(echecs[i + 3], echec(QStringLiteral("Liste %1").arg(ids[EcritureChamps::kTranche + i])));
    EXPECT_EQ(fin.first().at(1).value<QList<qint64>>(), ids);
}

// A lend of films lent already keeps their loans: the first of them are named by their titles, then how many
// in all, why, once, before them.
TEST_F(EcritureChampsTest, UnPretDeFilmsDejaPretesLesNommeEtLesCompte) {
    QList<qint64> ids;
    for (qsizetype i = 0; i < EcritureChamps::kNomsMontres + 5; ++i)
        ids << film(QStringLiteral("Film %1").arg(i));
    const QStringList colonnes{QStringLiteral("Emprunteur"), QStringLiteral("DateEmprunt"),
                               QStringLiteral("PretEnCours")};
    EcritureChamps ecriture;
    QSignalSpy fin(&ecriture, &EcritureChamps::Terminee);
    ecriture.Ecrire(base, ids, colonnes,
                    {QStringLiteral("Anne"), QStringLiteral("2024-01-01"), QStringLiteral("OUI")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return fin.size() == 1; }, 60000));
    EXPECT_TRUE(fin.first().first().toStringList().isEmpty());
    int nommes = 0;
    ecriture.NommerPar([&](qint64) {
        ++nommes;
        return QString();
    });
    ecriture.Ecrire(base, ids, colonnes,
                    {QStringLiteral("Bob"), QStringLiteral("2024-02-01"), QStringLiteral("OUI")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return fin.size() == 2; }, 60000));
    const QStringList echecs = fin.last().first().toStringList();
    ASSERT_EQ(echecs.size(), EcritureChamps::kNomsMontres + 3);
    EXPECT_EQ(echecs.mid(0, 3),
              QStringList({lsPrincipal::kDejaPrete(), QString(),
                           Commun::LibelleDynamique(lsPrincipal::kFilmsNonEnregistres(),
                                                    QString::number(EcritureChamps::kNomsMontres + 5))}));
    for (qsizetype i = 0; i < EcritureChamps::kNomsMontres; ++i)
        EXPECT_EQ(echecs[i + 3], echec(QStringLiteral("Film %1").arg(i)));
    for (const qint64 id : ids)
        EXPECT_EQ(base.ReadID(QString::number(id), false)->GetValue(QStringLiteral("Emprunteur")).toString(),
                  QStringLiteral("Anne"));
}

// The first slice is written before Ecrire returns, the rest between turns of the event loop; a
// write asked for meanwhile follows once the first has ended, each told once.
TEST_F(EcritureChampsTest, PremiereTrancheTouteDeSuiteEtEcrituresEnFile) {
    QList<qint64> ids;
    for (int i = 0; i < 3 * EcritureChamps::kTranche; ++i)
        ids << film(QStringLiteral("Film %1").arg(i));
    EcritureChamps ecriture;
    QSignalSpy fin(&ecriture, &EcritureChamps::Terminee);
    ecriture.Ecrire(base, ids, {QStringLiteral("Note")}, {3});
    EXPECT_TRUE(ecriture.EnCours());
    EXPECT_EQ(note(ids.first()), QStringLiteral("3"));
    EXPECT_NE(note(ids.last()), QStringLiteral("3"));
    ecriture.Ecrire(base, {ids.first(), ids.last()}, {QStringLiteral("Note")}, {5});
    EXPECT_EQ(note(ids.first()), QStringLiteral("3"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fin.size() == 2; }, 10000));
    EXPECT_FALSE(ecriture.EnCours());
    EXPECT_TRUE(fin[0].first().toStringList().isEmpty());
    EXPECT_TRUE(fin[1].first().toStringList().isEmpty());
    EXPECT_EQ(note(ids[1]), QStringLiteral("3"));
    EXPECT_EQ(note(ids.first()), QStringLiteral("5"));
    EXPECT_EQ(note(ids.last()), QStringLiteral("5"));
}

// Finir writes what every queued write has left before it returns, in order, each told once; later
// turns of the event loop find nothing more to do.
TEST_F(EcritureChampsTest, FinirEcritToutDeSuite) {
    QList<qint64> ids;
    for (int i = 0; i < 3 * EcritureChamps::kTranche; ++i)
        ids << film(QStringLiteral("Film %1").arg(i));
    EcritureChamps ecriture;
    QSignalSpy fin(&ecriture, &EcritureChamps::Terminee);
    ecriture.Ecrire(base, ids, {QStringLiteral("Note")}, {3});
    ecriture.Ecrire(base, {ids.first(), ids.last()}, {QStringLiteral("Note")}, {5});
    ASSERT_TRUE(ecriture.EnCours());
    ecriture.Finir();
    EXPECT_FALSE(ecriture.EnCours());
    EXPECT_EQ(fin.size(), 2);
    EXPECT_EQ(note(ids[1]), QStringLiteral("3"));
    EXPECT_EQ(note(ids[ids.size() - 2]), QStringLiteral("3"));
    EXPECT_EQ(note(ids.first()), QStringLiteral("5"));
    EXPECT_EQ(note(ids.last()), QStringLiteral("5"));
    QTest::qWait(20);
    EXPECT_EQ(fin.size(), 2);
    ecriture.Finir(); // nothing left
    EXPECT_EQ(fin.size(), 2);
}

} // namespace

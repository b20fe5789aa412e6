#include "core/TravailFond.h"
#include "db/ParametresConnexion.h"
#include "db/mrtThreadConnection.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

qsizetype Connexions() {
    return QSqlDatabase::connectionNames().size();
}

class ThreadConnection : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        for (const char* nom : {"a.data", "b.data"}) {
            qint64 code = 0;
            QString message;
            mrtDatabase::CreateSQLiteDatabase(dir_.filePath(QString::fromLatin1(nom)), code, message);
            ASSERT_EQ(code, 0) << message.toStdString();
        }
        a_ = Profil("a.data");
        b_ = Profil("b.data");
    }

    ParametresConnexion Profil(const char* fichier) const {
        ParametresConnexion p;
        p.type = QStringLiteral("LocalSQL");
        p.fichier = dir_.filePath(QString::fromLatin1(fichier));
        p.dossierTemporaire = dir_.path();
        return p;
    }

    // Runs `corps` on `fil` and waits for it.
    static void Sur(TravailFond& fil, const std::function<void()>& corps) {
        fil.Demarrer([&corps](const std::atomic<bool>&) { corps(); });
        fil.Arreter();
        while (fil.EnCours())
            QThread::yieldCurrentThread();
    }

    QTemporaryDir dir_;
    ParametresConnexion a_, b_;
};

// A worker keeps one connection for its jobs on one profile; another profile's replaces it; a second
// worker has its own; each closes with its thread.
TEST_F(ThreadConnection, UneConnexionParFilEtParProfil) {
    const qsizetype avant = Connexions();
    {
        TravailFond premier;
        TravailFond second;
        mrtDatabase* vue = nullptr;
        Sur(premier, [&] { vue = mrtThreadConnection(a_); });
        ASSERT_NE(vue, nullptr);
        EXPECT_EQ(Connexions(), avant + 1);
        mrtDatabase* encore = nullptr;
        Sur(premier, [&] { encore = mrtThreadConnection(a_); });
        EXPECT_EQ(encore, vue);
        EXPECT_EQ(Connexions(), avant + 1);

        mrtDatabase* autre = nullptr;
        QString fichier;
        Sur(premier, [&] {
            autre = mrtThreadConnection(b_);
            if (autre)
                fichier = QSqlDatabase::database(autre->ConnectionName(), false).databaseName();
        });
        ASSERT_NE(autre, nullptr);
        EXPECT_EQ(Connexions(), avant + 1);
        EXPECT_EQ(fichier, b_.fichier);

        mrtDatabase* ailleurs = nullptr;
        Sur(second, [&] { ailleurs = mrtThreadConnection(b_); });
        ASSERT_NE(ailleurs, nullptr);
        EXPECT_NE(ailleurs, autre);
        EXPECT_EQ(Connexions(), avant + 2);
    }
    // Both are closed by the time their threads are joined.
    EXPECT_EQ(Connexions(), avant);
}

// A connection that cannot be opened is shown to the caller, then dropped: none is kept, and the next
// job on a good profile opens its own.
TEST_F(ThreadConnection, EchecSignaleSansConnexionGardee) {
    const qsizetype avant = Connexions();
    TravailFond fil;
    ParametresConnexion absent = Profil("absent.data");
    qint64 code = 0;
    mrtDatabase* base = reinterpret_cast<mrtDatabase*>(1);
    Sur(fil, [&] {
        base = mrtThreadConnection(absent, [&code](const mrtDatabase& echec) { code = echec.errorCode(); });
    });
    EXPECT_EQ(base, nullptr);
    EXPECT_NE(code, 0);
    EXPECT_FALSE(QFile::exists(absent.fichier));
    EXPECT_EQ(Connexions(), avant);
    Sur(fil, [&] { base = mrtThreadConnection(a_); });
    EXPECT_NE(base, nullptr);
    EXPECT_EQ(Connexions(), avant + 1);
}

// With a thread per job, each job's connection is closed by the time the job is awaited.
TEST_F(ThreadConnection, UnFilParTravailFermeSaConnexionAvantLaFinDeLAttente) {
    const qsizetype avant = Connexions();
    TravailFond fil(TravailFond::Fil::ParTravail);
    for (int tour = 0; tour < 2; ++tour) {
        qsizetype pendant = 0;
        fil.Demarrer([&](const std::atomic<bool>&) {
            if (mrtThreadConnection(a_))
                pendant = Connexions();
        });
        fil.Attendre();
        EXPECT_EQ(pendant, avant + 1);
        EXPECT_EQ(Connexions(), avant);
    }
}

} // namespace

#pragma once

#include "DisquePlein.h"
#include "VerrouSQLite.h"
#include "core/Commun.h"
#include "db/DbTestUtil.h"
#include "db/ParametresConnexion.h"
#include "db/StorageFixture.h"
#include "db/lsDBErreurs.h"
#include "support/RapportEnregistre.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <functional>
#include <optional>
#include <utility>

// A collection on either engine (StorageTest) and the parameters a job opens it with.
class BaseEssai : public StorageTest {
protected:
    void TearDown() override {
        compte_.reset();
        StorageTest::TearDown();
    }
    ParametresConnexion Parametres() const {
        ParametresConnexion p;
        const QString base = QSqlDatabase::database(db->ConnectionName(), false).databaseName();
        if (!mysql()) {
            p.type = QStringLiteral("LocalSQL");
            p.fichier = base;
            return p;
        }
        const auto serveur = testsupport::mysqlServer();
        p.type = QStringLiteral("MySQL");
        p.hote = serveur->host;
        p.port = serveur->port;
        p.base = base;
        p.utilisateur = serveur->user;
        p.motDePasse = serveur->password;
        p.prefixe = prefix;
        return p;
    }
    // The parameters of a job whose database Perdre() can take away: on the server, with an account of
    // the job's own, so that its sessions are known.
    ParametresConnexion ParametresPerdables() {
        ParametresConnexion p = Parametres();
        if (!mysql())
            return p;
        compte_.emplace(QStringLiteral("mrt_sauv"), p.base);
        p.utilisateur = compte_->name();
        p.motDePasse = compte_->password();
        return p;
    }
    // The server's sessions of that account killed and the account refused from then on, or the SQLite
    // file overwritten in place by bytes that are no database.
    void Perdre() {
        if (compte_)
            compte_->lock();
        else
            dbtest::overwriteWithNoDatabase(Parametres().fichier);
    }
    // Each statement that meets a lock, on the connections opened since `avant` was taken (a job's own),
    // adds one to `*attentes` and is told busy at once.
    static void CompterAttentesDepuis(const QStringList& avant, int* attentes) {
        for (const QString& nom : QSqlDatabase::connectionNames())
            if (!avant.contains(nom))
                dbtest::CompterAttentes(QSqlDatabase::database(nom, false), attentes);
    }
    // The SQLite collection copied to `disque`, then mounted read-only: the parameters that open the copy.
    ParametresConnexion CopieLectureSeule(testsupport::DisquePlein& disque) {
        ParametresConnexion p = Parametres();
        const QString copie = disque.Dossier() + QStringLiteral("/collection.data");
        if (!QFile::copy(p.fichier, copie) || !disque.LectureSeule())
            return {};
        p.fichier = copie;
        return p;
    }
    // What the job's one error tells of its SQLite file `fichier`: held locked by another program, or
    // read-only.
    static QString Refus(const QString& fichier, bool verrou) {
        const QFileInfo f(fichier);
        const QString dossier = QDir::toNativeSeparators(f.absolutePath());
        return verrou ? Commun::LibelleDynamique(lsDBErreurs::kBaseVerrouillee(), f.fileName(), dossier)
                      : Commun::LibelleDynamique(lsDBErreurs::kEcritureBaseImpossible(), f.fileName(),
                                                 dossier, lsDBErreurs::kCauseFichierLectureSeule());
    }
    QString Valeur(qint64 id, const QString& colonne) {
        QSqlQuery q = Exec(QStringLiteral("SELECT ") + db->ColonneSQL(colonne) + QStringLiteral(" FROM ") +
                               T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
                           {id});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }

private:
    std::optional<dbtest::OwnAccount> compte_;
};

// A job's report that runs `action` once, when the job tells it has reached `valeur`.
class RapportQuiAgit : public RapportEnregistre {
public:
    RapportQuiAgit(qint64 valeur, std::function<void()> action)
        : valeur_(valeur), action_(std::move(action)) {}
    void Progression(qint64 valeur, qint64 maximum, const QString& texte) override {
        RapportEnregistre::Progression(valeur, maximum, texte);
        if (valeur == valeur_ && action_)
            std::exchange(action_, nullptr)();
    }

private:
    qint64 valeur_;
    std::function<void()> action_;
};

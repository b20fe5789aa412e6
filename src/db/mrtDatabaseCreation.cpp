// Creation of SQLite and MySQL databases of the current schema, and the upgrade of the older one.
#include "db/ErreurEcriture.h"
#include "db/SQLiteNatif.h"
#include "db/SchemaSQL.h"
#include "db/SqlOutils.h"
#include "db/lsDBErreurs.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include "core/Commun.h"
#include "core/SystemLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

namespace {

void rapporter(const QSqlError& erreur, qint64& code, QString& message) {
    code = SqlOutils::Code(erreur);
    message = SqlOutils::Message(erreur);
}

// The same for a failure on the SQLite file of `db`, told by the engine itself while its connection is
// open: a file that could not be written says why, as the user reads it.
void rapporterSQLite(const QSqlDatabase& db, const QSqlError& erreur, qint64& code, QString& message) {
    rapporter(erreur, code, message);
    sqlite3* h = SQLiteNatif::Handle(db);
    if (!h)
        return;
    if (const int rc = sqlite3_extended_errcode(h); rc != SQLITE_OK) {
        code = rc;
        message = SQLiteNatif::MessageMoteur(h);
    }
}

// Makes the tables in the SQLite file `chemin`; the connection is closed on return.
void creerSchema(const QString& chemin, qint64& code, QString& message) {
    SqlOutils::ConnexionTemporaire connexion(QStringLiteral("QSQLITE"));
    QSqlDatabase& db = connexion.db();
    db.setDatabaseName(chemin);
    if (!db.open()) {
        // The driver tells only that the file could not be opened: which file, where, and why.
        rapporter(db.lastError(), code, message);
        const QFileInfo fichier(chemin);
        const QString cause = QFileInfo(fichier.absolutePath()).isWritable()
                                  ? QString()
                                  : lsDBErreurs::kCauseDossierLectureSeule();
        QString detail = Commun::LibelleDynamique(lsDBErreurs::kEcritureBaseImpossible(), fichier.fileName(),
                                                  QDir::toNativeSeparators(fichier.absolutePath()),
                                                  cause.isEmpty() ? message : cause);
        if (!cause.isEmpty())
            detail += QStringLiteral("\n\n") + message;
        message = detail;
        return;
    }
    if (!db.transaction()) {
        rapporterSQLite(db, db.lastError(), code, message);
        return;
    }
    for (const SchemaSQL::Table& table : SchemaSQL::Tables()) {
        for (const QString& sql : {SchemaSQL::CreationSQLite(table), table.indexSQLite}) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                rapporterSQLite(db, q.lastError(), code, message);
                q.finish();
                db.rollback();
                return;
            }
        }
    }
    if (!db.commit())
        rapporterSQLite(db, db.lastError(), code, message);
}

} // namespace

void mrtDatabase::CreateSQLiteDatabase(const QString& file, qint64& code, QString& message) {
    code = 0;
    message.clear();
    if (file.trimmed().isEmpty()) {
        code = -1;
        message = lsDBErreurs::kAucunFichier();
        return;
    }
    const QFileInfo fichier(file);
    if (!fichier.absoluteDir().exists()) {
        code = -1;
        message = Commun::LibelleDynamique(lsDBErreurs::kDossierIntrouvable(), fichier.absolutePath());
        return;
    }
    // An existing database is never emptied: only a missing or empty file becomes a new database. A link to
    // nowhere is not missing: the new file would be made where it points.
    if ((fichier.exists() || fichier.isSymLink()) && (!fichier.isFile() || fichier.size() > 0)) {
        code = -1;
        message = Commun::LibelleDynamique(lsDBErreurs::kFichierExisteDeja(), fichier.fileName());
        return;
    }

    // A name that was free holds, after a failure, only what this call made of it: that goes.
    const auto libre = [](const QString& chemin) {
        const QFileInfo f(chemin);
        return !f.exists() && !f.isSymLink();
    };
    const QString chemin = fichier.absoluteFilePath();
    const QString journal = chemin + QStringLiteral("-journal");
    const bool fichierLibre = libre(chemin);
    const bool journalLibre = libre(journal);
    creerSchema(chemin, code, message);
    if (code != 0) {
        if (fichierLibre)
            QFile::remove(chemin);
        if (journalLibre)
            QFile::remove(journal);
    }
}

QString mrtDatabase::EchecCreationNomme(const QString& file, const QString& message) {
    const QFileInfo fichier(file);
    if (message.contains(fichier.fileName()))
        return message;
    return Commun::LibelleDynamique(lsDBErreurs::kEcritureBaseImpossible(), fichier.fileName(),
                                    QDir::toNativeSeparators(fichier.absolutePath()), message);
}

QString mrtDatabase::CreateInternalSQLiteDatabase(const QString& databaseFolder, qint64& code,
                                                  QString& message) {
    code = 0;
    message.clear();
    const QDir dossier(databaseFolder);
    if (databaseFolder.trimmed().isEmpty() || !dossier.exists()) {
        code = -1;
        message = Commun::LibelleDynamique(lsDBErreurs::kDossierIntrouvable(),
                                           QDir::toNativeSeparators(databaseFolder));
        SystemLog::Erreur(QStringLiteral("Erreur lors de la création du fichier ") + message);
        return QString();
    }
    const QString racine =
        QStringLiteral("marovinta_db_") + SqlOutils::Horodatage(QDateTime::currentDateTime());
    const QString chemin = SqlOutils::CheminNumerote(dossier, racine);
    const QString natif = QDir::toNativeSeparators(chemin);
    SystemLog::Erreur(QStringLiteral("CreateInternalSQLiteDatabase - CheminUnique =  ") + natif);
    CreateSQLiteDatabase(chemin, code, message);
    if (code != 0) {
        message = EchecCreationNomme(chemin, message);
        SystemLog::Erreur(QStringLiteral("Erreur lors de la création du fichier ") + natif);
        return QString();
    }
    return natif;
}

void mrtDatabase::CreateMySQLDatabase(const QString& host, qint64 port, const QString& user,
                                      const QString& password, const QString& base, const QString& prefix,
                                      qint64& code, QString& message) {
    code = 0;
    message.clear();
    if (!SqlOutils::PrefixeValide(prefix)) {
        code = -1;
        message = Commun::LibelleDynamique(lsDBErreurs::kPrefixeIncorrect(), prefix);
        return;
    }
    SqlOutils::ConnexionTemporaire connexion(QStringLiteral("QMYSQL"));
    QSqlDatabase& db = connexion.db();
    QSqlError erreur;
    // An existing database needs no right to create databases; a missing one is created first.
    if (!SqlOutils::OuvrirMySQL(db, host, port, user, password, base, &erreur)) {
        {
            SqlOutils::ConnexionTemporaire serveur(QStringLiteral("QMYSQL"));
            if (!SqlOutils::OuvrirMySQL(serveur.db(), host, port, user, password, QString(), &erreur)) {
                rapporter(erreur, code, message);
                return;
            }
            QSqlQuery q(serveur.db());
            if (!q.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") +
                        SqlOutils::Identifiant(base, true) +
                        QStringLiteral(" CHARACTER SET utf8mb4 COLLATE ") + SchemaSQL::kCollationMySQL)) {
                rapporter(q.lastError(), code, message);
                return;
            }
        }
        if (!SqlOutils::OuvrirMySQL(db, host, port, user, password, base, &erreur)) {
            rapporter(erreur, code, message);
            return;
        }
    }
    {
        // Another program's films table is left as it is, and no table is made beside it.
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT * FROM ") +
                   SqlOutils::Identifiant(prefix + QStringLiteral("films"), true) +
                   QStringLiteral(" LIMIT 0"))) {
            message = SchemaSQL::TableEtrangere(q.record(), base, prefix + QStringLiteral("films"));
            if (!message.isEmpty()) {
                code = 1054; // the server's code for a column it does not know
                return;
            }
        }
    }
    for (const SchemaSQL::Table& table : SchemaSQL::Tables()) {
        QSqlQuery q(db);
        if (!q.exec(SchemaSQL::CreationMySQL(table, prefix))) {
            rapporter(q.lastError(), code, message);
            return;
        }
    }
}

void mrtDatabase::UpdateDBSchema() {
    // The outcome reaches the user only: the failure state is left as it was.
    const qint64 codeAvant = dbErrorCode;
    const QString messageAvant = dbErrorMessage;
    const QString titre = lsmrtDB::kErreurLorsDeLaMiseAJour() + QStringLiteral(" : ");
    auto restaurer = [&] { SetError(codeAvant, messageAvant); };
    // A file locked by another program, read-only or on a full disk is named with that cause.
    auto dire = [&](const QSqlError& erreur) {
        SetError(erreur);
        const std::optional<ErreurEcriture> nommee = ErreurEcritureNommee(*this);
        AfficherErreur(SqlOutils::Code(erreur), titre, nommee ? nommee->detail : SqlOutils::Message(erreur));
    };

    if (!ReconnectDB()) {
        AfficherErreur(dbErrorCode, titre, dbErrorMessage);
        restaurer();
        return;
    }
    QSqlQuery lecture(Db());
    if (!lecture.exec(QStringLiteral("SELECT * FROM ") + TableSQL(QStringLiteral("films")) +
                      QStringLiteral(" LIMIT 0"))) {
        dire(lecture.lastError());
        restaurer();
        return;
    }
    const QSqlRecord existantes = lecture.record();
    lecture.finish();
    QList<SchemaSQL::Colonne> manquantes;
    for (const SchemaSQL::Colonne& c : SchemaSQL::ColonnesRecentes()) {
        if (!existantes.contains(c.nom))
            manquantes << c;
    }

    if (IsSQLite()) {
        // One transaction: either every missing column is added, or none.
        Db().transaction();
        for (const SchemaSQL::Colonne& c : manquantes) {
            QSqlQuery q(Db());
            if (!q.exec(QStringLiteral("ALTER TABLE ") + TableSQL(QStringLiteral("films")) +
                        QStringLiteral(" ADD COLUMN ") + c.nom + u' ' + c.sqlite)) {
                const QSqlError erreur = q.lastError();
                q.finish();
                Db().rollback();
                dire(erreur);
                restaurer();
                return;
            }
        }
        if (!Db().commit()) {
            const QSqlError erreur = Db().lastError();
            Db().rollback();
            dire(erreur);
            restaurer();
            return;
        }
        Alerter(lsmrtDB::kLaBaseAEteMiseAJour());
        restaurer();
        return;
    }

    // MySQL commits each change of a table by itself: every column is tried and reported.
    QString rapport;
    for (const SchemaSQL::Colonne& c : manquantes) {
        QSqlQuery q(Db());
        if (!q.exec(QStringLiteral("ALTER TABLE ") + TableSQL(QStringLiteral("films")) +
                    QStringLiteral(" ADD COLUMN ") + ColonneSQL(c.nom) + u' ' + c.mysql))
            rapport += SqlOutils::LigneErreur(q.lastError());
    }
    Alerter(rapport.isEmpty() ? lsmrtDB::kLaBaseAEteMiseAJour() : rapport);
    restaurer();
}

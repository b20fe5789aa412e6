#include "db/SQLiteNatif.h"

#include "db/SqlOutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace SQLiteNatif {

sqlite3* Handle(const QSqlDatabase& db) {
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

void IdentifiantsStricts(const QSqlDatabase& db) {
    if (sqlite3* h = Handle(db)) {
        sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    }
}

void CacheLecture(const QSqlDatabase& db) {
    CacheLecture(Handle(db));
}

void CacheLecture(sqlite3* h) {
    if (h)
        sqlite3_exec(h, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr); // in KiB
}

void LectureProjetee(const QSqlDatabase& db) {
    LectureProjetee(Handle(db));
}

void LectureProjetee(sqlite3* h) {
    if (h)
        sqlite3_exec(h, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
}

FichierProvisoire::FichierProvisoire(const QString& destination) : destination_(destination) {
    const QFileInfo cible(destination);
    const QDir dossier = cible.absoluteDir();
    for (int essai = 0; essai < 64 && chemin_.isEmpty(); ++essai) {
        const QString nom = dossier.filePath(u'.' + cible.fileName() + u'.' +
                                             QString::number(QRandomGenerator::global()->generate(), 36));
        QFile reserve(nom);
        if (reserve.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            chemin_ = nom;
        else if (!reserve.exists())
            erreur_ = reserve.errorString();
        if (!erreur_.isEmpty())
            return;
    }
    if (chemin_.isEmpty())
        erreur_ = QStringLiteral("no free temporary name beside ") + destination;
}

FichierProvisoire::~FichierProvisoire() {
    if (publie_ || chemin_.isEmpty())
        return;
    QFile::remove(chemin_);
    QFile::remove(chemin_ + QStringLiteral("-journal"));
}

bool FichierProvisoire::Publier() {
    if (chemin_.isEmpty())
        return false;
    // QFile::rename never replaces an existing file.
    QFile fichier(chemin_);
    if (!fichier.rename(destination_)) {
        erreur_ = fichier.errorString();
        return false;
    }
    publie_ = true;
    return true;
}

bool Copier(sqlite3* source, const QString& destination, QString* erreur) {
    auto echec = [&](const QString& message) {
        if (erreur)
            *erreur = message;
        return false;
    };
    if (!source)
        return echec(QStringLiteral("no open database"));
    if (QFileInfo::exists(destination))
        return echec(QStringLiteral("the file exists already"));
    FichierProvisoire provisoire(destination);
    if (provisoire.Chemin().isEmpty())
        return echec(provisoire.Erreur());
    sqlite3* cible = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(provisoire.Chemin()).constData(), &cible,
                             SQLITE_OPEN_READWRITE, nullptr);
    QString message;
    if (rc == SQLITE_OK) {
        sqlite3_backup* copie = sqlite3_backup_init(cible, "main", source, "main");
        if (copie) {
            rc = sqlite3_backup_step(copie, -1);
            sqlite3_backup_finish(copie);
            if (rc != SQLITE_DONE)
                message = QString::fromUtf8(sqlite3_errstr(rc));
        } else {
            message = QString::fromUtf8(sqlite3_errmsg(cible));
            rc = SQLITE_ERROR;
        }
    } else {
        message = QString::fromUtf8(sqlite3_errstr(rc));
    }
    sqlite3_close(cible);
    if (rc != SQLITE_DONE)
        return echec(message);
    if (!provisoire.Publier())
        return echec(provisoire.Erreur());
    return true;
}

bool CopierFichier(const QString& source, const QString& destination, QString* erreur) {
    if (!QFileInfo(source).isFile()) {
        if (erreur)
            *erreur = QStringLiteral("no database file");
        return false;
    }
    SqlOutils::ConnexionTemporaire connexion(QStringLiteral("QSQLITE"));
    connexion.db().setDatabaseName(source);
    connexion.db().setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!connexion.db().open()) {
        if (erreur)
            *erreur = SqlOutils::Message(connexion.db().lastError());
        return false;
    }
    return Copier(Handle(connexion.db()), destination, erreur);
}

bool Parcourir(sqlite3_stmt* st, const QVariantList& values, const std::function<bool(sqlite3_stmt*)>& ligne,
               qint64& code, QString& message) {
    int rc = SQLITE_OK;
    int i = 1;
    for (const QVariant& v : values) {
        if (rc != SQLITE_OK)
            break;
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            rc = sqlite3_bind_int64(st, i++, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(st, i++, v.toDouble());
        } else {
            const QByteArray b = v.toString().toUtf8();
            rc = sqlite3_bind_text(st, i++, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
    }
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (!ligne(st)) {
                rc = SQLITE_DONE;
                break;
            }
    }
    if (rc != SQLITE_DONE) {
        code = sqlite3_errcode(sqlite3_db_handle(st));
        message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st)));
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

bool Parcourir(sqlite3* h, const QString& sql, const QVariantList& values,
               const std::function<bool(sqlite3_stmt*)>& ligne, qint64& code, QString& message) {
    sqlite3_stmt* st = nullptr;
    const QByteArray texte = sql.toUtf8();
    if (sqlite3_prepare_v2(h, texte.constData(), static_cast<int>(texte.size()), &st, nullptr) != SQLITE_OK ||
        !st) {
        code = sqlite3_errcode(h);
        message = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
        return false;
    }
    const bool ok = Parcourir(st, values, ligne, code, message);
    sqlite3_finalize(st);
    return ok;
}

} // namespace SQLiteNatif

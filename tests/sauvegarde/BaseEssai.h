#pragma once

#include "db/ParametresConnexion.h"
#include "db/StorageFixture.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>

// A collection on either engine (StorageTest) and the parameters a job opens it with.
class BaseEssai : public StorageTest {
protected:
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
    QString Valeur(qint64 id, const QString& colonne) {
        QSqlQuery q = Exec(QStringLiteral("SELECT ") + db->ColonneSQL(colonne) + QStringLiteral(" FROM ") +
                               T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
                           {id});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
};

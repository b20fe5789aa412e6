#include "LienRefuse.h"

#include "db/mrtDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

LienRefuse::LienRefuse(mrtDatabase& base, const QString& prefix)
    : base_(base), prefix_(prefix),
      nomBase_(QSqlDatabase::database(base.ConnectionName(), false).databaseName()),
      serveur_(*testsupport::mysqlServer()),
      admin_(serveur_.host, serveur_.port, serveur_.user, serveur_.password, QString()),
      relais_(serveur_.host, serveur_.port), compte_(dbtest::uniqueMySqlName(QStringLiteral("mrt_refus"))) {
    admin_.exec(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'pw'").arg(compte_));
    admin_.exec(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(nomBase_, compte_));
    pret_ = base_.ConnectDatabase(QStringLiteral("MySQL"), {}, QStringLiteral("127.0.0.1"), relais_.port(),
                                  nomBase_, compte_, QStringLiteral("pw"), prefix_) == mrtDatabase::NoError;
}

LienRefuse::~LienRefuse() {
    EXPECT_EQ(base_.ConnectDatabase(QStringLiteral("MySQL"), {}, serveur_.host, serveur_.port, nomBase_,
                                    serveur_.user, serveur_.password, prefix_),
              mrtDatabase::NoError);
    admin_.exec(QStringLiteral("DROP USER '%1'@'%'").arg(compte_));
}

void LienRefuse::Refuser() {
    dbtest::lockAccountAndKillSessions(admin_, compte_);
    avant_ = relais_.Links();
}

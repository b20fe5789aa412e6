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
    admin_.exec(QStringLiteral("ALTER USER '%1'@'%' ACCOUNT LOCK").arg(compte_));
    const QString sessions = QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE USER = ?");
    for (const QString& id : admin_.rows(sessions, {compte_})) {
        QSqlQuery kill(admin_.db());
        kill.exec(QStringLiteral("KILL ") + id); // a session that was ending is gone already
    }
    for (int i = 0; i < 500 && !admin_.rows(sessions, {compte_}).isEmpty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(admin_.rows(sessions, {compte_}), QStringList());
    avant_ = relais_.Links();
}

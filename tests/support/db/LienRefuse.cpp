/*
 * Reopens a collection's MySQL connection through a counting relay under a temporary account, then
 * hands it back to the server's own user. The destructor body reconnects while the account and the
 * relay still exist, since members are destroyed after it.
 */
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
      serveur_(*testsupport::mysqlServer()), relais_(serveur_.host, serveur_.port),
      compte_(QStringLiteral("mrt_refus"), nomBase_) {
    pret_ =
        base_.ConnectDatabase(QStringLiteral("MySQL"), {}, QStringLiteral("127.0.0.1"), relais_.port(),
                              nomBase_, compte_.name(), compte_.password(), prefix_) == mrtDatabase::NoError;
}

LienRefuse::~LienRefuse() {
    EXPECT_EQ(base_.ConnectDatabase(QStringLiteral("MySQL"), {}, serveur_.host, serveur_.port, nomBase_,
                                    serveur_.user, serveur_.password, prefix_),
              mrtDatabase::NoError);
}

void LienRefuse::Refuser() {
    compte_.lock();
    // Read once the sessions are gone, so earlier links do not count: with 3 links here and 5
    // later, Essais() gives 2.
    avant_ = relais_.Links();
}

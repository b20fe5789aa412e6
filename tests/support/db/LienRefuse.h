#pragma once

#include "DbTestUtil.h"
#include "TcpRelay.h"
#include "support/TestSupport.h"

#include <QString>

class mrtDatabase;

// A MySQL collection's connection opened again as an account of its own, through a relay that counts the
// links opened. Refuser() locks the account and kills its sessions from an admin connection, as a server
// that turns the program away does: the link is lost, and each later try to connect is refused at once and
// counted by Essais().
class LienRefuse {
public:
    LienRefuse(mrtDatabase& base, const QString& prefix);
    // The collection connected again as the server's own user, then the account dropped.
    ~LienRefuse();
    LienRefuse(const LienRefuse&) = delete;
    LienRefuse& operator=(const LienRefuse&) = delete;

    // The collection is connected through the relay as the account.
    bool Pret() const { return pret_; }
    // Returns once the account's sessions are gone.
    void Refuser();
    // The links opened since Refuser().
    int Essais() const { return relais_.Links() - avant_; }

private:
    mrtDatabase& base_;
    QString prefix_;
    QString nomBase_;
    testsupport::MySqlServer serveur_;
    TcpRelay relais_;
    dbtest::OwnAccount compte_;
    int avant_ = 0;
    bool pret_ = false;
};

#pragma once

#include "TcpRelay.h"
#include "db/ProfilFixture.h"
#include "prefs/ReglagesPreferences.h"
#include "support/TestSupport.h"

#include <memory>
#include <utility>

// The export tests' start: the active profile `nom`, whose decimal separator is the comma.
class ProfilExport : public ProfilTest {
protected:
    explicit ProfilExport(QString nom) : nom_(std::move(nom)) {}

    void SetUp() override {
        StorageTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PrefValues profil;
        profil.set(QStringLiteral("preferences_generales/separateur_decimal"), QStringLiteral(","));
        // As a new profile has it: the rating a new film gets.
        profil.set(QStringLiteral("preferences_generales/note"), QStringLiteral("10"));
        ActiverProfil(nom_, profil);
    }

    // The profile's MySQL server stopped: its address is a port where nothing listens any more.
    void ArreterServeur() {
        const testsupport::MySqlServer serveur = *testsupport::mysqlServer();
        auto relais = std::make_unique<TcpRelay>(serveur.host, serveur.port);
        Reglage(QStringLiteral("database/host"), QStringLiteral("127.0.0.1"));
        Reglage(QStringLiteral("database/port"), qint64(relais->port()));
    }

private:
    QString nom_;
};

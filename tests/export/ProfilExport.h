#pragma once

#include "db/ProfilFixture.h"
#include "prefs/ReglagesPreferences.h"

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

private:
    QString nom_;
};

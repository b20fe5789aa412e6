#pragma once

#include "StorageFixture.h"
#include "prefs/PreferencesStore.h"

// A collection on either engine (StorageTest) that the active profile names, so that the connections
// the code under test opens by itself (a worker's, from the profile's connection parameters) reach it
// too; the shared connection is the collection's own. TearDown lets the shared connection go.
class ProfilTest : public StorageTest {
protected:
    void TearDown() override;

    // Makes `nom` the active profile, with `reglages` and the collection's connection settings.
    void ActiverProfil(const QString& nom, PrefValues reglages = PrefValues());
    // Changes one setting of the active profile.
    void Reglage(const QString& cle, const QVariant& valeur);
};

#pragma once

#include "db/CreateurBasesProfils.h"
#include "prefs/CredentialStore.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The preferences module over a folder of its own with the active profile "Maison" and the profile
// "Bureau"; secrets in memory.
class ProfilPublication : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void definir(const char* cle, const QVariant& valeur, const QString& profil = QString());
    static QVariant valeur(const char* cle, const QString& profil = QString());
    // The preferences file as written.
    static QByteArray fichierPreferences();

    QTemporaryDir dossier_;
    MemoryCredentialStore secrets_;
    CreateurBasesProfils bases_;
    QStringList erreurs_;
};

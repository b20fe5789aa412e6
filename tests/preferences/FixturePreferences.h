#pragma once

#include "db/CreateurBasesProfils.h"
#include "prefs/CredentialStore.h"
#include "prefs/MPref2.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The preferences module over a folder of its own, with two profiles and two list settings written.
class FixturePreferences : public ::testing::Test {
protected:
    void SetUp() override;

    // Writes the store and the list settings as they are, then reads both back.
    void ecrireFichiers();
    QString cheminPreferences() const;
    QString cheminListe() const;
    static QByteArray contenu(const QString& chemin);

    QTemporaryDir dossier_;
    MemoryCredentialStore secrets_;
    CreateurBasesProfils bases_;
    QStringList erreurs_;
    QStringList corbeille_;
};

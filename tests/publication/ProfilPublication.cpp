#include "ProfilPublication.h"

#include "prefs/MPref2.h"

#include <QDir>
#include <QFile>

void ProfilPublication::SetUp() {
    ASSERT_TRUE(dossier_.isValid());
    MPref2::Services s;
    s.secrets = &secrets_;
    s.bases = &bases_;
    s.emplacements = {dossier_.filePath("app"), dossier_.filePath("data"), dossier_.filePath("sys")};
    s.rapportErreur = [this](qint64, const QString& titre, const QString& detail) {
        erreurs_ << titre + u'|' + detail;
    };
    s.alerte = [this](const QString& message) { erreurs_ << message; };
    MPref2::InstallServices(std::move(s));
    ASSERT_TRUE(MPref2::PreferencesInit().isEmpty());
    for (const char* nom : {"Maison", "Bureau"})
        ASSERT_EQ(MPref2::PreferencesCreateProfil(QString::fromLatin1(nom), QStringLiteral("LocalSQL")),
                  ProfileManager::Creation::Created);
    MPref2::PreferencesSetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Maison"));
    ASSERT_TRUE(MPref2::PreferencesWrite());
    ASSERT_TRUE(MPref2::PreferencesRead());
}

void ProfilPublication::TearDown() {
    // The next case run in this program finds none of this one's stores, which go with it.
    static MemoryCredentialStore apres;
    MPref2::Services s;
    s.secrets = &apres;
    MPref2::InstallServices(std::move(s));
}

void ProfilPublication::definir(const char* cle, const QVariant& v, const QString& profil) {
    MPref2::PreferencesSetProfilValue(QString::fromLatin1(cle), v, profil);
}

QVariant ProfilPublication::valeur(const char* cle, const QString& profil) {
    return MPref2::PreferencesGetProfilValue(QString::fromLatin1(cle), profil);
}

QByteArray ProfilPublication::fichierPreferences() {
    QFile f(QDir(MPref2::PreferencesGetPreferencesFolder())
                .filePath(QStringLiteral("Marovinta_Preferences.xml")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

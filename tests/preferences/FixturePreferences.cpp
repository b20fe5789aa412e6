/*
 * Gives each test a preferences module set up in a temporary folder. The order matters: the
 * services are installed first, then the module is started, the profiles and list settings are
 * created, and all of it is written and read back, so a test starts from what the files hold.
 */
#include "FixturePreferences.h"

#include "core/lsCommuns.h"

#include <QDir>

void FixturePreferences::SetUp() {
    ASSERT_TRUE(dossier_.isValid());
    MPref2::Services s;
    // The services point at members of this fixture, and the callbacks capture it, so they serve
    // one test only and each SetUp installs its own.
    s.secrets = &secrets_;
    s.bases = &bases_;
    s.emplacements = {dossier_.filePath("app"), dossier_.filePath("data"), dossier_.filePath("sys")};
    s.rapportErreur = [this](qint64, const QString& titre, const QString& detail) {
        erreurs_ << titre + u'|' + detail;
    };
    s.alerte = [this](const QString& message) { erreurs_ << message; };
    MPref2::InstallServices(std::move(s));
    ASSERT_TRUE(MPref2::PreferencesInit().isEmpty());
    ASSERT_EQ(MPref2::PreferencesCreateProfil(QStringLiteral("Maison"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    ASSERT_EQ(MPref2::PreferencesCreateProfil(QStringLiteral("Bureau"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    MPref2::PreferencesSetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Maison"));
    MPrefsListe::PrefsListeInit();
    MPrefsListe::PrefsListeCreateSetting(QStringLiteral("Default"));
    MPrefsListe::PrefsListeCreateSetting(QStringLiteral("Compact"));
    MPrefsListe::PrefsListeSetDefautSettingName(QStringLiteral("Default"));
    ecrireFichiers();
    // Messages noted during the set-up are dropped, so a test finds in erreurs_ only what it
    // caused.
    erreurs_.clear();
}

void FixturePreferences::ecrireFichiers() {
    // Both files are written before either is read back.
    ASSERT_TRUE(MPref2::PreferencesWrite());
    ASSERT_TRUE(MPrefsListe::PrefsListeWrite());
    ASSERT_TRUE(MPref2::PreferencesRead());
    ASSERT_TRUE(MPrefsListe::PrefsListeRead());
}

QString FixturePreferences::cheminPreferences() const {
    return QDir(MPref2::PreferencesGetPreferencesFolder())
        .filePath(QStringLiteral("Marovinta_Preferences.xml"));
}

QString FixturePreferences::cheminListe() const {
    return QDir(MPref2::PreferencesGetPreferencesFolder())
        .filePath(QStringLiteral("Marovinta_ModeListe.xml"));
}

QByteArray FixturePreferences::contenu(const QString& chemin) {
    QFile f(chemin);
    // A file that cannot be opened gives an empty array, just as an empty file does.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/*
 * Sets up a preferences folder once, then times a launch of the real App on it, up to the first
 * paint of the film list. The Profile constructor runs the setup steps through a temporary App,
 * and Launch builds a new App from the profile's options, waits on a PaintWatch and tears
 * everything down. Commun::currentDB and Qt's named database connections belong to the whole
 * process, so both clear them before they end.
 */
#include "AppLaunch.h"

#include "BenchSupport.h"
#include "FilmCollectionGenerator.h"
#include "PaintWatch.h"

#include "core/Commun.h"
#include "db/mrtDBSearchBuiltIn.h"
#include "db/mrtDBSearchCondition.h"
#include "prefs/MPref2.h"
#include "prefs/MPref2Textes.h"
#include "prefs/MagasinPreferences.h"
#include "setupwizard/AssistantConfiguration.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QTableView>

namespace AppLaunch {

namespace {

// Errors, alerts and a call for the setup wizard end the program through qFatal, so a launch that
// goes wrong cannot pass for a slow one.
App::Options baseOptions(const QString& folder, CredentialStore* secrets) {
    App::Options o;
    o.emplacements = {QDir(folder).filePath(QStringLiteral("app")),
                      QDir(folder).filePath(QStringLiteral("data")),
                      QDir(folder).filePath(QStringLiteral("sys"))};
    o.secrets = secrets;
    o.ouvrirUrl = [](const QUrl&) {};
    o.afficherErreur = [](qint64 code, const QString& titre, const QString& detail) {
        qFatal("launch: error %lld %s %s", code, qPrintable(titre), qPrintable(detail));
    };
    o.alerte = [](const QString& message, QWidget*) { qFatal("launch: alert %s", qPrintable(message)); };
    o.assistant = [](QWidget*) { qFatal("launch: the preferences are missing"); };
    o.zoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
    return o;
}

// connectionNames returns a copy, so removing entries does not disturb the loop. Queries on these
// connections should be gone by then: Qt warns about a connection still in use, and its queries
// stop working.
void removeConnections() {
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString& n : names)
        QSqlDatabase::removeDatabase(n);
}

} // namespace

Profile::Profile(const QString& folder, int films, int profiles, bool keyring)
    : folder_(folder), collection_(FilmCollectionGenerator::CollectionPath(films)), keyring_(keyring) {
    const QString prefs = QDir(folder).filePath(QStringLiteral("data/Marovinta/Marovinta_Preferences.xml"));
    // The file's presence alone decides: in a folder already set up, `films` and `profiles` no
    // longer change the preferences, so each combination needs its own folder.
    if (QFile::exists(prefs))
        return;
    // The wizard's own steps, on an App that installs the preferences services.
    App app(VersionApp::Courante(), baseOptions(folder_, &secrets_));
    const QString arret = MPref2::PreferencesInit();
    if (!arret.isEmpty())
        qFatal("profile: %s", qPrintable(arret));
    AssistantConfiguration::Ouvrir(MagasinProgramme());
    AssistantConfiguration::Choix choix;
    choix.verifierVersion = false;
    choix.sauvegardeAuto = false;
    choix.ajouterFilm = false;
    choix.cheminBase = collection_;
    AssistantConfiguration::Terminer(MagasinProgramme(), choix);
    MPref2::PreferencesSetGlobalValue(QStringLiteral("verifier_version_scripts"), false);
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/emplacement"), QStringLiteral("Externe"));
    MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/afficher_sorties"), true);
    // Starts at 1 because the active profile counts as the first: `profiles` = 3 adds Serveur
    // 00001 and Serveur 00002, and 1 adds none.
    for (int i = 1; i < profiles; ++i) {
        const QString nom = QStringLiteral("Serveur %1").arg(i, 5, 10, QLatin1Char('0'));
        if (MPref2::PreferencesCreateProfil(nom, QStringLiteral("MySQL")) !=
            ProfileManager::Creation::Created)
            qFatal("profile: %s not created", qPrintable(nom));
        MPref2::PreferencesSetProfilValue(QStringLiteral("database/host"),
                                          QStringLiteral("db%1.example.org").arg(i), nom);
    }
    if (!MPref2::PreferencesWrite())
        qFatal("profile: preferences not written");

    MPrefsListe::PrefsListeInit();
    MPrefsListe::PrefsListeRead();
    MPrefsListe::PrefsListeCreateSetting(MPrefsListe::kNomDefaut());
    MPrefsListe::PrefsListeSetDefautSettingName(MPrefsListe::kNomDefaut());
    // Entry 0, the status column, is left out: the stored list begins with TitreVF.
    MPrefsListe::PrefsListeSetSettingValue(QStringLiteral("colonnes"), BenchSupport::ListColumns().mid(1));
    MPrefsListe::PrefsListeSetSettingValue(QStringLiteral("orientation"), QStringLiteral("Horizontal"));
    if (!MPrefsListe::PrefsListeWrite())
        qFatal("profile: list settings not written");
    Commun::currentDB.reset();
    removeConnections();
}

// Without the keyring the options hold the address of secrets_, so the Profile must outlive the
// App built from them.
App::Options Profile::Options() {
    // No store given: the application's own, the system's keyring.
    return baseOptions(folder_, keyring_ ? nullptr : &secrets_);
}

// ListValues builds the same search again; change both together, because the values are bound to
// this statement by position.
QString Profile::ListSQL() const {
    const mrtDBSearchCondition noms(mrtDBEngine::SQLite, QString());
    return BenchSupport::ListSQL(noms.Build(*mrtDBSearchBuiltIn::TousMesFilms(true)));
}

QVariantList Profile::ListValues() const {
    const mrtDBSearchCondition noms(mrtDBEngine::SQLite, QString());
    return noms.Build(*mrtDBSearchBuiltIn::TousMesFilms(true)).values;
}

Result Launch(Profile& profile) {
    Result r;
    std::unique_ptr<App> app;
    // `app` stays null until the App's constructor has returned, and paints can arrive before the
    // window exists, hence the two tests ahead of the comparison.
    PaintWatch watch(
        [&app](QObject* o) { return app && app->Fenetre() && o == app->Fenetre()->LBListe()->viewport(); });
    // Runs inside the event filter, before Wait returns, so the row count is the one at the first
    // paint.
    watch.AfterPaint = [&] {
        Window1* f = app->Fenetre();
        r.rows = f->LBListe()->model()->rowCount();
        // The detail pane would make its web view right after this paint, from the event loop; the
        // measure ends here, and the next launches should find no web engine running.
        QCoreApplication::removePostedEvents(f->HTMLViewerDetail(), QEvent::MetaCall);
    };
    const App::Options options = profile.Options();
    watch.Start();
    app = std::make_unique<App>(VersionApp::Courante(), options);
    if (!app->Event_Open())
        qFatal("launch: the opening failed");
    if (!watch.Wait())
        qFatal("launch: the list never painted");
    r.milliseconds = watch.Milliseconds();
    r.paintedAt = watch.PaintedAt();

    // The order matters: the App goes first with its windows, then the shared database, then the
    // objects left to deleteLater, which no running event loop would destroy here. Only after that
    // are the connection names removed, leaving none for the next launch.
    app.reset();
    Commun::currentDB.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    removeConnections();
    return r;
}

} // namespace AppLaunch

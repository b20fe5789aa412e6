/*
 * Starts the whole program in a temporary folder, with real windows, databases and preferences
 * files, and checks what it shows after a start, a restart or a command. A test usually prepares
 * files or preferences, starts the program, looks at the main window and at the errors and alerts
 * recorded through the options, then closes it. Modal windows block the call that opens them, so
 * the code that drives them is queued beforehand. The preferences store, the current database and
 * the named SQL connections are shared by the process, so one run is closed before the next
 * begins.
 */
#include "AppEssai.h"
#include "support/AttenteQt.h"
#include "support/BoucleLocale.h"
#include "support/FichierLimite.h"
#include "support/PoliceAppliquee.h"
#include "support/QuandModale.h"
#include "support/RapportEnregistre.h"
#include "support/TestSupport.h"

#include "app/AppTextes.h"
#include "app/gui/App.h"
#include "app/gui/WAPropos.h"
#include "controls/gui/StyleFocus.h"
#include "controls/gui/mrtButton.h"
#include "core/Commun.h"
#include "core/LectureBornee.h"
#include "core/NomsControles.h"
#include "core/lsCommuns.h"
#include "core/lsRechercheInternet.h"
#include "db/ParametresConnexion.h"
#include "db/SchemaSQL.h"
#include "db/VerrouSQLite.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "editor/DemandesEditeur.h"
#include "editor/gui/WEdition.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "hote/TableCommandes.h"
#include "impression/gui/WImprimer.h"
#include "internet/ServeurEssai.h"
#include "internet/gui/WRechercheInternet.h"
#include "jaquettes/gui/WJaquette.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "mainwindow/gui/Window1.h"
#include "preferences/DemandePreferences.h"
#include "preferences/OngletBase.h"
#include "preferences/PagesPreferences.h"
#include "preferences/TextesPreferences.h"
#include "preferences/gui/ControlesPreferences.h"
#include "preferences/gui/TBPrefs.h"
#include "preferences/gui/WPrefs3.h"
#include "prefs/CredentialStore.h"
#include "prefs/MPref2.h"
#include "prefs/MPref2Textes.h"
#include "prefs/MagasinPreferences.h"
#include "prefs/ProfileManager.h"
#include "sauvegarde/Sauvegarde.h"
#include "sauvegarde/gui/WMigrationSandbox.h"
#include "sauvegarde/gui/WUpdateDatabase.h"
#include "scripts/SourcesRecherche.h"
#include "setupwizard/gui/WPrefs_Assistant.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// One call of the program's error reporter. The fixture stores them in the order they come, so
// index 0 is the first error told since the list was last cleared.
struct Erreur {
    qint64 code;
    QString titre;
    QString detail;
};

// Drives the setup wizard once it is up: finishes it (four presses of Next) or cancels it.
void piloterAssistant(bool terminer) {
    // This has to be called before the program is started: the start does not return while the
    // wizard is open, and the zero-delay timer is run by the event loop that the wizard itself
    // turns.
    QTimer::singleShot(0, [terminer] {
        auto* assistant = qobject_cast<WPrefs_Assistant*>(QApplication::activeModalWidget());
        if (!assistant) {
            // Other events may come before the wizard is up. A miss queues the same check again,
            // so it is repeated at a later turn of the loop until the wizard is the active modal
            // window.
            piloterAssistant(terminer);
            return;
        }
        if (terminer) {
            for (int i = 0; i < 4; ++i)
                assistant->PBSuivant_Action();
        } else {
            assistant->PBAnnuler_Action();
        }
    });
}

// What a dump of an SQLite file holds: each table's and index's statement, then each table's rows in order.
QStringList vidage(const QString& fichier) {
    QStringList lignes;
    {
        // The inner block matters: the connection object and its queries must be destroyed before
        // removeDatabase() is called below, or Qt warns that the connection is still in use. The
        // other helpers and tests that open a base by name follow the same pattern.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vidage"));
        db.setDatabaseName(fichier);
        // Opened read-only, SQLite neither creates an absent file nor changes the one being
        // dumped, so taking a dump cannot affect a later comparison.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_TRUE(QFileInfo(fichier).isFile() && db.open()) << fichier.toStdString();
        QSqlQuery objets(db);
        objets.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
        QStringList tables;
        while (objets.next()) {
            // The indexes SQLite makes by itself have no statement and give an empty line here.
            // That does no harm, since two dumps are compared with each other and both have the
            // same line.
            lignes << objets.value(2).toString();
            if (objets.value(0).toString() == u"table")
                tables << objets.value(1).toString();
        }
        for (const QString& table : tables) {
            QSqlQuery q(db);
            // The order by rowid makes two files with the same rows give the same lines. The
            // quotes let a table have any ordinary name.
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table)));
            while (q.next()) {
                // A row's line begins with its table's name: a film with ID 1 and an unset second
                // column gives "films|1|NULL...". This prefix is what lets a caller count the rows
                // of one table, and the word NULL keeps an unset value distinct from an empty one.
                QStringList valeurs{table};
                for (int i = 0; i < q.record().count(); ++i)
                    valeurs << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
                lignes << valeurs.join(u'|');
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("vidage"));
    return lignes;
}

// `kFilms` unseen films "Film 1"... with IDs from 1 in the SQLite base `fichier`: more than one slice of
// the list's setters.
constexpr int kFilms = 180;
// The base must already have the program's schema, since rows are inserted and no table is
// created. IDs are given explicitly as 1 to 180, so two bases filled this way hold the same IDs. A
// failed assertion returns before the connection is removed, and the fixture's TearDown then
// removes it.
void remplirFilmsNonVus(const QString& fichier) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("remplir"));
        db.setDatabaseName(fichier);
        ASSERT_TRUE(db.open());
        // One transaction for the 180 inserts: SQLite would otherwise commit them one by one,
        // which is much slower, and a failure halfway would leave a partly filled base.
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        // Prepared once and executed for each film. The bound values start again from the first
        // placeholder after an execution, so each turn binds the ID and then the title.
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO films (ID, TitreVF, FilmVu, PretEnCours, "
                                             "Sortie) VALUES (?, ?, 'NON', 'NON', 'NON')")));
        for (int i = 1; i <= kFilms; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("Film %1").arg(i));
            ASSERT_TRUE(q.exec());
        }
        ASSERT_TRUE(db.commit());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("remplir"));
}

// How many films of the SQLite base `fichier` are seen; -1 when it cannot be read.
int filmsVus(const QString& fichier) {
    // The value changes once the file has opened, the query has run and a row was read. Tests
    // expect 0 for a base left untouched, and a base that cannot be read must not pass for one.
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("compter"));
        db.setDatabaseName(fichier);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM films WHERE FilmVu = 'OUI'")) && q.next())
                n = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("compter"));
    return n;
}

// The fixture of the tests below. It gives the program its folders, its key store and its
// reporters through the options, and records what comes back. GoogleTest makes a new object for
// each test, so the records start empty, but they add up over the starts made within one test: a
// test that counts after a later start clears them first.
class Demarrage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        // These globals outlive a test. A start that failed in an earlier one may have left the
        // first of them true, and this one would then begin in the wrong state.
        Commun::gPreferencesIncorrectes = false;
        Commun::gPositionFenetrePrincipale_width = 0;
    }
    void TearDown() override {
        // The order matters: the program goes first because its window uses the current database,
        // then the database, then the named connections. Connections left by a helper that stopped
        // on a failed assertion are removed here as well.
        app_.reset();
        Commun::currentDB.reset();
        const QStringList connexions = QSqlDatabase::connectionNames();
        for (const QString& c : connexions)
            QSqlDatabase::removeDatabase(c);
    }

    // Built afresh for each start, so a flag such as sansTrousseau_ or zonesDesEcrans_ must be set
    // before the start it is meant for. The callbacks keep a pointer to the fixture and write
    // straight into its members.
    App::Options options() {
        App::Options o;
        // The three folders stay the same for the whole test. That is how a second start finds the
        // preferences and the database that the first one wrote.
        o.emplacements = {dossier_.filePath("app"), dossier_.filePath("data"), dossier_.filePath("sys")};
        // None: the program's own keyring, as a user's program has it.
        o.secrets = sansTrousseau_ ? nullptr : &secrets_;
        // Recording opens no box, so a start that meets an error runs on to its end with nobody
        // there to press a button.
        o.afficherErreur = [this](qint64 code, const QString& titre, const QString& detail) {
            erreurs_.push_back({code, titre, detail});
        };
        // The message and its parent are appended together, so entry i of one list goes with entry
        // i of the other. This holds until a test clears alertes_, because the parents are not
        // cleared with it.
        o.alerte = [this](const QString& message, QWidget* parent) {
            alertes_ << message;
            parentsAlertes_ << parent;
        };
        // A fixed area makes the window's size and place independent of the machine's screen.
        // Tests about two screens leave the callback unset, or their second screen would be
        // ignored.
        if (!zonesDesEcrans_)
            o.zoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
        o.ouvrirUrl = [](const QUrl&) {};
        // The editor that the first start asks for is noted, the real one opens once a test wants it.
        o.fenetres = [this](RegistreFenetres& r) {
            // The backup reminder opens no window here: its opening is counted, so that a test can
            // tell whether a start asked for it.
            r.Enregistrer(Fenetres::kSauvegarde, [this](HotePrincipal&, DemandeFenetre&) { ++sauvegardes_; });
            // The flag is read at each opening, not when the program starts, so a test can let the
            // wizard's first request be noted and ask for the real editor later in the same run.
            r.Enregistrer(Fenetres::kEditeurFilm, [this](HotePrincipal& hote, DemandeFenetre& d) {
                if (vraiEditeur_)
                    WEdition::Ouvrir(hote, d);
                else
                    editions_ << d.Requete<DemandeEditeur>().action;
            });
        };
        return o;
    }

    // Adds (or replaces) a window's opener after those of options().
    static void ajouterOuvreur(App::Options& o, const QString& nom, std::function<void()> ouvrir) {
        // The earlier registrations are kept in the new callback and run first. The added one
        // comes after them, so it has the last word when both name the same window. A callback
        // that was never set is skipped.
        o.fenetres = [avant = o.fenetres, nom, ouvrir](RegistreFenetres& r) {
            if (avant)
                avant(r);
            r.Enregistrer(nom, [ouvrir](HotePrincipal&, DemandeFenetre&) { ouvrir(); });
        };
    }

    // Starts the program as at a launch.
    void demarrer() {
        // The new program is built before the assignment would destroy an earlier one, so a
        // running program has to be closed with fermer() first. The version given here is the one
        // that the expected window titles contain.
        app_ = std::make_unique<App>(VersionApp{QStringLiteral("3.11.1"), 3, 1}, options());
        ASSERT_TRUE(app_->Event_Open());
    }

    // A first start whose wizard is finished, then the program closed: the preferences exist.
    void premierDemarrageTermine() {
        // Arms the wizard's driver before the start, for the reason given there. The wizard's
        // request for a first film also leaves one "Ajouter" in editions_, which a test that
        // counts editors has to allow for.
        piloterAssistant(true);
        demarrer();
        app_->Fenetre()->close();
        app_.reset();
        Commun::currentDB.reset();
    }

    // After a first start, the active profile's base, filled with kFilms unseen films.
    QString baseDeFilmsNonVus() {
        // The program is closed before its file is filled, so the films are in place at the next
        // start without any refresh. The preferences are read again from disk to find out which
        // file the profile names.
        premierDemarrageTermine();
        EXPECT_TRUE(MPref2::PreferencesRead());
        const QString base = MPref2::PreferencesGetProfilValue("database/filename").toString();
        remplirFilmsNonVus(base);
        return base;
    }

    // Points the active profile at the external file `chemin`, in the preferences file.
    void pointerLeProfilSur(const QString& chemin) {
        // Read, change, write: the change is made to what is on disk, and it has to be written
        // back because the next start reads the file. Both the location and the path are set,
        // since an internal profile is treated differently from an external one.
        ASSERT_TRUE(MPref2::PreferencesRead());
        MPref2::PreferencesSetProfilValue("database/emplacement", QStringLiteral("Externe"));
        MPref2::PreferencesSetProfilValue("database/filename", chemin);
        ASSERT_TRUE(MPref2::PreferencesWrite());
    }

    // A press on the profile button, then `profil` picked in its menu.
    void prendreAuBoutonDesProfils(const QString& profil) {
        // The press on the button returns once its menu has closed, so the choice is queued first
        // and runs inside the menu's own event loop.
        QTimer::singleShot(0, [profil] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction* a : menu->actions()) {
                // The entry is found by the data attached to it rather than by its caption. Making
                // it the active action and pressing Return then goes through the menu's normal
                // keyboard path.
                if (a->data().toString() == profil)
                    menu->setActiveAction(a);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(fenetre().PBSelectionProfil(), Qt::LeftButton);
    }

    // What a start whose connection failed shows: the window without films or commands, no splash, no
    // backup reminder.
    void verifierSansBase() {
        EXPECT_EQ(fenetre().ModeleListe()->rowCount(), 0);
        EXPECT_TRUE(Commun::gPreferencesIncorrectes);
        EXPECT_FALSE(fenetre().CommandesActives());
        EXPECT_TRUE(fenetre().isVisible());
        EXPECT_FALSE(app_->Splash());
        // The counter runs over the whole test, so this also requires that no earlier start in it
        // came with a reminder.
        EXPECT_EQ(sauvegardes_, 0);
    }

    // Starts the program with the statistics window replaced by one that keeps the context it is handed in
    // `contexteVu_`, and opens it.
    void demarrerEtPrendreUnContexte() {
        // The options are built by a lambda called on the spot, which lets them be changed before
        // the program receives them. The opener registered by this helper copies the context and
        // shows no window.
        app_ = std::make_unique<App>(VersionApp{QStringLiteral("3.11.1"), 3, 1}, [&] {
            App::Options o = options();
            o.fenetres = [this, avant = o.fenetres](RegistreFenetres& r) {
                avant(r);
                r.Enregistrer(Fenetres::kStatistiques,
                              [this](HotePrincipal&, DemandeFenetre& d) { contexteVu_ = d.Contexte(); });
            };
            return o;
        }());
        ASSERT_TRUE(app_->Event_Open());
        DemandeFenetre d;
        // Opening the window is what fills contexteVu_. The copy still holds pointers into the
        // running program, such as the one to its settings, so it must not be used once the
        // program is closed.
        ASSERT_TRUE(fenetre().OuvrirFenetre(Fenetres::kStatistiques, d));
    }

    void fermer() {
        // Closing the window comes first because it is what stores the geometry, the splitters and
        // the list's settings. Then the program and the shared database go, which frees the file
        // for a test that wants to open, rename or delete it.
        app_->Fenetre()->close();
        app_.reset();
        Commun::currentDB.reset();
    }

    QString dossierPrefs() const { return dossier_.filePath("data/Marovinta"); }

    // Usable between a start and the matching close: with no program it would dereference a null
    // pointer.
    Window1& fenetre() { return *app_->Fenetre(); }

    // Members are destroyed in reverse order, so the folder declared first goes last, after
    // everything that may have files in it.
    QTemporaryDir dossier_;
    MemoryCredentialStore secrets_;
    ContexteFenetre contexteVu_; // what the window of demarrerEtPrendreUnContexte was handed
    // Declared after the key store it is given a pointer to. TearDown empties it before any member
    // is destroyed, because its callbacks write into the lists declared below.
    std::unique_ptr<App> app_;
    std::vector<Erreur> erreurs_;
    QStringList alertes_;
    QList<QWidget*> parentsAlertes_;
    int sauvegardes_ = 0;
    bool vraiEditeur_ = false;
    // Read by options(), so it has no effect on a program that is already running.
    bool sansTrousseau_ = false;
    bool zonesDesEcrans_ = false; // the screens' own available areas, not a test's
    QStringList editions_;
};

// On two screens side by side (ecrans/deux.json).
class DeuxEcrans : public Demarrage, public ::testing::WithParamInterface<const char*> {};

} // namespace

// The main window left on the second screen opens there again at the next start.
TEST_P(DeuxEcrans, LaFenetreLaisseeSurLeSecondEcranYRevient) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    QScreen* second = QGuiApplication::screens().at(1);
    ASSERT_NE(second, QGuiApplication::primaryScreen());
    // Without this the fixture's fixed area would be used, and the place on the second screen
    // could fall outside it.
    zonesDesEcrans_ = true;
    premierDemarrageTermine();
    demarrer();
    const QRect zone = second->availableGeometry();
    // Offset from the screen's own corner rather than from 0,0, since the second screen begins
    // where the desktop puts it.
    const QRect place(zone.x() + 20, zone.y() + 30, 980, 640);
    fenetre().setGeometry(place);
    // Lets the window handle its move and resize before it is closed, because the geometry is
    // stored on closing.
    QCoreApplication::processEvents();
    fermer();

    demarrer();
    EXPECT_EQ(fenetre().geometry(), place);
    EXPECT_EQ(fenetre().screen(), second);
}

// A menu opened on the narrower second screen is measured as it is drawn: a long name shortened, its shortcut
// in view.
TEST_P(DeuxEcrans, UnMenuSurLEcranLePlusEtroitGardeSonRaccourciEnVue) {
    // No program is started in this test, so the style that measures the menus has to be installed
    // here.
    StyleFocus::Installer();
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    QScreen* second = QGuiApplication::screens().at(1);
    const QRect zone = second->availableGeometry();
    QWidget fenetre;
    fenetre.setGeometry(zone.adjusted(50, 50, -50, -50));
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QMenu menu(&fenetre);
    // Three hundred wide letters cannot fit on either screen, so the name has to be shortened for
    // the menu to stay within the screen.
    QAction* longue = menu.addAction(QStringLiteral("Open ") + QString(300, u'w'));
    longue->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+O")));
    // popup() returns at once, where exec() would block until the menu is closed, so the menu can
    // be measured while it is open.
    menu.popup(zone.topLeft() + QPoint(60, 60));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_EQ(menu.screen(), second);
    EXPECT_LE(menu.width(), zone.width());
    // The whole entry must lie within the menu. Its shortcut is drawn at the right-hand end, which
    // is the part that would be cut off if the name were measured at its full width.
    EXPECT_TRUE(menu.rect().contains(menu.actionGeometry(longue)));
}

// The covers window opened from the main window on the narrower second screen takes that screen's layout.
TEST_P(DeuxEcrans, LesJaquettesPrennentLaDispositionDeLEcranDeLaFenetre) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    QScreen* second = QGuiApplication::screens().at(1);
    // The two widths must lie on opposite sides of 1024. Were both screens narrow, or both wide,
    // the test could not tell which one the layout was taken from.
    ASSERT_LE(second->availableGeometry().width(), 1024);
    ASSERT_GT(QGuiApplication::primaryScreen()->availableGeometry().width(), 1024);
    zonesDesEcrans_ = true;
    premierDemarrageTermine();
    demarrer();
    mrtDBRecord film;
    film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Alpha"));
    // The film is added through the program's own database, then the list is read again below,
    // since adding a record does not by itself put a row in the list.
    ASSERT_GT(Commun::currentDB->AddRecord(film), 0);
    fenetre().LBListeMiseAJour(fenetre().RechercheLigne(1));
    ASSERT_EQ(fenetre().ModeleListe()->rowCount(), 1);
    fenetre().LBListe()->selectRow(0);
    const QRect zone = second->availableGeometry();
    fenetre().setGeometry(zone.x() + 20, zone.y() + 30, 980, 640);
    // The window system may report the new screen a little later, and the covers window asks for
    // it when it opens, so the test waits until the change has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre().screen() == second; }));

    DemandeFenetre d;
    ASSERT_TRUE(fenetre().OuvrirFenetre(Fenetres::kJaquette, d));
    WJaquette* w = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (w = fenetre().findChild<WJaquette*>()) != nullptr; }));
    // The narrow layout: the preview's larger scale and no note under it.
    EXPECT_EQ(w->EchelleApercu, 5.6);
    w->close();
}

// The lambda names the case after its parameter, so it ends in "deux" rather than in the index 0
// that GoogleTest would give.
INSTANTIATE_TEST_SUITE_P(Ecrans, DeuxEcrans, ::testing::Values("deux"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST_F(Demarrage, PremierDemarrageTermineCreeLeProfilEtSaBase) {
    piloterAssistant(true);
    demarrer();

    EXPECT_TRUE(QFile::exists(dossierPrefs() + "/Marovinta_Preferences.xml"));
    EXPECT_TRUE(QFile::exists(dossierPrefs() + "/Marovinta_ModeListe.xml"));
    EXPECT_EQ(MPref2::PreferencesGetGlobalValue("profil_defaut").toString(), QStringLiteral("Default"));
    EXPECT_TRUE(MPref2::PreferencesGetGlobalValue("migration_interne_ok").toBool());
    EXPECT_EQ(MPref2::PreferencesGetProfilValue("preferences_generales/format_dates").toString(),
              QStringLiteral("JJ/MM/AAAA"));
    const QString base = MPref2::PreferencesGetProfilValue("database/filename").toString();
    ASSERT_FALSE(base.isEmpty());
    // The database that the wizard creates belongs to the program: it lies under the preferences
    // folder, not in a place the user chose.
    EXPECT_TRUE(base.startsWith(dossierPrefs() + "/Marovinta_databases/"));
    EXPECT_TRUE(MPref2::Etat().AssistantConfigurationOK);
    // The first film the wizard asked for is asked for once.
    EXPECT_EQ(editions_, QStringList{"Ajouter"});
    EXPECT_FALSE(MPref2::Etat().AssistantAjouterFilm);

    // The database has the program's schema, and the main window shows it.
    {
        // The file is read over a connection of the test's own, so the check does not depend on
        // what the program has in memory. Selecting the three columns by name is enough, because
        // the statement fails if one of them does not exist.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("verif"));
        db.setDatabaseName(base);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT ID, TitreVF, Reference FROM films")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("verif"));
    EXPECT_TRUE(erreurs_.empty());
    EXPECT_FALSE(Commun::gPreferencesIncorrectes);
    EXPECT_TRUE(fenetre().isVisible());
    EXPECT_FALSE(app_->Splash());
    EXPECT_FALSE(app_->LancementAbout);
    // The profile's base is internal, so the title carries no file name after the profile.
    EXPECT_EQ(fenetre().windowTitle(), QStringLiteral("Marovinta 3.11.1 - Default"));
    // The program's own icon on its windows, at the sizes a task bar asks.
    for (const int cote : {16, 48, 256})
        EXPECT_EQ(fenetre().windowIcon().pixmap(cote).size(), QSize(cote, cote)) << cote;
    EXPECT_EQ(fenetre().PBSelectionProfil()->text(), QStringLiteral("Default"));
    EXPECT_TRUE(fenetre().CommandesActives());
    // No automatic version check in a run that showed the wizard, and no backup reminder.
    EXPECT_FALSE(fenetre().Timer1()->isActive());
    EXPECT_EQ(sauvegardes_, 0);
}

TEST_F(Demarrage, AssistantAnnuleLaisseLaFenetreSansProfil) {
    // The wizard is cancelled as soon as it appears, but the main window must still open, empty
    // and with its commands off.
    piloterAssistant(false);
    demarrer();

    ASSERT_EQ(alertes_.size(), 1);
    EXPECT_EQ(
        alertes_[0],
        QStringLiteral("You have not created a profile, you must change the preferences to use Marovinta."));
    EXPECT_EQ(parentsAlertes_[0], &fenetre());
    // The title still ends with the separator and its space, with no profile name after it.
    EXPECT_TRUE(fenetre().windowTitle().endsWith(u' '));
    EXPECT_TRUE(fenetre().PBSelectionProfil()->text().isEmpty());
    EXPECT_TRUE(Commun::gPreferencesIncorrectes);
    EXPECT_FALSE(fenetre().CommandesActives());
    // The toolbar's Add is disabled, and does nothing without a profile.
    EXPECT_FALSE(fenetre().mrtButtonAjouter()->isEnabled());
    // A click sent to a disabled button is ignored by Qt, and the empty list of editors below
    // confirms that nothing was asked for.
    QTest::mouseClick(fenetre().mrtButtonAjouter(), Qt::LeftButton);
    EXPECT_TRUE(editions_.isEmpty());
    EXPECT_EQ(fenetre().ModeleListe()->rowCount(), 0);
    EXPECT_TRUE(fenetre().isVisible());
    EXPECT_FALSE(MPref2::Etat().AssistantConfigurationOK);
    fermer();
    // No setting was loaded: closing leaves the list setting as the start-up made it.
    ASSERT_TRUE(MPrefsListe::PrefsListeRead());
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingValue("police").toString(), QStringLiteral("System"));
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingValue("taille").toDouble(), 12.0);

    // The profile written when the wizard opened is used at the next start, without the wizard.
    demarrer();
    // The count covers the whole test: the alert from the first start is still there and the
    // second start adds none. No driver was armed for this start either, so a wizard shown again
    // would keep it from returning.
    EXPECT_TRUE(alertes_.size() == 1);
    EXPECT_FALSE(Commun::gPreferencesIncorrectes);
    EXPECT_EQ(fenetre().PBSelectionProfil()->text(), QStringLiteral("Default"));
}

TEST_F(Demarrage, FichierDePreferencesIllisibleEstGardeACote) {
    // The program has never run in this test, so its folder has to be created before a file can be
    // put in it.
    QDir().mkpath(dossierPrefs());
    QFile f(dossierPrefs() + "/Marovinta_Preferences.xml");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<not xml");
    f.close();

    // With no readable preferences the program behaves as at a first start and shows the wizard,
    // which has to be closed for the start to go on. The test is about the copy, so cancelling is
    // enough.
    piloterAssistant(false);
    demarrer();
    QFile copie(dossierPrefs() + "/Marovinta_Preferences.xml.bak");
    ASSERT_TRUE(copie.open(QIODevice::ReadOnly));
    // The copy must hold the damaged bytes exactly as they were, so that the user can still get
    // something out of them.
    EXPECT_EQ(copie.readAll(), QByteArray("<not xml"));
}

TEST_F(Demarrage, EchecsDeConnexionSQLite) {
    premierDemarrageTermine();
    // How the test prepares the path: leave it absent, write raw bytes, create a sound SQLite file
    // with no films table, or create a folder with that name.
    enum class Fichier { Aucun, Octets, SansFilms, Dossier };
    struct Cas {
        const char* nom;
        Fichier fichier;
        QByteArray contenu;
        QString titre;
        const char* texteMoteur; // the engine's text, in the detail
    };
    const Cas cas[] = {
        {"missing file", Fichier::Aucun, {}, AppTextes::kFichierDeDonneesIntrouvable(), ""},
        {"damaged file", Fichier::Octets, QByteArray(4096, 'x'), AppTextes::kFichierEndommage(),
         "file is not a database"},
        {"zero-byte file", Fichier::Octets, {}, AppTextes::kFichierVide(), "no such table: films"},
        {"no films table", Fichier::SansFilms, {}, AppTextes::kTablesIntrouvables(), "no such table: films"},
        // Nothing in it was read: not told as damaged.
        {"folder in its place",
         Fichier::Dossier,
         {},
         AppTextes::kFichierIlisible(),
         "is a folder, not a file"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case gets its own path, built from its name: "damaged file" becomes
        // damaged_file.data. No case can find the file that another one left.
        const QString chemin = dossier_.filePath(QString::fromLatin1(c.nom).replace(u' ', u'_') + ".data");
        if (c.fichier == Fichier::Octets) {
            QFile f(chemin);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contenu);
        } else if (c.fichier == Fichier::SansFilms) {
            {
                QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("autre"));
                db.setDatabaseName(chemin);
                ASSERT_TRUE(db.open());
                QSqlQuery q(db);
                ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE notes (texte)")));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("autre"));
        } else if (c.fichier == Fichier::Dossier) {
            ASSERT_TRUE(QDir().mkpath(chemin));
        }
        ASSERT_NO_FATAL_FAILURE(pointerLeProfilSur(chemin));
        // Errors add up over the starts of a test, so the list is emptied to make the count below
        // refer to this start alone.
        erreurs_.clear();

        demarrer();
        ASSERT_EQ(erreurs_.size(), 1u);
        EXPECT_EQ(erreurs_[0].titre, c.titre);
        EXPECT_TRUE(erreurs_[0].detail.contains(chemin));
        EXPECT_TRUE(erreurs_[0].detail.contains(QLatin1String(c.texteMoteur)))
            << erreurs_[0].detail.toStdString();
        verifierSansBase();
        fermer();
    }
}

// The last profile gone from the file (an older copy of it, another copy of the program), or none recorded:
// the start says which, and another profile opens from the profile button.
TEST_F(Demarrage, UnDernierProfilDisparuEstNommeEtUnAutreSOuvre) {
    baseDeFilmsNonVus();
    ASSERT_TRUE(MPref2::PreferencesRead());
    // The name of the profile that works is kept before the stored default is overwritten, so that
    // it can be picked from the menu later.
    const QString autre = MPref2::PreferencesGetGlobalValue("profil_defaut").toString();
    const struct {
        QString dernier;
        QString detail;
    } cas[] = {
        {QStringLiteral("Fantome"),
         Commun::LibelleDynamique(AppTextes::kProfilIntrouvableDetail(), "Fantome")},
        {QString(), AppTextes::kProfilNonChoisiDetail()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.dernier.toStdString());
        ASSERT_TRUE(MPref2::PreferencesRead());
        MPref2::PreferencesSetGlobalValue("profil_defaut", c.dernier);
        ASSERT_TRUE(MPref2::PreferencesWrite());
        erreurs_.clear();

        demarrer();
        ASSERT_EQ(erreurs_.size(), 1u);
        EXPECT_EQ(erreurs_[0].titre, AppTextes::kProfilIntrouvable());
        EXPECT_EQ(erreurs_[0].detail, c.detail);
        verifierSansBase();

        prendreAuBoutonDesProfils(autre);
        // Picking a sound profile has to undo the failed start completely: its films are listed
        // and the commands come back, in the same run of the program.
        EXPECT_EQ(fenetre().ModeleListe()->rowCount(), kFilms);
        EXPECT_TRUE(fenetre().CommandesActives());
        // Still the one error told at the start: opening the second profile adds none.
        EXPECT_EQ(erreurs_.size(), 1u);
        fermer();
    }
}

// A base another program held locked at the start comes back once the lock is let go: the next view chosen
// lists its films and the commands work again.
TEST_F(Demarrage, UneBaseVerrouilleeAuDemarrageRevientQuandLeVerrouEstLache) {
    const QString base = baseDeFilmsNonVus();
    auto verrou = std::make_unique<dbtest::VerrouSQLite>(base, true);
    // The lock must really be held, or the start below would succeed and the test would say
    // nothing about a locked base.
    ASSERT_TRUE(verrou->Pris());
    erreurs_.clear();

    demarrer();
    ASSERT_EQ(erreurs_.size(), 1u);
    EXPECT_EQ(erreurs_[0].titre, AppTextes::kFichierVerrouille());
    verifierSansBase();

    verrou.reset();
    // Row 2 and then row 1, so that each click changes the selected view, and the last one leaves
    // the view of the whole collection on show for the checks below.
    CliquerVue(fenetre(), 2);
    CliquerVue(fenetre(), 1);
    EXPECT_EQ(fenetre().ModeleListe()->rowCount(), kFilms);
    EXPECT_FALSE(Commun::gPreferencesIncorrectes);
    EXPECT_TRUE(fenetre().CommandesActives());
    // The 180 written in this text is kFilms and has to follow it if that constant changes.
    EXPECT_EQ(fenetre().StatusBar()->centerMessage().toStdString(),
              "180 movie(s) in list - 180 movie(s) in database");
    fermer();
}

// A base whose films read beside a fault that stays (its posters' table missing) tells it once, at the start,
// and not again at each view chosen.
TEST_F(Demarrage, UneBaseQuiResteFauteDitSonErreurUneFois) {
    const QString base = baseDeFilmsNonVus();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("abimer"));
        db.setDatabaseName(base);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Dropping the posters' table leaves the films readable, so the connection reports a fault
        // although the list could still be filled. The program is closed at this moment, and the
        // change is made straight in the file.
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE affiches")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("abimer"));
    erreurs_.clear();

    demarrer();
    ASSERT_EQ(erreurs_.size(), 1u);
    EXPECT_EQ(erreurs_[0].titre, AppTextes::kTablesIntrouvables());
    // Two differs from one at each step, so the selected view changes with each click and the
    // program has three chances to repeat the error.
    for (const int vue : {2, 1, 2}) {
        SCOPED_TRACE(vue);
        CliquerVue(fenetre(), vue);
    }
    EXPECT_EQ(erreurs_.size(), 1u);
    // The views may be looked at, but the commands stay off for as long as the fault is there.
    EXPECT_FALSE(fenetre().CommandesActives());
    fermer();
}

// A base of the older schema that the upgrade cannot alter (its films are a view) is no working database:
// after the upgrade's own error, the user is told which database must be updated, and nothing needs it.
TEST_F(Demarrage, UneBaseAncienneQuiNeSeMetPasAJourLaisseLesCommandesInactives) {
    premierDemarrageTermine();
    const QString chemin = dossier_.filePath("ancienne.data");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ancienne"));
        db.setDatabaseName(chemin);
        ASSERT_TRUE(db.open());
        // The older schema is worked out from the current one: the columns listed as recent are
        // left out of the first table's definition. A column added to both lists later on is
        // therefore left out here with no change to the test.
        QStringList recentes;
        for (const SchemaSQL::Colonne& c : SchemaSQL::ColonnesRecentes())
            recentes << c.nom;
        QStringList colonnes;
        for (const SchemaSQL::Colonne& c : SchemaSQL::Tables().first().colonnes) {
            if (!recentes.contains(c.nom))
                colonnes << c.nom + u' ' + c.sqlite;
        }
        QSqlQuery q(db);
        // The rows go into a table called base, leaving the name films free for the view made
        // below.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE base (") + colonnes.join(u',') + u')'));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO base (ID, TitreVF, FilmVu, PretEnCours, Sortie) "
                                          "VALUES (1, 'Metropolis', 'NON', 'NON', 'NON')")));
        // SQLite lets a view be read like a table but refuses to add a column to it. The
        // connection therefore finds films, while the upgrade fails for certain.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE VIEW films AS SELECT * FROM base")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ancienne"));
    ASSERT_NO_FATAL_FAILURE(pointerLeProfilSur(chemin));
    erreurs_.clear();

    demarrer();
    // Two errors, in this order: the upgrade's own failure, then the message that the base must be
    // updated.
    ASSERT_EQ(erreurs_.size(), 2u);
    EXPECT_TRUE(erreurs_[0].titre.startsWith(QStringLiteral("Error while updating")))
        << erreurs_[0].titre.toStdString();
    EXPECT_EQ(erreurs_[1].titre, AppTextes::kBaseAMettreAJour());
    EXPECT_TRUE(erreurs_[1].detail.contains(chemin)) << erreurs_[1].detail.toStdString();
    verifierSansBase();
    EXPECT_FALSE(fenetre().mrtButtonAjouter()->isEnabled());
}

// A switch to a profile whose base does not open leaves the previous profile's base out of use: a click on a
// view of the source list shows none of its films.
class ProfilQuiNeSOuvrePas : public Demarrage {
protected:
    // The program started on the default profile, its films listed; a press on the profile button, then
    // `profil` picked in its menu. Returns the first error told.
    Erreur choisirLeProfil(const QString& profil) {
        // Non-fatal checks are used in this helper because it returns a value, and GoogleTest's
        // fatal assertions can be used in void functions alone. A caller therefore still gets an
        // Erreur when a check has failed.
        demarrer();
        Window1& f = fenetre();
        EXPECT_EQ(f.ModeleListe()->rowCount(), kFilms);
        prendreAuBoutonDesProfils(profil);
        EXPECT_EQ(f.PBSelectionProfil()->text(), profil);
        EXPECT_FALSE(f.CommandesActives());
        EXPECT_FALSE(f.EFRechercheListe()->isEnabled());
        EXPECT_EQ(f.ModeleListe()->rowCount(), 0);
        // The window names the profile chosen, and counts none of the earlier one's films.
        EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Marovinta 3.11.1 - ") + profil))
            << f.windowTitle().toStdString();
        EXPECT_EQ(f.LBLibrarie()->item(1, 1)->text(), QString());
        EXPECT_EQ(f.StatusBar()->centerMessage(),
                  QStringLiteral("0 movie(s) in list - 0 movie(s) in database"));
        // The first error is copied before the views are clicked. With none recorded an empty one
        // is returned, so the caller's comparison of titles fails plainly instead of reading past
        // the end of the list.
        const Erreur premiere = erreurs_.empty() ? Erreur{0, QString(), QString()} : erreurs_[0];
        for (const int vue : {1, 2}) {
            SCOPED_TRACE(vue);
            CliquerVue(f, vue);
            EXPECT_EQ(f.ModeleListe()->rowCount(), 0);
        }
        return premiere;
    }

    // A profile "Second" of `type` beside the default one, whose SQLite base holds kFilms films.
    void creerLeSecondProfil(const QString& type) {
        // The default profile is made by a normal first start and stays the active one. The second
        // is added beside it in the preferences, then written, because the next start reads the
        // file.
        premierDemarrageTermine();
        ASSERT_TRUE(MPref2::PreferencesRead());
        ASSERT_EQ(MPref2::PreferencesCreateProfil(QStringLiteral("Second"), type),
                  ProfileManager::Creation::Created);
        ASSERT_TRUE(MPref2::PreferencesWrite());
        // With no profile named, the value comes from the active profile, so the films go into the
        // default base and the second profile holds none.
        remplirFilmsNonVus(MPref2::PreferencesGetProfilValue("database/filename").toString());
    }
};

TEST_F(ProfilQuiNeSOuvrePas, SansSonFichier) {
    ASSERT_NO_FATAL_FAILURE(creerLeSecondProfil(QStringLiteral("LocalSQL")));
    const QString seconde =
        MPref2::PreferencesGetProfilValue("database/filename", QStringLiteral("Second")).toString();
    // The path is taken by naming the profile, as it is not the active one. Renaming the file,
    // rather than changing the setting, leaves a profile that looks correct but whose base is
    // gone.
    ASSERT_TRUE(QFile::rename(seconde, seconde + ".ailleurs"));
    EXPECT_EQ(choisirLeProfil(QStringLiteral("Second")).titre, AppTextes::kFichierDeDonneesIntrouvable());
}

// The preferences take any prefix; the connection refuses one that is not a plain name.
TEST_F(ProfilQuiNeSOuvrePas, MySQLAuPrefixeRefuse) {
    ASSERT_NO_FATAL_FAILURE(creerLeSecondProfil(QStringLiteral("MySQL")));
    const QString second = QStringLiteral("Second");
    // Each value is written with the profile's name as its last argument; without it the active
    // profile would be changed. The base that does open must stay as it is.
    MPref2::PreferencesSetProfilValue("database/type", QStringLiteral("MySQL"), second);
    MPref2::PreferencesSetProfilValue("database/host", QStringLiteral("127.0.0.1"), second);
    MPref2::PreferencesSetProfilValue("database/base", QStringLiteral("films"), second);
    MPref2::PreferencesSetProfilValue("database/prefix", QStringLiteral("a-b"), second);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    const Erreur e = choisirLeProfil(second);
    EXPECT_EQ(e.titre, lsCommuns::kErreurConnexionSQL());
    // The detail quotes the refused prefix, which shows that the prefix was the reason. That is
    // also why this test asks for no MySQL server, unlike the next one.
    EXPECT_TRUE(e.detail.contains(QStringLiteral("'a-b'"))) << e.detail.toStdString();
}

// A MySQL profile whose server refuses the password: the window names it after the error as it does any.
TEST_F(ProfilQuiNeSOuvrePas, MySQLAuMotDePasseRefuse) {
    MRT_REQUIRE_MYSQL(serveur);
    ASSERT_NO_FATAL_FAILURE(creerLeSecondProfil(QStringLiteral("MySQL")));
    // The process number in the name keeps two test runs on the same server from using each
    // other's database.
    const QString base = QStringLiteral("mrt_bascule_%1").arg(QCoreApplication::applicationPid());
    qint64 code = 0;
    QString message;
    // The database and its tables are really created, with the prefix set below, so that the
    // password remains the one thing wrong with the profile.
    mrtDatabase::CreateMySQLDatabase(serveur.host, serveur.port, serveur.user, serveur.password, base, "p_",
                                     code, message);
    ASSERT_EQ(code, 0) << message.toStdString();
    const QString second = QStringLiteral("Second");
    MPref2::PreferencesSetProfilValue("database/type", QStringLiteral("MySQL"), second);
    MPref2::PreferencesSetProfilValue("database/host", serveur.host, second);
    MPref2::PreferencesSetProfilValue("database/port", serveur.port, second);
    MPref2::PreferencesSetProfilValue("database/user", serveur.user, second);
    MPref2::PreferencesSetProfilValue("database/password", QStringLiteral("mauvais-mot"), second);
    MPref2::PreferencesSetProfilValue("database/base", base, second);
    MPref2::PreferencesSetProfilValue("database/prefix", QStringLiteral("p_"), second);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    EXPECT_EQ(choisirLeProfil(second).titre, AppTextes::kAccesMySQLRefuse());
}

// Without its database, the toolbar's buttons that need it are disabled: they are drawn otherwise than when
// they work, a screen reader hears them unavailable and a press opens nothing.
TEST_F(Demarrage, SansBaseLesBoutonsQuiEnOntBesoinSontInactifsEtLeMontrent) {
    // The object names of the toolbar buttons that need a database. They are looked up by name in
    // both runs, so a button that is renamed fails the lookup instead of being skipped.
    const char* besoinDeLaBase[] = {"mrtButtonAjouter",  "mrtButtonImprimer", "mrtButtonStats",
                                    "mrtButtonEmprunts", "mrtButtonImporter", "mrtButton1Publier",
                                    "mrtButtonExporter", "mrtButton1Mobile"};
    premierDemarrageTermine();
    demarrer();
    ASSERT_FALSE(Commun::gPreferencesIncorrectes);
    QHash<QString, QImage> actifs;
    for (const char* nom : besoinDeLaBase) {
        auto* b = fenetre().findChild<mrtButton*>(QString::fromLatin1(nom));
        ASSERT_TRUE(b) << nom;
        EXPECT_TRUE(b->isEnabled()) << nom;
        // The picture of the working button is kept to be compared with the same button in the
        // second run. The button itself goes when the program is closed.
        actifs.insert(QString::fromLatin1(nom), b->grab().toImage());
    }
    fermer();

    ASSERT_NO_FATAL_FAILURE(pointerLeProfilSur(dossier_.filePath("absente.data")));
    demarrer();
    ASSERT_TRUE(Commun::gPreferencesIncorrectes);
    for (const char* nom : besoinDeLaBase) {
        auto* b = fenetre().findChild<mrtButton*>(QString::fromLatin1(nom));
        ASSERT_TRUE(b) << nom;
        EXPECT_FALSE(b->isEnabled()) << nom;
        // A screen reader gets the state from this interface, not from the widget, so it is
        // checked separately from isEnabled().
        QAccessibleInterface* lu = QAccessible::queryAccessibleInterface(b);
        ASSERT_TRUE(lu) << nom;
        EXPECT_TRUE(lu->state().disabled) << nom;
        EXPECT_NE(b->grab().toImage(), actifs.value(QString::fromLatin1(nom)))
            << nom << ": drawn as when it works";
    }
    // The first start's wizard asked for an editor, and that request is still in the list. It has
    // to go before the press that must open nothing.
    editions_.clear();
    QTest::mouseClick(fenetre().mrtButtonAjouter(), Qt::LeftButton);
    // Gives an opening that was only queued by the press the chance to run before the list is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(editions_.isEmpty());
}

TEST_F(Demarrage, EchecsDeConnexionMySQL) {
    MRT_REQUIRE_MYSQL(serveur);
    premierDemarrageTermine();
    // The process number keeps the name apart from that of another run on the same server.
    const QString base = QStringLiteral("mrt_demarrage_%1").arg(QCoreApplication::applicationPid());
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateMySQLDatabase(serveur.host, serveur.port, serveur.user, serveur.password, base, "p_",
                                     code, message);
    ASSERT_EQ(code, 0) << message.toStdString();
    QTcpServer muet; // takes connections and never answers, as a frozen server does
    ASSERT_TRUE(muet.listen(QHostAddress::LocalHost));
    // Listening on a port chosen by the system and then closing gives a port on which nothing
    // answers, which is what the closed-port case needs.
    QTcpServer ferme;
    ASSERT_TRUE(ferme.listen(QHostAddress::LocalHost));
    const int portFerme = ferme.serverPort();
    ferme.close();

    struct Cas {
        const char* nom;
        QString hote;
        int port;
        QString motDePasse;
        QString base;
        QString prefixe;
        QString titre;
        const char* texteMoteur;
    };
    // Each row departs from working settings in one respect: the password, the port (with the
    // local host), the database or the prefix. A title that belongs to another fault therefore
    // points to the wrong classification, not to the set-up.
    const Cas cas[] = {
        {"wrong password", serveur.host, serveur.port, "mauvais-mot", base, "p_",
         AppTextes::kAccesMySQLRefuse(), "Access denied for user"},
        {"closed port", "127.0.0.1", portFerme, serveur.password, base, "p_",
         AppTextes::kServeurMySQLInjoignable(), "Can't connect"},
        {"frozen server", "127.0.0.1", muet.serverPort(), serveur.password, base, "p_",
         AppTextes::kServeurMySQLMuet(), "Lost connection"},
        {"unknown database", serveur.host, serveur.port, serveur.password, base + "_absente", "p_",
         AppTextes::kBaseDeDonneesIntrouvable(), "Unknown database"},
        {"no tables for the prefix", serveur.host, serveur.port, serveur.password, base, "autre_",
         AppTextes::kTablesIntrouvables(), "doesn't exist"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The preferences are read again in each round because closing the program writes to them,
        // then all seven values are set, so that nothing remains from the row before.
        ASSERT_TRUE(MPref2::PreferencesRead());
        MPref2::PreferencesSetProfilValue("database/type", QStringLiteral("MySQL"));
        MPref2::PreferencesSetProfilValue("database/host", c.hote);
        MPref2::PreferencesSetProfilValue("database/port", c.port);
        MPref2::PreferencesSetProfilValue("database/user", serveur.user);
        MPref2::PreferencesSetProfilValue("database/password", c.motDePasse);
        MPref2::PreferencesSetProfilValue("database/base", c.base);
        MPref2::PreferencesSetProfilValue("database/prefix", c.prefixe);
        ASSERT_TRUE(MPref2::PreferencesWrite());
        erreurs_.clear();

        QElapsedTimer temps;
        temps.start();
        app_ = std::make_unique<App>(VersionApp{QStringLiteral("3.11.1"), 3, 1}, [&] {
            App::Options o = options();
            // Short delays for the connection, so that the server that never answers is given up
            // on within the time checked below.
            o.delaisMySQL = {1, 1, 1};
            return o;
        }());
        ASSERT_TRUE(app_->Event_Open());
        EXPECT_LT(temps.elapsed(), 15000); // a frozen server does not keep the splash up
        ASSERT_EQ(erreurs_.size(), 1u);
        EXPECT_EQ(erreurs_[0].titre, c.titre);
        EXPECT_TRUE(erreurs_[0].detail.contains(QLatin1String(c.texteMoteur)))
            << erreurs_[0].detail.toStdString();
        // The engine's text is shown to the user, so it is checked that the password tried does
        // not appear in it.
        EXPECT_FALSE(erreurs_[0].detail.contains(c.motDePasse));
        EXPECT_NE(erreurs_[0].code, 0);
        EXPECT_FALSE(app_->Splash());
        EXPECT_TRUE(fenetre().isVisible());
        EXPECT_FALSE(fenetre().CommandesActives());
        EXPECT_EQ(fenetre().ModeleListe()->rowCount(), 0);
        fermer();
    }
    // Dropping the database needs a connection of its own, as the program's are closed by now. The
    // connection stays registered under the name "admin" until TearDown removes it.
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("admin"));
    admin.setHostName(serveur.host);
    admin.setPort(serveur.port);
    admin.setUserName(serveur.user);
    admin.setPassword(serveur.password);
    ASSERT_TRUE(admin.open());
    QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS `") + base + u'`');
}

TEST_F(Demarrage, FermerPuisRedemarrerRestaureBornesEtBarres) {
    premierDemarrageTermine();
    demarrer();
    EXPECT_EQ(sauvegardes_, 1); // never backed up: the reminder comes at each start
    // Compare the first start, which showed the wizard and left this timer off: the automatic
    // check belongs to ordinary starts.
    EXPECT_TRUE(fenetre().Timer1()->isActive());

    fenetre().setGeometry(40, 50, 1300, 820);
    QCoreApplication::processEvents();
    // The splitter asks this function where the pointer is. A fixed answer makes the move depend
    // on the arguments given to MoveSplitter, not on where the machine's mouse happens to be.
    fenetre().imSplitterV()->setPointerSource([] { return QPoint(0, 0); });
    const int avant = fenetre().imSplitterV()->x();
    fenetre().imSplitterV()->MoveSplitter(-120, 0);
    const int barre = fenetre().imSplitterV()->x();
    // The bar must move by exactly the 120 pixels asked for. If it were stopped by a limit, the
    // position compared after the restart would prove less.
    ASSERT_EQ(barre, avant - 120);
    fermer();

    demarrer();
    EXPECT_EQ(fenetre().geometry(), QRect(40, 50, 1300, 820));
    EXPECT_EQ(fenetre().imSplitterV()->x(), barre);
    // It is not enough that the bar comes back: the panes must be laid out from it. The list ends
    // where the bar begins, and the detail pane starts 10 pixels further on.
    EXPECT_EQ(fenetre().LBListe()->x() + fenetre().LBListe()->width(), barre);
    EXPECT_EQ(fenetre().HTMLViewerDetail()->x(), barre + 10);
    EXPECT_EQ(Commun::gCurID, -1);
}

TEST_F(Demarrage, ReglagesDeListeCreesOuGardes) {
    // An unreadable list settings file is kept aside before the default setting is written.
    QDir().mkpath(dossierPrefs());
    QFile f(dossierPrefs() + "/Marovinta_ModeListe.xml");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<mode_liste><reglage>");
    f.close();
    premierDemarrageTermine();
    QFile copie(dossierPrefs() + "/Marovinta_ModeListe.xml.bak");
    ASSERT_TRUE(copie.open(QIODevice::ReadOnly));
    // The copy is checked byte by byte, and the values below then show that a default setting took
    // the place of the damaged file.
    EXPECT_EQ(copie.readAll(), QByteArray("<mode_liste><reglage>"));
    ASSERT_TRUE(MPrefsListe::PrefsListeRead());
    EXPECT_EQ(MPrefsListe::PrefsListeGetDefautSettingName(), QStringLiteral("Default"));
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingValue("orientation").toString(), QStringLiteral("Vertical"));
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingValue("colonnes").toStringList(),
              QStringList({"TitreVF", "Genre"}));

    // A default name that names no setting: the existing "Default" becomes the default, unchanged.
    MPrefsListe::PrefsListeSetSettingValue("orientation", QStringLiteral("Horizontal"));
    // A second setting is added so that "Default" is not the only one the program could fall back
    // on.
    MPrefsListe::PrefsListeCreateSetting(QStringLiteral("Autre"));
    MPrefsListe::PrefsListeSetDefautSettingName(QStringLiteral("Absent"));
    ASSERT_TRUE(MPrefsListe::PrefsListeWrite());
    demarrer();
    EXPECT_EQ(MPrefsListe::PrefsListeGetDefautSettingName(), QStringLiteral("Default"));
    // The default written by a first start is Vertical. Finding Horizontal here shows that the
    // existing setting was taken as it was and not written over.
    EXPECT_EQ(fenetre().sensVue, QStringLiteral("Horizontal"));
    EXPECT_TRUE(fenetre().imSplitterV()->isHidden());
}

// Closing the main window stores the list's font as it was set: "System" stays a name, never the family
// the system font resolves to, and a font the user chose stays that font.
TEST_F(Demarrage, LaPoliceDeLaListeEstGardeeTelleQuElleEtaitReglee) {
    premierDemarrageTermine();
    const QString fichier = dossierPrefs() + "/Marovinta_ModeListe.xml";
    ASSERT_TRUE(MPrefsListe::PrefsListeRead());
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingValue("police").toString(), QStringLiteral("System"));
    for (const QString& police : {QStringLiteral("System"), QStringLiteral("Courier New")}) {
        SCOPED_TRACE(police.toStdString());
        ASSERT_TRUE(MPrefsListe::PrefsListeRead());
        MPrefsListe::PrefsListeSetSettingValue("police", police);
        ASSERT_TRUE(MPrefsListe::PrefsListeWrite());
        // Nothing is done between the start and the close, so whatever ends up in the file comes
        // from the window's own saving.
        demarrer();
        fermer();
        // The raw file is searched first, then read back through the settings below. The first
        // check shows what is stored, the second that it is understood in the same way.
        const QByteArray ecrit = testsupport::Lire(fichier);
        EXPECT_TRUE(ecrit.contains(QByteArray("<police>" + police.toUtf8() + "</police>")))
            << ecrit.toStdString();
        ASSERT_TRUE(MPrefsListe::PrefsListeRead());
        EXPECT_EQ(MPrefsListe::PrefsListeGetSettingValue("police").toString(), police);
    }
}

TEST_F(Demarrage, UnFichierDuProgrammeAuDelaDeSaTailleMaxEstTraiteCommeAbime) {
    // A complete run makes the program's own files exist, with real content that can be read,
    // before their size is changed.
    premierDemarrageTermine();
    const QString recherches = MPref2::PreferencesGetSearchFolder();
    ASSERT_TRUE(QDir().mkpath(recherches));
    // A saved search is a file the program reads but does not rewrite at the start, unlike the
    // other three. That is why its row below expects no copy.
    QFile recherche(QDir(recherches).filePath(QStringLiteral("Drames.XML")));
    ASSERT_TRUE(recherche.open(QIODevice::WriteOnly));
    recherche.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><recherche><nom>Drames</nom>"
                    "<nombre_elements>1</nombre_elements><operateur_logique>AND</operateur_logique><item>"
                    "<champs>Genre</champs><type>Texte</type><operateur>Contient</operateur>"
                    "<valeur1>Drame</valeur1><valeur2></valeur2></item></recherche>");
    recherche.close();
    struct Fichier {
        QString chemin;
        bool copie; // replaced by the program, so kept aside first
    };
    const Fichier fichiers[] = {
        {dossierPrefs() + "/Marovinta_Preferences.xml", true},
        {dossierPrefs() + "/Marovinta_ModeListe.xml", true},
        {dossierPrefs() + "/Marovinta_Fenetres.xml", true},
        {recherche.fileName(), false},
    };
    // The contents are taken once, before any file is padded, and every round starts again from
    // them.
    QHash<QString, QByteArray> originaux;
    for (const Fichier& f : fichiers) {
        QFile lu(f.chemin);
        ASSERT_TRUE(lu.open(QIODevice::ReadOnly)) << f.chemin.toStdString();
        originaux.insert(f.chemin, lu.readAll());
    }

    // Every cap lowered, so that a well-formed file past it stays small.
    constexpr qint64 kTailleMax = 64 * 1024;
    // The lower limit holds while this object lives, that is, to the end of the test, and so
    // covers all the starts made in the loops.
    const LectureBornee::TailleMaxReduite reduite(kTailleMax);
    for (const Fichier& f : fichiers) {
        // Both sides of the limit: a file of 65536 bytes is still read, and one of 65537 is
        // refused.
        for (const qint64 taille : {kTailleMax, kTailleMax + 1}) {
            const QString nom = QFileInfo(f.chemin).fileName();
            SCOPED_TRACE(QStringLiteral("%1 of %2 bytes").arg(nom).arg(taille).toStdString());
            // All four files are written again in each round, but the one under test is the only
            // one padded. The copies made by the round before are removed too, so that an old .bak
            // is not taken for a new one.
            for (const Fichier& g : fichiers) {
                QFile::remove(g.chemin + ".bak");
                QFile ecrit(g.chemin);
                ASSERT_TRUE(ecrit.open(QIODevice::WriteOnly));
                // Spaces after the root element keep the document well formed.
                QByteArray octets = originaux.value(g.chemin);
                if (g.chemin == f.chemin)
                    octets.append(QByteArray(taille - octets.size(), ' '));
                // The whole content must have been written, as the sizes are what the test is
                // about. The file is closed at the end of each turn, when its object is destroyed.
                ASSERT_EQ(ecrit.write(octets), octets.size());
            }
            erreurs_.clear();
            const bool tropGrand = taille > kTailleMax;
            // Preferences that are refused make the start show the wizard. The driver is armed for
            // that case alone: armed when no wizard comes, it would go on queuing itself.
            if (tropGrand && nom == QStringLiteral("Marovinta_Preferences.xml"))
                piloterAssistant(false);
            demarrer();
            // The message names the file and says that it is larger than the program reads.
            const QString pourquoi =
                QStringLiteral("The file '%1' is larger than the program reads (64 Kb at most).").arg(nom);
            // Several errors may be recorded in one start, so the list is searched for the one
            // with the right title and the right opening words, wherever it stands.
            const bool signale = std::any_of(erreurs_.begin(), erreurs_.end(), [&](const Erreur& e) {
                return e.titre == MPref2::kPrefsFichierIncorrect() && e.detail.startsWith(pourquoi);
            });
            EXPECT_EQ(signale, tropGrand);
            // A file refused for its size must not be told as unreadable or malformed as well,
            // since that would send the user looking for the wrong fault.
            for (const Erreur& e : erreurs_)
                EXPECT_FALSE(e.detail.contains(QStringLiteral("could not be read")) ||
                             e.detail.contains(QStringLiteral("does not seem")))
                    << e.detail.toStdString();
            // QFileInfo gives size 0 for a file that does not exist, so 0 stands for "no copy".
            // Preferences of 65537 bytes give a .bak of 65537, the same file at 65536 gives none,
            // and the saved search gives none at either size.
            EXPECT_EQ(QFileInfo(f.chemin + ".bak").size(), tropGrand && f.copie ? taille : 0);
            fermer();
        }
    }
}

TEST_F(Demarrage, MigrationProposeePourUneBaseExterneExistante) {
    premierDemarrageTermine();
    int migrations = 0;
    const QString externe = dossier_.filePath("externe.data");
    // Only the file's existence counts for the proposal, so an empty one is enough.
    QFile f(externe);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Cas {
        bool migrationFaite;
        QString fichier;
        int attendu;
    };
    // The proposal needs both conditions: the migration not yet marked as done, and a file that is
    // really there. The second and third rows each take one of them away.
    const Cas cas[] = {{false, externe, 1}, {true, externe, 0}, {false, dossier_.filePath("absent.data"), 0}};
    for (const Cas& c : cas) {
        ASSERT_TRUE(MPref2::PreferencesRead());
        MPref2::PreferencesSetGlobalValue("migration_interne_ok", c.migrationFaite);
        // The result is not checked, because from the second round on the profile already exists.
        // Its values are set again below in any case.
        MPref2::PreferencesCreateProfil(QStringLiteral("Ancien"), QStringLiteral("LocalSQL"));
        // The external base belongs to "Ancien" while the active profile stays internal, so the
        // program has to look beyond the profile it opens.
        MPref2::PreferencesSetProfilValue("database/emplacement", QStringLiteral("Externe"),
                                          QStringLiteral("Ancien"));
        MPref2::PreferencesSetProfilValue("database/filename", c.fichier, QStringLiteral("Ancien"));
        ASSERT_TRUE(MPref2::PreferencesWrite());
        migrations = 0;
        app_ = std::make_unique<App>(VersionApp{QStringLiteral("3.11.1"), 3, 1}, [&] {
            App::Options o = options();
            ajouterOuvreur(o, Fenetres::kMigration, [&] {
                ++migrations;
                EXPECT_TRUE(app_->Splash()); // before the main window is initialised
            });
            return o;
        }());
        ASSERT_TRUE(app_->Event_Open());
        EXPECT_EQ(migrations, c.attendu);
        fermer();
    }
}

// A start removes from the backup folder the hidden partial copies that backups killed midway left
// there, and nothing else.
TEST_F(Demarrage, LesCopiesInterrompuesDuDossierDeSauvegardeSontEnleveesAuDemarrage) {
    premierDemarrageTermine();
    const QString sauvegardes = dossier_.filePath("sauvegardes");
    ASSERT_TRUE(QDir().mkpath(sauvegardes));
    // Both names begin with a dot and carry extra characters after ".data"; the second is the
    // journal that SQLite keeps beside the first.
    const QStringList restes{".backup_Default_2026011509300501.data.x7k2p",
                             ".backup_Default_2026011509300501.data.x7k2p-journal"};
    // Two near misses that must stay: a finished backup, which has the same name without the dot
    // and the ending, and a hidden file that begins in the same way but is no partial copy.
    const QStringList gardes{"backup_Default_2026011509300501.data", ".backup_notes.txt"};
    // What a killed copy leaves: an SQLite file's first page and its journal's header.
    for (const QString& nom : restes + gardes) {
        QFile f(QDir(sauvegardes).filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length 16 is given explicitly because the header's last byte is a zero, which a
        // length worked out from the text would leave out. With the padding the file comes to 16 +
        // 4080 = 4096 bytes.
        f.write(nom.endsWith(QLatin1String("-journal"))
                    ? QByteArray::fromHex("d9d505f920a163d7") + QByteArray(504, '\0')
                    : QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'));
    }
    ASSERT_TRUE(MPref2::PreferencesRead());
    MPref2::PreferencesSetGlobalValue("repertoire_sauvegarde", QDir::toNativeSeparators(sauvegardes));
    ASSERT_TRUE(MPref2::PreferencesWrite());
    demarrer();
    // Without QDir::Hidden the listing would skip names that begin with a dot, and a partial copy
    // left in place would go unnoticed.
    EXPECT_EQ(QDir(sauvegardes).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{".backup_notes.txt", "backup_Default_2026011509300501.data"}));
}

// A backup killed while it copies leaves its hidden partial copy in a folder that the preferences do not
// name (the Preferences never store theirs; the backup window stores its folder only at the end): the
// next start removes it all the same, whichever route made it.
TEST_F(Demarrage, LaCopieDUneSauvegardeTueeEstEnleveeAuDemarrageSuivant) {
    premierDemarrageTermine();
    ASSERT_TRUE(MPref2::PreferencesRead());
    const QString base = MPref2::PreferencesGetProfilValue("database/filename").toString();
    constexpr qint64 kLimite = 8 * 1024;
    // The base has to be larger than the limit, or the backup would be complete before it is
    // stopped and would leave nothing to clean up.
    ASSERT_GT(QFileInfo(base).size(), kLimite);
    // One way of making a backup, given as a function of the destination folder, so that the same
    // checks run on both.
    struct Route {
        const char* nom;
        std::function<void(const QString& dossier)> sauvegarder;
    };
    const Route routes[] = {
        {"Preferences, Profiles",
         [&](const QString& dossier) {
             OngletBase::Sauvegarder(base, base, dossier, QStringLiteral("Default"));
         }},
        {"backup window",
         [&](const QString& dossier) {
             OptionsSauvegarde options;
             options.dossier = dossier;
             options.moment = QDateTime::currentDateTime();
             ParametresConnexion connexion;
             connexion.type = QStringLiteral("LocalSQL");
             connexion.fichier = base;
             LigneSauvegarde ligne;
             ligne.profil = QStringLiteral("Default");
             LignesSauvegarde lignes({ligne});
             RapportEnregistre rapport;
             SauvegarderProfils(options, {{QStringLiteral("Default"), connexion}}, lignes, rapport);
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.nom);
        const QString dossier =
            dossier_.filePath(QStringLiteral("sauvegardes ") + QString::fromLatin1(r.nom));
        ASSERT_TRUE(QDir().mkpath(dossier));
        // Stops the backup once that much has been written, as if the program had been killed in
        // the middle of its copy.
        ASSERT_TRUE(testsupport::TueApres(kLimite, [&] { r.sauvegarder(dossier); }));
        const QStringList restes = QDir(dossier).entryList(QDir::Files | QDir::Hidden);
        // Something must be left behind, otherwise the check for an empty folder after the start
        // would succeed without showing anything.
        ASSERT_FALSE(restes.isEmpty());
        for (const QString& reste : restes)
            EXPECT_TRUE(reste.startsWith(QStringLiteral(".backup_Default_"))) << reste.toStdString();
        ASSERT_TRUE(MPref2::PreferencesRead());
        // Confirms the condition that makes this test differ from the previous one: the
        // preferences do not say where the copy was being made.
        EXPECT_EQ(MPref2::PreferencesGetGlobalValue("repertoire_sauvegarde").toString(), QString());
        demarrer();
        EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString(), "");
        // The folder of copies in progress, beside the preferences, must be empty again too, so
        // that later starts have nothing left to look for.
        EXPECT_EQ(QDir(dossierPrefs() + QStringLiteral("/copies_en_cours"))
                      .entryList(QDir::Files)
                      .join(u' ')
                      .toStdString(),
                  "");
        fermer();
    }
}

// A profile's database file lost after a backup: the start says how to put the backup back, naming the
// page, tab and button that the preferences show, in French and in English; Restore there, with that
// backup, brings the collection back, the file's dump the backup's.
TEST_F(Demarrage, UneSauvegardeSeRestaureQuandLeFichierDeLaBaseAEtePerdu) {
    premierDemarrageTermine();
    demarrer();
    // Three films are added through the running program, so the backup has a collection whose rows
    // can be counted and compared.
    for (const char* titre : {"Alpha", "Bravo", "Charlie"}) {
        mrtDBRecord film;
        film.SetValue(QStringLiteral("TitreVF"), QString::fromLatin1(titre));
        ASSERT_GT(Commun::currentDB->AddRecord(film), 0);
    }
    const QString base = MPref2::PreferencesGetProfilValue("database/filename").toString();
    const QString sauvegardes = dossier_.filePath("sauvegardes");
    ASSERT_TRUE(QDir().mkpath(sauvegardes));

    // Preferences, Profiles, Backup, into a folder chosen in the folder dialog.
    alertes_.clear();
    // The handlers are set from the outside in. The one for the preferences waits for the menu
    // command below; inside it, the one for the folder dialog is set just before the click that
    // opens that dialog, because the click does not return until the dialog is closed.
    testsupport::QuandModale<WPrefs3>([&](WPrefs3* w) {
        testsupport::QuandModale<QFileDialog>([&](QFileDialog* d) {
            d->selectFile(sauvegardes);
            // The cast is needed because accept() is protected in QFileDialog but public in its
            // base class QDialog. The call is virtual, so the file dialog's own version still
            // runs.
            static_cast<QDialog*>(d)->accept();
        });
        QTest::mouseClick(w->PBSauvegarderBase(), Qt::LeftButton);
        QTest::mouseClick(w->PBOK(), Qt::LeftButton);
    });
    fenetre().ItemMenu(QStringLiteral("FilePreferences"))->trigger();
    // The backup's name contains a date and time that the test cannot know, so the single file in
    // the folder is taken, whatever it is called.
    const QStringList copies = QDir(sauvegardes).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1) << alertes_.join(u'\n').toStdString();
    const QString sauvegarde = QDir(sauvegardes).filePath(copies.first());
    EXPECT_EQ(alertes_, QStringList{"The database was backuped in " + copies.first()});
    fermer();
    const QStringList sauve = vidage(sauvegarde);
    // The dump begins each row with its table's name, so this pattern picks out the film rows and
    // checks that the backup holds all three.
    ASSERT_EQ(sauve.filter(QRegularExpression(QStringLiteral("^films\\|"))).size(), 3);

    // The file is deleted while the program is closed, and after the backup has been dumped for
    // the comparison at the end.
    ASSERT_TRUE(QFile::remove(base));
    struct Langue {
        const char* code;
        const char* ouvre; // the quotes around a control's caption
        const char* ferme;
        bool restaurer;
    };
    // French comes first and just reads the advice, then cancels, so that the base is still lost
    // when English comes. The English round does the restoring.
    for (const Langue& l : {Langue{"fr", "« ", " »", false}, Langue{"en", "\"", "\"", true}}) {
        SCOPED_TRACE(l.code);
        testsupport::ForcedLanguage langue(QString::fromLatin1(l.code));
        erreurs_.clear();
        alertes_.clear();
        demarrer();
        // At least one error is required, since the next line reads the first of them.
        ASSERT_GE(erreurs_.size(), 1u);
        EXPECT_EQ(erreurs_[0].titre, AppTextes::kFichierDeDonneesIntrouvable());
        const QString detail = erreurs_[0].detail;
        EXPECT_TRUE(detail.contains(base)) << detail.toStdString();
        EXPECT_TRUE(Commun::gPreferencesIncorrectes);
        QStringList legendes;
        testsupport::QuandModale<WPrefs3>([&](WPrefs3* w) {
            EXPECT_EQ(w->PPPrefs()->currentIndex(), PagesPreferences::kProfils);
            const QAction* profils = w->findChild<TBPrefs*>()->Bouton(QStringLiteral("TBProfils"));
            ASSERT_TRUE(profils);
            EXPECT_TRUE(profils->isChecked());
            // The captions are taken from the controls themselves, without the & that marks a
            // keyboard shortcut. The message is then compared with what the user really sees, and
            // a caption changed in one place alone makes the test fail.
            legendes << profils->text().remove(u'&')
                     << w->TabPanel1()->tabText(w->TabPanel1()->currentIndex()).remove(u'&')
                     << w->PBRestaurerBase()->text().remove(u'&');
            EXPECT_TRUE(w->PBRestaurerBase()->isVisible());
            // Cancel leaves the preferences as they were; the captions have already been noted by
            // then.
            if (!l.restaurer) {
                QTest::mouseClick(w->PBAnnuler(), Qt::LeftButton);
                return;
            }
            testsupport::QuandModale<QFileDialog>([&](QFileDialog* d) {
                d->selectFile(sauvegarde);
                static_cast<QDialog*>(d)->accept();
            });
            // Choosing the backup is followed by OK on the preferences, and the checks after the
            // menu command then find the films back in the main window, with no restart.
            QTest::mouseClick(w->PBRestaurerBase(), Qt::LeftButton);
            QTest::mouseClick(w->PBOK(), Qt::LeftButton);
        });
        fenetre().ItemMenu(QStringLiteral("FilePreferences"))->trigger();
        ASSERT_EQ(legendes.size(), 3);
        // The message puts each caption in the quotes of its language, so the quotes are searched
        // for together with the caption. A caption that merely happens to occur in the sentence
        // does not count.
        for (const QString& legende : legendes)
            EXPECT_TRUE(detail.contains(QString::fromUtf8(l.ouvre) + legende + QString::fromUtf8(l.ferme)))
                << legende.toStdString() << " in " << detail.toStdString();
        if (l.restaurer) {
            EXPECT_EQ(alertes_, QStringList{QStringLiteral("Database has been restored")});
            EXPECT_FALSE(Commun::gPreferencesIncorrectes);
            EXPECT_EQ(fenetre().ModeleListe()->rowCount(), 3);
        }
        fermer();
    }
    // Compared once the program is closed, so that what is read is the file as it will be found
    // next time. Statements and rows must all match the backup's.
    EXPECT_EQ(vidage(base), sauve);
    // The base must be alone in its folder: no journal, no temporary copy and no hidden file may
    // remain from the restoring.
    EXPECT_EQ(QDir(QFileInfo(base).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(base).fileName()});
}

TEST_F(Demarrage, VerificationDesScriptsPendantLeSplash) {
    premierDemarrageTermine();
    int gestions = 0;
    bool splashOuvert = false;
    QString etape;
    app_ = std::make_unique<App>(VersionApp{QStringLiteral("3.11.1"), 3, 1}, [&] {
        App::Options o = options();
        // The opener is called during the start, when app_ is already set and its splash can be
        // read. What it sees is copied into variables, because the splash is gone once the start
        // has returned.
        ajouterOuvreur(o, Fenetres::kVerificationScripts, [&] {
            splashOuvert = app_->Splash() != nullptr;
            etape = app_->Splash()
                        ? app_->Splash()->findChild<QLabel*>(QStringLiteral("STProgression"))->text()
                        : QString();
            ++gestions;
        });
        return o;
    }());
    ASSERT_TRUE(app_->Event_Open());
    EXPECT_TRUE(splashOuvert);
    EXPECT_EQ(etape, QStringLiteral("Checking internet search scripts"));
    // One opening for the whole start. The same count is checked again after the preferences are
    // applied a second time.
    EXPECT_EQ(gestions, 1);
    EXPECT_FALSE(app_->Splash());

    // A profile switch applies the preferences again without any launch step.
    app_->AffectePreferences(false);
    EXPECT_EQ(gestions, 1);
    // The reminder counted at the start is still the only one, so applying the preferences again
    // did not ask for another backup.
    EXPECT_EQ(sauvegardes_, 1);
    EXPECT_EQ(fenetre().windowTitle(), QStringLiteral("Marovinta 3.11.1 - Default"));
}

TEST_F(Demarrage, BaseAReparerOuvreLaReparationOuLeDit) {
    premierDemarrageTermine();
    ASSERT_TRUE(MPref2::PreferencesRead());
    const QString base = MPref2::PreferencesGetProfilValue("database/filename").toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("abimer"));
        db.setDatabaseName(base);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The lower-case 'oui' is the value that makes this base need a repair. The second film is
        // written with the usual values, so a sound row stands beside the faulty one.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO films (TitreVF, FilmVu, PretEnCours, Sortie) "
                                          "VALUES ('Metropolis', 'NON', 'oui', 'NON')")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO films (TitreVF, FilmVu, PretEnCours, Sortie) "
                                          "VALUES ('Nosferatu', 'NON', 'NON', 'NON')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("abimer"));
    // The base is not really repaired in either round, since the first opener only notes that it
    // was called. The second round therefore finds the same fault.
    for (const bool fenetreDeReparation : {true, false}) {
        SCOPED_TRACE(fenetreDeReparation ? "repair window" : "no repair window yet");
        erreurs_.clear();
        bool visible = false;
        app_ = std::make_unique<App>(VersionApp{QStringLiteral("3.11.1"), 3, 1}, [&] {
            App::Options o = options();
            if (fenetreDeReparation) {
                // The opener looks at the main window at the moment it is called: the repair has
                // to be offered over a window that is already visible.
                ajouterOuvreur(o, Fenetres::kReparation, [&] { visible = app_->Fenetre()->isVisible(); });
            } else {
                // Without an opener the start-up tells the user instead.
                o.fenetres = [avant = o.fenetres](RegistreFenetres& r) {
                    avant(r);
                    // Registering an empty function under the same name replaces whatever opener
                    // was there, which leaves the start with nothing to call.
                    r.Enregistrer(Fenetres::kReparation, {});
                };
            }
            return o;
        }());
        ASSERT_TRUE(app_->Event_Open());
        if (fenetreDeReparation) {
            EXPECT_TRUE(visible);
            EXPECT_TRUE(erreurs_.empty());
        } else {
            ASSERT_EQ(erreurs_.size(), 1u);
            EXPECT_EQ(erreurs_[0].titre, AppTextes::kBaseAReparer());
            EXPECT_TRUE(erreurs_[0].detail.contains(base));
        }
        // A value in need of repair does not make the base unusable: unlike after a failed
        // connection, the commands work and both films are listed.
        EXPECT_TRUE(fenetre().CommandesActives());
        EXPECT_EQ(fenetre().ModeleListe()->rowCount(), 2);
        // The latest additions are the films added since the start: none yet, not the whole collection.
        EXPECT_EQ(Commun::currentDB->lastID, 3);
        // Row 4 of the source list holds the view of the latest additions. The two films have the
        // IDs 1 and 2, so with the limit at 3 neither is counted.
        EXPECT_EQ(Commun::currentDB->CountSelection(fenetre().RechercheLigne(4)), 0);
        fermer();
    }
}

// The program's own repair window: start-up waits while it repairs the base, and the next connection
// passes the check.
TEST_F(Demarrage, LaFenetreDeReparationReparELaBaseAvantLaSuite) {
    premierDemarrageTermine();
    ASSERT_TRUE(MPref2::PreferencesRead());
    const QString base = MPref2::PreferencesGetProfilValue("database/filename").toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("abimer"));
        db.setDatabaseName(base);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Two things differ from what the program normally stores: the word 'Sorti' where 'NON' or
        // 'OUI' would stand, and a file path written with colons.
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO films (TitreVF, FilmVu, PretEnCours, Sortie, MediaType, "
                                  "MediaChemin) VALUES ('Metropolis', 'NON', 'NON', 'Sorti', 'FICHIER', "
                                  "'Archive:Films:a.avi')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("abimer"));
    QStringList lignes;
    bool lancee = false;
    QTimer pilote;
    // A repeating timer is used because the repair window needs two presses with a wait between
    // them, all of it while the start is blocked. It looks at every top-level window, whether or
    // not that window is the active modal one.
    QObject::connect(&pilote, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* reparation = dynamic_cast<WUpdateDatabase*>(w);
            // A window that is still working is left alone. The next tick looks at it again, which
            // is how the end of the repair is noticed.
            if (!reparation || !reparation->isVisible() || reparation->EnCours())
                continue;
            // On the first pass the repair has not been started and there is nothing to read. On
            // the second it is over, and the messages are copied before the press below closes the
            // window that holds them.
            if (lancee) {
                const QAbstractItemModel* m = reparation->LBMessages()->model();
                for (int r = 0; r < m->rowCount(); ++r)
                    lignes << m->index(r, 0).data().toString();
            }
            reparation->ProcessStart(); // Update, then Close
            lancee = true;
        }
    });
    pilote.start(20);
    app_ = std::make_unique<App>(VersionApp{QStringLiteral("3.11.1"), 3, 1}, options());
    ASSERT_TRUE(app_->Event_Open());
    pilote.stop();
    // Shows how the old path is rewritten: "Archive:Films:a.avi" becomes
    // /Volumes/Archive/Films/a.avi, with the first part taken as the volume's name.
    EXPECT_TRUE(lignes.contains(QStringLiteral(" -> /Volumes/Archive/Films/a.avi")));
    EXPECT_EQ(lignes.constLast(), QStringLiteral("1 movie(s) updated"));
    EXPECT_TRUE(fenetre().CommandesActives());
    fermer();
    // A separate connection reads the file after the program has closed, so a result without error
    // shows that the repair was saved and not merely applied in memory.
    mrtDatabase suivante;
    EXPECT_EQ(suivante.ConnectDatabase(QStringLiteral("LocalSQL"), base, {}, 0, {}, {}, {}, {}),
              mrtDatabase::NoError);
}

// A setter's write longer than one slice is finished in the profile it began in before the main
// window changes profile: each film lands in the first profile's base, none in the second's.
TEST_F(Demarrage, UnChangementDeProfilFinitLEcritureEnCoursDansLaPremiereBase) {
    premierDemarrageTermine();
    ASSERT_TRUE(MPref2::PreferencesRead());
    ASSERT_EQ(MPref2::PreferencesCreateProfil(QStringLiteral("Second"), QStringLiteral("LocalSQL")),
              ProfileManager::Creation::Created);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    const QString premiere = MPref2::PreferencesGetProfilValue("database/filename").toString();
    const QString seconde =
        MPref2::PreferencesGetProfilValue("database/filename", QStringLiteral("Second")).toString();
    // The two profiles must have files of their own, or the counts at the end would say nothing
    // about where the films were written.
    ASSERT_NE(premiere, seconde);
    // The same film IDs in both bases, so a write in the wrong one would find its film.
    remplirFilmsNonVus(premiere);
    remplirFilmsNonVus(seconde);

    demarrer();
    // A null search lists the whole base, so the selection made next covers all 180 films.
    ASSERT_TRUE(fenetre().LBListeMiseAJour(nullptr));
    fenetre().LBListe()->selectAll();
    fenetre().ExecuterCommandeListe(QStringLiteral("VU :OUI"), QString());
    // The command has written its first slice and left the rest for the event loop. Both checks
    // here make sure that the write is unfinished when the profile changes, for otherwise nothing
    // would be tested.
    ASSERT_TRUE(fenetre().EcritureEnCours());
    EXPECT_LT(filmsVus(premiere), kFilms);

    fenetre().ChoisirProfil(QStringLiteral("Second"));
    // The change of profile must finish the write before it returns. The flag is read at once,
    // before any event has been processed.
    EXPECT_FALSE(fenetre().EcritureEnCours());
    EXPECT_EQ(fenetre().windowTitle(), QStringLiteral("Marovinta 3.11.1 - Second"));
    // A slice still waiting in the queue would run now and could reach the second base. The counts
    // are taken after that chance has been given.
    QCoreApplication::processEvents();
    EXPECT_EQ(filmsVus(premiere), kFilms);
    // The number 0 also shows that the second base could be read, because a failed read would give
    // -1.
    EXPECT_EQ(filmsVus(seconde), 0);
    EXPECT_TRUE(alertes_.isEmpty()) << alertes_.join(u'\n').toStdString();
    EXPECT_TRUE(erreurs_.empty());
    fermer();
}

// A film opened by Return while the list's setter still writes the selection is read as the setter leaves
// it, so the editor's OK does not write it back as it was.
TEST_F(Demarrage, LeFilmOuvertPendantUneEcritureSeLitCommeElleLeLaisse) {
    premierDemarrageTermine();
    const QString base = MPref2::PreferencesGetProfilValue("database/filename").toString();
    remplirFilmsNonVus(base);
    demarrer();
    // Set once the program is running, so the wizard's request during the first start was still
    // only noted.
    vraiEditeur_ = true;
    ASSERT_TRUE(fenetre().LBListeMiseAJour(nullptr));
    QTableView* liste = fenetre().LBListe();
    liste->selectAll();
    fenetre().ExecuterCommandeListe(QStringLiteral("VU :OUI"), QString());
    ASSERT_TRUE(fenetre().EcritureEnCours());
    // The selection's last film: the one the setter writes last.
    const qint64 dernier = Commun::currentDB->selectedID.last();
    // The row is looked up from the film's ID, since the order of the list need not be that of the
    // selection.
    const int ligne = fenetre().ModeleListe()->RowOfFilm(dernier);
    liste->selectionModel()->setCurrentIndex(fenetre().ModeleListe()->index(ligne, 1),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    QString vuALOuverture;
    // Queued before Return is pressed, because the editor opened by the key is modal and runs its
    // own loop. The handler notes what the editor read, changes the title and saves.
    QTimer::singleShot(0, [&] {
        auto* e = qobject_cast<WEdition*>(QApplication::activeModalWidget());
        ASSERT_TRUE(e);
        vuALOuverture = e->MonFilm ? e->MonFilm->GetValue("FilmVu").toString() : QString();
        e->EFTitreVF()->setText(QStringLiteral("Titre corrigé"));
        e->PBOk_Action();
    });
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Return);
    // The film was still waiting in the last slice when the key was pressed. Reading OUI here
    // means the write reached it before the editor loaded it.
    EXPECT_EQ(vuALOuverture, QStringLiteral("OUI"));
    MRT_ATTENDRE_VRAI(!fenetre().EcritureEnCours());
    // All 180 are seen, so the editor's save did not put the old value back for the film it had
    // open.
    EXPECT_EQ(filmsVus(base), kFilms);
    // The film is read again from the database to check that both changes are there: the title
    // from the editor and the mark from the list's command.
    const auto film = Commun::currentDB->ReadID(QString::number(dernier), false);
    ASSERT_TRUE(film);
    EXPECT_EQ(film->GetValue("TitreVF").toString(), QStringLiteral("Titre corrigé"));
    EXPECT_EQ(film->GetValue("FilmVu").toString(), QStringLiteral("OUI"));
    EXPECT_TRUE(alertes_.isEmpty()) << alertes_.join(u'\n').toStdString();
    fermer();
}

// The active profile's external base migrated from the File menu: what the program writes afterwards goes to
// the copy the profile now names, not to the file it no longer names.
TEST_F(Demarrage, UneMigrationDuProfilActifDepuisLeMenuEnSuitLaCopie) {
    premierDemarrageTermine();
    const QString externe = dossier_.filePath("externe.data");
    // The external file starts as a copy of the empty internal base, which gives it the right
    // schema, and is then filled with films of its own.
    ASSERT_TRUE(QFile::copy(MPref2::PreferencesGetProfilValue("database/filename").toString(), externe));
    remplirFilmsNonVus(externe);
    MPref2::PreferencesSetProfilValue("database/filename", externe);
    MPref2::PreferencesSetProfilValue("database/emplacement", QStringLiteral("Externe"));
    // With the migration marked as done the start does not propose it, so the one made below comes
    // from the menu.
    MPref2::PreferencesSetGlobalValue("migration_interne_ok", true);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    demarrer();
    ASSERT_TRUE(fenetre().LBListeMiseAJour(nullptr));
    ASSERT_EQ(fenetre().ModeleListe()->rowCount(), kFilms);

    // Both clicks are made in the same handler: Migrate does its work before the click returns,
    // and Close then lets the menu command below finish.
    testsupport::QuandModale<WMigrationSandbox>([](WMigrationSandbox* w) {
        QTest::mouseClick(w->PBMigrer(), Qt::LeftButton);
        QTest::mouseClick(w->PBFermer(), Qt::LeftButton);
    });
    fenetre().ItemMenu(QStringLiteral("FichierMigrerLesBases"))->trigger();
    const QString copie = MPref2::PreferencesGetProfilValue("database/filename").toString();
    ASSERT_NE(copie, externe);
    // A count of 0 rather than -1 shows that the copy exists and can be read, with no film marked
    // yet.
    ASSERT_EQ(filmsVus(copie), 0);

    // The list is read again after the migration, so that the selection and the command work on
    // the base now in use.
    ASSERT_TRUE(fenetre().LBListeMiseAJour(nullptr));
    fenetre().LBListe()->selectAll();
    fenetre().ExecuterCommandeListe(QStringLiteral("VU :OUI"), QString());
    // Runs the remaining slices at once, without waiting for the event loop, so that the two files
    // can be counted straight away.
    fenetre().FinirEcriture();
    EXPECT_EQ(filmsVus(copie), kFilms);
    // The old file is still there and readable, with none of its films marked: the program has
    // stopped writing to it.
    EXPECT_EQ(filmsVus(externe), 0);
    EXPECT_TRUE(alertes_.isEmpty()) << alertes_.join(u'\n').toStdString();
    EXPECT_TRUE(erreurs_.empty());
    fermer();
}

TEST_F(Demarrage, LesCommandesDEditionOuvrentLEditeurUneFois) {
    premierDemarrageTermine();
    demarrer();
    vraiEditeur_ = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ajout"));
        db.setDatabaseName(MPref2::PreferencesGetProfilValue("database/filename").toString());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO films (TitreVF, FilmVu, PretEnCours, Sortie) "
                                          "VALUES ('Le Mépris', 'NON', 'NON', 'NON')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ajout"));
    // The film was inserted behind the program's back, over another connection, so the list has to
    // be read again to show it.
    fenetre().LBListeMiseAJour(fenetre().RechercheLigne(1));
    ASSERT_EQ(fenetre().ModeleListe()->rowCount(), 1);
    fenetre().LBListe()->selectRow(0);

    // Each editor that opens is noted with its action and its film's title, then cancelled.
    QStringList ouverts;
    QTimer veille;
    // The watcher keeps running while an editor is open, because the editor's own loop drives the
    // timer too. It notes and cancels each editor it finds, which lets the command that opened it
    // return.
    QObject::connect(&veille, &QTimer::timeout, [&] {
        if (auto* e = qobject_cast<WEdition*>(QApplication::activeModalWidget())) {
            // The action comes first, then the title: editing the film gives "Modifier Le Mépris".
            // An editor without a film gives the action followed by a space.
            ouverts << e->Action + ' ' +
                           (e->MonFilm ? e->MonFilm->GetValue("TitreVF").toString() : QString());
            e->PBAnnuler_Action();
        }
    });
    veille.start(20);
    const auto ouvertsPar = [&](const std::function<void()>& commande) {
        ouverts.clear();
        commande();
        // The extra wait leaves time for a second editor that was queued by mistake. It would be
        // noted as well, and the list would then have two entries instead of one.
        QTest::qWait(100);
        return ouverts;
    };
    EXPECT_EQ(ouvertsPar([&] { fenetre().BoutonOutil_Action("mrtButtonEditer"); }),
              QStringList{"Modifier Le Mépris"});
    EXPECT_EQ(ouvertsPar([&] { fenetre().LBListe_DoubleClick(); }), QStringList{"Modifier Le Mépris"});
    const QStringList ajout = ouvertsPar([&] { fenetre().mrtButtonAjouter()->Action(); });
    ASSERT_EQ(ajout.size(), 1);
    EXPECT_TRUE(ajout.first().startsWith("Ajouter"));
    // The editors opened from here on are handled by code of their own. The watcher would cancel
    // them before they could save.
    veille.stop();

    // A film saved from the editor keeps its row and its selection, with its new title.
    QTimer::singleShot(0, [] {
        auto* e = qobject_cast<WEdition*>(QApplication::activeModalWidget());
        ASSERT_TRUE(e);
        e->EFTitreVF()->setText(QStringLiteral("Le Mépris (1963)"));
        e->PBOk_Action();
    });
    fenetre().BoutonOutil_Action("mrtButtonEditer");
    ASSERT_EQ(fenetre().LBListe()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(fenetre().LBListe()->selectionModel()->selectedRows().first().row(), 0);
    // Column 1 of the list shows the title, which must be the one just typed without the test
    // asking for a refresh.
    EXPECT_EQ(fenetre().ModeleListe()->data(fenetre().ModeleListe()->index(0, 1)).toString(),
              QStringLiteral("Le Mépris (1963)"));

    // Marked seen in "Movies not seen", it leaves that view as its count does.
    CliquerVue(fenetre(), 2);
    ASSERT_EQ(fenetre().ModeleListe()->rowCount(), 1);
    fenetre().LBListe()->selectRow(0);
    QTimer::singleShot(0, [] {
        auto* e = qobject_cast<WEdition*>(QApplication::activeModalWidget());
        ASSERT_TRUE(e);
        // The box and OK are pressed with the mouse, as a user would do it, so the editor's own
        // handling of the clicks is part of what is tested.
        QTest::mouseClick(e->CBFilmVu(), Qt::LeftButton);
        QTest::mouseClick(e->PBOk(), Qt::LeftButton);
    });
    fenetre().BoutonOutil_Action("mrtButtonEditer");
    EXPECT_EQ(fenetre().ModeleListe()->rowCount(), 0);
    // The second column of the source list holds the count. Both the list and the count must have
    // followed the change.
    EXPECT_EQ(fenetre().LBLibrarie()->item(2, 1)->text(), QStringLiteral("0"));
    fermer();
}

TEST_F(Demarrage, RecherchesSauveesListeesAuDemarrage) {
    premierDemarrageTermine();
    EXPECT_EQ(editions_, QStringList{"Ajouter"}); // the first film the wizard asked for
    const QString dossier = MPref2::PreferencesGetSearchFolder();
    ASSERT_TRUE(QDir().mkpath(dossier));
    QFile bonne(QDir(dossier).filePath(QStringLiteral("Drames.XML")));
    ASSERT_TRUE(bonne.open(QIODevice::WriteOnly));
    bonne.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><recherche><nom>Drames</nom>"
        "<nombre_elements>1</nombre_elements><operateur_logique>AND</operateur_logique><item>"
        "<champs>Genre</champs><type>Texte</type><operateur>Contient</operateur><valeur1>Drame</valeur1>"
        "<valeur2></valeur2></item></recherche>");
    bonne.close();
    // The second file stops in the middle of an element. It must be reported without keeping the
    // good one from being listed.
    QFile cassee(QDir(dossier).filePath(QStringLiteral("Cassée.XML")));
    ASSERT_TRUE(cassee.open(QIODevice::WriteOnly));
    cassee.write("<recherche><nom>");
    cassee.close();

    // Built as the program builds it, the window lists the saved search and tells of the broken file.
    demarrer();
    QTableWidget* sources = fenetre().LBLibrarie();
    // indiceRecherche is the row just before the first saved search. Were it 6, the single search
    // would be row 7 and the table would have 8 rows, so the broken file must have added none.
    ASSERT_EQ(sources->rowCount(), fenetre().indiceRecherche + 2);
    EXPECT_EQ(sources->item(fenetre().indiceRecherche + 1, 0)->text(), QStringLiteral("Drames"));
    // The row has to carry a search and not just a name, or choosing it would list nothing.
    ASSERT_NE(fenetre().RechercheLigne(fenetre().indiceRecherche + 1), nullptr);
    ASSERT_EQ(erreurs_.size(), 1u);
    EXPECT_EQ(erreurs_.front().titre, MPref2::kPrefsFichierIncorrect());
    fermer();
}

TEST_F(Demarrage, LEditeurOuvertRepondAuxCommandesDuMenu) {
    premierDemarrageTermine();
    demarrer();
    vraiEditeur_ = true;
    // The two menu entries are fetched once and kept: they are the same objects before, during and
    // after the editor's life, so their state can be followed.
    QAction* onglet = fenetre().ItemMenu(QStringLiteral("ModeEditionInformationSupport"));
    QAction* sousMenu = fenetre().ItemMenu(QStringLiteral("FilmsModeEdition"));
    ASSERT_TRUE(onglet && sousMenu);
    EXPECT_FALSE(onglet->isEnabled());
    EXPECT_FALSE(sousMenu->isEnabled());

    // While the editor is open, the menu bar's tab items are enabled and bring its tabs forward.
    bool vu = false;
    // The handler runs while the editor is open. It also sets a flag, because checks inside a
    // handler that never ran would pass in silence.
    QTimer::singleShot(0, [&] {
        auto* e = qobject_cast<WEdition*>(QApplication::activeModalWidget());
        ASSERT_TRUE(e);
        EXPECT_TRUE(onglet->isEnabled());
        EXPECT_TRUE(sousMenu->isEnabled());
        onglet->trigger();
        // The entry is triggered while the editor is modal, and must act on the editor's tabs
        // although it belongs to the main window's menu.
        EXPECT_EQ(e->TabPanel1()->currentIndex(), 2);
        fenetre().ItemMenu(QStringLiteral("ModeEditionEntreeSortie"))->trigger();
        EXPECT_EQ(e->TabPanel1()->currentIndex(), 3);
        vu = true;
        e->PBAnnuler_Action();
    });
    fenetre().ItemMenu(QStringLiteral("FilmsAjouter"))->trigger();
    EXPECT_TRUE(vu);
    // trigger() has returned, so the editor is closed and its menu entries must be off again.
    EXPECT_FALSE(onglet->isEnabled());
    EXPECT_FALSE(sousMenu->isEnabled());
    fermer();
}

TEST_F(Demarrage, LesScriptsActifsSontDesSourcesDuMenuDeLaRechercheInternet) {
    premierDemarrageTermine();
    demarrer();
    const QDir actifs(QDir(MPref2::PreferencesGetScriptFolder()).filePath(QStringLiteral("Actifs")));
    ASSERT_TRUE(QDir().mkpath(actifs.path()));
    // The script is copied in while the program is running, so it has to be found when the search
    // window opens, not only at the start.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MRT_TEST_DATA "/scripts/Essai.XML"),
                            actifs.filePath(QStringLiteral("Essai.XML"))));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ajout"));
        db.setDatabaseName(MPref2::PreferencesGetProfilValue("database/filename").toString());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO films (TitreVF, FilmVu, PretEnCours, Sortie) "
                                          "VALUES ('Vertigo', 'NON', 'NON', 'NON')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ajout"));
    fenetre().LBListeMiseAJour(fenetre().RechercheLigne(1));
    fenetre().LBListe()->selectRow(0);
    // The site last used is set in the running program's settings and need not be written: it
    // decides which source is ticked when the window opens.
    MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/site_recherche_v2"),
                                      QStringLiteral("#TMDB_FR"));
    QAction* internet = fenetre().ItemMenu(QStringLiteral("FilmsInternet"));
    ASSERT_TRUE(internet && internet->isEnabled());

    bool vu = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<WRechercheInternet*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        vu = true;
        QStringList tags;
        QString coche;
        for (const LigneMenuSource& l : w->LignesSources()) {
            // A source's tag is made of several fields. The one numbered 3 identifies the source:
            // a script's file name, or a built-in code such as #TMDB_FR.
            tags << SourcesRecherche::Champ(l.tag, 3);
            if (l.coche)
                coche = l.texte;
        }
        EXPECT_TRUE(tags.contains(QStringLiteral("Essai.XML"))) << tags.join(u' ').toStdString();
        EXPECT_TRUE(tags.contains(QStringLiteral("#TMDB_FR")));
        EXPECT_EQ(coche, QStringLiteral("TMDb"));
        // The program's reader factory knows the script: choosing it makes it the current source.
        EXPECT_TRUE(w->Flux().SourceActive(QStringLiteral("Essai.XML")));
        // Choosing the script must change the current site in the window's state. The name that
        // follows, for which there is no file, must be refused as a source.
        w->Flux().SelectionSiteRecherche(QStringLiteral("Essai.XML"));
        EXPECT_EQ(w->Flux().Etat().site, QStringLiteral("Essai.XML"));
        EXPECT_FALSE(w->Flux().SourceActive(QStringLiteral("Absent.XML")));
        w->reject();
    });
    internet->trigger();
    EXPECT_TRUE(vu);
    fermer();
}

TEST_F(Demarrage, LaRechercheInternetSOuvreSurLaSelectionPuisSurLEditeur) {
    ServeurEssai serveur;
    QFile resultats(QStringLiteral(MRT_TEST_DATA "/websearch/tmdb/search.json"));
    ASSERT_TRUE(resultats.open(QIODevice::ReadOnly));
    const QByteArray json = resultats.readAll();
    // Whatever is asked, the local server gives the same saved answer, so what matters is the
    // request that it receives.
    serveur.repondre = [&json](const RequeteRecue&) { return ReponseEssai{200, json}; };
    const QString cle = QStringLiteral("00112233445566778899aabbccddeeff");
    secrets_.WriteSecret(QString(), QStringLiteral("internet/tmdb_api_key"), cle);
    premierDemarrageTermine();
    demarrer();
    // The address is set after the start and goes into the settings in memory, where the search
    // window reads it when it is opened.
    MPref2::PreferencesSetGlobalValue(QStringLiteral("internet/adresse_tmdb_api"), serveur.Adresse());
    MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/site_recherche_v2"),
                                      QStringLiteral("#TMDB_FR"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ajout"));
        db.setDatabaseName(MPref2::PreferencesGetProfilValue("database/filename").toString());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO films (TitreVF, FilmVu, PretEnCours, Sortie) "
                                          "VALUES ('Le Mépris', 'NON', 'NON', 'NON')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ajout"));
    fenetre().LBListeMiseAJour(fenetre().RechercheLigne(1));
    fenetre().LBListe()->selectRow(0);
    QAction* internet = fenetre().ItemMenu(QStringLiteral("FilmsInternet"));
    ASSERT_TRUE(internet);
    ASSERT_TRUE(internet->isEnabled()) << "the search window is registered";

    // From the list: the selected film, a search with the stored key, read by the TMDb reader.
    bool vu = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<WRechercheInternet*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        vu = true;
        EXPECT_EQ(w->EFUrl()->text(), QStringLiteral("Le Mépris"));
        EXPECT_FALSE(w->STCompteur()->isVisible());
        QTest::mouseClick(w->PBGo(), Qt::LeftButton);
        MRT_ATTENDRE_EGAL_DELAI(serveur.requetes.size(), 1, 5000);
        // The whole request is compared, order of the parameters included. The title is encoded as
        // UTF-8 and then percent-encoded: the space gives %20 and the é gives %C3%A9.
        EXPECT_EQ(serveur.requetes.first().cible,
                  "/3/search/movie?language=fr&api_key=" + cle.toLatin1() + "&query=Le%20M%C3%A9pris");
        // The search button is enabled again once the answer has been dealt with, so this wait
        // comes before the titles are read.
        MRT_ATTENDRE_VRAI_DELAI(w->PBGo()->isEnabled(), 5000);
        ASSERT_GT(w->LBTitres()->rowCount(), 0);
        EXPECT_EQ(w->LBTitres()->item(0, 1)->text(), QStringLiteral("Le Titre (2001)"));
        w->reject();
    });
    internet->trigger();
    EXPECT_TRUE(vu);

    // From the editor: the editor's values, and the mode goes back to the list afterwards.
    vraiEditeur_ = true;
    vu = false;
    // Two handlers are nested: the outer one runs in the editor and queues the inner one before it
    // opens the search, which blocks in its turn.
    QTimer::singleShot(0, [&] {
        auto* e = qobject_cast<WEdition*>(QApplication::activeModalWidget());
        ASSERT_TRUE(e);
        e->EFTitreVF()->setText(QStringLiteral("Le Mépris (1963)"));
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<WRechercheInternet*>(QApplication::activeModalWidget());
            ASSERT_TRUE(w);
            vu = true;
            // The search text is made from the title without its brackets, so "Le Mépris (1963)"
            // is looked for as "Le Mépris 1963". The detail table keeps the title exactly as it
            // was typed.
            EXPECT_EQ(w->EFUrl()->text(), QStringLiteral("Le Mépris 1963"));
            EXPECT_EQ(w->LBDetail()->item(1, 3)->text(), QStringLiteral("Le Mépris (1963)"));
            w->reject();
        });
        fenetre().ItemMenu(QStringLiteral("FilmsInternet"))->trigger();
        // Reached once the search window has closed, with the editor active again. Cancelling it
        // drops the title typed above.
        e->PBAnnuler_Action();
    });
    fenetre().BoutonOutil_Action("mrtButtonEditer");
    EXPECT_TRUE(vu);
    // The mode is a global value, so it is read after both windows have closed, to check that it
    // does not stay on the editor.
    EXPECT_EQ(Commun::gModeAffichage, QStringLiteral("Liste"));
    fermer();
}

// A new user with a TMDb key and no keyring: the key typed on the internet sources page is held for
// the session and carried by the search, which fills the film. The sources' addresses (a local
// server here) come from the preferences file and survive the preferences' OK.
TEST_F(Demarrage, UneCleTMDbTapeeDansLesPreferencesSertALaRechercheSansTrousseau) {
    // No session bus, so no Secret Service: the bus address comes back whatever the test's outcome.
    struct SansBus {
        // The present address is saved when the object is made and put back by the destructor, so
        // a failed assertion that leaves the test early also restores it.
        QByteArray avant = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        SansBus() { qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/marovinta-test-bus"); }
        ~SansBus() { qputenv("DBUS_SESSION_BUS_ADDRESS", avant); }
    } sansBus;
    const BoucleLocale boucle; // the file's setting below holds while the program runs; off at the end
    // This must come before the first start, since the options decide there whether the program is
    // given the test's key store or uses its own.
    sansTrousseau_ = true;
    const auto donnee = [](const char* nom) {
        QFile f(QStringLiteral(MRT_TEST_DATA "/websearch/tmdb/") + QLatin1String(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QByteArray affiche;
    {
        // The poster's size is chosen by the test, and its width of 120 is looked for again in the
        // film at the end.
        QImage image(120, 180, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QBuffer tampon(&affiche);
        tampon.open(QIODevice::WriteOnly);
        image.save(&tampon, "PNG");
    }
    ServeurEssai serveur;
    // The server answers by the start of the path: the search, the film's page and the poster. Any
    // other request gets a 404, so an address built wrongly leaves the film without its values.
    serveur.repondre = [&](const RequeteRecue& r) {
        if (r.cible.startsWith("/3/search/movie"))
            return ReponseEssai{200, donnee("search.json")};
        if (r.cible.startsWith("/3/movie/4321"))
            return ReponseEssai{200, donnee("movie.json")};
        if (r.cible.startsWith("/t/p/original/"))
            return ReponseEssai{200, affiche};
        return ReponseEssai{404, {}};
    };
    premierDemarrageTermine();
    MPref2::PreferencesSetGlobalValue(QStringLiteral("internet/adresse_tmdb_api"), serveur.Adresse());
    MPref2::PreferencesSetGlobalValue(QStringLiteral("internet/adresse_tmdb_images"), serveur.Adresse());
    MPref2::PreferencesSetGlobalValue(QStringLiteral("internet/boucle_locale_permise"), true);
    MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/site_recherche_v2"),
                                      QStringLiteral("#TMDB_EN"));
    // These settings are written before the start, unlike in the previous test, because the point
    // is that the program reads them from its file and keeps them when the preferences are saved.
    ASSERT_TRUE(MPref2::PreferencesWrite());
    demarrer();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ajout"));
        db.setDatabaseName(MPref2::PreferencesGetProfilValue("database/filename").toString());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO films (TitreVF, FilmVu, PretEnCours, Sortie) "
                                          "VALUES ('Le Titre', 'NON', 'NON', 'NON')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ajout"));
    fenetre().LBListeMiseAJour(fenetre().RechercheLigne(1));
    fenetre().LBListe()->selectRow(0);

    // Without a key the search says what to do and sends nothing.
    bool vu = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<WRechercheInternet*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        vu = true;
        QTest::mouseClick(w->PBGo(), Qt::LeftButton);
        EXPECT_TRUE(alertes_.contains(lsRechercheInternet::kCleTMDbManquante()));
        w->reject();
    });
    fenetre().ItemMenu(QStringLiteral("FilmsInternet"))->trigger();
    ASSERT_TRUE(vu);
    // The key is checked before anything is sent: the server must not have been contacted at all.
    EXPECT_TRUE(serveur.requetes.isEmpty());

    // The key typed on the internet sources page.
    const QString cle = QStringLiteral("00112233445566778899aabbccddeeff");
    alertes_.clear();
    vu = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<WPrefs3*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        vu = true;
        EXPECT_EQ(w->PPPrefs()->currentIndex(), Fenetres::kPagePreferencesScripts);
        EXPECT_EQ(w->EFCleTMDb()->echoMode(), QLineEdit::Password);
        w->EFCleTMDb()->setFocus();
        // The key is typed letter by letter into the field, which must hide it, and not set from
        // the code. The field's own handling of typed text is part of the path.
        QTest::keyClicks(w->EFCleTMDb(), cle);
        w->PBOK_Action();
    });
    DemandeFenetre page;
    // The request carries the page to open, so the preferences come up on the internet sources
    // without a click in their toolbar.
    page.Requete<DemandePreferences>().page = Fenetres::kPagePreferencesScripts;
    fenetre().OuvrirFenetre(Fenetres::kPreferences, page);
    ASSERT_TRUE(vu);
    // The sentence, then the keyring's own reason; never the key.
    ASSERT_EQ(alertes_.size(), 1);
    EXPECT_TRUE(
        alertes_.first().startsWith(TextesPreferences::kCleTMDbNonConservee() + QStringLiteral("\n\n")))
        << alertes_.first().toStdString();
    // The alert must be longer than the sentence and the two line breaks, which means that a
    // reason follows. Its wording belongs to the keyring library and is not compared.
    EXPECT_GT(alertes_.first().size(), TextesPreferences::kCleTMDbNonConservee().size() + 2);
    EXPECT_FALSE(alertes_.first().contains(cle));
    QFile fichier(dossierPrefs() + "/Marovinta_Preferences.xml");
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray prefs = fichier.readAll();
    // The key is held in memory for the session. Finding it in the preferences file would mean it
    // had been written to disk in plain text.
    EXPECT_FALSE(prefs.contains(cle.toLatin1()));
    EXPECT_TRUE(prefs.contains(serveur.Adresse().toUtf8())) << "the addresses are written again";

    // The search with that key, then OK applies the found values to the film.
    int relectures = 0;
    // Counts the times the list's model says that rows have changed. One signal can cover several
    // rows, so the number is that of the redraws, not of the films.
    QObject::connect(fenetre().LBListe()->model(), &QAbstractItemModel::dataChanged, &serveur,
                     [&relectures] { ++relectures; });
    vu = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<WRechercheInternet*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        vu = true;
        QTest::mouseClick(w->PBGo(), Qt::LeftButton);
        // The answers come through the event loop, so the test waits both for rows and for the
        // table to be enabled, which marks the end of the loading.
        MRT_ATTENDRE_VRAI_DELAI(w->LBTitres()->rowCount() > 0 && w->LBTitres()->isEnabled(), 5000);
        EXPECT_TRUE(serveur.requetes.first().cible.contains(QByteArray("api_key=").append(cle.toLatin1())));
        w->LBTitres()->selectRow(0);
        // Choosing a title starts further requests, for the film's page and then its poster. The
        // poster is awaited too, because OK takes the values present at that moment.
        MRT_ATTENDRE_VRAI_DELAI(!w->Flux().Etat().image.isNull() && w->LBTitres()->isEnabled(), 5000);
        EXPECT_EQ(w->LBDetail()->item(7, 2)->text(), u"118 mn");
        // Set back to zero just before OK, so that earlier signals from the list are not counted
        // with those caused by applying the values.
        relectures = 0;
        QTest::mouseClick(w->PBOK(), Qt::LeftButton);
    });
    fenetre().ItemMenu(QStringLiteral("FilmsInternet"))->trigger();
    ASSERT_TRUE(vu);
    EXPECT_EQ(relectures, 1) << "the selected rows are read and drawn once";
    // The film's ID is kept in the first column under Qt::UserRole, so the record is found without
    // relying on the ID that the database gave it.
    const auto film = Commun::currentDB->ReadID(
        QString::number(fenetre().LBListe()->model()->index(0, 0).data(Qt::UserRole).toLongLong()), true);
    EXPECT_EQ(film->GetValue(QStringLiteral("Duree")).toLongLong(), 118);
    EXPECT_EQ(film->GetValue(QStringLiteral("Annee")).toString(), u"2001");
    EXPECT_EQ(film->GetValue(QStringLiteral("Affiche")).value<QImage>().width(), 120);
    fermer();
}

// Every window the program opens is handed the program's context: its settings, its error
// reporter, and the main list's operations over the main window.
TEST_F(Demarrage, LesFenetresRecoiventLeContexteDuProgramme) {
    premierDemarrageTermine();
    ASSERT_NO_FATAL_FAILURE(demarrerEtPrendreUnContexte());
    const ContexteFenetre& vu = contexteVu_;
    // The addresses are compared: the window must receive the program's own settings object, not a
    // copy whose changes would be lost.
    EXPECT_EQ(vu.reglages, &app_->Reglages());
    EXPECT_EQ(vu.profils, &MagasinProgramme());
    EXPECT_FALSE(vu.Connexion().fichier.isEmpty());
    EXPECT_EQ(vu.Connexion().fichier, app_->Reglages().ValeurProfil("database/filename").toString());
    // All the functions are checked before one is called, because calling an empty std::function
    // throws an exception.
    ASSERT_TRUE(vu.erreurs && vu.liste.nomsSources && vu.liste.apparence && vu.liste.reconstruire);
    vu.erreurs->Erreur(7, QStringLiteral("Titre"), QStringLiteral("Detail"));
    // The error given to the context's reporter arrives in the fixture's list, so it went through
    // the reporter set in the options.
    ASSERT_EQ(erreurs_.size(), 1u);
    EXPECT_EQ(erreurs_[0].titre, u"Titre");
    const QStringList noms = vu.liste.nomsSources();
    EXPECT_TRUE(noms.contains(lsCommuns::kTousMesFilms())) << noms.join(u',').toStdString();
    EXPECT_FALSE(noms.contains(lsCommuns::kLibrairieFilmotheque())) << "headings are not views";
    EXPECT_EQ(vu.liste.apparence().taille, fenetre().LBListe()->font().pointSizeF());
}

// The list's look handed to the preferences keeps the widths as the list's setting keeps them: its shares
// until a column is dragged, then the widths in the design's units whatever the font.
TEST_F(Demarrage, LApparenceDeLaListeGardeLesLargeursCommeSonReglage) {
    premierDemarrageTermine();
    ASSERT_NO_FATAL_FAILURE(demarrerEtPrendreUnContexte());
    const ContexteFenetre& vu = contexteVu_;
    ASSERT_TRUE(vu.liste.apparence && vu.liste.reconstruire);
    app_->Reglages().DefinirValeurListe(QStringLiteral("colonnes"), QStringList{"TitreVF", "Genre"});
    // The first width is a plain number, and the ones with a star are shares: the second column
    // gets one part of the remaining width and the third gets two.
    app_->Reglages().DefinirValeurListe(QStringLiteral("largeurs_colonnes"), QStringLiteral("20,1*,2*"));
    vu.liste.reconstruire();
    EXPECT_EQ(vu.liste.apparence().largeursColonnes, u"20,1*,2*");

    QHeaderView* h = fenetre().LBListe()->horizontalHeader();
    // A point on the right-hand border of the second column: where the section begins, plus its
    // width, minus one. That is where the header takes hold of a column to resize it.
    const QPoint bord(h->sectionViewportPosition(1) + h->sectionSize(1) - 1, h->height() / 2);
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, bord);
    // The drag is made in two steps, so that the header sees the mouse moving before it reaches
    // the final distance of 40 pixels.
    QTest::mouseMove(h->viewport(), bord + QPoint(20, 0));
    QTest::mouseMove(h->viewport(), bord + QPoint(40, 0));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, bord + QPoint(40, 0));
    const QString dragues = vu.liste.apparence().largeursColonnes;
    // Once the user has set a width the shares no longer describe the list, so no star may remain
    // for any column.
    EXPECT_FALSE(dragues.contains(u'*')) << dragues.toStdString();
    {
        const int avant = h->sectionSize(1);
        // Doubles the application's font while the block lasts. The column becomes wider in
        // pixels, and the stored widths must not follow it.
        testsupport::PoliceAppliquee police(QApplication::font().pointSizeF() * 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return h->sectionSize(1) != avant; }));
        EXPECT_EQ(vu.liste.apparence().largeursColonnes, dragues) << "the design's units, not the pixels";
    }
    fermer();
}

// The orientation chosen on the preferences' Columns page shows in the main window's control once OK is
// pressed, whether the preferences were opened for the columns alone or whole; a click on the other half of
// the control then lays the panes out that way.
TEST_F(Demarrage, LOrientationChoisieDansLesPreferencesSeMontreSurLeControleDeLaFenetre) {
    premierDemarrageTermine();
    const struct {
        const char* nom;
        bool colonnesSeules;
    } cas[] = {{"columns alone", true}, {"all the preferences", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        demarrer();
        Window1& f = fenetre();
        // The list laid out horizontally from the window's control.
        QTest::mouseClick(f.SCOrientation()->Segment(0), Qt::LeftButton);
        // Segment 0 of the control stands for Horizontal and segment 1 for Vertical. Beginning
        // from the opposite of what is chosen later makes the change visible.
        ASSERT_EQ(f.sensVue, u"Horizontal");
        ASSERT_EQ(f.SCOrientation()->SelectedSegmentIndex(), 0);
        bool vu = false;
        testsupport::QuandModale<WPrefs3>([&](WPrefs3* w) {
            vu = true;
            if (!c.colonnesSeules) {
                // When the preferences are opened whole they start on another page, so the list's
                // page is reached through the toolbar, as a user would reach it.
                auto* barre = w->findChild<TBPrefs*>();
                QTest::mouseClick(barre->widgetForAction(barre->Bouton(QStringLiteral("TBReglageListe"))),
                                  Qt::LeftButton);
            }
            EXPECT_EQ(w->PPPrefs()->currentIndex(), PagesPreferences::kReglageListe);
            // The segment is found by its accessible name rather than by its place, which keeps
            // the test independent of the order in which the buttons were made.
            for (QToolButton* segment : w->SCOrientation()->findChildren<QToolButton*>())
                if (segment->accessibleName() == NomsControles::kDetailACoteDeLaListe())
                    QTest::mouseClick(segment, Qt::LeftButton);
            EXPECT_EQ(w->SCOrientation()->Selection(), 1);
            QTest::mouseClick(w->PBOK(), Qt::LeftButton);
        });
        if (c.colonnesSeules)
            f.Commandes()->Executer(QStringLiteral("ModifierColonnes"));
        else
            f.ItemMenu(QStringLiteral("FilePreferences"))->trigger();
        ASSERT_TRUE(vu);
        // The window's state, the visible bar and the control must agree. The control is the part
        // that could keep showing the old choice while the panes have already moved.
        EXPECT_EQ(f.sensVue, u"Vertical");
        EXPECT_FALSE(f.imSplitterV()->isHidden());
        EXPECT_EQ(f.SCOrientation()->SelectedSegmentIndex(), 1);
        // Had the control still believed that Horizontal was selected, this click would change
        // nothing. It works because the control was brought up to date by the preferences.
        QTest::mouseClick(f.SCOrientation()->Segment(0), Qt::LeftButton);
        EXPECT_EQ(f.sensVue, u"Horizontal");
        EXPECT_FALSE(f.imSplitterH()->isHidden());
        EXPECT_TRUE(f.imSplitterV()->isHidden());
        // The click also goes into the list's setting, so the next round and the next start find
        // the orientation that was chosen last.
        EXPECT_EQ(app_->Reglages().ValeurListe(QStringLiteral("orientation")).toString(), u"Horizontal");
        fermer();
    }
}

// The File menu's Print opens the print window once over the main window, its footer naming the
// version and the maker's site, its library button on the main window's views.
TEST_F(Demarrage, LImpressionSOuvreUneFoisSurLaFenetrePrincipale) {
    premierDemarrageTermine();
    demarrer();
    QAction* imprimer = fenetre().ItemMenu(QStringLiteral("FichierImprimer"));
    ASSERT_TRUE(imprimer && imprimer->isEnabled());
    // Lists the print windows that are on screen. It is a function because the windows have to be
    // counted again after each command.
    const auto ouvertes = [] {
        QList<WImprimer*> w;
        for (QWidget* x : QApplication::topLevelWidgets()) {
            if (auto* i = qobject_cast<WImprimer*>(x); i && i->isVisible())
                w << i;
        }
        return w;
    };
    // The print window does not block, so the command returns and can be given again. The second
    // time must bring up the window already open and not make another.
    imprimer->trigger();
    imprimer->trigger();
    ASSERT_EQ(ouvertes().size(), 1);
    WImprimer* w = ouvertes().first();
    EXPECT_EQ(w->parentWidget(), &fenetre());
    EXPECT_EQ(w->Reglages().ligneProduit, u"Marovinta 3.11.1 - https://www.marovinta.org");
    EXPECT_EQ(w->Controle<QPushButton>(QStringLiteral("PMRecherche"))->text(), lsCommuns::kTousMesFilms());
    // Closed before the main window, so that no print window is left open when the program is
    // destroyed.
    w->reject();
    fermer();
}

// The maker's site comes from its setting, which tests point at a local server; a setting that is no web
// address keeps the built-in one.
TEST_F(Demarrage, LeSiteDuFabricantVientDeSonReglage) {
    premierDemarrageTermine();
    // The first address shows that spaces around it are removed. The second is a well-formed URL
    // but not a web address, and the third is no address at all; both fall back to the built-in
    // site.
    const std::pair<const char*, const char*> cas[] = {
        {" http://127.0.0.1:44999 ", "http://127.0.0.1:44999"},
        {"file:///etc", "https://www.marovinta.org"},
        {"pas une adresse", "https://www.marovinta.org"},
    };
    for (const auto& [reglage, site] : cas) {
        SCOPED_TRACE(reglage);
        ASSERT_TRUE(MPref2::PreferencesRead());
        MPref2::PreferencesSetGlobalValue(QStringLiteral("internet/adresse_site"),
                                          QString::fromLatin1(reglage));
        ASSERT_TRUE(MPref2::PreferencesWrite());
        demarrer();
        fenetre().ItemMenu(QStringLiteral("FichierImprimer"))->trigger();
        WImprimer* w = nullptr;
        for (QWidget* x : QApplication::topLevelWidgets())
            if (auto* i = qobject_cast<WImprimer*>(x); i && i->isVisible())
                w = i;
        ASSERT_TRUE(w);
        // The site is not read from the setting but from the print window's footer, where it has
        // been through the whole start.
        EXPECT_EQ(w->Reglages().ligneProduit, QStringLiteral("Marovinta 3.11.1 - ") + QLatin1String(site));
        w->reject();
        fermer();
    }
}

// The About window opens once over the main window, application-modal, and goes once its OK is pressed.
TEST_F(Demarrage, LAProposSOuvreUneFoisEtSeLibereALaFermeture) {
    premierDemarrageTermine();
    demarrer();
    const auto ouvertes = [] {
        QList<WAPropos*> w;
        // Unlike the print window's test, this one does not ask for visible windows, so an About
        // window that was hidden but not destroyed would be counted too.
        for (QWidget* x : QApplication::topLevelWidgets()) {
            if (auto* a = qobject_cast<WAPropos*>(x))
                w << a;
        }
        return w;
    };
    // The window is modal but its opening returns at once, so it can be asked for twice in a row.
    for (int fois = 0; fois < 2; ++fois) {
        DemandeFenetre d;
        ASSERT_TRUE(fenetre().OuvrirFenetre(Fenetres::kAPropos, d));
    }
    ASSERT_EQ(ouvertes().size(), 1);
    // A QPointer becomes null by itself when the window is destroyed, so it can be tested after
    // the close where a plain pointer could not.
    const QPointer<WAPropos> w = ouvertes().first();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->parentWidget(), &fenetre());
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PushButton1")), Qt::LeftButton);
    // The destruction may be left to a later turn of the event loop, hence the wait instead of an
    // immediate check.
    MRT_ATTENDRE_VRAI(w.isNull());
    fermer();
}

// In French, Qt's own dialogs and standard buttons speak French beside the program's texts, for as long
// as the program runs.
TEST_F(Demarrage, EnFrancaisLesTextesDeQtSontEnFrancais) {
    premierDemarrageTermine();
    {
        testsupport::ForcedLanguage fr(QStringLiteral("fr"));
        // The language is forced before the start, because the program chooses Qt's texts when it
        // starts.
        demarrer();
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8("Voir dans :"));
        QDialogButtonBox boutons(QDialogButtonBox::Cancel);
        // The & that marks the button's shortcut is removed, since its place varies with the
        // language and does not matter here.
        EXPECT_EQ(boutons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Annuler"));
        fermer();
    }
    // The program is closed and the forced language is gone, so Qt must answer in English again: a
    // catalogue left in place would change the tests that follow.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    demarrer();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    fermer();
}

// A system in a language the program has no texts for (Hebrew, Arabic, German) shows it in English, Qt's
// dialogs too, and left to right: Qt's catalogue of a right-to-left language would turn the windows around.
TEST_F(Demarrage, DansUneLangueSansTextesToutEstEnAnglaisDeGaucheADroite) {
    premierDemarrageTermine();
    // Two languages written from right to left and one from left to right, so that both the texts
    // and the direction are put to the test.
    for (const char* langue : {"he", "ar", "de"}) {
        SCOPED_TRACE(langue);
        testsupport::ForcedLanguage forcee{QString::fromLatin1(langue)};
        demarrer();
        EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        // The direction is checked on the application and on the window, since a window may have
        // one of its own.
        EXPECT_EQ(fenetre().layoutDirection(), Qt::LeftToRight);
        QDialogButtonBox boutons(QDialogButtonBox::Cancel);
        // Qt has texts of its own for these languages, so a Cancel in English shows that they were
        // not loaded.
        EXPECT_EQ(boutons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancel"));
        fermer();
    }
}

/*
 * Drives the running program through its preferences window and checks what reaches the main
 * window, the base files and the stored preferences. Each test gets an App from demarrer(), then
 * hands preferences() a function that clicks in the window and closes it, so checks after that
 * call see the result. Errors and alerts land in erreurs_ and alertes_ instead of on screen. The
 * open base is the global Commun::currentDB, which outlives an App: tests that start the program
 * several times destroy the App first, then reset the base.
 */
#include "FixturePreferences.h"

#include "app/gui/App.h"
#include "core/Commun.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "preferences/gui/WPrefs3.h"
#include "support/AttenteQt.h"
#include "support/QuandModale.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// The program with its preferences window opened from the main window's File menu.
class PreferencesApplication : public FixturePreferences {
protected:
    // The callbacks capture the fixture, so the returned App must not outlive it. A failed opening
    // is recorded but the App is still returned, which is why most tests assert Commun::currentDB
    // before using it.
    std::unique_ptr<App> demarrer() {
        App::Options o;
        o.emplacements = {dossier_.filePath("app"), dossier_.filePath("data"), dossier_.filePath("sys")};
        o.secrets = &secrets_;
        o.afficherErreur = [this](qint64, const QString& titre, const QString&) { erreurs_ << titre; };
        o.alerte = [this](const QString& message, QWidget*) { alertes_ << message; };
        o.zoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
        o.ouvrirUrl = [](const QUrl&) {};
        // The backup reminder of a start waits for its window: none here.
        o.fenetres = [](RegistreFenetres& r) {
            r.Enregistrer(Fenetres::kSauvegarde, [](HotePrincipal&, DemandeFenetre&) {});
        };
        // This flag is global and would carry over from an earlier start in the same process.
        Commun::gPreferencesIncorrectes = false;
        auto app = std::make_unique<App>(VersionApp{QStringLiteral("3.11.1"), 3, 1}, o);
        EXPECT_TRUE(app->Event_Open());
        return app;
    }
    // The base is released first because Qt warns about, and breaks, a connection removed while
    // still in use. connectionNames() returns a copy, so removing connections inside the loop does
    // not disturb it.
    void TearDown() override {
        Commun::currentDB.reset();
        for (const QString& c : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(c);
    }
    // Writes straight into the open base and returns what AddRecord gives; the tests take a value
    // above 0 as success. The main window's list is not refreshed here, so a test calls
    // LBListeMiseAJour() before it expects the new film in titres().
    static qint64 ajouter(const QString& titre) {
        mrtDBRecord r;
        r.SetValue("TitreVF", titre);
        return Commun::currentDB->AddRecord(r);
    }
    // Takes the IDs from the window's list but reads the titles from the open base, so the result
    // shows whether the two agree.
    static QStringList titres(App& app) {
        QStringList t;
        const mrtFilmListModel* m = app.Fenetre()->ModeleListe();
        for (int r = 0; r < m->rowCount(); ++r) {
            // An ID that the base doesn't know gives "?", so a list left over from another base
            // makes the comparison fail instead of dereferencing null.
            const auto film = Commun::currentDB->ReadID(QString::number(m->FilmID(r)), false);
            t << (film ? film->GetValue("TitreVF").toString() : QStringLiteral("?"));
        }
        // Sorted so that comparisons don't depend on the order of the list.
        t.sort();
        return t;
    }
    // Opens the preferences from the File menu and runs `f` on the window once it is up.
    static void preferences(App& app, std::function<void(WPrefs3*)> f) {
        // Set up before the command runs, because the modal window holds up Executer() until it is
        // closed. For the same reason `f` can capture the caller's locals by reference, and has to
        // close the window itself.
        testsupport::QuandModale<WPrefs3>(std::move(f));
        app.Fenetre()->Commandes()->Executer(QStringLiteral("FilePreferences"));
    }
    QStringList alertes_;
};

// Films 1..n of the SQLite base `fichier`, unseen and rated 2.
void remplirFilms(const QString& fichier, int n) {
    {
        // The inner block destroys the query and the database handle before removeDatabase(),
        // which needs the connection to be unused.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("remplir"));
        db.setDatabaseName(fichier);
        ASSERT_TRUE(db.open());
        // One transaction for all the rows: otherwise SQLite would commit each insert separately,
        // very slow for thousands of films.
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO films (ID, TitreVF, FilmVu, Note, PretEnCours, "
                                             "Sortie) VALUES (?, ?, 'NON', 2, 'NON', 'NON')")));
        for (int i = 1; i <= n; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("Film %1").arg(i));
            ASSERT_TRUE(q.exec());
        }
        ASSERT_TRUE(db.commit());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("remplir"));
}

// How many films of the SQLite base `fichier` are seen and rated 7; {-1, -1} when it cannot be read.
std::pair<int, int> vusEtNotes(const QString& fichier) {
    // Kept when the opening or the query fails, so an unreadable file can't pass for one with no
    // film seen, which gives {0, 0}.
    std::pair<int, int> n{-1, -1};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("compter"));
        db.setDatabaseName(fichier);
        QSqlQuery q(db);
        // SQLite comparisons yield 1 or 0, so each sum counts the matching rows: 6000 films all
        // seen and rated 7 give {6000, 6000}. On an empty table the sums are NULL, read as 0.
        if (db.open() && q.exec(QStringLiteral("SELECT SUM(FilmVu = 'OUI'), SUM(Note = 7) FROM films")) &&
            q.next())
            n = {q.value(0).toInt(), q.value(1).toInt()};
    }
    QSqlDatabase::removeDatabase(QStringLiteral("compter"));
    return n;
}

} // namespace

// The publishing list button offers the main window's views and saved searches, and OK keeps the
// profile's list, also one that no row names any more.
TEST_F(PreferencesApplication, OKKeepsTheProfilesPublishingList) {
    // The first name is one the menu offers, the second is not.
    for (const QString& stockee : {QStringLiteral("Lent"), QStringLiteral("Recherche effacée")}) {
        SCOPED_TRACE(stockee.toStdString());
        MPref2::PreferencesSetProfilValue(QStringLiteral("publication/liste_defaut"), stockee,
                                          QStringLiteral("Maison"));
        ecrireFichiers();
        auto app = demarrer();
        QString legende;
        QStringList menu;
        preferences(*app, [&](WPrefs3* w) {
            legende = w->PMPubListeDefaut()->text();
            // The menu is filled but never shown, so no popup has to be closed. The texts are
            // copied out while it still exists.
            QMenu m;
            w->PMPubListeDefaut()->ConstruireMenu(&m);
            for (const QAction* a : m.actions())
                menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
            QTest::mouseClick(w->PBOK(), Qt::LeftButton);
        });
        // A name without a row shows the default caption, yet the stored value checked below must
        // stay the unknown name and not become that caption.
        EXPECT_EQ(legende, stockee == u"Lent" ? stockee : QStringLiteral("All my movies"));
        EXPECT_EQ(menu, (QStringList{"Select a search", "All my movies", "Movies not seen", "Lent",
                                     "Latest additions", "-"}));
        EXPECT_EQ(MPref2::PreferencesGetProfilValue(QStringLiteral("publication/liste_defaut")).toString(),
                  stockee);
        app.reset();
        Commun::currentDB.reset();
    }
}

// A backup cut short is refused before the active profile's file goes: the window says why, and the main
// window lists and writes the current films.
TEST_F(PreferencesApplication, ACutBackupIsRefusedAndTheCurrentDatabaseKept) {
    auto app = demarrer();
    ASSERT_TRUE(Commun::currentDB);
    const QString base = MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename")).toString();
    // The long titles put at least 15,000 characters into the base, so the file cut to a third
    // loses real content.
    for (int i = 0; i < 50; ++i)
        ASSERT_GT(ajouter(QStringLiteral("Actuel %1 ").arg(i, 2, 10, QLatin1Char('0')) + QString(300, u'x')),
                  0);
    // ajouter() bypassed the list, which must show the 50 films before they are taken as the
    // reference.
    app->Fenetre()->LBListeMiseAJour(app->Fenetre()->RechercheLigne(1));
    const QStringList actuels = titres(*app);
    ASSERT_EQ(actuels.size(), 50);
    QFile entiere(base);
    ASSERT_TRUE(entiere.open(QIODevice::ReadOnly));
    const QByteArray octets = entiere.readAll();
    const QString sauvegarde = dossier_.filePath(QStringLiteral("coupee.data"));
    {
        // The block closes the file, so its bytes are flushed before the restore reads it.
        QFile f(sauvegarde);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Both divisions drop the remainder in the same way: 100,000 bytes would give 33,333
        // written and expected.
        ASSERT_EQ(f.write(octets.left(octets.size() / 3)), octets.size() / 3);
    }
    alertes_.clear();

    preferences(*app, [&](WPrefs3* w) {
        // Set up before the click on the restore button, since the file dialog blocks that click
        // until it is accepted.
        testsupport::QuandModale<QFileDialog>([&](QFileDialog* d) {
            d->selectFile(sauvegarde);
            static_cast<QDialog*>(d)->accept();
        });
        QTest::mouseClick(w->PBRestaurerBase(), Qt::LeftButton);
        QTest::mouseClick(w->PBAnnuler(), Qt::LeftButton);
    });
    // Stops the test here when there is no alert, since alertes_[0] is read next.
    ASSERT_EQ(alertes_.size(), 1);
    // Only the start and the end of the message are compared; the detail between them varies with
    // the file.
    EXPECT_TRUE(alertes_[0].startsWith(
        QStringLiteral("Can't restore database (-2)\ncoupee.data is not a whole Marovinta database (the file "
                       "is cut short: ")))
        << alertes_[0].toStdString();
    EXPECT_TRUE(alertes_[0].endsWith(QStringLiteral("): the current database is kept.")));
    EXPECT_EQ(titres(*app), actuels);
    // A successful write shows that the refusal left the connection usable, not just the list on
    // screen.
    EXPECT_GT(ajouter(QStringLiteral("Nouveau")), 0) << Commun::currentDB->errorMessage().toStdString();
}

// A backup restored over the active profile's file: whichever way the window closes, the main window
// lists the restored films and writes into the restored file.
TEST_F(PreferencesApplication, RestoreOverTheActiveFileThenCloseTheWindow) {
    enum class Fermeture { Annuler, Echap, OK };
    // The base file is kept between passes, so a later pass starts with the films left by the one
    // before. Expected lists are therefore built from `sauves` and not from fixed titles.
    for (const Fermeture fermeture : {Fermeture::Annuler, Fermeture::Echap, Fermeture::OK}) {
        SCOPED_TRACE(static_cast<int>(fermeture));
        auto app = demarrer();
        ASSERT_TRUE(Commun::currentDB);
        const QString base =
            MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename")).toString();
        const QString sauvegarde = dossier_.filePath(QStringLiteral("sauvegarde.data"));
        // QFile::copy() refuses to overwrite, so the previous pass's backup would make the copy
        // fail.
        QFile::remove(sauvegarde);
        ASSERT_GT(ajouter(QStringLiteral("Sauvé")), 0);
        ASSERT_TRUE(QFile::copy(base, sauvegarde));
        app->Fenetre()->LBListeMiseAJour(app->Fenetre()->RechercheLigne(1));
        const QStringList sauves = titres(*app);
        // Added after the copy, so this film is in the active file but not in the backup: it must
        // be gone after the restore.
        ASSERT_GT(ajouter(QStringLiteral("Après")), 0);
        alertes_.clear();

        preferences(*app, [&](WPrefs3* w) {
            ASSERT_EQ(w->STEmplacementInvisible()->text(), QStringLiteral("Interne"));
            testsupport::QuandModale<QFileDialog>([&](QFileDialog* d) {
                d->selectFile(sauvegarde);
                static_cast<QDialog*>(d)->accept(); // through the public slot
            });
            QTest::mouseClick(w->PBRestaurerBase(), Qt::LeftButton);
            switch (fermeture) {
            case Fermeture::Annuler:
                QTest::mouseClick(w->PBAnnuler(), Qt::LeftButton);
                break;
            case Fermeture::Echap:
                QTest::keyClick(w, Qt::Key_Escape);
                break;
            case Fermeture::OK:
                QTest::mouseClick(w->PBOK(), Qt::LeftButton);
                break;
            }
        });
        EXPECT_EQ(alertes_, QStringList{QStringLiteral("Database has been restored")});
        // Checked with no refresh by the test, so the program itself must have reloaded the list
        // from the restored file.
        EXPECT_EQ(titres(*app), sauves);
        EXPECT_GT(ajouter(QStringLiteral("Nouveau")), 0) << Commun::currentDB->errorMessage().toStdString();
        app->Fenetre()->LBListeMiseAJour(app->Fenetre()->RechercheLigne(1));
        QStringList attendus = sauves;
        attendus << QStringLiteral("Nouveau");
        // titres() returns sorted titles, so the expected list must be sorted too: "Nouveau" goes
        // before "Sauvé".
        attendus.sort();
        EXPECT_EQ(titres(*app), attendus);
        app.reset();
        Commun::currentDB.reset();
    }
}

// The list's setters still writing when a backup is restored over the active file finish in that file
// before it goes: the restored file keeps the backup's values, whichever way the window closes.
TEST_F(PreferencesApplication, RestoreFinishesTheListsWritesInTheFileItReplaces) {
    // Enough films that the setters outlast their first slice by far.
    constexpr int kFilms = 6000;
    const QString base = MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename")).toString();
    ASSERT_NO_FATAL_FAILURE(remplirFilms(base, kFilms));
    const QString sauvegarde = dossier_.filePath(QStringLiteral("sauvegarde.data"));
    ASSERT_TRUE(QFile::copy(base, sauvegarde));
    // The replaced file stays readable under a second name once the restore has moved it away.
    const QString remplacee = dossier_.filePath(QStringLiteral("remplacee.data"));
    // A hard link gives the same file a second name. It also tells moving from overwriting: if the
    // restore wrote into the old file in place, both names would show the backup's values and the
    // check on `remplacee` would fail.
    ASSERT_EQ(::link(QFile::encodeName(base).constData(), QFile::encodeName(remplacee).constData()), 0);
    auto app = demarrer();
    ASSERT_TRUE(Commun::currentDB);
    Window1* fenetre = app->Fenetre();
    ASSERT_TRUE(fenetre->LBListeMiseAJour(fenetre->RechercheLigne(1)));
    fenetre->LBListe()->selectAll();
    // The list commands are meant for the whole selection, so the final counts only make sense if
    // every film is selected.
    ASSERT_EQ(Commun::currentDB->selectedID.size(), kFilms);
    alertes_.clear();

    bool enCours = false;
    preferences(*app, [&](WPrefs3* w) {
        testsupport::QuandModale<QFileDialog>([&](QFileDialog* d) {
            // Started here, from within the file dialog, they are still writing when the restore comes.
            fenetre->ExecuterCommandeListe(QStringLiteral("VU :OUI"), QString());
            fenetre->ExecuterCommandeListe(QStringLiteral("Noter : 7"), QString());
            // Noted now and asserted after the window closes: if the writes had already ended, the
            // restore would have nothing to wait for and the test would prove nothing.
            enCours = fenetre->EcritureEnCours();
            d->selectFile(sauvegarde);
            static_cast<QDialog*>(d)->accept();
        });
        QTest::mouseClick(w->PBRestaurerBase(), Qt::LeftButton);
        QTest::mouseClick(w->PBAnnuler(), Qt::LeftButton);
    });
    ASSERT_TRUE(enCours);
    EXPECT_EQ(alertes_, QStringList{QStringLiteral("Database has been restored")});
    EXPECT_FALSE(fenetre->EcritureEnCours());
    // Every film seen and rated 7 in the replaced file: both setters ran to their end there,
    // (6000, 6000).
    EXPECT_EQ(vusEtNotes(remplacee), std::pair(kFilms, kFilms));
    // The backup was copied when the films were unseen and rated 2, so neither sum counts any of
    // them.
    EXPECT_EQ(vusEtNotes(base), std::pair(0, 0));
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
    app.reset();
    // Counted again once the App is gone, in case closing it sends late writes to the restored
    // file.
    EXPECT_EQ(vusEtNotes(base), std::pair(0, 0));
}

// An OK whose preferences file is written but whose list-settings file is not, then Escape: the main window
// takes up what the preferences file now holds, as every other window does.
TEST_F(PreferencesApplication, OKWhoseListSettingsFailThenEscapeAppliesTheWrittenPreferences) {
    enum class Changement { Profil, FormatDates };
    for (const Changement changement : {Changement::Profil, Changement::FormatDates}) {
        SCOPED_TRACE(static_cast<int>(changement));
        // Each pass starts from freshly written files, as the one before changed the preferences.
        ecrireFichiers();
        auto app = demarrer();
        ASSERT_TRUE(Commun::currentDB);
        const QString formatAvant =
            MPref2::PreferencesGetProfilValue(QStringLiteral("preferences_generales/format_dates"))
                .toString();
        // QSaveFile refuses a folder in the file's place, even for root.
        const QString liste = cheminListe();
        // Done after the start, so the program opens normally and only the later writing of the
        // list settings fails.
        ASSERT_TRUE(QFile::remove(liste));
        ASSERT_TRUE(QDir().mkdir(liste));
        erreurs_.clear();
        alertes_.clear();

        bool ouverteApresOK = false;
        preferences(*app, [&](WPrefs3* w) {
            if (changement == Changement::Profil) {
                QTableWidget* profils = w->LBProfils();
                // MatchFixedString alone ignores case; with the second flag the whole text must
                // match exactly.
                const QList<QTableWidgetItem*> trouves = profils->findItems(
                    QStringLiteral("Bureau"), Qt::MatchFixedString | Qt::MatchCaseSensitive);
                ASSERT_EQ(trouves.size(), 1);
                // visualItemRect() is in viewport coordinates, so the click goes to the viewport
                // and not to the table.
                QTest::mouseClick(profils->viewport(), Qt::LeftButton, {},
                                  profils->visualItemRect(trouves.first()).center());
            } else {
                // Down moves to the next format; the check below makes sure there was one,
                // otherwise nothing would have changed.
                QTest::keyClick(w->PMFormatDates(), Qt::Key_Down);
                ASSERT_NE(w->PMFormatDates()->currentData().toString(), formatAvant);
            }
            QTest::mouseClick(w->PBOK(), Qt::LeftButton);
            // Read between OK and Escape, because the window must still be open after the partial
            // failure and is closed by the time the checks run.
            ouverteApresOK = w->isVisible();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_TRUE(ouverteApresOK);
        EXPECT_EQ(erreurs_, QStringList{QStringLiteral("Error writing file")});
        EXPECT_EQ(alertes_, QStringList{QStringLiteral(
                                "The preferences were saved, the list settings were not. Press OK "
                                "to try again; closing the window keeps the saved preferences "
                                "and the list settings as they were.")});

        // Reloads the preferences from disk, so the checks below compare the main window with what
        // was really written and not with values left in memory.
        ASSERT_TRUE(MPref2::PreferencesRead());
        const QString actif = MPref2::PreferencesGetGlobalValue(QStringLiteral("profil_defaut")).toString();
        EXPECT_EQ(actif,
                  changement == Changement::Profil ? QStringLiteral("Bureau") : QStringLiteral("Maison"));
        const QString base =
            MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename"), actif).toString();
        ASSERT_TRUE(Commun::currentDB);
        // The false argument looks the connection up without opening it, so the check doesn't
        // alter what it observes.
        const QString ouverte =
            QSqlDatabase::database(Commun::currentDB->ConnectionName(), false).databaseName();
        // Canonical paths make two spellings of the same file equal, for instance through a
        // symbolic link.
        EXPECT_EQ(QFileInfo(ouverte).canonicalFilePath().toStdString(),
                  QFileInfo(base).canonicalFilePath().toStdString());
        const QString format =
            MPref2::PreferencesGetProfilValue(QStringLiteral("preferences_generales/format_dates"), actif)
                .toString();
        // In the profile case this is the format of "Bureau", in the other the newly chosen one of
        // "Maison": the list must follow both kinds of change.
        EXPECT_EQ(app->Fenetre()->ModeleListe()->Settings().dateFormat.toStdString(), format.toStdString());
        if (changement == Changement::FormatDates)
            EXPECT_NE(format, formatAvant);

        app.reset();
        Commun::currentDB.reset();
        // The folder has to go before the next pass, which writes the list-settings file at the
        // same path.
        ASSERT_TRUE(QDir().rmdir(liste));
        // The first pass leaves "Bureau" active in memory; the second expects to start, and end,
        // on "Maison".
        MPref2::PreferencesSetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Maison"));
    }
}

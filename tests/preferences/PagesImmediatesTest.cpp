/*
 * Drives the preferences window with real clicks, key presses and item edits, then checks what
 * reached the disk, the settings in memory and the preferences file. A test first puts scripts,
 * templates and profile choices in place, because a page lists its folder when the window opens,
 * and then opens that page through the fixture. The window talks back through service callbacks,
 * which gather error messages in one shared list and count the list rebuilds. Many edits on these
 * pages take effect at once, so tests look at files before OK is pressed; others press OK and read
 * the preferences again. Refusals are provoked with clashing names, vanished folders and a file
 * system remounted read-only.
 */
#include "FermeurDialogues.h"
#include "FixturePreferences.h"

#include "core/LectureBornee.h"
#include "core/TexteMenu.h"
#include "preferences/ModelesFichiers.h"
#include "preferences/PagesPreferences.h"
#include "preferences/gui/WPrefs3.h"
#include "prefs/MPref2.h"
#include "support/ClavierFenetres.h"
#include "support/DisquePlein.h"
#include "support/MenuEssai.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <sys/mount.h>

namespace {

namespace P = PagesPreferences;

// Opens windows whose callbacks write into the fixture itself, so a window must not outlive the
// test that opened it. The static helpers act on tables by the text or tag of a row, which keeps
// the tests free of row numbers where the order is not what they check.
class Pages : public FixturePreferences {
protected:
    // `gestionScripts`: the script manager that "Update list" opens (none: the button is disabled).
    std::unique_ptr<WPrefs3> ouvrir(int page, std::function<void(QWidget*)> gestionScripts = {}) {
        WPrefs3::Services s;
        s.gestionScripts = std::move(gestionScripts);
        // Title and detail are joined with '|', the same sign the tests use to join several
        // messages, so one compared string shows both the texts and how many there were.
        s.session.rapport = [this](qint64, const QString& titre, const QString& detail) {
            erreurs_ << titre + u'|' + detail;
        };
        // Alerts go to the same list as the reports, in order of arrival. A test that expects
        // silence therefore checks one list, and a test that opens a second window clears it
        // first.
        s.alerte = [this](QWidget*, const QString& message) { erreurs_ << message; };
        s.reconstruireListe = [this] { ++reconstructions_; };
        return std::make_unique<WPrefs3>(page, std::move(s));
    }
    static void poser(const QString& chemin, const QByteArray& contenu = "x") {
        // Creates the parent folders too, so a test can name a file in a theme folder or in
        // "Actifs" without preparing that folder.
        QDir().mkpath(QFileInfo(chemin).path());
        QFile f(chemin);
        // A fatal assertion leaves this helper alone: the calling test is marked as failed but
        // goes on with its next line.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    // A search script whose site is `site`.
    static QByteArray script(const char* site) {
        // Carries just a version and a site name. The page shows the site name as the script's
        // title, so a script's row is found by `site` and not by its file name.
        return "<script_recherche><informations_script><version_script>1.0.0</version_script>"
               "</informations_script><informations_site><nom>" +
               QByteArray(site) + "</nom></informations_site></script_recherche>";
    }
    // The row of a list whose first column shows `nom`, or -1.
    static int ligne(const QTableWidget* liste, const QString& nom) {
        for (int l = 0; l < liste->rowCount(); ++l) {
            // A cell without an item gives a null pointer, hence the test before its text is read.
            // The comparison is exact, letter case included, and the first match wins.
            if (liste->item(l, 0) && liste->item(l, 0)->text() == nom)
                return l;
        }
        return -1;
    }
    // A click on that row.
    static void cliquer(QTableWidget* liste, const QString& nom) {
        const int l = ligne(liste, nom);
        ASSERT_GE(l, 0) << nom.toStdString();
        // The click goes to the viewport because that is the widget that receives an item view's
        // mouse events, and visualItemRect() gives coordinates relative to it.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(liste->item(l, 0)).center());
    }
    static void cocher(QTableWidget* liste, const QString& tag, bool coche) {
        // The tag sits in column 0 and the tick in column 1, as on the list settings page. The
        // script lists have their tick in column 0, so this helper does not fit them. A tag that
        // no row has changes nothing and reports nothing.
        for (int ligne = 0; ligne < liste->rowCount(); ++ligne) {
            if (liste->item(ligne, 0)->data(Qt::UserRole).toString() == tag)
                liste->item(ligne, 1)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Raised by the callback that ouvrir() installs, once for each time the window asks for the
    // main list to be rebuilt.
    int reconstructions_ = 0;
};

// The user's Trash in a folder of the test's own, for as long as it lives.
class Corbeille {
public:
    // The former value is taken in the initialisers, which run before the body replaces the
    // variable. `partage` need not be the user's real data folder: the Trash is looked up under
    // XDG_DATA_HOME, in "Trash/files".
    explicit Corbeille(const QString& partage)
        : avait_(qEnvironmentVariableIsSet("XDG_DATA_HOME")), ancien_(qgetenv("XDG_DATA_HOME")),
          dossier_(partage + QStringLiteral("/Trash/files/")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(partage));
    }
    ~Corbeille() {
        // A variable that was unset must be unset again: putting back an empty value would leave
        // it defined, which is a different state for the tests that follow in the same process.
        if (avait_)
            qputenv("XDG_DATA_HOME", ancien_);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    // Gives the place where a removed file is expected under its own name; it does not check that
    // the file is there.
    QString Fichier(const QString& nom) const { return dossier_ + nom; }

private:
    bool avait_;
    QByteArray ancien_;
    QString dossier_;
};

// Puts the file system of `disque` in the place of the folder `dossier`, with what the test put there, then
// makes it read-only: nothing in it can be renamed, moved or removed any more.
bool figer(const testsupport::DisquePlein& disque, const QString& dossier) {
    // The folder has to go first, since a link cannot be created over an existing entry. Whatever
    // it held is lost, so files meant for the frozen folder must be written to the disk's own
    // folder beforehand.
    if (!QDir(dossier).removeRecursively() || !QFile::link(disque.Dossier(), dossier))
        return false;
    // A remount works on the file system already mounted at that path, so source, type and data
    // stay null. The flags given replace the former ones, which is why MS_NOSUID and MS_NODEV are
    // named along with MS_RDONLY.
    return ::mount(nullptr, QFile::encodeName(disque.Dossier()).constData(), nullptr,
                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

// Renames the row `ancien` as a user does: a click on it, "Rename", the new name typed, Return.
void renommer(QTableWidget* liste, QPushButton* bouton, const QString& ancien, const QString& nouveau) {
    // The whole table is walked without stopping, so with two rows of the same name the last one
    // would be renamed. Tests use distinct names.
    const QTableWidgetItem* item = nullptr;
    for (int l = 0; l < liste->rowCount(); ++l) {
        if (liste->item(l, 0) && liste->item(l, 0)->text() == ancien)
            item = liste->item(l, 0);
    }
    // On failure this leaves the helper only, and the caller continues without a rename having
    // been made.
    ASSERT_TRUE(item) << ancien.toStdString();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(item).center());
    // The button acts on the selected row, hence the click on the row just before. It opens the
    // cell's editor, a line edit that is a child of the viewport, which is where the next line
    // looks for it.
    QTest::mouseClick(bouton, Qt::LeftButton);
    auto* editeur = liste->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editeur);
    // Selecting the old name makes the first typed letter replace it; otherwise the new name could
    // be added to the old one.
    editeur->selectAll();
    QTest::keyClicks(editeur, nouveau);
    QTest::keyClick(editeur, Qt::Key_Return);
    // Qt's item delegate commits on Return through a queued call. Without this turn of the event
    // loop, the checks after the helper would run before the rename had been tried.
    QCoreApplication::processEvents();
}

QString natif(const QString& chemin) {
    return QDir::toNativeSeparators(chemin);
}

// Returns the raw variant because the settings differ in type: columns are read as a string list,
// widths and orientation as a string.
QVariant reglage(const char* cle, const char* nom) {
    return MPrefsListe::PrefsListeGetSettingValue(QString::fromLatin1(cle), QString::fromLatin1(nom));
}

} // namespace

TEST_F(Pages, AnExtraColumnResetsTheWidthsAndReachesTheListAndItsFile) {
    // Three widths for two chosen columns: a leading one of 20, then 150 and 80 for the two
    // fields. The count matters below, where a third field is ticked.
    MPrefsListe::PrefsListeSetSettingValue(QStringLiteral("largeurs_colonnes"), QStringLiteral("20,150,80"),
                                           QStringLiteral("Default"));
    auto w = ouvrir(P::kReglageListe);
    QTableWidget* champs = w->LBListeChamps();
    ASSERT_EQ(champs->rowCount(), 33);
    // The chosen fields head the list in their column order, here TitreVF then Genre. Row 2 being
    // unticked shows that the chosen ones stop there.
    EXPECT_EQ(champs->item(0, 0)->data(Qt::UserRole).toString(), QStringLiteral("TitreVF"));
    EXPECT_EQ(champs->item(1, 0)->data(Qt::UserRole).toString(), QStringLiteral("Genre"));
    EXPECT_EQ(champs->item(2, 1)->checkState(), Qt::Unchecked);

    cocher(champs, QStringLiteral("Annee"), true);
    // OK must ask for one rebuild of the list. Going from two fields to three makes the stored
    // widths unusable, so "20,150,80" becomes "20,1*,1*,1*": the leading 20 stays and each of the
    // three fields gets an equal share.
    w->PBOK()->click();
    EXPECT_EQ(reconstructions_, 1);
    EXPECT_EQ(reglage("colonnes", "Default").toStringList(), (QStringList{"TitreVF", "Genre", "Annee"}));
    EXPECT_EQ(reglage("largeurs_colonnes", "Default").toString(), QStringLiteral("20,1*,1*,1*"));

    // What the next start reads.
    MPrefsListe::PrefsListeInit();
    // Reading the settings back proves that OK wrote them to the file and did not just change the
    // copy in memory.
    ASSERT_TRUE(MPrefsListe::PrefsListeRead());
    EXPECT_EQ(MPrefsListe::PrefsListeGetDefautSettingName(), QStringLiteral("Default"));
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingValue(QStringLiteral("colonnes")).toStringList(),
              (QStringList{"TitreVF", "Genre", "Annee"}));
}

TEST_F(Pages, SwappingFieldsKeepsTheWidthsAndSwitchingStoresTheSettingShown) {
    MPrefsListe::PrefsListeSetSettingValue(QStringLiteral("largeurs_colonnes"), QStringLiteral("20,150,80"),
                                           QStringLiteral("Default"));
    auto w = ouvrir(P::kReglageListe);
    // One field goes and one comes, so the number of columns stays at two. That is what lets
    // "20,150,80" survive here, whereas an added field resets it. Pays takes the place that Genre
    // leaves after TitreVF.
    cocher(w->LBListeChamps(), QStringLiteral("Genre"), false);
    cocher(w->LBListeChamps(), QStringLiteral("Pays"), true);
    // Index 0 is the horizontal orientation, as the value stored below shows. Choosing it gives
    // the page an unsaved change that the switch to another setting has to carry over.
    w->SCOrientation()->Selectionner(0);
    // Selecting "Compact" (rows: header, Compact, Default) stores the page into "Default".
    w->LBListeReglages()->setCurrentCell(1, 0);
    EXPECT_EQ(w->dernierReglageColonne, QStringLiteral("Compact"));
    EXPECT_EQ(reglage("colonnes", "Default").toStringList(), (QStringList{"TitreVF", "Pays"}));
    EXPECT_EQ(reglage("largeurs_colonnes", "Default").toString(), QStringLiteral("20,150,80"));
    EXPECT_EQ(reglage("orientation", "Default").toString(), QStringLiteral("Horizontal"));
    // The page now shows the orientation of "Compact", not the one just stored in "Default": a
    // leftover 0 here would mean that the switch had stored the page without loading the new
    // setting.
    EXPECT_EQ(w->SCOrientation()->Selection(), 1);
}

TEST_F(Pages, PlusTakesTheLowestFreeDefaultNumberAndMinusKeepsOneSetting) {
    // With "Default", "Default (1)" and "Default (3)" taken, the lowest free number is 2. Counting
    // the settings or adding one to the highest number would give another name.
    MPrefsListe::PrefsListeCreateSetting(QStringLiteral("Default (1)"));
    MPrefsListe::PrefsListeCreateSetting(QStringLiteral("Default (3)"));
    auto w = ouvrir(P::kReglageListe);
    w->PBAddReglage()->click();
    EXPECT_EQ(w->dernierReglageColonne, QStringLiteral("Default (2)"));
    EXPECT_TRUE(MPrefsListe::PrefsListeSettingExists(QStringLiteral("Default (2)")));
    QTableWidget* reglages = w->LBListeReglages();
    // The new setting is added as the last row, after "Default (3)", and is not sorted in between.
    EXPECT_EQ(reglages->item(reglages->rowCount() - 1, 0)->text(), QStringLiteral("Default (2)"));

    // Two rows means the header and one setting. The loop ends only because each click on minus
    // removes a row and leaves another setting selected for the next click.
    while (reglages->rowCount() > 2)
        w->PBRemoveReglage()->click();
    EXPECT_FALSE(w->PBRemoveReglage()->isEnabled());
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingList().size(), 1);
    // click() does nothing on a disabled button, so the last setting stays even when the call
    // comes from code.
    w->PBRemoveReglage()->click();
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingList().size(), 1);
}

TEST_F(Pages, TickingAScriptMovesItsFileAtOnce) {
    const QDir scripts(MPref2::PreferencesGetScriptFolder());
    // One script on each side, with the extension in both letter cases, and a text file that must
    // not be listed. That is why two rows are expected from three files.
    poser(scripts.filePath("Actifs/Alpha.xml"), script("Alpha"));
    poser(scripts.filePath("Inactifs/Beta.XML"), script("Beta"));
    poser(scripts.filePath("Inactifs/notes.txt"));
    auto w = ouvrir(P::kScriptsInternet);
    QTableWidget* liste = w->LBScripts();
    ASSERT_EQ(liste->rowCount(), 2);
    EXPECT_EQ(liste->item(0, 1)->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(liste->item(0, 1)->toolTip(), QStringLiteral("Alpha")); // whole where its column cuts it
    EXPECT_EQ(liste->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(liste->item(1, 0)->checkState(), Qt::Unchecked);

    // Setting the state from code sends the same item change as a user's tick, and the file moves
    // before OK is pressed. Its name keeps the capital ".XML".
    liste->item(1, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(QFileInfo::exists(scripts.filePath("Actifs/Beta.XML")));
    // Both files are in "Actifs" at this point, Alpha from the start and Beta since the tick
    // above, so unticking the whole list has to empty that folder.
    w->BBToutDecocher()->click();
    EXPECT_TRUE(QFileInfo::exists(scripts.filePath("Inactifs/Alpha.xml")));
    EXPECT_TRUE(QFileInfo::exists(scripts.filePath("Inactifs/Beta.XML")));
    EXPECT_TRUE(QDir(scripts.filePath("Actifs")).isEmpty());
    w->PBToutCocher()->click();
    EXPECT_EQ(QDir(scripts.filePath("Actifs")).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
}

// "Update list" without a list of the maker's to read says so, then why: not downloaded yet, or which file
// cannot be read and the reason.
TEST_F(Pages, UpdatingTheListWithoutAReadableListSaysWhy) {
    const QString liste = QDir(MPref2::PreferencesGetCacheFolder()).filePath("marovinta_scripts.xml");
    const QString debut =
        "The list of available scripts could not be read. Check for updates again later.\n\n";
    const struct {
        const char* cas;
        // A default-constructed QByteArray is null, whereas "" would be empty but not null.
        // isNull() below relies on this to tell "no file" from a file with some content.
        QByteArray contenu; // none: no file
        QString pourquoi;
    } cas[] = {
        {"missing", {}, "The list has not been downloaded yet (" + QDir::toNativeSeparators(liste) + ")."},
        {"not XML", "<html>", QDir::toNativeSeparators(liste) + " is not a well-formed list of scripts."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // Each case starts without the list, so a file left by an earlier case cannot change the
        // reason given.
        QFile::remove(liste);
        if (!c.contenu.isNull())
            poser(liste, c.contenu);
        erreurs_.clear();
        int gestions = 0;
        // A script manager is supplied although it must not open: without one the button would be
        // disabled and the click would prove nothing.
        auto w = ouvrir(P::kScriptsInternet, [&gestions](QWidget*) { ++gestions; });
        w->show();
        auto* bouton = w->findChild<QPushButton*>(QStringLiteral("BBMiseAJourListe"));
        ASSERT_TRUE(bouton && bouton->isVisible());
        QTest::mouseClick(bouton, Qt::LeftButton);
        // Exactly one message, made of the common opening and the reason of the case. The count
        // that follows shows that the refusal also stops the script manager from opening.
        EXPECT_EQ(erreurs_, QStringList{debut + c.pourquoi});
        EXPECT_EQ(gestions, 0);
    }
}

// A script that cannot be read keeps its row, named by its file and saying why: past its cap, that the file
// is larger than the program reads; otherwise that it is no file of the program's.
TEST_F(Pages, AnUnreadableScriptShowsItsFileNameAndWhy) {
    const QDir scripts(MPref2::PreferencesGetScriptFolder());
    QByteArray grand = script("Grand");
    // Trailing spaces leave the XML well formed, so size is the sole reason for refusing this
    // script.
    grand.append(QByteArray(200, ' '));
    poser(scripts.filePath("Actifs/Grand.xml"), grand);
    poser(scripts.filePath("Actifs/Casse.xml"), "<script><informations_script>");
    poser(scripts.filePath("Inactifs/Bon.xml"), script("Bon"));
    // The cap is ten bytes above the size of "Bon". "Grand" has two more letters and 200 spaces,
    // so it is 202 bytes longer than "Bon" and passes the cap by 192. "Casse.xml" is far below it
    // and fails on its content instead. The reduced cap must be in force before the window opens,
    // since that is when the scripts are read.
    const LectureBornee::TailleMaxReduite reduite(script("Bon").size() + 10);
    auto w = ouvrir(P::kScriptsInternet);
    QTableWidget* liste = w->LBScripts();
    ASSERT_EQ(liste->rowCount(), 3);
    const struct {
        const char* nom;
        const char* cause; // the last column and every cell's tooltip
    } cas[] = {
        {"Bon", ""},
        {"Casse.xml", "The file 'Casse.xml' does not seem to be a Marovinta file (line 1: "},
        {"Grand.xml", "The file 'Grand.xml' is larger than the program reads (%1 byte(s) at most)."},
    };
    // The cases are in the order the page sorts its rows, so one index serves for both. An
    // unreadable script takes its place in that order by its file name.
    for (int ligne = 0; ligne < 3; ++ligne) {
        const auto& c = cas[ligne];
        SCOPED_TRACE(c.nom);
        // Only the size message has a %1, filled with the cap in bytes; arg() returns the other
        // texts unchanged, so the empty cause of "Bon" stays empty and skips the checks on the
        // reason.
        const QString cause = QString::fromUtf8(c.cause).arg(script("Bon").size() + 10);
        EXPECT_EQ(liste->item(ligne, 1)->text(), QString::fromUtf8(c.nom));
        if (cause.isEmpty())
            continue;
        // The reader's fault follows the file's name, with its line.
        const QString texte = liste->item(ligne, 5)->text();
        EXPECT_TRUE(texte.startsWith(cause)) << texte.toStdString();
        for (int colonne = 0; colonne < liste->columnCount(); ++colonne)
            EXPECT_EQ(liste->item(ligne, colonne)->toolTip(), texte) << colonne;
    }
}

// Letters typed in the page's tick lists find a row by its name, which the arrows then keep; Space on that
// cell ticks or unticks the row as a click on its tick does: a script's file moves, a language's flag
// follows.
TEST_F(Pages, LesLettresTrouventUneLigneDesListesACocherEtEspaceLaBascule) {
    const QDir scripts(MPref2::PreferencesGetScriptFolder());
    poser(scripts.filePath("Actifs/Alpha.xml"), script("Alpha"));
    poser(scripts.filePath("Inactifs/Beta.xml"), script("Beta"));
    poser(scripts.filePath("Inactifs/Charlie.xml"), script("Charlie"));
    // The flags are set before the window opens, so that the Hebrew row starts ticked and the
    // first Space has something to untick.
    MPref2::PreferencesSetGlobalValue(QStringLiteral("scripts_internet/TMDB_Activer"), true);
    MPref2::PreferencesSetGlobalValue(QStringLiteral("scripts_internet/TMDB_HE"), true);
    auto w = ouvrir(P::kScriptsInternet);
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    // The row is looked for by its language tag, since its place depends on how the displayed
    // names are sorted.
    int hebreu = -1;
    for (int l = 0; l < w->LBTMDB()->rowCount(); ++l)
        if (w->LBTMDB()->item(l, 0)->data(Qt::UserRole).toString() == u"he")
            hebreu = l;
    // The row has to lie beyond the first two, so that typing its name is what reaches it and not
    // the Down key pressed just before.
    ASSERT_GT(hebreu, 1);
    const struct {
        QTableWidget* liste;
        int ligne;                   // the row whose name is typed
        // Each function reads the effect and not the tick itself: the script's file in "Actifs",
        // or the language's flag in the preferences.
        std::function<bool()> coche; // what the row's tick changed
        bool apres;                  // once Space ticked or unticked it
    } cas[] = {
        {w->LBScripts(), 2, [&] { return QFileInfo::exists(scripts.filePath("Actifs/Charlie.xml")); }, true},
        {w->LBTMDB(), hebreu,
         [] {
             return MPref2::PreferencesGetGlobalValue(QStringLiteral("scripts_internet/TMDB_HE")).toBool();
         },
         false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.liste->objectName().toStdString());
        const QString nom = c.liste->item(c.ligne, 1)->text();
        c.liste->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.liste->hasFocus());
        // Gives the list a current cell to start from before letters are typed.
        QTest::keyClick(c.liste, Qt::Key_Down);
        // The name is typed in lower case, so the search must ignore case. It must also land on
        // column 1, the name, and not on the tick in column 0.
        QTest::keyClicks(c.liste, nom.toLower());
        ASSERT_EQ(c.liste->currentIndex(), c.liste->model()->index(c.ligne, 1)) << nom.toStdString();
        // Up then Down must come back to the same cell: the arrows keep the name column that the
        // typing chose.
        QTest::keyClick(c.liste, Qt::Key_Up);
        QTest::keyClick(c.liste, Qt::Key_Down);
        EXPECT_EQ(c.liste->currentIndex(), c.liste->model()->index(c.ligne, 1));
        // Charlie starts in "Inactifs", so the first Space makes its check true; Hebrew starts
        // ticked, so the first Space makes its flag false. The second Space has to undo either
        // one.
        QTest::keyClick(c.liste, Qt::Key_Space);
        EXPECT_EQ(c.coche(), c.apres);
        QTest::keyClick(c.liste, Qt::Key_Space);
        EXPECT_EQ(c.coche(), !c.apres);
    }
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
}

TEST_F(Pages, ABuiltInSourceOrLanguageChangesItsFlagAtOnce) {
    MPref2::PreferencesSetGlobalValue(QStringLiteral("scripts_internet/DVDfr"), true);
    MPref2::PreferencesSetGlobalValue(QStringLiteral("scripts_internet/TMDB_HE"), true);
    auto w = ouvrir(P::kScriptsInternet);
    // No OK is pressed in this test: the flags are read straight after the change, which shows
    // that the page writes them as the boxes change.
    w->CBDVDfr()->setChecked(false);
    EXPECT_FALSE(MPref2::PreferencesGetGlobalValue(QStringLiteral("scripts_internet/DVDfr")).toBool());
    QTableWidget* langues = w->LBTMDB();
    for (int ligne = 0; ligne < langues->rowCount(); ++ligne) {
        if (langues->item(ligne, 0)->data(Qt::UserRole).toString() == u"he")
            langues->item(ligne, 0)->setCheckState(Qt::Unchecked);
    }
    EXPECT_FALSE(MPref2::PreferencesGetGlobalValue(QStringLiteral("scripts_internet/TMDB_HE")).toBool());
}

TEST_F(Pages, RenamingAThemeRenamesItsFolderFileAndTheThemeChosen) {
    const QDir themes(MPref2::Etat().dossiers.theme);
    // The default content "x" is enough: the page lists themes by their folder and file names, and
    // this one is never read as a theme here.
    poser(themes.filePath("Blue/Blue.xml"));
    poser(themes.filePath("Blue/top.png"));
    poser(themes.filePath("Red/Red.xml"));
    MPref2::PreferencesSetProfilValue(QStringLiteral("publication/modele_site"), QStringLiteral("Blue"),
                                      QStringLiteral("Maison"));
    ecrireFichiers();
    auto w = ouvrir(P::kProfils);
    ASSERT_EQ(w->PBPubThemesSite()->text(), QStringLiteral("Blue"));
    QTableWidget* liste = w->LBSiteTemplate();
    ASSERT_EQ(liste->rowCount(), 2);
    // No row is selected yet, so there is nothing to rename.
    EXPECT_FALSE(w->PBSiteRenommer()->isEnabled());
    // The index is kept through the renames. "Blue", "Green" and ".Noir" each sort before "Red",
    // so the row would stay in its place even if the list were sorted again.
    const int ligne = liste->item(0, 0)->text() == u"Blue" ? 0 : 1;

    struct Cas {
        const char* tape;
        const char* affiche; // the row afterwards
        int messages;
    };
    // "red" clashes with "Red" when case is ignored, "Default" is the built-in choice, and "a/b"
    // would not be a single folder name. These refusals leave "Blue" in the row with one message
    // each. "Green" has to come last, because the others expect the old name to be still there.
    const Cas cas[] = {{"red", "Blue", 1}, {"Default", "Blue", 1}, {"a/b", "Blue", 1}, {"Green", "Green", 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape);
        erreurs_.clear();
        liste->item(ligne, 0)->setText(QString::fromLatin1(c.tape));
        EXPECT_EQ(liste->item(ligne, 0)->text(), QString::fromLatin1(c.affiche));
        EXPECT_EQ(erreurs_.size(), c.messages);
    }
    // The file that bears the theme's name is renamed with the folder, while the other files, such
    // as top.png, just come along.
    EXPECT_TRUE(QFileInfo::exists(themes.filePath("Green/Green.xml")));
    EXPECT_TRUE(QFileInfo::exists(themes.filePath("Green/top.png")));
    EXPECT_FALSE(QFileInfo::exists(themes.filePath("Blue")));
    // The profile page is in the same window and follows the rename without being reopened, as
    // does the list that feeds its theme menu.
    EXPECT_EQ(w->PBPubThemesSite()->text(), QStringLiteral("Green"));
    EXPECT_TRUE(w->ListeThemes.contains(QStringLiteral("Green")));
    // A name with a leading dot is a name like another: the profile's theme menu offers it.
    liste->item(ligne, 0)->setText(QStringLiteral(".Noir"));
    EXPECT_EQ(liste->item(ligne, 0)->text(), QStringLiteral(".Noir"));
    EXPECT_TRUE(w->ListeThemes.contains(QStringLiteral(".Noir")));

    // No theme editor opens from this page: its button stays off.
    liste->selectRow(ligne);
    EXPECT_TRUE(w->BBSiteSupprimer()->isEnabled());
    EXPECT_FALSE(w->PBSiteEditer()->isEnabled());
}

// A site theme named with "&" shows its name as typed on the profile's theme button and its menu row, its row
// ticked; chosen there, the name as typed is what the wizard gets and what OK stores. A rename or a removal
// on the themes page reaches the button.
TEST_F(Pages, ASiteThemeNamedWithAnAmpersandShowsAndIsStoredAsTyped) {
    // The last step of each round removes a theme, which sends it to the Trash; this keeps it out
    // of the user's own.
    Corbeille corbeille(dossier_.filePath(QStringLiteral("partage")));
    const QDir themes(MPref2::Etat().dossiers.theme);
    const QString cle = QStringLiteral("publication/modele_site");
    // Reads the file again before looking at the value, so the result is what OK wrote and not
    // what the window left in memory. EXPECT is used because a fatal assertion cannot stand in a
    // function that returns a value.
    const auto stocke = [&cle] {
        EXPECT_TRUE(MPref2::PreferencesRead());
        return MPref2::PreferencesGetProfilValue(cle, QStringLiteral("Maison")).toString();
    };
    QStringList assistant; // the themes the wizard got
    const auto ouvrirAvecAssistant = [this, &assistant](int page) {
        WPrefs3::Services s;
        s.alerte = [this](QWidget*, const QString& message) { erreurs_ << message; };
        // Stands in for the publication wizard: it notes the theme it receives and accepts without
        // changing it, so the theme button must show the same name afterwards.
        s.assistantPublication = [&assistant](MagasinProfils&, const QString&, QString& theme, bool&) {
            assistant << theme;
            return true;
        };
        auto w = std::make_unique<WPrefs3>(page, std::move(s));
        w->show();
        return w;
    };
    // The theme button's menu: its rows, and those ticked.
    const auto menu = [](WPrefs3& w, QStringList* cochees) {
        QStringList lignes;
        testsupport::ChoisirActionDuMenu(w.PBPubThemesSite(), [&](const QAction* a) {
            lignes << a->text();
            if (a->isChecked())
                *cochees << a->text();
            // False for each row means that none is chosen, so the menu is read through to its end
            // and closes with nothing changed.
            return false;
        });
        return lignes;
    };
    const auto ongletPublication = [](WPrefs3& w) {
        // Finds the tab by the page that holds the theme button, so neither the tab's position nor
        // its translated title matters.
        QTabBar* onglets = w.TabPanel1()->tabBar();
        for (int i = 0; i < w.TabPanel1()->count(); ++i) {
            if (w.TabPanel1()->widget(i)->isAncestorOf(w.PBPubThemesSite()))
                QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(i).center());
        }
    };

    // In Qt menus and buttons a single "&" marks a shortcut and "&&" draws one "&". Unprotected,
    // "A&B" would be shown as "AB" and "&&" as "&", so each name here would look wrong in its own
    // way.
    for (const char* brut : {"Rock & Roll", "A&B", "&&"}) {
        const QString nom = QString::fromUtf8(brut);
        SCOPED_TRACE(brut);
        // The previous round leaves its own themes behind, so the folder is emptied to offer just
        // this name and "Red".
        ASSERT_TRUE(QDir(themes.path()).removeRecursively());
        poser(themes.filePath(nom + u'/' + nom + QStringLiteral(".xml")));
        poser(themes.filePath("Red/Red.xml"));
        MPref2::PreferencesSetProfilValue(cle, nom, QStringLiteral("Maison"));
        ecrireFichiers();
        erreurs_.clear();
        assistant.clear();

        // Opened on it, then Default chosen and it again, by mouse.
        {
            auto w = ouvrirAvecAssistant(P::kProfils);
            ongletPublication(*w);
            EXPECT_EQ(Commun::TexteSansMarque(w->PBPubThemesSite()->text()).toStdString(), nom.toStdString());
            QStringList cochees;
            const QStringList lignes = menu(*w, &cochees);
            EXPECT_TRUE(lignes.contains(Commun::TexteMenu(nom))) << lignes.join(u'|').toStdString();
            // The ticked rows are joined before comparing, so a second ticked row would fail the
            // check as surely as a wrong one.
            EXPECT_EQ(cochees.join(u'|').toStdString(), Commun::TexteMenu(nom).toStdString());
            // Going through "Default" makes the next choice a real change; choosing the theme that
            // is already set could pass without the menu storing anything.
            EXPECT_TRUE(
                testsupport::ChoisirDansMenuParTexte(w->PBPubThemesSite(), QStringLiteral("Default")));
            EXPECT_EQ(w->PBPubThemesSite()->text(), QStringLiteral("Default"));
            EXPECT_TRUE(testsupport::ChoisirDansMenuParTexte(w->PBPubThemesSite(), Commun::TexteMenu(nom)));
            EXPECT_EQ(Commun::TexteSansMarque(w->PBPubThemesSite()->text()).toStdString(), nom.toStdString());
            QTest::mouseClick(w->PBModifierReglages(), Qt::LeftButton);
            // The wizard must get the plain name, without the doubled signs that the button and
            // menu need for display.
            EXPECT_EQ(assistant.join(u'|').toStdString(), nom.toStdString());
            EXPECT_EQ(Commun::TexteSansMarque(w->PBPubThemesSite()->text()).toStdString(), nom.toStdString());
            QTest::mouseClick(w->PBOK(), Qt::LeftButton);
            ASSERT_FALSE(w->isVisible());
            EXPECT_EQ(stocke().toStdString(), nom.toStdString());
        }

        // Renamed on the themes page, then removed.
        const QString nouveau = nom + QStringLiteral(" 2");
        {
            auto w = ouvrirAvecAssistant(P::kProfils);
            // The themes page is reached from the toolbar of a window opened on the profiles, so
            // the profile's button exists at the time of the rename and has to follow it.
            QTest::mouseClick(w->TBPrefs1()->widgetForAction(w->TBSite), Qt::LeftButton);
            ASSERT_EQ(w->PPPrefs()->currentIndex(), P::kSite);
            renommer(w->LBSiteTemplate(), w->PBSiteRenommer(), nom, nouveau);
            EXPECT_EQ(Commun::TexteSansMarque(w->PBPubThemesSite()->text()).toStdString(),
                      nouveau.toStdString());
            QStringList cochees;
            menu(*w, &cochees);
            EXPECT_EQ(cochees.join(u'|').toStdString(), Commun::TexteMenu(nouveau).toStdString());
            QTest::mouseClick(w->PBOK(), Qt::LeftButton);
            ASSERT_FALSE(w->isVisible());
            EXPECT_EQ(stocke().toStdString(), nouveau.toStdString());
        }
        {
            // A new window, whose profile starts from the renamed theme that the previous block
            // stored. Removing that theme must bring the choice back to "Default", first on the
            // button and then in the file.
            auto w = ouvrirAvecAssistant(P::kProfils);
            QTest::mouseClick(w->TBPrefs1()->widgetForAction(w->TBSite), Qt::LeftButton);
            ASSERT_EQ(w->PPPrefs()->currentIndex(), P::kSite);
            cliquer(w->LBSiteTemplate(), nouveau);
            QTest::mouseClick(w->BBSiteSupprimer(), Qt::LeftButton);
            EXPECT_EQ(w->PBPubThemesSite()->text(), QStringLiteral("Default"));
            QTest::mouseClick(w->PBOK(), Qt::LeftButton);
            ASSERT_FALSE(w->isVisible());
            EXPECT_EQ(stocke(), QStringLiteral("Default"));
        }
        EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
    }
}

// Removing a cover template or a site theme asks nothing: the Trash keeps it.
TEST_F(Pages, RemovingATemplateAsksNothingAndTheTrashKeepsIt) {
    Corbeille corbeille(dossier_.filePath(QStringLiteral("partage")));
    const QDir jaquettes(MPref2::Etat().dossiers.jaquette);
    const QDir themes(MPref2::Etat().dossiers.theme);
    poser(jaquettes.filePath("Alpha.XML"));
    poser(jaquettes.filePath("Beta.XML"));
    poser(themes.filePath("Blue/Blue.xml"));
    poser(themes.filePath("Red/Red.xml"));
    MPref2::PreferencesSetProfilValue(QStringLiteral("publication/modele_site"), QStringLiteral("Blue"),
                                      QStringLiteral("Maison"));
    ecrireFichiers();
    // The controls are found by their object names, so the same steps serve both pages.
    struct Cas {
        int page;
        const char* liste;
        const char* bouton;
        const char* nom;
        QString chemin;
        const char* jete; // its name in the Trash
    };
    // A cover template is one file, while a theme is a folder that goes to the Trash whole;
    // `chemin` and `jete` name the one or the other.
    const Cas cas[] = {
        {P::kJaquette, "LBTemplate", "PBSupprimer", "Alpha", jaquettes.filePath("Alpha.XML"), "Alpha.XML"},
        {P::kSite, "LBSiteTemplate", "BBSiteSupprimer", "Blue", themes.filePath("Blue"), "Blue"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bouton);
        auto w = ouvrir(c.page);
        w->show();
        auto* liste = w->findChild<QTableWidget*>(QString::fromLatin1(c.liste));
        auto* bouton = w->findChild<QPushButton*>(QString::fromLatin1(c.bouton));
        ASSERT_TRUE(liste && bouton);
        ASSERT_EQ(liste->rowCount(), 2);
        EXPECT_FALSE(bouton->isEnabled());
        cliquer(liste, QString::fromLatin1(c.nom));
        ASSERT_TRUE(bouton->isEnabled());
        // Created just before the click, so that a dialog opened by the removal would be recorded
        // in its list.
        FermeurDialogues fermeur;
        QTest::mouseClick(bouton, Qt::LeftButton);
        // The message after << is evaluated only when the check fails, so first() is not called on
        // an empty list.
        EXPECT_TRUE(fermeur.vus.isEmpty()) << fermeur.vus.first().classe.toStdString();
        EXPECT_EQ(liste->rowCount(), 1);
        EXPECT_EQ(ligne(liste, QString::fromLatin1(c.nom)), -1);
        // The row that remains is not selected in place of the removed one, so a second click on
        // the button cannot remove it as well.
        EXPECT_FALSE(bouton->isEnabled());
        EXPECT_FALSE(QFileInfo::exists(c.chemin));
        EXPECT_TRUE(QFileInfo::exists(corbeille.Fichier(QString::fromLatin1(c.jete))));
        EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(jaquettes.filePath("Beta.XML")));
    EXPECT_TRUE(QFileInfo::exists(themes.filePath("Red/Red.xml")));
}

// A script file that cannot be read is listed under its file name, sorted with the others, with no
// version, date or language, and its tick still moves it.
TEST_F(Pages, AScriptThatCannotBeReadIsListedByItsFileNameAndItsTickMovesIt) {
    const QDir scripts(MPref2::PreferencesGetScriptFolder());
    // Zeta and the unreadable file are active and Alpha is not, so the order Alpha, Casse.xml,
    // Zeta shows that rows are sorted by the name displayed and not by folder.
    poser(scripts.filePath("Actifs/Zeta.xml"), script("Zeta"));
    poser(scripts.filePath("Actifs/Casse.xml"), "not a script");
    poser(scripts.filePath("Inactifs/Alpha.xml"), script("Alpha"));
    auto w = ouvrir(P::kScriptsInternet);
    w->show();
    QTableWidget* liste = w->LBScripts();
    ASSERT_EQ(liste->rowCount(), 3);
    EXPECT_EQ(liste->item(0, 1)->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(liste->item(0, 2)->text(), QStringLiteral("1.0.0"));
    EXPECT_EQ(liste->item(1, 1)->text(), QStringLiteral("Casse.xml"));
    for (int c = 2; c < 5; ++c)
        EXPECT_TRUE(liste->item(1, c)->text().isEmpty()) << c;
    // Column 3 also holds a value behind its text, which must be empty too when the script could
    // not be read.
    EXPECT_TRUE(liste->item(1, 3)->data(Qt::UserRole + 1).toString().isEmpty());
    // The name cell keeps the full path of the file, which does not depend on the title shown.
    EXPECT_EQ(liste->item(1, 1)->data(Qt::UserRole).toString(), scripts.filePath("Actifs/Casse.xml"));
    EXPECT_EQ(liste->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(liste->item(2, 1)->text(), QStringLiteral("Zeta"));

    liste->item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(QFileInfo::exists(scripts.filePath("Inactifs/Casse.xml")));
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
}

TEST_F(Pages, RenamingACoverTemplateRenamesItsFile) {
    const QDir jaquettes(MPref2::Etat().dossiers.jaquette);
    poser(jaquettes.filePath("Alpha.XML"));
    auto w = ouvrir(P::kJaquette);
    QTableWidget* liste = w->LBTemplate();
    ASSERT_EQ(liste->rowCount(), 1);
    // The item change starts the rename, as a finished edit would. The name shown has no
    // extension, and the file keeps its ".XML" whatever is typed.
    liste->item(0, 0)->setText(QStringLiteral("Omega"));
    EXPECT_TRUE(QFileInfo::exists(jaquettes.filePath("Omega.XML")));
    EXPECT_FALSE(QFileInfo::exists(jaquettes.filePath("Alpha.XML")));
    // Column 1 shows the template's name as well and has to follow.
    EXPECT_EQ(liste->item(0, 1)->text(), QStringLiteral("Omega"));
}

// A script move that is refused names the script, the folder it was going to and why; the row's tick shows
// where the file still lies. A scripts folder that is gone is named too.
TEST_F(Pages, ARefusedScriptMoveNamesTheScriptAndWhy) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    const QDir scripts(MPref2::PreferencesGetScriptFolder());
    // With the whole scripts folder removed, opening the page is enough to raise the message;
    // nothing is clicked in this block.
    ASSERT_TRUE(QDir(scripts.path()).removeRecursively());
    {
        auto w = ouvrir(P::kScriptsInternet);
        EXPECT_EQ(erreurs_.join(u'|').toStdString(), QString("File not found\n\nThe scripts folder '" +
                                                             natif(scripts.path()) + "' was not found.")
                                                         .toStdString());
    }

    // A script of the same file name lies in the other folder.
    erreurs_.clear();
    poser(scripts.filePath("Actifs/Alpha.xml"), script("Alpha"));
    // The two files share a name but not their content, so reading both back at the end shows that
    // neither was overwritten. This second script is already unticked, so unticking the whole list
    // tries one move and gives one message.
    poser(scripts.filePath("Inactifs/Alpha.xml"), script("Alpha 2"));
    {
        auto w = ouvrir(P::kScriptsInternet);
        w->show();
        QTest::mouseClick(w->BBToutDecocher(), Qt::LeftButton);
        EXPECT_EQ(erreurs_.join(u'|').toStdString(),
                  QString("Error while updating\n\nThe script 'Alpha' could not be moved to the folder '" +
                          natif(scripts.filePath("Inactifs")) +
                          "': a script file named 'Alpha.xml' is already there.")
                      .toStdString());
        EXPECT_EQ(w->LBScripts()->item(0, 1)->text(), QStringLiteral("Alpha"));
        // The tick was removed by the button and must be put back, since the file did not leave
        // "Actifs".
        EXPECT_EQ(w->LBScripts()->item(0, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(FixturePreferences::contenu(scripts.filePath("Actifs/Alpha.xml")), script("Alpha"));
        EXPECT_EQ(FixturePreferences::contenu(scripts.filePath("Inactifs/Alpha.xml")), script("Alpha 2"));
    }

    // Folders that do not allow writing.
    erreurs_.clear();
    // The disk is filled before figer(), which makes it read-only. figer() also deletes the
    // scripts folder with both Alpha files, so Beta is the single row afterwards.
    poser(disque.Dossier() + QStringLiteral("/Actifs/Beta.xml"), script("Beta"));
    ASSERT_TRUE(QDir().mkpath(disque.Dossier() + QStringLiteral("/Inactifs")));
    ASSERT_TRUE(figer(disque, scripts.path()));
    auto w = ouvrir(P::kScriptsInternet);
    w->show();
    ASSERT_EQ(w->LBScripts()->rowCount(), 1);
    QTest::mouseClick(w->BBToutDecocher(), Qt::LeftButton);
    EXPECT_EQ(erreurs_.join(u'|').toStdString(),
              QString("Error while updating\n\nThe script 'Beta' could not be moved to the folder '" +
                      natif(scripts.filePath("Inactifs")) + "': the folder does not allow writing.")
                  .toStdString());
    EXPECT_EQ(w->LBScripts()->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_TRUE(QFileInfo::exists(scripts.filePath("Actifs/Beta.xml")));
}

// A template rename or removal that is refused names the template and says why; the row keeps the name
// the template has.
TEST_F(Pages, ARefusedTemplateRenameOrRemovalNamesItAndSaysWhy) {
    // One disk for each page: once frozen, a disk could not take the template of the other page.
    MRT_REQUIRE_DISQUE_PLEIN(disqueJaquettes);
    MRT_REQUIRE_DISQUE_PLEIN(disqueThemes);
    Corbeille corbeille(dossier_.filePath(QStringLiteral("partage")));
    const QDir jaquettes(MPref2::Etat().dossiers.jaquette);
    const QDir themes(MPref2::Etat().dossiers.theme);
    const QString miseAJour = QStringLiteral("Error while updating\n\n");
    struct Pg {
        int page;
        const char* liste;
        const char* renommer;
        const char* supprimer;
        QString dossier;
        QString fichier; // the template's file, its folder for a theme
    };
    const Pg pages[] = {
        {P::kJaquette, "LBTemplate", "PBRenommer", "PBSupprimer", jaquettes.path(), "Alpha.XML"},
        {P::kSite, "LBSiteTemplate", "PBSiteRenommer", "BBSiteSupprimer", themes.path(), "Alpha/Alpha.xml"},
    };
    // Returns the table and the two buttons in the order in which the callers unpack them. A name
    // that is not found gives a null pointer, which the first two loops check.
    const auto controles = [](WPrefs3& w, const Pg& p) {
        return std::tuple{w.findChild<QTableWidget*>(QString::fromLatin1(p.liste)),
                          w.findChild<QPushButton*>(QString::fromLatin1(p.renommer)),
                          w.findChild<QPushButton*>(QString::fromLatin1(p.supprimer))};
    };
    for (const Pg& p : pages) {
        SCOPED_TRACE(p.liste);
        // A change of letter case alone renames nothing: the row shows the stored name again.
        poser(QDir(p.dossier).filePath(p.fichier));
        erreurs_.clear();
        auto w = ouvrir(p.page);
        w->show();
        auto [liste, renommerBouton, supprimer] = controles(*w, p);
        ASSERT_TRUE(liste && renommerBouton && supprimer);
        // "alpha" differs from "Alpha" in case only. The page takes this for the same name, so it
        // must neither complain nor leave the typed spelling in the row.
        renommer(liste, renommerBouton, QStringLiteral("Alpha"), QStringLiteral("alpha"));
        EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'|').toStdString();
        EXPECT_EQ(liste->item(0, 0)->text(), QStringLiteral("Alpha"));
        EXPECT_TRUE(QFileInfo::exists(QDir(p.dossier).filePath(p.fichier)));
    }
    for (const Pg& p : pages) {
        SCOPED_TRACE(p.liste);
        // Its file gone since the page listed it.
        poser(QDir(p.dossier).filePath(p.fichier));
        erreurs_.clear();
        auto w = ouvrir(p.page);
        w->show();
        auto [liste, renommerBouton, supprimer] = controles(*w, p);
        ASSERT_TRUE(liste && renommerBouton && supprimer);
        // The folder goes after the page has listed it, so the row still exists and the absence of
        // the file comes to light at the rename itself.
        ASSERT_TRUE(QDir(p.dossier).removeRecursively());
        renommer(liste, renommerBouton, QStringLiteral("Alpha"), QStringLiteral("Omega"));
        EXPECT_EQ(
            erreurs_.join(u'|').toStdString(),
            QString(miseAJour +
                    "The template 'Alpha' could not be renamed 'Omega': it is no longer in the folder '" +
                    natif(p.dossier) + "'.")
                .toStdString());
        EXPECT_EQ(liste->item(0, 0)->text(), QStringLiteral("Alpha"));
    }

    // Folders that do not allow writing.
    const testsupport::DisquePlein* disques[] = {&disqueJaquettes, &disqueThemes};
    for (int i = 0; i < 2; ++i) {
        const Pg& p = pages[i];
        SCOPED_TRACE(p.liste);
        // Written to the disk itself, since figer() replaces the page's folder with a link to it
        // and nothing can be added after that.
        poser(disques[i]->Dossier() + u'/' + p.fichier);
        ASSERT_TRUE(figer(*disques[i], p.dossier));
        erreurs_.clear();
        auto w = ouvrir(p.page);
        w->show();
        auto [liste, renommerBouton, supprimer] = controles(*w, p);
        ASSERT_EQ(liste->rowCount(), 1);
        renommer(liste, renommerBouton, QStringLiteral("Alpha"), QStringLiteral("Omega"));
        EXPECT_EQ(liste->item(0, 0)->text(), QStringLiteral("Alpha"));
        // The removal button acts on the selected row, so the row is clicked again once the
        // refused rename has closed its editor.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(liste->item(0, 0)).center());
        QTest::mouseClick(supprimer, Qt::LeftButton);
        EXPECT_EQ(liste->rowCount(), 1);
        // Two messages are expected, the rename's and then the removal's, separated by the '|' of
        // join(). The row count just before shows that the row stays when the Trash cannot take
        // the file.
        EXPECT_EQ(
            erreurs_.join(u'|').toStdString(),
            QString(
                miseAJour + "The template 'Alpha' could not be renamed 'Omega': the folder does not allow " +
                "writing.|The template 'Alpha' could not be moved to the Trash: the folder does not allow " +
                "writing.")
                .toStdString());
        EXPECT_TRUE(QFileInfo::exists(QDir(p.dossier).filePath(p.fichier)));
    }

    // In French.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    erreurs_.clear();
    auto w = ouvrir(P::kJaquette);
    w->show();
    auto [liste, renommerBouton, supprimer] = controles(*w, pages[0]);
    renommer(liste, renommerBouton, QStringLiteral("Alpha"), QStringLiteral("Omega"));
    EXPECT_EQ(
        erreurs_.join(u'|').toStdString(),
        "Erreur lors de la mise à jour\n\nLe modèle 'Alpha' n'a pas pu être renommé 'Omega' : le dossier "
        "n'autorise pas l'écriture.");
}

// The profiles' preferred cover template follows a rename of the template, and falls back to Default when
// the template is removed: the profile menu offers the templates on disk, and OK stores what it shows.
TEST_F(Pages, TheProfilesCoverTemplateFollowsARenameOrARemoval) {
    const QDir jaquettes(MPref2::Etat().dossiers.jaquette);
    const QString cle = QStringLiteral("preferences_generales/modele_reglage_jaquette");
    struct Cas {
        const char* nouveau; // the name typed; none: the template is removed
        const char* attendu;
        QStringList menu;
    };
    // "Default" comes first in the menu, then the templates on disk in alphabetical order. After
    // the removal just "Autre" is left beside it.
    const Cas cas[] = {
        {"Ours", "Ours", {"Default", "Autre", "Ours"}},
        {nullptr, "Default", {"Default", "Autre"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nouveau ? c.nouveau : "removed");
        ASSERT_TRUE(QDir(jaquettes).removeRecursively());
        poser(jaquettes.filePath("Mine.XML"));
        poser(jaquettes.filePath("Autre.XML"));
        // The window shows one profile at a time. Giving both the same template checks that the
        // one not on display is updated too.
        for (const char* profil : {"Maison", "Bureau"})
            MPref2::PreferencesSetProfilValue(cle, QStringLiteral("Mine"), QString::fromLatin1(profil));
        ecrireFichiers();
        erreurs_.clear();
        auto w = ouvrir(P::kProfils);
        w->show();
        ASSERT_EQ(w->PMThemes()->currentText(), QStringLiteral("Mine"));
        // Changing page within the window keeps the profile page alive, so its menu has to learn
        // of the rename or the removal while it is open.
        QTest::mouseClick(w->TBPrefs1()->widgetForAction(w->TBJaquette), Qt::LeftButton);
        ASSERT_EQ(w->PPPrefs()->currentIndex(), P::kJaquette);
        if (c.nouveau) {
            renommer(w->LBTemplate(), w->PBRenommer(), QStringLiteral("Mine"),
                     QString::fromLatin1(c.nouveau));
        } else {
            cliquer(w->LBTemplate(), QStringLiteral("Mine"));
            QTest::mouseClick(w->PBSupprimer(), Qt::LeftButton);
        }
        EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
        QStringList menu;
        for (int i = 0; i < w->PMThemes()->count(); ++i)
            menu << w->PMThemes()->itemText(i);
        EXPECT_EQ(menu, c.menu);
        EXPECT_EQ(w->PMThemes()->currentText(), QString::fromLatin1(c.attendu));
        QTest::mouseClick(w->PBOK(), Qt::LeftButton);
        ASSERT_FALSE(w->isVisible());
        // Read again from the file, so that both profiles are checked as OK stored them.
        ASSERT_TRUE(MPref2::PreferencesRead());
        for (const char* profil : {"Maison", "Bureau"}) {
            EXPECT_EQ(MPref2::PreferencesGetProfilValue(cle, QString::fromLatin1(profil)).toString(),
                      QString::fromLatin1(c.attendu))
                << profil;
        }
    }
}

// A template renamed on its page stays the one that every profile chose, whether the window was opened with
// all its pages or on that page alone, and whether OK or Escape (Cancel) closes it: its file took the new
// name at once, and so did the profiles' choices, in memory and in the preferences file, without the
// window's other changes. The name stored is one the templates of the folder have, as the cover window looks
// them up.
TEST_F(Pages, ARenamedTemplateStaysTheProfilesChoiceHoweverTheWindowCloses) {
    struct Pg {
        int page;
        // A pointer to the window's member, because the toolbar action belongs to a window that
        // does not exist yet when the table is built.
        QAction* WPrefs3::*bouton;
        const char* liste;
        const char* renommer;
        const char* cle;
        QDir dossier;
        // arg() replaces each occurrence of %1, so for the name "Mine" the pattern "%1/%1.xml"
        // gives "Mine/Mine.xml", the folder and its file at once.
        const char* motif; // the template's file, %1 its name
        // The function that lists the template names of a folder, used to check that the stored
        // choice is one of them.
        QStringList (*noms)(const QString&);
    };
    const Pg pages[] = {
        {P::kJaquette, &WPrefs3::TBJaquette, "LBTemplate", "PBRenommer",
         "preferences_generales/modele_reglage_jaquette", QDir(MPref2::Etat().dossiers.jaquette), "%1.XML",
         &ModelesFichiers::Jaquettes},
        {P::kSite, &WPrefs3::TBSite, "LBSiteTemplate", "PBSiteRenommer", "publication/modele_site",
         QDir(MPref2::Etat().dossiers.theme), "%1/%1.xml", &ModelesFichiers::Themes},
    };
    const QStringList profils = {QStringLiteral("Maison"), QStringLiteral("Bureau")};
    for (const Pg& p : pages) {
        const QString cle = QString::fromLatin1(p.cle);
        // Two pages, two ways of opening and two ways of closing make eight runs. Each one
        // rebuilds the folder and the choices, because the run before has renamed "Mine".
        for (const bool toutesPages : {true, false}) {
            for (const bool ok : {false, true}) {
                SCOPED_TRACE(testing::Message() << p.liste << (toutesPages ? ", all pages" : ", alone")
                                                << (ok ? ", OK" : ", Escape"));
                ASSERT_TRUE(QDir(p.dossier).removeRecursively());
                for (const char* nom : {"Mine", "Autre"})
                    poser(p.dossier.filePath(QString::fromLatin1(p.motif).arg(QString::fromLatin1(nom))));
                for (const QString& profil : profils)
                    MPref2::PreferencesSetProfilValue(cle, QStringLiteral("Mine"), profil);
                ecrireFichiers();
                erreurs_.clear();
                auto w = ouvrir(toutesPages ? P::kProfils : p.page);
                w->show();
                const QString dvdfr = QStringLiteral("scripts_internet/DVDfr");
                // Read before the box is clicked, because that page changes its flag at once and
                // the original value is needed for comparison later.
                const bool dvdfrLu = MPref2::PreferencesGetGlobalValue(dvdfr).toBool();
                if (toutesPages) {
                    // Another change of the window, which only OK keeps.
                    QTest::mouseClick(w->TBPrefs1()->widgetForAction(w->TBScriptsInternet), Qt::LeftButton);
                    // Clicks on the box itself, six pixels from the left edge: the centre of a
                    // wide check box can lie beyond its label, where a click does not toggle it.
                    QTest::mouseClick(w->CBDVDfr(), Qt::LeftButton, {},
                                      QPoint(6, w->CBDVDfr()->height() / 2));
                    ASSERT_NE(w->CBDVDfr()->isChecked(), dvdfrLu);
                    QTest::mouseClick(w->TBPrefs1()->widgetForAction((*w).*p.bouton), Qt::LeftButton);
                }
                ASSERT_EQ(w->PPPrefs()->currentIndex(), p.page);
                auto* liste = w->findChild<QTableWidget*>(QString::fromLatin1(p.liste));
                auto* bouton = w->findChild<QPushButton*>(QString::fromLatin1(p.renommer));
                ASSERT_TRUE(liste && bouton);
                renommer(liste, bouton, QStringLiteral("Mine"), QStringLiteral("Ours"));
                // The window is still open here, so the file's new name cannot depend on how it is
                // closed.
                ASSERT_TRUE(QFileInfo::exists(p.dossier.filePath(QString::fromLatin1(p.motif).arg("Ours"))));
                // Escape goes to the list, whose editor the Return in renommer() has closed, so it
                // reaches the window and cancels it instead of ending an edit.
                if (ok)
                    QTest::mouseClick(w->PBOK(), Qt::LeftButton);
                else
                    QTest::keyClick(liste, Qt::Key_Escape);
                ASSERT_FALSE(w->isVisible());
                EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
                // Listed after the rename, so that "Ours" is looked up among the names now on
                // disk.
                const QStringList noms = p.noms(p.dossier.path());
                const auto verifier = [&](const char* temps) {
                    // The flag is expected to be inverted only when it was clicked and OK kept it.
                    // If it was true at first, all pages with OK gives true != true, so false;
                    // with Escape, true != false leaves it true.
                    EXPECT_EQ(MPref2::PreferencesGetGlobalValue(dvdfr).toBool(),
                              dvdfrLu != (toutesPages && ok))
                        << temps;
                    for (const QString& profil : profils) {
                        const QString choisi = MPref2::PreferencesGetProfilValue(cle, profil).toString();
                        EXPECT_EQ(choisi, QStringLiteral("Ours")) << temps << ", " << profil.toStdString();
                        EXPECT_TRUE(noms.contains(choisi)) << temps << ", " << profil.toStdString();
                    }
                };
                // What the program goes on with, then what its next start reads.
                verifier("in memory");
                // The check in memory has to come before this line, since reading the file
                // replaces the values in memory and would hide a choice that was written but not
                // updated there.
                ASSERT_TRUE(MPref2::PreferencesRead());
                verifier("in the file");
            }
        }
    }
}

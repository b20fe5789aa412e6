/*
 * Drives the main window's menu bar, profile button and quick-search field menu through a real
 * Window1 whose settings, error reports and window openers are held by the test. Callbacks handed
 * in through Window1::Services or registered in the window registry record what the window asks
 * for, and the tests compare those records with exact lists. Some tests read the actions directly,
 * while others show the window and send it mouse or key events, so they need it to be active
 * first. Captions and page addresses depend on the language in force, which a test changes through
 * a local ForcedLanguage.
 */
#include "support/FocusVisible.h"
#include "support/TestSupport.h"

#include "controls/Mnemoniques.h"
#include "controls/gui/PolitiquesApplication.h"

#include "controls/gui/mrtStatusBar.h"
#include "core/lsImportExport.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "core/lsSiteWeb.h"
#include "detailview/lsImpression.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "support/ReglagesEssai.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A main window with preferences in memory and the given windows' openers.
struct Fenetre {
    explicit Fenetre(Window1::Services s = {}) : f(std::move(s), reglages, erreurs, fenetres) {}
    ReglagesEssai reglages;
    RapportEssai erreurs;
    RegistreFenetres fenetres;
    // Declared last because its constructor receives the three members above: they must exist
    // before it is built and outlive it, and members are destroyed in reverse order.
    Window1 f;
};

} // namespace

TEST(MenuBar, NamedEntriesCaptionsAndShortcuts) {
    Fenetre fenetre;
    Window1& f = fenetre.f;
    QStringList noms;
    // A std::function rather than auto, since the lambda calls itself by name. It lists a parent
    // before its children, so the names come out in the order the menus read from top to bottom.
    const std::function<void(QMenu*)> parcourir = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            noms << a->objectName();
            if (a->menu())
                parcourir(a->menu());
        }
    };
    for (QAction* m : f.menuBar()->actions()) {
        noms << m->objectName();
        parcourir(m->menu());
    }
    // The total counts the bar's own menus, submenu titles and separators along with the commands,
    // so adding any of them changes it.
    EXPECT_EQ(noms.size(), 49);
    EXPECT_EQ(noms.mid(0, 5), (QStringList{"FileMenu", "FilePreferences", "FichierSauvegarder",
                                           "FichierMigrerLesBases", "UntitledMenu5"}));
    // The caption, its letter marked for the keyboard.
    EXPECT_EQ(f.ItemMenu(QStringLiteral("FichierImprimer"))->text().remove(u'&'), QStringLiteral("Print"));
    EXPECT_EQ(f.ItemMenu(QStringLiteral("FilmsSortir"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+-")));
    EXPECT_EQ(f.ItemMenu(QStringLiteral("ModeEditionEntreeSortie"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    EXPECT_TRUE(f.ItemMenu(QStringLiteral("UntitledMenu0"))->isSeparator());
    // On macOS, Qt uses this role to move the entry into the application menu.
    EXPECT_EQ(f.ItemMenu(QStringLiteral("FilePreferences"))->menuRole(), QAction::PreferencesRole);
    EXPECT_FALSE(f.ItemMenu(QStringLiteral("ModeEditionFilm"))->isEnabled());
}

TEST(MenuBar, HelpPagesFollowTheInterfaceLanguage) {
    QList<QUrl> ouvertes;
    Window1::Services c;
    c.siteFrancais = QStringLiteral("https://fr.example");
    c.siteAnglais = QStringLiteral("https://en.example");
    c.OuvrirUrl = [&](const QUrl& u) { ouvertes << u; };
    Fenetre fenetre(c);
    Window1& f = fenetre.f;
    f._AideAideenligne_Action();
    f._AideFAQ_Action();
    f._AideFaireUnDon_Action();
    EXPECT_EQ(ouvertes, (QList<QUrl>{QUrl("https://en.example"), QUrl("https://en.example/forums/"),
                                     QUrl("https://en.example/make-a-donation/")}));
    // The window built above stays in use: its next calls must give French addresses, so the
    // language is read when the command runs and not when the window is created. The donation path
    // changes with the language, while the forums path is the same on both sites.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    ouvertes.clear();
    f._AideFaireUnDon_Action();
    f._AideFAQ_Action();
    EXPECT_EQ(ouvertes,
              (QList<QUrl>{QUrl("https://fr.example/faire-un-don/"), QUrl("https://fr.example/forums/")}));
}

// File > Preferences clears the left status message before the window opens.
TEST(MenuBar, PreferencesClearTheLeftStatusMessage) {
    Fenetre fenetre;
    Window1& f = fenetre.f;
    QStringList vus;
    // The opener reads the message at the moment the window is asked for, so clearing it
    // afterwards would fail. The expected list has one empty string, which also proves a single
    // opening.
    fenetre.fenetres.Enregistrer(Fenetres::kPreferences, [&](HotePrincipal&, DemandeFenetre&) {
        vus << f.StatusBar()->leftMessage();
    });
    f.StatusBar()->setLeftMessage(QStringLiteral("2 movie data(s) copied to P"));
    f.Commandes()->Executer(QStringLiteral("FilePreferences"));
    EXPECT_EQ(vus, QStringList{QString()});
}

// Edit > Cut, Paste and Clear are enabled only where they can act: a text field that can take them.
TEST(MenuBar, EditItemsFollowTheFocusedControl) {
    Fenetre fenetre;
    Window1& f = fenetre.f;
    f.InitialiseLBListe();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Refreshes the entries, then gives one digit per entry in the order Cut, Copy, Paste, Clear,
    // Select All. For example, "01001" means that Copy and Select All are enabled and the other
    // three are not.
    const auto etat = [&f] {
        f.Event_EnableMenuItems();
        QString e;
        for (const char* nom : {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
            e += f.ItemMenu(QString::fromLatin1(nom))->isEnabled() ? u'1' : u'0';
        return e;
    };
    f.LBListe()->setFocus();
    ASSERT_TRUE(f.LBListe()->hasFocus());
    EXPECT_EQ(etat(), QStringLiteral("01001"));
    QLineEdit* champ = f.EFRechercheListe();
    champ->setFocus();
    ASSERT_TRUE(champ->hasFocus());
    // Empty field: there is nothing to cut, copy or clear, but text can be pasted.
    EXPECT_EQ(etat(), QStringLiteral("00101"));
    champ->setText(QStringLiteral("Alien"));
    champ->selectAll();
    EXPECT_EQ(etat(), QStringLiteral("11111"));
    // The text stays selected when the field becomes read-only, so Copy remains while the three
    // entries that would change the text go off.
    champ->setReadOnly(true);
    EXPECT_EQ(etat(), QStringLiteral("01001"));
}

TEST(MenuBar, FrenchTexts) {
    testsupport::ExpectTranslated(lsMenus::Entrees());
    testsupport::ExpectTranslated(lsPrincipal::Entrees());
    testsupport::ExpectTranslated(lsImpression::Entrees());
    testsupport::ExpectTranslated(lsSiteWeb::Entrees());
    testsupport::ExpectTranslated(lsImportExport::Entrees());
}

TEST(ProfileSelector, MenuAndSwitch) {
    // Declared before the services because the callback captures it by reference and reads its
    // counters. It is null until make_unique returns, so the callback must not run while the
    // window is being built.
    std::unique_ptr<Fenetre> fenetre;
    QStringList appels;
    Window1::Services s;
    // Notes the write counters as they stand at the time of the call, which shows whether the old
    // profile's settings were stored before the new ones are applied.
    s.AffectePreferences = [&](bool lancement) {
        appels << QStringLiteral("%1 (list settings written %2, preferences written %3)")
                      .arg(lancement ? "launch" : "switch")
                      .arg(fenetre->reglages.ecrituresListe)
                      .arg(fenetre->reglages.ecritures);
    };
    fenetre = std::make_unique<Fenetre>(s);
    ReglagesEssai& r = fenetre->reglages;
    // Lower case on purpose: the profile below is "Maison", and its entry must still be checked.
    r.globales["profil_defaut"] = QStringLiteral("maison");
    // Indexing is enough to create the profile, with default contents.
    r.profils["Bureau"];
    r.profils["Maison"];
    Window1& f = fenetre->f;
    // As the start-up does with a profile: the list takes its setting, which a switch stores back.
    f.InitialiseLBListe();
    f.show();
    // The button's menu as it pops up, then a click on "Bureau".
    QStringList entrees;
    // Queued before the click because the click does not return until the menu closes; the timer
    // fires while the menu is open.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* bureau = nullptr;
        for (QAction* a : menu->actions()) {
            // Text, enabled, checked: "Maison 1 1" is an enabled entry with a check mark, and
            // "Select a profile: 0 0" is a disabled heading.
            entrees << QStringLiteral("%1 %2 %3").arg(a->text()).arg(a->isEnabled()).arg(a->isChecked());
            if (a->text() == u"Bureau")
                bureau = a;
        }
        if (!bureau) {
            // Without this the menu would stay open and the click that opened it would not return,
            // hanging the test instead of failing it.
            menu->close();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(bureau).center());
    });
    QTest::mouseClick(f.PBSelectionProfil(), Qt::LeftButton);
    // Letter case ignored for the check mark.
    EXPECT_EQ(entrees, (QStringList{"Select a profile: 0 0", "Bureau 1 0", "Maison 1 1"}));
    EXPECT_EQ(f.PBSelectionProfil()->text(), QStringLiteral("Bureau"));
    EXPECT_EQ(r.globales.value(QStringLiteral("profil_defaut")).toString(), QStringLiteral("Bureau"));
    // One call, made for a switch and not for a launch, after both the list settings and the
    // preferences had been written once.
    EXPECT_EQ(appels, (QStringList{"switch (list settings written 1, preferences written 1)"}));
}

TEST(QuickSearch, FieldMenuSortedByLabelWithOneCheck) {
    Fenetre fenetre;
    Window1& f = fenetre.f;
    // The caller owns the menu it gets, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(f.MenuChampsRecherche());
    QStringList libelles;
    int coches = 0;
    for (QAction* a : menu->actions()) {
        libelles << a->text();
        coches += a->isChecked();
    }
    EXPECT_EQ(libelles, (QStringList{"Actors", "Audio", "Comments", "Countries", "Directors", "Edition",
                                     "Features", "Genre", "Languages", "Medias", "Original title",
                                     "Reference", "Subtitles", "Synopsis", "Title", "Year"}));
    EXPECT_EQ(coches, 1);
    // Index 14 in the sorted list above is "Title", the field searched by default here.
    EXPECT_TRUE(menu->actions()[14]->isChecked());
    f.ChoisirChampRecherche(QStringLiteral("Genre"));
    EXPECT_EQ(f.EFRechercheListe()->placeholderText(), QStringLiteral("Search by Genre"));
}

// In both languages every menu of the bar, and every entry of each menu, has a letter of its own in its
// menu: Alt and a menu's letter open it, and an entry's letter then picks it. Alt alone puts the keyboard on
// the bar, whose first menu then shows the focus ring.
TEST(MenuBar, ChaqueMenuEtChaqueEntreeOntLeurLettreDansLesDeuxLangues) {
    // The bar's ring is the program's style's, as in the program.
    const PolitiquesApplication politiques;
    for (const char* langue : {"en", "fr"}) {
        SCOPED_TRACE(langue);
        testsupport::ForcedLanguage forcee(QString::fromLatin1(langue));
        // Built after the language is forced, so that its captions are in that language.
        Fenetre fenetre;
        Window1& f = fenetre.f;
        QStringList ouvertes;
        fenetre.fenetres.Enregistrer(Fenetres::kPreferences, [&](HotePrincipal&, DemandeFenetre&) {
            ouvertes << Fenetres::kPreferences;
        });
        f.Event_EnableMenuItems();
        const std::function<void(const QString&, const QList<QAction*>&)> verifier =
            [&](const QString& menu, const QList<QAction*>& actions) {
                // Local to one call, so a letter may serve again in another menu but not twice in
                // the same one.
                QHash<QChar, QString> lettres;
                for (const QAction* a : actions) {
                    if (a->isSeparator())
                        continue;
                    const QChar l = Mnemoniques::Lettre(a->text());
                    EXPECT_FALSE(l.isNull())
                        << menu.toStdString() << ": no letter in " << a->text().toStdString();
                    // Exactly one marker: a doubled ampersand stands for a literal one and is
                    // taken off. "A && &B" gives 3 - 2 = 1 and passes; "&A &B" gives 2 and fails.
                    EXPECT_EQ(a->text().count(u'&') - 2 * a->text().count(QStringLiteral("&&")), 1)
                        << a->text().toStdString();
                    // An entry with no letter has already been reported above, so it is not
                    // reported again as a duplicate.
                    EXPECT_FALSE(!l.isNull() && lettres.contains(l))
                        << menu.toStdString() << ": " << a->text().toStdString() << " and "
                        << lettres.value(l).toStdString();
                    lettres.insert(l, a->text());
                    if (a->menu())
                        verifier(a->text(), a->menu()->actions());
                }
            };
        verifier(QStringLiteral("the bar"), f.menuBar()->actions());

        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.LBListe()->setFocus(Qt::TabFocusReason);
        // Alt and the File menu's letter, then the letter of Preferences.
        QAction* fichier = f.ItemMenu(QStringLiteral("FileMenu"));
        const QChar lettreMenu = Mnemoniques::Lettre(fichier->text());
        // The cast works because Qt's key codes for A to Z equal the codes of the capital letters,
        // so it relies on Lettre giving a capital.
        QTest::keyClick(f.LBListe(), Qt::Key(lettreMenu.unicode()), Qt::AltModifier);
        ASSERT_EQ(QApplication::activePopupWidget(), fichier->menu());
        const QChar lettre = Mnemoniques::Lettre(f.ItemMenu(QStringLiteral("FilePreferences"))->text());
        QTest::keyClick(fichier->menu(), Qt::Key(lettre.unicode()));
        EXPECT_FALSE(QApplication::activePopupWidget());
        EXPECT_EQ(ouvertes, QStringList{Fenetres::kPreferences});

        // Alt alone: the first menu is picked and shows it.
        f.LBListe()->setFocus(Qt::TabFocusReason);
        QMenuBar* barre = f.menuBar();
        // Taken while the list has the focus, as the reference for the bar without a ring.
        const QImage avant = barre->grab().toImage();
        // Qt activates the bar when Alt is released with no other key pressed in between, so press
        // and release are sent separately.
        QTest::keyPress(f.LBListe(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(f.LBListe(), Qt::Key_Alt);
        EXPECT_EQ(barre->activeAction(), fichier);
        EXPECT_TRUE(barre->hasFocus());
        const QRect place = barre->actionGeometry(fichier);
        // The threshold is half the entry's perimeter: for 40 by 20 pixels it is 60, while a full
        // ring one pixel thick would cover 116.
        EXPECT_GE(testsupport::PixelsNets(barre->grab().toImage().copy(place), avant.copy(place)),
                  place.width() + place.height());
        // Leaves the bar's keyboard mode before the window closes and the next language begins.
        QTest::keyClick(barre, Qt::Key_Escape);
        f.close();
    }
}

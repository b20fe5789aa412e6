/*
 * Opens the WPrefs3 window for real and checks what it shows, what OK and Cancel keep, and how it
 * answers the keyboard, fonts, palettes and languages. Most tests get their window from
 * Fenetre::ouvrir, whose services record errors, trashed paths, opened addresses and apply or
 * rebuild calls in the fixture; the tests that need alerts build the window themselves. The
 * preferences live in state shared through MPref2 and MPrefsListe, so a test first sets its
 * values, writes them out where the file matters, and only then opens the window. Results are read
 * back from the controls, from that shared state or from the bytes of the two files.
 */
#include "FixturePreferences.h"

#include "controls/gui/AjustementTexte.h"
#include "controls/gui/PolitiquesApplication.h"
#include "controls/gui/mrtRoundedMessage.h"
#include "core/Apparence.h"
#include "core/TexteMenu.h"
#include "core/gui/EchelleFormulaires.h"
#include "preferences/TextesPreferences.h"
#include "preferences/gui/WPrefs3.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/DisquePlein.h"
#include "support/Molette.h"
#include "support/PoliceAppliquee.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

// The service callbacks made here capture the fixture, so a window must be destroyed before it;
// holding each window in a local of the test body ensures that. The error and trash lists and the
// file helpers come from the base class.
class Fenetre : public FixturePreferences {
protected:
    // Page 0 opens the complete window, with every page button usable; another number opens the
    // window for that page alone. The caller owns the window.
    std::unique_ptr<WPrefs3> ouvrir(int page) {
        WPrefs3::Services s;
        // Title and detail are joined by a bar so that one string comparison covers both, as the
        // full-disk test does. The numeric code is dropped.
        s.session.rapport = [this](qint64, const QString& titre, const QString& detail) {
            erreurs_ << titre + u'|' + detail;
        };
        // Stands in for the trash by deleting the file for good. The path is recorded before the
        // deletion, so it is listed even when the removal fails and the window is told false.
        s.session.versCorbeille = [this](const QString& chemin) {
            corbeille_ << chemin;
            return QFile::remove(chemin);
        };
        // Applying the preferences and rebuilding the list are counted apart, because OK calls one
        // or the other according to the page the window was opened on.
        s.appliquer = [this] { ++applications_; };
        s.reconstruireListe = [this] { ++reconstructions_; };
        s.ouvrirAdresse = [this](const QUrl& u) { adresses_ << u.toString(); };
        return std::make_unique<WPrefs3>(page, std::move(s));
    }
    // The buttons in the order of the bar, which is not the order of the page numbers: the pages
    // run 0, 1, 3, 4, 5, 2. The arrow key tests depend on this order.
    static QList<QAction*> boutons(const WPrefs3& w) {
        return {w.TBProfil, w.TBGeneral, w.TBScriptsInternet, w.TBJaquette, w.TBSite, w.TBReglageListe};
    }
    int applications_ = 0;
    int reconstructions_ = 0;
    QStringList adresses_;
};

} // namespace

// Opens a new window for each page and checks its size, its buttons and its first focus before
// anything is shown or pressed.
TEST_F(Fenetre, OuvertureSurChaquePage) {
    struct Cas {
        int page;
        // Height of the content alone, without the page bar above it.
        int hauteur;
        const char* bouton;
        const char* focus; // "" : the frame leaves the focus alone
    };
    // The General page is 310 high when opened alone but 260 when reached through the bar of the
    // complete window, as LaBarreChangeDePageEtDeHauteur expects.
    const Cas cas[] = {
        {0, 535, "TBProfils", "LBProfils"},          {1, 310, "TBGeneral", ""},
        {2, 535, "TBReglageListe", "LBListeChamps"}, {3, 535, "TBScriptsInternet", "LBScripts"},
        {4, 390, "TBJaquette", "LBTemplate"},        {5, 390, "TBSite", "LBSiteTemplate"},
    };
    for (const Cas& c : cas) {
        // The loop goes on after a failed expectation, so the page number is added to each failure
        // message.
        SCOPED_TRACE(c.page);
        auto w = ouvrir(c.page);
        EXPECT_EQ(w->PPPrefs()->currentIndex(), c.page);
        EXPECT_EQ(w->HauteurContenu(), c.hauteur);
        EXPECT_EQ(w->height(), w->TBPrefs1()->height() + c.hauteur);
        // The page buttons are whole: the bar is as tall as its buttons ask.
        EXPECT_GE(w->TBPrefs1()->height(), w->TBPrefs1()->sizeHint().height());
        // The bottom strip follows the bottom edge.
        EXPECT_EQ(w->Separator1()->y(), c.hauteur - 55);
        // For a content of 535 the button lies at 495 and the line above it at 480; for 310 they
        // lie at 270 and 255.
        EXPECT_EQ(w->PBOK()->y(), c.hauteur - 40);
        QStringList ordre;
        for (QAction* a : w->TBPrefs1()->actions()) {
            ordre << a->objectName();
            // Just the opened page's button is pressed; the others must be up.
            EXPECT_EQ(a->isChecked(), a->objectName() == QLatin1String(c.bouton))
                << a->objectName().toStdString();
            // With page 0 every button can be used. With any other page only its own button stays
            // enabled, which is what keeps such a window on its page.
            EXPECT_EQ(a->isEnabled(), c.page == 0 || a->objectName() == QLatin1String(c.bouton))
                << a->objectName().toStdString();
        }
        EXPECT_EQ(ordre, (QStringList{"TBProfils", "TBGeneral", "TBScriptsInternet", "TBJaquette", "TBSite",
                                      "TBReglageListe"}));
        // Compares pointers: the window's public action members must be the very actions on the
        // bar, in the same order.
        EXPECT_EQ(boutons(*w), w->TBPrefs1()->actions());
        // The window is not shown here, so isVisible() would be false for every control.
        // isVisibleTo() tells whether the control would appear once its window does.
        EXPECT_FALSE(w->PBAnnuler()->isVisibleTo(w.get()));
        EXPECT_FALSE(w->ProgressBar1()->isVisibleTo(w.get()));
        EXPECT_TRUE(w->PBOK()->isDefault());
        // In a window that is not active, focusWidget() gives the child that would receive the
        // focus. It is null when none was chosen, which becomes an empty name here.
        const QString focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        // Tests the first character: an empty name ends there at once and selects the check that
        // nothing took the focus.
        if (*c.focus)
            EXPECT_EQ(focus, QLatin1String(c.focus));
        else
            EXPECT_TRUE(focus.isEmpty()) << focus.toStdString();
    }
}

// The wheel rolled over the lists of the pages without the focus leaves the default note, the date format,
// the decimal separator and the font sizes as they are; the list the user gave the focus to turns by the
// wheel.
TEST_F(Fenetre, LaMoletteSansFocusLaisseLesListes) {
    // A named object, so that it stays alive until the test ends; an unnamed one would be
    // destroyed on this same line.
    const PolitiquesApplication politiques;
    auto w = ouvrir(0);
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    // Takes the focus away from whatever control got it at opening, so that no list of the loop
    // starts with it.
    w->setFocus();
    for (const char* nom : {"PMNote", "PMFormatDates", "PMSeparateurDecimal", "PMPoliceTailleListe",
                            "PMPoliceListe", "PMTailleListe"}) {
        SCOPED_TRACE(nom);
        auto* liste = w->findChild<QComboBox*>(QLatin1String(nom));
        ASSERT_TRUE(liste);
        // A list with a single entry could not turn, and the check below would then pass without
        // proving anything.
        ASSERT_GT(liste->count(), 1);
        // The first entry leaves room for the wheel to go down. The last part of the test shows
        // that the same notch moves a focused list from 0 to 1, so staying at 0 means the notch
        // was ignored.
        liste->setCurrentIndex(0);
        testsupport::Molette(liste, -1);
        EXPECT_EQ(liste->currentIndex(), 0);
    }
    // This list still stands at index 0 from the loop, so one notch after the click must bring it
    // to exactly 1.
    QComboBox* note = w->PMNote();
    testsupport::CliquerDedans(note);
    ASSERT_TRUE(note->hasFocus());
    testsupport::Molette(note, -1);
    EXPECT_EQ(note->currentIndex(), 1);
}

// Presses the buttons of one window in turn, so each row starts from the page the row before it
// left.
TEST_F(Fenetre, LaBarreChangeDePageEtDeHauteur) {
    auto w = ouvrir(0);
    struct Cas {
        const char* bouton;
        int page;
        int hauteur;
    };
    // The last button comes twice: pressing the button of the page already shown must leave it
    // pressed, keep the page and still clear the status text.
    const Cas cas[] = {{"TBGeneral", 1, 260}, {"TBJaquette", 4, 390},        {"TBReglageListe", 2, 535},
                       {"TBSite", 5, 390},    {"TBScriptsInternet", 3, 535}, {"TBProfils", 0, 535},
                       {"TBProfils", 0, 535}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bouton);
        // Puts a text in the status line so that its removal by the page change can be seen.
        w->STEtat()->setText(QStringLiteral("message"));
        QAction* a = w->TBPrefs1()->Bouton(QString::fromLatin1(c.bouton));
        ASSERT_TRUE(a);
        // Triggering the action takes the same path as a click on its button and needs no visible
        // window.
        a->trigger();
        EXPECT_TRUE(w->STEtat()->text().isEmpty());
        EXPECT_EQ(w->PPPrefs()->currentIndex(), c.page);
        EXPECT_EQ(w->HauteurContenu(), c.hauteur);
        EXPECT_EQ(w->PBOK()->y(), c.hauteur - 40);
        // Pressing one button must release all the others, so the bar never shows two pages as
        // current.
        for (QAction* b : w->TBPrefs1()->actions())
            EXPECT_EQ(b->isChecked(), b == a);
    }
}

// A page button reads its name once: it takes no description from its action's tooltip, which repeats the
// text under its icon, not even once its action changes.
TEST_F(Fenetre, LesBoutonsDesPagesNeRepetentPasLeurNom) {
    auto w = ouvrir(0);
    for (QAction* a : w->TBPrefs1()->actions()) {
        SCOPED_TRACE(a->objectName().toStdString());
        // Each change makes the action signal its button, which then refreshes itself from the
        // action. The second change gives back the first state, so the test leaves the action as
        // it found it.
        a->setEnabled(!a->isEnabled());
        a->setEnabled(!a->isEnabled());
        // The accessible texts belong to the tool button the bar made for the action, not to the
        // action itself.
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w->TBPrefs1()->widgetForAction(a));
        ASSERT_TRUE(i);
        EXPECT_EQ(i->text(QAccessible::Name), a->text());
        EXPECT_EQ(i->text(QAccessible::Description).toStdString(), "");
    }
}

// A control added to the form needs its entry here at the place where it is created, and the
// expected count below must be raised with it.
TEST_F(Fenetre, AccesseursEtClassesDesControles) {
    // Name and class of every control, in the order of creation.
    const std::pair<const char*, const char*> controles[] = {
        {"SeparateurMenu", "QFrame"},
        {"TBPrefs1", "TBPrefs"},
        {"PPPrefs", "QStackedWidget"},
        {"CBVerifierVersion", "QCheckBox"},
        {"TabPanel1", "QTabWidget"},
        {"GroupBox8", "QGroupBox"},
        {"StaticText14", "QLabel"},
        {"EFSupport", "mrtTextField"},
        {"StaticText15", "QLabel"},
        {"PMNote", "QComboBox"},
        {"StaticText141", "QLabel"},
        {"STsur10", "QLabel"},
        {"PBZone", "PBSelectionZone"},
        {"GroupBox6", "QGroupBox"},
        {"StaticText9", "QLabel"},
        {"PMThemes", "QComboBox"},
        {"CBConfirmerSuppression", "QCheckBox"},
        {"CBAfficherFilmsSortis", "QCheckBox"},
        {"PagePanel1", "QStackedWidget"},
        {"GroupBox3", "QGroupBox"},
        {"StaticText2", "QLabel"},
        {"EFDBHote", "mrtTextField"},
        {"StaticText3", "QLabel"},
        {"EFDBPort", "mrtTextField"},
        {"StaticText4", "QLabel"},
        {"EFDBDatabaseName", "mrtTextField"},
        {"StaticText5", "QLabel"},
        {"EFDBUserName", "mrtTextField"},
        {"StaticText6", "QLabel"},
        {"EFDBPassword", "mrtTextField"},
        {"StaticText7", "QLabel"},
        {"EFDBPrefix", "mrtTextField"},
        {"GroupBox2", "QGroupBox"},
        {"StaticText1", "QLabel"},
        {"PBTesterConnexion", "QPushButton"},
        {"PBCreerTables", "QPushButton"},
        {"mrtRoundedMessageError", "mrtRoundedMessage"},
        {"GroupBox4", "QGroupBox"},
        {"STVerifierChemin", "QLabel"},
        {"PBVoirLeDossier", "QPushButton"},
        {"PBVerifierChemin", "QPushButton"},
        {"EFCheminBase", "mrtRoundedMessage"},
        {"GroupBox24", "QGroupBox"},
        {"STSauvegardeDateProfil", "QLabel"},
        {"Label6", "QLabel"},
        {"PBSauvegarderBase", "QPushButton"},
        {"PBRestaurerBase", "QPushButton"},
        {"STEmplacementInvisible", "QLabel"},
        {"GroupBox5", "QGroupBox"},
        {"StaticText8", "QLabel"},
        {"STMessageLargeur", "QLabel"},
        {"CBRechercheInternetAuto", "QCheckBox"},
        {"PBSiteRecherche", "QPushButton"},
        {"PBTailleMaxAffiches", "QPushButton"},
        {"GroupBox17", "QGroupBox"},
        {"StaticText40", "QLabel"},
        {"EFMonnaie", "mrtTextField"},
        {"StaticText39", "QLabel"},
        {"StaticText38", "QLabel"},
        {"PMFormatDates", "QComboBox"},
        {"PMSeparateurDecimal", "QComboBox"},
        {"GroupBox19", "QGroupBox"},
        {"CBTrierSansLesArticles", "QCheckBox"},
        {"CBAfficherLesArticlesALaFin", "QCheckBox"},
        {"RBTitreArticleMode1", "QRadioButton"},
        {"RBTitreArticleMode2", "QRadioButton"},
        {"STAfficher", "QLabel"},
        {"GroupBox20", "QGroupBox"},
        {"Label12", "QLabel"},
        {"CBAfficherInfosSupport", "QCheckBox"},
        {"CBAfficherLangue", "QCheckBox"},
        {"CBAfficherSousTitres", "QCheckBox"},
        {"CBAfficherAudio", "QCheckBox"},
        {"CBAfficherEntree", "QCheckBox"},
        {"CBAfficherSortie", "QCheckBox"},
        {"Label14", "QLabel"},
        {"PMPoliceTailleListe", "QComboBox"},
        {"GroupBox1", "QGroupBox"},
        {"RBLocalSQL", "QRadioButton"},
        {"RBMySQL", "QRadioButton"},
        {"STEmplacement", "QLabel"},
        {"GroupBox25", "QGroupBox"},
        {"PBModifierReglages", "QPushButton"},
        {"GroupBox26", "QGroupBox"},
        {"Label7", "QLabel"},
        {"Label10", "QLabel"},
        {"StaticText26", "QLabel"},
        {"PMPubTailleAffiches", "QComboBox"},
        {"StaticText25", "QLabel"},
        {"PMPubListeDefaut", "PBRechercheLibrairie"},
        {"PBPubThemesSite", "QPushButton"},
        {"STPubURLSite", "QLabel"},
        {"STSitePublication", "QLabel"},
        {"StaticText35", "QLabel"},
        {"GroupBox15", "QGroupBox"},
        {"LBTemplate", "QTableWidget"},
        {"PBRenommer", "QPushButton"},
        {"PBSupprimer", "QPushButton"},
        {"StaticText36", "QLabel"},
        {"GroupBox16", "QGroupBox"},
        {"LBSiteTemplate", "QTableWidget"},
        {"PBSiteRenommer", "QPushButton"},
        {"BBSiteSupprimer", "QPushButton"},
        {"PBSiteEditer", "QPushButton"},
        {"StaticText37", "QLabel"},
        {"LBListeChamps", "ListeChamps"},
        {"StaticText42", "QLabel"},
        {"PMPoliceListe", "QComboBox"},
        {"PMTailleListe", "QComboBox"},
        {"StaticText43", "QLabel"},
        {"CBNoteGraphique", "QCheckBox"},
        {"LBListeReglages", "QTableWidget"},
        {"LBProfils", "QTableWidget"},
        {"CBVerifierVersionScripts", "QCheckBox"},
        {"GroupBox21", "QGroupBox"},
        {"CBDVDfr", "QCheckBox"},
        {"CBMovieCovers", "QCheckBox"},
        {"CBActiverTMDB", "QCheckBox"},
        {"LBTMDB", "QTableWidget"},
        {"STCleTMDb", "QLabel"},
        {"EFCleTMDb", "mrtTextField"},
        {"Label1", "QLabel"},
        {"Label2", "QLabel"},
        {"GroupBox22", "QGroupBox"},
        {"LBScripts", "QTableWidget"},
        {"BBMiseAJourListe", "QPushButton"},
        {"BBToutDecocher", "QPushButton"},
        {"PBToutCocher", "QPushButton"},
        {"GroupBox23", "QGroupBox"},
        {"Label4", "QLabel"},
        {"PMFrequenceSauvegarde", "QComboBox"},
        {"Label3", "QLabel"},
        {"CBSauvegardeAuto", "QCheckBox"},
        {"Label5", "QLabel"},
        {"STSauvegardeDate", "QLabel"},
        {"GroupBox18", "QGroupBox"},
        {"CBAfficherFenetreMaximisee", "QCheckBox"},
        {"Label13", "QLabel"},
        {"PMLangueApp", "QComboBox"},
        {"Label11", "QLabel"},
        {"SCOrientation", "ControleSegments"},
        {"CProfile", "BarreListe"},
        {"PBRemoveProfile", "QPushButton"},
        {"PBAddProfile", "QPushButton"},
        {"PBDupliquer", "QPushButton"},
        {"CReglagesListe", "BarreListe"},
        {"PBRemoveReglage", "QPushButton"},
        {"PBAddReglage", "QPushButton"},
        {"STUUIDLabel", "QLabel"},
        {"STUUIDValue", "QLabel"},
        {"PBOK", "QPushButton"},
        {"PBAnnuler", "QPushButton"},
        {"Separator1", "QFrame"},
        {"ProgressBar1", "QProgressBar"},
        {"STEtat", "QLabel"},
    };
    auto w = ouvrir(0);
    QStringList noms;
    for (const auto& [nom, classe] : controles) {
        SCOPED_TRACE(nom);
        noms << QString::fromLatin1(nom);
        // The search covers the whole tree under the window, so a size of 1 also proves that no
        // other widget bears the same name.
        const auto trouves = w->findChildren<QWidget*>(QString::fromLatin1(nom));
        ASSERT_EQ(trouves.size(), 1);
        // inherits() also accepts a derived class, so a control may be specialised without
        // changing the table, as long as it still is what the table says.
        EXPECT_TRUE(trouves[0]->inherits(classe)) << trouves[0]->metaObject()->className();
    }
    // A fixed count, so that an entry lost from both the table and the form is still noticed.
    EXPECT_EQ(noms.size(), 155);
    // The form's own list must match in order as well as in content.
    EXPECT_EQ(w->NomsControles(), noms);
    // Accessors return the control the form made, typed as its class, every time.
    EXPECT_EQ(w->EFCheminBase(), w->findChild<mrtRoundedMessage*>(QStringLiteral("EFCheminBase")));
    // findChild() gives null for a missing control, so two nulls would compare equal. Ruling that
    // out first makes the comparison below meaningful.
    ASSERT_NE(w->PMPubListeDefaut(), nullptr);
    EXPECT_EQ(w->PMPubListeDefaut(), w->findChild<PBRechercheLibrairie*>(QStringLiteral("PMPubListeDefaut")));
    ASSERT_NE(w->BBSiteSupprimer(), nullptr);
    EXPECT_EQ(w->BBSiteSupprimer(), w->findChild<QPushButton*>(QStringLiteral("BBSiteSupprimer")));
    // Found by its type alone, which shows that the accessor and the type search agree.
    EXPECT_EQ(w->TBPrefs1(), w->findChild<TBPrefs*>());
}

// Checks a sample of places, then properties set by the form or by loading the preferences.
TEST_F(Fenetre, LeFormulairePlaceEtDecritSesControles) {
    auto w = ouvrir(0);
    // Needed so that isVisible() means something: once the window is shown, only controls that are
    // hidden themselves or lie under a hidden parent answer false.
    w->show();
    // Places are given in the content's coordinates, whatever the parent.
    struct Cas {
        // Each place is a left, a top, a width and a height. The pages start at 1 and are 479
        // high, so they end at 480, where the separator of a 535 high content lies.
        const char* nom;
        QRect place;
    };
    const Cas cas[] = {{"PPPrefs", {0, 1, 830, 479}},        {"LBProfils", {0, 0, 200, 459}},
                       {"PBDupliquer", {90, 458, 110, 20}},  {"EFDBPassword", {630, 173, 143, 22}},
                       {"StaticText1", {558, 283, 241, 40}}, {"PBOK", {730, 495, 80, 20}}};
    QWidget* contenu = w->findChild<QWidget*>(QStringLiteral("contenu"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget* x = w->findChild<QWidget*>(QString::fromLatin1(c.nom));
        // The controls lie in nested groups and pages, so the position is carried up to the
        // content widget before it is compared; the size needs no conversion.
        EXPECT_EQ(QRect(x->mapTo(contenu, QPoint()), x->size()), c.place);
    }
    EXPECT_EQ(w->EFDBPassword()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->PMNote()->count(), 11);
    EXPECT_EQ(w->PMNote()->currentText(), QStringLiteral("10"));
    EXPECT_EQ(w->PMTailleListe()->itemText(9), QStringLiteral("18"));
    EXPECT_EQ(w->PMPoliceListe()->count(), 5);
    EXPECT_EQ(w->SCOrientation()->NombreSegments(), 2);
    // The default setting is shown: its "Vertical" layout.
    EXPECT_EQ(w->SCOrientation()->Selection(), 1);
    EXPECT_FALSE(w->STEmplacementInvisible()->isVisible());
    // This menu is hidden but still filled, and PageGenerale relies on the stored language
    // surviving OK although the user cannot see the choice.
    EXPECT_FALSE(w->PMLangueApp()->isVisibleTo(w.get()));
    EXPECT_EQ(w->PMLangueApp()->count(), 6);
    EXPECT_FALSE(w->GroupBox1()->isEnabled());
    EXPECT_EQ(w->LBTMDB()->rowCount(), 11);
    EXPECT_EQ(w->LBScripts()->horizontalHeaderItem(5)->text(), QStringLiteral("URL"));
}

// Both side lists begin with a heading row, so real entries start at row 1.
TEST_F(Fenetre, ChargementDesListesLaterales) {
    auto w = ouvrir(0);
    QTableWidget* profils = w->LBProfils();
    // The heading and the fixture's two profiles, Bureau and Maison, make three rows.
    ASSERT_EQ(profils->rowCount(), 3);
    EXPECT_EQ(profils->item(0, 0)->text(), QStringLiteral("PROFILES"));
    // The heading's visible text follows the language, while the key kept beside it stays the
    // same. Code that looks for the heading must go by the key.
    EXPECT_EQ(profils->item(0, 0)->data(Qt::UserRole).toString(), QStringLiteral("PROFILS"));
    // Row 2 is Maison: the profile in use is selected, not simply the first one.
    EXPECT_EQ(profils->currentRow(), 2);
    EXPECT_EQ(w->dernierProfil, QStringLiteral("Maison"));
    // Enabled with two profiles; SansProfilLaFenetreCreeDefaultQuAnnulerRetire shows it disabled
    // when only one is left.
    EXPECT_TRUE(w->PBRemoveProfile()->isEnabled());
    // SQLite profile: its page of the Database tab.
    EXPECT_EQ(w->PagePanel1()->currentIndex(), 1);

    QTableWidget* reglages = w->LBListeReglages();
    // Again a heading and two entries, Default and Compact.
    ASSERT_EQ(reglages->rowCount(), 3);
    EXPECT_EQ(reglages->item(0, 0)->text(), QStringLiteral("SETTINGS"));
    // The row is read back from the selection, so the check does not depend on where the list
    // places this setting.
    EXPECT_EQ(reglages->item(reglages->currentRow(), 0)->text(), QStringLiteral("Default"));
    EXPECT_EQ(w->dernierReglageColonne, QStringLiteral("Default"));
    EXPECT_TRUE(w->PBRemoveReglage()->isEnabled());
    EXPECT_EQ(w->listeColonnes.size(), 33);
}

// Opening the window and pressing OK must be a round trip that loses nothing, so the two files are
// compared byte for byte.
TEST_F(Fenetre, OKSansChangementReecritLesDeuxFichiersAIdentique) {
    // The two values that a new profile leaves empty and that the page shows as its first choice.
    for (const QString& profil : MPref2::PreferencesGetProfilList()) {
        // Set in each profile beforehand, so that OK finds nothing left to fill in and any
        // difference in the file is a true change.
        MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/modele_reglage_jaquette"),
                                          QStringLiteral("Default"), profil);
        MPref2::PreferencesSetProfilValue(QStringLiteral("publication/taille_affiches"),
                                          QStringLiteral("150"), profil);
    }
    // Widths that fit the setting's two columns: storing the page keeps them.
    MPrefsListe::PrefsListeSetSettingValue(QStringLiteral("largeurs_colonnes"), QStringLiteral("20,150,80"),
                                           QStringLiteral("Default"));
    // The values above are in memory only until this write. The reference bytes must be read after
    // it and before the window opens.
    ecrireFichiers();
    const QByteArray preferences = contenu(cheminPreferences());
    const QByteArray liste = contenu(cheminListe());
    auto w = ouvrir(0);
    w->PBOK()->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // OK applies the preferences exactly once, even when nothing was changed.
    EXPECT_EQ(applications_, 1);
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
    EXPECT_EQ(contenu(cheminPreferences()), preferences);
    EXPECT_EQ(contenu(cheminListe()), liste);
}

// A window opened for one page stores only what that page owns, so which files are written and
// which service is called depend on the opening page.
TEST_F(Fenetre, CeQueOKEnregistreSelonLaPageOuverte) {
    struct Cas {
        int page;
        bool preferencesEcrites;
        bool listeEcrite;
        int applications;
        int reconstructions;
    };
    // The complete window writes both files and applies once. Page 2 writes only the list file and
    // asks for a rebuild, page 3 writes only the preferences and calls neither service, and pages
    // 1, 4 and 5 write nothing.
    const Cas cas[] = {{0, true, true, 1, 0},   {2, false, true, 0, 1},  {3, true, false, 0, 0},
                       {1, false, false, 0, 0}, {4, false, false, 0, 0}, {5, false, false, 0, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.page);
        // Brings both files to a known state before they are deleted. Finding one of them after OK
        // then proves that OK wrote it, and for the pages that write nothing it also proves that
        // opening did not.
        ecrireFichiers();
        QFile::remove(cheminPreferences() + ".ok");
        QFile::remove(cheminPreferences());
        QFile::remove(cheminListe());
        // All rows run in the same fixture, so the counts of the row before must be cleared.
        applications_ = reconstructions_ = 0;
        auto w = ouvrir(c.page);
        // The General page is stored only by a complete OK.
        w->CBVerifierVersion()->setChecked(false);
        w->PBOK()->click();
        EXPECT_EQ(QFile::exists(cheminPreferences()), c.preferencesEcrites);
        EXPECT_EQ(QFile::exists(cheminListe()), c.listeEcrite);
        EXPECT_EQ(applications_, c.applications);
        EXPECT_EQ(reconstructions_, c.reconstructions);
        // The box was unticked in every row, but the change reaches memory only for page 0; for
        // the five other pages the value must still be true.
        EXPECT_EQ(MPref2::PreferencesGetGlobalValue(QStringLiteral("verifier_version")).toBool(),
                  c.page != 0);
        // The preferences outlive the window, so the false stored by the page 0 row is taken back
        // before the next row opens its own.
        MPref2::PreferencesSetGlobalValue(QStringLiteral("verifier_version"), true);
    }
}

// Cancel must undo more than the controls: deletions already made in memory have to come back as
// well.
TEST_F(Fenetre, AnnulerReprendCeQueLaFenetreAChange) {
    // Read before the window opens, to show at the end that neither opening nor cancelling wrote
    // to the files.
    const QByteArray preferences = contenu(cheminPreferences());
    const QByteArray liste = contenu(cheminListe());
    auto w = ouvrir(0);
    // Changes made in memory by the pages while the window is open.
    MPref2::PreferencesSetGlobalValue(QStringLiteral("scripts_internet/DVDfr"), false);
    // A whole profile is removed, so putting back single values would not be enough. The list
    // compared below also requires it to return to its old place before Maison.
    MPref2::PreferencesDeleteProfil(QStringLiteral("Bureau"));
    MPrefsListe::PrefsListeDeleteSetting(QStringLiteral("Compact"));
    // Changed only on the page. Unlike the deletions above it never reaches memory, and Cancel
    // must not store it on the way out.
    w->CBSauvegardeAuto()->setChecked(false);
    QTest::keyClick(w.get(), Qt::Key_Escape); // the window's cancel key
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_TRUE(MPref2::PreferencesGetGlobalValue(QStringLiteral("scripts_internet/DVDfr")).toBool());
    EXPECT_TRUE(MPref2::PreferencesGetGlobalValue(QStringLiteral("sauvegarde_auto")).toBool());
    // Both profiles are back in their first order.
    EXPECT_EQ(MPref2::PreferencesGetProfilList(), (QStringList{"Bureau", "Maison"}));
    EXPECT_TRUE(MPrefsListe::PrefsListeSettingExists(QStringLiteral("Compact")));
    EXPECT_EQ(contenu(cheminPreferences()), preferences);
    EXPECT_EQ(contenu(cheminListe()), liste);
    EXPECT_EQ(applications_, 0);
}

// Follows the automatic profile from its creation at opening to its removal, with its database
// file, by Cancel.
TEST_F(Fenetre, SansProfilLaFenetreCreeDefaultQuAnnulerRetire) {
    for (const QString& p : MPref2::PreferencesGetProfilList())
        MPref2::PreferencesDeleteProfil(p);
    // The window consults the file when it opens, as FichierIllisibleOKNeLeRemplacePas shows, so
    // the empty list must be on disk too.
    ASSERT_TRUE(MPref2::PreferencesWrite());
    auto w = ouvrir(0);
    // The heading plus the one profile just created.
    ASSERT_EQ(w->LBProfils()->rowCount(), 2);
    EXPECT_EQ(w->LBProfils()->item(1, 0)->text(), QStringLiteral("Default"));
    EXPECT_EQ(w->LBProfils()->currentRow(), 1);
    // The last profile cannot be removed.
    EXPECT_FALSE(w->PBRemoveProfile()->isEnabled());
    // The path must be read now: after Cancel the profile is gone, and its database path with it.
    const QString base =
        MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename"), QStringLiteral("Default"))
            .toString();
    // Creating the profile also made its database file, which is what Cancel has to clear away.
    ASSERT_TRUE(QFile::exists(base));
    w->PBAnnuler_Action();
    // Exactly one file went to the trash, the one made for the new profile.
    EXPECT_EQ(corbeille_, QStringList{base});
    EXPECT_TRUE(MPref2::PreferencesGetProfilList().isEmpty());
}

// When the file cannot be read at opening, OK must not replace it with what memory holds.
TEST_F(Fenetre, FichierIllisibleOKNeLeRemplacePas) {
    {
        // The inner block closes the file, so the broken content is fully on disk before the
        // window reads it.
        QFile f(cheminPreferences());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<abime");
    }
    auto w = ouvrir(0);
    // Opening the window is enough to report the unreadable file.
    EXPECT_FALSE(erreurs_.isEmpty());
    // The profiles in use are shown; no lone "Default" is made.
    EXPECT_EQ(w->LBProfils()->rowCount(), 3);
    // Drops the error reported at opening, so that the count at the end covers OK alone.
    erreurs_.clear();
    w->PBOK()->click();
    EXPECT_EQ(contenu(cheminPreferences()), QByteArray("<abime"));
    EXPECT_EQ(applications_, 0);
    // The window did not close as accepted. A dialog that was never accepted reports Rejected, so
    // this also holds while it is still open.
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_EQ(erreurs_.size(), 1);
}

// OK when the preferences cannot be written: the error is shown, the window stays open and the
// file keeps its bytes.
TEST_F(Fenetre, OKSurUnDisquePleinMontreLErreurEtGardeLaFenetre) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    // The preference folder moves to the small disk before anything is written, so the path read
    // below leads there.
    MPref2::Etat().dossiers.preference = disque.Dossier();
    // The order matters: a complete file is written while there is still room, its bytes are
    // noted, and only then is the disk filled.
    ecrireFichiers();
    const QByteArray avant = contenu(cheminPreferences());
    // With an empty reference, a file emptied by the failed write would pass as unchanged.
    ASSERT_FALSE(avant.isEmpty());
    disque.Remplir();
    erreurs_.clear();
    auto w = ouvrir(0);
    w->PBOK()->click();
    EXPECT_EQ(contenu(cheminPreferences()), avant);
    EXPECT_EQ(applications_, 0);
    EXPECT_NE(w->result(), QDialog::Accepted);
    // The list was cleared before the window opened, so a single error means that opening was
    // silent and OK reported once.
    ASSERT_EQ(erreurs_.size(), 1);
    // Only the start is compared: title, message and native path are fixed, and further text may
    // follow them.
    EXPECT_TRUE(erreurs_[0].startsWith(QStringLiteral("Error writing file|Unable to save preferences.\n") +
                                       QDir::toNativeSeparators(cheminPreferences())))
        << erreurs_[0].toStdString();
}

// Each row goes from stored values to what the page shows, then through OK and back to what is
// stored.
TEST_F(Fenetre, PageGenerale) {
    struct Cas {
        // The second row stores 45, which the menu does not offer. The page then shows 7, and OK
        // stores that 7.
        QVariant frequence;
        bool sauvegardeAuto;
        const char* derniere;
        const char* formatDates;
        const char* frequenceAffichee;
        // The date is shown in the profile's own format: the same stored moment reads 20/11/2023
        // in the second row and 2023-11-20 in the third. The all-zero date of the first row reads
        // Never.
        const char* derniereAffichee;
    };
    const Cas cas[] = {
        {qint64(30), true, "0000-00-00 00:00:00", "JJ/MM/AAAA", "30", "Never"},
        {qint64(45), false, "2023-11-20 08:15:00", "JJ/MM/AAAA", "7", "20/11/2023 08:15:00"},
        {qint64(360), true, "2023-11-20 08:15:00", "AAAA-MM-JJ", "360", "2023-11-20 08:15:00"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.frequenceAffichee);
        MPref2::PreferencesSetGlobalValue(QStringLiteral("sauvegarde_frequence"), c.frequence);
        MPref2::PreferencesSetGlobalValue(QStringLiteral("sauvegarde_auto"), c.sauvegardeAuto);
        MPref2::PreferencesSetGlobalValue(QStringLiteral("derniere_sauvegarde"),
                                          QString::fromLatin1(c.derniere));
        MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/format_dates"),
                                          QString::fromLatin1(c.formatDates), QStringLiteral("Maison"));
        // Set to a value other than the interface's language, to show that OK keeps it although
        // its menu is hidden.
        MPref2::PreferencesSetGlobalValue(QStringLiteral("langue_app"), QStringLiteral("de"));
        ASSERT_TRUE(MPref2::PreferencesWrite());
        auto w = ouvrir(0);
        EXPECT_EQ(w->PMFrequenceSauvegarde()->currentText(), QLatin1String(c.frequenceAffichee));
        EXPECT_EQ(w->STSauvegardeDate()->text(), QLatin1String(c.derniereAffichee));
        EXPECT_EQ(w->CBSauvegardeAuto()->isChecked(), c.sauvegardeAuto);
        // The frequency can be chosen only while automatic backup is ticked, both at opening and
        // after the box is changed by hand.
        EXPECT_EQ(w->PMFrequenceSauvegarde()->isEnabled(), c.sauvegardeAuto);
        w->CBSauvegardeAuto()->setChecked(!c.sauvegardeAuto);
        EXPECT_EQ(w->PMFrequenceSauvegarde()->isEnabled(), !c.sauvegardeAuto);
        // Nothing is stored before OK.
        EXPECT_EQ(MPref2::PreferencesGetGlobalValue(QStringLiteral("sauvegarde_auto")).toBool(),
                  c.sauvegardeAuto);
        w->PBOK()->click();
        // Compared with the frequency shown, not the one first stored: 30 and 360 stay, and 45 has
        // become 7.
        EXPECT_EQ(MPref2::PreferencesGetGlobalValue(QStringLiteral("sauvegarde_frequence")).toLongLong(),
                  QByteArray(c.frequenceAffichee).toLongLong());
        EXPECT_EQ(MPref2::PreferencesGetGlobalValue(QStringLiteral("sauvegarde_auto")).toBool(),
                  !c.sauvegardeAuto);
        EXPECT_EQ(MPref2::PreferencesGetGlobalValue(QStringLiteral("langue_app")).toString(),
                  QStringLiteral("de"));
        // The text shown is only a formatted view. OK must not write it back over the stored date.
        EXPECT_EQ(MPref2::PreferencesGetGlobalValue(QStringLiteral("derniere_sauvegarde")).toString(),
                  QLatin1String(c.derniere));
    }
}

// Checks the relative order inside each chain; a chain need not begin or end where its page does.
TEST_F(Fenetre, OrdreDuClavier) {
    auto w = ouvrir(0);
    const QStringList chaines[] = {
        {"EFDBHote", "EFDBUserName", "EFDBPort", "EFDBPassword", "EFDBDatabaseName", "EFDBPrefix"},
        {"EFSupport", "PMNote", "PBZone"},
        {"CBVerifierVersion", "CBVerifierVersionScripts", "PMFrequenceSauvegarde", "CBSauvegardeAuto",
         "CBAfficherFenetreMaximisee"},
        // The layout switch by its selected segment.
        {"LBListeChamps", "PMPoliceListe", "PMTailleListe", "CBNoteGraphique", "LBListeReglages",
         "SCOrientation", "PBRemoveReglage", "PBAddReglage"},
        {"CBDVDfr", "CBMovieCovers", "CBActiverTMDB", "EFCleTMDb", "LBTMDB", "LBScripts", "BBMiseAJourListe",
         "BBToutDecocher", "PBToutCocher"},
        {"LBSiteTemplate", "PBSiteRenommer", "BBSiteSupprimer", "PBSiteEditer"},
    };
    for (const QStringList& chaine : chaines) {
        SCOPED_TRACE(chaine.first().toStdString());
        // Each next control of the chain that takes the focus is the next of the list.
        QWidget* x = w->findChild<QWidget*>(chaine.first());
        for (qsizetype i = 1; i < chaine.size(); ++i) {
            // The chain also runs through labels, frames and inner parts. Hidden or disabled
            // controls are not passed over here, so the pages that are not shown can be checked
            // without opening them.
            x = x->nextInFocusChain();
            // As Tab goes: a control that hands its focus to another is passed over.
            while (x && (!(x->focusPolicy() & Qt::TabFocus) || x->focusProxy()))
                x = x->nextInFocusChain();
            // Stops the test with a clear failure if the walk ran out of widgets, before the name
            // is read.
            ASSERT_TRUE(x);
            // A segment of a switch is named by its switch.
            EXPECT_EQ(x->objectName().isEmpty() ? x->parentWidget()->objectName() : x->objectName(),
                      chaine[i]);
        }
    }
}

// The published site's address on the Publishing tab is a link the keyboard reaches after the website
// group, framed while it has the focus, and that Space or Return opens in the browser.
TEST_F(Fenetre, LAdresseDuSitePublieSOuvreAuClavier) {
    const QString adresse = QStringLiteral("https://films.example.org/site");
    MPref2::PreferencesSetProfilValue(QStringLiteral("publication/url_site_publication"), adresse,
                                      QStringLiteral("Maison"));
    // Writes the address out before the window opens and reads its values.
    ecrireFichiers();
    auto w = ouvrir(0);
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    QTableWidget* profils = w->LBProfils();
    // The profile is found by its name, so the test does not depend on its row.
    const QList<QTableWidgetItem*> maison = profils->findItems(QStringLiteral("Maison"), Qt::MatchExactly);
    ASSERT_EQ(maison.size(), 1);
    // A table receives its mouse events on its viewport, and the item's rectangle is given in the
    // viewport's coordinates.
    QTest::mouseClick(profils->viewport(), Qt::LeftButton, {},
                      profils->visualItemRect(maison.first()).center());
    QTabBar* onglets = w->TabPanel1()->tabBar();
    // Tab 3 is the Publishing tab, confirmed by the next check before the link is read.
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(3).center());
    ASSERT_EQ(w->TabPanel1()->currentIndex(), 3);
    QLabel* lien = w->STPubURLSite();
    ASSERT_EQ(lien->text(), adresse);
    // Stops on the control just before the link, so that the single Tab that follows proves the
    // two are neighbours.
    ASSERT_TRUE(testsupport::AllerParTab(QStringLiteral("PMPubTailleAffiches")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), lien)
        << testsupport::NomControle(QApplication::focusWidget()).toStdString();
    EXPECT_EQ(lien->frameShape(), QFrame::Box);
    // Each key must open the address once: the list holds one address after Space and two after
    // Return.
    QTest::keyClick(lien, Qt::Key_Space);
    EXPECT_EQ(adresses_, QStringList{adresse});
    QTest::keyClick(lien, Qt::Key_Return);
    EXPECT_EQ(adresses_, (QStringList{adresse, adresse}));
    // OK is the window's default button, so a Return that the link let through would have closed
    // the window.
    EXPECT_TRUE(w->isVisible());
    // Moves the focus away, and the frame must go with it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(lien->frameShape(), QFrame::NoFrame);
}

// The profile's tabs from the keyboard: the arrows go along the tab bar past the Default tab, the focus left
// on the bar; the Default tab chosen by the mouse puts the focus in its support field, its text selected.
TEST_F(Fenetre, LesFlechesPassentLOngletDesValeursParDefaut) {
    auto w = ouvrir(0);
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    QTabBar* onglets = w->TabPanel1()->tabBar();
    // The focus must not start on the tab bar, or the checks after the click would not show that
    // the click moved it.
    ASSERT_NE(QApplication::focusWidget(), onglets);
    // The mouse case comes first: the same tab that takes the focus into its field here must not
    // do so when the arrows pass over it.
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
    ASSERT_EQ(w->TabPanel1()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->EFSupport());
    EXPECT_EQ(w->EFSupport()->selectedText(), w->EFSupport()->text());
    // Back to the first tab, so that three presses of Right go through 1, 2 and 3.
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(0).center());
    // Bounded, so that a bar the Tab key cannot reach ends in a failure instead of an endless
    // loop.
    for (int i = 0; i < 100 && QApplication::focusWidget() != onglets; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), onglets);
    for (const int attendu : {1, 2, 3}) {
        QTest::keyClick(onglets, Qt::Key_Right);
        EXPECT_EQ(w->TabPanel1()->currentIndex(), attendu);
        // Had tab 1 taken the focus into its field, the following arrow would have gone to that
        // field and never reached tab 2.
        EXPECT_EQ(QApplication::focusWidget(), onglets)
            << testsupport::NomControle(QApplication::focusWidget()).toStdString();
    }
}

// The page bar from the keyboard: Tab reaches it on the pressed button; the arrows move along the buttons,
// showing their pages, with the focus left on the bar; Ctrl+PageDown and Ctrl+PageUp go to the next and the
// previous page, round the ends. Tab goes round every page reached so and back to the bar.
TEST_F(Fenetre, LaBarreDesPagesSeMeneAuClavier) {
    // The whole sequence uses one window, and both tables below continue from the page the row
    // before them left.
    auto w = ouvrir(0);
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    ASSERT_TRUE(testsupport::AllerParTab(QStringLiteral("TBProfils")));
    struct Cas {
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        int page;
        const char* bouton;
    };
    // In bar order the pages are 0, 1, 3, 4, 5, 2. The arrows stop at both ends: Left on page 0
    // and Right on page 2 change nothing. Ctrl with the page keys wraps round: PageDown goes from
    // 2 to 0, then PageUp from 0 back to 2.
    const Cas cas[] = {
        {Qt::Key_Left, {}, 0, "TBProfils"}, // the first button stays
        {Qt::Key_Right, {}, 1, "TBGeneral"},
        {Qt::Key_Down, {}, 3, "TBScriptsInternet"},
        {Qt::Key_Right, {}, 4, "TBJaquette"},
        {Qt::Key_Right, {}, 5, "TBSite"},
        {Qt::Key_Right, {}, 2, "TBReglageListe"},
        {Qt::Key_Right, {}, 2, "TBReglageListe"}, // and the last
        {Qt::Key_Up, {}, 5, "TBSite"},
        {Qt::Key_PageDown, Qt::ControlModifier, 2, "TBReglageListe"},
        {Qt::Key_PageDown, Qt::ControlModifier, 0, "TBProfils"},
        {Qt::Key_PageUp, Qt::ControlModifier, 2, "TBReglageListe"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bouton);
        // Sent to whichever widget has the focus, as a real key would be. A row that lost the
        // focus thus also spoils the rows after it.
        QTest::keyClick(QApplication::focusWidget(), c.touche, c.modificateurs);
        EXPECT_EQ(w->PPPrefs()->currentIndex(), c.page);
        EXPECT_EQ(testsupport::NomControle(QApplication::focusWidget()).toStdString(), c.bouton);
        for (QAction* a : w->TBPrefs1()->actions())
            EXPECT_EQ(a->isChecked(), a->objectName() == QLatin1String(c.bouton))
                << a->objectName().toStdString();
        // Run again after each key, because the set of controls that Tab goes through changes with
        // the page. An empty list means no problem was found.
        const QStringList problemes = testsupport::ClavierMalMene(*w);
        EXPECT_TRUE(problemes.isEmpty()) << problemes.join(u"; ").toStdString();
    }

    // From a control of a page, the next page's main list takes the focus, or the page's first control.
    struct Depuis {
        Qt::Key touche;
        int page;
        const char* focus;
    };
    // The first table ended on page 2, so the first PageDown wraps to 0, the next ones go to 1, 3
    // and 4, and PageUp returns to 3. An empty name asks only that the focus be somewhere in the
    // new page.
    const Depuis depuis[] = {
        {Qt::Key_PageDown, 0, ""},          {Qt::Key_PageDown, 1, ""},
        {Qt::Key_PageDown, 3, "LBScripts"}, {Qt::Key_PageDown, 4, "LBTemplate"},
        {Qt::Key_PageUp, 3, "LBScripts"},
    };
    for (const Depuis& d : depuis) {
        SCOPED_TRACE(d.page);
        // Looks up the current page at each call, so the same test serves before the key for the
        // old page and after it for the new one.
        const auto dansLaPage = [&w] {
            return w->PPPrefs()->currentWidget()->isAncestorOf(QApplication::focusWidget());
        };
        // The first row starts on the page bar, so the focus is first brought into the page. Five
        // presses are the limit.
        for (int i = 0; i < 5 && !dansLaPage(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(dansLaPage());
        QTest::keyClick(QApplication::focusWidget(), d.touche, Qt::ControlModifier);
        EXPECT_EQ(w->PPPrefs()->currentIndex(), d.page);
        // The focus must follow into the new page; left on the old, hidden page it would be lost
        // to the user.
        ASSERT_TRUE(dansLaPage()) << testsupport::NomControle(QApplication::focusWidget()).toStdString();
        if (*d.focus) {
            EXPECT_EQ(testsupport::NomControle(QApplication::focusWidget()).toStdString(), d.focus);
        }
    }
}

// A window opened for one page keeps to it: its bar's one button takes the focus, and neither the arrows
// nor Ctrl+PageDown leave the page.
TEST_F(Fenetre, OuverteSurUnePageLaBarreYReste) {
    // Page 2 is the last one of the bar, so both going back and wrapping forward are tried from
    // it.
    auto w = ouvrir(2);
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    ASSERT_TRUE(testsupport::AllerParTab(QStringLiteral("TBReglageListe")));
    for (const Qt::Key touche : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        // The other buttons are disabled in such a window, so the arrows find nothing to move to
        // and the focus must stay put.
        QTest::keyClick(QApplication::focusWidget(), touche);
        EXPECT_EQ(w->PPPrefs()->currentIndex(), 2);
        EXPECT_EQ(testsupport::NomControle(QApplication::focusWidget()).toStdString(), "TBReglageListe");
    }
    for (const Qt::Key touche : {Qt::Key_PageDown, Qt::Key_PageUp}) {
        QTest::keyClick(QApplication::focusWidget(), touche, Qt::ControlModifier);
        EXPECT_EQ(w->PPPrefs()->currentIndex(), 2);
    }
    EXPECT_TRUE(w->TBReglageListe->isChecked());
}

TEST_F(Fenetre, TextesDeLaLangueDuSysteme) {
    // Must come before the window is opened, since the texts are taken as it is built. The
    // language lasts until this object is destroyed.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    auto w = ouvrir(0);
    // Texts of the string tables follow the language; those stored in the form do not. A control's letter
    // mark is not part of its text.
    const std::pair<QString, QString> textes[] = {
        {w->TabPanel1()->tabText(0), QStringLiteral("Base de données")},
        {w->TBGeneral->text(), QString::fromUtf8("Générales")},
        {w->LBProfils()->item(0, 0)->text(), QStringLiteral("PROFILS")},
        {w->STSauvegardeDate()->text(), QStringLiteral("Jamais")},
        {w->CBDVDfr()->text(), QStringLiteral("DVDfr [FR]")},
        {w->RBMySQL()->text(), QStringLiteral("MySQL")},
        {w->LBListeChamps()->horizontalHeaderItem(2)->text(), QStringLiteral("Champs")},
    };
    // The mark is removed only from the text read on the control; the expected texts are written
    // without it.
    for (const auto& [vu, attendu] : textes)
        EXPECT_EQ(Commun::TexteSansMarque(vu), attendu);
}

// The field list's heading reads in the interface's language: no French in the English interface.
TEST_F(Fenetre, LEnteteDeLaListeDesChampsEstEnAnglaisEnAnglais) {
    // No language is forced here: the tests run in English by default, as the headings expected by
    // the other tests show.
    auto w = ouvrir(0);
    EXPECT_EQ(w->LBListeChamps()->horizontalHeaderItem(2)->text(), QStringLiteral("Fields"));
}

TEST_F(Fenetre, ALargerSystemFontLeavesNoCaptionCut) {
    // Saves the font before its constructor changes it and puts it back when the test ends, even
    // after a failed assertion. Declared before the window, it is destroyed after it.
    struct PoliceSysteme {
        QFont avant = QApplication::font();
        explicit PoliceSysteme(int pixels) {
            QFont f = avant;
            f.setPixelSize(pixels);
            QApplication::setFont(f);
        }
        ~PoliceSysteme() { QApplication::setFont(avant); }
    } grande(16);
    auto w = ouvrir(0);
    w->show();
    // Each caption keeps the edge it is anchored to in the form, which grows with the font.
    struct Cas {
        const char* nom;
        int bord; // left edge, or right edge (exclusive) for a right-aligned one
        bool droite;
    };
    const Cas cas[] = {{"CBDVDfr", 54, false},      {"CBMovieCovers", 54, false},
                       {"STUUIDLabel", 210, false}, {"CBActiverTMDB", 222, false},
                       {"StaticText42", 270, true}, {"Label11", 696, true}};
    QWidget* contenu = w->findChild<QWidget*>(QStringLiteral("contenu"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto* x = w->findChild<QWidget*>(QString::fromLatin1(c.nom));
        const QRect place(x->mapTo(contenu, QPoint()), x->size());
        // A control at least as wide as its size hint shows its caption whole.
        EXPECT_GE(x->width(), x->sizeHint().width());
        // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the
        // exclusive edge the table gives. AEchelle carries the design edge to the current font, so
        // a right-aligned caption may grow to the left only.
        EXPECT_EQ(c.droite ? place.right() + 1 : place.left(), AEchelle(c.bord));
    }
    // The value beside the UUID caption starts after it.
    EXPECT_GT(w->STUUIDValue()->x(), w->STUUIDLabel()->geometry().right());
    // The widened box must end before the column on its right begins.
    EXPECT_LT(w->CBDVDfr()->geometry().right(), w->CBActiverTMDB()->x());
    QTableWidget* scripts = w->LBScripts();
    // The first five columns are measured; the sixth, the URL, is left out. A width strictly above
    // the text's leaves some room round it.
    for (int c = 0; c < 5; ++c) {
        const int texte = scripts->horizontalHeader()->fontMetrics().horizontalAdvance(
            scripts->horizontalHeaderItem(c)->text());
        EXPECT_GT(scripts->columnWidth(c), texte) << c;
    }
}

// The lists' columns and rows keep their design sizes at the factor of a font handed while the window shows,
// never below the least their headers give at that font.
TEST_F(Fenetre, ListColumnsAndRowsFollowAFontHandedWhileOpen) {
    // The window is opened at 13 and the font goes to 16 only afterwards, so the sizes must come
    // from the change and not from the opening.
    testsupport::PoliceAppliquee police(13);
    auto w = ouvrir(0);
    w->show();
    police.Changer(16);
    // Widths are those of the design, before scaling.
    const struct {
        QTableWidget* liste;
        int colonne;
        int largeur;
    } cas[] = {
        {w->LBListeChamps(), 0, 30}, {w->LBScripts(), 1, 200}, {w->LBTMDB(), 0, 20}, {w->LBProfils(), 1, 10}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.liste->objectName().toStdString());
        const QHeaderView* colonnes = c.liste->horizontalHeader();
        const QHeaderView* lignes = c.liste->verticalHeader();
        // The change reaches the lists through the event loop, so the width is polled until it
        // fits or the wait runs out. A header never makes a section smaller than its minimum,
        // hence the larger of the two values.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return c.liste->columnWidth(c.colonne) ==
                   std::max(AEchelle(c.largeur), colonnes->minimumSectionSize());
        })) << c.liste->columnWidth(c.colonne);
        // The script list has rows of 17 in the design, the other three 20. The rows are read
        // without waiting, since they must have followed by the time the columns have.
        EXPECT_EQ(lignes->defaultSectionSize(),
                  std::max(AEchelle(c.liste == w->LBScripts() ? 17 : 20), lignes->minimumSectionSize()));
    }
}

TEST_F(Fenetre, ALargerSystemFontLeavesNoMenuEntryCut) {
    // Put back by hand at the end. The inner block destroys the window and ends the forced
    // language before that happens.
    const QFont avant = QApplication::font();
    QFont f = avant;
    f.setPixelSize(16);
    QApplication::setFont(f);
    {
        testsupport::ForcedLanguage fr(QStringLiteral("fr"));
        auto w = ouvrir(0);
        w->show();
        // Takes in the menus of every page, shown or not.
        for (QComboBox* m : w->findChildren<QComboBox*>()) {
            // The widest entry, measured anew.
            m->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            // After the change of policy the size hint covers the longest entry, so a menu at
            // least this wide cuts none.
            EXPECT_LE(m->sizeHint().width(), m->width()) << m->objectName().toStdString();
        }
    }
    QApplication::setFont(avant);
}

// A menu whose letters were fitted to its room (the date formats at 10 points of DejaVu Sans) takes, at a
// font handed while the window shows, the letters it opens with at that font, and back.
TEST_F(Fenetre, MenusFittedAtOneFontFollowAnother) {
    // Declared first and therefore destroyed last: the old font returns after the window and the
    // font helper are gone.
    const struct Retour {
        QFont avant = QApplication::font();
        ~Retour() { QApplication::setFont(avant); }
    } retour;
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    testsupport::PoliceAppliquee police(10);
    // One line for each menu with its name and its letter size to one decimal, so that comparing
    // two lists covers them all and a failure names the menu that differs.
    const auto lettres = [](const WPrefs3& w) {
        QStringList l;
        for (const QComboBox* m : w.findChildren<QComboBox*>())
            l << QStringLiteral("%1 at %2").arg(m->objectName()).arg(m->font().pointSizeF(), 0, 'f', 1);
        return l;
    };
    QStringList a16;
    QStringList a10;
    // The reference sizes come from new windows opened at each font. 16 comes before 10, so the
    // font is at 10 again when the window under test opens below.
    for (const auto& [points, lues] : {std::pair{16, &a16}, std::pair{10, &a10}}) {
        police.Changer(points);
        auto w = ouvrir(0);
        w->show();
        *lues = lettres(*w);
    }
    auto w = ouvrir(0);
    w->show();
    // The property marks a menu whose letters were reduced to fit. Without one the test would only
    // follow plain scaling and miss the case it is for.
    ASSERT_TRUE(w->PMFormatDates()->property(kTailleAvantAjustement).isValid()) << "fitted at 10 points";
    police.Changer(16);
    // The menus adapt after the font change has gone through the event loop, so the comparison
    // waits for them.
    MRT_ATTENDRE_EGAL(lettres(*w), a16);
    police.Changer(10);
    // Going back must give the sizes of a new window, not ones reduced twice.
    MRT_ATTENDRE_EGAL(lettres(*w), a10);
}

TEST_F(Fenetre, FrenchCaptionsAreWholeAndOverlapNothing) {
    // French is forced because its captions fill the room differently from the English ones; it
    // must be set before the window is built.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    auto w = ouvrir(0);
    w->show();
    for (const char* nom : {"CBAfficherFilmsSortis", "CBVerifierVersionScripts", "CBVerifierVersion",
                            "CBConfirmerSuppression", "BBMiseAJourListe"}) {
        SCOPED_TRACE(nom);
        auto* x = w->findChild<QWidget*>(QString::fromLatin1(nom));
        ASSERT_TRUE(x);
        EXPECT_GE(x->width(), x->sizeHint().width());
        // The text ends before the next control on its line.
        const QRect texte(x->pos(), x->sizeHint());
        // Only widgets with the same parent are compared, since their geometries share one
        // coordinate system with the caption's. Those that start to its left are skipped.
        for (const QWidget* voisin : x->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (voisin != x && voisin->x() > x->x()) {
                EXPECT_FALSE(voisin->geometry().intersects(texte)) << voisin->objectName().toStdString();
            }
        }
    }
}

// The TMDb key: typed in its masked field, checked at OK, kept in the credential store, never in the file.
TEST_F(Fenetre, LaCleTMDbEstVerifieeEtGardeeHorsDuFichierAOK) {
    const QString chemin = QStringLiteral("internet/tmdb_api_key");
    struct Cas {
        const char* tape;
        bool refusee;
        const char* gardee;
    };
    // The rows build on each other, as the store keeps the key between windows. The first is
    // accepted with its spaces removed and its letters in lower case. The second is too short and
    // the third ends in a letter that is not hexadecimal, so both are refused and the first key
    // stays. The fourth replaces it.
    const Cas cas[] = {
        {" 00112233445566778899AABBCCDDEEFF ", false, "00112233445566778899aabbccddeeff"},
        {"0011223344", true, "00112233445566778899aabbccddeeff"},
        {"00112233445566778899aabbccddeefg", true, "00112233445566778899aabbccddeeff"},
        {"ffeeddccbbaa99887766554433221100", false, "ffeeddccbbaa99887766554433221100"},
        {"", false, ""},
    };
    // The key must be handled alike by the complete window and by one opened for the script page
    // alone.
    for (int page : {0, 3}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::to_string(page) + " '" + c.tape + "'");
            // Declared before the window that holds a reference to it, and new for each row so
            // that alerts do not add up.
            QStringList alertes;
            WPrefs3::Services s;
            s.alerte = [&alertes](QWidget*, const QString& m) { alertes << m; };
            s.session.rapport = [this](qint64, const QString& titre, const QString&) { erreurs_ << titre; };
            WPrefs3 w(page, std::move(s));
            EXPECT_EQ(w.EFCleTMDb()->echoMode(), QLineEdit::Password);
            // Read before typing: the field must open with the key the row before left in the
            // store.
            const QString avant = secrets_.ReadSecret(QString(), chemin);
            EXPECT_EQ(w.EFCleTMDb()->text(), avant);
            w.EFCleTMDb()->setFocus();
            w.EFCleTMDb()->selectAll();
            // The old key is erased and the new one typed by key events, as a user would do it.
            QTest::keyClick(w.EFCleTMDb(), Qt::Key_Backspace);
            QTest::keyClicks(w.EFCleTMDb(), QString::fromUtf8(c.tape));
            w.PBOK()->click();
            // A refused OK leaves the dialog open, and its result then still has its starting
            // value, Rejected.
            EXPECT_EQ(w.result(), c.refusee ? QDialog::Rejected : QDialog::Accepted);
            EXPECT_EQ(alertes,
                      c.refusee ? QStringList{TextesPreferences::kCleTMDbIncorrecte()} : QStringList());
            if (c.refusee) {
                // Starting from page 0 the window must move to page 3, where the field is, so that
                // the user sees what was refused.
                EXPECT_EQ(w.PPPrefs()->currentIndex(), 3) << "the field is shown";
                // Closes the window that the refusal kept open.
                w.PBAnnuler()->click();
            }
            EXPECT_EQ(secrets_.ReadSecret(QString(), chemin), QString::fromUtf8(c.gardee));
            const QByteArray fichier = contenu(cheminPreferences());
            // Looks for the first eight characters of both accepted keys, so a key written only in
            // part would be found too.
            EXPECT_FALSE(fichier.contains("00112233") || fichier.contains("ffeeddcc"));
        }
    }

    // No keyring: held for the session, and the user is told, with the keyring's reason when it gives one.
    secrets_.refuser = true;
    // From here the store refuses each key. OK must still be accepted, since the key can serve
    // until the program ends.
    const struct {
        const char* raison;
        const char* cle;
    } refus[] = {{"", "00112233445566778899aabbccddeeff"},
                 {"The keyring is locked.", "ffeeddccbbaa99887766554433221100"}};
    for (const auto& r : refus) {
        secrets_.raison = QString::fromUtf8(r.raison);
        QStringList alertes;
        WPrefs3::Services s;
        s.alerte = [&alertes](QWidget*, const QString& m) { alertes << m; };
        WPrefs3 w(3, std::move(s));
        // The field may open with a key from before, so it is emptied first.
        w.EFCleTMDb()->clear();
        QTest::keyClicks(w.EFCleTMDb(), QString::fromLatin1(r.cle));
        w.PBOK()->click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        const QString attendu = secrets_.raison.isEmpty() ? TextesPreferences::kCleTMDbNonConservee()
                                                          : TextesPreferences::kCleTMDbNonConservee() +
                                                                QStringLiteral("\n\n") + secrets_.raison;
        EXPECT_EQ(alertes, QStringList{attendu});
        // The alert may give the reason but must never show the key itself.
        EXPECT_FALSE(alertes.join(u' ').contains(QLatin1String(r.cle)));
    }
}

// On the Database tab, a connection test that failed leaves its red text under the buttons until a creation
// of the database succeeds: that success takes the earlier error away. A failed creation leaves it.
TEST_F(Fenetre, UneCreationReussieEffaceLErreurDuTestPrecedent) {
    // This test works against a real server, whose address and account it types into the form.
    MRT_REQUIRE_MYSQL(serveur);
    // The process number makes the name differ from that of another run going on at the same time.
    // The database must not exist yet, as the first connection test counts on that.
    const QString base = QStringLiteral("prefs_creee_%1").arg(QCoreApplication::applicationPid());
    QStringList alertes;
    WPrefs3::Services s;
    s.alerte = [&alertes](QWidget*, const QString& m) { alertes << m; };
    s.session.rapport = [this](qint64, const QString& titre, const QString& detail) {
        erreurs_ << titre + u'|' + detail;
    };
    // Built here rather than by ouvrir, because the alert that reports a successful creation has
    // to be caught.
    WPrefs3 w(0, std::move(s));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("RBMySQL")), Qt::LeftButton);
    // Fills a field as a user would: click, select all, erase, type. A failed assertion leaves
    // only this helper, not the test.
    const auto taper = [&w](const char* nom, const QString& texte) {
        auto* champ = w.findChild<QLineEdit*>(QLatin1String(nom));
        ASSERT_TRUE(champ) << nom;
        QTest::mouseClick(champ, Qt::LeftButton);
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_Backspace);
        QTest::keyClicks(champ, texte);
    };
    taper("EFDBHote", serveur.host);
    taper("EFDBPort", QString::number(serveur.port));
    taper("EFDBUserName", serveur.user);
    taper("EFDBPassword", serveur.password);
    taper("EFDBDatabaseName", base);
    taper("EFDBPrefix", QStringLiteral("t_"));
    auto* message = w.findChild<mrtRoundedMessage*>(QStringLiteral("mrtRoundedMessageError"));
    ASSERT_TRUE(message);
    auto* tester = w.findChild<QPushButton*>(QStringLiteral("PBTesterConnexion"));
    auto* creer = w.findChild<QPushButton*>(QStringLiteral("PBCreerTables"));
    ASSERT_TRUE(tester && creer);

    QTest::mouseClick(tester, Qt::LeftButton);
    // The server answers that the database is unknown, so the connection itself worked and only
    // the database is missing.
    const QString erreur = message->Text();
    EXPECT_TRUE(erreur.contains(QStringLiteral("Unknown database"))) << erreur.toStdString();
    // A creation that fails (a prefix the tables cannot take) is told apart; the test's text stays.
    taper("EFDBPrefix", QStringLiteral("t`x"));
    QTest::mouseClick(creer, Qt::LeftButton);
    // The failed creation goes through the error service and leaves the message area alone.
    EXPECT_EQ(erreurs_.size(), 1) << erreurs_.join(u'\n').toStdString();
    EXPECT_EQ(message->Text().toStdString(), erreur.toStdString());

    taper("EFDBPrefix", QStringLiteral("t_"));
    QTest::mouseClick(creer, Qt::LeftButton);
    // The list holds this one text, which also shows that the failed creation announced nothing.
    EXPECT_EQ(alertes, QStringList{QStringLiteral("Creation of database '%1' completed").arg(base)});
    EXPECT_TRUE(message->Text().isEmpty()) << message->Text().toStdString();
    QTest::mouseClick(tester, Qt::LeftButton);
    // The same test now succeeds, because the database exists.
    EXPECT_EQ(message->Text().toStdString(), "Connection OK");
    // A success keeps what a success showed.
    QTest::mouseClick(creer, Qt::LeftButton);
    EXPECT_EQ(message->Text().toStdString(), "Connection OK");
}

// The grey captions read in a dark palette, the one the window opens in or one handed while it shows, keep
// their grey in a light one, and keep their colour through a change of font.
TEST_F(Fenetre, LesLegendesGrisesSeLisentDansUnePaletteSombre) {
    // Relative luminance as WCAG defines it: each sRGB channel is made linear, then the three are
    // weighted. Black gives 0 and white 1.
    const auto luminance = [](const QColor& c) {
        const auto canal = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    // Contrast between a caption's own text and background colours. The larger value goes on top,
    // so the order does not matter: white on black gives 1.05 / 0.05 = 21.
    const auto contraste = [&](const QWidget* x) {
        const double a = luminance(x->palette().color(QPalette::Active, x->foregroundRole()));
        const double b = luminance(x->palette().color(QPalette::Active, x->backgroundRole()));
        return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    };
    // The captions and the exact grey each must have in a light palette.
    const struct {
        const char* nom;
        QColor gris;
    } legendes[] = {
        {"StaticText1", QColor(139, 139, 139)},  {"STSauvegardeDateProfil", QColor(136, 136, 136)},
        {"Label6", QColor(136, 136, 136)},       {"STEmplacement", QColor(139, 139, 139)},
        {"StaticText35", QColor(136, 136, 136)}, {"StaticText37", QColor(136, 136, 136)},
        {"Label1", QColor(139, 139, 139)},       {"Label2", QColor(139, 139, 139)},
        {"Label5", QColor(136, 136, 136)},       {"STSauvegardeDate", QColor(136, 136, 136)},
        {"STUUIDLabel", QColor(136, 136, 136)},  {"STUUIDValue", QColor(136, 136, 136)}};
    const QPalette claire = QApplication::palette();
    QPalette sombre = claire;
    sombre.setColor(QPalette::Window, QColor(0x52, 0x52, 0x54));
    sombre.setColor(QPalette::WindowText, Qt::white);
    sombre.setColor(QPalette::Base, QColor(0x3a, 0x3a, 0x3a));
    sombre.setColor(QPalette::Text, Qt::white);
    // Puts the first palette back even when an assertion ends the test early. It is declared
    // before the window and so outlives it.
    struct PaletteRendue {
        QPalette avant;
        ~PaletteRendue() { QApplication::setPalette(avant); }
    } rendue{claire};
    testsupport::PoliceAppliquee police(13);
    // Left empty so that the helper below can refer to it while the window itself is opened only
    // after the dark palette is set.
    std::unique_ptr<WPrefs3> w;
    const auto verifier = [&](const char* etape, bool foncee) {
        SCOPED_TRACE(etape);
        for (const auto& l : legendes) {
            SCOPED_TRACE(l.nom);
            auto* x = w->findChild<QLabel*>(QString::fromLatin1(l.nom));
            ASSERT_TRUE(x);
            // 4.5 is the least contrast WCAG asks for normal text. The grey of 136 on this dark
            // window would reach only about 2.2, so the captions must change colour there, while
            // in a light palette the exact grey is required.
            if (foncee)
                EXPECT_GE(contraste(x), 4.5);
            else
                EXPECT_EQ(x->palette().color(QPalette::Active, QPalette::WindowText), l.gris);
        }
    };
    // Set before the window exists, to check the colours chosen at opening. The later steps check
    // the same window as its palette changes.
    QApplication::setPalette(sombre);
    w = ouvrir(0);
    w->show();
    verifier("ouverte sombre", true);

    QApplication::setPalette(claire);
    // The palette reaches the window at the event loop's next turn.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w->palette().color(QPalette::Window) == claire.color(QPalette::Window); }));
    verifier("claire", false);

    QApplication::setPalette(sombre);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return w->palette().color(QPalette::Window) == QColor(0x52, 0x52, 0x54); }));
    verifier("sombre ensuite", true);

    // A new font makes the window set its controls again, and the colour adapted to the dark
    // palette must survive that.
    police.Changer(16);
    // Lets the pending changes reach the captions before they are read.
    QCoreApplication::processEvents();
    verifier("autre police", true);
}

// The pages' pictures, grey strokes, read on the bar: the design's grey on a light window, a readable one on
// a middle grey (qt6ct's "dusk"), followed as the palette changes while the window is open.
TEST_F(Fenetre, LesImagesDesPagesSeVoientSurLaBarre) {
    auto w = ouvrir(0);
    const QPalette avant = QApplication::palette();
    // Draws the icon anew at each call and keeps only its fully opaque pixels. The softened edges
    // of a stroke are partly transparent, so their colour would not be the one chosen for it.
    const auto traits = [&w] {
        const QImage image = w->TBGeneral->icon().pixmap(QSize(32, 32)).toImage();
        QList<QColor> pleins;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    pleins << QColor(image.pixel(x, y));
        return pleins;
    };
    // Uses the application's own luminance and the same ratio as the caption test.
    const auto contraste = [](const QColor& a, const QColor& b) {
        const double x = Apparence::Luminance(a), y = Apparence::Luminance(b);
        return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
    };
    QPalette claire = avant;
    claire.setColor(QPalette::Window, Qt::white);
    QApplication::setPalette(claire);
    const QList<QColor> dessin = traits();
    // An icon without opaque pixels would let the loops below pass without checking anything.
    ASSERT_FALSE(dessin.isEmpty());
    for (const QColor& c : dessin)
        EXPECT_EQ(c, QColor(0x7A, 0x7A, 0x7A));
    // Window and button get the same grey, so the background is the same whichever of the two the
    // bar takes.
    QPalette grise = avant;
    grise.setColor(QPalette::Window, QColor(0x7F, 0x7F, 0x7F));
    grise.setColor(QPalette::Button, QColor(0x7F, 0x7F, 0x7F));
    QApplication::setPalette(grise);
    // Read straight after the palette change, with no wait: the picture must already suit the new
    // colour when it is drawn.
    const QList<QColor> surGris = traits();
    ASSERT_FALSE(surGris.isEmpty());
    // By the WCAG formula the design's grey would reach only about 1.07 on this background, and
    // even white only about 4.0. The strokes therefore have to go darker, where black would give
    // about 5.2.
    for (const QColor& c : surGris)
        EXPECT_GE(contraste(c, QColor(0x7F, 0x7F, 0x7F)), 4.5) << c.name().toStdString();
    // The palette belongs to the whole application, so the following tests need the first one
    // back.
    QApplication::setPalette(avant);
}

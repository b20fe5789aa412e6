/*
 * Drives the publishing wizard through its real modal loop: a test queues an action on a zero
 * timer, then opens the wizard, which holds the call until the action closes it. The fixture
 * replaces the wizard's services with ones that record alerts, list lines and publishing requests,
 * and that answer the folder question from a field. Once the wizard returns, the tests compare its
 * result, the theme name handed back, the stored preferences and the folders on disk. The action
 * has to be queued before the wizard opens, since nothing after that call runs while it is open.
 * Two tests build the wizard without the modal loop to look at its labels, and another to ask its
 * overwrite question.
 */
#include "../ProfilPublication.h"
#include "support/TestSupport.h"

#include "core/TexteMenu.h"
#include "prefs/MPref2.h"
#include "prefs/MagasinPreferences.h"
#include "publication/GenerationSite.h"
#include "publication/gui/WAssistantPublication.h"
#include "support/PoliceAppliquee.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs `action` on the wizard once it is shown modally (the action must close it, or schedule what does).
void pendant(std::function<void(WAssistantPublication&)> action) {
    // The timer fires only once an event loop runs, so this returns at once and the action runs
    // inside the wizard's own loop. The lambda holds its own copy of `action`, but what that
    // action captures by reference must live until the wizard closes; the tests' locals do,
    // because the opening call blocks their frame.
    QTimer::singleShot(0, [action] {
        // The cast gives null when no modal window is up or when another kind, such as a folder
        // dialog, is on top. The action then waits its turn by queuing itself again, and the event
        // loop keeps running between two tries.
        auto* assistant = qobject_cast<WAssistantPublication*>(QApplication::activeModalWidget());
        if (!assistant || !assistant->isVisible()) {
            pendant(action);
            return;
        }
        action(*assistant);
    });
}

// Runs `action` on the folder dialog once it is shown modally.
void pendantLeDialogue(std::function<void(QFileDialog&)> action) {
    // Same polling as pendant(), for a dialog opened from inside the wizard. Queue it before the
    // click that opens the dialog, because that click does not return until the dialog closes.
    QTimer::singleShot(0, [action] {
        auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogue || !dialogue->isVisible()) {
            pendantLeDialogue(action);
            return;
        }
        action(*dialogue);
    });
}

// Googletest builds a new fixture for each test, so the recorded alerts, lines and count start
// empty every time. Within one test they add up over several runs of the wizard unless the test
// clears them.
class Assistant : public ProfilPublication {
protected:
    void SetUp() override {
        ProfilPublication::SetUp();
        capture_ = std::make_unique<QTemporaryDir>();
    }

    // The callbacks capture this fixture, so a wizard built on the result must not outlive the
    // test. The folder flag is read here, when the services are made, while the folder itself is
    // read later, when the wizard asks for it.
    WAssistantPublication::Services services() {
        WAssistantPublication::Services s;
        s.magasin = &MagasinProgramme();
        // With the flag set, choisirDossier stays empty and the wizard opens its own folder dialog
        // instead of getting an immediate answer.
        if (!dialogueDuSysteme_)
            s.choisirDossier = [this](QWidget*) { return dossierChoisi_; };
        s.alerte = [this](QWidget*, const QString& m) { alertes_ << m; };
        // Type and text are joined so that one comparison checks both: type 3 with "Generating
        // website files" is kept as "3 Generating website files".
        s.ligne = [this](int type, const QString& t) { lignes_ << QString::number(type) + u' ' + t; };
        s.lancerPublication = [this] { ++publications_; };
        return s;
    }

    // `modele` goes both ways: it enters as the theme to show and may come back with another name.
    // The services are made anew at each call, so set the folder flag before calling.
    WAssistantPublication::Resultat lancer(bool depuisPublication, QString& modele,
                                           const QString& profil = QString()) {
        return WAssistantPublication::Lancer(services(), nullptr, depuisPublication, modele, profil);
    }

    std::unique_ptr<QTemporaryDir> capture_;
    // Left empty, it plays a user who gives no folder, which the wizard answers with an alert.
    QString dossierChoisi_;
    bool dialogueDuSysteme_ = false; // the folder asked for in the program's own folder dialog
    QStringList alertes_;
    QStringList lignes_;
    // A count rather than a flag, so that a test can tell one request from two.
    int publications_ = 0;
};

} // namespace

// Each case writes settings, opens the wizard on them, checks the controls and cancels. The cases
// share one fixture and cancelling stores nothing, so settings pile up from case to case: db_type
// is still "sqlite" when the widths are tested. A new case must therefore set every key it relies
// on.
TEST_F(Assistant, LesReglagesDuProfilSeChargentDansLesControles) {
    struct Cas {
        const char* nom;
        std::function<void()> preparer;
        std::function<void(WAssistantPublication&)> verifier;
    };
    // The same profile name is given to the settings and to the wizard, which must load that
    // profile's values.
    const QString b = QStringLiteral("Bureau");
    const Cas cas[] = {
        {"MySQL selects RBMySQL and enables the server fields",
         [&] {
             // This spelling differs from the "mysql" the wizard itself stores, and must select
             // the same button.
             definir("publication/db_type", QStringLiteral("MySQL"), b);
             definir("publication/db_host", QStringLiteral("sql.example.test"), b);
         },
         [](WAssistantPublication& w) {
             EXPECT_TRUE(w.RBMySQL()->isChecked());
             EXPECT_TRUE(w.EFPubDBHost()->isEnabled());
             EXPECT_TRUE(w.EFPubDBPassword()->isEnabled());
         }},
        {"sqlite disables the server fields, which keep their values",
         [&] {
             definir("publication/db_type", QStringLiteral("sqlite"), b);
             definir("publication/db_user", QStringLiteral("db_user"), b);
         },
         [](WAssistantPublication& w) {
             EXPECT_TRUE(w.RBSQLite()->isChecked());
             EXPECT_FALSE(w.EFPubDBUser()->isEnabled());
             EXPECT_FALSE(w.STPubDBHost()->isEnabled());
             EXPECT_EQ(w.EFPubDBUser()->text(), QStringLiteral("db_user"));
             // The database name stays editable with sqlite, unlike the host and the user.
             EXPECT_TRUE(w.EFPubDBDatabasename()->isEnabled());
         }},
        {"width 0 selects 150", [&] { definir("publication/taille_affiches", 0, b); },
         [](WAssistantPublication& w) {
             // A width the list does not offer ends on 150: 0 does here and 160 does below, while
             // 300 is found as it is.
             EXPECT_EQ(w.PMPubTailleAffiches()->currentText(), QStringLiteral("150"));
         }},
        {"width 160 selects 150", [&] { definir("publication/taille_affiches", QStringLiteral("160"), b); },
         [](WAssistantPublication& w) {
             EXPECT_EQ(w.PMPubTailleAffiches()->currentText(), QStringLiteral("150"));
         }},
        {"width 300 selects 300", [&] { definir("publication/taille_affiches", QStringLiteral("300"), b); },
         [](WAssistantPublication& w) {
             EXPECT_EQ(w.PMPubTailleAffiches()->currentText(), QStringLiteral("300"));
         }},
        {"an empty address ticks the web site",
         [&] { definir("publication/url_site_publication", QString(), b); },
         [](WAssistantPublication& w) {
             // No address means the web site is to be made; with an address the box is unticked
             // and the button that configures the site is disabled with it.
             EXPECT_TRUE(w.CBInclureSiteWeb()->isChecked());
             EXPECT_EQ(w.EFPubURLSite()->text(), QString());
         }},
        {"an address leaves it unticked",
         [&] { definir("publication/url_site_publication", QStringLiteral("https://s.example.test/"), b); },
         [](WAssistantPublication& w) {
             EXPECT_FALSE(w.CBInclureSiteWeb()->isChecked());
             EXPECT_FALSE(w.PBConfigurerSite()->isEnabled());
         }},
        {"a protected folder enables its user name and password",
         [&] {
             definir("publication/htaccess", true, b);
             definir("publication/ht_identifiant", QStringLiteral("bob"), b);
             definir("publication/ht_motdepasse", QStringLiteral("mdp"), b);
         },
         [](WAssistantPublication& w) {
             EXPECT_TRUE(w.EFPubHTLogin()->isEnabled());
             EXPECT_TRUE(w.STPubHTPassword()->isEnabled());
             EXPECT_EQ(w.EFPubHTPassword()->text(), QStringLiteral("mdp"));
             // text() returns the real password whatever the field displays, so the masking needs
             // its own check.
             EXPECT_EQ(w.EFPubHTPassword()->echoMode(), QLineEdit::Password);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.preparer();
        // Shows that the queued action ran. Without it, a wizard that came back abandoned before
        // being shown would pass with none of its controls checked.
        bool vu = false;
        pendant([&](WAssistantPublication& w) {
            vu = true;
            EXPECT_EQ(w.PagePanel1()->currentIndex(), 0);
            EXPECT_EQ(w.EFPubCodeAcces()->echoMode(), QLineEdit::Password);
            EXPECT_EQ(w.EFPubDBPassword()->echoMode(), QLineEdit::Password);
            c.verifier(w);
            // Closing comes last, and must come, or the call that opened the wizard would not
            // return.
            w.PBAnnuler()->click();
        });
        QString modele = QStringLiteral("Default");
        EXPECT_TRUE(lancer(false, modele, b).abandon);
        EXPECT_TRUE(vu);
    }
}

TEST_F(Assistant, SuivantEtPrecedentParcourentLesCinqPagesEtChangentLesLegendes) {
    pendant([](WAssistantPublication& w) {
        QPushButton* suivant = w.PBSuivant();
        QPushButton* precedent = w.PBPrecedent();
        // Sums up the wizard in one string: page index, caption of the forward button without its
        // shortcut mark, then P if Back is enabled or - if not. The last page reads "4 Generate
        // files P" and the first "0 Next -".
        const auto etat = [&]() -> QString {
            return QString::number(w.PagePanel1()->currentIndex()) + u' ' +
                   Commun::TexteSansMarque(suivant->text()) + u' ' + (precedent->isEnabled() ? u'P' : u'-');
        };
        QStringList vus{etat()};
        // Four clicks go from page 0 to page 4. A fifth would start the generation instead of
        // changing page.
        for (int i = 0; i < 4; ++i) {
            suivant->click();
            vus << etat();
        }
        for (int i = 0; i < 4; ++i) {
            precedent->click();
            vus << etat();
        }
        EXPECT_EQ(vus, QStringList({"0 Next -", "1 Next P", "2 Next P", "3 Next P", "4 Generate files P",
                                    "3 Next P", "2 Next P", "1 Next P", "0 Next -"}));
        // Only the current page can be reached.
        EXPECT_FALSE(w.EFPubDBHost()->isVisible());
        // The four steps back have returned to page 0, so the address field shows and the host
        // field, on another page, does not.
        EXPECT_TRUE(w.EFPubURLSite()->isVisible());
        w.reject(); // Escape
    });
    QString modele = QStringLiteral("Default");
    EXPECT_TRUE(lancer(false, modele).abandon);
}

// Edits stay in the controls until the generation is asked for, so cancelling leaves the old
// address in place and the access code empty. The wizard is opened here as from the publication,
// the way that can start a publishing run, so a count of 0 means that cancelling prevents it.
TEST_F(Assistant, AnnulerNeStockeRienEtRendLeModele) {
    definir("publication/url_site_publication", QStringLiteral("https://avant.example.test/"));
    pendant([](WAssistantPublication& w) {
        w.EFPubURLSite()->setText(QStringLiteral("https://apres.example.test/"));
        w.EFPubCodeAcces()->setText(QStringLiteral("code"));
        w.PBAnnuler()->click();
    });
    QString modele = QStringLiteral("Bleu");
    const auto r = lancer(true, modele);
    EXPECT_TRUE(r.abandon);
    EXPECT_EQ(modele, QStringLiteral("Bleu"));
    EXPECT_EQ(valeur("publication/url_site_publication").toString(),
              QStringLiteral("https://avant.example.test/"));
    EXPECT_TRUE(valeur("publication/code_acces").toString().isEmpty());
    EXPECT_EQ(publications_, 0);
}

// Pins the order of the last step: the settings are stored first, then the folder is asked for.
// Without a folder the user gets an alert and stays on the last page, but the settings are already
// kept.
TEST_F(Assistant, GenererSansDossierStockeLesReglagesAlerteEtResteSurLaDernierePage) {
    dossierChoisi_.clear();
    bool resteOuvert = false;
    pendant([&](WAssistantPublication& w) {
        w.EFPubURLSite()->setText(QStringLiteral("https://films.example.test/"));
        w.EFPubCodeAcces()->setText(QStringLiteral("code-tres-secret"));
        // The box is ticked before its two fields are filled, because unticking it empties them.
        w.CBPubHTAccess()->click();
        w.EFPubHTLogin()->setText(QStringLiteral("bob"));
        w.EFPubHTPassword()->setText(QStringLiteral("ht-tres-secret"));
        w.EFPubDBPassword()->setText(QStringLiteral("db-tres-secret"));
        w.EFPubDBTableFilm()->setText(QStringLiteral("films"));
        // The first entry of the list is 75, the value expected in the preferences below.
        w.PMPubTailleAffiches()->setCurrentIndex(0);
        // Four clicks reach the last page and the fifth asks for the generation.
        for (int i = 0; i < 5; ++i)
            w.PBSuivant()->click();
        // Read while the wizard is still open; once lancer() has returned, the window is closed
        // and its state proves nothing.
        resteOuvert = w.isVisible() && w.PagePanel1()->currentIndex() == 4 &&
                      Commun::TexteSansMarque(w.PBSuivant()->text()) == QStringLiteral("Generate files");
        w.PBAnnuler()->click();
    });
    QString modele = QStringLiteral("Default");
    EXPECT_TRUE(lancer(false, modele).abandon);
    EXPECT_TRUE(resteOuvert);
    // Comparing the whole list also proves that there was no second alert.
    EXPECT_EQ(alertes_, QStringList{QStringLiteral("You must select a destination folder")});
    // The fourteen settings were stored and written; the later Cancel keeps them.
    EXPECT_EQ(valeur("publication/url_site_publication").toString(),
              QStringLiteral("https://films.example.test/"));
    EXPECT_EQ(valeur("publication/taille_affiches").toString(), QStringLiteral("75"));
    EXPECT_EQ(valeur("publication/db_type").toString(), QStringLiteral("mysql"));
    EXPECT_TRUE(valeur("publication/htaccess").toBool());
    EXPECT_EQ(valeur("publication/ht_identifiant").toString(), QStringLiteral("bob"));
    EXPECT_EQ(valeur("publication/db_table_films").toString(), QStringLiteral("films"));
    EXPECT_FALSE(valeur("publication/force_chmod").toBool());
    const QByteArray fichier = fichierPreferences();
    EXPECT_TRUE(fichier.contains("films.example.test"));
    // The address is readable in the preferences file, which shows that the file was written, but
    // none of the three passwords may be. The access code is read back through secrets_, by
    // profile and key.
    for (const char* secret : {"code-tres-secret", "ht-tres-secret", "db-tres-secret"})
        EXPECT_FALSE(fichier.contains(secret)) << secret;
    EXPECT_EQ(secrets_.ReadSecret(QStringLiteral("Maison"), QStringLiteral("publication/code_acces")),
              QStringLiteral("code-tres-secret"));
    EXPECT_EQ(publications_, 0);
}

// "Generate files" asks for the site's folder in a dialog named after the wizard, its field and its button
// saying what they are for; Escape there leaves the wizard open with its alert.
TEST_F(Assistant, LeDossierDuSiteSeDemandeAuNomDeLAssistant) {
    // Must be set before lancer(), which makes the services from it.
    dialogueDuSysteme_ = true;
    QString titre, legende, bouton;
    pendant([&](WAssistantPublication& w) {
        // Stops on the last page, so that the watcher for the folder dialog is in place before the
        // fifth click opens it.
        for (int i = 0; i < 4; ++i)
            w.PBSuivant()->click();
        pendantLeDialogue([&](QFileDialog& d) {
            titre = d.windowTitle();
            // These object names belong to Qt's own file dialog. If one is not found its string
            // stays empty, and the comparison at the end fails instead of a null pointer being
            // followed.
            if (auto* l = d.findChild<QLabel*>(QStringLiteral("fileNameLabel")))
                legende = l->text();
            if (auto* b = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
                if (QPushButton* ouvrir = b->button(QDialogButtonBox::Open))
                    bouton = ouvrir->text();
            QTest::keyClick(&d, Qt::Key_Escape);
            // The wizard becomes the active modal window again only after the folder dialog has
            // gone, so its cancelling is queued and waits for that.
            pendant([](WAssistantPublication& assistant) { assistant.PBAnnuler()->click(); });
        });
        w.PBSuivant()->click();
    });
    QString modele = QStringLiteral("Default");
    EXPECT_TRUE(lancer(false, modele).abandon);
    EXPECT_EQ(titre, QStringLiteral("Publishing wizard"));
    EXPECT_EQ(Commun::TexteSansMarque(legende), QStringLiteral("Publishing wizard"));
    EXPECT_EQ(Commun::TexteSansMarque(bouton), QStringLiteral("Generate files"));
    EXPECT_EQ(alertes_, QStringList{QStringLiteral("You must select a destination folder")});
}

// Runs the wizard twice on the same folder: first from the publication, with list lines and one
// publishing request, then from the preferences, with a single alert and no request.
TEST_F(Assistant, GenererDansUnDossierFaitLesSousDossiersFermeEtLancePublicationUneFois) {
    QTemporaryDir site;
    dossierChoisi_ = site.path();
    pendant([](WAssistantPublication& w) {
        for (int i = 0; i < 5; ++i)
            w.PBSuivant()->click();
    });
    QString modele = QStringLiteral("Default");
    const auto r = lancer(true, modele);
    EXPECT_FALSE(r.abandon);
    EXPECT_EQ(r.fichiersEcrits, 0);
    EXPECT_EQ(publications_, 1);
    for (const QString& sous : Publication::SousDossiers())
        EXPECT_TRUE(QFileInfo(QDir(site.path()).filePath(sous)).isDir()) << sous.toStdString();
    // The list ends with what was made and what was not: the site's files are not there to write.
    const QString aucunFichier =
        QStringLiteral("No website file was written: the site's pages, styles and REST interface are not "
                       "available, so its folders are empty");
    // One heading, six lines in between and two closing lines make nine, so mid(7) below takes the
    // last two. The size is asserted first because first() needs a list that is not empty.
    ASSERT_EQ(lignes_.size(), 9);
    EXPECT_EQ(lignes_.first(), QStringLiteral("3 Generating website files"));
    EXPECT_EQ(lignes_.mid(7), QStringList({QStringLiteral("3 6 folder(s) created, 0 already there"),
                                           QStringLiteral("4 ") + aucunFichier}));
    EXPECT_TRUE(alertes_.isEmpty());

    // From the preferences: no line, no publishing; the summary comes as an alert.
    lignes_.clear();
    pendant([](WAssistantPublication& w) {
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(w.PBSuivant(), Qt::LeftButton);
    });
    // The folders remain from the first run, so the summary changes from 6 created, 0 already
    // there to 0 created, 6 already there.
    EXPECT_FALSE(lancer(false, modele).abandon);
    EXPECT_TRUE(lignes_.isEmpty());
    EXPECT_EQ(alertes_, QStringList{QStringLiteral("0 folder(s) created, 6 already there\n") + aucunFichier});
    // Still the single request of the first run.
    EXPECT_EQ(publications_, 1);
}

TEST_F(Assistant, LeProtegeDecocheVideLIdentifiantEtLeMotDePasse) {
    definir("publication/htaccess", true);
    definir("publication/ht_identifiant", QStringLiteral("bob"));
    pendant([](WAssistantPublication& w) {
        // The box loads ticked, so this click unticks it. The second click enables the user name
        // again but does not bring "bob" back.
        w.CBPubHTAccess()->click();
        EXPECT_TRUE(w.EFPubHTLogin()->text().isEmpty());
        EXPECT_FALSE(w.EFPubHTLogin()->isEnabled());
        w.CBPubHTAccess()->click();
        EXPECT_TRUE(w.EFPubHTLogin()->text().isEmpty());
        EXPECT_TRUE(w.EFPubHTLogin()->isEnabled());
        w.PBAnnuler()->click();
    });
    QString modele;
    lancer(false, modele);
}

TEST_F(Assistant, LeModeleRenduParLEditeurDeThemeEstAfficheEtRendu) {
    QStringList appels;
    // A local copy of the services receives the theme editor, so this test calls Lancer directly
    // instead of lancer(), which would make its own.
    auto s = services();
    // Stands in for the theme editor: it notes how it was called and returns a theme with another
    // name. "Default avec libre" means the name Default with both flags false.
    s.editerSite = [&](QWidget*, const QString& nom, bool sansGestion, bool verrouille) {
        appels << nom + (sansGestion ? u" sans" : u" avec") + (verrouille ? u" verrouille" : u" libre");
        SiteWebClass t;
        t.NomModele = QStringLiteral("Sans_titre");
        return t;
    };
    QString etiquetteAvant, etiquetteApres;
    pendant([&](WAssistantPublication& w) {
        etiquetteAvant = w.STNomModele()->text();
        EXPECT_TRUE(w.PBConfigurerSite()->isEnabled()); // empty address: the site is included
        w.PBConfigurerSite()->click();
        etiquetteApres = w.STNomModele()->text();
        w.PBAnnuler()->click();
    });
    QString modele = QStringLiteral("Default");
    EXPECT_TRUE(WAssistantPublication::Lancer(s, nullptr, true, modele, QString()).abandon);
    EXPECT_EQ(etiquetteAvant, QStringLiteral("(Current template: Default)"));
    EXPECT_EQ(etiquetteApres, QStringLiteral("(Current template: Sans_titre)"));
    EXPECT_EQ(appels, QStringList{QStringLiteral("Default avec libre")});
    // The new theme name is handed back even though the wizard was cancelled; cancelling undoes
    // the settings, not the choice made in the editor.
    EXPECT_EQ(modele, QStringLiteral("Sans_titre"));
}

TEST_F(Assistant, LaQuestionDEcrasementOffreRemplacerToutRemplacerEtAnnuler) {
    // The question is put directly to a wizard that is shown but not run modally, so the message
    // box is the only modal window to look for.
    WAssistantPublication w(services());
    w.show();
    struct Cas {
        const char* bouton; // "" : Escape
        int attendu;
    };
    // The answers are 0 to replace this file, 1 to replace all and 2 to cancel. Closing the box
    // with Escape must count as cancelling, never as replacing.
    for (const Cas& c : {Cas{"Replace", 0}, Cas{"Replace all", 1}, Cas{"Cancel", 2}, Cas{"", 2}}) {
        QString texte;
        QString defaut;
        QTimer::singleShot(0, [&] {
            std::function<void()> repondre = [&] {
                auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!boite) {
                    QTimer::singleShot(5, repondre);
                    return;
                }
                // Text and default button are read before the answer, which closes the box.
                texte = boite->text();
                defaut = boite->defaultButton() ? boite->defaultButton()->text() : QString();
                if (*c.bouton == 0) {
                    boite->reject();
                    return;
                }
                for (QAbstractButton* b : boite->buttons()) {
                    if (Commun::TexteSansMarque(b->text()) == QLatin1String(c.bouton))
                        b->click();
                }
            };
            repondre();
        });
        EXPECT_EQ(w.ConfirmationEcrasement(QStringLiteral("api.php")), c.attendu) << c.bouton;
        EXPECT_EQ(texte, QStringLiteral("The file 'api.php' already exists. Do you want to replace it?"));
        EXPECT_EQ(defaut, QStringLiteral("Replace"));
    }
}

TEST_F(Assistant, CapturesDesCinqPages) {
    // Pictures of the pages for a look at the form, when a folder is given for them.
    const QString dossier = qEnvironmentVariable("MRT_CAPTURES");
    if (dossier.isEmpty())
        GTEST_SKIP() << "MRT_CAPTURES not set";
    definir("publication/url_site_publication", QString());
    definir("publication/db_type", QStringLiteral("mysql"));
    pendant([dossier](WAssistantPublication& w) {
        for (int i = 0; i < 5; ++i) {
            // Lets the page that has just been shown lay itself out and paint before its picture
            // is taken.
            QApplication::processEvents();
            // File numbers start at 1: index 0 gives assistant_page1.png and index 4 gives
            // assistant_page5.png.
            w.grab().save(QDir(dossier).filePath(QStringLiteral("assistant_page%1.png").arg(i + 1)));
            // No click on the last page, where the button would generate the site.
            if (i < 4)
                w.PBSuivant()->click();
        }
        w.PBAnnuler()->click();
    });
    QString modele = QStringLiteral("Default");
    lancer(false, modele);
}

// What a screen reader relates to each field: the caption before it, the table's name and not the prefix
// shown between them.
TEST_F(Assistant, ChaqueChampSeLitAvecSaLegende) {
    WAssistantPublication w(services());
    const std::pair<const char*, const char*> paires[] = {{"EFPubURLSite", "Publishing URL"},
                                                          {"EFPubCodeAcces", "Access identifier"},
                                                          {"EFPubRepertoireAffiches", "Poster folder"},
                                                          {"PMPubTailleAffiches", "Maximum size of posters"},
                                                          {"EFPubHTLogin", "Username"},
                                                          {"EFPubHTPassword", "Password"},
                                                          {"EFPubDBHost", "Host name"},
                                                          {"EFPubDBUser", "Username"},
                                                          {"EFPubDBPassword", "Password"},
                                                          {"EFPubDBDatabasename", "Database name"},
                                                          {"EFPubDBTableFilm", "Movie table name"}};
    for (const auto& [champ, legende] : paires) {
        QAccessibleInterface* i =
            QAccessible::queryAccessibleInterface(w.Controle(QString::fromLatin1(champ)));
        // Asserted rather than expected, since the pointer is used just below.
        ASSERT_TRUE(i) << champ;
        // Exactly one label may be tied to each field. For the table name, a second relation to
        // the prefix label would make the size 2 and fail here.
        const auto etiquettes = i->relations(QAccessible::Label);
        ASSERT_EQ(etiquettes.size(), 1) << champ;
        EXPECT_EQ(etiquettes.first().first->text(QAccessible::Name), QString::fromUtf8(legende)) << champ;
    }
}

// From the keyboard, Space on Next and on Back takes the focus into the step it shows, to its first control,
// as Qt's own wizard does; the step reads as a page named by its heading, which a screen reader says as the
// focus enters it.
TEST_F(Assistant, SuivantEtPrecedentAuClavierEntrentDansLEtapeNommeeParSonTitre) {
    pendant([](WAssistantPublication& w) {
        // The checks stop at the first failure; the wizard is left in every case.
        [&w] {
            const std::pair<int, const char*> titres[] = {{0, "Address of the publication web server"},
                                                          {1, "Posters management"}};
            for (const auto& [i, titre] : titres) {
                QAccessibleInterface* page = QAccessible::queryAccessibleInterface(w.PagePanel1()->widget(i));
                ASSERT_TRUE(page);
                EXPECT_EQ(page->role(), QAccessible::PageTab);
                EXPECT_EQ(page->text(QAccessible::Name).toStdString(), titre);
            }
            // Keyboard focus exists only in an active window, so the test waits for that before
            // sending keys.
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            ASSERT_TRUE(QApplication::focusWidget());
            const struct {
                QPushButton* bouton;
                int page;
                const char* focus;
            } pas[] = {{w.PBSuivant(), 1, "EFPubRepertoireAffiches"},
                       {w.PBSuivant(), 2, "CBPubHTAccess"},
                       {w.PBPrecedent(), 1, "EFPubRepertoireAffiches"}};
            for (const auto& p : pas) {
                SCOPED_TRACE(p.page);
                // Tabs from wherever the focus is until it reaches the button. The limit of 30
                // keeps a button that Tab cannot reach from looping forever; the assertion after
                // the loop then reports it.
                for (int i = 0; i < 30 && QApplication::focusWidget() != p.bouton; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), p.bouton);
                QTest::keyClick(p.bouton, Qt::Key_Space);
                EXPECT_EQ(w.PagePanel1()->currentIndex(), p.page);
                ASSERT_TRUE(QApplication::focusWidget());
                EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), p.focus);
            }
        }();
        // Outside the inner lambda, because a failed ASSERT returns from that lambda only. If the
        // wizard stayed open, lancer() would never return.
        w.reject(); // Escape
    });
    QString modele = QStringLiteral("Default");
    EXPECT_TRUE(lancer(false, modele).abandon);
}

// At 14 and 16 points, in English and in French, each caption of each step stands clear of the window's edge,
// its text whole: a caption whose text is wider than its place does not grow onto the edge.
TEST_F(Assistant, LesLegendesDesEtapesRestentLoinDuBordEnGrand) {
    for (const char* langue : {"en", "fr"}) {
        // The language and then the font are in place before the wizard is built, and as locals
        // they are destroyed after it.
        testsupport::ForcedLanguage forcee(QString::fromLatin1(langue));
        for (const qreal points : {14.0, 16.0}) {
            SCOPED_TRACE(std::string(langue) + ' ' + std::to_string(int(points)));
            testsupport::PoliceAppliquee police(points);
            WAssistantPublication w(services());
            w.show();
            // Five steps need four clicks, the first page being shown already, so the generation
            // is never started.
            for (int etape = 0; etape < 5; ++etape) {
                if (etape > 0)
                    QTest::mouseClick(w.PBSuivant(), Qt::LeftButton);
                QApplication::processEvents();
                for (const QLabel* l : w.findChildren<QLabel*>()) {
                    // The search returns the labels of all the pages, and visibility keeps those
                    // of the current one. Wrapped labels are left out, as a single-line width says
                    // nothing about them.
                    if (!l->isVisible() || l->wordWrap() || l->text().isEmpty())
                        continue;
                    const QWidget* page = l->parentWidget();
                    const QRect r = l->geometry();
                    // Leaves three pixels free on each side: contents running from 0 to 399 allow
                    // a label from 3 to 396.
                    const QRect dedans = page->contentsRect().adjusted(3, 0, -3, 0);
                    EXPECT_TRUE(r.left() >= dedans.left() && r.right() <= dedans.right())
                        << "step " << etape + 1 << ": " << l->objectName().toStdString() << " at " << r.left()
                        << ".." << r.right() << " in " << page->width();
                    // The shortcut mark is taken out before measuring, because it is not drawn as
                    // a character of the caption.
                    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(Commun::TexteSansMarque(l->text())),
                              r.width())
                        << "step " << etape + 1 << ": " << l->objectName().toStdString() << " is cut";
                }
            }
        }
    }
}

// A theme whose file and header picture do not read is said with the site's summary; the site is made with
// the built-in settings and logo.
TEST_F(Assistant, UnThemeIllisibleEstDitALaGeneration) {
    const QString dossierTheme = QDir(MagasinProgramme().DossierThemes()).filePath(QStringLiteral("Bleu"));
    ASSERT_TRUE(QDir().mkpath(dossierTheme));
    // The theme file gets an element that is never closed and the picture gets plain text, so both
    // exist but neither can be read. Each QFile closes at the end of its turn, which puts the
    // bytes on disk before the wizard runs.
    for (const auto& [fichier, contenu] :
         {std::pair{SiteWebClass::FichierModele(dossierTheme, QStringLiteral("Bleu")),
                    QByteArray("<SiteWeb>")},
          std::pair{SiteWebClass::FichierImage(dossierTheme), QByteArray("pas une image")}}) {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(contenu), contenu.size());
    }
    QTemporaryDir site;
    dossierChoisi_ = site.path();
    pendant([](WAssistantPublication& w) {
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(w.PBSuivant(), Qt::LeftButton);
    });
    QString modele = QStringLiteral("Bleu");
    EXPECT_FALSE(lancer(false, modele).abandon);
    // Everything comes in one alert, a line for each message: theme file, picture, then the folder
    // count. The first two are compared by their beginning only, since the reason after the colon
    // depends on the reader.
    ASSERT_EQ(alertes_.size(), 1);
    const QStringList lignes = alertes_.first().split(u'\n');
    ASSERT_GE(lignes.size(), 3) << alertes_.first().toStdString();
    EXPECT_TRUE(lignes[0].startsWith(QStringLiteral("The theme file 'Bleu.xml' could not be read: ")))
        << lignes[0].toStdString();
    EXPECT_TRUE(lignes[1].startsWith(QStringLiteral("The picture file top.png cannot be read: ")))
        << lignes[1].toStdString();
    EXPECT_EQ(lignes[2], QStringLiteral("6 folder(s) created, 0 already there"));
}

// A profile saved while the program ran in French names the built-in theme "Défaut": in English, the site is
// made with the built-in theme without a word about a theme file, and the wizard gives back its name here.
TEST_F(Assistant, LeThemeIntegreNommeDansUneAutreLangueEstLeThemeIntegre) {
    QTemporaryDir site;
    dossierChoisi_ = site.path();
    pendant([](WAssistantPublication& w) {
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(w.PBSuivant(), Qt::LeftButton);
    });
    QString modele = QStringLiteral("Défaut");
    EXPECT_FALSE(lancer(false, modele).abandon);
    ASSERT_EQ(alertes_.size(), 1);
    // The folder count has to open the alert; a complaint about the theme file would come before
    // it, as with an unreadable theme.
    EXPECT_TRUE(alertes_.first().startsWith(QStringLiteral("6 folder(s) created, 0 already there\n")))
        << alertes_.first().toStdString();
    // The name is changed in the caller's variable, so what goes in as "Défaut" comes back as
    // "Default".
    EXPECT_EQ(modele.toStdString(), "Default");
}

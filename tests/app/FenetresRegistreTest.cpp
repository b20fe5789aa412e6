// Every window of the registry, opened through the main window as the program opens it, is left by its own
// Close or Cancel button and by Escape; the main window answers afterwards. On the way, every push button
// and radio button of each window is checked to be connected to something.
#include "RegistreEssai.h"

#include "core/TexteMenu.h"
#include "db/lsDB.h"
#include "detailview/gui/VueDetail.h"
#include "editor/DemandesEditeur.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "mainwindow/lsPublication.h"
#include "scripts/VerificationScripts.h"
#include "scripts/gui/WGestionScripts.h"
#include "smartfolder/DemandeRechercheAvancee.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolBar>
#include <QWebEnginePage>

using namespace registre;

namespace {

class FenetresDuRegistre : public RegistreEssai<::testing::TestWithParam<const char*>> {
protected:
    QString Langue() const override { return QString::fromLatin1(GetParam()); }
};

// The loans window, its loans page gone round with a loan ticked: Tab goes from the list through OK,
// Cancel, the return date, Print and the other buttons back to the list; History, pressed from the
// keyboard, shows the history with its rows, which Tab goes round too.
void pretsAuClavier(QWidget& w) {
    const auto tour = [] { return testsupport::TourParTab().join(u", ").toStdString(); };
    EXPECT_EQ(tour(), "LBemprunts, PBValider, PBAnnuler, EFDateRetour, PBImprimer, PBHistorique, PBDecocher, "
                      "PBCocher, LBemprunts");
    ASSERT_TRUE(testsupport::AllerParTab(QStringLiteral("PBHistorique")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    auto* retour = w.findChild<QPushButton*>(QStringLiteral("PBRetour"));
    ASSERT_TRUE(retour);
    MRT_ATTENDRE_VRAI(retour->isVisible() && retour->isEnabled());
    auto* historique = w.findChild<QAbstractItemView*>(QStringLiteral("LBHistorique"));
    ASSERT_TRUE(historique && historique->model());
    EXPECT_GT(historique->model()->rowCount(), 0);
    const QStringList problemes = testsupport::ClavierMalMene(w);
    EXPECT_TRUE(problemes.isEmpty()) << "history: " << problemes.join(u"; ").toStdString();
    ASSERT_TRUE(testsupport::AllerParTab(QStringLiteral("LBHistorique")));
    EXPECT_EQ(tour(), "LBHistorique, PBAnnuler1, PBRetour, LBHistorique");
}

// What is wrong with the keyboard on the steps of the wizard `assistant` from the one after the step that
// shows to its last, reached by Next; `aChaqueEtape` runs on each after the check.
QStringList etapesAuClavier(QWidget& assistant, const std::function<void()>& aChaqueEtape = {}) {
    QStringList problemes;
    auto* etapes = assistant.findChild<QStackedWidget*>(QStringLiteral("PagePanel1"));
    if (!etapes)
        return {QStringLiteral("no steps")};
    while (etapes->currentIndex() < etapes->count() - 1) {
        const int etape = etapes->currentIndex() + 1;
        cliquer(assistant, QStringLiteral("PBSuivant"));
        if (etapes->currentIndex() != etape)
            return problemes << QStringLiteral("step %1 does not go on").arg(etape);
        for (const QString& p : testsupport::ClavierMalMeneDansLesPages(assistant))
            problemes << QStringLiteral("step %1: %2").arg(etape + 1).arg(p);
        if (aChaqueEtape)
            aChaqueEtape();
    }
    return problemes;
}

// The publishing wizard from the keyboard, step by step to its last, its pages on each; on its site step,
// with the site included, the website settings it opens.
void assistantAuClavier(QWidget& assistant) {
    auto* etapes = assistant.findChild<QStackedWidget*>(QStringLiteral("PagePanel1"));
    auto* configurer = assistant.findChild<QPushButton*>(QStringLiteral("PBConfigurerSite"));
    ASSERT_TRUE(etapes && configurer);
    bool site = false;
    const QStringList problemes = etapesAuClavier(assistant, [&] {
        if (!configurer->isVisible())
            return;
        site = true;
        auto* inclure = assistant.findChild<QCheckBox*>(QStringLiteral("CBInclureSiteWeb"));
        ASSERT_TRUE(inclure && inclure->isVisible());
        if (!inclure->isChecked())
            QTest::mouseClick(inclure, Qt::LeftButton);
        sousFenetreAuClavier(assistant, QStringLiteral("PBConfigurerSite"), {});
    });
    EXPECT_TRUE(problemes.isEmpty()) << problemes.join(u"; ").toStdString();
    EXPECT_TRUE(site) << "no step opens the website settings";
}

} // namespace

TEST_P(FenetresDuRegistre, ChaqueFenetreSeQuitteParSonBoutonEtParEchap) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    capturer(fenetre(), QStringLiteral("Window1"));
    for (const FenetreDuProgramme& f : FenetresDuProgramme())
        quitter(f.nom, f.bouton, f.preparer, f.remplir, f.lues);
}

// At a start when a backup is due, the backup window is a sheet over the main window that the start-up
// waits for: the active window, modal to the main window and transient for it (which keeps it above), and
// the main window takes no click until the sheet is closed.
TEST_P(FenetresDuRegistre, LeRappelDeSauvegardeEstUneFeuilleModaleQueLeDemarrageAttend) {
    ASSERT_NO_FATAL_FAILURE(premierDemarrage());
    bool demarre = false;
    const Issue rappel = passer({[&] {
                                     demarrer();
                                     demarre = true;
                                 },
                                 QStringLiteral("PBCancel"),
                                 Sortie::Bouton,
                                 [&](QWidget& w) {
                                     ASSERT_TRUE(app_ && app_->Fenetre());
                                     Window1& f = fenetre();
                                     EXPECT_FALSE(demarre);
                                     EXPECT_EQ(w.parentWidget(), &f);
                                     EXPECT_EQ(w.windowModality(), Qt::WindowModal);
                                     EXPECT_EQ(QApplication::activeModalWidget(), &w);
                                     MRT_ATTENDRE_EGAL(QApplication::activeWindow(), &w);
                                     ASSERT_TRUE(w.windowHandle() && f.windowHandle());
                                     EXPECT_EQ(w.windowHandle()->transientParent(), f.windowHandle());
                                     EXPECT_TRUE(f.isVisible());
                                     // A click on the source list's second view changes nothing.
                                     CliquerVue(f, 2);
                                     EXPECT_EQ(f.LBLibrarie()->currentRow(), 1);
                                 },
                                 {}});
    EXPECT_EQ(rappel.classe, QStringLiteral("WBackup"));
    EXPECT_TRUE(rappel.partie);
    EXPECT_TRUE(demarre);
    principaleRepond("after the backup reminder");
    // The main window takes clicks again.
    CliquerVue(fenetre(), 2);
    EXPECT_EQ(fenetre().LBLibrarie()->currentRow(), 2);
}

TEST_P(FenetresDuRegistre, DerriereLeRappelDeSauvegardeLaFenetrePrincipaleMontreDejaLeProfil) {
    // The user's collection, and a start at which the backup is still due.
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    fenetre().close();
    app_.reset();
    Commun::currentDB.reset();

    // What the main window shows of the profile: its title, its profile button, the counts of the status
    // bar and of each view of the source list; and the window itself: the quick search's hint and the
    // orientation, on the control and in the panes.
    const auto montre = [this] {
        Window1& f = fenetre();
        QStringList l{f.windowTitle(), f.PBSelectionProfil()->text(), f.StatusBar()->centerMessage()};
        for (int ligne = 1; ligne <= 4; ++ligne)
            l << (f.LBLibrarie()->item(ligne, 1) ? f.LBLibrarie()->item(ligne, 1)->text() : QString());
        l << f.EFRechercheListe()->placeholderText()
          << QString::number(f.SCOrientation()->SelectedSegmentIndex())
          << (f.imSplitterV()->isVisible() ? QStringLiteral("side by side") : QStringLiteral("stacked"));
        return l;
    };
    QStringList derriere;
    const Issue rappel = passer({[this] { demarrer(); },
                                 QStringLiteral("PBCancel"),
                                 Sortie::Bouton,
                                 [&](QWidget&) {
                                     ASSERT_TRUE(app_ && app_->Fenetre());
                                     derriere = montre();
                                 },
                                 {}});
    ASSERT_EQ(rappel.classe, QStringLiteral("WBackup"));
    const QString profil = MPref2::PreferencesGetGlobalValue(QStringLiteral("profil_defaut")).toString();
    const QStringList attendu{
        QStringLiteral("Marovinta 3.11.1 - ") + profil, profil,
        Commun::LibelleDynamique(lsCommuns::kCompteursBarreEtatListe(), QString::number(Contenu().films),
                                 QString::number(Contenu().filmsEnBase), QStringLiteral("0")),
        // All films, not seen, current loans, latest additions (none since the start).
        QString::number(Contenu().films), QString::number(Contenu().nonVus),
        QString::number(Contenu().pretsEnCours), QStringLiteral("0"),
        // "Search by Title"; the new profile's list setting puts the detail view beside the list.
        lsPublication::kRecherchePar() + u' ' + lsDB::kDBTitreVF(), QStringLiteral("1"),
        QStringLiteral("side by side")};
    const auto texte = [](const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); };
    EXPECT_EQ(texte(derriere), texte(attendu));
    // Once started, the same.
    EXPECT_EQ(texte(montre()), texte(attendu));
}

// The mobile window on its second page, once its file is built: Close and Escape leave it.
TEST_P(FenetresDuRegistre, LaFenetreMobileSeQuitteSurSaSecondePage) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    quitter(
        Fenetres::kMobile, QStringLiteral("PBFermer"),
        [](QWidget& w) {
            cliquer(w, QStringLiteral("PBSuivant"));
            auto* pages = w.findChild<QStackedWidget*>(QStringLiteral("PagePanel1"));
            ASSERT_TRUE(pages);
            MRT_ATTENDRE_EGAL(pages->currentIndex(), 1);
        },
        {}, luesMobile);
}

// The loans window with a loan ticked (OK is then its default), and on its history once loaded: its
// buttons and Escape leave it.
TEST_P(FenetresDuRegistre, LesPretsSeQuittentAvecUnPretCocheEtDepuisLHistorique) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    quitter(Fenetres::kEmprunts, QStringLiteral("PBAnnuler"), [](QWidget& w) {
        auto* prets = w.findChild<QAbstractItemView*>(QStringLiteral("LBemprunts"));
        ASSERT_TRUE(prets && prets->model() && prets->model()->rowCount() > 0);
        // A click on the first loan's tick cell, then Space, ticks it.
        const QModelIndex premier = prets->model()->index(0, 0);
        QTest::mouseClick(prets->viewport(), Qt::LeftButton, {}, prets->visualRect(premier).center());
        QTest::keyClick(prets, Qt::Key_Space);
        EXPECT_EQ(premier.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    });
    quitter(Fenetres::kEmprunts, QStringLiteral("PBAnnuler1"), [](QWidget& w) {
        cliquer(w, QStringLiteral("PBHistorique"));
        auto* retour = w.findChild<QPushButton*>(QStringLiteral("PBRetour"));
        ASSERT_TRUE(retour);
        MRT_ATTENDRE_VRAI(retour->isEnabled());
        auto* historique = w.findChild<QAbstractItemView*>(QStringLiteral("LBHistorique"));
        ASSERT_TRUE(historique && historique->model());
        EXPECT_GT(historique->model()->rowCount(), 0);
    });
}

// The publishing window after a run: Close and Escape leave it; before, its wizard and the theme editor
// the wizard opens are left by Cancel and by Escape too.
TEST_P(FenetresDuRegistre, LaPublicationSeQuitteApresUnePublication) {
    site_.repondre = &repondreCommeLeSite;
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    publierVers(site_.Adresse());
    quitter(Fenetres::kPublier, QStringLiteral("PBAnnuler"), [](QWidget& w) {
        auto* publier = w.findChild<QPushButton*>(QStringLiteral("PBPublier"));
        MRT_ATTENDRE_VRAI(publier->isEnabled());
    });
    quitter(Fenetres::kPublier, QStringLiteral("PBPublier"), [](QWidget& w) {
        auto* publier = w.findChild<QPushButton*>(QStringLiteral("PBPublier"));
        MRT_ATTENDRE_VRAI(publier->isEnabled());
        for (const Sortie s : {Sortie::Bouton, Sortie::Echap})
            sousFenetre(w, QStringLiteral("PBModifierReglages"), QStringLiteral("PBAnnuler"), s);
        // The theme editor, from the wizard's site page.
        sousFenetre(w, QStringLiteral("PBModifierReglages"), QStringLiteral("PBAnnuler"), Sortie::Bouton,
                    [](QWidget& assistant) {
                        auto* configurer =
                            assistant.findChild<QPushButton*>(QStringLiteral("PBConfigurerSite"));
                        ASSERT_TRUE(configurer);
                        for (int i = 0; i < 6 && !configurer->isVisible(); ++i)
                            cliquer(assistant, QStringLiteral("PBSuivant"));
                        auto* inclure = assistant.findChild<QCheckBox*>(QStringLiteral("CBInclureSiteWeb"));
                        ASSERT_TRUE(inclure && inclure->isVisible());
                        if (!inclure->isChecked())
                            QTest::mouseClick(inclure, Qt::LeftButton);
                        for (const Sortie s : {Sortie::Bouton, Sortie::Echap})
                            sousFenetre(assistant, QStringLiteral("PBConfigurerSite"),
                                        QStringLiteral("PBAnnuler"), s);
                    });
        QTest::mouseClick(publier, Qt::LeftButton);
        MRT_ATTENDRE_EGAL(publier->text(), lsCommuns::kFermer());
    });
}

// The repair window after a run: its Close and Escape leave it.
TEST_P(FenetresDuRegistre, LaReparationSeQuitteApresSonTravail) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    quitter(Fenetres::kReparation, QStringLiteral("PBOk"), [](QWidget& w) {
        auto* ok = w.findChild<QPushButton*>(QStringLiteral("PBOk"));
        ASSERT_TRUE(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        MRT_ATTENDRE_EGAL(ok->text(), lsCommuns::kFermer());
    });
}

// The cover window's custom size window is left by its Cancel and by Escape.
TEST_P(FenetresDuRegistre, LaTailleDeJaquettePersonnaliseeSeQuitte) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    quitter(Fenetres::kJaquette, QStringLiteral("PBFermer"), [](QWidget& w) {
        cliquer(w, QStringLiteral("RBFormatPerso"));
        for (const Sortie s : {Sortie::Bouton, Sortie::Echap})
            sousFenetre(w, QStringLiteral("PBModifierPerso"), QStringLiteral("PBAnnuler"), s);
    });
}

// The setup wizard of a first start, whose Cancel the form hides: left by Escape on its first page and by
// its Close on its last; the main window answers.
TEST_P(FenetresDuRegistre, LAssistantDeConfigurationSeQuitte) {
    for (const Sortie s : {Sortie::Echap, Sortie::Bouton}) {
        SCOPED_TRACE(s == Sortie::Echap ? "Escape" : "Close");
        if (app_) {
            app_->Fenetre()->close();
            app_.reset();
            Commun::currentDB.reset();
            ASSERT_TRUE(QDir(dossier_.filePath("data")).removeRecursively());
        }
        std::function<void(QWidget&)> derniere = [](QWidget& w) {
            for (int i = 0; i < 3; ++i)
                cliquer(w, QStringLiteral("PBSuivant"));
            auto* ajouter = w.findChild<QCheckBox*>(QStringLiteral("CBAjouterFilm"));
            ASSERT_TRUE(ajouter && ajouter->isVisible());
            if (ajouter->isChecked())
                QTest::mouseClick(ajouter, Qt::LeftButton);
            EXPECT_EQ(Commun::TexteSansMarque(w.findChild<QPushButton*>(QStringLiteral("PBSuivant"))->text()),
                      lsCommuns::kFermer());
        };
        const Issue issue = passer({[this] { demarrer(); },
                                    QStringLiteral("PBSuivant"),
                                    s,
                                    s == Sortie::Bouton ? derniere : std::function<void(QWidget&)>(),
                                    {}});
        EXPECT_EQ(issue.classe, QStringLiteral("WPrefs_Assistant"));
        EXPECT_TRUE(issue.probleme.isEmpty()) << issue.probleme.toStdString();
        EXPECT_TRUE(issue.partie);
        EXPECT_TRUE(issue.muets.isEmpty()) << issue.muets.join(u", ").toStdString();
        EXPECT_TRUE(issue.retour.isEmpty()) << issue.retour.join(u"; ").toStdString();
        EXPECT_TRUE(issue.coupes.isEmpty()) << "cut: " << issue.coupes.join(u"; ").toStdString();
        ASSERT_TRUE(app_ && app_->Fenetre());
        EXPECT_TRUE(fenetre().isVisible());
        EXPECT_FALSE(QApplication::activeModalWidget());
    }
}

// The script manager, opened at launch as the program opens it when the kept script list proposes a script,
// then from the preferences' "Update list": Return presses the button that has the focus.
TEST_P(FenetresDuRegistre, LeGestionnaireDeScriptsAuLancementEtDepuisLesPreferences) {
    ASSERT_NO_FATAL_FAILURE(premierDemarrage());
    // No backup reminder at this start: the manager is the one window it shows.
    MPref2::PreferencesSetGlobalValue(QStringLiteral("sauvegarde_auto"), false);
    ASSERT_TRUE(MPref2::PreferencesWrite());
    QFile liste(QDir(MPref2::PreferencesGetCacheFolder()).filePath(QStringLiteral("marovinta_scripts.xml")));
    ASSERT_TRUE(liste.open(QIODevice::WriteOnly));
    liste.write("<liste><script><nom>Nouveau</nom><version>1.0</version></script></liste>");
    liste.close();
    ouvreursEnPlus_ = [this](RegistreFenetres& r) {
        r.Enregistrer(
            Fenetres::kVerificationScripts,
            WGestionScripts::OuvreurLancement(QUrl(site_.Adresse()).toString(QUrl::StripTrailingSlash),
                                              app_->version.TexteFichier(), app_->Reseau()));
    };

    const Issue lancement =
        passer({[this] { demarrer(); }, QStringLiteral("PBAnnuler"), Sortie::Bouton, {}, {}});
    EXPECT_EQ(lancement.classe, QStringLiteral("WGestionScripts"));
    EXPECT_TRUE(lancement.partie);
    EXPECT_TRUE(lancement.retour.isEmpty()) << lancement.retour.join(u"; ").toStdString();
    EXPECT_TRUE(lancement.coupes.isEmpty()) << "cut: " << lancement.coupes.join(u"; ").toStdString();
    ASSERT_TRUE(app_ && app_->Fenetre());
    principaleRepond("after the script manager of the launch");

    quitter(Fenetres::kPreferences, QStringLiteral("PBOK"),
            [](QWidget& prefs) {
                auto* barre = prefs.findChild<QToolBar*>();
                ASSERT_TRUE(barre);
                QAction* scripts = prefs.findChild<QAction*>(QStringLiteral("TBScriptsInternet"));
                ASSERT_TRUE(scripts);
                QTest::mouseClick(barre->widgetForAction(scripts), Qt::LeftButton);
                sousFenetre(prefs, QStringLiteral("BBMiseAJourListe"), QStringLiteral("PBAnnuler"),
                            Sortie::Bouton);
            },
            {}, {"RBTitreArticleMode1", "RBTitreArticleMode2"});
}

// Every window of the registry works from the keyboard alone, on every page (tab, toolbar page, the
// publishing wizard's steps): the focus is inside it when it opens (on the control its form puts first, where
// it puts one), Tab goes round it with no dead stop, Return and Space press each button Tab stops on and no
// other, and after a job that made it busy the focus is back where it was. Each is left by Escape.
TEST_P(FenetresDuRegistre, ChaqueFenetreSeMeneAuClavier) {
    site_.repondre = &repondreCommeLeSite;
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    publierVers(site_.Adresse());
    const auto attendreBouton = [](const char* nom) {
        return [nom](QWidget& w) {
            auto* b = w.findChild<QPushButton*>(QString::fromLatin1(nom));
            ASSERT_TRUE(b) << nom;
            MRT_ATTENDRE_VRAI(b->isVisible() && b->isEnabled());
        };
    };
    const auto attendreFocus = [](const char* nom) {
        return [nom](QWidget&) {
            MRT_ATTENDRE_VRAI(testsupport::NomControle(QApplication::focusWidget()) == QLatin1String(nom));
        };
    };
    // Each window is opened with the request of the registry's table.
    struct Cas {
        QString nom;
        Clavier clavier;
    };
    const Cas cas[] = {
        {Fenetres::kEditeurFilm,
         {QStringLiteral("EFTitreVF"),
          {},
          {},
          {},
          [](QWidget& w) {
              // The link dialog, from the support tab.
              sousFenetreAuClavier(w, QStringLiteral("BBEditerLienFilm"),
                                   {QStringLiteral("EFChemin"), {}, {}, {}, {}});
          }}},
        {Fenetres::kEditionMultiple, {}},
        {Fenetres::kSortieFilms, {}},
        {Fenetres::kRechercheInternet, {QStringLiteral("EFUrl"), {}, {}, {}, {}}},
        {Fenetres::kJaquette, {}},
        // Down from the database size to the first chart, and its count: the list keeps the focus and stays
        // enabled while it counts, which is over once Close is back.
        {Fenetres::kStatistiques,
         {QStringLiteral("PBOK"),
          {},
          QStringLiteral("LBSelectionStatistiques"),
          [] {
              QWidget* liste = QApplication::focusWidget();
              QTest::keyClick(liste, Qt::Key_Down);
              auto* fermer = liste->window()->findChild<QPushButton*>(QStringLiteral("PBOK"));
              MRT_ATTENDRE_VRAI(fermer && fermer->isEnabled());
          },
          {}}},
        // A loan ticked by Space, then the round of the loans page and of the history's.
        {Fenetres::kEmprunts,
         {QStringLiteral("LBemprunts"),
          [](QWidget&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); },
          {},
          {},
          &pretsAuClavier}},
        {Fenetres::kImprimerPrets, {}},
        {Fenetres::kImprimer, {}},
        {Fenetres::kImprimerSelection, {}},
        {Fenetres::kImporter, {}},
        {Fenetres::kExporter, {}},
        {Fenetres::kExporterAncien, {}},
        {Fenetres::kExporterSelection, {}},
        // Its second page, once its file is built.
        {Fenetres::kMobile,
         {{},
          {},
          {},
          {},
          [](QWidget& w) {
              cliquer(w, QStringLiteral("PBSuivant"));
              auto* pages = w.findChild<QStackedWidget*>(QStringLiteral("PagePanel1"));
              ASSERT_TRUE(pages);
              MRT_ATTENDRE_EGAL(pages->currentIndex(), 1);
              const QStringList problemes = testsupport::ClavierMalMeneDansLesPages(w);
              EXPECT_TRUE(problemes.isEmpty()) << "second page: " << problemes.join(u"; ").toStdString();
          }}},
        {Fenetres::kMigration, {}},
        {Fenetres::kMAJLiens, {QStringLiteral("CBLinkToTrailer"), {}, {}, {}, {}}},
        {Fenetres::kRenommerEmprunteur, {}},
        {Fenetres::kRechercheVersion, {{}, attendreBouton("PBFermer"), {}, {}, {}}},
        // The news view takes the focus once its page has loaded.
        {Fenetres::kNouvelleVersion,
         {QStringLiteral("HTMLViewer1"), attendreFocus("HTMLViewer1"), {}, {}, {}}},
        {Fenetres::kPreterFilm, {}},
        {Fenetres::kAffiche, {}},
        {Fenetres::kRechercheAvancee, {QStringLiteral("EFNomRecherche"), {}, {}, {}, {}}},
        {Fenetres::kSauvegarde, {QStringLiteral("LBBackup"), {}, {}, {}, {}}},
        {Fenetres::kPreferences, {}},
        {Fenetres::kAPropos, {QStringLiteral("EFNoms"), {}, {}, {}, {}}},
        {Fenetres::kGestionScripts, {}},
        {Fenetres::kReparation, {}},
        // Its wizard and the website settings that opens, step by step.
        {Fenetres::kPublier,
         {{},
          attendreBouton("PBPublier"),
          {},
          {},
          [](QWidget& w) {
              sousFenetreAuClavier(w, QStringLiteral("PBModifierReglages"),
                                   {{}, {}, {}, {}, &assistantAuClavier});
          }}},
    };
    {
        // The main window, both ways, once its detail page is up: the start leaves the focus on the film
        // list.
        SCOPED_TRACE("Window1");
        Window1& f = fenetre();
        ASSERT_TRUE(testsupport::MontrerActive(f));
        MRT_ATTENDRE_VRAI_DELAI(f.HTMLViewerDetail()->findChild<VueDetail*>(), 20000);
        const VueDetail* vue = f.HTMLViewerDetail()->findChild<VueDetail*>();
        MRT_ATTENDRE_VRAI_DELAI(vue->focusProxy() && !vue->page()->isLoading(), 20000);
        for (const bool arriere : {false, true}) {
            const QStringList problemes =
                testsupport::ClavierMalMene(f, QStringLiteral("LBListe"), arriere, !arriere);
            EXPECT_TRUE(problemes.isEmpty()) << "Window1: " << problemes.join(u"; ").toStdString();
        }
    }
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom.toStdString());
        lireLaFenetre(c.nom, remplir(c.nom), {}, [&c](QWidget& w) { return clavierMalMene(w, c.clavier); });
    }
}

// The setup wizard of a first start from the keyboard, on each of its steps; left by Escape, which on its
// last step closes it as Close does (here without the film editor).
TEST_P(FenetresDuRegistre, LAssistantDeConfigurationSeMeneAuClavier) {
    QStringList problemes;
    const Issue issue = passer({[this] { demarrer(); },
                                {},
                                Sortie::Echap,
                                [&](QWidget& w) {
                                    problemes = clavierMalMene(w, {});
                                    problemes << etapesAuClavier(w);
                                    SansPremierFilm(w);
                                },
                                {}});
    EXPECT_EQ(issue.classe, QStringLiteral("WPrefs_Assistant"));
    EXPECT_TRUE(issue.partie);
    EXPECT_TRUE(problemes.isEmpty()) << problemes.join(u"; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Langues, FenetresDuRegistre, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });

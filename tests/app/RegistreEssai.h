#pragma once
// The stage of the tests over the window registry: the program started as main() starts it over a
// profile as a user has one (ProfilEssai.h), each window opened through the main window as the program opens
// it, driven and left as a user leaves it, with the checks every window must pass on the way (buttons wired,
// Return, texts that fit, the keyboard).
#include "AppEssai.h"
#include "ProfilEssai.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/TestSupport.h"
#include "support/TextesVisibles.h"

#include "app/gui/App.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "db/mrtDatabase.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPalette>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace registre {

// How a window is left.
enum class Sortie { Bouton, Echap };

// One window to leave: how to open it, the name of its Close or Cancel button, what to do in it first
// (a page further, a run) and the radio buttons it only reads.
struct Passage {
    std::function<void()> ouvrir;
    QString bouton;
    Sortie sortie = Sortie::Bouton;
    std::function<void(QWidget&)> preparer;
    QStringList lues;
};

// What came of one passage.
struct Issue {
    QString classe;      // the window that opened (none: nothing opened)
    bool partie = false; // gone once its button was pressed or Escape typed
    QStringList muets;   // its controls wired to nothing
    QStringList retour;  // what Return pressed that it should not (checked on the way out by its button)
    QStringList coupes;  // texts wider than their room (checked on the way out by its button)
    QString probleme;
};

// The keyboard in a window the test has just seen open: once it is the active window and `preparer`
// (which waits for the work the window does as it opens) is done, the focus and the Tab key
// (testsupport::ClavierMalMene, `premier` the control the form puts first when it names one); then, when
// a job is given, Tab to the control `occupe` and the focus after the job that `travail` starts there by
// keys; then `ensuite`.
struct Clavier {
    QString premier;
    std::function<void(QWidget&)> preparer;
    QString occupe;
    std::function<void()> travail;
    std::function<void(QWidget&)> ensuite;
};

// A window of the registry as the tests open it: its name, the Close or Cancel button that leaves it, what
// to do in it first, the request it is opened with and the radio buttons it only reads.
struct FenetreDuProgramme {
    QString nom;
    QString bouton;
    std::function<void(QWidget&)> preparer;
    std::function<void(DemandeFenetre&)> remplir;
    QStringList lues;
};
// Every window of the registry that the main window opens, in the order the tests visit them.
const QList<FenetreDuProgramme>& FenetresDuProgramme();
// The request that table opens the window `nom` with (none for a window it does not list).
std::function<void(DemandeFenetre&)> remplir(const QString& nom);

// The push buttons and radio buttons of `fenetre` that nothing listens to; `lues`: radio buttons whose state
// is only read when the window's job starts or its OK is pressed.
QStringList nonBranches(const QWidget& fenetre, const QStringList& lues);
// The windows that show, but for menus and the start-up splash.
QList<QWidget*> visibles();
// A window's name: its class, or its object name for a window made of the toolkit's plain dialog.
QString nomDeFenetre(const QWidget& fenetre);
// What is wrong with Return in `fenetre` (its default button, the button it presses from each control).
QStringList retourMalDirige(QWidget& fenetre);
// The prefix of the pictures `capturer` saves (the language, the palette).
extern QString gPrefixeCaptures;
// With MRT_CAPTURES set to a folder, saves `fenetre` there as a picture, one a tab page.
void capturer(QWidget& fenetre, const QString& nom);
// Opens a window, drives it once it shows and leaves it.
Issue passer(const Passage& p);
// The mobile window's radio buttons, read when the build starts.
extern const QStringList luesMobile;
// Presses the button `ouvrant` of `parent` and leaves the window it opens by `bouton` or by Escape.
void sousFenetre(QWidget& parent, const QString& ouvrant, const QString& bouton, Sortie sortie,
                 std::function<void(QWidget&)> preparer = {});
// Clicks the button `nom` of `fenetre`, its tab first when it is on a tab that does not show.
void cliquer(QWidget& fenetre, const QString& nom);
// The local site as the publishing window finds it.
ReponseEssai repondreCommeLeSite(const RequeteRecue& r);
// The active profile publishes to the site at `adresse`.
void publierVers(const QString& adresse);
// What `verifier` finds wrong in `w`, a window the test has just seen open, once `preparer` (when given) is
// done and `w` is the active window, as a window is when a user works in it.
QStringList lireActive(QWidget& w, const std::function<void(QWidget&)>& preparer,
                       const std::function<QStringList(QWidget&)>& verifier);
// The keyboard in a window the test has just seen open (see Clavier).
QStringList clavierMalMene(QWidget& w, const Clavier& c);
// Presses the button `ouvrant` of `parent`, checks the keyboard in the window it opens and leaves it by
// Escape.
void sousFenetreAuClavier(QWidget& parent, const QString& ouvrant, const Clavier& c);

// A fixture over `Base` (a gtest Test or TestWithParam) that starts the program in its test's language.
template <class Base> class RegistreEssai : public AppEssai<Base> {
protected:
    using AppEssai<Base>::app_;
    using AppEssai<Base>::dossier_;
    using AppEssai<Base>::site_;
    using AppEssai<Base>::demarrer;

    // The interface's language of the test: "en" or "fr".
    virtual QString Langue() const = 0;

    void SetUp() override {
        langue_.emplace(Langue());
        gPrefixeCaptures = Langue() + u'_';
        if (qEnvironmentVariableIsSet("MRT_CAPTURES_SOMBRE")) {
            gPrefixeCaptures += QStringLiteral("sombre_");
            paletteAvant_ = QApplication::palette();
            QApplication::setPalette(testsupport::PaletteSombre());
        }
        AppEssai<Base>::SetUp();
    }
    void TearDown() override {
        AppEssai<Base>::TearDown();
        langue_.reset();
        if (paletteAvant_) {
            QApplication::setPalette(*paletteAvant_);
            paletteAvant_.reset();
        }
    }

    App::Options options() override {
        App::Options o = AppEssai<Base>::options();
        o.afficherErreur = [this](qint64, const QString& titre, const QString& detail) {
            erreurs_ << titre + u' ' + detail;
        };
        o.alerte = [this](const QString& message, QWidget*) { alertes_ << message; };
        o.fenetres = ouvreursEnPlus_;
        return o;
    }

    // What a test looks at in the first start's windows, its set-up wizard and then its main window: the
    // program's first windows, in a process where nothing ran before them.
    virtual void auPremierDemarrage(QWidget&) {}

    // The set-up wizard of a first start, once it is the active window: `avant`, then each of its four steps
    // read by `lire` (what is wrong there, marked with the step), then `apres` on its last step; it is left
    // by its last button, without the film editor. What went wrong is added to `problemes`.
    Issue lireLAssistant(QStringList& problemes, const std::function<void(QWidget&)>& avant,
                         const std::function<QStringList(QWidget&)>& lire,
                         const std::function<void(QWidget&)>& apres = {}) {
        return passer(
            {[this] { demarrer(); },
             QStringLiteral("PBSuivant"),
             Sortie::Bouton,
             [&](QWidget& w) {
                 if (!QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }, attente::Delai(0)))
                     problemes << QStringLiteral("never the active window");
                 if (avant)
                     avant(w);
                 auto* suivant = w.findChild<QPushButton*>(QStringLiteral("PBSuivant"));
                 ASSERT_TRUE(suivant);
                 for (int etape = 0; etape < 4; ++etape) {
                     for (const QString& p : lire(w))
                         problemes << QStringLiteral("step %1: ").arg(etape + 1) + p;
                     if (etape < 3)
                         QTest::mouseClick(suivant, Qt::LeftButton);
                 }
                 if (apres)
                     apres(w);
                 SansPremierFilm(w);
             },
             {}});
    }

    // Unticks the wizard's "add my first film" on its box, as a user clicks it: a wide place may leave its
    // middle past its text.
    static void SansPremierFilm(QWidget& assistant) {
        auto* ajouter = assistant.findChild<QCheckBox*>(QStringLiteral("CBAjouterFilm"));
        ASSERT_TRUE(ajouter && ajouter->isVisible());
        if (ajouter->isChecked())
            QTest::mouseClick(ajouter, Qt::LeftButton, {},
                              QPoint(ajouter->height() / 2, ajouter->height() / 2));
    }

    // A first start whose wizard is finished, left with its main window closed.
    void premierDemarrage() {
        const Issue assistant = passer({[this] { demarrer(); },
                                        QStringLiteral("PBSuivant"),
                                        Sortie::Bouton,
                                        [this](QWidget& w) {
                                            auPremierDemarrage(w);
                                            auto* suivant =
                                                w.findChild<QPushButton*>(QStringLiteral("PBSuivant"));
                                            for (int i = 0; i < 3 && suivant; ++i)
                                                QTest::mouseClick(suivant, Qt::LeftButton);
                                            // No film editor after the wizard: this test opens it itself.
                                            SansPremierFilm(w);
                                        },
                                        {}});
        ASSERT_TRUE(assistant.partie)
            << assistant.classe.toStdString() << ": " << assistant.probleme.toStdString();
        auPremierDemarrage(*app_->Fenetre());
        app_->Fenetre()->close();
        app_.reset();
        Commun::currentDB.reset();
    }

    // A first start, then the profile filled as a user's is after some use (ProfilEssai.h), then the start
    // this test works with, whose first film of the list is selected.
    // `auRappel`: what to do with the backup reminder before it is declined.
    void demarrerAvecDesFilms(std::function<void(QWidget&)> auRappel = {}) {
        ASSERT_NO_FATAL_FAILURE(premierDemarrage());
        ASSERT_NO_FATAL_FAILURE(RemplirLeProfil(site_.Adresse()));
        // The backup the second start proposes, which the start-up waits for, is declined by its Cancel.
        const Issue rappel = passer(
            {[this] { demarrer(); }, QStringLiteral("PBCancel"), Sortie::Bouton, std::move(auRappel), {}});
        ASSERT_EQ(rappel.classe, QStringLiteral("WBackup"));
        ASSERT_TRUE(rappel.partie);
        EXPECT_TRUE(rappel.retour.isEmpty()) << rappel.retour.join(u"; ").toStdString();
        EXPECT_TRUE(rappel.coupes.isEmpty()) << "cut: " << rappel.coupes.join(u"; ").toStdString();
        ASSERT_EQ(fenetre().ModeleListe()->rowCount(), Contenu().films);
        fenetre().LBListe()->selectRow(0);
    }

    Window1& fenetre() { return *app_->Fenetre(); }

    // Opens `nom` through the main window with the request `remplir` gives.
    std::function<void()> ouvrir(const QString& nom, std::function<void(DemandeFenetre&)> remplir = {}) {
        return [this, nom, remplir] {
            DemandeFenetre d;
            if (remplir)
                remplir(d);
            EXPECT_TRUE(fenetre().OuvrirFenetre(nom, d)) << nom.toStdString();
        };
    }

    // The main window answers: no window is left over it, it is shown and takes input.
    void principaleRepond(const std::string& cas) {
        EXPECT_FALSE(QApplication::activeModalWidget()) << cas;
        for (QWidget* w : visibles())
            EXPECT_EQ(w, &fenetre()) << cas << ": " << w->metaObject()->className() << " still shows";
        EXPECT_TRUE(fenetre().isVisible() && fenetre().isEnabled()) << cas;
        EXPECT_TRUE(fenetre().CommandesActives()) << cas;
    }

    // Opens the window `nom` as the program does, has `lire` tell what is wrong in it, and leaves it by
    // Escape: it opened, it left, `lire` found nothing, and the main window answers again.
    void lireLaFenetre(const QString& nom, std::function<void(DemandeFenetre&)> remplir,
                       const QStringList& lues, const std::function<QStringList(QWidget&)>& lire) {
        const std::string cas = nom.toStdString();
        QStringList problemes;
        const Issue issue = passer({ouvrir(nom, std::move(remplir)),
                                    {},
                                    Sortie::Echap,
                                    [&](QWidget& w) { problemes = lire(w); },
                                    lues});
        ASSERT_FALSE(issue.classe.isEmpty()) << cas << ": nothing opened";
        EXPECT_TRUE(issue.partie) << cas << " (" << issue.classe.toStdString() << ") is still there";
        EXPECT_TRUE(problemes.isEmpty())
            << cas << " (" << issue.classe.toStdString() << "): " << problemes.join(u"; ").toStdString();
        principaleRepond(cas);
    }

    // Leaves the window `nom` by `bouton` and by Escape, after `preparer` when given.
    void quitter(const QString& nom, const QString& bouton, std::function<void(QWidget&)> preparer = {},
                 std::function<void(DemandeFenetre&)> remplir = {}, QStringList lues = {}) {
        for (const Sortie sortie : {Sortie::Bouton, Sortie::Echap}) {
            const std::string cas =
                nom.toStdString() + (sortie == Sortie::Echap ? " by Escape" : " by " + bouton.toStdString());
            SCOPED_TRACE(cas);
            const Issue issue = passer({ouvrir(nom, remplir), bouton, sortie, preparer, lues});
            ASSERT_FALSE(issue.classe.isEmpty()) << cas << ": nothing opened";
            EXPECT_TRUE(issue.probleme.isEmpty()) << cas << ": " << issue.probleme.toStdString();
            EXPECT_TRUE(issue.partie) << cas << " (" << issue.classe.toStdString() << ") is still there";
            EXPECT_TRUE(issue.muets.isEmpty())
                << cas << " (" << issue.classe.toStdString()
                << "): wired to nothing: " << issue.muets.join(u", ").toStdString();
            EXPECT_TRUE(issue.retour.isEmpty()) << cas << " (" << issue.classe.toStdString()
                                                << "): " << issue.retour.join(u"; ").toStdString();
            EXPECT_TRUE(issue.coupes.isEmpty()) << cas << " (" << issue.classe.toStdString()
                                                << "): cut: " << issue.coupes.join(u"; ").toStdString();
            principaleRepond(cas);
        }
    }

    std::optional<testsupport::ForcedLanguage> langue_;
    std::optional<QPalette> paletteAvant_;                  // the application's, while the dark one is set
    std::function<void(RegistreFenetres&)> ouvreursEnPlus_; // the program's own, registered by main()
    QStringList erreurs_;
    QStringList alertes_;
};

} // namespace registre

// Every window of the registry, opened through the main window as the program opens it, is left by its own
// Close or Cancel button and by Escape; the main window answers afterwards. On the way, every push button
// and radio button of each window is checked to be connected to something.
#include "AppEssai.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/TestSupport.h"
#include "support/TextesVisibles.h"

#include "app/gui/App.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "db/mrtDatabase.h"
#include "editor/DemandesEditeur.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2.h"
#include "scripts/VerificationScripts.h"
#include "scripts/gui/WGestionScripts.h"
#include "smartfolder/DemandeRechercheAvancee.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// QObject::isSignalConnected, reached from outside the object.
struct Connexions : QObject {
    using QObject::isSignalConnected;
};
bool branche(const QObject* objet, const QMetaMethod& signal) {
    return (objet->*(&Connexions::isSignalConnected))(signal);
}

// The push buttons and radio buttons of `fenetre` that nothing listens to: pressing them would do nothing.
// A radio button whose state is only read when the window's job starts or its OK is pressed is named in
// `lues`.
QStringList nonBranches(const QWidget& fenetre, const QStringList& lues) {
    QStringList muets;
    const QMetaMethod signaux[] = {QMetaMethod::fromSignal(&QAbstractButton::clicked),
                                   QMetaMethod::fromSignal(&QAbstractButton::pressed),
                                   QMetaMethod::fromSignal(&QAbstractButton::released),
                                   QMetaMethod::fromSignal(&QAbstractButton::toggled)};
    for (const QAbstractButton* b : fenetre.findChildren<QAbstractButton*>()) {
        const bool bouton = qobject_cast<const QPushButton*>(b) != nullptr;
        const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
        if ((!bouton && !radio) || lues.contains(b->objectName()))
            continue;
        // A button with its own menu needs no handler; one hidden by its form never shows.
        if (bouton && (static_cast<const QPushButton*>(b)->menu() || b->isHidden()))
            continue;
        const auto ecoute = [&signaux](const QAbstractButton* x) {
            for (const QMetaMethod& s : signaux)
                if (branche(x, s))
                    return true;
            return false;
        };
        // A radio button that turns off a listened-to neighbour of its group is heard through it.
        bool entendu = ecoute(b);
        if (radio && !entendu && b->autoExclusive() && b->parentWidget())
            for (const QRadioButton* voisin :
                 b->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                entendu = entendu || (voisin->autoExclusive() && ecoute(voisin));
        if (!entendu)
            muets << (b->objectName().isEmpty() ? QStringLiteral("'") + b->text() + u'\'' : b->objectName());
    }
    return muets;
}

// The windows that show, but for menus and the start-up splash (which leaves on its own).
QList<QWidget*> visibles() {
    QList<QWidget*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w) && !w->inherits("WAbout"))
            l << w;
    return l;
}

// A window's name: its class, or its object name for a window made of the toolkit's plain dialog.
QString nomDeFenetre(const QWidget& fenetre) {
    const QString classe = QString::fromLatin1(fenetre.metaObject()->className());
    return classe.startsWith(u'Q') && !fenetre.objectName().isEmpty() ? fenetre.objectName() : classe;
}

// The button that Return presses in each window, as its form makes it the default (several names: the
// default of each page or state the window is left in). Every window must be listed.
const QHash<QString, QStringList> kBoutonsParDefaut{
    {"WAPropos", {"PushButton1"}},
    {"WAffiche", {"PushButton1"}},
    {"WAssistantPublication", {"PBSuivant"}},
    {"WBackup", {"PBOk"}},
    {"WEdition", {"PBOk"}},
    {"WEditionMultiple", {"PBOK"}},
    // With no film ticked, Cancel is the loans window's default; OK once a film is ticked.
    {"WEmprunts", {"PBValider", "PBAnnuler"}},
    {"WExporter", {"PBOk"}},
    {"WExporterOld", {"PBExporter"}},
    {"WGestionScripts", {"PBOK", "PBAnnulerFermer"}},
    {"WImporter", {"PBOk"}},
    {"WImprimer", {"PBImprimer"}},
    {"WJaquette", {"PBImprimer"}},
    {"WJaquettePerso", {"PBOK"}},
    {"WMigrationSandbox", {"PBMigrer", "PBFermer"}},
    {"WMobile", {"PBSuivant", "PBFermer"}},
    {"WNouvelleVersion", {"PBTelecharger"}},
    {"WPrefs3", {"PBOK"}},
    {"WPrefs_Assistant", {"PBSuivant"}},
    {"WPreterFilm", {"PBOK"}},
    {"WPublier", {"PBPublier"}},
    {"WRechercheInternet", {"PBGo"}},
    {"WRechercheVersion", {"PBAnnuler", "PBFermer"}},
    {"WRenommerEmprunteur", {"PBRenommer"}},
    {"WSiteWeb", {"PBOK"}},
    {"WSmartFolder", {"PBOK"}},
    {"WSortirFilm", {"PBOK"}},
    {"WStatistiques", {"PBOK"}},
    {"WUpdateDatabase", {"PBOk"}},
    {"WUpdatePath", {"PBOk"}},
};

// What is wrong with Return in `fenetre`: its default button is the one its form names, no other button
// that can take the focus is auto-default, and with the focus on the control the window gave it, then on
// each other button in turn, Return presses no button but the default (whose signals are held meanwhile,
// so that it does nothing). A window that another opens meanwhile is closed.
QStringList retourMalDirige(QWidget& fenetre) {
    QStringList problemes;
    const QString nom = nomDeFenetre(fenetre);
    if (!kBoutonsParDefaut.contains(nom))
        return {QStringLiteral("no default button listed for ") + nom};
    const QStringList attendus = kBoutonsParDefaut.value(nom);
    QList<QPushButton*> boutons;
    for (QPushButton* b : fenetre.findChildren<QPushButton*>())
        if (b->window() == &fenetre && b->isVisible())
            boutons << b;
    QPushButton* defaut = nullptr;
    for (QPushButton* b : boutons)
        if (b->isDefault())
            defaut = b;
    if (!defaut || !attendus.contains(defaut->objectName()))
        problemes << QStringLiteral("the default button is '%1', not %2")
                         .arg(defaut ? defaut->objectName() + u'/' + defaut->text() : QString(),
                              attendus.join(QStringLiteral(" or ")));
    QList<QPushButton*> autres;
    for (QPushButton* b : boutons)
        if (b != defaut && b->isEnabled())
            autres << b;
    for (QPushButton* b : autres)
        if (b->autoDefault())
            problemes << QStringLiteral("'%1' (%2) is auto-default").arg(b->objectName(), b->text());

    QStringList presses;
    QList<QMetaObject::Connection> ecoutes;
    for (QPushButton* b : autres)
        ecoutes << QObject::connect(b, &QAbstractButton::clicked, [b, &presses] {
            presses << (b->objectName().isEmpty() ? b->text() : b->objectName());
        });
    // A button pressed by mistake may open a menu or a window of its own: closed at once.
    QTimer gardien;
    QObject::connect(&gardien, &QTimer::timeout, [&fenetre] {
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        QWidget* modale = QApplication::activeModalWidget();
        if (modale && modale != &fenetre)
            if (auto* d = qobject_cast<QDialog*>(modale))
                d->reject();
    });
    gardien.start(20);
    const QPointer<QWidget> vivante = &fenetre;
    const QPointer<QPushButton> tenu = defaut;
    const bool bloques = defaut && defaut->blockSignals(true);
    QPointer<QWidget> depart = fenetre.focusWidget();
    QList<QPointer<QWidget>> cibles{depart};
    for (QPushButton* b : autres)
        if (b->focusPolicy() & Qt::TabFocus)
            cibles << b;
    for (const QPointer<QWidget>& cible : cibles) {
        if (!vivante || !fenetre.isVisible())
            break;
        if (!cible)
            continue;
        cible->setFocus(Qt::TabFocusReason);
        const qsizetype avant = presses.size();
        QTest::keyClick(cible.data(), Qt::Key_Return);
        for (qsizetype i = avant; i < presses.size(); ++i)
            problemes << QStringLiteral("Return with the focus on '%1' pressed '%2'")
                             .arg(cible->objectName().isEmpty()
                                      ? QString::fromLatin1(cible->metaObject()->className())
                                      : cible->objectName(),
                                  presses.at(i));
    }
    if (tenu)
        tenu->blockSignals(bloques);
    for (const QMetaObject::Connection& c : ecoutes)
        QObject::disconnect(c);
    if (depart)
        depart->setFocus(Qt::OtherFocusReason);
    return problemes;
}

// With MRT_CAPTURES set to a folder, each window is saved there as a picture to look at, one picture a
// tab page, named after the language and the window's class (with MRT_CAPTURES_SOMBRE set, in a dark
// palette).
QString gPrefixeCaptures;

void capturer(QWidget& fenetre, const QString& nom) {
    const QString dossier = qEnvironmentVariable("MRT_CAPTURES");
    if (dossier.isEmpty())
        return;
    QDir().mkpath(dossier);
    const QString base = QDir(dossier).filePath(gPrefixeCaptures + nom);
    QTest::qWait(100);
    fenetre.grab().save(base + QStringLiteral(".png"));
    const QList<QTabWidget*> onglets = fenetre.findChildren<QTabWidget*>();
    for (qsizetype t = 0; t < onglets.size(); ++t) {
        QTabWidget* o = onglets.at(t);
        if (!o->isVisible())
            continue;
        const int courant = o->currentIndex();
        for (int i = 0; i < o->count(); ++i) {
            if (i == courant || !o->isTabEnabled(i))
                continue;
            o->setCurrentIndex(i);
            QTest::qWait(50);
            fenetre.grab().save(QStringLiteral("%1_%2_%3.png").arg(base).arg(t).arg(i));
        }
        o->setCurrentIndex(courant);
    }
}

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

// Opens a window (which may run its own event loop), drives it once it shows and leaves it. A window that
// does not leave is closed by force after a while, so that a modal one gives its loop back.
Issue passer(const Passage& p) {
    const QList<QWidget*> avant = visibles();
    Issue issue;
    QPointer<QWidget> fenetre;
    bool agi = false;
    QTimer veille;
    veille.setInterval(10);
    QObject::connect(&veille, &QTimer::timeout, [&] {
        if (agi)
            return;
        if (!fenetre) {
            // The modal window on top when there is one, else the last window that showed.
            QWidget* modale = QApplication::activeModalWidget();
            for (QWidget* w : visibles())
                if (!avant.contains(w) && (!modale || w == modale))
                    fenetre = w;
            if (!fenetre)
                return;
        }
        agi = true;
        veille.stop();
        issue.classe = QString::fromLatin1(fenetre->metaObject()->className());
        if (p.preparer)
            p.preparer(*fenetre);
        if (fenetre && p.sortie == Sortie::Bouton)
            capturer(*fenetre, issue.classe);
        if (!fenetre) {
            issue.probleme = QStringLiteral("gone before it was left");
            return;
        }
        issue.muets = nonBranches(*fenetre, p.lues);
        if (p.sortie == Sortie::Bouton) {
            issue.coupes = testsupport::TextesMalPlacesDansLesPages(*fenetre);
            issue.retour = retourMalDirige(*fenetre);
        }
        if (!fenetre) {
            issue.probleme = QStringLiteral("gone after Return");
            return;
        }
        // A question the window asks as it goes (unsaved changes) is answered by its refusing button.
        QTimer repondeur;
        repondeur.setInterval(20);
        QObject::connect(&repondeur, &QTimer::timeout, [&] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!question)
                return;
            for (QAbstractButton* b : question->buttons())
                if (question->buttonRole(b) == QMessageBox::RejectRole)
                    return QTest::mouseClick(b, Qt::LeftButton);
        });
        repondeur.start();
        if (p.sortie == Sortie::Echap) {
            QWidget* cible = fenetre->focusWidget() ? fenetre->focusWidget() : fenetre.data();
            QTest::keyClick(cible, Qt::Key_Escape);
        } else {
            auto* b = fenetre->findChild<QAbstractButton*>(p.bouton);
            if (!b || !b->isVisible() || !b->isEnabled())
                issue.probleme = QStringLiteral("no button '%1' to press").arg(p.bouton);
            else
                QTest::mouseClick(b, Qt::LeftButton);
        }
        const bool partie = QTest::qWaitFor([&] { return !fenetre || !fenetre->isVisible(); }, 3000);
        issue.partie = partie;
        if (!partie) {
            if (auto* d = qobject_cast<QDialog*>(fenetre.data()))
                d->done(QDialog::Rejected);
            else
                fenetre->close();
            if (fenetre)
                fenetre->hide();
        }
    });
    veille.start();
    p.ouvrir();
    (void)QTest::qWaitFor([&] { return agi; }, 5000);
    QTest::qWait(20);
    veille.stop();
    return issue;
}

// The mobile window's radio buttons, read when the build starts.
const QStringList luesMobile{"RBTitreArticleMode1", "RBTitreArticleMode2"};

// Each test runs in English and in French (the texts-fit check above all).
class FenetresDuRegistre : public AppEssai<::testing::TestWithParam<const char*>> {
protected:
    void SetUp() override {
        langue_.emplace(QString::fromLatin1(GetParam()));
        gPrefixeCaptures = QString::fromLatin1(GetParam()) + u'_';
        if (qEnvironmentVariableIsSet("MRT_CAPTURES_SOMBRE")) {
            gPrefixeCaptures += QStringLiteral("sombre_");
            paletteAvant_ = QApplication::palette();
            QApplication::setPalette(testsupport::PaletteSombre());
        }
        AppEssai::SetUp();
    }
    void TearDown() override {
        AppEssai::TearDown();
        langue_.reset();
        if (paletteAvant_) {
            QApplication::setPalette(*paletteAvant_);
            paletteAvant_.reset();
        }
    }

    App::Options options() override {
        App::Options o = AppEssai::options();
        o.afficherErreur = [this](qint64, const QString& titre, const QString& detail) {
            erreurs_ << titre + u' ' + detail;
        };
        o.alerte = [this](const QString& message, QWidget*) { alertes_ << message; };
        o.fenetres = ouvreursEnPlus_;
        return o;
    }

    // A first start whose wizard is finished, left with its main window closed.
    void premierDemarrage() {
        const Issue assistant =
            passer({[this] { demarrer(); },
                    QStringLiteral("PBSuivant"),
                    Sortie::Bouton,
                    [](QWidget& w) {
                        auto* suivant = w.findChild<QPushButton*>(QStringLiteral("PBSuivant"));
                        for (int i = 0; i < 3 && suivant; ++i)
                            QTest::mouseClick(suivant, Qt::LeftButton);
                        // No film editor after the wizard: this test opens it itself.
                        auto* ajouter = w.findChild<QCheckBox*>(QStringLiteral("CBAjouterFilm"));
                        ASSERT_TRUE(ajouter && ajouter->isVisible());
                        if (ajouter->isChecked())
                            QTest::mouseClick(ajouter, Qt::LeftButton);
                    },
                    {}});
        ASSERT_TRUE(assistant.partie) << assistant.classe.toStdString();
        app_->Fenetre()->close();
        app_.reset();
        Commun::currentDB.reset();
    }

    // A first start, then the start this test works with, over a collection of two films whose first is
    // selected.
    void demarrerAvecDesFilms() {
        ASSERT_NO_FATAL_FAILURE(premierDemarrage());
        // The backup the second start proposes, which the start-up waits for, is declined by its Cancel.
        const Issue rappel =
            passer({[this] { demarrer(); }, QStringLiteral("PBCancel"), Sortie::Bouton, {}, {}});
        ASSERT_EQ(rappel.classe, QStringLiteral("WBackup"));
        ASSERT_TRUE(rappel.partie);
        EXPECT_TRUE(rappel.retour.isEmpty()) << rappel.retour.join(u"; ").toStdString();
        EXPECT_TRUE(rappel.coupes.isEmpty()) << "cut: " << rappel.coupes.join(u"; ").toStdString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ajout"));
            db.setDatabaseName(MPref2::PreferencesGetProfilValue("database/filename").toString());
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO films (TitreVF, FilmVu, PretEnCours, Sortie) "
                                              "VALUES ('Le Mépris', 'NON', 'NON', 'NON')")));
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO films (TitreVF, FilmVu, PretEnCours, Sortie) "
                                              "VALUES ('Alien', 'NON', 'NON', 'NON')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ajout"));
        fenetre().LBListeMiseAJour(fenetre().RechercheLigne(1));
        ASSERT_EQ(fenetre().ModeleListe()->rowCount(), 2);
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

} // namespace

TEST_P(FenetresDuRegistre, ChaqueFenetreSeQuitteParSonBoutonEtParEchap) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    capturer(fenetre(), QStringLiteral("Window1"));
    mrtDBSearch recherche;
    const QImage affiche = [] {
        QImage i(120, 160, QImage::Format_RGB32);
        i.fill(Qt::darkBlue);
        return i;
    }();
    quitter(Fenetres::kEditeurFilm, QStringLiteral("PBAnnuler"), {},
            [](DemandeFenetre& d) { d.Requete<DemandeEditeur>().action = QStringLiteral("Ajouter"); });
    quitter(Fenetres::kEditionMultiple, QStringLiteral("PBAnnuler"));
    quitter(Fenetres::kSortieFilms, QStringLiteral("PBAnnuler"));
    quitter(Fenetres::kRechercheInternet, QStringLiteral("PBCancel"));
    quitter(Fenetres::kJaquette, QStringLiteral("PBFermer"));
    quitter(Fenetres::kStatistiques, QStringLiteral("PBOK"));
    quitter(Fenetres::kEmprunts, QStringLiteral("PBAnnuler"));
    const QStringList luesImpression{"RBPlancheAvecTitre", "RBPlancheSansTitre", "RBCatalogueReference",
                                     "RBCatalogueID"};
    quitter(Fenetres::kImprimerPrets, QStringLiteral("PBAnnuler"), {}, {}, luesImpression);
    quitter(Fenetres::kImprimer, QStringLiteral("PBAnnuler"), {}, {}, luesImpression);
    quitter(Fenetres::kImprimerSelection, QStringLiteral("PBAnnuler"), {}, {}, luesImpression);
    quitter(Fenetres::kImporter, QStringLiteral("PBCancel"), {}, {},
            {"RBAMCReferenceLabel", "RBAMCReferenceNumero", "RBAMCAdresseNePasUtiliser",
             "RBAMCAdresseLienVersLeFilm", "RBAMCAdresseBandeAnnonce"});
    quitter(Fenetres::kExporter, QStringLiteral("PBCancel"));
    quitter(Fenetres::kExporterAncien, QStringLiteral("PBAnnuler"));
    quitter(Fenetres::kExporterSelection, QStringLiteral("PBCancel"));
    quitter(Fenetres::kMobile, QStringLiteral("PBAnnuler1"), {}, {}, luesMobile);
    quitter(Fenetres::kMigration, QStringLiteral("PBAnnuler"));
    quitter(Fenetres::kMAJLiens, QStringLiteral("PBCancel"));
    quitter(Fenetres::kRenommerEmprunteur, QStringLiteral("PBAnnuler"));
    // The check fails on the local site: the window stays on its answer page, left by its Close.
    quitter(Fenetres::kRechercheVersion, QStringLiteral("PBFermer"), [](QWidget& w) {
        MRT_ATTENDRE_VRAI(w.findChild<QPushButton*>(QStringLiteral("PBFermer"))->isVisible());
    });
    quitter(Fenetres::kNouvelleVersion, QStringLiteral("PBAnnuler"));
    quitter(Fenetres::kPreterFilm, QStringLiteral("PBAnnuler"));
    quitter(Fenetres::kAffiche, QStringLiteral("PushButton1"), {}, [affiche](DemandeFenetre& d) {
        d.Requete<DemandeAffiche>() = {affiche, QStringLiteral("Le Mépris")};
    });
    quitter(Fenetres::kRechercheAvancee, QStringLiteral("PBAnnuler"), {},
            [&recherche](DemandeFenetre& d) { d.Requete<DemandeRechercheAvancee>().recherche = &recherche; },
            {"RBAND", "RBOR"});
    quitter(Fenetres::kSauvegarde, QStringLiteral("PBCancel"));
    quitter(Fenetres::kPreferences, QStringLiteral("PBOK"), {}, {},
            {"RBTitreArticleMode1", "RBTitreArticleMode2"});
    quitter(Fenetres::kAPropos, QStringLiteral("PushButton1"));
    // The manager over what the maker's list proposes.
    quitter(Fenetres::kGestionScripts, QStringLiteral("PBAnnuler"), {}, [](DemandeFenetre& d) {
        LigneGestionScript ajout;
        ajout.action = ActionScript::Ajouter;
        ajout.nom = QStringLiteral("Essai");
        ajout.disponible = QStringLiteral("1.0");
        d.Requete<DemandeGestionScripts>().proposees = QList<LigneGestionScript>{ajout};
    });
    quitter(Fenetres::kReparation, QStringLiteral("PBCancel"));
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
    // A collection of two films, and a start at which the backup is still due.
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    fenetre().close();
    app_.reset();
    Commun::currentDB.reset();

    // What the main window shows of the profile: its title, its profile button, the counts of the status
    // bar and of each view of the source list.
    const auto montre = [this] {
        Window1& f = fenetre();
        QStringList l{f.windowTitle(), f.PBSelectionProfil()->text(), f.StatusBar()->centerMessage()};
        for (int ligne = 1; ligne <= 4; ++ligne)
            l << (f.LBLibrarie()->item(ligne, 1) ? f.LBLibrarie()->item(ligne, 1)->text() : QString());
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
        Commun::LibelleDynamique(lsCommuns::kCompteursBarreEtat(), QStringLiteral("2"), QStringLiteral("2")),
        // All films, not seen, current loans, latest additions (none since the start).
        QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0")};
    const auto texte = [](const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); };
    EXPECT_EQ(texte(derriere), texte(attendu));
    // Once started, the same but for the status bar, which then counts the selection too.
    const QStringList apres = montre();
    EXPECT_EQ(texte(apres.mid(0, 2) + apres.mid(3)), texte(attendu.mid(0, 2) + attendu.mid(3)));
}

namespace {

// Presses the button `ouvrant` of `parent` and leaves the window it opens by `bouton` or by Escape.
void sousFenetre(QWidget& parent, const QString& ouvrant, const QString& bouton, Sortie sortie,
                 std::function<void(QWidget&)> preparer = {}) {
    const std::string cas =
        ouvrant.toStdString() + (sortie == Sortie::Echap ? " then Escape" : " then " + bouton.toStdString());
    auto* b = parent.findChild<QAbstractButton*>(ouvrant);
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << cas << ": no button to open it";
    const Issue issue = passer({[b] { QTest::mouseClick(b, Qt::LeftButton); }, bouton, sortie, preparer, {}});
    ASSERT_FALSE(issue.classe.isEmpty()) << cas << ": nothing opened";
    EXPECT_TRUE(issue.probleme.isEmpty()) << cas << ": " << issue.probleme.toStdString();
    EXPECT_TRUE(issue.partie) << cas << " (" << issue.classe.toStdString() << ") is still there";
    EXPECT_TRUE(issue.muets.isEmpty()) << cas << " (" << issue.classe.toStdString()
                                       << "): wired to nothing: " << issue.muets.join(u", ").toStdString();
    EXPECT_TRUE(issue.retour.isEmpty())
        << cas << " (" << issue.classe.toStdString() << "): " << issue.retour.join(u"; ").toStdString();
    EXPECT_TRUE(issue.coupes.isEmpty())
        << cas << " (" << issue.classe.toStdString() << "): cut: " << issue.coupes.join(u"; ").toStdString();
    EXPECT_TRUE(parent.isVisible()) << cas << ": the window it came from is gone";
}

void cliquer(QWidget& fenetre, const QString& nom) {
    auto* b = fenetre.findChild<QAbstractButton*>(nom);
    ASSERT_TRUE(b) << nom.toStdString();
    // A control on a tab that does not show: its tab is clicked first.
    for (QWidget* w = b; w && w != &fenetre; w = w->parentWidget())
        if (auto* onglets =
                qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (const int i = onglets->indexOf(w); i >= 0 && onglets->currentIndex() != i)
                QTest::mouseClick(onglets->tabBar(), Qt::LeftButton, {},
                                  onglets->tabBar()->tabRect(i).center());
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << nom.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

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

namespace {

// The local site as the publishing window finds it: its configuration, a film published, any other call
// answered.
ReponseEssai repondreCommeLeSite(const RequeteRecue& r) {
    const QString cible = QString::fromUtf8(r.cible);
    if (cible.contains(u"get_config"))
        return ReponseEssai{200, "{\"POSTERS_DIRECTORY\":\"affiches\",\"DB_TABLE\":\"mrt_films\","
                                 "\"API_VERSION\":\"2\",\"PHP_VERSION\":\"8.1\"}"};
    if (cible.contains(u"publish"))
        return ReponseEssai{200, "{\"action\":\"add\",\"TitreVF\":\"x\",\"ID\":\"1\"}"};
    return ReponseEssai{200, "{\"status\":\"OK\"}"};
}

// The active profile publishes to the site at `adresse`.
void publierVers(const QString& adresse) {
    MPref2::PreferencesSetProfilValue(QStringLiteral("publication/url_site_publication"), adresse);
    MPref2::PreferencesSetProfilValue(QStringLiteral("publication/repertoire_affiches"),
                                      QStringLiteral("affiches"));
    MPref2::PreferencesSetProfilValue(QStringLiteral("publication/db_table_films"), QStringLiteral("films"));
}

} // namespace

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
            EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("PBSuivant"))->text(), lsCommuns::kFermer());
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
// then from the preferences' "Update list": Return presses Update, whatever button has the focus.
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

namespace {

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

QStringList clavierMalMene(QWidget& w, const Clavier& c) {
    if (!QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }, attente::Delai(0)))
        return {QStringLiteral("never the active window")};
    if (c.preparer)
        c.preparer(w);
    QStringList problemes = testsupport::ClavierMalMene(w, c.premier);
    if (c.travail) {
        if (!testsupport::AllerParTab(c.occupe))
            problemes << QStringLiteral("Tab never reaches '%1'").arg(c.occupe);
        else if (const QString p = testsupport::FocusPerduApresTravail(w, c.travail); !p.isEmpty())
            problemes << p;
    }
    if (c.ensuite)
        c.ensuite(w);
    return problemes;
}

// Presses the button `ouvrant` of `parent`, checks the keyboard in the window it opens and leaves it by
// Escape.
void sousFenetreAuClavier(QWidget& parent, const QString& ouvrant, const Clavier& c) {
    auto* b = parent.findChild<QAbstractButton*>(ouvrant);
    ASSERT_TRUE(b) << ouvrant.toStdString();
    QStringList problemes;
    const Issue issue = passer({[&parent, ouvrant] { cliquer(parent, ouvrant); },
                                {},
                                Sortie::Echap,
                                [&](QWidget& w) { problemes = clavierMalMene(w, c); },
                                {}});
    EXPECT_TRUE(issue.partie) << ouvrant.toStdString() << ": " << issue.classe.toStdString();
    EXPECT_TRUE(problemes.isEmpty()) << ouvrant.toStdString() << " (" << issue.classe.toStdString()
                                     << "): " << problemes.join(u"; ").toStdString();
}

} // namespace

// Every window of the registry works from the keyboard alone: the focus is inside it when it opens (on the
// control its form puts first, where it puts one), Tab goes round it with no dead stop, and after a job that
// made it busy the focus is back where it was. Each is left by Escape.
TEST_P(FenetresDuRegistre, ChaqueFenetreSeMeneAuClavier) {
    site_.repondre = &repondreCommeLeSite;
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    publierVers(site_.Adresse());
    mrtDBSearch recherche;
    QImage affiche(120, 160, QImage::Format_RGB32);
    affiche.fill(Qt::darkBlue);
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
    struct Cas {
        QString nom;
        Clavier clavier;
        std::function<void(DemandeFenetre&)> remplir;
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
          }},
         [](DemandeFenetre& d) { d.Requete<DemandeEditeur>().action = QStringLiteral("Ajouter"); }},
        {Fenetres::kEditionMultiple, {}, {}},
        {Fenetres::kSortieFilms, {}, {}},
        {Fenetres::kRechercheInternet, {}, {}},
        {Fenetres::kJaquette, {}, {}},
        // Down from the database size to the first chart.
        {Fenetres::kStatistiques,
         {QStringLiteral("PBOK"),
          {},
          QStringLiteral("LBSelectionStatistiques"),
          [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); },
          {}},
         {}},
        {Fenetres::kEmprunts, {QStringLiteral("LBemprunts"), {}, {}, {}, {}}, {}},
        {Fenetres::kImprimerPrets, {}, {}},
        {Fenetres::kImprimer, {}, {}},
        {Fenetres::kImprimerSelection, {}, {}},
        {Fenetres::kImporter, {}, {}},
        {Fenetres::kExporter, {}, {}},
        {Fenetres::kExporterAncien, {}, {}},
        {Fenetres::kExporterSelection, {}, {}},
        {Fenetres::kMobile, {}, {}},
        {Fenetres::kMigration, {}, {}},
        {Fenetres::kMAJLiens, {}, {}},
        {Fenetres::kRenommerEmprunteur, {}, {}},
        {Fenetres::kRechercheVersion, {{}, attendreBouton("PBFermer"), {}, {}, {}}, {}},
        // The news view takes the focus once its page has loaded.
        {Fenetres::kNouvelleVersion,
         {QStringLiteral("HTMLViewer1"), attendreFocus("HTMLViewer1"), {}, {}, {}},
         {}},
        {Fenetres::kPreterFilm, {}, {}},
        {Fenetres::kAffiche,
         {},
         [&affiche](DemandeFenetre& d) {
             d.Requete<DemandeAffiche>() = {affiche, QStringLiteral("Le Mépris")};
         }},
        {Fenetres::kRechercheAvancee,
         {QStringLiteral("EFNomRecherche"), {}, {}, {}, {}},
         [&recherche](DemandeFenetre& d) { d.Requete<DemandeRechercheAvancee>().recherche = &recherche; }},
        {Fenetres::kSauvegarde, {QStringLiteral("LBBackup"), {}, {}, {}, {}}, {}},
        {Fenetres::kPreferences, {}, {}},
        {Fenetres::kAPropos, {QStringLiteral("EFNoms"), {}, {}, {}, {}}, {}},
        {Fenetres::kGestionScripts,
         {},
         [](DemandeFenetre& d) {
             LigneGestionScript ajout;
             ajout.action = ActionScript::Ajouter;
             ajout.nom = QStringLiteral("Essai");
             ajout.disponible = QStringLiteral("1.0");
             d.Requete<DemandeGestionScripts>().proposees = QList<LigneGestionScript>{ajout};
         }},
        {Fenetres::kReparation, {}, {}},
        {Fenetres::kPublier, {{}, attendreBouton("PBPublier"), {}, {}, {}}, {}},
    };
    for (const Cas& c : cas) {
        const std::string nom = c.nom.toStdString();
        SCOPED_TRACE(nom);
        QStringList problemes;
        const Issue issue = passer({ouvrir(c.nom, c.remplir),
                                    {},
                                    Sortie::Echap,
                                    [&](QWidget& w) { problemes = clavierMalMene(w, c.clavier); },
                                    {}});
        ASSERT_FALSE(issue.classe.isEmpty()) << nom << ": nothing opened";
        EXPECT_TRUE(issue.partie) << nom << " (" << issue.classe.toStdString() << ") is still there";
        EXPECT_TRUE(problemes.isEmpty())
            << nom << " (" << issue.classe.toStdString() << "): " << problemes.join(u"; ").toStdString();
        principaleRepond(nom);
    }
}

INSTANTIATE_TEST_SUITE_P(Langues, FenetresDuRegistre, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });

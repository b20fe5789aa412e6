// Every window of the registry on screens smaller than the forms' design: 1024 x 600, and 1280 x 720 (a
// 1920 x 1080 screen at 150 %). A window, its frame included, lies within the screen's available area, no
// minimum exceeds it, every control that shows can be reached (inside the window, or inside a scroll area
// that brings it into view), the buttons at its foot are in view, no two controls the design keeps apart
// stand on one another, on every tab, and the main window's tool bar keeps its controls apart. The windows
// are checked at the default font and at theme fonts of 13 and 16 points (16 also on 1440 x 900), which make
// the interface grow and the screen's room shrink. CTest runs each case on a screen of the offscreen platform
// of its size (tests/app/CMakeLists.txt); on any other screen it fails.
#include "RegistreEssai.h"

#include "controls/gui/mrtPicture.h"
#include "core/gui/EchelleFormulaires.h"
#include "editor/gui/WAffiche.h"
#include "editor/gui/WEdition.h"
#include "mainwindow/gui/DispositionPrincipale.h"
#include "support/AttenteQt.h"
#include "support/ControlesSepares.h"
#include "support/PagesFenetre.h"
#include "support/ThemeBureau.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <optional>

using namespace registre;

namespace {

// A control's name in a message: its object name, else its class.
using testsupport::detail::NomDe;

QString texte(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The scroll area whose scrolled content `contenu` is, if it is one.
const QScrollArea* zoneDe(const QWidget* contenu) {
    const QWidget* vue = contenu->parentWidget();
    const auto* zone = qobject_cast<const QScrollArea*>(vue ? vue->parentWidget() : nullptr);
    return zone && zone->widget() == contenu ? zone : nullptr;
}

// Whether `w` lies in the viewport of a list, a text area or a web view: what those show is their own
// business.
bool dansUneVue(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        const auto* zone = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
        const auto* defilante = qobject_cast<const QScrollArea*>(zone);
        if (zone && zone->viewport() == p && !(defilante && defilante->widget()))
            return true;
    }
    return false;
}

// What keeps `w` from being reached: it must lie inside the window, or inside the content of a scroll area
// whose bars cover that content and which can be reached itself.
QString horsDePortee(const QWidget* w) {
    QRect r(QPoint(0, 0), w->size());
    const QWidget* c = w;
    for (const QWidget* p = w->parentWidget(); p; c = p, p = p->parentWidget()) {
        r.translate(c->pos());
        if (const QScrollArea* zone = zoneDe(p)) {
            if (!p->rect().contains(r))
                return QStringLiteral("%1 %2 outside the scrolled %3")
                    .arg(NomDe(w), texte(r), texte(p->rect()));
            const QSize vue = zone->viewport()->size();
            if (zone->horizontalScrollBar()->maximum() < p->width() - vue.width() ||
                zone->verticalScrollBar()->maximum() < p->height() - vue.height())
                return QStringLiteral("%1: the bars of its scroll area do not reach all of it").arg(NomDe(w));
            return horsDePortee(zone);
        }
        if (p->isWindow()) {
            if (!p->rect().contains(r))
                return QStringLiteral("%1 %2 outside the window %3")
                    .arg(NomDe(w), texte(r), texte(p->rect()));
            return {};
        }
    }
    return {};
}

// Whether `w` shows whole now, without scrolling: inside every viewport it lies in and inside the window.
bool enVue(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
        if (!p->rect().contains(r))
            return false;
        if (p->isWindow())
            return true;
    }
    return true;
}

// Whether `a` and `b` stand on one another, more than by the border the buttons of a group share.
bool lUnSurLAutre(const QWidget* a, const QWidget* b) {
    const QRect commun = a->geometry().intersected(b->geometry());
    return commun.width() > 1 && commun.height() > 1;
}

// What is wrong with `w` on the screen whose available area is `zone`; `pied`: the buttons of its foot.
QStringList malPlacee(QWidget& w, const QRect& zone, const QStringList& pied) {
    QStringList problemes;
    if (!zone.contains(w.frameGeometry()))
        problemes << QStringLiteral("the frame %1 runs out of the available area %2")
                         .arg(texte(w.frameGeometry()), texte(zone));
    const QSize cadre = w.frameGeometry().size() - w.size();
    const QSize minimum = w.minimumSize() + cadre;
    if (minimum.width() > zone.width() || minimum.height() > zone.height())
        problemes << QStringLiteral("its minimum %1x%2 with its frame exceeds the available area")
                         .arg(minimum.width())
                         .arg(minimum.height());
    // The controls: what shows with nothing shown inside it (a container may run past what it shows).
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        if (c->window() != &w || !c->isVisibleTo(&w) || dansUneVue(c))
            continue;
        const QList<QWidget*> dedans = c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (std::any_of(dedans.begin(), dedans.end(),
                        [c](const QWidget* e) { return !e->isWindow() && e->isVisibleTo(c); }))
            continue;
        if (const QString p = horsDePortee(c); !p.isEmpty())
            problemes << p;
    }
    // Two controls of one container that stand apart in the form's design stand apart on the screen.
    problemes << testsupport::ControlesLUnSurLAutre(w);
    QList<const QWidget*> boutons;
    for (const QString& b : pied) {
        const auto* bouton = w.findChild<QWidget*>(b);
        if (bouton && bouton->isVisibleTo(&w) && !enVue(bouton))
            problemes << QStringLiteral("the button %1 at its foot is not in view").arg(b);
        for (const QWidget* autre : std::as_const(boutons))
            if (bouton && autre != bouton && bouton->isVisibleTo(&w) &&
                autre->parentWidget() == bouton->parentWidget() && lUnSurLAutre(autre, bouton))
                problemes << QStringLiteral("the button %1 at its foot stands on %2").arg(b, NomDe(autre));
        if (bouton)
            boutons << bouton;
    }
    problemes.removeDuplicates();
    return problemes;
}

// The controls of the main window's tool bar, the band above its search field, that stand on one another.
QStringList chevauchements(Window1& f) {
    QStringList problemes;
    QList<const QWidget*> barre;
    const int bas = f.CZoneRecherche()->y();
    for (const QWidget* c : f.Contenu()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(f.Contenu()) && c->geometry().bottom() < bas && c->x() >= f.LBLibrarie()->width())
            barre << c;
    for (qsizetype i = 0; i < barre.size(); ++i)
        for (qsizetype j = i + 1; j < barre.size(); ++j)
            if (lUnSurLAutre(barre.at(i), barre.at(j)))
                problemes << QStringLiteral("%1 %2 stands on %3 %4")
                                 .arg(NomDe(barre.at(i)), texte(barre.at(i)->geometry()), NomDe(barre.at(j)),
                                      texte(barre.at(j)->geometry()));
    return problemes;
}

// The buttons at the foot of `w`: its default button and `sortie`, the one that leaves it.
QStringList boutonsDuPied(const QWidget& w, const QString& sortie) {
    QStringList pied{sortie};
    for (const QPushButton* b : w.findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisibleTo(&w))
            pied << b->objectName();
    return pied;
}

// The screen of a case: its width and height, as "1024x600".
class FenetresSurPetitEcran : public RegistreEssai<::testing::TestWithParam<const char*>> {
protected:
    QString Langue() const override { return QStringLiteral("en"); }

    void SetUp() override {
        const QScreen* ecran = QGuiApplication::primaryScreen();
        ASSERT_TRUE(ecran);
        const QSize taille = ecran->size();
        ASSERT_EQ(QStringLiteral("%1x%2").arg(taille.width()).arg(taille.height()), QLatin1String(GetParam()))
            << "this case runs on a screen of its own size only";
        RegistreEssai::SetUp();
    }

    // The program finds the screen's available area itself, as it does outside the tests.
    App::Options options() override {
        App::Options o = RegistreEssai::options();
        o.zoneDisponible = {};
        return o;
    }

    static QRect zone() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Checks `w`, which the test has just seen open, and records what is wrong under `cas`.
    void verifier(QWidget& w, const QString& cas, const QStringList& pied) {
        // What the last click asked for is done, and the window system has framed the window.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        (void)QTest::qWaitFor([&w] { return w.frameGeometry() != w.geometry(); }, 5000);
        QStringList problemes = malPlacee(w, zone(), pied);
        if (auto* principale = qobject_cast<Window1*>(&w))
            problemes << chevauchements(*principale);
        for (const QString& p : std::as_const(problemes))
            problemes_ << cas + QStringLiteral(": ") + p;
        // Every tab of its tab panels, as a click on it shows it.
        testsupport::detail::ParcourirOnglets(w, w, [&] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            for (const QString& p : malPlacee(w, zone(), pied))
                problemes_ << cas + QStringLiteral(" (another tab): ") + p;
        });
    }

    // The publishing settings' wizard, its buttons at its foot on its first step and its web site step; the
    // site's settings, from that step.
    void reglagesDuSite(QWidget& publier) {
        sousFenetre(
            publier, QStringLiteral("PBModifierReglages"), QStringLiteral("PBAnnuler"), Sortie::Bouton,
            [this](QWidget& assistant) {
                const QStringList pied{QStringLiteral("PBSuivant"), QStringLiteral("PBAnnuler"),
                                       QStringLiteral("PBPrecedent")};
                verifier(assistant, nomDeFenetre(assistant), pied);
                auto* configurer = assistant.findChild<QPushButton*>(QStringLiteral("PBConfigurerSite"));
                auto* suivant = assistant.findChild<QPushButton*>(QStringLiteral("PBSuivant"));
                ASSERT_TRUE(configurer && suivant);
                for (int etape = 0; etape < 8 && !configurer->isVisible(); ++etape)
                    QTest::mouseClick(suivant, Qt::LeftButton);
                verifier(assistant, nomDeFenetre(assistant) + QStringLiteral(" (web site step)"), pied);
                auto* inclure = assistant.findChild<QCheckBox*>(QStringLiteral("CBInclureSiteWeb"));
                ASSERT_TRUE(inclure && inclure->isVisible());
                if (!inclure->isChecked())
                    QTest::mouseClick(inclure, Qt::LeftButton, {},
                                      QPoint(inclure->height() / 2, inclure->height() / 2));
                sousFenetre(assistant, QStringLiteral("PBConfigurerSite"), QStringLiteral("PBAnnuler"),
                            Sortie::Bouton, [this](QWidget& site) {
                                verifier(site, nomDeFenetre(site),
                                         boutonsDuPied(site, QStringLiteral("PBAnnuler")));
                            });
            });
    }

    // Every window of the registry that the main window opens, the backup reminder of the start and the main
    // window itself.
    void chaqueFenetre() {
        site_.repondre = &repondreCommeLeSite;
        ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms([this](QWidget& w) {
            verifier(w, nomDeFenetre(w), boutonsDuPied(w, QStringLiteral("PBCancel")));
        }));
        publierVers(site_.Adresse());
        verifier(fenetre(), QStringLiteral("Window1"), {});

        QList<FenetreDuProgramme> fenetres = FenetresDuProgramme();
        fenetres << FenetreDuProgramme{Fenetres::kPublier,
                                       QStringLiteral("PBAnnuler"),
                                       [this](QWidget& w) {
                                           auto* publier =
                                               w.findChild<QPushButton*>(QStringLiteral("PBPublier"));
                                           MRT_ATTENDRE_VRAI(publier->isEnabled());
                                           reglagesDuSite(w);
                                       },
                                       {},
                                       {}};
        for (const FenetreDuProgramme& f : fenetres) {
            SCOPED_TRACE(f.nom.toStdString());
            const Issue issue =
                passer({ouvrir(f.nom, f.remplir), f.bouton, Sortie::Bouton,
                        [&](QWidget& w) {
                            if (f.preparer)
                                f.preparer(w);
                            const QString cas = nomDeFenetre(w);
                            verifier(w, cas, boutonsDuPied(w, f.bouton));
                            if (auto* editeur = qobject_cast<WEdition*>(&w))
                                visionneuseDepuisLEditeur(*editeur);
                            // Each page of Preferences, reached by its bar.
                            auto* barre = w.findChild<QToolBar*>();
                            if (!barre || cas != QLatin1String("WPrefs3"))
                                return;
                            for (QAction* page : barre->actions()) {
                                QWidget* b = barre->widgetForAction(page);
                                if (!b || !b->isVisible())
                                    continue;
                                QTest::mouseClick(b, Qt::LeftButton);
                                verifier(w, cas + u' ' + page->objectName(), boutonsDuPied(w, f.bouton));
                            }
                        },
                        f.lues});
            ASSERT_FALSE(issue.classe.isEmpty()) << f.nom.toStdString() << ": nothing opened";
            EXPECT_TRUE(issue.partie)
                << f.nom.toStdString() << " (" << issue.classe.toStdString() << ") is still there";
            EXPECT_TRUE(issue.probleme.isEmpty())
                << f.nom.toStdString() << ": " << issue.probleme.toStdString();
            EXPECT_TRUE(issue.coupes.isEmpty()) << f.nom.toStdString() << " (" << issue.classe.toStdString()
                                                << "): cut: " << issue.coupes.join(u"; ").toStdString();
        }
        EXPECT_TRUE(problemes_.isEmpty()) << problemes_.join(u'\n').toStdString();
    }

    // At a first start, the main window behind the setup wizard; then full screen covers the screen.
    void premierDemarrageEtPleinEcran() {
        const Issue assistant =
            passer({[this] { demarrer(); },
                    QStringLiteral("PBSuivant"),
                    Sortie::Bouton,
                    [this](QWidget& w) {
                        ASSERT_TRUE(app_ && app_->Fenetre());
                        verifier(*app_->Fenetre(), QStringLiteral("Window1"), {});
                        verifier(w, QStringLiteral("WPrefs_Assistant"), {"PBSuivant"});
                        auto* suivant = w.findChild<QPushButton*>(QStringLiteral("PBSuivant"));
                        for (int i = 0; i < 3 && suivant; ++i)
                            QTest::mouseClick(suivant, Qt::LeftButton);
                        auto* ajouter = w.findChild<QCheckBox*>(QStringLiteral("CBAjouterFilm"));
                        ASSERT_TRUE(ajouter);
                        if (ajouter->isChecked())
                            QTest::mouseClick(ajouter, Qt::LeftButton);
                    },
                    {}});
        ASSERT_TRUE(assistant.partie) << assistant.classe.toStdString();
        EXPECT_TRUE(problemes_.isEmpty()) << problemes_.join(u'\n').toStdString();

        Window1& f = fenetre();
        const QRect ecran = QGuiApplication::primaryScreen()->geometry();
        f.showFullScreen();
        MRT_ATTENDRE_EGAL(f.geometry(), ecran);
        MRT_ATTENDRE_EGAL(f.centralWidget()->geometry().bottom(), ecran.height() - 1);
        EXPECT_EQ(f.centralWidget()->width(), ecran.width());
        // The status bar at the foot of the screen, over the scroll bar of a content wider than the screen.
        int pied = ecran.height();
        if (auto* zone = qobject_cast<QScrollArea*>(f.centralWidget());
            zone && zone->horizontalScrollBar()->isVisible())
            pied -= zone->horizontalScrollBar()->height();
        EXPECT_EQ(f.StatusBar()->mapTo(&f, QPoint(0, f.StatusBar()->height())).y(), pied);
        // The content starts at its left edge, the source list in view beside the focused film list.
        EXPECT_EQ(f.LBLibrarie()->mapTo(&f, QPoint()).x(), 0);
        EXPECT_EQ(QApplication::focusWidget(), f.LBListe());
    }

    // The film editor, opened by its shortcut where it scrolls (a small screen, a larger font), has its
    // cursor in Title as it has it unscrolled: what the user types lands there.
    void editeurDefilantPrendLaFrappe() {
        ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
        fenetre().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &fenetre(); },
                                    attente::Delai(5000)));
        bool defile = false;
        QString titre, focus;
        const Issue issue =
            passer({[this] { QTest::keyClick(fenetre().LBListe(), Qt::Key_N, Qt::ControlModifier); },
                    {},
                    Sortie::Echap,
                    [&](QWidget& w) {
                        defile = w.findChild<QScrollArea*>(QStringLiteral("ZoneDefilante")) != nullptr;
                        ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; },
                                                    attente::Delai(5000)));
                        ASSERT_TRUE(QApplication::focusWidget());
                        focus = testsupport::detail::NomDe(QApplication::focusWidget());
                        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Vertigo 2"));
                        titre = w.findChild<QLineEdit*>(QStringLiteral("EFTitreVF"))->text();
                    },
                    {}});
        EXPECT_EQ(issue.classe, QStringLiteral("WEdition"));
        EXPECT_TRUE(defile) << "the editor fits this screen: the case checks nothing";
        EXPECT_EQ(titre, QStringLiteral("Vertigo 2")) << "typed into " << focus.toStdString();
        EXPECT_TRUE(issue.partie);
    }

    // A click on the profile button, shown whole within Qt's 50-pixel margin of the edge of the main window's
    // scrolled content (where the user brings it by the scroll bar, if it does not stand there), leaves the
    // view where it was, and the focus where it was: while the menu the click opens shows, and once Escape
    // has closed it. The mouse reaches only what shows.
    void clicPresDuBordSansDefiler() {
        ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
        Window1& f = fenetre();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&f] { return QApplication::activeWindow() == &f; }, attente::Delai(0)));
        auto* zone = qobject_cast<QScrollArea*>(f.centralWidget());
        ASSERT_TRUE(zone && zone->widget()) << "the main content fits this screen: the case checks nothing";
        const QWidget* vue = zone->viewport();
        QScrollBar* h = zone->horizontalScrollBar();
        const QScrollBar* v = zone->verticalScrollBar();
        constexpr int kMarge = 50;
        QWidget* cible = f.PBSelectionProfil();
        const auto place = [&] { return QRect(cible->mapTo(vue, QPoint()), cible->size()); };
        if (!vue->rect().contains(place()))
            h->setValue(h->value() + place().right() + 1 + kMarge / 2 - vue->width());
        const QRect r = place();
        ASSERT_TRUE(vue->rect().contains(r) && (r.right() >= vue->width() - kMarge || r.left() < kMarge))
            << "the profile button does not show whole near the view's edge: the case checks nothing";
        ASSERT_FALSE(cible->hasFocus());
        QWidget* focusAvant = QApplication::focusWidget();
        const auto defilement = [h, v] {
            return QStringLiteral("%1,%2").arg(h->value()).arg(v->value()).toStdString();
        };
        const std::string avant = defilement();
        // The menu the click opens runs its own loop: it is read, then left by Escape, once it shows.
        std::optional<std::string> pendantLeMenu;
        QWidget* focus = nullptr;
        QTimer menu;
        QObject::connect(&menu, &QTimer::timeout, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menu.stop();
                pendantLeMenu = defilement();
                focus = QApplication::focusWidget();
                QTest::keyClick(popup, Qt::Key_Escape);
            }
        });
        menu.start(0);
        QTest::mouseClick(cible, Qt::LeftButton);
        menu.stop();
        ASSERT_TRUE(pendantLeMenu) << "no menu opened";
        EXPECT_EQ(focus, focusAvant) << "the click moved the focus";
        EXPECT_EQ(f.focusWidget(), focusAvant) << "the window's focus is elsewhere once the menu is closed";
        EXPECT_EQ(*pendantLeMenu, avant) << "scrolled while the menu shows";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(defilement(), avant) << "scrolled once the menu is closed";
    }

    // The poster viewer, opened from the editor as a user opens it, by a click on the poster, for posters
    // small, large, wide and tall: a poster the screen holds shows whole, a larger one scrolls by the
    // viewer's own bars over just what its view leaves out, and no bar of its form shows beside them.
    void visionneuseDepuisLEditeur(WEdition& editeur) {
        for (const QSize taille : {QSize(20, 30), QSize(120, 168), QSize(3000, 4500), QSize(2000, 100)}) {
            SCOPED_TRACE(QStringLiteral("%1x%2").arg(taille.width()).arg(taille.height()).toStdString());
            QImage affiche(taille, QImage::Format_RGB32);
            affiche.fill(Qt::darkBlue);
            editeur.MontrerNouvelleAffiche(affiche);
            const Issue issue = passer(
                {[&editeur] { QTest::mouseClick(editeur.CAffiche(), Qt::LeftButton); },
                 QStringLiteral("PushButton1"),
                 Sortie::Bouton,
                 [this, taille](QWidget& w) {
                     auto* v = qobject_cast<WAffiche*>(&w);
                     ASSERT_TRUE(v);
                     verifier(w, QStringLiteral("WAffiche"), {"PushButton1"});
                     const QSize vue = v->Canvas1()->size();
                     EXPECT_EQ(v->ScrollBarH()->maximum(), std::max(0, taille.width() - vue.width()));
                     EXPECT_EQ(v->ScrollBarV()->maximum(), std::max(0, taille.height() - vue.height()));
                     if (taille.width() <= 200 && taille.height() <= 200) {
                         EXPECT_GE(vue.width(), taille.width());
                         EXPECT_GE(vue.height(), taille.height());
                     }
                     for (const QScrollBar* b : w.findChildren<QScrollBar*>())
                         EXPECT_TRUE(!b->isVisible() || b == v->ScrollBarH() || b == v->ScrollBarV())
                             << "a bar of its form shows beside the viewer's own, "
                             << (b->orientation() == Qt::Vertical ? "upright" : "across");
                 },
                 {}});
            EXPECT_EQ(issue.classe, QStringLiteral("WAffiche"));
            EXPECT_TRUE(issue.partie);
        }
        editeur.EffacerAffiche();
    }

    QStringList problemes_;
};

} // namespace

// The main window at a first start and full screen, on each small screen.
TEST_P(FenetresSurPetitEcran, LaFenetrePrincipaleTientDansLEcranEtLePleinEcranLeCouvre) {
    premierDemarrageEtPleinEcran();
}

// Every window of the registry that the main window opens, and the main window itself at a later start.
TEST_P(FenetresSurPetitEcran, ChaqueFenetreTientDansLEcran) {
    chaqueFenetre();
}

namespace {

// A screen of its own with qt6ct's font of `kPoints` in place before the program starts, as CTest starts it
// (tests/support/ThemeBureau.h).
template <int P> class FenetresAvecQt6ct : public FenetresSurPetitEcran {
protected:
    static constexpr int kPoints = P;

    void SetUp() override {
        ASSERT_EQ(themebureau::Courant(), (themebureau::Theme{QStringLiteral("qt6ct"), kPoints}))
            << "run through CTest, which sets MRT_THEME_BUREAU=qt6ct:" << kPoints;
        const QString cause = themebureau::PoliceNonRecue();
        ASSERT_TRUE(cause.isEmpty()) << cause.toStdString();
        FenetresSurPetitEcran::SetUp();
    }
};

// The same screens with the desktop's font at 13 points, handed through its platform theme (qt6ct) before the
// program starts: the forms grow by 1.3 in the screen's own pixels.
class FenetresSurPetitEcranEnGrand : public FenetresAvecQt6ct<13> {};

} // namespace

TEST_P(FenetresSurPetitEcranEnGrand, ChaqueFenetreTientDansLEcran) {
    chaqueFenetre();
    EXPECT_NEAR(EchelleFormulaires::Facteur(), EchelleFormulaires::FacteurPour(kPoints), 1e-3);
    EXPECT_DOUBLE_EQ(fenetre().devicePixelRatioF(), 1);
}

TEST_P(FenetresSurPetitEcranEnGrand, LaFenetrePrincipaleTientDansLEcranEtLePleinEcranLeCouvre) {
    premierDemarrageEtPleinEcran();
    EXPECT_NEAR(EchelleFormulaires::Facteur(), EchelleFormulaires::FacteurPour(kPoints), 1e-3);
    EXPECT_DOUBLE_EQ(fenetre().devicePixelRatioF(), 1);
}

TEST_P(FenetresSurPetitEcranEnGrand, LEditeurOuvertDefilantPrendLaFrappeDansSonTitre) {
    editeurDefilantPrendLaFrappe();
}

namespace {

// The same screens at 16 points, in French, whose texts are the longer: every window still holds its controls
// apart and its foot in view.
class FenetresSurPetitEcranTresGrand : public FenetresAvecQt6ct<16> {
protected:
    QString Langue() const override { return QStringLiteral("fr"); }
};

} // namespace

TEST_P(FenetresSurPetitEcranTresGrand, ChaqueFenetreTientDansLEcran) {
    chaqueFenetre();
    EXPECT_NEAR(EchelleFormulaires::Facteur(), EchelleFormulaires::FacteurPour(kPoints), 1e-3);
}

namespace {

// What of the body of `w` does not show across without scrolling: a scroll bar under it, a control whose
// rectangle runs past its view's left or right edge.
QStringList horsDeLaLargeur(QWidget& w) {
    auto* zone = w.findChild<QScrollArea*>(QStringLiteral("ZoneDefilante"));
    if (!zone)
        return {QStringLiteral("no body")};
    QStringList problemes;
    if (zone->horizontalScrollBar()->isVisible())
        problemes << QStringLiteral("its body scrolls sideways");
    const QWidget* vue = zone->viewport();
    for (const QWidget* c : zone->widget()->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&w) || dansUneVue(c))
            continue;
        const QRect r(c->mapTo(vue, QPoint()), c->size());
        if (r.left() < 0 || r.right() >= vue->width())
            problemes << QStringLiteral("%1 %2 runs out of the view, %3 wide")
                             .arg(NomDe(c), texte(r))
                             .arg(vue->width());
    }
    return problemes;
}

} // namespace

// The backup reminder holds its body across the screen: no sideways scroll, every control within the view,
// the list's columns within the list.
TEST_P(FenetresSurPetitEcranTresGrand, LeRappelDeSauvegardeTientEnLargeur) {
    QStringList problemes;
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms([&problemes](QWidget& w) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        capturer(w, QStringLiteral("WBackup_largeur"));
        problemes = horsDeLaLargeur(w);
        auto* liste = w.findChild<QTableWidget*>(QStringLiteral("LBBackup"));
        ASSERT_TRUE(liste);
        const QHeaderView* entetes = liste->horizontalHeader();
        const int fin = entetes->sectionViewportPosition(2) + entetes->sectionSize(2);
        if (fin > liste->viewport()->width())
            problemes << QStringLiteral("the comment column ends at %1, past the list's %2")
                             .arg(fin)
                             .arg(liste->viewport()->width());
    }));
    EXPECT_TRUE(problemes.isEmpty()) << problemes.join(u'\n').toStdString();
}

// The take-out window of two films, opened from the list as a user opens it, holds its body across the
// screen, the check box's row included.
TEST_P(FenetresSurPetitEcranTresGrand, LaSortieDeDeuxFilmsTientEnLargeur) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    QTest::keyClick(fenetre().LBListe(), Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(fenetre().LBListe()->selectionModel()->selectedRows().size(), 2);
    QStringList problemes;
    const Issue issue = passer({ouvrir(Fenetres::kSortieFilms),
                                QStringLiteral("PBAnnuler"),
                                Sortie::Bouton,
                                [&problemes](QWidget& w) {
                                    QCoreApplication::sendPostedEvents();
                                    QCoreApplication::processEvents();
                                    capturer(w, QStringLiteral("WSortirFilm_largeur"));
                                    problemes = horsDeLaLargeur(w);
                                    auto* tous =
                                        w.findChild<QWidget*>(QStringLiteral("CBUtiliserParametres"));
                                    if (!tous || !tous->isVisible())
                                        problemes << QStringLiteral("the check box's row does not show");
                                },
                                {}});
    EXPECT_EQ(issue.classe, QStringLiteral("WSortirFilm"));
    EXPECT_TRUE(issue.partie);
    EXPECT_TRUE(problemes.isEmpty()) << problemes.join(u'\n').toStdString();
}

namespace {

// The main window with the desktop's font at 16 points from qt6ct, in French, on a 1024 x 600 screen: its
// content is wider than the window and scrolls sideways. CTest starts it with that theme and screen.
class ClicPresDuBordEnGrand : public FenetresAvecQt6ct<16> {
protected:
    QString Langue() const override { return QStringLiteral("fr"); }
};

} // namespace

TEST_P(ClicPresDuBordEnGrand, UnClicPresDuBordDeLaVueNeLaFaitPasDefiler) {
    clicPresDuBordSansDefiler();
}

namespace {

// Export and Import on a 1440 x 900 screen, which holds them at 13 points and at 16 with a frame of room to
// spare, open with qt6ct's 13 points.
class PoliceChangeeEnCours : public FenetresAvecQt6ct<13> {
protected:
    // Whether the body of `w` shows something over its background: its scroll area has room in the window,
    // and what it draws there is not one colour.
    static bool corpsDessine(QWidget& w) {
        auto* zone = w.findChild<QScrollArea*>(QStringLiteral("ZoneDefilante"));
        if (!zone || zone->width() <= 0 || zone->height() <= 0 ||
            !w.rect().intersects(QRect(zone->mapTo(&w, QPoint()), zone->size())))
            return false;
        const QImage image = zone->viewport()->grab().toImage();
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return true;
        return false;
    }
};

} // namespace

// The font changed to 16 points and back to 13 while Export or Import is open, qt6ct's settings file
// rewritten as its own window does: each stays drawn, its body in view, its Cancel and start buttons inside
// the window.
TEST_P(PoliceChangeeEnCours, LExportEtLImportGardentLeurCorpsEtLeursBoutons) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    for (const QString& nom : {Fenetres::kExporter, Fenetres::kImporter}) {
        SCOPED_TRACE(nom.toStdString());
        const auto f = std::find_if(FenetresDuProgramme().cbegin(), FenetresDuProgramme().cend(),
                                    [&nom](const FenetreDuProgramme& x) { return x.nom == nom; });
        ASSERT_NE(f, FenetresDuProgramme().cend());
        const Issue issue = passer(
            {ouvrir(f->nom, f->remplir), f->bouton, Sortie::Bouton,
             [&](QWidget& w) {
                 if (f->preparer)
                     f->preparer(w);
                 for (const int points : {16, 13}) {
                     ASSERT_TRUE(themebureau::ReecrireQt6ct(points));
                     ASSERT_TRUE(QTest::qWaitFor(
                         [points] { return EchelleFormulaires::Points(QApplication::font()) == points; },
                         attente::Delai(0)));
                     const QStringList pied{f->bouton, QStringLiteral("PBOk")};
                     (void)QTest::qWaitFor(
                         [&] { return corpsDessine(w) && malPlacee(w, zone(), pied).isEmpty(); },
                         attente::Delai(0));
                     const QString cas = QStringLiteral("%1 at %2 points").arg(nomDeFenetre(w)).arg(points);
                     EXPECT_TRUE(corpsDessine(w)) << cas.toStdString() << ": its body is blank";
                     verifier(w, cas, pied);
                 }
             },
             f->lues});
        ASSERT_FALSE(issue.classe.isEmpty()) << "nothing opened";
        EXPECT_TRUE(issue.partie) << issue.classe.toStdString() << " is still there";
    }
    EXPECT_TRUE(problemes_.isEmpty()) << problemes_.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ecrans, PoliceChangeeEnCours, ::testing::Values("1440x900"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Ecrans, FenetresSurPetitEcran, ::testing::Values("1024x600", "1280x720"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Ecrans, FenetresSurPetitEcranEnGrand, ::testing::Values("1024x600", "1280x720"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Ecrans, FenetresSurPetitEcranTresGrand,
                         ::testing::Values("1024x600", "1280x720", "1440x900"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Ecrans, ClicPresDuBordEnGrand, ::testing::Values("1024x600"),
                         [](const auto& info) { return std::string(info.param); });

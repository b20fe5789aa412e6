// Dialogs laid out by the form kit follow the font qt6ct hands while they are open, on a 1440 x 900 screen:
// each takes the size, the places and the texts it opens with at that font, nothing cut and nothing outside
// the window. On a 1024 x 600 screen at 16 points, each keeps the buttons of its foot in view. CTest starts
// each suite with its theme and screen in place (tests/app/CMakeLists.txt); run otherwise, a case fails.
#include "support/AttenteQt.h"
#include "support/TestSupport.h"
#include "support/TextesVisibles.h"
#include "support/ThemeBureau.h"

#include "controls/gui/PolitiquesApplication.h"
#include "core/gui/EchelleFormulaires.h"
#include "db/mrtDBRecord.h"
#include "editor/gui/WAffiche.h"
#include "editor/gui/WReduireTailleImage.h"
#include "filmlist/gui/WWaitUpdate.h"
#include "jaquettes/gui/WJaquette.h"
#include "jaquettes/gui/WJaquettePerso.h"
#include "preferences/gui/WPrefs_Confirmation.h"
#include "preferences/gui/wProfil.h"
#include "prefs/ReglagesMemoire.h"
#include "publication/gui/WSiteWeb.h"
#include "scripts/gui/WGestionScripts.h"
#include "smartfolder/gui/WSmartFolder.h"
#include "sources/gui/WMentionLegaleSite.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// A dialog as a test opens it: its name, how it is made, the buttons of its foot.
struct Dialogue {
    const char* nom;
    std::function<QWidget*()> faire;
    QStringList pied;
};

ReglagesMemoire& reglages() {
    static ReglagesMemoire r;
    return r;
}

const QString& dossierThemes() {
    static QTemporaryDir dossier;
    static const QString chemin = dossier.path();
    return chemin;
}

// Transfers that never answer: the script manager is only looked at.
struct SansReseau : RequetesScript {
    void Envoyer(const RequeteScript&, Rappel) override {}
    void Abandonner() override {}
};

const std::vector<Dialogue>& dialogues() {
    static const std::vector<Dialogue> d{
        {"wProfil", [] { return new wProfil; }, {"PBAnnuler", "PBEnregistrer"}},
        {"WPrefs_Confirmation", [] { return new WPrefs_Confirmation(true); }, {"PBSupprimer", "PBAnnuler"}},
        {"WReduireTailleImage", [] { return new WReduireTailleImage({}); }, {"PBReduire"}},
        {"WMentionLegaleSite",
         [] { return new WMentionLegaleSite(reglages(), nullptr, [](const QUrl&) {}); },
         {"PBOK"}},
        {"WAffiche",
         [] {
             auto* w = new WAffiche;
             w->Preparer(QImage(300, 200, QImage::Format_RGB32), QStringLiteral("Affiche"),
                         QGuiApplication::primaryScreen()->geometry());
             return w;
         },
         {"PushButton1"}},
        {"WWaitUpdate", [] { return WWaitUpdate::Instance(); }, {}},
        {"wAjouterTemplate", [] { return new wAjouterTemplate; }, {"PBAnnuler", "PBEnregistrer"}},
        {"WGestionScripts",
         [] {
             static SansReseau reseau;
             const QDir d(dossierThemes());
             return new WGestionScripts(
                 {{ActionScript::Ajouter, QStringLiteral("Essai"), QString(), QStringLiteral("1.0"), true}},
                 {d.filePath(QStringLiteral("Actifs")), d.filePath(QStringLiteral("Inactifs")), QString(),
                  QStringLiteral("https://127.0.0.1:9")},
                 reseau);
         },
         {"PBAnnuler", "PBOK"}},
        // Its criterion rows lay out their own controls.
        {"WSmartFolder",
         [] {
             ServicesSmartFolder s;
             s.reglages = &reglages();
             s.nomsListe = {QStringLiteral("Last search")};
             return new WSmartFolder(s);
         },
         {"PBAnnuler", "PBOK"}},
        {"WSiteWeb",
         [] {
             WSiteWeb::Services s;
             s.dossierThemes = dossierThemes();
             return new WSiteWeb(s);
         },
         {"PBAnnuler", "PBOK"}},
        // Over a cover window of one film, which stays hidden behind it.
        {"WJaquettePerso",
         [] {
             static WJaquette* const jaquette = [] {
                 WJaquette::Services s;
                 s.selection = {1};
                 s.lireFilm = [](qint64, WJaquette::EchecLecture&) {
                     auto film = std::make_shared<mrtDBRecord>();
                     film->SetValue(QStringLiteral("TitreVF"), QStringLiteral("Film"));
                     return film;
                 };
                 s.separateur = QStringLiteral(",");
                 s.dossierModeles = dossierThemes();
                 auto* w = new WJaquette(std::move(s), nullptr);
                 w->Event_Open();
                 return w;
             }();
             return new WJaquettePerso(*jaquette);
         },
         {"PBAnnuler", "PBOK"}},
    };
    return d;
}

std::string nomDuCas(const ::testing::TestParamInfo<size_t>& info) {
    return dialogues().at(info.param).nom;
}

// Waits until qt6ct's font of `points` has reached the application.
bool policeRecue(int points) {
    return QTest::qWaitFor([points] { return EchelleFormulaires::Points(QApplication::font()) == points; },
                           attente::Delai(0));
}

bool qt6ct(int points) {
    return themebureau::ReecrireQt6ct(points) && policeRecue(points);
}

// What the window shows of its layout: its size, and each named control's place in the window and text size.
QStringList disposition(const QWidget& fenetre) {
    QStringList d{QStringLiteral("window %1x%2").arg(fenetre.width()).arg(fenetre.height())};
    for (const QWidget* c : fenetre.findChildren<QWidget*>()) {
        if (c->objectName().isEmpty() || c->objectName().startsWith(u"qt_") || c->isWindow() ||
            !c->isVisibleTo(&fenetre))
            continue;
        const QRect g(c->mapTo(&fenetre, QPoint(0, 0)), c->size());
        d << QStringLiteral("%1 %2,%3 %4x%5 at %6 points")
                 .arg(c->objectName())
                 .arg(g.x())
                 .arg(g.y())
                 .arg(g.width())
                 .arg(g.height())
                 .arg(EchelleFormulaires::Points(c->font()), 0, 'f', 1);
    }
    return d;
}

// Whether `w` is the content of a scroll area, which a window larger than the screen scrolls.
bool defile(const QWidget* w) {
    const QWidget* vue = w->parentWidget();
    const auto* zone = qobject_cast<const QScrollArea*>(vue ? vue->parentWidget() : nullptr);
    return zone && zone->widget() == w;
}

// The named controls of `fenetre` that show, in part, outside the window, or outside the content of the
// scroll area they lie in.
QStringList dehors(const QWidget& fenetre) {
    QStringList d;
    for (const QWidget* c : fenetre.findChildren<QWidget*>()) {
        if (c->objectName().isEmpty() || c->objectName().startsWith(u"qt_") || c->isWindow() ||
            !c->isVisibleTo(&fenetre) || defile(c))
            continue;
        const QWidget* cadre = &fenetre;
        for (const QWidget* p = c->parentWidget(); p && p != &fenetre; p = p->parentWidget())
            if (defile(p)) {
                cadre = p;
                break;
            }
        if (!cadre->rect().contains(QRect(c->mapTo(cadre, QPoint(0, 0)), c->size())))
            d << c->objectName();
    }
    return d;
}

class DialoguesDuKit : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override {
        const QString cause = themebureau::PoliceNonRecue();
        ASSERT_TRUE(cause.isEmpty()) << cause.toStdString();
        ASSERT_EQ(themebureau::Courant().facon, QStringLiteral("qt6ct"))
            << "run through CTest, which starts this case with qt6ct's font";
        points_ = themebureau::Courant().points;
        // qt6ct starts watching its settings from the event loop's first turn: a file rewritten before would
        // go unseen.
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        if (themebureau::Courant().facon == u"qt6ct") {
            EXPECT_TRUE(qt6ct(points_));
        }
    }

    std::unique_ptr<QWidget> ouvrir() {
        std::unique_ptr<QWidget> w(dialogues().at(GetParam()).faire());
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    testsupport::ForcedLanguage anglais_{QStringLiteral("en")};
    PolitiquesApplication politiques_;
    int points_ = 0;
};

class DialoguesSurPetitEcran : public DialoguesDuKit {};

} // namespace

TEST_P(DialoguesDuKit, PrennentALaNouvellePoliceCeQuIlsMontrentEnSOuvrant) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1440, 900))
        << "this case runs on a 1440 x 900 screen";
    ASSERT_EQ(points_, 13);
    std::map<int, QStringList> ouverte;
    for (const int p : {16, 12}) {
        ASSERT_TRUE(qt6ct(p));
        ouverte[p] = disposition(*ouvrir());
    }
    ASSERT_TRUE(qt6ct(13));
    const std::unique_ptr<QWidget> w = ouvrir();
    EXPECT_TRUE(testsupport::TextesMalPlaces(*w).isEmpty())
        << "cut: " << testsupport::TextesMalPlaces(*w).join(u"; ").toStdString();
    for (const int p : {16, 12}) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(qt6ct(p));
        (void)QTest::qWaitFor([&] { return disposition(*w) == ouverte[p]; }, attente::Delai(0));
        // Line by line, so that a difference shows as such.
        EXPECT_EQ(disposition(*w).join(u'\n').toStdString(), ouverte[p].join(u'\n').toStdString());
        EXPECT_TRUE(testsupport::TextesMalPlaces(*w).isEmpty())
            << "cut: " << testsupport::TextesMalPlaces(*w).join(u"; ").toStdString();
        EXPECT_TRUE(dehors(*w).isEmpty()) << "outside the window: " << dehors(*w).join(u", ").toStdString();
    }
}

TEST_P(DialoguesSurPetitEcran, GardentLesBoutonsDeLeurPiedEnVue) {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    ASSERT_TRUE(ecran);
    ASSERT_EQ(ecran->size(), QSize(1024, 600)) << "this case runs on a 1024 x 600 screen only";
    ASSERT_EQ(points_, 16);
    const std::unique_ptr<QWidget> w = ouvrir();
    EXPECT_TRUE(ecran->availableGeometry().contains(w->frameGeometry()));
    for (const QString& nom : dialogues().at(GetParam()).pied) {
        const auto* bouton = w->findChild<QWidget*>(nom);
        ASSERT_TRUE(bouton) << nom.toStdString();
        EXPECT_EQ(bouton->visibleRegion().boundingRect(), bouton->rect()) << nom.toStdString() << " hidden";
    }
}

INSTANTIATE_TEST_SUITE_P(Suivis, DialoguesDuKit, ::testing::Range(size_t(0), dialogues().size()), nomDuCas);
INSTANTIATE_TEST_SUITE_P(Suivis, DialoguesSurPetitEcran, ::testing::Range(size_t(0), dialogues().size()),
                         nomDuCas);

// Dialogs laid out by the form kit follow a font qt6ct hands while they are open: each takes the size,
// the places and the texts it opens with at that font, larger then smaller, and none of its controls
// stands outside it or cuts its text; at 16 points on a 1024 x 600 screen their buttons stay in view.
// CTest starts each case with qt6ct's font in place, and the small screen for the last
// (tests/app/CMakeLists.txt, tests/support/ThemeBureau.h); run otherwise, they fail.
#include "RegistreEssai.h"

#include "core/gui/EchelleFormulaires.h"
#include "support/ControlesSepares.h"
#include "support/TextesVisibles.h"
#include "support/ThemeBureau.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSet>

using namespace registre;

namespace {

// What a window shows of its layout: its size, and the place of each named control that shows, in the
// window's coordinates; with what stands outside it.
struct Disposition {
    QStringList places;
    QStringList dehors;
};

Disposition disposer(const QWidget& fenetre) {
    Disposition d;
    d.places << QStringLiteral("window %1x%2").arg(fenetre.width()).arg(fenetre.height());
    for (const QWidget* c : fenetre.findChildren<QWidget*>()) {
        if (c->objectName().isEmpty() || c->objectName().startsWith(u"qt_") || c->isWindow() ||
            !c->isVisibleTo(&fenetre))
            continue;
        const QRect g(c->mapTo(&fenetre, QPoint()), c->size());
        d.places << QStringLiteral("%1 %2,%3 %4x%5")
                        .arg(c->objectName())
                        .arg(g.x())
                        .arg(g.y())
                        .arg(g.width())
                        .arg(g.height());
        if (!fenetre.rect().contains(g))
            d.dehors << c->objectName();
    }
    d.places.sort();
    return d;
}

// The lines of `suivie` that differ from `ouverte`, both ways.
QStringList ecarts(const QStringList& suivie, const QStringList& ouverte) {
    const QSet<QString> maintenant(suivie.cbegin(), suivie.cend());
    const QSet<QString> avant(ouverte.cbegin(), ouverte.cend());
    QStringList e;
    for (const QString& x : maintenant - avant)
        e << u"now " + x;
    for (const QString& x : avant - maintenant)
        e << u"opened with " + x;
    e.sort();
    return e;
}

// qt6ct hands `points`, and the application has it.
bool policeDonnee(int points) {
    return themebureau::ReecrireQt6ct(points) &&
           QTest::qWaitFor([points] { return EchelleFormulaires::Points(QApplication::font()) == points; },
                           attente::Delai(0));
}

// The form kit's dialogs of these tests.
const QStringList& dialogues() {
    static const QStringList noms{Fenetres::kSortieFilms, Fenetres::kEditionMultiple,
                                  Fenetres::kRenommerEmprunteur, Fenetres::kRechercheVersion,
                                  Fenetres::kAPropos};
    return noms;
}

const FenetreDuProgramme* casDe(const QString& nom) {
    for (const FenetreDuProgramme& f : FenetresDuProgramme())
        if (f.nom == nom)
            return &f;
    return nullptr;
}

class DialoguesDuKit : public RegistreEssai<::testing::TestWithParam<const char*>> {
protected:
    // The program started over a profile with films, then `voir` over each of the dialogs.
    void chaqueDialogue(const std::function<void(const FenetreDuProgramme&)>& voir) {
        site_.repondre = &repondreCommeLeSite;
        ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
        for (const QString& nom : dialogues()) {
            SCOPED_TRACE(nom.toStdString());
            const FenetreDuProgramme* cas = casDe(nom);
            ASSERT_TRUE(cas);
            voir(*cas);
        }
    }
};

class FenetresAPoliceSuivie : public DialoguesDuKit {
protected:
    QString Langue() const override { return QString::fromLatin1(GetParam()); }

    void SetUp() override {
        ASSERT_EQ(themebureau::Courant(), (themebureau::Theme{QStringLiteral("qt6ct"), 13}))
            << "the theme is set before the program starts: run through CTest, which sets "
               "MRT_THEME_BUREAU=qt6ct:13";
        DialoguesDuKit::SetUp();
    }

    // Opens the window `nom` at qt6ct's `points` and reads its layout there.
    Disposition ouverteA(const FenetreDuProgramme& cas, int points) {
        Disposition d;
        if (!policeDonnee(points)) {
            ADD_FAILURE() << "qt6ct's " << points << " points never came";
            return d;
        }
        const Issue issue = passer({ouvrir(cas.nom, cas.remplir), cas.bouton, Sortie::Bouton,
                                    [&](QWidget& w) {
                                        if (cas.preparer)
                                            cas.preparer(w);
                                        d = disposer(w);
                                    },
                                    cas.lues});
        EXPECT_TRUE(issue.partie) << cas.nom.toStdString();
        EXPECT_TRUE(issue.coupes.isEmpty()) << cas.nom.toStdString() << " opened at " << points
                                            << " points: cut: " << issue.coupes.join(u"; ").toStdString();
        return d;
    }
};

} // namespace

TEST_P(FenetresAPoliceSuivie, PrennentLaDispositionDeLaNouvellePolice) {
    chaqueDialogue([this](const FenetreDuProgramme& f) {
        const FenetreDuProgramme* cas = &f;
        // What the window opens with at each font.
        const QList<int> polices{16, 12};
        QHash<int, Disposition> ouvertes;
        for (const int points : polices) {
            ouvertes.insert(points, ouverteA(*cas, points));
            EXPECT_TRUE(ouvertes.value(points).dehors.isEmpty())
                << "opened at " << points
                << " points, outside: " << ouvertes.value(points).dehors.join(u", ").toStdString();
        }
        ASSERT_TRUE(policeDonnee(13));
        // Opened at 13 points, then 16 and 12 while it is open.
        QStringList fautes;
        const Issue issue = passer(
            {ouvrir(cas->nom, cas->remplir), cas->bouton, Sortie::Bouton,
             [&](QWidget& w) {
                 if (cas->preparer)
                     cas->preparer(w);
                 for (const int points : polices) {
                     if (!policeDonnee(points)) {
                         fautes << QStringLiteral("%1 points never came").arg(points);
                         return;
                     }
                     const QStringList attendue = ouvertes.value(points).places;
                     (void)QTest::qWaitFor([&] { return disposer(w).places == attendue; }, attente::Delai(0));
                     const Disposition suivie = disposer(w);
                     for (const QString& e : ecarts(suivie.places, attendue))
                         fautes << QStringLiteral("at %1 points: %2").arg(points).arg(e);
                     for (const QString& c : testsupport::TextesMalPlaces(w))
                         fautes << QStringLiteral("at %1 points, cut: %2").arg(points).arg(c);
                 }
             },
             cas->lues});
        EXPECT_TRUE(issue.partie);
        EXPECT_TRUE(issue.coupes.isEmpty()) << "cut: " << issue.coupes.join(u"; ").toStdString();
        EXPECT_TRUE(fautes.isEmpty())
            << issue.classe.toStdString() << ": " << fautes.join(u"; ").toStdString();
        ASSERT_TRUE(policeDonnee(13));
    });
}

// "Themes": run, as the other cases of qt6ct's font, with qt6ct's 13 points in place.
INSTANTIATE_TEST_SUITE_P(Themes, FenetresAPoliceSuivie, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string("qt6ct_13pt_") + info.param; });

namespace {

// A screen of 1024 x 600 and qt6ct's 16 points from the start.
class PiedsEnVueEnGrand : public DialoguesDuKit {
protected:
    QString Langue() const override { return QStringLiteral("en"); }

    void SetUp() override {
        ASSERT_EQ(themebureau::Courant(), (themebureau::Theme{QStringLiteral("qt6ct"), 16}))
            << "run through CTest, which sets MRT_THEME_BUREAU=qt6ct:16 and the screen";
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1024, 600));
        DialoguesDuKit::SetUp();
    }

    // The windows are fitted to the screen's own available area.
    App::Options options() override {
        App::Options o = DialoguesDuKit::options();
        o.zoneDisponible = {};
        return o;
    }
};

// What of `w`'s foot (the button that leaves it, its default button) is not wholly in view on the screen, and
// its controls that stand on one another.
QStringList piedCache(QWidget& w, const QString& sortie) {
    QStringList caches;
    // Once the window system has framed it.
    (void)QTest::qWaitFor([&w] { return w.frameGeometry() != w.geometry(); }, attente::Delai(0));
    const QRect zone = w.screen()->availableGeometry();
    if (!zone.contains(w.frameGeometry()))
        caches << QStringLiteral("the window's frame runs past the screen");
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(&w) || (b->objectName() != sortie && !b->isDefault()))
            continue;
        if (!zone.contains(QRect(b->mapToGlobal(QPoint()), b->size())) ||
            b->visibleRegion() != QRegion(b->rect()))
            caches << b->objectName();
    }
    // Nor does any control stand on another that the design keeps apart from it.
    caches << testsupport::ControlesLUnSurLAutre(w);
    return caches;
}

} // namespace

TEST_P(PiedsEnVueEnGrand, LesBoutonsDuPiedSontEnVue) {
    chaqueDialogue([this](const FenetreDuProgramme& f) {
        const FenetreDuProgramme* cas = &f;
        QStringList caches;
        const Issue issue = passer({ouvrir(cas->nom, cas->remplir), cas->bouton, Sortie::Bouton,
                                    [&](QWidget& w) {
                                        if (cas->preparer)
                                            cas->preparer(w);
                                        caches = piedCache(w, cas->bouton);
                                    },
                                    cas->lues});
        EXPECT_TRUE(issue.partie);
        EXPECT_TRUE(caches.isEmpty())
            << issue.classe.toStdString()
            << ": not in view or on one another: " << caches.join(u", ").toStdString();
    });
}

INSTANTIATE_TEST_SUITE_P(Ecrans, PiedsEnVueEnGrand, ::testing::Values("1024x600"),
                         [](const auto& info) { return std::string(info.param); });

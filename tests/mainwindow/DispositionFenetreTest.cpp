#include "LaisserPasser.h"

#include "support/AttenteQt.h"
#include "support/TestSupport.h"

#include "controls/gui/DispositionAncree.h"
#include "controls/gui/imSplitter.h"
#include "core/Apparence.h"
#include "core/Commun.h"
#include "core/gui/EchelleFormulaires.h"
#include "hote/Fenetres.h"
#include "mainwindow/FichierPositions.h"
#include "mainwindow/gui/DispositionPrincipale.h"
#include "mainwindow/gui/Window1.h"
#include "support/ReglagesEssai.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegion>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QRect kEcran(0, 0, 1600, 1000);

// The status bar along the content's bottom, drawn across its whole width; the source list, the
// quick-search zone, the film list, the splitter bar and the detail view between the toolbar and the
// status bar, with nothing beneath the status bar.
void verifierRemplissage(const Window1& f, const char* etape) {
    SCOPED_TRACE(etape);
    const QWidget* contenu = f.Contenu();
    const int W = contenu->width(), H = contenu->height();
    const QRect place(contenu->mapTo(&f, QPoint()), contenu->size());
    EXPECT_EQ(place.right(), f.width() - 1);
    EXPECT_EQ(place.bottom(), f.height() - 1);

    const QRect statut = f.StatusBar()->geometry();
    EXPECT_EQ(statut.left(), 0);
    EXPECT_EQ(statut.right(), W - 1);
    EXPECT_EQ(statut.bottom(), H - 1);
    EXPECT_FALSE(f.StatusBar()->isHidden());
    const int T = statut.top();

    const int S = f.LBLibrarie()->width();
    EXPECT_EQ(f.LBLibrarie()->geometry().bottom(), f.CSmartSearch()->geometry().top() - 1);
    EXPECT_EQ(f.CSmartSearch()->geometry().bottom(), T - 1);

    QRegion panneaux;
    QWidget* volets[] = {f.CZoneRecherche(), f.LBListe(), f.imSplitterH(), f.imSplitterV(),
                         f.HTMLViewerDetail()};
    for (QWidget* w : volets) {
        if (w->isHidden())
            continue;
        panneaux += w->geometry();
        EXPECT_LT(w->geometry().bottom(), T) << w->objectName().toStdString();
        EXPECT_LE(w->geometry().right(), W + 1) << w->objectName().toStdString();
    }
    // The detail view starts two pixels in from the source list in the horizontal layout. The vertical
    // bar is as high as the list, from the zone's top: beneath it, the zone's height is left bare.
    QRegion aRemplir(S + 2, 35, W - S - 2, T - 35);
    if (const QRect barre = f.imSplitterV()->geometry(); !f.imSplitterV()->isHidden()) {
        EXPECT_EQ(barre.height(), f.LBListe()->height());
        aRemplir -= QRect(barre.left(), barre.bottom() + 1, barre.width(), f.CZoneRecherche()->height());
    }
    EXPECT_TRUE(aRemplir.subtracted(panneaux).isEmpty())
        << "a gap in the panes, bounds " << (aRemplir - panneaux).boundingRect().x() << ','
        << (aRemplir - panneaux).boundingRect().y();

    // What is drawn: the status bar's colour in the content's bottom right corner.
    const QImage image = const_cast<QWidget*>(contenu)->grab().toImage();
    const qreal r = image.devicePixelRatio();
    EXPECT_EQ(image.pixelColor(int((W - 3) * r), int((H - 3) * r)), QColor(0xD0, 0xD0, 0xD0));
    EXPECT_EQ(image.pixelColor(int(3 * r), int((H - 3) * r)), QColor(0xD0, 0xD0, 0xD0));
}

struct CasRestauration {
    const char* orientation;
    bool montreeDansLOuverture; // as the application does it: shown while its start-up runs
};

void PrintTo(const CasRestauration& cas, std::ostream* os) {
    *os << cas.orientation << (cas.montreeDansLOuverture ? ", shown while opening" : ", shown after");
}

class RestaurationFenetre : public ::testing::TestWithParam<CasRestauration> {
protected:
    void SetUp() override {
        Apparence::Forcer(Apparence::Mode::Clair);
        Commun::gPositionFenetrePrincipale_width = 0;
        // The previous run closed a 1300 x 850 window with its splitter bars low and far right.
        PositionsFenetres sauvees;
        sauvees.left = 100;
        sauvees.top = 50;
        sauvees.width = 1300;
        sauvees.height = 850;
        sauvees.splitterListeH = 700;
        sauvees.splitterListeV = 1100;
        ASSERT_TRUE(fichier().Ecrire(sauvees, QStringLiteral("3.11.1")));
    }
    void TearDown() override { Apparence::Forcer(Apparence::Mode::Systeme); }

    FichierPositions fichier() {
        return FichierPositions(dossier_.path(), [](qint64, const QString&, const QString&) {});
    }

    QTemporaryDir dossier_;
    ReglagesEssai reglages_;
    RapportEssai erreurs_;
    RegistreFenetres fenetres_;
};

} // namespace

TEST_P(RestaurationFenetre, LeContenuRemplitLaFenetreRestauree) {
    const CasRestauration cas = GetParam();
    std::unique_ptr<Window1> f;
    Window1::Services s;
    s.ZoneDisponible = [] { return kEcran; };
    s.LirePositionFenetres = [this] {
        PositionsFenetres p = PositionsFenetres::DepuisGlobals();
        fichier().Lire(p, kEcran);
        p.VersGlobals();
    };
    // The start-up of the active profile, as the application runs it: list columns, then the window shown.
    s.AffectePreferences = [&](bool) {
        f->InitialiseLBListe();
        if (cas.montreeDansLOuverture)
            f->show();
    };
    reglages_.liste["orientation"] = QString::fromLatin1(cas.orientation);
    f = std::make_unique<Window1>(std::move(s), reglages_, erreurs_, fenetres_);
    f->Event_Open();
    if (!cas.montreeDansLOuverture)
        f->show();
    laisserPasser(*f);

    EXPECT_EQ(f->sensVue, QString::fromLatin1(cas.orientation));
    EXPECT_EQ(f->geometry(), QRect(100, 50, 1300, 850));
    verifierRemplissage(*f, "restored");
    // The saved splitter position, out of reach in the form's size, fits in the restored one.
    if (f->sensVue == QStringLiteral("Horizontal"))
        EXPECT_EQ(f->imSplitterH()->y(), 700);
    else
        EXPECT_EQ(f->imSplitterV()->x(), 1100);

    f->resize(1450, 920);
    laisserPasser(*f);
    verifierRemplissage(*f, "larger");
    f->resize(1150, 760);
    laisserPasser(*f);
    verifierRemplissage(*f, "smaller");

    // The other orientation, chosen with the control, fills the window as well.
    f->SCOrientation_Action(f->sensVue == QStringLiteral("Horizontal") ? 1 : 0);
    laisserPasser(*f);
    verifierRemplissage(*f, "other orientation");
}

INSTANTIATE_TEST_SUITE_P(
    Ordres, RestaurationFenetre,
    ::testing::Values(CasRestauration{"Horizontal", true}, CasRestauration{"Vertical", true},
                      CasRestauration{"Horizontal", false}, CasRestauration{"Vertical", false}),
    [](const auto& info) {
        return std::string(info.param.orientation) +
               (info.param.montreeDansLOuverture ? "_MontreeDansLOuverture" : "_MontreeApres");
    });

// A tall window shrunk to half its height at once (unmaximised, or moved to a laptop's screen): the bar low
// in the old one stops at its range's edge and stays in the window, the detail view beneath it.
TEST(ReductionFenetre, LaBarreBasseResteDansUneFenetreReduiteDeMoitie) {
    Apparence::Forcer(Apparence::Mode::Clair);
    Commun::gPositionFenetrePrincipale_width = 0;
    const QRect ecran(0, 0, 2560, 1440);
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const auto fichier = [&] {
        return FichierPositions(dossier.path(), [](qint64, const QString&, const QString&) {});
    };
    for (const int barre : {800, 1300}) {
        SCOPED_TRACE(barre);
        PositionsFenetres sauvees;
        sauvees.left = 0;
        sauvees.top = 0;
        sauvees.width = 2500;
        sauvees.height = 1380;
        sauvees.splitterListeH = barre;
        sauvees.splitterListeV = 1100;
        ASSERT_TRUE(fichier().Ecrire(sauvees, QStringLiteral("3.11.1")));
        ReglagesEssai reglages;
        RapportEssai erreurs;
        RegistreFenetres fenetres;
        std::unique_ptr<Window1> f;
        Window1::Services s;
        s.ZoneDisponible = [ecran] { return ecran; };
        s.LirePositionFenetres = [&] {
            PositionsFenetres p = PositionsFenetres::DepuisGlobals();
            fichier().Lire(p, ecran);
            p.VersGlobals();
        };
        s.AffectePreferences = [&](bool) {
            f->InitialiseLBListe();
            f->show();
        };
        reglages.liste["orientation"] = QStringLiteral("Horizontal");
        f = std::make_unique<Window1>(std::move(s), reglages, erreurs, fenetres);
        f->Event_Open();
        laisserPasser(*f);
        ASSERT_EQ(f->imSplitterH()->y(), barre);

        f->resize(1100, 700);
        laisserPasser(*f);
        verifierRemplissage(*f, "halved");
        EXPECT_GT(f->HTMLViewerDetail()->height(), 0);
        EXPECT_GE(f->imSplitterH()->y(), f->imSplitterH()->MinBeforeArea);
    }
    Apparence::Forcer(Apparence::Mode::Systeme);
}

// A hidden container resized, then shown: its controls follow the size it has once shown, from the places of
// the design, and at a larger font from those places at the forms' factor.
TEST(DispositionAncree, SuitUneTailleDonneeAvantDEtreMontre) {
    QWidget c;
    auto* d = new DispositionAncree(&c, QSize(400, 300));
    QWidget bas(&c), droite(&c), etire(&c);
    d->Ancrer(&bas, {0, 280, 400, 20}, {true, false, true, true});
    d->Ancrer(&droite, {350, 5, 40, 20}, {false, true, true, false});
    d->Ancrer(&etire, {10, 30, 380, 240}, {true, true, true, true});

    c.resize(600, 500); // hidden: no resize event yet
    c.show();
    const qreal f = EchelleFormulaires::Facteur();
    const int h = AEchelle(300), l = AEchelle(400);
    EXPECT_EQ(bas.geometry(), QRect(0, AEchelle(280) + 500 - h, 600, AEchelle(300) - AEchelle(280)));
    EXPECT_EQ(droite.geometry(), QRect(AEchelle(350) + 600 - l, AEchelle(5), AEchelle(390) - AEchelle(350),
                                       AEchelle(25) - AEchelle(5)));
    EXPECT_EQ(etire.geometry().size(),
              QSize(AEchelle(390) - AEchelle(10) + 600 - l, AEchelle(270) - AEchelle(30) + 500 - h))
        << "factor " << f;

    // Narrower than a stretched control: it is kept at no width and gets its width back.
    c.setMinimumSize(0, 0);
    c.resize(10, 500);
    EXPECT_EQ(etire.width(), 0);
    c.resize(600, 500);
    EXPECT_EQ(etire.width(), AEchelle(390) - AEchelle(10) + 600 - l);
}

// Controls the design joins share one column of pixels at any factor; a control that gives way narrows, down
// to its size hint, before it comes onto those on its left, and the container's minimum is where it has.
TEST(DispositionAncree, LesJointsEtLeControleQuiCedeAChaqueFacteur) {
    const QFont avant = QApplication::font();
    constexpr Verrous LT{true, true, false, false}, RT{false, true, true, false};
    for (const qreal points : {9.0, 11.0, 13.0, 16.0, 19.0}) {
        SCOPED_TRACE(points);
        QFont police = avant;
        police.setPointSizeF(points);
        QApplication::setFont(police);
        QWidget c;
        auto* d = new DispositionAncree(&c, QSize(400, 40));
        QWidget a(&c), b(&c), e(&c);
        QPushButton profil(QStringLiteral("Default"), &c);
        d->Ancrer(&a, {12, 5, 32, 21}, LT);
        d->Ancrer(&b, {43, 5, 32, 21}, LT);
        d->Ancrer(&e, {74, 5, 32, 21}, LT);
        d->Joindre(&a, &b);
        d->Joindre(&b, &e);
        d->Ancrer(&profil, {200, 5, 164, 24}, RT, 12);

        c.resize(AEchelle(QSize(400, 40)));
        c.show();
        EXPECT_EQ(a.geometry().right(), b.x());
        EXPECT_EQ(b.geometry().right(), e.x());
        EXPECT_EQ(profil.geometry(), AEchelle(QRect(200, 5, 164, 24)));

        const QSize minimum = c.minimumSizeHint();
        ASSERT_LT(minimum.width(), AEchelle(400));
        c.resize(minimum);
        EXPECT_EQ(profil.x(), e.geometry().right() + 1 + AEchelle(12));
        EXPECT_EQ(profil.width(), profil.sizeHint().width());
        EXPECT_EQ(profil.geometry().right(), minimum.width() - 1 - (AEchelle(400) - AEchelle(364)));
        // Narrower still, it keeps its size hint and stands on its neighbour rather than be cut.
        c.setMinimumSize(0, 0);
        c.resize(minimum - QSize(10, 0));
        EXPECT_EQ(profil.width(), profil.sizeHint().width());
    }
    QApplication::setFont(avant);
}

// The panes of the main window's layout at a new font: a bar the wider side list would pass is brought into
// its range, the panes beside it laid out around it, whatever size change comes or not.
TEST(DispositionPrincipale, UnePolicePlusGrandeRameneLaBarreDansSaPortee) {
    struct Police {
        QFont avant = QApplication::font();
        ~Police() { QApplication::setFont(avant); }
    } garde;
    QWidget c;
    auto* d = new DispositionPrincipale(&c, QSize(1100, 700));
    QWidget sources(&c), statut(&c), zone(&c), liste(&c), detail(&c);
    imSplitter barreH(&c), barreV(&c);
    d->Ancrer(&sources, {0, 40, 280, 615}, {true, true, false, true});
    d->Ancrer(&statut, {0, 675, 1100, 25}, {true, false, true, true});
    DispositionPrincipale::Volets v;
    v.sources = &sources;
    v.statut = &statut;
    v.zone = &zone;
    v.liste = &liste;
    v.barreH = &barreH;
    v.barreV = &barreV;
    v.detail = &detail;
    v.porteeH = {150, 50, 40, 40};
    v.porteeV = {300, 50, 30, 30};
    d->DeclarerVolets(v);
    c.resize(2400, 1600);
    c.show();
    d->Orienter(false);
    barreV.move(320, barreV.y());
    d->PlacerVolets();
    ASSERT_EQ(liste.width(), 320 - AEchelle(280));

    QFont police = garde.avant;
    police.setPointSizeF(EchelleFormulaires::kPointsConception * 1.6);
    QApplication::setFont(police);
    MRT_ATTENDRE_EGAL(sources.width(), AEchelle(280));
    ASSERT_EQ(c.size(), QSize(2400, 1600));
    EXPECT_EQ(barreV.MinBeforeArea, AEchelle(300));
    EXPECT_EQ(barreV.x(), AEchelle(300));
    EXPECT_EQ(barreV.width(), AEchelle(10));
    EXPECT_EQ(liste.geometry(),
              QRect(AEchelle(280), AEchelle(35) + AEchelle(24), AEchelle(300) - AEchelle(280),
                    statut.y() - AEchelle(35) - AEchelle(24)));
    EXPECT_EQ(detail.x(), barreV.geometry().right() + 1);
    EXPECT_EQ(detail.geometry().right(), 2400 - 1);
}

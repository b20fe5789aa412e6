#include "LaisserPasser.h"

#include "support/FocusVisible.h"
#include "support/TestSupport.h"

#include "controls/gui/StyleFocus.h"
#include "core/Apparence.h"
#include "core/Commun.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/DispositionPrincipale.h"
#include "mainwindow/gui/ImagesNommees.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "mainwindow/gui/Window1.h"
#include "support/ReglagesEssai.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString kEffacer = QStringLiteral("search_button");

// The window's content as drawn, in content coordinates (one pixel per unit).
QImage dessin(Window1& f) {
    QImage image = f.Contenu()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.devicePixelRatio() != 1.0)
        image = image.scaled(f.Contenu()->size());
    return image;
}

// Where the picture `nom` is drawn inside `zone`: every opaque pixel of the picture found in place
// (empty when it is drawn nowhere there).
QRect trouverImage(const QImage& image, const QRect& zone, const QString& nom) {
    QImage modele = ImagesNommees::Image(nom).toImage().convertToFormat(QImage::Format_ARGB32);
    if (modele.devicePixelRatio() != 1.0)
        modele = modele.scaled(modele.deviceIndependentSize().toSize());
    QList<QPoint> opaques;
    for (int y = 0; y < modele.height(); ++y)
        for (int x = 0; x < modele.width(); ++x)
            if (qAlpha(modele.pixel(x, y)) == 255)
                opaques << QPoint(x, y);
    const auto proche = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
               std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    const QRect dedans = zone & image.rect();
    for (int y = dedans.top(); y + modele.height() - 1 <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x + modele.width() - 1 <= dedans.right(); ++x) {
            bool trouve = !opaques.isEmpty();
            for (const QPoint& p : opaques)
                if (!proche(image.pixel(x + p.x(), y + p.y()), modele.pixel(p))) {
                    trouve = false;
                    break;
                }
            if (trouve)
                return QRect(QPoint(x, y), modele.size());
        }
    return {};
}

class ZoneRecherche : public ::testing::Test {
protected:
    void SetUp() override { Commun::gPositionFenetrePrincipale_width = 0; }
    void TearDown() override { Apparence::Forcer(Apparence::Mode::Systeme); }

    std::unique_ptr<Window1> ouvrir(const QString& orientation) {
        orientation_ = orientation;
        Window1::Services s;
        s.ZoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
        reglages_.liste["orientation"] = orientation_;
        auto f = std::make_unique<Window1>(std::move(s), reglages_, erreurs_, fenetres_);
        f->Event_Open();
        f->show();
        laisserPasser(*f);
        return f;
    }

    QString orientation_;
    ReglagesEssai reglages_;
    RapportEssai erreurs_;
    RegistreFenetres fenetres_;
};

struct CasLargeur {
    const char* orientation;
    int largeur;
};

void PrintTo(const CasLargeur& cas, std::ostream* os) {
    *os << cas.orientation << ' ' << cas.largeur;
}

class EffacerRecherche : public ZoneRecherche, public ::testing::WithParamInterface<CasLargeur> {};

} // namespace

// The clear picture is drawn at the zone's right end once there is a text, whatever the window's width,
// and a click where it is drawn empties the field and takes it away.
TEST_P(EffacerRecherche, DessineeEtCliquableAToutesLesLargeurs) {
    const CasLargeur cas = GetParam();
    Apparence::Forcer(Apparence::Mode::Clair);
    auto f = ouvrir(QString::fromLatin1(cas.orientation));
    f->resize(cas.largeur, 800);
    laisserPasser(*f);
    ASSERT_EQ(f->width(), cas.largeur);

    const QRect zone = f->CZoneRecherche()->geometry();
    EXPECT_TRUE(trouverImage(dessin(*f), zone, kEffacer).isEmpty()) << "drawn with no text";

    f->EFRechercheListe()->setText(QStringLiteral("Playtime"));
    laisserPasser(*f);
    const QRect icone = trouverImage(dessin(*f), zone, kEffacer);
    ASSERT_FALSE(icone.isEmpty()) << "not drawn";
    EXPECT_TRUE(zone.contains(icone));
    EXPECT_LE(zone.right() - icone.right(), 12) << "not at the zone's right end";
    EXPECT_GT(icone.left(), f->EFRechercheListe()->mapTo(f->Contenu(), QPoint(0, 0)).x());

    // The click goes to whatever lies on top where the picture is drawn.
    const QPoint centre = icone.center();
    QWidget* cible = f->Contenu()->childAt(centre);
    ASSERT_EQ(cible, f->CEffacerRecherche());
    QTest::mouseClick(cible, Qt::LeftButton, {}, cible->mapFrom(f->Contenu(), centre));
    EXPECT_TRUE(f->EFRechercheListe()->text().isEmpty());
    laisserPasser(*f);
    EXPECT_TRUE(trouverImage(dessin(*f), zone, kEffacer).isEmpty()) << "still drawn once emptied";
}

INSTANTIATE_TEST_SUITE_P(Largeurs, EffacerRecherche,
                         ::testing::Values(CasLargeur{"Horizontal", 1100}, CasLargeur{"Horizontal", 1300},
                                           CasLargeur{"Horizontal", 1600}, CasLargeur{"Vertical", 1100},
                                           CasLargeur{"Vertical", 1300}, CasLargeur{"Vertical", 1600}),
                         [](const auto& info) {
                             return std::string(info.param.orientation) + std::to_string(info.param.largeur);
                         });

// In the dark appearance the quick-search zone is dark inside and along its frame, and the orientation
// pictures stand out light on their segments; back in the light appearance they are as before.
TEST_F(ZoneRecherche, SuitLApparenceSombre) {
    Apparence::Forcer(Apparence::Mode::Clair);
    auto f = ouvrir(QStringLiteral("Horizontal"));
    const QRect zone = f->CZoneRecherche()->geometry();
    // A point of the field right of any text, and the middle of the frame's top and bottom lines.
    const QPoint fond(zone.right() - 60, zone.center().y());
    const QPoint cadreHaut(zone.center().x(), zone.top());
    const QPoint cadreBas(zone.center().x(), zone.bottom());

    auto clarte = [&](const QImage& image, const QPoint& p) { return image.pixelColor(p).lightness(); };
    // The lightest and darkest pixels of a segment as drawn.
    auto extremes = [](QToolButton* segment) {
        const QImage image = segment->grab().toImage();
        int clair = 0, sombre = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                clair = std::max(clair, image.pixelColor(x, y).lightness());
                sombre = std::min(sombre, image.pixelColor(x, y).lightness());
            }
        return std::pair{clair, sombre};
    };

    QImage image = dessin(*f);
    EXPECT_GT(clarte(image, fond), 230);
    EXPECT_GT(clarte(image, cadreHaut), 150);
    for (int i = 0; i < 2; ++i) {
        const auto [clair, sombre] = extremes(f->SCOrientation()->Segment(i));
        EXPECT_LT(sombre, 120) << "segment " << i; // dark picture on a light segment
    }

    Apparence::Forcer(Apparence::Mode::Sombre);
    laisserPasser(*f);
    image = dessin(*f);
    EXPECT_LT(clarte(image, fond), 60);
    EXPECT_LT(clarte(image, cadreHaut), 110);
    EXPECT_LT(clarte(image, cadreBas), 110);
    for (int y = zone.top() + 3; y <= zone.bottom() - 3; ++y)
        EXPECT_LT(clarte(image, {zone.right() - 1, y}), 130)
            << "a light strip at the zone's right end, row " << y;
    for (int i = 0; i < 2; ++i) {
        const auto [clair, sombre] = extremes(f->SCOrientation()->Segment(i));
        EXPECT_GT(clair, 190) << "segment " << i;  // light picture
        EXPECT_LT(sombre, 110) << "segment " << i; // on a dark segment
    }

    Apparence::Forcer(Apparence::Mode::Clair);
    laisserPasser(*f);
    image = dessin(*f);
    EXPECT_GT(clarte(image, fond), 230);
}

// The quick-search field shows the focus as the other fields do, in the light and in the dark appearance:
// given the focus, it stands out by a ring from the same field without it.
TEST_F(ZoneRecherche, LeChampMontreSonFocusCommeLesAutres) {
    // The program's style, which draws the fields' focus ring.
    StyleFocus::Installer();
    for (const Apparence::Mode mode : {Apparence::Mode::Clair, Apparence::Mode::Sombre}) {
        SCOPED_TRACE(mode == Apparence::Mode::Clair ? "light" : "dark");
        Apparence::Forcer(mode);
        auto f = ouvrir(QStringLiteral("Horizontal"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QLineEdit* champ = f->EFRechercheListe();
        f->LBListe()->setFocus(Qt::TabFocusReason);
        const QImage sans = champ->grab().toImage();
        champ->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(champ->hasFocus());
        const QImage avec = champ->grab().toImage();
        EXPECT_GE(testsupport::PixelsNets(avec, sans), champ->width() + champ->height());
    }
}

// The interface grows with a theme font larger than the forms' design font, as with a larger dots-per-inch
// setting, and the fonts shrink by as much; a smaller font changes nothing; all is given back at the end.
#include "controls/gui/EchellePolice.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <gtest/gtest.h>

namespace {

// What a window shown now is drawn at.
qreal ratioFenetre() {
    QWidget w;
    w.resize(100, 100);
    w.show();
    return w.devicePixelRatioF();
}

TEST(EchellePolice, LInterfaceGranditAvecUnePoliceDuThemePlusGrandeEtToutEstRenduALaFin) {
    const qreal pointsParPixel = 72.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    struct Cas {
        const char* nom;
        qreal points;             // the theme's font, in points (0: in pixels)
        int pixels;               // or in pixels
        qreal facteurUtilisateur; // QT_SCALE_FACTOR
        qreal pointsMenus;        // the theme's menu font (0: none of its own)
        qreal facteur;
        qreal pointsApres; // the application's font while the scale holds
    };
    const Cas cas[] = {
        {"smaller", 9, 0, 1, 0, 1, 9},
        {"the design's", 10, 0, 1, 0, 1, 10},
        {"larger", 13, 0, 1, 0, 1.3, 10},
        {"much larger", 16, 0, 1, 0, 1.6, 10},
        {"in pixels", 0, 20, 1, 0, 20 * pointsParPixel / 10, 10},
        {"with the user's scale", 15, 0, 1.5, 0, 1.5, 10},
        {"with a menu font of its own", 13, 0, 1, 11.7, 1.3, 10},
    };
    const QFont avant = QApplication::font();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QFont theme(QStringLiteral("DejaVu Sans"));
        c.points > 0 ? theme.setPointSizeF(c.points) : theme.setPixelSize(c.pixels);
        QApplication::setFont(theme);
        QFont menus = theme;
        if (c.pointsMenus > 0) {
            menus.setPointSizeF(c.pointsMenus);
            QApplication::setFont(menus, "QMenu");
        }
        QHighDpiScaling::setGlobalFactor(c.facteurUtilisateur);
        {
            const EchellePolice echelle;
            EXPECT_DOUBLE_EQ(echelle.Facteur(), c.facteur);
            EXPECT_NEAR(QApplication::font().pointSizeF(), c.pointsApres, 1e-6);
            EXPECT_EQ(QApplication::font().family(), theme.family());
            EXPECT_NEAR(ratioFenetre(), c.facteurUtilisateur * c.facteur, 1e-3);
            if (c.pointsMenus > 0) {
                EXPECT_NEAR(QApplication::font("QMenu").pointSizeF(), c.pointsMenus / c.facteur, 1e-6);
            }
        }
        EXPECT_EQ(QApplication::font(), theme);
        EXPECT_EQ(QApplication::font("QMenu"), menus);
        EXPECT_NEAR(ratioFenetre(), c.facteurUtilisateur, 1e-3);
        QHighDpiScaling::setGlobalFactor(1);
    }
    QApplication::setFont(avant);
}

// What the theme or Qt hands again at full size while the scale holds comes back to scale: the application's
// font at once (a control under a style sheet, which never takes another, keeps the scaled one), a class's
// font before a window shows; a size the user chose shows at that size.
TEST(EchellePolice, LesPolicesRedonneesPendantLEchelleReviennentALEchelle) {
    const QFont avant = QApplication::font();
    QFont theme(QStringLiteral("DejaVu Sans"));
    theme.setPointSizeF(13);
    QFont menus = theme;
    menus.setPointSizeF(11.7);
    QApplication::setFont(theme);
    QApplication::setFont(menus, "QMenu");
    {
        EchellePolice echelle;
        EXPECT_DOUBLE_EQ(EchellePolice::FacteurCourant(), 1.3);
        EXPECT_NEAR(EchellePolice::PointsAffiches(12), 12 / 1.3, 1e-9);
        QWidget fenetre;
        auto* habillee = new QLabel(QStringLiteral("x"), &fenetre);
        habillee->setStyleSheet(QStringLiteral("QLabel { background: #333333; }"));
        fenetre.show();
        QCoreApplication::processEvents();

        // A platform theme hands its font again, as qt6ct does once the event loop runs.
        QApplication::setFont(theme);
        EXPECT_NEAR(QApplication::font().pointSizeF(), 10, 1e-6);
        QCoreApplication::processEvents();
        EXPECT_NEAR(habillee->font().pointSizeF(), 10, 1e-6);
        // The menus' font it made forgotten comes back once it is set.
        QCoreApplication::processEvents();
        EXPECT_NEAR(QApplication::font("QMenu").pointSizeF(), 9, 1e-6);

        // A new style puts the theme's fonts of each class back at full size.
        QApplication::setFont(menus, "QMenu");
        QWidget autre;
        autre.show();
        EXPECT_NEAR(QApplication::font("QMenu").pointSizeF(), 9, 1e-6);
    }
    EXPECT_DOUBLE_EQ(EchellePolice::FacteurCourant(), 1);
    EXPECT_EQ(QApplication::font(), theme);
    EXPECT_EQ(QApplication::font("QMenu"), menus);
    QApplication::setFont(avant);
}

} // namespace

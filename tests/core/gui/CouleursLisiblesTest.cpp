#include "support/AttenteQt.h"
#include "support/ThemeBureau.h"

#include "core/Apparence.h"
#include "core/gui/CouleursLisibles.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

double contraste(const QColor& a, const QColor& b) {
    const double x = Apparence::Luminance(a), y = Apparence::Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

} // namespace

// Under the qt6ct platform theme (CMakeLists.txt), which hands its palette to every control: its colour
// scheme changed while the window is open, as its settings window changes it.
TEST(CouleursLisiblesQtCt, LesCouleursDuProgrammeSuiventLeThemeDuBureau) {
    ASSERT_EQ(themebureau::Courant().facon, QStringLiteral("qt6ct"));
    QWidget fenetre;
    auto* disposition = new QVBoxLayout(&fenetre);
    auto* gris = new QLabel(QStringLiteral("0 line(s)"));
    CouleursLisibles::Texte(gris, QColor(139, 139, 139));
    auto* liste = new QTableWidget(2, 1);
    const QColor sombre(0x33, 0x33, 0x33);
    CouleursLisibles::Fond(liste, sombre);
    auto* surBande = new QLabel(QStringLiteral("Front"));
    QPalette clair;
    clair.setColor(QPalette::WindowText, QColor(230, 230, 230));
    CouleursLisibles::Garder(surBande, clair);
    // The same on a tab page, which the style draws a shade off the window.
    auto* onglets = new QTabWidget;
    auto* page = new QWidget;
    auto* surPage = new QLabel(QStringLiteral("Never"), page);
    surPage->move(20, 20);
    CouleursLisibles::Texte(surPage, QColor(0x88, 0x88, 0x88));
    onglets->addTab(page, QStringLiteral("Backup"));
    for (QWidget* w : {static_cast<QWidget*>(gris), static_cast<QWidget*>(liste),
                       static_cast<QWidget*>(surBande), static_cast<QWidget*>(onglets)})
        disposition->addWidget(w);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));

    struct Cas {
        const char* couleurs;
        bool sombre;
    };
    // dusk: a middle grey that the program counts as dark, where dark texts read better.
    for (const Cas& c : {Cas{"darker", true}, Cas{"airy", false}, Cas{"dusk", true}}) {
        SCOPED_TRACE(c.couleurs);
        const QPalette avant = QApplication::palette();
        ASSERT_TRUE(
            themebureau::ReecrireQt6ct(themebureau::Courant().points, QString::fromLatin1(c.couleurs)));
        MRT_ATTENDRE_VRAI(QApplication::palette() != avant);
        MRT_ATTENDRE_VRAI(fenetre.palette().color(QPalette::Window) ==
                          QApplication::palette().color(QPalette::Window));
        ASSERT_EQ(Apparence::PaletteSombre(QApplication::palette()), c.sombre);
        // A list of fixed colours keeps them, its inner area, which paints the background, too.
        EXPECT_EQ(liste->palette().color(QPalette::Base), sombre);
        EXPECT_EQ(liste->viewport()->palette().color(QPalette::Base), sombre);
        const QImage image = liste->viewport()->grab().toImage();
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 2), sombre);
        EXPECT_EQ(surBande->palette().color(QPalette::WindowText), QColor(230, 230, 230));
        // A coloured text: the design's on a light window, as readable as ordinary text on a dark one.
        const QColor texte = gris->palette().color(QPalette::WindowText);
        const QImage volet = fenetre.grab().toImage();
        const QColor sousLeTexte = volet.pixelColor(page->mapTo(&fenetre, QPoint(5, 5)));
        const QColor surLeVolet = surPage->palette().color(QPalette::WindowText);
        if (c.sombre) {
            EXPECT_GE(contraste(texte, gris->palette().color(QPalette::Window)), 4.5)
                << texte.name().toStdString();
            EXPECT_GE(contraste(surLeVolet, sousLeTexte), 4.5)
                << surLeVolet.name().toStdString() << " on " << sousLeTexte.name().toStdString();
        } else {
            EXPECT_EQ(texte, QColor(139, 139, 139));
        }
    }
}

// A font set through the GUI layer alone, as a platform theme hands it while the program runs, reaches every
// control of a window shown, a coloured caption included, but not one whose font the program set.
#include "controls/gui/PoliceDesFenetres.h"
#include "core/gui/CouleursLisibles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

namespace {

double luminance(const QColor& c) {
    const auto canal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

// The contrast of a control's text on its background, as it draws them.
double contrasteDu(const QWidget* w) {
    const double a = luminance(w->palette().color(QPalette::Active, w->foregroundRole()));
    const double b = luminance(w->palette().color(QPalette::Active, w->backgroundRole()));
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(PoliceDesFenetres, UnePoliceDonneeParLaCoucheGraphiqueGagneChaqueControle) {
    const QFont avant = QApplication::font();
    QFont treize = avant;
    treize.setPointSizeF(13);
    QApplication::setFont(treize);
    {
        PoliceDesFenetres police;
        qApp->installEventFilter(&police);
        QWidget fenetre;
        auto* simple = new QLabel(QStringLiteral("Title:"), &fenetre);
        auto* coloree = new QLabel(QStringLiteral("Last backup:"), &fenetre);
        CouleursLisibles::Texte(coloree, QColor(0x88, 0x88, 0x88));
        auto* choisie = new QLabel(QStringLiteral("Note"), &fenetre);
        QFont petite = treize;
        petite.setPointSizeF(9);
        choisie->setFont(petite);
        auto* disposition = new QVBoxLayout(&fenetre);
        for (QWidget* w :
             {static_cast<QWidget*>(simple), static_cast<QWidget*>(coloree), static_cast<QWidget*>(choisie)})
            disposition->addWidget(w);
        fenetre.show();
        QCoreApplication::processEvents();
        ASSERT_DOUBLE_EQ(coloree->font().pointSizeF(), 13);

        QFont seize = treize;
        seize.setPointSizeF(16);
        QGuiApplication::setFont(seize);
        EXPECT_DOUBLE_EQ(fenetre.font().pointSizeF(), 16);
        EXPECT_DOUBLE_EQ(simple->font().pointSizeF(), 16);
        EXPECT_DOUBLE_EQ(coloree->font().pointSizeF(), 16);
        EXPECT_EQ(coloree->palette().color(QPalette::Active, QPalette::WindowText), QColor(0x88, 0x88, 0x88));
        EXPECT_DOUBLE_EQ(choisie->font().pointSizeF(), 9);
    }
    QApplication::setFont(avant);
}

// A coloured text keeps its colour in a light palette and reads on the dark background of a dark one; a
// panel of fixed colours keeps them in both.
TEST(PoliceDesFenetres, UnTexteColoreSeLitDansUnePaletteSombre) {
    const QPalette avant = QApplication::palette();
    QWidget fenetre;
    auto* aide = new QLabel(QStringLiteral("Paste the link above"), &fenetre);
    CouleursLisibles::Texte(aide, QColor(139, 139, 139));
    auto* lien = new QLabel(QStringLiteral("www"), &fenetre);
    CouleursLisibles::Texte(lien, QColor(15, 127, 254));
    auto* page = new QLabel(QStringLiteral("Credits"), &fenetre);
    CouleursLisibles::Fond(page, Qt::white, Qt::black);
    fenetre.show();
    EXPECT_EQ(aide->palette().color(QPalette::Active, QPalette::WindowText), QColor(139, 139, 139));
    EXPECT_EQ(lien->palette().color(QPalette::Active, QPalette::WindowText), QColor(15, 127, 254));

    QPalette sombre = avant;
    sombre.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    sombre.setColor(QPalette::WindowText, Qt::white);
    sombre.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    QApplication::setPalette(sombre);
    // The palette reaches the window at the event loop's next turn.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return fenetre.palette().color(QPalette::Window) == QColor(0x2d, 0x2d, 0x2d); }));
    EXPECT_GE(contrasteDu(aide), 4.5);
    EXPECT_GE(contrasteDu(lien), 4.5);
    EXPECT_EQ(page->palette().color(QPalette::Active, QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(page->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));

    QApplication::setPalette(avant);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return fenetre.palette().color(QPalette::Window) != QColor(0x2d, 0x2d, 0x2d); }));
    EXPECT_EQ(aide->palette().color(QPalette::Active, QPalette::WindowText), QColor(139, 139, 139));
}

// A field given its own colours shows its hint in them, whatever the palette's hint colour.
TEST(PoliceDesFenetres, LIndiceDUnChampAuxCouleursPropresSeLit) {
    for (const auto& [fond, texte, indicePalette] :
         {std::tuple{QColor(Qt::black), QColor(Qt::white), QColor(Qt::black)},
          std::tuple{QColor(Qt::white), QColor(Qt::black), QColor(Qt::white)}}) {
        SCOPED_TRACE(fond.name().toStdString());
        const QPalette avant = QApplication::palette();
        QPalette palette = avant;
        palette.setColor(QPalette::PlaceholderText, indicePalette);
        QApplication::setPalette(palette);
        QLineEdit champ;
        champ.setPlaceholderText(QStringLiteral("Search by Title"));
        CouleursLisibles::Fond(&champ, fond, texte);
        champ.show();
        const QColor indice = champ.palette().color(QPalette::Active, QPalette::PlaceholderText);
        const QColor base = champ.palette().color(QPalette::Active, QPalette::Base);
        EXPECT_EQ(base, fond);
        // The hint as painted over the field's background.
        const double a = indice.alphaF();
        const double vu = a * indice.lightnessF() + (1 - a) * base.lightnessF();
        EXPECT_GT(std::abs(vu - base.lightnessF()), 0.3) << indice.name(QColor::HexArgb).toStdString();
        QApplication::setPalette(avant);
    }
}

} // namespace

/*
 * Paints one 40 x 20 cell through SeparateurLignes onto a white image under each forced
 * appearance, then reads single pixels back.
 */
#include "controls/gui/SeparateurLignes.h"
#include "core/Apparence.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <gtest/gtest.h>

// The line along a row's bottom follows the appearance in force; the row above it stays clear.
TEST(SeparateurLignes, LineAlongTheRowBottomInTheAppearanceColour) {
    struct Cas {
        Apparence::Mode mode;
        QRgb ligne;
    };
    const Cas cas[] = {{Apparence::Mode::Clair, qRgb(0xEE, 0xEE, 0xEE)},
                       {Apparence::Mode::Sombre, qRgb(0x33, 0x33, 0x33)}};
    QStandardItemModel modele(1, 1);
    SeparateurLignes delegue;
    for (const Cas& c : cas) {
        Apparence::Forcer(c.mode);
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 40, 20);
        delegue.paint(&p, option, modele.index(0, 0));
        p.end();
        // Row 19 is the last of the 20, and 18 must still be white, so the line is exactly one
        // pixel thick.
        EXPECT_EQ(image.pixel(20, 19), c.ligne);
        EXPECT_EQ(image.pixel(20, 18), qRgb(255, 255, 255));
    }
    // The forced mode outlives this test, so it is handed back to the system's.
    Apparence::Forcer(Apparence::Mode::Systeme);
}

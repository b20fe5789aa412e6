#include "stats/EtatGraphique.h"
#include "stats/gui/ControlesStatistiques.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// A single category fills the whole pie: no seam is left open at twelve o'clock, at any size.
TEST(Camembert, UneSeuleTrancheRemplitLeDisque) {
    EtatGraphique etat;
    etat.legende[0] = QStringLiteral("Drame");
    etat.compteur[0] = 3;
    etat.pourcentage[0] = 100;
    etat.nombreElement = 1;
    CanvasCamembert canvas(etat, nullptr);
    for (const int cote : {250, 600, 1200}) {
        SCOPED_TRACE(cote);
        QImage image(cote, cote, QImage::Format_ARGB32);
        image.fill(Qt::black);
        {
            QPainter p(&image);
            canvas.Dessiner(p, cote, cote);
        }
        // Inside the ring, on each side of the column through the centre.
        const int milieu = cote / 2;
        for (const int y : {10, milieu / 2, milieu - 10}) {
            SCOPED_TRACE(y);
            EXPECT_EQ(image.pixelColor(milieu - 1, y), CouleurTranche(0));
            EXPECT_EQ(image.pixelColor(milieu, y), CouleurTranche(0));
        }
    }
}

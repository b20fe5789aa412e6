#include "core/TexteEnColonne.h"
#include "impression/PrintSurface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The first page of `pdf`, as pdftoppm renders it.
QImage Page(const QString& pdf, const QTemporaryDir& dossier) {
    const QString racine = dossier.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
            {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, racine});
    if (!p.waitForFinished(30000))
        return {};
    return QImage(racine + QStringLiteral(".png"));
}

} // namespace

// A printer set to grey tones gets a grey PDF: the red of a fill and of a picture come out grey.
TEST(SurfacePeintre, APdfInGreyTonesHasNoColour) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    for (const bool gris : {false, true}) {
        SCOPED_TRACE(gris ? "grey" : "colour");
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath(QStringLiteral("sortie.pdf"));
        FormatPdf format;
        format.page = QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF());
        format.resolution = 72;
        format.gris = gris;
        {
            auto surface = SurfacePeintre::SurPdf(pdf, format);
            ASSERT_TRUE(surface);
            surface->DefinirCouleur(Qt::red);
            surface->RemplirRectangle(QRectF(0, 0, surface->Largeur(), surface->Hauteur() / 2));
            QImage rouge(4, 4, QImage::Format_ARGB32);
            rouge.fill(QColor(255, 0, 0, 255));
            surface->DessinerImage(
                QRectF(0, surface->Hauteur() / 2, surface->Largeur(), surface->Hauteur() / 2), rouge);
            ASSERT_TRUE(surface->Terminer());
        }
        const QImage page = Page(pdf, dossier);
        ASSERT_FALSE(page.isNull());
        // The fill above, the picture below.
        for (const int y : {page.height() / 4, page.height() * 3 / 4}) {
            const QColor c = page.pixelColor(page.width() / 2, y);
            if (gris) {
                EXPECT_EQ(c.red(), c.green()) << y;
                EXPECT_EQ(c.green(), c.blue()) << y;
                EXPECT_LT(c.red(), 200) << y;
            } else {
                EXPECT_GT(c.red(), 200) << y;
                EXPECT_LT(c.green(), 60) << y;
            }
        }
    }
}

// A lent film's row is in italics: a title in letters the italic face lacks (Arabic, on a desktop whose sans
// serif italic has none) is drawn upright rather than as blanks, as much ink as upright.
TEST(SurfacePeintre, UnTitreQueLItaliqueNeDessinePasResteDroit) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    const QString titre = QStringLiteral("عنوان الفيلم العربي");
    const auto encre = [&](bool penche) {
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath(QStringLiteral("sortie.pdf"));
        FormatPdf format;
        format.page = QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Landscape, QMarginsF());
        format.resolution = 72;
        {
            auto surface = SurfacePeintre::SurPdf(pdf, format);
            EXPECT_TRUE(surface);
            if (!surface)
                return 0;
            surface->DefinirPolice(QStringLiteral("Arial"), 24);
            surface->DefinirItalique(penche && surface->ItaliqueDessine(titre));
            surface->DessinerTexte(10, 60, titre, surface->Largeur() - 20, true);
            EXPECT_TRUE(surface->Terminer());
        }
        const QImage page = Page(pdf, dossier);
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                n += qGray(page.pixel(x, y)) < 160;
        return n;
    };
    const int droit = encre(false);
    ASSERT_GT(droit, 0);
    EXPECT_GT(encre(true), droit / 2);
    QImage support(10, 10, QImage::Format_RGB32);
    SurfaceMesure mesure(support);
    mesure.DefinirPolice(QStringLiteral("Arial"), 24);
    EXPECT_TRUE(mesure.ItaliqueDessine(QStringLiteral("Alien, le huitième passager")));
}

// A print given up leaves the PDF file that was there, and nothing beside it; with none, it makes none.
TEST(SurfacePeintre, APrintGivenUpWritesNothing) {
    for (const bool ancien : {true, false}) {
        SCOPED_TRACE(ancien ? "over an earlier file" : "no earlier file");
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath(QStringLiteral("sortie.pdf"));
        if (ancien) {
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("ancien") == 6);
        }
        FormatPdf format;
        format.page = QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF());
        {
            auto surface = SurfacePeintre::SurPdf(pdf, format);
            ASSERT_TRUE(surface);
            surface->DessinerTexte(10, 50, QStringLiteral("Page"), 0, false);
            surface->Abandonner();
            EXPECT_FALSE(surface->Terminer());
        }
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden),
                  ancien ? QStringList{QStringLiteral("sortie.pdf")} : QStringList());
        if (ancien) {
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "ancien");
        }
    }
}

// A print given up on a device drops its job only when the device cancels it: one that cannot (a CUPS
// printer, here a PDF writer whose cancel fails) sends what was drawn as its painter ends, and says so.
TEST(SurfacePeintre, AGivenUpJobTheDeviceCannotCancelIsSaid) {
    struct Cas {
        const char* nom;
        std::function<bool()> annuler;
        bool annule;
    };
    const Cas cas[] = {
        {"cancelled", [] { return true; }, true},
        {"cancel refused", [] { return false; }, false},
        {"no cancel", {}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("travail.pdf"));
        QPdfWriter pdf(chemin);
        {
            auto surface = SurfacePeintre::Sur(pdf, c.annuler);
            ASSERT_TRUE(surface);
            surface->DessinerTexte(10, 50, QStringLiteral("Page"), 0, false);
            EXPECT_EQ(surface->Abandonner(), c.annule);
            EXPECT_EQ(surface->Abandonner(), c.annule);
            EXPECT_FALSE(surface->Terminer());
        }
        // The job the device could not cancel went out.
        if (!c.annule)
            EXPECT_GT(QFileInfo(chemin).size(), 0);
    }
    // A PDF file of its own is always dropped.
    QTemporaryDir dossier;
    FormatPdf format;
    format.page = QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF());
    auto surface = SurfacePeintre::SurPdf(dossier.filePath(QStringLiteral("sortie.pdf")), format);
    ASSERT_TRUE(surface);
    EXPECT_TRUE(surface->Abandonner());
    EXPECT_TRUE(QDir(dossier.path()).isEmpty());
}

// Texts whose words fit their column are laid out line for line as the painter's word wrap lays them.
TEST(SurfacePeintre, UnTexteAuxMotsQuiTiennentGardeSesLignes) {
    QImage support(10, 10, QImage::Format_RGB32);
    support.setDotsPerMeterX(11811); // 300 dpi
    support.setDotsPerMeterY(11811);
    const QString textes[] = {
        QStringLiteral("Alien"),
        QStringLiteral("Sentence of the synopsis that tells a little more. ").repeated(9),
        QStringLiteral("Une ligne\nune autre\n\napr\u00e8s une vide"),
        QStringLiteral("Avec\r\nretour et\ttabulation"),
        QStringLiteral("   espaces   au bord   "),
        QStringLiteral("Disc 1:\tMain feature\nDisc 2:\tMaking-of\tTrailers\tInterviews"),
        QStringLiteral("Langues :\tFran\u00e7ais\tAnglais\tAllemand")};
    for (const double taille : {8.0, 11.5, 30.0}) {
        QFont police(QStringLiteral("Arial"));
        police.setPointSizeF(taille);
        const QFontMetricsF mesures(police, &support);
        for (const QString& t : textes) {
            double motLePlusLarge = 0;
            for (const QString& mot : t.split(QRegularExpression(QStringLiteral("\\s+"))))
                motLePlusLarge = std::max(motLePlusLarge, mesures.horizontalAdvance(mot));
            for (const double largeur : {400.0, 900.0, 2500.0}) {
                if (motLePlusLarge > largeur)
                    continue;
                SCOPED_TRACE(t.left(20).toStdString() + " " + std::to_string(taille) + " at " +
                             std::to_string(largeur));
                EXPECT_DOUBLE_EQ(
                    TexteEnColonne::Hauteur(police, &support, t, largeur),
                    mesures.boundingRect(QRectF(0, 0, largeur, 1e7), Qt::TextWordWrap, t).height());
            }
        }
    }
}

// A word wider than its column (a web address in a synopsis) is broken inside it: the print measures
// the lines it takes and draws nothing past the column's right edge.
TEST(SurfacePeintre, UnMotPlusLargeQueSaColonneEstCoupeDedans) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    const QString adresse =
        QStringLiteral("https://www.example.org/") + QStringLiteral("AbCdEfGhIj0123456789").repeated(10);
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("sortie.pdf"));
    FormatPdf format;
    format.page = QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF());
    format.resolution = 72;
    {
        auto surface = SurfacePeintre::SurPdf(pdf, format);
        ASSERT_TRUE(surface);
        surface->DefinirPolice(QStringLiteral("Arial"), 12);
        const double colonne = surface->Largeur() / 3.0;
        EXPECT_GT(surface->HauteurTexte(adresse, colonne), 4 * surface->HauteurLigne());
        surface->DessinerTexte(0, 20, QStringLiteral("Voir ") + adresse, colonne, false);
        ASSERT_TRUE(surface->Terminer());
    }
    const QImage page = Page(pdf, dossier);
    ASSERT_FALSE(page.isNull());
    int encre = 0;
    int dehors = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) > 160)
                continue;
            ++encre;
            dehors += x > page.width() / 3 + 1;
        }
    }
    EXPECT_GT(encre, 0);
    EXPECT_EQ(dehors, 0);
}

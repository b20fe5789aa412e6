#include "jaquettes/DessinJaquette.h"
#include "core/AlerteApplication.h"
#include "core/CommunImages.h"
#include "db/mrtDBRecord.h"
#include "jaquettes/LogosJaquette.h"
#include "support/MemoireLimitee.h"
#include "support/TestSupport.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

const QColor kRouge(255, 0, 0);
const QColor kVert(0, 255, 0);
const QColor kBleu(0, 0, 255);

QImage Image(const GeometrieJaquette& g) {
    QImage image(int(g.largeur), int(g.hauteur), QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
}

// The shortening as it was done round by round: 8 characters less, then 5 more each round.
QString RaccourciParTours(QString t, qint64 maxi, const std::function<qint64(const QString&)>& lignes) {
    const QString points = QStringLiteral("...");
    maxi = std::max<qint64>(maxi, 1);
    while (lignes(t) > maxi && t != points) {
        t = t.left(std::max<qsizetype>(t.size() - 8, 0)) + points;
        if (t.size() <= points.size())
            t = points;
    }
    return t;
}

// Words of every length, one now and then alone on its line.
QString Mots(int longueur) {
    QString t;
    for (int i = 0; t.size() < longueur; ++i)
        t += QString(1 + i * 7 % 13, QChar(u'a' + i % 26)) + (i % 17 == 16 ? u'\n' : u' ');
    return t.left(longueur);
}

bool SurrogatSeul(const QString& t) {
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].isHighSurrogate() && !(i + 1 < t.size() && t[i + 1].isLowSurrogate()))
            return true;
        if (t[i].isLowSurrogate() && !(i > 0 && t[i - 1].isHighSurrogate()))
            return true;
    }
    return false;
}

bool Bleu(const QColor& c) {
    return c.blue() > 128 && c.red() < 128 && c.green() < 128;
}

// The lowest row of `zone` holding a bluish pixel, -1 when none.
int DerniereLigneBleue(const QImage& image, const QRect& zone) {
    for (int y = zone.bottom(); y >= zone.top(); --y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (Bleu(image.pixelColor(x, y)))
                return y;
    return -1;
}

// The rows of `zone` holding a bluish pixel, in runs from top to bottom: a line of text each.
QList<std::pair<int, int>> BandesBleues(const QImage& image, const QRect& zone) {
    QList<std::pair<int, int>> bandes;
    for (int y = zone.top(); y <= zone.bottom(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        bool bleue = false;
        for (int x = zone.left(); x <= zone.right() && !bleue; ++x)
            bleue = Bleu(QColor(ligne[x]));
        if (!bleue)
            continue;
        if (!bandes.isEmpty() && bandes.last().second == y - 1)
            bandes.last().second = y;
        else
            bandes.append({y, y});
    }
    return bandes;
}

// The marks that end a line of text `bande` in `zone`'s columns and sit in its lower half (dots, commas),
// counted from its right end back to the first taller glyph.
int MarquesBassesEnFin(const QImage& image, const QRect& zone, std::pair<int, int> bande) {
    const int milieu = (bande.first + bande.second) / 2;
    int marques = 0;
    bool dansMarque = false;
    for (int x = zone.right(); x >= zone.left(); --x) {
        bool haute = false;
        bool basse = false;
        for (int y = bande.first; y <= bande.second; ++y) {
            if (Bleu(image.pixelColor(x, y)))
                (y < milieu ? haute : basse) = true;
        }
        if (haute)
            break;
        if (basse && !dansMarque)
            ++marques;
        dansMarque = basse;
    }
    return marques;
}

TEST(DessinJaquette, RectoDuDVDALEchelleUn) {
    CoverSettings r;
    r.fondRecto = kRouge;
    r.texteRecto = kBleu;
    r.rectoTitreVF = false;
    r.rectoTitreVO = false;
    mrtDBRecord film;
    film.SetValue(QStringLiteral("Genre"), QStringLiteral("HHHH"));
    const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), 1);
    QImage image = Image(g);
    DessineRecto(image, g, r, film, 1);
    EXPECT_EQ(image.pixelColor(1698, 1000), QColor(Qt::black)); // the outline on the front's left edge
    EXPECT_EQ(image.pixelColor(1699, 1000), kRouge);
    EXPECT_EQ(image.pixelColor(1697, 1000), QColor(Qt::white)); // wiped for the spine and the back
    EXPECT_EQ(image.pixelColor(3232, 1000), QColor(Qt::black));
    // The genre's baseline on row 2040: letters without descenders end right above it.
    const int bas = DerniereLigneBleue(image, QRect(1700, 1900, 1530, 250));
    EXPECT_GE(bas, 2036);
    EXPECT_LE(bas, 2040);
}

TEST(DessinJaquette, AfficheDuRectoCentreeDansSaBoite) {
    CoverSettings r;
    r.rectoTitreVF = r.rectoTitreVO = r.rectoGenre = false;
    QImage poster(400, 600, QImage::Format_RGB32);
    poster.fill(kVert);
    mrtDBRecord film;
    ASSERT_TRUE(film.SetValue(QStringLiteral("Affiche"), poster));
    const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), 1);
    QImage image = Image(g);
    CacheDessin cache;
    DessineRecto(image, g, r, film, 1, &cache);
    // 1074 × 1512 box: 1008 × 1512 at column 1961, row 324.
    EXPECT_EQ(image.pixelColor(1961 + 3, 324 + 3), kVert);
    EXPECT_EQ(image.pixelColor(1961 + 1004, 324 + 1508), kVert);
    EXPECT_EQ(image.pixelColor(1961 - 3, 324 + 3), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1961 + 1012, 324 + 3), QColor(Qt::white));
    // A redraw scales nothing again.
    DessineRecto(image, g, r, film, 1, &cache);
    EXPECT_EQ(cache.Mises(), 1);
}

// A stored poster too large to be decoded whole (past the reader's allocation limit, lowered here to 1 MB for
// a picture of 3.7 MB) is left unread by the film's read, its file kept: the front draws it from a smaller
// decoding rather than leaving it out.
TEST(DessinJaquette, UneAfficheTropGrandePourEtreLueEntiereSeDessineReduite) {
    QImage grande(800, 1200, QImage::Format_RGB32);
    grande.fill(kVert);
    const QByteArray jpeg = Commun::EncoderImage(grande, "JPG");
    ASSERT_FALSE(jpeg.isEmpty());
    const int limite = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    const auto remettre = qScopeGuard([limite] { QImageReader::setAllocationLimit(limite); });
    ASSERT_TRUE(QImage::fromData(jpeg).isNull()) << "read whole, it passes the limit";
    mrtDBRecord film;
    film.SetAfficheIllisible({jpeg, QStringLiteral("JPG")});
    CoverSettings r;
    r.rectoTitreVF = r.rectoTitreVO = r.rectoGenre = false;
    const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), 1);
    QImage image = Image(g);
    CacheDessin cache;
    DessineRecto(image, g, r, film, 1, &cache);
    const QColor milieu = image.pixelColor(1961 + 504, 324 + 756);
    EXPECT_TRUE(milieu.green() > 200 && milieu.red() < 60 && milieu.blue() < 60)
        << milieu.name().toStdString();
}

// A poster wider than the front starts where its real centring falls, truncated: 1698 + (1535 - 1918) / 2 is
// 1506.5, so column 1506 (the parts outside the front are wiped after).
TEST(DessinJaquette, UneAfficheLargeQueLeRectoSeCentreSurSaColonneTronquee) {
    CoverSettings r;
    r.rectoTitreVF = r.rectoTitreVO = r.rectoGenre = false;
    r.tailleAffiche = 125;
    // Columns of two colours in turn: the scaled picture differs from one column to the next.
    QImage poster(600, 600, QImage::Format_RGB32);
    for (int x = 0; x < poster.width(); ++x) {
        for (int y = 0; y < poster.height(); ++y)
            poster.setPixelColor(x, y, x % 2 ? kVert : kBleu);
    }
    mrtDBRecord film;
    ASSERT_TRUE(film.SetValue(QStringLiteral("Affiche"), poster));
    const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), 1);
    QImage image = Image(g);
    DessineRecto(image, g, r, film, 1);
    QImage copie = poster;
    const QImage mise = Commun::ModifierEchelleImage(copie, 1918, 2700);
    ASSERT_EQ(mise.size(), QSize(1918, 1918));
    // Row 121 is the poster's first: (2160 - 1918) / 2.
    int ecarts = 0;
    for (int x = 1700; x < 3230; ++x)
        ecarts += image.pixel(x, 1000) != mise.pixel(x - 1506, 1000 - 121);
    EXPECT_EQ(ecarts, 0);
    EXPECT_EQ(image.pixel(2000, 121), mise.pixel(2000 - 1506, 0));
    EXPECT_NE(image.pixel(2000, 120), mise.pixel(2000 - 1506, 0));
}

TEST(DessinJaquette, LeCDEntierADeuxTranchesEtLesAutresFormatsLesLeurs) {
    CoverSettings r;
    r.format = FormatJaquette::CDStandard;
    r.fondTranche = kVert;
    r.fondVerso = kRouge;
    mrtDBRecord film;
    const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::CDStandard, TaillesPerso(), 1);
    QImage image = Image(g);
    DessineJaquette(image, g, r, film, 1);
    EXPECT_EQ(image.pixelColor(38, 20), kVert);                    // the first spine, at the left edge
    EXPECT_EQ(image.pixelColor(77 + 1617 + 38, 20), kVert);        // the second, after the back
    EXPECT_EQ(image.pixelColor(77 + 20, 20), kRouge);              // the back between them
    EXPECT_EQ(image.pixelColor(77 + 20, 1400), QColor(Qt::white)); // below the back
    EXPECT_EQ(image.pixelColor(0, 700), QColor(Qt::black));

    // No spine for the CD front of two faces: the column after the back is the front's.
    r.format = FormatJaquette::CD;
    r.fondRecto = kBleu;
    const GeometrieJaquette cd = CalculerGeometrie(FormatJaquette::CD, TaillesPerso(), 1);
    QImage image2 = Image(cd);
    DessineJaquette(image2, cd, r, film, 1);
    EXPECT_EQ(image2.pixelColor(1440 + 10, 700), kBleu);
}

TEST(DessinJaquette, MotsDuGenreSurLaTranche) {
    EXPECT_EQ(MesureTexte::MotsGenre(QStringLiteral("Science-fiction/Drame")),
              QStringList({"Science", "fiction", "Drame"}));
    EXPECT_EQ(MesureTexte::MotsGenre(QStringLiteral("Action - Aventure")),
              QStringList({"Action", "Aventure"}));
    EXPECT_EQ(MesureTexte::MotsGenre(QStringLiteral("Action-")), QStringList({"Action", ""}));
    EXPECT_EQ(MesureTexte::MotsGenre(QStringLiteral("a b c d e f g h i j k l m")).size(), 11);

    // Three lines drawn on a wide spine: the genre picture is three lines high.
    CoverSettings r;
    r.texteTranche = kBleu;
    r.trancheVignette = r.trancheLogo = false;
    r.titre.clear();
    mrtDBRecord film;
    film.SetValue(QStringLiteral("Genre"), QStringLiteral("Science-fiction/Drame"));
    const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::VHS, TaillesPerso(), 1);
    QImage image = Image(g);
    DessineTranche(image, g, r, film, 1);
    const QRect tranche(int(g.GaucheTranche()) + 2, 1500, int(g.trancheLargeur) - 4, 2314 - 1500 - 2);
    int bandes = 0;
    bool dansTexte = false;
    for (int y = tranche.top(); y <= tranche.bottom(); ++y) {
        bool bleu = false;
        for (int x = tranche.left(); x <= tranche.right() && !bleu; ++x)
            bleu = Bleu(image.pixelColor(x, y));
        if (bleu && !dansTexte)
            ++bandes;
        dansTexte = bleu;
    }
    EXPECT_EQ(bandes, 3);
}

TEST(DessinJaquette, TailleMiniEtPlaceNulle) {
    // A custom spine too short for its elements: nothing hangs and the title is left out.
    CoverSettings r;
    r.format = FormatJaquette::Personnalise;
    r.titre = QStringLiteral("Un titre bien trop long pour cette tranche minuscule");
    r.trancheGenreHaut = true;
    TaillesPerso t;
    t.trancheLargeur = 59;
    t.trancheHauteur = t.versoHauteur = t.rectoHauteur = 1180;
    r.perso = t;
    mrtDBRecord film;
    film.SetValue(QStringLiteral("Genre"),
                  QString(QString(40, u'W') + QStringLiteral(" a b c d e f g h i j k l")));
    film.SetValue(QStringLiteral("Reference"), QString(60, u'W'));
    r.trancheReference = true;
    const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::Personnalise, t, 2.4);
    QImage image = Image(g);
    DessineJaquette(image, g, r, film, 2.4);
    SUCCEED();
}

TEST(DessinJaquette, SynopsisRaccourciAuxLignesDemandees) {
    CoverSettings r;
    const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), 1);
    QImage image = Image(g);
    // The back's text font at scale 1, size row "Normal": 50; the synopsis width 1535 - 2 × 100.
    const QFont police = MesureTexte::Police(r.police, 50, &image);
    QString synopsis;
    for (int i = 0; MesureTexte::Lignes(police, &image, synopsis, 1335) < 6; ++i)
        synopsis += QStringLiteral("mot%1 ").arg(i);
    ASSERT_EQ(MesureTexte::Lignes(police, &image, synopsis, 1335), 6);
    mrtDBRecord film;
    film.SetValue(QStringLiteral("Synopsis"), synopsis);
    film.SetValue(QStringLiteral("Bonus"), QStringLiteral("Un"));
    r.lignesSynopsis = 2;
    const MesuresVerso m = DessineVerso(image, g, r, film, 1);
    EXPECT_EQ(m.synopsis, 6);
    EXPECT_EQ(m.bonus, 1);
    const QString court = MesureTexte::Raccourcir(police, &image, synopsis, 2, 1335);
    EXPECT_TRUE(court.endsWith(QStringLiteral("...")));
    EXPECT_LE(MesureTexte::Lignes(police, &image, court, 1335), 2);
    EXPECT_EQ(MesureTexte::Raccourcir(police, &image, synopsis, 0, 0), QStringLiteral("..."));
}

// The cut found by halving is the one the rounds found, over texts, widths and limits.
TEST(DessinJaquette, RaccourcirCoupeOuLesToursCoupaient) {
    QImage image(10, 10, QImage::Format_RGB32);
    const QFont police = MesureTexte::Police(QStringLiteral("Arial"), 25, &image);
    const QString textes[] = {Mots(1200),
                              QString(300, u'x'),
                              QStringLiteral("mot ").repeated(150),
                              QStringLiteral("abc"),
                              QStringLiteral("..."),
                              QStringLiteral("ab cd"),
                              QString()};
    for (const QString& t : textes) {
        for (double largeur : {40.0, 180.0, 900.0}) {
            const auto lignes = [&](const QString& x) {
                return MesureTexte::Lignes(police, &image, x, largeur);
            };
            for (qint64 maxi : {0, 1, 2, 5, 20}) {
                SCOPED_TRACE(t.left(12).toStdString() + " " + std::to_string(t.size()) + " at " +
                             std::to_string(largeur) + " in " + std::to_string(maxi));
                EXPECT_EQ(MesureTexte::Raccourcir(police, &image, t, maxi, largeur),
                          RaccourciParTours(t, maxi, lignes));
            }
        }
    }
}

// A long text is cut with about two measures per halving of its length, not one per round.
TEST(DessinJaquette, RaccourcirMesurePeu) {
    const QString t = Mots(20000);
    const auto parCent = [](const QString& x) { return qint64(x.size() + 99) / 100; };
    for (qint64 maxi : {1, 2, 100, 199, 200}) {
        SCOPED_TRACE(maxi);
        int mesures = 0;
        const auto lignes = [&](const QString& x) {
            ++mesures;
            return parCent(x);
        };
        EXPECT_EQ(MesureTexte::Raccourcir(t, maxi, lignes), RaccourciParTours(t, maxi, parCent));
        EXPECT_LE(mesures, 2 * std::log2(double(t.size())));
    }
    QImage image(10, 10, QImage::Format_RGB32);
    const QFont police = MesureTexte::Police(QStringLiteral("Arial"), 25, &image);
    int mesures = 0;
    const auto lignes = [&](const QString& x) {
        ++mesures;
        return MesureTexte::Lignes(police, &image, x, 900);
    };
    const QString court = MesureTexte::Raccourcir(t, 100, lignes);
    EXPECT_LE(mesures, 2 * std::log2(double(t.size())));
    EXPECT_EQ(MesureTexte::Lignes(police, &image, court, 900), 100);
}

// A cut never keeps half of a character outside the basic plane.
TEST(DessinJaquette, RaccourcirGardeLesPairesDeSubstitution) {
    const QString t = QStringLiteral("\U0001F600\U0001F3AC\U0001F37F ").repeated(60);
    QImage image(10, 10, QImage::Format_RGB32);
    const QFont police = MesureTexte::Police(QStringLiteral("Arial"), 25, &image);
    for (double largeur : {20.0, 45.0, 70.0, 95.0, 130.0, 170.0, 240.0, 400.0}) {
        for (qint64 maxi : {1, 2, 3, 7}) {
            SCOPED_TRACE(std::to_string(largeur) + " in " + std::to_string(maxi));
            const QString court = MesureTexte::Raccourcir(police, &image, t, maxi, largeur);
            EXPECT_TRUE(court.endsWith(QStringLiteral("...")));
            EXPECT_FALSE(SurrogatSeul(court)) << court.toStdString();
        }
    }
    // Every round's cut, with one line per ten characters.
    for (qint64 maxi = 1; maxi <= t.size() / 10; ++maxi) {
        const QString court =
            MesureTexte::Raccourcir(t, maxi, [](const QString& x) { return qint64(x.size() + 9) / 10; });
        EXPECT_FALSE(SurrogatSeul(court)) << maxi;
        EXPECT_LE(court.size(), maxi * 10);
    }
}

// In the box of technical details, each row's value starts at least a space's width after its label's
// ink ends, in English and in French, in the preview and in print; a runtime or a year too long for its
// column stops a space before the right column's labels.
TEST(DessinJaquette, LesValeursDeLaBoiteTechniqueSontAUneEspaceDeLeurLibelle) {
    mrtDBRecord film;
    const std::pair<const char*, const char*> valeurs[] = {{"Annee", "2019"},         {"Duree", "108"},
                                                           {"Pays", "France"},        {"Langues", "Français"},
                                                           {"SousTitres", "Anglais"}, {"Audio", "Dolby"}};
    for (auto [champ, valeur] : valeurs)
        film.SetValue(QString::fromLatin1(champ), QString::fromUtf8(valeur));
    CoverSettings r;
    r.versoLogo = false;
    for (const char* langue : {"en", "fr"}) {
        const testsupport::ForcedLanguage force(langue);
        for (double e : {1.0, 2.4}) {
            const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), e);
            QImage image = Image(g);
            DessineVerso(image, g, r, film, e);
            const double espace =
                QFontMetricsF(MesureTexte::Police(QStringLiteral("Arial"), 42 / e, &image), &image)
                    .horizontalAdvance(u' ');
            // The box below its grey band, inside its frame; the labels of the right half from 350 on.
            const int gauche = int(100 / e) + 3;
            const int droite = int(g.versoLargeur - 100 / e) - 3;
            const int milieu = int(100 / e + 350 / e);
            const int haut = int(g.versoHauteur - 420 / e + 100 / e) + 3;
            const int bas = int(g.versoHauteur - 50 / e) - 3;
            const auto encre = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
            // Rows of text, one per band of inked lines.
            QList<std::pair<int, int>> rangees;
            for (int y = haut; y <= bas; ++y) {
                bool ligne = false;
                for (int x = gauche; x <= droite && !ligne; ++x)
                    ligne = encre(x, y);
                if (ligne && (rangees.isEmpty() || rangees.last().second != y - 1))
                    rangees.append({y, y});
                else if (ligne)
                    rangees.last().second = y;
            }
            ASSERT_EQ(rangees.size(), 4) << langue << " " << e;
            int paires = 0;
            for (const auto& [y0, y1] : rangees) {
                for (const auto& [x0, x1] : {std::pair{gauche, milieu - 1}, std::pair{milieu, droite}}) {
                    // The widest blank between inked columns: the gap between the label and its value.
                    int premiere = -1, derniere = -1, ecart = 0;
                    for (int x = x0; x <= x1; ++x) {
                        bool colonne = false;
                        for (int y = y0; y <= y1 && !colonne; ++y)
                            colonne = encre(x, y);
                        if (!colonne)
                            continue;
                        if (derniere >= 0)
                            ecart = std::max(ecart, x - derniere - 1);
                        if (premiere < 0)
                            premiere = x;
                        derniere = x;
                    }
                    if (premiere < 0)
                        continue;
                    ++paires;
                    EXPECT_GE(ecart, espace - 1)
                        << langue << " at " << e << ", row " << y0 << ", from " << x0 << ": " << ecart;
                }
            }
            EXPECT_EQ(paires, 6) << langue << " " << e;

            // A runtime or a year longer than the left column leaves a space before the right column's
            // labels.
            mrtDBRecord longues = film;
            longues.SetValue(QStringLiteral("Annee"), QStringLiteral("1999-20000"));
            longues.SetValue(QStringLiteral("Duree"), QStringLiteral("99999999"));
            image = Image(g);
            DessineVerso(image, g, r, longues, e);
            int avantDroite = 0;
            for (int y = haut; y <= bas; ++y)
                for (int x = int(milieu - espace) + 2; x < milieu; ++x)
                    avantDroite += encre(x, y);
            EXPECT_EQ(avantDroite, 0) << langue << " " << e;
        }
    }
}

// A title too long for its panel even at the least size is drawn at a size one can read, cut with an
// ellipsis, and stays inside its panel, on the front as on the back.
TEST(DessinJaquette, UnTitreSansFinEstCoupeDansSonPanneau) {
    CoverSettings r;
    r.titre = QStringLiteral("W").repeated(2000);
    r.texteRecto = kBleu;
    r.texteVerso = kBleu;
    r.fondRecto = kRouge;
    r.rectoGenre = false;
    r.versoLogo = false;
    mrtDBRecord film;
    const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), 1);
    for (const bool recto : {true, false}) {
        SCOPED_TRACE(recto ? "front" : "back");
        QImage image = Image(g);
        if (recto)
            DessineRecto(image, g, r, film, 1);
        else
            DessineVerso(image, g, r, film, 1);
        const QRect panneau = recto
                                  ? QRect(1699, 0, 1533, int(g.hauteur))
                                  : QRect(int(g.GaucheVerso()), 0, int(g.versoLargeur), int(g.versoHauteur));
        int dehors = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dehors += !panneau.contains(x, y) && Bleu(image.pixelColor(x, y));
        EXPECT_EQ(dehors, 0);
        const QList<std::pair<int, int>> lignes = BandesBleues(image, panneau);
        ASSERT_FALSE(lignes.isEmpty());
        EXPECT_GE(lignes.first().second - lignes.first().first, 10) << "the title's first line, in rows";
    }
}

// A cast too long for the back runs down to the technical box and no further: nothing of it shows in the
// box or in the strip between the box and the back's bottom edge, in print and in the preview. Only whole
// lines show, the last ending with "..." when texts are left out.
TEST(DessinJaquette, UneLongueDistributionSArreteAuHautDeLaBoiteTechnique) {
    QString synopsis;
    for (int i = 1; i <= 12; ++i)
        synopsis += QStringLiteral("Sentence %1 of the synopsis tells a little more of the story. ").arg(i);
    const auto distribution = [](int acteurs) {
        QStringList noms;
        for (int i = 1; i <= acteurs; ++i)
            noms << QStringLiteral("Acteur Numero%1 (Role %1)").arg(i);
        return noms.join(u'\r');
    };
    CoverSettings r;
    r.texteVerso = kBleu;
    r.versoLogo = false;
    r.versoBonus = true;
    for (double e : {2.4, 1.0}) {
        SCOPED_TRACE(e);
        const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), e);
        const int x0 = int(g.GaucheVerso());
        const int vl = int(g.versoLargeur);
        const int vh = int(g.versoHauteur);
        const int haut = int(vh - 420 / e); // the box's top
        // One line of the back's text, at half its base size.
        const QImage support = Image(g);
        const QFontMetricsF fm(MesureTexte::Police(r.police, int(100 / e) / 2.0, &support), &support);
        const int ligne = int(std::ceil(fm.lineSpacing()));
        const auto dessin = [&](const GeometrieJaquette& geometrie, int acteurs, bool bonus = true) {
            mrtDBRecord film;
            film.SetValue(QStringLiteral("Synopsis"), synopsis);
            film.SetValue(QStringLiteral("Acteurs"), distribution(acteurs));
            film.SetValue(QStringLiteral("Realisateurs"), QStringLiteral("Realisatrice (Studio)"));
            film.SetValue(QStringLiteral("Bonus"), QStringLiteral("Making of (Studio)"));
            CoverSettings s = r;
            s.versoBonus = bonus;
            QImage image = Image(geometrie);
            DessineVerso(image, geometrie, s, film, e);
            return image;
        };

        // Casts that stop the back within a block and between two: on a back twice as high, the texts show
        // whole, in the same place.
        GeometrieJaquette haute = g;
        haute.versoHauteur = haute.hauteur = 2 * g.versoHauteur;
        const QRect dessus(x0, 0, vl, haut);
        for (int acteurs = 10; acteurs <= 80; acteurs += e == 1 ? 5 : 1) {
            SCOPED_TRACE(acteurs);
            const QImage longue = dessin(g, acteurs);
            EXPECT_EQ(DerniereLigneBleue(longue, QRect(x0, haut, vl, vh - haut)), -1);
            const QList<std::pair<int, int>> lignes = BandesBleues(longue, dessus);
            const QList<std::pair<int, int>> entieres =
                BandesBleues(dessin(haute, acteurs), QRect(x0, 0, vl, int(haute.versoHauteur - 420 / e)));
            ASSERT_GE(lignes.size(), 3);
            ASSERT_GE(entieres.size(), lignes.size());
            // Only lines that show whole above the box, the texts running down to it when some are left out.
            const qsizetype derniere = lignes.size() - 1;
            EXPECT_LT(entieres.at(derniere).second, haut);
            for (qsizetype i = 0; i < derniere; ++i)
                EXPECT_EQ(lignes.at(i), entieres.at(i)) << i;
            EXPECT_EQ(lignes.last().first, entieres.at(derniere).first);
            if (entieres.size() > lignes.size()) {
                // The next would cross the box's top (its letters end a pixel or two above its bottom).
                EXPECT_GE(entieres.at(derniere + 1).second, haut - 2);
                // The last line says that more follows.
                EXPECT_GE(MarquesBassesEnFin(longue, dessus, lignes.last()), 3);
            } else {
                EXPECT_EQ(lignes.last(), entieres.last());
            }
            EXPECT_LT(MarquesBassesEnFin(longue, dessus, lignes.at(derniere - 1)), 3);
        }

        // A short cast leaves room for the features, drawn below it and above the box.
        const QImage courte = dessin(g, 5);
        const int finCourte = DerniereLigneBleue(courte, dessus);
        const int finSansBonus = DerniereLigneBleue(dessin(g, 5, false), dessus);
        EXPECT_GT(finSansBonus, 0);
        EXPECT_GT(finCourte, finSansBonus);
        EXPECT_LT(finCourte, haut - ligne);
    }
}

// A word wider than the back's text (a web address, a run of dashes) is broken inside it: nothing of the
// synopsis or of the cast runs onto the spine or the front, in print and in the preview.
TEST(DessinJaquette, UnMotPlusLargeQueLeVersoEstCoupeDedans) {
    const QString adresse =
        QStringLiteral("https://www.example.org/") + QStringLiteral("AbCdEfGhIj0123456789").repeated(20);
    CoverSettings r;
    r.texteVerso = kBleu;
    r.versoLogo = false;
    for (double e : {2.4, 1.0}) {
        SCOPED_TRACE(e);
        const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), e);
        const int x0 = int(g.GaucheVerso());
        const int vl = int(g.versoLargeur);
        const int vh = int(g.versoHauteur);
        for (const char* champ : {"Synopsis", "Acteurs"}) {
            SCOPED_TRACE(champ);
            mrtDBRecord film;
            film.SetValue(QString::fromLatin1(champ), QString(QStringLiteral("Voir ") + adresse));
            QImage image = Image(g);
            DessineVerso(image, g, r, film, e);
            int bleusDehors = 0;
            for (int y = 0; y < vh; ++y)
                for (int x = x0 + vl; x < image.width(); ++x)
                    bleusDehors += Bleu(image.pixelColor(x, y));
            EXPECT_EQ(bleusDehors, 0);
            // The address takes several lines on the back.
            EXPECT_GT(DerniereLigneBleue(image, QRect(x0, 0, vl, vh)), int(200 / e));
        }
    }
}

// A poster that cannot be scaled for want of memory: "Out of memory" is said, the front is drawn without
// it, and the next drawing tries again.
TEST(DessinJaquette, AfficheSansMemoireDitPlusDeMemoireEtLeRecto) {
    MRT_REQUIRE_MEMOIRE_LIMITABLE();
    QStringList alertes;
    Commun::InstallerAlerteApplication([&alertes](const QString& m) { alertes << m; });
    const struct Retrait {
        ~Retrait() { Commun::InstallerAlerteApplication({}); }
    } retrait;
    CoverSettings r;
    r.rectoTitreVF = r.rectoTitreVO = r.rectoGenre = false;
    r.fondRecto = kRouge;
    r.tailleAffiche = 125;
    QImage poster(400, 600, QImage::Format_RGB32);
    poster.fill(kVert);
    mrtDBRecord film;
    ASSERT_TRUE(film.SetValue(QStringLiteral("Affiche"), poster));
    const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), 1);
    QImage image = Image(g);
    const QPoint centre(int(g.GaucheRecto() + g.rectoLargeur / 2), int(g.rectoHauteur / 2));
    CacheDessin cache;
    {
        // The poster at 125 % of the front is 1800 x 2700 pixels, 19 MB.
        testsupport::MemoireLimitee limite(8 << 20);
        ASSERT_TRUE(limite.Active());
        DessineRecto(image, g, r, film, 1, &cache);
    }
    EXPECT_EQ(alertes, QStringList{QStringLiteral("Out of memory")});
    EXPECT_EQ(image.pixelColor(centre), kRouge);
    EXPECT_EQ(image.pixelColor(int(g.GaucheRecto()), 5), QColor(Qt::black)); // the front's outline
    DessineRecto(image, g, r, film, 1, &cache);
    EXPECT_EQ(image.pixelColor(centre), kVert);
    EXPECT_EQ(cache.Mises(), 2);
    EXPECT_EQ(alertes.size(), 1);
}

TEST(DessinJaquette, LogosDessinesUneFois) {
    for (LogoJaquette l : {LogoJaquette::DVD, LogoJaquette::Divx, LogoJaquette::Nero, LogoJaquette::BluRay})
        for (bool blanc : {false, true}) {
            const QImage& image = ImageLogo(l, blanc);
            EXPECT_FALSE(image.isNull());
            EXPECT_EQ(&ImageLogo(l, blanc), &image);
            EXPECT_TRUE(NomImageLogo(l, blanc).startsWith(QStringLiteral("logo_")));
        }
    EXPECT_EQ(NomImageLogo(LogoJaquette::BluRay, true), QStringLiteral("logo_bluray_white"));
}

} // namespace

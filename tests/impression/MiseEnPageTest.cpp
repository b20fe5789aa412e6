#include "impression/MiseEnPage.h"
#include "impression/PrintSurface.h"

#include "SurfaceEnregistree.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using ModelesImpression::Disposition;
using ModelesImpression::Selection;

namespace {

// A print of `n` films titled "Film 1"... in the order of their IDs.
ContenuImpression films(int n, const QStringList& entetes = {"ID", "TitreVF"}) {
    ContenuImpression c;
    c.table.Definir(entetes);
    c.films.colonnes =
        QStringList{"ID", "TitreVF", "Genre", "Duree", "Support", "PretEnCours", "Sortie", "Emprunteur"};
    for (int i = 1; i <= n; ++i) {
        const QString id = QString::number(i);
        c.films.Ajouter(i, {id, "Film " + id, "Drame", "95", "DVD", "NON", "NON", ""});
        QStringList ligne{id};
        for (qsizetype k = 1; k < entetes.size(); ++k)
            ligne << QString();
        c.table.Ajouter(ligne);
    }
    return c;
}

int compter(const SurfaceEnregistree& s, const QString& texte) {
    int n = 0;
    for (const auto& t : s.textes)
        n += t.texte == texte;
    return n;
}

} // namespace

TEST(MiseEnPage, TextInAColumn) {
    SurfaceEnregistree s(2550, 3300, 300);
    OptionsImpression o;
    ReglagesImpression r;
    const ContenuImpression c;
    MiseEnPage m(s, o, r, c, {}, {});
    s.DefinirPolice("Arial", 10);
    // 25 % of 2550 is 637.5: the width returned is 637, a right-aligned text ends there.
    EXPECT_EQ(m.EcritTexte(100, 50, "abcd", 25, 2550, 1, false), 637);
    EXPECT_DOUBLE_EQ(s.textes.last().x + s.LargeurTexte("abcd"), 737);
    EXPECT_EQ(m.EcritTexte(100, 50, "abcd", 25, 2550, 1, true), 637);
    EXPECT_DOUBLE_EQ(s.rectangles.last().r.width(), 627.5);
    EXPECT_EQ(s.rectangles.last().couleur, QColor(200, 200, 200));
    EXPECT_EQ(s.textes.last().couleur, QColor(0, 0, 0));
    // Characters are 5 dots wide: 13 characters in 50 dots lose one net, then one more at each step.
    m.EcritTexte(0, 50, "abcdefghijklm", 100, 50, 0, false);
    EXPECT_EQ(s.textes.last().texte, "abcdefg...");
    // On one line, line breaks (a title imported with them) keep its words apart.
    m.EcritTexte(0, 50, "Le\r\nretour\rdu\nroi", 100, 2550, 0, false);
    EXPECT_EQ(s.textes.last().texte, "Le retour du roi");
    // A column of 0 % (limit -6 with the band) or a height under one line ends on an empty text.
    m.EcritTexte(0, 50, "abcdefghijklm", 0, 2550, 2, true);
    EXPECT_EQ(s.textes.last().texte, "");
    EXPECT_EQ(m.EcritBloc(0, 50, "abcdefghijklmnopqrstuvwxyz", 10, 100, 0, 3), 10);
    EXPECT_EQ(s.textes.last().texte, "");
    // A block that fits two lines keeps what fits, ending with "...".
    m.EcritBloc(0, 50, "abcdefghijklmnopqrstuvwxyz", 100, 50, 0, 24);
    EXPECT_EQ(s.textes.last().texte, "abcdefghijklm...");
}

namespace {

// Measures as a PDF at 300 dpi does, with its real fonts, and keeps the texts it is given to draw.
class MesureEnregistree : public SurfaceMesure {
public:
    explicit MesureEnregistree(const QImage& page) : SurfaceMesure(page) {}
    void DessinerTexte(double, double, const QString& texte, double, bool) override { textes << texte; }
    QStringList textes;
};

} // namespace

// A name in a script the print's font lacks is drawn in a taller fallback font: on one line, it fits the
// one line it is given, whole.
TEST(MiseEnPage, UnTexteDUneLigneDansUnePoliceDeSecoursTientSaLigne) {
    QImage page(2480, 3508, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    MesureEnregistree s(page);
    OptionsImpression o;
    ReglagesImpression r;
    const ContenuImpression c;
    MiseEnPage m(s, o, r, c, {}, {});
    s.DefinirPolice("Arial", 9 * 300 / 72.0);
    const int ligne = int(s.HauteurLigne());
    for (const QString& texte :
         {QStringLiteral("From : \u062F\u064A\u0631"), QStringLiteral("From : Kurosawa"),
          QStringLiteral("\u05D0\u05D1\u05D2 \u062F\u064A\u0631 \u0430\u0431\u0432")}) {
        SCOPED_TRACE(texte.toStdString());
        m.EcritBloc(0, 0, texte, 70, 2200, 0, ligne);
        EXPECT_EQ(s.textes.last(), texte);
    }
    // Past its line, it is shortened as any text is.
    m.EcritBloc(0, 0, QString(400, QChar(0x062F)), 10, 2200, 0, ligne);
    EXPECT_TRUE(s.textes.last().endsWith(QStringLiteral("..."))) << s.textes.last().toStdString();
}

TEST(MiseEnPage, ShorteningKeepsTheEllipsisOfAShortText) {
    // Letters 5 wide, full stops 2: "..." (6) fits where a short word does not.
    const auto mesure = [](const QString& t) {
        return t.count(u'.') * 2.0 + (t.size() - t.count(u'.')) * 5.0;
    };
    struct Cas {
        const char* texte;
        double limite;
        qsizetype retrait;
        const char* attendu;
    };
    const Cas cas[] = {
        {"abc", 15, 4, "abc"},        // exactly the limit: unchanged
        {"abc", 10, 4, "..."},        // three characters become the ellipsis alone
        {"ab", 8, 4, "..."},          // two as well
        {"abc", 10, 8, "..."},        // the same in a block
        {"abcd", 10, 4, "..."},       // four: the first step leaves the ellipsis
        {"abcdefgh", 20, 4, "ab..."}, // longer: keeps what fits
        {"abc", 5, 4, ""},            // not even the ellipsis fits
        {"", 0, 4, ""},               // empty stays empty
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(MiseEnPage::Raccourcir(c.texte, mesure, c.limite, c.retrait), QString(c.attendu))
            << c.texte << " in " << c.limite << " by " << c.retrait;
    }
}

// A shortened text never keeps half of a character outside the basic plane, in a column or a block.
TEST(MiseEnPage, ShorteningKeepsSurrogatePairsWhole) {
    const QString texte = QStringLiteral("\U0001F600\U0001F3AC\U0001F37F ").repeated(20);
    const auto mesure = [](const QString& t) { return double(t.size()); };
    for (qsizetype retrait : {4, 8}) {
        for (int limite = 3; limite < texte.size(); ++limite) {
            const QString court = MiseEnPage::Raccourcir(texte, mesure, limite, retrait);
            bool seul = false;
            for (qsizetype i = 0; i < court.size(); ++i)
                seul = seul || (court[i].isHighSurrogate() &&
                                !(i + 1 < court.size() && court[i + 1].isLowSurrogate()));
            EXPECT_FALSE(seul) << limite << " by " << retrait;
            EXPECT_LE(court.size(), limite);
            EXPECT_TRUE(court.endsWith(QStringLiteral("..."))) << limite << " by " << retrait;
        }
    }
}

TEST(MiseEnPage, CatalogueNamesLines) {
    // The catalogue's directors and actors lines start with the interface language's words.
    struct Cas {
        const char* langue;
        const char* de;
        const char* avec;
    };
    for (const Cas& cas : {Cas{"en", "From : ", "With : "}, Cas{"fr", "De : ", "Avec : "}}) {
        const char* langue = cas.langue;
        const testsupport::ForcedLanguage force(langue);
        // At 300 dots per inch the recorder's 9-point line is a whole 45 dots: one line fits its block.
        SurfaceEnregistree s(6000, 3300, 300);
        OptionsImpression o;
        o.disposition = Disposition::Catalogue;
        ReglagesImpression r;
        ContenuImpression c;
        c.table.Definir({"ID", "TitreVF"});
        c.films.colonnes = {"ID", "TitreVF", "Realisateurs", "Acteurs", "PretEnCours", "Sortie"};
        c.films.Ajouter(1, {"1", "Alien", "Ridley Scott", "Sigourney Weaver\rJohn Hurt", "NON", "NON"});
        c.films.Ajouter(2, {"2", "Brazil", "", "", "NON", "NON"});
        c.table.Ajouter({"1", "Alien"});
        c.table.Ajouter({"2", "Brazil"});
        MiseEnPage(s, o, r, c, {}, {}).Imprimer();
        const QString de = QString::fromUtf8(cas.de), avec = QString::fromUtf8(cas.avec);
        const QString lignes[] = {de + "Ridley Scott", avec + "Sigourney Weaver, John Hurt", de, avec};
        for (const QString& t : lignes)
            EXPECT_TRUE(s.Trouver(t)) << langue << ": " << t.toStdString();
        // No line of the other language.
        const QString autres[] = {QStringLiteral("De : "), QStringLiteral("Avec : "),
                                  QStringLiteral("From : "), QStringLiteral("With : ")};
        for (const QString& t : autres) {
            if (t != de && t != avec)
                EXPECT_FALSE(s.Trouver(t)) << langue << ": " << t.toStdString();
        }
    }
}

// A catalogue heading joins the title and the original title on one line: a right-to-left mark in the title
// stays inside it, and a plain title is drawn as it is.
TEST(MiseEnPage, CatalogueHeadingKeepsEachTitlesDirectionToItself) {
    SurfaceEnregistree s(6000, 3300, 300);
    OptionsImpression o;
    o.disposition = Disposition::Catalogue;
    ReglagesImpression r;
    ContenuImpression c;
    c.table.Definir({"ID", "TitreVF"});
    c.films.colonnes = {"ID", "TitreVF", "TitreVO", "PretEnCours", "Sortie"};
    const QString inverse = QStringLiteral("RLO ") + QChar(0x202E) + QStringLiteral("Alpha");
    c.films.Ajouter(1, {"1", inverse, "Original 1999", "NON", "NON"});
    c.films.Ajouter(2, {"2", "Brazil", "Brazil (VO)", "NON", "NON"});
    c.table.Ajouter({"1", inverse});
    c.table.Ajouter({"2", "Brazil"});
    MiseEnPage(s, o, r, c, {}, {}).Imprimer();
    EXPECT_TRUE(s.Trouver(QChar(0x2068) + inverse + QChar(0x2069) + QStringLiteral(" (Original 1999)")));
    EXPECT_TRUE(s.Trouver(QStringLiteral("Brazil (Brazil (VO))")));
}

TEST(MiseEnPage, ColumnSettingWidths) {
    using C = QList<ModelesImpression::Colonne>;
    const C deux = MiseEnPage::ColonnesReglage({"TitreVF", "Genre"}, "20,100,300");
    ASSERT_EQ(deux.size(), 2);
    EXPECT_EQ(deux[0].pourcentage, 25);
    EXPECT_EQ(deux[1].pourcentage, 75);
    EXPECT_EQ(MiseEnPage::ColonnesReglage({"TitreVF", "Genre", "Duree"}, "20,100,100,100")[2].pourcentage,
              33);
    // Widths that add up to 0, a single field, fewer names than widths: no division, no reading past the end.
    EXPECT_TRUE(MiseEnPage::ColonnesReglage({"TitreVF"}, "20,0,0").isEmpty());
    EXPECT_TRUE(MiseEnPage::ColonnesReglage({"TitreVF"}, "20").isEmpty());
    EXPECT_EQ(MiseEnPage::ColonnesReglage({"TitreVF"}, "20,100,300").size(), 1);
    // Widths as the list reads them: a minus sign in front is the size itself, "n*" n default widths.
    const struct {
        const char* largeurs;
        QList<int> pourcentages;
    } lues[] = {
        {"-5,-100,150,150", {25, 37, 37}}, {"20,*,3*,2*", {16, 50, 33}}, {"20, 100 ,-2*,150", {18, 54, 27}}};
    for (const auto& c : lues) {
        QList<int> p;
        for (const ModelesImpression::Colonne& colonne :
             MiseEnPage::ColonnesReglage({"TitreVF", "Genre", "Duree"}, QString::fromLatin1(c.largeurs)))
            p << colonne.pourcentage;
        EXPECT_EQ(p, c.pourcentages) << c.largeurs;
    }

    // On 2400 dots: "Title" over 600 dots at x 0, "Genre" over 1800 at x 600.
    SurfaceEnregistree s(2400, 3300, 72);
    OptionsImpression o;
    o.listeModele = false;
    o.colonnes = {"TitreVF", "Genre"};
    o.largeursColonnes = "20,100,300";
    ReglagesImpression r;
    const ContenuImpression c = films(1);
    MiseEnPage m(s, o, r, c, {}, {});
    m.ImprimeEntete();
    ASSERT_EQ(s.rectangles.size(), 2);
    EXPECT_EQ(s.rectangles[0].r, QRectF(0, 48, 590, 17));
    EXPECT_EQ(s.rectangles[1].r, QRectF(600, 48, 1790, 17));
    EXPECT_EQ(m.indiceY, 75);
    // A setting whose widths add up to 0 prints no heading and still starts the rows at 75 points.
    o.largeursColonnes = "20,0";
    MiseEnPage vide(s, o, r, c, {}, {});
    s.rectangles.clear();
    vide.Imprimer();
    EXPECT_TRUE(s.rectangles.isEmpty());
}

TEST(MiseEnPage, HeaderAndFooter) {
    SurfaceEnregistree s(2400, 3300, 72);
    OptionsImpression o;
    o.titre = "Films";
    o.nomTheme = "Titre VF - Genre";
    ReglagesImpression r;
    r.aujourdhui = QDate(2024, 3, 9);
    r.profil = "Maison";
    r.ligneProduit = "Marovinta 3.11.1 - https://www.marovinta.org";
    const ContenuImpression c = films(3);
    MiseEnPage(s, o, r, c, {}, {}).Imprimer();
    const auto* titre = s.Trouver("Films - Print on 09/03/2024");
    ASSERT_TRUE(titre);
    EXPECT_DOUBLE_EQ(titre->x, (2400 - titre->texte.size() * 9.0) / 2);
    EXPECT_EQ(titre->couleur, QColor(120, 120, 120));
    EXPECT_EQ(s.TextesPage(0).mid(1, 2), (QStringList{"Title", "Genre"}));
    const auto* produit = s.Trouver(r.ligneProduit);
    ASSERT_TRUE(produit);
    EXPECT_DOUBLE_EQ(produit->x + s.LargeurTexte(r.ligneProduit), 2400);
    EXPECT_EQ(produit->y, 3290);
    EXPECT_TRUE(s.Trouver("Page 1"));
    EXPECT_TRUE(s.Trouver("Maison"));
    EXPECT_TRUE(s.Trouver("Film 3"));
    EXPECT_EQ(s.lignes.last().r.top(), 3280);

    // A right-to-left title keeps its words together before " - Print on".
    SurfaceEnregistree hebreu(2400, 3300, 72);
    o.titre = QStringLiteral("\u05E7\u05D8\u05DC\u05D5\u05D2 2027 \u00E7a");
    MiseEnPage(hebreu, o, r, c, {}, {}).Imprimer();
    EXPECT_TRUE(
        hebreu.Trouver(QChar(0x2068) + o.titre + QChar(0x2069) + QStringLiteral(" - Print on 09/03/2024")));
}

// On a narrow sheet the profile and the product line are shortened short of the page number.
TEST(MiseEnPage, FooterTextsKeepApartOnANarrowSheet) {
    SurfaceEnregistree s(400, 3300, 72);
    const OptionsImpression o;
    ReglagesImpression r;
    r.profil = "The collection of the whole family at the seaside house";
    r.ligneProduit = "Marovinta 3.11.1 - https://www.marovinta.org";
    MiseEnPage(s, o, r, films(3), {}, {}).Imprimer();
    const auto* page = s.Trouver("Page 1");
    ASSERT_TRUE(page);
    const double debut = page->x, fin = page->x + s.LargeurTexte(page->texte);
    int pied = 0;
    for (const auto& t : s.textes) {
        if (t.y != page->y || &t == page)
            continue;
        ++pied;
        SCOPED_TRACE(t.texte.toStdString());
        const double droite = t.x + t.texte.size() * t.taille / 2;
        EXPECT_TRUE(droite <= debut || t.x >= fin);
        EXPECT_GE(t.x, 0);
        EXPECT_LE(droite, 400);
        EXPECT_TRUE(t.texte.endsWith("...")); // neither fits whole
    }
    EXPECT_EQ(pied, 2);
    EXPECT_TRUE(s.Trouver("Film 3"));
}

TEST(MiseEnPage, PageRange) {
    // 72 dots per inch, 200 high: 8 rows a page (75 + 8 x 12 passes 170).
    OptionsImpression o;
    ReglagesImpression r;
    const ContenuImpression c = films(44);
    {
        SurfaceEnregistree s(600, 200, 72);
        MiseEnPage m(s, o, r, c, {3, 4}, {});
        EXPECT_TRUE(m.Imprimer());
        EXPECT_EQ(s.page, 1); // page 3 ended, page 4 left open
        EXPECT_EQ(s.TextesPage(0).filter("Page "), QStringList{"Page 3"});
        EXPECT_EQ(s.TextesPage(1).filter("Page "), QStringList{"Page 4"});
        EXPECT_TRUE(s.TextesPage(0).contains("Film 17"));
        EXPECT_FALSE(s.TextesPage(0).contains("Film 16"));
        EXPECT_EQ(compter(s, "Film 33"), 0);
    }
    {
        // The last row fills its page: one footer, no empty page after it.
        const ContenuImpression pleine = films(48);
        SurfaceEnregistree s(600, 200, 72);
        MiseEnPage(s, o, r, pleine, {}, {}).Imprimer();
        EXPECT_EQ(s.page, 5);
        EXPECT_EQ(compter(s, "Page 6"), 1);
        EXPECT_EQ(compter(s, "Page 7"), 0);
    }
    {
        // A sheet the device refuses stops the copy: nothing of the next page is drawn on the last sheet.
        SurfaceEnregistree s(600, 200, 72);
        s.feuilles = 2;
        MiseEnPage m(s, o, r, c, {}, {});
        EXPECT_TRUE(m.Imprimer());
        EXPECT_TRUE(m.pageRefusee);
        EXPECT_EQ(s.page, 1);
        EXPECT_TRUE(s.TextesPage(1).contains("Film 16"));
        EXPECT_EQ(compter(s, "Film 17"), 0);
        EXPECT_EQ(compter(s, "Page 3"), 0);
    }
    {
        // A range past the printout draws nothing.
        SurfaceEnregistree s(600, 200, 72);
        EXPECT_FALSE(MiseEnPage(s, o, r, c, {9, 9}, {}).Imprimer());
        EXPECT_TRUE(s.textes.isEmpty());
    }
}

// The pages of a copy are counted as skipped pages are laid out: as many as the whole print draws, with
// nothing drawn, no sheet begun and no poster read; the range asked stays for the print after.
TEST(MiseEnPage, PagesAreCountedWithNothingDrawn) {
    struct Cas {
        const char* nom;
        Disposition disposition;
        int films, largeur, hauteur;
        int pages;
    };
    const Cas cas[] = {
        {"list, 8 rows a page", Disposition::Liste, 44, 600, 200, 6},
        {"catalogue, 4 records a page", Disposition::Catalogue, 10, 600, 400, 3},
        {"contact sheet, 6 cells a page", Disposition::Planche, 14, 120, 400, 3},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        OptionsImpression o;
        o.disposition = k.disposition;
        ReglagesImpression r;
        ContenuImpression c = films(k.films);
        for (qint64 id = 1; id <= k.films; ++id)
            c.avecAffiche.insert(id);
        QList<qint64> lus;
        const auto affiche = [&lus](qint64 id) {
            lus << id;
            return id == 2 ? QImage() : QImage(20, 30, QImage::Format_RGB32);
        };
        SurfaceEnregistree tout(k.largeur, k.hauteur, 72);
        MiseEnPage(tout, o, r, c, {}, affiche).Imprimer();
        EXPECT_EQ(tout.page + 1, k.pages);
        lus.clear();
        SurfaceEnregistree mesure(k.largeur, k.hauteur, 72);
        MiseEnPage m(mesure, o, r, c, {2, 2}, affiche);
        EXPECT_EQ(m.Pages(), k.pages);
        EXPECT_TRUE(mesure.textes.isEmpty() && mesure.lignes.isEmpty() && mesure.rectangles.isEmpty() &&
                    mesure.images.isEmpty());
        EXPECT_EQ(mesure.page, 0);
        EXPECT_TRUE(lus.isEmpty());
        EXPECT_TRUE(m.Imprimer());
        EXPECT_EQ(mesure.TextesPage(0).filter("Page "), QStringList{"Page 2"});
    }
}

// A stop asked after a row (the poster reader found the database gone) ends the copy there: no row after it
// is laid out, no poster read, no sheet begun.
TEST(MiseEnPage, AStopEndsTheCopyAfterItsRow) {
    struct Cas {
        const char* nom;
        Disposition disposition;
        int films, largeur, hauteur;
    };
    const Cas cas[] = {
        {"catalogue, 4 records a page", Disposition::Catalogue, 10, 600, 400},
        {"contact sheet, 6 cells a page", Disposition::Planche, 14, 120, 400},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        OptionsImpression o;
        o.disposition = k.disposition;
        ReglagesImpression r;
        ContenuImpression c = films(k.films);
        for (qint64 id = 1; id <= k.films; ++id)
            c.avecAffiche.insert(id);
        QList<qint64> lus;
        const auto affiche = [&lus](qint64 id) {
            lus << id;
            return QImage(20, 30, QImage::Format_RGB32);
        };
        SurfaceEnregistree s(k.largeur, k.hauteur, 72);
        MiseEnPage m(s, o, r, c, {}, affiche);
        m.arreter = [&lus] { return lus.size() >= 3; };
        EXPECT_TRUE(m.Imprimer());
        EXPECT_EQ(lus, (QList<qint64>{1, 2, 3}));
        EXPECT_EQ(s.page, 0);
        EXPECT_EQ(s.images.size(), 3);
        EXPECT_EQ(compter(s, "Film 3"), 1);
        EXPECT_EQ(compter(s, "Film 4"), 0);
    }
}

// At a printer's resolution a cell holds more pixels than a poster has: the poster fills its cell but is
// given as it is, not enlarged (a sheet of thousands would weigh six times its posters); a larger one is
// reduced.
TEST(MiseEnPage, PostersAreNeverEnlargedForTheDevice) {
    for (const auto disposition : {Disposition::Planche, Disposition::Catalogue}) {
        SCOPED_TRACE(int(disposition));
        const double e = 1200 / 72.0;
        SurfaceEnregistree s(int(540 * e), int(780 * e), 1200);
        OptionsImpression o;
        o.disposition = disposition;
        ReglagesImpression r;
        ContenuImpression c = films(2);
        c.avecAffiche = {1, 2};
        const auto affiche = [](qint64 id) {
            return id == 1 ? QImage(300, 450, QImage::Format_RGB32)
                           : QImage(3000, 4500, QImage::Format_RGB32);
        };
        MiseEnPage(s, o, r, c, {}, affiche).Imprimer();
        ASSERT_EQ(s.images.size(), 2);
        EXPECT_EQ(s.taillesImages[0], QSize(300, 450));
        EXPECT_NEAR(s.images[0].r.width(), 48 * e, 1);
        EXPECT_NEAR(s.images[0].r.height(), 72 * e, 1);
        EXPECT_NEAR(s.taillesImages[1].width(), 48 * e, 1);
        EXPECT_NEAR(s.images[1].r.height(), 72 * e, 1);
    }
}

TEST(MiseEnPage, ContactSheetGrid) {
    // 540 points at 300 dots per inch: 10 columns; the eleventh poster starts a second row.
    const double e = 300 / 72.0;
    SurfaceEnregistree s(int(540 * e), 3300, 300);
    OptionsImpression o;
    o.disposition = Disposition::Planche;
    ReglagesImpression r;
    ContenuImpression c = films(12);
    for (qint64 id = 1; id <= 11; ++id)
        c.avecAffiche.insert(id);
    const auto affiche = [](qint64) { return QImage(20, 30, QImage::Format_RGB32); };
    MiseEnPage(s, o, r, c, {}, affiche).Imprimer();
    QList<QRectF> cadres;
    for (const auto& x : s.rectangles) {
        if (!x.plein)
            cadres << x.r;
    }
    ASSERT_EQ(cadres.size(), 11); // the film without a poster takes no place
    EXPECT_DOUBLE_EQ(cadres[9].left(), 25 + 9 * 52 * e);
    EXPECT_EQ(cadres[10].left(), 25);
    EXPECT_GT(cadres[10].top(), cadres[9].top());
    EXPECT_EQ(s.images.size(), 11);
    // With the placeholder asked for, the twelfth film gets a cell too.
    o.inclureSansAffiche = true;
    r.afficheVide = QImage(20, 30, QImage::Format_RGB32);
    SurfaceEnregistree t(int(540 * e), 3300, 300);
    MiseEnPage(t, o, r, c, {}, affiche).Imprimer();
    EXPECT_EQ(t.images.size(), 12);
    // A stored poster that does not decode keeps its cell: the placeholder when asked for, else a frame.
    const auto illisible = [&affiche](qint64 id) { return id == 2 ? QImage() : affiche(id); };
    for (const bool sansAffiche : {true, false}) {
        o.inclureSansAffiche = sansAffiche;
        SurfaceEnregistree u(int(540 * e), 3300, 300);
        MiseEnPage(u, o, r, c, {}, illisible).Imprimer();
        EXPECT_EQ(u.images.size(), sansAffiche ? 12 : 10);
    }
    // A title under its poster shows its line breaks as spaces.
    ContenuImpression titres = films(0);
    titres.films.Ajouter(1, {"1", "Le\r\nretour\ndu\rroi", "Drame", "95", "DVD", "NON", "NON", ""});
    titres.table.Ajouter({"1", ""});
    titres.avecAffiche.insert(1);
    o.plancheAvecTitre = true;
    SurfaceEnregistree v(int(540 * e), 3300, 300);
    MiseEnPage(v, o, r, titres, {}, affiche).Imprimer();
    EXPECT_TRUE(v.Trouver("Le retour du roi"));
}

// A page too small for one row between its header and its footer is told before anything is laid out: at
// 72 dots per inch a dot is a point, and each layout's smallest page holds its first row where a dot less
// holds none.
TEST(MiseEnPage, APageWithNoRoomForARowIsTold) {
    struct Cas {
        const char* nom;
        Disposition disposition;
        int largeur, hauteur;
        int pages; // of three films; 0: no room
    };
    const Cas cas[] = {
        // Rows start from 75 points down to 30 above the foot: one a page.
        {"list", Disposition::Liste, 500, 105, 3},
        {"list a dot lower", Disposition::Liste, 500, 104, 0},
        // Records start from 50 points down to 100 above the foot.
        {"catalogue", Disposition::Catalogue, 500, 150, 3},
        {"catalogue a dot lower", Disposition::Catalogue, 500, 149, 0},
        // Cells from 75 points down to 100 above the foot, all three in a row.
        {"contact sheet", Disposition::Planche, 500, 175, 1},
        {"contact sheet a dot lower", Disposition::Planche, 500, 174, 0},
        // One cell across takes 64 points: three rows of one.
        {"contact sheet one cell wide", Disposition::Planche, 64, 400, 1},
        {"contact sheet narrower than a cell", Disposition::Planche, 63, 400, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        SurfaceEnregistree s(k.largeur, k.hauteur, 72);
        OptionsImpression o;
        o.disposition = k.disposition;
        const ReglagesImpression r;
        ContenuImpression c = films(3);
        for (qint64 id = 1; id <= 3; ++id)
            c.avecAffiche.insert(id);
        MiseEnPage m(s, o, r, c, {}, {});
        EXPECT_EQ(m.SansPlace(), k.pages == 0);
        if (k.pages > 0)
            EXPECT_EQ(m.Pages(), k.pages);
    }
}

// A film whose stored poster does not decode takes its cell on a drawn page as on a skipped one, an empty
// frame: page 2 of a range holds the films of page 2 of the whole print.
TEST(MiseEnPage, ContactSheetRangeKeepsTheCellsOfTheWholePrint) {
    // 120 points at 72 dots per inch: 2 columns; rows from 75 past 300 after 3: 6 cells a page.
    OptionsImpression o;
    o.disposition = Disposition::Planche;
    ReglagesImpression r;
    ContenuImpression c = films(14);
    for (qint64 id = 1; id <= 14; ++id)
        c.avecAffiche.insert(id);
    const auto affiche = [](qint64 id) { return id == 2 ? QImage() : QImage(20, 30, QImage::Format_RGB32); };
    const auto titres = [](const SurfaceEnregistree& s, int page) {
        return s.TextesPage(page).filter(QRegularExpression("^Film \\d+$")).join(", ").toStdString();
    };
    SurfaceEnregistree tout(120, 400, 72);
    MiseEnPage(tout, o, r, c, {}, affiche).Imprimer();
    SurfaceEnregistree plage(120, 400, 72);
    MiseEnPage(plage, o, r, c, {2, 2}, affiche).Imprimer();
    EXPECT_EQ(titres(tout, 0), "Film 1, Film 2, Film 3, Film 4, Film 5, Film 6");
    EXPECT_EQ(titres(plage, 0), titres(tout, 1));
    EXPECT_EQ(titres(plage, 0), "Film 7, Film 8, Film 9, Film 10, Film 11, Film 12");
    // Film 2's cell is a frame without a picture.
    const auto cellules = [](const SurfaceEnregistree& s, bool images) {
        int n = 0;
        for (const auto& x : images ? s.images : s.rectangles)
            n += x.page == 0 && (images || !x.plein);
        return n;
    };
    EXPECT_EQ(cellules(tout, false), 6);
    EXPECT_EQ(cellules(tout, true), 5);
}

TEST(MiseEnPage, LoanGroups) {
    SurfaceEnregistree s(2400, 3300, 72);
    OptionsImpression o;
    o.selection = Selection::Emprunteurs;
    o.triActif = false;
    o.formatActif = false;
    ReglagesImpression r;
    ContenuImpression c = films(3, {"ID", "Emprunteur", "TitreVF", "DateEmprunt", "DateRetour"});
    c.table.Definir({"ID", "Emprunteur", "TitreVF", "DateEmprunt", "DateRetour"});
    c.table.Ajouter({"1", "Anne", "Alien", "2020-01-02", "0000-00-00"});
    c.table.Ajouter({"2", "Anne", "Brazil", "2020-01-03", "2020-02-01"});
    c.table.Ajouter({"3", "Bob", "Alien", "2020-01-04", "0-00-00"});
    MiseEnPage(s, o, r, c, {}, {}).Imprimer();
    EXPECT_EQ(compter(s, "Anne"), 1);
    EXPECT_EQ(compter(s, "Bob"), 1);
    EXPECT_EQ(compter(s, "Lend"), 2);
    EXPECT_EQ(compter(s, "01/02/2020"), 1);
    // Two group rules and the footer's rule.
    EXPECT_EQ(s.lignes.size(), 3);
    // The title of the second row starts at 20 % of the width, its first cell blank.
    EXPECT_EQ(s.Trouver("Brazil")->x, 480);
}

// A group that goes on over a page break is named again at the top of the new page, in the whole copy as
// in a range that starts there.
TEST(MiseEnPage, ALoanGroupGoingOnOverAPageIsNamedAgain) {
    OptionsImpression o;
    o.selection = Selection::Emprunteurs;
    o.triActif = false;
    o.formatActif = false;
    const ReglagesImpression r;
    ContenuImpression c = films(14, {"ID", "Emprunteur", "TitreVF", "DateEmprunt", "DateRetour"});
    c.table.Definir({"ID", "Emprunteur", "TitreVF", "DateEmprunt", "DateRetour"});
    for (int i = 1; i <= 14; ++i)
        c.table.Ajouter({QString::number(i), i <= 12 ? "Anne" : "Bob", QStringLiteral("Film %1").arg(i),
                         "2020-01-02", "0000-00-00"});
    // 72 dots per inch, 200 high: 8 rows a page.
    SurfaceEnregistree tout(600, 200, 72);
    MiseEnPage(tout, o, r, c, {}, {}).Imprimer();
    ASSERT_EQ(tout.page, 1);
    EXPECT_EQ(tout.TextesPage(0).count("Anne"), 1);
    EXPECT_EQ(tout.TextesPage(1).count("Anne"), 1);
    EXPECT_EQ(tout.TextesPage(1).count("Bob"), 1);
    const auto premiere = [](const SurfaceEnregistree& s, int page) {
        for (const auto& t : s.textes)
            if (t.page == page && t.texte == "Anne")
                return t.y;
        return -1.0;
    };
    const auto* suite = tout.Trouver("Film 9");
    ASSERT_TRUE(suite);
    EXPECT_EQ(premiere(tout, 1), suite->y);
    // Group rules: Anne's and Bob's, none for Anne going on; a footer rule a page.
    EXPECT_EQ(tout.lignes.size(), 4);

    SurfaceEnregistree seule(600, 200, 72);
    MiseEnPage(seule, o, r, c, {2, 2}, {}).Imprimer();
    EXPECT_EQ(seule.TextesPage(0), tout.TextesPage(1));
    EXPECT_EQ(seule.lignes.size(), 2);
}

TEST(MiseEnPage, SkippedPagesDecodeNoPoster) {
    // A catalogue record takes 80 points: on a page of 400 points, rows from 50 to 300 hold 4 records.
    SurfaceEnregistree s(600, 400, 72);
    OptionsImpression o;
    o.disposition = Disposition::Catalogue;
    ReglagesImpression r;
    const ContenuImpression c = films(10);
    QList<qint64> lus;
    const auto affiche = [&lus](qint64 id) {
        lus << id;
        return QImage(48, 72, QImage::Format_RGB32);
    };
    MiseEnPage m(s, o, r, c, {2, 2}, affiche);
    m.Imprimer();
    EXPECT_EQ(lus, (QList<qint64>{5, 6, 7, 8}));
    EXPECT_EQ(s.images.size(), 4);
    EXPECT_TRUE(s.Trouver("Page 2"));
}

TEST(MiseEnPage, ListRows) {
    // At 300 dots per inch on 2550 dots: template 1's cells and the next row 12 points lower.
    SurfaceEnregistree s(2550, 3300, 300);
    OptionsImpression o;
    ReglagesImpression r;
    ContenuImpression c = films(0);
    c.films.Ajouter(1, {"1", "Alien", "SF", "95", "DVD", "OUI", "NON", "Anne"});
    c.films.Ajouter(2, {"2", "Brazil", "Satire", "142", "VHS", "NON", "OUI", ""});
    c.films.Ajouter(3, {"3", "Coda", "Drame", "111", "DVD", "OUI", "NON", "Bob"});
    c.table.Ajouter({"1", ""});
    c.table.Ajouter({"2", ""});
    c.table.Ajouter({"3", ""});
    s.sansItalique = {"Coda"};
    MiseEnPage m(s, o, r, c, {}, {});
    m.Imprimer();
    const auto* titre = s.Trouver("Alien");
    ASSERT_TRUE(titre);
    EXPECT_EQ(titre->x, 0);
    EXPECT_EQ(s.Trouver("SF")->x, 1147);
    const auto* duree = s.Trouver("95 mn  ");
    ASSERT_TRUE(duree);
    EXPECT_DOUBLE_EQ(duree->x + s.LargeurTexte("95 mn  "), 2167);
    EXPECT_EQ(s.Trouver("DVD")->x, 2167);
    EXPECT_EQ(s.Trouver("Brazil")->y - titre->y, 50);
    // A lent film of a film selection in italics, a taken-out one in light grey.
    EXPECT_TRUE(titre->italique);
    EXPECT_FALSE(s.Trouver("Brazil")->italique);
    // A lent title the italic face cannot draw stays upright, its row's other cells in italics.
    EXPECT_FALSE(s.Trouver("Coda")->italique);
    EXPECT_TRUE(s.Trouver("Drame")->italique);
    EXPECT_EQ(s.Trouver("Brazil")->couleur, QColor(200, 200, 200));
    EXPECT_EQ(s.Trouver("Alien")->couleur, QColor(0, 0, 0));
}

TEST(MiseEnPage, ColumnSettingRows) {
    SurfaceEnregistree s(1000, 3300, 72);
    OptionsImpression o;
    o.listeModele = false;
    o.colonnes = {"EntreePrix", "Duree", "Note", "EntreeDate", "Acteurs", "Inconnue"};
    o.largeursColonnes = "5,10,10,10,10,10,10";
    ReglagesImpression r;
    r.monnaie = "EUR";
    ContenuImpression c;
    c.table.Definir({"ID", "TitreVF"});
    c.films.colonnes = {"ID",    "TitreVF", "PretEnCours", "Sortie", "EntreePrix",
                        "Duree", "Note",    "EntreeDate",  "Acteurs"};
    c.films.Ajouter(1, {"1", "Alien", "NON", "NON", "12.5", "95", "7", "2020-03-04", "A\rB"});
    c.table.Ajouter({"1", "Alien"});
    MiseEnPage(s, o, r, c, {}, {}).Imprimer();
    for (const char* t : {"12,50 EUR ", "95 mn ", "7 ", "04/03/2020", "A, B"})
        EXPECT_TRUE(s.Trouver(t)) << t;
    // Right-aligned: the price ends on its column's right edge (16 % of 1000).
    EXPECT_DOUBLE_EQ(s.Trouver("12,50 EUR ")->x + s.LargeurTexte("12,50 EUR "), 160);
}

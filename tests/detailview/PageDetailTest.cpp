#include "detailview/PageDetail.h"
#include "db/mrtDBRecord.h"

#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

mrtDBRecord filmFixture() {
    mrtDBRecord film;
    const QList<std::pair<const char*, QVariant>> valeurs = {
        {"ID", 7},
        {"TitreVF", QStringLiteral("Tom <&\"> Jerry")},
        {"TitreVO", QStringLiteral("Original")},
        {"Genre", QStringLiteral("Comedy")},
        {"Annee", QStringLiteral("1999")},
        {"Duree", 95},
        {"Pays", QStringLiteral("France")},
        {"Note", 7},
        {"PretEnCours", QStringLiteral("oui")},
        {"FilmVu", QStringLiteral("NON")},
        {"BAChemin", QStringLiteral("http://example.org/ba")},
        {"Realisateurs", QStringLiteral("Jean Renoir")},
        {"Acteurs", QStringLiteral("Jean Gabin (Lantier)\rSimone Simon")},
        {"Synopsis", QStringLiteral("Line 1\rLine <2>")},
        {"Commentaires", QStringLiteral("abc[XBMC-POSTERS]http://x/p.jpg[/XBMC-POSTERS]\rdef")},
        {"Langues", QStringLiteral("French\rEnglish")},
        {"Sortie", QStringLiteral("NON")},
    };
    for (const auto& [champ, valeur] : valeurs)
        film.SetValue(QLatin1String(champ), valeur);
    QImage affiche(600, 900, QImage::Format_RGB32);
    affiche.fill(Qt::darkRed);
    film.SetValue(QStringLiteral("Affiche"), affiche);
    return film;
}

mrtDBBorrowerList pretsFixture() {
    mrtDBBorrowerList prets;
    auto rendu = std::make_shared<mrtDBBorrower>();
    rendu->Emprunteur = QStringLiteral("Paul & Co");
    rendu->DateEmprunt = QStringLiteral("2020-01-02");
    rendu->DateRetour = QStringLiteral("2020-02-03");
    auto enCours = std::make_shared<mrtDBBorrower>();
    enCours->Emprunteur = QStringLiteral("Anne");
    enCours->DateEmprunt = QStringLiteral("2021-05-06");
    enCours->DateRetour = QStringLiteral("0000-00-00");
    prets.insert(1, rendu);
    prets.insert(2, enCours);
    return prets;
}

// The page as a tree of "element[class]" paths with the texts met, read by an XML parser.
struct Lecture {
    QStringList elements;
    QStringList liens;
    QString texte;
    QStringList images;
    bool valide = false;
    QString erreur;
};

Lecture lire(const QString& page) {
    Lecture l;
    QXmlStreamReader xml(page);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString classe = xml.attributes().value(QStringLiteral("class")).toString();
            l.elements << xml.name().toString() + (classe.isEmpty() ? QString() : u'.' + classe);
            if (xml.name() == QStringLiteral("a"))
                l.liens << xml.attributes().value(QStringLiteral("href")).toString();
            if (xml.name() == QStringLiteral("img"))
                l.images << xml.attributes().value(QStringLiteral("src")).left(22).toString();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            l.texte += xml.text();
        }
    }
    l.valide = !xml.hasError();
    l.erreur = xml.errorString();
    return l;
}

} // namespace

TEST(PageDetail, FilmPageIsWellFormedWithItsParts) {
    ReglagesPageDetail r;
    r.langues = true;
    r.formatDates = QStringLiteral("JJ/MM/AAAA");
    const QString page = PageDetail::Film(filmFixture(), pretsFixture(), r, false);
    const Lecture l = lire(page);
    ASSERT_TRUE(l.valide) << l.erreur.toStdString();

    EXPECT_TRUE(l.texte.contains(QStringLiteral("Tom <&\"> Jerry")));
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://affiche")));
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://restituer")));
    EXPECT_FALSE(l.liens.contains(QStringLiteral("http://preter")));
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://marquervu")));
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://voir_ba")));
    EXPECT_FALSE(l.liens.contains(QStringLiteral("http://voir_media")));
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://imprimer")));
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://voir_acteur?nom=Jean%20Gabin")));
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://voir_realisateur?nom=Jean%20Renoir")));
    EXPECT_EQ(l.images, (QStringList{QStringLiteral("data:image/jpeg;base64"),
                                     QStringLiteral("data:image/png;base64,")}));
    EXPECT_TRUE(l.elements.contains(QStringLiteral("div.span8")));
    EXPECT_TRUE(l.elements.contains(QStringLiteral("div.alert alert-info alert-block")));
    EXPECT_FALSE(l.elements.contains(QStringLiteral("div.alert alert-success alert-block")));
    // Loan history: a returned loan and one still out (red, empty return cell).
    EXPECT_EQ(l.elements.count(QStringLiteral("td.text-center text-desc")), 3);
    EXPECT_EQ(l.elements.count(QStringLiteral("td.text-center text-error")), 2);
    EXPECT_TRUE(l.texte.contains(QStringLiteral("Paul & Co02/01/202003/02/2020")));
    EXPECT_TRUE(l.texte.contains(QStringLiteral("abcdef")));
    EXPECT_FALSE(l.texte.contains(QStringLiteral("XBMC")));
    EXPECT_TRUE(page.contains(QStringLiteral("Line 1<br />Line &lt;2&gt;")));
    EXPECT_FALSE(page.contains(QStringLiteral("../img/glyphicons")));
    EXPECT_EQ(page.count(QStringLiteral("url(\"data:image/png;base64,")), 2);
}

TEST(PageDetail, PosterIsScaledToAtMost150Wide) {
    const QString page = PageDetail::Film(filmFixture(), {}, {}, false);
    const qsizetype debut = page.indexOf(QStringLiteral("data:image/jpeg;base64,")) + 23;
    const QString b64 = page.mid(debut, page.indexOf(u'"', debut) - debut);
    const QImage image = QImage::fromData(QByteArray::fromBase64(b64.toLatin1()), "JPEG");
    EXPECT_EQ(image.size(), QSize(150, 225));

    mrtDBRecord petit = filmFixture();
    QImage petite(120, 170, QImage::Format_RGB32);
    petite.fill(Qt::blue);
    petit.SetValue(QStringLiteral("Affiche"), petite);
    const QString page2 = PageDetail::Film(petit, {}, {}, false);
    const qsizetype d2 = page2.indexOf(QStringLiteral("data:image/jpeg;base64,")) + 23;
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(page2.mid(d2, page2.indexOf(u'"', d2) - d2).toLatin1()),
                               "JPEG")
                  .size(),
              QSize(120, 170));
}

TEST(PageDetail, NoPosterNoLoansNoSidebarAndButtons) {
    mrtDBRecord film;
    film.SetValue(QStringLiteral("Note"), 11);
    film.SetValue(QStringLiteral("FilmVu"), QStringLiteral("OUI"));
    const QString page = PageDetail::Film(film, {}, {}, false);
    EXPECT_TRUE(lire(page).valide);
    EXPECT_TRUE(
        page.contains(QStringLiteral("<tr><td></td><td class=\"text-center span7\"  valign=\"top\">")));
    EXPECT_FALSE(page.contains(QStringLiteral("<img")));
    EXPECT_TRUE(page.contains(QStringLiteral("</span></p><p></p><p>")));
    EXPECT_EQ(page.count(QStringLiteral("<button")), 3);
    EXPECT_TRUE(page.contains(QStringLiteral("http://preter")));
    EXPECT_TRUE(page.contains(QStringLiteral("http://marquernonvu")));
    EXPECT_TRUE(page.contains(QStringLiteral("<div class=\"span12\">")));
    EXPECT_FALSE(page.contains(QStringLiteral("text-info\"><strong>List of the last lent")));
}

TEST(PageDetail, AppearanceFontSizeAndExitBlock) {
    struct Cas {
        qint64 taille;
        const char* regle;
    };
    for (const Cas& c : {Cas{-1, "80%"}, Cas{0, "90%"}, Cas{1, "100%"}, Cas{2, "90%"}}) {
        ReglagesPageDetail r;
        r.policeTaille = c.taille;
        EXPECT_TRUE(PageDetail::Film(mrtDBRecord(), {}, r, false)
                        .contains(QStringLiteral("body { font-size: ") + QLatin1String(c.regle)));
    }
    const QString sombre = PageDetail::Film(mrtDBRecord(), {}, {}, true);
    EXPECT_TRUE(sombre.contains(QStringLiteral("<body style=\"background-color: #222222\">")));
    EXPECT_TRUE(sombre.contains(QStringLiteral(".img-polaroid { background-color : #222222;")));
    const QString clair = PageDetail::Film(mrtDBRecord(), {}, {}, false);
    EXPECT_TRUE(
        clair.contains(QStringLiteral("<style type = \"text/css\" >.text-desc { color: black; }body {")));

    ReglagesPageDetail seuleSortie;
    seuleSortie.sortie = true;
    mrtDBRecord sorti;
    EXPECT_TRUE(PageDetail::Film(sorti, {}, seuleSortie, false).contains(QStringLiteral("span12")));
    sorti.SetValue(QStringLiteral("Sortie"), QStringLiteral("OUI"));
    const QString page = PageDetail::Film(sorti, {}, seuleSortie, false);
    EXPECT_TRUE(page.contains(QStringLiteral("span8")));
    EXPECT_TRUE(page.contains(QStringLiteral("alert alert-error alert-block")));
    EXPECT_FALSE(page.contains(QStringLiteral("alert alert-success alert-block")));
}

TEST(PageDetail, Placeholders) {
    EXPECT_TRUE(PageDetail::Placeholder(0, false).contains(
        QStringLiteral("No selection</span><br /><br /><small>Select a movie from the list")));
    const QString multiple = PageDetail::Placeholder(3, true);
    EXPECT_TRUE(multiple.contains(QStringLiteral("Multiple selection")));
    EXPECT_TRUE(multiple.contains(QStringLiteral("<body style=\"background-color: #222222\">")));
    EXPECT_FALSE(multiple.contains(QStringLiteral("body { font-size")));
    EXPECT_EQ(PageDetail::Vide(), QStringLiteral("<html><head></head><body></body></html>"));
}

/*
 * Builds detail pages from records made in memory, with no database, and checks the HTML that
 * comes back. Most tests take the record of filmFixture, change a setting, an action or a value,
 * and pass the result to PageDetail. The page is then looked at in two ways: lire parses it as XML
 * and gives decoded texts, links and classes, while searches in the raw string check escaping and
 * exact markup. Since lire stops at the first XML error, a test that relies on its lists first
 * asserts valide.
 */
#include "detailview/PageDetail.h"
#include "db/mrtDBRecord.h"
#include "detailview/PretsEssai.h"
#include "detailview/RequeteDetail.h"

#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The record shared by most tests, built anew at each call so that a test can change its own copy.
// The title and synopsis hold characters that HTML reserves, and \r separates the lines of a
// field. PretEnCours is a lowercase "oui", and MediaChemin is left out, so the page has no film
// file to play unless a test adds one.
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
    // Four times the width the page shows: 600x900 comes out as 150x225.
    QImage affiche(600, 900, QImage::Format_RGB32);
    affiche.fill(Qt::darkRed);
    film.SetValue(QStringLiteral("Affiche"), affiche);
    return film;
}

// Every action of the page can be carried out.
ActionsPageDetail toutes() {
    ActionsPageDetail a;
    a.preter = a.affiche = a.liens = true;
    return a;
}

// The page as a tree of "element[class]" paths with the texts met, read by an XML parser.
struct Lecture {
    // One entry per start tag, in page order, so that count() gives the number of elements with a
    // given class.
    QStringList elements;
    // The href of each link, cut by sansFilm, so that tests compare actions without the film's ID.
    QStringList liens;
    // Text runs joined with nothing between them, entities decoded: the cells of a table row read
    // as one string.
    QString texte;
    QStringList images;
    // Set once the reading has ended; while it is false the other fields may hold only the start
    // of the page.
    bool valide = false;
    QString erreur;
};

// A link's address without the film of the page that its action names (RequeteDetail::Cible).
QString sansFilm(const QString& adresse) {
    const qsizetype i = adresse.indexOf(QStringLiteral("/?film="));
    return i < 0 ? adresse : adresse.left(i);
}

// Reads the page token by token. A parse error also makes atEnd() true, so a malformed page ends
// the loop instead of hanging it, and the error is looked at only afterwards.
Lecture lire(const QString& page) {
    Lecture l;
    QXmlStreamReader xml(page);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString classe = xml.attributes().value(QStringLiteral("class")).toString();
            // The class attribute is kept whole, spaces and order included: a cell of class
            // "text-center text-desc" becomes "td.text-center text-desc", and a lookup must spell
            // it the same way.
            l.elements << xml.name().toString() + (classe.isEmpty() ? QString() : u'.' + classe);
            if (xml.name() == QStringLiteral("a"))
                l.liens << sansFilm(xml.attributes().value(QStringLiteral("href")).toString());
            // 22 characters tell the picture's format without its data. They end just before the
            // comma for "data:image/jpeg;base64" and just after it for "data:image/png;base64,",
            // hence the comma in one expected value and not in the other.
            if (xml.name() == QStringLiteral("img"))
                l.images << xml.attributes().value(QStringLiteral("src")).left(22).toString();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            // Runs of white space alone were skipped by the condition above, so the layout of the
            // markup does not get between two texts.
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
    const QString page = PageDetail::Film(filmFixture(), DeuxPrets(), r, toutes(), false);
    const Lecture l = lire(page);
    ASSERT_TRUE(l.valide) << l.erreur.toStdString();

    // Compared after parsing: the title comes back intact only if the page escaped its <, & and >.
    EXPECT_TRUE(l.texte.contains(QStringLiteral("Tom <&\"> Jerry")));
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://affiche")));
    // "oui" in lowercase counts as lent, so the page offers to take the film back and not to lend
    // it.
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://restituer")));
    EXPECT_FALSE(l.liens.contains(QStringLiteral("http://preter")));
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://marquervu")));
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://voir_ba")));
    // The trailer has a path in the fixture but the film file has none, and only an action with
    // something to open gets a link.
    EXPECT_FALSE(l.liens.contains(QStringLiteral("http://voir_media")));
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://imprimer")));
    // The role in brackets is no part of the name: "Jean Gabin (Lantier)" links to Jean Gabin,
    // with the space percent-encoded.
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://voir_acteur?nom=Jean%20Gabin")));
    EXPECT_TRUE(l.liens.contains(QStringLiteral("http://voir_realisateur?nom=Jean%20Renoir")));
    // The poster comes first, as JPEG, then the rating picture, as PNG.
    EXPECT_EQ(l.images, (QStringList{QStringLiteral("data:image/jpeg;base64"),
                                     QStringLiteral("data:image/png;base64,")}));
    EXPECT_TRUE(l.elements.contains(QStringLiteral("div.span8")));
    EXPECT_TRUE(l.elements.contains(QStringLiteral("div.alert alert-info alert-block")));
    EXPECT_FALSE(l.elements.contains(QStringLiteral("div.alert alert-success alert-block")));
    // Loan history: a returned loan and one still out (red, empty return cell).
    EXPECT_EQ(l.elements.count(QStringLiteral("td.text-center text-desc")), 3);
    // Two and not three: the loan still out has its name and lending date in red, while its return
    // cell is a bare td without a class.
    EXPECT_EQ(l.elements.count(QStringLiteral("td.text-center text-error")), 2);
    // Three cells read in a row, name, lending date and return date, the dates following the
    // JJ/MM/AAAA setting.
    EXPECT_TRUE(l.texte.contains(QStringLiteral("Paul & Co02/01/202003/02/2020")));
    EXPECT_TRUE(l.texte.contains(QStringLiteral("abcdef")));
    EXPECT_FALSE(l.texte.contains(QStringLiteral("XBMC")));
    // Searched in the raw page, because the parser would turn &lt; back into < and hide a missing
    // escape. The \r of the synopsis becomes a line break element.
    EXPECT_TRUE(page.contains(QStringLiteral("Line 1<br />Line &lt;2&gt;")));
    // No relative picture path may remain; the style rules carry their two PNG pictures as data
    // inside the page.
    EXPECT_FALSE(page.contains(QStringLiteral("../img/glyphicons")));
    EXPECT_EQ(page.count(QStringLiteral("url(\"data:image/png;base64,")), 2);
    // Values beside the page's own words keep their direction to themselves.
    EXPECT_TRUE(page.contains(QStringLiteral("<bdi>1999</bdi> - <bdi>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<bdi>France</bdi></span>")));
    // The parser's count equals the raw count only if each bdi element is written as a plain
    // <bdi>, without attributes, and is real markup, not text.
    EXPECT_EQ(l.elements.count(QStringLiteral("bdi")), page.count(QStringLiteral("<bdi>")));
}

// However narrow the side box, no colon can start a line: each is bound to its label.
// The comments shown lose each first picture block and the line break that ends it, no character of their
// own.
TEST(PageDetail, PictureBlocksLeaveTheCommentsOwnText) {
    // Each pair is the stored text and the text shown. A line break after a block goes with it,
    // \r\n as one, but of two \r only the first goes. The fourth case has a character made of two
    // UTF-16 units right after the block: dropping one unit blindly would break it. A block that
    // is never closed is left as it stands.
    const std::pair<const char*, const char*> cas[] = {
        {"abc[XBMC-POSTERS]\rp\r[/XBMC-POSTERS]\rdef", "abcdef"},
        {"abc[XBMC-POSTERS]p[/XBMC-POSTERS]\r\ndef", "abcdef"},
        {"abc[XBMC-POSTERS]p[/XBMC-POSTERS]def", "abcdef"},
        {"abc[XBMC-FANARTS]f[/XBMC-FANARTS]\xF0\x9F\x98\x80", "abc\xF0\x9F\x98\x80"},
        {"[XBMC-POSTERS]p[/XBMC-POSTERS][XBMC-FANARTS]f[/XBMC-FANARTS]\r\rx", "\rx"},
        {"abc[XBMC-POSTERS]p", "abc[XBMC-POSTERS]p"},
    };
    for (const auto& [avant, apres] : cas)
        EXPECT_EQ(PageDetail::SansBlocsImages(QString::fromUtf8(avant)), QString::fromUtf8(apres)) << avant;
}

TEST(PageDetail, EachColonStaysWithItsLabel) {
    ReglagesPageDetail r;
    r.langues = true;
    r.entree = r.sortie = true;
    const QString page = PageDetail::Film(filmFixture(), DeuxPrets(), r, toutes(), false);
    ASSERT_TRUE(lire(page).valide);
    // U+00A0 is a no-break space: a line cannot be broken between the label and its colon. With an
    // ordinary space the colon could wrap alone onto the next line, so that form must not occur at
    // all.
    EXPECT_GE(page.count(QStringLiteral("\u00A0: </strong>")), 5);
    EXPECT_FALSE(page.contains(QStringLiteral(" : </strong>")));
}

// A loan is open whichever empty return date it was stored with: red, the return cell empty.
TEST(PageDetail, LoanWithAnEmptyReturnDateIsStillOut) {
    // An empty date as it may be stored, with or without a time, and whether the loan then counts
    // as still out. The one real date is the counter-example.
    struct Cas {
        const char* retour;
        bool ouvert;
    };
    const Cas cas[] = {
        {"0000-00-00", true},          {"0-00-00", true},     {"", true},
        {"0000-00-00 00:00:00", true}, {"2020-02-03", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.retour);
        auto pret = std::make_shared<mrtDBBorrower>();
        pret->Emprunteur = QStringLiteral("Anne");
        pret->DateEmprunt = QStringLiteral("2021-05-06");
        pret->DateRetour = QString::fromLatin1(c.retour);
        ReglagesPageDetail r;
        r.formatDates = QStringLiteral("JJ/MM/AAAA");
        // A single loan, so the cell counts below belong to one row.
        const QString page = PageDetail::Film(filmFixture(), {{1, pret}}, r, toutes(), false);
        const Lecture l = lire(page);
        ASSERT_TRUE(l.valide) << l.erreur.toStdString();
        // An open loan gives two red cells and no plain one; a returned loan gives three plain
        // cells and no red one.
        EXPECT_EQ(l.elements.count(QStringLiteral("td.text-center text-error")), c.ouvert ? 2 : 0);
        EXPECT_EQ(l.elements.count(QStringLiteral("td.text-center text-desc")), c.ouvert ? 0 : 3);
        // The lending date 2021-05-06 is followed at once by an empty cell only when the loan is
        // open; otherwise the return date stands there.
        EXPECT_EQ(page.contains(QStringLiteral("06/05/2021</small></td><td></td></tr>")), c.ouvert);
    }
}

TEST(PageDetail, PosterIsScaledToAtMost150Wide) {
    const QString page = PageDetail::Film(filmFixture(), {}, {}, toutes(), false);
    // 23 is the length of the prefix searched for, so debut points at the first base64 character.
    // The rating picture is a PNG, so the first JPEG found is the poster.
    const qsizetype debut = page.indexOf(QStringLiteral("data:image/jpeg;base64,")) + 23;
    // Base64 contains no quote, so the next one closes the src attribute and ends the data.
    const QString b64 = page.mid(debut, page.indexOf(u'"', debut) - debut);
    const QImage image = QImage::fromData(QByteArray::fromBase64(b64.toLatin1()), "JPEG");
    // The height follows the width: 600 to 150 is a quarter, and a quarter of 900 is 225.
    EXPECT_EQ(image.size(), QSize(150, 225));

    mrtDBRecord petit = filmFixture();
    // Already narrower than 150, so it keeps its size: a poster is reduced, never enlarged.
    QImage petite(120, 170, QImage::Format_RGB32);
    petite.fill(Qt::blue);
    petit.SetValue(QStringLiteral("Affiche"), petite);
    const QString page2 = PageDetail::Film(petit, {}, {}, toutes(), false);
    const qsizetype d2 = page2.indexOf(QStringLiteral("data:image/jpeg;base64,")) + 23;
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(page2.mid(d2, page2.indexOf(u'"', d2) - d2).toLatin1()),
                               "JPEG")
                  .size(),
              QSize(120, 170));
}

TEST(PageDetail, NoPosterNoLoansNoSidebarAndButtons) {
    mrtDBRecord film;
    // Past the ten of the rating scale: no rating picture is drawn, which is why the page can be
    // expected to have no img at all.
    film.SetValue(QStringLiteral("Note"), 11);
    film.SetValue(QStringLiteral("FilmVu"), QStringLiteral("OUI"));
    const QString page = PageDetail::Film(film, {}, {}, toutes(), false);
    EXPECT_TRUE(lire(page).valide);
    // Without a poster its table cell stays, empty, so the title keeps its column.
    EXPECT_TRUE(
        page.contains(QStringLiteral("<tr><td></td><td class=\"text-center span7\"  valign=\"top\">")));
    EXPECT_FALSE(page.contains(QStringLiteral("<img")));
    EXPECT_TRUE(page.contains(QStringLiteral("</span></p><p></p><p>")));
    // Lend, mark as not seen and print. With no path in the record there is no trailer or film
    // button.
    EXPECT_EQ(page.count(QStringLiteral("class=\"btn btn-mini")), 3);
    EXPECT_TRUE(page.contains(QStringLiteral("http://preter")));
    EXPECT_TRUE(page.contains(QStringLiteral("http://marquernonvu")));
    // With no side box the main column takes the full width, span12 in place of span8.
    EXPECT_TRUE(page.contains(QStringLiteral("<div class=\"span12\">")));
    EXPECT_FALSE(page.contains(QStringLiteral("text-info\"><strong>List of the last lent")));
}

TEST(PageDetail, AppearanceFontSizeAndExitBlock) {
    struct Cas {
        qint64 taille;
        const char* regle;
    };
    // -1, 0 and 1 give 80, 90 and 100 percent; 2 is outside these and falls back to the 90 of size
    // 0.
    for (const Cas& c : {Cas{-1, "80%"}, Cas{0, "90%"}, Cas{1, "100%"}, Cas{2, "90%"}}) {
        ReglagesPageDetail r;
        r.policeTaille = c.taille;
        EXPECT_TRUE(PageDetail::Film(mrtDBRecord(), {}, r, toutes(), false)
                        .contains(QStringLiteral("body { font-size: ") + QLatin1String(c.regle)));
    }
    const QString sombre = PageDetail::Film(mrtDBRecord(), {}, {}, toutes(), true);
    EXPECT_TRUE(sombre.contains(QStringLiteral("<body style=\"background-color: #222222\">")));
    // The poster's frame takes the dark background too, or it would stand out as a light border.
    EXPECT_TRUE(sombre.contains(QStringLiteral(".img-polaroid { background-color : #222222;")));
    const QString clair = PageDetail::Film(mrtDBRecord(), {}, {}, toutes(), false);
    EXPECT_TRUE(
        clair.contains(QStringLiteral("<style type = \"text/css\" >.text-desc { color: black; }body {")));

    // The setting alone opens no side box: the film must also be marked as out. The same record is
    // drawn before and after Sortie is set, and goes from span12 to span8.
    ReglagesPageDetail seuleSortie;
    seuleSortie.sortie = true;
    mrtDBRecord sorti;
    EXPECT_TRUE(PageDetail::Film(sorti, {}, seuleSortie, toutes(), false).contains(QStringLiteral("span12")));
    sorti.SetValue(QStringLiteral("Sortie"), QStringLiteral("OUI"));
    const QString page = PageDetail::Film(sorti, {}, seuleSortie, toutes(), false);
    EXPECT_TRUE(page.contains(QStringLiteral("span8")));
    EXPECT_TRUE(page.contains(QStringLiteral("alert alert-error alert-block")));
    EXPECT_FALSE(page.contains(QStringLiteral("alert alert-success alert-block")));
}

TEST(PageDetail, Placeholders) {
    // The first argument is the number of films selected: 0 asks for a selection, 3 gives the page
    // for several.
    EXPECT_TRUE(PageDetail::Placeholder(0, false).contains(
        QStringLiteral("No selection</span><br /><br /><small>Select a movie from the list")));
    const QString multiple = PageDetail::Placeholder(3, true);
    EXPECT_TRUE(multiple.contains(QStringLiteral("Multiple selection")));
    EXPECT_TRUE(multiple.contains(QStringLiteral("<body style=\"background-color: #222222\">")));
    // This page takes no display settings, so it has no font size rule.
    EXPECT_FALSE(multiple.contains(QStringLiteral("body { font-size")));
}

// A film that cannot be read: a page that says so with the engine's text, never a blank pane.
TEST(PageDetail, UnreadableFilmPageSaysWhatWentWrong) {
    // The <x> of the engine's text must be escaped like a film's values: left raw, it would open
    // an element that is never closed and the page would no longer parse.
    const QString page = PageDetail::Illisible(QStringLiteral("no such table: p_films <x>"), false);
    const Lecture l = lire(page);
    ASSERT_TRUE(l.valide) << l.erreur.toStdString();
    EXPECT_TRUE(l.texte.contains(QStringLiteral("This movie could not be read.")));
    EXPECT_TRUE(l.texte.contains(QStringLiteral("no such table: p_films <x>")));
    // With no error text at all the page still has its own sentence.
    EXPECT_TRUE(
        PageDetail::Illisible(QString(), true).contains(QStringLiteral("This movie could not be read.")));
    EXPECT_TRUE(PageDetail::Illisible(QString(), true)
                    .contains(QStringLiteral("<body style=\"background-color: #222222\">")));
}

// A film read in part says at the top of its page what could not be read; a huge text is cut short.
TEST(PageDetail, NoticeOfWhatCouldNotBeRead) {
    const QString avis =
        QStringLiteral("Some information about this movie could not be read.\nno such table: "
                       "p_emprunteurs & <co>");
    const QString page = PageDetail::Film(filmFixture(), {}, {}, toutes(), false, avis);
    const Lecture l = lire(page);
    ASSERT_TRUE(l.valide) << l.erreur.toStdString();
    EXPECT_TRUE(l.texte.contains(QStringLiteral("no such table: p_emprunteurs & <co>")));
    // The notice is the first thing in the body, ahead of the film, and its \n becomes a line
    // break element.
    EXPECT_TRUE(
        page.contains(QStringLiteral("<body><div class=\"alert alert-error\">Some information about this "
                                     "movie could not be read.<br />no such")));
    EXPECT_TRUE(l.texte.contains(QStringLiteral("Tom <&\"> Jerry")));
    // The closing quote in the searched text matters: the exit block's class goes on with
    // alert-block after alert-error, so only the notice can match.
    EXPECT_FALSE(
        PageDetail::Film(filmFixture(), {}, {}, toutes(), false).contains(QStringLiteral("alert-error\">")));

    // 100,000 letters may lengthen the page by less than 1,000 characters over the same page
    // without a notice.
    const QString enorme = PageDetail::Film(mrtDBRecord(), {}, {}, toutes(), false, QString(100000, u'e'));
    EXPECT_LT(enorme.size(), PageDetail::Film(mrtDBRecord(), {}, {}, toutes(), false).size() + 1000);
}

// An action whose window (or service) is missing is not offered: no button, no poster link.
TEST(PageDetail, ActionsWithoutTheirWindowAreNotOffered) {
    // Not lent and with both paths set, so that each of the four dependent links can appear and
    // its absence is due to the actions alone.
    mrtDBRecord film = filmFixture();
    film.SetValue(QStringLiteral("PretEnCours"), QStringLiteral("NON"));
    film.SetValue(QStringLiteral("MediaChemin"), QStringLiteral("/films/a.mkv"));
    // Each case: the actions that can be carried out, and the links of the page that depend on them.
    struct Cas {
        const char* nom;
        ActionsPageDetail actions;
        QStringList offerts;
    };
    const auto actions = [](bool preter, bool affiche, bool liens) {
        ActionsPageDetail a;
        a.preter = preter;
        a.affiche = affiche;
        a.liens = liens;
        return a;
    };
    // The links that need a window or a service. Each case lists the ones it expects, and the
    // others must be absent.
    const QStringList dependants{"http://preter", "http://affiche", "http://voir_ba", "http://voir_media"};
    const Cas cas[] = {
        {"all", actions(true, true, true), dependants},
        {"no lending window",
         actions(false, true, true),
         {"http://affiche", "http://voir_ba", "http://voir_media"}},
        {"no poster viewer",
         actions(true, false, true),
         {"http://preter", "http://voir_ba", "http://voir_media"}},
        {"links cannot be opened", actions(true, true, false), {"http://preter", "http://affiche"}},
        {"none", ActionsPageDetail{}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString page = PageDetail::Film(film, {}, {}, c.actions, false);
        const Lecture l = lire(page);
        ASSERT_TRUE(l.valide) << l.erreur.toStdString();
        // Comparing the two contains() results checks both directions: an offered link must be
        // there, and one not offered must not.
        for (const QString& lien : dependants)
            EXPECT_EQ(l.liens.contains(lien), c.offerts.contains(lien)) << lien.toStdString();
        // What needs no window is always there, and the poster is shown with or without its link.
        for (const char* lien :
             {"http://marquervu", "http://imprimer", "http://voir_acteur?nom=Jean%20Gabin"})
            EXPECT_TRUE(l.liens.contains(QLatin1String(lien))) << lien;
        EXPECT_TRUE(l.images.contains(QStringLiteral("data:image/jpeg;base64")));
        // The 2 stands for mark as seen and print, present in every case. "all" gives 3 + 2 = 5
        // buttons and "none" gives 2; the poster's link is no button and is not counted.
        EXPECT_EQ(page.count(QStringLiteral("class=\"btn btn-mini")),
                  c.offerts.count(QStringLiteral("http://preter")) +
                      c.offerts.count(QStringLiteral("http://voir_ba")) +
                      c.offerts.count(QStringLiteral("http://voir_media")) + 2);
        // A button left out takes its spacing with it: no doubled gap between its neighbours, no
        // paragraph that starts with a space.
        EXPECT_FALSE(page.contains(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;")));
        EXPECT_FALSE(page.contains(QStringLiteral("<p>&nbsp;")));
    }
    // A film out on loan is given back without a window.
    EXPECT_TRUE(PageDetail::Film(filmFixture(), {}, {}, ActionsPageDetail{}, false)
                    .contains(QStringLiteral("http://restituer")));
}

// Each action is one element, a link drawn as a button, so that Tab and a screen reader meet it once; the
// poster is named by the film's title (its link too), the rating picture by the rating.
TEST(PageDetail, EachActionIsOneLinkAndThePosterIsNamedByTheTitle) {
    const QString page = PageDetail::Film(filmFixture(), {}, {}, toutes(), false);
    EXPECT_FALSE(page.contains(QStringLiteral("<button")));
    // Parsed here and not through lire, which drops the film from the addresses and keeps neither
    // the nesting of links nor the alt texts.
    QXmlStreamReader xml(page);
    QStringList actions;
    QStringList alternatives;
    int liensOuverts = 0;
    bool imbrique = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("a")) {
            // Tested before the count goes up: a link that starts while another is open is nested,
            // which HTML does not allow. Once set, the flag stays set.
            imbrique = imbrique || liensOuverts > 0;
            ++liensOuverts;
            // Links to a person carry ?nom= and no film, so they are left out of the check on the
            // address's end.
            const QString adresse = xml.attributes().value(QStringLiteral("href")).toString();
            // Every action names the film of its page.
            if (!adresse.contains(QStringLiteral("?nom=")))
                EXPECT_TRUE(adresse.endsWith(RequeteDetail::Cible(7))) << adresse.toStdString();
            // Only links drawn as buttons are gathered; the poster's link and those on names have
            // no class starting with "btn ".
            if (xml.attributes().value(QStringLiteral("class")).startsWith(QStringLiteral("btn ")))
                actions << sansFilm(adresse);
        } else if (xml.isEndElement() && xml.name() == QStringLiteral("a")) {
            --liensOuverts;
        } else if (xml.isStartElement() && xml.name() == QStringLiteral("img")) {
            // A picture without an alt attribute adds an empty string here, so it makes the
            // comparison below fail.
            alternatives << xml.attributes().value(QStringLiteral("alt")).toString();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_FALSE(imbrique);
    // The whole list is compared, order included, so an action offered twice would show up as an
    // extra entry.
    EXPECT_EQ(actions,
              (QStringList{"http://restituer", "http://marquervu", "http://voir_ba", "http://imprimer"}));
    EXPECT_EQ(alternatives, (QStringList{QStringLiteral("Tom <&\"> Jerry"), QStringLiteral("Note 7/10")}));
    // The icon is an empty element, so the link is named by its text and its aria-label.
    EXPECT_TRUE(page.contains(
        QStringLiteral("<a href = \"http://restituer/?film=7\" class=\"btn btn-mini btn btn-warning "
                       "hidden-print\" aria-label=\"Return\"><i class=\"icon-user icon-white\"></i> "
                       "Return</a>")));
}

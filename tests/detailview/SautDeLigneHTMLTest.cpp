/*
 * Feeds field values to SautDeLigneHTML and addresses to RequeteDetail::Lire, and compares the
 * results with exact strings. The two functions are two ends of one path: the first writes a name
 * into a link, the second gets it back when the link is clicked. nomsCliques joins them, so a
 * change to how names are written must still suit the reader. The later cases test the reader
 * alone, for the action word, the name and the film number.
 */
#include "detailview/SautDeLigneHTML.h"
#include "detailview/RequeteDetail.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using DetailHTML::SautDeLigneHTML;

namespace {

// The names of a name list's links, as a click on each would search for them.
QStringList nomsCliques(const QString& html) {
    QStringList noms;
    // The capture stops at the first double quote, so a name's own quotes must be encoded in the
    // address. The captured text goes to QUrl as it stands, with no HTML entity decoded.
    static const QRegularExpression lien(QStringLiteral("<a href=\"([^\"]*)\">"));
    for (auto it = lien.globalMatch(html); it.hasNext();)
        noms << RequeteDetail::Lire(QUrl(it.next().captured(1))).nom;
    return noms;
}

} // namespace

// A field name that is empty or not a name list gives escaped text without links.
TEST(SautDeLigneHTML, PlainTexts) {
    const QString br = QStringLiteral("<br />");
    // An empty value gives an empty string in a name field too, not a link with an empty name.
    EXPECT_EQ(SautDeLigneHTML(QString(), br, QString()), QString());
    EXPECT_EQ(SautDeLigneHTML(QString(), br, QStringLiteral("Acteurs")), QString());
    // In plain text CR and LF are replaced one by one, so the pair gives two separators. In a name
    // list the same pair gives one.
    EXPECT_EQ(SautDeLigneHTML(QStringLiteral("a\r\nb"), br, QString()), QStringLiteral("a<br /><br />b"));
    // Only the value is escaped. The separator goes in as markup, or the <br /> of the check above
    // would show as text.
    EXPECT_EQ(SautDeLigneHTML(QStringLiteral("Tom & \"Jerry\" <3"), br, QString()),
              QStringLiteral("Tom &amp; &quot;Jerry&quot; &lt;3"));
    // Any other field name is plain text, even for a value that looks like names.
    EXPECT_EQ(SautDeLigneHTML(QStringLiteral("A (x)\rB"), QStringLiteral(", "), QStringLiteral("Genre")),
              QStringLiteral("A (x), B"));
}

// The name ends at the first colon or opening bracket: "A (x: y)" and "A: b (c)" both link to A,
// and the remainder follows in its own bdi element, outside the link. Spaces around a bare name
// are kept, but the one before the bracket or colon stays out of the link.
TEST(SautDeLigneHTML, NameListForms) {
    const QString sep = QStringLiteral(", ");
    struct Cas {
        const char* valeur;
        const char* champ;
        const char* attendu;
    };
    // The field name is matched whatever its case, as "acteurs" and "Acteurs" show. A value with
    // no name before its bracket, or an empty line, still yields a link, with an empty name.
    const Cas cas[] = {
        {"Jean Renoir\rMarcel Carné (co-director)", "Realisateurs",
         "<a href=\"http://voir_realisateur?nom=Jean%20Renoir\"><bdi>Jean Renoir</bdi></a>, "
         "<a href=\"http://voir_realisateur?nom=Marcel%20Carn%C3%A9\"><bdi>Marcel Carné</bdi></a><bdi> "
         "(co-director)</bdi>"},
        {"Gabin : Lantier", "acteurs",
         "<a href=\"http://voir_acteur?nom=Gabin\"><bdi>Gabin</bdi></a><bdi> :  Lantier</bdi>"},
        {"(role)", "Acteurs", "<a href=\"http://voir_acteur?nom=\"><bdi></bdi></a><bdi> (role)</bdi>"},
        {"A (x: y)", "Acteurs", "<a href=\"http://voir_acteur?nom=A\"><bdi>A</bdi></a><bdi> (x: y)</bdi>"},
        {"A: b (c)", "Acteurs", "<a href=\"http://voir_acteur?nom=A\"><bdi>A</bdi></a><bdi> :  b (c)</bdi>"},
        {" A ", "Acteurs", "<a href=\"http://voir_acteur?nom=%20A%20\"><bdi> A </bdi></a>"},
        // CR LF, as another program may store it, is one line break; two breaks leave an empty line.
        {"A\r\nB\r\nC", "Acteurs",
         "<a href=\"http://voir_acteur?nom=A\"><bdi>A</bdi></a>, <a "
         "href=\"http://voir_acteur?nom=B\"><bdi>B</bdi></a>, "
         "<a href=\"http://voir_acteur?nom=C\"><bdi>C</bdi></a>"},
        {"A\nB", "Realisateurs",
         "<a href=\"http://voir_realisateur?nom=A\"><bdi>A</bdi></a>, <a "
         "href=\"http://voir_realisateur?nom=B\"><bdi>B</bdi></a>"},
        {"A\r\rB", "Acteurs",
         "<a href=\"http://voir_acteur?nom=A\"><bdi>A</bdi></a>, <a "
         "href=\"http://voir_acteur?nom=\"><bdi></bdi></a>, "
         "<a href=\"http://voir_acteur?nom=B\"><bdi>B</bdi></a>"},
        // A direction mark in a name stays inside it.
        {"\u202E\u05D0 (x)\rB", "Acteurs",
         "<a href=\"http://voir_acteur?nom=%E2%80%AE%D7%90\"><bdi>\u202E\u05D0</bdi></a><bdi> (x)</bdi>, "
         "<a href=\"http://voir_acteur?nom=B\"><bdi>B</bdi></a>"},
        {"Tom & \"J\"", "Acteurs",
         "<a href=\"http://voir_acteur?nom=Tom%20%26%20%22J%22\"><bdi>Tom &amp; &quot;J&quot;</bdi></a>"},
    };
    // Values and expected texts hold accents and direction marks, so they are read as UTF-8; the
    // field names are plain ASCII.
    for (const Cas& c : cas)
        EXPECT_EQ(SautDeLigneHTML(QString::fromUtf8(c.valeur), sep, QString::fromLatin1(c.champ)),
                  QString::fromUtf8(c.attendu))
            << c.valeur;
}

TEST(SautDeLigneHTML, NamesRoundTripThroughTheLinkReader) {
    // Each line holds something that could upset an address: &, =, ? and # have a meaning in a
    // URL, a quote would end the href, and outer spaces could be trimmed.
    const QString valeur =
        QStringLiteral("Éric Lepreter (himself)\rA & B = C?#\r\"Q\"\r Sp ace \rx:y\rnom=Z");
    // "x:y" comes back as "x", since the colon starts the remainder. "nom=Z" comes back whole
    // although it contains the parameter's own name.
    EXPECT_EQ(
        nomsCliques(SautDeLigneHTML(valeur, QStringLiteral(", "), QStringLiteral("Acteurs"))),
        (QStringList{QStringLiteral("Éric Lepreter"), QStringLiteral("A & B = C?#"), QStringLiteral("\"Q\""),
                     QStringLiteral(" Sp ace "), QStringLiteral("x"), QStringLiteral("nom=Z")}));
}

// Upper case is accepted in the host, which QUrl lowers. An action word in the path or in the name
// does not count, and neither does a right host under another scheme than http.
TEST(RequeteDetail, ActionIsTheHostWordOnly) {
    struct Cas {
        const char* adresse;
        RequeteDetail::Action action;
    };
    const Cas cas[] = {
        {"http://IMPRIMER", RequeteDetail::Imprimer},
        {"http://affiche", RequeteDetail::Affiche},
        {"http://Restituer/", RequeteDetail::Restituer},
        {"http://preter", RequeteDetail::Preter},
        {"http://voir_ba", RequeteDetail::VoirBA},
        {"http://voir_media", RequeteDetail::VoirMedia},
        {"http://marquernonvu", RequeteDetail::MarquerNonVu},
        {"http://marquervu", RequeteDetail::MarquerVu},
        {"http://voir_acteur?nom=Lepreter", RequeteDetail::VoirActeur},
        {"http://voir_realisateur/?nom=imprimer", RequeteDetail::VoirRealisateur},
        {"http://example.com/imprimer", RequeteDetail::Aucune},
        {"https://preter", RequeteDetail::Aucune},
        {"file:///tmp/imprimer", RequeteDetail::Aucune},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(RequeteDetail::Lire(QUrl(QString::fromLatin1(c.adresse))).action, c.action) << c.adresse;
    EXPECT_EQ(RequeteDetail::Lire(QUrl(QStringLiteral("http://voir_acteur?nom=Lepreter"))).nom,
              QStringLiteral("Lepreter"));
    // A second bare "nom=" ends the name, even without an & before it.
    EXPECT_EQ(RequeteDetail::Lire(QUrl(QStringLiteral("http://voir_acteur?nom=A%20Bnom=C"))).nom,
              QStringLiteral("A B"));
}

// An action names the film of its page after its word; an address without one names none.
TEST(RequeteDetail, LeFilmDeLaPageSuitLeMotDeLAction) {
    // Film 0 is a valid number, so -1 stands for no film. Text or a negative number also gives -1,
    // while the action is still recognised. Cible is joined straight to the host word, so its
    // result has to begin with what separates the two.
    const struct {
        QString adresse;
        RequeteDetail::Action action;
        qint64 film;
    } cas[] = {
        {QStringLiteral("http://preter") + RequeteDetail::Cible(12), RequeteDetail::Preter, 12},
        {QStringLiteral("http://marquervu") + RequeteDetail::Cible(0), RequeteDetail::MarquerVu, 0},
        {QStringLiteral("http://preter"), RequeteDetail::Preter, -1},
        {QStringLiteral("http://preter/?film=x"), RequeteDetail::Preter, -1},
        {QStringLiteral("http://preter/?film=-3"), RequeteDetail::Preter, -1},
    };
    for (const auto& c : cas) {
        const RequeteDetail r = RequeteDetail::Lire(QUrl(c.adresse));
        EXPECT_EQ(r.action, c.action) << c.adresse.toStdString();
        EXPECT_EQ(r.film, c.film) << c.adresse.toStdString();
    }
}

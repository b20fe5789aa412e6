/*
 * Checks how long texts are shortened for display. TexteCourt bounds a text by its characters, its
 * lines and the length of its words, and marks what it cut with an ellipsis; AdresseCourte does
 * the same for one address, and MessageCourt for a message. CoupeEntiere finds a cutting place
 * that splits no visible character. Expected values are built from the Commun constants where
 * possible, but the lengths kept after a cut are written out here.
 */
#include "core/TexteCourt.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QChar kPoints(0x2026);

// Length in UTF-16 units of the longest run without white space: the counter returns to 0 at a
// space or line break, so "ab cde" gives 3.
qsizetype motLePlusLong(const QString& texte) {
    qsizetype plusLong = 0, courant = 0;
    for (QChar c : texte) {
        courant = c.isSpace() ? 0 : courant + 1;
        plusLong = std::max(plusLong, courant);
    }
    return plusLong;
}

// A page like the detail page: markup, a style sheet and a base64 picture on a few very long lines.
QString grandePage() {
    QString page = QStringLiteral("<html><head><style>");
    for (int i = 0; i < 2000; ++i)
        page += QStringLiteral(".c%1 { color: red; }\n").arg(i);
    page += QStringLiteral("</style></head><body><img src=\"data:image/jpeg;base64,") +
            QString(200000, u'A') + QStringLiteral("\" /></body></html>");
    return page;
}

} // namespace

TEST(TexteCourt, ShortTextsAreKeptAsTheyAre) {
    // The last text is one word of exactly kTexteCourtMot characters: the limit is inclusive.
    for (const QString& t : {QString(), QStringLiteral("Record updated"),
                             QStringLiteral("Unable to save \"Film\"\n\nno such table: p_emprunteurs"),
                             QString(Commun::kTexteCourtMot, u'x')}) {
        EXPECT_EQ(Commun::TexteCourt(t), t);
    }
}

TEST(TexteCourt, LongTextsAreBoundedAndMarked) {
    struct Cas {
        const char* nom;
        QString texte;
    };
    QString lignes;
    for (int i = 0; i < 200; ++i)
        lignes += QStringLiteral("line %1\n").arg(i);
    QString phrases;
    for (int i = 0; i < 400; ++i)
        phrases += QStringLiteral("word ");
    // The rows go past different limits: 200 short lines, 2000 characters of short words on one
    // line, or a single word of thousands of characters. The emoji row is 2000 surrogate pairs
    // without a space, so a cut at a fixed index could fall inside a pair.
    const Cas cas[] = {
        {"a whole page", grandePage()},
        {"many lines", lignes},
        {"many short words", phrases},
        {"one unbroken address", QStringLiteral("file:///") + QString(5000, u'd')},
        {"a data address",
         QStringLiteral("This link cannot be opened: data:text/html;charset=utf-8,") + grandePage()},
        {"emoji at the cut", QString(2000, QChar(0xD83C)).replace(QChar(0xD83C), QStringLiteral("🎬"))},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString court = Commun::TexteCourt(c.texte);
        // The ellipsis may come on top of the character limit, hence the + 1; the word limit below
        // includes it.
        EXPECT_LE(court.size(), Commun::kTexteCourtCaracteres + 1);
        EXPECT_LE(court.count(u'\n') + 1, Commun::kTexteCourtLignes);
        EXPECT_LE(motLePlusLong(court), Commun::kTexteCourtMot);
        EXPECT_TRUE(court.contains(kPoints));
        EXPECT_TRUE(c.texte.startsWith(court.left(10)));
        // No half of a surrogate pair is left alone.
        EXPECT_EQ(QString::fromUtf8(court.toUtf8()), court);
    }
}

// A long word keeps its start and its end: a path's folder and its file.
TEST(TexteCourt, LongWordsAreCutInsideTheText) {
    // The cut word comes to exactly kTexteCourtMot characters: kTexteCourtMot - 31 from its start,
    // the ellipsis, then its last 30. The words around it stay whole.
    const QString texte = QStringLiteral("Cannot open ") + QString(300, u'z') + QStringLiteral(" now");
    const QString court = Commun::TexteCourt(texte);
    EXPECT_EQ(court, QStringLiteral("Cannot open ") + QString(Commun::kTexteCourtMot - 31, u'z') + kPoints +
                         QString(30, u'z') + QStringLiteral(" now"));
    const QString chemin =
        QStringLiteral("/home/ann/") + QString(100, u'd') + QStringLiteral("/marovinta_scripts.xml");
    // So does one on the last line kept of a text of too many lines.
    QString lignes;
    // One line fewer than the limit, so that the line with the path is the last one kept and the
    // two "more" lines are beyond it.
    for (int i = 0; i < Commun::kTexteCourtLignes - 1; ++i)
        lignes += QStringLiteral("line %1\n").arg(i);
    const QString derniere =
        Commun::TexteCourt(lignes + QStringLiteral("Failed: ") + chemin + QStringLiteral("\nmore\nmore"))
            .split(u'\n')
            .value(Commun::kTexteCourtLignes - 1);
    EXPECT_TRUE(derniere.contains(QStringLiteral("/marovinta_scripts.xml"))) << derniere.toStdString();
    // The brackets belong to the word, as no space parts them from the path. The end kept is 7 +
    // 23 = 30 characters, closing bracket included; the start is 11 + 38 = 49; with the ellipsis
    // that makes 80.
    EXPECT_EQ(Commun::TexteCourt(QStringLiteral("Not downloaded (") + chemin + u')'),
              QStringLiteral("Not downloaded (/home/ann/") + QString(38, u'd') + kPoints + QString(7, u'd') +
                  QStringLiteral("/marovinta_scripts.xml)"));
}

TEST(AdresseCourte, DataAddressesKeepTheirKindOnly) {
    struct Cas {
        QString adresse;
        QString attendu;
    };
    // A data address is cut at its first semicolon or comma, whatever the case of its scheme, and
    // a kind without either stops after 40 characters. Other addresses are cut in the middle when
    // too long, keeping 20 characters at the end where TexteCourt keeps 30: the 22 of the poster's
    // file name lose their first two.
    const Cas cas[] = {
        {QStringLiteral("data:text/html;charset=UTF-8,%3Chtml%3E") + grandePage(),
         QStringLiteral("data:text/html") + kPoints},
        {QStringLiteral("DATA:image/png;base64,iVBORw0KGgo="), QStringLiteral("DATA:image/png") + kPoints},
        {QStringLiteral("data:,hello"), QStringLiteral("data:") + kPoints},
        {QStringLiteral("data:") + QString(500, u't'), QStringLiteral("data:") + QString(40, u't') + kPoints},
        {QStringLiteral("https://example.org/a"), QStringLiteral("https://example.org/a")},
        {QStringLiteral("https://example.org/") + QString(300, u'p') +
             QStringLiteral("/poster-of-the-film.jpg"),
         QStringLiteral("https://example.org/") + QString(Commun::kTexteCourtMot - 21 - 20, u'p') + kPoints +
             QStringLiteral("poster-of-the-film.jpg").right(20)},
    };
    for (const Cas& c : cas) {
        // Some addresses hold a whole page, so the trace shows just their start.
        SCOPED_TRACE(c.adresse.left(40).toStdString());
        const QString court = Commun::AdresseCourte(c.adresse);
        EXPECT_EQ(court, c.attendu);
        EXPECT_LE(court.size(), Commun::kTexteCourtMot);
    }
}

// A cut falls between whole characters: a letter keeps its accents, an emoji its skin tone or its joined
// parts, a flag its two letters; before the place asked, or after it.
TEST(CoupeEntiere, NeverInsideACharacter) {
    const QString e = QStringLiteral("e\u0301"); // é as e and its accent
    const QString famille = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one emoji
    const QString drapeau = QStringLiteral("\U0001F1EB\U0001F1F7");                       // a flag
    // Positions count UTF-16 units. The family is three pairs and two joiners, 8 units, so a cut
    // asked at 3 in "a" + family moves back to 1 or on to 9. The flag is two pairs, 4 units, and
    // both 2 and 4 fall inside it: 1 or 5. A place past the end comes back to the length.
    const struct {
        QString texte;
        qsizetype n;
        qsizetype avant;
        qsizetype apres;
    } cas[] = {
        {QStringLiteral("abc"), 2, 2, 2},
        {QStringLiteral("Ren") + e + QStringLiteral("e"), 4, 3, 5},
        {QStringLiteral("a") + famille, 3, 1, 1 + famille.size()},
        {QStringLiteral("a") + drapeau + QStringLiteral("b"), 2, 1, 5},
        {QStringLiteral("a") + drapeau, 4, 1, 5},
        {QStringLiteral("abc"), 0, 0, 0},
        {QStringLiteral("abc"), 9, 3, 3},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte.toStdString() + " at " + std::to_string(c.n));
        EXPECT_EQ(Commun::CoupeEntiere(c.texte, c.n), c.avant);
        EXPECT_EQ(Commun::CoupeEntiere(c.texte, c.n, true), c.apres);
    }
    // A short message keeps whole characters too.
    const QString long_ = QString(Commun::kMessageCourtCaracteres - 1, u'x') + e + QStringLiteral("fin");
    // The limit falls between the e and its accent, so the whole letter is dropped and the
    // ellipsis takes its place.
    EXPECT_EQ(Commun::MessageCourt(long_),
              QString(Commun::kMessageCourtCaracteres - 1, u'x') + QChar(0x2026));
}

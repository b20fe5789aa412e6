/*
 * Checks, mostly through tables of cases, how EnvListe cuts a page into lines, searches them,
 * fills a record and vets a script's requests, and how FichierScript reads a script's XML.
 * LirePage turns bytes into text and appends the cut lines to lignes; the searches then number
 * those lines from 1. A refused search or field leaves a message in debug, while a refused request
 * or header returns its reason as text. As lignes and debug build up from call to call, the table
 * loops give each case a new EnvListe. Requests reach no network: a callback in Envoi collects
 * them.
 */
#include "scripts/EnvListe.h"
#include "db/mrtDBRecord.h"
#include "scripts/FichierScript.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Text and tags take turns, and "<>" fills in where a tag is missing: "<p>abc" ends with "<>", and
// the lone > in "a > b" gives "a ", "<>", " b". Tags that touch leave no empty line between them.
// A single blank between two tags is kept as a line, but two blanks are dropped. A tab goes from
// inside a tag and stays in text, a carriage return goes from text, and a page that starts with >
// gives no line at all.
TEST(EnvListe, APageIsCutIntoAlternatingTextAndTagLines) {
    struct Cas {
        QString page;
        QStringList lignes;
    };
    const Cas cas[] = {
        {"<html><body><p>Hello <b>world</b></p></body></html>",
         {"<html>", "<body>", "<p>", "Hello ", "<b>", "world", "</b>", "</p>", "</body>", "</html>"}},
        {"<td>  </td>", {"<td>", "</td>"}},
        {"<td> </td>", {"<td>", " ", "</td>"}},
        {"<p>abc", {"<p>", "abc", "<>"}},
        {"<a\thref=x>", {"<ahref=x>"}},
        {"<p>a\tb</p>", {"<p>", "a\tb", "</p>"}},
        {"<p>a > b</p>", {"<p>", "a ", "<>", " b", "</p>"}},
        {"<p>one\rtwo</p>", {"<p>", "onetwo", "</p>"}},
        {">abc<p>", {}},
        {"", {}},
        {"<p>\r>x", {"<p>"}},
        {"sans balise", {"sans balise", "<>"}},
    };
    for (const Cas& c : cas) {
        // DecodePageHTML adds to the lines already there, so a shared object would carry one
        // case's lines into the next.
        EnvListe env;
        env.DecodePageHTML(c.page);
        EXPECT_EQ(env.lignes, c.lignes) << c.page.toStdString();
    }
}

// Entities are decoded before the page is cut, so "&lt;b&gt;bold" yields a real tag line "<b>"
// followed by "bold" and the closing "<>". Likewise "a&gt;&gt;b" is cut as "a>>b", where the
// doubled sign vanishes and leaves "ab", unlike the lone > that makes a "<>" line. An encoding
// name that is not known reads as UTF-8.
TEST(EnvListe, PagesAreReadInTheChosenEncodingWithEntitiesDecodedAndAppended) {
    struct Cas {
        QString encodage;
        // Raw bytes, not text: \xe9 is é in ISO-8859-1, while UTF-8 needs \xc3\xa9. A hex escape
        // swallows any hex digit that follows it, so a new case with a letter from a to f right
        // after the byte needs its literal split.
        QByteArray corps;
        QStringList lignes;
    };
    const Cas cas[] = {
        {"ISO-8859-1", "<p>caf\xe9</p>", {"<p>", "café", "</p>"}},
        {"utf-8", "<p>caf\xc3\xa9</p>", {"<p>", "café", "</p>"}},
        {"inconnu", "<p>caf\xc3\xa9</p>", {"<p>", "café", "</p>"}},
        {"UTF-8", "&lt;b&gt;bold", {"<b>", "bold", "<>"}},
        {"UTF-8", "<p>a&gt;&gt;b</p>", {"<p>", "ab", "</p>"}},
    };
    for (const Cas& c : cas) {
        EnvListe env;
        env.Encodage = c.encodage;
        env.LirePage(c.corps);
        EXPECT_EQ(env.lignes, c.lignes) << c.corps.toStdString();
    }
    // A second page goes after the lines already held instead of replacing them.
    EnvListe env;
    env.lignes = QStringList{"avant"};
    env.LirePage("<i>");
    EXPECT_EQ(env.lignes, (QStringList{"avant", "<i>"}));
}

// The lines held at once have a cap, earlier pages' lines included: a page that would pass it adds no line
// and leaves those held; a long real page reads whole.
TEST(EnvListe, APagePastTheLinesCapIsRefusedAndTheLinesHeldStay) {
    // The cases below count on an even cap. Each "a>" makes two lines, "a" and "<>", so kMax / 2
    // of them plus the line "avant" come to kMax + 1 and are refused. One pair fewer gives kMax -
    // 1 and is read.
    constexpr qint64 kMax = EnvListe::kLignesMax;
    // A table of titles as a large list page gives it: ten lines a row.
    QByteArray table = "<table>\n";
    // A row gives ten lines: eight tags, the title and the year. With the opening and closing
    // table tags that is 30000 x 10 + 2 = 300002, so the line breaks between rows must add no line
    // of their own.
    for (int i = 0; i < 30000; ++i)
        table += "<tr><td class=\"titre\"><a href=\"/film/" + QByteArray::number(i) + "\">Titre " +
                 QByteArray::number(i) + "</a></td><td>1999</td></tr>\n";
    table += "</table>";
    // Eight million characters: a line that counts for 16 MiB, held seven times over by one copy.
    const QString longue(8 * 1024 * 1024, u'x');
    struct Cas {
        const char* nom;
        QStringList tenues; // the lines of earlier pages
        QByteArray page;
        bool lue;
        qint64 lignes; // held after the page
    };
    // "<p>y" would add three lines, "<p>", "y" and "<>", to the kMax - 1 held. The case with seven
    // long lines would reach just ten lines, far below the line cap, so it is the amount of text
    // that gets it refused: the page brings another 16 MiB to the 112 MiB counted.
    const Cas cas[] = {
        {"a reply cut at every character", {"avant"}, QByteArray("a>").repeated(kMax / 2), false, 1},
        {"the same up to the cap", {"avant"}, QByteArray("a>").repeated(kMax / 2 - 1), true, kMax - 1},
        {"a page after many lines held", QStringList(kMax - 1, QStringLiteral("x")), "<p>y", false, kMax - 1},
        {"a page past the text held", QStringList(7, longue), "<p>" + QByteArray(8 * 1024 * 1024, 'y'), false,
         7},
        {"a long real page", {}, table, true, 300002},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EnvListe env;
        env.lignes = c.tenues;
        EXPECT_EQ(env.LirePage(c.page), c.lue);
        EXPECT_EQ(env.lignes.size(), c.lignes);
        // The size alone would not show whether the held lines had been swapped for as many
        // others, so a refused page has its lines compared as well.
        if (!c.lue)
            EXPECT_TRUE(env.lignes == c.tenues) << "the lines held stay as they were";
    }
}

TEST(EnvListe, LineSearchesAndTheirBounds) {
    struct Cas {
        const char* nom;
        // A callable rather than plain arguments, since the cases use different overloads: start
        // only, start and end line, or start and end text.
        std::function<qint64(EnvListe&)> appel;
        qint64 resultat;
        // Bounds are checked before order: 5 to 4 lies within 1-5 and is reported as an end lower
        // than the start, while an end of 9 is reported as out of bounds.
        QString message; // the debug channel's message, or empty
    };
    const Cas cas[] = {
        {"exact ignores case and the line's blanks",
         [](EnvListe& e) { return e.mrt_Recherche("TITRE", 1, true); }, 2, ""},
        {"exact keeps the text's own blanks", [](EnvListe& e) { return e.mrt_Recherche(" Titre", 1, true); },
         -1, ""},
        {"containment", [](EnvListe& e) { return e.mrt_Recherche("ann", 1, false); }, 4, ""},
        {"start at the last line", [](EnvListe& e) { return e.mrt_Recherche("</td>", 5, true); }, 5, ""},
        {"start beyond", [](EnvListe& e) { return e.mrt_Recherche("x", 6, true); }, -1,
         "mrt_Recherche - Index 6 out of bounds (1-5)"},
        {"line 0", [](EnvListe& e) { return e.mrt_Recherche("x", 0, true); }, -1,
         "mrt_Recherche - Index 0 out of bounds (1-5)"},
        {"negative", [](EnvListe& e) { return e.mrt_Recherche("x", -2, 3, true); }, -1,
         "mrt_Recherche - Start index -2 out of bounds (1-5)"},
        {"end beyond", [](EnvListe& e) { return e.mrt_Recherche("x", 1, 9, true); }, -1,
         "mrt_Recherche - End index 9 out of bounds (1-5)"},
        {"end before start", [](EnvListe& e) { return e.mrt_Recherche("x", 5, 4, true); }, -1,
         "mrt_Recherche - End index (4) is lower than start index (5)"},
        {"one line range", [](EnvListe& e) { return e.mrt_Recherche("</td>", 5, 5, true); }, 5, ""},
        {"range stops at its end", [](EnvListe& e) { return e.mrt_Recherche("</td>", 1, 4, true); }, -1, ""},
        {"end text's own line", [](EnvListe& e) { return e.mrt_Recherche("ann", 1, "Année", false); }, 4, ""},
        {"end text on the start line", [](EnvListe& e) { return e.mrt_Recherche("<TD>", 1, "<td>", true); },
         1, ""},
        {"end text absent", [](EnvListe& e) { return e.mrt_Recherche("titre", 1, "absent", true); }, -1,
         "mrt_Recherche - absent not found from line 1"},
    };
    for (const Cas& c : cas) {
        EnvListe env;
        env.lignes = QStringList{"<td>", "  Titre ", "<b>", "Année 2001", "</td>"};
        EXPECT_EQ(c.appel(env), c.resultat) << c.nom;
        // The result is also kept in mrt_IndexRecherche, and a failed search puts -1 there.
        EXPECT_EQ(env.mrt_IndexRecherche, c.resultat) << c.nom;
        // With no message, debug is empty and the index is -1; QList::value then returns an empty
        // string, which is what the cases without a message expect.
        EXPECT_EQ(env.debug.value(env.debug.size() - 1), c.message) << c.nom;
    }
    EnvListe vide;
    EXPECT_EQ(vide.mrt_Recherche("x", 1, true), -1);
    EXPECT_EQ(vide.debug.value(0), "mrt_Recherche - Index 1 out of bounds (1-0)");
    EXPECT_EQ(vide.mrt_ValeurLigne(1), "");
    EXPECT_EQ(vide.debug.value(1), "mrt_ValeurLigne - Index 1 out of bounds (1-0)");
}

// A search that is not exact finds what QString::contains(Qt::CaseInsensitive) finds, letters folded as
// Qt folds them (the Kelvin sign as k, a long s as s, supplementary letters whole, lone surrogates as
// they stand), lines longer than Qt's own threshold for its skip table included.
TEST(EnvListe, ASearchInAnyCaseFindsWhatQtsOwnFinds) {
    // A letter beyond U+FFFF takes two UTF-16 units, so folding unit by unit would not match the
    // two cases of this one.
    const QString deseret = QString::fromUcs4(U"\U00010400", 1); // upper case of U+10428
    const QString deseretMinuscule = QString::fromUcs4(U"\U00010428", 1);
    // 702 letters a followed by 301 letters b, 1003 units in all. "AAAAAAB" matches only where the
    // two runs meet, and "B" followed by a's is nowhere. The piece taken from 650 stops at the
    // line's end, so it holds 353 units and not 400.
    const QString ligneLongue = QString(700, u'a') + QStringLiteral("aab") + QString(300, u'b');
    struct Cas {
        QString ligne;
        QString texte;
        bool trouve;
    };
    // Folding is one letter to one letter: ß does not become SS, and neither the dotted capital İ
    // nor the dotless ı counts as i, which keeps the two i's of that line apart. The lines that
    // repeat themselves need a search that steps back after a partial match: in "abababx", "ababx"
    // fails at the first letter and is found from the third.
    const Cas cas[] = {
        {"Année 2001", "ANN", true},
        {"Année 2001", "ÉE", true},
        {"Année 2001", "", true},
        {"", "", true},
        {"", "a", false},
        {"abc", "abcd", false},
        {"KELVIN", QStringLiteral("\u212Aelvin"), true},
        {QStringLiteral("cla\u017F\u017Fe"), "CLASSE", true},
        {"Straße", "STRASSE", false},
        {QStringLiteral("\u03A3\u03C3\u03C2"), QStringLiteral("\u03C3\u03C3\u03C3"), true},
        {QStringLiteral("I\u0130i\u0131"), "ii", false},
        {"x" + deseret + "y", deseretMinuscule + "Y", true},
        {QString(u'x') + QChar(0xD801) + QStringLiteral("yz"), "YZ", true},
        {QString(u'a') + QChar(0xDC28) + u'b', "AB", false},
        {"aaab", "aab", true},
        {"abaabab", "ABAB", true},
        {"abababx", "ababx", true},
        {ligneLongue, "AAAAAAB", true},
        {ligneLongue, "AAAAAAAAC", false},
        {ligneLongue, ligneLongue.mid(650, 400).toUpper(), true},
        {ligneLongue, "B" + QString(10, u'a'), false},
    };
    for (const Cas& c : cas) {
        // Qt is asked first, so a wrong expectation in the table stops the test here and is not
        // mistaken for a fault of mrt_Recherche.
        ASSERT_EQ(c.ligne.contains(c.texte, Qt::CaseInsensitive), c.trouve) << c.texte.toStdString();
        EnvListe env;
        env.lignes = QStringList{c.ligne};
        EXPECT_EQ(env.mrt_Recherche(c.texte, 1, false), c.trouve ? 1 : -1)
            << c.ligne.left(40).toStdString() << " / " << c.texte.left(40).toStdString();
    }

    // Lines and texts drawn from letters that fold alike or not at all, short and past 500 units.
    QList<QString> lettres;
    for (const QChar c : QStringLiteral("aAbBkK\u212AsS\u017FéÉ"))
        lettres << QString(c);
    // Strings and not QChar, because the two Deseret letters take two units each. The lone halves
    // are those of U+10428, so when they are drawn side by side, high then low, they form that
    // letter.
    lettres << deseret << deseretMinuscule << QString(QChar(0xD801)) << QString(QChar(0xDC28));
    // A fixed seed lets a failing try come back on the next run.
    quint32 graine = 12345;
    // Returns 0 to n - 1, so n must not be 0. The multiplication is meant to wrap on 32 bits, and
    // the shift drops the lowest bits, which vary least in such a generator.
    const auto hasard = [&](quint32 n) {
        graine = graine * 1103515245u + 12345u;
        return (graine >> 8) % n;
    };
    // Draws from the first entries of lettres only. The length counts letters, so the text may
    // hold more units than that.
    const auto texte = [&](quint32 longueur, quint32 alphabet) {
        QString t;
        for (quint32 i = 0; i < longueur; ++i)
            t += lettres.at(qsizetype(hasard(alphabet)));
        return t;
    };
    for (int essai = 0; essai < 3000; ++essai) {
        // From 2 up to the whole list. With 2 only a and A are drawn, which gives long runs of
        // equal letters and many partial matches.
        const quint32 alphabet = 2 + hasard(quint32(lettres.size()) - 1);
        // One try in three has a line of 400 to 799 letters; the others have 0 to 39, so empty
        // lines occur too.
        const QString ligne = texte(essai % 3 == 0 ? 400 + hasard(400) : hasard(40), alphabet);
        QString motif = texte(1 + hasard(8), alphabet);
        // The size check keeps the subtraction below from wrapping and the argument of hasard
        // above 0. The piece starts at least 11 units before the end and is at most 9 long, so it
        // is never cut short.
        if (essai % 2 == 0 && ligne.size() > 12) {
            // A piece of the line in other letters, so that many are found.
            const QString piece = ligne.mid(qsizetype(hasard(quint32(ligne.size()) - 10)), 1 + hasard(9));
            motif = hasard(2) ? piece.toUpper() : piece.toLower();
        }
        // As a program hands it: read from UTF-8, so without a lone surrogate.
        motif = QString::fromUtf8(motif.toUtf8());
        EnvListe env;
        env.lignes = QStringList{ligne};
        // The expected result is worked out by Qt and not taken as found: a piece may have been
        // cut through a surrogate pair, and the passage through UTF-8 then changes it.
        ASSERT_EQ(env.mrt_Recherche(motif, 1, false), ligne.contains(motif, Qt::CaseInsensitive) ? 1 : -1)
            << ligne.toStdString() << " / " << motif.toStdString();
    }
}

// Scripts use names of their own: "Sous-Titres" is stored in SousTitres and "bandeannonce" in
// BAChemin, while the record's own names for these two are refused. Names are not trimmed, so "
// Genre" is unknown. A second value for a field replaces the first.
TEST(EnvListe, FieldNamesFollowTheirTable) {
    mrtDBRecord record;
    EnvListe env;
    // The environment fills the record through this pointer, so the record must outlive its use;
    // declared first, it is destroyed last.
    env.record = &record;
    env.mrt_MemoriseValeur("Sous-Titres", "fr");
    env.mrt_MemoriseValeur("SousTitres", "en");
    env.mrt_MemoriseValeur("bandeannonce", "http://a/b");
    env.mrt_MemoriseValeur("BAChemin", "x");
    env.mrt_MemoriseValeur("Acteurs", "A");
    env.mrt_MemoriseValeur("Acteurs", "B");
    env.mrt_MemoriseValeur(" Genre", "x");
    env.mrt_MemoriseValeur("InclureRoles", "x");
    // A runtime is the minutes at its head, within what a film holds.
    env.mrt_MemoriseValeur("Duree", "97 min");
    // Both refused runtimes must leave the 97 stored just before.
    env.mrt_MemoriseValeur("Duree", "99999999999999999");
    env.mrt_MemoriseValeur("Duree", "-5");
    EXPECT_EQ(record.GetValue("Duree").toLongLong(), 97);
    EXPECT_EQ(record.GetValue("SousTitres").toString(), "fr");
    EXPECT_EQ(record.GetValue("BAChemin").toString(), "http://a/b");
    EXPECT_EQ(record.GetValue("Acteurs").toString(), "B");
    EXPECT_EQ(record.GetValue("Genre").toString(), "");
    // The whole list is compared, so a value that is stored must add no message. The reads that
    // follow are not covered by this check.
    EXPECT_EQ(env.debug,
              (QStringList{"mrt_MemoriseValeur - Field 'SousTitres' unknown or not managed",
                           "mrt_MemoriseValeur - Field 'BAChemin' unknown or not managed",
                           "mrt_MemoriseValeur - Field ' Genre' unknown or not managed",
                           "mrt_MemoriseValeur - Field 'InclureRoles' unknown or not managed",
                           "mrt_MemoriseValeur - Runtime '99999999999999999' is not 0 to 9998 minutes",
                           "mrt_MemoriseValeur - Runtime '-5' is not 0 to 9998 minutes"}));
    EXPECT_EQ(env.mrt_Valeur("Duree"), "97");
    // An option can be read here though a script may not store InclureRoles; left unset, it reads
    // as "NON".
    EXPECT_EQ(env.mrt_Valeur("inclurenotes"), "NON");
    EXPECT_EQ(env.mrt_Valeur("RadioBouton"), "");
    EXPECT_EQ(env.mrt_Valeur("Affiche"), "");
}

// A runtime as pages write it: hours and minutes count as an import reads them, minutes and seconds by their
// minutes, other texts by the number they begin with.
TEST(EnvListe, ARuntimeInHoursAndMinutesIsStoredInMinutes) {
    const struct {
        const char* texte;
        qint64 minutes;
    } cas[] = {{"1h29", 89},
               {"1 h 29 min", 89},
               {"2h", 120},
               {"1:29", 89},
               {"01:29:00", 89},
               {"89:30", 89},
               {"118:42", 118},
               {"10:05", 10},
               {"1h29min.", 89},
               {"1 hr. 29 min.", 89},
               {"97 min.", 97},
               {"97 min", 97},
               {"89 minutes (version longue)", 89}};
    for (const auto& c : cas) {
        mrtDBRecord record;
        EnvListe env;
        env.record = &record;
        env.mrt_MemoriseValeur("Duree", QString::fromUtf8(c.texte));
        EXPECT_EQ(record.GetValue("Duree").toLongLong(), c.minutes) << c.texte;
    }
}

// A script that lists titles without end keeps the first ones, and says once that it left the others out.
TEST(EnvListe, TitlesPastTheirCapAreLeftOut) {
    EnvListe env;
    // Five titles too many must give one message, not five. Ids start at 0, so the last one kept
    // is kTitresMax - 1. The loop follows the constant, but the expected message spells it as
    // 10000, so the two must agree.
    for (qsizetype i = 0; i < EnvListe::kTitresMax + 5; ++i)
        env.mrt_MemoriseTitre(QString::number(i), QStringLiteral("T"));
    EXPECT_EQ(env.titres.size(), EnvListe::kTitresMax);
    EXPECT_EQ(env.titres.last().id, QString::number(EnvListe::kTitresMax - 1));
    EXPECT_EQ(env.debug,
              QStringList{"mrt_MemoriseTitre - More than 10000 titles: the later ones are left out"});
}

TEST(EnvListe, TitlesAndPageNumbers) {
    EnvListe env;
    EXPECT_EQ(env.mrt_DernierTitre(), "");
    // With no title to change, the call adds none.
    env.mrt_MemoriseDernierTitre("rien");
    EXPECT_TRUE(env.titres.isEmpty());
    env.mrt_MemoriseTitre("a1", "First");
    env.mrt_MemoriseTitre("b2", "Second");
    // Only the text of the last title changes; its id stays "b2".
    env.mrt_MemoriseDernierTitre("Second (2001)");
    EXPECT_EQ(env.titres.at(0).titre, "First");
    EXPECT_EQ(env.titres.at(1).titre, "Second (2001)");
    EXPECT_EQ(env.titres.at(1).id, "b2");
    // Reading stops at the first character that is not a digit, so "2.9" gives 2, and a text with
    // no number at its head gives 0.
    const std::pair<const char*, qint64> pages[] = {
        {"3", 3}, {"2.9", 2}, {"abc", 0}, {"", 0}, {"12 suite", 12}};
    for (const auto& [texte, n] : pages)
        EXPECT_EQ(NombreEnTete(texte), n) << texte;
    EXPECT_EQ(EnvListe::mrt_EncodeURL(""), "");
    // The text is encoded as UTF-8 bytes, so é becomes %C3%A9; a space becomes %20 and not a plus
    // sign.
    EXPECT_EQ(EnvListe::mrt_EncodeURL("l'été & co"), "l%27%C3%A9t%C3%A9%20%26%20co");
}

// A version made of blanks counts as missing and takes the default. The language code comes from
// code_langue when there is one; otherwise "Anglais" gives "en", and "Allemand" falls back to "fr"
// like an empty group. Dates are read day first: 5/3/2012 is 5 March.
TEST(FichierScript, ValuesTheirDefaultsAndTheLanguageCode) {
    struct Cas {
        const char* nom;
        QString informations;
        QString version;
        QString code;
        QString dateSQL;
    };
    const Cas cas[] = {
        {"empty groups", "", "1.0.0", "fr", "0000-00-00"},
        {"English", "<langue>Anglais</langue>", "1.0.0", "en", "0000-00-00"},
        {"German", "<langue>Allemand</langue>", "1.0.0", "fr", "0000-00-00"},
        {"code wins", "<langue>Anglais</langue><code_langue>de</code_langue>", "1.0.0", "de", "0000-00-00"},
        {"blank version", "<version_script>  \n </version_script>", "1.0.0", "fr", "0000-00-00"},
        {"date", "<date>5/3/2012</date><version_script>2.1</version_script>", "2.1", "fr",
         "2012-03-05 00:00:00"},
    };
    for (const Cas& c : cas) {
        FichierScript s;
        const QString xml =
            QStringLiteral("<r><informations_script>%1</informations_script><informations_site/>"
                           "<scripts/><options_script/></r>")
                .arg(c.informations);
        ASSERT_TRUE(s.LireTexte(xml.toUtf8())) << c.nom;
        EXPECT_EQ(s.Version, c.version) << c.nom;
        EXPECT_EQ(s.VersionMini, "2.3.0") << c.nom;
        EXPECT_EQ(s.Type, "Film") << c.nom;
        EXPECT_EQ(s.CodeLangue, c.code) << c.nom;
        EXPECT_EQ(s.DateSQL, c.dateSQL) << c.nom;
        EXPECT_FALSE(s.InclureLesRoles) << c.nom;
    }
}

// Line ends of all three kinds come out as a single carriage return. Of two CDATA sections only
// the first is kept. The first value holds for each element and not for the whole group: the
// second informations_site cannot change the name, but still supplies the missing address. Groups
// are also found below another element, as scripts is here.
TEST(FichierScript, ProgramsHoldOneCrPerLineEndAndOnlyTheFirstValueCounts) {
    FichierScript s;
    ASSERT_TRUE(s.LireTexte("<r><g><scripts><script_0>a\r\nb\rc\nd</script_0>"
                            "<script_1><![CDATA[x < 1]]><![CDATA[ suite]]></script_1></scripts></g>"
                            "<informations_site><nom>Premier</nom></informations_site>"
                            "<informations_site><nom>Second</nom><url>u</url></informations_site>"
                            "<options_script><roles>OUI</roles><notes>oui</notes></options_script></r>"));
    EXPECT_EQ(s.Script[0], "a\rb\rc\rd");
    EXPECT_EQ(s.Script[1], "x < 1");
    EXPECT_EQ(s.NomSite, "Premier");
    EXPECT_EQ(s.URLSite, "u");
    EXPECT_TRUE(s.InclureLesRoles);
    EXPECT_TRUE(s.InclureLesNotes) << "OUI whatever its case";

    FichierScript racine;
    ASSERT_TRUE(racine.LireTexte("<informations_script><auteur>x</auteur></informations_script>"));
    EXPECT_EQ(racine.Auteur, "") << "a group that is the root is not looked at";

    // Uses the object filled above on purpose: a failed read returns false and also empties it.
    // Version is then "", whereas XML that reads well but names no version gives "1.0.0".
    EXPECT_FALSE(s.LireTexte("pas du XML"));
    EXPECT_EQ(s.NomSite, "");
    EXPECT_EQ(s.Version, "") << "nothing of the earlier script stays, no default either";
    EXPECT_EQ(s.Script[0], "");
}

} // namespace

#include "scripts/lsScripts.h"
#include "support/TestSupport.h"

TEST(LsScripts, EveryTextHasItsFrenchTranslation) {
    testsupport::ExpectTranslated(lsScripts::Entrees());
}

namespace {

// Blanks around the address are dropped, and characters not allowed in it are percent-encoded. A
// percent sign stays only before two hex digits, so "%zz" becomes "%25zz". A method is put in
// upper case before it is sent. In the refusal, a line break in the method becomes one space,
// while a tab is shown as it is.
TEST(EnvListe, RequestsAreReadAsABrowserReadsAndEachRefusalSaysWhy) {
    struct Cas {
        const char* nom;
        QString methode;
        QString url;
        QString erreur; // empty: sent
        const char* envoyee;
        const char* methodeEnvoyee;
    };
    const Cas cas[] = {
        {"plain", "GET", "http://h.test/a?b=1", {}, "http://h.test/a?b=1", "GET"},
        {"a raw space", "GET", "http://h.test/a b", {}, "http://h.test/a%20b", "GET"},
        {"a bar and braces", "GET", "https://h.test/a|b{c}", {}, "https://h.test/a%7Cb%7Bc%7D", "GET"},
        {"a stray percent", "GET", "http://h.test/100%", {}, "http://h.test/100%25", "GET"},
        {"a percent before no hex digits",
         "GET",
         "http://h.test/?q=%zz",
         {},
         "http://h.test/?q=%25zz",
         "GET"},
        {"spaces around", "POST", " http://h.test/a ", {}, "http://h.test/a", "POST"},
        {"a lower-case method", "get", "http://h.test/", {}, "http://h.test/", "GET"},
        {"another scheme", "GET", "ftp://h.test/a",
         "Only http and https addresses can be requested: ftp://h.test/a", "", ""},
        {"no scheme", "GET", "h.test/a", "Only http and https addresses can be requested: h.test/a", "", ""},
        {"no host", "GET", "http:///a", "The address names no host: http:///a", "", ""},
        {"an empty method", "", "http://h.test/", "A request needs a method, such as GET or POST.", "", ""},
        {"a method with a space", "GE T", "http://h.test/",
         "The method GE T cannot be used: GET, POST, HEAD, PUT, DELETE, OPTIONS or PATCH can.", "", ""},
        {"a method with a tab", "GET\t", "http://h.test/",
         "The method GET\t cannot be used: GET, POST, HEAD, PUT, DELETE, OPTIONS or PATCH can.", "", ""},
        {"a method outside the list", "TRACE", "http://h.test/",
         "The method TRACE cannot be used: GET, POST, HEAD, PUT, DELETE, OPTIONS or PATCH can.", "", ""},
        // Named on one line, as a method, not as a header.
        {"a method with a line break", "GET\r\nX: y", "http://h.test/",
         "The method GET X: y cannot be used: GET, POST, HEAD, PUT, DELETE, OPTIONS or PATCH can.", "", ""},
    };
    for (const Cas& c : cas) {
        EnvListe env;
        QList<RequeteScript> envoyees;
        // Stands in for the sending. The empty string it returns means no error, and
        // mrt_RequeteListe hands that back as its own result.
        env.Envoi = [&envoyees](const RequeteScript& r) {
            envoyees << r;
            return QString();
        };
        EXPECT_EQ(env.mrt_RequeteListe(c.methode, c.url), c.erreur) << c.nom;
        if (!c.erreur.isEmpty()) {
            // A refusal must come before the sending, so the callback may not have been called.
            EXPECT_TRUE(envoyees.isEmpty()) << c.nom;
            continue;
        }
        // ASSERT and not EXPECT, because first() must not be called on an empty list.
        ASSERT_EQ(envoyees.size(), 1) << c.nom;
        // Compared fully encoded, since other forms of QUrl's text may show %20 or %7C decoded.
        EXPECT_EQ(envoyees.first().url.toString(QUrl::FullyEncoded), QLatin1String(c.envoyee)) << c.nom;
        EXPECT_EQ(envoyees.first().methode, QLatin1String(c.methodeEnvoyee)) << c.nom;
    }
}

// A line break in a value has a message of its own, so it must be tested before the other control
// characters, of which it is one. The names kept for the program match in any case, and the
// message repeats the script's spelling.
TEST(EnvListe, HeaderNamesAreTokensValuesHoldNoControlCharactersAndTheConnectionsOwnAreRefused) {
    struct Cas {
        const char* nom;
        QString entete;
        QString valeur;
        QString erreur; // empty: kept
    };
    // Built from a QChar because a NUL inside a plain literal would end the string there.
    const QString nul = QString(QChar(0));
    // The refused name is added after this text, so an empty name leaves the text alone, with its
    // final space.
    const QString nomRefuse =
        QStringLiteral("A request header name holds only letters, digits and !#$%&'*+-.^_`|~: ");
    const QString controle = QStringLiteral("A request header value cannot hold control characters.");
    const Cas cas[] = {
        {"plain", "X-Essai", "a b; c=1", {}},
        {"a token with signs", "X_A.b~1!", "v", {}},
        {"a name with a space", "X A", "v", nomRefuse + "X A"},
        {"a name with a colon", "X:A", "v", nomRefuse + "X:A"},
        {"an empty name", "", "v", nomRefuse},
        {"a name with NUL", "X" + nul + "A", "v", nomRefuse + "X" + nul + "A"},
        {"a name outside ASCII", QString::fromUtf8("X-Été"), "v", nomRefuse + QString::fromUtf8("X-Été")},
        {"a value with NUL", "X-A", "a" + nul + "b", controle},
        {"a value with a tab", "X-A", "a\tb", controle},
        {"a value with DEL", "X-A", "a\x7f", controle},
        {"a value with a C1 control", "X-A", QString::fromUtf8("a\u0085b"), controle},
        {"a value with CSI", "X-A", QString::fromUtf8("v\u009b31m"), controle},
        {"a value with a line break", "X-A", "a\r\nHost: b", "A request header cannot hold a line break."},
        {"Host", "Host", "ailleurs.test", "The header Host is the program's to set."},
        {"Content-Length in lower case", "content-length", "0",
         "The header content-length is the program's to set."},
        {"Transfer-Encoding", "Transfer-Encoding", "chunked",
         "The header Transfer-Encoding is the program's to set."},
        {"Connection", "CONNECTION", "close", "The header CONNECTION is the program's to set."},
    };
    for (const Cas& c : cas) {
        EnvListe env;
        EXPECT_EQ(env.mrt_HeaderListe(c.entete, c.valeur), c.erreur) << c.nom;
        // The list and detail headers follow the same rules but are stored apart, so each call
        // must fill its own list once, or leave it empty when refused.
        EXPECT_EQ(env.mrt_HeaderDetail(c.entete, c.valeur), c.erreur) << c.nom;
        EXPECT_EQ(env.entetesListe.size(), c.erreur.isEmpty() ? 1 : 0) << c.nom;
        EXPECT_EQ(env.entetesDetail.size(), c.erreur.isEmpty() ? 1 : 0) << c.nom;
    }
}

} // namespace

/*
 * Checks how the rows of a film list are ordered: the field's name gives a kind, the kind decides
 * which key is made from a cell's text, and rows with equal keys are ordered by title. Short
 * hand-written lists fix the expected orders. For longer lists Compare is the reference: one test
 * checks that it is consistent, and others require Order, TitleRanks and TitleOrder to agree with
 * a stable sort built on it. Results are row indices or ranks; the list itself is passed as const
 * and stays in its filling order.
 */
#include "filmlist/FilmListSort.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace {

// Rows of one list column with their title keys.
mrtFilmListData Liste(const QString& champ, const std::vector<std::pair<const char*, const char*>>& lignes) {
    mrtFilmListData d;
    // Column 0 has no field name and stands for the status column; the field under test is column
    // 1. The title is passed to SetTexts as a key of its own, so it can differ from the text shown
    // in a title column.
    d.columns = {QString(), champ};
    qint64 id = 1;
    for (const auto& [titre, valeur] : lignes) {
        mrtFilmListRow r;
        r.id = id++;
        r.SetTexts({QString(), QString::fromUtf8(valeur)}, QString::fromUtf8(titre));
        d.rows.push_back(r);
    }
    return d;
}

QStringList Titres(const mrtFilmListData& d, int colonne, Qt::SortOrder ordre = Qt::AscendingOrder) {
    QStringList t;
    // Order gives indices into d.rows, so the rows are read through them and not moved.
    for (std::size_t i : FilmListSort::Order(d, colonne, ordre))
        t << d.rows[i].SortKey().toString();
    return t;
}

// The title order made with the ranks is the one Order gives, in vectors that held other rows.
void ExpectTitleOrderAsOrder(const mrtFilmListData& d, const FilmListSort::Ranks& rangs) {
    for (Qt::SortOrder ordre : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        // Both vectors start with a wrong size and wrong values: the ranks five entries too long
        // and filled with 7, the rows three entries of 9. Vector equality compares sizes too, so
        // TitleOrder has to resize them and overwrite each entry to pass.
        FilmListSort::Ranks r(d.rows.size() + 5, 7);
        FilmListSort::RowOrder lignes(3, 9);
        FilmListSort::TitleOrder(d, ordre, r, lignes);
        // The ranks are the same for both directions; only the order of the rows changes with
        // `ordre`.
        EXPECT_EQ(r, rangs) << ordre;
        EXPECT_EQ(lignes, FilmListSort::Order(d, 0, ordre)) << ordre;
    }
}

} // namespace

TEST(FilmListSort, KindsOfFields) {
    using K = FilmListSort::Kind;
    // Names match without regard to case ("titrevf" is a Title like "TitreVF"). The empty name of
    // the status column sorts as a title, and a name that is not known falls back to Text. "Annee"
    // is compared as text, not as a number.
    const std::pair<const char*, K> cas[] = {
        {"", K::Title},
        {"TitreVF", K::Title},
        {"titrevf", K::Title},
        {"Duree", K::Number},
        {"Note", K::Number},
        {"ID", K::Number},
        {"NombreSupport", K::Number},
        {"EntreePrix", K::Price},
        {"SortiePrix", K::Price},
        {"EntreeDate", K::Date},
        {"SortieDate", K::Date},
        {"DateEmprunt", K::Date},
        {"Genre", K::Text},
        {"Annee", K::Text},
        {"Inconnu", K::Text},
    };
    for (const auto& [champ, kind] : cas)
        EXPECT_EQ(FilmListSort::KindOf(QString::fromLatin1(champ)), kind) << champ;
}

TEST(FilmListSort, ValuesOfCells) {
    // The number at the start of the text counts, after leading spaces; what follows it is
    // ignored, so "120 mn " gives 120 and "-3.5x" gives -3.5. Text without a number gives 0, which
    // puts it level with a stored 0.
    const std::pair<const char*, double> nombres[] = {{"120 mn ", 120}, {"", 0},     {"abc", 0}, {"7", 7},
                                                      {"-3.5x", -3.5},  {" 12", 12}, {".", 0}};
    for (const auto& [texte, v] : nombres)
        EXPECT_EQ(FilmListSort::NumberKey(QString::fromLatin1(texte)), v) << texte;
    // Prices become whole hundredths, so that they compare exactly: "9.9" gives 990 and "10" gives
    // 1000, where a comparison of the texts would put "10" first. "12.504" gives 1250, the
    // thousandths being lost.
    const std::pair<const char*, qint64> prix[] = {
        {"9.9", 990}, {"10", 1000}, {"12.504", 1250}, {"", 0}, {"x", 0}};
    for (const auto& [texte, v] : prix)
        EXPECT_EQ(FilmListSort::PriceKey(QString::fromLatin1(texte)), v) << texte;
    // A date becomes year * 10000 + month * 100 + day: "2020-01-31" gives 20200131, below 20200201
    // for the next day. The time of day is ignored. Empty, all-zero and impossible dates such as
    // 30 February give 0 and so sort before real ones.
    const std::pair<const char*, qint64> dates[] = {{"2020-01-31", 20200131},
                                                    {"2020-02-01 00:00:00", 20200201},
                                                    {"0000-00-00", 0},
                                                    {"", 0},
                                                    {"2020-02-30", 0}};
    for (const auto& [texte, v] : dates)
        EXPECT_EQ(FilmListSort::DateKey(QString::fromLatin1(texte)), v) << texte;
}

TEST(FilmListSort, OrdersByKindWithTitleTies) {
    // Each line is a title key and a cell text; `attendu` lists title keys in ascending order. In
    // the durations, "b" has no value and counts as 0, "a" and "d" tie at 95 and go by title, and
    // "c" with 120 comes last: b, a, d, c. Prices "3" and "3.00" are the same value, so the title
    // decides there too.
    const struct {
        const char* nom;
        const char* champ;
        std::vector<std::pair<const char*, const char*>> lignes;
        QStringList attendu;
    } cas[] = {
        {"dates across months, empty first",
         "EntreeDate",
         {{"a", "2020-02-01"}, {"b", "2020-01-31"}, {"c", "0000-00-00"}, {"d", "2019-12-31"}},
         {"c", "d", "b", "a"}},
        {"equal dates by title", "SortieDate", {{"z", "2020-01-01"}, {"m", "2020-01-01"}}, {"m", "z"}},
        {"prices by value", "EntreePrix", {{"a", "12.5"}, {"b", "9.9"}, {"c", "10"}}, {"b", "c", "a"}},
        {"equal prices by title", "SortiePrix", {{"y", "3"}, {"x", "3.00"}}, {"x", "y"}},
        {"durations, none as 0",
         "Duree",
         {{"a", "95"}, {"b", ""}, {"c", "120"}, {"d", "95"}},
         {"b", "a", "d", "c"}},
        {"ratings", "Note", {{"b", "10"}, {"a", "10"}, {"c", "2"}}, {"c", "a", "b"}},
        {"text without case, ties by title",
         "Genre",
         {{"b", "drame"}, {"a", "Drame"}, {"c", "Action"}},
         {"c", "a", "b"}},
        {"accents aside", "Genre", {{"a", "Été"}, {"b", "etz"}, {"c", "ete"}}, {"a", "c", "b"}},
        {"title column by the title key",
         "TitreVF",
         {{"Zorro", "The Zorro"}, {"Amour", "L'Amour"}},
         {"Amour", "Zorro"}},
        {"status column in title order", "", {{"b", ""}, {"A", ""}, {"c", ""}}, {"A", "b", "c"}},
    };
    for (const auto& c : cas) {
        const mrtFilmListData d = Liste(QString::fromLatin1(c.champ), c.lignes);
        // The case without a field name is sorted on the status column itself; the others on their
        // field in column 1.
        const int colonne = QString::fromLatin1(c.champ).isEmpty() ? 0 : 1;
        EXPECT_EQ(Titres(d, colonne), c.attendu) << c.nom;
        // Descending order is the exact reverse, title ties included. This holds because no case
        // has two rows equal in both value and title: such rows would keep their row order in both
        // directions.
        QStringList inverse = c.attendu;
        std::reverse(inverse.begin(), inverse.end());
        EXPECT_EQ(Titres(d, colonne, Qt::DescendingOrder), inverse) << c.nom;
    }
}

TEST(FilmListSort, ComparisonIsAStrictWeakOrdering) {
    // Mixed values, equal keys, equal titles: irreflexive, antisymmetric, transitive, and equal
    // values with equal titles compare equal.
    for (const char* champ : {"Genre", "Duree", "EntreePrix", "EntreeDate", "TitreVF"}) {
        // The first two rows are identical, to have a full tie. "a" and "A", and "é" and "e",
        // differ only by case or accent, and the same values serve for each kind of field, so many
        // of them are not valid numbers, prices or dates.
        const mrtFilmListData d = Liste(QString::fromLatin1(champ), {{"a", "10"},
                                                                     {"a", "10"},
                                                                     {"b", "10"},
                                                                     {"A", "9,5"},
                                                                     {"c", ""},
                                                                     {"b", "x"},
                                                                     {"é", "2020-01-01"},
                                                                     {"e", "2020-01-01"},
                                                                     {"", "0"}});
        const std::size_t n = d.rows.size();
        for (std::size_t a = 0; a < n; ++a) {
            EXPECT_EQ(FilmListSort::Compare(d, 1, a, a), 0) << champ;
            for (std::size_t b = 0; b < n; ++b) {
                const int ab = FilmListSort::Compare(d, 1, a, b);
                // The results must be exact opposites, not merely of opposite sign, so both calls
                // have to return the same magnitude.
                EXPECT_EQ(ab, -FilmListSort::Compare(d, 1, b, a)) << champ << a << b;
                for (std::size_t c = 0; c < n; ++c) {
                    const int bc = FilmListSort::Compare(d, 1, b, c);
                    const int ac = FilmListSort::Compare(d, 1, a, c);
                    if (ab < 0 && bc < 0) {
                        EXPECT_LT(ac, 0) << champ << a << b << c;
                    }
                    // Ties must carry over from pair to pair as well. If a tied with b and b with
                    // c while a came before c, the sort algorithms of the standard library would
                    // have undefined behaviour.
                    if (ab == 0 && bc == 0) {
                        EXPECT_EQ(ac, 0) << champ << a << b << c;
                    }
                }
            }
        }
        EXPECT_EQ(FilmListSort::Compare(d, 1, 0, 1), 0) << champ;
    }
}

TEST(FilmListSort, OrderAgreesWithTheComparisonOnLongAndForeignTitles) {
    // Titles sharing more than 16 and 32 folded characters, differing by case or accent only,
    // repeated, with characters past Latin-1 in the first 16 (then followed by any characters), or
    // with a NUL character: the order by whole keys must be the order that the comparison gives,
    // ties kept in row order.
    const QString long32 = QStringLiteral("Les aventures extraordinaires de ");
    // The NUL is appended as a QChar to make a string of four characters; a conversion from a
    // plain C string would stop before it.
    const QString zooNul = QStringLiteral("Zoo") + QChar(0);
    // The rank checks at the end of the test name titles by their position in this list, so a
    // title inserted in the middle shifts them.
    const std::vector<QString> titres{long32 + "Zoé",
                                      long32 + "zoe",
                                      long32 + "Adèle",
                                      long32,
                                      long32 + "Adèle",
                                      "Ωmega",
                                      "Œuvre au noir",
                                      "Ωmega 2",
                                      "ωmega",
                                      "",
                                      "Les aventures extraordi",
                                      "Les aventures extraordinaires",
                                      "Ça commence",
                                      "ca commence",
                                      "Zèbre",
                                      "Zebre",
                                      "Чапаев",
                                      "Чапаев и Пустота",
                                      "Брат",
                                      "Аистёнок",
                                      "Ψb",
                                      "Ωa",
                                      zooNul,
                                      "Zoo"};
    mrtFilmListData d;
    d.columns = {QString(), QStringLiteral("Duree")};
    for (std::size_t i = 0; i < titres.size(); ++i) {
        mrtFilmListRow r;
        r.id = static_cast<qint64>(i);
        // Durations 0, 1 and 2 in turn: the 24 rows fall into three groups of eight equal values,
        // within which the title decides.
        r.SetTexts({QString(), QString::number(i % 3)}, titres[i]);
        d.rows.push_back(r);
    }
    for (int colonne : {0, 1})
        for (Qt::SortOrder ordre : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            FilmListSort::RowOrder attendu(titres.size());
            std::iota(attendu.begin(), attendu.end(), 0);
            // The descending comparator tests r > 0 instead of reversing the ascending result, so
            // full ties stay in row order both ways. Rows 2 and 4 have the same title: on column
            // 0, row 2 comes before row 4 in either direction, whereas a reversed list would swap
            // them.
            std::stable_sort(attendu.begin(), attendu.end(), [&](std::size_t a, std::size_t b) {
                const int r = FilmListSort::Compare(d, colonne, a, b);
                return ordre == Qt::AscendingOrder ? r < 0 : r > 0;
            });
            EXPECT_EQ(FilmListSort::Order(d, colonne, ordre), attendu) << colonne << ordre;
        }
    const FilmListSort::Ranks rangs = FilmListSort::TitleRanks(d);
    ExpectTitleOrderAsOrder(d, rangs);
    EXPECT_EQ(rangs[2], rangs[4]);   // the same title twice
    EXPECT_EQ(rangs[13], rangs[12]); // "Ça" and "ca" fold to the same key
    EXPECT_LT(rangs[3], rangs[2]);   // a title before its longer forms
    EXPECT_LT(rangs[19], rangs[18]); // past Latin-1, by the characters and not the length
    EXPECT_LT(rangs[20], rangs[21]); // and not by the Latin letters after them
    EXPECT_LT(rangs[23], rangs[22]); // a NUL character is not the end of the title
}

TEST(FilmListSort, OrderAgreesWithTheComparisonOnManyTitles) {
    // Enough titles for the long-range sort, built from a few pieces: many share their first
    // characters, some beyond 32, some differ by case or accent only, some repeat, some hold
    // characters past Latin-1 or a NUL character, some a ligature or ß, which sort as their two letters.
    const QStringList debuts{"",
                             "Le ",
                             "la ",
                             "L'",
                             "Les ",
                             "The ",
                             "A ",
                             "É",
                             "e",
                             "Ω",
                             "Œ",
                             "oe",
                             "Les aventures extraordinaires de "};
    const QStringList mots{"été", "Ete", "nuit", "château", "chateau", "rêve", "Zoé", "zoe", "ombre",
                           "Чапаев", "Ωmega", QStringLiteral("x") + QChar(0), "river", "Night", "µs", "",
                           "Cœurs", "coeurs", "Coeur", "Straße", "STRASSE", "strasse", "Æon", "aeon",
                           // They fold further when folded twice: a ligature beside them is not folded first.
                           "\u1E9B\u1E61", "\u212Bz"};
    // A fixed starting value, so that a run that fails can be repeated with the same texts.
    quint32 graine = 12345;
    const auto hasard = [&graine](int n) {
        // A linear congruential generator; the unsigned product wraps around at 32 bits by
        // definition. The upper 16 bits are used because the low bits of such a generator repeat
        // after short periods. The result lies in 0 to n - 1, and n must be above 0.
        graine = graine * 1103515245u + 12345u;
        return static_cast<int>((graine >> 16) % static_cast<quint32>(n));
    };
    const auto texte = [&] {
        QString t = debuts[hasard(debuts.size())];
        // hasard(4) gives 0 to 3 and the loop counts down to 0 inclusive, so one to four pieces
        // follow the opening. Two times out of three a piece is followed by a space; otherwise the
        // next one joins it directly, which makes words that no list holds.
        for (int m = hasard(4); m >= 0; --m)
            t += mots[hasard(mots.size())] + (hasard(3) ? QStringLiteral(" ") : QString());
        return t;
    };
    // The genres are such texts too: a text column of many values.
    mrtFilmListData d;
    d.columns = {QString(), QStringLiteral("Duree"), QStringLiteral("Genre")};
    for (int i = 0; i < 3000; ++i) {
        // Drawn in a statement of its own, because the order in which function arguments are
        // evaluated is unspecified. Within the braces below, the duration is always drawn before
        // the genre.
        const QString titre = texte();
        mrtFilmListRow r;
        r.id = i;
        // Five durations over 3000 rows leave large groups of equal values, so this column mostly
        // tests the order by title inside a group.
        r.SetTexts({QString(), QString::number(hasard(5)), texte()}, titre);
        d.rows.push_back(r);
    }
    const std::size_t n = d.rows.size();
    for (int colonne : {0, 1, 2})
        for (Qt::SortOrder ordre : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            // The reference order again: Compare under a stable sort, with full ties in row order
            // for both directions.
            FilmListSort::RowOrder attendu(n);
            std::iota(attendu.begin(), attendu.end(), 0);
            std::stable_sort(attendu.begin(), attendu.end(), [&](std::size_t a, std::size_t b) {
                const int r = FilmListSort::Compare(d, colonne, a, b);
                return ordre == Qt::AscendingOrder ? r < 0 : r > 0;
            });
            EXPECT_EQ(FilmListSort::Order(d, colonne, ordre), attendu) << colonne << ordre;
        }
    // Ranks follow the comparison of titles: equal exactly where the titles compare equal.
    const FilmListSort::Ranks rangs = FilmListSort::TitleRanks(d);
    ExpectTitleOrderAsOrder(d, rangs);
    // Sorting by title brings equal titles next to each other, so checking each row against the
    // one before it is enough: the results carry over to any pair by transitivity.
    std::vector<std::size_t> parTitre(n);
    std::iota(parTitre.begin(), parTitre.end(), 0);
    std::stable_sort(parTitre.begin(), parTitre.end(),
                     [&](std::size_t a, std::size_t b) { return FilmListSort::Compare(d, 0, a, b) < 0; });
    for (std::size_t k = 1; k < n; ++k) {
        const std::size_t a = parTitre[k - 1], b = parTitre[k];
        // Equality of ranks is tested in both directions: equal titles with different ranks fail,
        // and so do different titles sharing a rank. Together with the check below, the rank must
        // rise wherever the title changes.
        ASSERT_EQ(rangs[a] == rangs[b], FilmListSort::Compare(d, 0, a, b) == 0) << a << " " << b;
        ASSERT_LE(rangs[a], rangs[b]) << a << " " << b;
    }
}

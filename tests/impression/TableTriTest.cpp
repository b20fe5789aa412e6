#include "impression/TableTri.h"

#include <QCollator>
#include <gtest/gtest.h>

namespace {

// The IDs of the rows in their order after the sort.
QStringList trier(const QStringList& entetes, const QList<QStringList>& lignes, int sens1 = 1,
                  int sens2 = 1) {
    TableTri t;
    t.Definir(entetes);
    for (const QStringList& l : lignes)
        t.Ajouter(l);
    t.Trier(sens1, sens2);
    QStringList ids;
    for (qsizetype i = 0; i < t.NombreLignes(); ++i)
        ids << t.Cellule(i, 0);
    return ids;
}

} // namespace

TEST(TableTri, NumericAndTextKeys) {
    // Runtime is numeric: 9 before 10; the year is text: "10" before "9".
    EXPECT_EQ(trier({"ID", "Duree", "TitreVF"}, {{"1", "10", "a"}, {"2", "9", "a"}}),
              (QStringList{"2", "1"}));
    EXPECT_EQ(trier({"ID", "Annee", "TitreVF"}, {{"1", "9", "a"}, {"2", "10", "a"}}),
              (QStringList{"2", "1"}));
    // An empty note counts as 0: first ascending, last descending.
    const QList<QStringList> notes{{"1", "7", "a"}, {"2", "", "a"}, {"3", "0", "b"}};
    EXPECT_EQ(trier({"ID", "Note", "TitreVF"}, notes), (QStringList{"2", "3", "1"}));
    EXPECT_EQ(trier({"ID", "Note", "TitreVF"}, notes, -1), (QStringList{"1", "2", "3"}));
    // 12.5 and 12.50 are equal numbers: the next key decides.
    EXPECT_EQ(trier({"ID", "Note", "TitreVF"}, {{"1", "12.50", "b"}, {"2", "12.5", "a"}}),
              (QStringList{"2", "1"}));
}

TEST(TableTri, DirectionsAndTieBreak) {
    const QStringList entetes{"ID", "Genre", "Annee", "TitreVF"};
    const QList<QStringList> lignes{{"1", "Drame", "2001", "b"},
                                    {"2", "Drame", "2001", "a"},
                                    {"3", "Action", "1999", "c"},
                                    {"4", "Drame", "1990", "d"}};
    EXPECT_EQ(trier(entetes, lignes), (QStringList{"3", "4", "2", "1"}));
    // Key 1 descending, key 2 ascending; the title tie-break stays ascending.
    EXPECT_EQ(trier(entetes, lignes, -1, 1), (QStringList{"4", "2", "1", "3"}));
    EXPECT_EQ(trier(entetes, lignes, -1, -1), (QStringList{"2", "1", "4", "3"}));
    // The same field twice: the title is key 2 and follows the second direction.
    EXPECT_EQ(trier({"ID", "Genre", "TitreVF"}, {{"1", "X", "a"}, {"2", "X", "b"}}, 1, -1),
              (QStringList{"2", "1"}));
    // The empty second key never separates two rows.
    EXPECT_EQ(trier({"ID", "Genre", "", "TitreVF"}, {{"1", "X", "", "b"}, {"2", "X", "", "a"}}),
              (QStringList{"2", "1"}));
}

TEST(TableTri, FewColumnsAndEqualRows) {
    // Two columns compare the titles only; three columns two keys only.
    EXPECT_EQ(trier({"ID", "TitreVF"}, {{"2", "b"}, {"1", "a"}}), (QStringList{"1", "2"}));
    TableTri t;
    t.Definir({"ID", "Emprunteur", "TitreVF", "DateEmprunt", "DateRetour"});
    t.Ajouter({"1", "Anne", "Alien", "2020-01-01", "2020-02-01"});
    t.Ajouter({"2", "Anne", "Alien", "2020-01-01", "0000-00-00"});
    t.PreparerCles(1, 1);
    EXPECT_EQ(t.Comparer(0, 1), 0);
    // Loans by borrower: borrower, then title, then the loan date.
    EXPECT_EQ(trier({"ID", "Emprunteur", "TitreVF", "DateEmprunt", "DateRetour"},
                    {{"1", "Zoe", "A", "2020-01-01", ""},
                     {"2", "Anne", "B", "2021-01-01", ""},
                     {"3", "Anne", "B", "2020-06-01", ""},
                     {"4", "Anne", "A", "2022-01-01", ""}}),
              (QStringList{"4", "3", "2", "1"}));
}

// Many rows with repeated values, every pair of directions: the order is the one that comparing the
// cells themselves gives (numbers by value, texts by the collator, the third key ascending), rows that
// compare equal in the order they were added; a second sort starts from the first one's order. In the
// C locale and in French, whose collation is not the order of the characters.
TEST(TableTri, ManyRowsAsTheCellsCompare) {
    const QLocale avant;
    const QStringList entetes{"ID", "Genre", "Duree", "TitreVF"};
    const QStringList genres{"Drame", "Action", "", "Comédie", "drame"};
    // Titles that agree on long starts, one the start of another, one holding a NUL character, and
    // characters past the first plane.
    QStringList titres{"Alien",
                       "alien",
                       "Été",
                       "Zoo",
                       "B",
                       "",
                       "Le château",
                       "Le château de ma mère",
                       "Le château de ma",
                       "Le châteaux",
                       "Le château de ma mère 2",
                       "Le 😀 film",
                       QString::fromUtf16(u"Le \uFFFF film"),
                       "Le chat"};
    titres << QStringLiteral("Le château") + QChar(0) + QStringLiteral("x");
    QList<QStringList> lignes;
    for (int i = 0; i < 400; ++i)
        lignes.append({QString::number(i), genres[(i * 7) % genres.size()],
                       QString::number((i * 13) % 9 * 10), titres[(i * 5) % titres.size()]});
    for (const QLocale& langue : {QLocale::c(), QLocale(QLocale::French, QLocale::France)}) {
        QLocale::setDefault(langue);
        const QCollator collateur;
        for (const auto& [sens1, sens2] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) {
            QList<QStringList> attendues = lignes;
            std::stable_sort(attendues.begin(), attendues.end(),
                             [&](const QStringList& a, const QStringList& b) {
                                 if (const int r = collateur.compare(a[1], b[1]); r != 0)
                                     return r * sens1 < 0;
                                 if (a[2].toDouble() != b[2].toDouble())
                                     return (a[2].toDouble() < b[2].toDouble()) == (sens2 > 0);
                                 return collateur.compare(a[3], b[3]) < 0;
                             });
            QStringList ids;
            for (const QStringList& l : attendues)
                ids << l[0];
            EXPECT_EQ(trier(entetes, lignes, sens1, sens2), ids)
                << sens1 << ' ' << sens2 << ' ' << langue.name().toStdString();
        }
    }
    QLocale::setDefault(avant);

    TableTri t;
    t.Definir({"ID", "Genre", "TitreVF"});
    t.Ajouter({"1", "B", "x"});
    t.Ajouter({"2", "A", "x"});
    t.Ajouter({"3", "A", "x"});
    t.Trier(-1, 1);
    t.Trier(1, 1);
    EXPECT_EQ((QStringList{t.Cellule(0, 0), t.Cellule(1, 0), t.Cellule(2, 0)}), (QStringList{"2", "3", "1"}));
    EXPECT_EQ(t.Ligne(2), (QStringList{"1", "B", "x"}));
    EXPECT_EQ(t.Cellule(2, 7), QString());
}

// Thousands of rows, so that the texts are sorted by their characters in groups of hundreds: titles
// that agree on a long start (longer than a sort's depth), given many times, holding NUL characters
// or characters past the first plane, long genres given thousands of times; the order is the one that
// comparing the cells gives in the C locale.
TEST(TableTri, ThousandsOfRowsAsTheCellsCompare) {
    const QLocale avant;
    QLocale::setDefault(QLocale::c());
    const QString longDebut = QString(70, QLatin1Char('x'));
    const QStringList debuts{"Le ", "La ", "The ", "L'", "", longDebut, longDebut + "yy", "Le château"};
    const QStringList mots{
        "a", "b",  "château", "😀", QString::fromUtf16(u"\uFFFF"), QString(QChar(0)), "Zz", "",
        "ÿ", "Āa", "œ",       "þ"};
    const QStringList genres{"Comédie dramatique", "Comédie", "Drame", "", "Comédie dramatique 2"};
    QList<QStringList> lignes;
    for (int i = 0; i < 6000; ++i) {
        QString titre = debuts[(i * 7) % debuts.size()];
        for (int k = 0, x = (i * 2654435761u) % 4096; k < 1 + i % 4; ++k, x /= mots.size())
            titre += mots[x % mots.size()];
        lignes.append({QString::number(i), genres[(i * 11) % genres.size()], QString::number(i % 37), titre});
    }
    for (const QStringList& entetes :
         {QStringList{"ID", "TitreVF", "Genre", "Duree"}, QStringList{"ID", "Genre", "Duree", "TitreVF"}}) {
        QList<QStringList> donnees;
        for (const QStringList& l : lignes)
            donnees.append(entetes[1] == "TitreVF" ? QStringList{l[0], l[3], l[1], l[2]} : l);
        const auto comparer = [&entetes](const QStringList& a, const QStringList& b, int c) {
            if (!TableTri::EnteteNumerique(entetes[c]))
                return a[c].compare(b[c]);
            return a[c].toDouble() < b[c].toDouble() ? -1 : a[c].toDouble() > b[c].toDouble() ? 1 : 0;
        };
        for (const auto& [sens1, sens2] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) {
            QList<QStringList> attendues = donnees;
            std::stable_sort(attendues.begin(), attendues.end(),
                             [&](const QStringList& a, const QStringList& b) {
                                 if (const int r = comparer(a, b, 1); r != 0)
                                     return r * sens1 < 0;
                                 if (const int r = comparer(a, b, 2); r != 0)
                                     return r * sens2 < 0;
                                 return comparer(a, b, 3) < 0;
                             });
            QStringList ids;
            for (const QStringList& l : attendues)
                ids << l[0];
            const QStringList obtenus = trier(entetes, donnees, sens1, sens2);
            ASSERT_EQ(obtenus.size(), ids.size());
            const qsizetype ecart =
                std::mismatch(obtenus.cbegin(), obtenus.cend(), ids.cbegin()).first - obtenus.cbegin();
            EXPECT_EQ(ecart, ids.size())
                << sens1 << ' ' << sens2 << ' ' << entetes[1].toStdString() << ": row " << ecart << " is "
                << obtenus.value(ecart).toStdString() << ", not " << ids.value(ecart).toStdString();
        }
    }
    QLocale::setDefault(avant);
}

// Thousands of titles of Latin-1 characters only that agree on their first 8 or 16 characters or end
// there, many given several times: each step of the sort reads a byte a character; the order is the
// one that comparing the titles gives in the C locale, rows of equal titles by genre, then as added.
TEST(TableTri, LatinTitlesThatAgreeOnLongStarts) {
    const QLocale avant;
    QLocale::setDefault(QLocale::c());
    const QStringList debuts{
        "Le châte",  "Le château", "Le château d'été",      "Le château d'étéx", "Le châtelain",
        "La chatte", "",           "Les enfants du paradis"};
    const QStringList mots{"", " a", " b", " Été", " nuit", " Nuit", "ÿ", "2"};
    const QStringList genres{"Drame", "Action", "Comédie"};
    QList<QStringList> lignes;
    for (int i = 0; i < 5000; ++i) {
        QString titre = debuts[(i * 7) % debuts.size()];
        for (int k = 0, x = (i * 2654435761u) % 512; k < i % 3; ++k, x /= mots.size())
            titre += mots[x % mots.size()];
        lignes.append({QString::number(i), titre, genres[(i * 5) % genres.size()]});
    }
    for (const int sens1 : {1, -1}) {
        QList<QStringList> attendues = lignes;
        std::stable_sort(attendues.begin(), attendues.end(),
                         [sens1](const QStringList& a, const QStringList& b) {
                             if (const int r = a[1].compare(b[1]); r != 0)
                                 return r * sens1 < 0;
                             return a[2].compare(b[2]) < 0;
                         });
        QStringList ids;
        for (const QStringList& l : attendues)
            ids << l[0];
        EXPECT_EQ(trier({"ID", "TitreVF", "Genre"}, lignes, sens1, 1), ids) << sens1;
    }
    QLocale::setDefault(avant);
}

// Rows of different lengths, the first ones all alike: a missing cell reads as empty, cells past the
// headings keep their place, and the order (enough distinct titles in the C locale to sort them all at
// once) is the one the cells give.
TEST(TableTri, RowsOfDifferentLengths) {
    const QLocale avant;
    QLocale::setDefault(QLocale::c());
    QList<QStringList> lignes;
    for (int i = 0; i < 700; ++i) {
        QStringList l{QString::number(i), QStringLiteral("t%1").arg((i * 37) % 500), i % 3 ? "B" : "A"};
        if (i >= 600 && i % 5 == 0)
            l.removeLast(); // no genre
        else if (i >= 600 && i % 5 == 1)
            l << QStringLiteral("en plus") << QString::number(i);
        lignes.append(l);
    }
    QList<QStringList> attendues = lignes;
    std::stable_sort(attendues.begin(), attendues.end(), [](const QStringList& a, const QStringList& b) {
        if (const int r = a[1].compare(b[1]); r != 0)
            return r < 0;
        return a.value(2).compare(b.value(2)) < 0;
    });
    TableTri t;
    t.Definir({"ID", "TitreVF", "Genre"});
    for (const QStringList& l : lignes)
        t.Ajouter(l);
    t.Trier(1, 1);
    ASSERT_EQ(t.NombreLignes(), attendues.size());
    for (qsizetype i = 0; i < t.NombreLignes(); ++i) {
        ASSERT_EQ(t.Ligne(i), attendues[i]) << i;
        EXPECT_EQ(t.Cellule(i, 2), attendues[i].value(2)) << i;
        EXPECT_EQ(t.Cellule(i, 4), attendues[i].value(4)) << i;
    }
    QLocale::setDefault(avant);
}

// Titles that agree up to a character of 255 or more (ÿ, Ā, œ, an emoji) and go on long after it, none ending
// near it, in groups small and large: the order is the one comparing the titles gives in the C locale.
TEST(TableTri, TitlesThatAgreeUpToAWideCharacter) {
    const QLocale avant;
    QLocale::setDefault(QLocale::c());
    const QStringList debuts{"Le ", "Le château ", "Les enfants du paradis et "};
    const QStringList larges{"ÿ", "Ā", "œ", "😀", "þ", "ÿÿ"};
    const QStringList suites{"vres complètes", "mes perdues du soir", "vres complètes 2"};
    for (const int copies : {1, 12}) {
        QList<QStringList> lignes;
        int id = 0;
        for (int c = 0; c < copies; ++c)
            for (const QString& debut : debuts)
                for (const QString& large : larges)
                    for (const QString& suite : suites)
                        lignes.append(
                            {QString::number(id++), debut + large + suite, QString::number(id % 3)});
        // Shuffled, so that no order of the adding gives the result by chance.
        for (qsizetype i = 0; i < lignes.size(); ++i)
            lignes.swapItemsAt(i, (i * 7919) % lignes.size());
        QList<QStringList> attendues = lignes;
        std::stable_sort(attendues.begin(), attendues.end(), [](const QStringList& a, const QStringList& b) {
            if (const int r = a[1].compare(b[1]); r != 0)
                return r < 0;
            return a[2].compare(b[2]) < 0;
        });
        QStringList ids;
        for (const QStringList& l : attendues)
            ids << l[0];
        EXPECT_EQ(trier({"ID", "TitreVF", "Genre"}, lignes), ids) << copies << " copies";
    }
    QLocale::setDefault(avant);
}

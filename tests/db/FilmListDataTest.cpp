#include "db/mrtFilmListData.h"

#include <gtest/gtest.h>

namespace {

// A list whose rows point into its blocks, as a filling makes them.
mrtFilmListData Remplie(const std::vector<std::pair<QStringList, QString>>& lignes) {
    mrtFilmListData d;
    qint64 id = 1;
    for (const auto& [valeurs, cle] : lignes) {
        const qsizetype parts = valeurs.size() + 1;
        qsizetype taille = 2 * parts + cle.size();
        for (const QString& v : valeurs)
            taille += v.size();
        QChar* record = d.Room(taille);
        QChar* out = record + 2 * parts;
        for (qsizetype p = 0; p < parts; ++p) {
            const QString& v = p < valeurs.size() ? valeurs[p] : cle;
            out = std::copy(v.cbegin(), v.cend(), out);
            mrtFilmListRow::WriteEnd(record, p, static_cast<quint32>(out - record - 2 * parts));
        }
        d.Used(out - record);
        mrtFilmListRow r;
        r.id = id++;
        r.PointAt(record, parts);
        d.rows.push_back(r);
    }
    return d;
}

QStringList Textes(const mrtFilmListRow& r) {
    QStringList t;
    for (qsizetype c = 0; c < r.ColumnCount(); ++c)
        t << r.Value(c).toString();
    return t << r.SortKey().toString();
}

} // namespace

TEST(FilmListData, RowsKeepTheirTextsWhenMovedRewrittenOrRepacked) {
    mrtFilmListData liste = Remplie({{{"", "Été", "1998"}, "Été"}, {{"", "Zoo", ""}, "Zoo"}});
    mrtFilmListData lus = Remplie({{{"", "Avril", "2001"}, "Avril"}, {{"", "x", "y"}, "x"}});
    liste.TakeRows(lus, [](const mrtFilmListRow& r) { return r.id == 1; });
    EXPECT_TRUE(lus.rows.empty());
    lus = mrtFilmListData(); // the blocks now belong to `liste`
    ASSERT_EQ(liste.rows.size(), 3u);
    EXPECT_EQ(Textes(liste.rows[2]), (QStringList{"", "Avril", "2001", "Avril"}));

    // Own texts replace one part and keep the other.
    liste.rows[0].SetValues({"", "Été meurtrier", ""});
    liste.rows[1].SetSortKey(u"zoo");
    EXPECT_EQ(Textes(liste.rows[0]), (QStringList{"", "Été meurtrier", "", "Été"}));
    EXPECT_EQ(Textes(liste.rows[1]), (QStringList{"", "Zoo", "", "zoo"}));

    liste.Repack();
    for (const mrtFilmListRow& r : liste.rows)
        EXPECT_EQ(Textes(r).size(), 4);
    EXPECT_EQ(Textes(liste.rows[0]), (QStringList{"", "Été meurtrier", "", "Été"}));
    EXPECT_EQ(Textes(liste.rows[2]), (QStringList{"", "Avril", "2001", "Avril"}));

    // A row without texts answers empty parts.
    const mrtFilmListRow vide;
    EXPECT_EQ(vide.ColumnCount(), 0);
    EXPECT_TRUE(vide.Value(3).isEmpty());
    EXPECT_TRUE(vide.SortKey().isEmpty());
}

TEST(FilmListData, AListFilledAgainReusesTheMemoryOfTheOldOne) {
    mrtFilmListData ancienne = Remplie({{{"", "Été"}, "Été"}, {{"", "Zoo"}, "Zoo"}});
    const QChar* bloc = ancienne.rows[0].Record();
    mrtFilmListData nouvelle;
    nouvelle.Reuse(std::move(ancienne));
    EXPECT_TRUE(ancienne.rows.empty());
    EXPECT_EQ(ancienne.BlockSize(), 0);
    // The old block is written again for the new rows, which read their own texts.
    QChar* record = nouvelle.Room(2 * 2 + 6);
    EXPECT_EQ(record, bloc);
    const QString texte = QStringLiteral("Avril");
    std::copy(texte.cbegin(), texte.cend(), record + 4);
    mrtFilmListRow::WriteEnd(record, 0, 5);
    mrtFilmListRow::WriteEnd(record, 1, 5);
    nouvelle.Used(4 + 5);
    mrtFilmListRow r;
    r.PointAt(record, 2);
    nouvelle.rows.push_back(r);
    EXPECT_EQ(Textes(nouvelle.rows[0]), (QStringList{"Avril", ""}));
}

TEST(FilmListData, RoomInAListThatTookRowsLeavesTheirTextsAlone) {
    mrtFilmListData lus = Remplie({{{"", "Avril"}, "Avril"}});
    mrtFilmListData liste;
    liste.TakeRows(lus);
    const qsizetype taille = 2 * 2 + 3;
    QChar* record = liste.Room(taille);
    std::fill(record, record + taille, QChar(u'#'));
    liste.Used(taille);
    ASSERT_EQ(liste.rows.size(), 1u);
    EXPECT_EQ(Textes(liste.rows[0]), (QStringList{"", "Avril", "Avril"}));
}

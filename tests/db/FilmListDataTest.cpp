/*
 * Builds film lists by hand and checks that rows still read their own texts after being taken,
 * rewritten, repacked, copied or given reused memory. A list owns blocks of QChar, and a filled
 * row points at a record inside them: two QChars per part for the ends, then the texts run
 * together. Filling goes in order: Room for the space, the texts and their ends, Used for the
 * length written, then PointAt on a row.
 */
#include "db/mrtFilmListData.h"

#include <gtest/gtest.h>

namespace {

// A list whose rows point into its blocks, as a filling makes them.
mrtFilmListData Remplie(const std::vector<std::pair<QStringList, QString>>& lignes) {
    mrtFilmListData d;
    qint64 id = 1;
    for (const auto& [valeurs, cle] : lignes) {
        // The sort key is one more part after the columns. Columns "", "Été", "1998" with key
        // "Été" make 4 parts, so 8 QChars of ends and 10 of text, 18 in all.
        const qsizetype parts = valeurs.size() + 1;
        qsizetype taille = 2 * parts + cle.size();
        for (const QString& v : valeurs)
            taille += v.size();
        QChar* record = d.Room(taille);
        QChar* out = record + 2 * parts;
        for (qsizetype p = 0; p < parts; ++p) {
            const QString& v = p < valeurs.size() ? valeurs[p] : cle;
            out = std::copy(v.cbegin(), v.cend(), out);
            // Ends count from the start of the texts, not of the record, giving 0, 3, 7 and 10 for
            // that row; a part begins where the one before it ends.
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
    // The filter lets through "Avril", whose id is 1, and leaves "x" out, yet lus ends up without
    // rows either way.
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

    // Rows 0 and 1 now have texts of their own while row 2 still reads from a block; repacking has
    // to carry over both kinds.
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
    // Both ends are 5, so the key runs from 5 to 5 and is empty. Used then reports 9 of the 10
    // QChars asked for.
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
    // Writing over the whole space shows that it does not overlap the record taken from lus: a
    // shared QChar would spoil "Avril" or its ends.
    std::fill(record, record + taille, QChar(u'#'));
    liste.Used(taille);
    ASSERT_EQ(liste.rows.size(), 1u);
    EXPECT_EQ(Textes(liste.rows[0]), (QStringList{"", "Avril", "Avril"}));
}

TEST(FilmListData, TextsOfAnyLengthFillGrowingBlocks) {
    // Enough rows for blocks of every size, one text longer than the largest block, and texts
    // that do not fit in what is left of a block.
    std::vector<std::pair<QStringList, QString>> lignes;
    // Lengths of the third column run from 0 to 96, which varies where records fall in a block and
    // includes empty texts.
    for (int i = 0; i < 40000; ++i)
        lignes.push_back({{"", QStringLiteral("Film n° %1").arg(i), QString(i % 97, QChar(u'é'))},
                          QStringLiteral("film %1").arg(i)});
    lignes[20000].first[2] = QString(3 << 20, QChar(u'x'));
    const mrtFilmListData liste = Remplie(lignes);
    ASSERT_EQ(liste.rows.size(), lignes.size());
    for (std::size_t i = 0; i < lignes.size(); ++i)
        ASSERT_EQ(Textes(liste.rows[i]), lignes[i].first + QStringList{lignes[i].second}) << i;
    EXPECT_GT(liste.BlockSize(), 3 << 20);
}

TEST(FilmListData, ABlockKeptFromAnOldListServesOnlyRecordsItCanHold) {
    mrtFilmListData ancienne = Remplie({{{"", "Été"}, "Été"}});
    const QChar* bloc = ancienne.rows[0].Record();
    const qsizetype tailleBloc = ancienne.BlockSize();
    mrtFilmListData nouvelle;
    nouvelle.Reuse(std::move(ancienne));
    // Too long for the old block: a block of its own, written whole.
    const QString long_(tailleBloc + 10, QChar(u'a'));
    QChar* record = nouvelle.Room(2 * 2 + long_.size());
    EXPECT_NE(record, bloc);
    std::copy(long_.cbegin(), long_.cend(), record + 4);
    mrtFilmListRow::WriteEnd(record, 0, static_cast<quint32>(long_.size()));
    mrtFilmListRow::WriteEnd(record, 1, static_cast<quint32>(long_.size()));
    nouvelle.Used(4 + long_.size());
    mrtFilmListRow r;
    r.PointAt(record, 2);
    nouvelle.rows.push_back(r);
    // The next short record still finds the old block.
    EXPECT_EQ(nouvelle.Room(10), bloc);
    EXPECT_EQ(Textes(nouvelle.rows[0]), (QStringList{long_, ""}));
}

TEST(FilmListData, ACopiedRowOwnsItsTexts) {
    mrtFilmListData liste = Remplie({{{"", "Été"}, "Été"}});
    mrtFilmListRow dansLeBloc = liste.rows[0];
    // A copy of a row that points into a block shares the record, so it can be read just as long
    // as that block lives.
    EXPECT_EQ(dansLeBloc.Record(), liste.rows[0].Record());

    mrtFilmListRow propre;
    propre.id = 7;
    propre.status = mrtFilmStatus::Out;
    propre.SetTexts({"", "Zoo"}, u"zoo");
    mrtFilmListRow copie = propre;
    // Here the row holds its own texts, so the copy gets a separate record and the later
    // SetSortKey on the original cannot reach it.
    EXPECT_NE(copie.Record(), propre.Record());
    propre.SetSortKey(u"autre");
    EXPECT_EQ(Textes(copie), (QStringList{"", "Zoo", "zoo"}));
    EXPECT_EQ(copie.id, 7);
    EXPECT_EQ(copie.status, mrtFilmStatus::Out);
    const mrtFilmListRow& elleMeme = copie;
    // Self-assignment: releasing the old texts before copying would lose the very texts to be
    // copied.
    copie = elleMeme;
    EXPECT_EQ(Textes(copie), (QStringList{"", "Zoo", "zoo"}));
    dansLeBloc = copie;
    EXPECT_EQ(Textes(dansLeBloc), (QStringList{"", "Zoo", "zoo"}));
    EXPECT_NE(dansLeBloc.Record(), copie.Record());
}

TEST(FilmListData, AKeyWrittenAsAColumnReadsThatColumn) {
    mrtFilmListData liste;
    const QString titre = QStringLiteral("Été");
    // Ends for 3 parts, then 3 and 4 characters: 13 QChars, with no space for a text of the key.
    const qsizetype taille = 2 * 3 + titre.size() + 4;
    QChar* record = liste.Room(taille);
    QChar* out = std::copy(titre.cbegin(), titre.cend(), record + 6);
    mrtFilmListRow::WriteEnd(record, 0, static_cast<quint32>(titre.size()));
    out = std::copy_n(u"1998", 4, out);
    mrtFilmListRow::WriteEnd(record, 1, static_cast<quint32>(titre.size() + 4));
    // Part 2, the key, refers to column 0 instead of storing "Été" a second time.
    mrtFilmListRow::WriteKeyAsColumn(record, 2, 0);
    liste.Used(out - record);
    mrtFilmListRow r;
    r.PointAt(record, 3);
    liste.rows.push_back(r);
    EXPECT_EQ(liste.rows[0].RecordSize(), taille);
    EXPECT_EQ(Textes(liste.rows[0]), (QStringList{"Été", "1998", "Été"}));

    // Through a repacking it is still the column's; new values keep the key that was read.
    liste.Repack();
    EXPECT_EQ(Textes(liste.rows[0]), (QStringList{"Été", "1998", "Été"}));
    // Column 0 becomes "Zoo", so the key can no longer be read through it and has to be kept apart
    // as "Été".
    liste.rows[0].SetValues({"Zoo", "2001"});
    EXPECT_EQ(Textes(liste.rows[0]), (QStringList{"Zoo", "2001", "Été"}));
    liste.rows[0].SetSortKey(u"zoo");
    EXPECT_EQ(Textes(liste.rows[0]), (QStringList{"Zoo", "2001", "zoo"}));
}

#include "db/mrtDBSearchCondition.h"

#include <gtest/gtest.h>

namespace {

struct Criterion {
    const char* type;
    const char* column;
    const char* op;
    const char* v1;
    const char* v2;
};

mrtDBSearch SearchOf(std::initializer_list<Criterion> criteria, bool includeOut = true,
                     const char* join = "AND") {
    mrtDBSearch s;
    for (const Criterion& c : criteria) {
        const auto n = static_cast<std::size_t>(s.numberOfItem++);
        s.itemType[n] = QString::fromUtf8(c.type);
        s.item[n] = QString::fromUtf8(c.column);
        s.itemOperator[n] = QString::fromUtf8(c.op);
        s.firstValue[n] = QString::fromUtf8(c.v1);
        s.secondValue[n] = QString::fromUtf8(c.v2);
    }
    s.includeOut = includeOut;
    s.logicalOperator = QString::fromUtf8(join);
    return s;
}

QString Values(const QVariantList& values) {
    QStringList out;
    for (const QVariant& v : values)
        out << v.toString();
    return out.join(QLatin1Char('|'));
}

} // namespace

TEST(mrtDBSearchCondition, OneCriterionPerTypeAndOperator) {
    struct Case {
        Criterion c;
        const char* where; // between " WHERE ( " and " )", SQLite quoting, films columns as F.
        const char* values;
    };
    const Case cases[] = {
        {{"Texte", "TitreVF", "Contient", "x", ""}, "F.\"TitreVF\" LIKE ? ESCAPE '!'", "%x%"},
        {{"Texte", "TitreVF", "Ne contient pas", "x", ""}, "F.\"TitreVF\" NOT LIKE ? ESCAPE '!'", "%x%"},
        {{"Texte", "TitreVF", "Commence par", "x", ""}, "F.\"TitreVF\" LIKE ? ESCAPE '!'", "x%"},
        {{"Texte", "TitreVF", "Fini par", "x", ""}, "F.\"TitreVF\" LIKE ? ESCAPE '!'", "%x"},
        {{"Texte", "titrevf", "Est égal à", "50%_!", ""}, "F.\"TitreVF\" LIKE ? ESCAPE '!'", "50%_!!"},
        {{"Texte", "Genre", "Est vide", "", ""}, "(F.\"Genre\" IS NULL OR F.\"Genre\" = '' )", ""},
        {{"Texte", "Genre", "N'est pas vide", "", ""},
         "(F.\"Genre\" IS NOT NULL AND F.\"Genre\" <> '' )",
         ""},
        {{"Texte", "TitreVF", "Contient", "L''ami", ""}, "F.\"TitreVF\" LIKE ? ESCAPE '!'", "%L'ami%"},
        {{"Texte", "TitreVF", "Contient", "a\\b", ""}, "F.\"TitreVF\" LIKE ? ESCAPE '!'", "%a\\b%"},
        {{"Texte", "TitreVF", "Contient", "Été", ""}, "F.\"TitreVF\" LIKE ? ESCAPE '!'", "%Été%"},
        {{"Numerique", "Note", "Est égal à", "5", ""}, "F.\"Note\" = ?", "5"},
        {{"Numerique", "Note", "Est différent de", "5", ""}, "F.\"Note\" <> ?", "5"},
        {{"Numerique", "Note", "Est plus grand que", "5", ""}, "F.\"Note\" >= ?", "5"},
        {{"Numerique", "Note", "Est plus petit que", "-2.5", ""}, "F.\"Note\" <= ?", "-2.5"},
        {{"Numerique", "Note", "Est entre", "1", "3"}, "( F.\"Note\" >= ? AND F.\"Note\" <= ? )", "1|3"},
        {{"Numerique", "Annee", "Est plus grand que", "1999", ""}, "(F.\"Annee\" + 0) >= ?", "1999"},
        {{"Numerique", "ID", "Est plus grand que", "7", ""}, "F.\"ID\" >= ?", "7"},
        {{"Numerique", "films.ID", "Est plus grand que", "7", ""}, "F.\"ID\" >= ?", "7"},
        {{"Date", "EntreeDate", "Est égal à", "2024-03-09 00:00:00", ""},
         "( F.\"EntreeDate\" >= ? AND F.\"EntreeDate\" <= ? )",
         "2024-03-09|2024-03-09 23:59:59"},
        {{"Date", "EntreeDate", "Est différent de", "2024-03-09", ""},
         "( F.\"EntreeDate\" > ? OR F.\"EntreeDate\" < ? )",
         "2024-03-09 23:59:59|2024-03-09"},
        {{"Date", "EntreeDate", "Est plus grand que", "2024-03-09", ""},
         "F.\"EntreeDate\" >= ?",
         "2024-03-09"},
        {{"Date", "EntreeDate", "Est plus petit que", "2024-03-09 08:00:00", ""},
         "F.\"EntreeDate\" <= ?",
         "2024-03-09 23:59:59"},
        {{"Date", "DateEmprunt", "Est entre", "2024-01-01", "2024-02-01"},
         "( P.\"DateEmprunt\" >= ? AND P.\"DateEmprunt\" <= ? )",
         "2024-01-01|2024-02-01 23:59:59"},
        {{"Booléen", "FilmVu", "Est vrai", "", ""}, "F.\"FilmVu\" = 'OUI' COLLATE NOCASE", ""},
        {{"Booléen", "FilmVu", "Est faux", "", ""}, "F.\"FilmVu\" IS NOT 'OUI' COLLATE NOCASE", ""},
        {{"Texte", "Emprunteur", "Contient", "Marc", ""}, "P.\"Emprunteur\" LIKE ? ESCAPE '!'", "%Marc%"},
    };
    const mrtDBSearchCondition builder(mrtDBEngine::SQLite, QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.c.column) + " " + c.c.op + " " + c.c.v1);
        const mrtDBCondition r = builder.Build(SearchOf({c.c}));
        EXPECT_EQ(r.refused, 0);
        QString expected = QStringLiteral(" WHERE ( ") + QString::fromUtf8(c.where) + QStringLiteral(" )");
        expected.replace(QStringLiteral("F."), QStringLiteral("\"films\"."));
        expected.replace(QStringLiteral("P."), QStringLiteral("\"pret\"."));
        EXPECT_EQ(r.where, expected);
        EXPECT_EQ(Values(r.values), QString::fromUtf8(c.values));
    }
}

TEST(mrtDBSearchCondition, RefusedCriteria) {
    const Criterion refused[] = {
        {"Texte", "Inconnue", "Contient", "x", ""}, // not a known column
        {"Texte", "", "Contient", "x", ""},         // empty column
        {"Texte", "TitreVF; DROP TABLE films", "Contient", "x", ""},
        {"Texte", "TitreVF", "Est plus grand que", "x", ""}, // no such Texte operator
        {"Texte", "TitreVF", "Contient", "L'ami", ""},       // lone quote: not the stored form
        {"Numerique", "Note", "Est égal à", "12,5", ""},
        {"Numerique", "Note", "Est égal à", "5 OR 1=1", ""},
        {"Numerique", "Note", "Est entre", "1", "x"},
        {"Numerique", "Note", "Contient", "1", ""},
        {"Date", "EntreeDate", "Contient", "2024-01-01", ""},
        {"Booléen", "FilmVu", "Est égal à", "", ""},
    };
    const mrtDBSearchCondition builder(mrtDBEngine::SQLite, QString());
    for (const Criterion& c : refused) {
        SCOPED_TRACE(std::string(c.column) + " " + c.op + " " + c.v1);
        EXPECT_EQ(builder.Build(SearchOf({c})).refused, 1);
    }
    EXPECT_EQ(builder.Build(mrtDBSearch()).refused, 1); // no criterion at all
}

TEST(mrtDBSearchCondition, JoiningMarksAndExclusion) {
    const mrtDBSearchCondition builder(mrtDBEngine::SQLite, QStringLiteral("p_"));
    const QString exclusion = QStringLiteral(" AND \"p_films\".\"Sortie\" IS NOT 'OUI' COLLATE NOCASE");

    const mrtDBCondition one = builder.Build(SearchOf({{"Texte", "TitreVF", "Contient", "x", ""}}, false));
    EXPECT_EQ(one.where, QStringLiteral(" WHERE ( \"p_films\".\"TitreVF\" LIKE ? ESCAPE '!' )") + exclusion);

    const mrtDBCondition two = builder.Build(
        SearchOf({{"Booléen", "FilmVu", "Est vrai", "", ""}, {"Texte", "Emprunteur", "Est vide", "", ""}},
                 false, "or"));
    EXPECT_EQ(two.where,
              QStringLiteral(
                  " WHERE ( \"p_films\".\"FilmVu\" = 'OUI' COLLATE NOCASE OR (\"pret\".\"Emprunteur\" IS "
                  "NULL OR \"pret\".\"Emprunteur\" = '' ) )") +
                  exclusion);
    EXPECT_TRUE(two.loanMark);
    EXPECT_FALSE(two.outMark);

    const mrtDBCondition other = builder.Build(SearchOf(
        {{"Booléen", "FilmVu", "Est vrai", "", ""}, {"Booléen", "FilmVu", "Est faux", "", ""}}, true, "XOR"));
    EXPECT_TRUE(other.where.contains(QStringLiteral("'OUI' COLLATE NOCASE AND ")));
    EXPECT_FALSE(other.where.contains(QStringLiteral("Sortie")));

    const mrtDBCondition sortie = builder.Build(SearchOf({{"Booléen", "Sortie", "Est vrai", "", ""}}, false));
    EXPECT_TRUE(sortie.outMark);
    EXPECT_EQ(sortie.where, QStringLiteral(" WHERE ( \"p_films\".\"Sortie\" = 'OUI' COLLATE NOCASE )"));

    // The qualified ID of a search kept from an earlier run still works with the prefix.
    EXPECT_EQ(builder.Build(SearchOf({{"Numerique", "p_films.ID", "Est égal à", "3", ""}})).refused, 0);
}

TEST(mrtDBSearchCondition, MySqlQuotingAndAccentFolding) {
    const mrtDBSearchCondition builder(mrtDBEngine::MySQL, QStringLiteral("m_"));
    const mrtDBCondition r = builder.Build(SearchOf({{"Texte", "TitreVF", "Contient", "ÉtÉ çà \\", ""}}));
    EXPECT_EQ(r.where, QStringLiteral(" WHERE ( `m_films`.`TitreVF` LIKE ? ESCAPE '!' )"));
    EXPECT_EQ(Values(r.values), QStringLiteral("%ete ca \\%"));

    mrtDBCondition q = builder.Build(SearchOf({{"Booléen", "FilmVu", "Est vrai", "", ""}}));
    EXPECT_EQ(q.where, QStringLiteral(" WHERE ( `m_films`.`FilmVu` LIKE 'OUI' )")); // the collation decides
    EXPECT_EQ(builder.Build(SearchOf({{"Texte", "Genre", "Est vide", "", ""}})).where,
              QStringLiteral(" WHERE ( (`m_films`.`Genre` IS NULL OR `m_films`.`Genre` LIKE '' ) )"));
    EXPECT_EQ(builder.Build(SearchOf({{"Booléen", "FilmVu", "Est faux", "", ""}}, false)).where,
              QStringLiteral(" WHERE ( (`m_films`.`FilmVu` IS NULL OR `m_films`.`FilmVu` NOT LIKE 'OUI') )"
                             " AND (`m_films`.`Sortie` IS NULL OR `m_films`.`Sortie` NOT LIKE 'OUI')"));
    builder.AppendQuickSearch(q, QStringLiteral("Rêve_50%"), QStringLiteral("titrevf"));
    EXPECT_TRUE(q.where.endsWith(QStringLiteral(" AND `m_films`.`TitreVF` LIKE ? ESCAPE '!'")));
    EXPECT_EQ(Values(q.values), QStringLiteral("%Reve_50%%"));
}

TEST(mrtDBSearchCondition, QuickSearchNeedsTextAndFilmsColumn) {
    const mrtDBSearchCondition builder(mrtDBEngine::SQLite, QString());
    mrtDBCondition c = builder.Build(SearchOf({{"Booléen", "FilmVu", "Est vrai", "", ""}}));
    const QString before = c.where;
    builder.AppendQuickSearch(c, QString(), QStringLiteral("TitreVF"));
    builder.AppendQuickSearch(c, QStringLiteral("x"), QStringLiteral("Emprunteur"));
    builder.AppendQuickSearch(c, QStringLiteral("x"), QStringLiteral("TitreVF) OR (1"));
    EXPECT_EQ(c.where, before);
    builder.AppendQuickSearch(c, QStringLiteral("L'été"), QStringLiteral("TitreVF"));
    EXPECT_EQ(Values(c.values), QStringLiteral("%L'été%")); // unchanged on SQLite: bound as typed
}

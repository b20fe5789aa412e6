/*
 * Checks, as plain text and without opening a database, the WHERE clause and bound values that
 * mrtDBSearchCondition makes from a search. SearchOf turns short literal rows into an mrtDBSearch,
 * Build turns that into an mrtDBCondition, and Values flattens the bound list so that both halves
 * compare as strings. The tests go from single accepted criteria to refused ones, then to joining,
 * the exclusion on Sortie, the MySQL forms and the quick search appended to a condition already
 * built. Each test makes its own builder, so they share no state and can run in any order.
 */
#include "db/mrtDBSearchCondition.h"

#include <gtest/gtest.h>

namespace {

// Holds bare pointers and copies nothing, so the text behind them must outlive the row. Literals
// do; a string built at run time has to stay alive and unchanged until SearchOf has converted it.
struct Criterion {
    const char* type;
    const char* column;
    const char* op;
    const char* v1;
    const char* v2;
};

// The defaults, out items included and AND as the join, add nothing to the clause of a lone
// criterion, so a test on one criterion sees that criterion's SQL alone.
mrtDBSearch SearchOf(std::initializer_list<Criterion> criteria, bool includeOut = true,
                     const char* join = "AND") {
    mrtDBSearch s;
    for (const Criterion& c : criteria) {
        // The old count is the slot to fill: the first criterion goes to index 0 and leaves the
        // count at 1. Nothing checks the bound here, so a list must stay within the 6 criteria a
        // search can hold.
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

// Joins the values in binding order, so 1 and 3 give "1|3". An empty list gives an empty string,
// as would a single empty value. Types are lost in toString: a bound number 5 and a bound text "5"
// look the same.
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
        // Follows the order of the ? marks in the clause; empty when the criterion binds nothing,
        // as for "Est vide".
        const char* values;
    };
    // In text, only the escape mark ! is doubled, so % and _ reach LIKE as wildcards, and a
    // doubled quote comes back as one. "Est plus grand que" and "Est plus petit que" include the
    // bound. The typeof guard matters because SQLite sorts text above numbers, so a text Note
    // would otherwise pass >= 5. A date loses its time and covers the whole day: 2024-03-09
    // 08:00:00 as an upper bound becomes 2024-03-09 23:59:59. The floor '0001-01-01' keeps empty
    // dates out of "smaller than".
    const Case cases[] = {
        {{"Texte", "TitreVF", "Contient", "x", ""}, "F.\"TitreVF\" LIKE ? ESCAPE '!'", "%x%"},
        {{"Texte", "TitreVF", "Ne contient pas", "x", ""},
         "(F.\"TitreVF\" IS NULL OR F.\"TitreVF\" NOT LIKE ? ESCAPE '!')",
         "%x%"},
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
        {{"Numerique", "Note", "Est égal à", "5", ""},
         "( NOT typeof(F.\"Note\") IN ('text', 'null') AND F.\"Note\" = ? )",
         "5"},
        {{"Numerique", "Note", "Est différent de", "5", ""},
         "( typeof(F.\"Note\") IN ('text', 'null') OR F.\"Note\" <> ? )",
         "5"},
        {{"Numerique", "Note", "Est plus grand que", "5", ""},
         "( NOT typeof(F.\"Note\") IN ('text', 'null') AND F.\"Note\" >= ? )",
         "5"},
        {{"Numerique", "Note", "Est plus petit que", "-2.5", ""},
         "( NOT typeof(F.\"Note\") IN ('text', 'null') AND F.\"Note\" <= ? )",
         "-2.5"},
        {{"Numerique", "Note", "Est entre", "1", "3"},
         "( NOT typeof(F.\"Note\") IN ('text', 'null') AND ( F.\"Note\" >= ? AND F.\"Note\" <= ? ) )",
         "1|3"},
        {{"Numerique", "Annee", "Est plus grand que", "1999", ""},
         "( NOT COALESCE(TRIM(F.\"Annee\"), '') = '' AND (F.\"Annee\" + 0) >= ? )",
         "1999"},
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
         "( F.\"EntreeDate\" >= '0001-01-01' AND F.\"EntreeDate\" <= ? )",
         "2024-03-09 23:59:59"},
        {{"Date", "DateEmprunt", "Est entre", "2024-01-01", "2024-02-01"},
         "( P.\"DateEmprunt\" >= '0001-01-01' AND P.\"DateEmprunt\" >= ? AND P.\"DateEmprunt\" <= ? )",
         "2024-01-01|2024-02-01 23:59:59"},
        {{"Booléen", "FilmVu", "Est vrai", "", ""}, "F.\"FilmVu\" = 'OUI' COLLATE NOCASE", ""},
        {{"Booléen", "FilmVu", "Est faux", "", ""}, "F.\"FilmVu\" IS NOT 'OUI' COLLATE NOCASE", ""},
        {{"Texte", "Emprunteur", "Contient", "Marc", ""}, "P.\"Emprunteur\" LIKE ? ESCAPE '!'", "%Marc%"},
    };
    const mrtDBSearchCondition builder(mrtDBEngine::SQLite, QString());
    for (const Case& c : cases) {
        // Names the row in a failure message, as all rows share the same expectations below.
        SCOPED_TRACE(std::string(c.c.column) + " " + c.c.op + " " + c.c.v1);
        const mrtDBCondition r = builder.Build(SearchOf({c.c}));
        EXPECT_EQ(r.refused, 0);
        QString expected = QStringLiteral(" WHERE ( ") + QString::fromUtf8(c.where) + QStringLiteral(" )");
        // Expands the table's shorthand after the clause is assembled. The replacement acts on the
        // whole string, so a new row must not contain "F." or "P." except as a column prefix.
        expected.replace(QStringLiteral("F."), QStringLiteral("\"films\"."));
        expected.replace(QStringLiteral("P."), QStringLiteral("\"pret\"."));
        EXPECT_EQ(r.where, expected);
        EXPECT_EQ(Values(r.values), QString::fromUtf8(c.values));
    }
}

// A refused criterion is named by its number and field, with why it was refused.
TEST(mrtDBSearchCondition, RefusedCriteria) {
    // Past what SQLite takes as a pattern, once escaped.
    const std::string longue(mrtDBSearchCondition::kValeurMax + 1, 'a');
    const struct {
        Criterion c;
        // The full message expected when the criterion stands second, which is why each one says
        // "Criterion 2". The field's display name follows in parentheses only once the column has
        // been recognised.
        const char* why;
    } refused[] = {
        {{"Texte", "Inconnue", "Contient", "x", ""},
         "Criterion 2: 'Inconnue' is not a field that a search can test"},
        {{"Texte", "", "Contient", "x", ""}, "Criterion 2: no field is given"},
        {{"Texte", "TitreVF; DROP TABLE films", "Contient", "x", ""},
         "Criterion 2: 'TitreVF; DROP TABLE films' is not a field that a search can test"},
        {{"Texte", "TitreVF", "Est plus grand que", "x", ""},
         "Criterion 2 (Title): 'Est plus grand que' is not an operator for this field"},
        // A lone quote is not the stored form.
        {{"Texte", "titrevf", "Contient", "L'ami", ""},
         "Criterion 2 (Title): the value 'L'ami' holds a quote standing alone"},
        {{"Texte", "TitreVF", "Contient", longue.c_str(), ""},
         "Criterion 2 (Title): the value holds 10001 characters, more than the 10000 a search can test"},
        {{"Numerique", "Note", "Est égal à", "12,5", ""},
         "Criterion 2 (Note): '12,5' is not a number: digits alone are expected, with a point before any "
         "decimals, such as 1999 or 7.5"},
        {{"Numerique", "Annee", "Est égal à", "2 000", ""},
         "Criterion 2 (Year): '2 000' is not a number: digits alone are expected, with a point before any "
         "decimals, such as 1999 or 7.5"},
        {{"Numerique", "Note", "Est égal à", "5 OR 1=1", ""},
         "Criterion 2 (Note): '5 OR 1=1' is not a number: digits alone are expected, with a point before any "
         "decimals, such as 1999 or 7.5"},
        {{"Numerique", "Annee", "Est différent de", "", ""},
         "Criterion 2 (Year): a number is expected and none was given"},
        {{"Numerique", "Note", "Est entre", "1", "x"},
         "Criterion 2 (Note): 'x' is not a number: digits alone are expected, with a point before any "
         "decimals, such as 1999 or 7.5"},
        {{"Numerique", "Annee", "Est entre", "1990", ""},
         "Criterion 2 (Year): a range needs a number at each end"},
        {{"Numerique", "Annee", "Est entre", "", "2000"},
         "Criterion 2 (Year): a range needs a number at each end"},
        {{"Numerique", "Note", "Contient", "1", ""},
         "Criterion 2 (Note): 'Contient' is not an operator for this field"},
        {{"Date", "EntreeDate", "Contient", "2024-01-01", ""},
         "Criterion 2 ('In' : Date): 'Contient' is not an operator for this field"},
        {{"Booléen", "FilmVu", "Est égal à", "", ""},
         "Criterion 2 (Movie seen): 'Est égal à' is not an operator for this field"},
    };
    const mrtDBSearchCondition builder(mrtDBEngine::SQLite, QString());
    const Criterion valid{"Texte", "TitreVF", "Contient", "x", ""};
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.c.column) + " " + r.c.op + " " + r.c.v1);
        // Positions count from 1, which leaves 0 to mean that nothing was refused.
        EXPECT_EQ(builder.Build(SearchOf({r.c})).refused, 1);
        // The first refused one is told, after one that passes and before another refused.
        const mrtDBCondition c = builder.Build(SearchOf({valid, r.c, {"Texte", "", "Contient", "", ""}}));
        // The third criterion has no field and would be refused too, yet the result stays at 2:
        // the first refusal wins.
        EXPECT_EQ(c.refused, 2);
        EXPECT_EQ(c.refusal, QString::fromUtf8(r.why));
    }
    const mrtDBCondition none = builder.Build(mrtDBSearch()); // no criterion at all
    // Here 1 points at no criterion, since there is none. A caller must read it as "refused" and
    // take the reason from the text.
    EXPECT_EQ(none.refused, 1);
    EXPECT_EQ(none.refusal, QStringLiteral("The search has no criterion"));
    mrtDBSearch beyond = SearchOf({valid});
    // Set by hand, because SearchOf would write a seventh slot to reach this count.
    beyond.numberOfItem = 7;
    EXPECT_EQ(builder.Build(beyond).refusal,
              QStringLiteral("The search counts 7 criteria, more than the 6 it can hold"));
    EXPECT_TRUE(builder.Build(SearchOf({valid})).refusal.isEmpty());
}

TEST(mrtDBSearchCondition, JoiningMarksAndExclusion) {
    const mrtDBSearchCondition builder(mrtDBEngine::SQLite, QStringLiteral("p_"));
    // The prefix goes on films but not on pret, as the clauses below show. IS NOT is null-safe in
    // SQLite, so a film whose Sortie is NULL is kept.
    const QString exclusion = QStringLiteral(" AND \"p_films\".\"Sortie\" IS NOT 'OUI' COLLATE NOCASE");

    const mrtDBCondition one = builder.Build(SearchOf({{"Texte", "TitreVF", "Contient", "x", ""}}, false));
    EXPECT_EQ(one.where, QStringLiteral(" WHERE ( \"p_films\".\"TitreVF\" LIKE ? ESCAPE '!' )") + exclusion);

    // A lower-case "or" is accepted as OR. The exclusion comes after the closing parenthesis,
    // giving (A OR B) AND C; inside it, AND would bind to B alone and films matching A would
    // escape the exclusion.
    const mrtDBCondition two = builder.Build(
        SearchOf({{"Booléen", "FilmVu", "Est vrai", "", ""}, {"Texte", "Emprunteur", "Est vide", "", ""}},
                 false, "or"));
    EXPECT_EQ(two.where,
              QStringLiteral(
                  " WHERE ( \"p_films\".\"FilmVu\" = 'OUI' COLLATE NOCASE OR (\"pret\".\"Emprunteur\" IS "
                  "NULL OR \"pret\".\"Emprunteur\" = '' ) )") +
                  exclusion);
    // Set by the criterion on a pret column.
    EXPECT_TRUE(two.loanMark);
    // Stays false although the clause mentions Sortie: the exclusion does not count, only a
    // criterion on that column does.
    EXPECT_FALSE(two.outMark);

    // A join word that is neither AND nor OR falls back to AND. With out items included, no test
    // on Sortie is added.
    const mrtDBCondition other = builder.Build(SearchOf(
        {{"Booléen", "FilmVu", "Est vrai", "", ""}, {"Booléen", "FilmVu", "Est faux", "", ""}}, true, "XOR"));
    EXPECT_TRUE(other.where.contains(QStringLiteral("'OUI' COLLATE NOCASE AND ")));
    EXPECT_FALSE(other.where.contains(QStringLiteral("Sortie")));

    // Out items are not included here, yet the exclusion is left off because the criterion itself
    // tests Sortie. With both, the clause would ask for 'OUI' and not 'OUI' at once and match
    // nothing.
    const mrtDBCondition sortie = builder.Build(SearchOf({{"Booléen", "Sortie", "Est vrai", "", ""}}, false));
    EXPECT_TRUE(sortie.outMark);
    EXPECT_EQ(sortie.where, QStringLiteral(" WHERE ( \"p_films\".\"Sortie\" = 'OUI' COLLATE NOCASE )"));

    // The qualified ID of a search kept from an earlier run still works with the prefix.
    EXPECT_EQ(builder.Build(SearchOf({{"Numerique", "p_films.ID", "Est égal à", "3", ""}})).refused, 0);
}

TEST(mrtDBSearchCondition, MySqlQuotingAndAccentFolding) {
    const mrtDBSearchCondition builder(mrtDBEngine::MySQL, QStringLiteral("m_"));
    // The C++ literal ends in one backslash. MySQL's default LIKE escape is the backslash, which
    // would make the closing % literal; ESCAPE '!' keeps it an ordinary character.
    const mrtDBCondition r = builder.Build(SearchOf({{"Texte", "TitreVF", "Contient", "ÉtÉ çà \\", ""}}));
    EXPECT_EQ(r.where, QStringLiteral(" WHERE ( `m_films`.`TitreVF` LIKE ? ESCAPE '!' )"));
    // Accented letters are folded to plain lower-case ones, so "ÉtÉ çà" is bound as "ete ca".
    EXPECT_EQ(Values(r.values), QStringLiteral("%ete ca \\%"));

    // Not const, since AppendQuickSearch extends this condition further down.
    mrtDBCondition q = builder.Build(SearchOf({{"Booléen", "FilmVu", "Est vrai", "", ""}}));
    EXPECT_EQ(q.where, QStringLiteral(" WHERE ( `m_films`.`FilmVu` LIKE 'OUI' )")); // the collation decides
    EXPECT_EQ(builder.Build(SearchOf({{"Texte", "Genre", "Est vide", "", ""}})).where,
              QStringLiteral(" WHERE ( (`m_films`.`Genre` IS NULL OR `m_films`.`Genre` LIKE '' ) )"));
    // NOT LIKE yields NULL on a NULL column, which would drop the row, so both the criterion and
    // the exclusion test IS NULL first.
    EXPECT_EQ(builder.Build(SearchOf({{"Booléen", "FilmVu", "Est faux", "", ""}}, false)).where,
              QStringLiteral(" WHERE ( (`m_films`.`FilmVu` IS NULL OR `m_films`.`FilmVu` NOT LIKE 'OUI') )"
                             " AND (`m_films`.`Sortie` IS NULL OR `m_films`.`Sortie` NOT LIKE 'OUI')"));
    builder.AppendQuickSearch(q, QStringLiteral("Rêve_50%"), QStringLiteral("titrevf"));
    EXPECT_TRUE(q.where.endsWith(QStringLiteral(" AND `m_films`.`TitreVF` LIKE ? ESCAPE '!'")));
    // The criterion on FilmVu bound nothing, so this is the quick search's value alone. Folding
    // leaves the unaccented R in capitals, and the typed _ and % pass through inside the added
    // pair of %.
    EXPECT_EQ(Values(q.values), QStringLiteral("%Reve_50%%"));
}

// A column name cannot be bound as a value, so it has to match a known films column before it
// enters the clause.
TEST(mrtDBSearchCondition, QuickSearchNeedsTextAndFilmsColumn) {
    const mrtDBSearchCondition builder(mrtDBEngine::SQLite, QString());
    mrtDBCondition c = builder.Build(SearchOf({{"Booléen", "FilmVu", "Est vrai", "", ""}}));
    const QString before = c.where;
    // Three calls that must add nothing: an empty text, a column of pret, and a name that is no
    // column.
    builder.AppendQuickSearch(c, QString(), QStringLiteral("TitreVF"));
    builder.AppendQuickSearch(c, QStringLiteral("x"), QStringLiteral("Emprunteur"));
    builder.AppendQuickSearch(c, QStringLiteral("x"), QStringLiteral("TitreVF) OR (1"));
    EXPECT_EQ(c.where, before);
    // Typed text may hold a lone quote, which Build refuses in a criterion because stored values
    // have their quotes doubled.
    builder.AppendQuickSearch(c, QStringLiteral("L'été"), QStringLiteral("TitreVF"));
    EXPECT_EQ(Values(c.values), QStringLiteral("%L'été%")); // unchanged on SQLite: bound as typed
}

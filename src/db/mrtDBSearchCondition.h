#pragma once

#include "db/mrtDBSearch.h"

#include <QString>
#include <QVariantList>

// The engine a statement is written for.
enum class mrtDBEngine { SQLite, MySQL };

// A WHERE clause with "?" placeholders and the values to bind, in order.
struct mrtDBCondition {
    QString where;
    QVariantList values;
    bool loanMark = false; // a criterion tests a column of the open loan
    bool outMark = false;  // a criterion tests Sortie: no automatic exclusion of films taken out
    int refused = 0;       // criteria that could not be turned into a condition
    // Why the search, or its first refused criterion (named by its number from 1 and its field), was
    // refused, as the user reads it; empty when nothing was.
    QString refusal;
    int refusedCriterion = -1; // that criterion, from 0; -1 for none or for the search as a whole
};

// Turns searches into SQL for one engine and table prefix. Column names come from fixed lists and
// every identifier is quoted; values are always bound, never written into the text.
// Film columns are qualified by the films table, loan columns by the open-loan alias (OpenLoanJoin).
class mrtDBSearchCondition {
public:
    // `prefix` must already be checked ([A-Za-z0-9_]*).
    mrtDBSearchCondition(mrtDBEngine engine, const QString& prefix);

    QString Quote(const QString& identifier) const;
    QString FilmsTable() const; // quoted full name
    QString LoansTable() const; // quoted full name
    QString LoanAlias() const;  // quoted alias of the joined open loan

    // " LEFT OUTER JOIN <loans> AS <alias> ON ...": pairs each film with at most one open loan (the
    // latest), so a film with two open loans still gives one row.
    QString OpenLoanJoin() const;
    // Condition on a loan table alias that holds for an open loan (no return date).
    QString OpenLoanTest(const QString& alias) const;

    // " WHERE ( ... )" for the search, ending with the exclusion of films taken out when it applies.
    mrtDBCondition Build(const mrtDBSearch& search) const;

    // Appends " AND <column> LIKE ?" for a quick-search text that the column must contain. Nothing is
    // appended for an empty text or a column that is not a films column.
    void AppendQuickSearch(mrtDBCondition& condition, const QString& text, const QString& column) const;

    // The qualified, quoted form of a known column; empty when the name is not a known column.
    QString QualifiedColumn(const QString& name) const;
    // The exact name of a films column matching `name` without regard to case; empty when none.
    static QString FilmsColumn(const QString& name);
    // True for the loan columns a search may test.
    static bool IsLoanColumn(const QString& name);

    // The pattern escape character used with every LIKE.
    static constexpr char16_t kLikeEscape = u'!';
    // The most characters a criterion's value holds.
    static constexpr qsizetype kValeurMax = 10000;
    // `value` with the escape character, "%" and "_" escaped for LIKE ... ESCAPE '!'.
    static QString EscapeLike(const QString& value);
    // `value` for LIKE ... ESCAPE '!' as a searched text: "%" and "_" keep their wildcard meaning, only
    // the escape character is escaped.
    static QString KeepWildcards(const QString& value);
    // The accent folding of MySQL searches: é è ê à ù ô ë ü ç (any case) become plain small letters.
    static QString FoldAccents(const QString& value);
    // True when every run of single quotes has an even length.
    static bool IsDoubledForm(const QString& value);
    static bool IsNumber(const QString& value);
    // Why criterion number `index` (from 0) on `column` was refused, as the user reads it.
    static QString CriterionRefusal(int index, const QString& column, const QString& why);

private:
    // False, with `why` for the user, when the criterion cannot become a condition.
    bool AppendCriterion(mrtDBCondition& c, const QString& column, const QString& type, const QString& op,
                         QString v1, QString v2, QString& why) const;
    // The comparison (" = ''" or, `vide` false, " <> ''") that follows a column tested for an empty text.
    QString EmptyTest(bool vide) const;
    // The test that a flag column holds "OUI" in any case, or (`vrai` false) that it does not.
    QString FlagTest(const QString& column, bool vrai) const;

    mrtDBEngine engine_;
    QString prefix_;
};

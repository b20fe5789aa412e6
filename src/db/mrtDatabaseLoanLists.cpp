// The loans window's lists: the current loans and the loan history, each read in one statement.
#include "db/SQLiteNatif.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include <QSqlQuery>
#include <sqlite3.h>

namespace {} // namespace

// A row of a list read, whichever way the engine gave it: a column's ID or its stored text.
class mrtDBLoanListRow {
public:
    virtual ~mrtDBLoanListRow() = default;
    // Columns count from 0 in the order of the SELECT list, on both engines.
    virtual qint64 ID(int column) const = 0;
    virtual QString Text(int column) const = 0;
};

namespace {

// Reads the row the statement stands on, so it is good only until the next step; ReadLoanRows
// builds one for each row.
class LigneSQLite final : public mrtDBLoanListRow {
public:
    explicit LigneSQLite(sqlite3_stmt* st) : st_(st) {}
    qint64 ID(int column) const override { return sqlite3_column_int64(st_, column); }
    QString Text(int column) const override {
        // The text is asked for before its length: this call may convert the value to UTF-8, and
        // sqlite3_column_bytes then counts the converted bytes. An SQL NULL gives a null pointer,
        // hence a null QString.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
        return t ? QString::fromUtf8(t, sqlite3_column_bytes(st_, column)) : QString();
    }

private:
    // Borrowed: never finalized here.
    sqlite3_stmt* st_;
};

class LigneRequete final : public mrtDBLoanListRow {
public:
    using Texte = QString (*)(const QVariant&);
    LigneRequete(const QSqlQuery& q, Texte texte) : q_(q), texte_(texte) {}
    qint64 ID(int column) const override { return q_.value(column).toLongLong(); }
    QString Text(int column) const override { return texte_(q_.value(column)); }

private:
    // A reference, so the query must outlive this row and stay on the same record while it is
    // read.
    const QSqlQuery& q_;
    Texte texte_;
};

} // namespace

// Fills `rows` with everything or nothing: it is emptied first, and again if the read fails
// partway.
bool mrtDatabase::ReadCurrentLoans(const mrtDBSearch& search, QList<mrtDBCurrentLoan>& rows) {
    rows.clear();
    const auto sql = [](const mrtDBSearchCondition& names, const mrtDBCondition& c) -> QString {
        // The order of these columns is what the callback below relies on: ID is 0, Reference 1,
        // TitreVF 2, Emprunteur 3, DateEmprunt 4.
        return QStringLiteral("SELECT ") + names.QualifiedColumn(QStringLiteral("ID")) +
               QStringLiteral(", ") + names.QualifiedColumn(QStringLiteral("Reference")) +
               QStringLiteral(", ") + names.QualifiedColumn(QStringLiteral("TitreVF")) +
               QStringLiteral(", ") + names.QualifiedColumn(QStringLiteral("Emprunteur")) +
               QStringLiteral(", ") + names.QualifiedColumn(QStringLiteral("DateEmprunt")) +
               QStringLiteral(" FROM ") + names.FilmsTable() + names.OpenLoanJoin() + c.where;
    };
    const bool ok = ReadLoanRows(search, sql, [&rows](const mrtDBLoanListRow& r) {
        mrtDBCurrentLoan row{r.ID(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4)};
        // No open loan row: the zero date, as a film read by ReadID has.
        if (row.DateEmprunt.isEmpty())
            row.DateEmprunt = QStringLiteral("0000-00-00");
        rows.append(std::move(row));
        return true;
    });
    if (!ok)
        rows.clear();
    return ok;
}

// Hands rows over one at a time, so those given to `take` before a failure are not called back.
bool mrtDatabase::ReadLoanHistory(const mrtDBSearch& search,
                                  const std::function<bool(const mrtDBLoanHistoryRow&)>& take) {
    const auto sql = [](const mrtDBSearchCondition& names, const mrtDBCondition& c) -> QString {
        const QString alias = names.Quote(QStringLiteral("historique"));
        // Both the films and the loans have an ID column: the alias keeps the loan's apart from
        // the film's.
        const auto loan = [&](const char* column) -> QString {
            return alias + QLatin1Char('.') + names.Quote(QString::fromLatin1(column));
        };
        const QString filmID = names.QualifiedColumn(QStringLiteral("ID"));
        // The inner join gives one row per loan and none for a film never lent. Film 3 with loans
        // 7 and 9, then film 5 with loan 2, come as (3, 7), (3, 9), (5, 2).
        return QStringLiteral("SELECT ") + filmID + QStringLiteral(", ") + loan("ID") + QStringLiteral(", ") +
               names.QualifiedColumn(QStringLiteral("TitreVF")) + QStringLiteral(", ") + loan("Emprunteur") +
               QStringLiteral(", ") + loan("DateEmprunt") + QStringLiteral(", ") + loan("DateRetour") +
               QStringLiteral(" FROM ") + names.FilmsTable() +
               (c.loanMark ? names.OpenLoanJoin() : QString()) + QStringLiteral(" INNER JOIN ") +
               names.LoansTable() + QStringLiteral(" AS ") + alias + QStringLiteral(" ON ") + loan("IDFilm") +
               QStringLiteral(" = ") + filmID + c.where + QStringLiteral(" ORDER BY ") + filmID +
               QStringLiteral(", ") + loan("ID");
    };
    // One row reused for the whole walk: `take` must copy what it wants to keep past its call.
    mrtDBLoanHistoryRow row;
    return ReadLoanRows(search, sql, [&](const mrtDBLoanListRow& r) {
        row.filmID = r.ID(0);
        row.loanID = r.ID(1);
        row.TitreVF = r.Text(2);
        row.Emprunteur = r.Text(3);
        row.DateEmprunt = r.Text(4);
        row.DateRetour = r.Text(5);
        // Without a `take`, the rows are still walked to the end.
        return !take || take(row);
    });
}

// Runs the statement built by `statement` and passes each row to `row` until it returns false.
bool mrtDatabase::ReadLoanRows(
    const mrtDBSearch& search,
    const std::function<QString(const mrtDBSearchCondition& names, const mrtDBCondition& c)>& statement,
    const std::function<bool(const mrtDBLoanListRow&)>& row) {
    ClearError();
    if (!db.isValid()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return false;
    }
    const mrtDBSearchCondition names = Condition();
    const std::optional<mrtDBCondition> c = SearchCondition(names, search);
    if (!c)
        return false;
    // The values bound are those of the condition alone, so `statement` must place `c.where` once
    // and add no placeholder of its own.
    const QString sql = statement(names, *c);
    const QVariantList& values = c->values;
    if (!ReconnectDB())
        return false;
    // Without a native handle, an SQLite database is read through QSqlQuery like the other
    // engines.
    if (sqlite3* h = IsSQLite() ? SQLiteNatif::Handle(db) : nullptr) {
        qint64 code = 0;
        QString message;
        const bool ok = SQLiteNatif::Parcourir(
            h, sql, values, [&row](sqlite3_stmt* st) { return row(LigneSQLite(st)); }, code, message);
        if (!ok)
            SetError(code, message);
        return ok;
    }
    auto q = Exec(sql, values);
    if (!q)
        return false;
    while (q->next())
        if (!row(LigneRequete(*q, &mrtDatabase::StoredText)))
            break;
    // A walk stopped by the callback is a success too, not an error.
    return true;
}

// The loans window's lists: the current loans and the loan history, each read in one statement.
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include <QSqlQuery>

bool mrtDatabase::ReadCurrentLoans(const mrtDBSearch& search, QList<mrtDBCurrentLoan>& rows) {
    ClearError();
    rows.clear();
    if (!db.isValid()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return false;
    }
    const mrtDBSearchCondition names = Condition();
    const std::optional<mrtDBCondition> c = SearchCondition(names, search);
    if (!c)
        return false;
    const QString sql = QStringLiteral("SELECT ") + names.QualifiedColumn(QStringLiteral("ID")) +
                        QStringLiteral(", ") + names.QualifiedColumn(QStringLiteral("Reference")) +
                        QStringLiteral(", ") + names.QualifiedColumn(QStringLiteral("TitreVF")) +
                        QStringLiteral(", ") + names.QualifiedColumn(QStringLiteral("Emprunteur")) +
                        QStringLiteral(", ") + names.QualifiedColumn(QStringLiteral("DateEmprunt")) +
                        QStringLiteral(" FROM ") + names.FilmsTable() + names.OpenLoanJoin() + c->where;
    if (!ReconnectDB())
        return false;
    auto q = Exec(sql, c->values);
    if (!q)
        return false;
    while (q->next()) {
        mrtDBCurrentLoan row;
        row.filmID = q->value(0).toLongLong();
        row.Reference = StoredText(q->value(1));
        row.TitreVF = StoredText(q->value(2));
        row.Emprunteur = StoredText(q->value(3));
        row.DateEmprunt = StoredText(q->value(4));
        // No open loan row: the zero date, as a film read by ReadID has.
        if (row.DateEmprunt.isEmpty())
            row.DateEmprunt = QStringLiteral("0000-00-00");
        rows.append(std::move(row));
    }
    return true;
}

bool mrtDatabase::ReadLoanHistory(const mrtDBSearch& search,
                                  const std::function<bool(const mrtDBLoanHistoryRow&)>& take) {
    ClearError();
    if (!db.isValid()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return false;
    }
    const mrtDBSearchCondition names = Condition();
    const std::optional<mrtDBCondition> c = SearchCondition(names, search);
    if (!c)
        return false;
    const QString alias = names.Quote(QStringLiteral("historique"));
    const auto loan = [&](const char* column) -> QString {
        return alias + QLatin1Char('.') + names.Quote(QString::fromLatin1(column));
    };
    const QString filmID = names.QualifiedColumn(QStringLiteral("ID"));
    const QString sql =
        QStringLiteral("SELECT ") + filmID + QStringLiteral(", ") + loan("ID") + QStringLiteral(", ") +
        names.QualifiedColumn(QStringLiteral("TitreVF")) + QStringLiteral(", ") + loan("Emprunteur") +
        QStringLiteral(", ") + loan("DateEmprunt") + QStringLiteral(", ") + loan("DateRetour") +
        QStringLiteral(" FROM ") + names.FilmsTable() + (c->loanMark ? names.OpenLoanJoin() : QString()) +
        QStringLiteral(" INNER JOIN ") + names.LoansTable() + QStringLiteral(" AS ") + alias +
        QStringLiteral(" ON ") + loan("IDFilm") + QStringLiteral(" = ") + filmID + c->where +
        QStringLiteral(" ORDER BY ") + filmID + QStringLiteral(", ") + loan("ID");
    if (!ReconnectDB())
        return false;
    auto q = Exec(sql, c->values);
    if (!q)
        return false;
    mrtDBLoanHistoryRow row;
    while (q->next()) {
        row.filmID = q->value(0).toLongLong();
        row.loanID = q->value(1).toLongLong();
        row.TitreVF = StoredText(q->value(2));
        row.Emprunteur = StoredText(q->value(3));
        row.DateEmprunt = StoredText(q->value(4));
        row.DateRetour = StoredText(q->value(5));
        if (take && !take(row))
            break;
    }
    return true;
}

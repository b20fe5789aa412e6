// The loans window's lists: the current loans and the loan history, each read in one statement.
#include "db/SQLiteNatif.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include <QSqlQuery>
#include <sqlite3.h>

namespace {

// Runs a read on the SQLite handle itself, without a value object per column (the lists read
// thousands of rows); each row goes to `ligne`, which stops the reading by returning false.
// False, with the engine's code and message, on failure.
bool Parcourir(sqlite3* h, const QString& sql, const QVariantList& values,
               const std::function<bool(sqlite3_stmt*)>& ligne, qint64& code, QString& message) {
    sqlite3_stmt* st = nullptr;
    const QByteArray texte = sql.toUtf8();
    int rc = sqlite3_prepare_v2(h, texte.constData(), static_cast<int>(texte.size()), &st, nullptr);
    int i = 1;
    for (const QVariant& v : values) {
        if (rc != SQLITE_OK)
            break;
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            rc = sqlite3_bind_int64(st, i++, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(st, i++, v.toDouble());
        } else {
            const QByteArray b = v.toString().toUtf8();
            rc = sqlite3_bind_text(st, i++, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
    }
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (!ligne(st)) {
                rc = SQLITE_DONE;
                break;
            }
    }
    if (rc != SQLITE_DONE) {
        code = sqlite3_errcode(h);
        message = QString::fromUtf8(sqlite3_errmsg(h));
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

QString Texte(sqlite3_stmt* st, int colonne) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, colonne));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, colonne)) : QString();
}

} // namespace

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
    const auto ajouter = [&rows](mrtDBCurrentLoan row) {
        // No open loan row: the zero date, as a film read by ReadID has.
        if (row.DateEmprunt.isEmpty())
            row.DateEmprunt = QStringLiteral("0000-00-00");
        rows.append(std::move(row));
    };
    if (sqlite3* h = IsSQLite() ? SQLiteNatif::Handle(db) : nullptr) {
        qint64 code = 0;
        QString message;
        const bool ok = Parcourir(
            h, sql, c->values,
            [&](sqlite3_stmt* st) {
                ajouter(
                    {sqlite3_column_int64(st, 0), Texte(st, 1), Texte(st, 2), Texte(st, 3), Texte(st, 4)});
                return true;
            },
            code, message);
        if (!ok) {
            SetError(code, message);
            rows.clear();
        }
        return ok;
    }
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
        ajouter(std::move(row));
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
    mrtDBLoanHistoryRow row;
    if (sqlite3* h = IsSQLite() ? SQLiteNatif::Handle(db) : nullptr) {
        qint64 code = 0;
        QString message;
        const bool ok = Parcourir(
            h, sql, c->values,
            [&](sqlite3_stmt* st) {
                row.filmID = sqlite3_column_int64(st, 0);
                row.loanID = sqlite3_column_int64(st, 1);
                row.TitreVF = Texte(st, 2);
                row.Emprunteur = Texte(st, 3);
                row.DateEmprunt = Texte(st, 4);
                row.DateRetour = Texte(st, 5);
                return !take || take(row);
            },
            code, message);
        if (!ok)
            SetError(code, message);
        return ok;
    }
    auto q = Exec(sql, c->values);
    if (!q)
        return false;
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

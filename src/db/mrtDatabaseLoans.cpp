// The loans of a film, the borrowers of the collection, renaming a borrower.
#include "db/lsmrtDB.h"
#include "db/mrtDBDisplay.h"
#include "db/mrtDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

const mrtDBBorrowerList& mrtDatabase::ReadAllBorrowID(const QString& id) {
    ClearError();
    dbBorrowerList.clear();
    const std::optional<qint64> filmID = FilmID(id);
    if (!filmID) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return dbBorrowerList;
    }
    if (!ReconnectDB())
        return dbBorrowerList;
    QHash<qint64, mrtDBBorrowerList> parFilm;
    if (ReadLoansWhere(QStringLiteral(" = ?"), {*filmID}, parFilm))
        dbBorrowerList = parFilm.value(*filmID);
    return dbBorrowerList;
}

std::optional<QString> mrtDatabase::ProfileTable(const QString& table, QStringList allowed) const {
    // A table name given by a caller is the profile's prefix followed by one of the table names.
    for (const QString& base : allowed)
        if (table.compare(dbPrefix + base, Qt::CaseInsensitive) == 0)
            return TableSQL(base);
    return std::nullopt;
}

QStringList mrtDatabase::GetBorrowerList(const QString& table) {
    const std::optional<QStringList> names = ValueList(QStringLiteral("Emprunteur"), table);
    return names.value_or(QStringList());
}

std::optional<QStringList> mrtDatabase::ValueList(const QString& column, const QString& table) {
    ClearError();
    const std::optional<QString> films = ProfileTable(table, {QStringLiteral("films")});
    const std::optional<QString> loans = ProfileTable(table, {QStringLiteral("emprunteurs")});
    QString name;
    if (films)
        name = mrtDBSearchCondition::FilmsColumn(column);
    else if (loans && mrtDBSearchCondition::IsLoanColumn(column))
        name = column;
    if (name.isEmpty()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return std::nullopt;
    }
    if (!ReconnectDB())
        return std::nullopt;
    const QString col = ColonneSQL(name);
    const QString source = films ? *films : *loans;
    // MySQL's collation takes "Anne" and "Anné" (or "anne") for one value: each stored one is listed.
    QString sql;
    if (IsSQLite())
        sql = QStringLiteral("SELECT DISTINCT ") + col + QStringLiteral(" FROM ") + source +
              QStringLiteral(" ORDER BY ") + col;
    else
        sql = QStringLiteral("SELECT MIN(") + col + QStringLiteral(") FROM ") + source +
              QStringLiteral(" GROUP BY CAST(") + col + QStringLiteral(" AS BINARY) ORDER BY MIN(") + col +
              u')';
    auto q = Exec(sql, {});
    if (!q)
        return std::nullopt;
    QStringList values;
    while (q->next()) {
        const QString v = StoredText(q->value(0));
        if (!v.isEmpty())
            values << v;
    }
    // In the order a reader expects, accents and case aside, on both engines (SQLite orders by bytes).
    std::stable_sort(values.begin(), values.end(), [](const QString& a, const QString& b) {
        const int r = mrtDBDisplay::CompareFolded(a, b);
        return (r != 0 ? r : a.compare(b, Qt::CaseInsensitive)) < 0;
    });
    return values;
}

qint64 mrtDatabase::RenameBorrower(const QString& oldName, const QString& newName) {
    ClearError();
    if (oldName.isEmpty() || newName.isEmpty()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return 0;
    }
    if (!db.isValid()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return 0;
    }
    const QString col = ColonneSQL(QStringLiteral("Emprunteur"));
    // Same name without regard to case; "%" and "_" in the old name are plain characters. MySQL's collation
    // would also take a name that differs by its accents ("Chloe" for "Chloé").
    const QString where =
        IsSQLite() ? QString(QStringLiteral(" WHERE ") + col + QStringLiteral(" LIKE ? ESCAPE '!'"))
                   : QString(QStringLiteral(" WHERE LOWER(CONVERT(") + col +
                             QStringLiteral(" USING utf8mb4)) COLLATE utf8mb4_bin LIKE LOWER(?) ESCAPE '!'"));
    const QString pattern = mrtDBSearchCondition::EscapeLike(oldName);
    // Counted rather than taken from the update: MySQL counts only the rows whose value changes.
    qint64 loans = 0;
    const bool ok = RunTransaction([&] {
        auto q =
            Exec(QStringLiteral("SELECT COUNT(*) FROM ") + TableSQL(QStringLiteral("emprunteurs")) + where,
                 {pattern});
        if (!q || !q->next())
            return;
        loans = q->value(0).toLongLong();
        if (loans > 0)
            Exec(QStringLiteral("UPDATE ") + TableSQL(QStringLiteral("emprunteurs")) +
                     QStringLiteral(" SET ") + col + QStringLiteral(" = ?") + where,
                 {newName, pattern});
    });
    return ok && errorCode() == 0 ? loans : 0;
}

bool mrtDatabase::ReadLoansWhere(const QString& condition, const QVariantList& values,
                                 QHash<qint64, mrtDBBorrowerList>& byFilm) {
    const QString idCol = ColonneSQL(QStringLiteral("ID"));
    auto q = Exec(QStringLiteral("SELECT ") + idCol + QStringLiteral(", ") +
                      ColonneSQL(QStringLiteral("DateHeureMAJ")) + QStringLiteral(", ") +
                      ColonneSQL(QStringLiteral("Emprunteur")) + QStringLiteral(", ") +
                      ColonneSQL(QStringLiteral("DateEmprunt")) + QStringLiteral(", ") +
                      ColonneSQL(QStringLiteral("DateRetour")) + QStringLiteral(", ") +
                      ColonneSQL(QStringLiteral("IDFilm")) + QStringLiteral(" FROM ") +
                      TableSQL(QStringLiteral("emprunteurs")) + QStringLiteral(" WHERE ") +
                      ColonneSQL(QStringLiteral("IDFilm")) + condition + QStringLiteral(" ORDER BY ") + idCol,
                  values);
    if (!q)
        return false;
    while (q->next()) {
        auto loan = std::make_shared<mrtDBBorrower>();
        loan->DateHeureMAJ = StoredText(q->value(1));
        loan->Emprunteur = StoredText(q->value(2));
        loan->DateEmprunt = StoredText(q->value(3));
        loan->DateRetour = StoredText(q->value(4));
        loan->IDFilm = q->value(5).toString();
        byFilm[q->value(5).toLongLong()].insert(q->value(0).toLongLong(), loan);
    }
    // A row that cannot be read ends the walk too: the loans after it are not all there.
    if (q->lastError().isValid() && q->lastError().type() != QSqlError::NoError) {
        SetError(q->lastError());
        return false;
    }
    return true;
}

// Running searches: filling the film list, selecting IDs and counting.
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

mrtDBSearchCondition mrtDatabase::Condition() const {
    return mrtDBSearchCondition(IsSQLite() ? mrtDBEngine::SQLite : mrtDBEngine::MySQL, dbPrefix);
}

std::optional<mrtDBCondition> mrtDatabase::SearchCondition(const mrtDBSearchCondition& names,
                                                           const mrtDBSearch& search) {
    mrtDBCondition c = names.Build(search);
    if (c.refused == 0)
        return c;
    // A criterion that cannot be turned into SQL makes the search fail; nothing is run.
    SetError(-1, lsmrtDB::kUnknownParameter());
    Alerter(lsmrtDB::kUnknownParameter());
    return std::nullopt;
}

bool mrtDatabase::SelectAndFillList(mrtFilmListData& list, const QStringList& columns,
                                    const mrtDBSearch* search, const QString& quickText,
                                    const QString& quickColumn, const mrtDisplaySettings& settings) {
    dbID.clear();
    ClearError();
    list.columns = columns;
    list.settings = settings;
    list.rows.clear();
    if (!db.isValid()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return false;
    }

    const mrtDBSearchCondition names = Condition();
    const QString films = names.FilmsTable() + QLatin1Char('.');
    QStringList select{
        films + ColonneSQL(QStringLiteral("ID")), films + ColonneSQL(QStringLiteral("TitreVF")),
        films + ColonneSQL(QStringLiteral("Sortie")), films + ColonneSQL(QStringLiteral("PretEnCours")),
        films + ColonneSQL(QStringLiteral("FilmVu"))};
    // Position in the result of each list column's value: -1 none, 0 the ID.
    QList<int> source(columns.size(), -1);
    bool needsLoan = false;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString& name = columns[i];
        if (name.isEmpty() || columns.indexOf(name) != i) // a name given twice fills its first column only
            continue;
        if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) {
            source[i] = 0;
            continue;
        }
        const QString qualified = names.QualifiedColumn(name);
        if (qualified.isEmpty() || name.contains(QLatin1Char('.')))
            continue;
        needsLoan |= mrtDBSearchCondition::IsLoanColumn(name);
        source[i] = static_cast<int>(select.size());
        select << qualified;
    }

    mrtDBCondition condition;
    if (search) {
        const std::optional<mrtDBCondition> built = SearchCondition(names, *search);
        if (!built)
            return false;
        condition = *built;
        names.AppendQuickSearch(condition, quickText, quickColumn);
        needsLoan |= condition.loanMark;
    }
    const QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ") + names.FilmsTable() +
                        (needsLoan ? names.OpenLoanJoin() : QString()) + condition.where;
    if (!ReconnectDB())
        return false;
    auto q = Exec(sql, condition.values);
    if (!q)
        return false;

    const qsizetype n = columns.size();
    while (q->next()) {
        mrtFilmListRow row;
        const QString id = q->value(0).toString();
        row.id = id.toLongLong();
        row.sortKey = mrtDBDisplay::SortKey(StoredText(q->value(1)), settings);
        row.status = mrtFilmStatusOf(q->value(2).toString(), q->value(3).toString(), q->value(4).toString());
        row.values.resize(n);
        for (qsizetype i = 0; i < n; ++i) {
            const int from = source[i];
            if (from == 0)
                row.values[i] = id;
            else if (from > 0)
                row.values[i] = StoredText(q->value(from));
        }
        dbID.append(row.id);
        list.rows.push_back(std::move(row));
    }
    return true;
}

std::optional<QString> mrtDatabase::SelectionSQL(const QString& what, const mrtDBSearch* search,
                                                 QVariantList& values) {
    const mrtDBSearchCondition names = Condition();
    if (!search)
        return QStringLiteral("SELECT ") + what + QStringLiteral(" FROM ") + names.FilmsTable();
    const std::optional<mrtDBCondition> c = SearchCondition(names, *search);
    if (!c)
        return std::nullopt;
    values = c->values;
    return QStringLiteral("SELECT ") + what + QStringLiteral(" FROM ") + names.FilmsTable() +
           (c->loanMark ? names.OpenLoanJoin() : QString()) + c->where;
}

bool mrtDatabase::SelectID(const mrtDBSearch* search) {
    if (!db.isValid())
        return false;
    dbID.clear();
    ClearError();
    QVariantList values;
    const std::optional<QString> sql = SelectionSQL(
        Condition().FilmsTable() + QLatin1Char('.') + ColonneSQL(QStringLiteral("ID")), search, values);
    if (!sql || !ReconnectDB())
        return false;
    auto q = Exec(*sql, values);
    if (!q)
        return false;
    while (q->next())
        dbID.append(q->value(0).toLongLong());
    return true;
}

qint64 mrtDatabase::CountSelection(const mrtDBSearch* search) {
    ClearError();
    if (!db.isValid()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return -1;
    }
    QVariantList values;
    const std::optional<QString> sql = SelectionSQL(QStringLiteral("COUNT(*)"), search, values);
    if (!sql || !ReconnectDB())
        return -1;
    auto q = Exec(*sql, values);
    if (!q)
        return -1;
    if (!q->next()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return -1;
    }
    return q->value(0).toLongLong();
}

// Running searches: filling the film list, selecting IDs and counting.
#include "db/SQLiteNatif.h"
#include "db/lsDBErreurs.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <sqlite3.h>

namespace {

// "SELECT <what> FROM <films>", joined to each film's open loan when `withLoan`.
QString SelectFrom(const mrtDBSearchCondition& names, const QString& what, bool withLoan) {
    return QStringLiteral("SELECT ") + what + QStringLiteral(" FROM ") + names.FilmsTable() +
           (withLoan ? names.OpenLoanJoin() : QString());
}

// The ID and the text of the second column of each row, read on the SQLite handle itself (no value
// object per column: a collection holds tens of thousands of films). False with the engine's code and
// message on failure.
bool LireIDEtTexte(sqlite3* h, const QString& sql, const QVariantList& values,
                   QList<std::pair<qint64, QString>>& lignes, qint64& code, QString& message) {
    // Rows already added when a read fails stay in `lignes`; the callers clear the list
    // themselves.
    return SQLiteNatif::Parcourir(
        h, sql, values,
        [&lignes](sqlite3_stmt* st) {
            // The text is asked for before its length, so that sqlite3_column_bytes counts the
            // bytes of the UTF-8 form. SQLite may reuse this memory at the next row, hence the
            // copy into a QString. An SQL NULL gives a null pointer and becomes a null string.
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            lignes.append({sqlite3_column_int64(st, 0),
                           t ? QString::fromUtf8(t, sqlite3_column_bytes(st, 1)) : QString()});
            return true;
        },
        code, message);
}

} // namespace

mrtDBSearchCondition mrtDatabase::Condition() const {
    return mrtDBSearchCondition(IsSQLite() ? mrtDBEngine::SQLite : mrtDBEngine::MySQL, dbPrefix);
}

// The condition is built in full and thrown away. Unlike SearchCondition, a refusal here sets no
// error and alerts nobody, so this can be called just to find out whether a search could run.
bool mrtDatabase::PeutLancer(const mrtDBSearch& search) const {
    return Condition().Build(search).refused == 0;
}

// An empty result means that the error is already set and the user alerted, so callers only have
// to return their own failure value.
std::optional<mrtDBCondition> mrtDatabase::SearchCondition(const mrtDBSearchCondition& names,
                                                           const mrtDBSearch& search) {
    mrtDBCondition c = names.Build(search);
    if (c.refused == 0)
        return c;
    // A criterion that cannot be turned into SQL makes the search fail; nothing is run. The message says
    // which search and which criterion, and why.
    QString message = lsmrtDB::kUnknownParameter();
    // The message grows by one line for each thing known: a search without a name whose refusal
    // has a text gives two lines, a named one gives three.
    if (!search.name.isEmpty())
        message += u'\n' + lsDBErreurs::kRechercheNonLancee().arg(search.name);
    if (!c.refusal.isEmpty())
        message += u'\n' + c.refusal;
    SetError(-1, message);
    Alerter(message);
    return std::nullopt;
}

// Both the filling of the list and ListedAmong get their condition here, so that they agree on
// which films are in the view. Without a search the condition is empty and the quick text is not
// applied; a refused search gives no condition at all.
std::optional<mrtDBCondition> mrtDatabase::FillingCondition(const mrtDBSearchCondition& names,
                                                            const mrtDBSearch* search,
                                                            const QString& quickText,
                                                            const QString& quickColumn) {
    if (!search)
        return mrtDBCondition();
    std::optional<mrtDBCondition> condition = SearchCondition(names, *search);
    if (condition)
        names.AppendQuickSearch(*condition, quickText, quickColumn);
    return condition;
}

// Columns and settings are set and the old rows dropped before the connection is checked, so a
// filling that fails at this point still leaves an empty list with the right columns.
bool mrtDatabase::CommencerListe(mrtFilmListData& list, const QStringList& columns,
                                 const mrtDisplaySettings& settings) {
    ClearError();
    list.columns = columns;
    list.settings = settings;
    list.rows.clear();
    if (!db.isValid()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return false;
    }
    return true;
}

bool mrtDatabase::SelectAndFillList(mrtFilmListData& list, const QStringList& columns,
                                    const mrtDBSearch* search, const QString& quickText,
                                    const QString& quickColumn, const mrtDisplaySettings& settings) {
    // Cleared before anything can fail, so that the IDs of an earlier filling are not taken for
    // those of this one.
    dbID.clear();
    if (!CommencerListe(list, columns, settings))
        return false;

    const mrtDBSearchCondition names = Condition();
    QList<int> source;
    bool needsLoan = false;
    const QString select = ListSelect(names, columns, source, needsLoan);

    const std::optional<mrtDBCondition> condition = FillingCondition(names, search, quickText, quickColumn);
    if (!condition)
        return false;
    // The join is needed as soon as either a shown column or the condition uses the loan; without
    // it the statement would name a table that is not in its FROM.
    needsLoan |= condition->loanMark;
    if (!ReconnectDB())
        return false;
    return FetchListRows(SelectFrom(names, select, needsLoan) + condition->where, condition->values, source,
                         settings, list);
}

// Builds the column list of the SELECT and, in `source`, where each list column finds its value in
// a result row. For the columns "", "TitreVF", "DateHeureMAJ", "titrevf", `source` becomes -1, 1,
// 5, 1: the title is among the five fixed columns, the stamp is the first one added after them,
// and the last repeats the second. `needsLoan` is only ever raised here, so the caller must start
// it at false.
QString mrtDatabase::ListSelect(const mrtDBSearchCondition& names, const QStringList& columns,
                                QList<int>& source, bool& needsLoan) const {
    // The result starts with these columns, in this order (see FetchListRows).
    static const QStringList kFixed{QStringLiteral("ID"), QStringLiteral("TitreVF"), QStringLiteral("Sortie"),
                                    QStringLiteral("PretEnCours"), QStringLiteral("FilmVu")};
    QStringList select;
    for (const QString& c : kFixed)
        select << names.QualifiedColumn(c);
    // Position in the result of each list column's value: -1 none, 0 the ID.
    source = QList<int>(columns.size(), -1);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString& name = columns[i];
        if (name.isEmpty())
            continue;
        // A field named again shows the value read for its first column.
        const auto first = std::find_if(columns.cbegin(), columns.cbegin() + i, [&name](const QString& c) {
            return c.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (first != columns.cbegin() + i) {
            // Only columns before this one are searched, so the position copied is already
            // settled. It may be -1, when the first column of that name has no value either.
            source[i] = source[first - columns.cbegin()];
            continue;
        }
        if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) {
            source[i] = 0;
            continue;
        }
        // Columns that the statement reads anyway are not read twice.
        const int known = kFixed.indexOf(mrtDBSearchCondition::FilmsColumn(name));
        // Position 0, the ID, was dealt with just above, and -1 means that the column is not among
        // the fixed ones.
        if (known > 0) {
            source[i] = known;
            continue;
        }
        const QString qualified = names.QualifiedColumn(name);
        // A name with no qualified form, or with a dot in it, never reaches the SQL text; its
        // source stays -1.
        if (qualified.isEmpty() || name.contains(QLatin1Char('.')))
            continue;
        const bool pret = mrtDBSearchCondition::IsLoanColumn(name);
        needsLoan |= pret;
        // The size before the append is the position that the column is about to take.
        source[i] = static_cast<int>(select.size());
        // Adding 0E0 makes the engine compute in floating point. The loan's columns are left out
        // of this, and the parentheses keep the sum a single item of the list.
        const QString film = mrtDBSearchCondition::FilmsColumn(name);
        // A price as the film's own reading takes it (ColonneLue).
        select << (!pret && ColonneLue(film) != ColonneSQL(film)
                       ? u'(' + qualified + QStringLiteral(" + 0E0)")
                       : qualified);
    }
    return select.join(QStringLiteral(", "));
}

// Reads the rows of the given films only, without any search. The rows do not follow the order of
// `ids`, a repeated ID gives one row, and an ID not found in the table gives none. An empty `ids`
// succeeds with an empty list, once the connection is there.
bool mrtDatabase::ReadListRows(const QList<qint64>& ids, const QStringList& columns,
                               const mrtDisplaySettings& settings, mrtFilmListData& list) {
    if (!CommencerListe(list, columns, settings))
        return false;
    const mrtDBSearchCondition names = Condition();
    QList<int> source;
    bool needsLoan = false;
    const QString select = ListSelect(names, columns, source, needsLoan);
    const QString head = SelectFrom(names, select, needsLoan) + QStringLiteral(" WHERE ") +
                         names.QualifiedColumn(QStringLiteral("ID"));
    if (!ReconnectDB())
        return false;
    // The kept IDs of the last filling stay as they are.
    const QList<qint64> kept = dbID;
    bool ok = true;
    // The sorted list without duplicates serves three purposes: its ends give the range, the
    // binary search depends on its order, and no ID can fall into two chunks and bring its film
    // twice.
    QList<qint64> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // The range then spans at most twice as many IDs as were asked for. With 10, 11, 13 and 15 the
    // gap is 5, below 8, so one BETWEEN is used; with 10 and 500 it is 490, not below 4, and the
    // IDs are listed one by one.
    if (!sorted.isEmpty() && sorted.last() - sorted.first() < 2 * sorted.size()) {
        // Mostly contiguous IDs (a large selection): one range, the others left out here.
        mrtFilmListData part;
        ok = FetchListRows(head + QStringLiteral(" BETWEEN ? AND ?"),
                           {QVariant(sorted.first()), QVariant(sorted.last())}, source, settings, part);
        // Rows read only because they lie between two wanted IDs are dropped here.
        list.TakeRows(part, [&sorted](const mrtFilmListRow& r) {
            return std::binary_search(sorted.cbegin(), sorted.cend(), r.id);
        });
    } else {
        constexpr qsizetype kChunk = 500; // well below every engine's limit of bound values
        // The loop stops at the first chunk that fails. 1203 IDs make chunks of 500, 500 and 203.
        for (qsizetype from = 0; ok && from < sorted.size(); from += kChunk) {
            const qsizetype n = std::min(kChunk, sorted.size() - from);
            QVariantList values;
            values.reserve(n);
            for (qsizetype i = 0; i < n; ++i)
                values << QVariant(sorted[from + i]);
            QString marks = QStringLiteral("?");
            // `n` is at least 1 inside the loop, so the repeat count is never negative; 3 IDs give
            // "?,?,?".
            marks += QStringLiteral(",?").repeated(n - 1);
            mrtFilmListData part;
            ok = FetchListRows(head + QStringLiteral(" IN (") + marks + QLatin1Char(')'), values, source,
                               settings, part);
            list.TakeRows(part);
        }
    }
    // Put back after a failure too, since the reads above go through the same code as a filling.
    dbID = kept;
    // All or nothing: the rows of chunks that succeeded before the failure are not kept.
    if (!ok)
        list.rows.clear();
    return ok;
}

// Shared by the selections and the count, which differ only in `what`. `values` is written only
// when there is a search, so callers pass an empty list. No result means that SearchCondition has
// already reported the refusal.
std::optional<QString> mrtDatabase::SelectionSQL(const QString& what, const mrtDBSearch* search,
                                                 QVariantList& values) {
    const mrtDBSearchCondition names = Condition();
    if (!search)
        return SelectFrom(names, what, false);
    const std::optional<mrtDBCondition> c = SearchCondition(names, *search);
    if (!c)
        return std::nullopt;
    values = c->values;
    return SelectFrom(names, what, c->loanMark) + c->where;
}

bool mrtDatabase::SelectID(const mrtDBSearch* search) {
    if (!db.isValid())
        return false;
    dbID.clear();
    ClearError();
    QVariantList values;
    const std::optional<QString> sql =
        SelectionSQL(Condition().QualifiedColumn(QStringLiteral("ID")), search, values);
    if (!sql || !ReconnectDB())
        return false;
    // With MySQL, or when no native handle is obtained, the selection goes through the Qt query
    // further down.
    if (sqlite3* h = IsSQLite() ? SQLiteNatif::Handle(db) : nullptr) {
        qint64 code = 0;
        QString message;
        const bool ok = SQLiteNatif::Parcourir(
            h, *sql, values,
            [this](sqlite3_stmt* st) {
                dbID.append(sqlite3_column_int64(st, 0));
                return true;
            },
            code, message);
        if (ok)
            return true;
        // The IDs added before the error are dropped, so that a partial selection is not taken for
        // a whole one.
        dbID.clear();
        SetError(code, message);
        return false;
    }
    auto q = Exec(*sql, values);
    if (!q)
        return false;
    while (q->next())
        dbID.append(q->value(0).toLongLong());
    return true;
}

// Works like SelectID, but hands the IDs to the caller with each film's DateHeureMAJ as text and
// leaves dbID alone.
bool mrtDatabase::SelectIDStamps(const mrtDBSearch* search, QList<std::pair<qint64, QString>>& films) {
    films.clear();
    ClearError();
    if (!db.isValid()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return false;
    }
    QVariantList values;
    const mrtDBSearchCondition names = Condition();
    const std::optional<QString> sql = SelectionSQL(names.QualifiedColumn(QStringLiteral("ID")) + u',' +
                                                        names.QualifiedColumn(QStringLiteral("DateHeureMAJ")),
                                                    search, values);
    if (!sql || !ReconnectDB())
        return false;
    if (sqlite3* h = IsSQLite() ? SQLiteNatif::Handle(db) : nullptr) {
        qint64 code = 0;
        QString message;
        if (LireIDEtTexte(h, *sql, values, films, code, message))
            return true;
        films.clear();
        SetError(code, message);
        return false;
    }
    auto q = Exec(*sql, values);
    if (!q)
        return false;
    // Here the stamp comes as a QVariant, which StoredText turns into text; the native path above
    // reads the text directly.
    while (q->next())
        films.append({q->value(0).toLongLong(), StoredText(q->value(1))});
    return true;
}

// Tells which of the given films the list would show under this search and quick text, without
// filling it.
bool mrtDatabase::ListedAmong(const QList<qint64>& ids, const mrtDBSearch* search, const QString& quickText,
                              const QString& quickColumn, QSet<qint64>& listed) {
    listed.clear();
    ClearError();
    if (!db.isValid()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return false;
    }
    // Nothing asked for, nothing listed: returning here also spares the code below an empty IN
    // list and a repeat count of -1.
    if (ids.isEmpty())
        return true;
    const mrtDBSearchCondition names = Condition();
    const std::optional<mrtDBCondition> filling = FillingCondition(names, search, quickText, quickColumn);
    if (!filling)
        return false;
    const mrtDBCondition& condition = *filling;
    const QString id = names.QualifiedColumn(QStringLiteral("ID"));
    const QString head = SelectFrom(names, id, condition.loanMark) + condition.where;
    if (!ReconnectDB())
        return false;
    // Runs one statement and keeps the films that `garder` accepts; both branches below use it.
    const auto lire = [this, &listed](const QString& sql, const QVariantList& values,
                                      const std::function<bool(qint64)>& garder) {
        auto q = Exec(sql, values);
        if (!q)
            return false;
        while (q->next())
            if (const qint64 film = q->value(0).toLongLong(); garder(film))
                listed.insert(film);
        return true;
    };
    constexpr qsizetype kChunk = 500; // well below every engine's limit of bound values
    bool ok = true;
    // Above 500 films the IDs are not bound at all, so the limit on bound values does not matter,
    // at the price of reading every ID of the view.
    if (ids.size() > kChunk) {
        // Many films (a whole selection): the view's IDs in one read, kept when asked for.
        const QSet<qint64> demandes(ids.cbegin(), ids.cend());
        ok = lire(head, condition.values, [&demandes](qint64 film) { return demandes.contains(film); });
    } else {
        // The film IDs come after the condition's values because their marks come after the
        // condition in the text; binding goes by position.
        QVariantList values = condition.values;
        for (const qint64 film : ids)
            values << QVariant(film);
        QString marks = QStringLiteral("?");
        marks += QStringLiteral(",?").repeated(ids.size() - 1);
        // An empty condition has no WHERE yet, so the IN list must open one. Otherwise AND has to
        // bear on the whole condition: an OR left outside parentheses in it would let in films
        // that were not asked for.
        ok = lire(head + (condition.where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                      id + QStringLiteral(" IN (") + marks + QLatin1Char(')'),
                  values, [](qint64) { return true; });
    }
    if (!ok)
        listed.clear();
    return ok;
}

// -1 stands for failure, so that 0 remains a true count of no film.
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
    // COUNT(*) gives one row even when no film matches, so a missing row is treated as a failure.
    if (!q->next()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return -1;
    }
    return q->value(0).toLongLong();
}

// Jobs over many films: only the columns a job changes are written, each film by as few statements
// as it needs, with statements that a batch prepares once.
#include "db/FilmRow.h"
#include "db/SchemaSQL.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Column names are put into the SQL as text, not bound as values, so the callers below refuse a
// name that fails this test before it reaches a statement.
bool IsFilmsColumn(const QString& name) {
    return FilmRow::Columns().contains(name);
}

// These two columns are stored in the row of emprunteurs and not in the film's row, which is why
// WriteFilmColumns splits its list with this test.
bool IsLoanColumn(const QString& name) {
    return name == QLatin1String("Emprunteur") || name == QLatin1String("DateEmprunt");
}

// A null value converts to an empty string and so reads as false.
bool ReadsOui(const QVariant& v) {
    return v.toString().compare(QLatin1String("OUI"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The texts come back in the order of `columns`, whatever order the table has. An unknown name, a
// missing film and a failed read all give nullopt, and the error state tells them apart.
std::optional<QStringList> mrtDatabase::ReadFilmTexts(qint64 id, const QStringList& columns) {
    ClearError();
    QStringList names;
    for (const QString& c : columns) {
        if (!IsFilmsColumn(c)) {
            SetError(-1, lsmrtDB::kUnknownParameter());
            return std::nullopt;
        }
        // One expression is added for each name, in step, so that value(i) below belongs to
        // columns[i].
        names << ColonneLue(c);
    }
    if (!inBatch && !ReconnectDB())
        return std::nullopt;
    auto q = Exec(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                      TableSQL(QStringLiteral("films")) + QStringLiteral(" WHERE ") +
                      ColonneSQL(QStringLiteral("ID")) + QStringLiteral(" = ?"),
                  {id});
    if (!q)
        return std::nullopt;
    // next() returns false both for a failed read and for an empty result; only lastError()
    // separates the two.
    if (!q->next()) {
        if (q->lastError().isValid())
            SetError(q->lastError());
        else
            SetFilmAbsent(id);
        return std::nullopt;
    }
    QStringList texts;
    for (int i = 0; i < columns.size(); ++i)
        texts << StoredText(PrixLu(q->value(i)));
    return texts;
}

// Written also covers a film that already held these values. Kept means that the film was left
// alone because it is out or already lent, and Missing that no film has this id. `values` runs
// parallel to `columns`.
mrtDatabase::FilmWrite mrtDatabase::WriteFilmColumns(qint64 id, const QStringList& columns,
                                                     const QVariantList& values, bool unlessOut) {
    // Taken once, so that the film row and a new loan row carry the same time.
    const QString stamp = FilmRow::Stamp();
    ClearError();
    if (columns.size() != values.size() || !db.isValid()) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return FilmWrite::Failed;
    }
    if (!TextesTiennent([&](qsizetype i) {
            // The index i counts through FilmRow::Columns(), not through the caller's list, so the
            // position is looked up by name. A column that is not being written counts as an empty
            // text.
            const qsizetype k = columns.indexOf(FilmRow::Columns().at(i));
            return k < 0 ? QString() : values.at(k).toString();
        }))
        return FilmWrite::Failed;
    const QString idCol = ColonneSQL(QStringLiteral("ID"));
    const QString films = TableSQL(QStringLiteral("films"));
    const QString loans = TableSQL(QStringLiteral("emprunteurs"));
    const QString filmCol = ColonneSQL(QStringLiteral("IDFilm"));

    // The statements for these columns, built once for the films of a batch.
    ColumnsWrite& w = columnsWrites[columns.join(u'\x1f') + (unlessOut ? u'1' : u'0')];
    // An empty text marks an entry that the lookup has just created. A refused list fills its text
    // too, so its entry stays cached with valid false and the next call with the same list is
    // refused without building it again.
    if (w.filmSQL.isEmpty()) {
        w.sets = ColonneSQL(QStringLiteral("DateHeureMAJ")) + QStringLiteral(" = ?");
        w.valid = true;
        for (const QString& c : columns) {
            w.loan << IsLoanColumn(c);
            // The stamp already opens the SET list, so a caller naming DateHeureMAJ is refused;
            // the column would otherwise be assigned twice.
            if (!w.loan.last() && (!IsFilmsColumn(c) || c == QLatin1String("DateHeureMAJ")))
                w.valid = false;
            else if (!w.loan.last())
                w.sets += QStringLiteral(", ") + ColonneSQL(c) + QStringLiteral(" = ?");
        }
        w.filmSQL = QStringLiteral("UPDATE ") + films + QStringLiteral(" SET ") + w.sets +
                    QStringLiteral(" WHERE ") + idCol + QStringLiteral(" = ?");
        // The take-out's test: a film counts as out unless its flag reads NON.
        if (unlessOut)
            w.filmSQL += QStringLiteral(" AND UPPER(") + ColonneSQL(QStringLiteral("Sortie")) +
                         QStringLiteral(") = ?");
    }
    if (!w.valid) {
        SetError(-1, lsmrtDB::kUnknownParameter());
        return FilmWrite::Failed;
    }
    // Copies, so the lambdas below do not depend on the cached entry staying in place.
    const QString sets = w.sets;
    const QString filmSQL = w.filmSQL;
    // The values must follow the order of the question marks: stamp, film columns, id, then NON
    // for unlessOut. With the columns Sortie and Emprunteur, the film gets stamp, Sortie and id,
    // while the borrower goes to the loan values.
    QVariantList filmValues{stamp};
    QStringList loanColumns;
    QVariantList loanValues;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString& c = columns[i];
        if (w.loan[i]) {
            loanColumns << c;
            loanValues << (c == QLatin1String("Emprunteur") ? QVariant(values[i].toString())
                                                            : QVariant(TextValue(c, values[i].toString())));
        } else {
            filmValues << FilmValue(c, values[i], stamp);
        }
    }
    filmValues << id;
    if (unlessOut)
        filmValues << QStringLiteral("NON");

    FilmWrite result = FilmWrite::Failed;
    // The film row. No row changed: no such film, a film out, or (MySQL) the same values again.
    const auto writeFilm = [&] {
        auto q = Exec(filmSQL, filmValues);
        if (!q)
            return;
        if (q->numRowsAffected() > 0) {
            result = FilmWrite::Written;
            return;
        }
        // An update that changed nothing does not say why, so the film is read again by its id
        // alone, without the test on Sortie.
        auto found =
            Exec(QStringLiteral("SELECT ") + ColonneSQL(QStringLiteral("Sortie")) + QStringLiteral(" FROM ") +
                     films + QStringLiteral(" WHERE ") + idCol + QStringLiteral(" = ?"),
                 {id});
        if (!found)
            return;
        if (!found->next()) {
            if (found->lastError().isValid()) {
                SetError(found->lastError());
            } else {
                SetFilmAbsent(id);
                result = FilmWrite::Missing;
            }
            return;
        }
        // The row exists. With unlessOut, a flag such as OUI explains the unchanged row and gives
        // Kept; with NON the test had passed, so the values were already there.
        result =
            unlessOut && StoredText(found->value(0)).compare(QLatin1String("NON"), Qt::CaseInsensitive) != 0
                ? FilmWrite::Kept
                : FilmWrite::Written;
    };

    if (loanColumns.isEmpty()) {
        const bool batch = inBatch;
        RunOneStatement([&] {
            // Reset at the start of the lambda, so that a second run could not inherit the outcome
            // of a first.
            result = FilmWrite::Failed;
            writeFilm();
        });
        if (!batch)
            ForgetStatements();
        // SetFilmAbsent leaves an error as well, so Missing is exempted here; any other outcome
        // gives way to a recorded error.
        return dbErrorCode != 0 && result != FilmWrite::Missing ? FilmWrite::Failed : result;
    }

    // A loan: its row first, then the film's, so that a cut never leaves the flag without a loan row.
    const bool ok = RunTransaction([&] {
        result = FilmWrite::Failed;
        const QString alias = ColonneSQL(QStringLiteral("e"));
        // One read gives both flags and the highest id among the film's open loans. MAX over no
        // rows is NULL, which is how "no open loan" is recognised below.
        auto q = Exec(QStringLiteral("SELECT f.") + ColonneSQL(QStringLiteral("PretEnCours")) +
                          QStringLiteral(", f.") + ColonneSQL(QStringLiteral("Sortie")) +
                          QStringLiteral(", (SELECT MAX(") + alias + QStringLiteral(".") + idCol +
                          QStringLiteral(") FROM ") + loans + QStringLiteral(" AS ") + alias +
                          QStringLiteral(" WHERE ") + alias + QStringLiteral(".") + filmCol +
                          QStringLiteral(" = f.") + idCol + QStringLiteral(" AND ") +
                          Condition().OpenLoanTest(alias) + QStringLiteral(") FROM ") + films +
                          QStringLiteral(" AS f WHERE f.") + idCol + QStringLiteral(" = ?"),
                      {id});
        if (!q)
            return;
        if (!q->next()) {
            if (q->lastError().isValid()) {
                SetError(q->lastError());
            } else {
                SetFilmAbsent(id);
                result = FilmWrite::Missing;
            }
            return;
        }
        // Sortie is tested here, before the loan row is inserted; testing it in the UPDATE would
        // come too late.
        if (unlessOut && StoredText(q->value(1)).compare(QLatin1String("NON"), Qt::CaseInsensitive) != 0) {
            result = FilmWrite::Kept;
            return;
        }
        // A film flagged lent with an open loan keeps it: a lend never writes over another one's loan.
        if (ReadsOui(q->value(0)) && !q->value(2).isNull()) {
            result = FilmWrite::Kept;
            return;
        }
        // The values read have served, so the query is released before the writes begin.
        q.reset();
        const qsizetype at = loanColumns.indexOf(QLatin1String("Emprunteur"));
        const QString borrower = at < 0 ? QString() : loanValues[at].toString();
        // Without a borrower, as when DateEmprunt comes alone or the name is empty, no loan row is
        // made and only the film row is written.
        if (!borrower.isEmpty()) {
            const qsizetype date = loanColumns.indexOf(QLatin1String("DateEmprunt"));
            if (!Insert(QStringLiteral("emprunteurs"),
                        {QStringLiteral("IDFilm"), QStringLiteral("DateHeureMAJ"),
                         QStringLiteral("Emprunteur"), QStringLiteral("DateEmprunt")},
                        {id, stamp, borrower,
                         date < 0 ? TextValue(QStringLiteral("DateEmprunt"), QString()) : loanValues[date]}))
                return;
        }
        // This UPDATE has no test on Sortie, so the trailing NON must go: {stamp, OUI, id, NON} is
        // cut to its first three values.
        if (Exec(QStringLiteral("UPDATE ") + films + QStringLiteral(" SET ") + sets +
                     QStringLiteral(" WHERE ") + idCol + QStringLiteral(" = ?"),
                 filmValues.mid(0, filmValues.size() - (unlessOut ? 1 : 0))))
            result = FilmWrite::Written;
    });
    if (!inBatch)
        ForgetStatements();
    // These two outcomes are answered before `ok` is looked at, so a missing film is not reported
    // as a plain failure.
    if (result == FilmWrite::Missing || result == FilmWrite::Kept)
        return result;
    // `result` is set before the transaction has ended, so `ok` decides whether the film counts as
    // written.
    return ok ? FilmWrite::Written : FilmWrite::Failed;
}

// The list returned has one message per id, at the same index, and an empty one means that no
// failure was recorded for that film.
QStringList mrtDatabase::DeleteIDs(const QList<qint64>& ids) {
    QStringList messages(ids.size());
    // A failure is never told by an empty message.
    const auto failure = [this] {
        return dbErrorMessage.isEmpty() ? lsmrtDB::kUnknownParameter() : dbErrorMessage;
    };
    // The last film's failure is the one left for errorCode, as a caller asks why.
    qint64 lastCode = 0;
    QString lastMessage;
    // A lock fails that film and every one after it alone: each would wait for the lock in turn.
    bool locked = false;
    const auto lockedFrom = [&](qsizetype from) {
        lastCode = dbErrorCode;
        lastMessage = failure();
        // With five ids and a lock met at index 2, the messages 2, 3 and 4 are filled, and those
        // before keep what they had.
        for (qsizetype i = from; i < ids.size(); ++i)
            messages[i] = lastMessage;
        locked = true;
    };
    const auto oneByOne = [&](qsizetype from, qsizetype count) {
        for (qsizetype i = from; i < from + count; ++i) {
            DeleteID(QString::number(ids[i]));
            if (dbErrorCode == 0)
                continue;
            if (BaseVerrouillee()) {
                lockedFrom(i);
                return;
            }
            messages[i] = failure();
            lastCode = dbErrorCode;
            lastMessage = messages[i];
        }
    };
    const auto told = [&] {
        // A film deleted after a failed one leaves no error behind, so the last failure is put
        // back from the saved code and message.
        ClearError();
        if (lastCode != 0)
            SetError(lastCode, lastMessage);
        return messages;
    };
    if (!inBatch) {
        oneByOne(0, ids.size());
        return told();
    }
    // Statements of a fixed size, prepared once: a short group repeats its first film.
    constexpr qsizetype kGroup = 100;
    const QString marks = QStringList(kGroup, QStringLiteral("?")).join(QStringLiteral(", "));
    const QString in = QStringLiteral(" IN (") + marks + u')';
    const QString idCol = ColonneSQL(QStringLiteral("ID"));
    const QString filmCol = ColonneSQL(QStringLiteral("IDFilm"));
    for (qsizetype from = 0; from < ids.size(); from += kGroup) {
        // With 250 ids, the third group starts at 200 and counts 50: its values are those 50 ids,
        // then ids[200] fifty more times. A repeated id in an IN list matches nothing more.
        const qsizetype count = std::min(kGroup, ids.size() - from);
        QVariantList values;
        values.reserve(kGroup);
        for (qsizetype i = 0; i < kGroup; ++i)
            values << ids[from + (i < count ? i : 0)];
        ClearError();
        // The order of DeleteID: the films, then their posters, then their loans.
        const bool ok = RunSavepoint([&] {
            if (!Exec(QStringLiteral("DELETE FROM ") + TableSQL(QStringLiteral("films")) +
                          QStringLiteral(" WHERE ") + idCol + in,
                      values))
                return;
            if (!Exec(QStringLiteral("DELETE FROM ") + TableSQL(QStringLiteral("affiches")) +
                          QStringLiteral(" WHERE ") + filmCol + in,
                      values))
                return;
            Exec(QStringLiteral("DELETE FROM ") + TableSQL(QStringLiteral("emprunteurs")) +
                     QStringLiteral(" WHERE ") + filmCol + in,
                 values);
        });
        if (ok)
            continue;
        // Tested before any retry, since deleting the films one by one makes sense only while the
        // batch still stands.
        if (batchBroken || transactionLost) {
            // The batch is lost: none of its films will be kept.
            const QString message = failure();
            for (qsizetype i = from; i < ids.size(); ++i)
                messages[i] = message;
            // Returned without told(), which would replace the error of the lost batch with an
            // earlier failure or with none.
            return messages;
        }
        if (BaseVerrouillee()) {
            lockedFrom(from);
            return told();
        }
        // The group was undone: each film alone, so that only the failing ones are left.
        oneByOne(from, count);
        // lockedFrom has already filled the messages to the end of the list, later groups
        // included, so no further group is tried.
        if (locked)
            return told();
    }
    return told();
}

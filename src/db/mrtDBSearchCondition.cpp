/*
 * Turns a search into the WHERE text of a statement and the values for its "?" marks. Build hands
 * each criterion in use to AppendCriterion, joins the accepted ones with AND or OR, and counts the
 * refused ones, keeping the first reason; AppendQuickSearch can then add one more test. Column
 * names come from the two tables here and typed values are bound, so the text of a criterion never
 * enters the statement. The values must stay in the order of their marks. The engine decides
 * quoting, accent folding and some comparisons. When loanMark is set, the statement needs
 * OpenLoanJoin, whose alias the loan columns use.
 */
#include "db/mrtDBSearchCondition.h"

#include "db/SqlOutils.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDBRecord.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Text makes a Numerique criterion convert the column before comparing it.
enum class Storage { Text, Number };

struct Column {
    const char* name;
    Storage storage;
};

// Columns of the films table, in table order.
constexpr Column kFilmColumns[] = {
    {"ID", Storage::Number},
    {"DateHeureMAJ", Storage::Text},
    {"TitreVF", Storage::Text},
    {"TitreVO", Storage::Text},
    {"Genre", Storage::Text},
    {"Pays", Storage::Text},
    {"Annee", Storage::Text},
    {"Duree", Storage::Number},
    {"Note", Storage::Number},
    {"Synopsis", Storage::Text},
    {"Acteurs", Storage::Text},
    {"Realisateurs", Storage::Text},
    {"Commentaires", Storage::Text},
    {"Support", Storage::Text},
    {"NombreSupport", Storage::Number},
    {"Edition", Storage::Text},
    {"Zone", Storage::Text},
    {"Langues", Storage::Text},
    {"SousTitres", Storage::Text},
    {"Audio", Storage::Text},
    {"Bonus", Storage::Text},
    {"EntreeType", Storage::Text},
    {"EntreeSource", Storage::Text},
    {"EntreeDate", Storage::Text},
    {"EntreePrix", Storage::Number},
    {"Sortie", Storage::Text},
    {"SortieType", Storage::Text},
    {"SortieDestinataire", Storage::Text},
    {"SortieDate", Storage::Text},
    {"SortiePrix", Storage::Number},
    {"PretEnCours", Storage::Text},
    {"FilmVu", Storage::Text},
    {"Reference", Storage::Text},
    {"BAChemin", Storage::Text},
    {"BAType", Storage::Text},
    {"MediaChemin", Storage::Text},
    {"MediaType", Storage::Text},
};

// Columns of the loans table that a search tests on the film's open loan.
constexpr Column kLoanColumns[] = {
    {"Emprunteur", Storage::Text},
    {"DateEmprunt", Storage::Text},
    {"DateRetour", Storage::Text},
    {"IDFilm", Storage::Number},
};

// Case is ignored, and callers put the entry's own spelling into the statement, not the name they
// were given.
const Column* Find(const QString& name, const Column* begin, const Column* end) {
    for (const Column* c = begin; c != end; ++c)
        if (name.compare(QLatin1String(c->name), Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

// Read as UTF-8 because the operator names hold accents, as in "Est égal à".
bool Is(const QString& a, const char* b) {
    return a.compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// Expects the doubled form, which IsDoubledForm checks beforehand: "L''été" becomes "L'été".
QString Undouble(QString value) {
    value.replace(QStringLiteral("''"), QStringLiteral("'"));
    return value;
}

// The text has already passed IsNumber. A whole number is bound as an integer and keeps all its
// digits; "7.5", or a number too long for 64 bits, is bound as a double.
QVariant NumberValue(const QString& text) {
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    return text.toDouble();
}

// The field's label, for a known column; empty for another name.
QString Label(const QString& column) {
    const Column* c = Find(column, std::begin(kFilmColumns), std::end(kFilmColumns));
    if (!c)
        c = Find(column, std::begin(kLoanColumns), std::end(kLoanColumns));
    // A known column may still have no label, as IDFilm, and then gives the empty text too.
    return c ? mrtDBRecord::GetDBLabel(QString::fromLatin1(c->name)) : QString();
}

// Why the values of a Numerique criterion are refused, `between` for a range.
QString NumberRefusal(const QString& v1, const QString& v2, bool between) {
    // Called once a value is known to be wrong, so if v1 is a number the one to report is v2.
    // Missing values are told first, as an empty text would make a poor "not a number" message.
    if (between && (v1.isEmpty() || v2.isEmpty()))
        return lsDBErreurs::kBorneManquante();
    if (v1.isEmpty())
        return lsDBErreurs::kNombreManquant();
    return lsDBErreurs::kPasUnNombre().arg(mrtDBSearchCondition::IsNumber(v1) ? v2 : v1);
}

} // namespace

mrtDBSearchCondition::mrtDBSearchCondition(mrtDBEngine engine, const QString& prefix)
    : engine_(engine), prefix_(prefix) {}

QString mrtDBSearchCondition::Quote(const QString& identifier) const {
    return SqlOutils::Identifiant(identifier, engine_ == mrtDBEngine::MySQL);
}

QString mrtDBSearchCondition::FilmsTable() const {
    return Quote(prefix_ + QStringLiteral("films"));
}
QString mrtDBSearchCondition::LoansTable() const {
    return Quote(prefix_ + QStringLiteral("emprunteurs"));
}
QString mrtDBSearchCondition::LoanAlias() const {
    return Quote(QStringLiteral("pret"));
}

// The brackets of the SQLite form are needed because callers put the test behind an AND, which
// binds tighter than OR.
QString mrtDBSearchCondition::OpenLoanTest(const QString& alias) const {
    const QString col = alias + QLatin1Char('.') + Quote(QStringLiteral("DateRetour"));
    if (engine_ == mrtDBEngine::MySQL)
        return col + QStringLiteral(" = '0000-00-00'");
    // A row another program wrote may leave the date NULL, which SQLite's table allows.
    return QStringLiteral("(") + col + QStringLiteral(" = '0000-00-00' OR ") + col +
           QStringLiteral(" = '' OR ") + col + QStringLiteral(" IS NULL)");
}

// The outer join keeps films that are not lent, with NULL in their loan columns: MAX over no row
// is NULL, which equals no ID. With two open loans, 4 and 9, only 9 is joined, so the film is not
// listed twice. The inner alias must differ from the outer one, as both name the same table.
QString mrtDBSearchCondition::OpenLoanJoin() const {
    const QString inner = Quote(QStringLiteral("pret_ouvert"));
    return QStringLiteral(" LEFT OUTER JOIN ") + LoansTable() + QStringLiteral(" AS ") + LoanAlias() +
           QStringLiteral(" ON ") + LoanAlias() + QStringLiteral(".") + Quote(QStringLiteral("ID")) +
           QStringLiteral(" = (SELECT MAX(") + inner + QStringLiteral(".") + Quote(QStringLiteral("ID")) +
           QStringLiteral(") FROM ") + LoansTable() + QStringLiteral(" AS ") + inner +
           QStringLiteral(" WHERE ") + inner + QStringLiteral(".") + Quote(QStringLiteral("IDFilm")) +
           QStringLiteral(" = ") + FilmsTable() + QStringLiteral(".") + Quote(QStringLiteral("ID")) +
           QStringLiteral(" AND ") + OpenLoanTest(inner) + QStringLiteral(")");
}

QString mrtDBSearchCondition::FilmsColumn(const QString& name) {
    const Column* c = Find(name, std::begin(kFilmColumns), std::end(kFilmColumns));
    return c ? QString::fromLatin1(c->name) : QString();
}

bool mrtDBSearchCondition::IsLoanColumn(const QString& name) {
    return Find(name, std::begin(kLoanColumns), std::end(kLoanColumns)) != nullptr;
}

// An empty result means an unknown column, and AppendCriterion refuses the criterion on it. A loan
// column is named by the alias of OpenLoanJoin and can't be used without that join.
QString mrtDBSearchCondition::QualifiedColumn(const QString& name) const {
    // The film ID may come qualified by the films table ("<prefix>films.ID").
    const QString qualifiedId = prefix_ + QStringLiteral("films.ID");
    if (name.compare(qualifiedId, Qt::CaseInsensitive) == 0)
        return FilmsTable() + QLatin1Char('.') + Quote(QStringLiteral("ID"));
    if (const Column* c = Find(name, std::begin(kFilmColumns), std::end(kFilmColumns)))
        return FilmsTable() + QLatin1Char('.') + Quote(QString::fromLatin1(c->name));
    if (const Column* c = Find(name, std::begin(kLoanColumns), std::end(kLoanColumns)))
        return LoanAlias() + QLatin1Char('.') + Quote(QString::fromLatin1(c->name));
    return {};
}

// Makes a value match literally: the wildcards and the escape character itself each get the escape
// character in front. kLikeEscape has to be the character named in the ESCAPE clauses below.
QString mrtDBSearchCondition::EscapeLike(const QString& value) {
    QString out;
    out.reserve(value.size() + 4);
    for (const QChar ch : value) {
        if (ch == QChar(kLikeEscape) || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            out += QChar(kLikeEscape);
        out += ch;
    }
    return out;
}

// Only the escape character is doubled, so "%" and "_" typed by the user still work as wildcards.
QString mrtDBSearchCondition::KeepWildcards(const QString& value) {
    QString out = value;
    out.replace(QChar(kLikeEscape), QString(2, QChar(kLikeEscape)));
    return out;
}

// Only the searched value is folded, not the column, so a match on accented text rests on the
// column's collation. Capitals are folded to small letters: "ÉTÉ" gives "eTe".
QString mrtDBSearchCondition::FoldAccents(const QString& value) {
    static const std::pair<char16_t, char16_t> pairs[] = {
        {u'é', u'e'}, {u'è', u'e'}, {u'ê', u'e'}, {u'à', u'a'}, {u'ù', u'u'},
        {u'ô', u'o'}, {u'ë', u'e'}, {u'ü', u'u'}, {u'ç', u'c'},
    };
    QString out = value;
    for (const auto& [accented, plain] : pairs)
        out.replace(QChar(accented), QChar(plain), Qt::CaseInsensitive);
    return out;
}

// Each run of quotes must have an even length: "L''été" passes with a run of 2, "L'été" fails with
// a run of 1. An empty value passes.
bool mrtDBSearchCondition::IsDoubledForm(const QString& value) {
    qsizetype run = 0;
    for (const QChar ch : value) {
        if (ch == QLatin1Char('\'')) {
            ++run;
        } else {
            if (run % 2)
                return false;
            run = 0;
        }
    }
    // A run that reaches the end of the text has not been tested in the loop.
    return run % 2 == 0;
}

// The decimal point must be "." with digits on both sides: "-3" and "7.5" pass; "7,5", ".5", "+3",
// "1e3" and the empty text don't.
bool mrtDBSearchCondition::IsNumber(const QString& value) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return number.match(value).hasMatch();
}

// The index counts from 0 and the message from 1. Without a label, for an unknown column among
// others, the criterion is named by its number alone.
QString mrtDBSearchCondition::CriterionRefusal(int index, const QString& column, const QString& why) {
    const QString number = QString::number(index + 1);
    const QString label = Label(column);
    const QString criterion = label.isEmpty() ? lsDBErreurs::kCritere().arg(number)
                                              : lsDBErreurs::kCritereChamp().arg(number, label);
    // Both texts are put in by one arg call, so a "%1" inside a value quoted in `why` is not taken
    // for a place to fill.
    return lsDBErreurs::kRefusCritere().arg(criterion, why);
}

// The caller must look at `refused` before it uses `where`: a refused criterion is simply left
// out, which changes what the search finds, and with none accepted the text is " WHERE (  )",
// which no engine takes.
mrtDBCondition mrtDBSearchCondition::Build(const mrtDBSearch& search) const {
    mrtDBCondition c;
    QString join = search.logicalOperator.trimmed();
    // Any other joining word, the empty one included, counts as AND.
    if (!Is(join, "AND") && !Is(join, "OR"))
        join = QStringLiteral("AND");
    join = join.toUpper();

    QStringList parts;
    const int count = search.CriteriaInUse();
    // With numberOfItem at 8, CriteriaInUse gives 6 and the search counts as refused, since two
    // criteria can't be read. A negative count gives 0 and is refused as empty.
    if (search.numberOfItem > count || count == 0) {
        ++c.refused; // counted criteria without a slot, or nothing to test
        c.refusal = count == 0
                        ? lsDBErreurs::kAucunCritere()
                        : lsDBErreurs::kTropDeCriteres().arg(search.numberOfItem).arg(mrtDBSearch::kSlots);
    }
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const QString& column = search.item[k];
        // Every loan column is qualified by the open loan's alias: the statement must join it.
        if (IsLoanColumn(column))
            c.loanMark = true;
        // A search that tests Sortie itself decides about films taken out. The default test added
        // at the end would leave "Sortie" with "Est vrai" without any result.
        if (Is(column, "Sortie"))
            c.outMark = true;
        // Each criterion is built apart, so that a refused one leaves neither text nor values
        // behind in the whole.
        mrtDBCondition one;
        QString why;
        if (AppendCriterion(one, column, search.itemType[k], search.itemOperator[k], search.firstValue[k],
                            search.secondValue[k], why)) {
            parts << one.where;
            c.values << one.values;
        } else {
            ++c.refused;
            // Only the first reason is kept. If the count was already refused above, that reason
            // stays and refusedCriterion is not set here.
            if (c.refusal.isEmpty()) {
                c.refusal = CriterionRefusal(i, column, why);
                c.refusedCriterion = i;
            }
        }
    }
    // The brackets keep an OR search whole: without them, a test added behind with AND would bind
    // to the last criterion only.
    c.where = QStringLiteral(" WHERE ( ") + parts.join(QLatin1Char(' ') + join + QLatin1Char(' ')) +
              QStringLiteral(" )");
    if (!c.outMark && !search.includeOut) {
        c.where += QStringLiteral(" AND ") +
                   FlagTest(FilmsTable() + QLatin1Char('.') + Quote(QStringLiteral("Sortie")), false);
    }
    return c;
}

// Expects an empty `c`, and on false fills `why`. The column and the quotes are checked before the
// type and the operator, so the first of several faults is the one reported.
bool mrtDBSearchCondition::AppendCriterion(mrtDBCondition& c, const QString& column, const QString& type,
                                           const QString& op, QString v1, QString v2, QString& why) const {
    const QString col = QualifiedColumn(column);
    if (col.isEmpty()) {
        why = column.isEmpty() ? lsDBErreurs::kAucunChamp() : lsDBErreurs::kChampInconnu().arg(column);
        return false;
    }
    // Must come before the undoubling, after which a lone quote can't be told from a doubled one.
    if (!IsDoubledForm(v1) || !IsDoubledForm(v2)) {
        why = lsDBErreurs::kApostropheSeule().arg(IsDoubledForm(v1) ? v2 : v1);
        return false;
    }
    // Returns false so that each branch can fill `why` and leave in one statement.
    const auto unknownOperator = [&] {
        why = lsDBErreurs::kOperateurInconnu().arg(op);
        return false;
    };
    v1 = Undouble(v1);
    v2 = Undouble(v2);
    // SQLite refuses a LIKE pattern past 50,000 bytes: a value this long, escaped, stays under it.
    if (const qsizetype n = std::max(v1.size(), v2.size()); n > kValeurMax) {
        why = lsDBErreurs::kValeurTropLongue().arg(n).arg(kValeurMax);
        return false;
    }
    const QString like = QStringLiteral(" LIKE ? ESCAPE '!'");
    const QString notLike = QStringLiteral(" NOT LIKE ? ESCAPE '!'");

    // A type that is neither this one, "Numerique" nor "Date" ends in the flag tests, so an
    // unknown type with "Contient" is refused for its operator.
    if (Is(type, "Texte")) {
        if (engine_ == mrtDBEngine::MySQL)
            v1 = FoldAccents(v1);
        // Wildcards in the value work with every operator that uses it, "Est égal à" included:
        // "Al_en" finds both "Alien" and "Allen".
        const QString e = KeepWildcards(v1);
        if (Is(op, "Contient")) {
            c.where = col + like;
            c.values << QString(QLatin1Char('%') + e + QLatin1Char('%'));
        } else if (Is(op, "Ne contient pas")) {
            // No value (a film not lent has no borrower) contains nothing, as it is empty for "Est vide".
            c.where = QStringLiteral("(") + col + QStringLiteral(" IS NULL OR ") + col + notLike +
                      QStringLiteral(")");
            c.values << QString(QLatin1Char('%') + e + QLatin1Char('%'));
        } else if (Is(op, "Commence par")) {
            c.where = col + like;
            c.values << QString(e + QLatin1Char('%'));
        } else if (Is(op, "Fini par")) {
            c.where = col + like;
            c.values << QString(QLatin1Char('%') + e);
        } else if (Is(op, "Est égal à")) {
            // LIKE without an added "%" must match the whole value, yet on SQLite it still ignores
            // the case of ASCII letters, which "=" would not by default.
            c.where = col + like;
            c.values << e;
        } else if (Is(op, "Est vide")) {
            c.where = QStringLiteral("(") + col + QStringLiteral(" IS NULL OR ") + col + EmptyTest(true) +
                      QStringLiteral(" )");
        } else if (Is(op, "N'est pas vide")) {
            c.where = QStringLiteral("(") + col + QStringLiteral(" IS NOT NULL AND ") + col +
                      EmptyTest(false) + QStringLiteral(" )");
        } else {
            return unknownOperator();
        }
        return true;
    }

    if (Is(type, "Numerique")) {
        // Found out first because a range has no entry among the signs below, and must not pass
        // for an unknown operator.
        const bool between = Is(op, "Est entre");
        // Numbers kept as text (Annee) compare as numbers on both engines.
        const Column* known = Find(column, std::begin(kFilmColumns), std::end(kFilmColumns));
        if (!known)
            known = Find(column, std::begin(kLoanColumns), std::end(kLoanColumns));
        // Besides converting, the changed expression marks a number kept as text: the test for a
        // missing value compares it with `col`.
        const QString expr = (known && known->storage == Storage::Text)
                                 ? QStringLiteral("(") + col + QStringLiteral(" + 0)")
                                 : col;
        QString sign;
        // The two ordering operators keep their bound: "Est plus grand que" with 7 also finds 7.
        if (Is(op, "Est égal à"))
            sign = QStringLiteral(" = ?");
        else if (Is(op, "Est différent de"))
            sign = QStringLiteral(" <> ?");
        else if (Is(op, "Est plus grand que"))
            sign = QStringLiteral(" >= ?");
        else if (Is(op, "Est plus petit que"))
            sign = QStringLiteral(" <= ?");
        else if (!between)
            return unknownOperator();
        // The second value is looked at for a range only; other operators ignore whatever its slot
        // holds.
        if (!IsNumber(v1) || (between && !IsNumber(v2))) {
            why = NumberRefusal(v1, v2, between);
            return false;
        }
        // The bounds are not put in order: from 10 to 5 finds nothing.
        if (between) {
            c.where =
                QStringLiteral("( ") + expr + QStringLiteral(" >= ? AND ") + expr + QStringLiteral(" <= ? )");
            c.values << NumberValue(v1) << NumberValue(v2);
        } else {
            c.where = expr + sign;
            c.values << NumberValue(v1);
        }
        // A number kept as text that is empty or blank (a film whose year is not known) has no value to
        // compare, where the engines would take it for 0; it is different from any number, 0 included.
        // So is a text that another program left in a number column of an SQLite file ("", "1h30"), which
        // SQLite would order after every number, and a NULL another program left in either; the ID is the
        // row's number and never a text.
        QString sansValeur;
        if (expr != col)
            sansValeur = QStringLiteral("COALESCE(TRIM(") + col + QStringLiteral("), '') = ''");
        else if (engine_ == mrtDBEngine::SQLite &&
                 !col.endsWith(QLatin1Char('.') + Quote(QStringLiteral("ID"))))
            sansValeur = QStringLiteral("typeof(") + col + QStringLiteral(") IN ('text', 'null')");
        // NOT binds looser than "=" and IN, so it negates the whole missing-value test. A film
        // without a year is thus left out of "Est plus petit que" 1950, though '' + 0 gives 0, and
        // is found by "Est différent de" 1950.
        if (!sansValeur.isEmpty())
            c.where = Is(op, "Est différent de")
                          ? QStringLiteral("( ") + sansValeur + QStringLiteral(" OR ") + c.where +
                                QStringLiteral(" )")
                          : QStringLiteral("( NOT ") + sansValeur + QStringLiteral(" AND ") + c.where +
                                QStringLiteral(" )");
        return true;
    }

    if (Is(type, "Date")) {
        // Dates are compared as year, month and day, an order in which text sorts as time does.
        // Any time in the value is dropped, as the tests add the end of the day themselves.
        v1 = v1.left(10);
        v2 = v2.left(10);
        const QString endOfDay = QStringLiteral(" 23:59:59");
        if (Is(op, "Est égal à")) {
            // For "2024-03-05" the range runs to "2024-03-05 23:59:59", so it finds both a plain
            // date and a DateHeureMAJ of that day.
            c.where =
                QStringLiteral("( ") + col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" <= ? )");
            c.values << v1 << QString(v1 + endOfDay);
        } else if (Is(op, "Est différent de")) {
            c.where =
                QStringLiteral("( ") + col + QStringLiteral(" > ? OR ") + col + QStringLiteral(" < ? )");
            // The end of the day comes first here, since the first mark belongs to the ">" test;
            // swapped, the day itself would match.
            c.values << QString(v1 + endOfDay) << v1;
        } else if (Is(op, "Est plus grand que")) {
            c.where = col + QStringLiteral(" >= ?");
            c.values << v1;
        } else if (Is(op, "Est plus petit que")) {
            // The empty date "0000-00-00" (and "0-00-00", an empty text) lies before every date: a film
            // without the date is not before one.
            c.where = QStringLiteral("( ") + col + QStringLiteral(" >= '0001-01-01' AND ") + col +
                      QStringLiteral(" <= ? )");
            c.values << QString(v1 + endOfDay);
        } else if (Is(op, "Est entre")) {
            // The fixed lower bound still counts when the first value is empty or "0000-00-00",
            // which would otherwise let in films without a date.
            c.where = QStringLiteral("( ") + col + QStringLiteral(" >= '0001-01-01' AND ") + col +
                      QStringLiteral(" >= ? AND ") + col + QStringLiteral(" <= ? )");
            c.values << v1 << QString(v2 + endOfDay);
        } else {
            return unknownOperator();
        }
        return true;
    }

    // Any other type is a flag stored as "OUI" or "NON".
    if (Is(op, "Est vrai"))
        c.where = FlagTest(col, true);
    else if (Is(op, "Est faux"))
        c.where = FlagTest(col, false);
    else
        return unknownOperator();
    return true;
}

QString mrtDBSearchCondition::EmptyTest(bool vide) const {
    // A pattern without wildcards matches the whole value: on SQLite, the same rows as a plain comparison
    // for less work a row. MySQL's "=" would also ignore trailing spaces, so LIKE stays there.
    if (engine_ == mrtDBEngine::SQLite)
        return vide ? QStringLiteral(" = ''") : QStringLiteral(" <> ''");
    return vide ? QStringLiteral(" LIKE ''") : QStringLiteral(" NOT LIKE ''");
}

// Whatever is not "OUI", NULL included, counts as false, so each film answers to exactly one of
// the two tests. SQLite's IS NOT is true for NULL, while NOT LIKE gives NULL and needs the IS NULL
// beside it.
QString mrtDBSearchCondition::FlagTest(const QString& column, bool vrai) const {
    // SQLite compares without a pattern: the same rows as its LIKE, which folds ASCII letters only, as
    // NOCASE does, for less work a row. On MySQL the column's collation decides, so LIKE stays.
    if (engine_ == mrtDBEngine::SQLite)
        return column + (vrai ? QStringLiteral(" = 'OUI' COLLATE NOCASE")
                              : QStringLiteral(" IS NOT 'OUI' COLLATE NOCASE"));
    if (vrai)
        return column + QStringLiteral(" LIKE 'OUI'");
    // Bracketed because Build puts the test behind an AND.
    return QStringLiteral("(") + column + QStringLiteral(" IS NULL OR ") + column +
           QStringLiteral(" NOT LIKE 'OUI')");
}

// To be called after Build, as it continues that text with an AND and adds its value behind the
// others. An empty text, or a column outside the films table, leaves the condition as it is. The
// text is taken as typed, without doubled quotes.
void mrtDBSearchCondition::AppendQuickSearch(mrtDBCondition& condition, const QString& text,
                                             const QString& column) const {
    if (text.isEmpty())
        return;
    const QString name = FilmsColumn(column);
    if (name.isEmpty())
        return;
    const QString value = engine_ == mrtDBEngine::MySQL ? FoldAccents(text) : text;
    condition.where += QStringLiteral(" AND ") + FilmsTable() + QLatin1Char('.') + Quote(name) +
                       QStringLiteral(" LIKE ? ESCAPE '!'");
    // The value is looked for anywhere in the column, and wildcards typed in it work as they do in
    // a criterion.
    condition.values << QString(QLatin1Char('%') + KeepWildcards(value) + QLatin1Char('%'));
}

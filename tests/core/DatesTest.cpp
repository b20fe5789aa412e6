/*
 * Table-driven checks of the date functions in Commun: validation of typed dates, conversion
 * between the stored form (year-month-day, optionally with a time) and three display formats, and
 * parsing of stored moments. Each table row holds the inputs and the expected result, and a scoped
 * trace names the row when it fails. "No date" runs through the tables as a valid value: it is
 * stored as zeros and displayed as an empty string.
 */
#include "core/CommunDates.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

const QString JMA = QStringLiteral("JJ/MM/AAAA");
const QString MJA = QStringLiteral("MM/JJ/AAAA");
const QString AMJ = QStringLiteral("AAAA-MM-JJ");
// Stands for a format the functions do not support: validation then accepts an empty entry but no
// actual date, and conversion yields the "no date" value.
const QString AUTRE = QStringLiteral("DD.MM.YYYY");

struct CasControle {
    QString format;
    QString texte;
    bool attendu;
};

// Shared by the ConversionDate and ConversionDateHeure tables.
struct CasConversion {
    QString direction;
    QString format;
    QString valeur;
    QString attendu;
};

} // namespace

TEST(ControleDate, AcceptsNoDateEntriesAndRealDatesOnly) {
    // The rows fix these rules: years run from 1950 to 2100 and need four digits, separators and
    // field order must match the format, and days are checked against the month and leap years.
    // Zero dates pass whatever layout they are written in, so "0000-00-00" is accepted under a
    // slash format. Leading zeros are optional, as in "2024-3-5".
    const CasControle cas[] = {
        {JMA, {}, true},
        {AUTRE, {}, true},
        {MJA, QStringLiteral("00/00/0000"), true},
        {JMA, QStringLiteral("0000-00-00"), true},
        {AMJ, QStringLiteral("0000-00-00 00:00:00"), true},
        {JMA, QStringLiteral("31/04/2024"), false},
        {JMA, QStringLiteral("30/04/2024"), true},
        {JMA, QStringLiteral("31/06/2024"), false},
        {JMA, QStringLiteral("31/09/2024"), false},
        {JMA, QStringLiteral("31/11/2024"), false},
        {JMA, QStringLiteral("31/12/2024"), true},
        {JMA, QStringLiteral("29/02/2023"), false},
        {JMA, QStringLiteral("29/02/2024"), true},
        {JMA, QStringLiteral("28/02/2100"), true},
        {JMA, QStringLiteral("29/02/2100"), false}, // not a leap year: divisible by 100, not by 400
        {JMA, QStringLiteral("29/02/2000"), true},  // divisible by 400
        {JMA, QStringLiteral("30/02/2024"), false},
        {JMA, QStringLiteral("31/12/1949"), false},
        {JMA, QStringLiteral("01/01/1950"), true},
        {JMA, QStringLiteral("31/12/2100"), true},
        {JMA, QStringLiteral("01/01/2101"), false},
        {JMA, QStringLiteral("01/01/24"), false},
        {JMA, QStringLiteral("05-03-2024"), false},
        {JMA, QStringLiteral("00/03/2024"), false},
        {JMA, QStringLiteral("32/03/2024"), false},
        {JMA, QStringLiteral("05/00/2024"), false},
        {MJA, QStringLiteral("13/01/2024"), false},
        {MJA, QStringLiteral("02/29/2024"), true},
        {MJA, QStringLiteral("29/02/2024"), false},
        {AMJ, QStringLiteral("2024-3-5"), true},
        {AMJ, QStringLiteral("2024-02-30"), false},
        {AMJ, QStringLiteral("05/03/2024"), false},
        {AUTRE, QStringLiteral("05/03/2024"), false},
        {QStringLiteral("jj/mm/aaaa"), QStringLiteral("05/03/2024"), true}, // names ignore case
        {JMA, QStringLiteral("abc"), false},
        {JMA, QStringLiteral("5/3/99999999999999999999999"), false}, // huge fields do not overflow
    };
    for (const CasControle& c : cas) {
        // The explicit QString matters if string concatenation is configured to use
        // QStringBuilder, whose result has no toStdString.
        SCOPED_TRACE(QString(c.format + u' ' + c.texte).toStdString());
        // The text comes before the format here, the reverse of the order in the table rows.
        EXPECT_EQ(Commun::ControleDate(c.texte, c.format), c.attendu);
    }
}

TEST(ConversionDate, ConvertsBetweenStoredAndDisplayedForms) {
    using Commun::SQL2UI;
    using Commun::UI2SQL;
    // Towards storage, a valid date is zero-padded and given a midnight time, while an empty, zero
    // or invalid one becomes "0000-00-00" with no time. Towards display, the time is dropped and a
    // zero date becomes empty. The direction ignores case, and an unknown one such as "anything"
    // acts as UI2SQL. In the last row "2024" fills the year but leaves day and month empty, so
    // only the two separators precede it.
    const CasConversion cas[] = {
        {UI2SQL, JMA, QStringLiteral("5/3/2024"), QStringLiteral("2024-03-05 00:00:00")},
        {UI2SQL, MJA, QStringLiteral("03/05/2024"), QStringLiteral("2024-03-05 00:00:00")},
        {UI2SQL, AMJ, QStringLiteral("2024-3-5"), QStringLiteral("2024-03-05 00:00:00")},
        {UI2SQL, JMA, QStringLiteral("29/02/2024"), QStringLiteral("2024-02-29 00:00:00")},
        {UI2SQL, JMA, {}, QStringLiteral("0000-00-00")},
        {UI2SQL, JMA, QStringLiteral("00/00/0000"), QStringLiteral("0000-00-00")},
        {UI2SQL, JMA, QStringLiteral("31/04/2024"), QStringLiteral("0000-00-00")},
        {UI2SQL, JMA, QStringLiteral("29/02/2100"), QStringLiteral("0000-00-00")},
        {UI2SQL, AUTRE, QStringLiteral("05/03/2024"), QStringLiteral("0000-00-00")},
        {QStringLiteral("anything"), JMA, QStringLiteral("5/3/2024"), QStringLiteral("2024-03-05 00:00:00")},
        {SQL2UI, JMA, QStringLiteral("2024-03-05"), QStringLiteral("05/03/2024")},
        {SQL2UI, MJA, QStringLiteral("2024-03-05"), QStringLiteral("03/05/2024")},
        {SQL2UI, AMJ, QStringLiteral("2024-03-05 00:00:00"), QStringLiteral("2024-03-05")},
        {SQL2UI, JMA, QStringLiteral("2024-03-05 00:00:00"), QStringLiteral("05/03/2024")},
        {SQL2UI, JMA, QStringLiteral("0000-00-00"), {}},
        {SQL2UI, MJA, QStringLiteral("0-00-00"), {}},
        {SQL2UI, AMJ, {}, {}},
        {SQL2UI, JMA, QStringLiteral("0000-00-00 00:00:00"), {}},
        {SQL2UI, AUTRE, QStringLiteral("2024-03-05"), {}},
        {QStringLiteral("sql2ui"), JMA, QStringLiteral("2024-03-05"), QStringLiteral("05/03/2024")},
        {SQL2UI, JMA, QStringLiteral("2024"), QStringLiteral("//2024")}, // copied by position, unchecked
    };
    for (const CasConversion& c : cas) {
        SCOPED_TRACE(QString(c.direction + u' ' + c.format + u' ' + c.valeur).toStdString());
        // Value, direction and format are all strings, so swapping them still compiles; note that
        // the table rows use another order.
        EXPECT_EQ(Commun::ConversionDate(c.valeur, c.direction, c.format), c.attendu);
    }
}

// The day, 31, cannot be a month, so a day and month swapped on the way back would be rejected and
// not pass unnoticed. With the month-first format the displayed text is "12/31/1999". The stored
// form returns with a midnight time added.
TEST(ConversionDate, DisplayedDateComesBackToTheSameStoredDate) {
    for (const QString& format : {JMA, MJA, AMJ}) {
        SCOPED_TRACE(format.toStdString());
        const QString affiche = Commun::ConversionDate(QStringLiteral("1999-12-31"), Commun::SQL2UI, format);
        EXPECT_EQ(Commun::ConversionDate(affiche, Commun::UI2SQL, format),
                  QStringLiteral("1999-12-31 00:00:00"));
    }
}

TEST(ConversionDateHeure, ShowsTheDateAndTheTime) {
    // The time follows the converted date after one space. A value without a time gives the date
    // alone, with no trailing space, and a zero date gives an empty string even though a time is
    // present.
    const CasConversion cas[] = {
        {Commun::SQL2UI, JMA, QStringLiteral("2024-03-05 14:05:09"), QStringLiteral("05/03/2024 14:05:09")},
        {Commun::SQL2UI, MJA, QStringLiteral("2024-03-05 14:05:09"), QStringLiteral("03/05/2024 14:05:09")},
        {Commun::SQL2UI, JMA, QStringLiteral("2024-03-05"), QStringLiteral("05/03/2024")},
        {Commun::SQL2UI, JMA, {}, {}},
        {Commun::SQL2UI, JMA, QStringLiteral("0000-00-00 00:00:00"), {}},
        {Commun::SQL2UI, AUTRE, QStringLiteral("2024-03-05 14:05:09"), {}},
    };
    for (const CasConversion& c : cas) {
        SCOPED_TRACE(c.valeur.toStdString());
        EXPECT_EQ(Commun::ConversionDateHeure(c.valeur, c.direction, c.format), c.attendu);
    }
}

// Surrounding spaces are tolerated, but the date and time must both be present, separated by a
// space and real: a "T" separator, 30 February or hour 25 gives an invalid QDateTime, written {}
// in the table. QDateTime equality compares instants, so the expected values state UTC explicitly
// to stay independent of the machine's time zone.
TEST(MomentStocke, ReadsTheStoredFormOnly) {
    const struct {
        const char* texte;
        QDateTime attendu;
    } cas[] = {
        {"2024-03-05 14:05:09", QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9), QTimeZone::utc())},
        {" 2024-03-05 14:05:09 ", QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9), QTimeZone::utc())},
        {"2024-03-05", {}},
        {"0000-00-00 00:00:00", {}},
        {"2024-02-30 10:00:00", {}},
        {"2024-03-05 25:00:00", {}},
        {"2024-03-05T14:05:09", {}},
        {"garbage", {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(Commun::MomentStocke(QString::fromUtf8(c.texte)), c.attendu);
    }
}

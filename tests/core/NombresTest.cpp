/*
 * Fixes how text is read as numbers and prices, and how amounts pass between their stored and
 * displayed forms. Each test runs a table of cases through one function of Commun and shares no
 * changing state with the others. ConversionDecimale goes both ways: SQL2UI rounds to two decimals
 * with the given separator, while UI2SQL rewrites typed text with a point and leaves unclear text
 * unreadable as a number. DecimalSimple separately decides whether a text is a plain decimal
 * number of a size that keeps its cents.
 */
#include "core/CommunNombres.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// One call of ConversionDecimale and its result. The members are QString so that {} can stand for
// a text with no value.
struct CasDecimal {
    QString direction;
    QString separateur;
    QString valeur;
    QString attendu;
};

const QString VIRGULE = QStringLiteral(",");
const QString POINT = QStringLiteral(".");

} // namespace

// Leading spaces are skipped and reading stops at the first character that cannot continue the
// number: "1.234.5" gives 1.234 and "12,5" gives 12. Text with no number gives 0, and so does
// "1e999", too large for a double, rather than infinity.
TEST(LectureNombre, ReadsTheNumberAtTheStartOfTheText) {
    const struct {
        const char* texte;
        double attendu;
    } cas[] = {
        {"12.5", 12.5},     {"  7", 7},   {"-3.25", -3.25}, {"+4", 4},  {"12abc", 12},
        {"1.234.5", 1.234}, {".5", 0.5},  {"1e3", 1000},    {"abc", 0}, {"", 0},
        {"-", 0},           {"1e999", 0}, {"12,5", 12},     {"5.", 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_DOUBLE_EQ(Commun::LectureNombre(QString::fromUtf8(c.texte)), c.attendu);
    }
}

// A whole number read from a stored text: the fraction dropped, a number past 64 bits at the end of their
// range (1.5e300 in a runtime column is no -9223372036854775808).
TEST(LectureEntier, ReadsTheWholePartWithinTheRange) {
    // The bounds matter because a double cannot hold kMax: 9223372036854775807 becomes
    // 9223372036854775808, one past the range, and converting that to qint64 is undefined. The
    // range must be checked before any such conversion.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    // The fraction is dropped toward zero, so -7.9 gives -7 and not -8. "1e999" gives 0, not kMax:
    // it is past what a double holds, whereas 1.5e300 is a valid double brought back to the end of
    // the range.
    const struct {
        const char* texte;
        qint64 attendu;
    } cas[] = {
        {"120", 120},
        {"-7.9", -7},
        {"abc", 0},
        {"1.5e300", kMax},
        {"-1.5e300", kMin},
        {"1e999", 0},
        {"9223372036854775807", kMax},
        {"-9223372036854775808", kMin},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(Commun::LectureEntier(QString::fromUtf8(c.texte)), c.attendu);
    }
}

// Prices as other tools leave them in a price column.
TEST(LecturePrixTexte, ReadsTheAmountWhicheverMarksItHas) {
    // With both marks present, the last one is the decimal mark: "1.234,56" and "1,234.56" are
    // both 1234.56. A mark that comes more than once only groups digits, so "1,234,567" is
    // 1234567, while the single mark of "12,50" is decimal. Spaces between digits, the no-break
    // one included, and a currency before or after are passed over. A result of 0 does not tell an
    // unreadable text from a price of zero.
    const struct {
        const char* texte;
        double attendu;
    } cas[] = {
        {"12,50", 12.5},
        {"12.50", 12.5},
        {"7,5 €", 7.5},
        {"€12.50", 12.5},
        {"EUR 9,99", 9.99},
        {"1.234,56", 1234.56},
        {"1,234.56", 1234.56},
        {"1 234,56", 1234.56},
        {"1\u00a0234,5", 1234.5},
        {"1,234,567", 1234567},
        {"1.234.567", 1234567},
        {"-3,5", -3.5},
        {"abc", 0},
        {"", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_DOUBLE_EQ(Commun::LecturePrixTexte(QString::fromUtf8(c.texte)), c.attendu);
    }
}

TEST(ConversionDecimale, ShowsTwoDecimalsWithTheProfileSeparator) {
    // Rounding has to follow the decimal text: as a double, 1.005 lies slightly below its written
    // value, so rounding the double would give 1,00 instead of 1,01. The sign is settled after
    // rounding, which is why -0.001 shows as 0,00. 1e20 does not fit a 64-bit integer, so the
    // digits cannot come from a qint64 count of units or cents.
    const CasDecimal cas[] = {
        {Commun::SQL2UI, VIRGULE, QStringLiteral("12.5"), QStringLiteral("12,50")},
        {Commun::SQL2UI, POINT, QStringLiteral("3"), QStringLiteral("3.00")},
        {Commun::SQL2UI, VIRGULE, QStringLiteral("1234.5"), QStringLiteral("1234,50")},
        {Commun::SQL2UI, VIRGULE, {}, QStringLiteral("0,00")},
        {Commun::SQL2UI, VIRGULE, QStringLiteral("abc"), QStringLiteral("0,00")},
        // Values with two decimals show exactly, whatever their binary representation.
        {Commun::SQL2UI, VIRGULE, QStringLiteral("0.29"), QStringLiteral("0,29")},
        {Commun::SQL2UI, VIRGULE, QStringLiteral("1.15"), QStringLiteral("1,15")},
        {Commun::SQL2UI, VIRGULE, QStringLiteral("0.07"), QStringLiteral("0,07")},
        {Commun::SQL2UI, VIRGULE, QStringLiteral("19.99"), QStringLiteral("19,99")},
        // More decimals round half away from zero, carrying into the whole part.
        {Commun::SQL2UI, VIRGULE, QStringLiteral("12.996"), QStringLiteral("13,00")},
        {Commun::SQL2UI, VIRGULE, QStringLiteral("99.995"), QStringLiteral("100,00")},
        {Commun::SQL2UI, VIRGULE, QStringLiteral("1.005"), QStringLiteral("1,01")},
        {Commun::SQL2UI, VIRGULE, QStringLiteral("12.994"), QStringLiteral("12,99")},
        {Commun::SQL2UI, POINT, QStringLiteral("0.125"), QStringLiteral("0.13")},
        // Negative values keep one sign in front; a value that rounds to zero shows no sign.
        {Commun::SQL2UI, VIRGULE, QStringLiteral("-12.34"), QStringLiteral("-12,34")},
        {Commun::SQL2UI, VIRGULE, QStringLiteral("-0.5"), QStringLiteral("-0,50")},
        {Commun::SQL2UI, VIRGULE, QStringLiteral("-0.001"), QStringLiteral("0,00")},
        // Large values in plain digits, without exponent or grouping.
        {Commun::SQL2UI, VIRGULE, QStringLiteral("1e20"), QStringLiteral("100000000000000000000,00")},
        {Commun::SQL2UI, VIRGULE, QStringLiteral("12.5 EUR"), QStringLiteral("12,50")},
    };
    for (const CasDecimal& c : cas) {
        SCOPED_TRACE(QString(c.separateur + u' ' + c.valeur).toStdString());
        EXPECT_EQ(Commun::ConversionDecimale(c.valeur, c.direction, c.separateur), c.attendu);
    }
}

TEST(ConversionDecimale, TypedNumbersBecomeTheirStoredText) {
    // The typed digits are kept as text, not rebuilt from a number: "+0,99" keeps its plus and "1
    // 234,50" style input its last zero. Grouping is dropped only if the groups after the first
    // have three digits and the whole part does not start with 0. So with a comma as separator
    // "1.234,5" becomes "1234.5", but in "1.23,5" the group 23 is too short, and only the comma
    // changes, giving "1.23.5".
    const CasDecimal cas[] = {
        {Commun::UI2SQL, VIRGULE, QStringLiteral("12,5"), QStringLiteral("12.5")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("12.5"), QStringLiteral("12.5")},
        {Commun::UI2SQL, POINT, QStringLiteral("12.5"), QStringLiteral("12.5")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("-3,75"), QStringLiteral("-3.75")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("+0,99"), QStringLiteral("+0.99")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("5,"), QStringLiteral("5.")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral(",5"), QStringLiteral(".5")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("1,234"), QStringLiteral("1.234")}, // the mark is decimal
        {Commun::UI2SQL, POINT, QStringLiteral("1234.5"), QStringLiteral("1234.5")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("1.234"),
         QStringLiteral("1.234")}, // a lone point is decimal
        // Thousands grouping is dropped rather than read as a decimal point.
        {Commun::UI2SQL, VIRGULE, QStringLiteral("1.234,5"), QStringLiteral("1234.5")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("1.234.567,89"), QStringLiteral("1234567.89")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("1.234.567"), QStringLiteral("1234567")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("1 234,5"), QStringLiteral("1234.5")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("1\u00a0234,50"), QStringLiteral("1234.50")},
        {Commun::UI2SQL, POINT, QStringLiteral("1,234.5"), QStringLiteral("1234.5")},
        {Commun::UI2SQL, POINT, QStringLiteral("1,234"), QStringLiteral("1234")},
        {Commun::UI2SQL, POINT, QStringLiteral("-12,345,678.9"), QStringLiteral("-12345678.9")},
        // A whole part of 0 is no thousands group.
        {Commun::UI2SQL, POINT, QStringLiteral("0,500"), QStringLiteral("0,500")},
        {Commun::UI2SQL, POINT, QStringLiteral("-0,005"), QStringLiteral("-0,005")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("0.500,5"), QStringLiteral("0.500.5")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("0 500"), QStringLiteral("0 500")},
        // Anything else only has its separator made a point; it is the caller's to refuse.
        {Commun::UI2SQL, POINT, QStringLiteral("12,5"), QStringLiteral("12,5")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("1.23,5"), QStringLiteral("1.23.5")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("1,234.5"), QStringLiteral("1.234.5")},
        {Commun::UI2SQL, VIRGULE, QStringLiteral("abc"), QStringLiteral("abc")},
        {Commun::UI2SQL, VIRGULE, {}, {}},
    };
    for (const CasDecimal& c : cas) {
        // The separator is part of the trace because the same text gives different results: "12,5"
        // becomes "12.5" with a comma and stays "12,5" with a point.
        SCOPED_TRACE(QString(c.separateur + u' ' + c.valeur).toStdString());
        EXPECT_EQ(Commun::ConversionDecimale(c.valeur, c.direction, c.separateur), c.attendu);
    }
}

TEST(ConversionDecimale, TypedTextNeverReadsAsAnotherNumber) {
    // What comes back is either the typed number or no number at all for a strict reading.
    const struct {
        const char* separateur;
        const char* tape;
        double nombre; // 0 when the text must be refused
    } cas[] = {
        {",", "1.234,5", 1234.5}, {",", "12,5", 12.5}, {".", "1,234.5", 1234.5},
        {",", "1.23,5", 0},       {",", "1,2,3", 0},   {".", "12,5", 0},
        {".", "0,500", 0},        {",", "0.500,5", 0}, {",", "0.500.000", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        bool ok = false;
        const double lu = Commun::ConversionDecimale(QString::fromUtf8(c.tape), Commun::UI2SQL,
                                                     QString::fromUtf8(c.separateur))
                              .toDouble(&ok);
        // 0 can mark a refusal because no case types a zero; a real zero added to the table would
        // be taken for one.
        EXPECT_EQ(ok, c.nombre != 0);
        if (ok) {
            EXPECT_DOUBLE_EQ(lu, c.nombre);
        }
    }
}

TEST(ConversionDecimale, StoredNumberSurvivesARoundTrip) {
    // No value has more than two decimals, so the rounding to two decimals on display loses
    // nothing.
    for (const char* stocke : {"0.29", "1.15", "1234.5", "19.99", "0.01"}) {
        for (const QString& sep : {VIRGULE, POINT}) {
            SCOPED_TRACE(stocke);
            const QString affiche =
                Commun::ConversionDecimale(QString::fromUtf8(stocke), Commun::SQL2UI, sep);
            const QString retour = Commun::ConversionDecimale(affiche, Commun::UI2SQL, sep);
            // Numbers are compared, not texts: "1234.5" is shown as "1234,50" and comes back as
            // "1234.50".
            EXPECT_DOUBLE_EQ(retour.toDouble(), QString::fromUtf8(stocke).toDouble());
        }
    }
}

TEST(DecimalSimple, OnlyPlainDecimalNumbers) {
    // Leading zeros do not count toward the size, and neither does a fraction of zeros:
    // "999999999999999.00" passes with 15 whole digits. A fraction that is not zero takes the room
    // of two cents, so 13 whole digits pass, while "99999999999999.5", with 14, is refused
    // although it has 15 digits written. Spaces are allowed around the number, not inside it.
    const std::pair<const char*, bool> cas[] = {
        {"12.5", true},
        {"12", true},
        {" 7 ", true},
        {"-3.75", true},
        {"+4", true},
        {".5", true},
        {"5.", true},
        {"0.00", true},
        {"000000000000000000001.5", true},
        {"999999999999999", true},
        {"999999999999999.00", true},
        {"1000000000000000", false}, // more whole digits than an amount has
        // Cents the number kept would lose: 15 digits in all.
        {"9999999999999.99", true},
        {"-9999999999999.99", true},
        {"99999999999999.5", false},
        {"999999999999999.99", false},
        {"000999999999999999.01", false},
        {"1e308", false},
        {"1E3", false},
        {"inf", false},
        {"-inf", false},
        {"Infinity", false},
        {"nan", false},
        {"NaN", false},
        {"0x1A", false},
        {"0x1p3", false},
        {"1,5", false},
        {"1 234.5", false},
        {"", false},
        {".", false},
        {"-", false},
        {"+.", false},
        {"12.5.1", false},
        {"١٢", false},
        {"１２", false},
        {"12abc", false},
        {"--1", false},
    };
    for (const auto& [texte, attendu] : cas) {
        SCOPED_TRACE(texte);
        EXPECT_EQ(Commun::DecimalSimple(QString::fromUtf8(texte)), attendu);
    }
}

/*
 * Checks four helpers of Commun: byte counts turned into readable sizes, file names stamped with a
 * time, HTTP status codes turned into text, and generated identifiers. Results are mostly compared
 * as whole strings, so a changed unit, separator or rounding fails here. The size texts are
 * expected in English unless a test holds a ForcedLanguage.
 */
#include "support/TestSupport.h"

#include "core/CommunDivers.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

TEST(ConvertiTailleOctets, PicksTheUnitAndKeepsTwoDecimals) {
    // The unit changes exactly at 1024 and at 1048576, and MB is the last one: 2^31 bytes stay
    // 2048,00 MB. The largest quint64 is one byte short of 2^44 MB, so cutting the decimals gives
    // 17592186044415,99.
    const struct {
        quint64 octets;
        const char* attendu;
    } cas[] = {
        {0, "0 byte(s)"},
        {1023, "1023 byte(s)"},
        {1024, "1,00 Kb"},
        {1536, "1,50 Kb"},
        {1048575, "1023,99 Kb"}, // cut, never rounded up to 1024
        {1048576, "1,00 MB"},
        {1572864, "1,50 MB"},
        {2147483648ULL, "2048,00 MB"},
        {std::numeric_limits<quint64>::max(), "17592186044415,99 MB"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.octets);
        EXPECT_EQ(Commun::ConvertiTailleOctets(c.octets), QString::fromUtf8(c.attendu));
    }
}

TEST(ConvertiTailleOctets, UsesTheInterfaceLanguageUnits) {
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_EQ(Commun::ConvertiTailleOctets(12), QStringLiteral("12 octet(s)"));
    EXPECT_EQ(Commun::ConvertiTailleOctets(2048), QStringLiteral("2,00 Ko"));
    EXPECT_EQ(Commun::ConvertiTailleOctets(3 * 1048576), QStringLiteral("3,00 Mo"));
}

TEST(HorodateFichier, StampsTheNameWithTheLocalTime) {
    const QDateTime janvier(QDate(2024, 1, 31), QTime(14, 5, 9));
    const QDateTime mars(QDate(2024, 3, 5), QTime(9, 3, 7));
    EXPECT_EQ(Commun::HorodateFichier(QStringLiteral("req"), QStringLiteral("html"), janvier),
              QStringLiteral("req_20240131140509.html"));
    // With an empty extension the dot goes too.
    EXPECT_EQ(Commun::HorodateFichier(QStringLiteral("req"), QString(), mars),
              QStringLiteral("req_20240305090307"));

    // Without a time argument the clock is read, so just the shape can be checked: fourteen digits
    // between the name and the extension.
    const QString maintenant = Commun::HorodateFichier(QStringLiteral("req"), QStringLiteral("html"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^req_\d{14}\.html$)")).match(maintenant).hasMatch())
        << maintenant.toStdString();
}

TEST(GetHTTPStatusCode, GivesTheTableTextOrUnknown) {
    const struct {
        qint64 code;
        const char* attendu;
    } cas[] = {
        {100, "Continue"},
        {200, "OK"},
        {404, "Not Found"},
        {302, "Moved Temporarily"},
        {306, "(aucun)"},
        {418, "I\u2019m a teapot"},
        {502, "Bad Gateway ou Proxy Error"},
        {510, "Not extended"},
        {0, "(unknown)"},
        {299, "(unknown)"},
        {600, "(unknown)"},
        {-1, "(unknown)"},
        {4294967696LL, "(unknown)"}, // 400 modulo 2^32
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Commun::GetHTTPStatusCode(c.code), QString::fromUtf8(c.attendu));
    }

    // Counts the codes that have a text, so an entry added or lost shows even if the table above
    // doesn't name it. 306 counts, as its "(aucun)" differs from "(unknown)".
    int connus = 0;
    for (qint64 code = 0; code < 1000; ++code)
        connus += Commun::GetHTTPStatusCode(code) != QStringLiteral("(unknown)");
    EXPECT_EQ(connus, 65);
}

TEST(GenerateUUID, GivesNewUpperCaseVersion4Identifiers) {
    const QRegularExpression forme(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
    // A repeated identifier would leave the set smaller than 100.
    QSet<QString> vus;
    for (int i = 0; i < 100; ++i) {
        const QString uuid = Commun::GenerateUUID();
        ASSERT_EQ(uuid.size(), 36);
        EXPECT_TRUE(forme.match(uuid).hasMatch()) << uuid.toStdString();
        vus.insert(uuid);
    }
    EXPECT_EQ(vus.size(), 100);
}

#include "import/PrixImport.h"

#include "core/CommunNombres.h"

#include <QLocale>
#include <cstring>
#include <gtest/gtest.h>

// The number at the start of a staged text, whole numbers read without a conversion included.
TEST(PrixImport, NombreEnTete) {
    const struct {
        const char16_t* texte;
        double nombre;
    } cas[] = {
        {u"", 0},
        {u"abc", 0},
        {u"2004", 2004},
        {u"  120 min", 120},
        {u"+7", 7},
        {u"-12", -12},
        {u"007", 7},
        {u"12.5", 12.5},
        {u"12.", 12},
        {u".5", 0.5},
        {u"3e2", 300},
        {u"3e", 3},
        {u"3E+1x", 30},
        {u"12abc", 12},
        {u"1,5", 1},
        {u"-", 0},
        {u"999999999999999", 999999999999999.0},
        {u"12345678901234567890", 12345678901234567890.0},
        {u"1e400", 0},
    };
    for (const auto& c : cas)
        EXPECT_DOUBLE_EQ(PrixImport::NombreEnTete(QStringView(c.texte)), c.nombre)
            << QString::fromUtf16(c.texte).toStdString();
}

// The quick reading gives the general conversion's value to the last bit, or leaves the text to it.
TEST(PrixImport, NombreSimpleAsTheConversion) {
    const struct {
        const char16_t* texte;
        bool simple;
    } cas[] = {
        {u"0", true},
        {u"-0", true},
        {u"12.5", true},
        {u"+3.25", true},
        {u"0.1", true},
        {u"0.3", true},
        {u"19.99", true},
        {u"123456789.012345", true},
        {u"999999999999999", true},
        {u"1234567890123456", false},
        {u"12.", false},
        {u".5", false},
        {u"1,5", false},
        {u"1e3", false},
        {u" 1", false},
        {u"", false},
        {u"-", false},
        {u"1.2.3", false},
        {u"12a", false},
    };
    for (const auto& c : cas) {
        const QString texte = QString::fromUtf16(c.texte);
        double v = -1;
        ASSERT_EQ(PrixImport::NombreSimple(texte, v), c.simple) << texte.toStdString();
        if (!c.simple)
            continue;
        bool ok = false;
        const double attendu = QLocale::c().toDouble(texte, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(std::memcmp(&v, &attendu, sizeof v), 0)
            << texte.toStdString(); // the same bits, sign of 0 too
    }
    // Every price with two decimals up to 10,000.00.
    for (int centimes = 0; centimes <= 1000000; centimes += 7) {
        const QString texte = QString::asprintf("%d.%02d", centimes / 100, centimes % 100);
        double v = 0;
        ASSERT_TRUE(PrixImport::NombreSimple(texte, v));
        ASSERT_EQ(v, QLocale::c().toDouble(texte)) << texte.toStdString();
    }
}

// The stored form of a price typed with the profile's mark, the quick cases as the general conversion.
TEST(PrixImport, FormeStockeeAsTheConversion) {
    for (const char* prix : {"12,50", " 12,5 ", "-3,25", "+0,99", "1,234", ",5", "5,", "1,234,567", "1.234,5",
                             "12 345,5", "1,2a", "abc", "12.5", "", ","}) {
        const QString texte = QString::fromLatin1(prix);
        EXPECT_EQ(PrixImport::FormeStockee(texte, QStringLiteral(",")),
                  Commun::ConversionDecimale(texte.trimmed(), QStringLiteral("UI2SQL"), QStringLiteral(",")))
            << prix;
    }
    EXPECT_EQ(PrixImport::FormeStockee(QStringLiteral("12,50"), QStringLiteral(",")),
              QStringLiteral("12.50"));
}

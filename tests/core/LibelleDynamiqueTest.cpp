#include "core/Commun.h"

#include <gtest/gtest.h>

TEST(LibelleDynamique, FillsTheTemplatesMarkersOnly) {
    struct Case {
        const char* modele;
        const char* v1;
        const char* v2;
        const char* attendu;
    };
    const Case cases[] = {
        {"%1 movie(s) in list - %2 movie(s) in database", "12", "340",
         "12 movie(s) in list - 340 movie(s) in database"},
        {"%1 et %1", "a", "", "a et a"},
        {"(%1)", "", "", "()"},
        {"%1", "%2", "x", "%2"}, // a value is put in as it is: a name holding a marker shows whole
        {"%2", "x", "%1", "%1"},
        {"'%1' in '%2'", "x%2y.data", "/tmp", "'x%2y.data' in '/tmp'"},
        {"%10", "a", "", "a0"},           // a marker followed by a digit is still a marker
        {"100%5 %", "a", "b", "100%5 %"}, // other percent signs stay
        {"", "a", "b", ""},
        {"no markers", "a", "b", "no markers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modele);
        EXPECT_EQ(Commun::LibelleDynamique(QString::fromUtf8(c.modele), QString::fromUtf8(c.v1),
                                           QString::fromUtf8(c.v2)),
                  QString::fromUtf8(c.attendu));
    }
    EXPECT_EQ(Commun::LibelleDynamique(QStringLiteral("%1%3"), QStringLiteral("%3"), {}, QStringLiteral("z")),
              QStringLiteral("%3z"));
}

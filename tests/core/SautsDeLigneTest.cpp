#include "core/SautsDeLigne.h"

#include <gtest/gtest.h>

// CR LF, LF and CR each end one line; nothing else changes.
TEST(SautsDeLigne, ChaqueFinDeLigneEnEstUne) {
    const struct {
        const char* texte;
        const char* cr;      // as the program stores it
        const char* virgule; // the lines joined by ", "
    } cas[] = {
        {"", "", ""},
        {"Anna", "Anna", "Anna"},
        {"Anna\rBob", "Anna\rBob", "Anna, Bob"},
        {"Anna\r\nBob\r\nCleo", "Anna\rBob\rCleo", "Anna, Bob, Cleo"},
        {"Anna\nBob", "Anna\rBob", "Anna, Bob"},
        {"Anna\r\rBob", "Anna\r\rBob", "Anna, , Bob"},
        {"Anna\n\rBob", "Anna\r\rBob", "Anna, , Bob"},
        {"Anna\r\n\r\nBob", "Anna\r\rBob", "Anna, , Bob"},
        {"Anna\r\n", "Anna\r", "Anna, "},
        {"\r\nAnna", "\rAnna", ", Anna"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Commun::SautsEnCR(QString::fromUtf8(c.texte)), QString::fromUtf8(c.cr)) << c.texte;
        EXPECT_EQ(Commun::SautsEnCR(QByteArray(c.texte)), QByteArray(c.cr)) << c.texte;
        EXPECT_EQ(Commun::SautsEn(QString::fromUtf8(c.texte), u", "), QString::fromUtf8(c.virgule))
            << c.texte;
    }
    EXPECT_EQ(Commun::SautsEnCR(QByteArray("Éric\r\nZoé")), QByteArray("Éric\rZoé"));
}

// A one-line field gives what it shows: no line break at either end, one space for each run of them inside
// and for each tab; spaces and other characters as they were.
TEST(SautsDeLigne, SurUneLigneCommeLeChampLeMontre) {
    const struct {
        QString texte;
        QString ligne;
    } cas[] = {
        {u""_qs, u""_qs},
        {u"Alien"_qs, u"Alien"_qs},
        {u"  Alien  "_qs, u"  Alien  "_qs},
        {u"Alien\n"_qs, u"Alien"_qs},
        {u"Alien & <Co> 100%\nDirector's cut\n"_qs, u"Alien & <Co> 100% Director's cut"_qs},
        {u"\r\n\r\nAlien\r\n"_qs, u"Alien"_qs},
        {u"\rA\rB\r"_qs, u"A B"_qs},
        {u"A\r\n\r\n\nB"_qs, u"A B"_qs},
        {u"A \n B"_qs, u"A   B"_qs},
        {u"A\u2028B\u2029"_qs, u"A B"_qs},
        {u"\u2029A\u2028\u2029\r\nB"_qs, u"A B"_qs},
        {u"A\tB\t\tC"_qs, u"A B  C"_qs},
        {u"\tA\t"_qs, u" A "_qs},
        {u"A\n\tB"_qs, u"A  B"_qs},
        {u"\n\r\n\u2028"_qs, u""_qs},
        {u"\u00A0Zoé\U0001F3AC\n"_qs, u"\u00A0Zoé\U0001F3AC"_qs},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Commun::SurUneLigne(c.texte).toStdString(), c.ligne.toStdString()) << c.texte.toStdString();
}

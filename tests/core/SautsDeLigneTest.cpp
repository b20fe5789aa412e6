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

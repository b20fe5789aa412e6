/*
 * Tables of cases fix how a stored string of column widths is kept or rebuilt for a number of
 * ticked fields, and how a new name is numbered.
 */
#include "preferences/ReglagesColonnes.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(ReglagesColonnes, WidthsKeptOnlyWhenTheyFitTheTickedFields) {
    struct Cas {
        const char* stocke;
        int cochees;
        const char* attendu;
    };
    // A string fits when it has one leading width plus one per ticked field: "20,150,80" fits 2
    // fields. For 3 fields it is replaced by 20 followed by three 1*. A lone "35" fits 0 fields
    // and is kept.
    const Cas cas[] = {
        {"20,150,80", 2, "20,150,80"},
        {"20,150,80", 3, "20,1*,1*,1*"},
        {"20,150,80", 1, "20,1*"},
        {"20,150,80", 0, "20"},
        {"", 2, "20,1*,1*"},
        {"", 0, "20"},
        {"35", 0, "35"},
        {"20,1*", 1, "20,1*"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.stocke) + " / " + std::to_string(c.cochees));
        EXPECT_EQ(ReglagesColonnes::Largeurs(QString::fromLatin1(c.stocke), c.cochees),
                  QString::fromLatin1(c.attendu));
    }
}

TEST(ReglagesColonnes, NewNameTakesTheLowestFreeNumber) {
    struct Cas {
        QStringList pris;
        const char* attendu;
    };
    // Gaps are filled first: with 1 and 3 taken the answer is 2. The bare name "Default" does not
    // use up a number.
    const Cas cas[] = {
        {{}, "Default (1)"},
        {{"Default (1)", "Default (3)"}, "Default (2)"},
        {{"Default (1)", "Default (2)", "Default (3)", "Default (4)"}, "Default (5)"},
        {{"Default", "Default (2)"}, "Default (1)"},
    };
    for (const Cas& c : cas) {
        const QSet<QString> pris(c.pris.begin(), c.pris.end());
        EXPECT_EQ(ReglagesColonnes::NouveauNom(QStringLiteral("Default"),
                                               [&pris](const QString& n) { return pris.contains(n); }),
                  QString::fromLatin1(c.attendu));
    }
}

#include "emprunts/DatesPrets.h"
#include "core/CommunDates.h"

#include <gtest/gtest.h>

// The lists' date display gives what the shared conversion gives, for every format and odd values.
TEST(AffichageDates, CommeLaConversionCommune) {
    const char* formats[] = {"JJ/MM/AAAA", "MM/JJ/AAAA", "AAAA-MM-JJ", "jj/mm/aaaa", "DD/MM/YYYY", ""};
    const char* dates[] = {"2024-02-29", "2024-02-29 13:45:00", "0000-00-00", "0-00-00", "", "1999-1-5",
                           "2024-12",    "0000-05-01",          "abcd-ef-gh"};
    for (const char* f : formats) {
        const AffichageDates affichage{QString::fromLatin1(f)};
        for (const char* d : dates)
            EXPECT_EQ(affichage(QString::fromLatin1(d)),
                      Commun::ConversionDate(QString::fromLatin1(d), Commun::SQL2UI, QString::fromLatin1(f)))
                << f << " " << d;
    }
}

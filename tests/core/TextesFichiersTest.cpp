/*
 * Checks that the texts declared by three modules read as expected in English and have a French
 * translation with the same placeholders.
 */
#include "support/TestSupport.h"

#include "core/MPref2Reduction.h"
#include "core/lsConfirmations.h"
#include "core/lsRechercheInternet.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QList<TextEntry> entrees() {
    return lsConfirmations::Entrees() + lsRechercheInternet::Entrees() + MPref2::EntreesReduction();
}

// Sorted, because a translation may put %2 before %1; repeats are kept, so a placeholder used
// twice must be used twice in both languages.
QStringList marques(const QString& s) {
    QStringList trouvees;
    auto it = QRegularExpression(QStringLiteral("%[1-4]")).globalMatch(s);
    while (it.hasNext())
        trouvees << it.next().captured();
    trouvees.sort();
    return trouvees;
}

} // namespace

TEST(TextesReductionAffiches, EnglishAndFrenchTexts) {
    EXPECT_EQ(lsConfirmations::kMemoriserReglage(), QStringLiteral("Save this setting"));
    EXPECT_EQ(MPref2::kReduireLaLargeur(), QStringLiteral("Reduce width to %1 pixels"));
    EXPECT_EQ(lsRechercheInternet::kMessageTailleAfficheImportante(),
              QStringLiteral("A large poster increase database size and may reduce performance."));

    // The English texts are read before this line, as the forced language holds to the end of the
    // test.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    for (const TextEntry& e : entrees()) {
        SCOPED_TRACE(e.key.toStdString());
        // The fallback is a string no real text would equal, so getting it back means the key has
        // no translation.
        const QString texte = Localisation::Texte(e.key, QStringLiteral("\x01missing"));
        ASSERT_NE(texte, QStringLiteral("\x01missing")) << "no French text";
        EXPECT_EQ(marques(texte), marques(e.english));
    }
    EXPECT_EQ(lsConfirmations::kApres(), QStringLiteral("Après"));
}

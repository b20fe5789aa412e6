#include "controls/Mnemoniques.h"

#include <gtest/gtest.h>

namespace {

std::string texte(const QStringList& l) {
    return l.join(QStringLiteral(" | ")).toStdString();
}

} // namespace

TEST(Mnemoniques, ChaqueEntreeAUneLettreQuAucuneAutreNAPas) {
    const struct Cas {
        const char* quoi;
        QStringList textes;
        QStringList attendus;
    } cas[] = {
        {"first letters of words first",
         {"Add", "Remove", "Internet", "Cover"},
         {"&Add", "&Remove", "&Internet", "&Cover"}},
        {"then another word's start", {"Copy", "Cut", "Clear all"}, {"&Copy", "C&ut", "Clear &all"}},
        {"then any letter", {"Film", "Fichier", "Filtre"}, {"&Film", "F&ichier", "Fi&ltre"}},
        {"a letter already marked is kept and taken", {"Save", "&Search"}, {"S&ave", "&Search"}},
        {"case does not count", {"a", "A"}, {"&a", "A"}},
        {"plain Latin letters before accented ones", {"Édition", "Éé"}, {"É&dition", "&Éé"}},
        {"a digit when no letter is free", {"A1", "A2", "a"}, {"&A1", "A&2", "a"}},
        {"a lone '&' shows as itself", {"Rock & Roll", "R&B"}, {"&Rock && Roll", "R&B"}},
        {"nothing to mark", {"", "-"}, {"", "-"}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(texte(Mnemoniques::Marquer(c.textes)), texte(c.attendus)) << c.quoi;
}

TEST(Mnemoniques, LaLettreMarquee) {
    EXPECT_EQ(Mnemoniques::Lettre(QStringLiteral("E&xit")), QChar(u'X'));
    EXPECT_EQ(Mnemoniques::Lettre(QStringLiteral("Fish && &chips")), QChar(u'C'));
    EXPECT_TRUE(Mnemoniques::Lettre(QStringLiteral("Fish && chips")).isNull());
    EXPECT_TRUE(Mnemoniques::Lettre(QStringLiteral("Rock & Roll")).isNull());
    EXPECT_TRUE(Mnemoniques::Lettre(QStringLiteral("Trailing&")).isNull());
}

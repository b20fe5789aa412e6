/*
 * Checks how keyboard letters are given to interface texts, the '&' before a letter marking it.
 * Marquer is tried on a list of texts alone, MarquerEnsemble also with a set of letters already in
 * use, and Lettre reads the marked letter back out of one text. The results keep the order of the
 * input, and that order helps decide which text gets which letter.
 */
#include "controls/Mnemoniques.h"

#include <gtest/gtest.h>

namespace {

// One string for the whole list, so that a failure shows every text of the case side by side.
std::string texte(const QStringList& l) {
    return l.join(QStringLiteral(" | ")).toStdString();
}

} // namespace

TEST(Mnemoniques, ChaqueEntreeAUneLettreQuAucuneAutreNAPas) {
    // Earlier texts choose first: of "Film", "Fichier" and "Filtre", the first takes F, the second
    // i, and the third, finding both gone, gets l. A mark already in the input counts before that
    // order, so "&Search" holds S although "Save" precedes it.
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
        {"an accented letter a key types", {"P", "pé"}, {"&P", "p&é"}},
        {"never one only a dead key makes", {"P", "pêï"}, {"&P", "pêï"}},
        {"a lone '&' shows as itself", {"Rock & Roll", "R&B"}, {"&Rock && Roll", "R&B"}},
        {"nothing to mark", {"", "-"}, {"", "-"}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(texte(Mnemoniques::Marquer(c.textes)), texte(c.attendus)) << c.quoi;
}

TEST(Mnemoniques, LaLettreMarquee) {
    EXPECT_EQ(Mnemoniques::Lettre(QStringLiteral("E&xit")), QChar(u'X'));
    // "&&" is stepped over as a pair, and the letter comes back in upper case whatever its case in
    // the text.
    EXPECT_EQ(Mnemoniques::Lettre(QStringLiteral("Fish && &chips")), QChar(u'C'));
    EXPECT_TRUE(Mnemoniques::Lettre(QStringLiteral("Fish && chips")).isNull());
    // An '&' before a space, or at the very end, has no letter to mark: the result is the null
    // QChar.
    EXPECT_TRUE(Mnemoniques::Lettre(QStringLiteral("Rock & Roll")).isNull());
    EXPECT_TRUE(Mnemoniques::Lettre(QStringLiteral("Trailing&")).isNull());
}

// The controls of a window that show at once: no two share a letter, a marked one keeps its own when free.
TEST(Mnemoniques, LesControlesDUneFenetreOntChacunLeurLettre) {
    // In the last case C, M and S are in use and "N" can only take N. So "Note" gives N up for o,
    // and "Comments", with C, o and m gone, gets e.
    const struct Cas {
        const char* quoi;
        QStringList textes;
        QStringList prises;
        QStringList attendus;
    } cas[] = {
        {"two groups' captions of the same words",
         {"Type", "Date", "Price", "Type", "Date", "Price"},
         {},
         {"&Type", "&Date", "&Price", "T&ype", "D&ate", "P&rice"}},
        {"a marked letter kept when free", {"Save", "&Search"}, {}, {"S&ave", "&Search"}},
        {"the first that marks a letter keeps it", {"&OK", "&Options"}, {}, {"&OK", "O&ptions"}},
        {"letters other controls show are taken", {"&Cancel", "Close"}, {"C"}, {"C&ancel", "C&lose"}},
        {"a shown ampersand stays one", {"Rock && Roll", "R&B"}, {"R"}, {"R&ock && Roll", "R&B"}},
        {"no free letter: unmarked", {"&A", "a"}, {}, {"&A", "a"}},
        {"a marked letter moves for a text that has no other", {"&Ab", "A"}, {}, {"A&b", "&A"}},
        {"a letter moves so that every text has one",
         {"Note", "Comments", "N"},
         {"C", "M", "S"},
         {"N&ote", "Comm&ents", "&N"}},
    };
    for (const Cas& c : cas) {
        QSet<QChar> prises;
        for (const QString& p : c.prises)
            prises.insert(p.at(0));
        EXPECT_EQ(texte(Mnemoniques::MarquerEnsemble(c.textes, prises)), texte(c.attendus)) << c.quoi;
    }
}

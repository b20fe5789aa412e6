#include "scripts/ScriptRecherche.h"

#include <QComboBox>
#include <QSet>
#include <gtest/gtest.h>

namespace {
const QString kFrancais = QStringLiteral("Français");
}

TEST(ScriptRechercheTest, CountryLabelFollowsTheLanguageText) {
    const struct {
        const char* code;
        const char* langue;
        const char* attendu;
    } cas[] = {
        {"fr", "Français", "Français"},
        {"fr", "English", "French"},
        {"fr", "", "French"},
        {"fr", "Deutsch", "French"},
        {"gd", "Français", "Écossais"},
        {"mo", "English", "Moldavian"},
        {"sh", "Français", "Serbo-croate"},
        {"mi", "English", "Māori"},
        {"nb", "Français", "Norvégien Bokmål"},
        {"", "Français", ""},
        {"", "English", ""},
        {"fra", "English", ""},
        {"xx", "Français", ""},
        {"FR", "English", "French"}, // codes and language texts are compared whatever their case
        {"Gd", "FRANÇAIS", "Écossais"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ScriptRecherche::GetCountryLabel(QLatin1String(c.code), QString::fromUtf8(c.langue)),
                  QString::fromUtf8(c.attendu))
            << c.code << " " << c.langue;
}

TEST(ScriptRechercheTest, TableHolds186SortedCodesWithUniqueNames) {
    const QStringList codes = ScriptRecherche::CodesLangues();
    ASSERT_EQ(codes.size(), 186);
    QStringList triés = codes;
    triés.sort();
    EXPECT_EQ(codes, triés);
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), 186);
    for (int langue : {0, 1}) {
        QSet<QString> noms;
        for (const auto& l : ScriptRecherche::LignesLangues(langue)) {
            EXPECT_FALSE(l.libelle.isEmpty()) << l.tag.toStdString();
            noms.insert(l.libelle);
        }
        EXPECT_EQ(noms.size(), 186) << langue;
    }
}

TEST(ScriptRechercheTest, LanguageMenusAreSortedByName) {
    const auto fr = ScriptRecherche::LignesLangues(1);
    EXPECT_EQ(fr.first(), (ScriptRecherche::LigneMenu{QStringLiteral("Abkhaze"), QStringLiteral("ab")}));
    for (int langue : {0, 2, -1}) {
        const auto en = ScriptRecherche::LignesLangues(langue);
        EXPECT_EQ(en.first(),
                  (ScriptRecherche::LigneMenu{QStringLiteral("Abkhazian"), QStringLiteral("ab")}));
        EXPECT_EQ(en.last(), (ScriptRecherche::LigneMenu{QStringLiteral("Zulu"), QStringLiteral("zu")}));
    }
    // Accents set aside: "Écossais" stands among the E, before "Espagnol".
    const auto position = [&fr](const char* nom) {
        for (qsizetype i = 0; i < fr.size(); ++i)
            if (fr[i].libelle == QString::fromUtf8(nom))
                return i;
        return qsizetype(-1);
    };
    EXPECT_LT(position("Danois"), position("Écossais"));
    EXPECT_LT(position("Écossais"), position("Espagnol"));
}

TEST(ScriptRechercheTest, PopupsReplaceTheirRowsAndSelectNone) {
    QComboBox menu;
    menu.addItems({QStringLiteral("old 1"), QStringLiteral("old 2")});
    ScriptRecherche::PopulateCountryPopup(menu, 1);
    ASSERT_EQ(menu.count(), 186);
    EXPECT_EQ(menu.currentIndex(), -1);
    EXPECT_EQ(menu.itemData(menu.findText(kFrancais)).toString(), QStringLiteral("fr"));

    ScriptRecherche::PopulateTypePopup(menu, 1);
    QStringList textes, tags;
    for (int i = 0; i < menu.count(); ++i) {
        textes << menu.itemText(i);
        tags << menu.itemData(i).toString();
    }
    EXPECT_EQ(textes, QStringList({"Film", "Série TV", "Jeu vidéo", "Livre", "CD", "Bande dessinée"}));
    EXPECT_EQ(tags, QStringList({"Film", "SerieTV", "JeuVideo", "Livre", "CD", "BandeDessinee"}));
    EXPECT_EQ(menu.currentIndex(), -1);
    ScriptRecherche::PopulateTypePopup(menu, 0);
    EXPECT_EQ(menu.itemText(0), QStringLiteral("Movie"));
    EXPECT_EQ(menu.itemText(5), QStringLiteral("Comic book"));
    EXPECT_EQ(menu.count(), 6);
}

/*
 * Checks the in-memory store of list settings: creating, reading, changing, renaming and deleting
 * named settings, and the separate default name. A call given no setting name works on the setting
 * that the default name designates, so the tests either create that setting first or show what its
 * absence gives. PrefsListeInit comes before the other calls and empties the store. The default
 * name and the settings are independent: neither a rename nor a deletion updates the name.
 */
#include "prefs/ListSettingsStore.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(ListSettingsStoreTest, NewSettingHoldsTheDefaultsAndDefaultNameNamesNothingYet) {
    ListSettingsStore s;
    s.PrefsListeInit();
    EXPECT_EQ(s.PrefsListeGetDefautSettingName(), QStringLiteral("Default"));
    // Init chooses the name but creates no setting under it, so a read through the default name
    // gives an invalid QVariant, not a default value.
    EXPECT_FALSE(s.PrefsListeGetSettingValue(QStringLiteral("police")).isValid());

    s.PrefsListeCreateSetting(QStringLiteral("Default"));
    EXPECT_EQ(s.PrefsListeGetSettingValue(QStringLiteral("police")).toString(), QStringLiteral("System"));
    EXPECT_EQ(s.PrefsListeGetSettingValue(QStringLiteral("taille")).toLongLong(), 12);
    EXPECT_EQ(s.PrefsListeGetSettingValue(QStringLiteral("note_graphique")).toBool(), true);
    EXPECT_EQ(s.PrefsListeGetSettingValue(QStringLiteral("colonnes")).toStringList(),
              (QStringList{"TitreVF", "Genre"}));
    EXPECT_EQ(s.PrefsListeGetSettingValue(QStringLiteral("largeurs_colonnes")).toString(), QString());
    EXPECT_EQ(s.PrefsListeGetSettingValue(QStringLiteral("orientation")).toString(),
              QStringLiteral("Vertical"));
    EXPECT_EQ(s.PrefsListeGetSettingValue(QStringLiteral("nom_reglage")).toString(),
              QStringLiteral("Default"));

    // Creating it again keeps its changed values.
    s.PrefsListeSetSettingValue(QStringLiteral("police"), QStringLiteral("Arial"));
    s.PrefsListeCreateSetting(QStringLiteral("Default"));
    EXPECT_EQ(s.PrefsListeGetSettingValue(QStringLiteral("police")).toString(), QStringLiteral("Arial"));

    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    s.PrefsListeInit();
    // A second PrefsListeInit starts over: the default name is chosen again for the language now
    // in force, and the setting created above is gone.
    EXPECT_EQ(s.PrefsListeGetDefautSettingName(), QStringLiteral("Défaut"));
    EXPECT_TRUE(s.PrefsListeGetSettingList().isEmpty());
}

TEST(ListSettingsStoreTest, MissingSettingsChangeNothing) {
    ListSettingsStore s;
    s.PrefsListeInit();
    s.PrefsListeSetSettingValue(QStringLiteral("police"), QStringLiteral("Arial"), QStringLiteral("Absent"));
    EXPECT_FALSE(s.PrefsListeSettingExists(QStringLiteral("Absent")));
    s.PrefsListeDeleteSetting(QStringLiteral("Absent"));
    EXPECT_TRUE(s.prefsColonnes.isEmpty());
}

TEST(ListSettingsStoreTest, RenameAndDeleteLeaveTheDefaultNameAlone) {
    ListSettingsStore s;
    s.PrefsListeInit();
    for (const char* nom : {"Default", "b", "A"})
        s.PrefsListeCreateSetting(QString::fromUtf8(nom));
    // The list is sorted without regard to case: plain code-unit order would put Default before b,
    // since capitals come first.
    EXPECT_EQ(s.PrefsListeGetSettingList(), (QStringList{"A", "b", "Default"}));
    s.PrefsListeSetSettingValue(QStringLiteral("taille"), 14.5, QStringLiteral("b"));

    // A refused rename, whether onto a taken name, onto itself or from an unknown name, must leave
    // the settings whole; the two reads below check b's 14.5 and A's own nom_reglage.
    EXPECT_FALSE(s.PrefsListeRenameSetting(QStringLiteral("b"), QStringLiteral("A")));
    EXPECT_FALSE(s.PrefsListeRenameSetting(QStringLiteral("b"), QStringLiteral("b")));
    EXPECT_FALSE(s.PrefsListeRenameSetting(QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_EQ(s.PrefsListeGetSettingValue(QStringLiteral("taille"), QStringLiteral("b")).toDouble(), 14.5);
    EXPECT_EQ(s.PrefsListeGetSettingValue(QStringLiteral("nom_reglage"), QStringLiteral("A")).toString(),
              QStringLiteral("A"));

    EXPECT_TRUE(s.PrefsListeRenameSetting(QStringLiteral("Default"), QStringLiteral("Mine")));
    EXPECT_EQ(s.PrefsListeGetSettingValue(QStringLiteral("nom_reglage"), QStringLiteral("Mine")).toString(),
              QStringLiteral("Mine"));
    EXPECT_EQ(s.PrefsListeGetDefautSettingName(), QStringLiteral("Default"));
    // The default name still says Default, a setting that has just become Mine, so the lookup
    // finds nothing.
    EXPECT_FALSE(s.PrefsListeGetSettingValue(QStringLiteral("police")).isValid());

    s.PrefsListeSetDefautSettingName(QStringLiteral("A"));
    s.PrefsListeDeleteSetting(QStringLiteral("A"));
    EXPECT_EQ(s.PrefsListeGetDefautSettingName(), QStringLiteral("A"));
}

TEST(ListSettingsStoreTest, CreationTableauGivesAListOfItsOwn) {
    EXPECT_TRUE(ListSettingsStore::CreationTableau(QVariant().toStringList()).isEmpty());
    const QStringList original{QStringLiteral("TitreVF")};
    QStringList copie = ListSettingsStore::CreationTableau(original);
    // Appending here must not reach original: the copy grows to two items while original keeps its
    // single one.
    copie << QStringLiteral("Genre");
    EXPECT_EQ(original, QStringList{QStringLiteral("TitreVF")});
}

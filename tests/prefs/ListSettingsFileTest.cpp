/*
 * Tests the passage of list settings between a ListSettingsStore in memory and an XML file on
 * disk, through ListSettingsFile. Tests fill a store and write it, or put raw XML in the file and
 * read it, then compare the store, the bytes on disk and the messages collected in `rapports`. The
 * later ones cover failure: a file that does not parse is left alone until a copy of it exists,
 * damaged values are brought into range on reading, and a write merges with what another copy of
 * the program saved after this one's read.
 */
#include "prefs/ListSettingsFile.h"

#include "PrefsTestSupport.h"
#include "support/FichierLimite.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace prefstest;

namespace {

// Gives each test its own temporary folder, an empty store and a list of reports. `fichier` is
// built from the three members above it, and members are initialised in order of declaration, so
// it has to stay last.
class ListSettingsFileTest : public ::testing::Test {
protected:
    QString chemin() const { return tmp.filePath("Marovinta_ModeListe.xml"); }
    QVariant valeur(const char* cle, const char* reglage) const {
        return store.PrefsListeGetSettingValue(QLatin1String(cle), QString::fromUtf8(reglage));
    }

    QTemporaryDir tmp;
    ListSettingsStore store;
    Rapports rapports;
    ListSettingsFile fichier{store, tmp.path(), rapports.fonction(), QStringLiteral("3.11.1")};
};

} // namespace

TEST_F(ListSettingsFileTest, EmptyStoreWritesVersionAndDefaultNameOnly) {
    store.PrefsListeInit();
    ASSERT_TRUE(fichier.PrefsListeWrite());
    EXPECT_TRUE(xmllintAccepte(chemin()));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(lire(chemin())));
    EXPECT_EQ(doc.documentElement().tagName(), QStringLiteral("mode_liste"));
    // The two children are the version and the default name; a store without settings adds no
    // setting element.
    EXPECT_EQ(doc.documentElement().childNodes().size(), 2);
    EXPECT_EQ(doc.documentElement().firstChildElement(QStringLiteral("version")).text(),
              QStringLiteral("3.11.1"));

    // Memory is given another name first, so finding "Default" afterwards proves that it came from
    // the file.
    store.PrefsListeSetDefautSettingName(QStringLiteral("autre"));
    EXPECT_TRUE(fichier.PrefsListeRead());
    EXPECT_TRUE(store.prefsColonnes.isEmpty());
    EXPECT_EQ(store.PrefsListeGetDefautSettingName(), QStringLiteral("Default"));
}

TEST_F(ListSettingsFileTest, SettingsSurviveWriteAndRead) {
    store.PrefsListeInit();
    store.PrefsListeCreateSetting(QStringLiteral("Default"));
    // The accent, the angle brackets and the ampersand make this name depend on correct encoding
    // and XML escaping, both in the file and when it is read back as a key.
    store.PrefsListeCreateSetting(QStringLiteral("Réglage <2> & co"));
    store.PrefsListeCreateSetting(QStringLiteral("Vide"));
    const QString deux = QStringLiteral("Réglage <2> & co");
    store.PrefsListeSetSettingValue(QStringLiteral("colonnes"), QStringList{"TitreVF", "Genre", "Annee"},
                                    deux);
    // Given as a double, but the file must hold "13" with no decimal part, as checked below.
    store.PrefsListeSetSettingValue(QStringLiteral("taille"), 13.0, deux);
    store.PrefsListeSetSettingValue(QStringLiteral("note_graphique"), false, deux);
    store.PrefsListeSetSettingValue(QStringLiteral("largeurs_colonnes"), QStringLiteral("120,1*,60"), deux);
    store.PrefsListeSetSettingValue(QStringLiteral("police"), QStringLiteral("Liberation Sans"), deux);
    store.PrefsListeSetSettingValue(QStringLiteral("colonnes"), QStringList(), QStringLiteral("Vide"));
    store.PrefsListeSetSettingValue(QStringLiteral("police"), QString(), QStringLiteral("Vide"));
    store.PrefsListeSetSettingValue(QStringLiteral("orientation"), QString(), QStringLiteral("Vide"));
    ASSERT_TRUE(fichier.PrefsListeWrite());
    EXPECT_TRUE(xmllintAccepte(chemin()));
    const QByteArray ecrit = lire(chemin());
    // The columns in list order, then their count.
    const qsizetype c0 = ecrit.indexOf("<colonne_0>TitreVF</colonne_0>");
    const qsizetype c1 = ecrit.indexOf("<colonne_1>Genre</colonne_1>");
    const qsizetype c2 = ecrit.indexOf("<colonne_2>Annee</colonne_2>");
    const qsizetype n = ecrit.indexOf("<nombre_colonnes>3</nombre_colonnes>");
    // indexOf gives -1 for text it does not find. Asking for c0 > 0 and a strictly rising chain
    // therefore proves that all four elements are present as well as in order.
    EXPECT_TRUE(c0 > 0 && c0 < c1 && c1 < c2 && c2 < n) << ecrit.toStdString();
    EXPECT_TRUE(ecrit.contains("<taille>13</taille>"));

    // A fresh store, so that nothing left in memory can hide a value the file lost.
    ListSettingsStore relu;
    ListSettingsFile f(relu, tmp.path(), rapports.fonction());
    ASSERT_TRUE(f.PrefsListeRead());
    EXPECT_EQ(relu.PrefsListeGetDefautSettingName(), QStringLiteral("Default"));
    EXPECT_EQ(relu.PrefsListeGetSettingList(), store.PrefsListeGetSettingList());
    EXPECT_EQ(relu.prefsColonnes.value(deux), store.prefsColonnes.value(deux));
    EXPECT_EQ(relu.prefsColonnes.value(QStringLiteral("Default")),
              store.prefsColonnes.value(QStringLiteral("Default")));
    // Empty font and orientation come back as their defaults; an empty column list stays empty.
    EXPECT_EQ(relu.PrefsListeGetSettingValue(QStringLiteral("police"), QStringLiteral("Vide")),
              QVariant(QStringLiteral("System")));
    EXPECT_EQ(relu.PrefsListeGetSettingValue(QStringLiteral("orientation"), QStringLiteral("Vide")),
              QVariant(QStringLiteral("Horizontal")));
    EXPECT_EQ(relu.PrefsListeGetSettingValue(QStringLiteral("colonnes"), QStringLiteral("Vide")),
              QVariant(QStringList()));
    EXPECT_TRUE(rapports.appels.isEmpty());
}

TEST_F(ListSettingsFileTest, ReaderDefaults) {
    struct Cas {
        const char* reglage;
        const char* cle;
        QVariant attendu;
    };
    // Each fragment is the body of one setting. note_graphique is true when absent, but both "NON"
    // and "vrai" give false. The column count decides how many columns are looked for: without it,
    // or with -4, colonne_0 is ignored; a count of 1 leaves out colonne_1.
    const Cas cas[] = {
        {"", "orientation", QStringLiteral("Horizontal")},
        {"", "police", QStringLiteral("System")},
        {"", "taille", qint64(12)},
        {"", "note_graphique", true},
        {"<note_graphique>NON</note_graphique>", "note_graphique", false},
        {"<note_graphique>vrai</note_graphique>", "note_graphique", false},
        {"<colonne_0>TitreVF</colonne_0>", "colonnes", QStringList()},
        // Only the columns the file holds: no empty column for a count larger than they are.
        {"<colonne_0>TitreVF</colonne_0><nombre_colonnes>3</nombre_colonnes>", "colonnes",
         QStringList{"TitreVF"}},
        {"<nombre_colonnes>1</nombre_colonnes><colonne_0>A</colonne_0><colonne_1>B</colonne_1>", "colonnes",
         QStringList{"A"}},
        {"<nombre_colonnes>-4</nombre_colonnes>", "colonnes", QStringList()},
        {"", "largeurs_colonnes", QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.reglage) + " -> " + c.cle);
        ASSERT_TRUE(ecrire(chemin(), "<mode_liste><reglage><nom_reglage>R</nom_reglage>" +
                                         QByteArray(c.reglage) + "</reglage></mode_liste>"));
        ASSERT_TRUE(fichier.PrefsListeRead());
        EXPECT_EQ(valeur(c.cle, "R"), c.attendu);
    }

    // Another root, two settings of one name, one without a name, an absurd column count.
    ASSERT_TRUE(ecrire(chemin(), "<autre><reglage_defaut>R</reglage_defaut>"
                                 "<reglage><nom_reglage>R</nom_reglage><police>Un</police></reglage>"
                                 "<reglage><nom_reglage>R</nom_reglage><police>Deux</police></reglage>"
                                 "<reglage><nombre_colonnes>100000000</nombre_colonnes></reglage></autre>"));
    ASSERT_TRUE(fichier.PrefsListeRead());
    // The name of the root element does not matter to the reader, since the default name is still
    // found under <autre>.
    EXPECT_EQ(store.PrefsListeGetDefautSettingName(), QStringLiteral("R"));
    // With no setting name given, the default setting is used, here R. The second R in the file
    // has replaced the first, hence "Deux".
    EXPECT_EQ(store.PrefsListeGetSettingValue(QStringLiteral("police")), QVariant(QStringLiteral("Deux")));
    // The setting without a name is kept under an empty one. Its count of 100000000 comes with no
    // column element, so its column list must end up empty.
    EXPECT_EQ(store.PrefsListeGetSettingList(), (QStringList{"", "R"}));
    EXPECT_EQ(store.prefsColonnes.value(QString()).value(QStringLiteral("colonnes")),
              QVariant(QStringList()));
}

// A damaged file: cut short, or nested far deeper than the program writes.
class ReglagesListeAbimes : public ListSettingsFileTest, public ::testing::WithParamInterface<bool> {};

// Names the two variants in the test output: false is the file cut short, true the one nested too
// deep.
INSTANTIATE_TEST_SUITE_P(Cas, ReglagesListeAbimes, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "TropProfond" : "Tronque"; });

TEST_P(ReglagesListeAbimes, MalformedFileIsKeptBeforeItIsReplaced) {
    const QByteArray abime = GetParam() ? imbrique("<mode_liste><reglage>", "</reglage></mode_liste>")
                                        : QByteArray("<mode_liste><reglage>");
    ASSERT_TRUE(ecrire(chemin(), abime));
    store.PrefsListeInit();
    // A marker: a failed read must leave the store as it was, so this name has to be there
    // afterwards.
    store.PrefsListeSetDefautSettingName(QStringLiteral("Ancien"));
    {
        // The failed read writes one line to the log and sends no report. The user hears about it
        // later, when a write is about to replace the file.
        testsupport::LogCapture log;
        EXPECT_FALSE(fichier.PrefsListeRead());
        EXPECT_EQ(log.lines().size(), 1);
    }
    EXPECT_EQ(store.PrefsListeGetDefautSettingName(), QStringLiteral("Ancien"));
    EXPECT_TRUE(rapports.appels.isEmpty());

    // Start-up then makes the default setting and writes. While no copy can be made (the file-size limit
    // below the damaged file's size), nothing is written and the user is told which file and why.
    store.PrefsListeCreateSetting(QStringLiteral("Default"));
    store.PrefsListeSetDefautSettingName(QStringLiteral("Default"));
    {
        // Half the size of the damaged file cannot hold a copy of it: the short variant has 21
        // bytes, so the limit is 10. The block ends the limit before the write that has to
        // succeed.
        testsupport::LimiteTailleFichier limite(abime.size() / 2);
        // Without a working limit the copy would succeed and the checks below would fail for a
        // misleading reason.
        ASSERT_TRUE(limite.Active());
        EXPECT_FALSE(fichier.PrefsListeWrite());
    }
    // After the refused write the damaged file still has its exact bytes, and no partial .bak is
    // left behind that could pass for a good copy.
    EXPECT_EQ(lire(chemin()), abime);
    EXPECT_FALSE(QFileInfo::exists(chemin() + QStringLiteral(".bak")));
    ASSERT_EQ(rapports.appels.size(), 1);
    // A report is one string with its parts joined by "|". The last line of the text holds the
    // path of the copy that failed, in the platform's own notation, then the reason.
    EXPECT_EQ(rapports.appels.first().toStdString(),
              QString(QStringLiteral("0|Error writing file|Unable to save preferences of the list. The file "
                                     "'Marovinta_ModeListe.xml' could not be read: it was to be copied aside "
                                     "before being replaced, and the copy failed.\n") +
                      QDir::toNativeSeparators(chemin() + QStringLiteral(".bak")) +
                      QStringLiteral(": the file could not be written whole (disk full or file too large)"))
                  .toStdString());
    // Emptied so that the count of one below can come from the next write alone.
    rapports.appels.clear();

    // Once it can be, the damaged file is kept and the user told.
    ASSERT_TRUE(fichier.PrefsListeWrite());
    // The copy has to match byte for byte, because the write has just replaced the original with a
    // valid file.
    EXPECT_EQ(lire(chemin() + QStringLiteral(".bak")), abime);
    ASSERT_EQ(rapports.appels.size(), 1);
    // Why it did not read, with the line of the fault.
    EXPECT_TRUE(rapports.appels.first().startsWith(
        QStringLiteral("0|Incorrect file|The file 'Marovinta_ModeListe.xml' could not be read (line 1: ")))
        << rapports.appels.first().toStdString();
    EXPECT_TRUE(xmllintAccepte(chemin()));
}

// A missing file is no error for the user: both reads return false without a report. A write with
// no folder does report, and comparing the whole list shows that it did so once and that nothing
// else was sent.
TEST_F(ListSettingsFileTest, MissingFolderOrFile) {
    EXPECT_FALSE(fichier.PrefsListeRead());
    ListSettingsFile sansDossier(store, QString(), rapports.fonction());
    EXPECT_FALSE(sansDossier.PrefsListeRead());
    EXPECT_FALSE(sansDossier.PrefsListeWrite());
    EXPECT_EQ(rapports.appels,
              QStringList{QStringLiteral("0|Error writing file|Unable to save preferences of the list.")});
}

TEST_F(ListSettingsFileTest, DamagedValuesAreBroughtWithinRangeAndNeverWrittenBackWorse) {
    struct Cas {
        const char* reglage;
        const char* cle;
        QVariant attendu;
    };
    // Placed before the fragment of each case, so A, B and C are columns 0 to 2 and a fragment can
    // add more from colonne_3 on.
    const QByteArray trois = "<colonne_0>A</colonne_0><colonne_1>B</colonne_1><colonne_2>C</colonne_2>";
    // For the case of five columns, the names are A, B, C, empty and A, and the widths after the
    // leading 20 are 100, 110, 120, 130 and 140. Column 3 has no name, so it goes together with
    // 130, leaving "20,100,110,120,140". If names and widths were filtered separately, the last A
    // would take the width of the dropped column.
    const Cas cas[] = {
        {"<taille>99999999</taille>", "taille", qint64(72)},
        {"<taille>73</taille>", "taille", qint64(72)},
        {"<taille>72</taille>", "taille", qint64(72)},
        {"<taille>6</taille>", "taille", qint64(6)},
        {"<taille>5</taille>", "taille", qint64(6)},
        {"<taille>13</taille>", "taille", qint64(13)},
        {"<taille>0</taille>", "taille", qint64(12)},
        {"<taille>-40</taille>", "taille", qint64(12)},
        {"<taille>1e9</taille>", "taille", qint64(6)}, // read as 1, like any number at the start
        {"<nombre_colonnes>999999999</nombre_colonnes>", "colonnes", QStringList{"A", "B", "C"}},
        {"<nombre_colonnes>2</nombre_colonnes>", "colonnes", QStringList{"A", "B"}},
        // A column without a name would stay empty: dropped, with its width. A field given twice keeps
        // both its columns and their widths.
        {"<nombre_colonnes>5</nombre_colonnes><colonne_3></colonne_3><colonne_4>A</colonne_4>"
         "<largeurs_colonnes>20,100,110,120,130,140</largeurs_colonnes>",
         "largeurs_colonnes", QStringLiteral("20,100,110,120,140")},
        {"<nombre_colonnes>5</nombre_colonnes><colonne_3></colonne_3><colonne_4>A</colonne_4>", "colonnes",
         QStringList{"A", "B", "C", "A"}},
        {"<nombre_colonnes>3</nombre_colonnes><largeurs_colonnes>30, 200 ,-90, 1*</largeurs_colonnes>",
         "largeurs_colonnes", QStringLiteral("30, 200 ,-90, 1*")},
        {"<nombre_colonnes>3</nombre_colonnes><largeurs_colonnes>20,99999999,1e300,inf</largeurs_colonnes>",
         "largeurs_colonnes", QStringLiteral("20,32000,150,150")},
        {"<nombre_colonnes>3</nombre_colonnes><largeurs_colonnes>20,5000000*,0*,nan*</largeurs_colonnes>",
         "largeurs_colonnes", QStringLiteral("20,1000*,1*,1*")},
        {"<nombre_colonnes>1</nombre_colonnes><largeurs_colonnes>20,100,1,2,3,4,5</largeurs_colonnes>",
         "largeurs_colonnes", QStringLiteral("20,100")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.reglage) + " -> " + c.cle);
        ASSERT_TRUE(ecrire(chemin(), "<mode_liste><reglage><nom_reglage>R</nom_reglage>" + trois +
                                         QByteArray(c.reglage) + "</reglage></mode_liste>"));
        ASSERT_TRUE(fichier.PrefsListeRead());
        EXPECT_EQ(valeur(c.cle, "R"), c.attendu);
        // Written back and read again: the same values.
        const ListSettingsStore::Setting lu = store.prefsColonnes.value(QStringLiteral("R"));
        // `lu` holds the whole setting, so the comparison below also catches a change in a value
        // other than the one the case names. Equality means that one read settles the values and
        // that further rounds do not alter them.
        ASSERT_TRUE(fichier.PrefsListeWrite());
        ASSERT_TRUE(fichier.PrefsListeRead());
        EXPECT_EQ(store.prefsColonnes.value(QStringLiteral("R")), lu);
    }
    // Nothing past the real columns reaches the file.
    ASSERT_TRUE(ecrire(chemin(), "<mode_liste><reglage><nom_reglage>R</nom_reglage>" + trois +
                                     "<nombre_colonnes>999999999</nombre_colonnes><taille>99999999</taille>"
                                     "</reglage></mode_liste>"));
    ASSERT_TRUE(fichier.PrefsListeRead());
    ASSERT_TRUE(fichier.PrefsListeWrite());
    const QByteArray ecrit = lire(chemin());
    // The count written is that of the columns really held, 3, and not the 999999999 that was
    // read. Numbering starts at 0, so colonne_3 would be the first column too many.
    EXPECT_TRUE(ecrit.contains("<nombre_colonnes>3</nombre_colonnes>")) << ecrit.toStdString();
    EXPECT_TRUE(ecrit.contains("<taille>72</taille>"));
    EXPECT_FALSE(ecrit.contains("colonne_3"));
}

// Two copies on the same home, B started before A: B's writes keep the settings A saved since B read the
// file; what B changed (its list's widths) or deleted itself wins.
TEST_F(ListSettingsFileTest, AWriteKeepsTheSettingsAnotherCopySavedSinceTheRead) {
    // The common starting point on disk: two settings, Default and Old.
    store.PrefsListeInit();
    store.PrefsListeCreateSetting(QStringLiteral("Default"));
    store.PrefsListeCreateSetting(QStringLiteral("Old"));
    store.PrefsListeSetDefautSettingName(QStringLiteral("Default"));
    ASSERT_TRUE(fichier.PrefsListeWrite());

    ListSettingsStore b;
    ListSettingsStore a;
    ListSettingsFile fichierB(b, tmp.path(), rapports.fonction());
    ListSettingsFile fichierA(a, tmp.path(), rapports.fonction());
    // Both copies read before either one writes, so they start from the same state. A write can
    // then tell what its own copy changed from what the other one did.
    ASSERT_TRUE(fichierB.PrefsListeRead());
    ASSERT_TRUE(fichierA.PrefsListeRead());
    const QString compact = QStringLiteral("Compact");
    a.PrefsListeCreateSetting(compact);
    a.PrefsListeSetSettingValue(QStringLiteral("taille"), qint64(9), compact);
    a.PrefsListeSetSettingValue(QStringLiteral("largeurs_colonnes"), QStringLiteral("40,50"), compact);
    // No setting name, so this changes the widths of Default. B changes the same value below,
    // which makes it the one real conflict between the two copies.
    a.PrefsListeSetSettingValue(QStringLiteral("largeurs_colonnes"), QStringLiteral("60,70"));
    ASSERT_TRUE(fichierA.PrefsListeWrite());

    // B quits: its window's widths written, twice (a profile switch, then the quit).
    b.PrefsListeSetSettingValue(QStringLiteral("largeurs_colonnes"), QStringLiteral("120,1*"));
    // The file A has just written still contains Old, and B's write must not take it for something
    // A added and bring it back.
    b.PrefsListeDeleteSetting(QStringLiteral("Old"));
    ASSERT_TRUE(fichierB.PrefsListeWrite());
    // This time the file on disk is the one B itself wrote. Compact, which B did not create, has
    // to survive this pass too, and Old has to stay deleted.
    ASSERT_TRUE(fichierB.PrefsListeWrite());

    // A third store reads the result, so the checks concern what is on disk and not what A or B
    // holds in memory.
    ListSettingsStore relu;
    ListSettingsFile fichierRelu(relu, tmp.path(), rapports.fonction());
    ASSERT_TRUE(fichierRelu.PrefsListeRead());
    // Compact comes from A, Default was known to both, and Old is gone because B deleted it.
    EXPECT_EQ(relu.PrefsListeGetSettingList().join(u','), QStringLiteral("Compact,Default"));
    // Compared as a whole: the size 9 and the widths "40,50" must pass through both of B's writes
    // unchanged.
    EXPECT_EQ(relu.prefsColonnes.value(compact), a.prefsColonnes.value(compact));
    // B wrote last and had changed this value itself, so "120,1*" replaces A's "60,70".
    EXPECT_EQ(relu.PrefsListeGetSettingValue(QStringLiteral("largeurs_colonnes")),
              QVariant(QStringLiteral("120,1*")));
    // Merging is silent: neither the conflict over the widths nor the setting taken over from A is
    // reported to the user.
    EXPECT_TRUE(rapports.appels.isEmpty());
}

/*
 * Holds the quick reader, DocumentSimple, to the answers of the full reader, mrtXML. Lire gives a
 * document for the plain forms it takes and null for the rest, so the tests check equal values in
 * the first case and a refusal in the second. The later tests go through PreferencesFile and a
 * PreferencesStore, where a profile's values may be read only when first asked for. They check
 * that this delay changes neither the values, nor a rename or a write, nor the way a broken file
 * is reported.
 */
#include "prefs/DocumentSimple.h"

#include "PrefsTestSupport.h"
#include "core/mrtXML.h"
#include "prefs/PreferencesFile.h"
#include "prefs/PreferencesInit.h"
#include "prefs/PreferencesKeys.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace prefstest;

namespace {

// Both helpers ask for these paths by position, so their rows line up only while they share this
// list. "a" has to stay first, because the full reader's row reuses its first entry as the block's
// child "a".
const QStringList kChemins{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("g/a"),
                           QStringLiteral("profil"), QStringLiteral("x")};

// What the full reader gives for `chemins` in `xml`, the whole document then inside each "profil".
QList<QStringList> parLeLecteurComplet(const QTemporaryDir& tmp, const QByteArray& xml) {
    // The full reader opens a path, so the text goes to a file first, and each call overwrites the
    // same one. The checks here are EXPECT ones because a fatal ASSERT can only be used in a
    // function that returns void.
    const QString chemin = tmp.filePath(QStringLiteral("doc.xml"));
    EXPECT_TRUE(ecrire(chemin, xml));
    mrtXML lecteur;
    EXPECT_TRUE(lecteur.OpenXML(chemin));
    // Row 0 holds the values of the whole document, then comes one row for each "profil" block in
    // order. A document with two blocks gives three rows: five entries in the first and six in the
    // others.
    QList<QStringList> vu;
    const mrtXMLLot globales = lecteur.GetNodeValues(kChemins);
    QStringList g;
    for (qsizetype k = 0; k < kChemins.size(); ++k)
        g << globales.StringValue(k, QStringLiteral("<none>"));
    vu << g;
    const qint64 blocs = lecteur.CountSubnode(QStringLiteral("profil"), QStringLiteral("*"));
    for (qint64 i = 0; i < blocs; ++i) {
        const mrtXMLLot lot = lecteur.GetSubnodeValues(i, QStringLiteral("profil"), kChemins);
        QStringList b;
        for (qsizetype k = 0; k < kChemins.size(); ++k)
            b << lot.StringValue(k, QStringLiteral("<none>"));
        b << b.first(); // the first child "a"
        vu << b;
    }
    return vu;
}

// The same through the quick reader; `differe`: "profil" blocks are left unread, their "a" noted.
QList<QStringList> parLeDocumentSimple(const DocumentSimple& doc) {
    // Builds the same layout as parLeLecteurComplet, row for row, so the two results can be
    // compared with a single equality.
    QList<QStringList> vu;
    const mrtXMLLot globales(doc.ValeursGlobales(kChemins));
    QStringList g;
    for (qsizetype k = 0; k < kChemins.size(); ++k)
        g << globales.StringValue(k, QStringLiteral("<none>"));
    vu << g;
    // The paths are prepared once and then used for each block.
    const DocumentSimple::Chemins chemins = DocumentSimple::Preparer(kChemins);
    for (const qsizetype bloc : doc.Blocs(QStringLiteral("profil"))) {
        const mrtXMLLot lot(doc.ValeursDansBloc(bloc, chemins));
        QStringList b;
        for (qsizetype k = 0; k < kChemins.size(); ++k)
            b << lot.StringValue(k, QStringLiteral("<none>"));
        // The child is asked for by name here, apart from the list of paths, and must agree with
        // what the full reader gives for the path "a" in the same block.
        b << doc.ValeurEnfant(bloc, "a").value_or(QStringLiteral("<none>"));
        vu << b;
    }
    return vu;
}

} // namespace

// Documents the quick reader takes give the values the full reader gives.
TEST(DocumentSimpleTest, GivesTheFullReadersValues) {
    // No expected values are written out: the full reader's answer is the reference, so a new
    // document can be added without working out its rows. The texts cover blank text, character
    // references, text split by a child, repeated names, and blocks that are nested or empty.
    QTemporaryDir tmp;
    const char* const documents[] = {
        "<r><a>1</a><b>2</b></r>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n  <a>un</a>\n</r>\n",
        "<r><a>  </a><b>\n\t</b><x>&#32;&#10;</x></r>",
        "<r><a>&#13;</a><b>&#9;x&#13;</b><x>&#x9;</x></r>",
        "<r><a>  &amp; </a><b>&lt;&gt;&quot;&apos;&#233;&#x1F600;</b></r>",
        "<r><a>x<y/>z</a><b> <y/>z</b><x/></r>",
        "<r><a></a><a>second</a><q><a>inner</a></q></r>",
        "<r><g><a>ga</a></g><h><g><a>deep</a></g></h></r>",
        "<a><a>under the root</a></a>",
        "<r><profil><a>p1</a><g><a>g1</a></g></profil><profil><x>2</x><profil><a>nested</a></profil></"
        "profil></r>",
        "<r><q><profil><a>deep bloc</a></profil></q><profil/><profil></profil></r>",
        "<r ><a >é ü 漢</a ><b/><b >later</b></r>",
        "<r><a>a ] ]> b</a></r>",
        "<r><x>top</x><profil>lead<a>1</a><a>2</a></profil><profil><a/><a>second</a></profil>"
        "<profil><x><a>deep</a></x><a>late</a></profil></r>",
        "<r><profil>  <b>in a block</b></profil><b>after</b><profil><a>x<q/>y</a></profil></r>",
        // Runs of 16 bytes and more.
        "<r><a>a text of more than sixteen bytes &amp; more é after it</a><b>                          "
        "</b><a_long-name.with0digits_and_more>x</a_long-name.with0digits_and_more></r>",
    };
    // Blocks left unread give the same values, their noted child included.
    const DocumentSimple::Differe differes[] = {{}, {"profil", "a"}, {"profil", "x"}, {"g", "a"}};
    for (const char* texte : documents) {
        // Each document is read under four settings. {"profil", "x"} notes another child than the
        // "a" asked for later, and {"g", "a"} leaves unread a block that is not a profile.
        for (const DocumentSimple::Differe& differe : differes) {
            SCOPED_TRACE(std::string(texte) + " unread: " + differe.bloc.toStdString());
            const auto doc = DocumentSimple::Lire(QByteArray(texte), differe);
            // Fatal, because the next line dereferences the pointer.
            ASSERT_NE(doc, nullptr);
            EXPECT_EQ(parLeDocumentSimple(*doc), parLeLecteurComplet(tmp, QByteArray(texte)));
        }
    }
}

// Whatever the quick reader does not take is left to the full reader: other forms and every fault.
TEST(DocumentSimpleTest, LeavesOtherFormsAndFaultsToTheFullReader) {
    // The list mixes valid XML in forms the quick reader leaves alone (comments, CDATA,
    // attributes, a DOCTYPE) with malformed text. The longer entries put the fault past the
    // sixteenth byte: the "$" follows 21 letters, and the two 26-letter names differ only in the
    // last one. When adding a case, keep a character that is not a hex digit after an escape such
    // as \x01, or the compiler takes it as part of the escape.
    const char* const documents[] = {
        "<r><!-- note --><a>1</a></r>",
        "<r><a><![CDATA[x]]></a></r>",
        "<r><a k=\"v\">1</a></r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>",
        "<!DOCTYPE r><r/>",
        "<r><?pi x?></r>",
        "<r><a>1\r\n</a></r>",
        "<n:r xmlns:n=\"u\"/>",
        "\xEF\xBB\xBF<r/>",
        "<r><a>\xC3</a></r>",
        "<r><a>\x01</a></r>",
        "<r><a>\xEF\xBF\xBF</a></r>",
        "<r><a>&nbsp;</a></r>",
        "<r><a>&#0;</a></r>",
        "<r><a>&#xD800;</a></r>",
        "<r><a>& b</a></r>",
        "<r><a>]]></a></r>",
        "<r><a>1</b></r>",
        "<r><a>1</a>",
        "<r/><r/>",
        "<r/>text",
        "text<r/>",
        "",
        "   ",
        "<r><a>1</a></r",
        "<r><1a/></r>",
        "<r></ r>",
        "<r><a>sixteen bytes and \x01 a control</a></r>",
        "<r><a>sixteen bytes and &x; a bad entity</a></r>",
        "<r><a>sixteen bytes and ]]> in the text</a></r>",
        "<r><a>sixteen bytes and \xEF\xBF\xBE a non-character</a></r>",
        "<r><a>sixteen bytes and \r a return</a></r>",
        "<r><abcdefghijklmnopqrstu$vwxyz/></r>",
        "<r><abcdefghijklmnopqrstuvwxyz>1</abcdefghijklmnopqrstuvwxyZ></r>",
    };
    for (const char* texte : documents) {
        SCOPED_TRACE(texte);
        EXPECT_EQ(DocumentSimple::Lire(QByteArray(texte)), nullptr);
        // Leaving a block unread must not hide a fault inside it. Here the root itself is the
        // block when it is named "r"; the next line does the same for an inner "a".
        EXPECT_EQ(DocumentSimple::Lire(QByteArray(texte), {"r", "a"}), nullptr);
        EXPECT_EQ(DocumentSimple::Lire(QByteArray(texte), {"a", "b"}), nullptr);
    }
    // Nested deeper than the full reader takes, in a block left unread or not: 64 levels are read here,
    // more are not.
    const auto imbrique = [](int niveaux) -> QByteArray {
        // The elements r, a and b make three levels and the repeated c elements the rest: for 64,
        // 61 of them stand between a and b. The argument should be at least 3, since a smaller one
        // still gives three levels.
        return "<r><a>" + QByteArray("<c>").repeated(niveaux - 3) + "<b/>" +
               QByteArray("</c>").repeated(niveaux - 3) + "</a></r>";
    };
    // With {"a", "b"} the whole nest lies inside the block left unread, so the depth limit has to
    // hold there too.
    for (const DocumentSimple::Differe& differe :
         {DocumentSimple::Differe{}, DocumentSimple::Differe{"a", "b"}}) {
        SCOPED_TRACE(differe.bloc.constData());
        EXPECT_NE(DocumentSimple::Lire(imbrique(64), differe), nullptr);
        EXPECT_EQ(DocumentSimple::Lire(imbrique(65), differe), nullptr);
        // At this depth a reader that recursed for each level without a limit could run out of
        // stack; the answer must be a plain null.
        EXPECT_EQ(DocumentSimple::Lire(imbrique(100000), differe), nullptr);
    }
}

namespace {

// Each test gets its own instance, and so its own folder, store, credentials and list of reports.
class LectureDiffereeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running.
        ASSERT_EQ(PrefsInit::PreferencesInit(
                      store, {tmp.filePath("app"), tmp.filePath("data"), tmp.filePath("cfg")}),
                  QString());
    }
    // Builds on the folder held by the store, so it is meant to be called once SetUp has run
    // PreferencesInit.
    QString chemin() const {
        return store.dossiers.preference + QStringLiteral("/Marovinta_Preferences.xml");
    }

    // Declared first and so destroyed last: the folder outlives the members that follow.
    QTemporaryDir tmp;
    PreferencesStore store;
    MemoryCredentialStore secrets;
    Rapports rapports;
};

} // namespace

// A file the program wrote is read in the quick pass, its profiles when first used; the same file with a
// comment goes through the full reader. Both give the same profiles with the same values.
TEST_F(LectureDiffereeTest, ProfilesReadOnFirstUseHoldTheFullReadersValues) {
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<marovinta><version>3.0</version>"
        "<profil_defaut>Films</profil_defaut>"
        "<profil><nom>Films</nom><database><type>LocalSQL</type><emplacement>Interne</emplacement>"
        "<filename>/old/place/collection.data</filename><password>ancien</password></database>"
        "<preferences_generales><site_recherche_v2>DVDfr</site_recherche_v2><note>7</note>"
        "<zone>&lt;2&gt; &amp; 4</zone></preferences_generales></profil>"
        "<profil><nom>Séries</nom><database><type>MySQL</type><host>db.lan</host></database>"
        "<publication><force_chmod>True</force_chmod></publication></profil>"
        "<profil><nom>Vide</nom></profil>"
        "</marovinta>\n";
    // Writes the text, reads it into a new store that shares only the folders, and returns copies,
    // because both the store and the reader end with the call. Using a new store each time keeps
    // values of the first reading out of the second. Inside this test the name hides the helper
    // that reads a file's bytes.
    const auto lire = [&](const QByteArray& texte) {
        EXPECT_TRUE(ecrire(chemin(), texte));
        PreferencesStore lu;
        lu.dossiers = store.dossiers;
        PreferencesFile fichier(lu, secrets, rapports.fonction());
        EXPECT_TRUE(fichier.PreferencesRead());
        QMap<QString, PrefValues> profils;
        for (const QString& nom : lu.GetProfilList()) {
            // Profil asks for the profile's values, so this is where a profile left unread has to
            // be completed.
            PrefValues p = *lu.Profil(nom);
            p.remove(QStringLiteral("preferences_generales/uuid")); // a new one each read when missing
            profils.insert(nom, p);
        }
        return std::pair{lu.Globals(), profils};
    };
    const auto rapide = lire(xml);
    QByteArray commente = xml;
    // The added comment is the only difference between the two files, and it is a form
    // DocumentSimple refuses. The pattern occurs once, as the closing tag has a slash after its
    // "<".
    commente.replace("<profil_defaut>", "<!-- full reader --><profil_defaut>");
    const auto complet = lire(commente);
    EXPECT_TRUE(rapide.first == complet.first);
    // QMap returns its keys sorted, so this list must be in sorted order whatever the order in the
    // file. The check is fatal because the code below looks profiles up by these names.
    ASSERT_EQ(rapide.second.keys(), (QStringList{"Films", "Séries", "Vide"}));
    EXPECT_EQ(rapide.second.keys(), complet.second.keys());
    for (const QString& nom : rapide.second.keys()) {
        SCOPED_TRACE(nom.toStdString());
        EXPECT_TRUE(rapide.second[nom] == complet.second[nom]);
    }
    const PrefValues& films = rapide.second["Films"];
    // The folder is replaced and the file name kept: /old/place/collection.data comes out as the
    // store's database folder followed by /collection.data.
    EXPECT_EQ(films.value("database/filename").toString(),
              store.dossiers.database + QStringLiteral("/collection.data"));
    // Values are also converted on reading, as "DVDfr" comes back as "#DVDFR". A profile read late
    // must go through the same conversion.
    EXPECT_EQ(films.value("preferences_generales/site_recherche_v2").toString(), QStringLiteral("#DVDFR"));
    EXPECT_EQ(films.value("preferences_generales/zone").toString(), QStringLiteral("<2> & 4"));
    EXPECT_EQ(films.value("database/password").toString(), QStringLiteral("ancien"));
    EXPECT_EQ(rapide.second["Séries"].value("publication/force_chmod").toString(), QStringLiteral("True"));
    EXPECT_TRUE(rapports.appels.isEmpty());
}

// A profile not read yet still answers every operation: its secrets, a rename, a write.
TEST_F(LectureDiffereeTest, ProfileNotReadYetIsRenamedAndWrittenWhole) {
    ASSERT_TRUE(ecrire(chemin(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<marovinta>"
                                 "<profil><nom>A</nom><database><host>h</host><password>old</password>"
                                 "</database></profil>"
                                 "<profil><nom>B</nom><database><host>hb</host></database></profil>"
                                 "</marovinta>"));
    // B has no password in the file, so this secret is the only source for it, and it is in place
    // before the read.
    secrets.WriteSecret(QStringLiteral("B"), QStringLiteral("database/password"), QStringLiteral("sb"));
    PreferencesFile fichier(store, secrets, rapports.fonction());
    ASSERT_TRUE(fichier.PreferencesRead());
    EXPECT_FALSE(store.SecretsAttendus(QStringLiteral("A"))); // the file holds its password
    EXPECT_TRUE(store.SecretsAttendus(QStringLiteral("B")));
    ASSERT_TRUE(store.RenameProfil(QStringLiteral("B"), QStringLiteral("C")));
    // The secret was stored under "B" and is asked for under "C": the rename must not lose it.
    EXPECT_EQ(store.GetProfilValue(QStringLiteral("database/password"), QStringLiteral("C")).toString(),
              QStringLiteral("sb"));
    // No value of A has been asked for at this point, so the write itself has to bring over its
    // host and password.
    ASSERT_TRUE(fichier.PreferencesWrite());

    // An empty store reads the file back, so the profiles found below come from what was written
    // and not from memory. The credential store is the same one, which lets C find its secret
    // again.
    PreferencesStore relu;
    relu.dossiers = store.dossiers;
    PreferencesFile second(relu, secrets, rapports.fonction());
    ASSERT_TRUE(second.PreferencesRead());
    EXPECT_EQ(relu.GetProfilList(), (QStringList{"A", "C"}));
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("database/host"), QStringLiteral("C")).toString(),
              QStringLiteral("hb"));
    // The test put this password only in the first file, so finding it here shows that the write
    // did not drop it.
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("database/password"), QStringLiteral("A")).toString(),
              QStringLiteral("old"));
    EXPECT_EQ(relu.GetProfilValue(QStringLiteral("database/password"), QStringLiteral("C")).toString(),
              QStringLiteral("sb"));
}

// Faults the quick pass meets are still found and reported by the full reader.
TEST_F(LectureDiffereeTest, MalformedFilesAreStillReported) {
    // In order: a root left open, a second root, an unknown entity, a closing tag without its
    // opening one, and a cut UTF-8 sequence. The second one fails only after a complete,
    // well-formed document.
    const char* const fautes[] = {
        "<marovinta><profil><nom>A</nom></profil>",
        "<marovinta><profil><nom>A</nom></profil></marovinta><profil/>",
        "<marovinta><profil><nom>A &x; B</nom></profil></marovinta>",
        "<marovinta><profil><nom>A</nom></database></profil></marovinta>",
        "<marovinta><profil><nom>A\xC3</nom></profil></marovinta>",
    };
    for (const char* faute : fautes) {
        SCOPED_TRACE(faute);
        ASSERT_TRUE(ecrire(chemin(), QByteArray(faute)));
        // A new store for each text, so that the flag set by one fault cannot satisfy the check
        // for the next.
        PreferencesStore lu;
        lu.dossiers = store.dossiers;
        PreferencesFile fichier(lu, secrets, rapports.fonction());
        // Created just before the read, so the count below covers this read alone.
        testsupport::LogCapture log;
        EXPECT_FALSE(fichier.PreferencesRead());
        EXPECT_TRUE(lu.preferencesIncorrectes);
        // Each text names a profile, yet none may remain in the store once the file is found to be
        // broken.
        EXPECT_TRUE(lu.GetProfilList().isEmpty());
        // Exactly one line: the quick pass giving up must not add a message of its own to the full
        // reader's. The check is fatal because first() needs an entry.
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("Erreur à l'ouverture de ")));
    }
}

/*
 * Builds documents with the writing half of mrtXML, saves them in a temporary directory and checks
 * the result on disk. CreateXML starts a document and opens its root, BeginSubnode and EndSubnode
 * move down and up a stack of open elements, and the AddNode methods add to the innermost one.
 * WriteXML saves the current state without closing anything, so a test may go on adding and write
 * again. Most checks parse the file with QDomDocument, so that a mistake shared by mrtXML's writer
 * and reader cannot hide; the last test reads back with mrtXML itself.
 */
#include "core/mrtXML.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// A file that cannot be opened gives the same empty array as an empty file; racineEcrite then
// fails on it, as empty content is not XML.
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it. The QFile destructor closes the file, so the bytes
// are on disk when the caller goes on.
void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own empty
// directory, removed when the test ends.
class mrtXMLEcritureTest : public ::testing::Test {
protected:
    QString fichier(const char* nom) const { return dossier.filePath(QString::fromUtf8(nom)); }
    // Parses a written file without mrtXML, to check what is really on disk.
    QDomElement racineEcrite(const QString& chemin) {
        // The tree is held by the fixture rather than by a local, so the returned element can
        // still be walked after the return. The next call replaces it.
        lu = QDomDocument();
        // EXPECT is used because ASSERT cannot return from a function that gives a value. After a
        // failed parse the caller gets a null element.
        EXPECT_TRUE(lu.setContent(contenu(chemin))) << chemin.toStdString();
        return lu.documentElement();
    }
    QTemporaryDir dossier;
    QDomDocument lu;
};

TEST_F(mrtXMLEcritureTest, EmptyDocumentHasOnlyItsRoot) {
    mrtXML xml;
    xml.CreateXML(QStringLiteral("recherche"));
    ASSERT_TRUE(xml.WriteXML(fichier("r.xml")));
    const QDomElement racine = racineEcrite(fichier("r.xml"));
    EXPECT_EQ(racine.tagName(), QStringLiteral("recherche"));
    EXPECT_FALSE(racine.hasChildNodes());
    EXPECT_EQ(xml.lastErrorCode(), 0);
}

TEST_F(mrtXMLEcritureTest, ValuesAreStoredInTheirTextForms) {
    struct Case {
        const char* nom;
        std::function<void(mrtXML&, const QString&)> ajouter;
        const char* attendu;
    };
    // Two rows guard against silent loss. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, so passing through one would write ...992. The colour with alpha 10 must give the same
    // "0,128,255" as the opaque one, since the text form has three fields.
    const Case cases[] = {
        {"vrai", [](mrtXML& x, const QString& n) { x.AddNodeBooleanValue(n, true); }, "OUI"},
        {"faux", [](mrtXML& x, const QString& n) { x.AddNodeBooleanValue(n, false); }, "NON"},
        {"couleur", [](mrtXML& x, const QString& n) { x.AddNodeColorValue(n, QColor(0, 128, 255)); },
         "0,128,255"},
        {"alpha", [](mrtXML& x, const QString& n) { x.AddNodeColorValue(n, QColor(0, 128, 255, 10)); },
         "0,128,255"},
        {"rouge", [](mrtXML& x, const QString& n) { x.AddNodeColorValue(n, Qt::red); }, "255,0,0"},
        {"moins_un", [](mrtXML& x, const QString& n) { x.AddNodeIntegerValue(n, -1); }, "-1"},
        {"zero", [](mrtXML& x, const QString& n) { x.AddNodeIntegerValue(n, 0); }, "0"},
        {"grand", [](mrtXML& x, const QString& n) { x.AddNodeIntegerValue(n, 9007199254740993LL); },
         "9007199254740993"},
        {"texte", [](mrtXML& x, const QString& n) { x.AddNodeStringValue(n, QStringLiteral("Salon")); },
         "Salon"},
        {"vide", [](mrtXML& x, const QString& n) { x.AddNodeStringValue(n, QString()); }, ""},
    };
    mrtXML xml;
    xml.CreateXML(QStringLiteral("marovinta"));
    // All the rows go under the same root and are looked up by name afterwards, so a name used
    // twice would make the second row check the first one's element.
    for (const Case& c : cases)
        c.ajouter(xml, QString::fromUtf8(c.nom));
    ASSERT_TRUE(xml.WriteXML(fichier("v.xml")));

    const QDomElement racine = racineEcrite(fichier("v.xml"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        const QDomElement e = racine.firstChildElement(QString::fromUtf8(c.nom));
        ASSERT_FALSE(e.isNull());
        EXPECT_EQ(e.text(), QString::fromUtf8(c.attendu));
    }
    // text() gives "" both for an element without children and for one holding an empty text, so
    // this check is what shows that no text node was written.
    EXPECT_FALSE(racine.firstChildElement(QStringLiteral("vide")).hasChildNodes());
}

TEST_F(mrtXMLEcritureTest, ElementsFollowTheStackOfOpenElements) {
    mrtXML xml;
    xml.CreateXML(QStringLiteral("marovinta"));
    xml.BeginSubnode(QStringLiteral("profil"));
    xml.AddNodeStringValue(QStringLiteral("nom"), QStringLiteral("Salon"));
    xml.BeginSubnode(QStringLiteral("database"));
    xml.AddNodeStringValue(QStringLiteral("type"), QStringLiteral("LocalSQL"));
    // Closes "database" alone: "profil" is the innermost open element again, so "ordre" lands
    // beside "database" and not inside it.
    xml.EndSubnode();
    xml.AddNodeIntegerValue(QStringLiteral("ordre"), 1);
    xml.EndSubnode();
    // The stack is back at the root here, so "version" becomes a sibling of "profil".
    xml.AddNodeStringValue(QStringLiteral("version"), QStringLiteral("3"));
    ASSERT_TRUE(xml.WriteXML(fichier("p.xml")));

    QStringList ordre;
    const QDomElement racine = racineEcrite(fichier("p.xml"));
    for (QDomElement e = racine.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ordre << e.tagName();
    EXPECT_EQ(ordre, QStringList({"profil", "version"}));
    const QDomElement profil = racine.firstChildElement(QStringLiteral("profil"));
    ordre.clear();
    for (QDomElement e = profil.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ordre << e.tagName();
    EXPECT_EQ(ordre, QStringList({"nom", "database", "ordre"}));
    EXPECT_EQ(profil.firstChildElement(QStringLiteral("database")).firstChildElement().text(),
              QStringLiteral("LocalSQL"));
}

TEST_F(mrtXMLEcritureTest, TenNestedLevelsAndNoMore) {
    mrtXML xml;
    xml.CreateXML(QStringLiteral("r"));
    // The root does not count towards the limit: "r" is open already, n1 to n10 are accepted below
    // it, and n11 is refused.
    for (int i = 1; i <= 10; ++i)
        xml.BeginSubnode(QStringLiteral("n%1").arg(i));
    EXPECT_THROW(xml.BeginSubnode(QStringLiteral("n11")), mrtXMLException);
    // The refused element leaves the document as it was.
    xml.AddNodeStringValue(QStringLiteral("feuille"), QStringLiteral("x"));
    ASSERT_TRUE(xml.WriteXML(fichier("n.xml")));
    QDomElement e = racineEcrite(fichier("n.xml"));
    for (int i = 1; i <= 10; ++i) {
        e = e.firstChildElement();
        // ASSERT rather than EXPECT, because once a level is missing every later step would start
        // from a null element.
        ASSERT_EQ(e.tagName(), QStringLiteral("n%1").arg(i));
        EXPECT_EQ(e.nextSiblingElement().isNull(), true);
    }
    EXPECT_EQ(e.firstChildElement().tagName(), QStringLiteral("feuille"));
    // "feuille" is the sole child of n10, so the refused call neither left an n11 behind nor
    // changed which element is open.
    EXPECT_EQ(e.childNodes().count(), 1);
}

TEST_F(mrtXMLEcritureTest, MisuseThrows) {
    // Without CreateXML there is no document, and even WriteXML throws instead of returning false.
    // It does so before creating a file.
    mrtXML vierge;
    EXPECT_THROW(vierge.AddNodeStringValue(QStringLiteral("a"), QStringLiteral("x")), mrtXMLException);
    EXPECT_THROW(vierge.BeginSubnode(QStringLiteral("a")), mrtXMLException);
    EXPECT_THROW(vierge.WriteXML(fichier("w.xml")), mrtXMLException);
    EXPECT_FALSE(QFile::exists(fichier("w.xml")));

    mrtXML xml;
    xml.CreateXML(QStringLiteral("r"));
    xml.EndSubnode(); // closes the root: nothing is open any more
    EXPECT_THROW(xml.AddNodeIntegerValue(QStringLiteral("a"), 1), mrtXMLException);
    EXPECT_THROW(xml.BeginSubnode(QStringLiteral("a")), mrtXMLException);
    // CreateXML is the way out once the root is closed: it gives a new document whose root is
    // open, so adding works again.
    xml.CreateXML(QStringLiteral("r")); // starts over
    xml.AddNodeIntegerValue(QStringLiteral("a"), 1);
    // The root is still open at this point; writing does not need the stack to be emptied first.
    EXPECT_TRUE(xml.WriteXML(fichier("w.xml")));
}

TEST_F(mrtXMLEcritureTest, WritingReplacesTheFileAndCanBeRepeated) {
    // The old content is not XML, so the parse below would fail if any of it were left in the
    // file.
    ecrire(fichier("f.xml"), "ancien contenu");
    mrtXML xml;
    xml.CreateXML(QStringLiteral("r"));
    xml.AddNodeStringValue(QStringLiteral("a"), QStringLiteral("1"));
    ASSERT_TRUE(xml.WriteXML(fichier("f.xml")));
    EXPECT_EQ(racineEcrite(fichier("f.xml")).firstChildElement(QStringLiteral("a")).text(),
              QStringLiteral("1"));
    // The root is still the open element after a write, so "b" is added to the same document and
    // the second file holds both elements.
    xml.AddNodeStringValue(QStringLiteral("b"), QStringLiteral("2"));
    ASSERT_TRUE(xml.WriteXML(fichier("f.xml")));
    EXPECT_EQ(racineEcrite(fichier("f.xml")).firstChildElement(QStringLiteral("b")).text(),
              QStringLiteral("2"));
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList({"f.xml"})); // no temporary left
}

TEST_F(mrtXMLEcritureTest, FailuresAreReportedAndKeepTheOldFile) {
    mrtXML xml;
    xml.CreateXML(QStringLiteral("r"));
    // An empty path returns false but leaves the error code at 0, so a caller has to look at the
    // returned value and not just at the code.
    EXPECT_FALSE(xml.WriteXML(QString())); // no file: nothing recorded
    EXPECT_EQ(xml.lastErrorCode(), 0);

    EXPECT_FALSE(xml.WriteXML(fichier("absent/f.xml")));
    // Kept in a variable because the exact code is not fixed by the test, which requires that it
    // is not 0 and that it survives the next success.
    const qint64 premier = xml.lastErrorCode();
    EXPECT_NE(premier, 0);
    ASSERT_TRUE(xml.WriteXML(fichier("ok.xml")));
    EXPECT_EQ(xml.lastErrorCode(), premier); // a success does not clear it

    // A directory already has the target's name: the write must fail and leave the directory in
    // place.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("dossier.xml")));
    EXPECT_FALSE(xml.WriteXML(fichier("dossier.xml")));
    EXPECT_TRUE(QFileInfo(fichier("dossier.xml")).isDir());

    // An element name that is not XML would make an unreadable file: the old one stays.
    ecrire(fichier("prefs.xml"), "<r><a>ancien</a></r>");
    // Spaces are not allowed in an XML name. Adding the element is accepted; it is WriteXML that
    // refuses the document, with a code of its own.
    xml.AddNodeStringValue(QStringLiteral("nom de script"), QStringLiteral("x"));
    EXPECT_FALSE(xml.WriteXML(fichier("prefs.xml")));
    EXPECT_EQ(xml.lastErrorCode(), mrtXML::kNomElementInvalide);
    EXPECT_EQ(contenu(fichier("prefs.xml")), QByteArray("<r><a>ancien</a></r>"));

    // A document past the cap of its reader would never be read back: the old file stays.
    mrtXML grand;
    grand.CreateXML(QStringLiteral("r"));
    grand.AddNodeStringValue(QStringLiteral("a"), QString(200, u'x'));
    // The second argument is the largest size allowed, in bytes. The 200 letters and the tags
    // <r><a></a></r> already make 214 bytes, which is over 200 yet well below the 300 accepted at
    // the end.
    EXPECT_FALSE(grand.WriteXML(fichier("prefs.xml"), 200));
    EXPECT_EQ(grand.lastErrorCode(), mrtXML::kTropGrand);
    EXPECT_EQ(grand.lastErrorString(),
              QStringLiteral("the file would be larger than the program reads (200 byte(s) at most)"));
    EXPECT_EQ(contenu(fichier("prefs.xml")), QByteArray("<r><a>ancien</a></r>"));
    EXPECT_TRUE(grand.WriteXML(fichier("prefs.xml"), 300));
}

TEST_F(mrtXMLEcritureTest, WrittenFileIsWellFormedAndReadsBack) {
    // Each part can break a naive writer: & and < need escaping, "]]>" may not appear as such in
    // text, and a parser turns a raw carriage return and line feed into a line feed alone, so the
    // return has to be written as a character reference to survive.
    const QString special = QStringLiteral("Tom & Jerry <le film> \"été\" 'noël' ]]> a\r\nb\tc");
    mrtXML xml;
    xml.CreateXML(QStringLiteral("marovinta"));
    xml.AddNodeStringValue(QStringLiteral("titre"), special);
    // U+0001 and U+FFFF are not allowed in XML 1.0 and must vanish on writing. The last character
    // lies beyond U+FFFF and takes two UTF-16 units, which must be kept together: the text reads
    // back as "abc" and that character.
    xml.AddNodeStringValue(QStringLiteral("controle"), QStringLiteral("a") + QChar(0x01) +
                                                           QStringLiteral("b") + QChar(0xFFFF) +
                                                           QStringLiteral("c\U0001F3AC"));
    xml.AddNodeStringValue(QStringLiteral("espaces"), QStringLiteral("  bord  "));
    xml.BeginSubnode(QStringLiteral("profil"));
    xml.AddNodeBooleanValue(QStringLiteral("oui"), true);
    xml.AddNodeBooleanValue(QStringLiteral("non"), false);
    xml.AddNodeColorValue(QStringLiteral("couleur"), QColor(12, 0, 255));
    xml.AddNodeIntegerValue(QStringLiteral("entier"), -42);
    xml.EndSubnode();
    ASSERT_TRUE(xml.WriteXML(fichier("e.xml")));

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // xmllint is an optional second opinion: without it the test prints a note and goes on with
    // the reading checks.
    if (xmllint.isEmpty()) {
        std::cout << "[  NOTE    ] xmllint not found: well-formedness not checked by it\n";
    } else {
        QProcess p;
        p.start(xmllint, {QStringLiteral("--noout"), fichier("e.xml")});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    mrtXML lecture;
    ASSERT_TRUE(lecture.OpenXML(fichier("e.xml")));
    EXPECT_EQ(lecture.GetNodeStringValue(QStringLiteral("titre"), QString()), special);
    EXPECT_EQ(lecture.GetNodeStringValue(QStringLiteral("controle"), QString()),
              QStringLiteral("abc\U0001F3AC"));
    EXPECT_EQ(lecture.GetNodeStringValue(QStringLiteral("espaces"), QString()), QStringLiteral("  bord  "));
    // Each default below differs from the expected value (false for true, white for the colour, 0
    // for -42), so an element that was not found cannot pass for a correct one.
    EXPECT_TRUE(lecture.GetSubnodeBooleanValue(0, QStringLiteral("profil"), QStringLiteral("oui"), false));
    EXPECT_FALSE(lecture.GetSubnodeBooleanValue(0, QStringLiteral("profil"), QStringLiteral("non"), true));
    EXPECT_EQ(lecture.GetSubnodeColorValue(0, QStringLiteral("profil"), QStringLiteral("couleur"), Qt::white),
              QColor(12, 0, 255));
    EXPECT_EQ(lecture.GetSubnodeIntegerValue(0, QStringLiteral("profil"), QStringLiteral("entier"), 0), -42);
}

} // namespace

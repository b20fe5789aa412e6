#include "core/XmlPath.h"
#include "core/mrtXMLException.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// Every element carries a key "k" so that a selection can be written as "b1,b2,...".
const char* const kDocument = R"(<r k="r">
  <a k="a1"><b k="b1"/><b k="b2"/><c k="c1"><b k="b3"/></c></a>
  <a k="a2"><b k="b4"/></a>
  <b k="b5"/>
  <d k="d1"><a k="a3"><b k="b6"/></a></d>
  <e k="e1"><e k="e2"><f k="f1"/></e><f k="f2"/></e>
</r>)";

QString cles(const QList<QDomElement>& elements) {
    QStringList k;
    for (const QDomElement& e : elements)
        k << e.attribute(QStringLiteral("k"));
    return k.join(u',');
}

class XmlPathTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(doc.setContent(QByteArray(kDocument))); }
    QDomElement parCle(const QString& k) const {
        for (const QDomElement& e : XmlPath::Select(doc, QStringLiteral("//*")))
            if (e.attribute(QStringLiteral("k")) == k)
                return e;
        return {};
    }
    QDomDocument doc;
};

TEST_F(XmlPathTest, SelectsInDocumentOrder) {
    struct Case {
        const char* contexte; // key of the context element; "" for the document
        const char* chemin;
        const char* attendu;
    };
    const Case cases[] = {
        {"", "//*/b", "b1,b2,b3,b4,b5,b6"},
        {"", "//b", "b1,b2,b3,b4,b5,b6"},
        {"", "//r", "r"},    // "//" reaches the root element...
        {"", "//*/r", ""},   // ...but "//*/" never does
        {"", "//*/r/a", ""}, // so a path starting with the root's name finds nothing
        {"", "/r", "r"},
        {"", "/r/a", "a1,a2"},
        {"", "/a", ""},
        {"", "//a/b", "b1,b2,b4,b6"},
        {"", "//a/b[1]", "b1,b4,b6"}, // positions count among the children of each parent
        {"", "//a/b[2]", "b2"},
        {"", "//*/b[2]", "b2"},
        {"", "//r/*[3]", "b5"}, // "*[n]": the n-th child element whatever its name
        {"", "//a//b", "b1,b2,b3,b4,b6"},
        {"", "//*/a/c/b", "b3"},
        {"", "//*/d/a/b", "b6"},
        {"", "//e/f", "f1,f2"},  // nested parents: still document order
        {"", "//e//f", "f1,f2"}, // reached twice, listed once
        {"", "//*/e", "e1,e2"},
        {"", "//*", "r,a1,b1,b2,c1,b3,a2,b4,b5,d1,a3,b6,e1,e2,f1,f2"},
        {"", "//*/*", "a1,b1,b2,c1,b3,a2,b4,b5,d1,a3,b6,e1,e2,f1,f2"},
        {"", "//b[0]", ""},
        {"", "//b[-1]", ""},
        {"", "//b[99999999999999999999]", ""},
        {"", "//B", ""}, // names are case-sensitive
        {"", "//*/absent", ""},
        {"a1", "b", "b1,b2"},
        {"a1", "b[2]", "b2"},
        {"a1", "c/b", "b3"},
        {"a1", "*", "b1,b2,c1"},
        {"a1", "absent", ""},
        {"a3", "b", "b6"},
        {"a3", "//a/b[1]", "b1,b4,b6"}, // an absolute path ignores the context
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contexte) + " : " + c.chemin);
        const QString k = QString::fromUtf8(c.contexte);
        const QDomNode contexte = k.isEmpty() ? QDomNode(doc) : QDomNode(parCle(k));
        ASSERT_FALSE(contexte.isNull());
        EXPECT_EQ(cles(XmlPath::Select(contexte, QString::fromUtf8(c.chemin))), QString::fromUtf8(c.attendu));
    }
}

TEST_F(XmlPathTest, SelectFirstGivesEachPathsFirstElementInOneCall) {
    // Relative and absolute paths mixed, names and "*", positions, repeats and paths that find nothing.
    const QStringList chemins{"b",      "c/b",   "//*/b", "*",     "b[2]", "absent", "//a/b[1]",
                              "//e//f", "//*/r", "b",     "//*/f", "*[3]", "//*"};
    for (const char* contexte : {"", "a1", "a3", "e1", "b1"}) {
        SCOPED_TRACE(contexte);
        const QString k = QString::fromUtf8(contexte);
        const QDomNode n = k.isEmpty() ? QDomNode(doc) : QDomNode(parCle(k));
        const QList<QDomElement> premiers = XmlPath::SelectFirst(n, chemins);
        ASSERT_EQ(premiers.size(), chemins.size());
        for (qsizetype i = 0; i < chemins.size(); ++i) {
            SCOPED_TRACE(chemins[i].toStdString());
            const QDomElement attendu = XmlPath::Select(n, chemins[i]).value(0);
            EXPECT_EQ(premiers[i].isNull(), attendu.isNull());
            EXPECT_EQ(premiers[i], attendu);
        }
    }
    EXPECT_TRUE(XmlPath::SelectFirst(doc, {}).isEmpty());
    EXPECT_THROW(XmlPath::SelectFirst(doc, {QStringLiteral("b"), QStringLiteral("a[")}), mrtXMLException);
}

TEST_F(XmlPathTest, RefusesWhatItCannotRead) {
    for (const char* chemin :
         {"",   "/",    "//", "a/", "a//",  "a[",  "a[]", "a[x]", "a[1",    "a[1][2]",
          "@k", "a/@k", ".",  "..", "a/..", "a b", "a|b", "1a",   "a[1.5]", "child::a"}) {
        SCOPED_TRACE(chemin);
        EXPECT_THROW(XmlPath::Select(doc, QString::fromUtf8(chemin)), mrtXMLException);
    }
}

} // namespace

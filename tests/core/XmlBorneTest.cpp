#include "core/XmlBorne.h"
#include "support/TestSupport.h"

#include <QDomDocument>
#include <gtest/gtest.h>
#include <utility>

namespace {

// `niveaux` elements each inside the one before, the innermost holding a text.
QByteArray imbrique(int niveaux) {
    return "<?xml version=\"1.0\"?>\n" + QByteArray("<a>").repeated(niveaux) + "texte" +
           QByteArray("</a>").repeated(niveaux);
}

// A long, shallow document: `n` films of a list.
QByteArray longue(int n) {
    return "<liste>" + QByteArray("<film><titre>Un titre</titre><annee>1999</annee></film>\n").repeated(n) +
           "</liste>";
}

} // namespace

TEST(XmlBorne, ADocumentDeeperThanTheLimitIsRefusedByItsDepth) {
    struct Cas {
        int niveaux;
        bool lu;
    };
    for (const Cas c : {Cas{1, true}, Cas{XmlBorne::kProfondeurMax, true},
                        Cas{XmlBorne::kProfondeurMax + 1, false}, Cas{100000, false}, Cas{600000, false}}) {
        SCOPED_TRACE(c.niveaux);
        QDomDocument doc;
        QString erreur;
        int ligne = -1;
        EXPECT_EQ(XmlBorne::Charger(doc, imbrique(c.niveaux), &erreur, &ligne), c.lu);
        if (c.lu) {
            EXPECT_EQ(doc.documentElement().tagName(), QStringLiteral("a"));
            EXPECT_EQ(doc.documentElement().text(), QStringLiteral("texte"));
        } else {
            // Refused by its depth alone: the rest of the document is well formed and not read.
            EXPECT_EQ(erreur, QStringLiteral("elements nested more than 64 deep"));
            EXPECT_EQ(ligne, 2);
            EXPECT_TRUE(doc.isNull());
        }
    }
}

// A reader that knows how large its documents are refuses one of more elements before the tree takes their
// memory; without a limit, a long document is read whole.
// Its reasons are told in the interface's language, as the engine's own are.
TEST(XmlBorne, ItsReasonsSpeakTheInterfacesLanguage) {
    const testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    QDomDocument doc;
    QString erreur;
    EXPECT_FALSE(XmlBorne::Charger(doc, imbrique(XmlBorne::kProfondeurMax + 1), &erreur));
    EXPECT_EQ(erreur, QStringLiteral("des éléments imbriqués sur plus de 64 niveaux"));
}

TEST(XmlBorne, ADocumentOfMoreElementsThanTheLimitIsRefusedByTheirNumber) {
    const QByteArray liste = longue(1000); // 3001 elements
    for (const auto& [limite, lu] :
         {std::pair{qint64(0), true}, std::pair{qint64(3001), true}, std::pair{qint64(3000), false}}) {
        SCOPED_TRACE(limite);
        QDomDocument doc;
        QString erreur;
        EXPECT_EQ(XmlBorne::Charger(doc, liste, &erreur, nullptr, XmlBorne::kProfondeurMax, {},
                                    XmlBorne::Blancs::Ecartes, limite),
                  lu);
        EXPECT_EQ(doc.isNull(), !lu);
        if (!lu)
            EXPECT_EQ(erreur, QStringLiteral("more than 3000 elements"));
    }
}

// A media centre's .nfo may use a prefix it never declares: well formed all the same, and read.
TEST(XmlBorne, AnUndeclaredNamespacePrefixIsReadAsAPlainName) {
    QDomDocument doc;
    QString erreur;
    ASSERT_TRUE(
        XmlBorne::Charger(doc, "<movie><title>T</title><media:thumb>x</media:thumb></movie>", &erreur))
        << erreur.toStdString();
    EXPECT_EQ(doc.documentElement().firstChildElement(QStringLiteral("title")).text(), QStringLiteral("T"));
    EXPECT_EQ(doc.documentElement().firstChildElement(QStringLiteral("media:thumb")).text(),
              QStringLiteral("x"));
}

TEST(XmlBorne, MalformedDocumentsGiveTheReadersErrorAndLine) {
    QDomDocument doc;
    QString erreur;
    int ligne = 0;
    EXPECT_FALSE(XmlBorne::Charger(doc, "<a>\n<b></a>", &erreur, &ligne));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(ligne, 2);
    EXPECT_TRUE(XmlBorne::Charger(doc, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9t\xe9</a>"));
    EXPECT_EQ(doc.documentElement().text(), QStringLiteral("été"));
}

// The stop is asked as the pieces of a long document are read, through the check and the tree's
// building alike; the first true ends the read.
TEST(XmlBorne, AStopEndsTheReadOfALongDocument) {
    const QByteArray donnees = longue(60000); // some 3 MB
    int demandes = 0;
    QDomDocument doc;
    ASSERT_TRUE(XmlBorne::Charger(doc, donnees, nullptr, nullptr, XmlBorne::kProfondeurMax, [&] {
        ++demandes;
        return false;
    }));
    EXPECT_EQ(doc.documentElement().elementsByTagName(QStringLiteral("film")).size(), 60000);
    const int toutes = demandes;
    // Two reads of the whole document, a piece at a time.
    ASSERT_GE(toutes, 2 * int(donnees.size() / (64 * 1024)));

    for (const int arret : {1, toutes / 4, toutes / 2 + 1, toutes - 1}) {
        SCOPED_TRACE(arret);
        demandes = 0;
        QString erreur;
        EXPECT_FALSE(XmlBorne::Charger(doc, donnees, &erreur, nullptr, XmlBorne::kProfondeurMax,
                                       [&] { return ++demandes >= arret; }));
        EXPECT_EQ(erreur, QStringLiteral("the read was stopped"));
        EXPECT_EQ(demandes, arret); // nothing more is read once it is stopped
        EXPECT_TRUE(doc.isNull());
    }
}

// Asked to, the reader keeps the text of an element made of white space alone, as it was written; the
// white space between elements goes, as it does by default with all the rest.
TEST(XmlBorne, WhiteSpaceAloneStaysAnElementsTextWhenAsked) {
    const QByteArray donnees = "<r>\n  <a> </a>\n  <b>\t \n</b>\n  <c> x </c>\n  <d/>\n"
                               "  <e><![CDATA[ ]]></e>\n  <f> <g/> </f>\n  <h> <!-- n --> </h>\n"
                               "  <i>&#32;&#32;</i>\n</r>";
    struct Cas {
        const char* element;
        const char* ecartes;
        const char* gardes;
        int noeudsGardes;
    };
    const Cas cas[] = {
        {"a", "", " ", 1},  {"b", "", "\t \n", 1}, {"c", " x ", " x ", 1},
        {"d", "", "", 0},   {"e", "", " ", 1},     {"f", "", "", 1}, // only <g/>
        {"h", "", "", 1},                                            // only the comment
        {"i", "", "  ", 1},
    };
    for (const XmlBorne::Blancs blancs : {XmlBorne::Blancs::Ecartes, XmlBorne::Blancs::Gardes}) {
        const bool gardes = blancs == XmlBorne::Blancs::Gardes;
        SCOPED_TRACE(gardes ? "kept" : "dropped");
        QDomDocument doc;
        ASSERT_TRUE(XmlBorne::Charger(doc, donnees, nullptr, nullptr, XmlBorne::kProfondeurMax, {}, blancs));
        const QDomElement r = doc.documentElement();
        EXPECT_EQ(r.childNodes().size(), 8); // the elements alone
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.element);
            const QDomElement e = r.firstChildElement(QString::fromLatin1(c.element));
            // What Qt makes of a CDATA section of spaces is Qt's own.
            if (gardes || c.element[0] != 'e') {
                EXPECT_EQ(e.text(), QString::fromLatin1(gardes ? c.gardes : c.ecartes));
            }
            if (gardes) {
                EXPECT_EQ(e.childNodes().size(), c.noeudsGardes);
            }
        }
    }
}

/*
 * Writes small saved-search XML files into a temporary folder, loads them with
 * mrtDBSearch::LectureRecherche and checks what the search object then holds. Item builds the
 * bytes of one criterion, Write stores the document and returns its path, and the reader fills the
 * search or refuses the file with an error text. Where log lines are counted, the LogCapture is
 * created before the read. One test passes the loaded search on to mrtDBSearchCondition to see how
 * many criteria it refuses.
 */
#include "db/mrtDBSearch.h"
#include "db/mrtDBSearchCondition.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The local QFile is closed, and so flushed, by its destructor on return, so the caller can read
// the whole content at once. Opening with WriteOnly truncates, which lets the cases of a loop
// reuse one name.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// An empty champs, type or op leaves its element out, while both value elements are written even
// when empty: Item("", "", "", "L'ami") gives an item holding only valeur1 and valeur2. Texts are
// inserted unescaped, so a "<" or "&" in one would break the document. The pointers are
// dereferenced and must not be null.
QByteArray Item(const char* champs, const char* type, const char* op, const char* v1, const char* v2 = "") {
    QByteArray out = "<item>";
    if (*champs)
        out += QByteArray("<champs>") + champs + "</champs>";
    if (*type)
        out += QByteArray("<type>") + type + "</type>";
    if (*op)
        out += QByteArray("<operateur>") + op + "</operateur>";
    out += QByteArray("<valeur1>") + v1 + "</valeur1><valeur2>" + v2 + "</valeur2></item>";
    return out;
}

} // namespace

TEST(SavedSearch, ReadsNameFlagsAndItems) {
    QTemporaryDir dir;
    const QString path = Write(dir, "Drames.xml",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><recherche><version>99</version>"
                               "<nom>Drames</nom><inclure_sortis>OUI</inclure_sortis><nombre_elements>2"
                               "</nombre_elements><operateur_logique>OR</operateur_logique>" +
                                   Item("Genre", "Texte", "Est égal à", "Drame") +
                                   Item("Note", "Numerique", "Est entre", "3", "7") +
                                   Item("", "", "", "L'ami") + "</recherche>");
    mrtDBSearch s;
    ASSERT_TRUE(mrtDBSearch::LectureRecherche(path, s));
    EXPECT_EQ(s.name, "Drames");
    EXPECT_TRUE(s.includeOut);
    EXPECT_EQ(s.numberOfItem, 2); // the count as given, three items stored
    EXPECT_EQ(s.logicalOperator, "OR");
    EXPECT_EQ(s.item[0], "Genre");
    EXPECT_EQ(s.itemOperator[0], "Est égal à");
    EXPECT_EQ(s.firstValue[0], "Drame");
    EXPECT_EQ(s.secondValue[1], "7");
    EXPECT_EQ(s.item[2], "TitreVF"); // defaults of an item without its children
    EXPECT_EQ(s.itemType[2], "Texte");
    EXPECT_EQ(s.itemOperator[2], "Contient");
    EXPECT_EQ(s.firstValue[2], "L'ami"); // stored as read
}

TEST(SavedSearch, MissingElementsGiveDefaults) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray body;
        qint64 count;
        bool includeOut;
        const char* op;
    };
    const Case cases[] = {
        {"no joining word",
         "<nombre_elements>1</nombre_elements>" + Item("TitreVF", "Texte", "Contient", "a"), 1, false, ""},
        {"flag other than OUI", "<inclure_sortis>NON</inclure_sortis>", 0, false, ""},
        {"another document", "<autre>x</autre>", 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mrtDBSearch s;
        ASSERT_TRUE(
            mrtDBSearch::LectureRecherche(Write(dir, "s.xml", "<recherche>" + c.body + "</recherche>"), s));
        EXPECT_EQ(s.numberOfItem, c.count);
        EXPECT_EQ(s.includeOut, c.includeOut);
        // A successful read without operateur_logique leaves this text empty; it does not fall
        // back to "AND".
        EXPECT_EQ(s.logicalOperator, c.op);
        EXPECT_EQ(s.itemType[2], ""); // a slot no item filled stays empty
    }

    // Seven items: only the six slots are filled.
    QByteArray seven = "<recherche>";
    // Each item's value is its own index, so "5" in slot 5 shows that items are stored in order
    // and that the seventh, "6", did not overwrite the last slot.
    for (int i = 0; i < 7; ++i)
        seven += Item("Genre", "Texte", "Contient", QByteArray::number(i).constData());
    mrtDBSearch s;
    ASSERT_TRUE(mrtDBSearch::LectureRecherche(Write(dir, "7.xml", seven + "</recherche>"), s));
    EXPECT_EQ(s.firstValue[5], "5");
}

TEST(SavedSearch, UnreadableFileIsRefusedWithItsName) {
    QTemporaryDir dir;
    testsupport::LogCapture log;
    mrtDBSearch s;
    QString erreur;
    // Both elements are left open, so the parser reaches the end of the text too early.
    EXPECT_FALSE(mrtDBSearch::LectureRecherche(Write(dir, "Cassé.XML", "<recherche><nom>"), s, &erreur));
    EXPECT_EQ(
        erreur.toStdString(),
        "The file 'Cassé.XML' does not seem to be a Marovinta file (line 1: Premature end of document.)");
    // After a refusal the operator is "AND", unlike the empty text of a successful read that lacks
    // the element.
    EXPECT_EQ(s.logicalOperator, "AND");
    EXPECT_EQ(log.lines().size(), 1);
}

// A count above the items held reads the items held; the criteria counted but not held stay as a new
// search has them, so a search of the file refuses them.
TEST(SavedSearch, CountAboveTheItemsKeepsTheItemsHeld) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray body;
        qint64 count;
        // Criteria counted minus items held: 3 - 2 = 1 and 2 - 0 = 2.
        int refused;
    } cases[] = {
        {"three counted, two held",
         "<nombre_elements>3</nombre_elements>" + Item("Genre", "Texte", "Contient", "x") +
             Item("Note", "Numerique", "Est plus grand que", "5"),
         3, 1},
        {"two counted, none held", "<nombre_elements>2</nombre_elements>", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        mrtDBSearch s;
        QString erreur;
        ASSERT_TRUE(mrtDBSearch::LectureRecherche(
            Write(dir, "Recherche.xml", "<recherche><nom>Ma recherche</nom>" + c.body + "</recherche>"), s,
            &erreur));
        EXPECT_TRUE(erreur.isEmpty());
        EXPECT_TRUE(log.lines().isEmpty());
        EXPECT_EQ(s.name, "Ma recherche");
        EXPECT_EQ(s.numberOfItem, c.count);
        // The last counted slot, 2 or 1 here, received no item. It stays empty, whereas an item
        // present without its children gets "TitreVF" and "Texte".
        EXPECT_EQ(s.item[c.count - 1], "");
        EXPECT_EQ(s.itemType[c.count - 1], "");
        EXPECT_EQ(mrtDBSearchCondition(mrtDBEngine::SQLite, QString()).Build(s).refused, c.refused);
    }
}

TEST(SavedSearch, CountBeyondFiveIsABadFile) {
    QTemporaryDir dir;
    QByteArray six;
    // Six real items match the count of 6, so the refusal comes from the limit and not from a
    // mismatch.
    for (int i = 0; i < 6; ++i)
        six += Item("Genre", "Texte", "Contient", "x");
    const QString mauvais = QStringLiteral("The file 'Mauvais.xml' does not seem to be a Marovinta file");
    const struct {
        const char* name;
        QByteArray body;
        QString erreur; // the count, when it reads as one, is said
    } cases[] = {
        {"beyond five", "<nombre_elements>6</nombre_elements>" + six,
         mauvais + "\n\nThe search counts 6 criteria, more than the 5 it can hold."},
        {"beyond the slots, no items", "<nombre_elements>9</nombre_elements>",
         mauvais + "\n\nThe search counts 9 criteria, more than the 5 it can hold."},
        {"negative", "<nombre_elements>-1</nombre_elements>", mauvais},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        mrtDBSearch s;
        QString erreur;
        EXPECT_FALSE(mrtDBSearch::LectureRecherche(
            Write(dir, "Mauvais.xml", "<recherche>" + c.body + "</recherche>"), s, &erreur));
        EXPECT_EQ(erreur, c.erreur);
        // The refused count, such as 9, does not reach the search.
        EXPECT_EQ(s.numberOfItem, 0);
        EXPECT_EQ(log.lines().size(), 1);
    }
}

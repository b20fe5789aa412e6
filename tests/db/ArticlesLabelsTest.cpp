/*
 * Checks how mrtDBRecord treats leading articles in film titles, and which texts the program gives
 * for database columns and messages. The article list is fixed first, then titles go through
 * moving and removal, with results that follow from the spellings in that list. The label tests
 * compare literal English texts, then force another language to check the French texts and the
 * fallback to English. The tests share no fixture and open no database.
 */
#include "support/TestSupport.h"

#include "db/lsDB.h"
#include "db/lsDBErreurs.h"
#include "db/lsmrtDB.h"
#include "db/mrtDBRecord.h"

#include "core/Commun.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// The list is compared with its order and trailing spaces. The space keeps an article from
// matching the start of a longer word ("LE " is not in "Lekain"), while the forms ending in an
// apostrophe have none because the word follows directly.
TEST(LeadingArticles, ListIsTheTwentyFiveInOrder) {
    const QStringList expected{"UN ", "UNE ", "A LA ", "À LA ", "Â LA ",  "Á LA ", "AUX ", "LES ", "LE ",
                               "LA ", "L'",   "A L'",  "À L'",  "Â L'",   "Á L'",  "A ",   "À ",   "Â ",
                               "Á ",  "AU ",  "DES ",  "DU ",   "DE LA ", "AN ",   "THE "};
    EXPECT_EQ(mrtDBRecord::Articles(), expected);
    // The three accented forms look alike in an editor, so their first code units are checked as
    // numbers. This also shows that each is a single precomposed character, not a letter followed
    // by a combining accent.
    EXPECT_EQ(mrtDBRecord::Articles()[3].at(0).unicode(), 0x00C0);
    EXPECT_EQ(mrtDBRecord::Articles()[4].at(0).unicode(), 0x00C2);
    EXPECT_EQ(mrtDBRecord::Articles()[5].at(0).unicode(), 0x00C1);
}

TEST(LeadingArticles, MovedAndRemoved) {
    struct Case {
        const char* title;
        // Expected for mode 1: the articles follow the title, each after a comma.
        const char* mode1;
        // Expected for mode 2: each article follows in its own parentheses.
        const char* mode2;
        const char* removed;
    };
    // Articles are taken off one after another: "L'an 2000" loses "L'" and then "an", leaving
    // "2000". "à la folie" loses "à la" as one article, but "à la" alone has no space after "la",
    // so only "à" goes and "La" remains. A lone "The" stays for the same reason, and a typographic
    // apostrophe does not match "L'". The first letter left is put in upper case, which can
    // lengthen the text: "ß" becomes "SS".
    const Case cases[] = {
        {"The Kid", "Kid, The", "Kid (The)", "Kid"},
        {"the kid", "Kid, the", "Kid (the)", "Kid"},
        {"Les Visiteurs", "Visiteurs, Les", "Visiteurs (Les)", "Visiteurs"},
        {"Une femme", "Femme, Une", "Femme (Une)", "Femme"},
        {"L'Atalante", "Atalante, L'", "Atalante (L')", "Atalante"},
        {"À la folie", "Folie, À la", "Folie (À la)", "Folie"},
        {"L'an 2000", "2000, L', an", "2000 (L') (an)", "2000"},
        {"Lola", "Lola", "Lola", "Lola"},
        {"matrix", "Matrix", "Matrix", "Matrix"},
        {"", "", "", ""},
        {"The", "The", "The", "The"},
        {"le", "Le", "Le", "Le"},
        {"L’Atalante", "L’Atalante", "L’Atalante", "L’Atalante"},
        {"Un jour", "Jour, Un", "Jour (Un)", "Jour"},
        {"Une", "Une", "Une", "Une"},
        {"à la folie", "Folie, à la", "Folie (à la)", "Folie"},
        {"a la le chat", "Chat, a la, le", "Chat (a la) (le)", "Chat"},
        {"à la", "La, à", "La (à)", "La"},
        {"ßaga", "SSaga", "SSaga", "SSaga"},
        {"ﬁlm", "FIlm", "FIlm", "FIlm"},
        {"ẚ propos", "Aʾ propos", "Aʾ propos", "Aʾ propos"},
        {"Éclair", "Éclair", "Éclair", "Éclair"},
        {"1984", "1984", "1984", "1984"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(mrtDBRecord::MoveArticles(title, 1), QString::fromUtf8(c.mode1));
        EXPECT_EQ(mrtDBRecord::MoveArticles(title, 2), QString::fromUtf8(c.mode2));
        // Modes other than 1, here 0 and 7, give the parenthesised form too.
        EXPECT_EQ(mrtDBRecord::MoveArticles(title, 0), QString::fromUtf8(c.mode2));
        EXPECT_EQ(mrtDBRecord::MoveArticles(title, 7), QString::fromUtf8(c.mode2));
        EXPECT_EQ(mrtDBRecord::RemoveArticles(title), QString::fromUtf8(c.removed));
    }
}

TEST(ColumnLabels, EveryColumnHasItsLabel) {
    // The keys are the column names that GetDBLabel takes, the values the English labels; no
    // language is forced here, so English must be in force when the test runs.
    const QList<QPair<QString, QString>> expected{
        {"ID", "ID"},
        {"DateHeureMAJ", "Date updated"},
        {"TitreVF", "Title"},
        {"TitreVO", "Original title"},
        {"Genre", "Genre"},
        {"Pays", "Countries"},
        {"Annee", "Year"},
        {"Duree", "Runtime"},
        {"Note", "Note"},
        {"Synopsis", "Synopsis"},
        {"Acteurs", "Actors"},
        {"Realisateurs", "Directors"},
        {"Commentaires", "Comments"},
        {"Support", "Medias"},
        {"NombreSupport", "# of medias"},
        {"Edition", "Edition"},
        {"Zone", "Region"},
        {"Langues", "Languages"},
        {"Audio", "Audio"},
        {"SousTitres", "Subtitles"},
        {"Bonus", "Features"},
        {"EntreeType", "'In' : Type"},
        {"EntreeSource", "'In' : Source"},
        {"EntreeDate", "'In' : Date"},
        {"EntreePrix", "'In' : Price"},
        {"Sortie", "Mark as 'Out'"},
        {"SortieType", "'Out' : Type"},
        {"SortieDestinataire", "'Out' : Recipient"},
        {"SortieDate", "'Out' : Date"},
        {"SortiePrix", "'Out' : Price"},
        {"PretEnCours", "Currently lend"},
        {"FilmVu", "Movie seen"},
        {"Reference", "Reference"},
        {"BAType", "Type of path to trailer"},
        {"BAChemin", "Trailer"},
        {"MediaType", "Type of path to media"},
        {"MediaChemin", "Link to movie"},
        {"Emprunteur", "Lent to"},
        {"DateEmprunt", "Lent date"},
        {"DateRetour", "Return date"},
        {"Affiche", "Poster"},
        {"Taille", "Poster size"},
    };
    for (const auto& [column, label] : expected)
        EXPECT_EQ(mrtDBRecord::GetDBLabel(column), label) << column.toStdString();
    EXPECT_NE(mrtDBRecord::GetDBLabel("SortieType"), mrtDBRecord::GetDBLabel("SortiePrix"));
    // A name without a label gives an empty string. The lookup is exact: a leading space or
    // another case is enough to miss "TitreVF".
    for (const char* none : {"IDFilm", "IDAffiche", "IDEmprunt", "", " TitreVF", "titrevf"})
        EXPECT_TRUE(mrtDBRecord::GetDBLabel(none).isEmpty()) << none;

    // Every record column but the three IDs has a label.
    for (const QString& name : mrtDBRecord::ColumnNames()) {
        // "ID" has a label although it shares the prefix, so it is let back in. A new column whose
        // name starts with "ID" would escape this check.
        if (!name.startsWith("ID") || name == "ID") {
            EXPECT_FALSE(mrtDBRecord::GetDBLabel(name).isEmpty()) << name.toStdString();
        }
    }
}

TEST(ColumnLabels, TablesHoldTheirEntries) {
    // One more than the labelled columns above, as "Movie ID" is an entry that GetDBLabel gives
    // for no column.
    EXPECT_EQ(lsDB::Entrees().size(), 43);
    EXPECT_EQ(lsDB::kDBIDFilm(), "Movie ID");
    // Differs from the label of the BAChemin column, which is "Trailer"; likewise the MediaChemin
    // column gives "Link to movie", not "Path of media".
    EXPECT_EQ(lsDB::kDBBAChemin(), "Link to trailer");
    EXPECT_EQ(lsDB::kDBMediaChemin(), "Path of media");
    EXPECT_EQ(lsDB::kDBSorti(), "Mark as 'Out'");

    const QList<QPair<QString, QString>> messages{
        {"lsmrtDB.kAJour", "Up to date"},
        {"lsmrtDB.kAncienFormat", "This Marovinta database is in old format"},
        {"lsmrtDB.kAttentionSauvegardeErreur", "WARNING : The backup could not be performed"},
        {"lsmrtDB.kErreurLorsDeLaMiseAJour", "Error while updating"},
        {"lsmrtDB.kLaBaseAEteMiseAJour", "Database updated"},
        {"lsmrtDB.kLaBaseAEteRestauree", "Database has been restored"},
        {"lsmrtDB.kLaBaseAEteSauvegardeeDans", "The database was backuped in %1"},
        {"lsmrtDB.kLaBaseDoitEtreMiseAJour", "The database must be updated before continuing"},
        {"lsmrtDB.kLesTablesMarovinta", "Table '%1' has been saved as '%2'"},
        {"lsmrtDB.kMettreAJour", "Update"},
        {"lsmrtDB.kPasUneBaseEntiere",
         "%1 is not a whole Marovinta database (%2): the current database is kept."},
        {"lsmrtDB.kPasUneBaseEntiereRienRestaure",
         "%1 is not a whole Marovinta database (%2): nothing was restored."},
        {"lsmrtDB.kRestaurationImpossible", "Can't restore database"},
        {"lsmrtDB.kTousLesCriteresSuivants", "All the following criteria"},
        {"lsmrtDB.kUnDesCriteresSuivants", "One of the following criteria"},
        {"lsmrtDB.kUnknownParameter", "Unknown parameter"},
    };
    // Lists compare in order, so an entry added to lsmrtDB must stand at the same place in the
    // expected list.
    QList<QPair<QString, QString>> actual;
    for (const TextEntry& e : lsmrtDB::Entrees())
        actual << qMakePair(e.key, e.english);
    EXPECT_EQ(actual, messages);
}

TEST(ColumnLabels, FrenchTextsForEveryEntry) {
    // A named object, so that it lives until the end of the test; a temporary would be destroyed
    // at the end of this statement.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    testsupport::ExpectTranslated(lsDB::Entrees() + lsmrtDB::Entrees() + lsDBErreurs::Entrees());
    EXPECT_EQ(mrtDBRecord::GetDBLabel("TitreVF"), "Titre");
    // The arguments fill the numbered places of the translated text: "a" goes to %1 and "b" to %2.
    EXPECT_EQ(Commun::LibelleDynamique(lsmrtDB::kLesTablesMarovinta(), "a", "b"),
              QString::fromUtf8("La table « a » a été sauvegardée sous « b »"));
}

TEST(ColumnLabels, LanguageWithoutTranslationGivesEnglish) {
    testsupport::ForcedLanguage ja(QStringLiteral("ja"));
    // The fallback is the English text, not the empty string that an unknown column gives.
    EXPECT_EQ(mrtDBRecord::GetDBLabel("Sortie"), "Mark as 'Out'");
    EXPECT_EQ(lsmrtDB::kMettreAJour(), "Update");
}

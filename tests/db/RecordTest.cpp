/*
 * Pins down how a film record and a loan record hold values, without opening a database. The film
 * tests write a value by column name or by slot number, read it back, and compare both the type
 * and the content, since the record converts what it is given. Several tests walk
 * mrtDBRecord::ColumnNames(), so a new column comes under their checks as soon as it is listed
 * there. The later film tests set two records side by side, by name against by slot or copied
 * against moved, and require the same outcome. The loan test shows plain members that convert
 * nothing.
 */
#include "db/mrtDBBorrower.h"
#include "db/mrtDBRecord.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

// Columns with a default of their own are checked first, by name; the closing loop then requires
// an empty text of every other column. A new column with another default must therefore be added
// to `special` as well as checked above it.
TEST(FilmRecord, NewRecordHoldsTheDefaults) {
    const mrtDBRecord r;
    for (const char* id : {"ID", "IDAffiche", "IDEmprunt"})
        EXPECT_EQ(r.GetValue(id).toLongLong(), -1) << id;
    EXPECT_EQ(r.GetValue("Note").toLongLong(), 10);
    EXPECT_EQ(r.GetValue("NombreSupport").toLongLong(), 1);
    for (const char* zero : {"Duree", "Taille"})
        EXPECT_EQ(r.GetValue(zero).toLongLong(), 0) << zero;
    for (const char* prix : {"EntreePrix", "SortiePrix"}) {
        EXPECT_EQ(r.GetValue(prix).metaType().id(), QMetaType::Double) << prix;
        EXPECT_EQ(r.GetValue(prix).toDouble(), 0.0) << prix;
    }
    for (const char* flag : {"FilmVu", "PretEnCours", "Sortie"})
        EXPECT_EQ(r.GetValue(flag).toString(), "NON") << flag;
    for (const char* date : {"EntreeDate", "SortieDate", "DateEmprunt", "DateRetour"})
        EXPECT_EQ(r.GetValue(date).toString(), "0000-00-00") << date;
    EXPECT_EQ(r.GetValue("DateHeureMAJ").toString(), "0000-00-00 00:00:00");
    // An invalid QVariant, not a null picture, is how a record says it has no poster.
    EXPECT_FALSE(r.GetValue("Affiche").isValid());

    const QStringList special{"ID",          "IDAffiche",    "IDEmprunt",  "Note",       "NombreSupport",
                              "Duree",       "Taille",       "EntreePrix", "SortiePrix", "FilmVu",
                              "PretEnCours", "Sortie",       "EntreeDate", "SortieDate", "DateEmprunt",
                              "DateRetour",  "DateHeureMAJ", "Affiche"};
    for (const QString& name : mrtDBRecord::ColumnNames()) {
        if (special.contains(name))
            continue;
        // An invalid QVariant also converts to an empty text, so only the type check tells an
        // empty text field from a field that gives nothing.
        EXPECT_EQ(r.GetValue(name).metaType().id(), QMetaType::QString) << name.toStdString();
        EXPECT_TRUE(r.GetValue(name).toString().isEmpty()) << name.toStdString();
    }
}

TEST(FilmRecord, ColumnNamesAreTheFortyFourInCopyingOrder) {
    // List equality compares position by position, so moving a column fails here just as dropping
    // or renaming one does.
    const QStringList expected{"ID",           "DateHeureMAJ", "TitreVF",       "TitreVO",
                               "Genre",        "Pays",         "Annee",         "Duree",
                               "Note",         "Synopsis",     "Acteurs",       "Realisateurs",
                               "Commentaires", "Support",      "NombreSupport", "Edition",
                               "Zone",         "Langues",      "SousTitres",    "Audio",
                               "Bonus",        "EntreeType",   "EntreeSource",  "EntreeDate",
                               "EntreePrix",   "Sortie",       "SortieType",    "SortieDestinataire",
                               "SortieDate",   "SortiePrix",   "PretEnCours",   "FilmVu",
                               "Reference",    "BAType",       "BAChemin",      "MediaType",
                               "MediaChemin",  "Emprunteur",   "DateEmprunt",   "DateRetour",
                               "IDEmprunt",    "Affiche",      "IDAffiche",     "Taille"};
    EXPECT_EQ(mrtDBRecord::ColumnNames(), expected);
}

TEST(FilmRecord, EveryColumnIsWrittenAndReadByName) {
    mrtDBRecord r;
    const QImage poster(4, 3, QImage::Format_RGB32);
    int n = 0;
    for (const QString& name : mrtDBRecord::ColumnNames()) {
        // Counted before the branches, so that every column gets a value of its own: ID, the
        // first, gets 1001, Note, the ninth, 1009, and EntreePrix, the twenty-fifth, 25.25.
        ++n;
        SCOPED_TRACE(name.toStdString());
        // The type of the default value chooses which kind of value the column is tested with.
        const QVariant before = r.GetValue(name);
        if (name == "Affiche") {
            ASSERT_TRUE(r.SetValue(name, poster));
            // Copies of a QImage share their pixels and cache key until one is modified, so equal
            // keys show that the poster was not duplicated.
            EXPECT_EQ(r.GetValue(name).value<QImage>().cacheKey(), poster.cacheKey());
        } else if (before.metaType().id() == QMetaType::LongLong) {
            r.SetValue(name, QString::number(1000 + n));
            EXPECT_EQ(r.GetValue(name).toLongLong(), 1000 + n);
        } else if (before.metaType().id() == QMetaType::Double) {
            r.SetValue(name, QStringLiteral("%1.25").arg(n));
            EXPECT_DOUBLE_EQ(r.GetValue(name).toDouble(), n + 0.25);
        } else {
            // Date columns take this branch too: "v24" comes back from EntreeDate as written, so a
            // text that is no date is not rejected.
            const QString value = QStringLiteral("v%1").arg(n);
            r.SetValue(name, value);
            EXPECT_EQ(r.GetValue(name).toString(), value);
        }
    }
    // Each field is stored apart: the first write is still there after all the others.
    EXPECT_EQ(r.GetValue("ID").toLongLong(), 1001);
}

TEST(FilmRecord, ConversionsOfSetValue) {
    mrtDBRecord r;
    r.SetValue("ID", "42");
    EXPECT_EQ(r.GetValue("ID").metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(r.GetValue("ID").toLongLong(), 42);
    r.SetValue("EntreePrix", "12.50");
    EXPECT_DOUBLE_EQ(r.GetValue("EntreePrix").toDouble(), 12.5);
    r.SetValue("Note", 7);
    EXPECT_EQ(r.GetValue("Note").toLongLong(), 7);
    // A text that is no number is read back as 0 and raises no error.
    r.SetValue("Duree", "abc");
    EXPECT_EQ(r.GetValue("Duree").toLongLong(), 0);

    // EntreeDate keeps the date and drops the time, while DateHeureMAJ below keeps both.
    r.SetValue("EntreeDate", "2024-05-06 10:11:12");
    EXPECT_EQ(r.GetValue("EntreeDate").toString(), "2024-05-06");
    r.SetValue("DateHeureMAJ", "2024-05-06 10:11:12");
    EXPECT_EQ(r.GetValue("DateHeureMAJ").toString(), "2024-05-06 10:11:12");

    // Synopsis is running text, so its line feed is kept, unlike those of the lists of names in
    // the next test.
    r.SetValue("Synopsis", "a\nb");
    EXPECT_EQ(r.GetValue("Synopsis").toString(), "a\nb");
}

TEST(FilmRecord, ListsOfNamesComeBackWithCarriageReturns) {
    mrtDBRecord r;
    r.SetValue("Acteurs", "Anna\nBob\nCleo");
    EXPECT_EQ(r.GetValue("Acteurs").toString(), "Anna\rBob\rCleo");
    EXPECT_EQ(r.GetValue("Acteurs").toString().replace(u'\r', QStringLiteral(", ")), "Anna, Bob, Cleo");
    // Another program's CR LF is one line break, never an empty name between two.
    r.SetValue("Realisateurs", "Anna\r\nBob\r\nCleo");
    EXPECT_EQ(r.GetValue("Realisateurs").toString(), "Anna\rBob\rCleo");
    // Only the CR LF pair counts as one break: two carriage returns stay two, with the empty line
    // between them.
    r.SetValue("Realisateurs", "Anna\r\rBob");
    EXPECT_EQ(r.GetValue("Realisateurs").toString(), "Anna\r\rBob");
}

// Names read from the database keep their line ends in the record, which gives them as carriage
// returns; setting what it gives leaves them as held, and any other text takes carriage returns.
TEST(FilmRecord, StoredNamesStayAsHeldUntilChanged) {
    mrtDBRecord r;
    const int acteurs = mrtDBRecord::Slot("Acteurs");
    // SetStoredValue skips the change of line ends that SetValue makes, but still cuts a date to
    // its day, as EntreeDate shows below.
    r.SetStoredValue("Acteurs", "Anna\r\nTom");
    r.SetStoredValue("Synopsis", "a\r\nb");
    r.SetStoredValue("EntreeDate", "2024-01-02 10:00:00");
    EXPECT_EQ(r.GetValue("Acteurs").toString(), "Anna\rTom");
    EXPECT_EQ(r.StoredSlot(acteurs).toString(), "Anna\r\nTom");
    EXPECT_EQ(r.StoredSlot(mrtDBRecord::Slot("Synopsis")).toString(), "a\r\nb");
    EXPECT_EQ(r.StoredSlot(mrtDBRecord::Slot("EntreeDate")).toString(), "2024-01-02");
    // The text given equals what GetValue returns, "Anna\rTom", so the held "Anna\r\nTom" is not
    // replaced.
    r.SetValue("Acteurs", r.GetValue("Acteurs"));
    EXPECT_EQ(r.StoredSlot(acteurs).toString(), "Anna\r\nTom");
    // This would read back as the same names, but it is not the exact text GetValue gives, so it
    // counts as a change and is stored with a carriage return.
    r.SetValue("Acteurs", "Anna\nTom");
    EXPECT_EQ(r.StoredSlot(acteurs).toString(), "Anna\rTom");
    EXPECT_EQ(r.GetValue("Acteurs").toString(), "Anna\rTom");
    // A copy holds what the original holds.
    mrtDBRecord copie;
    copie.SetStoredValue("Realisateurs", "X\nY");
    mrtDBRecord autre = copie;
    EXPECT_EQ(autre.StoredSlot(mrtDBRecord::Slot("Realisateurs")).toString(), "X\nY");
}

TEST(FilmRecord, UnknownNamesAndTitleOperations) {
    mrtDBRecord r;
    r.SetValue("TitreVF", "The Kid");
    // True does not mean that something was stored: an unknown name is ignored and still gives
    // true. Names are also case-sensitive, as "titrevf" shows.
    EXPECT_TRUE(r.SetValue("Titre", "x"));
    EXPECT_FALSE(r.GetValue("Titre").isValid());
    EXPECT_FALSE(r.GetValue("titrevf").isValid());

    EXPECT_FALSE(r.GetDisplayValue("TitreVO", true, 1).isValid());
    EXPECT_FALSE(r.GetSortValue("Genre", true).isValid());
    // With the flag false the mode has no effect; with it true, mode 1 puts the article after a
    // comma and mode 2 in parentheses.
    for (qint64 mode : {0, 1, 2})
        EXPECT_EQ(r.GetDisplayValue("TitreVF", false, mode).toString(), "The Kid");
    EXPECT_EQ(r.GetDisplayValue("TitreVF", true, 1).toString(), "Kid, The");
    EXPECT_EQ(r.GetDisplayValue("TitreVF", true, 2).toString(), "Kid (The)");
    EXPECT_EQ(r.GetSortValue("TitreVF", true).toString(), "Kid");
    EXPECT_EQ(r.GetSortValue("TitreVF", false).toString(), "The Kid");
}

// By slot a field is read and written as by its name, conversions included; an unknown name has no
// slot, and a slot out of range reads nothing and changes nothing.
TEST(FilmRecord, SlotsActAsTheNames) {
    mrtDBRecord parNom;
    mrtDBRecord parSlot;
    for (const QString& nom : mrtDBRecord::ColumnNames()) {
        const int slot = mrtDBRecord::Slot(nom);
        // Asserted rather than expected, so that a negative slot is never used below.
        ASSERT_GE(slot, 0) << nom.toStdString();
        if (nom == u"Affiche")
            continue;
        // One text with spaces and a decimal point goes to whole numbers, prices, dates and texts
        // alike; what each makes of it is not fixed here, only that both routes agree.
        const QString valeur = nom == u"Acteurs" ? QStringLiteral("Un\nDeux") : QStringLiteral(" 42.5 ");
        EXPECT_EQ(parNom.SetValue(nom, valeur), parSlot.SetSlot(slot, valeur)) << nom.toStdString();
        EXPECT_EQ(parSlot.GetSlot(slot), parNom.GetValue(nom)) << nom.toStdString();
    }
    EXPECT_EQ(mrtDBRecord::Slot(QStringLiteral("Inconnu")), -1);
    // The two nearest values out of range: -1, which Slot gives for an unknown name, and one past
    // the last slot.
    for (const int hors : {-1, mrtDBRecord::kNombreChamps}) {
        EXPECT_FALSE(parSlot.GetSlot(hors).isValid());
        EXPECT_TRUE(parSlot.SetSlot(hors, QStringLiteral("x")));
    }
    // Compared again after the writes out of range, to show that they altered no field.
    for (const QString& nom : mrtDBRecord::ColumnNames())
        EXPECT_EQ(parSlot.GetValue(nom), parNom.GetValue(nom)) << nom.toStdString();
}

// A value handed over (moved) is stored as a value lent (copied) is, whatever the field's kind, and
// the one lent is left whole.
TEST(FilmRecord, SlotsTakeAMovedValueAsACopiedOne) {
    for (const QVariant& valeur :
         {QVariant(QStringLiteral(" 42.5 ")), QVariant(QStringLiteral("Un\nDeux")), QVariant(qint64(7)),
          QVariant(2.5), QVariant(QString()), QVariant(QStringLiteral("2024-03-09")),
          QVariant(QStringLiteral("2024-03-09 10:11:12")), QVariant(7)}) {
        // New records for each value, so that nothing left by the previous one can hide a
        // difference.
        mrtDBRecord copie;
        mrtDBRecord deplace;
        for (const QString& nom : mrtDBRecord::ColumnNames()) {
            const int slot = mrtDBRecord::Slot(nom);
            if (nom == u"Affiche")
                continue;
            const QVariant pretee = valeur;
            // Moved from below, so it is not read again; `pretee`, being const, can only be
            // copied.
            QVariant donnee = valeur;
            EXPECT_EQ(copie.SetSlot(slot, pretee), deplace.SetSlot(slot, std::move(donnee)))
                << nom.toStdString();
            EXPECT_EQ(pretee, valeur);
            EXPECT_EQ(deplace.GetSlot(slot), copie.GetSlot(slot)) << nom.toStdString();
            EXPECT_EQ(deplace.StoredSlot(slot), copie.StoredSlot(slot)) << nom.toStdString();
            // QVariant can find numbers of different types equal, such as an int 7 and a qint64 7,
            // so the types are compared as well.
            EXPECT_EQ(deplace.HeldSlot(slot).typeId(), copie.HeldSlot(slot).typeId()) << nom.toStdString();
            EXPECT_EQ(deplace.HeldSlot(slot), copie.StoredSlot(slot)) << nom.toStdString();
        }
    }
}

TEST(FilmRecord, PosterIsSharedAndOnlyPicturesAreAccepted) {
    mrtDBRecord r;
    QImage poster(2, 2, QImage::Format_RGB32);
    poster.fill(Qt::red);
    ASSERT_TRUE(r.SetValue("Affiche", poster));
    // A refused value leaves the poster already held in place.
    EXPECT_FALSE(r.SetValue("Affiche", QStringLiteral("not a picture")));
    EXPECT_EQ(r.GetValue("Affiche").value<QImage>().cacheKey(), poster.cacheKey());
    EXPECT_TRUE(r.SetValue("Affiche", QVariant()));
    EXPECT_FALSE(r.GetValue("Affiche").isValid());
    // Set again so that the null picture has something to remove; it clears the field as an
    // invalid value does.
    r.SetValue("Affiche", poster);
    r.SetValue("Affiche", QImage());
    EXPECT_FALSE(r.GetValue("Affiche").isValid());
}

TEST(FilmRecord, DuplicateCopiesThroughGetAndSet) {
    mrtDBRecord a;
    const QImage poster(3, 3, QImage::Format_RGB32);
    a.SetValue("Affiche", poster);
    a.SetValue("Acteurs", "A\nB");
    a.SetValue("ID", 9);
    a.SetValue("SortiePrix", 3.5);
    a.SetValue("TitreVF", "Œuvre – 東京物語");
    mrtDBRecord b;
    // Must be overwritten by the empty Zone of `a`: the copy replaces every field and does not
    // merge.
    b.SetValue("Zone", "2");
    // The source comes first, the target second.
    mrtDBRecord::DuplicateRecord(a, b);
    EXPECT_EQ(b.GetValue("Affiche").value<QImage>().cacheKey(), poster.cacheKey());
    for (const QString& name : mrtDBRecord::ColumnNames()) {
        if (name != "Affiche") {
            EXPECT_EQ(b.GetValue(name), a.GetValue(name)) << name.toStdString();
        }
    }
    EXPECT_EQ(b.GetValue("Acteurs").toString(), "A\rB");

    // Clear brings back the defaults of a new record, so ID goes from 9 to -1, not to 0.
    b.Clear();
    EXPECT_EQ(b.GetValue("ID").toLongLong(), -1);
    EXPECT_FALSE(b.GetValue("Affiche").isValid());
}

TEST(LoanRecord, StartsEmptyAndKeepsTextsAsGiven) {
    mrtDBBorrower loan;
    EXPECT_TRUE(loan.DateEmprunt.isEmpty());
    EXPECT_TRUE(loan.DateHeureMAJ.isEmpty());
    EXPECT_TRUE(loan.DateRetour.isEmpty());
    EXPECT_TRUE(loan.Emprunteur.isEmpty());
    EXPECT_TRUE(loan.IDFilm.isEmpty());
    // A new loan has the number 0 here, whereas IDEmprunt in a new film record is -1.
    EXPECT_EQ(loan.IDEmprunt, 0);
    loan.DateRetour = "2024-01-01 12:00:00 and more";
    EXPECT_EQ(loan.DateRetour, "2024-01-01 12:00:00 and more");

    mrtDBBorrowerList loans;
    // The larger key goes in first, so neither order of insertion nor order as text, where "10"
    // precedes "2", would pass.
    loans.insert(10, std::make_shared<mrtDBBorrower>());
    loans.insert(2, std::make_shared<mrtDBBorrower>());
    EXPECT_EQ(loans.firstKey(), 2); // increasing row IDs, not text order
}

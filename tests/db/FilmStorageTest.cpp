/*
 * Checks how films are read, added, updated and deleted through db, on each engine listed at the
 * end. A test plants rows straight into the tables, runs one operation, then compares both the
 * record and the raw rows, so that a mistake shared by reading and writing still shows. ReadID
 * hands back the record that db itself holds, so a test that goes on to edit a film works on a
 * copy. errorCode() is looked at straight after the call it concerns, because later calls on db
 * can change it.
 */
#include "StorageFixture.h"

#include "core/CommunImages.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QSqlQuery>

namespace {

// Uses the program's own encoder, so a planted poster is one that ReadID can decode back into a
// picture.
QByteArray Jpeg(const QImage& image) {
    return Commun::EncoderImage(image, "JPG");
}

// toString() gives empty text for a null value too, so a comparison with "" does not tell a null
// field from an empty one.
QString S(const mrtDBRecord& r, const char* c) {
    return r.GetValue(QString::fromLatin1(c)).toString();
}
// toLongLong() gives 0 for a value that is no number, so an expected -1 or a row ID cannot be met
// by an empty field, while an expected 0 can.
qint64 I(const mrtDBRecord& r, const char* c) {
    return r.GetValue(QString::fromLatin1(c)).toLongLong();
}

} // namespace

using FilmStorage = StorageTest;

TEST_P(FilmStorage, ReadIDFillsTheOwnRecordWithLoanAndPoster) {
    // Film a has one returned loan, two open ones and two posters, so the read has to choose among
    // rows and not just find one.
    const qint64 a = AddFilm({{"TitreVF", "Été"},
                              {"PretEnCours", "OUI"},
                              {"Duree", 95},
                              {"EntreeDate", "2024-03-09"},
                              {"DateHeureMAJ", "2024-03-09 10:11:12"},
                              {"EntreePrix", 12.5}});
    AddLoan(a, "Ancien", "2023-01-01", "2023-02-01");
    AddLoan(a, "Marc", "2024-01-01", "0000-00-00");
    // Of the two open loans this one has both the later start date and the later insertion. A
    // return date of 0000-00-00 is what marks a loan as open.
    const qint64 open = AddLoan(a, "Zoé", "2024-02-01", "0000-00-00");
    const qint64 poster = AddPoster(a, Jpeg(TestPicture(40, 60, Qt::red)));
    // The two posters differ in width, 40 against 10, so the width read back tells which row was
    // taken.
    AddPoster(a, Jpeg(TestPicture(10, 10, Qt::blue)));
    const qint64 b = AddFilm({{"TitreVF", "B"}, {"PretEnCours", "NON"}});
    AddLoan(b, "Caché", "2024-01-01", "0000-00-00"); // not read: the film is not marked as lent

    auto r = db->ReadID(QString::number(a), true);
    ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
    // The result is db's own record and not a new one, so the next ReadID changes what r shows.
    EXPECT_EQ(r, db->Record());
    EXPECT_EQ(I(*r, "ID"), a);
    EXPECT_EQ(S(*r, "TitreVF"), "Été");
    EXPECT_EQ(I(*r, "Duree"), 95);
    EXPECT_DOUBLE_EQ(r->GetValue("EntreePrix").toDouble(), 12.5);
    EXPECT_EQ(S(*r, "EntreeDate"), "2024-03-09");
    EXPECT_EQ(S(*r, "DateHeureMAJ"), "2024-03-09 10:11:12");
    EXPECT_EQ(S(*r, "Emprunteur"), "Zoé"); // the latest open loan
    EXPECT_EQ(I(*r, "IDEmprunt"), open);
    EXPECT_EQ(S(*r, "DateEmprunt"), "2024-02-01");
    EXPECT_EQ(S(*r, "DateRetour"), "0000-00-00");
    EXPECT_EQ(I(*r, "IDAffiche"), poster); // the first poster row
    EXPECT_EQ(qvariant_cast<QImage>(r->GetValue("Affiche")).width(), 40);

    // Film b is read into the record that just held a, so the loan and poster fields must be reset
    // to -1, empty text and a null image, or a's values would show through.
    r = db->ReadID(QString::number(b), false);
    ASSERT_EQ(db->errorCode(), 0);
    EXPECT_EQ(S(*r, "TitreVF"), "B");
    EXPECT_EQ(S(*r, "Emprunteur"), "");
    EXPECT_EQ(I(*r, "IDEmprunt"), -1);
    EXPECT_EQ(I(*r, "IDAffiche"), -1);
    EXPECT_TRUE(qvariant_cast<QImage>(r->GetValue("Affiche")).isNull());

    // Without the poster asked for, a film that has one reads with none.
    r = db->ReadID(QString::number(a), false);
    // Here -1 means that no poster was read, not that the film has none. Code that saves such a
    // record must not take it as a request to delete the poster.
    EXPECT_EQ(I(*r, "IDAffiche"), -1);
    EXPECT_EQ(I(*r, "Taille"), 0);
}

TEST_P(FilmStorage, ReadIDOfAnUnknownOrMalformedIDIsAnError) {
    const qint64 a = AddFilm({{"TitreVF", "Gardé"}});
    db->ReadID(QString::number(a), false);
    // An ID that no film has, text that is no number, text that would match every row if pasted
    // into the SQL, and empty text all end in the same error code.
    for (const char* id : {"999999", "abc", "1 OR 1=1", ""}) {
        SCOPED_TRACE(id);
        auto r = db->ReadID(QString::fromLatin1(id), false);
        EXPECT_EQ(db->errorCode(), -1);
        EXPECT_EQ(S(*r, "TitreVF"), "Gardé"); // the previous film stays
    }
}

TEST_P(FilmStorage, ReadIDTakesEveryIDTheColumnHolds) {
    // One below the largest signed 64-bit integer. It lies far above 2^53, so an ID that passed
    // through a double on its way would come back changed.
    constexpr qint64 kGrand = 9223372036854775806;
    AddFilm({{"ID", kGrand}, {"TitreVF", "Grand"}});
    const auto r = db->ReadID(QString::number(kGrand), false);
    ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
    EXPECT_EQ(I(*r, "ID"), kGrand);
    EXPECT_EQ(S(*r, "TitreVF"), "Grand");
    // One past the range names no film.
    db->ReadID(QStringLiteral("9223372036854775808"), false);
    EXPECT_EQ(db->errorCode(), -1);
}

TEST_P(FilmStorage, APriceLeftAsTextByAnotherToolReadsAsItsAmount) {
    // SQLite lets a column hold a value of another type than the declared one, which is what this
    // test needs.
    if (!db->IsSQLite())
        GTEST_SKIP() << "a MySQL price column holds numbers only";
    struct Case {
        const char* stocke;
        double attendu;
    };
    // Comma and point both serve as the decimal sign, and what follows the number is ignored: "7,5
    // €" gives 7.5. Text without a number gives 0, and the read still succeeds.
    const Case cases[] = {{"12,50", 12.5}, {"12.50", 12.5}, {"7,5 €", 7.5}, {"abc", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stocke);
        // The euro sign takes several bytes in UTF-8, so fromLatin1 would turn it into other
        // characters.
        const qint64 id = AddFilm({{"EntreePrix", QString::fromUtf8(c.stocke)}});
        const auto r = db->ReadID(QString::number(id), false);
        ASSERT_EQ(db->errorCode(), 0);
        EXPECT_DOUBLE_EQ(r->GetValue("EntreePrix").toDouble(), c.attendu);
    }
}

TEST_P(FilmStorage, AddRecordWritesFilmPosterAndLoans) {
    struct Case {
        const char* name;
        const char* borrower;
        const char* returned;
        bool poster;
        // Loans passed beside the record, as the second argument of AddRecord. An empty return
        // date stands for an open loan here and is stored as the zero date.
        std::vector<std::pair<const char*, const char*>> given; // name, return date
        const char* pretEnCours;
        int loanRows;
        bool ownLoanWritten;
    };
    // The record's own borrower is written unless the given list already holds an open loan. With
    // Anne open and Paul returned, Marc is left out: two rows, Anne's being the open one. With
    // only Paul, who has returned the film, Marc is added as the open loan: again two rows. A
    // returned loan of the record's own is stored too, but leaves PretEnCours at NON.
    const Case cases[] = {
        {"no loan", "", "0000-00-00", false, {}, "NON", 0, false},
        {"own open loan", "Marc", "0000-00-00", true, {}, "OUI", 1, true},
        {"own returned loan", "Marc", "2024-02-02", false, {}, "NON", 1, true},
        {"given open loan",
         "Marc",
         "0000-00-00",
         false,
         {{"Anne", ""}, {"Paul", "2024-01-01"}},
         "OUI",
         2,
         false},
        {"given returned loans", "Marc", "0000-00-00", false, {{"Paul", "2024-01-01"}}, "OUI", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mrtDBRecord r;
        // The quote, the backslash and the percent sign have a meaning in SQL text or patterns, so
        // the title comes back intact only if it is passed as a plain value.
        r.SetValue("TitreVF", "L'été \\ 50%");
        // A zero entry date on a new film is replaced by today's date, while the SortieDate that
        // was not set stays at the zero date.
        r.SetValue("EntreeDate", "0000-00-00");
        r.SetValue("EntreePrix", 9.99);
        r.SetValue("Emprunteur", c.borrower);
        r.SetValue("DateEmprunt", "2024-01-15");
        r.SetValue("DateRetour", c.returned);
        if (c.poster)
            r.SetValue("Affiche", TestPicture(30, 45, Qt::green));
        mrtDBBorrowerList given;
        qint64 key = 0;
        for (const auto& [name, back] : c.given) {
            auto loan = std::make_shared<mrtDBBorrower>();
            loan->Emprunteur = name;
            loan->DateEmprunt = "2023-12-01";
            loan->DateRetour = back;
            given.insert(++key, loan);
        }
        const qint64 id = db->AddRecord(r, c.given.empty() ? nullptr : &given);
        ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
        EXPECT_GT(id, 0);
        // AddRecord also writes the new IDs into the record it was given, so the caller can name
        // the stored rows without reading the film again.
        EXPECT_EQ(I(r, "ID"), id);

        auto back = db->ReadID(QString::number(id), true);
        EXPECT_EQ(S(*back, "TitreVF"), "L'été \\ 50%");
        EXPECT_EQ(S(*back, "EntreeDate"), QDate::currentDate().toString("yyyy-MM-dd"));
        EXPECT_EQ(S(*back, "SortieDate"), "0000-00-00");
        // 9.99 has no exact binary form, hence the small tolerance.
        EXPECT_NEAR(back->GetValue("EntreePrix").toDouble(), 9.99, 0.001);
        EXPECT_EQ(S(*back, "PretEnCours"), c.pretEnCours);
        EXPECT_EQ(CountRows("emprunteurs", "IDFilm = ?", {id}), c.loanRows);
        // IDEmprunt stays at -1 when the record's own borrower was not written, even if given
        // loans were.
        EXPECT_EQ(I(r, "IDEmprunt") != -1, c.ownLoanWritten);
        // PretEnCours and the loan rows have to agree: OUI goes with exactly one open loan, NON
        // with none.
        EXPECT_EQ(CountRows("emprunteurs", "IDFilm = ? AND DateRetour = '0000-00-00'", {id}),
                  QString(c.pretEnCours) == "OUI" ? 1 : 0);
        EXPECT_EQ(CountRows("affiches", "IDFilm = ?", {id}), c.poster ? 1 : 0);
        if (c.poster) {
            EXPECT_EQ(I(r, "IDAffiche"), I(*back, "IDAffiche"));
            QSqlQuery q =
                Exec("SELECT Taille, Affiche, Type FROM " + T("affiches") + " WHERE IDFilm = ?", {id});
            ASSERT_TRUE(q.next());
            // Taille is the number of encoded bytes in Affiche, not a picture dimension.
            EXPECT_EQ(q.value(0).toLongLong(), q.value(1).toByteArray().size());
            EXPECT_EQ(q.value(2).toString(), "JPG");
        } else {
            EXPECT_EQ(I(r, "IDAffiche"), -1);
        }
        QSqlQuery stamp = Exec("SELECT DateHeureMAJ FROM " + T("films") + " WHERE ID = ?", {id});
        ASSERT_TRUE(stamp.next());
        // The text of a date and time may carry a T between its parts and fractions of a second at
        // the end. Keeping 19 characters and replacing the T brings it to the one format parsed
        // here.
        QDateTime written = QDateTime::fromString(stamp.value(0).toString().left(19).replace('T', ' '),
                                                  "yyyy-MM-dd HH:mm:ss");
        // The stamp is stored in UTC. setTimeSpec keeps the digits and only changes how they are
        // understood; converting to UTC would shift them by the local offset and fail the check
        // below.
        written.setTimeSpec(Qt::UTC);
        EXPECT_LT(qAbs(written.secsTo(QDateTime::currentDateTimeUtc())), 120);
    }
}

TEST_P(FilmStorage, AddRecordFailureStoresNothing) {
    // With the table gone the poster cannot be stored, so the save fails although the film and its
    // loans could be written. All of it must then be absent.
    Exec("DROP TABLE " + T("affiches"));
    mrtDBRecord r;
    r.SetValue("TitreVF", "Perdu");
    r.SetValue("Emprunteur", "Marc");
    r.SetValue("Affiche", TestPicture(10, 10, Qt::red));
    mrtDBBorrowerList given;
    given.insert(1, std::make_shared<mrtDBBorrower>(mrtDBBorrower{"2024-01-01", "", "", "Anne", 0, ""}));
    EXPECT_EQ(db->AddRecord(r, &given), -1);
    EXPECT_NE(db->errorCode(), 0);
    EXPECT_EQ(CountRows("films"), 0);
    EXPECT_EQ(CountRows("emprunteurs"), 0);
    // The record must not keep IDs of rows that were undone, or a later save would look for them.
    EXPECT_EQ(I(r, "ID"), -1);
    EXPECT_EQ(I(r, "IDEmprunt"), -1);
}

// Each case starts from a stored film (poster row P, open loan row L when asked), reads it with or
// without its poster, changes the record, updates and checks the rows.
TEST_P(FilmStorage, UpdateRecordCases) {
    // Keep and Same both leave the Affiche field as it was read. Keep goes with a read that left
    // the poster out, Same with one that loaded it.
    enum class Picture { Keep, Remove, New, Same };
    // What another writer does to P between the read and the save: P deleted, or its ID taken again by
    // another film's poster (as SQLite gives the highest rowid again).
    enum class Meanwhile { Nothing, PosterDeleted, PosterIDReused };
    struct Case {
        const char* name;
        bool storedPoster;
        bool storedLoan;
        bool readPoster;
        Picture picture;
        const char* borrower;    // nullptr: unchanged
        const char* returned;    // nullptr: unchanged
        const char* pretEnCours; // nullptr: unchanged
        int posterRows;
        bool posterIsNew;     // the remaining poster row is another row than P
        bool posterRewritten; // P's bytes changed
        int loanRows;
        const char* loanReturn; // the DateRetour of the loan row afterwards ("" none)
        const char* loanName;
        Meanwhile meanwhile = Meanwhile::Nothing;
    };
    // Two cases are easy to misread. The new borrower comes with the return date 2024-05-05, yet
    // the row is expected with 0000-00-00: a loan that an update creates starts open. The cases
    // with another writer expect a new poster row, because the ID in the record no longer names a
    // poster of this film.
    const Case cases[] = {
        {"read without poster keeps it", true, false, false, Picture::Keep, nullptr, nullptr, nullptr, 1,
         false, false, 0, "", ""},
        {"removed picture deletes the row", true, false, true, Picture::Remove, nullptr, nullptr, nullptr, 0,
         false, false, 0, "", ""},
        {"picture on a film without poster", false, false, false, Picture::New, nullptr, nullptr, nullptr, 1,
         true, false, 0, "", ""},
        {"changed picture rewrites the row", true, false, true, Picture::New, nullptr, nullptr, nullptr, 1,
         false, true, 0, "", ""},
        {"unchanged picture is not re-encoded", true, false, true, Picture::Same, nullptr, nullptr, nullptr,
         1, false, false, 0, "", ""},
        {"new picture over a poster row deleted meanwhile", true, false, true, Picture::New, nullptr, nullptr,
         nullptr, 1, true, false, 0, "", "", Meanwhile::PosterDeleted},
        {"new picture over a poster ID now another film's", true, false, true, Picture::New, nullptr, nullptr,
         nullptr, 1, true, false, 0, "", "", Meanwhile::PosterIDReused},
        {"open loan left as it was", false, true, false, Picture::Keep, nullptr, nullptr, nullptr, 0, false,
         false, 1, "0000-00-00", "Marc"},
        {"loan returned", false, true, false, Picture::Keep, nullptr, "2024-05-05", "NON", 0, false, false, 1,
         "2024-05-05", "Marc"},
        {"borrower changed", false, true, false, Picture::Keep, "Zoé", nullptr, nullptr, 0, false, false, 1,
         "0000-00-00", "Zoé"},
        {"new borrower adds an open loan", false, false, false, Picture::Keep, "L'ami \\", "2024-05-05",
         "OUI", 0, false, false, 1, "0000-00-00", "L'ami \\"},
        {"no loan, no borrower", false, false, false, Picture::Keep, nullptr, nullptr, nullptr, 0, false,
         false, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept to compare with the row afterwards. Decoding and encoding a JPEG again generally
        // gives other bytes, so equality shows that the poster was not rewritten.
        const QByteArray storedBytes = Jpeg(TestPicture(20, 30, Qt::red));
        const qint64 id = AddFilm({{"TitreVF", "Avant"},
                                   {"PretEnCours", c.storedLoan ? "OUI" : "NON"},
                                   {"EntreeDate", "2020-01-01"}});
        const qint64 p = c.storedPoster ? AddPoster(id, storedBytes) : -1;
        if (c.storedLoan)
            AddLoan(id, "Marc", "2024-01-01", "0000-00-00");
        mrtDBRecord r;
        // A copy is needed because the ReadID after the update refills db's own record, while r is
        // still checked and saved a second time.
        mrtDBRecord::DuplicateRecord(*db->ReadID(QString::number(id), c.readPoster), r);
        ASSERT_EQ(db->errorCode(), 0);
        qint64 other = -1;
        if (c.meanwhile != Meanwhile::Nothing) {
            // Makes sure that the record still names P before P is taken away, as otherwise the
            // case would not test a stale ID.
            ASSERT_EQ(I(r, "IDAffiche"), p);
            Exec("DELETE FROM " + T("affiches") + " WHERE ID = ?", {p});
        }
        if (c.meanwhile == Meanwhile::PosterIDReused) {
            other = AddFilm({{"TitreVF", "Autre"}});
            // The other film's poster takes the ID P explicitly, with the original bytes, so an
            // update that looked at the ID alone would overwrite it and be noticed below.
            Exec("INSERT INTO " + T("affiches") +
                     " (ID, IDFilm, Affiche, Taille, Type) VALUES (?, ?, ?, ?, 'JPG')",
                 {p, other, storedBytes, storedBytes.size()});
        }
        if (c.picture == Picture::Remove)
            r.SetValue("Affiche", QVariant());
        else if (c.picture == Picture::New)
            r.SetValue("Affiche", TestPicture(50, 70, Qt::blue));
        if (c.borrower)
            r.SetValue("Emprunteur", c.borrower);
        if (c.returned)
            r.SetValue("DateRetour", c.returned);
        if (c.pretEnCours)
            r.SetValue("PretEnCours", c.pretEnCours);
        r.SetValue("TitreVF", "Après");
        // An update does not fill in today's date for an empty entry date, unlike AddRecord with a
        // zero date.
        r.SetValue("EntreeDate", "");

        db->UpdateRecord(r);
        ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
        auto back = db->ReadID(QString::number(id), true);
        EXPECT_EQ(S(*back, "TitreVF"), "Après");
        // Written as the record holds it (MySQL keeps an empty date as the zero date).
        EXPECT_EQ(S(*back, "EntreeDate"), mysql() ? "0000-00-00" : "");
        EXPECT_EQ(CountRows("affiches", "IDFilm = ?", {id}), c.posterRows);
        if (c.posterRows == 1) {
            QSqlQuery q =
                Exec("SELECT ID, Affiche, Taille, Type FROM " + T("affiches") + " WHERE IDFilm = ?", {id});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toLongLong() != p, c.posterIsNew);
            // The bytes differ in two situations: a new row holding the new picture, or P
            // rewritten in place. In the others they must be exactly the stored ones.
            EXPECT_EQ(q.value(1).toByteArray() != storedBytes, c.posterIsNew || c.posterRewritten);
            EXPECT_EQ(q.value(2).toLongLong(), q.value(1).toByteArray().size());
            EXPECT_EQ(q.value(3).toString(), "JPG");
            // A film read without its poster and saved without a new one keeps -1 in the record
            // although its row exists. In the first case there is one poster row and the expected
            // ID is still -1.
            EXPECT_EQ(I(r, "IDAffiche"), c.readPoster || c.posterIsNew ? q.value(0).toLongLong() : -1);
        } else {
            EXPECT_EQ(I(r, "IDAffiche"), -1);
        }
        if (other != -1) // the other film's poster is left as it was
            EXPECT_EQ(CountRows("affiches", "ID = ? AND IDFilm = ? AND Affiche = ?", {p, other, storedBytes}),
                      1);
        EXPECT_EQ(CountRows("emprunteurs", "IDFilm = ?", {id}), c.loanRows);
        if (c.loanRows == 1) {
            // QDate has no year 0, so the zero date would be lost as a date value. The cast to
            // text keeps it, and only the first ten characters are compared.
            QSqlQuery q = Exec("SELECT ID, Emprunteur, CAST(DateRetour AS CHAR) FROM " + T("emprunteurs") +
                                   " WHERE IDFilm = ?",
                               {id});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(c.loanName));
            EXPECT_EQ(q.value(2).toString().left(10), c.loanReturn);
            // A loan added by the update puts its ID into the record, which is how the second
            // update below finds that row and does not add another.
            EXPECT_EQ(I(r, "IDEmprunt"), q.value(0).toLongLong());
        } else {
            EXPECT_EQ(I(r, "IDEmprunt"), -1);
        }

        // A second update of the same record adds no row.
        db->UpdateRecord(r);
        EXPECT_EQ(db->errorCode(), 0);
        EXPECT_EQ(CountRows("affiches", "IDFilm = ?", {id}), c.posterRows);
        EXPECT_EQ(CountRows("emprunteurs", "IDFilm = ?", {id}), c.loanRows);
    }
}

// A poster row whose bytes no image reader takes (a format without its plugin, bytes another client
// wrote): the film reads without a picture, and a save keeps the row as it is stored unless a picture
// replaces it, in that same row. Once replaced, removing the picture deletes the row.
TEST_P(FilmStorage, APosterThatCannotBeReadIsKeptUntilReplaced) {
    struct Case {
        const char* name;
        bool readPoster;
        bool newPicture;
    };
    const Case cases[] = {
        {"saved as the editor saves an untouched poster", true, false},
        {"replaced by a picture", true, true},
        {"read without its poster, given a picture", false, true},
    };
    static constexpr char kOctets[] = "\x00\x01 no picture format starts like this";
    // The octets begin with a zero byte, so the length has to be given: built from the pointer
    // alone the array would be empty. The subtraction leaves out the terminating zero.
    const QByteArray unreadable(kOctets, sizeof kOctets - 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = AddFilm({{"TitreVF", "Avant"}});
        const qint64 p = AddPoster(id, unreadable);
        // The type marks the row as untouched, since storing a picture sets it to JPG.
        Exec("UPDATE " + T("affiches") + " SET Type = 'WEBP' WHERE ID = ?", {p});
        mrtDBRecord r;
        mrtDBRecord::DuplicateRecord(*db->ReadID(QString::number(id), c.readPoster), r);
        ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
        // Bytes that cannot be decoded are no read error: errorCode() is 0 and the picture is
        // null.
        EXPECT_TRUE(qvariant_cast<QImage>(r.GetValue("Affiche")).isNull());
        r.SetValue("TitreVF", "Après");
        // A null picture means "leave the row alone" here, whereas for a film whose poster could
        // be read it means "delete it". The record looks the same in both situations, so the
        // update has to know whether the read found a usable picture.
        r.SetValue("Affiche", c.newPicture ? QVariant(TestPicture(50, 70, Qt::blue)) : QVariant());
        // The second save starts from what the first one left in the record, and must neither add
        // a row nor drop the existing one.
        for (int fois = 0; fois < 2; ++fois) {
            db->UpdateRecord(r);
            ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
        }
        EXPECT_EQ(S(*db->ReadID(QString::number(id), false), "TitreVF"), "Après");
        QSqlQuery q =
            Exec("SELECT ID, Affiche, Taille, Type FROM " + T("affiches") + " WHERE IDFilm = ?", {id});
        // A fatal assertion would end the whole test. Reporting and going on lets the other cases
        // run, and avoids reading values from a query without a row.
        if (!q.next()) {
            ADD_FAILURE() << "the poster row was deleted";
            continue;
        }
        EXPECT_EQ(q.value(0).toLongLong(), p);
        if (c.newPicture) {
            EXPECT_EQ(QImage::fromData(q.value(1).toByteArray()).size(), QSize(50, 70));
            EXPECT_EQ(q.value(2).toLongLong(), q.value(1).toByteArray().size());
            // This holds even when the film was read without its poster: the update found the
            // existing row, replaced its bytes and put its ID into the record, in place of adding
            // a second row.
            EXPECT_EQ(I(r, "IDAffiche"), p);
        } else {
            EXPECT_EQ(q.value(1).toByteArray(), unreadable);
            EXPECT_EQ(q.value(2).toLongLong(), unreadable.size());
        }
        EXPECT_EQ(q.value(3).toString(), c.newPicture ? "JPG" : "WEBP");
        EXPECT_FALSE(q.next()) << "two poster rows for one film";

        if (c.newPicture) {
            r.SetValue("Affiche", QVariant());
            db->UpdateRecord(r);
            ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
            EXPECT_EQ(CountRows("affiches", "IDFilm = ?", {id}), 0);
        }
    }
}

// A save that changes one field leaves the others as they are stored: names read with other line ends
// than the program's go back byte for byte, set again as the record gives them (as the film editor does);
// names the save changes take the program's line break.
TEST_P(FilmStorage, UpdateRecordLeavesUntouchedNamesAsStored) {
    // Realisateurs mixes two kinds of line ends. Once read they can no longer be told apart, so
    // the stored text cannot be rebuilt from the record and the save must leave it alone.
    const qint64 id = AddFilm({{"TitreVF", "Avant"},
                               {"Acteurs", "Anna\r\nTom"},
                               {"Realisateurs", "X\nY\r\nZ"},
                               {"Synopsis", "l1\r\nl2"}});
    // Reads the column directly, because ReadID changes line ends and would hide what is really
    // stored.
    const auto stored = [&](const char* column) {
        QSqlQuery q =
            Exec("SELECT " + QString::fromLatin1(column) + " FROM " + T("films") + " WHERE ID = ?", {id});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    };
    mrtDBRecord r = *db->ReadID(QString::number(id), true);
    ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
    // The program's own line break is a single \r, and the pair \r\n becomes one break, not two.
    EXPECT_EQ(S(r, "Acteurs"), "Anna\rTom");
    r.SetValue("TitreVF", "Après");
    // Setting a field to the value it already has must not count as a change.
    for (const char* c : {"Acteurs", "Realisateurs", "Synopsis"})
        r.SetValue(QString::fromLatin1(c), r.GetValue(QString::fromLatin1(c)));
    db->UpdateRecord(r);
    ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
    EXPECT_EQ(stored("TitreVF"), "Après");
    EXPECT_EQ(stored("Acteurs"), "Anna\r\nTom");
    EXPECT_EQ(stored("Realisateurs"), "X\nY\r\nZ");
    EXPECT_EQ(stored("Synopsis"), "l1\r\nl2");

    // Now the names really differ, so they are written with the program's break: each \n becomes
    // \r, and "X\r\nY" becomes "X\rY" with no empty name in between.
    r.SetValue("Acteurs", "Anna\nTom\nBob");
    r.SetValue("Realisateurs", "X\r\nY");
    db->UpdateRecord(r);
    ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
    EXPECT_EQ(stored("Acteurs"), "Anna\rTom\rBob");
    EXPECT_EQ(stored("Realisateurs"), "X\rY");
}

TEST_P(FilmStorage, UpdateRecordNeverReopensALoanNorWritesOrphans) {
    const qint64 id = AddFilm({{"TitreVF", "Rendu"}, {"PretEnCours", "OUI"}});
    const qint64 loan = AddLoan(id, "Marc", "2024-01-01", "0000-00-00");
    mrtDBRecord r;
    mrtDBRecord::DuplicateRecord(*db->ReadID(QString::number(id), false), r);
    r.SetValue("DateRetour", "2024-03-03");
    db->UpdateRecord(r);
    // The same record now says the loan is open again. The save succeeds, but the row keeps the
    // return date it was given before.
    r.SetValue("DateRetour", "0000-00-00");
    db->UpdateRecord(r);
    ASSERT_EQ(db->errorCode(), 0);
    EXPECT_EQ(CountRows("emprunteurs", "ID = ? AND DateRetour = '2024-03-03'", {loan}), 1);

    // A cleared record (no film read) and a film that is gone are refused without writing.
    mrtDBRecord blank;
    blank.SetValue("Emprunteur", "Orphelin");
    blank.SetValue("Affiche", TestPicture(5, 5, Qt::red));
    db->UpdateRecord(blank);
    EXPECT_EQ(db->errorCode(), -1);
    // With an ID that no film has, the update finds no row to change. That has to be an error, or
    // the loan and the poster would be stored for a film that does not exist.
    blank.SetValue("ID", 987654);
    db->UpdateRecord(blank);
    EXPECT_EQ(db->errorCode(), -1);
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = 'Orphelin'"), 0);
    EXPECT_EQ(CountRows("affiches"), 0);
    EXPECT_EQ(CountRows("films"), 1);
}

TEST_P(FilmStorage, UpdateRecordFailureRollsBack) {
    const qint64 id = AddFilm({{"TitreVF", "Intact"}});
    mrtDBRecord r;
    mrtDBRecord::DuplicateRecord(*db->ReadID(QString::number(id), false), r);
    r.SetValue("TitreVF", "Changé");
    r.SetValue("Emprunteur", "Marc");
    // Dropped after the read, so that only the save meets the failure. The title and the new loan
    // must then be undone along with the poster.
    Exec("DROP TABLE " + T("affiches"));
    r.SetValue("Affiche", TestPicture(5, 5, Qt::red));
    db->UpdateRecord(r);
    EXPECT_NE(db->errorCode(), 0);
    // A leftover ID would make the next save look for a loan row that was rolled back.
    EXPECT_EQ(I(r, "IDEmprunt"), -1);
    EXPECT_EQ(CountRows("emprunteurs"), 0);
    // Read without the poster, since its table is gone.
    EXPECT_EQ(S(*db->ReadID(QString::number(id), false), "TitreVF"), "Intact");
}

// A poster with transparency (a PNG imported or pasted) is stored as a JPEG, which holds none: what is
// transparent is stored white, not as the colour the transparent pixels hide (black here).
TEST_P(FilmStorage, APosterWithTransparencyIsStoredOnWhite) {
    QImage picture(20, 30, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 10; y < 20; ++y)
        for (int x = 5; x < 15; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    // JPEG is lossy, so each colour channel may be off by less than 40.
    const auto near = [](QRgb pixel, int r, int g, int b) {
        return qAbs(qRed(pixel) - r) < 40 && qAbs(qGreen(pixel) - g) < 40 && qAbs(qBlue(pixel) - b) < 40;
    };
    // The three ways a picture reaches the table: with a new film, as a first poster on an
    // existing film, and over an existing poster.
    enum class Save { Add, UpdateWithoutPoster, UpdateOverPoster };
    for (const Save save : {Save::Add, Save::UpdateWithoutPoster, Save::UpdateOverPoster}) {
        SCOPED_TRACE(static_cast<int>(save));
        mrtDBRecord r;
        if (save == Save::Add) {
            r.SetValue("TitreVF", "Transparente");
            r.SetValue("Affiche", picture);
            ASSERT_GT(db->AddRecord(r, nullptr), 0) << db->errorMessage().toStdString();
        } else {
            const qint64 id = AddFilm({{"TitreVF", "Transparente"}});
            if (save == Save::UpdateOverPoster)
                AddPoster(id, Jpeg(TestPicture(20, 30, Qt::blue)));
            mrtDBRecord::DuplicateRecord(*db->ReadID(QString::number(id), true), r);
            r.SetValue("Affiche", picture);
            db->UpdateRecord(r);
        }
        ASSERT_EQ(db->errorCode(), 0) << db->errorMessage().toStdString();
        const QImage back =
            qvariant_cast<QImage>(db->ReadID(QString::number(I(r, "ID")), true)->GetValue("Affiche"));
        ASSERT_EQ(back.size(), QSize(20, 30));
        // Both corners lie well outside the red square, which covers x 5 to 14 and y 10 to 19. The
        // point (10, 15) checked last is well inside it.
        EXPECT_TRUE(near(back.pixel(0, 0), 255, 255, 255)) << std::hex << back.pixel(0, 0);
        EXPECT_TRUE(near(back.pixel(19, 29), 255, 255, 255)) << std::hex << back.pixel(19, 29);
        EXPECT_TRUE(near(back.pixel(10, 15), 255, 0, 0)) << std::hex << back.pixel(10, 15);
    }
}

// A poster that cannot be encoded (wider than a JPEG holds) fails the save with its reason, and the film
// is left as it was.
TEST_P(FilmStorage, APosterThatCannotBeEncodedFailsTheSaveWithItsReason) {
    // A JPEG side can have at most 65535 pixels. One row of 70000 pixels passes that limit while
    // taking only 280,000 bytes.
    QImage picture(70000, 1, QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    picture.fill(Qt::green);
    const QString reason = "the picture (70000 x 1 pixels) cannot be encoded as JPEG";
    enum class Save { Add, UpdateWithoutPoster, UpdateOverPoster };
    for (const Save save : {Save::Add, Save::UpdateWithoutPoster, Save::UpdateOverPoster}) {
        SCOPED_TRACE(static_cast<int>(save));
        // Films planted in earlier rounds stay in the tables, so each round counts from its own
        // start.
        const qint64 films = CountRows("films"), posters = CountRows("affiches");
        mrtDBRecord r;
        if (save == Save::Add) {
            r.SetValue("TitreVF", "Trop large");
            r.SetValue("Affiche", picture);
            EXPECT_EQ(db->AddRecord(r, nullptr), -1);
        } else {
            const qint64 id = AddFilm({{"TitreVF", "Intact"}});
            if (save == Save::UpdateOverPoster)
                AddPoster(id, Jpeg(TestPicture(20, 30, Qt::blue)));
            mrtDBRecord::DuplicateRecord(*db->ReadID(QString::number(id), true), r);
            r.SetValue("TitreVF", "Changé");
            r.SetValue("Affiche", picture);
            db->UpdateRecord(r);
        }
        EXPECT_NE(db->errorCode(), 0);
        EXPECT_EQ(db->errorMessage(), reason);
        if (save != Save::Add)
            EXPECT_EQ(S(*db->ReadID(QString::number(I(r, "ID")), false), "TitreVF"), "Intact");
        // The only growth allowed is what the round planted itself: no film for Add, one for an
        // update, and one poster only where AddPoster ran.
        EXPECT_EQ(CountRows("films"), films + (save == Save::Add ? 0 : 1));
        EXPECT_EQ(CountRows("affiches"), posters + (save == Save::UpdateOverPoster ? 1 : 0));
    }
}

TEST_P(FilmStorage, DeleteIDRemovesFilmLoansAndPosters) {
    const qint64 a = AddFilm({{"TitreVF", "A"}});
    const qint64 b = AddFilm({{"TitreVF", "B"}});
    AddLoan(a, "Marc", "2024-01-01", "2024-01-10");
    AddLoan(a, "Anne", "2024-02-01", "0000-00-00");
    AddPoster(a, Jpeg(TestPicture(5, 5, Qt::red)));
    // Film b's loan shows whether the deletion of a keeps to a's rows.
    AddLoan(b, "Paul", "2024-02-01", "0000-00-00");

    db->DeleteID(QString::number(a));
    EXPECT_EQ(db->errorCode(), 0);
    EXPECT_EQ(CountRows("films"), 1);
    EXPECT_EQ(CountRows("emprunteurs"), 1);
    EXPECT_EQ(CountRows("affiches"), 0);

    // Deleting a film that is not there counts as success, unlike reading one. Text that is no
    // number is refused before it can match other rows.
    db->DeleteID(QStringLiteral("424242"));
    EXPECT_EQ(db->errorCode(), 0);
    db->DeleteID(QStringLiteral("1 OR 1=1"));
    EXPECT_EQ(db->errorCode(), -1);
    EXPECT_EQ(CountRows("films"), 1);

    // A missing posters table fails the whole deletion.
    Exec("DROP TABLE " + T("affiches"));
    db->DeleteID(QString::number(b));
    EXPECT_NE(db->errorCode(), 0);
    EXPECT_EQ(CountRows("films"), 1);
    // The loan must still be there with the film, so the deletion takes effect in full or not at
    // all.
    EXPECT_EQ(CountRows("emprunteurs"), 1);
}

// Runs every test above once per engine, with the engine's name in the test name so that a failure
// tells which one it concerns.
INSTANTIATE_TEST_SUITE_P(Engines, FilmStorage, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

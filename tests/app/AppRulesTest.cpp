/*
 * Checks the rules behind the start-up and the About window by calling them directly, with no main
 * window and no database connection. Most tests pass literal values and compare the text, number
 * or position that comes back. Where a rule depends on a file, the test creates one in a temporary
 * folder, and an empty file is enough. One test installs a translation shared by the whole process
 * and has to take it out again.
 */
#include "support/TestSupport.h"

#include "app/ContenuAPropos.h"
#include "app/DemarrageRegles.h"
#include "app/FileTypes.h"
#include "app/VersionApp.h"
#include "app/lsAbout.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(VersionApp, TextesSelonLeStade) {
    VersionApp v{QStringLiteral("3.11.1"), 3, 1};
    EXPECT_EQ(v.TexteVersionComplete(), QStringLiteral("v 3.11.1 (64-bit)"));
    EXPECT_EQ(v.TexteFichier(), QStringLiteral("3.11.1"));
    v.stage = 2;
    v.nonRelease = 3;
    EXPECT_EQ(v.TexteVersionComplete(), QString::fromUtf8("v 3.11.1 \u00DF3 (64-bit)"));
    EXPECT_EQ(v.TexteFichier(), QStringLiteral("3.11.1.3"));
    // The program's current version is pinned to a literal, so a change of version has to be made
    // here too.
    EXPECT_EQ(VersionApp::Courante().courte, QStringLiteral("3.11.1"));
    EXPECT_FALSE(VersionApp::Courante().EstBeta());
}

TEST(FileTypes, SeptTypesDansLeurOrdre) {
    FileTypes::Initialiser();
    const auto types = FileTypes::Enregistres();
    // The size is a fatal check because the loop below indexes the first seven entries.
    ASSERT_EQ(types.size(), 7);
    // The three lists run in parallel: entry i of each describes the same type. Index 2, for
    // example, is "data" with Mac type and creator MRTP. A type inserted in one list must be
    // inserted at the same place in the others, and in registration order.
    const QStringList noms{"text", "image/jpeg", "data", "xml", "image/png", "csv", "image/gif"};
    const QStringList macTypes{"TEXT", "JPEG", "MRTP", "MRTP", "PNG", "TEXT", "GIF"};
    const QStringList createurs{"R*ch", "", "MRTP", "MRTP", "", "", ""};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(types[i]->Name, noms[i]);
        EXPECT_EQ(types[i]->MacType, macTypes[i]);
        EXPECT_EQ(types[i]->MacCreator, createurs[i]);
        EXPECT_TRUE(types[i]->MIMEType.isEmpty());
        EXPECT_TRUE(types[i]->Imported);
        EXPECT_EQ(types[i]->ConformsTo, QStringLiteral(", public.data"));
        EXPECT_TRUE(types[i]->UTI.isEmpty());
    }
    EXPECT_EQ(QString(FileTypes::Data()), QStringLiteral("data"));
    // Compares addresses, not contents: a lookup by name must give back the very object that png()
    // returns.
    EXPECT_EQ(FileTypes::ParNom(QStringLiteral("image/png")), &FileTypes::png());
}

TEST(FileTypes, FiltresDesDialogues) {
    EXPECT_EQ(FileTypes::jpg().FiltreDialogue(), QStringLiteral("image/jpeg (*.jpg *.jpeg)"));
    // The extension is matched whatever its case.
    EXPECT_TRUE(FileTypes::jpg().Accepte(QStringLiteral("a.JPEG")));
    EXPECT_TRUE(FileTypes::Data().Accepte(QStringLiteral("/x/marovinta_db.data")));
    EXPECT_FALSE(FileTypes::Data().Accepte(QStringLiteral("/x/notes.txt")));
    // The path ends in the letters "data" but has no dot before them, so it is refused: the
    // extension counts, not the end of the name.
    EXPECT_FALSE(FileTypes::Data().Accepte(QStringLiteral("/x/data")));
    // A name that is not registered drops out without leaving an empty filter behind, and the
    // remaining two are joined by ";;", the separator Qt's file dialogs expect.
    EXPECT_EQ(FileTypes::FiltreDialogue(QStringLiteral("image/png;image/gif;nope")),
              QStringLiteral("image/png (*.png);;image/gif (*.gif)"));
}

TEST(DemarrageRegles, TaillesAffiches) {
    const QList<int> t = DemarrageRegles::TaillesAffiches();
    // The points checked below fit steps of 25 up to index 7 (75 + 7 x 25 = 250), then steps of 50
    // from index 8 (300 + 10 x 50 = 800 at index 18). The sizes between those points are not
    // checked.
    ASSERT_EQ(t.size(), 19);
    EXPECT_EQ(t[0], 75);
    EXPECT_EQ(t[7], 250);
    EXPECT_EQ(t[8], 300);
    EXPECT_EQ(t[18], 800);
}

TEST(DemarrageRegles, TitreSelonLaBase) {
    using DemarrageRegles::BaseProfil;
    struct Cas {
        BaseProfil db;
        QString titre;
    };
    // The fields are type, file, location, host and database. An internal base adds nothing to the
    // title. An external one adds its file: just the last part of a colon-separated path, but the
    // whole of a slash-separated one. MySQL gives database@host. The space before the closing
    // bracket belongs to the expected text.
    const Cas cas[] = {
        {{"LocalSQL", "/p/films.data", "Interne", "", ""}, "Marovinta 3.11.1 - Default"},
        {{"LocalSQL", "Disk:Users:me:films.data", "Externe", "", ""},
         "Marovinta 3.11.1 - Default (films.data )"},
        {{"LocalSQL", "/home/me/films.data", "Externe", "", ""},
         "Marovinta 3.11.1 - Default (/home/me/films.data )"},
        {{"MySQL", "", "", "db.local", "films"}, "Marovinta 3.11.1 - Default (films@db.local )"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DemarrageRegles::TitreFenetre(QStringLiteral("3.11.1"), QStringLiteral("Default"), c.db),
                  c.titre);
}

TEST(DemarrageRegles, BaseExterneAMigrer) {
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("a.data"));
    // Creating the file is all that is needed: the rule answers true below for a file with no
    // content.
    QFile f(present);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    using DemarrageRegles::BaseProfil;
    EXPECT_TRUE(DemarrageRegles::BaseExterneAMigrer({"LocalSQL", present, "Externe", "", ""}));
    EXPECT_FALSE(DemarrageRegles::BaseExterneAMigrer({"LocalSQL", present, "Interne", "", ""}));
    EXPECT_FALSE(
        DemarrageRegles::BaseExterneAMigrer({"LocalSQL", dir.filePath("absent.data"), "Externe", "", ""}));
    EXPECT_FALSE(DemarrageRegles::BaseExterneAMigrer({"LocalSQL", "", "Externe", "", ""}));
    // A folder in the file's place is nothing the migration could copy.
    EXPECT_FALSE(DemarrageRegles::BaseExterneAMigrer({"LocalSQL", dir.path(), "Externe", "", ""}));
    EXPECT_FALSE(DemarrageRegles::BaseExterneAMigrer({"MySQL", present, "Externe", "", ""}));
    // The stored values are read whatever their letter case, as an older or hand-edited file has them.
    EXPECT_TRUE(DemarrageRegles::BaseExterneAMigrer({"localsql", present, "externe", "", ""}));
    EXPECT_TRUE(DemarrageRegles::BaseExterneAMigrer({"LOCALSQL", present, "EXTERNE", "", ""}));
    EXPECT_FALSE(DemarrageRegles::BaseExterneAMigrer({"localsql", present, "interne", "", ""}));
}

TEST(Credits, TexteTitresEtLiens) {
    const IdentiteProjet id;
    const Credits c = Credits::Construire(id);
    EXPECT_TRUE(c.texte.endsWith(QChar(13)));
    // Lines in the credits are separated by carriage returns, so a single line feed is expected in
    // the whole text.
    EXPECT_EQ(c.texte.count(u'\n'), 1);
    EXPECT_TRUE(c.texte.startsWith(QStringLiteral("Concept, Design:\r")));
    EXPECT_EQ(c.titres.size(), 5);
    // A title is kept as a start and a length within the text. Cutting the text at those positions
    // must give the title back exactly, or the wrong characters would be taken for it.
    EXPECT_EQ(c.texte.mid(c.titres[1].debut, c.titres[1].longueur), QStringLiteral("Coding:"));

    // Case is ignored and only the first occurrence counts.
    ASSERT_GE(c.beginURLBootstrap, 0);
    EXPECT_EQ(c.texte.mid(c.beginURLBootstrap, 9), QStringLiteral("Bootstrap"));
    // The end is one past the last character: "Bootstrap" has 9 letters, so a start of 100 would
    // give an end of 109.
    EXPECT_EQ(c.endURLBootstrap, c.beginURLBootstrap + 9);
    EXPECT_EQ(c.texte.indexOf(QStringLiteral("bootstrap"), 0, Qt::CaseInsensitive), c.beginURLBootstrap);
    EXPECT_EQ(c.texte.mid(c.beginURLGlyphish, 20), QStringLiteral("Glyphicons Halflings"));

    // Both bounds belong to the link. With a start of 100 and an end of 109, positions 100 and 109
    // answer Bootstrap and 110 answers none.
    EXPECT_EQ(c.LienA(c.beginURLBootstrap), Credits::Lien::Bootstrap);
    EXPECT_EQ(c.LienA(c.endURLBootstrap), Credits::Lien::Bootstrap); // just after the last character
    EXPECT_EQ(c.LienA(c.endURLBootstrap + 1), Credits::Lien::Aucun);
    EXPECT_EQ(c.LienA(c.endURLGlyphish), Credits::Lien::Glyphicons);
    EXPECT_EQ(c.LienA(0), Credits::Lien::Aucun);
}

TEST(Credits, MotDeLienAbsentNeDonneAucunLien) {
    // Replacing this one credit is enough to remove both link words from the French text, so both
    // searches fail.
    Localisation::InstallerTraductions(
        QStringLiteral("fr"), {{QStringLiteral("lsAbout.kCreditBootstrap"), QStringLiteral("Rien ici")}});
    {
        // The inner block ends the forced language before the translations are forgotten below.
        testsupport::ForcedLanguage fr(QStringLiteral("fr"));
        const Credits c = Credits::Construire(IdentiteProjet());
        EXPECT_EQ(c.beginURLBootstrap, -1);
        EXPECT_EQ(c.beginURLGlyphish, -1);
        // -1 is also the value kept for a word not found, so a plain comparison of the position
        // with the bounds could match here. A link that is absent must never answer.
        EXPECT_EQ(c.LienA(-1), Credits::Lien::Aucun);
    }
    // The installed translations belong to the process, not to this test, and would otherwise stay
    // in place for later tests in French.
    Localisation::OublierTraductions();
}

TEST(APropos, LicenceEtDonSelonLaLangue) {
    const IdentiteProjet id;
    EXPECT_TRUE(
        TexteLicence(QStringLiteral("English")).startsWith(QStringLiteral("ENGLISH\r\rSOFTWARE LICENSE")));
    // The language is not looked up in a list: whatever is not English, German included, gets the
    // French licence and the French donation page.
    for (const QString& autre : {QStringLiteral("Français"), QStringLiteral("Deutsch")}) {
        EXPECT_TRUE(TexteLicence(autre).startsWith(QStringLiteral("FRANÇAIS\r\rCONTRAT DE LICENCE")));
        EXPECT_EQ(id.PageDon(autre).path(), QStringLiteral("/faire-un-don/"));
    }
    // The interface language's word is read whatever its letter case.
    for (const QString& anglais : {QStringLiteral("English"), QStringLiteral("english")}) {
        EXPECT_EQ(id.PageDon(anglais).path(), QStringLiteral("/make-a-donation/"));
        EXPECT_TRUE(TexteLicence(anglais).startsWith(QStringLiteral("ENGLISH")));
    }
    EXPECT_EQ(id.PageDon(QStringLiteral("English")).scheme(), QStringLiteral("https"));
    EXPECT_EQ(id.AdresseCourriel().scheme(), QStringLiteral("mailto"));
}

TEST(DemarrageRegles, MessageSelonLEchecDeConnexion) {
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("films.data"));
    // The same empty file serves for cases as different as damaged, locked and without tables. Its
    // content never changes, so the cause and code handed to the rule are what tell them apart.
    QFile f(present);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString absent = dir.filePath(QStringLiteral("absent.data"));
    using DemarrageRegles::BaseProfil;
    using Cause = mrtDatabase::ConnectionFault;
    const BaseProfil mysql{"MySQL", "", "", "db.local", "films"};
    struct Cas {
        const char* nom;
        BaseProfil db;
        Cause cause;
        qint64 code;
        QString titre;
        QString dansDetail;
        bool texteMoteur; // the detail ends with the engine's text
    };
    const Cas cas[] = {
        {"unknown mysql database", mysql, Cause::DatabaseMissing, 1049, "Database not found",
         "MySQL 'films' not found.", true},
        {"wrong password", mysql, Cause::AccessDenied, 1045, "MySQL access denied",
         "The MySQL server 'db.local' refused access to the database 'films'.", true},
        {"closed port", mysql, Cause::ServerUnreachable, 2003, "MySQL server unreachable",
         "No MySQL server could be reached at 'db.local'.", true},
        {"frozen server", mysql, Cause::ServerNotAnswering, 2013, "MySQL server not responding",
         "The MySQL server 'db.local' did not answer in time.", true},
        {"no mysql tables", mysql, Cause::TablesMissing, 1146, "Database tables not found",
         "The MySQL database 'films' holds no Marovinta tables", true},
        {"other mysql failure", mysql, Cause::Other, 1227, "Error connecting to the database",
         "The MySQL database 'films' on 'db.local' could not be used.", true},
        {"damaged sqlite",
         {"LocalSQL", present, "Interne", "", ""},
         Cause::FileUnusable,
         -999,
         "File data corrupted.",
         present,
         true},
        // A file the user may not read (another owner's, mode 600), or a folder in its place: no damage
        // was seen, and no backup is to replace it.
        {"unreadable sqlite",
         {"LocalSQL", present, "Interne", "", ""},
         Cause::FileUnreadable,
         14,
         "Database file can't be opened",
         "The file '" + present + "' could not be opened for reading.",
         true},
        // Held locked by another program: the file may well be sound, and is not told as damaged.
        {"locked sqlite",
         {"LocalSQL", present, "Interne", "", ""},
         Cause::FileLocked,
         5,
         "Database file in use",
         "The file '" + present + "' could not be read now; nothing in it was changed.",
         true},
        {"missing sqlite",
         {"LocalSQL", absent, "Interne", "", ""},
         Cause::FileMissing,
         1,
         "Database file not found",
         absent,
         false},
        {"zero-byte sqlite",
         {"LocalSQL", present, "Interne", "", ""},
         Cause::FileEmpty,
         1,
         "Empty database file",
         "The file '" + present + "' is empty",
         true},
        {"no films table",
         {"LocalSQL", present, "Interne", "", ""},
         Cause::TablesMissing,
         1,
         "Database tables not found",
         "The file '" + present + "' is a database",
         true},
        {"existing file whose reading failed",
         {"LocalSQL", present, "Interne", "", ""},
         Cause::Other,
         11,
         "Error connecting to the database",
         "could not be read",
         true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The engine's text is a made-up sentence, easy to recognise at the end of the detail.
        const auto m =
            DemarrageRegles::MessageEchecConnexion(c.db, c.cause, c.code, QStringLiteral("engine says no"));
        EXPECT_EQ(m.titre, c.titre);
        EXPECT_TRUE(m.detail.contains(c.dansDetail)) << m.detail.toStdString();
        // Compared with the flag rather than simply required, so the check works both ways: the
        // missing file's detail must not end with the engine's text, and the others' must.
        EXPECT_EQ(m.detail.endsWith(QStringLiteral("engine says no")), c.texteMoteur)
            << m.detail.toStdString();
    }

    // The way out names the button the Profiles page shows for the profile's database.
    for (const Cause cause : {Cause::FileMissing, Cause::FileEmpty, Cause::TablesMissing}) {
        // Three causes by two locations make six messages. An internal base is sent to Restore, an
        // external one to "Open a database".
        for (const auto& [emplacement, bouton] : {std::pair{"Interne", "click on \"Restore\")"},
                                                  std::pair{"Externe", "click on \"Open a database\")"}}) {
            SCOPED_TRACE(std::to_string(int(cause)) + ' ' + emplacement);
            const auto m = DemarrageRegles::MessageEchecConnexion({"LocalSQL", absent, emplacement, "", ""},
                                                                  cause, 1, QString());
            EXPECT_TRUE(m.detail.contains(QLatin1String(bouton))) << m.detail.toStdString();
            // The external wording must also be absent for an internal base. The location is a C
            // string, so it is compared through a string_view: comparing two pointers would not
            // compare the letters.
            EXPECT_EQ(m.detail.contains(QLatin1String("Open a database")),
                      emplacement == std::string_view("Externe"));
        }
    }
}

/*
 * Checks the database tab's operations: judging a MySQL database name, testing a connection,
 * creating a database, backing up and restoring an SQLite file, and deciding whether a site
 * address may be opened. The operations return a result with a flag and a text for the user, and
 * the tests compare both, often to the letter and at times in French. Refusals and unreachable
 * servers are tested without a server; one test needs a real one and looks at it through a
 * connection of its own. The backup test is a sequence in which later steps use the files earlier
 * ones left.
 */
#include "preferences/OngletBase.h"
#include "db/mrtDatabase.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// The port goes in as text, as the form holds it. An empty base is allowed and means the server
// alone.
OngletBase::ParametresMySQL parametres(const testsupport::MySqlServer& s, const QString& base) {
    return {s.host, QString::number(s.port), s.user, s.password, base, QStringLiteral("t_")};
}

// The databases the server holds, as its administrator sees them.
QStringList bases(const testsupport::MySqlServer& s) {
    QStringList noms;
    {
        // The inner block destroys the connection and its query before removeDatabase is called;
        // Qt warns that a connection is still in use when a copy of it is alive. The list stays
        // empty if the server cannot be opened.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bases_onglet"));
        db.setHostName(s.host);
        db.setPort(s.port);
        db.setUserName(s.user);
        db.setPassword(s.password);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SHOW DATABASES"));
            while (q.next())
                noms << q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bases_onglet"));
    return noms;
}

// A file that cannot be opened reads as empty.
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Changes the database after its backup.
void ecrireMarque(const QString& chemin) {
    {
        // The connection lives in an inner block for the same reason as in bases().
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("marque"));
        db.setDatabaseName(chemin);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // A new table is enough to make the file differ from its copy, which lets the restoration
        // be seen.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE marque (x INTEGER)")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("marque"));
}

} // namespace

TEST(OngletBaseTest, NomsDeBase) {
    // Quotes, dots, semicolons and a leading blank are accepted because the name is quoted when it
    // is used. A blank at the end is not, nor is an empty name.
    const std::pair<const char*, bool> cas[] = {
        // Any name the database layer can quote.
        {"films", true},
        {"Films_2$", true},
        {"films-2024", true},
        {"a`b", true},
        {"x; DROP DATABASE mysql", true},
        {"ét", true},
        {"a.b", true},
        {" avant", true},
        // What the server refuses whatever the quoting.
        {"", false},
        {"apres ", false},
        {"\xF0\x9F\x8E\xAC", false}, // outside the basic plane
    };
    for (const auto& [nom, valide] : cas)
        EXPECT_EQ(OngletBase::NomBaseValide(QString::fromUtf8(nom)), valide) << nom;
    // 64 characters is the last length accepted, 65 the first refused.
    EXPECT_TRUE(OngletBase::NomBaseValide(QString(64, u'a')));
    EXPECT_FALSE(OngletBase::NomBaseValide(QString(65, u'a')));
    // The NUL is joined on as a QChar because a plain C string would end at it, and the name
    // tested would be just "a".
    EXPECT_FALSE(OngletBase::NomBaseValide(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
}

// A name the server would refuse is refused before any server is asked, saying what is wrong with it.
TEST(OngletBaseTest, UnNomDeBaseRefuseDitPourquoi) {
    const QString longueur =
        QStringLiteral("The MySQL database name '%1' is %2 characters long; MySQL allows "
                       "64 at most.");
    const QString caractere =
        QStringLiteral("The MySQL database name '%1' holds a NUL character or a character "
                       "outside the Basic Multilingual Plane (such as an emoji), which "
                       "MySQL does not allow.");
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    const QString emoji = QString::fromUtf8("films \xF0\x9F\x8E\xAC");
    struct Cas {
        QString nom;
        QString message;
    };
    // The expected texts quote the name as it was given, trailing blank included, so the user can
    // see what is wrong with it.
    const Cas cas[] = {
        {QString(), QStringLiteral("The MySQL database name is required")},
        {QStringLiteral("apres "),
         QStringLiteral("The MySQL database name 'apres ' ends with a blank, which MySQL does not allow.")},
        {QString(65, u'a'), longueur.arg(QString(65, u'a')).arg(65)},
        {nul, caractere.arg(nul)},
        {emoji, caractere.arg(emoji)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom.toStdString());
        // No server listens here: a refusal comes from the name alone.
        const OngletBase::ParametresMySQL p{
            QStringLiteral("127.0.0.1"), QStringLiteral("1"), QStringLiteral("u"), QString(), c.nom,
            QStringLiteral("t_")};
        // If the name were checked after connecting, the text here would be about the unreachable
        // server and the comparison would fail.
        const OngletBase::Resultat creation = OngletBase::CreerBase(p);
        EXPECT_FALSE(creation.ok);
        EXPECT_EQ(creation.texte.toStdString(), c.message.toStdString());
        // An empty name is refused for a creation only: testing a connection without naming a
        // database is allowed, as the test on a real server shows.
        if (!c.nom.isEmpty()) {
            EXPECT_EQ(OngletBase::TesterConnexion(p).texte.toStdString(), c.message.toStdString());
        }
    }
    // The language is forced after the English comparisons, which would fail under it.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    const OngletBase::ParametresMySQL p{QStringLiteral("127.0.0.1"), QStringLiteral("1"),
                                        QStringLiteral("u"),         QString(),
                                        QStringLiteral("apres "),    QString()};
    EXPECT_EQ(OngletBase::CreerBase(p).texte.toStdString(),
              "Le nom de base MySQL 'apres ' se termine par un blanc, ce que MySQL n'accepte pas.");
}

// No server at the host and port: the test and the creation say so, naming both, in the interface language.
TEST(OngletBaseTest, UnServeurInjoignableEstNomme) {
    // The name is valid, so the operation gets past the name check and really tries to connect to
    // port 1, where nothing is expected to listen.
    const OngletBase::ParametresMySQL p{QStringLiteral("127.0.0.1"), QStringLiteral("1"),
                                        QStringLiteral("u"),         QString(),
                                        QStringLiteral("films"),     QStringLiteral("t_")};
    // The test's line under the buttons has room for the sentence alone; the creation's dialog gives the
    // driver's text after it.
    const QString phrase =
        QStringLiteral("No MySQL server could be reached at '127.0.0.1', port 1: make sure the "
                       "server is running, and check the host and the port.");
    EXPECT_EQ(OngletBase::TesterConnexion(p).texte.toStdString(), phrase.toStdString());
    const OngletBase::Resultat creation = OngletBase::CreerBase(p);
    EXPECT_FALSE(creation.ok);
    EXPECT_TRUE(creation.texte.startsWith(phrase + QStringLiteral("\n\n"))) << creation.texte.toStdString();
    // The 2 stands for the two line breaks after the sentence: something from the driver has to
    // follow them.
    EXPECT_GT(creation.texte.size(), phrase.size() + 2);
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    const QString texte = OngletBase::TesterConnexion(p).texte;
    // Only the start is compared, which is enough to show the language, the host and the port.
    EXPECT_TRUE(
        texte.startsWith(QStringLiteral("Aucun serveur MySQL n'a pu être joint à « 127.0.0.1 », port 1")))
        << texte.toStdString();
}

TEST(OngletBaseTest, ConnexionEtCreationSurLeServeur) {
    MRT_REQUIRE_MYSQL(server);
    // Id128 gives 32 hexadecimal digits without dashes, and 12 of them make a name that runs
    // sharing the server will not both pick.
    const QString base = QStringLiteral("prefs_") + QUuid::createUuid().toString(QUuid::Id128).left(12);

    // With no base named, the refusal below shows the database as ''.
    OngletBase::ParametresMySQL faux = parametres(server, QString());
    faux.motDePasse = QStringLiteral("pas le bon");
    const OngletBase::Resultat refus = OngletBase::TesterConnexion(faux);
    EXPECT_FALSE(refus.ok);
    // What was refused, and what to check, in one sentence.
    EXPECT_TRUE(refus.texte.startsWith(QStringLiteral("The MySQL server '%1' refused the user '%2' access to "
                                                      "the database '': check the user name and the password")
                                           .arg(faux.hote, faux.utilisateur)))
        << refus.texte.toStdString();
    // The text has to fit on the single line the tab gives it, so it holds no line break.
    EXPECT_FALSE(refus.texte.contains(u'\n')) << refus.texte.toStdString();
    // The password must not reach the screen, even a wrong one.
    EXPECT_FALSE(refus.texte.contains(faux.motDePasse));

    const OngletBase::Resultat bon = OngletBase::TesterConnexion(parametres(server, QString()));
    EXPECT_TRUE(bon.ok) << bon.texte.toStdString();
    EXPECT_EQ(bon.texte, QStringLiteral("Connection OK"));

    // Twice: the second finds everything in place and changes nothing.
    for (int i = 0; i < 2; ++i) {
        // The second round meets the database and tables made by the first and still has to report
        // success with the same text.
        const OngletBase::Resultat r = OngletBase::CreerBase(parametres(server, base));
        EXPECT_TRUE(r.ok) << r.texte.toStdString();
        EXPECT_EQ(r.texte, QStringLiteral("Creation of database '%1' completed").arg(base));
    }
    // Asked of the server directly, so the answer does not depend on what CreerBase reported.
    EXPECT_TRUE(bases(server).contains(base));
    EXPECT_TRUE(OngletBase::TesterConnexion(parametres(server, base)).ok);

    // Any name is quoted: the database of that very name is made and reached, and nothing else changes.
    const QString suffixe = QUuid::createUuid().toString(QUuid::Id128).left(8);
    // The second name closes a quoted name and goes on with a DROP statement. If its backtick were
    // not doubled when quoted, the server could run that statement; the check for the "mysql"
    // database after the loop would then fail. The common suffix marks the names as belonging to
    // this run.
    const QStringList noms = {QString(QStringLiteral("films-2024-") + suffixe),
                              QString(QStringLiteral("x`; DROP DATABASE `mysql`; -- ") + suffixe),
                              QString(QStringLiteral("../etc ") + suffixe)};
    for (const QString& nom : noms) {
        SCOPED_TRACE(nom.toStdString());
        const OngletBase::Resultat r = OngletBase::CreerBase(parametres(server, nom));
        EXPECT_TRUE(r.ok) << r.texte.toStdString();
        EXPECT_TRUE(bases(server).contains(nom));
        EXPECT_TRUE(OngletBase::TesterConnexion(parametres(server, nom)).ok);
    }
    EXPECT_TRUE(bases(server).contains(QStringLiteral("mysql")));

    // A name the server would refuse never reaches it. Only this test's names are compared: other tests
    // make and drop their own databases on the same server meanwhile.
    const auto siens = [&] { return bases(server).filter(suffixe); };
    // Taken after the three databases above were made, so the list is not empty and a change in
    // either direction would show.
    const QStringList avant = siens();
    // The suffix is inside the name, so the filter would also catch a database made under a
    // trimmed form of it. The blank at the end is what makes the name invalid.
    const QString blanc = QStringLiteral("fin ") + suffixe + u' ';
    const OngletBase::Resultat r = OngletBase::CreerBase(parametres(server, blanc));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.texte.contains(blanc)) << r.texte.toStdString();
    EXPECT_FALSE(OngletBase::TesterConnexion(parametres(server, blanc)).ok);
    EXPECT_EQ(siens(), avant);

    OngletBase::ParametresMySQL prefixe = parametres(server, base);
    // A prefix is held to a stricter rule than a base: a backtick is accepted in the name of a
    // base but refused here.
    prefixe.prefixe = QStringLiteral("t`x");
    EXPECT_FALSE(OngletBase::CreerBase(prefixe).ok);
}

TEST(OngletBaseTest, SauvegardeEtRestauration) {
    QTemporaryDir d;
    const QString base = d.filePath(QStringLiteral("films.data"));
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(base, code, message);
    // A code of 0 means the file was made.
    ASSERT_EQ(code, 0) << message.toStdString();
    QDir().mkpath(d.filePath(QStringLiteral("copies")));
    const QString copies = d.filePath(QStringLiteral("copies"));
    // A fixed moment makes the names of the copies predictable.
    const QDateTime moment(QDate(2026, 3, 4), QTime(5, 6, 7));

    struct Cas {
        const char* nom;
        // The path shown in the form, the path stored in the profile, and the folder for the
        // copies. The first two are given apart because both must exist for a backup to start.
        QString affiche, stocke, dossier;
        bool ok;
        QString message;
    };
    // The copy's name joins the profile name, with '/' and ':' turned into '_', the moment and a
    // two-digit counter: "a/b:c" at 2026-03-04 05:06:07 gives a_b_c, 20260304050607, then 01. The
    // row "same second" finds that file from the row before it and moves on to 02, so these two
    // rows must stay in this order.
    const Cas cas[] = {
        {"path shown missing", d.filePath("absent"), base, copies, false,
         QStringLiteral("Error: The source database was not found")},
        {"stored file missing", base, d.filePath("absent"), copies, false,
         QStringLiteral("Error: The source database was not found")},
        {"folder missing", base, base, d.filePath("nulle-part"), false,
         QStringLiteral("WARNING : The backup could not be performed\n\nThe folder '%1' was not found")
             .arg(d.filePath("nulle-part"))},
        {"no folder chosen", base, base, QString(), false,
         QStringLiteral("WARNING : The backup could not be performed")},
        {"first", base, base, copies, true,
         QStringLiteral("The database was backuped in backup_a_b_c_2026030405060701.data")},
        {"same second", base, base, copies, true,
         QStringLiteral("The database was backuped in backup_a_b_c_2026030405060702.data")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const OngletBase::Sauvegarde s =
            OngletBase::Sauvegarder(c.affiche, c.stocke, c.dossier, QStringLiteral("a/b:c"), moment);
        EXPECT_EQ(s.ok, c.ok);
        EXPECT_EQ(s.message, c.message);
        // The time of the backup is given on success only; a failure leaves it empty, so it cannot
        // pass for a backup that was made.
        EXPECT_EQ(s.horodate, c.ok ? QStringLiteral("2026-03-04 05:06:07") : QString());
    }

    // A folder that cannot be written: the failure is told.
    QFile::setPermissions(copies, QFile::ReadOwner | QFile::ExeOwner);
    // Some accounts, such as root, can write whatever the permissions say. The check is then
    // skipped, as the folder would not refuse anything.
    if (!QFileInfo(copies).isWritable()) {
        // One second later and under another profile name, so the failure cannot come from a name
        // already taken.
        const OngletBase::Sauvegarde s =
            OngletBase::Sauvegarder(base, base, copies, QStringLiteral("p"), moment.addSecs(1));
        EXPECT_FALSE(s.ok);
        EXPECT_TRUE(s.message.startsWith(QStringLiteral("WARNING : The backup could not be performed\n\n")));
        EXPECT_TRUE(s.message.endsWith(QStringLiteral(": the folder does not allow writing.")))
            << s.message.toStdString();
    }
    // Write access is given back so that the temporary folder can be emptied when the test ends.
    QFile::setPermissions(copies, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The first copy, taken before the database is changed below.
    const QString copie = QDir(copies).filePath(QStringLiteral("backup_a_b_c_2026030405060701.data"));
    ecrireMarque(base);
    // Without a real difference here, the equality after the restoration would prove nothing.
    ASSERT_NE(contenu(base), contenu(copie));
    // Stands in for the Trash: it removes the file for good and answers 0 when that worked, 1000
    // when it did not.
    const auto corbeille = [](const QString& chemin) { return QFile::remove(chemin) ? 0 : 1000; };
    const OngletBase::Resultat r = OngletBase::Restaurer(copie, base, corbeille);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.texte, QStringLiteral("Database has been restored"));
    EXPECT_EQ(contenu(base), contenu(copie));
    // A database file that is gone is restored; in a folder that is gone, the refusal names the folder.
    const OngletBase::Resultat manque = OngletBase::Restaurer(copie, d.filePath("absent.data"), corbeille);
    EXPECT_TRUE(manque.ok);
    EXPECT_EQ(contenu(d.filePath("absent.data")), contenu(copie));
    // This folder is never created. It plays a drive that is no longer plugged in, where a
    // restoration has to fail rather than make the folder.
    const QString debranche = d.filePath("debranche");
    const OngletBase::Resultat dossier =
        OngletBase::Restaurer(copie, QDir(debranche).filePath("absent.data"), corbeille);
    EXPECT_FALSE(dossier.ok);
    EXPECT_EQ(dossier.texte, QStringLiteral("Can't restore database (-1)\nThe folder '%1' was not found")
                                 .arg(QDir::toNativeSeparators(debranche)));
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_EQ(OngletBase::Restaurer(copie, QDir(debranche).filePath("absent.data"), corbeille).texte,
              QStringLiteral("Impossible de restaurer la base (-1)\nLe dossier « %1 » est introuvable")
                  .arg(QDir::toNativeSeparators(debranche)));
}

TEST(OngletBaseTest, AdressesOuvrables) {
    const std::pair<const char*, bool> cas[] = {
        {"https://films.example.org/", true},
        {"HTTP://films.example.org/x", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"films.example.org", false},
        {"ftp://films.example.org", false},
        {"http://", false},
    };
    for (const auto& [adresse, ok] : cas)
        EXPECT_EQ(OngletBase::AdresseOuvrable(QString::fromLatin1(adresse)), ok) << adresse;
}

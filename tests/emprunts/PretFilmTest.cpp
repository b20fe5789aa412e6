/*
 * Lends films through PretFilm and its dialog WPreterFilm on both engines, and checks what the
 * dialog accepts, what is stored and what is reported on failure. A loan is kept in two places, a
 * row in the emprunteurs table and the PretEnCours mark on the film, so the cases look at one or
 * both after a success or a refusal. Dialog cases fill the borrower and date, confirm, then read
 * the dialog's result, the messages gathered in dialogues and the tables. Other cases call
 * PretFilm directly, through a relay that cuts the connection or on a file that refuses writes, or
 * open the dialog through its opener.
 */
#include "PretsFixture.h"
#include "TcpRelay.h"
#include "VerrouSQLite.h"

#include "core/ModalTestHelpers.h"

#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "db/lsDBErreurs.h"
#include "emprunts/PretFilm.h"
#include "emprunts/RenommerEmprunteur.h"
#include "emprunts/RetourPrets.h"
#include "emprunts/gui/WPreterFilm.h"
#include "emprunts/lsEmprunts.h"
#include "hote/Fenetres.h"
#include "prefs/ReglagesPreferences.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/ReglagesEssai.h"
#include "support/TestSupport.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>
#include <optional>

using Preter = PretsTest;

// OK needs a borrower and a date that is either empty, zero or a real day written in the profile's
// format. 2024-02-29 passes under AAAA-MM-JJ and fails under JJ/MM/AAAA; 29/02/2023 fails because
// that year has no such day; 15/06/1949 is a real day and is still refused. A single space counts
// as a borrower, since the name is not trimmed.
TEST(PretFilmRegles, OKSuitLEmprunteurEtLaDate) {
    struct Cas {
        const char* emprunteur;
        const char* date;
        const char* format;
        bool ok;
    };
    const Cas cas[] = {
        {"Alice", "29/02/2024", "JJ/MM/AAAA", true},  {"Alice", "31/04/2024", "JJ/MM/AAAA", false},
        {"Alice", "15/06/1949", "JJ/MM/AAAA", false}, {"Alice", "29/02/2023", "JJ/MM/AAAA", false},
        {"Alice", "2024-02-29", "JJ/MM/AAAA", false}, {"Alice", "02/29/2024", "MM/JJ/AAAA", true},
        {"Alice", "2024-02-29", "AAAA-MM-JJ", true},  {"Alice", "", "JJ/MM/AAAA", true},
        {"Alice", "00/00/0000", "JJ/MM/AAAA", true},  {"", "01/01/2024", "JJ/MM/AAAA", false},
        {" ", "01/01/2024", "JJ/MM/AAAA", true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(PretFilm::OKPossible(QString::fromUtf8(c.emprunteur), QString::fromUtf8(c.date),
                                       QString::fromUtf8(c.format)),
                  c.ok)
            << c.emprunteur << " " << c.date << " " << c.format;
    // 7 March 2024 must come out month first in this format, so a swap of day and month would
    // show.
    EXPECT_EQ(PretFilm::DateInitiale(QDate(2024, 3, 7), QStringLiteral("MM/JJ/AAAA")),
              QStringLiteral("03/07/2024"));
}

TEST_P(Preter, LeDialogueOuvreUnPretEtMarqueLeFilm) {
    // Two closed loans to the same person, on another film, give the dialog one known name to
    // offer.
    const qint64 autre = Film(QStringLiteral("R1"));
    AddLoan(autre, QStringLiteral("Marc"), QStringLiteral("2023-01-01"), QStringLiteral("2023-02-01"));
    AddLoan(autre, QStringLiteral("Marc"), QStringLiteral("2023-03-01"), QStringLiteral("2023-04-01"));
    const qint64 id = Film(QStringLiteral("R2"));

    WPreterFilm f(id);
    EXPECT_EQ(f.CBEmprunteur()->count(), 1) << "each known borrower once";
    EXPECT_EQ(f.EFDateEmprunt()->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(f.PBOK()->isEnabled());
    // The spaces around the name are deliberate: the stored loan is later compared with them still
    // in place.
    f.CBEmprunteur()->setEditText(QStringLiteral(" Zoé "));
    EXPECT_TRUE(f.PBOK()->isEnabled());
    // April has 30 days, so this date must disable OK again although the borrower is still filled
    // in.
    f.EFDateEmprunt()->setText(QStringLiteral("31/04/2024"));
    EXPECT_FALSE(f.PBOK()->isEnabled());
    f.EFDateEmprunt()->setText(QStringLiteral("29/02/2024"));
    // Must hold before the click: click() does nothing on a disabled button, and the checks below
    // would then fail for a less obvious reason.
    ASSERT_TRUE(f.PBOK()->isEnabled());
    f.PBOK()->click();

    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {id}), "OUI");
    EXPECT_EQ(CountRows("emprunteurs", "IDFilm = ?", {id}), 1);
    const mrtDBBorrowerList& prets = db->ReadAllBorrowID(QString::number(id));
    ASSERT_EQ(prets.size(), 1);
    EXPECT_EQ(prets.first()->Emprunteur, QStringLiteral(" Zoé ")) << "kept as typed";
    // The date typed as 29/02/2024 is stored year first, whatever the format shown.
    EXPECT_EQ(prets.first()->DateEmprunt, QStringLiteral("2024-02-29"));
    // The zero return date is what marks a loan as still open.
    EXPECT_EQ(prets.first()->DateRetour, QStringLiteral("0000-00-00"));
}

// A borrower typed with another letter case than a known one, confirmed with Return or by a click on OK, is
// lent the film under the name as typed; the list of known names stays as it was read.
TEST_P(Preter, UnEmprunteurTapeEstGardeTelQuel) {
    // A closed loan makes "bob" a known name, which the "Bob" typed below matches except for its
    // case.
    AddLoan(Film(QStringLiteral("R1")), QStringLiteral("bob"), QStringLiteral("2023-01-01"),
            QStringLiteral("2023-02-01"));
    const struct {
        const char* confirmation;
        bool clavier;
    } cas[] = {{"Return", true}, {"click", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.confirmation);
        const qint64 id = Film(QStringLiteral("R2-%1").arg(c.confirmation));
        WPreterFilm f(id);
        // The window must be the active one, or the field would not have the focus that is checked
        // just below.
        ASSERT_TRUE(testsupport::MontrerActive(f));
        QStringList connus;
        for (int i = 0; i < f.CBEmprunteur()->count(); ++i)
            connus << f.CBEmprunteur()->itemText(i);
        ASSERT_TRUE(connus.contains(QStringLiteral("bob")));
        QLineEdit* saisie = f.CBEmprunteur()->lineEdit();
        ASSERT_TRUE(saisie && saisie->hasFocus());
        // The known name is still offered whatever the case typed.
        QTest::keyClicks(saisie, QStringLiteral("B"));
        // Completion keeps the typed capital and adds the rest of the known name as a selection.
        // Typing "ob" next replaces that selection, so the field ends as "Bob" and not "Bobob".
        EXPECT_EQ(saisie->text(), QStringLiteral("Bob"));
        EXPECT_EQ(saisie->selectedText(), QStringLiteral("ob"));
        QTest::keyClicks(saisie, QStringLiteral("ob"));
        if (c.clavier)
            QTest::keyClick(saisie, Qt::Key_Return);
        else
            QTest::mouseClick(f.PBOK(), Qt::LeftButton);

        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
        QStringList apres;
        for (int i = 0; i < f.CBEmprunteur()->count(); ++i)
            apres << f.CBEmprunteur()->itemText(i);
        // An editable combo box by default adds the entered text to its items on Return. Equal
        // lists show that neither way of confirming adds "Bob" or rewrites "bob".
        EXPECT_EQ(apres, connus);
        EXPECT_EQ(Valeur("SELECT Emprunteur FROM " + T("emprunteurs") + " WHERE IDFilm = ?", {id}),
                  QStringLiteral("Bob"));
        EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {id}), "OUI");
    }
}

// Widened and heightened, the dialog keeps OK and Cancel at their distance to the right and bottom
// edges, where a click on OK lends the film; the other controls stay where they were.
TEST_P(Preter, OKEtAnnulerSuiventLesBordsDroitEtBas) {
    const qint64 id = Film(QStringLiteral("R1"));
    WPreterFilm f(id);
    f.show();
    // Both are read before the resize, to be compared with afterwards.
    const QRect titre = f.Canvas1()->geometry();
    const QRect emprunteur = f.CBEmprunteur()->geometry();
    EXPECT_EQ(f.PBAnnuler()->pos(), QPoint(302, 180));
    EXPECT_EQ(f.PBOK()->pos(), QPoint(404, 180));
    f.resize(f.width() + 200, f.height() + 80);
    // Waits for the position because the move may come after resize() has returned. The dialog
    // grows by 200 and 80, so OK goes from (404, 180) to (604, 260) and Cancel from (302, 180) to
    // (502, 260).
    MRT_ATTENDRE_EGAL(f.PBOK()->pos(), QPoint(604, 260));
    EXPECT_EQ(f.PBAnnuler()->pos(), QPoint(502, 260));
    EXPECT_EQ(f.Canvas1()->geometry(), titre);
    EXPECT_EQ(f.CBEmprunteur()->geometry(), emprunteur);
    EXPECT_TRUE(f.rect().contains(f.PBOK()->geometry()));

    QTest::keyClicks(f.CBEmprunteur()->lineEdit(), QStringLiteral("Zoe"));
    QTest::mouseClick(f.PBOK(), Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(CountRows("emprunteurs", "IDFilm = ?", {id}), 1);
}

// A borrower pasted with line breaks is lent the film under the name the field shows; line breaks alone
// name no one.
TEST_P(Preter, UnEmprunteurCollEAvecDesSautsDeLigneEstCeQueMontreLeChamp) {
    // A final line break is dropped while the leading space stays, and a break between two words
    // becomes one space, so "Anne\r\nMarie\r\n" is stored as "Anne Marie".
    const struct {
        QString colle;
        const char* stocke; // null: OK stays disabled
    } cas[] = {
        {u" Zoé\n"_qs, " Zoé"},
        {u"Anne\r\nMarie\r\n"_qs, "Anne Marie"},
        {u"\r\n"_qs, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.colle.toStdString());
        const qint64 id = Film(QStringLiteral("R"));
        WPreterFilm f(id);
        f.show();
        QLineEdit* saisie = f.CBEmprunteur()->lineEdit();
        ASSERT_NE(saisie, nullptr);
        QGuiApplication::clipboard()->setText(c.colle);
        QTest::keyClick(saisie, Qt::Key_V, Qt::ControlModifier);
        // The field's own text still holds the raw line breaks. The name must therefore be cleaned
        // between the field and the table, and the stored value has to be checked apart from this
        // one.
        ASSERT_EQ(saisie->text(), c.colle);
        EXPECT_EQ(f.PBOK()->isEnabled(), c.stocke != nullptr);
        // With OK disabled there is no loan to look for, so this case ends here.
        if (!c.stocke)
            continue;
        QTest::mouseClick(f.PBOK(), Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(
            Valeur("SELECT Emprunteur FROM " + T("emprunteurs") + " WHERE IDFilm = ?", {id}).toStdString(),
            c.stocke);
    }
}

// The field itself stops the input: of 300 letters typed, 255 remain. Reading the same 255 back
// from the table shows that the column holds such a name whole, on both engines, with no error and
// no further cut.
TEST_P(Preter, LeChampEmprunteurSeLimiteACeQueTientLaColonne) {
    const qint64 id = Film(QStringLiteral("R"));
    WPreterFilm f(id);
    QLineEdit* saisie = f.CBEmprunteur()->lineEdit();
    ASSERT_NE(saisie, nullptr);
    QTest::keyClicks(saisie, QString(300, u'a'));
    EXPECT_EQ(f.CBEmprunteur()->currentText().size(), 255);
    f.PBOK()->click();
    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {id}), "OUI");
    EXPECT_EQ(Valeur("SELECT Emprunteur FROM " + T("emprunteurs") + " WHERE IDFilm = ?", {id}),
              QString(255, u'a'));
}

// A loan whose commit gets no answer from the server may have been stored: it is not told as not lent, but
// with the loss's own words, which say to check.
TEST_P(Preter, UnPretSansReponseAuCommitNEstPasDitNonPrete) {
    if (!mysql())
        GTEST_SKIP() << "a MySQL server only";
    const qint64 id = Film(QStringLiteral("R"), QStringLiteral("Rashōmon"));
    // The second connection opens the fixture's own database, so it finds the film just added, but
    // goes through the relay. The cut then hits that connection and leaves the fixture's alone.
    const QString nomBase = QSqlDatabase::database(db->ConnectionName(), false).databaseName();
    const auto serveur = *testsupport::mysqlServer();
    TcpRelay relais(serveur.host, serveur.port);
    mrtDatabase base;
    // Small limits keep the wait for an answer that never comes from holding up the test.
    base.SetMySQLTimeouts({1, 1, 1});
    ASSERT_EQ(base.ConnectDatabase(QStringLiteral("MySQL"), {}, QStringLiteral("127.0.0.1"), relais.port(),
                                   nomBase, serveur.user, serveur.password, prefix),
              mrtDatabase::NoError)
        << base.errorMessage().toStdString();
    // The literal is in two pieces because a hexadecimal escape takes in every hex digit after it:
    // joined up, \x03 would swallow the C of COMMIT.
    relais.CutWhenSent(QByteArray("\x03"
                                  "COMMIT"),
                       true);
    const std::optional<ErreurBase> e = PretFilm::Preter(
        base, id, QStringLiteral("Anne"), QStringLiteral("01/03/2024"), QStringLiteral("JJ/MM/AAAA"));
    // Proves that the error comes from the cut at the commit, and that the commit was not sent
    // again through the relay and cut a second time.
    EXPECT_EQ(relais.Cuts(), 1);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->detail.contains(QString(lsEmprunts::kFilmNonPrete()).arg(QStringLiteral("Rashōmon"))))
        << e->detail.toStdString();
    EXPECT_TRUE(e->detail.contains("check whether they were stored")) << e->detail.toStdString();
}

// A film lent meanwhile (another window, another computer on the same server) keeps its loan: the dialog's
// OK says so and writes nothing. An empty date gives the zero date.
TEST_P(Preter, UnFilmPreteEntreTempsGardeSonPretEtUneDateVideDonneLaDateZero) {
    const qint64 id = Film(QStringLiteral("R"), QStringLiteral("Rashōmon"));
    // The dialog is built before the other loan is made, so it opened on a film that was still
    // free. The check that protects Anne's loan has to happen when OK is pressed.
    WPreterFilm f(id);
    ASSERT_FALSE(PretFilm::Preter(*db, id, QStringLiteral("Anne"), QString(), QStringLiteral("JJ/MM/AAAA")));
    f.CBEmprunteur()->setEditText(QStringLiteral("Luc"));
    f.PBOK()->click();
    ASSERT_EQ(dialogues.size(), 1);
    EXPECT_TRUE(dialogues[0].contains(Commun::LibelleDynamique(
        lsEmprunts::kDejaPreteA(), QStringLiteral("Rashōmon"), QStringLiteral("Anne"))))
        << dialogues[0].toStdString();
    // The dialog was never accepted: a QDialog's result is Rejected until something sets it.
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(CountRows("emprunteurs", "IDFilm = ?", {id}), 1);
    const auto pret = db->ReadID(QString::number(id), false);
    EXPECT_EQ(pret->GetValue("Emprunteur").toString(), "Anne");
    // Anne's loan was made with an empty date, which is stored as the zero date rather than left
    // empty.
    EXPECT_EQ(pret->GetValue("DateEmprunt").toString(), "0000-00-00");
}

TEST_P(Preter, UnPretQuiNePeutEtreEcritEstSignaleEtRienNeChange) {
    const qint64 id = Film(QStringLiteral("R"));
    // The table goes before the dialog is built, so the single message expected below covers the
    // opening as well as the click: failing to read the known names must not add one of its own.
    Exec("DROP TABLE " + T("emprunteurs"));
    WPreterFilm f(id);
    f.CBEmprunteur()->setEditText(QStringLiteral("Anne"));
    f.PBOK()->click();
    ASSERT_EQ(dialogues.size(), 1);
    EXPECT_TRUE(dialogues[0].contains("SQL error")) << dialogues[0].toStdString();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // The film must not stay marked as lent when its loan could not be written; the two changes
    // stand or fall together.
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {id}), "NON");
    // A film deleted meanwhile (by another program) is refused too, told as no longer in the database: no
    // SQL error happened.
    dialogues.clear();
    // This table has no column for a borrower or a film, so writing a loan to it would raise an
    // SQL error. The message expected below therefore shows that the missing film is noticed
    // before the loan is written.
    Exec("CREATE TABLE " + T("emprunteurs") + " (ID INTEGER)");
    WPreterFilm g(id);
    g.CBEmprunteur()->setEditText(QStringLiteral("Anne"));
    // Deleted after the dialog is built, so that only the click on OK can discover it.
    Exec("DELETE FROM " + T("films") + " WHERE ID = ?", {id});
    QTest::mouseClick(g.PBOK(), Qt::LeftButton);
    EXPECT_EQ(dialogues,
              QStringList{QStringLiteral("-1|Error|Movie %1 is no longer in the database").arg(id)});
    EXPECT_EQ(g.result(), QDialog::Rejected);
}

TEST_P(Preter, LOuvreurPreteLePremierFilmSelectionne) {
    const qint64 id = Film(QStringLiteral("R"));
    hote.selection = {id};
    DemandeFenetre d;
    // Has to be set up before Ouvrir, which shows the dialog modally and returns only once it is
    // closed; the callback fills in the dialog and closes it with OK.
    testmodal::QuandModal([](QWidget* w) {
        auto* f = qobject_cast<WPreterFilm*>(w);
        ASSERT_NE(f, nullptr);
        f->CBEmprunteur()->setEditText(QStringLiteral("Paul"));
        f->PBOK()->click();
    });
    WPreterFilm::Ouvrir(hote, d);
    EXPECT_EQ(CountRows("emprunteurs", "IDFilm = ? AND Emprunteur = 'Paul'", {id}), 1);
}

// Lending, returning and renaming a borrower on an SQLite file that refuses the write: held locked by
// another program (after the driver's one wait), or opened read-only. The report names the file, its
// folder and why; nothing changes.
TEST_P(Preter, UneBaseQuiRefuseLesEcrituresDesPretsEstNommeeAvecSonDossier) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file";
    // One free film and two lent to the same person give each operation something to change: a
    // loan to add, two to close, or two to rename.
    const qint64 libre = Film(QStringLiteral("R1"));
    const qint64 prete = Film(QStringLiteral("R2"));
    Prete(prete, QStringLiteral("Anne"), QStringLiteral("2024-01-01"));
    const qint64 autre = Film(QStringLiteral("R3"));
    Prete(autre, QStringLiteral("Anne"), QStringLiteral("2024-01-02"));
    // The false fetches the existing connection without trying to open it.
    const QSqlDatabase connexion = QSqlDatabase::database(db->ConnectionName(), false);
    const QFileInfo fichier(connexion.databaseName());
    const QString dossier = QDir::toNativeSeparators(fichier.absolutePath());
    const QString verrouillee =
        Commun::LibelleDynamique(lsDBErreurs::kBaseVerrouillee(), fichier.fileName(), dossier);
    const QString nonEcrite = Commun::LibelleDynamique(lsDBErreurs::kEcritureBaseImpossible(),
                                                       fichier.fileName(), dossier, QString());

    enum class Ecriture { Pret, Retour, Renommage };
    const struct {
        const char* nom;
        Ecriture ecriture;
        bool verrou;           // else read-only
        bool exclusif = false; // the lock refuses reads too
    } cas[] = {
        {"lend, locked", Ecriture::Pret, true},
        {"lend, read-only", Ecriture::Pret, false},
        {"lend, locked for reading too", Ecriture::Pret, true, true},
        {"return, locked", Ecriture::Retour, true},
        {"return, read-only", Ecriture::Retour, false},
        {"rename, locked", Ecriture::Renommage, true},
        {"rename, read-only", Ecriture::Renommage, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        int attentes = 0;
        // Optional because the read-only cases take no lock, and so that the lock can be released
        // by hand before the checks.
        std::optional<dbtest::VerrouSQLite> verrou;
        if (c.verrou) {
            dbtest::CompterAttentes(connexion, &attentes);
            verrou.emplace(fichier.absoluteFilePath(), c.exclusif);
            ASSERT_TRUE(verrou->Pris());
        } else {
            // SQLite then refuses writes on this connection while reads still work, without
            // touching the file's permissions.
            Exec("PRAGMA query_only = ON");
        }
        std::optional<ErreurBase> e;
        switch (c.ecriture) {
        case Ecriture::Pret:
            e = PretFilm::Preter(*db, libre, QStringLiteral("Luc"), QStringLiteral("01/03/2024"),
                                 QStringLiteral("JJ/MM/AAAA"));
            break;
        case Ecriture::Retour: {
            // Two films: the first refusal stops the return, the second is left untried, in one report.
            const RetourPrets::Resultat r = RetourPrets::Rendre(
                *db, {prete, autre}, QStringLiteral("01/03/2024"), QStringLiteral("JJ/MM/AAAA"),
                {{prete,
                  {.id = prete,
                   .reference = "R2",
                   .titre = "Film",
                   .emprunteur = "Anne",
                   .dateStockee = "2024-01-01"}},
                 {autre,
                  {.id = autre,
                   .reference = "R3",
                   .titre = "Film",
                   .emprunteur = "Anne",
                   .dateStockee = "2024-01-02"}}});
            // A refusal by the database itself is reported once, in perte, and not film by film in
            // erreurs. Both films are still listed as not returned, including the one left
            // untried.
            EXPECT_EQ(r.rendus, 0);
            EXPECT_TRUE(r.erreurs.isEmpty());
            EXPECT_EQ(r.nonRendus, (QList<qint64>{prete, autre}));
            e = r.perte;
            break;
        }
        case Ecriture::Renommage:
            e = RenommerEmprunteur::Renommer(*db, QStringLiteral("Anne"), QStringLiteral("Bob"));
            break;
        }
        // The lock must go before the checks below, which read through the same connection and
        // would be refused under an exclusive lock. The read-only setting is likewise switched
        // off, because it lasts as long as the connection and would spoil the next cases.
        verrou.reset();
        if (c.verrou)
            dbtest::AttendreCommeLePilote(connexion);
        else
            Exec("PRAGMA query_only = OFF");

        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->titre, QStringLiteral("SQL error"));
        EXPECT_TRUE(e->detail.contains(c.verrou ? verrouillee : nonEcrite)) << e->detail.toStdString();
        // Under an exclusive lock even the film's title cannot be read, so the message cannot name
        // it. In the other lending cases the title is known and appears in the sentence.
        if (c.ecriture == Ecriture::Pret) {
            EXPECT_TRUE(e->detail.startsWith(
                c.exclusif ? QStringLiteral("The movie could not be read: it was not lent.\r\r")
                           : QStringLiteral("The movie Film was not lent.\r\r")))
                << e->detail.toStdString();
        }
        EXPECT_LE(attentes, 1) << "at most the driver's one wait";
        // The same state must hold after each case, since the cases share these films and each
        // starts from what the one before left.
        EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {libre}), "NON");
        EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {prete}), "OUI");
        EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {autre}), "OUI");
        // These two counts cover the three operations at once: a return would close one of Anne's
        // loans, a rename would take her name off them, and a new loan would bring the total to 3.
        EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = 'Anne' AND DateRetour = '0000-00-00'"), 2);
        EXPECT_EQ(CountRows("emprunteurs"), 2);
    }
}

// The test defined below this point also runs on both engines, as GoogleTest applies the
// parameters after all tests are registered.
INSTANTIATE_TEST_SUITE_P(Engines, Preter, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

// Opened through the registry, the dialog reports to the host's reporter, not the program's dialog.
TEST_P(Preter, LOuvreurSignaleParLeRapportDeLHote) {
    const qint64 id = Film(QStringLiteral("R"));
    hote.selection = {id};
    // Makes the loan fail, so that there is an error to route.
    Exec("DROP TABLE " + T("emprunteurs"));
    ReglagesPreferences reglages;
    RapportEssai rapport;
    // Holds plain pointers to the settings and the reporter above, and is itself given to the
    // registry by address, so all of them must outlive the opening.
    ContexteFenetre contexte;
    contexte.reglages = &reglages;
    contexte.erreurs = &rapport;
    RegistreFenetres registre;
    registre.DefinirContexte(&contexte);
    registre.Enregistrer(Fenetres::kPreterFilm, &WPreterFilm::Ouvrir);
    testmodal::QuandModal([](QWidget* w) {
        auto* f = qobject_cast<WPreterFilm*>(w);
        ASSERT_NE(f, nullptr);
        f->CBEmprunteur()->setEditText(QStringLiteral("Paul"));
        f->PBOK()->click();
    });
    DemandeFenetre d;
    // True means that the window was found and opened, not that the film was lent: the loan inside
    // it fails.
    ASSERT_TRUE(registre.Ouvrir(Fenetres::kPreterFilm, hote, d));
    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
    ASSERT_EQ(rapport.erreurs.size(), 1);
    // Joins the error and its details, so the check does not depend on which of them carries the
    // words.
    const QString vu = rapport.erreurs[0] + u'|' + rapport.details[0];
    EXPECT_TRUE(vu.contains("SQL error")) << vu.toStdString();
}

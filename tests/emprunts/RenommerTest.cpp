#include "PretsFixture.h"

#include "controls/gui/mrtComboBox.h"
#include "emprunts/RenommerEmprunteur.h"
#include "emprunts/gui/WRenommerEmprunteur.h"

#include "support/ClavierFenetres.h"
#include "support/TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Renommer = PretsTest;

namespace {

QStringList Elements(const QComboBox* c) {
    QStringList e;
    for (int i = 0; i < c->count(); ++i)
        e << c->itemText(i);
    return e;
}

} // namespace

TEST_P(Renommer, AliceDevientBobEtLesDeuxSeRejoignent) {
    const qint64 a = Film("A");
    const qint64 b = Film("B");
    AddLoan(a, "alice", "2023-01-01", "2023-01-05");
    Prete(a, "ALICE", "2024-01-01");
    AddLoan(b, "Bob", "2023-02-01", "2023-02-05");
    AddLoan(b, "alicia", "2023-03-01", "2023-03-05");

    hote.lignes = {b, a};
    WRenommerEmprunteur f(&hote);
    EXPECT_EQ(Elements(f.PMEmprunteurs()).size(), 4) << Elements(f.PMEmprunteurs()).join(',').toStdString();
    EXPECT_FALSE(f.PBRenommer()->isEnabled());
    f.PMEmprunteurs()->setCurrentIndex(f.PMEmprunteurs()->findText("alice", Qt::MatchFixedString));
    f.CBEmprunteurs()->setEditText("Bob");
    ASSERT_TRUE(f.PBRenommer()->isEnabled());
    QTest::mouseClick(f.PBRenommer(), Qt::LeftButton);

    // The row of the film lent to the borrower read again, the counters and the detail page, which
    // names the borrower of a lent film; the fixed status text last, as the detail page's rebuild
    // empties it.
    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
    EXPECT_EQ(hote.appels,
              (QStringList{"ligne 1 OUI Bob", "compteurs", "detail", "message Borrower renamed."}));
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = 'Bob'"), 3);
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = 'alicia'"), 1);
    EXPECT_EQ(db->ReadID(QString::number(a), false)->GetValue("Emprunteur").toString(), "Bob");

    WRenommerEmprunteur g(&hote);
    QStringList restants = Elements(g.PMEmprunteurs());
    restants.sort(Qt::CaseInsensitive);
    EXPECT_EQ(restants, (QStringList{"alicia", "Bob"}));
}

// A new name that differs from a known one only by its letter case, typed and confirmed with Return or by
// a click on Rename, is the one stored; the list of known names stays as it was read.
TEST_P(Renommer, UnNomTapeEstGardeTelQuel) {
    const struct {
        const char* confirmation;
        bool clavier;
    } cas[] = {{"Return", true}, {"click", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.confirmation);
        const qint64 a = Film(QStringLiteral("A-%1").arg(c.confirmation));
        AddLoan(a, "bob", "2023-01-01", "2023-01-05");
        Prete(a, "bob", "2024-01-01");
        hote.lignes = {a};
        hote.appels.clear();
        WRenommerEmprunteur f(&hote);
        ASSERT_TRUE(testsupport::MontrerActive(f));
        f.PMEmprunteurs()->setCurrentIndex(f.PMEmprunteurs()->findText("bob"));
        QLineEdit* saisie = f.CBEmprunteurs()->lineEdit();
        ASSERT_TRUE(saisie && saisie->hasFocus());
        // The known name is still offered whatever the case typed.
        QTest::keyClicks(saisie, "B");
        EXPECT_EQ(saisie->text(), "Bob");
        EXPECT_EQ(saisie->selectedText(), "ob");
        QTest::keyClicks(saisie, "ob");
        if (c.clavier)
            QTest::keyClick(saisie, Qt::Key_Return);
        else
            QTest::mouseClick(f.PBRenommer(), Qt::LeftButton);

        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
        EXPECT_EQ(Elements(f.CBEmprunteurs()), QStringList{"bob"});
        EXPECT_EQ(CountRows("emprunteurs",
                            QStringLiteral("IDFilm = ? AND ") +
                                (mysql() ? "BINARY Emprunteur = 'Bob'" : "Emprunteur = 'Bob'"),
                            {a}),
                  2);
        EXPECT_EQ(db->ReadID(QString::number(a), false)->GetValue("Emprunteur").toString(), "Bob");
        EXPECT_EQ(hote.appels,
                  (QStringList{"ligne 0 OUI Bob", "compteurs", "detail", "message Borrower renamed."}));
        // Back to the first name for the next case.
        ASSERT_FALSE(RenommerEmprunteur::Renommer(*db, "Bob", "bob"));
    }
}

// The status text speaks the French interface's language.
TEST_P(Renommer, MessageEnFrancais) {
    AddLoan(Film("A"), "Anne", "2023-01-01", "2023-01-05");
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    WRenommerEmprunteur f(&hote);
    QTest::keyClicks(f.CBEmprunteurs()->lineEdit(), "Lise");
    QTest::mouseClick(f.PBRenommer(), Qt::LeftButton);
    EXPECT_EQ(hote.appels, (QStringList{"compteurs", "detail", "message Emprunteur renommé."}));
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = 'Lise'"), 1);
}

TEST_P(Renommer, LesJokersDeLIKESontDesCaracteresOrdinaires) {
    const qint64 a = Film("A");
    for (const char* nom : {"a%", "abc", "a_c", "aXc", "a!"})
        AddLoan(a, nom, "2023-01-01", "2023-01-05");
    struct Cas {
        const char* ancien;
        const char* nouveau;
    };
    for (const Cas c : {Cas{"a%", "P"}, Cas{"a_c", "U"}, Cas{"a!", "E"}})
        ASSERT_FALSE(RenommerEmprunteur::Renommer(*db, c.ancien, c.nouveau)) << c.ancien;
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur IN ('P', 'U', 'E')"), 3);
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur IN ('abc', 'aXc')"), 2);
}

// The new name holds what the loan column holds, as in the lend window, typed or pasted: the name stored
// is the one the list's row then shows.
TEST_P(Renommer, LeNouveauNomSeLimiteACeQueTientLaColonne) {
    const qint64 a = Film("A");
    Prete(a, "Anne", "2024-01-01");
    hote.lignes = {a};
    WRenommerEmprunteur f(&hote);
    f.show();
    auto* champ = f.findChild<mrtComboBox*>(QStringLiteral("CBEmprunteurs"));
    ASSERT_TRUE(champ && champ->lineEdit());
    QTest::keyClicks(champ->lineEdit(), QString(300, u'b'));
    EXPECT_EQ(champ->currentText().toStdString(), std::string(255, 'b'));
    QGuiApplication::clipboard()->setText(QString(300, u'c'));
    QTest::keyClick(champ->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(champ->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    const QString nom(255, u'c');
    EXPECT_EQ(champ->currentText().toStdString(), nom.toStdString());
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("PBRenommer")), Qt::LeftButton);

    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
    EXPECT_EQ(Valeur("SELECT Emprunteur FROM " + T("emprunteurs") + " WHERE IDFilm = ?", {a}).toStdString(),
              nom.toStdString());
    EXPECT_EQ(hote.appels,
              (QStringList{"ligne 0 OUI " + nom, "compteurs", "detail", "message Borrower renamed."}));
}

TEST_P(Renommer, UnNomVideEstRefuseEtUnEchecEstMontre) {
    const qint64 a = Film("A");
    AddLoan(a, "Anne", "2023-01-01", "2023-01-05");
    EXPECT_FALSE(RenommerEmprunteur::Possible("", "X"));
    EXPECT_FALSE(RenommerEmprunteur::Possible("Anne", ""));
    EXPECT_TRUE(RenommerEmprunteur::Possible("Anne", " "));
    ASSERT_TRUE(RenommerEmprunteur::Renommer(*db, "Anne", ""));

    WRenommerEmprunteur f(&hote);
    f.CBEmprunteurs()->setEditText("Lise");
    Exec("DROP TABLE " + T("emprunteurs"));
    f.PBRenommer()->click();
    ASSERT_EQ(dialogues.size(), 1);
    EXPECT_TRUE(dialogues[0].contains("|SQL error|SQL message\r")) << dialogues[0].toStdString();
    EXPECT_TRUE(hote.appels.isEmpty());
}

// The borrower renamed from another window or another computer while the dialog offered the old name:
// nothing is renamed, and the user is told so rather than that the borrower was renamed.
TEST_P(Renommer, UnEmprunteurRenommeAilleursEntreTempsEstSignale) {
    const qint64 a = Film("A");
    AddLoan(a, "Anne", "2023-01-01", "2023-01-05");
    WRenommerEmprunteur f(&hote);
    ASSERT_EQ(f.PMEmprunteurs()->currentText(), "Anne");
    Exec("UPDATE " + T("emprunteurs") + " SET Emprunteur = 'Annie'");
    f.CBEmprunteurs()->setEditText("Lise");
    f.PBRenommer()->click();
    ASSERT_EQ(dialogues.size(), 1);
    EXPECT_EQ(dialogues[0], "0|Error|No loan is to Anne any more (renamed or deleted from another window or "
                            "another computer): nothing was renamed.");
    EXPECT_TRUE(hote.appels.isEmpty()) << hote.appels.join(u'\n').toStdString();
    EXPECT_EQ(CountRows("emprunteurs", "Emprunteur = 'Annie'"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Renommer, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

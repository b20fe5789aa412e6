// The loans window from the keyboard, with rows in both its lists: Tab goes round each page in its order
// and leaves a list for the next control, the arrows move inside the list.
#include "PretsFixture.h"

#include "emprunts/ModeleHistorique.h"
#include "emprunts/ModelePrets.h"
#include "emprunts/gui/WEmprunts.h"
#include "support/ClavierFenetres.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

using ClavierPrets = PretsTest;

namespace {

QStringList Inverse(QStringList l) {
    std::reverse(l.begin(), l.end());
    return l;
}

std::string Texte(const QStringList& tour) {
    return tour.join(u", ").toStdString();
}

} // namespace

TEST_P(ClavierPrets, TabFaitLeTourDeChaquePageEtLesFlechesParcourentLesListes) {
    const QString ilYA = QDate::currentDate().addDays(-10).toString("yyyy-MM-dd");
    for (const char* ref : {"A", "B", "C"})
        AddLoan(Film(ref), "Anne", "2023-01-01", "2023-01-15");
    for (const char* ref : {"D", "E", "F"})
        Prete(Film(ref), "Bob", ilYA);
    hote.impression = true;

    WEmprunts f(&hote);
    ASSERT_TRUE(testsupport::MontrerActive(f));
    ASSERT_EQ(testsupport::NomControle(QApplication::focusWidget()), "LBemprunts");

    // Space ticks the first loan, which enables OK; the arrows then move down the list.
    QTest::keyClick(f.LBemprunts(), Qt::Key_Space);
    EXPECT_EQ(f.Prets()->Cochees(), 1);
    ASSERT_TRUE(f.PBValider()->isEnabled());
    QTest::keyClick(f.LBemprunts(), Qt::Key_Down);
    EXPECT_EQ(f.LBemprunts()->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.LBemprunts());

    const QStringList prets{"LBemprunts",   "PBValider",  "PBAnnuler", "EFDateRetour", "PBImprimer",
                            "PBHistorique", "PBDecocher", "PBCocher",  "LBemprunts"};
    EXPECT_EQ(Texte(testsupport::TourParTab()), Texte(prets));
    EXPECT_EQ(Texte(testsupport::TourParTab(100, true)), Texte(Inverse(prets)));
    EXPECT_EQ(f.LBemprunts()->currentIndex().row(), 1) << "Tab does not walk the rows";

    // The history, opened from the keyboard: the same on its page once it has loaded.
    ASSERT_TRUE(testsupport::AllerParTab("PBHistorique"));
    QTest::keyClick(f.PBHistorique(), Qt::Key_Space);
    ASSERT_EQ(f.PagePanel1()->currentIndex(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.PBRetour()->isEnabled(); }, 10000));
    ASSERT_EQ(f.Historique()->rowCount(), 6);
    ASSERT_TRUE(testsupport::AllerParTab("LBHistorique"));
    const int ligne = f.LBHistorique()->currentIndex().row();
    QTest::keyClick(f.LBHistorique(), Qt::Key_Down);
    EXPECT_EQ(f.LBHistorique()->currentIndex().row(), ligne + 1);
    EXPECT_EQ(QApplication::focusWidget(), f.LBHistorique());
    const QStringList historique{"LBHistorique", "PBAnnuler1", "PBRetour", "LBHistorique"};
    EXPECT_EQ(Texte(testsupport::TourParTab()), Texte(historique));
    EXPECT_EQ(Texte(testsupport::TourParTab(100, true)), Texte(Inverse(historique)));

    // Back, from the keyboard, puts the focus on the loans page.
    ASSERT_TRUE(testsupport::AllerParTab("PBRetour"));
    QTest::keyClick(f.PBRetour(), Qt::Key_Space);
    EXPECT_EQ(f.PagePanel1()->currentIndex(), 0);
    EXPECT_TRUE(prets.contains(testsupport::NomControle(QApplication::focusWidget())))
        << testsupport::NomControle(QApplication::focusWidget()).toStdString();
}

// Ctrl+C on the tick the list opens on copies nothing over what the user had copied; on a text cell it copies
// that text.
TEST_P(ClavierPrets, CopierSurLaCocheGardeLePressePapiers) {
    Prete(Film("A"), "Anne", QDate::currentDate().addDays(-3).toString("yyyy-MM-dd"));
    WEmprunts f(&hote);
    ASSERT_TRUE(testsupport::MontrerActive(f));
    QTableView* liste = f.LBemprunts();
    ASSERT_EQ(QApplication::focusWidget(), liste);
    ASSERT_EQ(liste->currentIndex().column(), int(ModelePrets::Retour));
    QGuiApplication::clipboard()->setText(QStringLiteral("garde"));
    QTest::keyClick(liste, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("garde"));
    liste->setCurrentIndex(liste->model()->index(0, ModelePrets::Emprunteur));
    QTest::keyClick(liste, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Anne"));
}

// Letters typed in the list find a loan by the column after the tick, which the arrows then keep; Space on
// that cell ticks its row as a click on the tick does, and OK returns that film.
TEST_P(ClavierPrets, LesLettresTrouventUnPretEtEspaceLeCocheDepuisSaLigne) {
    QList<qint64> films;
    int jour = 1;
    for (const char* ref : {"Alien", "Brazil", "Casablanca", "Dune"}) {
        films << Film(ref);
        Prete(films.last(), "Anne", QStringLiteral("2024-01-0%1").arg(jour++));
    }
    WEmprunts f(&hote);
    ASSERT_TRUE(testsupport::MontrerActive(f));
    QTableView* liste = f.LBemprunts();
    ASSERT_EQ(QApplication::focusWidget(), liste);
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClicks(liste, QStringLiteral("ca"));
    ASSERT_EQ(liste->currentIndex(), f.Prets()->index(2, ModelePrets::Reference));
    EXPECT_EQ(liste->selectionModel()->selectedRows(), QModelIndexList{f.Prets()->index(2, 0)});
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Up);
    EXPECT_EQ(liste->currentIndex(), f.Prets()->index(2, ModelePrets::Reference));

    QTest::keyClick(liste, Qt::Key_Space);
    EXPECT_EQ(f.Prets()->FilmsCoches(), QList<qint64>{films[2]});
    EXPECT_EQ(f.STEtat()->text(), "4 movie(s) lent - 1 movie(s) checked.");
    ASSERT_TRUE(f.PBValider()->isEnabled());
    QTest::mouseClick(f.PBValider(), Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    for (int k = 0; k < films.size(); ++k)
        EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {films[k]}),
                  k == 2 ? "NON" : "OUI")
            << k;
}

INSTANTIATE_TEST_SUITE_P(Engines, ClavierPrets, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return EngineName(info).toStdString(); });

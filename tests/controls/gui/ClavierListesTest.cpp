// A list whose first columns show a tick or a picture, from the keyboard: typed letters find a row by its
// text cell, where the keyboard then stays, and Space ticks the row's tick from any of its cells, once.
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"

#include "controls/gui/ClavierListes.h"
#include "controls/gui/PolitiquesApplication.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QStringList kNoms{"Alpha", "Bravo", "Charlie", "Delta"};

// A list of rows a user picks, a tick and a name for each of `noms`, with the program's keys for its ticks.
void listeACocher(QTableWidget& liste, const QStringList& noms) {
    liste.setSelectionBehavior(QAbstractItemView::SelectRows);
    liste.setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste.setRowCount(int(noms.size()));
    liste.setColumnCount(2);
    for (int ligne = 0; ligne < noms.size(); ++ligne) {
        auto* coche = new QTableWidgetItem;
        coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        coche->setCheckState(Qt::Unchecked);
        liste.setItem(ligne, 0, coche);
        liste.setItem(ligne, 1, new QTableWidgetItem(noms[ligne]));
    }
    ClavierListeACocher(&liste, 0, 1, -1);
}

struct Cas {
    const char* nom;
    int colonnes;
    int coche;
    int sansTexte;
    int texte;  // given to the helper
    int cachee; // a hidden column, or -1
    int noms;   // the column the names are in
};

} // namespace

TEST(ClavierListes, LesLettresTrouventLaLigneParSonTexteEtEspaceCocheDepuisChaqueCellule) {
    const Cas cas[] = {
        {"tick, name", 2, 0, 1, -1, -1, 1},
        {"tick, action, name", 3, 0, 1, 2, -1, 2},
        {"picture, tick, ID, title", 4, 1, 2, 3, -1, 3},
        {"tick, hidden ID, reference", 3, 0, 1, -1, 1, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTableWidget liste(int(kNoms.size()), c.colonnes);
        liste.setSelectionBehavior(QAbstractItemView::SelectRows);
        liste.setSelectionMode(QAbstractItemView::SingleSelection);
        liste.setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int ligne = 0; ligne < kNoms.size(); ++ligne) {
            for (int colonne = 0; colonne < c.colonnes; ++colonne) {
                auto* item = new QTableWidgetItem(colonne == c.noms ? kNoms[ligne] : QString());
                if (colonne == c.coche) {
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                    item->setCheckState(Qt::Unchecked);
                } else if (colonne > c.coche && colonne != c.noms) {
                    item->setText(QStringLiteral("x%1").arg(ligne));
                }
                liste.setItem(ligne, colonne, item);
            }
        }
        if (c.cachee >= 0)
            liste.setColumnHidden(c.cachee, true);
        QList<int> cochees;
        QObject::connect(&liste, &QTableWidget::itemChanged, [&](QTableWidgetItem* item) {
            if (item->column() == c.coche)
                cochees << item->row();
        });
        ClavierListeACocher(&liste, c.coche, c.sansTexte, c.texte);
        ASSERT_TRUE(testsupport::MontrerActive(liste));
        liste.setFocus(Qt::TabFocusReason);
        ASSERT_EQ(liste.currentIndex().column(), 0);

        QTest::keyClick(&liste, Qt::Key_Down);
        QTest::keyClicks(&liste, QStringLiteral("ch"));
        EXPECT_EQ(liste.currentRow(), 2);
        EXPECT_EQ(liste.currentColumn(), c.noms);
        QTest::keyClick(&liste, Qt::Key_Down);
        EXPECT_EQ(liste.currentIndex(), liste.model()->index(3, c.noms)) << "the arrows keep the text column";

        QTest::keyClick(&liste, Qt::Key_Space);
        EXPECT_EQ(liste.item(3, c.coche)->checkState(), Qt::Checked);
        QTest::keyClick(&liste, Qt::Key_Space);
        EXPECT_EQ(liste.item(3, c.coche)->checkState(), Qt::Unchecked);
        // On the tick's own cell Space ticks it once, as there before.
        liste.setCurrentCell(0, c.coche);
        QTest::keyClick(&liste, Qt::Key_Space);
        EXPECT_EQ(liste.item(0, c.coche)->checkState(), Qt::Checked);
        EXPECT_EQ(cochees, (QList<int>{3, 3, 0}));

        // A tick that cannot be changed stays as it is.
        liste.item(1, c.coche)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        cochees.clear();
        liste.setCurrentCell(1, c.noms);
        QTest::keyClick(&liste, Qt::Key_Space);
        EXPECT_EQ(liste.item(1, c.coche)->checkState(), Qt::Unchecked);
        EXPECT_TRUE(cochees.isEmpty());
    }
}

// A character beyond the Basic Multilingual Plane typed (an emoji, a rare ideograph) finds a row as a letter
// does.
TEST(ClavierListes, UnCaractereHorsDuPlanDeBaseTrouveLaLigne) {
    const QStringList noms{"Alpha", QString::fromUtf8("🎬 Cinéma"), "Charlie"};
    QTableWidget liste;
    listeACocher(liste, noms);
    ASSERT_TRUE(testsupport::MontrerActive(liste));
    liste.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(liste.currentIndex().column(), 0);
    QKeyEvent touche(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("🎬"));
    QApplication::sendEvent(&liste, &touche);
    EXPECT_EQ(liste.currentIndex(), liste.model()->index(1, 1));
}

// In a list the program makes, an input method's committed text (a letter made with a dead key, a word in
// another script) finds a row by its text cell as typed letters do: the list says it takes such text.
TEST(ClavierListes, UnTexteDeMethodeDeSaisieTrouveLaLigne) {
    const PolitiquesApplication politiques;
    const QStringList noms{QStringLiteral("Alpha"), QStringLiteral("\u00c9t\u00e9"),
                           QStringLiteral("\u6771\u4eac")};
    for (const int ligne : {1, 2}) {
        SCOPED_TRACE(noms[ligne].toStdString());
        QTableWidget liste(3, 2);
        liste.setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int r = 0; r < 3; ++r) {
            auto* coche = new QTableWidgetItem;
            coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            coche->setCheckState(Qt::Unchecked);
            liste.setItem(r, 0, coche);
            liste.setItem(r, 1, new QTableWidgetItem(noms[r]));
        }
        ClavierListeACocher(&liste, 0, 1);
        ASSERT_TRUE(testsupport::MontrerActive(liste));
        liste.setFocus(Qt::TabFocusReason);
        liste.setCurrentCell(0, 0);
        QInputMethodQueryEvent question(Qt::ImEnabled | Qt::ImHints);
        QApplication::sendEvent(&liste, &question);
        EXPECT_TRUE(question.value(Qt::ImEnabled).toBool());
        QInputMethodEvent saisie(QString(), {});
        saisie.setCommitString(noms[ligne].left(1).toLower());
        QApplication::sendEvent(&liste, &saisie);
        EXPECT_EQ(liste.currentRow(), ligne);
        EXPECT_EQ(liste.currentColumn(), 1);
    }
}

// Letters typed quickly find a row by words: a space among them is one of them and ticks nothing; once
// another key ended the search, Space ticks the row again.
TEST(ClavierListes, UnEspaceParmiLesLettresCherchees) {
    const PolitiquesApplication politiques;
    const int intervalle = QApplication::keyboardInputInterval();
    const QStringList noms{"Lien", "Lien vers le film", "Note"};
    QTableWidget liste;
    listeACocher(liste, noms);
    ASSERT_TRUE(testsupport::MontrerActive(liste));
    liste.setFocus(Qt::TabFocusReason);
    // However slowly the machine goes, the letters stay one search.
    QApplication::setKeyboardInputInterval(3600 * 1000);
    QTest::keyClicks(&liste, QStringLiteral("lien v"));
    QApplication::setKeyboardInputInterval(intervalle);
    EXPECT_EQ(liste.currentRow(), 1);
    for (int ligne = 0; ligne < noms.size(); ++ligne)
        EXPECT_EQ(liste.item(ligne, 0)->checkState(), Qt::Unchecked) << ligne;
    QTest::keyClick(&liste, Qt::Key_Down);
    QTest::keyClick(&liste, Qt::Key_Space);
    EXPECT_EQ(liste.item(2, 0)->checkState(), Qt::Checked);
}

// In a list whose cells a typed letter opens, a letter made with a dead key opens the current cell with it,
// as a letter on its own key does.
TEST(ClavierListes, UneLettreComposeeOuvreLaCelluleAvecElle) {
    const PolitiquesApplication politiques;
    for (const bool composee : {true, false}) {
        SCOPED_TRACE(composee ? "dead key" : "own key");
        QTableWidget liste(2, 1);
        liste.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
        liste.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Liste des films")));
        liste.setItem(1, 0, new QTableWidgetItem(QStringLiteral("Liens")));
        ASSERT_TRUE(testsupport::MontrerActive(liste));
        liste.setFocus(Qt::TabFocusReason);
        liste.setCurrentCell(0, 0);
        if (composee) {
            QInputMethodEvent saisie(QString(), {});
            saisie.setCommitString(QStringLiteral("\u00ca"));
            QApplication::sendEvent(&liste, &saisie);
        } else {
            QTest::keyClicks(&liste, QStringLiteral("E"));
        }
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_TRUE(editeur && liste.isAncestorOf(editeur));
        QTest::keyClicks(editeur, QStringLiteral("tres"));
        // The cell takes its editor's text once the editor has closed.
        QTest::keyClick(editeur, Qt::Key_Return);
        MRT_ATTENDRE_EGAL(liste.item(0, 0)->text(),
                          composee ? QStringLiteral("\u00catres") : QStringLiteral("Etres"));
        EXPECT_EQ(liste.item(1, 0)->text(), QStringLiteral("Liens"));
    }
}

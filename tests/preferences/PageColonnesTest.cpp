#include "FixturePreferences.h"

#include "preferences/PagesPreferences.h"
#include "preferences/gui/ControlesPreferences.h"
#include "preferences/gui/WPrefs3.h"
#include "support/ClavierFenetres.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <memory>

namespace {

// The column-settings page: its settings list (header, Compact, Default) and its field list.
class PageColonnes : public FixturePreferences {
protected:
    std::unique_ptr<WPrefs3> ouvrir(int page = PagesPreferences::kReglageListe) {
        WPrefs3::Services s;
        s.session.rapport = [this](qint64, const QString& titre, const QString& detail) {
            erreurs_ << titre + u'|' + detail;
        };
        return std::make_unique<WPrefs3>(page, std::move(s));
    }
    static int ligneReglage(const WPrefs3& w, const QString& nom) {
        for (int i = 1; i < w.LBListeReglages()->rowCount(); ++i) {
            if (w.LBListeReglages()->item(i, 0)->text() == nom)
                return i;
        }
        return -1;
    }
    static int ligneChamp(const WPrefs3& w, const QString& champ) {
        for (int i = 0; i < w.LBListeChamps()->rowCount(); ++i) {
            if (w.LBListeChamps()->item(i, 0)->data(Qt::UserRole).toString() == champ)
                return i;
        }
        return -1;
    }
    static void cocher(WPrefs3& w, const QString& champ) {
        w.LBListeChamps()->item(ligneChamp(w, champ), 1)->setCheckState(Qt::Checked);
    }
    static QStringList champs(const WPrefs3& w) {
        QStringList l;
        for (int i = 0; i < w.LBListeChamps()->rowCount(); ++i)
            l << w.LBListeChamps()->item(i, 0)->data(Qt::UserRole).toString();
        return l;
    }
    static QStringList colonnes(const QString& reglage) {
        return MPrefsListe::PrefsListeGetSettingValue(QStringLiteral("colonnes"), reglage).toStringList();
    }
    // The editor that the settings list shows, or none (a closed one is hidden, then deleted later).
    static QLineEdit* editeur(const WPrefs3& w) {
        for (QLineEdit* e : w.LBListeReglages()->viewport()->findChildren<QLineEdit*>()) {
            if (!e->isHidden())
                return e;
        }
        return nullptr;
    }
    // Types a name into the open editor and ends the edit with Enter, which the list takes a turn later.
    static void saisir(WPrefs3& w, const QString& nom) {
        QLineEdit* e = editeur(w);
        ASSERT_TRUE(e);
        e->setText(nom);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_FALSE(editeur(w));
    }
    // Drops the selected row of the field list at `pos` of its viewport, as the end of a drag does.
    // The application hands a drop only to the target of a drag in progress, and an internal move
    // takes none that another source started: the list's own handler gets the event directly.
    static void deposer(WPrefs3& w, const QPoint& pos) {
        struct Acces : ListeChamps {
            using ListeChamps::dropEvent;
        };
        auto* liste = qobject_cast<ListeChamps*>(w.LBListeChamps());
        ASSERT_TRUE(liste);
        const std::unique_ptr<QMimeData> donnees(
            liste->model()->mimeData(liste->selectionModel()->selectedIndexes()));
        QDropEvent ev(QPointF(pos), Qt::MoveAction, donnees.get(), Qt::LeftButton, {});
        (liste->*&Acces::dropEvent)(&ev);
        ASSERT_TRUE(ev.isAccepted());
    }
};

} // namespace

// The layout switch is one stop, as a group of radio buttons: Tab and its caption's letter reach the segment
// chosen, whichever it is.
TEST_F(PageColonnes, TabAndTheLetterReachTheChosenLayout) {
    auto w = ouvrir();
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    ControleSegments* disposition = w->SCOrientation();
    const auto* legende = w->findChild<QLabel*>(QStringLiteral("Label11"));
    ASSERT_TRUE(legende);
    const QKeySequence lettre = QKeySequence::mnemonic(legende->text());
    ASSERT_FALSE(lettre.isEmpty());
    for (const int choisi : {1, 0}) {
        SCOPED_TRACE(choisi);
        disposition->Selectionner(choisi);
        const QWidget* segment = disposition->focusProxy();
        ASSERT_TRUE(segment);
        w->LBListeReglages()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), segment);
        EXPECT_EQ(qobject_cast<const QAbstractButton*>(segment)->isChecked(), true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w->PBRemoveReglage());
        QTest::keyClick(QApplication::focusWidget(), lettre[0].key(), lettre[0].keyboardModifiers());
        EXPECT_EQ(QApplication::focusWidget(), segment);
        EXPECT_EQ(disposition->Selection(), choisi) << "reached, not chosen again";
    }
}

// Letters typed quickly find a field by its words, spaces included, and tick none on the way.
TEST_F(PageColonnes, ASpaceAmongTheLettersSearchedTicksNothing) {
    auto w = ouvrir();
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    QTableWidget* liste = w->LBListeChamps();
    const auto coches = [liste] {
        QList<int> etats;
        for (int i = 0; i < liste->rowCount(); ++i)
            for (int c = 0; c < liste->columnCount(); ++c)
                if (const QTableWidgetItem* item = liste->item(i, c);
                    item && (item->flags() & Qt::ItemIsUserCheckable))
                    etats << item->checkState();
        return etats;
    };
    // The last field whose caption has a space after its first word, found by the whole caption.
    int cible = -1;
    QString texte;
    for (int i = 0; i < liste->rowCount(); ++i)
        for (int c = 0; c < liste->columnCount(); ++c)
            if (const QTableWidgetItem* item = liste->item(i, c); item && item->text().indexOf(u' ') > 0) {
                cible = i;
                texte = item->text();
            }
    ASSERT_GE(cible, 1);
    liste->setFocus(Qt::TabFocusReason);
    liste->setCurrentCell(0, 0);
    const QList<int> avant = coches();
    const int intervalle = QApplication::keyboardInputInterval();
    // However slowly the machine goes, the letters stay one search.
    QApplication::setKeyboardInputInterval(3600 * 1000);
    QTest::keyClicks(liste, texte.toLower());
    QApplication::setKeyboardInputInterval(intervalle);
    EXPECT_EQ(liste->currentRow(), cible) << texte.toStdString();
    EXPECT_EQ(coches(), avant);
}

TEST_F(PageColonnes, DoubleClickOpensTheNameWithItsTextSelected) {
    auto w = ouvrir();
    QTableWidget* reglages = w->LBListeReglages();
    reglages->setCurrentCell(ligneReglage(*w, QStringLiteral("Compact")), 0);
    w->LBListeReglages_DoubleClick();
    ASSERT_TRUE(editeur(*w));
    EXPECT_EQ(editeur(*w)->selectedText(), QStringLiteral("Compact"));

    // Escape leaves the name as it was.
    QTest::keyClick(editeur(*w), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(editeur(*w));
    EXPECT_TRUE(MPrefsListe::PrefsListeSettingExists(QStringLiteral("Compact")));
    EXPECT_EQ(w->dernierReglageColonne, QStringLiteral("Compact"));
}

// From the keyboard alone: F2 on the focused setting opens its name, its text selected; Return keeps the
// name typed, Escape takes the name back and leaves the window open.
TEST_F(PageColonnes, F2RenamesTheFocusedSetting) {
    auto w = ouvrir();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTableWidget* reglages = w->LBListeReglages();
    reglages->setFocus(Qt::TabFocusReason);
    const int ligne = ligneReglage(*w, QStringLiteral("Compact"));
    QTest::mouseClick(reglages->viewport(), Qt::LeftButton, {},
                      reglages->visualItemRect(reglages->item(ligne, 0)).center());
    ASSERT_EQ(w->dernierReglageColonne, QStringLiteral("Compact"));

    QTest::keyClick(reglages, Qt::Key_F2);
    ASSERT_TRUE(editeur(*w));
    EXPECT_EQ(editeur(*w)->selectedText(), QStringLiteral("Compact"));
    QTest::keyClicks(editeur(*w), QStringLiteral("Small"));
    QTest::keyClick(editeur(*w), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(editeur(*w));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(reglages->item(ligne, 0)->text(), QStringLiteral("Small"));
    EXPECT_EQ(w->dernierReglageColonne, QStringLiteral("Small"));
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingList(), (QStringList{"Default", "Small"}));

    QTest::keyClick(reglages, Qt::Key_F2);
    ASSERT_TRUE(editeur(*w));
    QTest::keyClicks(editeur(*w), QStringLiteral("Other"));
    QTest::keyClick(editeur(*w), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(editeur(*w));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->result(), 0);
    EXPECT_EQ(reglages->item(ligne, 0)->text(), QStringLiteral("Small"));
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingList(), (QStringList{"Default", "Small"}));
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
    w->PBAnnuler()->click();
}

TEST_F(PageColonnes, RenamingKeepsThePageUnderTheNewName) {
    auto w = ouvrir();
    ASSERT_EQ(w->dernierReglageColonne, QStringLiteral("Default"));
    // A change made on the page before the rename goes with the setting.
    cocher(*w, QStringLiteral("Annee"));
    w->LBListeReglages_DoubleClick();
    saisir(*w, QStringLiteral("Large"));

    EXPECT_FALSE(MPrefsListe::PrefsListeSettingExists(QStringLiteral("Default")));
    EXPECT_EQ(colonnes(QStringLiteral("Large")), (QStringList{"TitreVF", "Genre", "Annee"}));
    EXPECT_EQ(w->dernierReglageColonne, QStringLiteral("Large"));
    // The setting that the main list uses was the one renamed: its name follows.
    EXPECT_EQ(MPrefsListe::PrefsListeGetDefautSettingName(), QStringLiteral("Large"));
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();

    // Going to another setting stores the page under the new name, never under the old one.
    cocher(*w, QStringLiteral("Pays"));
    w->LBListeReglages()->setCurrentCell(ligneReglage(*w, QStringLiteral("Compact")), 0);
    EXPECT_FALSE(MPrefsListe::PrefsListeSettingExists(QStringLiteral("Default")));
    EXPECT_EQ(colonnes(QStringLiteral("Large")), (QStringList{"TitreVF", "Genre", "Pays", "Annee"}));

    // Back on it and OK: the file names it the default, with its columns, at the next start.
    w->LBListeReglages()->setCurrentCell(ligneReglage(*w, QStringLiteral("Large")), 0);
    w->PBOK()->click();
    ASSERT_TRUE(MPrefsListe::PrefsListeRead());
    EXPECT_EQ(MPrefsListe::PrefsListeGetDefautSettingName(), QStringLiteral("Large"));
    EXPECT_EQ(colonnes(QString()), (QStringList{"TitreVF", "Genre", "Pays", "Annee"}));
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingList(), (QStringList{"Compact", "Large"}));
}

TEST_F(PageColonnes, ANameTakenOrEmptyIsRefusedAndTheOldNameComesBack) {
    struct Cas {
        const char* nom;
        bool message;
    };
    const Cas cas[] = {{"Compact", true}, {"", false}, {"   ", false}, {"Default", false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        erreurs_.clear();
        auto w = ouvrir();
        cocher(*w, QStringLiteral("Annee"));
        const int ligne = ligneReglage(*w, QStringLiteral("Default"));
        w->LBListeReglages_DoubleClick();
        saisir(*w, QString::fromLatin1(c.nom));
        EXPECT_EQ(w->LBListeReglages()->item(ligne, 0)->text(), QStringLiteral("Default"));
        EXPECT_EQ(w->dernierReglageColonne, QStringLiteral("Default"));
        EXPECT_EQ(MPrefsListe::PrefsListeGetSettingList(), (QStringList{"Compact", "Default"}));
        // Nothing was stored: the other setting keeps its columns.
        EXPECT_EQ(colonnes(QStringLiteral("Compact")), (QStringList{"TitreVF", "Genre"}));
        if (c.message) {
            ASSERT_EQ(erreurs_.size(), 1);
            EXPECT_EQ(erreurs_.first(), QStringLiteral("The name of this profile is already used|The profile "
                                                       "name 'Compact' is already used.\nPlease choose "
                                                       "another name."));
        } else {
            EXPECT_TRUE(erreurs_.isEmpty());
        }
        w->PBAnnuler()->click();
    }
}

TEST_F(PageColonnes, ARenameTheStoreRefusesLeavesThePageOnTheOldName) {
    auto w = ouvrir();
    ASSERT_EQ(w->dernierReglageColonne, QStringLiteral("Default"));
    const int ligne = ligneReglage(*w, QStringLiteral("Default"));
    // The setting shown went from the store behind the page: there is nothing left to rename.
    MPrefsListe::PrefsListeDeleteSetting(QStringLiteral("Default"));
    w->LBListeReglages_DoubleClick();
    saisir(*w, QStringLiteral("Large"));

    EXPECT_EQ(w->LBListeReglages()->item(ligne, 0)->text(), QStringLiteral("Default"));
    EXPECT_EQ(w->dernierReglageColonne, QStringLiteral("Default"));
    EXPECT_FALSE(MPrefsListe::PrefsListeSettingExists(QStringLiteral("Large")));
    EXPECT_NE(MPrefsListe::PrefsListeGetDefautSettingName(), QStringLiteral("Large"));
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingList(), (QStringList{"Compact"}));
}

TEST_F(PageColonnes, PlusOpensTheNewNameForTyping) {
    auto w = ouvrir();
    w->PBAddReglage()->click();
    QTableWidget* reglages = w->LBListeReglages();
    EXPECT_EQ(reglages->item(reglages->rowCount() - 1, 0)->text(), QStringLiteral("Default (1)"));
    ASSERT_TRUE(editeur(*w));
    EXPECT_EQ(editeur(*w)->selectedText(), QStringLiteral("Default (1)"));
    saisir(*w, QStringLiteral("  Wide "));
    EXPECT_EQ(MPrefsListe::PrefsListeGetSettingList(), (QStringList{"Compact", "Default", "Wide"}));
    EXPECT_EQ(w->dernierReglageColonne, QStringLiteral("Wide"));
    EXPECT_EQ(reglages->currentRow(), reglages->rowCount() - 1);
    EXPECT_EQ(reglages->item(reglages->currentRow(), 0)->text(), QStringLiteral("Wide"));
}

TEST_F(PageColonnes, PlusKeepsTheChangesOfTheSettingShown) {
    auto w = ouvrir();
    ASSERT_EQ(w->dernierReglageColonne, QStringLiteral("Default"));
    cocher(*w, QStringLiteral("Annee"));
    QTest::mouseClick(w->PBAddReglage(), Qt::LeftButton);
    saisir(*w, QStringLiteral("Wide"));
    EXPECT_EQ(colonnes(QStringLiteral("Default")), (QStringList{"TitreVF", "Genre", "Annee"}));

    // Back on it, the page shows the field ticked.
    w->LBListeReglages()->setCurrentCell(ligneReglage(*w, QStringLiteral("Default")), 0);
    EXPECT_EQ(w->LBListeChamps()->item(ligneChamp(*w, QStringLiteral("Annee")), 1)->checkState(),
              Qt::Checked);
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
}

TEST_F(PageColonnes, TheHeadingRowIsNeverReached) {
    // Both side lists start with a heading row: the keys and clicks that would reach it pass it by.
    struct Cas {
        const char* liste;
        int page;
        QTableWidget* (WPrefs3::*vue)() const;
        QString WPrefs3::*actif; // the name that the page shows
    };
    const Cas cas[] = {
        {"settings", PagesPreferences::kReglageListe, &WPrefs3::LBListeReglages,
         &WPrefs3::dernierReglageColonne},
        {"profiles", PagesPreferences::kProfils, &WPrefs3::LBProfils, &WPrefs3::dernierProfil},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.liste);
        auto w = ouvrir(c.page);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QTableWidget* liste = ((*w).*c.vue)();
        ASSERT_GE(liste->rowCount(), 3);
        liste->setCurrentCell(1, 0);
        const QString premier = liste->item(1, 0)->text();
        EXPECT_EQ((*w).*c.actif, premier);
        EXPECT_FALSE(liste->item(0, 0)->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEnabled));

        const QPoint entete = liste->visualItemRect(liste->item(0, 0)).center();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, entete);
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, entete);
        for (const auto& [touche, modificateurs] :
             {std::pair{Qt::Key_Up, Qt::NoModifier}, std::pair{Qt::Key_Home, Qt::NoModifier},
              std::pair{Qt::Key_Home, Qt::ControlModifier}, std::pair{Qt::Key_PageUp, Qt::NoModifier}}) {
            SCOPED_TRACE(QKeySequence(touche | modificateurs).toString().toStdString());
            QTest::keyClick(liste, touche, modificateurs);
            EXPECT_EQ(liste->currentRow(), 1);
        }
        EXPECT_FALSE(liste->item(0, 0)->isSelected());
        EXPECT_EQ((*w).*c.actif, premier);
        QTest::keyClick(liste, Qt::Key_Down);
        EXPECT_EQ(liste->currentRow(), 2);
        QTest::keyClick(liste, Qt::Key_Up);
        EXPECT_EQ(liste->currentRow(), 1);
        w->PBAnnuler()->click();
    }
}

TEST_F(PageColonnes, DraggingAFieldMovesItInTheStoredOrder) {
    struct Cas {
        const char* champ;
        const char* sur; // the row the drop lands on
        bool dessous;    // in the lower half of that row
        QStringList attendu;
    };
    const Cas cas[] = {
        {"Annee", "TitreVF", false, {"Annee", "TitreVF", "Genre"}},
        {"Annee", "TitreVF", true, {"TitreVF", "Annee", "Genre"}},
        {"TitreVF", "Genre", true, {"Genre", "TitreVF", "Annee"}},
        {"Genre", "TitreVF", false, {"Genre", "TitreVF", "Annee"}},
        // Onto itself: nothing moves.
        {"Genre", "Genre", false, {"TitreVF", "Genre", "Annee"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.champ) + " -> " + c.sur);
        MPrefsListe::PrefsListeSetSettingValue(QStringLiteral("colonnes"), QStringList{"TitreVF", "Genre"},
                                               QStringLiteral("Default"));
        auto w = ouvrir();
        w->show();
        cocher(*w, QStringLiteral("Annee"));
        const QStringList avant = champs(*w);
        QTableWidget* liste = w->LBListeChamps();
        liste->selectRow(ligneChamp(*w, QString::fromLatin1(c.champ)));
        const QRect cible = liste->visualItemRect(liste->item(ligneChamp(*w, QString::fromLatin1(c.sur)), 2));
        deposer(*w, c.dessous ? QPoint(cible.center().x(), cible.bottom() - 2)
                              : QPoint(cible.center().x(), cible.top() + 2));
        // Every field is still there once, its label and tick beside it.
        EXPECT_EQ(liste->rowCount(), avant.size());
        QStringList tries = champs(*w);
        tries.sort();
        QStringList attendus = avant;
        attendus.sort();
        EXPECT_EQ(tries, attendus);
        for (int i = 0; i < liste->rowCount(); ++i)
            ASSERT_TRUE(liste->item(i, 1) && liste->item(i, 2));
        w->PBOK()->click();
        EXPECT_EQ(colonnes(QStringLiteral("Default")), c.attendu);
    }
}

TEST_F(PageColonnes, ADropBelowTheLastRowPutsTheFieldLast) {
    auto w = ouvrir();
    w->show();
    QTableWidget* liste = w->LBListeChamps();
    cocher(*w, QStringLiteral("Annee"));
    // The lower half of the last row.
    liste->scrollToBottom();
    liste->selectRow(ligneChamp(*w, QStringLiteral("TitreVF")));
    deposer(*w, QPoint(10, liste->viewport()->height() - 1));
    EXPECT_EQ(champs(*w).last(), QStringLiteral("TitreVF"));
    w->PBOK()->click();
    EXPECT_EQ(colonnes(QStringLiteral("Default")), (QStringList{"Genre", "Annee", "TitreVF"}));
}

// From the keyboard alone, Ctrl+Up and Ctrl+Down move the current field one place: the row stays the
// current and only selected one, and OK stores the order as after a drag; at either end nothing moves.
TEST_F(PageColonnes, CtrlUpAndDownMoveAFieldInTheStoredOrder) {
    struct Cas {
        const char* champ; // the row clicked, "" for the last one
        QList<Qt::Key> touches;
        int ligne; // where the field ends
        QStringList attendu;
    };
    const Cas cas[] = {
        {"Annee", {Qt::Key_Up}, 1, {"TitreVF", "Annee", "Genre"}},
        {"Annee", {Qt::Key_Up, Qt::Key_Up}, 0, {"Annee", "TitreVF", "Genre"}},
        {"Annee", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, 0, {"Annee", "TitreVF", "Genre"}},
        {"TitreVF", {Qt::Key_Down}, 1, {"Genre", "TitreVF", "Annee"}},
        {"Genre", {Qt::Key_Down, Qt::Key_Up}, 1, {"TitreVF", "Genre", "Annee"}},
        // Below the ticked rows: still stored, after them.
        {"Annee", {Qt::Key_Down}, 3, {"TitreVF", "Genre", "Annee"}},
        {"", {Qt::Key_Down}, -1, {"TitreVF", "Genre", "Annee"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.champ) + " x" + std::to_string(c.touches.size()));
        MPrefsListe::PrefsListeSetSettingValue(
            QStringLiteral("colonnes"), QStringList{"TitreVF", "Genre", "Annee"}, QStringLiteral("Default"));
        auto w = ouvrir();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QTableWidget* liste = w->LBListeChamps();
        const QStringList avant = champs(*w);
        const QString champ = *c.champ ? QString::fromLatin1(c.champ) : avant.last();
        const int fin = c.ligne >= 0 ? c.ligne : int(avant.size()) - 1;
        liste->scrollToItem(liste->item(ligneChamp(*w, champ), 2));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(liste->item(ligneChamp(*w, champ), 2)).center());
        ASSERT_EQ(liste->currentRow(), ligneChamp(*w, champ));
        for (const Qt::Key touche : c.touches)
            QTest::keyClick(liste, touche, Qt::ControlModifier);
        EXPECT_EQ(ligneChamp(*w, champ), fin);
        EXPECT_EQ(liste->currentRow(), fin);
        const QModelIndexList choisies = liste->selectionModel()->selectedRows();
        ASSERT_EQ(choisies.size(), 1);
        EXPECT_EQ(choisies.first().row(), fin);
        EXPECT_EQ(liste->rowCount(), avant.size());
        for (int i = 0; i < liste->rowCount(); ++i)
            ASSERT_TRUE(liste->item(i, 1) && liste->item(i, 2));
        w->PBOK()->click();
        EXPECT_EQ(colonnes(QStringLiteral("Default")), c.attendu);
    }
}

// Space toggles the tick of the current row from any of its cells, as a click on the tick does.
TEST_F(PageColonnes, SpaceTicksTheFieldFromAnyCellOfItsRow) {
    struct Cas {
        const char* champ;
        int gauche; // Left presses from the label's cell: 1 the tick's cell, 2 the handle's
        QStringList attendu;
    };
    const Cas cas[] = {
        {"Annee", 0, {"TitreVF", "Genre", "Annee"}},
        {"Annee", 1, {"TitreVF", "Genre", "Annee"}},
        {"Annee", 2, {"TitreVF", "Genre", "Annee"}},
        {"TitreVF", 0, {"Genre"}},
        {"TitreVF", 2, {"Genre"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.champ) + " " + std::to_string(c.gauche));
        MPrefsListe::PrefsListeSetSettingValue(QStringLiteral("colonnes"), QStringList{"TitreVF", "Genre"},
                                               QStringLiteral("Default"));
        auto w = ouvrir();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QTableWidget* liste = w->LBListeChamps();
        const int ligne = ligneChamp(*w, QString::fromLatin1(c.champ));
        liste->scrollToItem(liste->item(ligne, 2));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(liste->item(ligne, 2)).center());
        for (int i = 0; i < c.gauche; ++i)
            QTest::keyClick(liste, Qt::Key_Left);
        ASSERT_EQ(liste->currentIndex(), liste->model()->index(ligne, 2 - c.gauche));
        const Qt::CheckState avant = liste->item(ligne, 1)->checkState();
        QTest::keyClick(liste, Qt::Key_Space);
        EXPECT_NE(liste->item(ligne, 1)->checkState(), avant);
        EXPECT_EQ(liste->currentRow(), ligne);
        w->PBOK()->click();
        EXPECT_EQ(colonnes(QStringLiteral("Default")), c.attendu);
    }
}

// What a screen reader hears of the field list: the row an arrow comes to as its field's label with the
// tick's state, and after Space, from any cell of the row, the label with the new state, not the tick
// column's heading.
TEST_F(PageColonnes, AScreenReaderSaysTheFieldWithItsTick) {
    MPrefsListe::PrefsListeSetSettingValue(QStringLiteral("colonnes"), QStringList{"TitreVF", "Genre"},
                                           QStringLiteral("Default"));
    auto w = ouvrir();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTableWidget* liste = w->LBListeChamps();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(liste->item(0, 2)).center());
    ASSERT_TRUE(liste->hasFocus());
    auto* porteur = liste->findChild<QWidget*>(QStringLiteral("porteurDeLaCoche"));
    const auto lue = [porteur]() -> QAccessibleInterface* {
        QAccessibleInterface* p = porteur ? QAccessible::queryAccessibleInterface(porteur) : nullptr;
        return p && p->childCount() == 1 ? p->child(0) : nullptr;
    };
    const auto verifier = [&](int ligne, bool coche, const char* quand) {
        SCOPED_TRACE(quand);
        QAccessibleInterface* i = lue();
        ASSERT_TRUE(i);
        EXPECT_EQ(i->role(), QAccessible::CheckBox);
        EXPECT_EQ(i->text(QAccessible::Name), liste->item(ligne, 2)->text());
        EXPECT_EQ(bool(i->state().checked), coche);
        EXPECT_TRUE(i->state().focused);
        EXPECT_EQ(liste->item(ligne, 1)->checkState() == Qt::Checked, coche);
    };
    QTest::keyClick(liste, Qt::Key_Down);
    ASSERT_EQ(liste->currentRow(), 1);
    verifier(1, true, "Down");
    QTest::keyClick(liste, Qt::Key_Space);
    verifier(1, false, "Space");
    QTest::keyClick(liste, Qt::Key_Left);
    QTest::keyClick(liste, Qt::Key_Left);
    ASSERT_EQ(liste->currentColumn(), 0);
    QTest::keyClick(liste, Qt::Key_Space);
    verifier(1, true, "Space on the handle");
    QTest::keyClick(liste, Qt::Key_Down);
    verifier(2, false, "Down to a field not shown");
    w->PBOK()->click();
    EXPECT_EQ(colonnes(QStringLiteral("Default")), (QStringList{"TitreVF", "Genre"}));
}

// Letters typed find a field by its label, whichever cell is current: the one the window opens on (the
// handle's), none (after another setting was shown and this one again), the tick's or the label's.
TEST_F(PageColonnes, TypedLettersFindAFieldByItsLabel) {
    const int intervalle = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(600000);
    for (const int colonne : {-1, -2, 1, 2}) {
        SCOPED_TRACE(colonne);
        auto w = ouvrir();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QTableWidget* liste = w->LBListeChamps();
        liste->setFocus(Qt::TabFocusReason);
        if (colonne == -2) {
            w->LBListeReglages()->setCurrentCell(ligneReglage(*w, QStringLiteral("Compact")), 0);
            w->LBListeReglages()->setCurrentCell(ligneReglage(*w, QStringLiteral("Default")), 0);
            liste->setFocus(Qt::TabFocusReason);
            ASSERT_FALSE(liste->currentIndex().isValid());
        }
        if (colonne >= 0)
            liste->setCurrentCell(0, colonne);
        const int ligne = ligneChamp(*w, QStringLiteral("Pays"));
        const QString libelle = liste->item(ligne, 2)->text();
        ASSERT_FALSE(libelle.isEmpty());
        for (int i = 0; i < liste->rowCount(); ++i)
            ASSERT_TRUE(i == ligne || !liste->item(i, 2)->text().startsWith(libelle, Qt::CaseInsensitive))
                << liste->item(i, 2)->text().toStdString();
        QTest::keyClicks(liste, libelle);
        EXPECT_EQ(liste->currentRow(), ligne);
        const QModelIndexList choisies = liste->selectionModel()->selectedRows();
        ASSERT_EQ(choisies.size(), 1);
        EXPECT_EQ(choisies.first().row(), ligne);
        w->PBAnnuler()->click();
    }
    QApplication::setKeyboardInputInterval(intervalle);
}

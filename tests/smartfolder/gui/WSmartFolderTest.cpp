/*
 * Drives the saved-search editor on its own, without the main window, through the widgets a user
 * would touch. The fixture opens an editor on a search object held by the test, sets fields and
 * operators in its rows, and condenses its layout into one string for comparison. An accepted OK
 * writes the rows back into that same object: the return code is 1 when the search is only handed
 * back, 2 when it is also stored as a file, and 0 as long as nothing was accepted. Alerts go to a
 * list instead of the screen, and the temporary folder shows whether anything was stored.
 */
#include "smartfolder/gui/WSmartFolder.h"
#include "controls/gui/mrtTextField.h"
#include "smartfolder/ChampsCritere.h"
#include "smartfolder/gui/ContainerSmartFolder.h"

#include "support/ReglagesEssai.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace ChampsCritere;

namespace {

// GoogleTest builds a new fixture for each test, but several tests open many editors in a loop.
// Settings, folder and alerts then carry over from one pass to the next unless the loop resets
// them.
class Editeur : public ::testing::Test {
protected:
    void SetUp() override {
        reglages.globales[QStringLiteral("profil_defaut")] = QStringLiteral("P");
        // Day, month, year is the format that typed dates are read in, unless a test changes this
        // setting before it opens an editor.
        reglages.Profil(QStringLiteral("preferences_generales/format_dates"), QStringLiteral("JJ/MM/AAAA"));
        reglages.dossierRecherches = dossier.path();
    }
    // The editor is handed pointers to the fixture and its settings, and its OK writes into
    // recherche. All of them have to outlive the returned editor.
    std::unique_ptr<WSmartFolder> ouvrir(mrtDBSearch& recherche) {
        ServicesSmartFolder s;
        s.reglages = &reglages;
        s.version = QStringLiteral("3.11.1");
        s.nomsListe = {QStringLiteral("Last search"), QStringLiteral("SEARCHES")};
        s.alerte = [this](const QString& m) { alertes << m; };
        s.confirmerRemplacement = [](const QString&) { return true; };
        auto w = std::make_unique<WSmartFolder>(std::move(s));
        w->Remplir(recherche);
        return w;
    }
    static void choisir(ContainerSmartFolder* ligne, const char* colonne, const char* operateur = nullptr) {
        // The field is set before the operator because it decides which operator page is current.
        // A tag that is not in the menu fails here, but the assertion only leaves this helper, not
        // the test that called it.
        ASSERT_TRUE(ContainerSmartFolder::ChoisirTag(ligne->PMChamp(), QString::fromUtf8(colonne)));
        // Without an operator the row stays on the one that the change of field has set.
        if (!operateur)
            return;
        // The order of this array has to match the pages of PPOperateur: text, number, yes/no.
        QComboBox* menus[] = {ligne->PMFullText(), ligne->PMNumeric(), ligne->PMBoolean()};
        ASSERT_TRUE(ContainerSmartFolder::ChoisirTag(menus[ligne->PPOperateur()->currentIndex()],
                                                     QString::fromUtf8(operateur)));
    }
    // Heights of the window and tops of the bottom separator and buttons, and the row buttons that act.
    static QString etat(const WSmartFolder& w) {
        // For example, "227 171 187 1| E. .. .. .. .." is a window 227 high, the separator at 171,
        // OK at 187 and one row in use. Each pair then stands for a row's add and remove buttons:
        // E is enabled, d is shown but disabled, a dot is hidden.
        QString boutons;
        for (int i = 1; i <= WSmartFolder::kLignes; ++i) {
            // isHidden() tells a button's own state even when the window has not been shown.
            // isVisible() would be false for all of them in the tests that do not call show().
            const auto b = [](QPushButton* p) { return p->isHidden() ? u'.' : p->isEnabled() ? u'E' : u'd'; };
            boutons += QString(b(w.PBAdd(i))) + b(w.PBRemove(i)) + u' ';
        }
        return QStringLiteral("%1 %2 %3 %4| %5")
            .arg(w.height())
            .arg(w.Sep511()->y())
            .arg(w.PBOK()->y())
            .arg(w.LignesUtilisees())
            .arg(boutons.trimmed());
    }

    ReglagesEssai reglages;
    QTemporaryDir dossier;
    // Alerts in the order they were raised. Tests that loop over cases clear the list at the start
    // of each one.
    QStringList alertes;
};

} // namespace

TEST_F(Editeur, ANewSearchOpensWithOneRowAndItsDefaults) {
    mrtDBSearch neuve;
    auto w = ouvrir(neuve);
    EXPECT_EQ(etat(*w), QStringLiteral("227 171 187 1| E. .. .. .. .."));
    EXPECT_EQ(w->width(), 720);
    EXPECT_EQ(w->EFNomRecherche()->text(), QStringLiteral("Search"));
    // The default name is selected as a whole, so the first key typed replaces it.
    EXPECT_EQ(w->EFNomRecherche()->selectedText(), QStringLiteral("Search"));
    EXPECT_TRUE(w->RBAND()->isChecked());
    EXPECT_FALSE(w->CBInclureFilmsSortis()->isChecked());
    EXPECT_TRUE(w->CBMemoriser()->isChecked());
    EXPECT_TRUE(w->PBOK()->isEnabled() && w->PBOK()->isDefault());
    // Empty for a new search: there is no earlier name that OK would have to rename.
    EXPECT_TRUE(w->ancienNomRecherche().isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Search"));

    ContainerSmartFolder* r = w->CCSelection(1);
    EXPECT_EQ(ContainerSmartFolder::Tag(r->PMChamp()), QStringLiteral("TitreVF"));
    EXPECT_EQ(r->PMChamp()->currentIndex(), r->titleIndex());
    EXPECT_EQ(r->PPOperateur()->currentIndex(), kPageTexte);
    EXPECT_EQ(r->PPValeurs()->currentIndex(), kValeurTexte);

    // OK follows the name field at once: disabled when it is empty, enabled again from a single
    // character on.
    w->EFNomRecherche()->clear();
    EXPECT_FALSE(w->PBOK()->isEnabled());
    w->EFNomRecherche()->setText(QStringLiteral("V"));
    EXPECT_TRUE(w->PBOK()->isEnabled());
}

TEST_F(Editeur, RowsAreAddedAndRemovedAtTheEndOnly) {
    mrtDBSearch neuve;
    auto w = ouvrir(neuve);
    // The entry at index n-1 is the layout with n rows. Each row adds 48 to the height, the
    // separator and the buttons: 227, 275, 323, 371, 419. Only the last used row has buttons that
    // act; the first row has no remove button, and the fifth has no add button because the rows
    // end there.
    const QString attendus[] = {
        QStringLiteral("227 171 187 1| E. .. .. .. .."), QStringLiteral("275 219 235 2| d. EE .. .. .."),
        QStringLiteral("323 267 283 3| d. dd EE .. .."), QStringLiteral("371 315 331 4| d. dd dd EE .."),
        QStringLiteral("419 363 379 5| d. dd dd dd .E"),
    };
    for (int k = 1; k < 5; ++k) {
        // Text is planted in row k + 1 while it is still unused, to be looked for again once the
        // rows have been removed.
        w->CCSelection(k + 1)->EFFullText()->setText(QStringLiteral("old"));
        w->PBAdd(k)->click();
        EXPECT_EQ(etat(*w), attendus[k]) << "after adding row " << k + 1;
    }
    // The check box and Cancel move along with OK: 187 + 4 * 48 = 379.
    EXPECT_EQ(w->CBInclureFilmsSortis()->y(), 379);
    EXPECT_EQ(w->PBAnnuler()->y(), 379);

    // Row 3 on a range before it is removed: all four fields are emptied, the field stays.
    ContainerSmartFolder* r5 = w->CCSelection(5);
    choisir(r5, "Duree", "Est entre");
    // These two values give the later check of the range fields something that the removal must
    // have emptied.
    r5->EFDebut()->setText(QStringLiteral("1"));
    r5->EFFin()->setText(QStringLiteral("2"));
    // Runs from the last row down, since only the last used row has an active remove button.
    // Removing row k leaves k - 1 rows, whose layout is at index k - 2.
    for (int k = 5; k > 1; --k) {
        w->PBRemove(k)->click();
        EXPECT_EQ(etat(*w), attendus[k - 2]) << "after removing row " << k;
    }
    for (int k = 2; k <= 5; ++k) {
        const EtatLigne e = w->CCSelection(k)->Lire();
        EXPECT_TRUE(e.texte.isEmpty() && e.debut.isEmpty() && e.fin.isEmpty() && e.valeur.isEmpty()) << k;
    }
    // Removing the row clears its values but leaves its field on Duree. The return to the title
    // field only comes when the row is added again, as checked next.
    EXPECT_EQ(ContainerSmartFolder::Tag(r5->PMChamp()), QStringLiteral("Duree"));
    // Added again: back on the title field.
    for (int k = 1; k < 5; ++k)
        w->PBAdd(k)->click();
    EXPECT_EQ(ContainerSmartFolder::Tag(r5->PMChamp()), QStringLiteral("TitreVF"));
    EXPECT_EQ(r5->PPValeurs()->currentIndex(), kValeurTexte);
}

// A row removed on "is not empty" and added again is a new row: "contains", its value field shown and
// holding what is typed next.
TEST_F(Editeur, ARowAddedAgainStartsAfresh) {
    mrtDBSearch neuve;
    auto w = ouvrir(neuve);
    // Focus and visibility can only be checked in a window that is shown and active, so this test
    // needs both, unlike those that only read the widgets.
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ContainerSmartFolder* r2 = w->CCSelection(2);
    QTest::mouseClick(w->PBAdd(1), Qt::LeftButton);
    ASSERT_TRUE(r2->isVisible());
    // This operator takes no value, so it hides the text field. Were it to survive the removal,
    // the row would come back without a place to type.
    choisir(r2, "TitreVF", "N'est pas vide");
    ASSERT_FALSE(r2->EFFullText()->isVisible());
    QTest::mouseClick(w->PBRemove(2), Qt::LeftButton);
    QTest::mouseClick(w->PBAdd(1), Qt::LeftButton);

    EXPECT_EQ(ContainerSmartFolder::Tag(r2->PMFullText()), QStringLiteral("Contient"));
    EXPECT_EQ(r2->PPValeurs()->currentIndex(), kValeurTexte);
    ASSERT_TRUE(r2->EFFullText()->isVisible());
    // The focus may arrive only once events have been processed, hence the wait instead of a
    // direct check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r2->EFFullText()->hasFocus(); }));
    // The keys go to whichever widget has the focus, not to r2 by name. Finding "zz" in row 2
    // therefore shows that the focus really was in its value field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zz"));
    EXPECT_EQ(r2->Lire().texte, QStringLiteral("zz"));
}

TEST_F(Editeur, TheRowShowsThePagesOfItsFieldAndOperator) {
    mrtDBSearch neuve;
    auto w = ouvrir(neuve);
    ContainerSmartFolder* r = w->CCSelection(1);
    r->EFFullText()->setText(QStringLiteral("gardé"));
    // All cases run on the same row, one after the other, so each also tests the change from the
    // pages of the one before. For instance, Genre follows FilmVu and has to bring the text field
    // back after a page without any value.
    const struct {
        const char* colonne;
        const char* operateur;
        int pageOperateur;
        int pageValeurs;
    } cas[] = {
        {"TitreVF", "Est vide", kPageTexte, kValeurAucune},
        {"TitreVF", "Fini par", kPageTexte, kValeurTexte},
        {"Annee", "Est entre", kPageNombre, kValeurIntervalle},
        {"Annee", "Est différent de", kPageNombre, kValeurUnique},
        {"SortieDate", nullptr, kPageNombre, kValeurUnique},
        {"FilmVu", "Est faux", kPageOuiNon, kValeurAucune},
        {"Genre", nullptr, kPageTexte, kValeurTexte},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.colonne) + " " + (c.operateur ? c.operateur : ""));
        choisir(r, c.colonne, c.operateur);
        EXPECT_EQ(r->PPOperateur()->currentIndex(), c.pageOperateur);
        EXPECT_EQ(r->PPValeurs()->currentIndex(), c.pageValeurs);
    }
    // A change of field puts every operator menu back on its first word and keeps the typed text.
    EXPECT_EQ(ContainerSmartFolder::Tag(r->PMNumeric()), QStringLiteral("Est égal à"));
    // "Est faux" was chosen in the FilmVu case, and the change to Genre put the menu back on "Est
    // vrai". The number menu lost its "Est différent de" in the same way.
    EXPECT_EQ(ContainerSmartFolder::Tag(r->PMBoolean()), QStringLiteral("Est vrai"));
    EXPECT_EQ(r->EFFullText()->text(), QStringLiteral("gardé"));
}

TEST_F(Editeur, DownOnAClosedMenuKeepsTheFocusWhileAChoiceInItsListTakesItToTheValue) {
    mrtDBSearch neuve;
    auto w = ouvrir(neuve);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ContainerSmartFolder* r = w->CCSelection(1);
    // Each case names a menu through a pointer to member function, called on the row further down,
    // and a function that gives the value widget which must end up with the focus.
    const struct {
        const char* colonne; // the field chosen before
        QComboBox* (ContainerSmartFolder::*menu)() const;
        const char* choixListe; // the tag then chosen in the open list
        QWidget* (*valeur)(ContainerSmartFolder*);
    } cas[] = {
        {"TitreVF", &ContainerSmartFolder::PMChamp, "Annee",
         [](ContainerSmartFolder* l) -> QWidget* { return l->EFValeur(); }},
        {"TitreVF", &ContainerSmartFolder::PMFullText, "Fini par",
         [](ContainerSmartFolder* l) -> QWidget* { return l->EFFullText(); }},
        {"Annee", &ContainerSmartFolder::PMNumeric, "Est entre",
         [](ContainerSmartFolder* l) -> QWidget* { return l->EFDebut(); }},
    };
    for (const auto& c : cas) {
        QComboBox* menu = (r->*c.menu)();
        SCOPED_TRACE(menu->objectName().toStdString());
        choisir(r, c.colonne);
        // The focus is set after choisir(), so that the key presses start from the menu whatever
        // the change of field did.
        menu->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->hasFocus(); }));
        const int avant = menu->currentIndex();
        QTest::keyClick(menu, Qt::Key_Down);
        // One step down and one step back up: the index must follow each key while the focus stays
        // put, otherwise a user could not move through a closed menu by more than one entry.
        EXPECT_EQ(menu->currentIndex(), avant + 1);
        EXPECT_EQ(QApplication::focusWidget(), menu);
        QTest::keyClick(menu, Qt::Key_Up);
        EXPECT_EQ(menu->currentIndex(), avant);
        EXPECT_EQ(QApplication::focusWidget(), menu);

        menu->showPopup();
        QAbstractItemView* liste = menu->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste->isVisible(); }));
        // The row is looked up by its tag, which is the menu's data, and not by the caption
        // displayed.
        const int ligne = menu->findData(QString::fromUtf8(c.choixListe));
        ASSERT_GE(ligne, 0);
        // Moving the list's current index chooses nothing yet; the Return key sent to the list is
        // what commits it.
        liste->setCurrentIndex(liste->model()->index(ligne, 0));
        QTest::keyClick(liste, Qt::Key_Return);
        EXPECT_EQ(menu->currentIndex(), ligne);
        QWidget* valeur = c.valeur(r);
        // The target depends on the operator in force. Annee starts on "Est égal à" and leads to
        // the single value field, while "Est entre" leads to the first field of the range.
        EXPECT_TRUE(QTest::qWaitFor([&] { return valeur->hasFocus(); }));
    }
}

TEST_F(Editeur, OkWithoutSaveHandsBackTheRowsCriteria) {
    mrtDBSearch recherche;
    auto w = ouvrir(recherche);
    w->CBMemoriser()->setChecked(false);
    w->EFNomRecherche()->setText(QStringLiteral(" Vus"));
    choisir(w->CCSelection(1), "FilmVu", "Est faux");
    w->CCSelection(1)->EFFullText()->setText(QStringLiteral("ignored")); // not on the page shown
    w->PBAdd(1)->click();
    w->CCSelection(2)->EFFullText()->setText(QStringLiteral("L'été"));
    w->PBAdd(2)->click();
    choisir(w->CCSelection(3), "EntreeDate", "Est entre");
    w->CCSelection(3)->EFDebut()->setText(QStringLiteral("17/05/2023"));
    w->CCSelection(3)->EFFin()->setText(QStringLiteral("31/12/2023"));
    w->PBAdd(3)->click();
    w->PBRemove(4)->click(); // a removed row gives nothing
    w->RBOR()->setChecked(true);
    w->CBInclureFilmsSortis()->setChecked(true);
    w->PBOK()->click();

    EXPECT_EQ(w->codeRetour(), 1);
    EXPECT_EQ(recherche.name, QStringLiteral(" Vus")); // blanks kept
    EXPECT_EQ(recherche.logicalOperator, QStringLiteral("OR"));
    EXPECT_TRUE(recherche.includeOut);
    // Four rows were opened and one removed again. The arrays of the search count from 0, so row 1
    // of the editor is index 0 here.
    ASSERT_EQ(recherche.numberOfItem, 3);
    EXPECT_EQ(recherche.itemType[0], QStringLiteral("Booléen"));
    EXPECT_EQ(recherche.itemOperator[0], QStringLiteral("Est faux"));
    // FilmVu takes no value, so the text typed into its hidden field is left out.
    EXPECT_EQ(recherche.firstValue[0], QString());
    // The search holds the apostrophe doubled, while the field had it once.
    EXPECT_EQ(recherche.firstValue[1], QStringLiteral("L''été"));
    // Dates leave the editor as year, month, day with a midnight time, whatever format they were
    // typed in.
    EXPECT_EQ(recherche.firstValue[2], QStringLiteral("2023-05-17 00:00:00"));
    EXPECT_EQ(recherche.secondValue[2], QStringLiteral("2023-12-31 00:00:00"));
    EXPECT_TRUE(QDir(dossier.path()).isEmpty());
}

TEST_F(Editeur, ARefusedSaveThenCancelLeavesTheCallersSearchAlone) {
    mrtDBSearch recherche;
    recherche.AddCriteria(QStringLiteral("Texte"), QStringLiteral("Genre"), QStringLiteral("Contient"),
                          QStringLiteral("Drame"), QString());
    recherche.SetName(QStringLiteral("Drames"));
    auto w = ouvrir(recherche);
    // The slash cannot be part of a file name, and the search is stored in a file named after it.
    // Save is ticked by default, so this OK tries to store it.
    w->EFNomRecherche()->setText(QStringLiteral("a/b"));
    w->CCSelection(1)->EFFullText()->setText(QStringLiteral("Comédie"));
    w->PBOK()->click();
    EXPECT_EQ(alertes, QStringList{"You cannot name a template 'a/b'"});
    EXPECT_EQ(w->codeRetour(), 0);
    EXPECT_EQ(w->result(), 0); // still open
    w->PBAnnuler()->click();
    EXPECT_EQ(w->codeRetour(), 0);
    EXPECT_EQ(recherche.name, QStringLiteral("Drames"));
    // "Comédie" was only in the widget. Neither the refused OK nor Cancel copies the rows into the
    // caller's object.
    EXPECT_EQ(recherche.firstValue[0], QStringLiteral("Drame"));
    EXPECT_TRUE(QDir(dossier.path()).isEmpty());
}

// A number field left empty or mistyped keeps the editor open with an alert naming its row when the search
// is to be saved; nothing is stored, and the caller's search is left alone. Not to be saved, OK closes the
// editor as ever, and the run of the search tells what is wrong.
TEST_F(Editeur, ARowWithoutItsNumberKeepsTheEditorOpen) {
    const struct {
        int ligne;
        const char* operateur;
        const char* valeur; // EFValeur, or EFDebut and EFFin apart from a "-"
        bool memoriser;
        const char* alerte;
    } cas[] = {
        {1, "Est égal à", "", true, "Criterion 1 (Year): a number is expected and none was given"},
        {1, "Est égal à", "2 000", true,
         "Criterion 1 (Year): '2 000' is not a number: digits alone are expected, with a point before any "
         "decimals, such as 1999 or 7.5"},
        {1, "Est égal à", "", false, "Criterion 1 (Year): a number is expected and none was given"},
        {2, "Est entre", "1990-", true, "Criterion 2 (Year): a range needs a number at each end"},
        {2, "Est entre", "-2000", false, "Criterion 2 (Year): a range needs a number at each end"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.ligne) + " " + c.operateur + " '" + c.valeur + "'");
        // The fixture lives through the whole loop, so alerts of the previous case would otherwise
        // be counted again.
        alertes.clear();
        mrtDBSearch recherche;
        auto w = ouvrir(recherche);
        w->show();
        w->CBMemoriser()->setChecked(c.memoriser);
        // Row 2 has to be added before it can be filled. Row 1 gets a valid text, so the number in
        // the alert can only come from row 2.
        if (c.ligne == 2) {
            w->CCSelection(1)->EFFullText()->setText(QStringLiteral("Drame"));
            QTest::mouseClick(w->PBAdd(1), Qt::LeftButton);
        }
        ContainerSmartFolder* r = w->CCSelection(c.ligne);
        choisir(r, "Annee", c.operateur);
        const QString valeur = QString::fromUtf8(c.valeur);
        if (r->PPValeurs()->currentIndex() == kValeurIntervalle) {
            // Splitting at the hyphen gives "1990" and an empty end for "1990-", and an empty
            // start with "2000" for "-2000". Each end of the range is thus left out once.
            r->EFDebut()->setText(valeur.section(u'-', 0, 0));
            r->EFFin()->setText(valeur.section(u'-', 1));
        } else {
            r->EFValeur()->setText(valeur);
        }
        QTest::mouseClick(w->PBOK(), Qt::LeftButton);
        // With Save unticked the same incomplete row is accepted in silence with return code 1, so
        // the alert text of such a case is not looked at.
        if (!c.memoriser) {
            EXPECT_TRUE(alertes.isEmpty());
            EXPECT_EQ(w->codeRetour(), 1);
            EXPECT_FALSE(w->isVisible());
            EXPECT_TRUE(QDir(dossier.path()).isEmpty());
            continue;
        }
        EXPECT_EQ(alertes, QStringList{QString::fromUtf8(c.alerte)});
        EXPECT_EQ(w->codeRetour(), 0);
        EXPECT_TRUE(w->isVisible()); // still open
        EXPECT_EQ(recherche.numberOfItem, 0);
        EXPECT_TRUE(QDir(dossier.path()).isEmpty());
        // Typed right, the same OK closes the editor.
        if (r->PPValeurs()->currentIndex() == kValeurIntervalle) {
            r->EFDebut()->setText(QStringLiteral("1990"));
            r->EFFin()->setText(QStringLiteral("2000"));
        } else {
            r->EFValeur()->setText(QStringLiteral("1999"));
        }
        QTest::mouseClick(w->PBOK(), Qt::LeftButton);
        // The code 2 tells that the search was stored this time, and the alert count below stays
        // at the one from the refusal.
        EXPECT_EQ(w->codeRetour(), 2);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(alertes.size(), 1);
        // Removes the stored search along with the folder, then makes the folder again under the
        // same path. The next case needs it empty for its own check that nothing was stored.
        QDir(dossier.path()).removeRecursively();
        QDir().mkpath(dossier.path());
    }
}

// A date typed in another format than the profile's keeps the editor open with an alert naming its row,
// saved or not: the search would hold no date in its place. Nothing is stored, the caller's search stays.
TEST_F(Editeur, ADateTypedInAnotherFormatKeepsTheEditorOpen) {
    // The profile reads day/month/year. The first two dates use other separators or another order;
    // in the third case the start is right, but "3/15/2026" would need a fifteenth month.
    const struct {
        const char* operateur;
        const char* debut; // EFValeur, or EFDebut for a range
        const char* fin;
        bool memoriser;
        const char* tapee; // the date named
    } cas[] = {
        {"Est égal à", "2027-01-01", "", true, "2027-01-01"},
        {"Est plus grand que", "15.03.2026", "", false, "15.03.2026"},
        {"Est entre", "01/01/2026", "3/15/2026", true, "3/15/2026"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.operateur) + " '" + c.debut + "' '" + c.fin + "'");
        alertes.clear();
        mrtDBSearch recherche;
        auto w = ouvrir(recherche);
        w->show();
        w->CBMemoriser()->setChecked(c.memoriser);
        ContainerSmartFolder* r = w->CCSelection(1);
        choisir(r, "EntreeDate", c.operateur);
        // The page shown decides where the dates go: two fields for a range, one otherwise.
        const bool entre = r->PPValeurs()->currentIndex() == kValeurIntervalle;
        QTest::keyClicks(entre ? r->EFDebut() : r->EFValeur(), QString::fromUtf8(c.debut));
        // For a single date fin is empty and no key is sent.
        QTest::keyClicks(r->EFFin(), QString::fromUtf8(c.fin));
        QTest::mouseClick(w->PBOK(), Qt::LeftButton);
        EXPECT_EQ(alertes,
                  QStringList{QStringLiteral("Criterion 1 ('In' : Date): '%1' is not a date: this "
                                             "profile writes dates such as 17/05/2023, from 1950 to 2100")
                                  .arg(QString::fromUtf8(c.tapee))});
        EXPECT_EQ(w->codeRetour(), 0);
        EXPECT_TRUE(w->isVisible()); // still open
        // The focus goes back to the row's first date field. In the range case that is the start
        // field, even though the end is the date named in the alert.
        EXPECT_EQ(w->focusWidget(), entre ? r->EFDebut() : r->EFValeur());
        EXPECT_EQ(recherche.numberOfItem, 0);
        EXPECT_TRUE(QDir(dossier.path()).isEmpty());

        // Typed in the profile's format, the same OK closes the editor with that date.
        for (mrtTextField* champ : {r->EFValeur(), r->EFDebut(), r->EFFin()})
            champ->clear();
        QTest::keyClicks(entre ? r->EFDebut() : r->EFValeur(), QStringLiteral("01/01/2027"));
        if (entre)
            QTest::keyClicks(r->EFFin(), QStringLiteral("31/12/2027"));
        QTest::mouseClick(w->PBOK(), Qt::LeftButton);
        EXPECT_EQ(alertes.size(), 1);
        EXPECT_EQ(w->codeRetour(), c.memoriser ? 2 : 1);
        EXPECT_FALSE(w->isVisible());
        // 01/01/2027 has arrived in the caller's search in its stored form, whether or not a file
        // was written.
        EXPECT_EQ(recherche.firstValue[0], QStringLiteral("2027-01-01 00:00:00"));
        QDir(dossier.path()).removeRecursively();
        QDir().mkpath(dossier.path());
    }
}

TEST_F(Editeur, ASavedSearchOpensWithItsRowsAndIsStored) {
    mrtDBSearch recherche;
    // The field name is given in lower case on purpose of the check below: the row must still find
    // its entry and report it as "TitreVF".
    recherche.AddCriteria(QStringLiteral("Texte"), QStringLiteral("titrevf"), QStringLiteral("Contient"),
                          QStringLiteral("L'été"), QString());
    recherche.AddCriteria(QStringLiteral("Numerique"), QStringLiteral("Duree"), QStringLiteral("Est entre"),
                          QStringLiteral("90"), QStringLiteral("120"));
    recherche.AddCriteria(QStringLiteral("Booléen"), QStringLiteral("Sortie"), QStringLiteral("Est faux"),
                          QString(), QString());
    recherche.SetName(QStringLiteral("Vus"));
    recherche.SetLogicalOperator(QStringLiteral("OR"));
    auto w = ouvrir(recherche);
    // The same layout as a new search reaches after adding two rows by hand.
    EXPECT_EQ(etat(*w), QStringLiteral("323 267 283 3| d. dd EE .. .."));
    EXPECT_EQ(w->ancienNomRecherche(), QStringLiteral("Vus"));
    EXPECT_TRUE(w->RBOR()->isChecked());
    const EtatLigne un = w->CCSelection(1)->Lire();
    EXPECT_EQ(un.colonne, QStringLiteral("TitreVF"));
    EXPECT_EQ(un.texte, QStringLiteral("L'été"));
    const EtatLigne deux = w->CCSelection(2)->Lire();
    EXPECT_EQ(deux.pageValeurs, kValeurIntervalle);
    // The strings are start, end and single value. The first stored value fills both the start of
    // the range and the single value field, hence 90 twice.
    EXPECT_EQ(deux.debut + u'-' + deux.fin + u'-' + deux.valeur, QStringLiteral("90-120-90"));
    const EtatLigne trois = w->CCSelection(3)->Lire();
    EXPECT_EQ(trois.pageOperateur, kPageOuiNon);
    // Index 2 is the operator of the yes/no page, the page this row is on.
    EXPECT_EQ(trois.operateurs[2], QStringLiteral("Est faux"));

    w->PBOK()->click();
    EXPECT_EQ(w->codeRetour(), 2);
    EXPECT_TRUE(alertes.isEmpty());
    mrtDBSearch lue;
    // Read back from the file, not from the object in memory, so the checks cover what was really
    // written. The file takes its name from the search.
    ASSERT_TRUE(mrtDBSearch::LectureRecherche(dossier.filePath(QStringLiteral("Vus.XML")), lue));
    EXPECT_EQ(lue.numberOfItem, 3);
    // The row showed "L'été" with one apostrophe; the search read from the file holds it doubled,
    // and only doubled once.
    EXPECT_EQ(lue.firstValue[0], QStringLiteral("L''été"));
}

TEST_F(Editeur, DatesAreStoredOnceAndShownInEachProfileDateFormat) {
    // The same day written three ways. The nested loops try each format for typing against each
    // format for display, nine pairs in all.
    const struct {
        const char* format;
        const char* date;
    } formats[] = {{"JJ/MM/AAAA", "17/05/2023"}, {"MM/JJ/AAAA", "05/17/2023"}, {"AAAA-MM-JJ", "2023-05-17"}};
    for (const auto& saisie : formats) {
        SCOPED_TRACE(saisie.format);
        // Set before the editor is opened, as the inner loop of the previous pass has left the
        // setting on its last format.
        reglages.Profil(QStringLiteral("preferences_generales/format_dates"),
                        QString::fromLatin1(saisie.format));
        mrtDBSearch recherche;
        auto w = ouvrir(recherche);
        w->CBMemoriser()->setChecked(false);
        choisir(w->CCSelection(1), "SortieDate", "Est plus petit que");
        w->CCSelection(1)->EFValeur()->setText(QString::fromLatin1(saisie.date));
        w->PBOK()->click();
        // The stored value is the same for all three ways of typing it, which is what lets another
        // profile read it.
        EXPECT_EQ(recherche.firstValue[0], QStringLiteral("2023-05-17 00:00:00"));

        for (const auto& affichage : formats) {
            reglages.Profil(QStringLiteral("preferences_generales/format_dates"),
                            QString::fromLatin1(affichage.format));
            // This second editor is opened on the search that the first one has filled. It is only
            // looked at, without an OK, so the search stays the same for the next format.
            auto v = ouvrir(recherche);
            EXPECT_EQ(v->CCSelection(1)->EFValeur()->text(), QString::fromLatin1(affichage.date))
                << affichage.format;
            EXPECT_EQ(ContainerSmartFolder::Tag(v->CCSelection(1)->PMNumeric()),
                      QStringLiteral("Est plus petit que"));
        }
    }
}

TEST_F(Editeur, EveryStoredCriterionComesBackFromItsRowUnchanged) {
    // Covers each value page and each criterion type, so that loading a row and reading it back
    // are checked against one another.
    const struct {
        const char* type;
        const char* colonne;
        const char* operateur;
        const char* v1;
        const char* v2;
        int pageValeurs;
    } cas[] = {
        {"Texte", "TitreVF", "Contient", "L'été", "", kValeurTexte},
        {"Texte", "Genre", "N'est pas vide", "", "", kValeurAucune},
        {"Numerique", "Annee", "Est égal à", "1999", "", kValeurUnique},
        {"Numerique", "Note", "Est entre", "2", "4", kValeurIntervalle},
        {"Date", "DateEmprunt", "Est plus grand que", "2023-05-17 00:00:00", "", kValeurUnique},
        {"Booléen", "PretEnCours", "Est faux", "", "", kValeurAucune},
        // A type that does not suit its field: the operator's value page still holds the value.
        {"Numerique", "TitreVF", "Est égal à", "1999", "", kValeurUnique},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.colonne) + " " + c.operateur);
        mrtDBSearch recherche;
        recherche.AddCriteria(QString::fromUtf8(c.type), QString::fromUtf8(c.colonne),
                              QString::fromUtf8(c.operateur), QString::fromUtf8(c.v1),
                              QString::fromUtf8(c.v2));
        recherche.SetName(QStringLiteral("R"));
        auto w = ouvrir(recherche);
        EXPECT_EQ(w->CCSelection(1)->PPValeurs()->currentIndex(), c.pageValeurs);
        w->CBMemoriser()->setChecked(false);
        // Copied just before OK, which overwrites recherche. The results are compared with this
        // copy rather than with the table, since a value such as "L'été" must come back in the
        // form in which AddCriteria() had stored it.
        const mrtDBSearch avant = recherche;
        w->PBOK()->click();
        EXPECT_EQ(recherche.item[0], QString::fromUtf8(c.colonne));
        EXPECT_EQ(recherche.itemOperator[0], avant.itemOperator[0]);
        EXPECT_EQ(recherche.firstValue[0], avant.firstValue[0]);
        EXPECT_EQ(recherche.secondValue[0], avant.secondValue[0]);
    }
}

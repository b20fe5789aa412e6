// The saved-search editor opened by the main window on a real collection, both engines.
#include "DbTestUtil.h"
#include "StorageFixture.h"

#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBSearch.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/Window1.h"
#include "smartfolder/gui/ContainerSmartFolder.h"
#include "smartfolder/gui/WSmartFolder.h"
#include "support/QuandModale.h"
#include "support/ReglagesEssai.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The tests share four films, one temporary folder and one main window. The suite instantiation at
// the end runs each test once per engine, so nothing here may rely on how one engine reads a
// value.
class SourcesRecherches : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The base set-up can mark the test as skipped, but that only returns from the base
        // function. Without this check the lines below would go on to use a database that may not
        // be there.
        if (IsSkipped())
            return;
        // Test mode sends QStandardPaths to its own test locations, so a path taken from it is not
        // one of the user's real folders.
        QStandardPaths::setTestModeEnabled(true);
        const char* titres[] = {"x' OR 1=1 --", "\\'", "O'Brien", "Autre"};
        // The argument is evaluated before the new id is appended, so size() is 0, 1, 2, 3 in
        // turn: the first two films are seen (OUI), the last two are not. ids_ follows the order
        // of titres, and the expected results below index into it. The first three titles hold an
        // apostrophe, "Autre" has none.
        for (const char* t : titres)
            ids_ << AddFilm({{"TitreVF", QString::fromUtf8(t)}, {"FilmVu", ids_.size() < 2 ? "OUI" : "NON"}});
        Reconnect();
        // The empty deleter leaves ownership with db: the global pointer only borrows the
        // database, so resetting it does not close anything.
        Commun::currentDB = std::shared_ptr<mrtDatabase>(db.get(), [](mrtDatabase*) {});
        Commun::gPreferencesIncorrectes = false;
        reglages_.globales[QStringLiteral("profil_defaut")] = QStringLiteral("P");
        reglages_.Profil(QStringLiteral("preferences_generales/format_dates"), QStringLiteral("JJ/MM/AAAA"));
        // Saved searches and temporary files share one folder, which the tests list to see exactly
        // which files are left.
        reglages_.dossierRecherches = dossier_.path();
        reglages_.dossierTemporaire = dossier_.path();
        // The editor as the application registers it, with this test's profile.
        fenetres_.Enregistrer(Fenetres::kRechercheAvancee, [this](HotePrincipal& hote, DemandeFenetre& d) {
            // A fresh set of services goes to each editor opened. Alerts are collected in alertes_
            // instead of stopping the test in a message box, and a question about replacing is
            // answered yes.
            ServicesSmartFolder s;
            s.reglages = &reglages_;
            s.version = QStringLiteral("3.11.1");
            s.alerte = [this](const QString& m) { alertes_ << m; };
            s.confirmerRemplacement = [](const QString&) { return true; };
            WSmartFolder::OuvrirAvec(hote, d, std::move(s));
        });
        demarrer();
    }
    void TearDown() override {
        // The window goes first while the global database pointer is still set, then the pointer,
        // then the storage it borrows from. GoogleTest also calls this after a skipped set-up,
        // where both resets act on null pointers and do nothing.
        fenetre.reset();
        Commun::currentDB.reset();
        StorageTest::TearDown();
    }
    // A start of the main window: the source list reads the saved-search folder.
    void demarrer() {
        // Destroys the old window before the new one is built. Assigning alone would construct the
        // second while the first still exists, which is no restart.
        fenetre.reset();
        fenetre = std::make_unique<Window1>(Window1::Services(), reglages_, erreurs_, fenetres_);
        fenetre->InitialiseLBListe();
    }
    // Runs `geste` on the editor once it shows; false when no editor opened.
    bool avecEditeur(const std::function<void(WSmartFolder&)>& geste, const std::function<void()>& ouvrir) {
        bool vu = false;
        // The timer is armed before ouvrir() and fires in the event loop that runs while the
        // editor is open. That lets geste work on the editor although ouvrir() has not returned
        // yet.
        QTimer::singleShot(0, fenetre.get(), [&] {
            if (auto* w = fenetre->findChild<WSmartFolder*>()) {
                vu = true;
                geste(*w);
                // A gesture that closed the editor has nothing left to do here. One that did
                // nothing, or whose OK was refused, leaves it visible, and Cancel is then needed
                // for ouvrir() to return.
                if (w->isVisible())
                    w->PBAnnuler()->click();
            }
        });
        ouvrir();
        return vu;
    }
    // Clicks the source-list row `r` with `bouton` as the user does, through the window; a right click
    // picks `entree` in the menu it opens. False when no menu showed that entry enabled.
    bool clic(int r, Qt::MouseButton bouton, const QString& entree = QString()) {
        QTableWidget* sources = fenetre->LBLibrarie();
        // The item's rectangle is in viewport coordinates, while the click below is sent to the
        // window handle, so the centre of the cell is mapped to the window. The callers show the
        // window and wait for its exposure first.
        const QPoint ici =
            sources->viewport()->mapTo(fenetre.get(), sources->visualItemRect(sources->item(r, 0)).center());
        bool choisie = false;
        if (bouton == Qt::RightButton) {
            // Armed before the click, because the popup menu runs its own event loop: the choice
            // has to be made from inside it.
            QTimer::singleShot(0, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction* a : menu->actions()) {
                    // The caption must match exactly and the entry must be enabled. A disabled
                    // entry counts as not found, and the menu is closed without a choice.
                    if (a->text() == entree && a->isEnabled()) {
                        choisie = true;
                        menu->setActiveAction(a);
                        QTest::keyClick(menu, Qt::Key_Return);
                        return;
                    }
                }
                // Without this the menu would stay open and the click that opened it would not
                // return.
                menu->close();
            });
        }
        QTest::mouseClick(fenetre->windowHandle(), bouton, {}, ici);
        // A click with another button ignores entree and returns true; only a right click can
        // report failure.
        return bouton != Qt::RightButton || choisie;
    }
    // The criteria the editor shows, one "column operator value" each.
    static QStringList criteres(WSmartFolder& w) {
        QStringList vu;
        // Rows are numbered from 1, and the used ones are the first LignesUtilisees() of them.
        for (int i = 1; i <= w.LignesUtilisees(); ++i) {
            const EtatLigne e = w.CCSelection(i)->Lire();
            // operateurs holds one operator per page, and pageOperateur picks that of the page
            // shown. A criterion without a value still gets its separator, so "is true" on FilmVu
            // reads "FilmVu Est vrai " with a blank at the end.
            vu << e.colonne + u' ' + e.operateurs[static_cast<std::size_t>(e.pageOperateur)] + u' ' + e.texte;
        }
        return vu;
    }
    int ligne(const QString& legende) const {
        // Gives the first match when several rows bear the caption, and -1 when there is none.
        const auto trouvees = fenetre->LBLibrarie()->findItems(legende, Qt::MatchExactly);
        return trouvees.isEmpty() ? -1 : trouvees.first()->row();
    }
    QList<qint64> films() const {
        QList<qint64> l;
        for (int r = 0; r < fenetre->ModeleListe()->rowCount(); ++r)
            l << fenetre->ModeleListe()->FilmID(r);
        // Sorted so that the comparison does not depend on the order in which the list shows its
        // films.
        std::sort(l.begin(), l.end());
        return l;
    }
    static void critere(ContainerSmartFolder* r, const char* colonne, const char* op, const QString& valeur) {
        // The field comes first because it decides which operator page is shown, and the next
        // lines pick the menu of that page. FilmVu, for example, leads to the third menu,
        // PMBoolean. The value goes to the text field only, so it matters for text criteria alone.
        ContainerSmartFolder::ChoisirTag(r->PMChamp(), QString::fromUtf8(colonne));
        QComboBox* menus[] = {r->PMFullText(), r->PMNumeric(), r->PMBoolean()};
        ContainerSmartFolder::ChoisirTag(menus[r->PPOperateur()->currentIndex()], QString::fromUtf8(op));
        r->EFFullText()->setText(valeur);
    }

    QTemporaryDir dossier_;
    ReglagesEssai reglages_;
    RapportEssai erreurs_;
    RegistreFenetres fenetres_;
    // Grows over the whole test, so a check on the full list also covers the editors opened
    // earlier in it.
    QStringList alertes_;
    QList<qint64> ids_;
    std::unique_ptr<Window1> fenetre;
};

} // namespace

TEST_P(SourcesRecherches, TheCommandsOpenTheEditor) {
    fenetre->Event_EnableMenuItems();
    QAction* menu = fenetre->Commandes()->Action(QStringLiteral("FilmsRechercher"));
    auto* plus = fenetre->findChild<QPushButton*>(QStringLiteral("PBAddSmartSearch"));
    // The openings below use both pointers, so a missing one has to end the test here.
    ASSERT_TRUE(menu && plus);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(plus->isEnabled());
    const std::pair<const char*, std::function<void()>> ouvertures[] = {
        {"Movies > Search", [menu] { menu->trigger(); }},
        {"the source list's +", [plus] { plus->click(); }},
        {"New search",
         [this] { fenetre->LBLibrarie_ContextualMenuAction(QStringLiteral("Nouvelle Recherche")); }},
    };
    // The empty gesture leaves the editor open and avecEditeur() cancels it, so each way of
    // opening starts with no editor on screen.
    for (const auto& [nom, ouvrir] : ouvertures)
        EXPECT_TRUE(avecEditeur([](WSmartFolder&) {}, ouvrir)) << nom;
}

TEST_P(SourcesRecherches, ASavedSearchIsListedAfterARestartReopenedAndRenamed) {
    const bool ouvert = avecEditeur(
        [](WSmartFolder& w) {
            w.EFNomRecherche()->setText(QStringLiteral("Vus"));
            critere(w.CCSelection(1), "FilmVu", "Est vrai", QString());
            w.PBAdd(1)->click();
            critere(w.CCSelection(2), "TitreVF", "Contient", QStringLiteral("'"));
            w.PBOK()->click();
        },
        [this] { fenetre->AjouterSmartSearch(); });
    ASSERT_TRUE(ouvert);
    EXPECT_TRUE(alertes_.isEmpty()) << alertes_.join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(dossier_.filePath(QStringLiteral("Vus.XML"))));
    EXPECT_GE(ligne(QStringLiteral("Vus")), 0);
    // Both seen films have an apostrophe in their title. "O'Brien" has one too but is not seen, so
    // its absence shows that the two criteria are joined by AND.
    EXPECT_EQ(films(), (QList<qint64>{ids_[0], ids_[1]}));

    // The new window did not see the editor, so the row found next comes from the file in the
    // folder.
    demarrer();
    const int vus = ligne(QStringLiteral("Vus"));
    ASSERT_GE(vus, 0);
    // The "Modifier Recherche" action is called without a row, so the row to change has to be
    // selected first.
    fenetre->LBLibrarie()->selectRow(vus);
    QStringList vu;
    avecEditeur(
        [&vu](WSmartFolder& w) {
            vu << QString::number(w.LignesUtilisees()) << w.EFNomRecherche()->text();
            for (int i = 1; i <= w.LignesUtilisees(); ++i) {
                const EtatLigne e = w.CCSelection(i)->Lire();
                vu << e.colonne + u' ' + e.operateurs[static_cast<std::size_t>(e.pageOperateur)] + u' ' +
                          e.texte;
            }
            w.EFNomRecherche()->setText(QStringLiteral("Déjà vus"));
            w.PBOK()->click();
        },
        [this] { fenetre->LBLibrarie_ContextualMenuAction(QStringLiteral("Modifier Recherche")); });
    // The count and the name come first, then one entry per row. The apostrophe is shown as it was
    // typed.
    EXPECT_EQ(vu, (QStringList{"2", "Vus", "FilmVu Est vrai ", "TitreVF Contient '"}));
    EXPECT_EQ(fenetre->LBLibrarie()->item(vus, 0)->text(), QStringLiteral("Déjà vus"));
    QStringList fichiers = QDir(dossier_.path()).entryList({QStringLiteral("*.XML")}, QDir::Files);
    // A single file is left: the rename took "Vus.XML" away as well as writing the new one. The
    // row kept its place, as the check above reads the same index.
    EXPECT_EQ(fichiers, QStringList{"Déjà vus.XML"});

    // A second new search may not take that name in another letter case.
    avecEditeur(
        [](WSmartFolder& w) {
            w.EFNomRecherche()->setText(QStringLiteral("DÉJÀ VUS"));
            w.PBOK()->click();
        },
        [this] { fenetre->AjouterSmartSearch(); });
    // Replacement is confirmed by the test's services, yet the name is refused with an alert. The
    // accented letters É and À have to be matched across case too. This is also the only alert of
    // the whole test.
    EXPECT_EQ(alertes_, QStringList{"This name already exists"});
}

// "Modify this search" on a saved search, OK with Save unticked: the new search shows in "Last search";
// the saved row keeps its own, which it still runs, counts and offers to the next change.
TEST_P(SourcesRecherches, AModifiedSearchLeftUnsavedLeavesTheSavedOneAsItIs) {
    ASSERT_TRUE(avecEditeur(
        [](WSmartFolder& w) {
            w.EFNomRecherche()->setText(QStringLiteral("Vus"));
            critere(w.CCSelection(1), "FilmVu", "Est vrai", QString());
            w.PBOK()->click();
        },
        [this] { fenetre->AjouterSmartSearch(); }));
    demarrer();
    fenetre->resize(1300, 800);
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    const int vus = ligne(QStringLiteral("Vus"));
    ASSERT_GT(vus, 0);
    clic(vus, Qt::LeftButton);
    ASSERT_EQ(films(), (QList<qint64>{ids_[0], ids_[1]}));

    QStringList avant;
    // Set up before the right click, since avant is read straight after it: by then the editor
    // must have opened, been changed and closed.
    testsupport::QuandModale<WSmartFolder>([&avant](WSmartFolder* w) {
        avant = criteres(*w);
        w->CBMemoriser()->setChecked(false);
        critere(w->CCSelection(1), "TitreVF", "Contient", QStringLiteral("Autre"));
        w->PBOK()->click();
    });
    ASSERT_TRUE(clic(vus, Qt::RightButton, lsPrincipal::kModifierCetteRecherche()));
    EXPECT_EQ(avant, QStringList{"FilmVu Est vrai "});
    // Only the fourth film has "Autre" in its title, so the list shows the unsaved search and not
    // the two seen films.
    EXPECT_EQ(films(), QList<qint64>{ids_[3]});
    const int derniere = ligne(lsCommuns::kDerniereRecherche());
    ASSERT_GT(derniere, 0);
    // Column 1 holds the number of films found: 1 for the unsaved search, while the saved row
    // keeps its 2.
    EXPECT_EQ(fenetre->LBLibrarie()->item(derniere, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(fenetre->LBLibrarie()->item(vus, 1)->text(), QStringLiteral("2"));
    EXPECT_EQ(fenetre->LBLibrarie()->item(vus, 0)->text(), QStringLiteral("Vus"));

    clic(vus, Qt::LeftButton);
    EXPECT_EQ(films(), (QList<qint64>{ids_[0], ids_[1]}));
    QStringList ensuite;
    testsupport::QuandModale<WSmartFolder>([&ensuite](WSmartFolder* w) {
        ensuite = criteres(*w);
        w->PBAnnuler()->click();
    });
    ASSERT_TRUE(clic(vus, Qt::RightButton, lsPrincipal::kModifierCetteRecherche()));
    EXPECT_EQ(ensuite, QStringList{"FilmVu Est vrai "});
    // Cancelling the second change leaves the list as the click on the saved row had filled it.
    EXPECT_EQ(films(), (QList<qint64>{ids_[0], ids_[1]}));
    EXPECT_TRUE(alertes_.isEmpty()) << alertes_.join(u'|').toStdString();
}

// A search stored before its numbers were checked, without the year it tests: a click on it says which
// search and which criterion cannot be run, and why.
TEST_P(SourcesRecherches, ASavedSearchWithoutItsNumberSaysWhichCriterionAndWhy) {
    QFile f(dossier_.filePath(QStringLiteral("Année vide.XML")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The criterion is numeric with the operator "Est égal à", but valeur1 is an empty element, so
    // the file can be read and listed while its search cannot be run.
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recherche><version>3.11.1</version>"
            "<nom>Année vide</nom><inclure_sortis>NON</inclure_sortis><nombre_elements>1</nombre_elements>"
            "<operateur_logique>AND</operateur_logique><item><champs>Annee</champs><type>Numerique</type>"
            "<operateur>Est égal à</operateur><valeur1/><valeur2/></item></recherche>");
    f.close();
    // The file has to exist before this start, because the source list reads the folder then.
    demarrer();
    fenetre->resize(1300, 800);
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    const int vide = ligne(QStringLiteral("Année vide"));
    ASSERT_GT(vide, 0);
    // Without a notifier the database's alert goes to the system log.
    testsupport::LogCapture log;
    // The capture begins after the window has started, so the list compared holds what this click
    // logs and nothing earlier.
    clic(vide, Qt::LeftButton);
    EXPECT_EQ(log.lines(), QStringList{"Unknown parameter\nThe search 'Année vide' cannot be run.\n"
                                       "Criterion 1 (Year): a number is expected and none was given"});
}

// Two files whose names differ only in the case of their extension give two rows of one caption:
// renaming or deleting one takes its own file, never the other's.
TEST_P(SourcesRecherches, EachRowOfOneCaptionKeepsItsOwnFile) {
    // Both files give their search the same name, A. Only the title looked for differs, and its
    // result is what tells the rows apart: "O'Brien" finds ids_[2], "Autre" finds ids_[3].
    const auto fichier = [this](const char* nom, const char* titre) {
        QFile f(dossier_.filePath(QString::fromUtf8(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recherche><nom>A</nom>"
                           "<nombre_elements>1</nombre_elements><operateur_logique>AND</operateur_logique>"
                           "<item><champs>TitreVF</champs><type>Texte</type><operateur>Contient</operateur>"
                           "<valeur1>") +
                titre + "</valeur1><valeur2/></item></recherche>");
    };
    // The first gesture takes the row through its context menu. The second ignores the row number
    // and deletes the selected row, which is why that row is clicked just before.
    const std::pair<const char*, std::function<void(int)>> gestes[] = {
        {"renamed",
         [this](int r) {
             testsupport::QuandModale<WSmartFolder>([](WSmartFolder* w) {
                 w->EFNomRecherche()->setText(QStringLiteral("B"));
                 w->PBOK()->click();
             });
             ASSERT_TRUE(clic(r, Qt::RightButton, lsPrincipal::kModifierCetteRecherche()));
         }},
        {"deleted",
         [this](int) {
             fenetre->ConfirmerSuppression = [](const QString&, const QString&) { return true; };
             QTest::mouseClick(fenetre->PBRemoveSmartSearch(), Qt::LeftButton);
         }},
    };
    for (const auto& [nom, geste] : gestes) {
        SCOPED_TRACE(nom);
        // The first pass leaves files behind, and they would add rows to the second.
        for (const QString& f : QDir(dossier_.path()).entryList(QDir::Files))
            QFile::remove(dossier_.filePath(f));
        fichier("A.XML", "O'Brien");
        // The two names are separate files only where the file system tells letter case apart; the
        // check for two rows below depends on it.
        fichier("A.xml", "Autre");
        demarrer();
        fenetre->resize(1300, 800);
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        const auto rangees = fenetre->LBLibrarie()->findItems(QStringLiteral("A"), Qt::MatchExactly);
        ASSERT_EQ(rangees.size(), 2);
        int autre = -1;
        for (const QTableWidgetItem* rangee : rangees) {
            // The captions are equal, so each row is run to learn which file it stands for.
            clic(rangee->row(), Qt::LeftButton);
            if (films() == QList<qint64>{ids_[3]})
                autre = rangee->row();
        }
        ASSERT_GE(autre, 0);
        // The loop may have ended on the other row, so the wanted one is selected again before the
        // gesture.
        clic(autre, Qt::LeftButton);
        geste(autre);
        // QDir's name filter ignores case by default, so "*.xml" lists A.XML, A.xml and B.XML
        // alike. Once the renamed file is set aside, only the untouched A.XML may remain.
        QStringList restent = QDir(dossier_.path()).entryList({QStringLiteral("*.xml")}, QDir::Files);
        restent.removeAll(QStringLiteral("B.XML"));
        EXPECT_EQ(restent.join(u' ').toStdString(), "A.XML");
        EXPECT_TRUE(alertes_.isEmpty()) << alertes_.join(u'|').toStdString();
    }
}

TEST_P(SourcesRecherches, QuotesAndCommentMarksInAValueMatchLiterally) {
    // Each value must be taken as plain text. The second is a backslash and an apostrophe: MySQL
    // by default treats the backslash as an escape character in strings and SQLite does not, so
    // both engines have to be tried. "Ne contient pas" with an apostrophe leaves only "Autre".
    const struct {
        const char* op;
        QString valeur;
        QList<qint64> attendus;
    } cas[] = {
        {"Est égal à", QStringLiteral("x' OR 1=1 --"), {ids_[0]}},
        {"Est égal à", QStringLiteral("\\'"), {ids_[1]}},
        {"Contient", QStringLiteral("\\'"), {ids_[1]}},
        {"Commence par", QStringLiteral("O'"), {ids_[2]}},
        {"Ne contient pas", QStringLiteral("'"), {ids_[3]}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.valeur.toStdString());
        const bool ouvert = avecEditeur(
            [&c](WSmartFolder& w) {
                // Unsaved, so every pass can keep the editor's default name without leaving a file
                // that the next one would collide with.
                w.CBMemoriser()->setChecked(false);
                critere(w.CCSelection(1), "TitreVF", c.op, c.valeur);
                w.PBOK()->click();
            },
            [this] { fenetre->AjouterSmartSearch(); });
        ASSERT_TRUE(ouvert);
        EXPECT_EQ(films(), c.attendus);
    }
    EXPECT_EQ(CountRows("films"), 4); // nothing was changed by a value
}

INSTANTIATE_TEST_SUITE_P(Engines, SourcesRecherches, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

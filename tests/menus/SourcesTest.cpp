#include "DbTestUtil.h"
#include "StorageFixture.h"

#include "core/Commun.h"
#include "db/mrtDBSearch.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "mainwindow/VuesFixes.h"
#include "mainwindow/gui/Window1.h"
#include "smartfolder/DemandeRechercheAvancee.h"
#include "support/AttenteQt.h"
#include "support/ReglagesEssai.h"

#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtStatusBar.h"
#include "core/lsMenus.h"
#include "hote/TableCommandes.h"
#include "support/TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The main window on the fixture's collection, with a saved-search folder of its own.
class Sources : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        if (IsSkipped())
            return;
        a_ = AddFilm({{"TitreVF", "O'Brien Story"}, {"FilmVu", "OUI"}, {"MediaChemin", "/films/a.mkv"}});
        b_ = AddFilm({{"TitreVF", "Zed"}, {"PretEnCours", "OUI"}, {"Acteurs", "Éric Lepreter"}});
        c_ = AddFilm({{"TitreVF", "Gone"}, {"Sortie", "OUI"}});
        Reconnect();
        d_ = AddFilm({{"TitreVF", "Newest"}});
        Commun::currentDB = std::shared_ptr<mrtDatabase>(db.get(), [](mrtDatabase*) {});
        Commun::gPreferencesIncorrectes = false;
        QFile f(dossier_.filePath(QStringLiteral("Zeds.XML")));
        f.open(QIODevice::WriteOnly);
        f.write(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><recherche><nom>other</nom>"
            "<nombre_elements>1</nombre_elements><operateur_logique>AND</operateur_logique><item>"
            "<champs>TitreVF</champs><type>Texte</type><operateur>Contient</operateur><valeur1>Ze</valeur1>"
            "<valeur2></valeur2></item></recherche>");
        f.close();
        QFile(dossier_.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
        reglages_.dossierRecherches = dossier_.path();
        reglages_.dossierTemporaire = dossier_.path();
        // Every window opens as a recorder; the saved-search editor answers `resultat_`.
        for (const QString& nom : Fenetres::Toutes())
            fenetres_.Enregistrer(nom, [this, nom](HotePrincipal&, DemandeFenetre&) { ouvertes_ << nom; });
        fenetres_.Enregistrer(Fenetres::kRechercheAvancee, [this](HotePrincipal&, DemandeFenetre& demande) {
            DemandeRechercheAvancee& d = demande.Requete<DemandeRechercheAvancee>();
            d.recherche->Clear();
            d.recherche->AddCriteria(QStringLiteral("Texte"), QStringLiteral("TitreVF"),
                                     QStringLiteral("Contient"), QStringLiteral("o"), QString());
            d.recherche->SetName(QStringLiteral("Os"));
            d.resultat = resultat_;
            ouvertes_ << Fenetres::kRechercheAvancee;
        });
        Window1::Services s;
        s.OuvrirMedia = [this](const QString& type, const QString& chemin) {
            ouverts_ << type + u' ' + chemin;
        };
        s.MoveToTrash = [this](const QString&) { return corbeille_; };
        s.OuvrirUrl = [this](const QUrl& u) { ouverts_ << u.toString(); };
        s.siteAnglais = QStringLiteral("https://example.org");
        s.siteFrancais = QStringLiteral("https://exemple.fr");
        fenetre = std::make_unique<Window1>(s, reglages_, erreurs_, fenetres_);
        fenetre->InitialiseLBListe();
    }
    void TearDown() override {
        fenetre.reset();
        Commun::currentDB.reset();
        StorageTest::TearDown();
    }

    // The window opened anew on the folder with `nombre` saved searches more ("Os 00"...), each of the films
    // whose title holds an "o"; their rows follow the seven of the fixed part and come before "Zeds".
    QTableWidget* OuvrirAvecRecherches(int nombre) {
        for (int i = 0; i < nombre; ++i) {
            QFile f(dossier_.filePath(QStringLiteral("Os %1.XML").arg(i, 2, 10, QLatin1Char('0'))));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><recherche><nom>other</nom>"
                    "<nombre_elements>1</nombre_elements><operateur_logique>AND</operateur_logique><item>"
                    "<champs>TitreVF</champs><type>Texte</type><operateur>Contient</operateur>"
                    "<valeur1>o</valeur1><valeur2></valeur2></item></recherche>");
        }
        fenetre.reset();
        Window1::Services services;
        services.MoveToTrash = [](const QString&) { return 0; };
        fenetre = std::make_unique<Window1>(services, reglages_, erreurs_, fenetres_);
        fenetre->InitialiseLBListe();
        return fenetre->LBLibrarie();
    }
    // Selects a source-list row and shows its view, as the start-up and a click do.
    QStringList vue(int ligne) {
        fenetre->LBLibrarie()->selectRow(ligne);
        fenetre->LBListeMiseAJour(fenetre->RechercheLigne(ligne));
        return titres();
    }
    QStringList titres() const {
        QStringList t;
        for (int r = 0; r < fenetre->ModeleListe()->rowCount(); ++r) {
            const qint64 id = fenetre->ModeleListe()->FilmID(r);
            t << (id == a_ ? "A" : id == b_ ? "B" : id == c_ ? "C" : id == d_ ? "D" : "?");
        }
        t.sort();
        return t;
    }

    QTemporaryDir dossier_;
    ReglagesEssai reglages_;
    RapportEssai erreurs_;
    RegistreFenetres fenetres_;
    QStringList ouvertes_, ouverts_;
    int resultat_ = 1;
    int corbeille_ = 0;
    std::unique_ptr<Window1> fenetre;
    qint64 a_ = 0, b_ = 0, c_ = 0, d_ = 0;
};

} // namespace

TEST_P(Sources, FixedViewsAndSavedSearchSelectTheirFilms) {
    QTableWidget* sources = fenetre->LBLibrarie();
    ASSERT_EQ(sources->rowCount(), 8);
    EXPECT_EQ(sources->item(7, 0)->text(), QStringLiteral("Zeds"));
    EXPECT_EQ(vue(1), (QStringList{"A", "B", "D"}));
    EXPECT_EQ(vue(2), (QStringList{"B", "D"}));
    EXPECT_EQ(vue(3), (QStringList{"B"}));
    // Only the film added since the connection, whether taken-out films count or not.
    EXPECT_EQ(vue(4), (QStringList{"D"}));
    fenetre->DefinirRechercheLigne(4, RechercheVueFixe(4, true, db->lastID));
    EXPECT_EQ(vue(4), (QStringList{"D"}));
    EXPECT_EQ(vue(7), (QStringList{"B"}));
    fenetre->MaJCompteurs();
    EXPECT_EQ(sources->item(1, 1)->text(), QStringLiteral("3"));
    // A saved search is counted once the event loop turns.
    MRT_ATTENDRE_EGAL(sources->item(7, 1)->text(), QStringLiteral("1"));
    EXPECT_TRUE(fenetre->PBRemoveSmartSearch()->isEnabled());
}

// Saved searches are listed as a reader orders their names: accents with their letter, case aside.
TEST_P(Sources, SavedSearchesAreListedWithAccentsBesideTheirLetter) {
    for (const char* nom : {"Écoles", "alpha", "été"})
        ASSERT_TRUE(QFile::copy(dossier_.filePath(QStringLiteral("Zeds.XML")),
                                dossier_.filePath(QString::fromUtf8(nom) + QStringLiteral(".XML"))));
    QTableWidget* sources = OuvrirAvecRecherches(0);
    QStringList noms;
    for (int r = 7; r < sources->rowCount(); ++r)
        noms << sources->item(r, 0)->text();
    EXPECT_EQ(noms, (QStringList{"alpha", "Écoles", "été", "Zeds"}));
}

// Many saved searches: a recount gives the fixed views at once and the saved searches afterwards, one a turn
// of the event loop, so that the window answers meanwhile; each keeps its last count until then, also when a
// recount is asked again. A saved search deleted midway leaves every other row its own count, another
// operation's failure not yet told stays, and a link lost midway leaves the rows left empty.
TEST_P(Sources, SavedSearchesAreCountedWhileTheWindowAnswers) {
    constexpr int kRecherches = 30;
    QTableWidget* sources = OuvrirAvecRecherches(kRecherches);
    ASSERT_EQ(sources->rowCount(), 7 + kRecherches + 1);
    const auto comptes = [sources] {
        QStringList c;
        for (int r = 7; r < sources->rowCount(); ++r)
            c << sources->item(r, 1)->text();
        return c;
    };
    const QStringList vides(kRecherches + 1, QString());
    const QStringList videsSansUne(kRecherches, QString());
    // "O'Brien Story" holds an "o" ("Gone", taken out, is left aside); "Zed" alone holds "Ze".
    const QStringList attendus(kRecherches + 1, QStringLiteral("1"));

    fenetre->MaJCompteurs();
    EXPECT_EQ(sources->item(1, 1)->text(), QStringLiteral("3"));
    EXPECT_EQ(comptes(), vides);
    int comptesAvantLEvenement = -1;
    QTimer::singleShot(0, fenetre.get(),
                       [&] { comptesAvantLEvenement = int(kRecherches + 1 - comptes().count(QString())); });
    MRT_ATTENDRE_EGAL(comptes(), attendus);
    EXPECT_GE(comptesAvantLEvenement, 0);
    EXPECT_LT(comptesAvantLEvenement, kRecherches);

    // Asked again, the counts stay shown until each is made anew.
    AddFilm({{"TitreVF", "Zoo"}});
    fenetre->MaJCompteurs();
    EXPECT_EQ(comptes(), attendus);
    fenetre->MaJCompteurs();
    // A failure of another operation, not told yet, is still there once the counts are made.
    db->ReadID(QStringLiteral("999999"), false);
    ASSERT_TRUE(db->FilmAbsent());
    QStringList apres(kRecherches, QStringLiteral("2"));
    apres.append(QStringLiteral("1"));
    MRT_ATTENDRE_EGAL(comptes(), apres);
    EXPECT_TRUE(db->FilmAbsent());
    EXPECT_NE(db->errorCode(), 0);

    // A saved search deleted once those above it have their new count: every row left gets its own.
    AddFilm({{"TitreVF", "Zorro"}});
    fenetre->MaJCompteurs();
    bool supprimee = false;
    const QMetaObject::Connection suppression =
        QObject::connect(sources, &QTableWidget::itemChanged, [&](QTableWidgetItem* item) {
            if (supprimee || item->row() != 9 || item->column() != 1)
                return;
            supprimee = true;
            sources->selectRow(8);
            fenetre->SupprimerSmartSearch();
        });
    QStringList sansUne(kRecherches - 1, QStringLiteral("3"));
    sansUne.append(QStringLiteral("1"));
    MRT_ATTENDRE_EGAL(comptes(), sansUne);
    QObject::disconnect(suppression);
    EXPECT_TRUE(supprimee);

    // The link lost after the fixed views: the saved searches' rows are emptied, not counted.
    fenetre->MaJCompteurs();
    Commun::currentDB.reset();
    MRT_ATTENDRE_EGAL(comptes(), videsSansUne);
}

// A recount asked while the saved searches are being counted (a film saved, then another) goes on from the
// row it had reached and comes round to those it had made: each search is counted once more, the last ones
// too, however often recounts come.
TEST_P(Sources, ARecountDuringTheCountsGoesOnFromItsRow) {
    QTableWidget* sources = OuvrirAvecRecherches(6);
    ASSERT_EQ(sources->rowCount(), 14); // "Os 00" to "Os 05", "Zeds"
    fenetre->MaJCompteurs();
    MRT_ATTENDRE_EGAL(sources->item(13, 1)->text(), QStringLiteral("1"));

    // Each film added holds an "o" and "Ze": every saved search's count grows by one.
    QList<int> ordre;
    bool relance = false;
    QObject::connect(sources, &QTableWidget::itemChanged, [&](QTableWidgetItem* item) {
        if (item->column() != 1 || item->row() < 7)
            return;
        ordre << item->row();
        if (!relance && item->row() == 9) {
            relance = true;
            AddFilm({{"TitreVF", "Zeo 2"}});
            fenetre->MaJCompteurs();
        }
    });
    AddFilm({{"TitreVF", "Zeo 1"}});
    fenetre->MaJCompteurs();
    MRT_ATTENDRE_EGAL(sources->item(9, 1)->text(), QStringLiteral("3"));
    EXPECT_EQ(ordre, (QList<int>{7, 8, 9, 10, 11, 12, 13, 7, 8, 9}));
    for (int r = 7; r < 13; ++r)
        EXPECT_EQ(sources->item(r, 1)->text(), QStringLiteral("3")) << r;
    EXPECT_EQ(sources->item(13, 1)->text(), QStringLiteral("3"));
}

TEST_P(Sources, QuickSearchWithAQuoteAndPersonLinks) {
    vue(1);
    QLineEdit* champ = fenetre->EFRechercheListe();
    fenetre->show();
    QApplication::setActiveWindow(fenetre.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
    champ->setFocus();
    ASSERT_TRUE(champ->hasFocus());
    QTest::keyClicks(champ, QStringLiteral("O'Br")); // one refill per keystroke, the focus stays
    EXPECT_EQ(titres(), (QStringList{"A"}));
    EXPECT_FALSE(fenetre->CEffacerRecherche()->isHidden());
    fenetre->ChoisirChampRecherche(QStringLiteral("Acteurs"));
    EXPECT_TRUE(titres().isEmpty());
    fenetre->CEffacerRecherche_MouseDown();
    EXPECT_EQ(titres(), (QStringList{"A", "B", "D"}));
    EXPECT_TRUE(fenetre->CEffacerRecherche()->isHidden());

    // A person link of the detail page shows its films in the "Last search" row.
    EXPECT_TRUE(fenetre->HTMLViewerDetail_CancelLoad(
        QUrl(QStringLiteral("http://voir_acteur?nom=%C3%89ric%20Lepreter"))));
    EXPECT_EQ(titres(), (QStringList{"B"}));
    EXPECT_EQ(fenetre->LBLibrarie()->selectionModel()->selectedRows().first().row(), 5);
    EXPECT_EQ(fenetre->LBLibrarie()->item(5, 1)->text(), QStringLiteral("1"));

    // The edit commands act on the focused control.
    vue(1);
    fenetre->LBListe()->setFocus();
    fenetre->ItemMenu(QStringLiteral("EditSelectAll"))->trigger();
    EXPECT_EQ(fenetre->NombreSelectionnes(), 3);
    champ->setFocus();
    champ->setText(QStringLiteral("abc"));
    fenetre->ItemMenu(QStringLiteral("EditSelectAll"))->trigger();
    EXPECT_EQ(champ->selectedText(), QStringLiteral("abc"));
}

TEST_P(Sources, SavedSearchDeletionAsksWhenTheTrashRefuses) {
    int questions = 0;
    bool accord = false;
    fenetre->ConfirmerSuppression = [&](const QString&, const QString&) {
        ++questions;
        return accord;
    };
    corbeille_ = 1000;
    vue(7);
    fenetre->SupprimerSmartSearch();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(QFile::exists(dossier_.filePath(QStringLiteral("Zeds.XML"))));
    EXPECT_EQ(fenetre->LBLibrarie()->rowCount(), 8);
    accord = true;
    fenetre->SupprimerSmartSearch();
    EXPECT_FALSE(QFile::exists(dossier_.filePath(QStringLiteral("Zeds.XML"))));
    EXPECT_EQ(fenetre->LBLibrarie()->rowCount(), 7);
    EXPECT_EQ(fenetre->LBLibrarie()->selectionModel()->selectedRows().first().row(), 1);
    EXPECT_FALSE(fenetre->PBRemoveSmartSearch()->isEnabled());
}

// A saved search that profiles publish asks first, naming them, in the interface's language.
TEST_P(Sources, SavedSearchDeletionNamesThePublishingProfilesInTheInterfacesLanguage) {
    reglages_.profils[QStringLiteral("Salon")][QStringLiteral("publication/liste_defaut")] =
        QStringLiteral("Zeds");
    reglages_.profils[QStringLiteral("Bureau")][QStringLiteral("publication/liste_defaut")] =
        QStringLiteral("zeds");
    for (const auto& [langue, explication] :
         {std::pair{"en", "This search is used for publishing the following profiles: \r\rBureau, Salon"},
          std::pair{
              "fr",
              "Cette recherche est utilisée dans la publication des profils suivants : \r\rBureau, Salon"}}) {
        SCOPED_TRACE(langue);
        testsupport::ForcedLanguage force(QString::fromLatin1(langue));
        QStringList explications;
        fenetre->ConfirmerSuppression = [&](const QString&, const QString& e) {
            explications << e;
            return false;
        };
        vue(7);
        fenetre->SupprimerSmartSearch();
        EXPECT_EQ(explications, QStringList{QString::fromUtf8(explication)});
        EXPECT_TRUE(QFile::exists(dossier_.filePath(QStringLiteral("Zeds.XML"))));
    }
}

// From the keyboard alone: on a saved search of the source list, the Menu key and Shift+F10 open its menu
// under its row, whose entries rename it (the editor opens) and remove it.
TEST_P(Sources, TheMenuKeysOpenASavedSearchsMenuUnderItsRow) {
    fenetre->resize(1300, 800);
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
    fenetre->ConfirmerSuppression = [](const QString&, const QString&) { return true; };
    corbeille_ = 1000; // the file is deleted once the user agrees
    QTableWidget* sources = fenetre->LBLibrarie();
    struct Cas {
        const char* nom;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        int bas; // Down presses to the entry chosen: 2 edits the search, 3 removes it
    };
    // The Menu key last, whose release leaves no modifier held for the next tests.
    const Cas cas[] = {{"Shift+F10, edit", Qt::Key_F10, Qt::ShiftModifier, 2},
                       {"Menu, remove", Qt::Key_Menu, {}, 3}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        vue(7);
        sources->setFocus(Qt::TabFocusReason);
        ouvertes_.clear();
        int menus = 0;
        QRect place, cellule;
        QStringList actives;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            ++menus;
            place = menu->geometry();
            const QRect r = sources->visualItemRect(sources->item(7, 0));
            cellule = QRect(sources->viewport()->mapToGlobal(r.topLeft()), r.size());
            for (QAction* a : menu->actions())
                if (a->isEnabled())
                    actives << a->data().toString();
            for (int i = 0; i < c.bas; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(sources, c.touche, c.modificateurs);
        QTest::qWait(50);
        EXPECT_EQ(menus, 1);
        EXPECT_EQ(place.topLeft(), cellule.bottomLeft());
        EXPECT_EQ(actives, (QStringList{"Nouvelle Recherche", "Modifier Recherche", "Supprimer Recherche"}));
        if (c.bas == 2) {
            EXPECT_EQ(ouvertes_, QStringList{Fenetres::kRechercheAvancee});
        } else {
            EXPECT_EQ(sources->rowCount(), 7);
            EXPECT_FALSE(QFile::exists(dossier_.filePath(QStringLiteral("Zeds.XML"))));
        }
    }
}

TEST_P(Sources, MenuEnablingFollowsSelectionFlagAndLinks) {
    vue(1);
    struct Cas {
        int selection; // 0, 1 (film A: media link, no trailer) or 2
        bool flag;
    };
    const char* selon[] = {"FilmsInternet", "FilmsJaquette", "FilmsSortir"};
    const char* profil[] = {"FilmsAjouter",    "FilmsEmprunts",   "FilmsStatistiques",
                            "FichierExporter", "FichierImporter", "FichierPublier",
                            "FichierImprimer", "FilmsRechercher", "FilmsRenommerEmprunteur"};
    const char* toujours[] = {"FileQuit",
                              "FilePreferences",
                              "FichierSauvegarder",
                              "FichierMigrerLesBases",
                              "FilmsMAJLiens",
                              "AideAideenligne",
                              "AideFAQ",
                              "AideVerifierMisesAJour",
                              "AideFaireUnDon",
                              "AppleAbout"};
    const int ligneA = fenetre->ModeleListe()->RowOfFilm(a_);
    const int ligneB = fenetre->ModeleListe()->RowOfFilm(b_);
    for (const Cas& cas :
         {Cas{0, false}, Cas{1, false}, Cas{2, false}, Cas{0, true}, Cas{1, true}, Cas{2, true}}) {
        QTableView* liste = fenetre->LBListe();
        liste->clearSelection();
        if (cas.selection >= 1)
            liste->selectionModel()->select(fenetre->ModeleListe()->index(ligneA, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (cas.selection == 2)
            liste->selectionModel()->select(fenetre->ModeleListe()->index(ligneB, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Commun::gPreferencesIncorrectes = cas.flag;
        fenetre->Event_EnableMenuItems();
        const auto actif = [this](const char* nom) {
            return fenetre->ItemMenu(QString::fromLatin1(nom))->isEnabled();
        };
        const std::string quoi = "selection " + std::to_string(cas.selection) + (cas.flag ? " flag" : "");
        for (const char* n : selon)
            EXPECT_EQ(actif(n), cas.selection > 0) << n << " " << quoi;
        for (const char* n : profil)
            EXPECT_EQ(actif(n), !cas.flag) << n << " " << quoi;
        for (const char* n : toujours)
            EXPECT_TRUE(actif(n)) << n << " " << quoi;
        EXPECT_EQ(actif("FilmsVoirlefilm"), cas.selection == 1) << quoi;
        EXPECT_FALSE(actif("FilmsVoirlabandeannonce")) << quoi;
        EXPECT_EQ(fenetre->bMedia, cas.selection == 1);
    }
    Commun::gPreferencesIncorrectes = false;
    EXPECT_EQ(fenetre->findChildren<QAction*>().size() > 0, true);
}

TEST_P(Sources, NewAndModifiedSearchesGoToTheLastSearchRowOrANewRow) {
    int& resultat = resultat_;
    vue(1);
    fenetre->AjouterSmartSearch(); // built, not saved
    EXPECT_EQ(fenetre->LBLibrarie()->rowCount(), 8);
    EXPECT_EQ(fenetre->LBLibrarie()->selectionModel()->selectedRows().first().row(), 5);
    EXPECT_EQ(titres(), QStringList{"A"}); // "Gone" has an "o" too, but is taken out
    EXPECT_EQ(fenetre->LBLibrarie()->item(5, 1)->text(), QStringLiteral("1"));
    resultat = 2;
    fenetre->AjouterSmartSearch(); // built and saved: a new row at the end, the same search in both rows
    ASSERT_EQ(fenetre->LBLibrarie()->rowCount(), 9);
    EXPECT_EQ(fenetre->LBLibrarie()->item(8, 0)->text(), QStringLiteral("Os"));
    EXPECT_EQ(fenetre->LBLibrarie()->selectionModel()->selectedRows().first().row(), 8);
    EXPECT_EQ(fenetre->RechercheLigne(8), fenetre->RechercheLigne(5));
    vue(7);
    resultat = 0;
    fenetre->LBLibrarie_ContextualMenuAction(QStringLiteral("modifier recherche"));
    EXPECT_EQ(fenetre->LBLibrarie()->item(7, 0)->text(), QStringLiteral("Zeds"));
    EXPECT_EQ(titres(), QStringList{"B"});
    resultat = 2;
    fenetre->LBLibrarie_ContextualMenuAction(QStringLiteral("Modifier Recherche"));
    EXPECT_EQ(fenetre->LBLibrarie()->item(7, 0)->text(), QStringLiteral("Os"));
    EXPECT_EQ(fenetre->LBLibrarie()->selectionModel()->selectedRows().first().row(), 7);
    EXPECT_EQ(titres(), QStringList{"A"});
}

TEST_P(Sources, PageActionsActOnTheSelectedFilmAndNeverCrashWithoutOne) {
    vue(1);
    // Nothing selected: every film action does nothing.
    for (const char* mot :
         {"affiche", "restituer", "preter", "voir_ba", "voir_media", "marquervu", "marquernonvu"})
        EXPECT_TRUE(
            fenetre->HTMLViewerDetail_CancelLoad(QUrl(QStringLiteral("http://") + QLatin1String(mot))));
    EXPECT_EQ(CountRows("films", mysql() ? "`FilmVu` = 'OUI'" : "\"FilmVu\" = 'OUI'"), 1);

    const QStringList& ouverts = ouverts_;
    fenetre->LBListe()->selectRow(fenetre->ModeleListe()->RowOfFilm(b_));
    EXPECT_TRUE(fenetre->HTMLViewerDetail_CancelLoad(QUrl(QStringLiteral("http://RESTITUER"))));
    EXPECT_TRUE(fenetre->HTMLViewerDetail_CancelLoad(QUrl(QStringLiteral("http://marquervu"))));
    const auto film = db->ReadID(QString::number(b_), false);
    EXPECT_EQ(film->GetValue(QStringLiteral("PretEnCours")).toString(), QStringLiteral("NON"));
    EXPECT_EQ(film->GetValue(QStringLiteral("FilmVu")).toString(), QStringLiteral("OUI"));
    // The film stays selected and its page is built again.
    EXPECT_EQ(fenetre->PremierFilmSelectionne(), b_);

    fenetre->LBListe()->selectRow(fenetre->ModeleListe()->RowOfFilm(a_));
    EXPECT_TRUE(fenetre->bMedia);
    fenetre->_FilmsVoirlefilm_Action();
    EXPECT_EQ(ouverts, QStringList{QStringLiteral(" /films/a.mkv")});

    // A profile that cannot be used leaves an empty list and the film commands off.
    Commun::gPreferencesIncorrectes = true;
    fenetre->ActiverCommandes(false);
    EXPECT_EQ(fenetre->ModeleListe()->rowCount(), 0);
    EXPECT_FALSE(fenetre->ItemMenu(QStringLiteral("FilmsInternet"))->isEnabled());
    EXPECT_FALSE(fenetre->ItemMenu(QStringLiteral("FilmsVoirlefilm"))->isEnabled());
    EXPECT_FALSE(fenetre->bMedia);
    Commun::gPreferencesIncorrectes = false;
}

TEST_P(Sources, EveryCommandWorksOrIsDisabled) {
    vue(1);
    // Film A: a media link, no trailer link.
    fenetre->LBListe()->selectRow(fenetre->ModeleListe()->RowOfFilm(a_));
    TableCommandes& table = *fenetre->Commandes();
    QStringList actives;
    for (const QString& nom : table.Noms()) {
        fenetre->Event_EnableMenuItems();
        QAction* a = table.Action(nom);
        if (!a->isEnabled())
            continue;
        actives << nom;
        if (nom == QStringLiteral("FileQuit"))
            continue; // it closes the window: below
        const qsizetype avant = ouvertes_.size() + ouverts_.size();
        a->trigger();
        EXPECT_GT(ouvertes_.size() + ouverts_.size(), avant) << nom.toStdString() << " did nothing";
        fenetre->LBListe()->selectRow(fenetre->ModeleListe()->RowOfFilm(a_));
    }
    // Disabled here: the trailer (film A has none), the editor's tab items (no editor open) and the
    // deletion of a saved search (a fixed view is selected).
    QStringList inactives;
    for (const QString& nom : table.Noms()) {
        if (!actives.contains(nom))
            inactives << nom;
    }
    EXPECT_EQ(inactives, (QStringList{"FilmsVoirlabandeannonce", "ModeEditionFilm", "ModeEditionAffiche",
                                      "ModeEditionInformationSupport", "ModeEditionEntreeSortie",
                                      "SupprimerRecherche"}));

    // The toolbar's buttons and the list's context menu run the same actions.
    ouvertes_.clear();
    fenetre->mrtButtonJaquette()->Action();
    fenetre->ExecuterCommandeListe(QStringLiteral("Exporter"), QString());
    EXPECT_EQ(ouvertes_, (QStringList{Fenetres::kJaquette, Fenetres::kExporterSelection}));

    // Without any window, each command that needs one is disabled, with its button; the others work.
    ReglagesEssai reglages;
    RapportEssai erreurs;
    RegistreFenetres aucune;
    Window1::Services s;
    s.OuvrirUrl = [this](const QUrl& u) { ouverts_ << u.toString(); };
    s.OuvrirMedia = [this](const QString& type, const QString& chemin) { ouverts_ << type + u' ' + chemin; };
    Window1 nue(s, reglages, erreurs, aucune);
    nue.InitialiseLBListe();
    nue.LBLibrarie()->selectRow(1);
    nue.LBListeMiseAJour(nue.RechercheLigne(1));
    nue.LBListe()->selectRow(nue.ModeleListe()->RowOfFilm(a_));
    nue.Event_EnableMenuItems();
    QStringList sansFenetre;
    for (const QString& nom : nue.Commandes()->Noms()) {
        if (nue.Commandes()->Action(nom)->isEnabled())
            sansFenetre << nom;
    }
    EXPECT_EQ(sansFenetre, (QStringList{"AideAideenligne", "AideFAQ", "AideFaireUnDon", "FileQuit",
                                        "FilmsVoirlefilm", "Don"}));
    // The toolbar's buttons stay enabled; a click with no window to open does nothing.
    const QStringList avant = ouverts_;
    for (mrtButton* b : {nue.mrtButtonAjouter(), nue.mrtButtonEditer(), nue.mrtButtonInternet(),
                         nue.mrtButtonStats(), nue.mrtButton1Mobile()}) {
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    EXPECT_EQ(ouverts_, avant);
    EXPECT_FALSE(nue.PBAddSmartSearch()->isEnabled());

    // Quit closes the window.
    fenetre->show();
    table.Action(QStringLiteral("FileQuit"))->trigger();
    EXPECT_FALSE(fenetre->isVisible());
}

// Each toolbar button and top-band picture, clicked as a user clicks it: it opens its window and leaves
// the status bar's left message, unless it is one of the exchange buttons, which empty it; the loans button
// leaves the counters (the edit button re-reads the selection, which counts it again). While their guard
// fails a click does nothing; those that need a usable profile show it, disabled, while there is none, and
// those that follow the selection stay enabled.
TEST_P(Sources, ToolbarButtonsActOnlyWhenTheirGuardHoldsAndShowWhenTheProfileIsUnusable) {
    vue(1);
    struct Cas {
        QWidget* bouton;
        bool selonSelection; // guarded by the selection (otherwise by the profile)
        QString ouvre;       // the window it opens, or the address
        bool efface;         // it empties the left message
    };
    Window1& f = *fenetre;
    const Cas cas[] = {
        {f.mrtButtonAjouter(), false, Fenetres::kEditeurFilm, false},
        {f.mrtButtonSupprimer(), true, Fenetres::kSortieFilms, false},
        {f.mrtButtonEditer(), true, Fenetres::kEditeurFilm, false},
        {f.mrtButtonInternet(), true, Fenetres::kRechercheInternet, false},
        {f.mrtButtonJaquette(), true, Fenetres::kJaquette, false},
        {f.mrtButtonImprimer(), false, Fenetres::kImprimer, false},
        {f.mrtButtonStats(), false, Fenetres::kStatistiques, false},
        {f.mrtButtonEmprunts(), false, Fenetres::kEmprunts, false},
        {f.mrtButtonImporter(), false, Fenetres::kImporter, true},
        {f.mrtButtonExporter(), false, Fenetres::kExporter, true},
        {f.mrtButton1Mobile(), false, Fenetres::kMobile, true},
        {f.mrtButton1Publier(), false, Fenetres::kPublier, true},
        {f.CPreferences(), false, Fenetres::kPreferences, false},
        {f.CPaypal(), false, QStringLiteral("https://example.org/donation.php"), false},
    };
    const QString message = QStringLiteral("2 movie data(s) copied to P");
    const QString compteurs = QStringLiteral("counters");
    struct Etat {
        bool selection;
        bool flag;
    };
    for (const Etat etat : {Etat{true, false}, Etat{false, false}, Etat{true, true}}) {
        for (const Cas& c : cas) {
            const std::string quoi = c.bouton->objectName().toStdString() +
                                     (etat.selection ? " with a selection" : " without a selection") +
                                     (etat.flag ? ", unusable profile" : "");
            f.LBListe()->clearSelection();
            if (etat.selection)
                f.LBListe()->selectRow(f.ModeleListe()->RowOfFilm(a_));
            Commun::gPreferencesIncorrectes = etat.flag;
            f.Event_EnableMenuItems();
            f.StatusBar()->setLeftMessage(message);
            f.StatusBar()->setCenterMessage(compteurs);
            ouvertes_.clear();
            ouverts_.clear();
            const bool sansProfil =
                !c.selonSelection && etat.flag && c.bouton != f.CPreferences() && c.bouton != f.CPaypal();
            EXPECT_EQ(c.bouton->isEnabled(), !sansProfil) << quoi;
            QTest::mouseClick(c.bouton, Qt::LeftButton, {}, QPoint(5, 5));
            const bool agit = c.selonSelection ? etat.selection : !sansProfil;
            const QStringList ouvert = ouvertes_ + ouverts_;
            EXPECT_EQ(ouvert, agit ? QStringList{c.ouvre} : QStringList{}) << quoi;
            EXPECT_EQ(f.StatusBar()->leftMessage().toStdString(),
                      (agit && c.efface ? QString() : message).toStdString())
                << quoi;
            if (c.bouton == f.mrtButtonEmprunts()) {
                EXPECT_EQ(f.StatusBar()->centerMessage().toStdString(), compteurs.toStdString()) << quoi;
            }
        }
    }
    Commun::gPreferencesIncorrectes = false;

    // The menu's loans command empties the message and writes the counters again.
    f.StatusBar()->setLeftMessage(message);
    f.StatusBar()->setCenterMessage(compteurs);
    f.Event_EnableMenuItems();
    f.ItemMenu(QStringLiteral("FilmsEmprunts"))->trigger();
    EXPECT_TRUE(f.StatusBar()->leftMessage().isEmpty());
    EXPECT_NE(f.StatusBar()->centerMessage(), compteurs);

    // The donation picture opens the French site's own page under any other language.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    ouverts_.clear();
    QTest::mouseClick(f.CPaypal(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(ouverts_, QStringList{QStringLiteral("https://exemple.fr/don.php")});
}

// Every toolbar button's command is reachable from the keyboard by a shortcut its tooltip shows: pressed in
// the main window, it opens what a click on the button opens. No two commands share a shortcut.
TEST_P(Sources, ChaqueBoutonDeLaBarreAUnRaccourciQueSaBulleMontre) {
    vue(1);
    Window1& f = *fenetre;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.LBListe()->setFocus(Qt::TabFocusReason);
    f.LBListe()->selectRow(f.ModeleListe()->RowOfFilm(a_));
    f.Event_EnableMenuItems();
    const std::pair<mrtButton*, QString (*)(const QString&)> boutons[] = {
        {f.mrtButtonAjouter(), &lsMenus::kMenuAjouter},    {f.mrtButtonSupprimer(), &lsMenus::kMenuSortir},
        {f.mrtButtonEditer(), &lsMenus::kMenuEdition},     {f.mrtButtonInternet(), &lsMenus::kMenuInternet},
        {f.mrtButtonJaquette(), &lsMenus::kMenuJaquette},  {f.mrtButtonImprimer(), &lsMenus::kMenuImpression},
        {f.mrtButtonStats(), &lsMenus::kMenuStatistiques}, {f.mrtButtonEmprunts(), &lsMenus::kMenuEmprunts},
        {f.mrtButtonImporter(), &lsMenus::kMenuImporter},  {f.mrtButtonExporter(), &lsMenus::kMenuExporter},
        {f.mrtButton1Mobile(), &lsMenus::kMenuMobile},     {f.mrtButton1Publier(), &lsMenus::kMenuPublier},
    };
    const QRegularExpression forme(QStringLiteral("^(.+) \\((.+)\\)$"));
    for (const auto& [bouton, libelle] : boutons) {
        const std::string quoi = bouton->objectName().toStdString();
        const QRegularExpressionMatch m = forme.match(bouton->toolTip());
        ASSERT_TRUE(m.hasMatch()) << quoi << ": no shortcut in '" << bouton->toolTip().toStdString() << "'";
        EXPECT_EQ(m.captured(1), libelle(QString())) << quoi;
        // A screen reader reads the command's name.
        EXPECT_EQ(bouton->accessibleName(), libelle(QString())) << quoi;
        const QKeySequence raccourci = QKeySequence::fromString(m.captured(2), QKeySequence::NativeText);
        ASSERT_EQ(raccourci.count(), 1) << quoi;
        ouvertes_.clear();
        QTest::mouseClick(bouton, Qt::LeftButton, {}, QPoint(5, 5));
        const QStringList parClic = ouvertes_;
        ASSERT_EQ(parClic.size(), 1) << quoi;
        ouvertes_.clear();
        QTest::keyClick(QApplication::focusWidget(), raccourci[0].key(), raccourci[0].keyboardModifiers());
        EXPECT_EQ(ouvertes_, parClic) << quoi << " by " << raccourci.toString().toStdString();
    }
    // The shortcuts of the menus and of the window's own commands, each once.
    QHash<QKeySequence, QString> pris;
    const std::function<void(const QList<QAction*>&)> parcourir = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->menu())
                parcourir(a->menu()->actions());
            if (a->shortcut().isEmpty())
                continue;
            EXPECT_FALSE(pris.contains(a->shortcut()) && pris.value(a->shortcut()) != a->objectName())
                << a->shortcut().toString().toStdString() << ": " << a->objectName().toStdString() << " and "
                << pris.value(a->shortcut()).toStdString();
            pris.insert(a->shortcut(), a->objectName());
        }
    };
    parcourir(f.menuBar()->actions());
    parcourir(f.actions());
}

INSTANTIATE_TEST_SUITE_P(Engines, Sources, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

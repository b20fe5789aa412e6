#include "FenetreEssai.h"

#include "controls/Mnemoniques.h"
#include "controls/gui/mrtTextArea.h"
#include "core/Apparence.h"
#include "core/CommunImages.h"
#include "core/TexteCourt.h"
#include "core/TexteMenu.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/lsRechercheInternet.h"
#include "internet/DemandeRechercheInternet.h"
#include "internet/gui/ProgrammeRecherche.h"
#include "prefs/CredentialStore.h"
#include "scripts/SourcesRecherche.h"
#include "scripts/gui/MenuSources.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/MenuEssai.h"
#include "support/PoliceAppliquee.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <algorithm>

TEST_P(RechercheFenetreTest, FromTheListOnThreeFilmsShowsTheFirstWithTheCounterAndTheSeventeenRows) {
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Le Voyage (Edition Collector)")},
                               {QStringLiteral("Annee"), QStringLiteral("1999")},
                               {QStringLiteral("Duree"), 0}}),
                      AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Second")}}),
                      AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Third")}})};
    int hauteur = 0;
    ouvrir([&](WRechercheInternet& f) {
        hauteur = f.height();
        EXPECT_EQ(f.STCompteur()->text(), u"1/3");
        EXPECT_TRUE(f.STCompteur()->isVisible());
        EXPECT_TRUE(f.PBFilmSuivant()->isVisible());
        EXPECT_FALSE(f.PBFilmPrecedent()->isEnabled());
        EXPECT_EQ(colonne(f.LBDetail(), 1),
                  QStringList({"Poster", "Title", "Original title", "Edition", "Countries", "Genre", "Year",
                               "Runtime", "Actors", "Directors", "Synopsis", "Languages", "Subtitles",
                               "Audio", "Trailer", "Comments", "Features"}));
        const QStringList actuels = colonne(f.LBDetail(), 3);
        EXPECT_EQ(actuels[1], u"Le Voyage (Edition Collector)");
        EXPECT_EQ(actuels[6], u"1999");
        // Ticked: what the film lacks (its poster, the runtime 0 and every empty text).
        const QList<int> c = cochees(f.LBDetail());
        EXPECT_TRUE(c.contains(0) && c.contains(7) && c.contains(2));
        EXPECT_FALSE(c.contains(1) || c.contains(6));
        EXPECT_EQ(f.EFUrl()->text(), u"Le Voyage");
        EXPECT_EQ(f.PMSite()->text(), u"DVDfr [FR]");
        EXPECT_EQ(f.PPOptions()->currentIndex(), 1);
    });
    EXPECT_EQ(hote.miseAJour, 1) << "the selected rows are read again once the window has closed";
    EXPECT_EQ(Commun::gPositionFenetreInternet_width, 950);
    EXPECT_EQ(Commun::gPositionFenetreInternet_height, hauteur);
}

TEST_P(RechercheFenetreTest, FromTheListOnOneFilmShowsNoCounter) {
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Seul")}})};
    ouvrir([](WRechercheInternet& f) {
        EXPECT_FALSE(f.STCompteur()->isVisible());
        EXPECT_FALSE(f.PBFilmSuivant()->isVisible());
        EXPECT_EQ(f.EFUrl()->text(), u"Seul");
    });
}

// A film's title too long for its line ends with an ellipsis there and shows whole in the line's tooltip; a
// short one has none.
TEST_P(RechercheFenetreTest, ALongTitleEndsWithAnEllipsisAndShowsWholeInItsTooltip) {
    const QString longTitre = QStringLiteral("Anticonstitutionnellement Électroencéphalographie Crépuscule "
                                             "Interminables Mésaventures des Inséparables");
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), longTitre}}),
                      AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Court")}})};
    ouvrir([&](WRechercheInternet& f) {
        QLabel* titre = f.STTitre();
        ASSERT_TRUE(testsupport::MontrerActive(f));
        ASSERT_EQ(titre->text(), longTitre);
        MRT_ATTENDRE_EGAL(titre->toolTip(), longTitre);
        QTest::mouseClick(f.PBFilmSuivant(), Qt::LeftButton);
        MRT_ATTENDRE_EGAL(titre->text(), QStringLiteral("Court"));
        MRT_ATTENDRE_EGAL(titre->toolTip(), QString());
    });
}

// The empty titles list shows the line under each of its rows, as a list of titles does under its titles.
TEST_P(RechercheFenetreTest, TheEmptyTitlesListShowsTheLinesOfItsRows) {
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Seul")}})};
    ouvrir([](WRechercheInternet& f) {
        QTableWidget* t = f.LBTitres();
        ASSERT_EQ(t->rowCount(), 0);
        const int hauteur = t->verticalHeader()->defaultSectionSize();
        ASSERT_GT(t->viewport()->height(), 2 * hauteur);
        const QImage image = t->viewport()->grab().toImage();
        const QRgb ligne = Apparence::ModeSombre() ? qRgb(51, 51, 51) : qRgb(238, 238, 238);
        const int x = image.width() / 2;
        for (int rang = 0; (rang + 1) * hauteur <= image.height(); ++rang) {
            SCOPED_TRACE(rang);
            EXPECT_EQ(image.pixel(x, (rang + 1) * hauteur - 1), ligne);
            EXPECT_NE(image.pixel(x, rang * hauteur + hauteur / 2), ligne);
        }
    });
}

// Letters typed in the comparison find a field by its name, which the arrows then keep; Space on that cell
// ticks or unticks the field as a click on its tick does, and the search's row follows.
TEST_P(RechercheFenetreTest, LettersFindAFieldByItsNameAndSpaceTicksItFromItsRow) {
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Seul")}})};
    ouvrir([](WRechercheInternet& f) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTableWidget* l = f.LBDetail();
        l->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(l->hasFocus());
        QTest::keyClick(l, Qt::Key_Down);
        QTest::keyClicks(l, QStringLiteral("ye"));
        ASSERT_EQ(l->item(6, 1)->text(), u"Year");
        ASSERT_EQ(l->currentIndex(), l->model()->index(6, 1));
        QTest::keyClick(l, Qt::Key_Down);
        QTest::keyClick(l, Qt::Key_Up);
        EXPECT_EQ(l->currentIndex(), l->model()->index(6, 1));
        for (const bool avant : {f.Flux().Lignes().Lignes()[6].coche, !f.Flux().Lignes().Lignes()[6].coche}) {
            QTest::keyClick(l, Qt::Key_Space);
            EXPECT_EQ(l->item(6, 0)->checkState(), avant ? Qt::Unchecked : Qt::Checked);
            EXPECT_EQ(f.Flux().Lignes().Lignes()[6].coche, !avant);
        }
    });
}

// The comparison's columns and both lists' rows keep their design sizes at a font changed while the window
// shows.
TEST_P(RechercheFenetreTest, TheListsColumnsAndRowsFollowAFontChangedWhileItShows) {
    testsupport::PoliceAppliquee police(13);
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Seul")}})};
    ouvrir([&](WRechercheInternet& f) {
        QTableWidget* detail = f.LBDetail();
        EXPECT_EQ(detail->columnWidth(2), AEchelle(250));
        police.Changer(16);
        MRT_ATTENDRE_EGAL(detail->columnWidth(2), AEchelle(250));
        EXPECT_EQ(detail->columnWidth(0), 80);
        EXPECT_EQ(detail->columnWidth(1), 192);
        EXPECT_EQ(detail->verticalHeader()->defaultSectionSize(), 32);
        EXPECT_EQ(f.LBTitres()->verticalHeader()->defaultSectionSize(), 32);
    });
}

TEST_P(RechercheFenetreTest, FromTheEditorShowsTheEditorsValuesAndTicks) {
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Stocke")}});
    const struct {
        const char* action;
        const char* duree;
        bool affiche;
        QList<int> cochesAttendues; // among Title (1), Runtime (7) and Poster (0)
        bool demarre;
    } cas[] = {
        {"Modifier", "0", true, {7}, false},
        {"Modifier", "00", false, {0}, false},
        {"Ajouter", "95", true, {1}, true},
    };
    for (const auto& c : cas) {
        WEdition editeur;
        ASSERT_TRUE(editeur.PreparerFiche(QString::fromUtf8(c.action), QString::number(id)));
        editeur.EFTitreVF()->setText(QStringLiteral("Le Titre Tape"));
        editeur.EFDuree()->setText(QString::fromUtf8(c.duree));
        editeur.image = c.affiche ? TestPicture(30, 40, Qt::blue) : QImage();
        Commun::gModeAffichage = QStringLiteral("Edition");
        demande = editeur.DemandeRecherche();
        serveur.requetes.clear();
        ouvrir([&](WRechercheInternet& f) {
            EXPECT_FALSE(f.STCompteur()->isVisible());
            const QStringList actuels = colonne(f.LBDetail(), 3);
            EXPECT_EQ(actuels[1], u"Le Titre Tape") << c.action;
            EXPECT_EQ(actuels[7], QString::fromUtf8(c.duree) + QStringLiteral(" mn"));
            // The poster row: "WxH - size"; its label: the dimensions over the data size.
            const QString taille = Commun::CalculTailleImage(editeur.image);
            EXPECT_EQ(actuels[0], taille);
            EXPECT_EQ(actuels[0].startsWith(u"30x40 - "), c.affiche);
            EXPECT_EQ(f.STTailleImageActuelle()->text(),
                      QString(taille).replace(QStringLiteral(" - "), QStringLiteral("\n")));
            const QList<int> coches = cochees(f.LBDetail());
            for (int ligne : {0, 1, 7})
                EXPECT_EQ(coches.contains(ligne), c.cochesAttendues.contains(ligne))
                    << c.action << " row " << ligne;
            EXPECT_EQ(f.EFUrl()->text(), u"Le Titre Tape");
            EXPECT_EQ(f.Flux().Etat().enCours || !serveur.requetes.isEmpty(), c.demarre) << c.action;
        });
        EXPECT_EQ(hote.miseAJour, 0) << "from the editor nothing in the list is read again";
    }
}

// The editor's values come in its request: the search needs no editor window to read them from.
TEST_P(RechercheFenetreTest, FromAnEditorRequestWithoutAnyEditorWindow) {
    for (QWidget* w : QApplication::topLevelWidgets())
        ASSERT_EQ(qobject_cast<WEdition*>(w), nullptr);
    DemandeRechercheInternet& r = demande.Requete<DemandeRechercheInternet>();
    r.valeurs.textes = QStringList(ChampsRecherche::Noms().size(), QString());
    r.valeurs.textes[1] = QStringLiteral("Titre Demande");
    r.valeurs.ajout = true;
    ouvrir([&](WRechercheInternet& f) {
        EXPECT_FALSE(f.STCompteur()->isVisible());
        EXPECT_EQ(colonne(f.LBDetail(), 3).value(1), u"Titre Demande");
        EXPECT_EQ(f.EFUrl()->text(), u"Titre Demande");
    });
    EXPECT_EQ(hote.miseAJour, 0) << "from the editor nothing in the list is read again";
}

TEST_P(RechercheFenetreTest, SourceThatNeverAnswersKeepsTheWindowResponsiveAndStopMakesItIdle) {
    reglages.Profil(QStringLiteral("preferences_generales/recherche_internet_auto"), true);
    serveur.repondre = [](const RequeteRecue&) { return ReponseEssai{200, {}, true}; };
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}})};
    ouvrir([&](WRechercheInternet& f) {
        MRT_ATTENDRE_EGAL_DELAI(serveur.requetes.size(), 1, 5000);
        EXPECT_EQ(serveur.requetes.first().cible, "/api/search.php?title=Alien");
        EXPECT_TRUE(f.PBStop()->isVisible());
        EXPECT_FALSE(f.PBGo()->isEnabled());
        // The event loop goes on: a timer fires while the request waits.
        bool tic = false;
        QTimer::singleShot(20, [&] { tic = true; });
        MRT_ATTENDRE_VRAI_DELAI(tic, 1000);
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(f.PBStop(), Qt::LeftButton);
        MRT_ATTENDRE_VRAI_DELAI(f.PBGo()->isEnabled(), 1000);
        EXPECT_LT(t.elapsed(), 1000);
        EXPECT_FALSE(f.PBStop()->isEnabled());
        EXPECT_TRUE(f.EFUrl()->isEnabled());
        EXPECT_EQ(f.STEtat()->text(), u"Search canceled by user.");
        MRT_ATTENDRE_EGAL_DELAI(serveur.ouvertes, 0, 3000);
        // Typing works again; a new search is under way when the window closes.
        f.EFUrl()->setFocus();
        f.EFUrl()->clear();
        QTest::keyClicks(f.EFUrl(), QStringLiteral("Aliens"));
        EXPECT_EQ(f.Flux().Etat().motsCles, u"Aliens");
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        MRT_ATTENDRE_EGAL_DELAI(serveur.requetes.size(), 2, 5000);
        EXPECT_EQ(serveur.ouvertes, 1);
        QTest::mouseClick(f.PBCancelDebug(), Qt::LeftButton);
    });
    MRT_ATTENDRE_EGAL_DELAI(serveur.ouvertes, 0, 3000);
    EXPECT_EQ(lectures->listes, 0);
}

TEST_P(RechercheFenetreTest, ChoosingATitleShowsItsDetailAndTheKeywordFieldGoesBackToTheSearch) {
    serveur.repondre = [](const RequeteRecue& r) {
        if (r.cible.startsWith("/api/search.php"))
            return ReponseEssai{200, "11|Alien\n12|Aliens"};
        return ReponseEssai{200, "TitreVF=Aliens\nAnnee=1986"};
    };
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Aliens")}})};
    ouvrir([&](WRechercheInternet& f) {
        ASSERT_NO_FATAL_FAILURE(choisirUnTitre(f, 2, 1));
        MRT_ATTENDRE_EGAL_DELAI(f.STEtat()->text(), QStringLiteral("End of analysis."), 5000);
        EXPECT_EQ(serveur.requetes.last().cible, "/api/dvd.php?id=12");
        EXPECT_EQ(f.LBDetail()->item(6, 2)->text(), u"1986");
        EXPECT_TRUE(f.PBOK()->isDefault());
        EXPECT_FALSE(f.PBGo()->isDefault());
        f.EFUrl()->setFocus();
        MRT_ATTENDRE_VRAI_DELAI(f.PBGo()->isDefault(), 1000);
        EXPECT_EQ(f.LBTitres()->rowCount(), 0);
        EXPECT_TRUE(f.LBDetail()->item(6, 2)->text().isEmpty());
        EXPECT_TRUE(f.STEtat()->text().isEmpty());
        EXPECT_EQ(f.LBDetail()->item(1, 3)->text(), u"Aliens") << "the current values stay";
    });
}

// The window opens with the focus in the keyword field, the suggested keywords selected: typing replaces them
// and Return searches for what was typed. A search that starts by itself takes the focus to the comparison,
// as Search does.
TEST_P(RechercheFenetreTest, ItOpensOnTheKeywordFieldWithTheSuggestionSelected) {
    serveur.repondre = [](const RequeteRecue&) { return ReponseEssai{200, "11|Alien"}; };
    for (const bool automatique : {false, true}) {
        SCOPED_TRACE(automatique);
        reglages.Profil(QStringLiteral("preferences_generales/recherche_internet_auto"), automatique);
        serveur.requetes.clear();
        hote.selection = {
            AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Le Voyage (Edition Collector)")}})};
        ouvrir([&](WRechercheInternet& f) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            if (automatique) {
                EXPECT_EQ(QApplication::focusWidget(), f.LBDetail())
                    << testsupport::NomControle(QApplication::focusWidget()).toStdString();
                MRT_ATTENDRE_VRAI(f.LBTitres()->rowCount() == 1 && !f.Flux().Etat().enCours);
                return;
            }
            EXPECT_EQ(QApplication::focusWidget(), f.EFUrl())
                << testsupport::NomControle(QApplication::focusWidget()).toStdString();
            EXPECT_EQ(f.EFUrl()->selectedText(), u"Le Voyage");
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Alien"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            MRT_ATTENDRE_VRAI(!serveur.requetes.isEmpty());
            EXPECT_EQ(serveur.requetes.first().cible.toStdString(), "/api/search.php?title=Alien");
        });
    }
}

// The arrows choose the titles one after the other: the list keeps the focus while a title's detail loads, so
// that the next arrow moves in it and never reaches the search options beside it.
TEST_P(RechercheFenetreTest, TheArrowsGoOnInTheTitlesListWhileEachDetailLoads) {
    serveur.repondre = [](const RequeteRecue& r) {
        if (r.cible.startsWith("/api/search.php"))
            return ReponseEssai{200, "11|Alien\n12|Aliens\n13|Alien 3"};
        return ReponseEssai{200, "TitreVF=" + r.cible.right(2)};
    };
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}})};
    ouvrir([&](WRechercheInternet& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        MRT_ATTENDRE_VRAI(f.LBTitres()->rowCount() == 3 && !f.Flux().Etat().enCours);
        f.LBTitres()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), f.LBTitres());
        for (const int ligne : {1, 2}) {
            SCOPED_TRACE(ligne);
            const int lus = lectures->details;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            ASSERT_EQ(QApplication::focusWidget(), f.LBTitres())
                << testsupport::NomControle(QApplication::focusWidget()).toStdString();
            // A key pressed or a row clicked while the detail loads chooses nothing.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTableWidget* t = f.LBTitres();
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                              t->visualRect(t->model()->index(0, 1)).center());
            // The first letter of a title, as an input method gives it.
            QInputMethodEvent lettre;
            lettre.setCommitString(QStringLiteral("A"));
            QApplication::sendEvent(t, &lettre);
            MRT_ATTENDRE_VRAI(lectures->details == lus + 1 && !f.Flux().Etat().enCours);
            EXPECT_EQ(f.STEtat()->text(), u"End of analysis.");
            EXPECT_EQ(QApplication::focusWidget(), f.LBTitres())
                << testsupport::NomControle(QApplication::focusWidget()).toStdString();
            EXPECT_EQ(f.LBTitres()->currentRow(), ligne);
            EXPECT_EQ(serveur.requetes.last().cible, "/api/dvd.php?id=1" + QByteArray::number(ligne + 1));
            EXPECT_EQ(f.LBDetail()->item(1, 2)->text(), QStringLiteral("1%1").arg(ligne + 1));
            EXPECT_FALSE(f.Flux().Etat().ean);
        }
    });
}

// A value of millions of characters (a stored synopsis, a found one) shows cut in its cell, which a paint
// lays out whole; the panes of the row show it whole, and OK stores the found value whole.
TEST_P(RechercheFenetreTest, AHugeValueShowsCutInItsCellAndIsKeptWhole) {
    constexpr int kSynopsis = 10;
    const QString stocke = QStringLiteral("Un film. ").repeated(250000);
    const QString trouve = QStringLiteral("Found it. ").repeated(200000);
    serveur.repondre = [&trouve](const RequeteRecue& r) {
        if (r.cible.startsWith("/api/search.php"))
            return ReponseEssai{200, "11|Alien"};
        return ReponseEssai{200, "TitreVF=Alien\nSynopsis=" + trouve.toUtf8()};
    };
    const qint64 id =
        AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}, {QStringLiteral("Synopsis"), stocke}});
    hote.selection = {id};
    ouvrir([&](WRechercheInternet& f) {
        ASSERT_NO_FATAL_FAILURE(choisirUnTitre(f, 1, 0));
        MRT_ATTENDRE_VRAI(f.STEtat()->text() == u"End of analysis." && !f.Flux().Etat().enCours);
        ASSERT_EQ(f.LBDetail()->item(kSynopsis, 1)->text(), u"Synopsis");
        for (const auto& [colonne, entier] : {std::pair(2, trouve), {3, stocke}}) {
            SCOPED_TRACE(colonne);
            const QString cellule = f.LBDetail()->item(kSynopsis, colonne)->text();
            EXPECT_LE(cellule.size(), Commun::kMessageCourtCaracteres + 1);
            EXPECT_TRUE(cellule.endsWith(u'…'));
            EXPECT_TRUE(entier.startsWith(cellule.chopped(1)));
        }
        QTableWidget* t = f.LBDetail();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualRect(t->model()->index(kSynopsis, 1)).center());
        EXPECT_EQ(f.STDetailLigne()->toPlainText(), trouve) << "the value editor has it whole";
        EXPECT_EQ(f.STDetailLigneActuelle()->text(), stocke);
        QTest::mouseClick(f.PBToutCocher(), Qt::LeftButton);
        ASSERT_TRUE(cochees(t).contains(kSynopsis));
        QTest::mouseClick(f.PBOK(), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    const auto film = db->ReadID(QString::number(id), true);
    ASSERT_TRUE(film);
    EXPECT_EQ(film->GetValue(QStringLiteral("Synopsis")).toString(), trouve)
        << "the found value is stored whole";
}

// OK, or "Update and next", while a ticked poster is still on its way says so and keeps the window on the
// film, rather than go without it; the poster unticked, OK takes the rest.
TEST_P(RechercheFenetreTest, OKWaitsForATickedPosterStillOnItsWay) {
    serveur.repondre = [this](const RequeteRecue& r) {
        if (r.cible.startsWith("/api/search.php"))
            return ReponseEssai{200, "11|Alien"};
        if (r.cible.startsWith("/api/dvd.php"))
            return ReponseEssai{200, "TitreVF=Alien\nAnnee=1979\nAffiche=" + serveur.Adresse().toUtf8() +
                                         "/a.jpg"};
        ReponseEssai jamais;
        jamais.jamais = true;
        return jamais;
    };
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}});
    const qint64 suivant = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Aliens")}});
    hote.selection = {id, suivant};
    ouvrir([&](WRechercheInternet& f) {
        ASSERT_NO_FATAL_FAILURE(choisirUnTitre(f, 1, 0));
        MRT_ATTENDRE_VRAI_DELAI(f.Flux().Etat().barreAffiche && !f.Flux().Etat().enCours, 5000);
        QTableWidget* t = f.LBDetail();
        QTest::mouseClick(f.PBToutCocher(), Qt::LeftButton);
        ASSERT_EQ(t->item(0, 0)->checkState(), Qt::Checked);
        QTest::mouseClick(f.PBOK(), Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        ASSERT_TRUE(f.PBFilmMAJSuivant()->isEnabled());
        QTest::mouseClick(f.PBFilmMAJSuivant(), Qt::LeftButton);
        EXPECT_EQ(rapport.alertes, QStringList(2, lsRechercheInternet::kAfficheEnChemin()));
        EXPECT_TRUE(
            db->ReadID(QString::number(id), false)->GetValue(QStringLiteral("Annee")).toString().isEmpty())
            << "nothing is written while the poster is on its way";
        t->setFocus(Qt::TabFocusReason);
        t->setCurrentCell(0, 1);
        QTest::keyClick(t, Qt::Key_Space);
        ASSERT_EQ(t->item(0, 0)->checkState(), Qt::Unchecked);
        QTest::mouseClick(f.PBOK(), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(db->ReadID(QString::number(id), true)->GetValue(QStringLiteral("Annee")).toString(), "1979");
}

// A found value without a break shows in the value editor wrapped anywhere, which Qt lays out at once (at
// word boundaries a megabyte took it a minute), and OK stores it whole.
TEST_P(RechercheFenetreTest, AFoundValueWithoutABreakShowsAtOnceAndIsKeptWhole) {
    constexpr int kSynopsis = 10;
    const QString trouve(300000, u's');
    serveur.repondre = [&trouve](const RequeteRecue& r) {
        if (r.cible.startsWith("/api/search.php"))
            return ReponseEssai{200, "11|Alien"};
        return ReponseEssai{200, "TitreVF=Alien\nSynopsis=" + trouve.toUtf8()};
    };
    const qint64 id = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}});
    hote.selection = {id};
    ouvrir([&](WRechercheInternet& f) {
        ASSERT_NO_FATAL_FAILURE(choisirUnTitre(f, 1, 0));
        MRT_ATTENDRE_VRAI(f.STEtat()->text() == u"End of analysis." && !f.Flux().Etat().enCours);
        QTableWidget* t = f.LBDetail();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualRect(t->model()->index(kSynopsis, 1)).center());
        EXPECT_TRUE(f.STDetailLigne()->toPlainText() == trouve);
        EXPECT_EQ(f.STDetailLigne()->wordWrapMode(), QTextOption::WrapAnywhere);
        QTest::mouseClick(f.PBToutCocher(), Qt::LeftButton);
        QTest::mouseClick(f.PBOK(), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    const auto film = db->ReadID(QString::number(id), true);
    ASSERT_TRUE(film);
    EXPECT_TRUE(film->GetValue(QStringLiteral("Synopsis")).toString() == trouve);
}

// A found title of millions of characters shows cut in the titles list, whose paint lays a cell out whole;
// the search keeps it whole, and the row clicked stays chosen and asks for its detail.
TEST_P(RechercheFenetreTest, AHugeFoundTitleShowsCutInTheTitlesListAndItsRowStillChooses) {
    const QByteArray titre(2'000'000, 'x');
    serveur.repondre = [&titre](const RequeteRecue& r) {
        if (r.cible.startsWith("/api/search.php"))
            return ReponseEssai{200, "11|" + titre};
        return ReponseEssai{200, "TitreVF=Alien\nAnnee=1979"};
    };
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}})};
    ouvrir([&](WRechercheInternet& f) {
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        QTableWidget* t = f.LBTitres();
        MRT_ATTENDRE_VRAI(t->rowCount() == 1 && t->isEnabled() && !f.Flux().Etat().enCours);
        const QString cellule = t->item(0, 1)->text();
        EXPECT_LE(cellule.size(), Commun::kMessageCourtCaracteres + 1);
        EXPECT_TRUE(cellule.endsWith(u'…'));
        EXPECT_TRUE(QString::fromLatin1(titre).startsWith(cellule.chopped(1)));
        ASSERT_EQ(f.Flux().Etat().titres.size(), 1);
        EXPECT_EQ(f.Flux().Etat().titres.first().titre.size(), titre.size()) << "the search keeps it whole";
        // A mark on the cell shown, which a list filled again would lose.
        t->item(0, 1)->setData(Qt::UserRole + 1, true);

        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(0, 1)).center());
        MRT_ATTENDRE_VRAI(lectures->details == 1 && !f.Flux().Etat().enCours);
        EXPECT_EQ(serveur.requetes.last().cible, "/api/dvd.php?id=11");
        EXPECT_EQ(f.LBDetail()->item(6, 2)->text(), u"1979");
        EXPECT_EQ(t->selectionModel()->selectedRows().size(), 1);
        EXPECT_TRUE(t->item(0, 1)->data(Qt::UserRole + 1).toBool())
            << "the list is not filled again at each change";
    });
}

// The caption of the keywords field names what the search takes (keywords or an EAN code) and keeps a letter
// each time its text is set again: Alt and that letter bring the focus to the field.
TEST_P(RechercheFenetreTest, TheKeywordCaptionKeepsItsLetterAsItsTextChanges) {
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Aliens")}})};
    ouvrir([&](WRechercheInternet& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QLabel* legende = nullptr;
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->buddy() == f.EFUrl())
                legende = l;
        ASSERT_NE(legende, nullptr);
        QRadioButton* parMotsCles = nullptr;
        QRadioButton* parEAN = nullptr;
        for (QRadioButton* b : f.findChildren<QRadioButton*>()) {
            if (!b->isVisible())
                continue;
            if (Commun::TexteSansMarque(b->text()) == lsRechercheInternet::kMotsCles())
                parMotsCles = b;
            if (Commun::TexteSansMarque(b->text()) == lsRechercheInternet::kEAN())
                parEAN = b;
        }
        ASSERT_TRUE(parMotsCles && parEAN);
        for (QRadioButton* b : {parEAN, parMotsCles}) {
            QTest::mouseClick(b, Qt::LeftButton);
            const QString attendu =
                b == parEAN ? lsRechercheInternet::kEAN() : lsRechercheInternet::kMotsCles();
            MRT_ATTENDRE_EGAL_DELAI(Commun::TexteSansMarque(legende->text()), attendu, 5000);
            MRT_ATTENDRE_VRAI_DELAI(!Mnemoniques::Lettre(legende->text()).isNull(), 5000);
            f.LBDetail()->setFocus();
            QTest::keyClick(f.LBDetail(), Mnemoniques::Lettre(legende->text()).toLower().toLatin1(),
                            Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), f.EFUrl()) << legende->text().toStdString();
        }
    });
}

// Alt and the letter a radio button or a push button shows press it, as a click does.
TEST_P(RechercheFenetreTest, AltAndTheLetterOfARadioButtonOrAPushButtonPressIt) {
    serveur.repondre = [](const RequeteRecue&) { return ReponseEssai{200, "11|Alien\n12|Aliens"}; };
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Aliens")}})};
    ouvrir([&](WRechercheInternet& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        const auto alt = [&f](const QAbstractButton* b) {
            const QChar l = Mnemoniques::Lettre(b->text());
            ASSERT_FALSE(l.isNull()) << b->objectName().toStdString() << ": " << b->text().toStdString();
            f.EFUrl()->setFocus();
            QTest::keyClick(f.EFUrl(), l.toLower().toLatin1(), Qt::AltModifier);
        };
        QRadioButton* choix = nullptr;
        for (QRadioButton* b : f.findChildren<QRadioButton*>())
            if (!choix && b->isVisible() && b->isEnabled() && !b->isChecked() && !b->text().isEmpty())
                choix = b;
        ASSERT_NE(choix, nullptr);
        ASSERT_NO_FATAL_FAILURE(alt(choix));
        MRT_ATTENDRE_VRAI_DELAI(choix->isChecked(), 5000);
        serveur.requetes.clear();
        ASSERT_NO_FATAL_FAILURE(alt(f.PBGo()));
        MRT_ATTENDRE_VRAI_DELAI(!serveur.requetes.isEmpty(), 5000);
    });
}

// The button that opens the source's home page is a stop of Tab, between the source's button and Search, and
// shows that it has the focus; Space presses it: the home page opens in the browser.
TEST_P(RechercheFenetreTest, TabReachesTheHomePageButtonAndSpaceOpensTheSite) {
    QList<QUrl> ouvertes;
    services.ouvrirUrl = [&](const QUrl& u) { ouvertes << u; };
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Aliens")}})};
    ouvrir([&](WRechercheInternet& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        auto* accueil = f.findChild<QAbstractButton*>(QStringLiteral("mrtButton1"));
        ASSERT_TRUE(accueil);
        QWidget* avant = nullptr;
        for (int i = 0; i < 40 && QApplication::focusWidget() != accueil; ++i) {
            avant = QApplication::focusWidget();
            ASSERT_TRUE(avant);
            QTest::keyClick(avant, Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), accueil) << "Tab never stops on it";
        EXPECT_EQ(avant, f.PMSite());
        const QImage avecLeFocus = accueil->grab().toImage();

        QTest::keyClick(accueil, Qt::Key_Space);
        MRT_ATTENDRE_EGAL_DELAI(ouvertes.size(), 1, 5000);
        EXPECT_FALSE(f.Flux().Etat().accueil.isEmpty());
        EXPECT_EQ(ouvertes.first(), QUrl(f.Flux().Etat().accueil));
        EXPECT_EQ(QApplication::focusWidget(), accueil);

        QTest::keyClick(accueil, Qt::Key_Tab);
        const QWidget* apres = QApplication::focusWidget();
        EXPECT_TRUE(apres == f.PBGo() || apres == f.PBStop())
            << testsupport::NomControle(apres).toStdString();
        EXPECT_NE(accueil->grab().toImage(), avecLeFocus) << "the focus shows on it";
    });
}

// The two menu buttons carry their menu at the form's place, the style drawing its mark at their right
// end; the poster menu's shows once a detail offers several pictures.
TEST_P(RechercheFenetreTest, MenuButtonsCarryTheirMenu) {
    serveur.repondre = [](const RequeteRecue& r) {
        if (r.cible.startsWith("/api/search.php"))
            return ReponseEssai{200, "11|Alien"};
        return ReponseEssai{200, "TitreVF=Alien\nAffiches=http://a.invalid/1.jpg,http://a.invalid/2.jpg"};
    };
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}})};
    ouvrir([&](WRechercheInternet& f) {
        ASSERT_NO_FATAL_FAILURE(choisirUnTitre(f, 1, 0));
        MRT_ATTENDRE_VRAI_DELAI(f.PMListeAffiches()->isVisible(), 5000);
        const struct {
            QPushButton* bouton;
            QPoint place;
        } cas[] = {{f.PMSite(), {132, 68}}, {f.PMListeAffiches(), {626, 392}}};
        for (const auto& c : cas) {
            SCOPED_TRACE(c.bouton->objectName().toStdString());
            QMenu* menu = c.bouton->menu();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(c.bouton->mapTo(&f, QPoint()), c.place);
            // What the button shows at its right end differs from the button without its menu.
            const QRect bout(c.bouton->width() - 20, 0, 20, c.bouton->height());
            const QImage avec = c.bouton->grab(bout).toImage();
            c.bouton->setMenu(nullptr);
            const QImage sans = c.bouton->grab(bout).toImage();
            c.bouton->setMenu(menu);
            EXPECT_NE(avec, sans);
        }
    });
}

// The poster menu's button is as wide as its caption and the menu's mark: the letters of "12 poster(s)" end
// before the mark, and the button does not run into the found value's box beside it.
TEST_P(RechercheFenetreTest, LeBoutonDesAffichesTientSaLegendeEtSaFleche) {
    for (const int nombre : {2, 12}) {
        SCOPED_TRACE(nombre);
        QStringList adresses;
        for (int i = 0; i < nombre; ++i)
            adresses << QStringLiteral("http://a.invalid/%1.jpg").arg(i);
        // Not the replies the run's cache kept from the last pass.
        cache.Vider();
        serveur.repondre = [adresses](const RequeteRecue& r) {
            if (r.cible.startsWith("/api/search.php"))
                return ReponseEssai{200, "11|Alien"};
            return ReponseEssai{200, "TitreVF=Alien\nAffiches=" + adresses.join(u',').toUtf8()};
        };
        hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}})};
        ouvrir([&](WRechercheInternet& f) {
            ASSERT_NO_FATAL_FAILURE(choisirUnTitre(f, 1, 0));
            QPushButton* b = f.PMListeAffiches();
            MRT_ATTENDRE_VRAI_DELAI(b->isVisible(), 5000);
            EXPECT_EQ(b->text(), QStringLiteral("%1 poster(s)").arg(nombre));
            EXPECT_LT(b->geometry().right(), f.STDetailLigne()->x());
            // The columns that hold a dark pixel, drawn with the button's menu: the caption's letters, then
            // the mark apart from them, no wider than the style's mark.
            ASSERT_NE(b->menu(), nullptr);
            const QImage image = b->grab().toImage();
            QList<QPair<int, int>> traits; // first and last column of each run of dark columns
            for (int x = 3; x < image.width() - 3; ++x) {
                bool sombre = false;
                for (int y = image.height() / 2 - 5; y <= image.height() / 2 + 5; ++y)
                    sombre = sombre || image.pixelColor(x, y).lightness() < 100;
                if (!sombre)
                    continue;
                if (!traits.isEmpty() && traits.last().second == x - 1)
                    traits.last().second = x;
                else
                    traits.append({x, x});
            }
            ASSERT_GE(traits.size(), 2) << "the caption and the mark show";
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.features |= QStyleOptionButton::HasMenu;
            const int marque = b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
            EXPECT_LE(traits.last().second - traits.last().first + 1, marque)
                << "the caption runs into the mark";
        });
    }
}

// The program's services: a TMDb key typed in the preferences that the source menu's "Manage
// scripts" opens serves the next search of the same window.
TEST_P(RechercheFenetreTest, ATMDbKeyTypedThroughManageScriptsServesAtOnce) {
    const QString cle = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    MemoryCredentialStore secrets;
    const ServicesRecherche essai = services.recherche;
    services = ServicesRechercheProgramme(reglages, rapport, cache, &secrets, FabriqueEssai(lectures), {});
    services.recherche.adresses = essai.adresses;
    services.recherche.dossierTemporaire = essai.dossierTemporaire;
    services.recherche.dossierCache = essai.dossierCache;
    hote.disponibles << Fenetres::kPreferences;
    hote.pendantOuverture = [&](const QString& nom) {
        if (nom == Fenetres::kPreferences)
            secrets.WriteSecret(QString(), CredentialStore::kCleTMDb, cle);
    };
    serveur.repondre = [](const RequeteRecue&) { return ReponseEssai{200, "11|Alien"}; };
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}})};
    // Picks the source menu's row whose tag `voulue` accepts, as the user does.
    const auto choisir = [](WRechercheInternet& f, const std::function<bool(const QString&)>& voulue) {
        return testsupport::ChoisirDansMenu(f.PMSite(), voulue);
    };
    const auto tmdb = [](const QString& tag) { return SourcesRecherche::Champ(tag, 3) == u"#TMDB_EN"; };
    ouvrir([&](WRechercheInternet& f) {
        ASSERT_TRUE(choisir(f, tmdb));
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        EXPECT_EQ(rapport.alertes.size(), 1) << "no key yet";
        EXPECT_TRUE(serveur.requetes.isEmpty());

        ASSERT_TRUE(choisir(f, [](const QString& tag) { return tag == MenuSources::kTagGererScripts; }));
        ASSERT_TRUE(choisir(f, tmdb));
        QTest::mouseClick(f.PBGo(), Qt::LeftButton);
        MRT_ATTENDRE_EGAL_DELAI(f.LBTitres()->rowCount(), 1, 5000);
        ASSERT_EQ(serveur.requetes.size(), 1);
        EXPECT_TRUE(serveur.requetes.first().cible.contains(QByteArray("api_key=" + cle.toLatin1())));
        EXPECT_EQ(rapport.alertes.size(), 1);
    });
}

// Without a TMDb key the search stops at once with its alert: the keyboard is back in the keywords field, not
// on the comparison a search that runs takes it to.
TEST_P(RechercheFenetreTest, SansCleTMDbLesMotsClesGardentLeClavier) {
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}})};
    ouvrir([&](WRechercheInternet& f) {
        ASSERT_TRUE(testsupport::ChoisirDansMenu(
            f.PMSite(), [](const QString& tag) { return SourcesRecherche::Champ(tag, 3) == u"#TMDB_EN"; }));
        auto* mots = f.findChild<QLineEdit*>(QStringLiteral("EFUrl"));
        ASSERT_TRUE(mots);
        mots->setFocus(Qt::TabFocusReason);
        QTest::keyClick(mots, Qt::Key_Return);
        EXPECT_EQ(rapport.alertes, QStringList{lsRechercheInternet::kCleTMDbManquante()});
        EXPECT_EQ(f.focusWidget(), mots);
    });
}

// A source chosen while a search runs drops what the source before still fetches: its reply never
// reaches the new source's reader nor the day's MovieCovers index, and the window is left idle.
TEST_P(RechercheFenetreTest, ASourceChosenDuringASearchDropsTheReplyStillComing) {
    const struct {
        const char* cas;
        QByteArray retenue; // the request whose reply waits until the source is changed
    } cas[] = {{"the titles", "/api/search.php"}, {"the detail", "/api/dvd.php"}};
    const QString index = QDir(dossier.path()).filePath(QStringLiteral("moviecovers.txt"));
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}})};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        QFile::remove(index);
        cache.Vider();
        serveur.requetes.clear();
        serveur.retenuesCoupees = 0;
        *lectures = LecturesEssai();
        serveur.repondre = [&c](const RequeteRecue& r) {
            ReponseEssai reponse{200, r.cible.startsWith("/api/search.php") ? "11|Alien" : "TitreVF=Alien"};
            reponse.retenue = r.cible.startsWith(c.retenue);
            return reponse;
        };
        const auto lues = [&] { return lectures->listes + lectures->details; };
        ouvrir([&](WRechercheInternet& f) {
            if (c.retenue == "/api/dvd.php")
                ASSERT_NO_FATAL_FAILURE(choisirUnTitre(f, 1, 0));
            else
                QTest::mouseClick(f.PBGo(), Qt::LeftButton);
            MRT_ATTENDRE_VRAI(
                std::any_of(serveur.requetes.cbegin(), serveur.requetes.cend(),
                            [&](const RequeteRecue& r) { return r.cible.startsWith(c.retenue); }));
            ASSERT_TRUE(f.PBStop()->isEnabled());
            const int avant = lues();
            ASSERT_TRUE(testsupport::ChoisirDansMenu(f.PMSite(), [](const QString& tag) {
                return SourcesRecherche::Champ(tag, 3) == u"#MOVIECOVERS";
            }));
            EXPECT_EQ(f.PMSite()->text(), u"MovieCovers [FR]");
            EXPECT_FALSE(f.PBStop()->isEnabled());
            EXPECT_TRUE(f.PBGo()->isEnabled());
            EXPECT_TRUE(f.EFUrl()->isEnabled());

            serveur.Liberer();
            // Until the reply's fate is known: its request dropped, or the reply read.
            MRT_ATTENDRE_VRAI(serveur.retenuesCoupees == 1 || lues() > avant);
            EXPECT_EQ(serveur.retenuesCoupees, 1) << "the request no longer needed is dropped";
            EXPECT_EQ(lues(), avant) << "the new source's reader reads nothing of the old one's";
            EXPECT_FALSE(QFile::exists(index));
            EXPECT_FALSE(f.PBStop()->isEnabled());
            EXPECT_TRUE(f.PBGo()->isEnabled());
        });
    }
}

TEST(WRechercheInternetForme, OpensAtItsMinimumHeightOnASmallScreen) {
    const struct {
        int ecran;
        int hauteur;
    } cas[] = {{768, 660}, {769, 704}, {600, 660}, {1000, 704}};
    for (const auto& c : cas)
        EXPECT_EQ(WRechercheInternet::HauteurOuverture(c.ecran), c.hauteur) << c.ecran;

    ReglagesEssai reglages;
    RapportEssai rapport;
    WRechercheInternet f(reglages, rapport, {});
    f.AppliquerHauteur(WRechercheInternet::kHauteurForm);
    const QRect ok = f.PBOK()->geometry();
    const QRect url = f.EFUrl()->geometry();
    const int detail = f.LBDetail()->height();
    const int groupe = f.GroupBox1()->height();
    f.AppliquerHauteur(WRechercheInternet::kHauteurMinimum);
    EXPECT_EQ(f.height(), 660);
    EXPECT_EQ(f.PBOK()->geometry(), ok.translated(0, -44)) << "the bottom row moves up";
    EXPECT_EQ(f.LBDetail()->height(), detail - 44) << "the comparison list gets shorter";
    EXPECT_EQ(f.GroupBox1()->height(), groupe - 44);
    EXPECT_EQ(f.EFUrl()->geometry(), url) << "the search group stays";
    for (const QPushButton* b : {f.PBToutCocher(), f.PBToutDecocher()}) {
        EXPECT_GT(b->y(), f.LBDetail()->geometry().bottom()) << "under the comparison list";
        EXPECT_LE(b->geometry().bottom(), f.GroupBox1()->height()) << "inside the group";
    }
}

TEST(WRechercheInternetForme, CaptionsStayWholeWithALargerSystemFont) {
    const QFont avant = QApplication::font();
    QFont grande = avant;
    grande.setPointSizeF(15);
    QApplication::setFont(grande);
    {
        ReglagesEssai reglages;
        RapportEssai rapport;
        WRechercheInternet f(reglages, rapport, {});
        // The source menu keeps room for its arrow; the other captions have their fixed width. A push
        // button's size hint has a floor of its own, so its text is measured.
        for (const QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
            if (b == f.PMSite() || b->text().isEmpty())
                continue;
            const int besoin = qobject_cast<const QPushButton*>(b)
                                   ? b->fontMetrics().horizontalAdvance(b->text()) + 8
                                   : b->sizeHint().width();
            EXPECT_LE(besoin, b->width()) << b->text().toStdString();
        }
        for (const QLabel* l : f.findChildren<QLabel*>()) {
            if (!l->text().isEmpty() && !l->wordWrap()) {
                EXPECT_LE(l->sizeHint().width(), l->width()) << l->text().toStdString();
            }
        }
    }
    QApplication::setFont(avant);
}

INSTANTIATE_TEST_SUITE_P(Moteurs, RechercheFenetreTest, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return EngineName(info).toStdString(); });

// The controls of the search group read with the group's name alone: the stacks that swap Search and Stop,
// and the site's options, take no name of their own (Qt would give them the group's title, which a screen
// reader says again as the focus enters them: "Search | Search push button").
TEST_P(RechercheFenetreTest, LeBoutonRechercherNeRepetePasLeNomDuGroupe) {
    hote.selection = {AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("Alien")}})};
    ouvrir([&](WRechercheInternet& f) {
        QPushButton* rechercher = f.PBGo();
        QStringList noms;
        QWidget* w = rechercher->parentWidget();
        for (; w && !qobject_cast<QGroupBox*>(w); w = w->parentWidget())
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w))
                noms << i->text(QAccessible::Name);
        ASSERT_TRUE(w) << "the button is in no group";
        EXPECT_EQ(noms.join(u'|').toStdString(), "|");
        QAccessibleInterface* bouton = QAccessible::queryAccessibleInterface(rechercher);
        ASSERT_TRUE(bouton);
        EXPECT_EQ(bouton->text(QAccessible::Name), Commun::TexteSansMarque(rechercher->text()));
    });
}

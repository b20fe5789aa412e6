// The editor's form behaviour without a database: links, sale group, media count, poster
// operations, menu commands, and the link dialog and poster viewer.
#include "controls/gui/PBSelectionZone.h"
#include "controls/gui/PolitiquesApplication.h"
#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtPicture.h"
#include "controls/gui/mrtTextArea.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/CommunImages.h"
#include "core/LectureBornee.h"
#include "core/ModalTestHelpers.h"
#include "core/NomsControles.h"
#include "core/TexteMenu.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/lsCommuns.h"
#include "core/lsImportExport.h"
#include "core/lsPrincipal.h"
#include "core/lsSiteWeb.h"
#include "db/mrtDBRecord.h"
#include "editor/gui/WAffiche.h"
#include "editor/gui/WAjoutLien.h"
#include "editor/gui/WEdition.h"
#include "prefs/MPref2.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/FichierLimite.h"
#include "support/FocusVisible.h"
#include "support/Molette.h"
#include "support/PoliceAppliquee.h"
#include "support/QuandModale.h"
#include "support/TestSupport.h"
#include "support/ThemeBureau.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

class Formulaire : public ::testing::Test {
protected:
    void SetUp() override {
        PrefValues profil;
        profil.set("preferences_generales/format_dates", QStringLiteral("JJ/MM/AAAA"));
        profil.set("preferences_generales/separateur_decimal", QStringLiteral(","));
        profil.set("preferences_generales/monnaie", QStringLiteral("$"));
        profil.set("preferences_generales/reduire_affiches_taille_max", qint64(-1));
        MPref2::Etat().PutProfil("Formulaire", profil);
        MPref2::Etat().SetGlobalValue("profil_defaut", QStringLiteral("Formulaire"));
        Commun::currentDB.reset();
        editeur = std::make_unique<WEdition>();
        // Alerts are closed as they show, their texts kept.
        fermeur.setInterval(5);
        QObject::connect(&fermeur, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible())
                return;
            QString texte;
            for (const QLabel* l : modal->findChildren<QLabel*>())
                texte += l->text();
            alertes << texte;
            modal->accept();
        });
        fermeur.start();
    }
    void TearDown() override { limite.Retablir(); }

    // Fills the editor from a record, as the opening does for a stored film.
    void Remplir(const mrtDBRecord& film) {
        editeur->MonFilm = std::make_shared<mrtDBRecord>(film);
        editeur->RemplirFiche();
    }

    std::unique_ptr<WEdition> editeur;
    QStringList alertes;
    testsupport::LimiteEssai limite;
    QTimer fermeur;
};

QString aujourdhui() {
    return QDate::currentDate().toString("dd/MM/yyyy");
}

} // namespace

TEST_F(Formulaire, EtatInitial) {
    WEdition& e = *editeur;
    EXPECT_EQ(WEdition::Instance(), &e);
    EXPECT_EQ(e.windowTitle(), "Add");
    EXPECT_EQ(e.TopTitle()->caption(), "Add");
    EXPECT_EQ(e.size(), QSize(854, 642));
    ASSERT_EQ(e.TabPanel1()->count(), 4);
    const QStringList onglets{"Movie", "Poster", "Media informations", "In/Out"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Commun::TexteSansMarque(e.TabPanel1()->tabText(i)), onglets[i]);
    EXPECT_EQ(e.TabPanel1()->currentIndex(), 0);
    EXPECT_EQ(e.PMNote()->currentText(), "0");
    EXPECT_FALSE(e.CBFilmVu()->isChecked());
    EXPECT_TRUE(e.Action.isEmpty());
    EXPECT_TRUE(e.image.isNull());
    EXPECT_TRUE(e.BBEditerBA()->isEnabled());
    EXPECT_TRUE(e.BBEditerLienFilm()->isEnabled());
    for (QToolButton* b : {e.BBLireBA(), e.BBEffacerBA(), e.BBLireLienFilm(), e.BBEffacerLienFilm()})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(e.GBVente()->isEnabled());
    EXPECT_FALSE(e.EFDateVente()->isEnabled());
    EXPECT_EQ(e.STEntreeEuro()->text(), "$");
    EXPECT_EQ(e.STSortieEuro()->text(), "$");
    EXPECT_TRUE(e.PBOk()->isDefault());

    // Every control stands at its place in the window, on every tab.
    e.show();
    QApplication::processEvents();
    const std::pair<QWidget*, QPoint> places[] = {
        {e.TabPanel1(), {20, 155}},     {e.EFTitreVF(), {208, 84}},       {e.PBOk(), {744, 602}},
        {e.CBGenre(), {146, 201}},      {e.EFCommentaires(), {146, 482}}, {e.CAfficheEdition(), {116, 208}},
        {e.CBAudio(), {172, 336}},      {e.PBZone(), {757, 230}},         {e.EFDateVente(), {535, 439}},
        {e.STSortieEuro(), {670, 484}},
    };
    for (const auto& [controle, place] : places)
        EXPECT_EQ(controle->mapTo(&e, QPoint()), place) << controle->objectName().toStdString();
    e.TabPanel1()->setCurrentIndex(3);
    EXPECT_EQ(e.EFDateVente()->mapTo(&e, QPoint()), QPoint(535, 439));
    e.hide();

    // Length limits while typing; text set by code is kept whole.
    QTest::keyClicks(e.EFAnnee(), "199999");
    EXPECT_EQ(e.EFAnnee()->text(), "1999");
    QTest::keyClicks(e.EFDuree(), "1234567");
    EXPECT_EQ(e.EFDuree()->text(), "12345");
    QTest::keyClicks(e.EFNbDVD(), "1a23");
    EXPECT_EQ(e.EFNbDVD()->text(), "12");
}

TEST_F(Formulaire, OngletsParLesCommandes) {
    WEdition& e = *editeur;
    const QList<QAction*> actions = e.ActionsMenu();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[3]->shortcut(), QKeySequence("Ctrl+Shift+C"));
    actions[3]->trigger();
    EXPECT_EQ(e.TabPanel1()->currentIndex(), 2);
    actions[4]->trigger();
    EXPECT_EQ(e.TabPanel1()->currentIndex(), 3);
    actions[2]->trigger();
    EXPECT_EQ(e.TabPanel1()->currentIndex(), 1);
    actions[1]->trigger();
    EXPECT_EQ(e.TabPanel1()->currentIndex(), 0);

    // The internet search runs in "Edition" mode; closing the editor returns to "Liste".
    int recherches = 0;
    ServicesEdition services;
    services.rechercheInternet = [&](DemandeFenetre&) {
        EXPECT_EQ(Commun::gModeAffichage, "Edition");
        ++recherches;
    };
    QTimer::singleShot(0, [&] {
        WEdition* ouvert = WEdition::Instance();
        ASSERT_NE(ouvert, nullptr);
        ouvert->ActionsMenu()[0]->trigger();
        ouvert->PBAnnuler_Action();
    });
    fermeur.stop();
    WEdition::EditerFilm("Ajouter", "-1", services);
    EXPECT_EQ(recherches, 1);
    EXPECT_EQ(Commun::gModeAffichage, "Liste");
}

TEST_F(Formulaire, Liens) {
    mrtDBRecord film;
    film.SetValue("BAChemin", "https://exemple.org/ba");
    film.SetValue("BAType", "URL");
    Remplir(film);
    WEdition& e = *editeur;
    EXPECT_TRUE(e.BBLireBA()->isEnabled());
    EXPECT_TRUE(e.BBEffacerBA()->isEnabled());
    EXPECT_FALSE(e.BBLireLienFilm()->isEnabled());

    struct Cas {
        const char* modifier;
        const char* type;
        const char* chemin;
        int page;
        const char* fin;
    };
    const Cas cas[] = {
        {"Film", "Dossier", "/films/dossier", 2, "a movie"},
        {"BA", "", "https://exemple.org/ba", 0, "a trailer"},
        {"Film", "Fichier", "", 1, "a movie"},
        {"", "", "texte", 0, "a movie"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        e.sModifierMedia = c.modifier;
        const bool ba = e.sModifierMedia == "BA";
        (ba ? e.sBAType : e.sMediaType) = c.type;
        (ba ? e.EFBAChemin() : e.EFMediaChemin())->setText(c.chemin);
        WAjoutLien lien(&e);
        EXPECT_EQ(lien.windowTitle(), QString("Add/Modify a link to ") + c.fin);
        EXPECT_EQ(lien.mrtTopTitle1()->caption(), lien.windowTitle());
        EXPECT_EQ(lien.TabPanelTypeLien()->currentIndex(), c.page);
        if (c.page == 0) {
            EXPECT_EQ(lien.EFChemin()->text(), c.chemin);
        }
        if (c.page == 2) {
            EXPECT_EQ(lien.EFDossier()->text(), c.chemin);
        }
        EXPECT_EQ(lien.EFFichier()->text(), c.page == 1 && *c.chemin ? c.chemin : "(no selection)");
    }

    // A path that looks like a tag shows as its characters: no picture it names is loaded and drawn.
    {
        QTemporaryDir d;
        const QString png = d.filePath("haute.png");
        QImage haute(20, 600, QImage::Format_RGB32);
        haute.fill(Qt::red);
        ASSERT_TRUE(haute.save(png));
        e.sModifierMedia = "Film";
        e.sMediaType = "Fichier";
        const QString chemin = "<img src=\"" + png + "\">/films/a.mkv";
        e.EFMediaChemin()->setText(chemin);
        WAjoutLien lien(&e);
        EXPECT_EQ(lien.EFFichier()->text(), chemin);
        EXPECT_LT(lien.EFFichier()->heightForWidth(595), 200);
    }

    // OK on a page without a choice writes nothing; the address page writes "URL" and the text.
    e.sModifierMedia = "Film";
    e.sMediaType = "Fichier";
    e.EFMediaChemin()->setText("/films/a.mkv");
    {
        WAjoutLien lien(&e);
        WAjoutLien::MontrerChoix(lien.EFFichier(), QString());
        lien.PBValider_Action();
    }
    EXPECT_EQ(e.sMediaType, "Fichier");
    EXPECT_EQ(e.EFMediaChemin()->text(), "/films/a.mkv");
    {
        WAjoutLien lien(&e);
        WAjoutLien::MontrerChoix(lien.EFFichier(), "/films/b.mkv");
        lien.TabPanelTypeLien()->setCurrentIndex(0);
        lien.EFChemin()->clear();
        lien.PBValider_Action();
    }
    EXPECT_EQ(e.sMediaType, "URL");
    EXPECT_EQ(e.EFMediaChemin()->text(), "");
    EXPECT_FALSE(e.BBLireLienFilm()->isEnabled());
    {
        WAjoutLien lien(&e);
        lien.TabPanelTypeLien()->setCurrentIndex(2);
        WAjoutLien::MontrerChoix(lien.EFDossier(), "/films");
        lien.PBAnnuler_Action();
    }
    EXPECT_EQ(e.EFMediaChemin()->text(), "");

    // Erasing a link empties its path and kind; an empty path is saved with no kind.
    e.BBEffacerBA_Action();
    EXPECT_EQ(e.EFBAChemin()->text(), "");
    EXPECT_EQ(e.sBAType, "");
    EXPECT_FALSE(e.BBEffacerBA()->isEnabled());
    e.sMediaType = "Dossier";
    EXPECT_EQ(e.LireFiche().mediaChemin, "");

    // A chosen file or folder is kept as the system names it, a tab or a line break in its name included.
    const struct {
        const char* modifier;
        int page;
        QString chemin;
    } choix[] = {{"Film", 1, "/films/a\tb.mkv"}, {"BA", 2, "/films/nl\ndir"}};
    for (const auto& c : choix) {
        SCOPED_TRACE(c.modifier);
        e.sModifierMedia = c.modifier;
        {
            WAjoutLien lien(&e);
            lien.TabPanelTypeLien()->setCurrentIndex(c.page);
            WAjoutLien::MontrerChoix(c.page == 1 ? lien.EFFichier() : lien.EFDossier(), c.chemin);
            lien.PBValider_Action();
        }
        const FicheFilm f = e.LireFiche();
        EXPECT_EQ(QString(c.modifier) == "BA" ? f.baChemin : f.mediaChemin, c.chemin);
    }
}

// From the keyboard alone: the focus starts in the French title, and Tab goes through the titles, the tab
// bar, the controls of the tab on show in the form's order, Cancel and OK, and back.
TEST_F(Formulaire, TabSuitLOrdreDuFormulaire) {
    fermeur.stop(); // the editor and the link dialog are modal: no alert is awaited
    WEdition& e = *editeur;
    ASSERT_TRUE(testsupport::MontrerActive(e));
    ASSERT_EQ(QApplication::focusWidget(), e.EFTitreVF());
    QStringList affiche;
    for (QPushButton* b : {e.PBAfficheImporter(), e.PBAfficheCouper(), e.PBAfficheCopier(),
                           e.PBAfficheColler(), e.PBAfficheEffacer(), e.PBAfficheExporter()})
        if (b->isEnabled())
            affiche << b->objectName();
    const QStringList entree{"CBEntreeType", "EFDateAchat", "CBLieuAchat", "EFPrixAchat", "CBVendu"};
    struct Cas {
        int onglet;
        bool vendu;
        QStringList controles;
    };
    const Cas cas[] = {
        {0,
         false,
         {"CBGenre", "CBPays", "EFAnnee", "EFDuree", "PMNote", "CBFilmVu", "EFSynopsis", "EFActeurs",
          "EFRealisateurs", "EFCommentaires"}},
        {1, false, affiche},
        {2,
         false,
         {"EFReference", "CBSupport", "EFNbDVD", "CBEdition", "CBLangue", "CBSousTitres", "CBAudio",
          "EFBonus", "BBEditerBA", "BBEditerLienFilm", "PBZone"}},
        {3, false, entree},
        {3, true, entree + QStringList{"CBSortieType", "EFDateVente", "CBLieuVente", "EFPrixVente"}},
    };
    QTabBar* onglets = e.TabPanel1()->tabBar();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.onglet);
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(c.onglet).center());
        if (c.vendu != e.CBVendu()->isChecked())
            e.CBVendu()->click();
        QTest::mouseClick(e.EFTitreVF(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), e.EFTitreVF());
        const QStringList attendu = QStringList{"EFTitreVF", "EFTitreVO", "TabPanel1"} + c.controles +
                                    QStringList{"PBAnnuler", "PBOk", "EFTitreVF"};
        EXPECT_EQ(testsupport::TourParTab().join(u", ").toStdString(), attendu.join(u", ").toStdString());
    }
}

// A new film typed field by field, Tab between the fields: each value lands in its own field.
TEST_F(Formulaire, UnFilmSeTapeChampParChamp) {
    fermeur.stop(); // the editor and the link dialog are modal: no alert is awaited
    WEdition& e = *editeur;
    ASSERT_TRUE(testsupport::MontrerActive(e));
    // The tab bar is a stop of its own between the titles and the page's fields.
    const char* saisies[] = {"Alien",
                             "Alien VO",
                             "",
                             "Science-fiction",
                             "USA",
                             "1979",
                             "117",
                             "7",
                             " ",
                             "Le Nostromo.",
                             "Sigourney Weaver",
                             "Ridley Scott",
                             "Culte"};
    for (const char* saisie : saisies) {
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(saisie));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(e.EFTitreVF()->text(), "Alien");
    EXPECT_EQ(e.EFTitreVO()->text(), "Alien VO");
    EXPECT_EQ(e.CBGenre()->currentText(), "Science-fiction");
    EXPECT_EQ(e.CBPays()->currentText(), "USA");
    EXPECT_EQ(e.EFAnnee()->text(), "1979");
    EXPECT_EQ(e.EFDuree()->text(), "117");
    EXPECT_EQ(e.PMNote()->currentText(), "7");
    EXPECT_TRUE(e.CBFilmVu()->isChecked());
    EXPECT_EQ(e.EFSynopsis()->toPlainText(), "Le Nostromo.");
    EXPECT_EQ(e.EFActeurs()->toPlainText(), "Sigourney Weaver");
    EXPECT_EQ(e.EFRealisateurs()->toPlainText(), "Ridley Scott");
    EXPECT_EQ(e.EFCommentaires()->toPlainText(), "Culte");
    EXPECT_EQ(QApplication::focusWidget(), e.PBAnnuler());
}

// The link buttons are on the keyboard's way after the features, trailer then film, play, edit and clear,
// each one only while it can be pressed; Space on an edit button opens the link dialog, its focus on its
// page's control, and Escape leaves the editor's focus on the button.
TEST_F(Formulaire, LesBoutonsDesLiensSeMenentAuClavier) {
    fermeur.stop(); // the editor and the link dialog are modal: no alert is awaited
    WEdition& e = *editeur;
    ASSERT_TRUE(testsupport::MontrerActive(e));
    QTabBar* onglets = e.TabPanel1()->tabBar();
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(2).center());
    struct Cas {
        const char* bandeAnnonce;
        const char* film;
        const char* bouton;
        const char* focus;
        QStringList liens;
    };
    const Cas cas[] = {
        {"", "", "BBEditerLienFilm", "EFChemin", {"BBEditerBA", "BBEditerLienFilm"}},
        {"https://exemple.org/ba",
         "",
         "BBEditerBA",
         "EFChemin",
         {"BBLireBA", "BBEditerBA", "BBEffacerBA", "BBEditerLienFilm"}},
        {"",
         "/films/a.mkv",
         "BBEditerLienFilm",
         "PBFichier",
         {"BBEditerBA", "BBLireLienFilm", "BBEditerLienFilm", "BBEffacerLienFilm"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bouton + std::string(" ") + c.bandeAnnonce + c.film);
        e.sBAType = *c.bandeAnnonce ? "URL" : "";
        e.EFBAChemin()->setText(c.bandeAnnonce);
        e.sMediaType = *c.film ? "Fichier" : "";
        e.EFMediaChemin()->setText(c.film);
        QTest::mouseClick(e.EFBonus(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), e.EFBonus());
        const QStringList attendu = QStringList{"EFBonus"} + c.liens + QStringList{"PBZone"};
        EXPECT_EQ(testsupport::TourParTab(int(attendu.size()) - 1).join(u", ").toStdString(),
                  attendu.join(u", ").toStdString());

        QTest::mouseClick(e.EFBonus(), Qt::LeftButton);
        ASSERT_TRUE(testsupport::AllerParTab(QString::fromLatin1(c.bouton)));
        QString focusDuDialogue;
        bool ferme = false;
        testmodal::QuandModal([&](QWidget* lien) {
            (void)QTest::qWaitFor([lien] { return QApplication::activeWindow() == lien; }, attente::Delai(0));
            focusDuDialogue = testsupport::NomControle(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ferme = !lien->isVisible();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(ferme);
        EXPECT_EQ(focusDuDialogue.toStdString(), c.focus);
        // The editor's focus, which it has again once active.
        EXPECT_EQ(testsupport::NomControle(e.focusWidget()).toStdString(), c.bouton);
        ASSERT_TRUE(testsupport::MontrerActive(e));
    }
}

// The link dialog opens with the focus on the page of the link's kind: the address field, which takes what
// is typed, or the button that chooses a file or a folder.
TEST_F(Formulaire, LeDialogueDeLienSOuvreAvecLeFocusSurSaPage) {
    fermeur.stop(); // the editor and the link dialog are modal: no alert is awaited
    WEdition& e = *editeur;
    e.sModifierMedia = "Film";
    struct Cas {
        const char* type;
        const char* chemin;
        const char* focus;
    };
    const Cas cas[] = {{"URL", "", "EFChemin"},
                       {"Fichier", "/films/a.mkv", "PBFichier"},
                       {"Dossier", "/films", "PBDossier"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        e.sMediaType = c.type;
        e.EFMediaChemin()->setText(c.chemin);
        WAjoutLien lien(&e);
        ASSERT_TRUE(testsupport::MontrerActive(lien));
        EXPECT_EQ(testsupport::NomControle(QApplication::focusWidget()).toStdString(), c.focus);
        if (QApplication::focusWidget() == lien.EFChemin()) {
            QTest::keyClicks(QApplication::focusWidget(), "https://exemple.org/film");
            EXPECT_EQ(lien.EFChemin()->text(), "https://exemple.org/film");
        }
    }
}

TEST_F(Formulaire, SortieDeLaCollection) {
    WEdition& e = *editeur;
    e.CBVendu()->setChecked(true);
    EXPECT_TRUE(e.GBVente()->isEnabled());
    EXPECT_EQ(e.EFDateVente()->text(), aujourdhui());
    e.CBSortieType()->setEditText("Don");
    e.EFPrixVente()->setText("3");
    e.CBLieuVente()->setEditText("Paul");
    e.CBVendu()->setChecked(false);
    EXPECT_FALSE(e.GBVente()->isEnabled());
    for (const QString& t : {e.EFDateVente()->text(), e.EFPrixVente()->text(),
                             e.CBSortieType()->currentText(), e.CBLieuVente()->currentText()})
        EXPECT_EQ(t, "");
    e.CBVendu()->setChecked(true);
    EXPECT_EQ(e.EFDateVente()->text(), aujourdhui());
    EXPECT_EQ(e.CBSortieType()->currentText(), "");

    // A film that is out shows its stored date, not today's.
    mrtDBRecord film;
    film.SetValue("Sortie", "OUI");
    film.SetValue("SortieDate", "0000-00-00");
    auto autre = std::make_unique<WEdition>();
    autre->MonFilm = std::make_shared<mrtDBRecord>(film);
    autre->RemplirFiche();
    EXPECT_TRUE(autre->CBVendu()->isChecked());
    EXPECT_TRUE(autre->GBVente()->isEnabled());
    EXPECT_EQ(autre->EFDateVente()->text(), "");
}

TEST_F(Formulaire, NombreDeSupports) {
    WEdition& e = *editeur;
    const std::tuple<const char*, bool, const char*> cas[] = {
        {"", true, "1"},   {"", false, ""},    {"5", true, "6"},
        {"5", false, "4"}, {"99", true, "99"}, {"0", false, "0"},
    };
    for (const auto& [depart, haut, resultat] : cas) {
        e.EFNbDVD()->setText(depart);
        haut ? e.UpDownArrows1_Up() : e.UpDownArrows1_Down();
        EXPECT_EQ(e.EFNbDVD()->text(), resultat) << depart << (haut ? " up" : " down");
    }
}

// Up and Down in the count, its page shown and the focus there, step it as its arrows do.
TEST_F(Formulaire, LesFlechesDuClavierChangentLeNombreDeSupports) {
    WEdition& e = *editeur;
    // The editor is a modal dialog itself, which the closer of alerts would close.
    fermeur.stop();
    ASSERT_TRUE(testsupport::MontrerActive(e));
    QLineEdit* nombre = e.EFNbDVD();
    for (int i = 0; i < e.TabPanel1()->count(); ++i)
        if (e.TabPanel1()->widget(i)->isAncestorOf(nombre))
            e.TabPanel1()->setCurrentIndex(i);
    nombre->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([nombre] { return nombre->hasFocus(); }));
    const std::tuple<const char*, Qt::Key, const char*> cas[] = {
        {"1", Qt::Key_Up, "2"}, {"1", Qt::Key_Down, "0"}, {"99", Qt::Key_Up, "99"}, {"0", Qt::Key_Down, "0"}};
    for (const auto& [depart, touche, resultat] : cas) {
        nombre->setText(QString::fromLatin1(depart));
        QTest::keyClick(nombre, touche);
        EXPECT_EQ(nombre->text(), QString::fromLatin1(resultat)) << depart;
        // A value stepped is selected, as a spin box's: a screen reader says it.
        if (std::strcmp(depart, resultat) != 0)
            EXPECT_EQ(nombre->selectedText(), QString::fromLatin1(resultat)) << depart;
    }
}

TEST_F(Formulaire, OperationsSurLAffiche) {
    WEdition& e = *editeur;
    QClipboard* pp = QGuiApplication::clipboard();
    pp->setText("du texte");

    // Without a poster: copy, cut and export say so, clear does nothing, paste wants a picture.
    e.CopierAffiche();
    e.CouperAffiche();
    e.ExporterAffiche();
    e.EffacerAffiche();
    e.CollerAffiche();
    EXPECT_EQ(alertes, QStringList({"No poster to copy", "No poster tu cut", "No poster to export",
                                    "The clipboard contains no image."}));

    QMenu sans;
    e.CAfficheEdition_ConstructContextualMenu(&sans);
    const QList<QAction*> entrees = sans.actions();
    ASSERT_EQ(entrees.size(), 8);
    const bool actives[] = {false, false, false, true, false, true, true, false};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(entrees[i]->isEnabled(), actives[i]) << i;

    const QImage affiche(120, 170, QImage::Format_RGB32);
    e.MontrerNouvelleAffiche(affiche);
    for (QPushButton* b :
         {e.PBAfficheCouper(), e.PBAfficheCopier(), e.PBAfficheEffacer(), e.PBAfficheExporter()})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(e.STTailleAffiche()->text().startsWith("120x170 - "));
    EXPECT_FALSE(e.CAfficheEdition()->imageOriginal().isNull());

    // Cut: the clipboard holds the poster, the views are empty, the buttons off.
    e.CAfficheEdition_ContextualMenuAction(new QAction("Cut", &e));
    EXPECT_EQ(pp->image().size(), QSize(120, 170));
    EXPECT_TRUE(e.image.isNull());
    EXPECT_TRUE(e.CAffiche()->imageOriginal().isNull());
    EXPECT_FALSE(e.PBAfficheCopier()->isEnabled());
    EXPECT_EQ(e.STTailleAffiche()->text(), "\n(Click to enlarge)");
    EXPECT_TRUE(e.PBAfficheColler()->isEnabled());

    // Paste brings it back.
    e.CollerAffiche();
    EXPECT_EQ(e.image.size(), QSize(120, 170));
    EXPECT_TRUE(e.PBAfficheExporter()->isEnabled());

    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("marovinta.JPG");
    ASSERT_TRUE(e.ExporterAfficheVers(fichier));
    EXPECT_EQ(QImage(fichier).size(), QSize(120, 170));
    EXPECT_FALSE(e.ExporterAfficheVers(dossier.filePath("absent/x.jpg")));
    EXPECT_TRUE(alertes.last().startsWith("Error while writing file "));

    pp->setText("texte");
    EXPECT_FALSE(e.PBAfficheColler()->isEnabled());
    EXPECT_TRUE(e.PBAfficheCouper()->isEnabled());
}

// Only JPEG, PNG and GIF files are taken from a drop; the first file counts.
TEST_F(Formulaire, DeposerUnFichier) {
    WEdition& e = *editeur;
    QTemporaryDir dossier;
    const QString jpeg = dossier.filePath("a.jpeg"), tiff = dossier.filePath("b.tiff");
    ASSERT_TRUE(QImage(40, 60, QImage::Format_RGB32).save(jpeg, "JPG"));
    ASSERT_TRUE(QImage(40, 60, QImage::Format_RGB32).save(tiff, "PNG"));
    const auto deposer = [&](const QList<QUrl>& urls) {
        QMimeData donnees;
        donnees.setUrls(urls);
        QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.CAfficheEdition(), &entree);
        const bool accepte = entree.isAccepted();
        QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.CAfficheEdition(), &depot);
        return accepte;
    };
    EXPECT_FALSE(deposer({QUrl::fromLocalFile(tiff)}));
    EXPECT_TRUE(e.image.isNull());
    EXPECT_TRUE(deposer({QUrl::fromLocalFile(jpeg), QUrl::fromLocalFile(tiff)}));
    EXPECT_EQ(e.image.size(), QSize(40, 60));
    EXPECT_TRUE(e.PBAfficheEffacer()->isEnabled());
}

// A picture file that cannot be decoded (a PDF named .jpg, a PNG beyond the reader's allocation
// limit), imported, dropped or pasted, is told with its name and the reader's text; the poster stays.
TEST_F(Formulaire, AffichesIllisibles) {
    WEdition& e = *editeur;
    QTemporaryDir dossier;
    const auto ecrire = [&dossier](const char* nom, const QByteArray& octets) {
        const QString chemin = dossier.filePath(QLatin1String(nom));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return chemin;
    };
    const QString pdf = ecrire("document.jpg", testsupport::DocumentPDF());
    const QString immense = ecrire("immense.png", testsupport::PngAnnonce(20000, 20000));
    const QString bonne =
        ecrire("bonne.png", Commun::EncoderImage(QImage(30, 40, QImage::Format_RGB32), "PNG"));
    const QString texteImmense =
        QStringLiteral("Unable to read image data (20000 x 20000 pixels, too large)");

    const auto deposer = [&e](const QString& fichier) {
        QMimeData donnees;
        donnees.setUrls({QUrl::fromLocalFile(fichier)});
        QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.CAfficheEdition(), &entree);
        EXPECT_TRUE(entree.isAccepted());
        QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.CAfficheEdition(), &depot);
    };
    const auto copier = [](const std::function<void(QMimeData&)>& remplir) {
        auto* donnees = new QMimeData;
        remplir(*donnees);
        QGuiApplication::clipboard()->setMimeData(donnees);
    };
    // An owner that lists a picture and hands over nothing when asked (it quit, or did not answer).
    struct SansDonnees : QMimeData {
        explicit SansDonnees(int* demandes) : demandes_(demandes) {}
        QStringList formats() const override { return {QStringLiteral("image/png")}; }
        bool hasFormat(const QString& format) const override { return formats().contains(format); }
        QVariant retrieveData(const QString&, QMetaType) const override {
            ++*demandes_;
            return {};
        }
        int* demandes_;
    };
    int demandes = 0;
    QImage degrade(200, 300, QImage::Format_RGB32);
    for (int y = 0; y < degrade.height(); ++y)
        for (int x = 0; x < degrade.width(); ++x)
            degrade.setPixel(x, y, qRgb(x, y % 256, (x * y) % 256));
    const QByteArray jpeg = Commun::EncoderImage(degrade, "JPG");
    const QString texteColle = QStringLiteral("The picture in the clipboard cannot be read: ");
    struct Cas {
        const char* nom;
        std::function<void()> action;
        QString alerte;
    };
    const Cas cas[] = {
        {"import of a PDF", [&] { EXPECT_FALSE(e.ChargerAffiche(pdf)); },
         QStringLiteral("The picture file document.jpg cannot be read: Unsupported image format")},
        {"import of a huge PNG", [&] { EXPECT_FALSE(e.ChargerAffiche(immense)); },
         QStringLiteral("The picture file immense.png cannot be read: ") + texteImmense},
        {"drop of a PDF", [&] { deposer(pdf); },
         QStringLiteral("The picture file document.jpg cannot be read: Unsupported image format")},
        {"drop of a huge PNG", [&] { deposer(immense); },
         QStringLiteral("The picture file immense.png cannot be read: ") + texteImmense},
        {"paste of huge PNG data",
         [&] {
             copier([](QMimeData& d) {
                 d.setData(QStringLiteral("image/png"), testsupport::PngAnnonce(20000, 20000));
             });
             e.CollerAffiche();
         },
         texteColle + texteImmense},
        // Another program's picture data are read as picture files are.
        {"paste of JPEG data cut short",
         [&] {
             copier(
                 [&](QMimeData& d) { d.setData(QStringLiteral("image/jpeg"), jpeg.left(jpeg.size() / 2)); });
             e.CollerAffiche();
         },
         texteColle + QStringLiteral("the picture's data stop before its end (the file is cut short)")},
        {"paste of a drawing given as a PNG",
         [&] {
             copier([&](QMimeData& d) {
                 d.setData(QStringLiteral("image/png"), testsupport::DessinNommant(bonne));
             });
             e.CollerAffiche();
         },
         texteColle + QStringLiteral("it is a drawing (SVG), which is not read as a picture")},
        {"paste of data past a picture file's cap",
         [&] {
             const LectureBornee::TailleMaxReduite reduite(1000);
             copier([&](QMimeData& d) { d.setData(QStringLiteral("image/png"), QByteArray(2000, '\0')); });
             e.CollerAffiche();
         },
         texteColle + QStringLiteral("they are larger than the program reads (1000 byte(s) at most)")},
        {"paste from an owner that hands over nothing",
         [&] {
             QGuiApplication::clipboard()->setMimeData(new SansDonnees(&demandes));
             e.CollerAffiche();
             EXPECT_EQ(demandes, 1);
         },
         texteColle + QStringLiteral("the program that holds it did not hand it over")},
        {"paste of a copied PDF file",
         [&] {
             copier([&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(pdf)}); });
             e.Event_Activate();
             EXPECT_TRUE(e.PBAfficheColler()->isEnabled());
             e.CollerAffiche();
         },
         QStringLiteral("The picture file document.jpg cannot be read: Unsupported image format")},
    };
    e.MontrerNouvelleAffiche(QImage(120, 170, QImage::Format_RGB32));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        alertes.clear();
        c.action();
        EXPECT_EQ(alertes, QStringList{c.alerte});
        EXPECT_EQ(e.image.size(), QSize(120, 170));
        EXPECT_EQ(e.CAfficheEdition()->imageOriginal().size(), QSize(120, 170));
    }

    // Good pictures still come in by each way.
    alertes.clear();
    copier([&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(bonne)}); });
    e.CollerAffiche();
    EXPECT_EQ(e.image.size(), QSize(30, 40));
    copier([](QMimeData& d) {
        d.setData(QStringLiteral("image/png"),
                  Commun::EncoderImage(QImage(20, 10, QImage::Format_RGB32), "PNG"));
    });
    e.CollerAffiche();
    EXPECT_EQ(e.image.size(), QSize(20, 10));
    deposer(bonne);
    EXPECT_EQ(e.image.size(), QSize(30, 40));
    // A file named with the machine's name for itself, as some file managers write it.
    e.MontrerNouvelleAffiche(QImage(120, 170, QImage::Format_RGB32));
    {
        QMimeData donnees;
        donnees.setUrls({QUrl(QStringLiteral("file://localhost") + QUrl::fromLocalFile(bonne).path())});
        QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.CAfficheEdition(), &entree);
        EXPECT_TRUE(entree.isAccepted());
        QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.CAfficheEdition(), &depot);
    }
    EXPECT_EQ(e.image.size(), QSize(30, 40));
    EXPECT_TRUE(alertes.isEmpty()) << alertes.join(u'|').toStdString();
    QGuiApplication::clipboard()->clear();
}

// Play on a film or trailer link whose file is gone says so, with the path, rather than do nothing.
TEST_F(Formulaire, LireUnLienSansFichierLeDit) {
    mrtDBRecord film;
    film.SetValue("TitreVF", "Absent");
    film.SetValue("MediaChemin", "/nulle/part/film 5.mkv");
    film.SetValue("MediaType", "Fichier");
    film.SetValue("BAChemin", "/nulle/part/ba.mkv");
    film.SetValue("BAType", "Fichier");
    Remplir(film);
    editeur->show();
    for (QToolButton* lire : {editeur->BBLireLienFilm(), editeur->BBLireBA()}) {
        SCOPED_TRACE(lire->objectName().toStdString());
        ASSERT_TRUE(lire->isEnabled());
        alertes.clear();
        QTest::mouseClick(lire, Qt::LeftButton);
        ASSERT_EQ(alertes.size(), 1);
        EXPECT_TRUE(alertes.first().startsWith(
            "This link cannot be opened, as no file or folder is there: /nulle/part/"))
            << alertes.first().toStdString();
    }
}

// Play on a link that no program takes (no browser, no application for the file) says so with the link.
TEST_F(Formulaire, LireUnLienQueRienNOuvreLeDit) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("film 5.mkv"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // No opener to be found: a desktop without a browser or its launcher.
    const QByteArray chemin = qgetenv("PATH");
    const QByteArray navigateur = qgetenv("BROWSER");
    qputenv("PATH", dossier.path().toLocal8Bit());
    qunsetenv("BROWSER");
    mrtDBRecord film;
    film.SetValue("TitreVF", "Sans lecteur");
    film.SetValue("MediaChemin", fichier);
    film.SetValue("MediaType", "Fichier");
    film.SetValue("BAChemin", "https://example.org/ba");
    film.SetValue("BAType", "URL");
    Remplir(film);
    editeur->show();
    QStringList vus;
    for (QToolButton* lire : {editeur->BBLireLienFilm(), editeur->BBLireBA()}) {
        ASSERT_TRUE(lire->isEnabled());
        alertes.clear();
        QTest::mouseClick(lire, Qt::LeftButton);
        vus << alertes.join(u'|');
    }
    qputenv("PATH", chemin);
    if (!navigateur.isEmpty())
        qputenv("BROWSER", navigateur);
    EXPECT_EQ(vus, (QStringList{
                       "This link could not be opened: no program answered for it: " + fichier,
                       "This link could not be opened: no program answered for it: https://example.org/ba"}));
}

TEST(WAffiche, TailleEtPlace) {
    struct Cas {
        QSize image;
        QRect ecran;
        QSize fenetre;
        QPoint place;
        int maxH, maxV;
    };
    const Cas cas[] = {
        {{300, 450}, {0, 0, 1440, 900}, {316, 501}, {562, 199}, 0, 0},
        {{2000, 3000}, {0, 0, 1440, 900}, {1340, 800}, {50, 50}, 676, 2251},
        {{1000, 1500}, {0, 0, 1920, 1080}, {1016, 980}, {452, 50}, 0, 571},
        // A second screen right of a 1920-wide main one: centred on it.
        {{300, 450}, {1920, 0, 1440, 900}, {316, 501}, {1920 + 562, 199}, 0, 0},
        // A tiny poster: the viewer's smallest size.
        {{1, 1}, {0, 0, 1440, 900}, {126, 64}, {657, 418}, 0, 0},
    };
    for (const Cas& c : cas) {
        WAffiche viewer;
        viewer.Preparer(QImage(c.image, QImage::Format_RGB32), "Titre", c.ecran);
        EXPECT_EQ(viewer.size(), c.fenetre);
        EXPECT_EQ(viewer.pos(), c.place);
        EXPECT_EQ(viewer.ScrollBarH()->maximum(), c.maxH);
        EXPECT_EQ(viewer.ScrollBarV()->maximum(), c.maxV);
        EXPECT_EQ(viewer.windowTitle(), "Titre");
        EXPECT_EQ(viewer.minimumSize(), QSize(64, 64));
    }
}

// Shown as the program shows it, the viewer's content area (not its frame) stands centred on the main
// screen; Escape closes it.
TEST(WAffiche, LeContenuEstCentreSurLEcran) {
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    const QImage image(QSize(300, 200), QImage::Format_RGB32);
    QRect contenu, cadre;
    bool vu = false;
    QTimer t;
    t.setInterval(10);
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* w = qobject_cast<WAffiche*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible() || vu)
            return;
        vu = true;
        contenu = w->geometry();
        cadre = w->frameGeometry();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    t.start();
    WAffiche::Afficher(image, "Centre");
    ASSERT_TRUE(vu);
    EXPECT_EQ(contenu.size(), QSize(316, 251));
    EXPECT_EQ(contenu.topLeft(),
              ecran.topLeft() + QPoint(int((ecran.width() - 316) / 2.0), int((ecran.height() - 251) / 2.0)))
        << "frame " << cadre.x() << "," << cadre.y();
}

// A poster larger than the screen is gone over from the keyboard: Tab brings the focus, seen, to each scroll
// bar in turn, whose arrow, Page and Home/End keys move the picture; Escape and Return still close the
// viewer.
TEST(WAffiche, LeClavierParcourtUneGrandeAffiche) {
    const QImage image(QSize(3000, 4000), QImage::Format_RGB32);
    for (const Qt::Key fermer : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(QKeySequence(fermer).toString().toStdString());
        bool vu = false;
        testsupport::QuandModale<WAffiche>([&vu, fermer](WAffiche* w) {
            vu = true;
            [w] {
                MRT_ATTENDRE_EGAL(QApplication::activeWindow(), static_cast<QWidget*>(w));
                ASSERT_GT(w->ScrollBarV()->maximum(), 40);
                ASSERT_GT(w->ScrollBarH()->maximum(), 40);
                ASSERT_EQ(QApplication::focusWidget(), w->PushButton1());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), w->ScrollBarV());
                const QImage vAvecFocus = w->ScrollBarV()->grab().toImage();
                QTest::keyClick(w->ScrollBarV(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), w->ScrollBarH());
                EXPECT_GE(testsupport::PixelsNets(vAvecFocus, w->ScrollBarV()->grab().toImage()),
                          w->ScrollBarV()->width() + w->ScrollBarV()->height())
                    << "the vertical bar does not show the focus";
                QTest::keyClick(w->ScrollBarH(), Qt::Key_Backtab, Qt::ShiftModifier);
                ASSERT_EQ(QApplication::focusWidget(), w->ScrollBarV());

                // Each arrow moves the picture its own way, whichever bar has the focus.
                QScrollBar* const v = w->ScrollBarV();
                QScrollBar* const h = w->ScrollBarH();
                struct Cas {
                    QScrollBar* focus;
                    Qt::Key touche;
                    QScrollBar* barre; // the bar that moves
                    int valeur;        // -1: the bar's maximum
                };
                const Cas cas[] = {
                    {v, Qt::Key_Down, v, 1},
                    {v, Qt::Key_PageDown, v, 21},
                    {v, Qt::Key_Up, v, 20},
                    {v, Qt::Key_End, v, -1},
                    {v, Qt::Key_Home, v, 0},
                    {v, Qt::Key_Right, h, 1},
                    {v, Qt::Key_Left, h, 0},
                    {h, Qt::Key_Right, h, 1},
                    {h, Qt::Key_PageDown, h, 21},
                    {h, Qt::Key_End, h, -1},
                    {h, Qt::Key_Left, h, h->maximum() - 1},
                    {h, Qt::Key_Down, v, 1},
                };
                for (const Cas& c : cas) {
                    SCOPED_TRACE(QKeySequence(c.touche).toString().toStdString());
                    if (QApplication::focusWidget() != c.focus)
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    ASSERT_EQ(QApplication::focusWidget(), c.focus);
                    QTest::keyClick(c.focus, c.touche);
                    const int attendue = c.valeur < 0 ? c.barre->maximum() : c.valeur;
                    EXPECT_EQ(c.barre->value(), attendue);
                    EXPECT_EQ(c.barre == v ? w->LastYScroll : w->LastXScroll, attendue);
                }
            }();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, fermer);
        });
        WAffiche::Afficher(image, "Grande");
        EXPECT_TRUE(vu);
        EXPECT_FALSE(QApplication::activeModalWidget());
    }
}

TEST_F(Formulaire, LesLibellesTiennentDansLeursPlaces) {
    // The editor is a modal dialog itself, which the closer of alerts would close.
    fermeur.stop();
    // French captions are longer; a larger system font widens every caption.
    struct Cas {
        const char* langue;
        qreal points; // 0: the font as it is
    };
    const QFont avant = QApplication::font();
    for (const Cas& c : {Cas{"fr", 0}, Cas{"en", 14}, Cas{"fr", 14}}) {
        SCOPED_TRACE(std::string(c.langue) + " " + std::to_string(c.points));
        testsupport::ForcedLanguage langue(QString::fromLatin1(c.langue));
        QFont f = avant;
        if (c.points > 0)
            f.setPointSizeF(c.points);
        QApplication::setFont(f);
        editeur.reset();
        editeur = std::make_unique<WEdition>();
        ASSERT_TRUE(testsupport::MontrerActive(*editeur));
        for (const QLabel* l : editeur->findChildren<QLabel*>()) {
            if (l->text().isEmpty() || l->wordWrap())
                continue;
            EXPECT_LE(l->sizeHint().width(), l->width()) << l->text().toStdString();
        }
        const mrtButton* internet = editeur->mrtButton1();
        EXPECT_LE(QFontMetricsF(internet->font()).horizontalAdvance(internet->Caption()), internet->width());
        editeur.reset();
    }
    QApplication::setFont(avant);
}

// The poster's size text is Arial at 12 points of the design, larger as the form grows with the application's
// font.
TEST_F(Formulaire, LaTailleDeLAfficheGranditAvecLeFormulaire) {
    for (const qreal points : {10.0, 20.0}) {
        SCOPED_TRACE(points);
        testsupport::PoliceAppliquee police(points);
        editeur.reset();
        editeur = std::make_unique<WEdition>();
        const QFont f = editeur->STTailleAffiche()->font();
        EXPECT_EQ(f.family(), QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(f.pointSizeF(), 12 * points / 10);
        editeur.reset();
    }
}

// The wheel rolled over the editor's lists without the focus leaves the genre, the country, the note and the
// media as they are; the note the user gave the focus to turns by the wheel.
TEST_F(Formulaire, LaMoletteSansFocusLaisseLesListes) {
    const PolitiquesApplication politiques;
    editeur.reset();
    editeur = std::make_unique<WEdition>();
    fermeur.stop();
    WEdition& e = *editeur;
    ASSERT_TRUE(testsupport::MontrerActive(e));
    e.EFTitreVF()->setFocus();
    QComboBox* const listes[] = {e.CBGenre(), e.CBPays(), e.PMNote(), e.CBSupport()};
    for (QComboBox* liste : listes) {
        SCOPED_TRACE(liste->objectName().toStdString());
        // Without a database the lists hold only their built-in values.
        if (liste->count() < 3)
            liste->addItems({QStringLiteral("Action"), QStringLiteral("Aventure"), QStringLiteral("Drame")});
        liste->setCurrentIndex(1);
        testsupport::Molette(liste, -1);
        testsupport::Molette(liste, 1);
        testsupport::Molette(liste, 1);
        EXPECT_EQ(liste->currentIndex(), 1);
    }
    testsupport::CliquerDedans(e.PMNote());
    ASSERT_TRUE(e.PMNote()->hasFocus());
    testsupport::Molette(e.PMNote(), -1);
    EXPECT_EQ(e.PMNote()->currentIndex(), 2);
    editeur.reset();
}

namespace {

// Cases that CTest starts with qt6ct's font of 13 points in place (tests/editor/CMakeLists.txt): the font
// changes as the desktop's settings window changes it, and reaches the windows as the program passes it on.
class FormulaireAuBureau : public Formulaire {
protected:
    const PolitiquesApplication politiques;

    void SetUp() override {
        ASSERT_EQ(themebureau::Courant(), (themebureau::Theme{QStringLiteral("qt6ct"), 13}))
            << "run through CTest, which sets MRT_THEME_BUREAU=qt6ct:13";
        const QString cause = themebureau::PoliceNonRecue();
        ASSERT_TRUE(cause.isEmpty()) << cause.toStdString();
        Formulaire::SetUp();
        // The editor is a modal dialog itself, which the closer of alerts would close.
        fermeur.stop();
    }
    void TearDown() override {
        Formulaire::TearDown();
        editeur.reset();
        (void)themebureau::ReecrireQt6ct(13);
    }
};

// Whether `vue` has the size of its design at the form's factor, give or take the pixel that rounding its
// place in its container takes.
bool alEchelle(const QWidget* vue, const QSize& dessin) {
    const QSize voulue = AEchelle(dessin);
    return std::abs(vue->width() - voulue.width()) <= 1 && std::abs(vue->height() - voulue.height()) <= 1;
}

// `vue` shows its buffer at its whole size, its border along its four edges.
void bordAuxBords(mrtPicture& vue) {
    SCOPED_TRACE(vue.objectName().toStdString());
    EXPECT_EQ(vue.tampon().size(), vue.size());
    const QImage img = vue.grab().toImage();
    const int w = img.width() - 1, h = img.height() - 1;
    for (const QPoint p : {QPoint(w, h / 2), QPoint(w / 2, h), QPoint(0, h / 2), QPoint(w / 2, 0)})
        EXPECT_EQ(img.pixel(p) | 0xFF000000u, qRgb(0, 0, 0)) << p.x() << "," << p.y();
}

} // namespace

// The posters follow a font the desktop hands while the editor shows: drawn at the size the form gives them,
// their frame at their edges, larger then smaller.
TEST_F(FormulaireAuBureau, LesAffichesSuiventLaPoliceDuBureau) {
    WEdition& e = *editeur;
    ASSERT_TRUE(testsupport::MontrerActive(e));
    QImage affiche(120, 170, QImage::Format_RGB32);
    affiche.fill(Qt::red);
    e.MontrerNouvelleAffiche(affiche);
    bordAuxBords(*e.CAffiche());
    for (const int points : {16, 11}) {
        SCOPED_TRACE(points);
        ASSERT_TRUE(themebureau::ReecrireQt6ct(points));
        MRT_ATTENDRE_VRAI(EchelleFormulaires::Points(QApplication::font()) == points);
        MRT_ATTENDRE_VRAI(alEchelle(e.CAffiche(), {44, 60}));
        bordAuxBords(*e.CAffiche());
        QTabBar* onglets = e.TabPanel1()->tabBar();
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
        MRT_ATTENDRE_VRAI(e.CAfficheEdition()->isVisible());
        MRT_ATTENDRE_VRAI(alEchelle(e.CAfficheEdition(), {263, 321}));
        bordAuxBords(*e.CAfficheEdition());
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(0).center());
        MRT_ATTENDRE_VRAI(e.CAffiche()->isVisible());
    }
}

namespace {

// Counts the poster viewers that show.
struct Visionneuses : QObject {
    int montrees = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<WAffiche*>(o))
            ++montrees;
        return false;
    }
};

QAccessibleInterface* lue(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

} // namespace

// What a screen reader reads of the editor's pictures and icon buttons: both posters are images named after
// the tab's title, which a press enlarges as a click does; each link button is named, and the tooltips its
// form gives read, in the interface's language; the Internet button is a button that its press opens.
TEST_F(Formulaire, LesAffichesEtLesBoutonsDesLiensSeLisentDansLaLangue) {
    Visionneuses visionneuses;
    qApp->installEventFilter(&visionneuses);
    for (const char* langue : {"en", "fr"}) {
        SCOPED_TRACE(langue);
        editeur.reset();
        testsupport::ForcedLanguage forcee(QString::fromLatin1(langue));
        editeur = std::make_unique<WEdition>();
        WEdition& e = *editeur;
        e.MontrerNouvelleAffiche(QImage(120, 170, QImage::Format_RGB32));
        for (mrtPicture* affiche : {e.CAffiche(), e.CAfficheEdition()}) {
            EXPECT_EQ(lue(affiche)->role(), QAccessible::Graphic);
            EXPECT_EQ(lue(affiche)->text(QAccessible::Name), lsCommuns::kAffiche());
            const int avant = visionneuses.montrees;
            lue(affiche)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // The poster shows once the press has returned.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return visionneuses.montrees == avant + 1; }, attente::Delai(5000)));
        }
        struct Lien {
            QToolButton* bouton;
            QString nom;
            bool bulle;
        };
        const Lien liens[] = {
            {e.BBLireBA(), NomsControles::kLireBA(), false},
            {e.BBEditerBA(), NomsControles::kEditerCheminBA(), false},
            {e.BBEffacerBA(), NomsControles::kEffacerCheminBA(), true},
            {e.BBLireLienFilm(), NomsControles::kLireFilm(), true},
            {e.BBEditerLienFilm(), NomsControles::kEditerCheminFilm(), true},
            {e.BBEffacerLienFilm(), NomsControles::kEffacerCheminFilm(), false},
        };
        for (const Lien& l : liens) {
            EXPECT_EQ(lue(l.bouton)->text(QAccessible::Name), l.nom);
            EXPECT_EQ(l.bouton->toolTip(), l.bulle ? l.nom : QString());
        }
        EXPECT_EQ(e.BBLireLienFilm()->toolTip(), QString::fromLatin1(langue) == QLatin1String("fr")
                                                     ? QStringLiteral("Lire le film")
                                                     : QStringLiteral("Play the movie"));
        EXPECT_EQ(lue(e.mrtButton1())->role(), QAccessible::Button);
        EXPECT_EQ(lue(e.mrtButton1())->text(QAccessible::Name), QStringLiteral("Internet"));
    }
    qApp->removeEventFilter(&visionneuses);
}

TEST(TextesEditeur, FrancaisDesTables) {
    testsupport::ForcedLanguage fr("fr");
    EXPECT_EQ(lsSiteWeb::kAjouter(), "Ajouter");
    EXPECT_EQ(lsImportExport::kEntreeSortie(), "Entrée/Sortie");
    EXPECT_EQ(MPref2::kEditer(), "Modifier");
    EXPECT_EQ(MPref2::kModeEdition(), "Mode édition");
    for (const QList<TextEntry>& table : {lsSiteWeb::Entrees(), lsImportExport::Entrees()})
        for (const TextEntry& t : table)
            EXPECT_NE(Localisation::Texte(t.key, "\x01"), "\x01") << t.key.toStdString();
}

// The poster exported to a file that takes only part of what it is given (the file system full midway):
// the old file stays, and the failure is told with the file and its cause.
TEST_F(Formulaire, UneAfficheExporteeSurUnFichierCoupeGardeLAncien) {
    WEdition& e = *editeur;
    const QImage bruit = testsupport::ImageBruit(600, 900);
    e.MontrerNouvelleAffiche(bruit);
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("marovinta.JPG");
    ASSERT_TRUE(e.ExporterAfficheVers(fichier));
    const qint64 taille = QFileInfo(fichier).size();
    ASSERT_GT(taille, 100 * 1024);
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write("ancien"), 6);
    }
    alertes.clear();
    ASSERT_TRUE(limite.Limiter(taille / 2));
    EXPECT_FALSE(e.ExporterAfficheVers(fichier));
    limite.Retablir();
    ASSERT_EQ(alertes.size(), 1);
    EXPECT_EQ(alertes.first().toStdString(),
              "Error while writing file " + QDir::toNativeSeparators(fichier).toStdString() +
                  ": the file could not be written whole (disk full or file too large)");
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "ancien");
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"marovinta.JPG"});
}

#include "support/AttenteQt.h"
#include "support/TestSupport.h"

#include "controls/gui/AjustementEcran.h"
#include "core/Commun.h"
#include "core/NomsControles.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/lsMenus.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/DispositionPrincipale.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "mainwindow/gui/Window1.h"
#include "mainwindow/lsPublication.h"
#include "support/ReglagesEssai.h"
#include "support/ThemeBureau.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class Fenetre : public ::testing::Test {
protected:
    void SetUp() override {
        Commun::gPositionFenetrePrincipale_width = 0;
        services_.ZoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
        fenetres_.Enregistrer(Fenetres::kSauvegarde,
                              [this](HotePrincipal&, DemandeFenetre&) { ++sauvegardes_; });
    }

    std::unique_ptr<Window1> construire() {
        reglages_.liste[QStringLiteral("orientation")] = orientation_;
        return std::make_unique<Window1>(services_, reglages_, erreurs_, fenetres_);
    }
    QString enregistree() const { return reglages_.liste.value(QStringLiteral("orientation")).toString(); }

    // A window opened at the form's size with the list splitter defaults.
    std::unique_ptr<Window1> ouvrir() {
        auto f = construire();
        f->Event_Open();
        return f;
    }

    Window1::Services services_;
    ReglagesEssai reglages_;
    RapportEssai erreurs_;
    RegistreFenetres fenetres_;
    QString orientation_ = QStringLiteral("Horizontal");
    int sauvegardes_ = 0;
};

} // namespace

TEST_F(Fenetre, FormulaireCompletAvantOuverture) {
    auto f = construire();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("MaroVinta"));
    QWidget* controles[] = {
        f->Rectangle1(),          f->CPaypal(),           f->CPreferences(),      f->StatusBar(),
        f->SCOrientation(),       f->LBListe(),           f->imSplitterV(),       f->imSplitterH(),
        f->HTMLViewerDetail(),    f->LBLibrarie(),        f->PBSelectionProfil(), f->CZoneRecherche(),
        f->CSelectionRecherche(), f->CEffacerRecherche(), f->EFRechercheListe(),  f->CSmartSearch(),
        f->PBRemoveSmartSearch(), f->PBAddSmartSearch(),  f->mrtButtonAjouter(),  f->mrtButtonImprimer(),
        f->mrtButtonSupprimer(),  f->mrtButtonEditer(),   f->mrtButtonInternet(), f->mrtButtonJaquette(),
        f->mrtButtonStats(),      f->mrtButtonEmprunts(), f->mrtButtonImporter(), f->mrtButton1Publier(),
        f->mrtButtonExporter(),   f->mrtButton1Mobile()};
    // Every control is there, shown and enabled; the toolbar's buttons stay enabled even with no film
    // selected and no window registered but the backup.
    for (QWidget* w : controles) {
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    }
    EXPECT_TRUE(f->LBListe()->isEnabled());
    EXPECT_TRUE(f->mrtButtonEditer()->isEnabled());
    EXPECT_TRUE(f->mrtButtonAjouter()->isEnabled());
    EXPECT_NE(f->Timer1(), nullptr);
    EXPECT_FALSE(f->Timer1()->isActive());
    // The window itself refuses a size under what its content needs (the window manager reads it): at that
    // size the controls of the top band stand apart, the profile button narrowed to its text, and each bar
    // keeps its range.
    f->layout()->activate();
    const QSize minimum = f->Contenu()->minimumSizeHint();
    EXPECT_LT(minimum.width(), 1100);
    EXPECT_LT(minimum.height(), 700);
    EXPECT_EQ(f->minimumSize(), f->size() - f->centralWidget()->size() + minimum);
    EXPECT_GE(minimum.width(), 300 + 50);
    EXPECT_GE(minimum.height(), 150 + 50);
    f->resize(f->size() - f->Contenu()->size() + minimum);
    f->show();
    MRT_ATTENDRE_EGAL(f->Contenu()->size(), minimum);
    const QRect profil = f->PBSelectionProfil()->geometry();
    EXPECT_GT(profil.left(), f->mrtButton1Publier()->geometry().right());
    EXPECT_GE(profil.width(), f->PBSelectionProfil()->sizeHint().width());
    EXPECT_LT(profil.right(), f->SCOrientation()->x());
    EXPECT_LE(f->SCOrientation()->geometry().right(), minimum.width());
    f->hide();
    EXPECT_EQ(f->SCOrientation()->SelectedSegmentIndex(), 0);
    // The side list's counts take four bold digits at least, its names the rest of its view.
    const QTableWidget* sources = f->LBLibrarie();
    QFont comptes = sources->font();
    comptes.setPointSize(12);
    comptes.setBold(true);
    EXPECT_GT(sources->columnWidth(1), QFontMetrics(comptes).horizontalAdvance("0000"));
    EXPECT_EQ(sources->columnWidth(0) + sources->columnWidth(1), sources->viewport()->width());
    EXPECT_EQ(f->indiceDerniereRecherche, 5);
    EXPECT_EQ(f->indiceRecherche, 6);
    EXPECT_EQ(f->mrtButtonEmprunts()->geometry(), QRect(535, 5, 32, 21));
    EXPECT_TRUE(f->imSplitterH()->IsHorizontalSplitter());
    EXPECT_FALSE(f->imSplitterV()->IsHorizontalSplitter());
}

TEST_F(Fenetre, VerrousSuiventLeRedimensionnement) {
    auto f = construire();
    f->show();
    // The window's content wider by 200, taller by 60.
    f->resize(f->size() + QSize(1300, 760) - f->Contenu()->size());
    MRT_ATTENDRE_EGAL(f->Contenu()->size(), QSize(1300, 760));
    EXPECT_EQ(f->PBSelectionProfil()->geometry(), QRect(1024, 5, 164, 24));
    EXPECT_EQ(f->SCOrientation()->geometry(), QRect(1200, 5, 80, 24));
    EXPECT_EQ(f->StatusBar()->geometry(), QRect(0, 735, 1300, 25));
    EXPECT_EQ(f->Rectangle1()->geometry(), QRect(0, 0, 280, 40));
    EXPECT_EQ(f->mrtButtonAjouter()->geometry(), QRect(292, 5, 32, 21));
    EXPECT_EQ(f->LBLibrarie()->geometry(), QRect(0, 40, 280, 675));
    EXPECT_EQ(f->CSmartSearch()->geometry(), QRect(0, 715, 280, 20));
}

TEST_F(Fenetre, OuvertureSansPositionCentreEtBarresParDefaut) {
    auto f = ouvrir();
    EXPECT_EQ(Commun::gCurID, -1);
    EXPECT_EQ(Commun::gPositionFenetrePrincipale_splitterDetail, 407);
    EXPECT_EQ(Commun::gPositionFenetrePrincipale_splitterListe, 413);
    // Horizontal layout, bar brought from 337 to the default 350.
    EXPECT_EQ(f->sensVue, QStringLiteral("Horizontal"));
    EXPECT_EQ(f->imSplitterH()->y(), 350);
    EXPECT_EQ(f->LBListe()->height(), 291);
    EXPECT_EQ(f->HTMLViewerDetail()->y(), 360);
    EXPECT_EQ(f->HTMLViewerDetail()->height(), 315);
    EXPECT_TRUE(f->imSplitterV()->isHidden());
    EXPECT_EQ(Commun::gPositionFenetrePrincipale_splitterListeV, f->imSplitterV()->x());
    EXPECT_EQ(f->ZoneRechercheListe, QStringLiteral("TitreVF"));
    EXPECT_EQ(f->EFRechercheListe()->placeholderText(), QStringLiteral("Search by Title"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("MaroVinta ") + QStringLiteral(MRT_VERSION));
}

// On a screen smaller than the design, the content's minimum is what the available area leaves of it and the
// window opens inside the area, its frame included; the panes fill it.
TEST_F(Fenetre, SurUnPetitEcranLaFenetreEtSonMinimumTiennentDansLaZone) {
    const QRect petit(0, 0, 1024, 600);
    services_.ZoneDisponible = [petit] { return petit; };
    auto f = ouvrir();
    const QMargins cadre = AjustementEcran::Cadre(*f);
    EXPECT_TRUE(petit.contains(f->geometry().marginsAdded(cadre)));
    f->layout()->activate();
    EXPECT_LE(f->minimumWidth() + cadre.left() + cadre.right(), petit.width());
    EXPECT_LE(f->minimumHeight() + cadre.top() + cadre.bottom(), petit.height());
    EXPECT_EQ(f->StatusBar()->geometry().bottom(), f->Contenu()->height() - 1);
    EXPECT_EQ(f->LBListe()->geometry().right(), f->Contenu()->width() - 1);
}

TEST_F(Fenetre, PositionHorsLimitesLaisseLaDisposition) {
    auto f = ouvrir();
    for (qint64 sauvee : {qint64(0), qint64(100), qint64(690)}) {
        Commun::gPositionFenetrePrincipale_splitterListeH = sauvee;
        f->SwitcherOrientation(QStringLiteral("Horizontal"));
        EXPECT_EQ(f->imSplitterH()->y(), 337) << sauvee;
        EXPECT_EQ(Commun::gPositionFenetrePrincipale_splitterListeH, 337);
    }
    Commun::gPositionFenetrePrincipale_splitterListeV = 685;
    f->SwitcherOrientation(QStringLiteral("Vertical"));
    EXPECT_EQ(f->imSplitterV()->x(), 685);
    EXPECT_EQ(f->sensVue, QStringLiteral("Vertical"));
}

TEST_F(Fenetre, ControleDOrientationStockeSansToucherLesBarres) {
    auto f = ouvrir();
    Commun::gPositionFenetrePrincipale_splitterListeH = 400;
    Commun::gPositionFenetrePrincipale_splitterListeV = 700;
    f->SCOrientation_Action(1);
    EXPECT_EQ(enregistree(), QStringLiteral("Vertical"));
    EXPECT_EQ(f->imSplitterV()->x(), 685); // the computed half, not the saved position
    EXPECT_FALSE(f->imSplitterV()->isHidden());
    EXPECT_TRUE(f->imSplitterH()->isHidden());
    f->SCOrientation_Action(0);
    EXPECT_EQ(enregistree(), QStringLiteral("Horizontal"));
    EXPECT_EQ(f->imSplitterH()->y(), 337);
    f->SCOrientation_Action(0); // the orientation in force: laid out again all the same
    EXPECT_EQ(f->imSplitterH()->y(), 337);
    EXPECT_EQ(Commun::gPositionFenetrePrincipale_splitterListeH, 400);
    EXPECT_EQ(Commun::gPositionFenetrePrincipale_splitterListeV, 700);
}

TEST_F(Fenetre, RedimensionnementVertical) {
    orientation_ = QStringLiteral("Vertical");
    auto f = ouvrir();
    EXPECT_EQ(f->SCOrientation()->SelectedSegmentIndex(), 1);
    f->imSplitterV()->move(250, f->imSplitterV()->y());
    f->Event_Resizing();
    EXPECT_EQ(f->imSplitterV()->x(), 300);
    EXPECT_EQ(f->LBListe()->width(), 20);
    f->imSplitterV()->move(450, f->imSplitterV()->y());
    f->Event_Resizing();
    EXPECT_EQ(f->imSplitterV()->x(), 450); // left alone during the resize
    f->Event_Resized();
    EXPECT_EQ(f->imSplitterV()->x(), 500);
    EXPECT_EQ(f->LBListe()->width(), 220);
    EXPECT_EQ(f->CZoneRecherche()->width(), 220);
    EXPECT_EQ(f->HTMLViewerDetail()->x(), 510);
    EXPECT_EQ(f->HTMLViewerDetail()->width(), 1100 - 510);
}

// A larger font while the window is open: the panes and the bars' ranges grow with the forms' factor, and a
// bar that the wider source list would pass is brought into its range, the list beside it left some room.
TEST_F(Fenetre, UnePolicePlusGrandeGardeLaBarreDansSaPortee) {
    orientation_ = QStringLiteral("Vertical");
    auto f = ouvrir();
    f->show();
    // Wide enough for its minimum at that font: it keeps its size.
    f->resize(f->size() - f->Contenu()->size() + QSize(1800, 1200));
    MRT_ATTENDRE_EGAL(f->Contenu()->size(), QSize(1800, 1200));
    f->imSplitterV()->move(320, f->imSplitterV()->y());
    f->Disposition()->PlacerVolets();
    ASSERT_EQ(f->LBListe()->width(), 320 - 280);

    // The font goes back to the program's whatever the case finds.
    struct Police {
        QFont avant = QApplication::font();
        ~Police() { QApplication::setFont(avant); }
    } garde;
    QFont police = garde.avant;
    police.setPointSizeF(EchelleFormulaires::kPointsConception * 1.6);
    QApplication::setFont(police);
    MRT_ATTENDRE_EGAL(f->LBLibrarie()->width(), AEchelle(280));
    // The menu bar grows with the font, the content's width stays.
    ASSERT_EQ(f->Contenu()->width(), 1800);
    EXPECT_EQ(f->imSplitterV()->MinBeforeArea, AEchelle(300));
    // The menu bar's new height resizes the content, and the resize's rule may have moved the bar since.
    EXPECT_GE(f->imSplitterV()->x(), AEchelle(300));
    EXPECT_LE(f->imSplitterV()->x(), 1800 - AEchelle(50));
    EXPECT_EQ(f->imSplitterV()->width(), AEchelle(10));
    EXPECT_EQ(f->LBListe()->geometry().right() + 1, f->imSplitterV()->x());
    EXPECT_EQ(f->LBListe()->x(), AEchelle(280));
    EXPECT_EQ(f->CZoneRecherche()->height(), AEchelle(24));
    EXPECT_EQ(f->HTMLViewerDetail()->x(), f->imSplitterV()->geometry().right() + 1);
}

TEST_F(Fenetre, RedimensionnementHorizontalSuitLeBasQuandLaBarreEnEstProche) {
    auto f = ouvrir();
    f->imSplitterH()->setPointerSource([] { return QPoint(0, 0); });
    f->imSplitterH()->MoveSplitter(0, 640 - f->imSplitterH()->y());
    ASSERT_EQ(f->imSplitterH()->y(), 640);
    // 20 taller: the bar's lower edge (650) is still less than 100 above the new bottom (720).
    f->Contenu()->resize(1100, 720);
    f->Event_Resized();
    EXPECT_EQ(f->imSplitterH()->y(), 660);
    EXPECT_EQ(f->HTMLViewerDetail()->y(), f->LBListe()->y() + f->LBListe()->height() + 10);
    EXPECT_EQ(f->lastH, 720);

    auto g = ouvrir(); // bar far from the bottom: a taller window leaves it in place
    g->Contenu()->resize(1100, 760);
    g->Event_Resized();
    EXPECT_EQ(g->imSplitterH()->y(), 350);
}

TEST_F(Fenetre, RappelDeSauvegardeEtModeLocal) {
    reglages_.globales.insert(QStringLiteral("sauvegarde_auto"), true);
    reglages_.globales.insert(QStringLiteral("derniere_sauvegarde"), QStringLiteral("0000-00-00 00:00:00"));
    reglages_.globales.insert(QStringLiteral("sauvegarde_frequence"), 7);
    reglages_.modeLocal = true;
    auto f = construire();
    f->VerifierBackup();
    EXPECT_EQ(sauvegardes_, 1);
    reglages_.globales.insert(QStringLiteral("sauvegarde_auto"), false);
    f->VerifierBackup();
    EXPECT_EQ(sauvegardes_, 1);
    EXPECT_EQ(f->StatusBar()->rightMessage(), QStringLiteral("Local mode"));
}

TEST_F(Fenetre, FermetureEnregistrePositionsEtReglages) {
    int ecritures = 0;
    services_.EcrirePositionFenetres = [&] { ++ecritures; };
    auto f = ouvrir();
    // As the start-up does with a profile: the list takes its setting, which closing stores back.
    f->InitialiseLBListe();
    f->setGeometry(30, 40, 1200, 760);
    EXPECT_FALSE(f->Event_CancelClose(false));
    EXPECT_EQ(ecritures, 1);
    EXPECT_EQ(Commun::gPositionFenetrePrincipale_left, 30);
    EXPECT_EQ(Commun::gPositionFenetrePrincipale_width, 1200);
    EXPECT_EQ(Commun::gPositionFenetrePrincipale_splitterListeH, f->imSplitterH()->y());
    EXPECT_EQ(reglages_.liste.value("largeurs_colonnes").toString(), Commun::gColonneListe);
    EXPECT_GE(reglages_.ecrituresListe, 1);
}

TEST_F(Fenetre, LargeursDeColonnesAllerRetour) {
    reglages_.liste["colonnes"] = QStringList{QStringLiteral("TitreVF"), QStringLiteral("Genre")};
    reglages_.liste["largeurs_colonnes"] = QStringLiteral("30,150,90");
    auto f = construire();
    f->InitialiseLBListe();
    EXPECT_EQ(f->ChampsModeListe, QStringList({"", "TitreVF", "Genre"}));
    EXPECT_EQ(f->LBListe()->columnWidth(1), 150);
    EXPECT_EQ(f->LBListe()->columnWidth(2), 90);
    f->Event_CancelClose(false);
    // The status column is always 20 wide.
    EXPECT_EQ(reglages_.liste.value("largeurs_colonnes").toString(), QStringLiteral("20,150,90"));
    EXPECT_EQ(Commun::gColonneListe, QStringLiteral("20,150,90"));
}

TEST_F(Fenetre, ReglagesDuBandeauSuiventSaCommande) {
    // The settings picture is never greyed: it lights up under the pointer, and a click opens the
    // preferences window when there is one, and does nothing otherwise; the rest picture comes back.
    for (const bool enregistree : {false, true}) {
        SCOPED_TRACE(enregistree);
        RegistreFenetres fenetres;
        int ouvertures = 0;
        if (enregistree)
            fenetres.Enregistrer(Fenetres::kPreferences,
                                 [&](HotePrincipal&, DemandeFenetre&) { ++ouvertures; });
        Window1 f(services_, reglages_, erreurs_, fenetres);
        QLabel* reglages = f.CPreferences();
        EXPECT_TRUE(reglages->isEnabled());

        const qint64 image = reglages->pixmap().cacheKey();
        QEvent entree(QEvent::Enter);
        QCoreApplication::sendEvent(reglages, &entree);
        EXPECT_NE(reglages->pixmap().cacheKey(), image);
        QTest::mouseClick(reglages, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(ouvertures, enregistree ? 1 : 0);
        EXPECT_EQ(reglages->pixmap().cacheKey(), image);
    }
}

// What a screen reader reads of the top band and the toolbar, in both languages: every picture a click acts
// on is a button named as the window shows it (its tooltip, what it stands for), which its interface presses
// as the click does, once the press has returned; the orientation's segments are choices named after what
// they do.
TEST_F(Fenetre, LeBandeauEtLaBarreDOutilsSeLisentEtSePressentCommeIlsSeCliquent) {
    int preferences = 0;
    int statistiques = 0;
    int dons = 0;
    int effacements = 0;
    fenetres_.Enregistrer(Fenetres::kPreferences, [&](HotePrincipal&, DemandeFenetre&) { ++preferences; });
    fenetres_.Enregistrer(Fenetres::kStatistiques, [&](HotePrincipal&, DemandeFenetre&) { ++statistiques; });
    services_.OuvrirUrl = [&](const QUrl&) { ++dons; };
    for (const char* langue : {"en", "fr"}) {
        SCOPED_TRACE(langue);
        testsupport::ForcedLanguage forcee(QString::fromLatin1(langue));
        auto f = construire();
        // The quick search holds a text that the clear picture takes away.
        f->EFRechercheListe()->setText(QStringLiteral("Alien"));
        QObject::connect(f->EFRechercheListe(), &QLineEdit::textChanged, [&](const QString& t) {
            if (t.isEmpty())
                ++effacements;
        });
        struct Cas {
            QWidget* controle;
            QString nom;
            int* ouvertures;
        };
        const Cas cas[] = {
            {f->CPreferences(), lsMenus::kMenuPreferences(), &preferences},
            {f->mrtButtonStats(), lsMenus::kMenuStatistiques(), &statistiques},
            {f->mrtButtonAjouter(), lsMenus::kMenuAjouter(), nullptr},
            {f->CPaypal(), lsMenus::kMenuFaireUnDon(), &dons},
            {f->CSelectionRecherche(), lsPublication::kRecherchePar(), nullptr},
            {f->CEffacerRecherche(), lsMenus::kMenuEffacer(), &effacements},
            {f->SCOrientation()->Segment(0), NomsControles::kDetailSousLaListe(), nullptr},
            {f->SCOrientation()->Segment(1), NomsControles::kDetailACoteDeLaListe(), nullptr},
        };
        for (const Cas& c : cas) {
            const std::string nom = c.controle->objectName().toStdString();
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c.controle);
            ASSERT_TRUE(i) << nom;
            EXPECT_TRUE(i->role() == QAccessible::Button || i->role() == QAccessible::RadioButton) << nom;
            EXPECT_EQ(i->text(QAccessible::Name), c.nom) << nom;
            ASSERT_TRUE(i->actionInterface()) << nom;
            const QStringList actions = i->actionInterface()->actionNames();
            EXPECT_TRUE(actions.contains(QAccessibleActionInterface::pressAction()) ||
                        actions.contains(QAccessibleActionInterface::toggleAction()))
                << nom;
            if (!c.ouvertures)
                continue;
            const int avant = *c.ouvertures;
            i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            EXPECT_EQ(*c.ouvertures, avant) << nom << ": opened before the press returned";
            EXPECT_TRUE(QTest::qWaitFor([&] { return *c.ouvertures == avant + 1; }, attente::Delai(5000)));
        }
        if (QString::fromLatin1(langue) == QLatin1String("fr")) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(f->SCOrientation()->Segment(1))
                          ->text(QAccessible::Name),
                      QStringLiteral("Détails à côté de la liste"));
        }
    }
}

// Under the qt6ct platform theme (CMakeLists.txt): its colour scheme changed while the window is open, as its
// settings window changes it.
TEST_F(Fenetre, QtCtLaListeDesSourcesGardeSonFondQuandLesCouleursChangent) {
    ASSERT_EQ(themebureau::Courant().facon, QStringLiteral("qt6ct"));
    auto f = ouvrir();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    const QTableWidget* sources = f->LBLibrarie();
    const QColor fond(0x33, 0x33, 0x33);
    for (const char* couleurs : {"darker", "airy"}) {
        const QColor avant = QApplication::palette().color(QPalette::Base);
        ASSERT_TRUE(themebureau::ReecrireQt6ct(themebureau::Courant().points, QString::fromLatin1(couleurs)));
        MRT_ATTENDRE_VRAI(QApplication::palette().color(QPalette::Base) != avant);
        // The empty part of the list below its rows keeps the rows' colour.
        MRT_ATTENDRE_EGAL(sources->viewport()->palette().color(QPalette::Base), fond);
        const QImage image = sources->viewport()->grab().toImage();
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 2), fond) << couleurs;
    }
}

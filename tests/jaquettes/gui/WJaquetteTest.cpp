#include "jaquettes/gui/WJaquette.h"
#include "controls/gui/mrtSelectPict.h"
#include "controls/gui/mrtTextField.h"
#include "core/LectureBornee.h"
#include "core/ModalTestHelpers.h"
#include "core/TexteMenu.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/lsCommuns.h"
#include "db/lsDB.h"
#include "db/mrtDBRecord.h"
#include "jaquettes/DessinJaquette.h"
#include "jaquettes/ModeleJaquette.h"
#include "jaquettes/gui/ControlesJaquette.h"
#include "jaquettes/gui/WJaquettePerso.h"
#include "jaquettes/gui/wAjouterReglage.h"
#include "support/AttenteQt.h"
#include "support/ClavierFenetres.h"
#include "support/DisquePlein.h"
#include "support/FichierLimite.h"
#include "support/FocusVisible.h"
#include "support/MemoireLimitee.h"
#include "support/TestSupport.h"
#include <QFontMetricsF>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <random>

namespace {

QString n(const char* nom) {
    return QString::fromLatin1(nom);
}

// Whether the preview shows what the print prints: the cover drawn afresh with the window's settings.
bool ApercuAJour(WJaquette* w) {
    QImage attendue(w->jaquette.size(), QImage::Format_RGB32);
    attendue.fill(Qt::white);
    ::DessineJaquette(attendue, w->geometrie, w->Reglages(), *w->tempFilm, w->Echelle);
    return attendue == w->jaquette;
}

// The cover window over films held in memory, with a counting beeper, a colour picker that answers what
// the test says and a close question that records itself.
class WJaquetteTest : public ::testing::Test {
protected:
    void TearDown() override { limite.Retablir(); }
    std::unique_ptr<WJaquette> Ouvrir(int films, const QStringList& supports = {},
                                      const QImage& affiche = {}) {
        WJaquette::Services s;
        for (int i = 0; i < films; ++i) {
            auto film = std::make_shared<mrtDBRecord>();
            if (!affiche.isNull())
                film->SetValue(QStringLiteral("Affiche"), affiche);
            film->SetValue(QStringLiteral("TitreVF"), QStringLiteral("Film %1").arg(i + 1));
            film->SetValue(QStringLiteral("TitreVO"), QStringLiteral("Movie %1").arg(i + 1));
            film->SetValue(QStringLiteral("Support"),
                           i < supports.size() ? supports[i] : QStringLiteral("DVD"));
            films_.insert(100 + i, film);
            s.selection << 100 + i;
        }
        s.lireFilm = [this](qint64 id, WJaquette::EchecLecture&) { return films_.value(id); };
        s.separateur = QStringLiteral(",");
        s.largeurEcran = largeurEcran;
        s.polices = polices;
        s.bip = [this] { ++bips; };
        s.choisirCouleur = [this](const QColor& depart, const QString&) -> std::optional<QColor> {
            departs << depart;
            return couleurChoisie;
        };
        s.demanderEnregistrement = [this] {
            ++questions;
            return enregistrer;
        };
        s.dialoguesImpression = [this](QPrinter& imprimante) {
            if (pdf.isEmpty())
                return false;
            imprimante.setOutputFormat(QPrinter::PdfFormat);
            imprimante.setOutputFileName(pdf);
            imprimante.setPageSize(pagePdf);
            imprimante.setCopyCount(copies);
            if (avantImpression)
                avantImpression();
            return true;
        };
        s.dossierModeles = dossierModeles;
        s.modelePrefere = modelePrefere;
        s.demanderNom = [this](const QString& propose) {
            proposes << propose;
            return nomDonne;
        };
        s.confirmerEcrasement = [this](const QString&) {
            ++confirmations;
            return remplacer;
        };
        s.erreur = [this](const QString& titre, const QString& detail) { erreurs << titre + " | " + detail; };
        s.gererModeles = [this] { ++gestions; };
        auto w = std::make_unique<WJaquette>(std::move(s), parent);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->Event_Open();
        return w;
    }

    // Clicks a radio button or check box on its indicator, as a user does.
    static void Cliquer(WJaquette& w, const char* nom) {
        auto* bouton = w.C<QAbstractButton>(n(nom));
        ASSERT_TRUE(bouton) << nom;
        ASSERT_TRUE(bouton->isVisible()) << nom;
        QTest::mouseClick(bouton, Qt::LeftButton, {}, QPoint(6, bouton->height() / 2));
    }
    // Clicks the tab of the Layout (0) or Settings (1) page.
    static void Onglet(WJaquette& w, int page) {
        QTabBar* barre = w.C<QTabWidget>(n("TabPanel1"))->tabBar();
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(page).center());
        ASSERT_EQ(w.C<QTabWidget>(n("TabPanel1"))->currentIndex(), page);
    }

    // Notes the text of the next message box and presses its OK button.
    void NoterLaProchaineAlerte(QStringList* alertes, std::function<void()> avant = {}) {
        testmodal::QuandModal([alertes, avant](QWidget* fenetre) {
            if (avant)
                avant();
            auto* boite = qobject_cast<QMessageBox*>(fenetre);
            ASSERT_TRUE(boite);
            *alertes << boite->text();
            QTest::mouseClick(boite->buttons().value(0), Qt::LeftButton);
        });
    }

    // Presses the template button, notes the entries of the menu that shows and clicks the one named
    // `entree` (the entries then ticked in `cochees`, when given).
    static QStringList ChoisirModele(WJaquette& w, const QString& entree, QStringList* cochees = nullptr) {
        QStringList vues;
        bool choisie = false;
        QTimer attente;
        attente.setInterval(5);
        QObject::connect(&attente, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            attente.stop();
            for (QAction* a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                vues << a->text();
                if (cochees && a->isChecked())
                    *cochees << a->text();
                if (a->text() == entree && !choisie) {
                    choisie = true;
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                }
            }
            if (!choisie)
                menu->close();
        });
        attente.start();
        QTest::mouseClick(w.C<QPushButton>(n("PMThemes")), Qt::LeftButton);
        EXPECT_TRUE(choisie) << entree.toStdString() << " in " << vues.join(u'|').toStdString();
        return vues;
    }

    QHash<qint64, std::shared_ptr<mrtDBRecord>> films_;
    int largeurEcran = 1280;
    QWidget* parent = nullptr; // the window it opens over
    QStringList polices{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif")};
    int bips = 0;
    int questions = 0;
    bool enregistrer = false; // the answer to "save the changes?"
    std::optional<QColor> couleurChoisie;
    QList<QColor> departs;
    QString pdf;
    QPageSize pagePdf{QPageSize::A4}; // in the orientation the window chose
    int copies = 1;
    // Runs when the print dialogs have been accepted.
    std::function<void()> avantImpression;
    QTemporaryDir dossier;
    QString dossierModeles = dossier.filePath(QStringLiteral("Marovinta_jaquettes"));
    QString modelePrefere;
    QString nomDonne;
    QStringList proposes;
    bool remplacer = false;
    int confirmations = 0;
    int gestions = 0;
    QStringList erreurs;
    testsupport::LimiteEssai limite;
};

TEST_F(WJaquetteTest, OuvertureValeursInitialesEtCouvertureDessinee) {
    auto w = Ouvrir(1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Film 1"));
    EXPECT_EQ(w->C<QLineEdit>(n("EFTitre"))->text(), QStringLiteral("Film 1"));
    EXPECT_EQ(w->C<QLineEdit>(n("EFTitreVO"))->text(), QStringLiteral("Movie 1"));
    EXPECT_EQ(w->C<QPushButton>(n("PMThemes"))->text(), QStringLiteral("Default"));
    EXPECT_FALSE(w->ModificationEnCours);
    EXPECT_TRUE(w->RafraichirFenetre);
    EXPECT_FALSE(w->C<QPushButton>(n("PBJaquetteSuivante"))->isVisibleTo(w.get()));
    EXPECT_FALSE(w->C<QLabel>(n("STCompteur"))->isVisibleTo(w.get()));
    // Wide screen: 1120 wide, the DVD cover at 2.4 in a 672 x 450 preview.
    EXPECT_EQ(w->width(), 1120);
    EXPECT_EQ(w->EchelleApercu, 4.8);
    EXPECT_EQ(w->jaquette.size(), QSize(1345, 900));
    EXPECT_EQ(w->C<QWidget>(n("Canvas1"))->size(), QSize(672, 450));
    EXPECT_GT(w->dessins, 0);
    // The default settings: Arial, normal size, DVD logo, white backgrounds.
    EXPECT_EQ(w->C<QComboBox>(n("PMGeneralFonte"))->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(w->C<QComboBox>(n("PMGeneralTaillePolice"))->currentData().toString(),
              QStringLiteral("Normale"));
    EXPECT_EQ(w->C<QComboBox>(n("PMTrancheTaillePolice"))->currentData().toString(),
              QStringLiteral("(Idem jaquette)"));
    EXPECT_TRUE(w->C<QRadioButton>(n("RBGeneralLogoDVD"))->isChecked());
    EXPECT_EQ(w->jaquette.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(w->C<QLabel>(n("STValeursPerso"))->text().split(u'\n').first(),
              QStringLiteral("Back (WxH) : 13,01 cm x 18,31 cm"));
    // The font menus offer the given families and Arial; the spine's adds its own row and a separator.
    EXPECT_EQ(w->C<QComboBox>(n("PMGeneralFonte"))->count(), 3);
    EXPECT_EQ(w->C<QComboBox>(n("PMTranchePolice"))->count(), 5);
    EXPECT_EQ(w->C<QComboBox>(n("PMTranchePolice"))->itemText(0), QStringLiteral("(Same as cover)"));
}

TEST_F(WJaquetteTest, NavigationDansLaSelection) {
    auto w = Ouvrir(3, {QStringLiteral("DVD"), QStringLiteral("divx"), QStringLiteral("DVD")});
    auto* compteur = w->C<QLabel>(n("STCompteur"));
    auto* precedente = w->C<QPushButton>(n("PBJaquettePrecedente"));
    auto* suivante = w->C<QPushButton>(n("PBJaquetteSuivante"));
    EXPECT_TRUE(compteur->isVisibleTo(w.get()));
    EXPECT_EQ(compteur->text(), QStringLiteral("1/3"));
    EXPECT_FALSE(precedente->isEnabled());
    EXPECT_TRUE(suivante->isEnabled());

    suivante->click();
    // A DivX film chooses the DivX logo, and that counts as a change.
    EXPECT_TRUE(w->C<QRadioButton>(n("RBGeneralLogoDivx"))->isChecked());
    EXPECT_TRUE(w->ModificationEnCours);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Film 2"));
    suivante->click();
    EXPECT_EQ(compteur->text(), QStringLiteral("3/3"));
    EXPECT_FALSE(suivante->isEnabled());
    EXPECT_TRUE(precedente->isEnabled());
    EXPECT_TRUE(w->C<QRadioButton>(n("RBGeneralLogoDivx"))->isChecked());
    EXPECT_EQ(w->C<QLineEdit>(n("EFTitre"))->text(), QStringLiteral("Film 3"));

    precedente->click();
    EXPECT_EQ(compteur->text(), QStringLiteral("2/3"));
    EXPECT_TRUE(suivante->isEnabled());
    EXPECT_TRUE(precedente->isEnabled());
}

TEST_F(WJaquetteTest, TuileFormatEtEtatsDesSections) {
    auto w = Ouvrir(1);
    Q_EMIT w->C<mrtSelectPict>(n("Canvas18"))->Action();
    EXPECT_TRUE(w->C<QRadioButton>(n("RBFormatCD1FaceBoitier"))->isChecked());
    EXPECT_FALSE(w->C<QRadioButton>(n("RBFormatDVD"))->isChecked());
    EXPECT_FALSE(w->C<QWidget>(n("PTranche"))->isEnabled());
    EXPECT_FALSE(w->C<QWidget>(n("RReglagesTranche"))->isEnabled());
    EXPECT_FALSE(w->C<QWidget>(n("PRecto"))->isEnabled());
    EXPECT_FALSE(w->C<QWidget>(n("RReglagesRecto"))->isEnabled());
    EXPECT_EQ(w->jaquette.size(), QSize(600, 600));
    EXPECT_TRUE(w->ModificationEnCours);

    // VHS: both logo boxes unticked and disabled, the four logo buttons disabled.
    Q_EMIT w->C<mrtSelectPict>(n("Canvas20"))->Action();
    EXPECT_EQ(w->jaquette.size(), QSize(1337, 964));
    for (const char* nom : {"CBTrancheAfficherLogo", "CBVersoLogo"}) {
        EXPECT_FALSE(w->C<QCheckBox>(n(nom))->isChecked()) << nom;
        EXPECT_FALSE(w->C<QCheckBox>(n(nom))->isEnabled()) << nom;
    }
    for (const char* nom : {"RBGeneralLogoDVD", "RBGeneralLogoDivx", "RBGeneralLogoNero", "STGeneralLogo"})
        EXPECT_FALSE(w->C<QWidget>(n(nom))->isEnabled()) << nom;
    EXPECT_TRUE(w->C<QWidget>(n("RBGeneralLogoBR"))->isEnabled());
    EXPECT_TRUE(w->C<QWidget>(n("PTranche"))->isEnabled());

    // The DVD enables them again without ticking; the custom format ticks the back's logo.
    w->C<QRadioButton>(n("RBFormatDVD"))->setChecked(true);
    EXPECT_TRUE(w->C<QCheckBox>(n("CBVersoLogo"))->isEnabled());
    EXPECT_FALSE(w->C<QCheckBox>(n("CBVersoLogo"))->isChecked());
    EXPECT_TRUE(w->C<QWidget>(n("RBGeneralLogoBR"))->isEnabled());
    EXPECT_FALSE(w->C<QWidget>(n("PBModifierPerso"))->isEnabled());
    w->C<QRadioButton>(n("RBFormatPerso"))->setChecked(true);
    EXPECT_TRUE(w->C<QCheckBox>(n("CBVersoLogo"))->isChecked());
    EXPECT_TRUE(w->C<QWidget>(n("PBModifierPerso"))->isEnabled());
    EXPECT_TRUE(w->C<QWidget>(n("STValeursPerso"))->isEnabled());
    w->C<QRadioButton>(n("RBFormatCDEntier"))->setChecked(true);
    EXPECT_FALSE(w->C<QWidget>(n("PBModifierPerso"))->isEnabled());
    EXPECT_TRUE(w->C<QWidget>(n("STValeursPerso"))->isEnabled());
    EXPECT_EQ(w->jaquette.size(), QSize(1327, 590));
    // A change of format resets the line counts to every line, which the back's drawing then measures:
    // "Features : " alone takes one line.
    EXPECT_EQ(w->Hauteur_Bonus, 1);
    EXPECT_EQ(w->C<QLineEdit>(n("EFLongueurBonus"))->text(), QStringLiteral("1"));
}

// "Blu-ray" can be chosen with every format, VHS included, where the three other logos cannot.
TEST_F(WJaquetteTest, LeLogoBluRayResteAuChoixPourChaqueFormat) {
    auto w = Ouvrir(1);
    w->show();
    for (const char* format : {"RBFormatVHS", "RBFormatDVD", "RBFormatCD1Face", "RBFormatVHS"}) {
        Onglet(*w, 0);
        Cliquer(*w, format);
        ASSERT_TRUE(w->C<QRadioButton>(n(format))->isChecked()) << format;
        Onglet(*w, 1);
        Cliquer(*w, "RBGeneralLogoBR");
        EXPECT_TRUE(w->C<QRadioButton>(n("RBGeneralLogoBR"))->isChecked()) << format;
        const bool vhs = QByteArray(format) == "RBFormatVHS";
        for (const char* logo : {"RBGeneralLogoDVD", "RBGeneralLogoDivx", "RBGeneralLogoNero"}) {
            EXPECT_FALSE(w->C<QRadioButton>(n(logo))->isChecked()) << format << " " << logo;
            EXPECT_EQ(w->C<QWidget>(n(logo))->isEnabled(), !vhs) << format << " " << logo;
        }
        if (!vhs) {
            Cliquer(*w, "RBGeneralLogoDVD");
            EXPECT_TRUE(w->C<QRadioButton>(n("RBGeneralLogoDVD"))->isChecked()) << format;
        }
    }
    EXPECT_EQ(w->Reglages().logo, LogoJaquette::BluRay);
}

// The spine's reference pair can be set while "Show reference" is unticked; only that box's own
// changes disable and enable it.
TEST_F(WJaquetteTest, LaPaireDeLaReferenceSuitSaCaseSeulementQuandElleChange) {
    auto w = Ouvrir(1);
    w->show();
    Onglet(*w, 1);
    EXPECT_FALSE(w->C<QCheckBox>(n("CBTrancheAfficherReference"))->isChecked());
    EXPECT_TRUE(w->C<QRadioButton>(n("RBTrancheReferenceBas"))->isChecked());
    Cliquer(*w, "RBTrancheReferenceHaut");
    EXPECT_TRUE(w->C<QRadioButton>(n("RBTrancheReferenceHaut"))->isChecked());
    EXPECT_FALSE(w->C<QRadioButton>(n("RBTrancheReferenceBas"))->isChecked());
    EXPECT_TRUE(w->Reglages().trancheReferenceHaut);
    // Ticked then unticked: the pair follows the box and keeps its choice.
    Cliquer(*w, "CBTrancheAfficherReference");
    Cliquer(*w, "CBTrancheAfficherReference");
    for (const char* nom : {"RBTrancheReferenceHaut", "RBTrancheReferenceBas"})
        EXPECT_FALSE(w->C<QWidget>(n(nom))->isEnabled()) << nom;
    EXPECT_TRUE(w->C<QRadioButton>(n("RBTrancheReferenceHaut"))->isChecked());
    Cliquer(*w, "CBTrancheAfficherReference");
    Cliquer(*w, "RBTrancheReferenceBas");
    EXPECT_TRUE(w->C<QRadioButton>(n("RBTrancheReferenceBas"))->isChecked());
}

TEST_F(WJaquetteTest, DialoguePersonnalise) {
    auto w = Ouvrir(1);
    w->C<QRadioButton>(n("RBFormatPerso"))->setChecked(true);
    {
        WJaquettePerso d(*w);
        EXPECT_EQ(d.C<QSlider>(n("SVersoLargeur"))->value(), 130);
        EXPECT_EQ(d.C<QSlider>(n("STrancheLargeur"))->value(), 14);
        EXPECT_EQ(d.C<QSlider>(n("SRectoLargeur"))->value(), 130);
        EXPECT_EQ(d.C<QSlider>(n("SVersoHauteur"))->value(), 183);
        EXPECT_EQ(d.C<QSlider>(n("SHauteur"))->value(), 183);
        EXPECT_FALSE(d.C<QSlider>(n("SHauteur"))->isVisibleTo(&d));
        EXPECT_TRUE(d.C<QSlider>(n("SVersoHauteur"))->isVisibleTo(&d));
        EXPECT_EQ(d.C<QLabel>(n("STVersoLargeur"))->text(), QStringLiteral("13,00 cm"));
        d.PBOK_Action();
    }
    EXPECT_EQ(w->Perso.versoLargeur, 1534);
    EXPECT_EQ(w->Perso.rectoLargeur, 1534);
    EXPECT_EQ(w->Perso.trancheLargeur, 165);
    for (qint64 h : {w->Perso.versoHauteur, w->Perso.trancheHauteur, w->Perso.rectoHauteur, w->Perso.hauteur})
        EXPECT_EQ(h, 2159);
    EXPECT_EQ(w->C<QLabel>(n("STValeursPerso"))->text().split(u'\n').first(),
              QStringLiteral("Back (WxH) : 13,00 cm x 18,30 cm"));
    EXPECT_TRUE(w->C<QCheckBox>(n("CBTrancheAfficherLogo"))->isEnabled());
    EXPECT_EQ(w->jaquette.size(), QSize(1346, 899));

    // A 13 mm spine is too narrow for the logo; hiding the front disables its section.
    {
        WJaquettePerso d(*w);
        d.C<QSlider>(n("STrancheLargeur"))->setValue(13);
        d.C<QCheckBox>(n("CBRectoAfficher"))->setChecked(false);
        EXPECT_FALSE(d.C<QSlider>(n("SRectoLargeur"))->isEnabled());
        d.PBOK_Action();
    }
    EXPECT_EQ(w->Perso.trancheLargeur, 153);
    EXPECT_FALSE(w->C<QCheckBox>(n("CBTrancheAfficherLogo"))->isChecked());
    EXPECT_FALSE(w->C<QCheckBox>(n("CBTrancheAfficherLogo"))->isEnabled());
    EXPECT_FALSE(w->C<QWidget>(n("PRecto"))->isEnabled());
    EXPECT_TRUE(w->C<QLabel>(n("STValeursPerso"))->text().endsWith(QStringLiteral("(no front)")));

    // Cancel leaves the window's sizes as they were.
    const TaillesPerso avant = w->Perso;
    {
        WJaquettePerso d(*w);
        d.C<QSlider>(n("SVersoLargeur"))->setValue(100);
        d.reject();
    }
    EXPECT_EQ(w->Perso, avant);
}

// From the keyboard, each face goes from its "Show" box to its width and then its height, as printed on
// the cover; with one height for all, the common slider follows the "Same height" box.
TEST_F(WJaquetteTest, LeDialoguePersonnaliseSeParcourtFaceParFace) {
    auto w = Ouvrir(1);
    w->show();
    w->C<QRadioButton>(n("RBFormatPerso"))->setChecked(true);
    struct Cas {
        bool hauteurUnique;
        QStringList tour;
    };
    const Cas cas[] = {
        {false,
         {"PBOK", "PBAnnuler", "SVersoLargeur", "SVersoHauteur", "CBTrancheAfficher", "STrancheLargeur",
          "STrancheHauteur", "CBRectoAfficher", "SRectoLargeur", "SRectoHauteur", "CBHauteurUnique", "PBOK"}},
        {true,
         {"PBOK", "PBAnnuler", "SVersoLargeur", "CBTrancheAfficher", "STrancheLargeur", "CBRectoAfficher",
          "SRectoLargeur", "CBHauteurUnique", "SHauteur", "PBOK"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.hauteurUnique);
        w->Perso.hauteurUnique = c.hauteurUnique;
        WJaquettePerso d(*w);
        ASSERT_TRUE(testsupport::MontrerActive(d));
        ASSERT_EQ(testsupport::NomControle(QApplication::focusWidget()), "PBOK");
        EXPECT_EQ(testsupport::TourParTab().join(u", ").toStdString(), c.tour.join(u", ").toStdString());
    }
}

// What a screen reader hears of each field: the caption before it, or the box that turns it on, as its name;
// a menu keeps its choice as its name, its caption coming first among its labels.
TEST_F(WJaquetteTest, ChaqueChampSeLitAvecSaLegende) {
    auto w = Ouvrir(1);
    WJaquettePerso d(*w);
    const auto entendu = [](QWidget* champ) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(champ);
        if (!i)
            return QString();
        if (!qobject_cast<QComboBox*>(champ) && !qobject_cast<QAbstractButton*>(champ))
            return i->text(QAccessible::Name);
        const auto etiquettes = i->relations(QAccessible::Label);
        return etiquettes.isEmpty() ? QString() : etiquettes.first().first->text(QAccessible::Name);
    };
    struct Cas {
        QWidget* fenetre;
        const char* champ;
        const char* legende;
    };
    for (const Cas& c :
         {Cas{w.get(), "EFTitre", "Title"}, Cas{w.get(), "EFTitreVO", "Original"},
          Cas{w.get(), "PMGeneralFonte", "Font"}, Cas{w.get(), "PMTrancheTaillePolice", "Size"},
          Cas{w.get(), "EFLongueurSynopsis", "Synopsis"}, Cas{w.get(), "EFLongueurBonus", "Features"},
          Cas{w.get(), "EFLongueurCommentaires", "Comments"}, Cas{w.get(), "SliderEchelle", "Size of poster"},
          Cas{w.get(), "PMThemes", "Template"}, Cas{&d, "SVersoLargeur", "Width"},
          Cas{&d, "SRectoHauteur", "Height"}, Cas{&d, "SHauteur", "Same height"}}) {
        auto* champ = c.fenetre->findChild<QWidget*>(n(c.champ));
        ASSERT_TRUE(champ) << c.champ;
        EXPECT_EQ(entendu(champ), QString::fromLatin1(c.legende)) << c.champ;
    }
}

TEST_F(WJaquetteTest, OptionsDependantesEtChangementsParLeCode) {
    auto w = Ouvrir(1);
    // A change made by code runs the handler too.
    w->C<QCheckBox>(n("CBTrancheAfficherLogo"))->setChecked(false);
    EXPECT_TRUE(w->ModificationEnCours);
    for (const char* nom : {"RBTrancheLogoHaut", "RBTrancheLogoBas", "CBTrancheLogoInverser"})
        EXPECT_FALSE(w->C<QWidget>(n(nom))->isEnabled()) << nom;
    EXPECT_TRUE(w->C<QRadioButton>(n("RBTrancheLogoBas"))->isChecked());
    EXPECT_TRUE(w->C<QWidget>(n("RBTrancheGenreHaut"))->isEnabled());
    w->C<QCheckBox>(n("CBTrancheAfficherLogo"))->setChecked(true);
    EXPECT_TRUE(w->C<QWidget>(n("CBTrancheLogoInverser"))->isEnabled());

    w->C<QCheckBox>(n("CBVersoBonus"))->setChecked(true);
    for (const char* nom : {"STLignesBonus", "EFLongueurBonus", "UDBonus"})
        EXPECT_TRUE(w->C<QWidget>(n(nom))->isEnabled()) << nom;
    EXPECT_FALSE(w->C<QWidget>(n("UDCommentaires"))->isEnabled());

    // The slider and its buttons.
    w->ModificationEnCours = false;
    w->C<QPushButton>(n("PB100"))->click();
    EXPECT_EQ(w->C<QSlider>(n("SliderEchelle"))->value(), 100);
    EXPECT_EQ(w->C<QLabel>(n("STSlider"))->text(), QStringLiteral("100 %"));
    EXPECT_TRUE(w->ModificationEnCours);

    // Titles and the free text redraw without marking the settings changed.
    w->ModificationEnCours = false;
    const int avant = w->dessins;
    w->C<QLineEdit>(n("EFSaisieLibre"))->setText(QStringLiteral("x"));
    w->C<QLineEdit>(n("EFTitre"))->setText(QStringLiteral("y"));
    EXPECT_EQ(w->dessins, avant + 2);
    EXPECT_FALSE(w->ModificationEnCours);
}

TEST_F(WJaquetteTest, ComptesDeLignesEtBip) {
    auto w = Ouvrir(1);
    auto* champ = w->C<QLineEdit>(n("EFLongueurSynopsis"));
    auto* fleches = w->C<FlechesHautBas>(n("UpDownArrows2"));
    champ->setText(QStringLiteral("0"));
    const int dessins = w->dessins;
    Q_EMIT fleches->Down();
    EXPECT_EQ(bips, 1);
    EXPECT_EQ(champ->text(), QStringLiteral("0"));
    EXPECT_EQ(w->dessins, dessins);
    Q_EMIT fleches->Up();
    EXPECT_EQ(champ->text(), QStringLiteral("1"));
    EXPECT_EQ(w->dessins, dessins + 1);
    EXPECT_FALSE(w->ModificationEnCours);
    // A screen reader's decrease and increase count as the lower and the upper arrow do.
    QAccessibleActionInterface* lues = QAccessible::queryAccessibleInterface(fleches)->actionInterface();
    ASSERT_TRUE(lues);
    lues->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return champ->text() == QStringLiteral("0"); }, attente::Delai(5000)));
    lues->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return champ->text() == QStringLiteral("1"); }, attente::Delai(5000)));
    EXPECT_EQ(bips, 1);

    w->Hauteur_Synopsis = 12;
    champ->setText(QStringLiteral("15"));
    EXPECT_EQ(champ->text(), QStringLiteral("12"));
    EXPECT_EQ(bips, 2);
    champ->setText(QStringLiteral("-1"));
    EXPECT_EQ(champ->text(), QStringLiteral("12"));
    EXPECT_EQ(bips, 3);
    Q_EMIT fleches->Up();
    EXPECT_EQ(bips, 4);
    EXPECT_EQ(champ->text(), QStringLiteral("12"));
}

TEST_F(WJaquetteTest, LeVersoMesureLeSynopsisEtLeCompteSuit) {
    // A synopsis of six lines at the back's width in the preview (557 pixels, size 20.5).
    QImage support(10, 10, QImage::Format_RGB32);
    const QFont police = MesureTexte::Police(QStringLiteral("Arial"), 100 / 2.4 / 2, &support);
    QString synopsis;
    for (int i = 0; MesureTexte::Lignes(police, &support, synopsis, 557) < 6; ++i)
        synopsis += QStringLiteral("mot%1 ").arg(i);
    auto w = Ouvrir(1);
    films_.value(100)->SetValue(QStringLiteral("Synopsis"), synopsis);
    // As a change of film does: the limit, then the count.
    w->Hauteur_Synopsis = 9999;
    w->C<QLineEdit>(n("EFLongueurSynopsis"))->setText(QStringLiteral("9999"));
    w->DessineJaquette();
    EXPECT_EQ(w->Hauteur_Synopsis, 6);
    auto* champ = w->C<QLineEdit>(n("EFLongueurSynopsis"));
    EXPECT_EQ(champ->text(), QStringLiteral("6"));
    for (int i = 0; i < 4; ++i)
        Q_EMIT w->C<FlechesHautBas>(n("UpDownArrows2"))->Down();
    EXPECT_EQ(champ->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Hauteur_Synopsis, 6);
    EXPECT_EQ(w->Reglages().lignesSynopsis, 2);
}

// A count that stands at every line of its text follows the text when a bigger size gives it more lines; a
// count the user lowered stays where the user put it.
TEST_F(WJaquetteTest, UnCompteSurToutesLesLignesSuitUnePlusGrandeTaille) {
    struct Cas {
        const char* champFilm;
        const char* caseAffichage; // none: always shown
        const char* champ;
        const char* fleches;
        qint64 WJaquette::*limite;
        qint64 CoverSettings::*compte; // what the drawing reads
    };
    const Cas cas[] = {
        {"Synopsis", nullptr, "EFLongueurSynopsis", "UpDownArrows2", &WJaquette::Hauteur_Synopsis,
         &CoverSettings::lignesSynopsis},
        {"Commentaires", "CBVersoCommentaires", "EFLongueurCommentaires", "UDCommentaires",
         &WJaquette::Hauteur_Commentaires, &CoverSettings::lignesCommentaires},
    };
    QString texte;
    for (int i = 0; i < 120; ++i)
        texte += QStringLiteral("mot%1 ").arg(i);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.champ);
        auto fenetre = Ouvrir(2);
        WJaquette* w = fenetre.get();
        w->show();
        films_.value(101)->SetValue(n(c.champFilm), texte);
        QTest::mouseClick(w->C<QPushButton>(n("PBJaquetteSuivante")), Qt::LeftButton);
        Onglet(*w, 1);
        if (c.caseAffichage)
            Cliquer(*w, c.caseAffichage);
        QLineEdit* champ = w->C<QLineEdit>(n(c.champ));
        const qint64 normale = w->*c.limite;
        ASSERT_GT(normale, 2);
        ASSERT_EQ(champ->text(), QString::number(normale));

        QComboBox* taille = w->C<QComboBox>(n("PMGeneralTaillePolice"));
        taille->setFocus();
        QTest::keyClick(taille, Qt::Key_End);
        ASSERT_EQ(taille->currentData().toString(), QStringLiteral("Plus grande"));
        const qint64 grande = w->*c.limite;
        EXPECT_GT(grande, normale);
        EXPECT_EQ(champ->text(), QString::number(grande));
        EXPECT_EQ(w->Reglages().*c.compte, grande);
        EXPECT_TRUE(ApercuAJour(w));

        // A narrower custom back gives more lines: the count and the preview follow.
        Onglet(*w, 0);
        Cliquer(*w, "RBFormatPerso");
        const qint64 large = w->*c.limite;
        ASSERT_EQ(champ->text(), QString::number(large));
        {
            WJaquettePerso d(*w);
            d.C<QSlider>(n("SVersoLargeur"))->setValue(kBornesLargeurFace.mini);
            d.show();
            QTest::mouseClick(d.C<QPushButton>(n("PBOK")), Qt::LeftButton);
        }
        EXPECT_GT(w->*c.limite, large);
        EXPECT_EQ(champ->text(), QString::number(w->*c.limite));
        EXPECT_TRUE(ApercuAJour(w));
        Cliquer(*w, "RBFormatDVD");
        ASSERT_EQ(w->*c.limite, grande);
        Onglet(*w, 1);
        QTest::keyClick(taille, Qt::Key_Home);
        EXPECT_EQ(champ->text(), QString::number(w->*c.limite));
        EXPECT_LT(w->*c.limite, normale);

        // Lowered by the user: a bigger size leaves it.
        QTest::keyClick(taille, Qt::Key_Down);
        ASSERT_EQ(w->*c.limite, normale);
        auto* fleches = w->C<FlechesHautBas>(n(c.fleches));
        for (qint64 i = 2; i < normale; ++i)
            QTest::mouseClick(fleches, Qt::LeftButton, {},
                              QPoint(fleches->width() / 2, fleches->height() * 3 / 4));
        ASSERT_EQ(champ->text(), QStringLiteral("2"));
        QTest::keyClick(taille, Qt::Key_End);
        EXPECT_EQ(w->*c.limite, grande);
        EXPECT_EQ(champ->text(), QStringLiteral("2"));
        EXPECT_EQ(w->Reglages().*c.compte, 2);
    }
}

// From the keyboard alone: Tab comes to each line count of the back in turn, which shows it has the focus;
// Down lowers the count by one and the preview cuts the back there, Up raises it again; at 0 Down only beeps,
// at the text's every line Up does.
TEST_F(WJaquetteTest, LesComptesDeLignesSeReglentAuClavier) {
    struct Cas {
        const char* champ;
        qint64 WJaquette::*limite;
        qint64 CoverSettings::*compte; // what the drawing reads
    };
    const Cas cas[] = {
        {"EFLongueurSynopsis", &WJaquette::Hauteur_Synopsis, &CoverSettings::lignesSynopsis},
        {"EFLongueurBonus", &WJaquette::Hauteur_Bonus, &CoverSettings::lignesBonus},
        {"EFLongueurCommentaires", &WJaquette::Hauteur_Commentaires, &CoverSettings::lignesCommentaires},
    };
    QString texte;
    for (int i = 0; i < 60; ++i)
        texte += QStringLiteral("mot%1 ").arg(i);
    auto fenetre = Ouvrir(2);
    WJaquette* w = fenetre.get();
    for (const char* champFilm : {"Synopsis", "Bonus", "Commentaires"})
        films_.value(101)->SetValue(n(champFilm), texte);
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    QTest::mouseClick(w->C<QPushButton>(n("PBJaquetteSuivante")), Qt::LeftButton);
    Onglet(*w, 1);
    Cliquer(*w, "CBVersoBonus");
    Cliquer(*w, "CBVersoCommentaires");

    w->C<QWidget>(n("CBVersoLogo"))->setFocus(Qt::TabFocusReason);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.champ);
        QLineEdit* champ = w->C<QLineEdit>(n(c.champ));
        const QImage sansFocus = champ->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), champ)
            << testsupport::NomControle(QApplication::focusWidget()).toStdString();
        EXPECT_GE(testsupport::PixelsNets(champ->grab().toImage(), sansFocus),
                  champ->width() + champ->height());
        const qint64 limite = w->*c.limite;
        ASSERT_GT(limite, 2);
        ASSERT_EQ(champ->text(), QString::number(limite));

        const QImage avant = w->jaquette;
        QTest::keyClick(champ, Qt::Key_Down);
        EXPECT_EQ(champ->text(), QString::number(limite - 1));
        EXPECT_EQ(w->Reglages().*c.compte, limite - 1);
        EXPECT_NE(w->jaquette, avant);
        EXPECT_TRUE(ApercuAJour(w));
        QTest::keyClick(champ, Qt::Key_Up);
        EXPECT_EQ(champ->text(), QString::number(limite));
        EXPECT_EQ(w->jaquette, avant);
        EXPECT_EQ(bips, 0);
        QTest::keyClick(champ, Qt::Key_Up);
        EXPECT_EQ(champ->text(), QString::number(limite));
        EXPECT_EQ(bips, 1);

        for (qint64 i = 0; i < limite; ++i)
            QTest::keyClick(champ, Qt::Key_Down);
        ASSERT_EQ(champ->text(), QStringLiteral("0"));
        const QImage aZero = w->jaquette;
        QTest::keyClick(champ, Qt::Key_Down);
        EXPECT_EQ(champ->text(), QStringLiteral("0"));
        EXPECT_EQ(w->Reglages().*c.compte, 0);
        EXPECT_EQ(w->jaquette, aZero);
        EXPECT_EQ(bips, 2);
        EXPECT_EQ(QApplication::focusWidget(), champ);
        bips = 0;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(testsupport::NomControle(QApplication::focusWidget()), QStringLiteral("EFSaisieLibre"));
}

TEST_F(WJaquetteTest, CouleursEtCopie) {
    auto w = Ouvrir(1);
    couleurChoisie = QColor(10, 20, 30);
    Q_EMIT w->C<Nuancier>(n("CCouleurFondTranche"))->MouseDown();
    EXPECT_EQ(departs.value(0), QColor(255, 255, 255));
    EXPECT_EQ(w->CouleurFondTranche, *couleurChoisie);
    EXPECT_EQ(w->CouleurFondRecto, *couleurChoisie);
    EXPECT_EQ(w->CouleurFondVerso, *couleurChoisie);
    EXPECT_EQ(w->CouleurTexteRecto, QColor(0, 0, 0));
    EXPECT_TRUE(w->ModificationEnCours);
    // The cover follows: back, spine and front in the new colour.
    for (qint64 x :
         {w->geometrie.GaucheVerso() + 5, w->geometrie.GaucheTranche() + 5, w->geometrie.GaucheRecto() + 5})
        EXPECT_EQ(w->jaquette.pixelColor(int(x), 5), *couleurChoisie) << x;

    w->C<QCheckBox>(n("CBCopieCouleurs"))->setChecked(false);
    couleurChoisie = QColor(200, 0, 0);
    Q_EMIT w->C<Nuancier>(n("CCouleurTexteVerso"))->MouseDown();
    EXPECT_EQ(w->CouleurTexteVerso, *couleurChoisie);
    EXPECT_EQ(w->CouleurTexteRecto, QColor(0, 0, 0));

    // A cancelled picker changes nothing.
    w->ModificationEnCours = false;
    couleurChoisie.reset();
    Q_EMIT w->C<Nuancier>(n("CCouleurFondRecto"))->MouseDown();
    EXPECT_EQ(w->CouleurFondRecto, QColor(10, 20, 30));
    EXPECT_FALSE(w->ModificationEnCours);
}

// From the keyboard alone: Tab comes to each colour swatch in turn, between the logo and "Copy", and the
// swatch shows it has the focus; Space, as Return, opens the picker once from the swatch's colour, and the
// colour chosen is stored, shown by the swatch and drawn on the cover. The rest of the page keeps its order.
TEST_F(WJaquetteTest, LesNuanciersSeChoisissentAuClavier) {
    struct Cas {
        const char* nuancier;
        QColor WJaquette::*couleur;
    };
    const Cas cas[] = {
        {"CCouleurFondVerso", &WJaquette::CouleurFondVerso},
        {"CCouleurTexteVerso", &WJaquette::CouleurTexteVerso},
        {"CCouleurFondTranche", &WJaquette::CouleurFondTranche},
        {"CCouleurTexteTranche", &WJaquette::CouleurTexteTranche},
        {"CCouleurFondRecto", &WJaquette::CouleurFondRecto},
        {"CCouleurTexteRecto", &WJaquette::CouleurTexteRecto},
    };
    auto fenetre = Ouvrir(1);
    WJaquette* w = fenetre.get();
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    Onglet(*w, 1);
    // Each swatch on its own: a colour copied to the other faces would redraw them too.
    Cliquer(*w, "CBCopieCouleurs");
    ASSERT_FALSE(w->C<QCheckBox>(n("CBCopieCouleurs"))->isChecked());

    w->C<QWidget>(n("RBGeneralLogoDVD"))->setFocus(Qt::TabFocusReason);
    int teinte = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nuancier);
        auto* nuancier = w->C<Nuancier>(n(c.nuancier));
        const QString nom = nuancier->accessibleName();
        const QImage sansFocus = nuancier->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), nuancier)
            << testsupport::NomControle(QApplication::focusWidget()).toStdString();
        EXPECT_GE(testsupport::PixelsNets(nuancier->grab().toImage(), sansFocus),
                  nuancier->width() + nuancier->height());

        for (const Qt::Key touche : {Qt::Key_Space, Qt::Key_Return}) {
            SCOPED_TRACE(touche);
            const QColor avant = w->*c.couleur;
            const QImage jaquetteAvant = w->jaquette;
            const qsizetype ouvertures = departs.size();
            couleurChoisie = QColor(QColor::fromHsv(30 * teinte, 200, 180).rgb());
            ++teinte;
            QTest::keyClick(nuancier, touche);
            MRT_ATTENDRE_EGAL(departs.size(), ouvertures + 1);
            QCoreApplication::processEvents();
            EXPECT_EQ(departs.size(), ouvertures + 1);
            EXPECT_EQ(departs.last(), avant);
            EXPECT_EQ(w->*c.couleur, *couleurChoisie);
            EXPECT_TRUE(w->ModificationEnCours);
            EXPECT_EQ(nuancier->grab().toImage().pixelColor(nuancier->width() / 2, nuancier->height() / 2),
                      *couleurChoisie);
            EXPECT_NE(w->jaquette, jaquetteAvant);
            EXPECT_TRUE(ApercuAJour(w));
            EXPECT_EQ(QApplication::focusWidget(), nuancier);
        }
        EXPECT_EQ(nuancier->accessibleName(), nom);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(testsupport::NomControle(QApplication::focusWidget()), QStringLiteral("CBCopieCouleurs"));
    // A click still opens the picker, and leaves the focus where it was.
    const qsizetype ouvertures = departs.size();
    couleurChoisie = QColor(1, 2, 3);
    QTest::mouseClick(w->C<Nuancier>(n("CCouleurFondTranche")), Qt::LeftButton);
    EXPECT_EQ(departs.size(), ouvertures + 1);
    EXPECT_EQ(w->CouleurFondTranche, *couleurChoisie);
    EXPECT_EQ(testsupport::NomControle(QApplication::focusWidget()), QStringLiteral("CBCopieCouleurs"));

    const QStringList tour{"RBGeneralLogoDVD",
                           "CCouleurFondVerso",
                           "CCouleurTexteVerso",
                           "CCouleurFondTranche",
                           "CCouleurTexteTranche",
                           "CCouleurFondRecto",
                           "CCouleurTexteRecto",
                           "CBCopieCouleurs",
                           "CBVersoLogo",
                           "EFLongueurSynopsis",
                           "EFSaisieLibre",
                           "CBVersoTitreOriginal",
                           "CBVersoBonus",
                           "CBVersoCommentaires",
                           "CBVersoReferenceCD",
                           "RBTrancheGenreBas",
                           "RBTrancheVignetteHaut",
                           "RBTrancheLogoBas",
                           "CBTrancheInverserTitre",
                           "PMTranchePolice",
                           "PMTrancheTaillePolice",
                           "CBTrancheAfficherGenre",
                           "CBTrancheAfficherReference",
                           "CBTrancheAfficherVignette",
                           "CBTrancheAfficherLogo",
                           "CBTrancheLogoInverser",
                           "CBTrancheTitreGras",
                           "CBTrancheTitreItalique",
                           "RBTrancheReferenceBas",
                           "CBRectoTitreVF",
                           "CBRectoTitreVO",
                           "CBRectoGenre",
                           "SliderEchelle",
                           "PB70",
                           "PB100",
                           "PMThemes",
                           "PBImprimer",
                           "PBFermer",
                           "TabPanel1",
                           "PMGeneralFonte",
                           "PMGeneralTaillePolice",
                           "EFTitre",
                           "EFTitreVO",
                           "RBGeneralLogoDVD"};
    w->C<QWidget>(n("RBGeneralLogoDVD"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(testsupport::TourParTab().join(u", ").toStdString(), tour.join(u", ").toStdString());
}

TEST_F(WJaquetteTest, FermetureDemandeSeulementApresUnChangement) {
    auto w = Ouvrir(1);
    w->show();
    w->close();
    EXPECT_EQ(questions, 0);
    auto w2 = Ouvrir(1);
    w2->show();
    w2->C<QCheckBox>(n("CBRectoGenre"))->setChecked(false);
    w2->C<QPushButton>(n("PBFermer"))->click();
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(w2->isVisible());
}

// Sizes changed in the custom-size dialog are a change of the template: closing asks, and Save writes them.
// OK on the sizes as they were (the default sizes, not whole millimetres) is no change.
TEST_F(WJaquetteTest, DesTaillesPersonnaliseesChangeesSontDemandeesALaFermeture) {
    auto w = Ouvrir(1);
    w->show();
    w->C<QRadioButton>(n("RBFormatPerso"))->setChecked(true);
    ASSERT_TRUE(w->EnregistrerReglages(QStringLiteral("Perso")));
    ChoisirModele(*w, QStringLiteral("Perso"));
    ASSERT_FALSE(w->ModificationEnCours);
    testmodal::QuandModal([](QWidget* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("PBOK")), Qt::LeftButton);
    });
    QTest::mouseClick(w->C<QPushButton>(n("PBModifierPerso")), Qt::LeftButton);
    EXPECT_FALSE(w->ModificationEnCours);

    testmodal::QuandModal([](QWidget* d) {
        d->findChild<QSlider*>(QStringLiteral("SVersoLargeur"))->setValue(100);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("PBOK")), Qt::LeftButton);
    });
    QTest::mouseClick(w->C<QPushButton>(n("PBModifierPerso")), Qt::LeftButton);
    ASSERT_EQ(w->Perso.versoLargeur, PixelsDepuisMm(100));
    enregistrer = true;
    QTest::mouseClick(w->C<QPushButton>(n("PBFermer")), Qt::LeftButton);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(
        testsupport::Lire(dossierModeles + QStringLiteral("/Perso.XML"))
            .contains(QByteArray("<perso_verso_largeur>").append(QByteArray::number(PixelsDepuisMm(100)))));
}

// A cover printed to a PDF file that cannot be written whole, on a full disk or on a file that takes only
// part of what it is given: the earlier file stays as it was, nothing is left beside it, and the failure
// is told.
TEST_F(WJaquetteTest, ImpressionEnPdfRateeGardeLAncienFichier) {
    enum class Echec { Limite, DisquePlein };
    struct Cas {
        const char* nom;
        Echec echec;
        QStringList fichiers; // the folder's afterwards
    };
    // The full disk last: where it cannot be mounted, the case before it has run.
    const Cas cas[] = {
        {"file-size limit at half the file", Echec::Limite, {"jaquette.pdf"}},
        {"full disk", Echec::DisquePlein, {"jaquette.pdf", "remplissage"}},
    };
    // A poster that no encoder makes small: the picture is most of the file.
    const QImage bruit = testsupport::ImageBruit(600, 900);
    const QByteArray ancien = "%PDF-1.4 the cover printed last week";
    testsupport::DisquePlein disque;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        erreurs.clear();
        QTemporaryDir sortie;
        pdf = sortie.filePath(QStringLiteral("jaquette.pdf"));
        auto w = Ouvrir(1, {}, bruit);
        w->show();
        QTest::mouseClick(w->C<QPushButton>(n("PBImprimer")), Qt::LeftButton);
        ASSERT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
        const qint64 taille = QFileInfo(pdf).size();
        ASSERT_GT(taille, 200 * 1024);
        if (c.echec == Echec::DisquePlein) {
            MRT_REQUIRE_MONTE(disque);
            pdf = QDir(disque.Dossier()).filePath(QStringLiteral("jaquette.pdf"));
        }
        ASSERT_TRUE(testsupport::EcrireAncien(pdf, ancien));
        if (c.echec == Echec::DisquePlein)
            disque.Remplir();
        else
            ASSERT_TRUE(limite.Limiter(taille / 2));
        QTest::mouseClick(w->C<QPushButton>(n("PBImprimer")), Qt::LeftButton);
        limite.Retablir();
        EXPECT_EQ(erreurs,
                  QStringList{"Error while writing file | Unable to save jaquette.pdf\n" + pdf +
                              ": the file could not be written whole (disk full or file too large)"});
        EXPECT_EQ(testsupport::Lire(pdf), ancien);
        EXPECT_EQ(QFileInfo(pdf).dir().entryList(QDir::Files | QDir::Hidden, QDir::Name), c.fichiers);
    }
}

TEST_F(WJaquetteTest, ImpressionEnPdfSurUnePageAuPaysage) {
    QTemporaryDir dossier;
    pdf = dossier.filePath(QStringLiteral("jaquette.pdf"));
    auto w = Ouvrir(1);
    w->PBImprimer_Action();
    ASSERT_TRUE(QFile::exists(pdf));
    // The preview keeps its scale.
    EXPECT_EQ(w->Echelle, 2.4);
    EXPECT_EQ(w->jaquette.size(), QSize(1345, 900));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    const auto lireInfo = [&pdfinfo, this] {
        QProcess p;
        p.start(pdfinfo, {pdf});
        return p.waitForFinished(20000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    };
    const QString info = lireInfo();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    // Copies asked of a PDF file are its pages.
    copies = 3;
    w->PBImprimer_Action();
    EXPECT_TRUE(lireInfo().contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
    copies = 1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble()); // landscape

    // The cover's picture at print size, placed at 300 dots per inch: 27.4 x 18.3 cm.
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty())
        return;
    QProcess images;
    images.start(pdfimages, {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(images.waitForFinished(20000));
    const QStringList lignes =
        QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lignes.size(), 3);
    const QStringList champs = lignes.at(2).simplified().split(u' ');
    ASSERT_GE(champs.size(), 14);
    EXPECT_EQ(champs.at(3).toInt(), 3233);
    EXPECT_EQ(champs.at(4).toInt(), 2160);
    EXPECT_NEAR(3233 / champs.at(12).toDouble() * 2.54, 27.4, 0.1);
    EXPECT_NEAR(2160 / champs.at(13).toDouble() * 2.54, 18.3, 0.1);
}

// The picture the print put in the PDF, as pdfimages gives it back; null when it cannot be read.
QImage ImageImprimee(const QString& pdf) {
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty())
        return {};
    QTemporaryDir sortie;
    QProcess p;
    p.start(pdfimages, {QStringLiteral("-png"), pdf, sortie.filePath(QStringLiteral("image"))});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(sortie.filePath(QStringLiteral("image-000.png"))).convertToFormat(QImage::Format_RGB32);
}

// The pixels where two pictures of one size differ by more than the print's compression does (a third of
// the range in a channel).
qint64 PixelsDifferents(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return a.width() * qint64(a.height()) + 1;
    qint64 n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(la[x]) - qRed(lb[x])) > 85 || std::abs(qGreen(la[x]) - qGreen(lb[x])) > 85 ||
                std::abs(qBlue(la[x]) - qBlue(lb[x])) > 85)
                ++n;
    }
    return n;
}

// A long text standing at every line prints every line: the print wraps at its own scale, where the text
// can take one more line than in the preview. A count the user lowered prints as many lines as it says.
TEST_F(WJaquetteTest, UnCompteSurToutesLesLignesImprimeToutLeTexte) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdfimages is not installed";
    struct Cas {
        const char* champFilm;
        const char* caseAffichage; // none: always shown
        const char* fleches;
        QString prefixe; // what the back writes before the text
        qint64 CoverSettings::*compte;
    };
    const Cas cas[] = {
        {"Synopsis", nullptr, "UpDownArrows2", QString(), &CoverSettings::lignesSynopsis},
        {"Commentaires", "CBVersoCommentaires", "UDCommentaires",
         lsDB::kDBCommentaires() + QStringLiteral(" : "), &CoverSettings::lignesCommentaires},
    };
    // The back's text at the larger size, in the preview and in print, and the width it wraps at.
    struct Echelle {
        QImage support;
        QFont police;
        double largeur;
    };
    const auto echelle = [](double e) {
        const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), e);
        Echelle r{QImage(10, 10, QImage::Format_RGB32), {}, 0};
        r.police = MesureTexte::Police(QStringLiteral("Arial"), int(120 / e) / 2.0, &r.support);
        r.largeur = double(g.versoLargeur - 2 * int(100 / e));
        return r;
    };
    const Echelle apercu = echelle(2.4);
    const Echelle papier = echelle(1);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.champFilm);
        // Words drawn at random until a text takes one more line on paper than in the preview.
        std::mt19937 hasard(7);
        QString texte;
        for (int essai = 0; essai < 500 && texte.isEmpty(); ++essai) {
            QString t;
            for (int i = 0; i < 50; ++i)
                t += QString(int(1 + hasard() % 10), QChar(char16_t(u'a' + hasard() % 26))) + u' ';
            const QString dessine = c.prefixe + t;
            if (MesureTexte::Lignes(papier.police, &papier.support, dessine, papier.largeur) >
                MesureTexte::Lignes(apercu.police, &apercu.support, dessine, apercu.largeur))
                texte = t;
        }
        ASSERT_FALSE(texte.isEmpty());

        QTemporaryDir sortie;
        pdf = sortie.filePath(QStringLiteral("jaquette.pdf"));
        auto fenetre = Ouvrir(2);
        WJaquette* w = fenetre.get();
        w->show();
        films_.value(101)->SetValue(n(c.champFilm), texte);
        QTest::mouseClick(w->C<QPushButton>(n("PBJaquetteSuivante")), Qt::LeftButton);
        Onglet(*w, 1);
        if (c.caseAffichage)
            Cliquer(*w, c.caseAffichage);
        QComboBox* taille = w->C<QComboBox>(n("PMGeneralTaillePolice"));
        taille->setFocus();
        QTest::keyClick(taille, Qt::Key_End);
        ASSERT_EQ(taille->currentData().toString(), QStringLiteral("Plus grande"));

        // The cover at print scale with the counts given.
        const auto imprimee = [w](const CoverSettings& r) {
            const GeometrieJaquette g = CalculerGeometrie(FormatJaquette::DVD, TaillesPerso(), 1);
            QImage image(int(g.largeur), int(g.hauteur), QImage::Format_RGB32);
            image.fill(Qt::white);
            ::DessineJaquette(image, g, r, *w->tempFilm, 1);
            return image;
        };
        CoverSettings toutes = w->Reglages();
        const qint64 limite = toutes.*c.compte;
        toutes.*c.compte = LignesVerso::kToutes;
        const QImage entiere = imprimee(toutes);
        // Cut to the preview's count, the print would lose its last line.
        ASSERT_GT(PixelsDifferents(imprimee(w->Reglages()), entiere), 0);
        QTest::mouseClick(w->C<QPushButton>(n("PBImprimer")), Qt::LeftButton);
        ASSERT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
        EXPECT_EQ(PixelsDifferents(ImageImprimee(pdf), entiere), 0);

        // One line fewer than the whole text in the preview: the print cuts the text there.
        auto* fleches = w->C<FlechesHautBas>(n(c.fleches));
        QTest::mouseClick(fleches, Qt::LeftButton, {},
                          QPoint(fleches->width() / 2, fleches->height() * 3 / 4));
        ASSERT_EQ(w->Reglages().*c.compte, limite - 1);
        QTest::mouseClick(w->C<QPushButton>(n("PBImprimer")), Qt::LeftButton);
        const QImage coupee = imprimee(w->Reglages());
        ASSERT_GT(PixelsDifferents(coupee, entiere), 0);
        EXPECT_EQ(PixelsDifferents(ImageImprimee(pdf), coupee), 0);
    }
}

// A cover larger than the page's printable area asks before it is printed, cut at the page's edge: Return
// keeps it from the printer, "Print Anyway" prints it. A cover that fits prints without a word.
TEST_F(WJaquetteTest, UneJaquettePlusGrandeQueLaPageDemandeAvantDImprimer) {
    enum class Reponse { Aucune, Retour, Echap, ImprimerQuandMeme };
    struct Cas {
        const char* nom;
        int versoMm; // a custom cover of two faces this wide and a 30 mm spine; 0 for the DVD cover
        Reponse reponse;
        bool imprime;
    };
    const Cas cas[] = {
        {"DVD", 0, Reponse::Aucune, true},
        {"310 mm, Return", 140, Reponse::Retour, false},
        {"310 mm, Escape", 140, Reponse::Echap, false},
        {"310 mm, Print Anyway", 140, Reponse::ImprimerQuandMeme, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir modeles;
        dossierModeles = modeles.path();
        modelePrefere.clear();
        if (c.versoMm) {
            CoverSettings r;
            r.format = FormatJaquette::Personnalise;
            r.perso.versoLargeur = r.perso.rectoLargeur = PixelsDepuisMm(c.versoMm);
            r.perso.trancheLargeur = PixelsDepuisMm(30);
            ASSERT_TRUE(
                ModeleJaquette::Ecrire(r, dossierModeles, QStringLiteral("Large"), QStringLiteral("3.11.1")));
            modelePrefere = QStringLiteral("Large");
        }
        QTemporaryDir sortie;
        pdf = sortie.filePath(QStringLiteral("jaquette.pdf"));
        auto w = Ouvrir(1);
        w->show();

        // Any window that shows over it is noted and answered.
        QStringList vues;
        QTimer guet;
        guet.setInterval(5);
        QObject::connect(&guet, &QTimer::timeout, [&] {
            QWidget* modale = QApplication::activeModalWidget();
            if (!modale || !modale->isVisible())
                return;
            auto* boite = qobject_cast<QMessageBox*>(modale);
            vues << modale->objectName() + u'|' +
                        (boite ? boite->text() + u'|' + boite->informativeText() : QString());
            if (c.reponse == Reponse::ImprimerQuandMeme)
                QTest::mouseClick(modale->findChild<QPushButton*>(QStringLiteral("PBImprimerQuandMeme")),
                                  Qt::LeftButton);
            else if (c.reponse == Reponse::Echap)
                QTest::keyClick(modale, Qt::Key_Escape);
            else
                QTest::keyClick(modale, Qt::Key_Return);
        });
        guet.start();
        QTest::mouseClick(w->C<QPushButton>(n("PBImprimer")), Qt::LeftButton);
        guet.stop();
        EXPECT_EQ(QFile::exists(pdf), c.imprime);
        EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
        if (c.reponse == Reponse::Aucune) {
            EXPECT_TRUE(vues.isEmpty()) << vues.join(u'\n').toStdString();
            continue;
        }
        // The sizes in millimetres with the profile's separator: the cover at its true size, 300 print
        // pixels to the inch, and the printable area of an A4 page across.
        QPrinter page(QPrinter::HighResolution);
        page.setPageOrientation(QPageLayout::Landscape);
        page.setPageSize(QPageSize(QPageSize::A4));
        const QSizeF zone = page.pageLayout().paintRect(QPageLayout::Millimeter).size();
        ASSERT_LT(zone.width(), 309.7);
        const auto mm = [](double v) { return QString::number(v, 'f', 2).replace(u'.', u','); };
        const QString attendue =
            QStringLiteral("QuestionJaquetteHorsPage|The cover measures 309,71 x 182,88 mm, "
                           "more than the printable area of the page, ") +
            mm(zone.width()) + QStringLiteral(" x ") + mm(zone.height()) +
            QStringLiteral(" mm: the printer will cut it.|Print it anyway?");
        EXPECT_EQ(vues.join(u'\n').toStdString(), attendue.toStdString());
    }
}

// A cover picture that cannot be made at the window's scale: "Out of memory" shows and nothing is
// drawn; the window goes on, and draws again once a picture can be made.
TEST_F(WJaquetteTest, ApercuSansImageDitPlusDeMemoire) {
    auto w = Ouvrir(1);
    w->show();
    // At this scale the cover is hundreds of millions of pixels wide: no picture holds it.
    w->Echelle = 1e-5;
    const int dessins = w->dessins;
    QStringList alertes;
    NoterLaProchaineAlerte(&alertes);
    Cliquer(*w, "RBFormatVHS");
    EXPECT_EQ(alertes, QStringList{QStringLiteral("Out of memory")});
    EXPECT_TRUE(w->jaquette.isNull());
    EXPECT_EQ(w->dessins, dessins);
    w->Echelle = 2.4;
    Cliquer(*w, "RBFormatDVD");
    EXPECT_EQ(w->jaquette.size(), QSize(1345, 900));
    EXPECT_GT(w->dessins, dessins);
    EXPECT_EQ(alertes.size(), 1);
}

// A cover whose picture at print size cannot be made once the print dialogs are accepted: "Out of
// memory" shows and nothing is printed; with memory back, the next print is made.
TEST_F(WJaquetteTest, ImpressionSansMemoireDitPlusDeMemoireEtNImprimeRien) {
    MRT_REQUIRE_MEMOIRE_LIMITABLE();
    // The largest custom cover: 3658 x 2360 print pixels, 34.5 MB.
    CoverSettings r;
    r.format = FormatJaquette::Personnalise;
    r.perso.versoLargeur = r.perso.rectoLargeur = PixelsDepuisMm(kBornesLargeurFace.maxi);
    r.perso.trancheLargeur = PixelsDepuisMm(kBornesLargeurTranche.maxi);
    r.perso.versoHauteur = r.perso.trancheHauteur = r.perso.rectoHauteur = r.perso.hauteur =
        PixelsDepuisMm(kBornesHauteur.maxi);
    ASSERT_TRUE(ModeleJaquette::Ecrire(r, dossierModeles, QStringLiteral("Grand"), QStringLiteral("3.11.1")));
    modelePrefere = QStringLiteral("Grand");
    QTemporaryDir sortie;
    pdf = sortie.filePath(QStringLiteral("jaquette.pdf"));
    auto w = Ouvrir(1);
    w->show();
    ASSERT_TRUE(w->C<QRadioButton>(n("RBFormatPerso"))->isChecked());
    // A page that takes it whole.
    pagePdf = QPageSize(QPageSize::A3);

    std::optional<testsupport::MemoireLimitee> limite;
    bool limitee = false;
    avantImpression = [&] {
        limite.emplace(16 << 20);
        limitee = limite->Active();
    };
    QStringList alertes;
    NoterLaProchaineAlerte(&alertes, [&limite] { limite.reset(); });
    QTest::mouseClick(w->C<QPushButton>(n("PBImprimer")), Qt::LeftButton);
    limite.reset();
    ASSERT_TRUE(limitee);
    EXPECT_EQ(alertes, QStringList{QStringLiteral("Out of memory")});
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(erreurs.isEmpty());

    avantImpression = {};
    QTest::mouseClick(w->C<QPushButton>(n("PBImprimer")), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(alertes.size(), 1);
    EXPECT_TRUE(erreurs.isEmpty());
}

TEST_F(WJaquetteTest, DialogueDuNomDeModele) {
    QStringList alertes;
    const std::pair<const char*, bool> cas[] = {
        {"", false},  {"default", false},          {"a/b", false},
        {"-", false}, {"Manage templates", false}, {" Default", true}};
    for (auto [nom, accepte] : cas) {
        wAjouterReglage d(nullptr, QStringLiteral("Default"), [&alertes](const QString& m) { alertes << m; });
        EXPECT_EQ(d.C<mrtTextField>(QStringLiteral("EFNomModele"))->text(), QStringLiteral("Default"));
        d.C<mrtTextField>(QStringLiteral("EFNomModele"))->setText(QString::fromUtf8(nom));
        d.PBEnregistrer_Action();
        EXPECT_EQ(d.result() == QDialog::Accepted, accepte) << nom;
        EXPECT_EQ(d.NouveauModele(), accepte ? QString::fromUtf8(nom) : QString()) << nom;
    }
    ASSERT_EQ(alertes.size(), 5);
    EXPECT_EQ(alertes.first(), QStringLiteral("You cannot use '' as name"));
    EXPECT_EQ(alertes.at(2), QStringLiteral("You cannot use 'a/b' as name"));
}

TEST_F(WJaquetteTest, ModelesEnregistresEtRelus) {
    auto w = Ouvrir(1);
    EXPECT_TRUE(w->ListeThemes.isEmpty());
    w->C<QRadioButton>(n("RBFormatPerso"))->setChecked(true);
    w->C<QCheckBox>(n("CBTrancheTitreGras"))->setChecked(true);
    w->C<QSlider>(n("SliderEchelle"))->setValue(90);
    nomDonne = QStringLiteral("Mien");
    w->ChoixMenuThemes(QStringLiteral("Enregistrer ce modèle"), QString());
    EXPECT_EQ(proposes, QStringList{QStringLiteral("Default")});
    EXPECT_EQ(w->NomModele, QStringLiteral("Mien"));
    EXPECT_EQ(w->C<QPushButton>(n("PMThemes"))->text(), QStringLiteral("Mien"));
    EXPECT_EQ(w->ListeThemes, QStringList{QStringLiteral("Mien")});
    EXPECT_FALSE(w->ModificationEnCours);
    EXPECT_TRUE(QFile::exists(dossierModeles + QStringLiteral("/Mien.XML")));

    // Back to the defaults: a change first asks whether to save it.
    w->C<QCheckBox>(n("CBRectoGenre"))->setChecked(false);
    w->ChoixMenuThemes(QStringLiteral("Défaut"), QString());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(w->NomModele, QStringLiteral("Default"));
    EXPECT_TRUE(w->C<QRadioButton>(n("RBFormatDVD"))->isChecked());
    EXPECT_FALSE(w->C<QCheckBox>(n("CBTrancheTitreGras"))->isChecked());

    // The saved template read again.
    w->C<QTabWidget>(n("TabPanel1"))->setCurrentIndex(0);
    w->ChoixMenuThemes(QString(), QStringLiteral("Mien"));
    EXPECT_TRUE(w->C<QRadioButton>(n("RBFormatPerso"))->isChecked());
    EXPECT_TRUE(w->C<QCheckBox>(n("CBTrancheTitreGras"))->isChecked());
    EXPECT_EQ(w->C<QSlider>(n("SliderEchelle"))->value(), 90);
    EXPECT_FALSE(w->ModificationEnCours);
    EXPECT_EQ(w->C<QTabWidget>(n("TabPanel1"))->currentIndex(), 1);
    EXPECT_EQ(w->C<QPushButton>(n("PMThemes"))->text(), QStringLiteral("Mien"));

    // Saving under an existing name asks; declining writes nothing and keeps the template in force.
    w->ChoixMenuThemes(QStringLiteral("Défaut"), QString());
    w->C<QCheckBox>(n("CBRectoGenre"))->setChecked(false);
    w->ChoixMenuThemes(QStringLiteral("Enregistrer ce modèle"), QString());
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(w->NomModele, QStringLiteral("Default"));
    EXPECT_TRUE(w->ModificationEnCours);

    // "Manage templates" ends on the defaults.
    w->ChoixMenuThemes(QStringLiteral("Gérer les modèles"), QString());
    EXPECT_EQ(gestions, 1);
    EXPECT_EQ(w->NomModele, QStringLiteral("Default"));
    EXPECT_TRUE(erreurs.isEmpty());
}

// A custom template's spine decides the spine's "Show logo" box, as the custom size dialog does: a spine
// too narrow for the logo unticks and disables it, a wide one gives it back.
TEST_F(WJaquetteTest, UnModelePersonnaliseRegleLeLogoDeLaTranche) {
    const auto modele = [this](const char* nom, int mmTranche) {
        CoverSettings r;
        r.format = FormatJaquette::Personnalise;
        r.perso.trancheLargeur = PixelsDepuisMm(mmTranche);
        r.trancheLogo = true;
        ASSERT_TRUE(ModeleJaquette::Ecrire(r, dossierModeles, n(nom), QStringLiteral("3.11.1")));
    };
    modele("Etroit", 8);
    modele("Large", 20);
    struct Cas {
        const char* depart;    // a template read first; none: the default DVD layout
        int mmTrancheDialogue; // then a custom size made in the dialog with this spine; 0: none
        const char* modele;
    };
    const Cas cas[] = {
        {nullptr, 0, "Etroit"},
        {"Etroit", 0, "Large"},
        {nullptr, 8, "Large"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.modele);
        auto w = Ouvrir(1);
        w->show();
        if (c.depart)
            ChoisirModele(*w, n(c.depart));
        if (c.mmTrancheDialogue) {
            Onglet(*w, 0);
            Cliquer(*w, "RBFormatPerso");
            // "Edit" opens the custom size dialog; its OK once it shows.
            QTimer attente;
            attente.setInterval(5);
            QObject::connect(&attente, &QTimer::timeout, [&] {
                auto* d = dynamic_cast<WJaquettePerso*>(QApplication::activeModalWidget());
                if (!d || !d->isVisible())
                    return;
                attente.stop();
                d->C<QSlider>(n("STrancheLargeur"))->setValue(c.mmTrancheDialogue);
                QTest::mouseClick(d->C<QPushButton>(n("PBOK")), Qt::LeftButton);
            });
            attente.start();
            QTest::mouseClick(w->C<QPushButton>(n("PBModifierPerso")), Qt::LeftButton);
            ASSERT_FALSE(w->C<QCheckBox>(n("CBTrancheAfficherLogo"))->isEnabled());
            Onglet(*w, 1);
        }
        ChoisirModele(*w, n(c.modele));
        ASSERT_TRUE(w->C<QRadioButton>(n("RBFormatPerso"))->isChecked());
        const EtatsFormat e = EtatsPourFormat(FormatJaquette::Personnalise, w->Perso);
        QCheckBox* logo = w->C<QCheckBox>(n("CBTrancheAfficherLogo"));
        EXPECT_EQ(logo->isEnabled(), e.logoTranche);
        EXPECT_EQ(logo->isChecked(), e.cocheLogoTranche != Coche::Decocher);
    }
    EXPECT_TRUE(erreurs.isEmpty());
}

TEST_F(WJaquetteTest, OuvertureSurLeModeleDuProfil) {
    CoverSettings r;
    r.format = FormatJaquette::VHS;
    r.fondRecto = QColor(0, 128, 0);
    ASSERT_TRUE(ModeleJaquette::Ecrire(r, dossierModeles, QStringLiteral("Vert"), QStringLiteral("3.11.1")));
    modelePrefere = QStringLiteral("Vert");
    auto w = Ouvrir(1);
    EXPECT_EQ(w->C<QPushButton>(n("PMThemes"))->text(), QStringLiteral("Vert"));
    EXPECT_TRUE(w->C<QRadioButton>(n("RBFormatVHS"))->isChecked());
    EXPECT_EQ(w->CouleurFondRecto, QColor(0, 128, 0));
    EXPECT_EQ(w->jaquette.size(), QSize(1337, 964));
    EXPECT_FALSE(w->ModificationEnCours);

    modelePrefere = QStringLiteral("Disparu");
    auto w2 = Ouvrir(1);
    EXPECT_EQ(w2->C<QPushButton>(n("PMThemes"))->text(), QStringLiteral("Default"));
    EXPECT_TRUE(erreurs.isEmpty());

    // A preferred template that cannot be read: its error, then the defaults as for a missing one, the
    // cover drawn as they draw it.
    struct Cas {
        const char* nom;
        QByteArray octets;
        qint64 tailleMax; // 0: the program's
    };
    const Cas cas[] = {
        {"Casse", "pas du XML <<", 0},
        {"Coupe", "<?xml version=\"1.0\"?><marovinta_pref_jaquette><format_jaquette>VHS</format", 0},
        {"Grand", "<marovinta_pref_jaquette><format_jaquette>VHS</format_jaquette></marovinta_pref_jaquette>",
         8},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(
            testsupport::EcrireAncien(dossierModeles + u'/' + n(c.nom) + QStringLiteral(".XML"), c.octets));
        modelePrefere = n(c.nom);
        erreurs.clear();
        std::optional<LectureBornee::TailleMaxReduite> reduite;
        if (c.tailleMax)
            reduite.emplace(c.tailleMax);
        auto w3 = Ouvrir(1);
        reduite.reset();
        ASSERT_EQ(erreurs.size(), 1);
        EXPECT_TRUE(erreurs.first().contains(n(c.nom) + QStringLiteral(".XML")))
            << erreurs.first().toStdString();
        EXPECT_EQ(w3->C<QPushButton>(n("PMThemes"))->text(), QStringLiteral("Default"));
        EXPECT_EQ(w3->NomModele, QStringLiteral("Default"));
        EXPECT_TRUE(w3->C<QRadioButton>(n("RBFormatDVD"))->isChecked());
        EXPECT_EQ(w3->C<QComboBox>(n("PMGeneralTaillePolice"))->currentData().toString(),
                  QStringLiteral("Normale"));
        EXPECT_EQ(w3->C<QComboBox>(n("PMTrancheTaillePolice"))->currentData().toString(),
                  QStringLiteral("(Idem jaquette)"));
        EXPECT_TRUE(w3->jaquette == w2->jaquette);
        EXPECT_FALSE(w3->ModificationEnCours);
    }
}

TEST_F(WJaquetteTest, ModeleIllisibleEtEnregistrementEchoue) {
    QDir().mkpath(dossierModeles);
    QFile casse(dossierModeles + QStringLiteral("/Casse.XML"));
    ASSERT_TRUE(casse.open(QIODevice::WriteOnly));
    casse.write("pas du XML <<");
    casse.close();
    auto w = Ouvrir(1);
    w->InitMenuThemes();
    w->C<QCheckBox>(n("CBRectoGenre"))->setChecked(false);
    w->ModificationEnCours = false;
    w->ChoixMenuThemes(QString(), QStringLiteral("Casse"));
    ASSERT_EQ(erreurs.size(), 1);
    EXPECT_EQ(erreurs.first(), QStringLiteral("The settings file is incorrect. | The file 'Casse.XML' "
                                              "does not seem to be a Marovinta file"));
    EXPECT_FALSE(w->C<QCheckBox>(n("CBRectoGenre"))->isChecked());
    EXPECT_TRUE(w->C<QWidget>(n("Canvas1"))->isVisibleTo(w.get()));
    {
        // A template past its cap says so, and names its file.
        const LectureBornee::TailleMaxReduite reduite(8);
        ASSERT_TRUE(QFile::copy(casse.fileName(), dossierModeles + QStringLiteral("/Grand.XML")));
        w->ChoixMenuThemes(QString(), QStringLiteral("Grand"));
        ASSERT_EQ(erreurs.size(), 2);
        EXPECT_EQ(erreurs.last(),
                  QStringLiteral("The settings file is incorrect. | The file 'Grand.XML' is larger "
                                 "than the program reads (8 byte(s) at most)."));
        erreurs.removeLast();
    }
    // A listed template whose file is gone by the time it is chosen names the file and the system's
    // cause.
    ASSERT_TRUE(QFile::copy(casse.fileName(), dossierModeles + QStringLiteral("/Parti.XML")));
    w->InitMenuThemes();
    ASSERT_TRUE(QFile::remove(dossierModeles + QStringLiteral("/Parti.XML")));
    w->ChoixMenuThemes(QString(), QStringLiteral("Parti"));
    ASSERT_EQ(erreurs.size(), 2);
    EXPECT_EQ(erreurs.last(),
              QStringLiteral("The settings file is incorrect. | The file 'Parti.XML' cannot be read: "
                             "No such file or directory"));
    erreurs.removeLast();

    // A folder that cannot be made: the save says so and the settings stay unsaved.
    QFile bouchon(dossier.filePath(QStringLiteral("bouchon")));
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    dossierModeles = dossier.filePath(QStringLiteral("bouchon/sous"));
    auto w2 = Ouvrir(1);
    w2->C<QCheckBox>(n("CBRectoGenre"))->setChecked(false);
    nomDonne = QStringLiteral("Nouveau");
    EXPECT_FALSE(w2->EnregistrerReglages(QString()));
    EXPECT_TRUE(w2->ModificationEnCours);
    ASSERT_EQ(erreurs.size(), 2);
    EXPECT_EQ(erreurs.last(), "Error while writing file | Unable to save Nouveau.XML\n" + dossierModeles +
                                  "/Nouveau.XML: the folder could not be created");
}

// The user's template that could not be read, then saved over on close: a copy of it is kept beside it
// first, and the user is told where. While no copy can be made (the file-size limit below its size), the
// template is not written and the user is told which file and why.
TEST_F(WJaquetteTest, UnModeleIllisibleEstGardeACoteAvantDEtreRemplace) {
    QDir().mkpath(dossierModeles);
    const QString chemin = dossierModeles + QStringLiteral("/Casse.XML");
    const QByteArray octets =
        "<?xml version=\"1.0\"?><jaquette><reglage nom=\"coupé" + QByteArray(8 * 1024, 'x');
    ASSERT_TRUE(testsupport::EcrireAncien(chemin, octets));
    const auto modifierPuisFermer = [&](bool copiePossible) {
        erreurs.clear();
        auto w = Ouvrir(1);
        w->show();
        ChoisirModele(*w, QStringLiteral("Casse"));
        ASSERT_EQ(erreurs.size(), 1);
        erreurs.clear();
        Onglet(*w, 1);
        Cliquer(*w, "CBRectoGenre");
        ASSERT_TRUE(w->ModificationEnCours);
        enregistrer = true;
        if (!copiePossible)
            ASSERT_TRUE(limite.Limiter(octets.size() / 2));
        QTest::mouseClick(w->C<QPushButton>(n("PBFermer")), Qt::LeftButton);
        limite.Retablir();
    };

    modifierPuisFermer(false);
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(QFileInfo::exists(chemin + QStringLiteral(".bak")));
    EXPECT_EQ(testsupport::Lire(chemin), octets);
    ASSERT_EQ(erreurs.size(), 1);
    EXPECT_EQ(
        erreurs.first().toStdString(),
        QString(QStringLiteral("Error writing file | Unable to save Casse.XML. The file 'Casse.XML' could "
                               "not be read: it was to be copied aside before being replaced, and the "
                               "copy failed.\n") +
                QDir::toNativeSeparators(chemin + QStringLiteral(".bak")) +
                QStringLiteral(": the file could not be written whole (disk full or file too large)"))
            .toStdString());

    modifierPuisFermer(true);
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(testsupport::Lire(chemin + QStringLiteral(".bak")), octets);
    EXPECT_EQ(erreurs.join(u'\n').toStdString(),
              "Incorrect file | The file 'Casse.XML' could not be read. A copy was kept as 'Casse.XML.bak'.");
    // The template now holds the settings saved, and reads again.
    erreurs.clear();
    auto w2 = Ouvrir(1);
    ChoisirModele(*w2, QStringLiteral("Casse"));
    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
}

// A template that a file-size limit cuts, or that a read-only folder refuses, says which file and why in
// the interface's language, and the old template stays as it was.
TEST_F(WJaquetteTest, UnModeleQuiNaPasPuEtreEcritDitLequelEtPourquoi) {
    struct Cas {
        const char* langue;
        const char* entree;
        const char* debut; // the title and the first line
        const char* incomplete;
    };
    const Cas cas[] = {
        {"en", "Save this template", "Error while writing file | Unable to save Mien.XML",
         "the file could not be written whole (disk full or file too large)"},
        {"fr", "Enregistrer ce modèle", "Erreur à l'écriture du fichier | Impossible d'enregistrer Mien.XML",
         "le fichier n'a pas pu être écrit en entier (disque plein ou fichier trop gros)"},
    };
    testsupport::DossierLectureSeule lectureSeule;
    ASSERT_TRUE(lectureSeule.Pret());
    const QString modeles = dossierModeles;
    const QString fichier = modeles + QStringLiteral("/Mien.XML");
    nomDonne = QStringLiteral("Mien");
    remplacer = true;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.langue);
        testsupport::ForcedLanguage langue(QString::fromLatin1(c.langue));
        const QString debut = QString::fromUtf8(c.debut) + u'\n';
        dossierModeles = modeles;
        ASSERT_TRUE(QDir().mkpath(modeles));
        ASSERT_TRUE(testsupport::EcrireAncien(fichier, "ancien"));
        erreurs.clear();
        {
            auto w = Ouvrir(1);
            w->show();
            ASSERT_TRUE(limite.Limiter(64));
            ChoisirModele(*w, QString::fromUtf8(c.entree));
            limite.Retablir();
            // The name typed does not become the template in force.
            EXPECT_EQ(w->C<QPushButton>(n("PMThemes"))->text(), lsCommuns::kDefaut());
            EXPECT_EQ(w->NomModele, lsCommuns::kDefaut());
        }
        EXPECT_EQ(erreurs,
                  QStringList{debut + fichier + QStringLiteral(": ") + QString::fromUtf8(c.incomplete)});
        EXPECT_EQ(testsupport::Lire(fichier), "ancien");
        EXPECT_EQ(QDir(modeles).entryList(QDir::Files | QDir::Hidden), QStringList{"Mien.XML"});

        // A folder that takes no file: the file and the system's cause.
        erreurs.clear();
        dossierModeles = lectureSeule.Dossier();
        auto w = Ouvrir(1);
        w->show();
        ChoisirModele(*w, QString::fromUtf8(c.entree));
        const QString attendu = debut + lectureSeule.Dossier() + QStringLiteral("/Mien.XML: ");
        ASSERT_EQ(erreurs.size(), 1);
        EXPECT_TRUE(erreurs.first().startsWith(attendu)) << erreurs.first().toStdString();
        EXPECT_GT(erreurs.first().size(), attendu.size()) << erreurs.first().toStdString();
        EXPECT_EQ(w->C<QPushButton>(n("PMThemes"))->text(), lsCommuns::kDefaut());
        EXPECT_FALSE(w->ListeThemes.contains(QStringLiteral("Mien")));
    }
}

// The template button, pressed as a user presses it: each entry of the menu that shows is chosen in turn.
TEST_F(WJaquetteTest, LeBoutonDesModelesOuvreSonMenuEtChaqueEntreeAgit) {
    ASSERT_TRUE(ModeleJaquette::Ecrire(CoverSettings{}, dossierModeles, QStringLiteral("Gardé"),
                                       QStringLiteral("3.11.1")));
    auto w = Ouvrir(1);
    w->show();
    QPushButton* bouton = w->C<QPushButton>(n("PMThemes"));
    ASSERT_TRUE(bouton);
    const auto choisir = [&](const QString& entree) { return ChoisirModele(*w, entree); };

    const QStringList entrees = choisir(QString::fromUtf8("Gardé"));
    EXPECT_EQ(entrees,
              (QStringList{QStringLiteral("Default"), QString::fromUtf8("Gardé"),
                           QStringLiteral("Save this template"), QStringLiteral("Manage templates")}));
    EXPECT_EQ(bouton->text(), QString::fromUtf8("Gardé"));
    EXPECT_EQ(w->NomModele, QString::fromUtf8("Gardé"));

    w->C<QCheckBox>(n("CBTrancheTitreGras"))->setChecked(true);
    w->ModificationEnCours = false;
    choisir(QStringLiteral("Default"));
    EXPECT_EQ(bouton->text(), QStringLiteral("Default"));
    EXPECT_FALSE(w->C<QCheckBox>(n("CBTrancheTitreGras"))->isChecked());

    nomDonne = QStringLiteral("Nouveau");
    choisir(QStringLiteral("Save this template"));
    EXPECT_EQ(proposes, QStringList{QStringLiteral("Default")});
    EXPECT_EQ(bouton->text(), QStringLiteral("Nouveau"));
    EXPECT_TRUE(QFile::exists(dossierModeles + QStringLiteral("/Nouveau.XML")));
    EXPECT_EQ(choisir(QStringLiteral("Nouveau")).mid(1, 2),
              (QStringList{QString::fromUtf8("Gardé"), QStringLiteral("Nouveau")}));

    choisir(QStringLiteral("Manage templates"));
    EXPECT_EQ(gestions, 1);
    EXPECT_EQ(bouton->text(), QStringLiteral("Default"));
    EXPECT_TRUE(erreurs.isEmpty());
}

// A template named with "&" shows its name as typed in the menu and on the button, and is the one read.
TEST_F(WJaquetteTest, UnModeleNommeAvecEsperluetteSeMontreEtSeLitTelQuel) {
    for (const char* nom : {"Rock & Roll", "A&B", "&&"}) {
        SCOPED_TRACE(nom);
        const QString modele = QString::fromUtf8(nom);
        CoverSettings gras;
        gras.trancheGras = true;
        ASSERT_TRUE(ModeleJaquette::Ecrire(gras, dossierModeles, modele, QStringLiteral("3.11.1")));
        auto w = Ouvrir(1);
        w->show();
        QPushButton* bouton = w->C<QPushButton>(n("PMThemes"));
        const QStringList vues = ChoisirModele(*w, Commun::TexteMenu(modele));
        EXPECT_TRUE(vues.contains(Commun::TexteMenu(modele))) << vues.join(u'|').toStdString();
        EXPECT_EQ(Commun::TexteSansMarque(bouton->text()), modele);
        EXPECT_EQ(w->NomModele, modele);
        EXPECT_TRUE(w->C<QCheckBox>(n("CBTrancheTitreGras"))->isChecked());
        QStringList cochees;
        ChoisirModele(*w, QStringLiteral("Default"), &cochees);
        EXPECT_EQ(cochees, QStringList{Commun::TexteMenu(modele)});
        EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'|').toStdString();
        ASSERT_TRUE(QFile::remove(ModeleJaquette::Fichier(dossierModeles, modele)));
    }

    // Saved under such a name, the button shows it as typed.
    auto w = Ouvrir(1);
    w->show();
    nomDonne = QStringLiteral("X & Y");
    ChoisirModele(*w, QStringLiteral("Save this template"));
    EXPECT_EQ(Commun::TexteSansMarque(w->C<QPushButton>(n("PMThemes"))->text()), nomDonne);
    EXPECT_TRUE(QFile::exists(dossierModeles + QStringLiteral("/X & Y.XML")));
    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'|').toStdString();
}

// Changes the user chose to save before another template, whose save then fails, stay in the window on
// the template they were made on; a save cancelled at the name, or declined, lets the other template
// come.
TEST_F(WJaquetteTest, UnEnregistrementRateAvantUnAutreModeleGardeLesChangements) {
    for (const char* nom : {"Autre", "Mien"})
        ASSERT_TRUE(
            ModeleJaquette::Ecrire(CoverSettings{}, dossierModeles, n(nom), QStringLiteral("3.11.1")));
    const QString mien = dossierModeles + QStringLiteral("/Mien.XML");
    const QByteArray ancien = testsupport::Lire(mien);
    auto w = Ouvrir(1);
    w->show();
    QPushButton* bouton = w->C<QPushButton>(n("PMThemes"));
    ChoisirModele(*w, QStringLiteral("Mien"));
    ASSERT_EQ(bouton->text(), QStringLiteral("Mien"));
    Onglet(*w, 1);
    Cliquer(*w, "CBRectoGenre");
    ASSERT_TRUE(w->ModificationEnCours);

    enregistrer = true;
    ASSERT_TRUE(limite.Limiter(64));
    ChoisirModele(*w, QStringLiteral("Autre"));
    limite.Retablir();
    EXPECT_EQ(questions, 1);
    ASSERT_EQ(erreurs.size(), 1);
    EXPECT_TRUE(
        erreurs.first().startsWith(QStringLiteral("Error while writing file | Unable to save Mien.XML")))
        << erreurs.first().toStdString();
    EXPECT_EQ(testsupport::Lire(mien), ancien);
    EXPECT_EQ(bouton->text(), QStringLiteral("Mien"));
    EXPECT_EQ(w->NomModele, QStringLiteral("Mien"));
    EXPECT_TRUE(w->ModificationEnCours);
    EXPECT_FALSE(w->C<QCheckBox>(n("CBRectoGenre"))->isChecked());

    // Declined: the other template comes.
    enregistrer = false;
    ChoisirModele(*w, QStringLiteral("Autre"));
    EXPECT_EQ(bouton->text(), QStringLiteral("Autre"));
    EXPECT_TRUE(w->C<QCheckBox>(n("CBRectoGenre"))->isChecked());
    EXPECT_FALSE(w->ModificationEnCours);

    // On the defaults, a save cancelled at its name: the other template comes too.
    ChoisirModele(*w, QStringLiteral("Default"));
    Cliquer(*w, "CBRectoGenre");
    enregistrer = true;
    nomDonne.clear();
    ChoisirModele(*w, QStringLiteral("Mien"));
    EXPECT_EQ(proposes, QStringList{QStringLiteral("Default")});
    EXPECT_EQ(bouton->text(), QStringLiteral("Mien"));
    EXPECT_TRUE(w->C<QCheckBox>(n("CBRectoGenre"))->isChecked());
    EXPECT_EQ(erreurs.size(), 1);
}

// A save chosen on leaving that fails keeps the window and its changes, by every way out; declined, the
// window closes.
TEST_F(WJaquetteTest, UnEnregistrementRateEnSortantGardeLaFenetreEtSesChangements) {
    ASSERT_TRUE(ModeleJaquette::Ecrire(CoverSettings{}, dossierModeles, n("Mien"), QStringLiteral("3.11.1")));
    const QString mien = dossierModeles + QStringLiteral("/Mien.XML");
    const QByteArray ancien = testsupport::Lire(mien);
    enum class Sortie { Fermer, Echap, Fenetre };
    for (const Sortie sortie : {Sortie::Fermer, Sortie::Echap, Sortie::Fenetre}) {
        SCOPED_TRACE(int(sortie));
        questions = 0;
        erreurs.clear();
        auto w = Ouvrir(1);
        w->show();
        ChoisirModele(*w, QStringLiteral("Mien"));
        Onglet(*w, 1);
        Cliquer(*w, "CBRectoGenre");
        ASSERT_TRUE(w->ModificationEnCours);
        const auto sortir = [&] {
            switch (sortie) {
            case Sortie::Fermer:
                QTest::mouseClick(w->C<QPushButton>(n("PBFermer")), Qt::LeftButton);
                break;
            case Sortie::Echap:
                QTest::keyClick(w.get(), Qt::Key_Escape);
                break;
            case Sortie::Fenetre:
                w->close();
                break;
            }
        };
        enregistrer = true;
        ASSERT_TRUE(limite.Limiter(64));
        sortir();
        limite.Retablir();
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(erreurs.size(), 1);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->ModificationEnCours);
        EXPECT_FALSE(w->C<QCheckBox>(n("CBRectoGenre"))->isChecked());
        EXPECT_EQ(testsupport::Lire(mien), ancien);

        enregistrer = false;
        sortir();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(questions, 2);
    }
}

// A template saved under a name that a listed template holds in another case of its ending (a file copied
// in by hand, or from another system) or of its letters is replaced, once the user confirms, in that very
// file: the menu still shows it once, and the button names it.
TEST_F(WJaquetteTest, RemplacerUnModeleDUneAutreCasseGardeUnSeulFichier) {
    struct Cas {
        const char* fichier; // the template's file
        const char* tape;    // the name typed
    };
    const Cas cas[] = {{"Mien.xml", "Mien"}, {"Noir.XML", "noir"}, {"Gris.xml", "GRIS"}};
    const QString modeles = dossierModeles;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape);
        dossierModeles = modeles + u'/' + n(c.tape);
        confirmations = 0;
        const QString fichier = dossierModeles + u'/' + n(c.fichier);
        const QString nom = n(c.fichier).chopped(4);
        CoverSettings ancien;
        ancien.trancheGras = false;
        ASSERT_TRUE(
            ModeleJaquette::Ecrire(ancien, dossierModeles, QStringLiteral("x"), QStringLiteral("3.11.1")));
        ASSERT_TRUE(QFile::rename(dossierModeles + QStringLiteral("/x.XML"), fichier));
        auto w = Ouvrir(1);
        w->show();
        w->C<QCheckBox>(n("CBTrancheTitreGras"))->setChecked(true);
        w->ModificationEnCours = false;
        nomDonne = n(c.tape);
        remplacer = true;
        ChoisirModele(*w, QStringLiteral("Save this template"));
        EXPECT_EQ(confirmations, 1);
        EXPECT_EQ(QDir(dossierModeles).entryList(QDir::Files | QDir::Hidden), QStringList{n(c.fichier)});
        EXPECT_EQ(w->C<QPushButton>(n("PMThemes"))->text(), nom);
        EXPECT_FALSE(w->ModificationEnCours);
        EXPECT_EQ(ChoisirModele(*w, nom),
                  (QStringList{QStringLiteral("Default"), nom, QStringLiteral("Save this template"),
                               QStringLiteral("Manage templates")}));
        const auto relu = ModeleJaquette::Lire(fichier, CoverSettings{});
        ASSERT_TRUE(relu);
        EXPECT_TRUE(relu->trancheGras);
        EXPECT_TRUE(erreurs.isEmpty());
    }
}

// "Default" selects the font menu's row "Arial" whatever its case, the last of several.
TEST_F(WJaquetteTest, LeDefautChoisitArialSansRegarderLaCasse) {
    const struct {
        QStringList polices;
        int ligne;
    } cas[] = {
        {{QStringLiteral("DejaVu Sans"), QStringLiteral("arial")}, 0},
        {{QStringLiteral("arial"), QStringLiteral("ARIAL"), QStringLiteral("DejaVu Sans")}, 1},
        {{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif")}, 0},
    };
    for (const auto& c : cas) {
        polices = c.polices;
        auto w = Ouvrir(1);
        w->show();
        Onglet(*w, 1);
        QComboBox* fonte = w->C<QComboBox>(n("PMGeneralFonte"));
        const QString attendue = fonte->itemText(c.ligne);
        EXPECT_EQ(attendue.compare(QStringLiteral("Arial"), Qt::CaseInsensitive), 0);
        // Opening applies the defaults.
        EXPECT_EQ(fonte->currentIndex(), c.ligne) << attendue.toStdString();
        fonte->setFocus();
        QTest::keyClick(fonte, Qt::Key_End);
        ASSERT_EQ(fonte->currentIndex(), fonte->count() - 1);
        ChoisirModele(*w, QStringLiteral("Default"));
        EXPECT_EQ(fonte->currentIndex(), c.ligne) << attendue.toStdString();
        EXPECT_EQ(w->Reglages().police, attendue);
    }
}

// The largest custom cover (14 + 3 + 14 by 20 cm) is wider than the preview group at either screen
// width: the preview shows it whole, from its left edge to its right edge, in its proportions.
TEST_F(WJaquetteTest, LApercuMontreToutLePlusGrandFormatPersonnalise) {
    for (int ecran : {1280, 1024}) {
        SCOPED_TRACE(ecran);
        largeurEcran = ecran;
        auto w = Ouvrir(1);
        w->show();
        Onglet(*w, 0);
        Cliquer(*w, "RBFormatPerso");
        {
            WJaquettePerso d(*w);
            d.C<QSlider>(n("SVersoLargeur"))->setValue(kBornesLargeurFace.maxi);
            d.C<QSlider>(n("STrancheLargeur"))->setValue(kBornesLargeurTranche.maxi);
            d.C<QSlider>(n("SRectoLargeur"))->setValue(kBornesLargeurFace.maxi);
            d.C<QCheckBox>(n("CBHauteurUnique"))->setChecked(true);
            d.C<QSlider>(n("SHauteur"))->setValue(kBornesHauteur.maxi);
            d.show();
            QTest::mouseClick(d.C<QPushButton>(n("PBOK")), Qt::LeftButton);
        }
        ASSERT_EQ(w->Perso.versoLargeur + w->Perso.trancheLargeur + w->Perso.rectoLargeur, 3658);
        ASSERT_EQ(w->Perso.hauteur, 2360);
        QWidget* apercu = w->C<QWidget>(n("Canvas1"));
        const QRect vu = apercu->visibleRegion().boundingRect();
        EXPECT_EQ(vu.left(), 0);
        EXPECT_EQ(vu.right(), apercu->width() - 1);
        EXPECT_EQ(vu, apercu->rect());
        EXPECT_TRUE(
            w->C<QGroupBox>(n("GBApercu"))->rect().adjusted(1, 1, -1, -1).contains(apercu->geometry()));
        EXPECT_NEAR(double(apercu->width()) / apercu->height(), 3658.0 / 2360.0, 0.01);
    }
}

// The note under the preview is at the design's size 12 (its pixels, as its place is), at the forms'
// factor, in full on its two lines.
TEST_F(WJaquetteTest, LaNoteSousLApercuEstEnDouzePoints) {
    auto w = Ouvrir(1);
    w->show();
    QLabel* note = w->C<QLabel>(n("STAideApercu"));
    ASSERT_TRUE(note);
    EXPECT_NEAR(note->font().pointSizeF(),
                EchelleFormulaires::PointsDesPixels(12) * EchelleFormulaires::Facteur(), 0.01);
    EXPECT_TRUE(note->text().contains(u'\n'));
}

// "Features" names the second line-count row of the back's settings: it is drawn in the form's font, in
// each language, at the platform's default font and at the size the forms are drawn for, as "Comments" is
// below it in English (in French, "Commentaires" shares its row with "Afficher la référence", too narrow
// for both).
TEST_F(WJaquetteTest, BonusDansLaPoliceDuFormulaireCommeCommentaires) {
    struct PoliceRendue {
        QFont avant = QApplication::font();
        ~PoliceRendue() { QApplication::setFont(avant); }
    } rendue;
    for (const int points : {0, 10}) {
        if (points)
            QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        for (const char* langue : {"en", "fr"}) {
            SCOPED_TRACE(std::string(langue) + " at " + std::to_string(points) + " pt");
            testsupport::ForcedLanguage force(QString::fromLatin1(langue));
            auto w = Ouvrir(1);
            w->show();
            ASSERT_NO_FATAL_FAILURE(Onglet(*w, 1));
            auto* bonus = w->C<QCheckBox>(n("CBVersoBonus"));
            auto* commentaires = w->C<QCheckBox>(n("CBVersoCommentaires"));
            ASSERT_TRUE(bonus && commentaires && bonus->isVisible());
            EXPECT_EQ(bonus->font().pointSizeF(), QApplication::font().pointSizeF());
            if (QLatin1String(langue) == QLatin1String("en")) {
                EXPECT_EQ(bonus->font().pointSizeF(), commentaires->font().pointSizeF());
            }
            // Its caption stays clear of the original title's beside it.
            auto* titre = w->C<QCheckBox>(n("CBVersoTitreOriginal"));
            EXPECT_LT(titre->geometry().right(), bonus->geometry().left());
        }
    }
}

} // namespace

// The cover window opens centred on the screen of the window it opens over, its frame included, wherever
// that window stands.
TEST_F(WJaquetteTest, SOuvreAuCentreDeLEcranDeLaFenetreQuIlCouvre) {
    QWidget principale;
    principale.setGeometry(40, 30, 300, 200);
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));
    parent = &principale;
    for (int ecran : {1280, 1024}) {
        SCOPED_TRACE(ecran);
        largeurEcran = ecran;
        auto w = Ouvrir(1);
        w->open();
        ASSERT_TRUE(w->isVisible());
        const QRect zone = principale.screen()->availableGeometry();
        const QPoint ecart = w->frameGeometry().center() - zone.center();
        EXPECT_LE(ecart.manhattanLength(), 1) << ecart.x() << "," << ecart.y();
        w->reject();
    }
}

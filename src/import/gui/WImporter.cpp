/*
 * Runs the import window, from the choice of a source to the writing of the films. One page holds
 * the five source tabs, the other the preview table, and session_.ImportStep says what the next
 * run does. For each reading, ProcessWillStart copies the form into the session, ProcessTravail
 * gives the job that works on it, and ProcessDidEnd takes the outcome back to the controls. A
 * reading that ends in a preview goes through FillListbox, which makes writing the database the
 * next step. The path labels also store the chosen paths, so Open must reset them before they are
 * read.
 */
#include "import/gui/WImporter.h"
#include "controls/gui/AjustementEcran.h"
#include "controls/gui/ColonnesAuProrata.h"
#include "controls/gui/ColonnesReglables.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"
#include "process/gui/CCProcess.h"

#include "import/ChampsImport.h"
#include "import/TextesImport.h"
#include "import/gui/DelegueListesImport.h"
#include "import/lsImporter.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementTexte.h"
#include "controls/gui/ClavierListes.h"
#include "controls/gui/FormulaireFixe.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/gui/OuvrirFichiers.h"
#include "core/lsCommuns.h"
#include "core/lsExporter.h"
#include "core/lsImportExport.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "hote/ContexteFenetre.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "prefs/MPref2Textes.h"
#include "prefs/ReglagesPreferences.h"
#include "process/gui/LBProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Blue is for a label that shows a chosen path, grey for one with no selection.
const QColor kBleu(15, 127, 254);
const QColor kGris(136, 136, 136);
// The order counts, since ResetImport picks by position: 2 is UTF8 for CSV files and 0 is MacRoman
// for title lists. The text of the entry is also what the reading receives as its encoding, so
// these names are not just captions.
const QStringList kEncodages{"MacRoman", "ISOLatin1", "UTF8", "WindowsANSI"};
// The text the extensions field starts with; parametresDuFormulaire cuts it at each semicolon.
const QString kExtensions =
    QStringLiteral("mov;avi;mkv;iso;m4v;mp4;divx;ts;m2ts;dat;asf;rm;wmv;flv;swf;mpg;mpeg");

// A chosen path's label: wrapped text from the top left, "Untitled" until a path is shown.
QLabel* EtiquetteChemin(FormulaireFixe& f, QWidget* parent, const char* nom, const QRect& place) {
    // The placeholder text is not the "no selection" text that aUnChemin looks for, so a label
    // counts as filled until montrerChemin has been called on it once.
    QLabel* l = f.Etiquette(parent, QLatin1String(nom), QStringLiteral("Untitled"), place);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

// session_ takes its connection from services_, the member, because the parameter has been moved
// from by then. Members are initialised in the order the class declares them, so services_ has to
// stay declared before session_.
WImporter::WImporter(ServicesImporter services, QWidget* parent)
    : ProcessWindow(parent), services_(std::move(services)), session_(services_.connexion),
      form_(std::make_unique<FormulaireFixe>(this)) {
    setObjectName(QStringLiteral("WImporter"));
    setWindowTitle(lsMenus::kMenuImporter());
    form_->Dimensionner({850, 554});
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    creerControles();
    DeclarerBarre(*form_);
}

// Defined here, where FormulaireFixe is a complete type, as the unique_ptr in form_ needs in order
// to delete it.
WImporter::~WImporter() = default;

void WImporter::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    // With no site addresses and no opener given, the help button goes through QDesktopServices.
    Ouvreur({}, {}, {})(hote, demande);
}

std::function<void(HotePrincipal&, DemandeFenetre&)>
WImporter::Ouvreur(QUrl siteAnglais, QUrl siteFrancais, std::function<void(const QUrl&)> ouvrirUrl) {
    // The sites and the opener are captured by value, so the returned function can outlive the
    // arguments of Ouvreur and be called several times; each call makes a new window.
    return [=](HotePrincipal& hote, DemandeFenetre& demande) {
        const ContexteFenetre& contexte = demande.Contexte();
        ServicesImporter s;
        // The host and the settings are held as plain pointers: both must live at least as long as
        // the window.
        s.hote = &hote;
        s.reglages = &ReglagesOuProgramme(contexte.reglages);
        s.connexion = contexte.Connexion();
        s.siteAnglais = siteAnglais;
        s.siteFrancais = siteFrancais;
        s.ouvrirUrl = ouvrirUrl;
        auto* w = new WImporter(std::move(s), hote.FenetreHote());
        // The window deletes itself once closed, which is why no one keeps the pointer made here.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowModality(Qt::WindowModal);
        w->show();
    };
}

// --- Form -----------------------------------------------------------------------------------------

void WImporter::creerControles() {
    FormulaireFixe& f = *form_;
    CTopTitle = f.Ajouter(new mrtTopTitle(this), QStringLiteral("CTopTitle"), QRect(0, 0, 850, 45));
    CTopTitle->setCaption(lsMenus::kMenuImporter());
    CTopTitle->setTextColor(Qt::white);
    CTopTitle->setFocusPolicy(Qt::NoFocus);

    // Page 0 receives the source tabs and page 1 the preview. FillListbox turns to page 1 when the
    // films have been read.
    PPImport = f.Ajouter(new QStackedWidget(this), QStringLiteral("PPImport"), QRect(0, 44, 850, 292));
    for (int i = 0; i < 2; ++i) {
        auto* page = new QWidget(PPImport);
        PPImport->addWidget(page);
    }
    TabPanelImport = f.Ajouter(new QTabWidget(PPImport->widget(0)), QStringLiteral("TabPanelImport"),
                               QRect(20, 49, 810, 278));
    // The order of the tabs is relied on elsewhere: 0 XML, 1 CSV, 2 titles, 3 disk scan, 4 AMC.
    // The builders below fetch each tab by that number, CheckPreProcess switches on it and
    // EtapeDeLOnglet turns it into a step, so a tab added or moved here has to be followed in
    // those places.
    for (const QString& titre : {QStringLiteral("XML"), QStringLiteral("CSV"), lsImporter::kListeDeTitres(),
                                 lsImportExport::kScanDisk(), QStringLiteral("AMC")})
        TabPanelImport->addTab(new QWidget(TabPanelImport), titre);

    creerOngletsXMLCSV();
    creerOngletsTitresScanAMC();
    creerApercuEtMessages();

    // Connected after every tab and control exists. QTabWidget emits currentChanged when its first
    // tab is added, and TabPanelImport_Change would then run ResetImport on controls that had not
    // been created.
    connect(TabPanelImport, &QTabWidget::currentChanged, this, [this] { TabPanelImport_Change(); });
    connect(PBXMLImporterFilms, &QPushButton::clicked, this, [this] { choisirFilms(true); });
    connect(PBXMLImporterEmprunts, &QPushButton::clicked, this, [this] { choisirEmprunts(true); });
    connect(PBXMLImporterAffiches, &QPushButton::clicked, this, [this] { choisirAffiches(true); });
    connect(PBCSVImporterFilms, &QPushButton::clicked, this, [this] { choisirFilms(false); });
    connect(PBCSVImporterEmprunts, &QPushButton::clicked, this, [this] { choisirEmprunts(false); });
    connect(PBCSVImporterAffiches, &QPushButton::clicked, this, [this] { choisirAffiches(false); });
    connect(PBListeTitresImporter, &QPushButton::clicked, this, [this] { PBListeTitresImporter_Action(); });
    // This signal also comes from code, when ResetImport puts the menu back to its first entry;
    // the handler tells the two cases apart by the path label.
    connect(PMListeTitresEncodage, &QComboBox::currentIndexChanged, this,
            [this] { PMListeTitresEncodage_Change(); });
    connect(PBScanDiskImporterFilms, &QPushButton::clicked, this,
            [this] { PBScanDiskImporterFilms_Action(); });
    connect(PBAMCImporterFilms, &QPushButton::clicked, this, [this] { PBAMCImporterFilms_Action(); });
    connect(CAMCHelp, &QPushButton::clicked, this, [this] {
        const QUrl adresse = AdresseAideAMC();
        if (services_.ouvrirUrl)
            services_.ouvrirUrl(adresse);
        else
            QDesktopServices::openUrl(adresse);
    });
    f.AjusterLegendes();
}

void WImporter::creerOngletsXMLCSV() {
    FormulaireFixe& f = *form_;
    const auto chemin = [&](QWidget* parent, const char* nom, const QRect& place) {
        return EtiquetteChemin(f, parent, nom, place);
    };
    // Both tabs have the same three rows, so one loop builds them. The object names are put
    // together from the prefix: "PB", "CSV" and "ImporterFilms" give PBCSVImporterFilms, the name
    // of the member that receives the button further down.
    for (const bool xml : {true, false}) {
        QWidget* onglet = TabPanelImport->widget(xml ? 0 : 1);
        const QString p = xml ? QStringLiteral("XML") : QStringLiteral("CSV");
        const int largeur = xml ? 566 : 543;
        QPushButton* films =
            f.Bouton(onglet, "PB" + p + "ImporterFilms", lsCommuns::kFichier(), QRect(132, 92, 80, 20));
        QPushButton* emprunts =
            f.Bouton(onglet, "PB" + p + "ImporterEmprunts", lsCommuns::kFichier(), QRect(132, 147, 80, 20));
        QPushButton* affiches =
            f.Bouton(onglet, "PB" + p + "ImporterAffiches", lsCommuns::kDossier(), QRect(132, 202, 80, 20));
        // Loans and posters go with a films file: choisirFilms enables these two buttons once a
        // file is chosen and disables them when there is none.
        emprunts->setEnabled(false);
        affiches->setEnabled(false);
        QLabel* stFilms =
            chemin(onglet, xml ? "STXMLImporterFilms" : "STCSVImporterFilms", QRect(244, 92, largeur, 36));
        QLabel* stEmprunts = chemin(onglet, xml ? "STXMLImporterEmprunts" : "STCSVImporterEmprunts",
                                    QRect(244, 147, largeur, 36));
        QLabel* stAffiches = chemin(onglet, xml ? "STXMLImporterAffiches" : "STCSVImporterAffiches",
                                    QRect(244, 202, largeur, 36));
        QLabel* libelleFilms =
            f.Etiquette(onglet, "ST" + p + "LabelFilms", lsCommuns::kLibelleFilms(), QRect(40, 92, 80, 20));
        QLabel* libelleEmprunts = f.Etiquette(onglet, "ST" + p + "LabelEmprunts",
                                              lsCommuns::kLibelleEmprunts(), QRect(40, 147, 80, 20));
        QLabel* libelleAffiches = f.Etiquette(onglet, "ST" + p + "LabelAffiches",
                                              lsCommuns::kLibelleAffiches(), QRect(40, 202, 80, 20));
        // Links each path label to its button, for montrerChemin to repeat the path in the
        // button's accessible description. A label left out of the map still shows its path, but
        // its button says nothing of it.
        boutonsDesChemins_.insert(stFilms, films);
        boutonsDesChemins_.insert(stEmprunts, emprunts);
        boutonsDesChemins_.insert(stAffiches, affiches);
        // Each caption names the button that picks its file or folder.
        NommerChamp(libelleFilms, films);
        NommerChamp(libelleEmprunts, emprunts);
        NommerChamp(libelleAffiches, affiches);
        f.Separateur(onglet, "Separator" + p, QRect(40, 245, 770, 4));
        // The box sits lower on the CSV tab, at 289 instead of 272, because the "ignore the first
        // line" box takes the place at 257 there.
        QCheckBox* vu =
            f.CaseACocher(onglet, "CB" + p + "ImporterForcerFilmVu", lsImportExport::kForcerFilmVu(), false,
                          xml ? QRect(40, 272, 416, 20) : QRect(40, 289, 380, 20));
        // What it does in a user's words, not the stored field's name.
        vu->setAccessibleName(lsImportExport::kForcerFilmVuLu());
        if (xml) {
            PBXMLImporterFilms = films;
            PBXMLImporterEmprunts = emprunts;
            PBXMLImporterAffiches = affiches;
            STXMLImporterFilms = stFilms;
            STXMLImporterEmprunts = stEmprunts;
            STXMLImporterAffiches = stAffiches;
            CBXMLImporterForcerFilmVu = vu;
        } else {
            PBCSVImporterFilms = films;
            PBCSVImporterEmprunts = emprunts;
            PBCSVImporterAffiches = affiches;
            STCSVImporterFilms = stFilms;
            STCSVImporterEmprunts = stEmprunts;
            STCSVImporterAffiches = stAffiches;
            CBCSVImporterForcerFilmVu = vu;
        }
    }
    QWidget* csv = TabPanelImport->widget(1);
    CBCSVBIgnorerLigneUn = f.CaseACocher(csv, QStringLiteral("CBCSVBIgnorerLigneUn"),
                                         lsImportExport::kIgnorer1ereLigne(), false, QRect(40, 257, 380, 20));
    QLabel* encodage = f.Etiquette(csv, QStringLiteral("STCSVEncodage"), lsCommuns::kEncodage(),
                                   QRect(409, 254, 100, 20), Qt::AlignRight);
    QLabel* separateur = f.Etiquette(csv, QStringLiteral("STCSVSeparateur"), lsExporter::kSeparateur(),
                                     QRect(409, 289, 100, 20), Qt::AlignRight);
    PMCSVEncodage = f.Menu(csv, QStringLiteral("PMCSVEncodage"), kEncodages, QRect(521, 256, 183, 20));
    // parametresDuFormulaire goes by the position: 0 is the comma and 1 the semicolon. The AMC
    // tab's menu has them the other way round, so the two lists cannot be swapped or shared.
    PMCSVSeparateur = f.Menu(csv, QStringLiteral("PMCSVSeparateur"),
                             {MPref2::kSeparateurVirgule(), lsExporter::kSeparateurPointVirgule()},
                             QRect(521, 288, 183, 20));
    NommerChamp(encodage, PMCSVEncodage);
    NommerChamp(separateur, PMCSVSeparateur);
}

void WImporter::creerOngletsTitresScanAMC() {
    FormulaireFixe& f = *form_;
    const auto chemin = [&](QWidget* parent, const char* nom, const QRect& place) {
        return EtiquetteChemin(f, parent, nom, place);
    };
    QWidget* titres = TabPanelImport->widget(2);
    STListeTitresImporter = chemin(titres, "STListeTitresImporter", QRect(132, 92, 543, 36));
    PBListeTitresImporter = f.Bouton(titres, QStringLiteral("PBListeTitresImporter"), lsCommuns::kFichier(),
                                     QRect(40, 92, 80, 20));
    boutonsDesChemins_.insert(STListeTitresImporter, PBListeTitresImporter);
    LBListeTitres =
        f.Ajouter(new QListWidget(titres), QStringLiteral("LBListeTitres"), QRect(40, 165, 770, 147));
    // A view does not take ownership of its delegate; the list is given as the parent so that the
    // delegate is destroyed with it.
    LBListeTitres->setItemDelegate(new DelegueListesImport(LBListeTitres));
    LBListeTitres->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBListeTitres->setAccessibleName(lsImporter::kListeDeTitres());
    PMListeTitresEncodage =
        f.Menu(titres, QStringLiteral("PMListeTitresEncodage"), kEncodages, QRect(621, 131, 189, 20));
    QLabel* encodage = f.Etiquette(titres, QStringLiteral("STListeTitresEncodage"), lsCommuns::kEncodage(),
                                   QRect(464, 131, 145, 20), Qt::AlignRight);
    NommerChamp(encodage, PMListeTitresEncodage);

    QWidget* scan = TabPanelImport->widget(3);
    STScanDisqueImporterFilms = chemin(scan, "STScanDisqueImporterFilms", QRect(132, 92, 543, 36));
    PBScanDiskImporterFilms = f.Bouton(scan, QStringLiteral("PBScanDiskImporterFilms"), lsCommuns::kDossier(),
                                       QRect(40, 92, 80, 20));
    QLabel* extensions = f.Etiquette(scan, QStringLiteral("STScanDisqueExtensions"),
                                     lsImportExport::kListeExtensions(), QRect(40, 137, 182, 20));
    boutonsDesChemins_.insert(STScanDisqueImporterFilms, PBScanDiskImporterFilms);
    EFScanDisqueExtension = f.Ajouter(new QLineEdit(kExtensions, scan),
                                      QStringLiteral("EFScanDisqueExtension"), QRect(234, 136, 576, 22));
    NommerChamp(extensions, EFScanDisqueExtension);

    QWidget* amc = TabPanelImport->widget(4);
    QLabel* titre = f.Etiquette(amc, QStringLiteral("STAMCLabel"), lsImporter::kImportDepuisAMC(),
                                QRect(280, 89, 289, 20), Qt::AlignHCenter);
    QFont gras = titre->font();
    gras.setBold(true);
    titre->setFont(gras);
    STAMCImporterFilms = chemin(amc, "STAMCImporterFilms", QRect(132, 119, 543, 36));
    PBAMCImporterFilms =
        f.Bouton(amc, QStringLiteral("PBAMCImporterFilms"), lsCommuns::kFichier(), QRect(40, 119, 80, 20));
    boutonsDesChemins_.insert(STAMCImporterFilms, PBAMCImporterFilms);
    PMAMCFormatDate = f.Menu(amc, QStringLiteral("PMAMCFormatDate"),
                             {MPref2::kDateJJMMAAAA(), MPref2::kDateMMJJAAAA(), MPref2::kDateAAAAMMJJ()},
                             QRect(605, 169, 183, 20));
    // The codes stored behind the captions, in the same order as the entries above. The reading
    // gets the code through currentData, so a caption can be reworded or translated without
    // touching the import, whereas a change of order must be made in both lists.
    const QStringList formats{"JJ/MM/AAAA", "MM/JJ/AAAA", "AAAA-MM-JJ"};
    for (int i = 0; i < formats.size(); ++i)
        PMAMCFormatDate->setItemData(i, formats[i]);
    QLabel* formatDate = f.Etiquette(amc, QStringLiteral("STAMCFormatDate"), MPref2::kFormatDates(),
                                     QRect(418, 170, 175, 20), Qt::AlignRight);
    // Here the semicolon comes first, and parametresDuFormulaire reads position 0 as ";". The data
    // set on the entries says the same and must stay in step with that order.
    PMAMCSeparateur = f.Menu(amc, QStringLiteral("PMAMCSeparateur"),
                             {lsExporter::kSeparateurPointVirgule(), MPref2::kSeparateurVirgule()},
                             QRect(223, 169, 183, 20));
    PMAMCSeparateur->setItemData(0, QStringLiteral(";"));
    PMAMCSeparateur->setItemData(1, QStringLiteral(","));
    QLabel* delimiteur = f.Etiquette(amc, QStringLiteral("STAMCSeparateur"), lsImporter::kIndicateurChamp(),
                                     QRect(41, 170, 171, 20), Qt::AlignRight);
    NommerChamp(formatDate, PMAMCFormatDate);
    NommerChamp(delimiteur, PMAMCSeparateur);
    f.Etiquette(amc, QStringLiteral("STAMCReference"), lsImporter::kUtiliserCommeReference(),
                QRect(40, 219, 171, 20), Qt::AlignRight);
    QLabel* url = f.Etiquette(amc, QStringLiteral("STAMCAdresseWeb"), lsImporter::kChampAdresseWeb(),
                              QRect(388, 219, 243, 20), Qt::AlignRight);
    url->setWordWrap(true);
    // Radio buttons exclude one another among those with the same parent. The two questions
    // therefore need a widget each: put directly on the tab, the five buttons would form a single
    // group, and choosing a reference would undo the choice of web address. The buttons'
    // rectangles count from the same origin as their group's: 223, 251 falls inside the group at
    // 223, 219, which is 55 high.
    auto* reference = f.Ajouter(new QWidget(amc), QStringLiteral("CAMCReference"), QRect(223, 219, 183, 55));
    RBAMCReferenceLabel = f.BoutonRadio(reference, QStringLiteral("RBAMCReferenceLabel"),
                                        lsImporter::kLabelRef(), QRect(223, 251, 174, 20));
    RBAMCReferenceNumero = f.BoutonRadio(reference, QStringLiteral("RBAMCReferenceNumero"),
                                         lsImporter::kNumRef(), QRect(223, 219, 174, 20));
    auto* adresse = f.Ajouter(new QWidget(amc), QStringLiteral("CAMCWebAddress"), QRect(634, 219, 176, 88));
    // Each set of choices is heard within the question its caption asks.
    for (const auto& [groupe, question] :
         {std::pair<QWidget*, QString>{reference, lsImporter::kUtiliserCommeReference()},
          std::pair<QWidget*, QString>{adresse, lsImporter::kChampAdresseWeb()}}) {
        Accessibilite::DonnerRole(groupe, QAccessible::Grouping);
        groupe->setAccessibleName(NomDEtiquette(question));
    }
    RBAMCAdresseNePasUtiliser = f.BoutonRadio(adresse, QStringLiteral("RBAMCAdresseNePasUtiliser"),
                                              lsImporter::kNePasUtiliser(), QRect(634, 283, 145, 20));
    RBAMCAdresseLienVersLeFilm = f.BoutonRadio(adresse, QStringLiteral("RBAMCAdresseLienVersLeFilm"),
                                               lsPrincipal::kLienVersLeFilm(), QRect(634, 251, 145, 20));
    RBAMCAdresseBandeAnnonce = f.BoutonRadio(adresse, QStringLiteral("RBAMCAdresseBandeAnnonce"),
                                             lsPrincipal::kBandeAnnonce(), QRect(634, 219, 145, 20));
    CAMCHelp = f.Ajouter(new QPushButton(amc), QStringLiteral("CAMCHelp"), QRect(785, 84, 25, 25));
    CAMCHelp->setIcon(QIcon(QStringLiteral(":/images/Help.svg")));
    CAMCHelp->setIconSize(QSize(25, 25));
    CAMCHelp->setFlat(true);
    // Reached by Tab and pressed by Space or Return, showing the focus ring: nothing else opens the help
    // from the keyboard. A click leaves the focus where it was.
    CAMCHelp->setFocusPolicy(Qt::TabFocus);
    CAMCHelp->setAccessibleName(lsCommuns::kAide());
}

void WImporter::creerApercuEtMessages() {
    FormulaireFixe& f = *form_;
    QWidget* page = PPImport->widget(1);
    // The model belongs to the window and is empty until FillListbox fills it from the session.
    apercu_ = new ModeleApercu(this);
    LBImport = f.Ajouter(new QTableView(page), QStringLiteral("LBImport"), QRect(20, 56, 810, 256));
    LBImport->setModel(apercu_);
    LBImport->setSortingEnabled(false);
    LBImport->setSelectionBehavior(QAbstractItemView::SelectRows);
    LBImport->setSelectionMode(QAbstractItemView::SingleSelection);
    LBImport->verticalHeader()->hide();
    LBImport->setShowGrid(false);
    LBImport->setWordWrap(false);
    LBImport->setIconSize(QSize(kTailleVignette, kTailleVignette));
    LBImport->setItemDelegate(new DelegueListesImport(LBImport));
    LBImport->horizontalHeader()->setSectionsClickable(false);
    // The column widths are not set here, since the columns are known only when the preview is
    // filled; FillListbox defines them.
    colonnesApercu_ = new ColonnesReglables(LBImport);
    // The headings' margins do not grow with the factor: a column is never narrower than its heading needs.
    connect(colonnesApercu_, &ColonnesReglables::Appliquees, this, [this] {
        for (int c = 0; c < LBImport->model()->columnCount(); ++c)
            LBImport->setColumnWidth(
                c, std::max(LBImport->columnWidth(c), LBImport->horizontalHeader()->sectionSizeHint(c)));
    });
    // Typed letters find a film by its title, past the poster and the tick.
    ClavierListeACocher(LBImport, 1, 2, 2 + ChampsFilm::Table().Slot(u"TitreVF"));
    STStatistiques =
        f.Etiquette(page, QStringLiteral("STStatistiques"),
                    QStringLiteral("0 ligne(s) | Sélectionnés : 0 affiche(s) - 0 emprunt(s) - 0 film(s)."),
                    QRect(20, 315, 810, 20));
    DonnerPetitePolice(STStatistiques);
    // Keeps the counts under the table in step with the model each time it reports a change;
    // FillListbox also writes them once itself, when the preview is first shown.
    connect(apercu_, &ModeleApercu::compteursChanges, this,
            [this] { STStatistiques->setText(apercu_->TexteCompteurs()); });

    // The messages are placed on the window, not on a page of PPImport, so they stay in view when
    // the preview replaces the tabs.
    LBMessages = f.Ajouter(new LBProcess(this), QStringLiteral("LBMessages"), QRect(20, 368, 810, 136));
    NommerChamp(
        f.Etiquette(this, QStringLiteral("STMessages"), lsCommuns::kMessages(), QRect(20, 344, 286, 20)),
        LBMessages);
    f.Separateur(this, QStringLiteral("SeparatorMessages"), QRect(20, 339, 810, 4));
}

// --- Opening, reset, closing ------------------------------------------------------------------------

void WImporter::Open() {
    setProcessButtonDefaultLabel(lsCommuns::kSuivant());
    ProcessButtonCloseLabel = lsCommuns::kFermer();
    ProcessButtonCancelLabel = lsCommuns::kAnnuler();
    // No source is chosen yet. From here on, the button follows CheckPreProcess as files and
    // folders are picked.
    setProcessStartButtonEnabled(false);
    // Both are off while sources are being read, as the window still has a preview to show.
    // FillListbox turns the first on before the writing, and ProcessWillStart the second when a
    // title preview or the writing starts.
    ProcessCloseButtonOnFinish = false;
    ProcessCloseButtonOnCancel = false;
    setProcessListBox(LBMessages);
    // Matches the first tab, the one shown at opening: currentChanged is not emitted for it again,
    // so TabPanelImport_Change would not set the step.
    session_.ImportStep = ImportSteps::ReadXML;
    ResetImport();
    form_->AjusterLegendes();
    // The window opens on its first control, the tabs: the start button waits for a file, and Return on
    // Cancel, where the focus would fall, would close the window.
    TabPanelImport->setFocus(Qt::OtherFocusReason);
}

void WImporter::ResetImport() {
    // Runs at opening and at each change of tab, and goes through the sources of all five tabs. A
    // path chosen on one tab is thus gone after a visit to another, and no source hidden on
    // another tab can linger.
    for (QLabel* l : {STXMLImporterFilms, STXMLImporterEmprunts, STXMLImporterAffiches})
        montrerChemin(l, QString());
    CBXMLImporterForcerFilmVu->setChecked(false);
    for (QLabel* l : {STCSVImporterFilms, STCSVImporterEmprunts, STCSVImporterAffiches})
        montrerChemin(l, QString());
    CBCSVImporterForcerFilmVu->setChecked(false);
    PMCSVSeparateur->setCurrentIndex(0);
    PMCSVEncodage->setCurrentIndex(2);
    // The path has to be emptied before the encoding menu is put back below. That change calls
    // PMListeTitresEncodage_Change, which would start reading the old file again if the label
    // still held it.
    montrerChemin(STListeTitresImporter, QString());
    LBListeTitres->clear();
    PMListeTitresEncodage->setCurrentIndex(0);
    montrerChemin(STScanDisqueImporterFilms, QString());
    montrerChemin(STAMCImporterFilms, QString());
    PMAMCSeparateur->setCurrentIndex(0);
    PMAMCFormatDate->setCurrentIndex(0);
    RBAMCReferenceNumero->setChecked(true);
    RBAMCAdresseBandeAnnonce->setChecked(true);
}

void WImporter::ProcessCancelPushed() {
    close();
}

void WImporter::ProcessClosePushed() {
    // Set even when no film was written, so that leaving by this button refreshes the host in
    // every case. montrerAjouts clears the flag at once, and a later call from Close then does
    // nothing.
    ajoutsAMontrer_ = true;
    montrerAjouts();
    close();
}

void WImporter::Close() {
    // Left another way than by Close (its title bar, Alt+F4) once films were written.
    montrerAjouts();
}

void WImporter::montrerAjouts() {
    // The flag is read and cleared in one step, before the host is looked at: of several calls on
    // the way out, the first does the work and the others return here. Without a host the flag is
    // cleared all the same.
    if (!std::exchange(ajoutsAMontrer_, false) || !services_.hote)
        return;
    services_.hote->AfficherDerniersAjouts();
    services_.hote->MaJCompteurs();
}

QUrl WImporter::AdresseAideAMC() const {
    const bool anglais = Commun::LangueAnglaise();
    QUrl adresse = anglais ? services_.siteAnglais : services_.siteFrancais;
    // Replaces any path the site's address came with; its scheme and host are kept.
    adresse.setPath(anglais ? QStringLiteral("/import-from-amc/")
                            : QStringLiteral("/importer-une-base-amc/"));
    return adresse;
}

// --- Sources --------------------------------------------------------------------------------------

void WImporter::montrerChemin(QLabel* etiquette, const QString& chemin) {
    // An empty path means "none": the label turns grey and shows the "no selection" text, the very
    // text aUnChemin compares with. Otherwise the label holds the path itself, with the platform's
    // separators, so on Windows "C:/films/a.xml" is shown, and later handed to the import, with
    // backslashes.
    CouleursLisibles::Texte(etiquette, chemin.isEmpty() ? kGris : kBleu);
    etiquette->setText(chemin.isEmpty() ? lsPrincipal::kPasDeSelection() : QDir::toNativeSeparators(chemin));
    // The label is no Tab stop: the button says what it chose.
    if (QPushButton* bouton = boutonsDesChemins_.value(etiquette))
        bouton->setAccessibleDescription(etiquette->text());
}

bool WImporter::aUnChemin(const QLabel* etiquette) {
    // The label's text is the sole record of the choice. The test holds once montrerChemin has
    // been through the label, which ResetImport sees to at opening, and as long as both use the
    // same text.
    return etiquette->text() != lsPrincipal::kPasDeSelection();
}

QString WImporter::fichier(const QString& titre, const QString& filtre) {
    // A chooser given in the services takes the place of the usual dialog. The callers take an
    // empty result as no file.
    return services_.choisirFichier ? services_.choisirFichier(this, titre, filtre)
                                    : Commun::SelectFile(titre, filtre, this);
}

QString WImporter::dossier(const QString& titre) {
    if (services_.choisirDossier)
        return services_.choisirDossier(this, titre);
    QFileDialog d(this, titre);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    d.setLabelText(QFileDialog::Accept, Commun::kSelectionnerCeDossier());
    d.setWindowModality(Qt::WindowModal);
    // A cancelled dialog gives an empty string, which montrerChemin shows as no selection.
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first()
                                                                         : QString();
}

bool WImporter::CheckPreProcess() const {
    // Says whether the current tab has enough to start. For XML and CSV the films file is
    // sufficient, loans and posters being optional. The title tab looks at the titles read rather
    // than at the path: a file that gave no title leaves nothing to import.
    switch (TabPanelImport->currentIndex()) {
    case 0:
        return aUnChemin(STXMLImporterFilms);
    case 1:
        return aUnChemin(STCSVImporterFilms);
    case 2:
        return LBListeTitres->count() > 0;
    case 3:
        return aUnChemin(STScanDisqueImporterFilms);
    case 4:
        return aUnChemin(STAMCImporterFilms);
    default:
        return false;
    }
}

void WImporter::TabPanelImport_Change() {
    // The reset comes before the check: with the paths and the titles gone, CheckPreProcess finds
    // no source and the start button goes off until one is chosen on the new tab.
    ResetImport();
    session_.ImportStep = SessionImport::EtapeDeLOnglet(TabPanelImport->currentIndex());
    setProcessStartButtonEnabled(CheckPreProcess());
}

void WImporter::choisirFilms(bool xml) {
    const QString choisi = fichier(lsCommuns::kLibelleFilms(), xml ? QStringLiteral("XML (*.xml *.XML)")
                                                                   : QStringLiteral("CSV (*.csv *.CSV)"));
    // Cancelling the dialog counts as choosing nothing: the earlier films path is dropped, the
    // loans and posters buttons go off and their paths are emptied below. Picking another films
    // file, on the other hand, keeps the loans and posters already chosen.
    montrerChemin(xml ? STXMLImporterFilms : STCSVImporterFilms, choisi);
    QPushButton* emprunts = xml ? PBXMLImporterEmprunts : PBCSVImporterEmprunts;
    QPushButton* affiches = xml ? PBXMLImporterAffiches : PBCSVImporterAffiches;
    emprunts->setEnabled(!choisi.isEmpty());
    affiches->setEnabled(!choisi.isEmpty());
    if (choisi.isEmpty()) {
        montrerChemin(xml ? STXMLImporterEmprunts : STCSVImporterEmprunts, QString());
        montrerChemin(xml ? STXMLImporterAffiches : STCSVImporterAffiches, QString());
    }
    setProcessStartButtonEnabled(CheckPreProcess());
}

void WImporter::choisirEmprunts(bool xml) {
    const QString choisi = fichier(lsCommuns::kLibelleEmprunts(), xml ? QStringLiteral("XML (*.xml *.XML)")
                                                                      : QStringLiteral("CSV (*.csv *.CSV)"));
    // The start button is left alone, since loans do not decide whether a run can start.
    montrerChemin(xml ? STXMLImporterEmprunts : STCSVImporterEmprunts, choisi);
}

void WImporter::choisirAffiches(bool xml) {
    montrerChemin(xml ? STXMLImporterAffiches : STCSVImporterAffiches,
                  dossier(lsCommuns::kLibelleAffiches()));
}

void WImporter::PBListeTitresImporter_Action() {
    const QString choisi = fichier(lsImporter::kListeDeTitres(),
                                   Commun::kFichiersTexte() + QStringLiteral(" (*.txt *.TXT *.text)"));
    montrerChemin(STListeTitresImporter, choisi);
    if (choisi.isEmpty()) {
        LBListeTitres->clear();
    } else {
        // Choosing the file reads it at once, to fill the list the user sees before going on. The
        // step must be set before ProcessStart, because ProcessWillStart decides from it what to
        // do and which controls to read.
        session_.ImportStep = ImportSteps::ReadTitleFile;
        ProcessStart();
    }
    // A read in progress keeps its Stop button; its end looks at the titles again.
    setProcessStartButtonEnabled(EnCours() || CheckPreProcess());
}

void WImporter::PMListeTitresEncodage_Change() {
    // Another encoding means the same file has to be read again. Nothing is started without a
    // path, which is also the case when ResetImport changes the menu, nor while a run is under
    // way.
    if (aUnChemin(STListeTitresImporter) && !EnCours()) {
        session_.ImportStep = ImportSteps::ReadTitleFile;
        ProcessStart();
    }
    // A read in progress keeps its Stop button; its end looks at the titles again.
    setProcessStartButtonEnabled(EnCours() || CheckPreProcess());
}

void WImporter::PBScanDiskImporterFilms_Action() {
    // The scan starts as soon as a folder is chosen. The step is not set here: it was set by
    // TabPanelImport_Change when this tab was opened.
    const QString choisi = dossier(lsImportExport::kScanDisk());
    montrerChemin(STScanDisqueImporterFilms, choisi);
    if (!choisi.isEmpty())
        ProcessStart();
    setProcessStartButtonEnabled(CheckPreProcess());
}

void WImporter::PBAMCImporterFilms_Action() {
    // Just records the file: separator, date format and the two questions can still be set before
    // the start button launches the reading.
    montrerChemin(STAMCImporterFilms,
                  fichier(lsCommuns::kLibelleFilms(), QStringLiteral("CSV (*.csv *.CSV)")));
    setProcessStartButtonEnabled(CheckPreProcess());
}

// --- Runs -----------------------------------------------------------------------------------------

ParametresImport WImporter::parametresDuFormulaire() const {
    ParametresImport p;
    // The profile comes first, so that where it and the form fill the same field, the form's value
    // stays.
    if (services_.reglages)
        p.LireProfil(*services_.reglages);
    // Turns "no selection" into an absent value, so that the text shown for it is never taken for
    // a path to loans or posters.
    const auto optionnel = [](const QLabel* l) {
        return aUnChemin(l) ? std::optional<QString>(l->text()) : std::nullopt;
    };
    // The step decides, not the tab: each case reads the controls of its own source and leaves the
    // other fields as the profile or their defaults set them.
    switch (session_.ImportStep) {
    case ImportSteps::ReadXML:
        p.MoviePath = STXMLImporterFilms->text();
        p.BorrowingPath = optionnel(STXMLImporterEmprunts);
        p.PosterPath = optionnel(STXMLImporterAffiches);
        p.ForceFilmVu = CBXMLImporterForcerFilmVu->isChecked();
        break;
    case ImportSteps::ReadCSV:
        p.MoviePath = STCSVImporterFilms->text();
        p.BorrowingPath = optionnel(STCSVImporterEmprunts);
        p.PosterPath = optionnel(STCSVImporterAffiches);
        p.Ignore1stLine = CBCSVBIgnorerLigneUn->isChecked();
        p.ForceFilmVu = CBCSVImporterForcerFilmVu->isChecked();
        p.Encoding = PMCSVEncodage->currentText();
        // Position 0 is the comma here, but the semicolon in the AMC case below, after the order
        // of each menu.
        p.Separator = PMCSVSeparateur->currentIndex() == 0 ? QStringLiteral(",") : QStringLiteral(";");
        break;
    case ImportSteps::ReadTitleFile:
        p.FilePath = STListeTitresImporter->text();
        p.Encoding = PMListeTitresEncodage->currentText();
        break;
    case ImportSteps::ScanDisk:
        p.FilePath = STScanDisqueImporterFilms->text();
        // "mov;avi;mkv" gives three entries, "mov", "avi" and "mkv".
        p.ExtensionList = EFScanDisqueExtension->text().split(u';');
        break;
    case ImportSteps::ReadAMC:
        p.FilePath = STAMCImporterFilms->text();
        p.Separator = PMAMCSeparateur->currentIndex() == 0 ? QStringLiteral(";") : QStringLiteral(",");
        p.DateFormat = PMAMCFormatDate->currentData().toString();
        p.Reference = RBAMCReferenceNumero->isChecked() ? QStringLiteral("Number") : QStringLiteral("Label");
        // The third button is not tested: when neither of the first two is checked, the answer is
        // "None".
        p.WebAddress = RBAMCAdresseBandeAnnonce->isChecked()     ? QStringLiteral("Trailer")
                       : RBAMCAdresseLienVersLeFilm->isChecked() ? QStringLiteral("Media")
                                                                 : QStringLiteral("None");
        break;
    default:
        break;
    }
    return p;
}

void WImporter::ProcessWillStart() {
    // Set before the writing begins rather than at its end: if it is stopped halfway, the films
    // already written are still shown by the host when the window closes.
    if (session_.ImportStep == ImportSteps::WriteDatabase)
        ajoutsAMontrer_ = true;
    if (session_.ImportStep == ImportSteps::PreviewTitleList ||
        session_.ImportStep == ImportSteps::WriteDatabase) {
        // These two steps work on what an earlier reading left in the session, so they return
        // before CommencerLecture and the form is not read again.
        ProcessCloseButtonOnCancel = true;
        return;
    }
    if (!SessionImport::EtapeDeLecture(session_.ImportStep))
        return;
    // The source cannot be changed during a reading. ProcessDidEnd enables the tabs again when the
    // outcome returns to them; after a preview they stay disabled, as their page is no longer
    // shown.
    TabPanelImport->setEnabled(false);
    ProcessAddMessage(TextesVoisinsImport::Pretraitement(), Process::Info);
    // The form is copied here, before the job is handed out, so the job itself has no need of the
    // controls.
    session_.CommencerLecture(parametresDuFormulaire());
}

TravailProcess WImporter::ProcessTravail() {
    // The job holds a pointer to the window's own session, not a copy: its results are there when
    // ProcessDidEnd calls Terminer, and the window must not be destroyed while the job runs.
    return [session = &session_](RapportTravail& rapport) { session->Executer(rapport); };
}

void WImporter::ProcessDidEnd() {
    // The session decides what the outcome means, whether the run succeeded or not; this method
    // just carries it to the controls.
    const SessionImport::Fin fin = session_.Terminer();
    switch (fin.action) {
    case SessionImport::Fin::Action::Rien:
        break;
    case SessionImport::Fin::Action::Apercu:
        FillListbox();
        break;
    case SessionImport::Fin::Action::Onglets:
        TabPanelImport->setEnabled(true);
        break;
    case SessionImport::Fin::Action::TitresCharges:
        TabPanelImport->setEnabled(true);
        // The list is emptied first, since the same file may have been read before in another
        // encoding and its titles would otherwise appear twice.
        LBListeTitres->clear();
        for (const FicheFilmImport& film : session_.donnees.FilmsImport)
            LBListeTitres->addItem(film.Valeur(QStringLiteral("TitreVF")));
        break;
    }
    // Written after the controls have been updated, in the order the session gives them.
    for (const MessageProcess& m : fin.messages)
        ProcessAddMessage(m.Message, m.Icon);
    // Comes after the list is filled, because CheckPreProcess counts its rows: a file with no
    // title leaves the start button off.
    if (fin.action == SessionImport::Fin::Action::TitresCharges)
        setProcessStartButtonEnabled(CheckPreProcess());
}

void WImporter::FillListbox() {
    // The model is filled first: the row height, the number of columns, the headings' widths and
    // the counts below are all asked of it.
    apercu_->Remplir(&session_.donnees);
    // Rows of the design's height at the forms' factor, never lower than a line of the list's font.
    colonnesApercu_->DefinirHauteurLignes(apercu_->HauteurLigne(), 6);
    // The design's widths, or the room a column's heading needs (a longer translation, a long field name),
    // held at the forms' factor as the font changes.
    const qreal facteur = EchelleFormulaires::Facteur();
    // The room a heading needs is measured at the current scale, so it is divided by the factor to
    // compare with the design's widths. At a factor of 1.25, a heading of 150 gives 120, which
    // beats the minimum of 100; one of 90 gives 72, and the column keeps 100. The first two
    // columns, poster and tick, have a minimum of 50.
    QList<ColonnesReglables::Largeur> largeurs;
    for (int c = 0; c < apercu_->columnCount(); ++c)
        largeurs.append(ColonnesReglables::Largeur{std::max<qreal>(
            c < 2 ? 50 : 100, std::ceil(LBImport->horizontalHeader()->sectionSizeHint(c) / facteur))});
    colonnesApercu_->Definir(largeurs);
    STStatistiques->setText(apercu_->TexteCompteurs());
    // From here the start button stands for the import itself: its label changes, the window is
    // set to close at the end, and the next run writes the database.
    setProcessButtonDefaultLabel(lsMenus::kMenuImporter());
    ProcessCloseButtonOnFinish = true;
    session_.ImportStep = ImportSteps::WriteDatabase;
    PPImport->setCurrentIndex(1);
    // The page left took the keyboard's place with it: the films read have it, from the first, which a screen
    // reader then says.
    if (apercu_->rowCount() > 0)
        LBImport->selectionModel()->setCurrentIndex(apercu_->index(0, 0), QItemSelectionModel::NoUpdate);
    // The first film is made current without being selected, so no row is highlighted yet, and the
    // arrow keys start from it. The focus is given after the page change, when the table is the
    // one on view.
    LBImport->setFocus(Qt::OtherFocusReason);
}

/*
 * Exports films from a modal sheet in the GUI thread: an options page, then a progress page. An
 * export of the tab shown and an XML backup each choose a folder, record it in repertoire_ and
 * call LancerExport, which reads the form into parametresEnCours_, opens a connection and prepares
 * run_. A single-shot timer then works through the films in slices until finir closes the run;
 * abandonner ends it if the window goes first. enCours_ tells whether a run is in progress, and
 * bSauvegarde_ whether it is a backup. run_ uses tempDB_, so it must be dropped first.
 */
#include "export/gui/WExporterOld.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/FormulaireFixe.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/PBRechercheLibrairie.h"
#include "controls/gui/mrtLBTrace.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/CommunImages.h"
#include "core/CommunNombres.h"
#include "core/NomsControles.h"
#include "core/lsCommuns.h"
#include "core/lsExporter.h"
#include "core/lsImportExport.h"
#include "core/lsMenus.h"
#include "db/mrtDatabase.h"
#include "export/FichiersExport.h"
#include "export/VerificationOptions.h"
#include "export/lsExport.h"
#include "hote/ContexteFenetre.h"
#include "hote/HotePrincipal.h"
#include "prefs/MPref2Textes.h"
#include "process/ProcessIcons.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <cmath>

namespace {

// Turns a report icon into the level the trace takes: 2 for an error, 1 for information, 0 for any
// other icon. The lines written straight to lbErreurs_ use the same three numbers.
int Niveau(int icone) {
    return icone == Process::Error ? 2 : icone == Process::Info ? 1 : 0;
}

} // namespace

// The run reports through here, so its errors are counted as well as shown. finir reads the count
// to decide whether a backup's folder may have to go; lines added directly to lbErreurs_ are not
// counted.
void WExporterOld::RapportTrace::Message(const QString& texte, int icone) {
    if (icone == Process::Error)
        ++w_.erreursRun_;
    w_.lbErreurs_->AddLineDate(Niveau(icone), texte);
}

WExporterOld::WExporterOld(ServicesExporterOld services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), formulaire_(std::make_unique<FormulaireFixe>(this)) {
    setWindowTitle(lsMenus::kMenuExporter());
    formulaire_->Dimensionner({650, 443});
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    // Single shot, so that TimerExport_Action rearms it only once its slice is over: slices cannot
    // pile up, and the window gets at least 10 ms between two of them to handle clicks and
    // repainting.
    timerExport_.setSingleShot(true);
    timerExport_.setInterval(10);
    connect(&timerExport_, &QTimer::timeout, this, &WExporterOld::TimerExport_Action);
    CreateControls();
}

WExporterOld::~WExporterOld() {
    timerExport_.stop();
    // The run's outputs are dropped before its connection.
    abandonner();
    // abandonner returns at once when no run is in progress, yet a run that ended normally is
    // still held: finir drops run_ only on an error. It was built on a reference to *tempDB_,
    // hence this order.
    run_.reset();
    tempDB_.reset();
}

void WExporterOld::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande, ServicesExporterOld services) {
    (void)demande;
    // The selection is read once, at the opening, and replaces whatever the caller had put in
    // services.
    services.selection = hote.FilmsSelectionnes();
    auto* w = new WExporterOld(std::move(services), hote.FenetreHote());
    // Nobody keeps the pointer: the window deletes itself when it closes. open() returns at once,
    // so the caller goes on while the sheet is still up.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->open();
}

// --- Form -----------------------------------------------------------------------------------------

void WExporterOld::CreateControls() {
    // The rectangles are written in the coordinates of the 650 by 443 window, also for controls
    // nested in a page or a box: the foot begins at y 398 and its buttons are given at y 405, not
    // 7. A control moved to another parent therefore keeps its numbers.
    FormulaireFixe& f = *formulaire_;
    auto* titre = CreerControle<mrtTopTitle>(this, "mrtTopTitle1");
    titre->setCaption(lsMenus::kMenuExporter());
    titre->setTextColor(Qt::white);
    titre->setFocusPolicy(Qt::NoFocus);
    f.Ajouter(titre, {0, 0, 650, 45});

    pagePanel1_ = CreerControle<QStackedWidget>(this, "PagePanel1");
    f.Ajouter(pagePanel1_, {0, 46, 650, 352});
    auto* options = new QWidget;
    auto* progression = new QWidget;
    pagePanel1_->addWidget(options);
    pagePanel1_->addWidget(progression);
    // Each page's buttons, in the window's foot, which stays in view when the body scrolls.
    auto* pied = CreerControle<QStackedWidget>(this, "PPBoutons");
    f.Ajouter(pied, {0, 398, 650, 45});
    auto* piedOptions = new QWidget;
    auto* piedProgression = new QWidget;
    pied->addWidget(piedOptions);
    pied->addWidget(piedProgression);
    // The foot follows the body, so the code that changes page touches pagePanel1_ alone. Both
    // stacks must keep their pages in the same order, options at 0 and progress at 1.
    connect(pagePanel1_, &QStackedWidget::currentChanged, pied, &QStackedWidget::setCurrentIndex);

    // Options page.
    std::array<QWidget*, 3> pages;
    // The order of the tabs is a rule for all the code below, which compares the bare index: 0 is
    // XML, 1 is CSV, 2 is the media centre.
    tabPanel1_ = CreerOngletsFormats(f, options, "TabPanel1", {20, 50, 610, 251}, pages);
    creerPage(xml_, pages[0], QString());
    creerPage(csv_, pages[1], QStringLiteral("CSV"));
    f.Separateur(pages[1], QStringLiteral("Separator1"), {36, 206, 578, 7});
    QLabel* encodage = f.Etiquette(pages[1], QStringLiteral("STEncodageCSV"), lsCommuns::kEncodage(),
                                   {40, 225, 88, 20}, Qt::AlignRight);
    optionsCSV_.encodage = MenuEncodageCSV(f, pages[1], {134, 225, 145, 20});
    optionsCSV_.libelles = CaseLibellesCSV(f, pages[1], {300, 225, 300, 20});
    QLabel* separateur = f.Etiquette(pages[1], QStringLiteral("StaticText10"), lsExporter::kSeparateur(),
                                     {40, 257, 88, 20}, Qt::AlignRight);
    optionsCSV_.separateur = MenuSeparateurCSV(f, pages[1], {134, 257, 145, 20});
    NommerChamp(encodage, optionsCSV_.encodage);
    NommerChamp(separateur, optionsCSV_.separateur);
    creerPageMediaCenter(pages[2]);

    groupBox9_ = CreerControle<QGroupBox>(options, "GroupBox9");
    groupBox9_->setTitle(lsExport::kSelection());
    f.Ajouter(groupBox9_, {20, 305, 610, 85});
    rbResultatRecherche_ = f.BoutonRadio(groupBox9_, QStringLiteral("RBExporterResultatRecherche"),
                                         lsExporter::kExporterLeResultatDeLaRecherche(), {40, 330, 248, 20});
    rbResultatRecherche_->setChecked(true);
    pbRecherche_ = new PBRechercheLibrairie(groupBox9_, services_.sourceListe.get());
    pbRecherche_->setObjectName(QStringLiteral("PBRecherche"));
    f.Ajouter(pbRecherche_, QStringLiteral("PBRecherche"), {300, 330, 224, 20});
    NommerChamp(rbResultatRecherche_, pbRecherche_);
    rbSelection_ = f.BoutonRadio(groupBox9_, QStringLiteral("RBExporterSelection"),
                                 lsExporter::kExporterLaSelection(), {40, 358, 248, 20});

    pbSauvegarde_ = f.Bouton(piedOptions, QStringLiteral("PBSauvegarde"), lsExporter::kSauvegardeXML(),
                             {20, 405, 206, 20});
    pbAnnuler_ =
        f.Bouton(piedOptions, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {418, 405, 100, 20});
    pbExporter_ =
        f.Bouton(piedOptions, QStringLiteral("PBExporter"), lsMenus::kMenuExporter(), {530, 405, 100, 20});
    // Nothing is ticked yet on the XML tab, so there is nothing to export. activerExporter and
    // TabPanel1_Change decide from then on.
    pbExporter_->setEnabled(false);
    pbExporter_->setDefault(true);

    // Progress page.
    auto* groupBox1 = CreerControle<QGroupBox>(progression, "GroupBox1");
    groupBox1->setTitle(lsImportExport::kFilmEnCoursDeTraitement());
    f.Ajouter(groupBox1, {20, 52, 610, 86});
    canvas1_ = CreerControle<QLabel>(groupBox1, "Canvas1");
    canvas1_->setAlignment(Qt::AlignCenter);
    f.Ajouter(canvas1_, {32, 77, 40, 50});
    stTitreFilm_ = f.Etiquette(groupBox1, QStringLiteral("STTitreFilm"), QString(), {83, 93, 407, 20});
    CouleursLisibles::Texte(stTitreFilm_, QColor(99, 99, 99));
    progressBar1_ = CreerControle<QProgressBar>(groupBox1, "ProgressBar1");
    progressBar1_->setRange(0, 100);
    progressBar1_->setTextVisible(false);
    progressBar1_->hide();
    f.Ajouter(progressBar1_, {502, 87, 115, 20});
    stCompteur_ = f.Etiquette(groupBox1, QStringLiteral("STCompteur"), QStringLiteral("0/0"),
                              {502, 109, 115, 20}, Qt::AlignCenter);
    auto* groupBox3 = CreerControle<QGroupBox>(progression, "GroupBox3");
    groupBox3->setTitle(lsCommuns::kMessages());
    f.Ajouter(groupBox3, {20, 141, 610, 250});
    lbErreurs_ = CreerControle<mrtLBTrace>(groupBox3, "LBErreurs");
    lbErreurs_->ExportAsClipboard = true;
    lbErreurs_->ExportAsHTML = true;
    lbErreurs_->ExportAsRTF = false;
    lbErreurs_->ExportAsTXT = false;
    f.Ajouter(lbErreurs_, {32, 168, 585, 204});
    stErreurs_ =
        f.Etiquette(groupBox3, QStringLiteral("STErreurs"), QStringLiteral("0 ligne(s)"), {32, 371, 283, 20});
    CouleursLisibles::Texte(stErreurs_, QColor(139, 139, 139));
    pbArreter_ =
        f.Bouton(piedProgression, QStringLiteral("PBArreter"), lsCommuns::kArreter(), {459, 403, 80, 20});
    pbFermer_ =
        f.Bouton(piedProgression, QStringLiteral("PBFermer"), lsCommuns::kFermer(), {550, 403, 80, 20});
    // Close stays disabled for as long as the run lasts; fermerProgression swaps it with the stop
    // button.
    pbFermer_->setEnabled(false);
    f.DeclarerPied({pied});

    // The typed sizes stay in their fields.
    LierPageSorties(this, xml_, false, [this] { activerExporter(); });
    LierPageSorties(this, csv_, false, [this] { activerExporter(); });
    // Connected only now that the controls exist: TabPanel1_Change touches both output pages, the
    // CSV and media centre options and two buttons, and adding the first tab to a tab widget
    // already emits currentChanged.
    connect(tabPanel1_, &QTabWidget::currentChanged, this, [this](int) { TabPanel1_Change(); });
    // Bound to toggled rather than clicked, so that the library button also follows when code, not
    // the user, checks the radio button.
    connect(rbSelection_, &QRadioButton::toggled, this, [this](bool on) { pbRecherche_->setEnabled(!on); });
    connect(lbErreurs_, &mrtLBTrace::LinesAdded, this, [this] {
        stErreurs_->setText(
            Commun::LibelleDynamique(lsCommuns::kLignes(), QString::number(lbErreurs_->topLevelItemCount())));
    });
    connect(pbExporter_, &QPushButton::clicked, this, &WExporterOld::PBExporter_Action);
    connect(pbSauvegarde_, &QPushButton::clicked, this, &WExporterOld::PBSauvegarde_Action);
    connect(pbAnnuler_, &QPushButton::clicked, this, &QDialog::close);
    connect(pbFermer_, &QPushButton::clicked, this, &QDialog::close);
    connect(pbArreter_, &QPushButton::clicked, this, &WExporterOld::PBArreter_Action);
}

// Builds the XML or the CSV page from one layout. The suffix both tells the object names apart and
// picks the extension: an empty one gives CBExporterFilms and a name in .XML, "CSV" gives
// CBExporterFilmsCSV and .CSV. Any suffix that is not empty gets .CSV, so a third format would
// need its own case here.
void WExporterOld::creerPage(PageSortiesExport& p, QWidget* parent, const QString& suffixe) {
    FormulaireFixe& f = *formulaire_;
    const QString extension = suffixe.isEmpty() ? QStringLiteral(".XML") : QStringLiteral(".CSV");
    auto champ = [&](const QString& nom, const QString& texte, const QRect& place) {
        return ChampSortie(f, parent, nom, texte, place);
    };
    p.films = f.CaseACocher(parent, QStringLiteral("CBExporterFilms") + suffixe, lsCommuns::kLibelleFilms(),
                            false, {40, 106, 88, 20});
    p.nomFilms =
        champ(QStringLiteral("EFNomFichierFilms") + suffixe,
              QStringLiteral("Marovinta_") + lsCommuns::kLibelleFilms() + extension, {134, 103, 229, 22});
    p.emprunts = f.CaseACocher(parent, QStringLiteral("CBExporterEmprunts") + suffixe,
                               lsCommuns::kLibelleEmprunts(), false, {40, 137, 88, 20});
    p.nomEmprunts =
        champ(QStringLiteral("EFNomFichierEmprunts") + suffixe,
              QStringLiteral("Marovinta_") + lsCommuns::kLibelleEmprunts() + extension, {134, 136, 229, 22});
    p.titre = f.CaseACocher(parent, QStringLiteral("CBInclureNomFilm") + suffixe,
                            lsExporter::kInclureLeTitre(), false, {375, 138, 200, 20});
    // The title, maximum size and "x" controls start disabled, in step with the posters box, which
    // starts unticked.
    p.titre->setEnabled(false);
    p.affiches = f.CaseACocher(parent, QStringLiteral("CBExporterAffiches") + suffixe,
                               lsCommuns::kLibelleAffiches(), false, {40, 169, 88, 20});
    p.nomAffiches = champ(QStringLiteral("EFSousDossierAffiches") + suffixe, lsCommuns::kLibelleAffiches(),
                          {134, 167, 229, 22});
    p.redimensionner = f.CaseACocher(parent, QStringLiteral("CBRedimensionnerAffiches") + suffixe,
                                     lsExporter::kTailleMaximum(), false, {375, 169, 116, 20});
    p.redimensionner->setEnabled(false);
    p.largeur = champ(QStringLiteral("EFAfficheLargeurMax") + suffixe, QString(), {495, 168, 40, 22});
    p.croix = f.Etiquette(parent, QStringLiteral("STCroix") + suffixe, QStringLiteral("x"),
                          {540, 169, 14, 20}, Qt::AlignCenter);
    p.croix->setEnabled(false);
    p.hauteur = champ(QStringLiteral("EFAfficheHauteurMax") + suffixe, QString(), {558, 168, 40, 22});
    // The two sizes are named after the box that turns them on, the "x" between them saying nothing.
    p.largeur->setAccessibleName(lsExporter::kTailleMaximum() + QStringLiteral(", ") +
                                 NomsControles::kLargeur());
    p.hauteur->setAccessibleName(lsExporter::kTailleMaximum() + QStringLiteral(", ") +
                                 NomsControles::kHauteur());
    NommerChampsPage(p);
}

// Apart from titreVO, the starting states given here are set again by TabPanel1_Change at each
// change of tab. A default changed in one place has to be changed in the other, or it would last
// only until the user switches tabs.
void WExporterOld::creerPageMediaCenter(QWidget* parent) {
    FormulaireFixe& f = *formulaire_;
    mediaCenter_.inclureAffiches = f.CaseACocher(parent, QStringLiteral("CBXBMCInclureAffiches"),
                                                 lsExporter::kInclureLesAffiches(), true, {40, 96, 560, 20});
    mediaCenter_.inclureTags =
        f.CaseACocher(parent, QStringLiteral("CBXBMCInclureTagsCommentaires"),
                      lsExporter::kInclureBalisesXBMCCommentaires(), true, {40, 121, 560, 20});
    mediaCenter_.utiliserLien =
        f.CaseACocher(parent, QStringLiteral("CBXBMCUtiliserLien"), lsExporter::kUtiliserLienVersLeFilm(),
                      true, {40, 146, 560, 20});
    mediaCenter_.titreVO = f.CaseACocher(parent, QStringLiteral("CBXBMCTitreVO"),
                                         lsExporter::kUtiliserTitreVO(), false, {40, 170, 560, 20});
    QLabel* ligne = f.Etiquette(parent, QStringLiteral("StaticText1"), lsExporter::kSiLienMediaIncorrect(),
                                {40, 202, 566, 20});
    QFont gras = ligne->font();
    gras.setBold(true);
    ligne->setFont(gras);
    mediaCenter_.sousDossier =
        f.CaseACocher(parent, QStringLiteral("CBXBMCSousDossier"), lsExporter::kCreerUnSousDossierParFilm(),
                      true, {81, 229, 520, 20});
    mediaCenter_.creerISO = f.CaseACocher(parent, QStringLiteral("CBXBMCCreerFichierISO"),
                                          lsExporter::kCreerFichierISO(), false, {81, 256, 520, 20});
}

// --- Options --------------------------------------------------------------------------------------

void WExporterOld::showEvent(QShowEvent* event) {
    // A window can be shown more than once, for example after being minimised, but the set-up
    // below must run once: a second pass would add the number of films to the selection's label
    // again. ouvert_ keeps it to the first showing.
    QDialog::showEvent(event);
    if (ouvert_)
        return;
    ouvert_ = true;
    // Chosen by position, so it depends on the order in which MenuEncodageCSV fills the list.
    optionsCSV_.encodage->setCurrentIndex(2);
    const qsizetype choisis = services_.selection.size();
    // With no film selected the choice cannot be made at all; otherwise its label is completed
    // with " - " and the number of films.
    if (choisis == 0)
        rbSelection_->setEnabled(false);
    else
        rbSelection_->setText(rbSelection_->text() + QStringLiteral(" - ") +
                              Commun::LibelleDynamique(lsCommuns::kFilms(), QString::number(choisis)));
    pbRecherche_->Ouvrir();
    bSauvegarde_ = false;
    // A preset asked for before the first showing was only noted; it is applied here, once ouvert_
    // is true and the library button has been opened.
    if (presetSelection_)
        ExporterSelection();
    formulaire_->AjusterLegendes();
}

void WExporterOld::closeEvent(QCloseEvent* event) {
    // No run goes on without its window: closing mid-run ends it as a failed run.
    abandonner();
    QDialog::closeEvent(event);
}

void WExporterOld::keyPressEvent(QKeyEvent* event) {
    // Escape amid a run does nothing, as in the export window: rejecting would close the window
    // without its close event. Otherwise it closes the window.
    if (enCours_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Ends a run in progress without totals or saved documents. Both closeEvent and the destructor
// call it; the first call clears enCours_, so the second does nothing, and a run already ended by
// finir is left alone.
void WExporterOld::abandonner() {
    if (!enCours_)
        return;
    // Stopped first, so that no further slice is started on a run that is being taken down.
    timerExport_.stop();
    enCours_ = false;
    // Its files are given up unwritten; a backup's own posters and folder go.
    if (run_)
        run_->Abandonner();
    // Dropped before the folder is looked at, since a file the run still holds open could keep
    // that folder from being empty. The parameters are cleared last because EnleverDossierVide
    // needs them.
    run_.reset();
    EnleverDossierVide(parametresEnCours_, rapport_);
    parametresEnCours_ = ParametresExport();
}

// An XML or CSV export needs at least one box ticked; the media centre tab has no such box and can
// always start. For that tab p points at xml_, but the test on the index settles the answer before
// p is read.
void WExporterOld::activerExporter() {
    const int tab = tabPanel1_->currentIndex();
    const PageSortiesExport& p = tab == 1 ? csv_ : xml_;
    pbExporter_->setEnabled(tab == 2 || p.films->isChecked() || p.emprunts->isChecked() ||
                            p.affiches->isChecked());
}

// Each change of tab starts from a clean form: the boxes of both output pages are cleared, so no
// tick survives on a page out of sight, where parametresRun would still see the posters one. Typed
// file names are not touched.
void WExporterOld::TabPanel1_Change() {
    for (QCheckBox* c : {xml_.films, xml_.emprunts, xml_.affiches, csv_.films, csv_.emprunts, csv_.affiches})
        c->setChecked(false);
    DefautsCSV(optionsCSV_);
    mediaCenter_.sousDossier->setChecked(true);
    mediaCenter_.utiliserLien->setChecked(true);
    mediaCenter_.inclureTags->setChecked(true);
    mediaCenter_.inclureAffiches->setChecked(true);
    mediaCenter_.creerISO->setChecked(false);
    // After the reset no output is ticked, so only the media centre tab leaves something to
    // export. The backup button goes with the XML tab, the format it writes.
    pbExporter_->setEnabled(tabPanel1_->currentIndex() == 2);
    pbSauvegarde_->setVisible(tabPanel1_->currentIndex() == 0);
}

// May be called before the window is shown. The request is then kept in presetSelection_, and
// showEvent calls this method again after its own set-up, with ouvert_ already true so that it
// goes through.
void WExporterOld::ExporterSelection() {
    if (!ouvert_) {
        presetSelection_ = true;
        return;
    }
    presetSelection_ = false;
    CocherExportSelection(rbSelection_, xml_, pbRecherche_);
}

// Returns an empty string when the user cancels, and both callers take that as giving up. A
// callback in services_ replaces the dialog altogether.
QString WExporterOld::choisirDossier(const QString& titre, const QString& action) {
    if (services_.choisirDossier)
        return services_.choisirDossier(this, titre, action);
    QFileDialog dialogue(this, titre);
    dialogue.setFileMode(QFileDialog::Directory);
    dialogue.setOption(QFileDialog::ShowDirsOnly);
    dialogue.setLabelText(QFileDialog::Accept, action);
    dialogue.setLabelText(QFileDialog::FileName, titre);
    return dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty()
               ? dialogue.selectedFiles().first()
               : QString();
}

bool WExporterOld::demanderFichiersDAutrui(const QString& dossier) {
    // Emptied first, because parametresRun copies autrui_ into the run: an answer given for
    // another folder, before the user backed out, must not count for this one.
    autrui_ = {};
    ParametresExport p = parametresRun();
    // repertoire_ is not set yet at this stage, so the folder just chosen is put into the
    // parameters by hand.
    p.dossier = dossier;
    const FichiersAutruiExport autrui = ChercherFichiersDAutrui(p, services_.connexion);
    // Films that could not be read are not read by the run either, which tells why in its trace; one read
    // after all keeps every other program's file.
    if (!autrui.lu)
        return true;
    // One question for the whole run, before it starts.
    return autrui.fichiers.isEmpty() || DemanderFichiersDAutrui(this, autrui.fichiers, autrui_);
}

// Lists what the ticked outputs would overwrite and asks once for all of it; true means go on. A
// posters folder counts only when it holds something, a missing one being empty for QDir, and is
// shown with a trailing slash to tell it from a file.
bool WExporterOld::remplacerAnciens(const QString& dossier, const SortiesPage& sorties) {
    const QDir d(dossier);
    QStringList noms;
    if (sorties.films && QFileInfo::exists(d.filePath(sorties.nomFilms)))
        noms << sorties.nomFilms;
    if (sorties.emprunts && QFileInfo::exists(d.filePath(sorties.nomEmprunts)))
        noms << sorties.nomEmprunts;
    if (sorties.affiches && !QDir(d.filePath(sorties.nomAffiches)).isEmpty())
        noms << sorties.nomAffiches + u'/';
    if (noms.isEmpty())
        return true;
    if (services_.confirmerRemplacement)
        return services_.confirmerRemplacement(this, noms);
    // The separator closes and reopens the quotes between names only: a.xml and b.xml give a.xml',
    // 'b.xml, without the outermost pair.
    const QString liste = noms.join(QStringLiteral("', '"));
    QMessageBox m(QMessageBox::Warning, windowTitle(), lsExporter::kCeFichierExisteDeja(),
                  QMessageBox::NoButton, this);
    m.setInformativeText(Commun::LibelleDynamique(lsExporter::kSouhaitezVousRemplacer(), liste));
    QPushButton* remplacer = m.addButton(lsCommuns::kRemplacer(), QMessageBox::AcceptRole);
    // Keeping the files is the default answer, so pressing Enter by reflex overwrites nothing.
    // Only a click on the replace button gives true; leaving the box in another way counts as a
    // refusal.
    m.setDefaultButton(m.addButton(lsCommuns::kNePasRemplacer(), QMessageBox::RejectRole));
    m.exec();
    return m.clickedButton() == remplacer;
}

void WExporterOld::alerter(const QString& message) {
    if (services_.alerte)
        services_.alerte(this, message);
    else
        QMessageBox::warning(this, windowTitle(), message);
}

// --- Start ----------------------------------------------------------------------------------------

void WExporterOld::PBExporter_Action() {
    // A start leaves the window on page 1, so a second press, or one that comes during a run, is
    // refused.
    if (enCours_ || pagePanel1_->currentIndex() != 0)
        return;
    const int tab = tabPanel1_->currentIndex();
    // On the media centre tab this takes csv_, whose boxes were cleared on arriving there, so
    // sorties asks for no file.
    const PageSortiesExport& p = tab == 0 ? xml_ : csv_;
    // The names are checked before anything is written; the first fault is told.
    const SortiesPage sorties = SortiesDe(p);
    const VerificationOptions v = VerifierOptions(tab == 0 ? 0 : 1, sorties);
    if (!v.fautes.isEmpty()) {
        mrtTextField* champs[3] = {p.nomFilms, p.nomEmprunts, p.nomAffiches};
        const bool coches[3] = {sorties.films, sorties.emprunts, sorties.affiches};
        const QString noms[3] = {sorties.nomFilms, sorties.nomEmprunts, sorties.nomAffiches};
        alerter(v.fautes.first());
        // The fault list does not say which field is wrong, so each ticked output is checked again
        // with the other two unticked, and the first to fail gets the keyboard. With a good film
        // name and a bad posters name, i = 0 passes, i = 1 is skipped if unticked and i = 2 is
        // focused. A fault that appears only when outputs are combined moves no focus.
        for (int i = 0; i < 3; ++i) {
            if (coches[i] && !VerifierOptions(tab == 0 ? 0 : 1,
                                              SortiesPage{i == 0, noms[0], i == 1, noms[1], i == 2, noms[2]})
                                  .fautes.isEmpty()) {
                champs[i]->setFocus();
                champs[i]->selectAll();
                break;
            }
        }
        return;
    }
    const QString dossier = choisirDossier(lsMenus::kMenuExporter(), lsMenus::kMenuExporter());
    // The questions come before repertoire_ is set, the page changes or a folder is made: backing
    // out of any of them leaves the options page as it was. Tabs 0 and 1 ask about their own
    // earlier files, tab 2 about files of other programs.
    if (dossier.isEmpty() || (tab != 2 && !remplacerAnciens(dossier, sorties)) ||
        (tab == 2 && !demanderFichiersDAutrui(dossier)))
        return;
    repertoire_ = QDir::toNativeSeparators(dossier);
    // The default button moves to the progress page's Close button, so that Enter ends the window
    // once the run is over.
    pbExporter_->setDefault(false);
    pbFermer_->setDefault(true);
    pagePanel1_->setCurrentIndex(1);
    lbErreurs_->AddLineDate(1, lsExporter::kDebutExportation());
    if ((tab == 0 && xml_.affiches->isChecked()) || (tab == 1 && csv_.affiches->isChecked())) {
        // The posters go into a folder directly under the one chosen, so mkdir, which makes a
        // single level, is enough; an existing folder is used as it is.
        const QString sous = QDir(dossier).filePath(p.nomAffiches->text());
        if (!QFileInfo::exists(sous))
            QDir().mkdir(sous);
    }
    bStopper_ = false;
    LancerExport();
}

void WExporterOld::PBSauvegarde_Action() {
    if (enCours_ || pagePanel1_->currentIndex() != 0)
        return;
    // parametresRun reads this flag to ignore the ticks and the choice of films, so it has to be
    // set before LancerExport and taken back if the user cancels the folder.
    bSauvegarde_ = true;
    // The backup's file names come from the profile and are written into the XML fields, from
    // which parametresRun takes them.
    const FichiersExport::NomsSauvegarde noms = FichiersExport::NomsSauvegardeProfil(services_.profil);
    xml_.nomFilms->setText(noms.films);
    xml_.nomEmprunts->setText(noms.emprunts);
    xml_.nomAffiches->setText(noms.affiches);
    const QString choisi = choisirDossier(lsExporter::kSauvegardeXML(), lsCommuns::kSauvegarder());
    if (choisi.isEmpty()) {
        bSauvegarde_ = false;
        return;
    }
    const QDateTime moment = services_.maintenant ? services_.maintenant() : QDateTime::currentDateTime();
    QString cause;
    const QString dossier = FichiersExport::CreerDossierSauvegarde(choisi, moment, &cause);
    pbExporter_->setDefault(false);
    pbFermer_->setDefault(true);
    if (dossier.isEmpty()) {
        // No folder of its own could be made: nothing is written anywhere else.
        pagePanel1_->setCurrentIndex(1);
        lbErreurs_->AddLineDate(2, FichiersExport::DossierImpossible(choisi, cause));
        lbErreurs_->AddLineDate(2, lsExport::kAucunFichierGenere());
        // finir accepts a call without a run: run_ is still null here, and with true it skips the
        // totals, writes the closing line and enables the Close button.
        finir(true);
        return;
    }
    repertoire_ = QDir::toNativeSeparators(dossier);
    lbErreurs_->AddLine(0, Commun::LibelleDynamique(lsExporter::kSauvegardeDansLeDossier(), repertoire_));
    pagePanel1_->setCurrentIndex(1);
    lbErreurs_->AddLineDate(1, lsExporter::kDebutExportation());
    const QString affiches = QDir(dossier).filePath(xml_.nomAffiches->text());
    // isDir rather than exists: a plain file with that name makes mkdir fail, and the failure is
    // told. The backup goes on all the same, so the films and loans can still be written.
    if (!QFileInfo(affiches).isDir() && !QDir().mkdir(affiches))
        lbErreurs_->AddLineDate(2, lsExport::kEcritureImpossible().arg(QDir::toNativeSeparators(affiches),
                                                                       lsExport::kCauseDossierAbsent()));
    bStopper_ = false;
    LancerExport();
}

// Reads the form into the parameters of a run and changes nothing, so it can be called ahead of
// the run, as demanderFichiersDAutrui does, and again by LancerExport.
ParametresExport WExporterOld::parametresRun() const {
    ParametresExport p;
    p.dossier = QDir::fromNativeSeparators(repertoire_);
    // A backup's folder is made for it; an export goes into the folder chosen.
    p.dossierCree = bSauvegarde_;
    p.elementFilm = QStringLiteral("Film");
    p.messageArret = false;
    p.tailleLot = 5;
    const int tab = tabPanel1_->currentIndex();
    const PageSortiesExport& page = tab == 1 ? csv_ : xml_;
    // A backup names its three outputs whatever is ticked. An export names only those with their
    // box ticked, the others keeping the value ParametresExport gives them, and the media centre
    // tab names none.
    if (bSauvegarde_) {
        p.etape = ParametresExport::XML;
        p.fichierFilms = xml_.nomFilms->text();
        p.fichierEmprunts = xml_.nomEmprunts->text();
        p.dossierAffiches = xml_.nomAffiches->text();
    } else {
        p.etape = tab == 0   ? ParametresExport::XML
                  : tab == 1 ? ParametresExport::CSV
                             : ParametresExport::MediaCenter;
        if (tab != 2) {
            if (page.films->isChecked())
                p.fichierFilms = page.nomFilms->text();
            if (page.emprunts->isChecked())
                p.fichierEmprunts = page.nomEmprunts->text();
            if (page.affiches->isChecked())
                p.dossierAffiches = page.nomAffiches->text();
        }
    }
    // Each film's poster is shown as it goes, whatever page is exported, once any poster box is ticked.
    p.lireAffiches = bSauvegarde_ || xml_.affiches->isChecked() || csv_.affiches->isChecked() ||
                     mediaCenter_.inclureAffiches->isChecked();
    // The poster and title options of the tab exported (the XML tab's for a backup).
    const PageSortiesExport& options = bSauvegarde_ ? xml_ : page;
    p.reduireAffiches = options.redimensionner->isChecked();
    p.largeurMax = NombreTaille(options.largeur->text());
    p.hauteurMax = NombreTaille(options.hauteur->text());
    p.inclureTitre = options.titre->isChecked();
    LireOptionsCSV(optionsCSV_, services_.separateurDecimal, p);
    // This assignment replaces the whole mediaCenter structure, so the answer about other
    // programs' files has to be added after it, or it would be lost.
    p.mediaCenter = OptionsDe(mediaCenter_);
    p.mediaCenter.replaceOthers = autrui_.replaceOthers;
    p.mediaCenter.remplacables = autrui_.remplacables;
    // A backup passes over the radio buttons and the library button. Otherwise ChoisirFilms
    // decides from the search row of the library button or from the films selected at the opening.
    if (bSauvegarde_)
        p.films = ParametresExport::Films::Recherche;
    else
        ChoisirFilms(p, rbResultatRecherche_->isChecked(), services_.rechercheLigne,
                     int(pbRecherche_->indiceLibrairie), services_.selection);
    return p;
}

void WExporterOld::LancerExport() {
    enCours_ = true;
    erreursRun_ = 0;
    // Kept in a member for the whole run, because finir and abandonner need the same parameters to
    // find the folder they may have to remove, whatever the form shows by then.
    parametresEnCours_ = parametresRun();
    tempDB_ = std::make_unique<mrtDatabase>();
    if (!services_.connexion.Connecter(*tempDB_)) {
        // No film can be read: the failure is told once and the run ends there.
        rapport_.Message(lsCommuns::kErreurSQL() + u' ' + tempDB_->errorMessage() + QStringLiteral(" (") +
                             QString::number(tempDB_->errorCode()) + u')',
                         Process::Error);
        // run_ has not been created yet, so there is nothing to save; a backup's new folder, still
        // empty or not, is left to EnleverDossierVide.
        finir(true);
        return;
    }
    run_ = std::make_unique<ExportEnCours>(parametresEnCours_, *tempDB_, rapport_);
    run_->Preparer();
    // With no film the maximum is 0, which Qt shows as a busy bar; the first tick of the timer
    // ends such a run and hides it.
    progressBar1_->setMaximum(int(run_->Total()));
    progressBar1_->setValue(0);
    progressBar1_->show();
    timerExport_.start();
}

// --- Timer loop -----------------------------------------------------------------------------------

void WExporterOld::TimerExport_Action() {
    // Both are tested because a run that ended normally leaves run_ in place with enCours_ false,
    // while an abandoned one leaves it null.
    if (!run_ || !enCours_)
        return;
    if (run_->Total() == 0) {
        // A film list that could not be read is no empty collection: the run has told its error.
        if (!run_->LectureRatee()) {
            lbErreurs_->AddLineDate(2, lsImportExport::kErreurExportation());
            lbErreurs_->AddLineDate(2, lsExporter::kAucunFilmAExporter());
        }
        // Ends as an error, so Terminer is not called and no document is saved for an empty list.
        finir(true);
        return;
    }
    // A slice of films: a film's failure is its own red line and the run goes on.
    run_->Tranche(services_.trancheMs);
    // The counter and the bar move once per slice, not per film: if a slice takes the run from 5
    // to 12 films of 40, the text goes straight from 5/40 to 12/40.
    progressBar1_->setValue(int(run_->Faits()));
    stCompteur_->setText(QString::number(run_->Faits()) + u'/' + QString::number(run_->Total()));
    if (const mrtDBRecord* film = run_->DernierFilm()) {
        stTitreFilm_->setText(film->GetValue(QStringLiteral("TitreVF")).toString());
        // A film without a poster yields a null image, and the picture is then emptied, so that
        // the previous film's poster does not stay beside the new title.
        QImage affiche = film->GetValue(QStringLiteral("Affiche")).value<QImage>();
        canvas1_->setPixmap(affiche.isNull() ? QPixmap()
                                             : QPixmap::fromImage(Commun::ModifierEchelleImage(
                                                   affiche, canvas1_->width(), canvas1_->height())));
    }
    // Returning to the event loop between slices is what lets the stop and redraw events through;
    // a loop here would freeze the window until the last film.
    if (!run_->Fini()) {
        timerExport_.start();
        return;
    }
    finir(false);
}

// Common end of a run. False comes from the timer when the run is finished, even if films failed
// or the user stopped it: the documents are saved and the totals shown. True means no export took
// place: no folder, no connection or no film. The order matters: the files are saved or given up,
// then the folder is looked at, then the parameters are cleared.
void WExporterOld::finir(bool erreur) {
    if (!erreur) {
        // The documents are always saved, also after a stop or a film's failure.
        const ResultatExport r = run_->Terminer();
        // Faits() is read from the run itself, so run_ has to outlive Terminer; on this path it
        // stays until the window is destroyed.
        if (r.arrete)
            lbErreurs_->AddLineDate(1, Commun::LibelleDynamique(lsExporter::kInterruptionExportation(),
                                                                QString::number(run_->Faits())));
        lbErreurs_->AddLine(
            0, Commun::LibelleDynamique(lsExporter::kCptFilmsExportes(), QString::number(r.films)));
        lbErreurs_->AddLine(
            0, Commun::LibelleDynamique(lsExporter::kCptEmpruntsExportes(), QString::number(r.emprunts)));
        lbErreurs_->AddLine(
            0, Commun::LibelleDynamique(lsExporter::kCptAffichesExportees(), QString::number(r.affiches)));
        // Another program's files beside the films, kept or replaced as the user answered: he is told.
        for (const QString& ligne : LignesFichiersDAutrui(r))
            lbErreurs_->AddLine(0, ligne);
    }
    // A run that did not go gives up its files unwritten, before its folder may go: a named temporary
    // file (a file system without unnamed ones) would keep the folder.
    if (erreur)
        run_.reset();
    // A backup that failed leaves no empty folder of its own behind.
    if (erreur || erreursRun_ > 0)
        EnleverDossierVide(parametresEnCours_, rapport_);
    parametresEnCours_ = ParametresExport();
    lbErreurs_->AddLineDate(1, lsExporter::kFinDExportation());
    fermerProgression();
}

// Puts the progress page at rest but does not leave it, so that the trace can still be read. With
// enCours_ false, Escape closes the window again and abandonner has nothing left to undo.
void WExporterOld::fermerProgression() {
    enCours_ = false;
    progressBar1_->hide();
    stTitreFilm_->clear();
    stCompteur_->clear();
    canvas1_->clear();
    pbArreter_->setEnabled(false);
    pbFermer_->setEnabled(true);
    // The trace that has the keyboard goes to its last line, the run's end, which a screen reader then says.
    if (lbErreurs_->hasFocus() && lbErreurs_->topLevelItemCount() > 0)
        lbErreurs_->selectionModel()->setCurrentIndex(
            lbErreurs_->model()->index(lbErreurs_->topLevelItemCount() - 1, 0),
            QItemSelectionModel::NoUpdate);
}

/*
 * Runs the export window: it lets the user pick a format, the films and the outputs, checks the
 * names at each change, then freezes the choices into parametres_ for a background job. The
 * constructor builds and links the controls, and Open resets them once the window opens. From then
 * on the signals of the controls lead to verifierEtActiver, which decides whether the run may
 * start. ProcessWillStart reads the controls, asks its questions and fills parametres_;
 * ProcessTravail then copies that structure into the job, so the order of these two matters.
 */
#include "export/gui/WExporter.h"
#include "controls/gui/AjustementEcran.h"
#include "controls/gui/AjustementTexte.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/FormulaireFixe.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/PBRechercheLibrairie.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/CommunNombres.h"
#include "core/NomsControles.h"
#include "core/lsCommuns.h"
#include "core/lsExporter.h"
#include "core/lsMenus.h"
#include "export/FichiersExport.h"
#include "export/VerificationOptions.h"
#include "export/lsExport.h"
#include "hote/ContexteFenetre.h"
#include "hote/HotePrincipal.h"
#include "prefs/MPref2Textes.h"
#include "process/ModeleMessagesProcess.h"
#include "process/gui/CCProcess.h"
#include "process/gui/LBProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

// CreateControls uses both services_ and formulaire_, so the two are set in the initializer list.
// The window flags are set before the window is first shown, because changing them on a visible
// window hides it.
WExporter::WExporter(ServicesExporter services, QWidget* parent)
    : ProcessWindow(parent), services_(std::move(services)),
      formulaire_(std::make_unique<FormulaireFixe>(this)) {
    setWindowTitle(lsMenus::kMenuExporter());
    formulaire_->Dimensionner({850, 654});
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    CreateControls();
    DeclarerBarre(*formulaire_);
}

// Destroying the unique_ptr needs the full type FormulaireFixe, which this source file includes.
WExporter::~WExporter() = default;

// The selection is read once, before the window exists, so a later change in the main list does
// not alter what gets exported. open() returns at once, which is why the window lives on the heap
// and frees itself on closing.
void WExporter::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande, ServicesExporter services) {
    (void)demande;
    services.selection = hote.FilmsSelectionnes();
    auto* w = new WExporter(std::move(services), hote.FenetreHote());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->open();
}

void WExporter::OuvrirSelection(HotePrincipal& hote, DemandeFenetre& demande, ServicesExporter services) {
    (void)demande;
    services.selection = hote.FilmsSelectionnes();
    auto* w = new WExporter(std::move(services), hote.FenetreHote());
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Called before the window is open, this only records the preset, which Open applies after its
    // reset. exec() then blocks until the window closes, and because of WA_DeleteOnClose `w` must
    // not be used after it.
    w->ExporterSelection();
    w->exec();
}

// --- Form -----------------------------------------------------------------------------------------

void WExporter::CreateControls() {
    // Places are given in window coordinates, even for controls inside the group box or a tab: the
    // group box starts at y 300 and its first radio button is at y 332, not 32. The signals are
    // connected at the end, so the initial states set on the way run no handler.
    FormulaireFixe& f = *formulaire_;
    cTopTitle_ = CreerControle<mrtTopTitle>(this, "CTopTitle");
    cTopTitle_->setCaption(lsMenus::kMenuExporter());
    cTopTitle_->setTextColor(Qt::white);
    cTopTitle_->setFocusPolicy(Qt::NoFocus);
    f.Ajouter(cTopTitle_, {0, 0, 850, 45});

    lbMessages_ = CreerControle<LBProcess>(this, "LBMessages");
    f.Ajouter(lbMessages_, {20, 461, 810, 136});
    NommerChamp(f.Etiquette(this, QStringLiteral("STMessages"), lsCommuns::kMessages(), {20, 437, 286, 20}),
                lbMessages_);
    f.Separateur(this, QStringLiteral("SeparatorMessages"), {20, 432, 810, 4});

    groupBox1_ = CreerControle<QGroupBox>(this, "GroupBox1");
    groupBox1_->setTitle(lsExport::kSelection());
    f.Ajouter(groupBox1_, {20, 300, 810, 120});
    rbResultatRecherche_ = f.BoutonRadio(groupBox1_, QStringLiteral("RBExporterResultatRecherche"),
                                         lsExporter::kExporterLeResultatDeLaRecherche(), {40, 332, 248, 20});
    rbResultatRecherche_->setChecked(true);
    rbSelection_ = f.BoutonRadio(groupBox1_, QStringLiteral("RBExporterSelection"),
                                 lsExporter::kExporterLaSelection(), {40, 362, 248, 20});
    pbRecherche_ = new PBRechercheLibrairie(groupBox1_, services_.sourceListe.get());
    pbRecherche_->setObjectName(QStringLiteral("PBRecherche"));
    pbRecherche_->DefinirNom(QStringLiteral("(Recherche Librairie)"));
    f.Ajouter(pbRecherche_, QStringLiteral("PBRecherche"), {300, 332, 224, 20});
    NommerChamp(rbResultatRecherche_, pbRecherche_);
    rbComplet_ = f.BoutonRadio(groupBox1_, QStringLiteral("RBExportComplet"), lsExporter::kSauvegardeXML(),
                               {40, 392, 248, 20});

    // CreerOngletsFormats fills this array, so it must run before any page is populated.
    std::array<QWidget*, 3> pages;
    tabPanelExport_ = CreerOngletsFormats(f, this, "TabPanelExport", {20, 49, 810, 248}, pages);
    creerPage(xml_, pages[0], QStringLiteral(".XML"));
    creerPageMediaCenter(pages[2]);
    creerPage(csv_, pages[1], QStringLiteral(".CSV"));
    optionsCSV_.separateur = MenuSeparateurCSV(f, pages[1], {134, 257, 145, 20});
    QLabel* separateur = f.Etiquette(pages[1], QStringLiteral("StaticText10"), lsExporter::kSeparateur(),
                                     {46, 257, 81, 20}, Qt::AlignRight);
    optionsCSV_.encodage = MenuEncodageCSV(f, pages[1], {134, 225, 145, 20});
    QLabel* encodage = f.Etiquette(pages[1], QStringLiteral("STEncodageCSV"), lsCommuns::kEncodage(),
                                   {46, 225, 82, 20}, Qt::AlignRight);
    NommerChamp(separateur, optionsCSV_.separateur);
    NommerChamp(encodage, optionsCSV_.encodage);
    optionsCSV_.libelles = CaseLibellesCSV(f, pages[1], {363, 225, 255, 20});
    f.Separateur(pages[1], QStringLiteral("Separator1"), {40, 206, 770, 7});
    f.Separateur(pages[0], QStringLiteral("Separator2"), {40, 206, 770, 7});

    // The links keep a reference to the page, which is sound because xml_ and csv_ are members and
    // the links end with this window. Besides the boxes, each edit of a name runs the check again,
    // including the texts set by ResetExport.
    for (PageSortiesExport* p : {&xml_, &csv_}) {
        LierPageSorties(this, *p, true, [this] { verifierEtActiver(); });
        for (mrtTextField* nom : {p->nomFilms, p->nomEmprunts, p->nomAffiches})
            connect(nom, &QLineEdit::textChanged, this, &WExporter::verifierEtActiver);
    }
    // A change of radio button emits toggled twice, once for the button that goes off and once for
    // the one that comes on. Acting only on the latter keeps the reset from running for a choice
    // being left.
    connect(rbResultatRecherche_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBExporterResultatRecherche_Action();
    });
    connect(rbSelection_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBExporterSelection_Action();
    });
    // This one acts both ways, since leaving the full export must unlock the boxes. Its handler
    // also disables the library button, but Qt unticks the old button before the new one emits its
    // signal, so RBExporterResultatRecherche_Action runs afterwards and enables it again.
    connect(rbComplet_, &QRadioButton::toggled, this, [this](bool) { RBExportComplet_Action(); });
    connect(tabPanelExport_, &QTabWidget::currentChanged, this, [this](int) { TabPanelExport_Change(); });
}

// Fills one page for XML or CSV, the suffix keeping the object names of the two pages distinct.
// The output boxes start unticked and what depends on them starts disabled, the state
// LierPageSorties then maintains. The default names given here are replaced by ResetExport when
// the window opens.
void WExporter::creerPage(PageSortiesExport& p, QWidget* parent, const QString& extension) {
    FormulaireFixe& f = *formulaire_;
    const QString suffixe =
        extension == QLatin1String(".XML") ? QStringLiteral("XML") : QStringLiteral("CSV");
    auto champ = [&](const QString& nom, const QString& texte, const QRect& place) {
        return ChampSortie(f, parent, nom, texte, place);
    };
    p.films = f.CaseACocher(parent, QStringLiteral("CBExporterFilms") + suffixe, lsCommuns::kLibelleFilms(),
                            false, {46, 106, 82, 20});
    p.nomFilms = champ(QStringLiteral("EFNomFichierFilms") + suffixe,
                       QStringLiteral("Marovinta_Films") + extension, {134, 103, 229, 22});
    p.emprunts = f.CaseACocher(parent, QStringLiteral("CBExporterEmprunts") + suffixe,
                               lsCommuns::kLibelleEmprunts(), false, {46, 137, 82, 20});
    p.nomEmprunts = champ(QStringLiteral("EFNomFichierEmprunts") + suffixe,
                          QStringLiteral("Marovinta_Emprunts") + extension, {134, 136, 229, 22});
    p.affiches = f.CaseACocher(parent, QStringLiteral("CBExporterAffiches") + suffixe,
                               lsCommuns::kLibelleAffiches(), false, {46, 169, 82, 20});
    p.nomAffiches = champ(QStringLiteral("EFSousDossierAffiches") + suffixe, lsCommuns::kLibelleAffiches(),
                          {134, 167, 229, 22});
    p.redimensionner = f.CaseACocher(parent, QStringLiteral("CBRedimensionnerAffiches") + suffixe,
                                     lsExporter::kTailleMaximum(), false, {375, 169, 116, 20});
    p.redimensionner->setEnabled(false);
    p.largeur = champ(QStringLiteral("EFAfficheLargeurMax") + suffixe, QString(), {495, 168, 40, 22});
    p.hauteur = champ(QStringLiteral("EFAfficheHauteurMax") + suffixe, QString(), {564, 168, 40, 22});
    // The two sizes are named after the box that turns them on, the "x" between them saying nothing.
    p.largeur->setAccessibleName(lsExporter::kTailleMaximum() + QStringLiteral(", ") +
                                 NomsControles::kLargeur());
    p.hauteur->setAccessibleName(lsExporter::kTailleMaximum() + QStringLiteral(", ") +
                                 NomsControles::kHauteur());
    p.croix = f.Etiquette(
        parent, suffixe == QLatin1String("XML") ? QStringLiteral("STCroix") : QStringLiteral("STCroixCSV"),
        QStringLiteral("x"), {546, 169, 10, 20});
    DonnerPetitePolice(p.croix);
    p.croix->setEnabled(false);
    p.titre = f.CaseACocher(parent, QStringLiteral("CBInclureNomFilm") + suffixe,
                            lsExporter::kInclureLeTitre(), false, {375, 138, 105, 20});
    p.titre->setEnabled(false);
    // This comes last because it needs the boxes and their fields to exist.
    NommerChampsPage(p);
}

// No box here is linked to another or to the check: VerifierOptions accepts this page whatever is
// ticked. The initial ticks are the same as those ResetExport restores, so a change of default
// must be made in both places.
void WExporter::creerPageMediaCenter(QWidget* parent) {
    FormulaireFixe& f = *formulaire_;
    mediaCenter_.creerISO = f.CaseACocher(parent, QStringLiteral("CBXBMCCreerFichierISO"),
                                          lsExporter::kCreerFichierISO(), false, {81, 256, 413, 20});
    mediaCenter_.utiliserLien =
        f.CaseACocher(parent, QStringLiteral("CBXBMCUtiliserLien"), lsExporter::kUtiliserLienVersLeFilm(),
                      true, {40, 146, 413, 20});
    mediaCenter_.sousDossier =
        f.CaseACocher(parent, QStringLiteral("CBXBMCSousDossier"), lsExporter::kCreerUnSousDossierParFilm(),
                      true, {81, 229, 413, 20});
    mediaCenter_.inclureAffiches = f.CaseACocher(parent, QStringLiteral("CBXBMCInclureAffiches"),
                                                 lsExporter::kInclureLesAffiches(), true, {40, 96, 413, 20});
    mediaCenter_.inclureTags =
        f.CaseACocher(parent, QStringLiteral("CBXBMCInclureTagsCommentaires"),
                      lsExporter::kInclureBalisesXBMCCommentaires(), true, {40, 121, 413, 20});
    QLabel* ligne = f.Etiquette(parent, QStringLiteral("StaticText1"), lsExporter::kSiLienMediaIncorrect(),
                                {40, 202, 566, 20});
    QFont gras = ligne->font();
    gras.setBold(true);
    ligne->setFont(gras);
    mediaCenter_.titreVO = f.CaseACocher(parent, QStringLiteral("CBXBMCTitreVO"),
                                         lsExporter::kUtiliserTitreVO(), false, {40, 170, 413, 20});
}

// --- Options --------------------------------------------------------------------------------------

void WExporter::Open() {
    // The message list is attached first, because the reset further down can already trigger the
    // check, which reports its faults as process messages.
    setProcessListBox(lbMessages_);
    const qsizetype choisis = services_.selection.size();
    // With nothing selected the choice is disabled; otherwise its caption gains the number of
    // films, so three selected films add " - " and the films label built with 3.
    if (choisis == 0)
        rbSelection_->setEnabled(false);
    else
        rbSelection_->setText(rbSelection_->text() + QStringLiteral(" - ") +
                              Commun::LibelleDynamique(lsCommuns::kFilms(), QString::number(choisis)));
    optionsCSV_.encodage->setCurrentIndex(2);
    pbRecherche_->Ouvrir();
    ResetExport();
    setProcessButtonDefaultLabel(lsMenus::kMenuExporter());
    ProcessButtonCloseLabel = lsCommuns::kFermer();
    ProcessButtonCancelLabel = lsCommuns::kAnnuler();
    // The start button is switched off after the reset and before the preset. The preset ticks
    // boxes, whose signals run the check and may switch the button on again; in the other order
    // that result would be lost.
    setProcessStartButtonEnabled(false);
    if (presetSelection_)
        ExporterSelection();
    // The captions are adjusted at the end, once the selection's caption has its final text.
    formulaire_->AjusterLegendes();
}

// Restores the defaults of all three pages, whichever is shown. The boxes stay ticked during a
// full export because they are locked then and the user could not tick them again. Otherwise
// unticking the posters also clears the size options through the cascade.
void WExporter::ResetExport() {
    const bool complet = rbComplet_->isChecked();
    for (PageSortiesExport* p : {&xml_, &csv_}) {
        const QString extension = p == &xml_ ? QStringLiteral(".XML") : QStringLiteral(".CSV");
        if (!complet)
            for (QCheckBox* c : {p->films, p->emprunts, p->affiches})
                c->setChecked(false);
        // Setting a name that differs emits textChanged and so runs the check. A name typed by the
        // user is lost here.
        p->nomFilms->setText(QStringLiteral("Marovinta_") + lsCommuns::kLibelleFilms() + extension);
        p->nomEmprunts->setText(QStringLiteral("Marovinta_") + lsCommuns::kLibelleEmprunts() + extension);
        p->nomAffiches->setText(lsCommuns::kLibelleAffiches());
        if (p == &xml_)
            DefautsCSV(optionsCSV_);
    }
    mediaCenter_.inclureAffiches->setChecked(true);
    mediaCenter_.inclureTags->setChecked(true);
    mediaCenter_.utiliserLien->setChecked(true);
    mediaCenter_.titreVO->setChecked(false);
    mediaCenter_.sousDossier->setChecked(true);
    mediaCenter_.creerISO->setChecked(false);
}

// Each call empties the message list, so it shows the faults of the current state only. For the
// media-centre page xml_ is passed, but VerifierOptions returns before reading it. Films named
// "a.csv" and loans named "A.CSV", both ticked, give one error line and false; a page with nothing
// ticked gives false with no message.
bool WExporter::CheckSelection() {
    lbMessages_->Modele()->RemoveAll();
    const int page = tabPanelExport_->currentIndex();
    const PageSortiesExport& p = page == 1 ? csv_ : xml_;
    const VerificationOptions v = VerifierOptions(page, SortiesDe(p));
    for (const QString& faute : v.fautes)
        ProcessAddMessage(faute, Process::Error);
    return v.ok;
}

void WExporter::verifierEtActiver() {
    setProcessStartButtonEnabled(CheckSelection());
}

// Choosing this source discards the ticks of both pages and unlocks the boxes a full export had
// locked. The unticking runs the cascades, so the names, title and size options follow without
// being handled here.
void WExporter::RBExporterResultatRecherche_Action() {
    pbRecherche_->setEnabled(true);
    for (PageSortiesExport* p : {&xml_, &csv_})
        for (QCheckBox* c : {p->films, p->emprunts, p->affiches}) {
            c->setChecked(false);
            c->setEnabled(true);
        }
}

void WExporter::RBExporterSelection_Action() {
    pbRecherche_->setEnabled(false);
    for (PageSortiesExport* p : {&xml_, &csv_})
        for (QCheckBox* c : {p->films, p->emprunts, p->affiches}) {
            c->setChecked(false);
            c->setEnabled(true);
        }
}

// Called both when the full export is chosen and when it is left: `on` ticks and locks the six
// output boxes, or unticks and unlocks them.
void WExporter::RBExportComplet_Action() {
    const bool on = rbComplet_->isChecked();
    pbRecherche_->setEnabled(false);
    for (PageSortiesExport* p : {&xml_, &csv_})
        for (QCheckBox* c : {p->films, p->emprunts, p->affiches}) {
            c->setChecked(on);
            c->setEnabled(!on);
        }
    // A box that was already ticked does not change, so its cascade does not run and an earlier
    // title or size choice would survive. Hence this explicit clearing on both pages.
    for (QCheckBox* c : {xml_.redimensionner, xml_.titre, csv_.redimensionner, csv_.titre})
        c->setChecked(false);
}

// The reset comes before the check so that the start button reflects the new page: it is enabled
// on the media-centre page, and off on the other two until an output is ticked, unless a full
// export keeps their boxes ticked.
void WExporter::TabPanelExport_Change() {
    ResetExport();
    verifierEtActiver();
}

// Works in two stages when called early: the request is remembered, and Open calls this again.
// EstOuvert() must be true by then, otherwise the request would merely be remembered a second
// time.
void WExporter::ExporterSelection() {
    if (!EstOuvert()) {
        // The window's opening resets every option: the preset follows it.
        presetSelection_ = true;
        return;
    }
    presetSelection_ = false;
    CocherExportSelection(rbSelection_, xml_, pbRecherche_);
}

// --- Run ------------------------------------------------------------------------------------------

QString WExporter::choisirDossier() {
    // Title, prompt and action button all read "Export".
    QFileDialog dialogue(this, lsMenus::kMenuExporter());
    dialogue.setFileMode(QFileDialog::Directory);
    dialogue.setOption(QFileDialog::ShowDirsOnly);
    dialogue.setLabelText(QFileDialog::Accept, lsMenus::kMenuExporter());
    // Cancelling gives an empty string, which ProcessWillStart takes as no folder chosen.
    return dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty()
               ? dialogue.selectedFiles().first()
               : QString();
}

// The controls are locked first, so the choices cannot change while the folder and question
// dialogs are up. parametres_ is then rebuilt from scratch: outputs left unticked keep their
// default values, and nothing remains from an earlier run.
void WExporter::ProcessWillStart() {
    tabPanelExport_->setEnabled(false);
    groupBox1_->setEnabled(false);
    parametres_ = ParametresExport();
    const int page = tabPanelExport_->currentIndex();
    parametres_.page = page == 0   ? ParametresExport::XML
                       : page == 1 ? ParametresExport::CSV
                                   : ParametresExport::MediaCenter;

    // A folder chooser supplied through the services takes the place of the dialog; an empty
    // answer from either ends the preparation with a plain notice, not an error.
    const QString choisi = services_.choisirDossier ? services_.choisirDossier(this) : choisirDossier();
    if (choisi.isEmpty()) {
        ProcessAddMessage(lsExport::kAucunFichierGenere(), Process::Info);
        return;
    }
    QString dossier = choisi;
    // XML and CSV outputs go into a new dated folder inside the chosen one, while the media-centre
    // export works directly in the chosen folder. An empty result means the folder could not be
    // created, and `cause` then goes into the message.
    if (page != 2) {
        const QDateTime moment = services_.maintenant ? services_.maintenant() : QDateTime::currentDateTime();
        QString cause;
        dossier = FichiersExport::CreerDossierDate(choisi, moment, &cause);
        if (dossier.isEmpty()) {
            ProcessAddMessage(FichiersExport::DossierImpossible(choisi, cause), Process::Error);
            ProcessAddMessage(lsExport::kAucunFichierGenere(), Process::Error);
            return;
        }
        ProcessAddMessage(
            Commun::LibelleDynamique(lsExport::kDossierCree(), QDir::toNativeSeparators(dossier)),
            Process::Plain);
    }
    ParametresExport& p = parametres_;
    p.dossier = dossier;
    p.dossierCree = page != 2;
    // The step is set only once the folder is known, so the early returns above leave it at its
    // default.
    p.etape = p.page;
    if (page == 0)
        lirePage(xml_);
    else if (page == 1)
        lirePage(csv_);
    // This must follow lirePage, which sets inclureTitre, because LireOptionsCSV copies that value
    // into the CSV options.
    if (page == 1)
        LireOptionsCSV(optionsCSV_, services_.separateurDecimal, p);
    if (page == 2)
        p.mediaCenter = OptionsDe(mediaCenter_);

    // The films: the selection as copied when the window opened, or a search run on the worker.
    if (rbComplet_->isChecked())
        p.films = ParametresExport::Films::Recherche;
    else
        ChoisirFilms(p, rbResultatRecherche_->isChecked(), services_.rechercheLigne,
                     int(pbRecherche_->indiceLibrairie), services_.selection);
    // The question needs the folder, the films and the media-centre options, so it comes after all
    // of them. The step already names the page by now, hence the explicit return to Aucune when
    // the run is given up.
    if (page == 2 && !demanderFichiersDAutrui()) {
        p.etape = ParametresExport::Aucune;
        return;
    }
    ProcessAddMessage(lsExporter::kDebutExportation(), Process::Info);
}

// Returns true when the run may go on. A failed lookup is reported as an error and stops it; an
// empty list lets it pass without a question, leaving the replacement options at their defaults.
// The answer is written into parametres_ itself, where ProcessTravail picks it up.
bool WExporter::demanderFichiersDAutrui() {
    ParametresExport& p = parametres_;
    const FichiersAutruiExport autrui = ChercherFichiersDAutrui(p, services_.connexion);
    if (!autrui.lu) {
        ProcessAddMessage(autrui.erreur, Process::Error);
        ProcessAddMessage(lsExport::kAucunFichierGenere(), Process::Error);
        return false;
    }
    if (autrui.fichiers.isEmpty())
        return true;
    // One question for the whole run: the job asks nothing once it runs.
    if (DemanderFichiersDAutrui(this, autrui.fichiers, p.mediaCenter))
        return true;
    ProcessAddMessage(lsExport::kAucunFichierGenere(), Process::Info);
    return false;
}

// The boxes are tested because a disabled name field still holds its text: an unticked output must
// leave its name empty in parametres_. With the size box ticked, a width of "800" and no height
// give largeurMax 800 and hauteurMax 0.
void WExporter::lirePage(const PageSortiesExport& page) {
    ParametresExport& p = parametres_;
    if (page.affiches->isChecked()) {
        p.dossierAffiches = page.nomAffiches->text();
        p.reduireAffiches = page.redimensionner->isChecked();
        p.hauteurMax = NombreTaille(page.hauteur->text());
        p.largeurMax = NombreTaille(page.largeur->text());
    }
    if (page.films->isChecked())
        p.fichierFilms = page.nomFilms->text();
    if (page.emprunts->isChecked()) {
        p.fichierEmprunts = page.nomEmprunts->text();
        p.inclureTitre = page.titre->isChecked();
    }
}

// The lambda captures copies, not the window, so the job neither reads controls nor sees later
// changes to parametres_. The copy is made at this call, so ProcessWillStart must have finished by
// then.
TravailProcess WExporter::ProcessTravail() {
    return [parametres = parametres_, connexion = services_.connexion](RapportTravail& rapport) {
        ExecuterExport(parametres, connexion, rapport);
    };
}

// Both windows opened above carry WA_DeleteOnClose, so closing also leads to the deletion of this
// object; code added after close() should not rely on it.
void WExporter::ProcessCancelPushed() {
    close();
}

void WExporter::ProcessClosePushed() {
    close();
}

/*
 * Lets the user choose what to print, in which layout and in which sort order, then runs the print
 * from the same dialog. CreateControls builds the controls and connects them, Open fills them from
 * the profile and the host window, and appliquerSelection enables what suits the chosen selection.
 * On Print, Options and Reglages turn the controls and the profile into plain values; an
 * Impression::Tirage gathers the rows from them and draws on a surface made over imprimante_. That
 * printer is kept between attempts, so a cancelled or failed print can be tried again with the
 * same page setup. The run takes place on the interface thread, which is why the progress window
 * has to process events itself.
 */
#include "impression/gui/WImprimer.h"
#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementEcran.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/FormulaireFixe.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/MenuDuBouton.h"
#include "controls/gui/PBRechercheLibrairie.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/NomsControles.h"
#include "core/RapportErreurs.h"
#include "core/TexteMenu.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "db/ParametresConnexion.h"
#include "db/mrtDBSearch.h"
#include "detailview/lsImpression.h"
#include "hote/HotePrincipal.h"
#include "impression/Impression.h"
#include "impression/PrintSurface.h"
#include "prefs/ReglagesProfil.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QWindow>

using ModelesImpression::Selection;

// --- The platform's dialogs ---------------------------------------------------------------------

bool DialoguesSysteme::FormatImpression(QPrinter& imprimante, QWidget* parent) {
    // The dialog writes the accepted setup into `imprimante` itself; the result only tells the
    // caller whether to keep that printer.
    QPageSetupDialog d(&imprimante, parent);
    return d.exec() == QDialog::Accepted;
}

bool DialoguesSysteme::Imprimante(QPrinter& imprimante, QWidget* parent) {
    QPrintDialog d(&imprimante, parent);
    // Offers a page range in the dialog; PBImprimer_Action reads it back through printRange(),
    // fromPage() and toPage().
    d.setOption(QAbstractPrintDialog::PrintPageRange);
    return d.exec() == QDialog::Accepted;
}

void DialoguesSysteme::Alerte(const QString& message, QWidget* parent) {
    Commun::AlertBox(message, parent);
}

// --- The window -----------------------------------------------------------------------------------

WImprimer::WImprimer(HotePrincipal* hote, const ContexteFenetre& contexte, ServicesImpression services,
                     QWidget* parent)
    : QDialog(parent), hote_(hote), contexte_(contexte), services_(std::move(services)),
      form_(std::make_unique<FormulaireFixe>(this)) {
    // Dialogs given by the services are used as they are and are not owned here. Without them the
    // window makes its own and owns it through dialoguesSysteme_, so dialogues_ is set in both
    // cases and is used below without a test.
    if (!services_.dialogues)
        dialoguesSysteme_ = std::make_unique<DialoguesSysteme>();
    dialogues_ = services_.dialogues ? services_.dialogues : dialoguesSysteme_.get();
    setObjectName(QStringLiteral("WImprimer"));
    setWindowTitle(QStringLiteral("Imprimer"));
    // CustomizeWindowHint with only a title hint gives a title bar without a close button: the
    // user leaves with Cancel or Escape, or by printing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    form_->Dimensionner({607, 634});
    // The controls must exist and be connected before Open() fills them, since Open reads their
    // places and relies on their handlers.
    CreateControls();
    Open();
}

// Defined here, where FormulaireFixe's header is included: the unique_ptr in form_ needs the
// complete type to delete it.
WImprimer::~WImprimer() = default;

QWidget* WImprimer::Controle(const QString& nom) const {
    return form_->Controle(nom);
}

void WImprimer::CreateControls() {
    FormulaireFixe& f = *form_;
    // Places are given in the window's coordinates, even for a control whose parent is a box or a
    // page: RBListe at {45, 367} stands 25 points right of and 29 below the corner of GBFormat at
    // {20, 338}.
    pbImprimer_ = f.Bouton(this, QStringLiteral("PBImprimer"), lsCommuns::kImprimer(), {501, 595, 80, 20});
    pbImprimer_->setDefault(true);
    pbImprimer_->setAutoDefault(true);
    pbAnnuler_ = f.Bouton(this, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {409, 595, 80, 20});
    pbFormatImpression_ = f.Bouton(this, QStringLiteral("PBFormatImpression"),
                                   lsMenus::kMenuFormatImpression(), {20, 595, 162, 20});

    gbFormat_ =
        f.Ajouter(new QGroupBox(lsCommuns::kFormat(), this), QStringLiteral("GBFormat"), {20, 338, 567, 135});
    rbListe_ = f.BoutonRadio(gbFormat_, QStringLiteral("RBListe"), lsCommuns::kListe(), {45, 367, 81, 20});
    rbListe_->setChecked(true);
    rbCatalogue_ = f.BoutonRadio(gbFormat_, QStringLiteral("RBCatalogue"), lsImpression::kCatalogue(),
                                 {45, 399, 136, 20});
    rbPlanche_ = f.BoutonRadio(gbFormat_, QStringLiteral("RBPlanche"), lsImpression::kPlancheContact(),
                               {45, 431, 156, 20});
    QLabel* options =
        f.Etiquette(gbFormat_, QStringLiteral("StaticText1"), lsCommuns::kOptions(), {169, 367, 55, 20});
    QFont gras = options->font();
    gras.setBold(true);
    options->setFont(gras);
    pagePanel_ = f.Ajouter(new QStackedWidget(gbFormat_), QStringLiteral("PagePanel1"), {228, 363, 353, 96});
    // One page of options per layout, in the order list, catalogue, contact sheet. The index of
    // each page is the number given to `page` further down, so a page added or moved here must be
    // changed there too.
    QWidget* pages[3];
    for (QWidget*& p : pages) {
        p = new QWidget(pagePanel_);
        pagePanel_->addWidget(p);
    }
    rbListeModele_ = f.BoutonRadio(pages[0], QStringLiteral("RBListeModele"), lsImpression::kModele(),
                                   {231, 367, 100, 20});
    rbListeModele_->setChecked(true);
    rbListeReglage_ = f.BoutonRadio(pages[0], QStringLiteral("RBListeReglage"),
                                    lsImpression::kUtiliserLesColonnesDe(), {231, 399, 168, 20});
    pbTheme_ = f.Bouton(pages[0], QStringLiteral("PBTheme"), QStringLiteral("Button"), {340, 367, 230, 20});
    Accessibilite::BoutonDeChoix(pbTheme_);
    pbColonnes_ =
        f.Bouton(pages[0], QStringLiteral("PBColonnes"), QStringLiteral("Button"), {411, 399, 159, 20});
    // Set by hand to match rbListeModele_, checked above: the handler that swaps the two buttons
    // is connected only later and does not see that first check.
    pbColonnes_->setEnabled(false);
    Accessibilite::BoutonDeChoix(pbColonnes_);
    rbCatalogueReference_ = f.BoutonRadio(pages[1], QStringLiteral("RBCatalogueReference"),
                                          lsImpression::kCatalogue1(), {231, 367, 340, 20});
    rbCatalogueReference_->setChecked(true);
    rbCatalogueID_ = f.BoutonRadio(pages[1], QStringLiteral("RBCatalogueID"), lsImpression::kCatalogue2(),
                                   {231, 399, 340, 20});
    rbPlancheAvecTitre_ = f.BoutonRadio(pages[2], QStringLiteral("RBPlancheAvecTitre"),
                                        lsImpression::kAvecLesTitres(), {231, 367, 117, 20});
    rbPlancheAvecTitre_->setChecked(true);
    rbPlancheSansTitre_ = f.BoutonRadio(pages[2], QStringLiteral("RBPlancheSansTitre"),
                                        lsImpression::kSansLesTitres(), {392, 367, 118, 20});
    cbInclureSansAffiche_ =
        f.CaseACocher(pages[2], QStringLiteral("CBInclureSansAffiche"),
                      lsImpression::kInclureLesFilmsSansAffiches(), false, {231, 401, 279, 20});
    // Each set of choices is a group of its own: Qt's automatic set would hold every radio button inside the
    // format's box, those of the hidden pages too, for Tab and the arrows.
    for (const auto& choix : {QList<QRadioButton*>{rbListe_, rbCatalogue_, rbPlanche_},
                              QList<QRadioButton*>{rbListeModele_, rbListeReglage_},
                              QList<QRadioButton*>{rbCatalogueReference_, rbCatalogueID_},
                              QList<QRadioButton*>{rbPlancheAvecTitre_, rbPlancheSansTitre_}}) {
        // The group belongs to the window and is exclusive by default, so one choice of each set
        // stays checked whatever happens in the other sets of the same box.
        auto* groupe = new QButtonGroup(this);
        for (QRadioButton* rb : choix)
            groupe->addButton(rb);
    }

    gbTri_ =
        f.Ajouter(new QGroupBox(lsImpression::kTri(), this), QStringLiteral("GBTri"), {20, 476, 567, 85});
    // The four sort menus are made empty; Open() fills them through remplirTri and remplirSens.
    pmTri2_ = f.Menu(gbTri_, QStringLiteral("PMTri2"), {}, {346, 500, 141, 20});
    pmTri1_ = f.Menu(gbTri_, QStringLiteral("PMTri1"), {}, {132, 500, 136, 20});
    QLabel* trierPar = f.Etiquette(gbTri_, QStringLiteral("StaticText2"), lsImpression::kTrierPar(),
                                   {45, 500, 75, 20}, Qt::AlignRight);
    QLabel* etPar = f.Etiquette(gbTri_, QStringLiteral("StaticText3"), lsImpression::kTrierEtPar(),
                                {280, 500, 54, 20}, Qt::AlignRight);
    pmSensTri1_ = f.Menu(gbTri_, QStringLiteral("PMSensTri1"), {}, {167, 530, 101, 20});
    pmSensTri2_ = f.Menu(gbTri_, QStringLiteral("PMSensTri2"), {}, {386, 530, 101, 20});
    pmSensTri1_->setAccessibleName(NomsControles::kOrdrePremierTri());
    pmSensTri2_->setAccessibleName(NomsControles::kOrdreSecondTri());

    gbSelection_ = f.Ajouter(new QGroupBox(lsImpression::kSelection(), this), QStringLiteral("GBSelection"),
                             {20, 128, 567, 206});
    // The six selection buttons have no QButtonGroup: they exclude one another because they share
    // the parent gbSelection_. One placed under another parent would no longer uncheck the rest.
    rbSelectionDepuisLe_ =
        f.BoutonRadio(gbSelection_, QStringLiteral("RBSelectionDepuisLe"),
                      lsImpression::kLesFilmsDontLaDateEstPlusGrandeQue(), {45, 210, 383, 20});
    rbSelectionRecherche_ =
        f.BoutonRadio(gbSelection_, QStringLiteral("RBSelectionRecherche"),
                      lsImpression::kUtiliserLeResultatDeLaRecherche(), {45, 180, 233, 20});
    // The default selection, checked before the handlers are connected; Open() calls
    // appliquerSelection to bring the other controls in line with it.
    rbSelectionRecherche_->setChecked(true);
    rbSelectionListe_ = f.BoutonRadio(gbSelection_, QStringLiteral("RBSelectionListe"),
                                      lsImpression::kUtiliserLaSelectionDuModeListe(), {45, 150, 433, 20});
    efDepuisLe_ =
        f.Ajouter(new mrtTextField(gbSelection_), QStringLiteral("EFDepuisLe"), {440, 209, 127, 22});
    efDepuisLe_->setEnabled(false);
    rbSelectionEmprunteurs_ = f.BoutonRadio(gbSelection_, QStringLiteral("RBSelectionEmprunteurs"),
                                            lsImpression::kListeDesEmprunteurs(), {45, 240, 223, 20});
    rbSelectionFilmsEmpruntes_ = f.BoutonRadio(gbSelection_, QStringLiteral("RBSelectionFilmsEmpruntes"),
                                               lsImpression::kListeDesFilmsEmpruntes(), {45, 270, 223, 20});
    rbSelectionPretsEnCours_ = f.BoutonRadio(gbSelection_, QStringLiteral("RBSelectionPretsEnCours"),
                                             lsCommuns::kPretsEnCours(), {45, 300, 223, 20});
    pmRecherche_ = f.Ajouter(new PBRechercheLibrairie(gbSelection_, services_.sources.get()),
                             QStringLiteral("PMRecherche"), {290, 179, 277, 22});
    pmRecherche_->DefinirNom(QStringLiteral("(Recherche Librairie)"));

    topTitle_ = f.Ajouter(new mrtTopTitle(this), QStringLiteral("mrtTopTitle1"), {0, 0, 607, 45});
    topTitle_->setCaption(lsCommuns::kImprimer());
    topTitle_->setTextColor(Qt::white);
    topTitle_->setFocusPolicy(Qt::NoFocus);
    gbTitre_ = f.Ajouter(new QGroupBox(lsImpression::kTitreImpression(), this), QStringLiteral("GBTitre"),
                         {20, 58, 567, 68});
    efTitre_ = f.Ajouter(new mrtTextField(gbTitre_), QStringLiteral("EFTitre"), {31, 87, 539, 22});
    // A first text only: Open() replaces it with the profile's value, or empties the field when
    // there are no settings.
    efTitre_->setText(QStringLiteral("Ma filmothèque"));
    // Each caption names its menu; a choice names the field or the menu it turns on.
    NommerChamp(trierPar, pmTri1_);
    NommerChamp(etPar, pmTri2_);
    NommerChamp(rbListeModele_, pbTheme_);
    NommerChamp(rbListeReglage_, pbColonnes_);
    NommerChamp(rbSelectionDepuisLe_, efDepuisLe_);
    NommerChamp(rbSelectionRecherche_, pmRecherche_);
    f.AjusterLegendes();
    // The keyboard order of the form.
    const QList<QWidget*> ordre{pbImprimer_,
                                pbAnnuler_,
                                pbFormatImpression_,
                                rbListe_,
                                rbCatalogue_,
                                rbPlanche_,
                                rbListeReglage_,
                                rbListeModele_,
                                pbTheme_,
                                pbColonnes_,
                                rbCatalogueReference_,
                                rbCatalogueID_,
                                rbPlancheAvecTitre_,
                                rbPlancheSansTitre_,
                                cbInclureSansAffiche_,
                                pmTri2_,
                                pmTri1_,
                                pmSensTri1_,
                                pmSensTri2_,
                                rbSelectionDepuisLe_,
                                rbSelectionRecherche_,
                                rbSelectionListe_,
                                efDepuisLe_,
                                rbSelectionEmprunteurs_,
                                rbSelectionFilmsEmpruntes_,
                                rbSelectionPretsEnCours_,
                                pmRecherche_,
                                efTitre_};
    FormulaireFixe::OrdreTabulation(ordre);
    form_->DeclarerPied({pbImprimer_, pbAnnuler_, pbFormatImpression_});

    connect(pbImprimer_, &QPushButton::clicked, this, &WImprimer::PBImprimer_Action);
    connect(pbAnnuler_, &QPushButton::clicked, this, &QDialog::reject);
    connect(pbFormatImpression_, &QPushButton::clicked, this, &WImprimer::PBFormatImpression_Action);
    MenuDuBouton(
        pbTheme_, [this](QMenu* menu) { ConstruireMenuTheme(*menu); },
        [this](QAction* choix) { ChoisirTheme(choix); });
    MenuDuBouton(
        pbColonnes_, [this](QMenu* menu) { ConstruireMenuColonnes(*menu); },
        [this](QAction* choix) { ChoisirColonnes(choix); });
    // Only the button that becomes checked turns the page; the one that loses its check at the
    // same moment is ignored, so each change sets the index once.
    const auto page = [this](QRadioButton* rb, int n) {
        connect(rb, &QRadioButton::toggled, this, [this, n](bool on) {
            if (on)
                pagePanel_->setCurrentIndex(n);
        });
    };
    page(rbListe_, 0);
    page(rbCatalogue_, 1);
    page(rbPlanche_, 2);
    // One connection serves both buttons: they are exclusive, so rbListeModele_ going off means
    // that rbListeReglage_ is on, and exactly one of the two menus is enabled.
    connect(rbListeModele_, &QRadioButton::toggled, this, [this](bool on) {
        pbTheme_->setEnabled(on);
        pbColonnes_->setEnabled(!on);
    });
    for (QRadioButton* rb : {rbSelectionListe_, rbSelectionRecherche_, rbSelectionDepuisLe_,
                             rbSelectionEmprunteurs_, rbSelectionFilmsEmpruntes_, rbSelectionPretsEnCours_}) {
        // A change of selection makes two buttons toggle; acting on the checked one alone applies
        // the new state once, when selectionChoisie() already sees it.
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                appliquerSelection();
        });
    }
    connect(efTitre_, &QLineEdit::textChanged, this, [this](const QString& t) {
        setWindowTitle(lsImpression::kImpressionDe() + QLatin1Char(' ') + t);
    });
}

void WImprimer::placerBoutonMenu(QPushButton* bouton, QRadioButton* radio) {
    // The button starts 5 points after its radio's caption and keeps its right edge.
    const QRect place = form_->Place(bouton);
    // Worked out with left() + width(), because QRect::right() is one less than that sum. With the
    // radio at 231, 100 wide, and the button at 340, 230 wide, the new left is 336 and the new
    // width 230 + 340 - 336 = 234: the right edge stays at 570.
    const QRect r = form_->Place(radio);
    const int gauche = r.left() + r.width() + 5;
    const QRect nouvelle(gauche, place.top(), place.width() + place.left() - gauche, place.height());
    // Given to the form again under its own name with the new rectangle, so the form's record of
    // places changes along with the button.
    form_->Ajouter(bouton, bouton->objectName(), nouvelle);
}

void WImprimer::remplirTri(QComboBox* menu, bool ligneVide, const QString& champ) {
    menu->clear();
    // The empty first row carries no field, so Options() reads an empty string from it: this is
    // how the user asks for no second key.
    if (ligneVide)
        menu->addItem(QString());
    for (const ModelesImpression::ChampTri& c : ModelesImpression::ChampsTri())
        menu->addItem(c.libelle, c.champ);
    // The entry is found by its field, not by its translated caption. A field missing from the
    // list gives -1, which leaves the menu without a choice and Options() with an empty field.
    menu->setCurrentIndex(menu->findData(champ));
}

void WImprimer::remplirSens(QComboBox* menu) {
    menu->clear();
    // The data are the directions as TableTri::Trier takes them, 1 ascending and -1 descending;
    // Options() passes them on as numbers.
    menu->addItem(lsImpression::kCroissant(), 1);
    menu->addItem(lsImpression::kDecroissant(), -1);
    menu->setCurrentIndex(0);
}

void WImprimer::Open() {
    placerBoutonMenu(pbTheme_, rbListeModele_);
    // The first template is the default, so the list of templates must hold at least one.
    // nomTheme_ keeps the name that identifies it, while the button shows its caption.
    nomTheme_ = ModelesImpression::Modeles().first().nom;
    pbTheme_->setText(ModelesImpression::Modeles().first().Libelle());
    placerBoutonMenu(pbColonnes_, rbListeReglage_);
    // The name is kept as stored, for looking up the settings, and only the button's text goes
    // through TexteMenu. Reading the name back from the button could give a different string.
    nomColonnes_ = contexte_.reglages ? contexte_.reglages->ReglageListeDefaut() : QString();
    pbColonnes_->setText(Commun::TexteMenu(nomColonnes_));

    remplirTri(pmTri1_, false, QStringLiteral("TitreVF"));
    remplirTri(pmTri2_, true, QStringLiteral("Genre"));
    remplirSens(pmSensTri1_);
    remplirSens(pmSensTri2_);

    // Without a host, or with no film selected in it, printing the selection is not offered.
    // Otherwise the count is added to the caption, after a dash.
    const qsizetype choisis = hote_ ? hote_->FilmsSelectionnes().size() : 0;
    if (choisis == 0)
        rbSelectionListe_->setEnabled(false);
    else
        rbSelectionListe_->setText(rbSelectionListe_->text() + QStringLiteral(" - ") +
                                   Commun::LibelleDynamique(lsCommuns::kFilms(), QString::number(choisis)));
    pmRecherche_->Ouvrir();
    // Comes after the menus and the search list are ready, and sets the enabled state of all of
    // them for the default selection.
    appliquerSelection();

    efTitre_->setText(contexte_.reglages
                          ? contexte_.reglages->ValeurGlobale(QStringLiteral("profil_defaut")).toString()
                          : QString());
    efTitre_->selectAll();
    // Set directly as well, because QLineEdit sends textChanged only when the text differs: a
    // profile value equal to the text already in the field would leave the title from the
    // constructor.
    setWindowTitle(lsImpression::kImpressionDe() + QLatin1Char(' ') + efTitre_->text());
}

Selection WImprimer::selectionChoisie() const {
    if (rbSelectionListe_->isChecked())
        return Selection::Liste;
    if (rbSelectionDepuisLe_->isChecked())
        return Selection::DepuisLe;
    if (rbSelectionEmprunteurs_->isChecked())
        return Selection::Emprunteurs;
    if (rbSelectionFilmsEmpruntes_->isChecked())
        return Selection::FilmsEmpruntes;
    if (rbSelectionPretsEnCours_->isChecked())
        return Selection::PretsEnCours;
    // The search is the case left over: its button is not tested, so this is also the answer if
    // none of the others is checked.
    return Selection::Recherche;
}

// The one place where a selection decides what is enabled. The state of rbListeModele_ is passed
// too, so that coming back to a selection with a format enables the menu of the choice still
// checked there. Options() later reads the enabled state of the two boxes as part of the user's
// choice.
void WImprimer::appliquerSelection() {
    const ModelesImpression::Activation a =
        ModelesImpression::ActivationPour(selectionChoisie(), rbListeModele_->isChecked());
    pmRecherche_->setEnabled(a.pmRecherche);
    efDepuisLe_->setEnabled(a.efDepuisLe);
    gbFormat_->setEnabled(a.gbFormat);
    pbTheme_->setEnabled(a.pbTheme);
    pbColonnes_->setEnabled(a.pbColonnes);
    gbTri_->setEnabled(a.gbTri);
}

void WImprimer::ImprimerSelection() {
    // setChecked works on a disabled button too, so the selection is taken even when Open() found
    // no selected film and greyed this choice.
    rbSelectionListe_->setChecked(true);
    // Called explicitly, since setChecked sends no signal when the button is already checked. The
    // search menu is disabled after it, because appliquerSelection sets that same state.
    appliquerSelection();
    pmRecherche_->setEnabled(false);
}

void WImprimer::ImprimerPretsEnCours() {
    // Chosen as a click does, so that the loans never take the films' sort keys.
    rbSelectionPretsEnCours_->setChecked(true);
    appliquerSelection();
    pmRecherche_->setEnabled(false);
}

void WImprimer::ConstruireMenuTheme(QMenu& menu) const {
    for (const ModelesImpression::Modele& m : ModelesImpression::Modeles()) {
        QAction* a = menu.addAction(m.Libelle());
        // The action carries the template's name as data, and ChoisirTheme reads that back; the
        // caption is only for display.
        a->setData(m.nom);
        a->setCheckable(true);
        a->setChecked(m.nom == nomTheme_);
    }
}

void WImprimer::ConstruireMenuColonnes(QMenu& menu) const {
    QAction* titre = menu.addAction(lsCommuns::kSelectionnezUnModele());
    // This heading has no data as well as being disabled, so ChoisirColonnes would ignore it even
    // if it were handed over. Without settings the menu holds this line alone.
    titre->setEnabled(false);
    const QStringList noms = contexte_.reglages ? contexte_.reglages->ReglagesListe() : QStringList();
    const QIcon icone(QStringLiteral(":/images/M_Colonnes.svg"));
    for (const QString& nom : noms) {
        // The name shows as typed, its "&" included.
        QAction* a = menu.addAction(icone, Commun::TexteMenu(nom));
        a->setData(nom);
        a->setCheckable(true);
        a->setChecked(nom == nomColonnes_);
    }
}

void WImprimer::ChoisirTheme(const QAction* choix) {
    // A null action, or one without data, leaves the current choice and the button's text as they
    // were.
    if (!choix || !choix->data().isValid())
        return;
    pbTheme_->setText(choix->text());
    nomTheme_ = choix->data().toString();
}

void WImprimer::ChoisirColonnes(const QAction* choix) {
    if (!choix || !choix->data().isValid())
        return;
    nomColonnes_ = choix->data().toString();
    pbColonnes_->setText(Commun::TexteMenu(nomColonnes_));
}

// Takes a copy of the controls' state as plain values. It is called several times during one
// print, for the run itself, the pace of the progress and its threshold, so it must stay free of
// side effects.
OptionsImpression WImprimer::Options() const {
    OptionsImpression o;
    o.selection = selectionChoisie();
    o.disposition = rbCatalogue_->isChecked() ? ModelesImpression::Disposition::Catalogue
                    : rbPlanche_->isChecked() ? ModelesImpression::Disposition::Planche
                                              : ModelesImpression::Disposition::Liste;
    // The values below are copied even when their box is disabled; formatActif and triActif carry
    // that state, and whoever uses the options has to look at them before the format and sort
    // values.
    o.formatActif = gbFormat_->isEnabled();
    o.listeModele = rbListeModele_->isChecked();
    o.nomTheme = nomTheme_;
    o.nomColonnes = nomColonnes_;
    // The columns and their widths are looked up only when the list uses a saved layout; with a
    // template both stay empty.
    if (!o.listeModele && services_.valeurReglageListe) {
        o.colonnes = services_.valeurReglageListe(QStringLiteral("colonnes"), nomColonnes_).toStringList();
        o.largeursColonnes =
            services_.valeurReglageListe(QStringLiteral("largeurs_colonnes"), nomColonnes_).toString();
    }
    o.catalogueID = rbCatalogueID_->isChecked();
    o.plancheAvecTitre = rbPlancheAvecTitre_->isChecked();
    o.inclureSansAffiche = cbInclureSansAffiche_->isChecked();
    o.triActif = gbTri_->isEnabled();
    o.tri1 = pmTri1_->currentData().toString();
    o.tri2 = pmTri2_->currentData().toString();
    o.sens1 = pmSensTri1_->currentData().toInt();
    o.sens2 = pmSensTri2_->currentData().toInt();
    o.titre = efTitre_->text();
    o.depuisLe = efDepuisLe_->text();
    if (hote_)
        o.filmsSelectionnes = hote_->FilmsSelectionnes();
    // The search is fetched only when it is the selection; for the others `recherche` keeps its
    // default.
    if (o.selection == Selection::Recherche && services_.rechercheLigne)
        o.recherche = services_.rechercheLigne(static_cast<int>(pmRecherche_->indiceLibrairie));
    return o;
}

ReglagesImpression WImprimer::Reglages() const {
    // Without a profile the default settings are used; the product line and the image for a
    // missing poster are added in both cases.
    ReglagesImpression r =
        contexte_.reglages ? ReglagesImpression::DuProfil(*contexte_.reglages) : ReglagesImpression();
    r.ligneProduit = services_.ligneProduit;
    r.afficheVide = QImage(QStringLiteral(":/images/impression_affiche_vide.png"));
    return r;
}

void WImprimer::PBFormatImpression_Action() {
    // The setup is made on a new printer that replaces imprimante_ only once accepted. Cancel
    // therefore keeps the earlier printer, or leaves none, which PBImprimer_Action tests for.
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (dialogues_->FormatImpression(*p, this))
        imprimante_ = std::move(p);
}

// Runs in a fixed order: check the date, get a printer, gather the rows, measure the pages, then
// open the job and print. The window closes when the print succeeded or when the run is not ready;
// every other outcome returns with the window open for another try.
void WImprimer::PBImprimer_Action() {
    // Checked before any dialog opens, so that a wrong date does not cost the user the printer's
    // questions first. The date is read in the profile's own format.
    if (rbSelectionDepuisLe_->isChecked()) {
        const QString format =
            contexte_.reglages
                ? contexte_.reglages->ValeurProfil(QStringLiteral("preferences_generales/format_dates"))
                      .toString()
                : QString();
        if (!Commun::ControleDate(efDepuisLe_->text(), format)) {
            dialogues_->Alerte(lsCommuns::kDateIncorrecte(), this);
            return;
        }
    }
    // The page setup is asked only when none was accepted before. If it is cancelled imprimante_
    // is still null, which the test below reports.
    if (!imprimante_)
        PBFormatImpression_Action();
    RapportErreurs* erreurs = contexte_.erreurs;
    if (!imprimante_) {
        if (erreurs)
            erreurs->Erreur(0, lsCommuns::kErreur(), lsImpression::kErreurFormatImpression());
        return;
    }
    if (!dialogues_->Imprimante(*imprimante_, this))
        return;
    // Every copy is printed here, each on sheets of its own: the printer makes one of each sheet.
    const int copies = imprimante_->copyCount();
    // The printer outlives this call, so each later return that leaves the window open puts
    // `copies` back; otherwise the next print dialog would start from one copy.
    imprimante_->setCopyCount(1);
    PlageImpression plage;
    // Pages 3 to 5 give premiere 3 and derniere 5. An end before the start, such as 3 to 0, leaves
    // derniere at its default, and a start of 0 leaves the whole range at its defaults.
    if (imprimante_->printRange() == QPrinter::PageRange && imprimante_->fromPage() > 0) {
        plage.premiere = imprimante_->fromPage();
        if (imprimante_->toPage() >= plage.premiere)
            plage.derniere = imprimante_->toPage();
    }
    // Stands in when the context has no error report, so the code below always has one to call. It
    // is declared before `tirage`, which receives it, and so outlives it.
    RapportErreursFonctions muet({}, {});
    RapportErreurs& rapport = erreurs ? *erreurs : muet;
    // The rows are gathered, and a range's pages counted, before the printer's job begins: a job once begun
    // cannot always be cancelled (a CUPS printer prints what it was given).
    Impression::Tirage tirage(contexte_.Connexion(), Options(), Reglages(), rapport);
    if (!tirage.Pret()) {
        accept();
        return;
    }
    // No page in the range: no job, the window stays for another range, with the copies asked.
    const auto aucunePage = [&] {
        imprimante_->setCopyCount(copies);
        dialogues_->Alerte(lsImpression::kAucunePageDansLaPlage(), this);
    };
    {
        // Measuring has a scope of its own: this surface over the printer is gone before the real
        // one is made on the same printer.
        SurfaceMesure mesure(*imprimante_);
        // A page that holds no row would print a sheet a film: no job, the window stays for another setup.
        if (tirage.PageSansPlace(mesure)) {
            imprimante_->setCopyCount(copies);
            dialogues_->Alerte(lsImpression::kPageTropPetite(), this);
            return;
        }
        if (tirage.PlageVide(mesure, plage)) {
            aucunePage();
            return;
        }
    }
    {
        QString cause;
        std::unique_ptr<SurfacePeintre> surface = SurfaceImpression(*imprimante_, &cause);
        if (!surface) {
            imprimante_->setCopyCount(copies);
            rapport.Erreur(0, lsCommuns::kErreurEcritureFichier(), ImpressionImpossible(*imprimante_, cause));
            return;
        }
        // Null for a short print; `suivi` then stays empty and the run goes on without a progress
        // window. The callback holds the bare pointer, which is valid as long as this block, where
        // the run takes place.
        const std::unique_ptr<QProgressDialog> progression = Progression(tirage, copies);
        Impression::SuiviImpression suivi;
        if (progression) {
            // A catalogue or a contact sheet reads and draws a poster a row: the window follows each; a list,
            // every 50 rows.
            const qsizetype pas = Options().Catalogue() || Options().Planche() ? 1 : 50;
            suivi = [p = progression.get(), pas](qsizetype faites, qsizetype total) {
                if (faites % pas == 0) {
                    // The print runs on this thread: the figure is drawn at once, and Cancel looked at.
                    if (const int v = int(faites * 100 / std::max<qsizetype>(total, 1)); v != p->value()) {
                        p->setValue(v);
                        p->repaint();
                    }
                    // Lets a click on Cancel arrive, which wasCanceled() then reports. The
                    // progress window is modal to this one, so Print cannot be pressed a second
                    // time while events are handled here.
                    QCoreApplication::processEvents();
                }
                return p->wasCanceled();
            };
        }
        // From here the surface gets exactly one ending: Terminer after a complete print,
        // Abandonner after a stop, a failure or an empty run.
        const Impression::Issue issue = tirage.Imprimer(*surface, plage, copies, rapport, suivi);
        if (progression)
            progression->hide();
        // Stopped by the user: nothing is written and the window stays, for another try.
        if (issue == Impression::Issue::Arretee) {
            if (!surface->Abandonner())
                rapport.Erreur(0, lsCommuns::kErreur(), ImpressionEnPartie(*imprimante_));
            imprimante_->setCopyCount(copies);
            return;
        }
        // A print that failed (reported) writes nothing, and never in the place of an existing file; a job
        // the printer could not cancel is said to be perhaps partly printed.
        if (issue != Impression::Issue::Imprimee && !surface->Abandonner())
            rapport.Erreur(0, lsCommuns::kErreur(), ImpressionEnPartie(*imprimante_));
        // Same answer as the check made by measuring: the message, the copies put back and the
        // window left open. The surface has already been abandoned above.
        if (issue == Impression::Issue::Vide) {
            aucunePage();
            return;
        }
        // A print that did not reach its file or printer leaves the window as it was, for another try
        // (another file, once room is made).
        bool echec = issue != Impression::Issue::Imprimee;
        // Drawing every page is not yet success: the output counts only once Terminer has closed
        // it, and a failure there is handled like a failed print. The cause is read from the
        // surface, so the report is made before the block ends.
        if (!echec && !surface->Terminer()) {
            rapport.Erreur(0, lsCommuns::kErreurEcritureFichier(),
                           ImpressionImpossible(*imprimante_, surface->Cause()));
            echec = true;
        }
        if (echec) {
            imprimante_->setCopyCount(copies);
            return;
        }
    }
    // Reached only after a complete print, with the surface and the progress window already
    // destroyed.
    accept();
}

std::unique_ptr<QProgressDialog> WImprimer::Progression(const Impression::Tirage& tirage, int copies) {
    // Copies count as rows drawn: 120 rows in 3 copies make 360, and that figure is compared with
    // the threshold. Layouts with posters have a threshold of their own.
    const qsizetype lignes = tirage.Contenu().table.NombreLignes() * copies;
    const bool affiches = Options().Catalogue() || Options().Planche();
    if (lignes < (affiches ? kLignesSuiviesAffiches : kLignesSuiviesListe))
        return nullptr;
    auto p = std::make_unique<QProgressDialog>(lsImpression::kImpressionEnCours(), QString(), 0, 100, this);
    p->setObjectName(QStringLiteral("WProgressionImpression"));
    // Made without a parent because setCancelButton takes ownership of it. The dialog is built
    // with no cancel text, so this named button is its only one.
    auto* arreter = new QPushButton(lsCommuns::kAnnuler());
    arreter->setObjectName(QStringLiteral("PBArreterImpression"));
    p->setCancelButton(arreter);
    // The title says what runs (a screen reader says it as the window comes), whole: the window is made
    // wide enough for it.
    p->setWindowTitle(lsImpression::kImpressionEnCours());
    p->setMinimumWidth(3 * p->fontMetrics().horizontalAdvance(p->windowTitle()));
    p->setWindowModality(Qt::WindowModal);
    // Without these two lines the dialog would reset and hide itself on reaching 100, which can
    // happen before Imprimer has returned. PBImprimer_Action hides it instead.
    p->setAutoClose(false);
    p->setAutoReset(false);
    p->setMinimumDuration(0);
    // Escape stops the print as Cancel does.
    connect(p.get(), &QDialog::rejected, p.get(), &QProgressDialog::cancel);
    p->setValue(0);
    // On the screen and drawn before the print begins, which leaves the event loop no time (a window not on
    // the screen itself shows none: no wait then).
    p->show();
    // Waits 5 seconds at most: if the window never appears, the print starts all the same. User
    // input is held back meanwhile, not lost; a click made now is delivered by the first
    // processEvents of the print.
    const QDeadlineTimer fin(5000);
    const auto exposee = [](const QWidget& w) { return w.windowHandle() && w.windowHandle()->isExposed(); };
    while (exposee(*this) && !exposee(*p) && !fin.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    arreter->setFocus(Qt::ActiveWindowFocusReason);
    p->repaint();
    return p;
}

// accept() and reject() both pass through here, so a print, Cancel and Escape all bring the main
// window back.
void WImprimer::done(int r) {
    QDialog::done(r);
    // The main window shows again, whatever closed the dialog.
    if (hote_ && hote_->FenetreHote())
        hote_->FenetreHote()->show();
}

RegistreFenetres::Ouvreur WImprimer::Ouvreur(Entree entree, std::function<ServicesImpression()> services) {
    // The services are made anew for each opening. An empty factory gives default ones, with which
    // the window falls back on the system's dialogs.
    return [entree, services = std::move(services)](HotePrincipal& hote, DemandeFenetre& demande) {
        auto* w = new WImprimer(&hote, demande.Contexte(), services ? services() : ServicesImpression(),
                                hote.FenetreHote());
        w->setAttribute(Qt::WA_DeleteOnClose);
        switch (entree) {
        case Entree::Dialogue:
            // open() returns at once and the dialog lives on until it is closed, when
            // WA_DeleteOnClose frees it.
            w->open();
            return;
        case Entree::Selection:
            w->ImprimerSelection();
            break;
        case Entree::PretsEnCours:
            w->ImprimerPretsEnCours();
            break;
        }
        // The two direct entries block here until the dialog closes. With WA_DeleteOnClose, exec()
        // deletes the dialog before returning, so `w` must not be used after this line.
        w->exec();
    };
}

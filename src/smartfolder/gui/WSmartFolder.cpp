/*
 * Runs the modal editor of a saved search, from filling its rows to handing back a result code.
 * All five rows exist from the start; using fewer means hiding the last ones and shortening the
 * window to match. The rows in use stay contiguous from the first, because the add and remove
 * buttons act on the last shown row alone, and both the row count and the error reporting depend
 * on that. OK builds a new search from the rows, checks it, stores it if asked, and then copies it
 * into the caller's object. OuvrirAvec ties this to a window request and writes the outcome back
 * into it.
 */
#include "smartfolder/gui/WSmartFolder.h"

#include "app/VersionApp.h"
#include "controls/gui/Accessibilite.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/NomsControles.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "db/lsmrtDB.h"
#include "hote/ContexteFenetre.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "prefs/ReglagesProfil.h"
#include "smartfolder/CritereLigne.h"
#include "smartfolder/DemandeRechercheAvancee.h"
#include "smartfolder/EnregistrementRecherche.h"
#include "smartfolder/FichierRecherche.h"
#include "smartfolder/gui/ContainerSmartFolder.h"
#include "smartfolder/lsSmartSearch.h"

#include "controls/gui/mrtTextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// The size with all five rows shown. With n rows the height is 419 - (5 - n) * 48, so 227 for one
// row and 323 for three.
constexpr int kLargeur = 720;
constexpr int kHauteurForm = 419;
constexpr int kHautLigne[] = {131, 177, 223, 269, 315};
// A row's height in the design, by which the window grows or shrinks for each row shown or hidden.
constexpr int kHauteurLigne = 48;

} // namespace

// The controls must exist before Event_Open, which hides rows and moves the separator. With a
// parent, the editor blocks that window alone; without one, the whole application.
WSmartFolder::WSmartFolder(ServicesSmartFolder services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      services_(std::move(services)) {
    setWindowTitle(lsCommuns::kRechercheAvancee());
    formulaire_.Dimensionner({kLargeur, kHauteurForm});
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    CreateControls();
    Event_Open();
}

void WSmartFolder::CreateControls() {
    FormulaireFixe& f = formulaire_;
    for (int i = 0; i < kLignes; ++i) {
        lignes_[i] = f.Ajouter(new ContainerSmartFolder(this), {0, kHautLigne[i], 640, kHauteurLigne});
        // Each row's controls are heard within their criterion.
        Accessibilite::DonnerRole(lignes_[i], QAccessible::Grouping);
        lignes_[i]->setAccessibleName(NomsControles::kCritere().arg(i + 1));
    }
    pbOK_ = f.Bouton(this, QStringLiteral("PBOK"), lsCommuns::kOK(), {620, 379, 80, 20});
    pbOK_->setDefault(true);
    pbAnnuler_ = f.Bouton(this, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {528, 379, 80, 20});
    cbInclureFilmsSortis_ =
        f.CaseACocher(this, {}, lsCommuns::kInclureFilmsSortis(), true, {20, 379, 317, 20});
    mrtTopTitle1_ = f.Ajouter(new mrtTopTitle(this), {}, {0, 0, kLargeur, 45});
    mrtTopTitle1_->setTextColor(Qt::white);
    mrtTopTitle1_->setCaption(lsCommuns::kRechercheAvancee());
    mrtTopTitle1_->setFocusPolicy(Qt::NoFocus);
    cbMemoriser_ = f.CaseACocher(this, {}, lsCommuns::kEnregistrer(), true, {445, 49, 195, 20});
    efNomRecherche_ = f.Ajouter(new QLineEdit(lsMenus::kMenuRecherche(), this),
                                QStringLiteral("EFNomRecherche"), {254, 49, 185, 22});
    NommerChamp(f.Etiquette(this, {}, lsSmartSearch::kNomDeLaRecherche(), {20, 50, 222, 20}, Qt::AlignRight),
                efNomRecherche_);
    f.Separateur(this, {}, {0, 127, 700, 4});
    sep511_ = f.Separateur(this, {}, {0, 363, 700, 4});
    rbAND_ =
        f.BoutonRadio(this, QStringLiteral("RBAND"), lsmrtDB::kTousLesCriteresSuivants(), {172, 95, 220, 20});
    rbAND_->setChecked(true);
    f.Etiquette(this, {}, lsMenus::kMenuRecherche(), {20, 95, 140, 20}, Qt::AlignRight);
    rbOR_ =
        f.BoutonRadio(this, QStringLiteral("RBOR"), lsmrtDB::kUnDesCriteresSuivants(), {422, 95, 220, 20});
    f.Separateur(this, {}, {0, 79, 700, 4});
    for (int i = 0; i < kLignes; ++i) {
        // The row takes the first 640 points of the width, so the two buttons stand just to its
        // right, and the offset of 14 lines them up with the row's own controls.
        pbRemove_[i] = f.Bouton(this, {}, QStringLiteral("-"), {670, kHautLigne[i] + 14, 30, 20});
        pbAdd_[i] = f.Bouton(this, {}, QStringLiteral("+"), {640, kHautLigne[i] + 14, 30, 20});
        pbRemove_[i]->setAccessibleName(NomsControles::kRetirerCritere().arg(i + 1));
        pbAdd_[i]->setAccessibleName(NomsControles::kAjouterCritere().arg(i + 1));
    }
    // The first row cannot be removed and nothing can follow the fifth, so these two buttons stay
    // hidden and are left out of the connections below.
    pbRemove_[0]->hide();
    pbAdd_[kLignes - 1]->hide();
    // Captions longer than their places (larger fonts, translations) take the room up to the next control.
    // The foot follows the window's bottom edge as rows come and go; the separator above it moves with them.
    f.DeclarerPied({cbInclureFilmsSortis_, pbAnnuler_, pbOK_});
    f.AjusterLegendes();
    // The declared foot follows the bottom edge by itself; only what must be moved by hand in
    // ChangerHauteur belongs in this list.
    enBas_ = {sep511_};

    connect(pbOK_, &QPushButton::clicked, this, &WSmartFolder::PBOK_Action);
    connect(pbAnnuler_, &QPushButton::clicked, this, &WSmartFolder::PBAnnuler_Action);
    connect(efNomRecherche_, &QLineEdit::textChanged, this, &WSmartFolder::EFNomRecherche_TextChange);
    // Ajouter receives the number of the row clicked, counted from 1, which is also the index of
    // the row to show. Retirer receives the number of the row to take away.
    for (int i = 0; i < kLignes - 1; ++i)
        connect(pbAdd_[i], &QPushButton::clicked, this, [this, i] { Ajouter(i + 1); });
    for (int i = 1; i < kLignes; ++i)
        connect(pbRemove_[i], &QPushButton::clicked, this, [this, i] { Retirer(i + 1); });
}

// Rows are numbered from 1 here and in the two accessors below. A number outside 1 to 5 makes `at`
// throw: 0, for example, becomes a huge index once cast.
ContainerSmartFolder* WSmartFolder::CCSelection(int ligne) const {
    return lignes_.at(static_cast<std::size_t>(ligne - 1));
}
QPushButton* WSmartFolder::PBAdd(int ligne) const {
    return pbAdd_.at(static_cast<std::size_t>(ligne - 1));
}
QPushButton* WSmartFolder::PBRemove(int ligne) const {
    return pbRemove_.at(static_cast<std::size_t>(ligne - 1));
}

// Stops at the first hidden row: with indexes 1 and 2 shown and 3 hidden it gives 3. It asks
// isHidden because isVisible would be false for every row until the window itself is shown, and
// Remplir can be used without showing it.
int WSmartFolder::LignesUtilisees() const {
    int n = 1;
    while (n < kLignes && !lignes_[n]->isHidden())
        ++n;
    return n;
}

// Works on the design size, not on the widget's pixels, so the change does not depend on the
// display scale. It shows or hides no row itself: callers pair it with one row height per row.
void WSmartFolder::ChangerHauteur(int delta) {
    formulaire_.Dimensionner({kLargeur, formulaire_.TailleDessin().height() + delta});
    for (QWidget* w : enBas_)
        formulaire_.Deplacer(w, formulaire_.Place(w).translated(0, delta));
}

// Brings the full layout down to one row: four row heights off, so the height goes from 419 to 227
// and the separator's top from 363 to 171.
void WSmartFolder::Event_Open() {
    pbAdd_[0]->setEnabled(true);
    for (int i = 1; i < kLignes; ++i) {
        lignes_[i]->hide();
        pbAdd_[i]->hide();
        pbRemove_[i]->hide();
    }
    ChangerHauteur(-4 * kHauteurLigne);
    efNomRecherche_->setFocus();
}

// Keeps a pointer to the caller's search, which must stay alive until the editor closes, since
// PBOK_Action reads it and writes to it. The height is counted from the single-row window that
// Event_Open leaves, so this is meant to run once on a new editor.
void WSmartFolder::Remplir(mrtDBSearch& recherche) {
    maRecherche_ = &recherche;
    // Stays empty for a search without a name, which the saving code takes as a new one.
    ancienNomRecherche_.clear();
    if (!recherche.name.isEmpty()) {
        efNomRecherche_->setText(recherche.name);
        ancienNomRecherche_ = recherche.name;
    }
    const qint64 n = recherche.numberOfItem;
    // Any other count keeps the single row. For n = 3 the window grows by 96, the rows at indexes
    // 1 and 2 appear, and the buttons at indexes 0 and 1 are disabled.
    if (n >= 2 && n <= kLignes) {
        ChangerHauteur(static_cast<int>(n - 1) * kHauteurLigne);
        for (int i = 1; i < n; ++i) {
            lignes_[i]->show();
            pbRemove_[i]->show();
            if (i < kLignes - 1)
                pbAdd_[i]->show();
        }
        // Only the last row's buttons act.
        for (int i = 0; i < n - 1; ++i) {
            pbAdd_[i]->setEnabled(false);
            pbRemove_[i]->setEnabled(false);
        }
        pbAdd_[kLignes - 1]->setEnabled(false);
    }
    // Fills the hidden rows as well, each with its own criterion index.
    for (int i = 0; i < kLignes; ++i)
        InitialiseContainer(*lignes_[i], i);
    cbInclureFilmsSortis_->setChecked(recherche.includeOut);
    efNomRecherche_->selectAll();
    // AND needs no branch here: CreateControls has already checked it.
    if (recherche.logicalOperator.compare(QStringLiteral("OR"), Qt::CaseInsensitive) == 0)
        rbOR_->setChecked(true);
    efNomRecherche_->setFocus();
}

// exec returns once a button has closed the dialog. Escape closes it too without passing through
// PBAnnuler_Action, and the code then keeps its initial 0.
int WSmartFolder::Recherche(mrtDBSearch& recherche) {
    Remplir(recherche);
    exec();
    return codeRetour_;
}

// Also runs when Remplir sets the name. Blanks count as text here, so a name made of spaces leaves
// OK enabled and is left to the checks made on saving.
void WSmartFolder::EFNomRecherche_TextChange() {
    pbOK_->setEnabled(!efNomRecherche_->text().isEmpty());
}

// Without a profile the format is empty, and the conversions and the date check receive it that
// way.
QString WSmartFolder::FormatDate() const {
    return services_.reglages
               ? services_.reglages->ValeurProfil(QStringLiteral("preferences_generales/format_dates"))
                     .toString()
               : QString();
}

// AddCriteria takes the next slot, so rows must be added from top to bottom for the criteria to
// keep the order shown.
void WSmartFolder::AjouterCritere(const ContainerSmartFolder& ligne, mrtDBSearch& recherche) const {
    const Critere c = CritereDeLigne(ligne.Lire(), FormatDate());
    recherche.AddCriteria(c.type, c.colonne, c.operateur, c.valeur1, c.valeur2);
}

// Does nothing until Remplir has set the search.
void WSmartFolder::InitialiseContainer(ContainerSmartFolder& ligne, int index) {
    if (maRecherche_)
        ligne.Afficher(AffichageDeCritere(*maRecherche_, index, FormatDate()));
}

// Builds, checks, stores, then hands back, in that order. Each refusal returns before the caller's
// object is touched and leaves the editor open with what was typed.
void WSmartFolder::PBOK_Action() {
    if (!maRecherche_)
        return;
    // Built aside: the caller's search changes only when the editor closes with it.
    mrtDBSearch construite = *maRecherche_;
    construite.Clear();
    // AddCriteria keeps a slot's old value for an empty one; a row's empty value stays empty.
    for (auto* valeurs : {&construite.firstValue, &construite.secondValue})
        valeurs->fill(QString());
    // Grows in step with the criteria: entry 0 is the first row, entry 1 the second. As the shown
    // rows are contiguous, an index in a refusal is also an index in lignes_.
    std::vector<EtatLigne> etats;
    AjouterCritere(*lignes_[0], construite);
    etats.push_back(lignes_[0]->Lire());
    for (int i = 1; i < kLignes; ++i) {
        if (!lignes_[i]->isHidden()) {
            AjouterCritere(*lignes_[i], construite);
            etats.push_back(lignes_[i]->Lire());
        }
    }
    construite.SetIncludeOut(cbInclureFilmsSortis_->isChecked());
    construite.SetName(efNomRecherche_->text());
    if (rbOR_->isChecked())
        construite.SetLogicalOperator(QStringLiteral("OR"));

    // A date that does not read in the profile's format would be searched as no date, and no run could
    // tell it: it is refused, saved or not, with its row.
    RefusCriteres refus = VerifierDates(etats, FormatDate());
    // A criterion that no search can run (a number left empty or mistyped) is not saved: it is told
    // now, with its row, rather than at every run of the saved search. Unsaved, the run tells it.
    if (refus.texte.isEmpty() && cbMemoriser_->isChecked())
        refus = VerifierCriteres(construite);
    if (!refus.texte.isEmpty()) {
        Alerter(refus.texte);
        // A refusal may name no row; the alert is then shown and the focus stays where it was.
        if (refus.critere >= 0 && refus.critere < kLignes)
            lignes_[static_cast<std::size_t>(refus.critere)]->FocusValeur();
        return;
    }
    // Storing comes before the copy into the caller's object, so a failed write or a declined
    // replacement changes nothing there.
    if (cbMemoriser_->isChecked()) {
        if (!EnregistrerRecherche(construite))
            return;
        codeRetour_ = 2;
    } else {
        codeRetour_ = 1;
    }
    *maRecherche_ = construite;
    // The caller's search is complete by now, since accept ends the exec that Recherche is waiting
    // in.
    accept();
}

void WSmartFolder::Alerter(const QString& message) {
    if (services_.alerte)
        services_.alerte(message);
    else
        Commun::AlertBox(message, this);
}

void WSmartFolder::PBAnnuler_Action() {
    codeRetour_ = 0;
    QDialog::reject();
}

// Gathers what the saving function needs from the window and the services. Without a profile the
// folder is passed empty.
bool WSmartFolder::EnregistrerRecherche(const mrtDBSearch& recherche) {
    DemandeEnregistrement d;
    d.nom = efNomRecherche_->text();
    d.ancienNom = ancienNomRecherche_;
    d.fichierOrigine = services_.fichierOrigine;
    d.nomsListe = services_.nomsListe;
    d.ligneChoisie = services_.ligneChoisie;
    d.dossier = services_.reglages ? services_.reglages->DossierRecherches() : QString();
    d.version = services_.version;
    ReponsesEnregistrement r;
    r.alerte = [this](const QString& m) { Alerter(m); };
    r.confirmerRemplacement = services_.confirmerRemplacement;
    // The built-in question serves when the services bring none. Return replaces, as that button
    // is the default; closing the box with Escape counts as Cancel and gives false.
    if (!r.confirmerRemplacement) {
        r.confirmerRemplacement = [this](const QString& message) {
            QMessageBox boite(QMessageBox::Warning, windowTitle(), message, QMessageBox::NoButton, this);
            QPushButton* remplacer = boite.addButton(lsCommuns::kRemplacer(), QMessageBox::AcceptRole);
            boite.addButton(lsCommuns::kAnnuler(), QMessageBox::RejectRole);
            boite.setDefaultButton(remplacer);
            boite.setWindowModality(Qt::WindowModal);
            boite.exec();
            return boite.clickedButton() == remplacer;
        };
    }
    // The leading :: is needed: inside the class the plain name finds this method, which hides the
    // free function.
    if (!::EnregistrerRecherche(recherche, d, r))
        return false;
    // Set after a successful write only, so a refused save leaves the previous value.
    fichierEcrit_ = FichierRecherche::NomFichier(d.nom);
    return true;
}

// From one row, Ajouter(1) shows index 1, takes the height from 227 to 275 and passes the working
// buttons from row 1 to row 2. At index 4 the add button stays hidden and disabled, as there is no
// sixth row.
void WSmartFolder::Ajouter(int ligne) {
    const int i = ligne; // index of the new row
    ChangerHauteur(kHauteurLigne);
    lignes_[i]->show();
    lignes_[i]->Recommencer();
    // Disabling the previous row's buttons is what keeps rows from being added or removed in the
    // middle.
    pbAdd_[i - 1]->setEnabled(false);
    pbRemove_[i - 1]->setEnabled(false);
    pbRemove_[i]->setEnabled(true);
    pbAdd_[i]->setEnabled(i < kLignes - 1);
    if (i < kLignes - 1)
        pbAdd_[i]->show();
    pbRemove_[i]->show();
    lignes_[i]->EFFullText()->setFocus();
}

// Takes away the last shown row and gives the buttons back to the one before it. `ligne` must be
// at least 2, as index i - 1 is used throughout; the first row's button is not connected.
void WSmartFolder::Retirer(int ligne) {
    const int i = ligne - 1; // index of the row removed
    pbAdd_[i]->hide();
    pbRemove_[i]->hide();
    pbAdd_[i - 1]->setEnabled(true);
    // Removing row 2 leaves row 1 alone, with i - 1 = 0, and its remove button stays disabled.
    pbRemove_[i - 1]->setEnabled(i - 1 >= 1);
    pbAdd_[i]->setEnabled(false);
    pbRemove_[i]->setEnabled(false);
    lignes_[i]->hide();
    ChangerHauteur(-kHauteurLigne);
    lignes_[i - 1]->FocusValeur();
    // Recommencer does not empty the value fields, so without this a row added again would come
    // back with its old values.
    lignes_[i]->ViderValeurs();
}

// Supplies the profile and the program's version; alerts and the replacement question are left
// unset, which selects the built-in dialogs.
void WSmartFolder::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    ServicesSmartFolder s;
    s.reglages = demande.Contexte().reglages;
    s.version = VersionApp::Courante().TexteFichier();
    OuvrirAvec(hote, demande, std::move(s));
}

// The editor can live on the stack because Recherche blocks until it closes. A request without a
// search returns at once, its result untouched.
void WSmartFolder::OuvrirAvec(HotePrincipal& hote, DemandeFenetre& demande, ServicesSmartFolder services) {
    DemandeRechercheAvancee& d = demande.Requete<DemandeRechercheAvancee>();
    if (!d.recherche)
        return;
    services.nomsListe = d.nomsRecherches;
    services.ligneChoisie = d.ligneRecherche;
    services.fichierOrigine = d.fichierRecherche;
    WSmartFolder editeur(std::move(services), hote.FenetreHote());
    d.resultat = editeur.Recherche(*d.recherche);
    // For 0 and 1 the request keeps the file name it came with; a stored search may have gone to
    // another file.
    if (d.resultat == 2)
        d.fichierRecherche = editeur.fichierEcrit();
}

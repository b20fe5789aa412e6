/*
 * Shows a modal window of two stacked pages: the current loans, which can be ticked and returned,
 * and the loan history, read by a background job. The constructor builds both pages and fills the
 * first one; from then on tick changes lead to AfficherEtat, which decides which controls are
 * usable. Validating passes the ticked films to RetourPrets::Rendre, brings the host's list,
 * counters and detail page up to date, then closes. The history page starts a job and follows it
 * with a timer that re-arms itself until the job ends and its rows go into the model. Printing
 * only sets a flag, which Ouvrir acts on once the window has closed.
 */
#include "emprunts/gui/WEmprunts.h"

#include "controls/gui/AjustementTexte.h"
#include "controls/gui/ClavierListes.h"
#include "controls/gui/ColonnesAuProrata.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/SeparateurLignes.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/gui/RapportProgramme.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "db/lsDB.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "emprunts/HistoriquePrets.h"
#include "emprunts/ListePrets.h"
#include "emprunts/ModeleHistorique.h"
#include "emprunts/ModelePrets.h"
#include "emprunts/RetourPrets.h"
#include "emprunts/lsEmprunts.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "prefs/ReglagesPreferences.h"

#include <QFrame>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

constexpr int kLargeur = 820;
constexpr int kHauteur = 430;
constexpr int kHautPages = 45;

// The sides each control keeps at their distance to its page's (the window's) as the window is resized.
constexpr Verrous LTR{true, true, true, false};
// The flags stand for left, top, right and bottom. Holding two opposite sides stretches a control:
// LTRB makes a list grow both ways, while LRB widens a line and moves it down with the bottom
// edge. RB moves a button without resizing it.
constexpr Verrous LTRB{true, true, true, true};
constexpr Verrous LRB{true, false, true, true};
constexpr Verrous LB{true, false, false, true};
constexpr Verrous RB{false, false, true, true};

// Gives both pages' tables the same behaviour: whole-row, single selection and no text editing.
// The callers add what differs, namely column widths, sorting and tick keys.
QTableView* liste(QWidget* parent, QAbstractItemModel* modele) {
    auto* v = new QTableView(parent);
    // Must precede any use of selectionModel(): setModel gives the view a new selection model, and
    // creerPageEmprunts connects to that one.
    v->setModel(modele);
    // The view does not take ownership of a delegate, so the delegate is made its child to be
    // freed with it.
    v->setItemDelegate(new SeparateurLignes(v));
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control; the arrows move inside it.
    v->setTabKeyNavigation(false);
    v->setShowGrid(false);
    v->setWordWrap(false);
    // Without a horizontal bar, columns wider than the list could not be reached by scrolling;
    // each page therefore stretches one column over the space left by the others.
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setHighlightSections(false);
    v->horizontalHeader()->setSectionsMovable(false);
    return v;
}

// Callers pass the horizontal side only; vertical centring is added here. The text is set at 85 %
// of the form's design point size.
QLabel* etatGris(QWidget* parent, Qt::Alignment alignement) {
    auto* l = new QLabel(parent);
    DonnerPoliceAEchelle(l, EchelleFormulaires::kPointsConception * 0.85);
    CouleursLisibles::Texte(l, QColor(139, 139, 139));
    l->setAlignment(alignement | Qt::AlignVCenter);
    return l;
}

QFrame* separateur(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// Read once, into format_, so the dates shown, typed and checked in one window share a single
// format.
QString formatDates(const ReglagesProfil& reglages) {
    return reglages.ValeurProfil(QStringLiteral("preferences_generales/format_dates")).toString();
}

// Read again at each use, by the loans list and by each start of the history job, so neither
// depends on a stored copy.
bool avecSortis(const ReglagesProfil& reglages) {
    return reglages.ValeurProfil(QStringLiteral("preferences_generales/afficher_sorties")).toBool();
}

} // namespace

// A null context is accepted: the error report and the settings then come from the program-wide
// ones. format_ is read through reglages_, so it must stay declared after it in the class, members
// being initialised in declaration order.
WEmprunts::WEmprunts(HotePrincipal* hote, QWidget* parent, const ContexteFenetre* contexte)
    : QDialog(parent,
              Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint),
      hote_(hote), erreurs_(RapportOuProgramme(contexte ? contexte->erreurs : nullptr)),
      reglages_(ReglagesOuProgramme(contexte ? contexte->reglages : nullptr)),
      format_(formatDates(reglages_)) {
    setObjectName(QStringLiteral("WEmprunts"));
    setWindowTitle(lsMenus::kMenuEmprunts());
    // Window modality blocks a parent window; with no parent there is none to block, so the whole
    // application is blocked instead.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // Resizable, no smaller than its design: the lists grow with the window, the controls under them keep
    // their distance to the bottom edge, those on the right to the right edge.
    forme_.Dimensionner({kLargeur, kHauteur}, true);
    // The controls come first: fitting the captions needs them in place, and filling the list
    // writes to the model, labels and buttons they create.
    CreateControls();
    forme_.AjusterLegendes();
    RemplirListeEmprunts();
}

// Covers closings that do not pass through reject(), such as accept(). It runs while the timer and
// the other child objects still exist: members are destroyed after this body, and Qt's children
// after them.
WEmprunts::~WEmprunts() {
    arreterHistorique();
}

// exec() returns only when the window has closed, so the print window never opens on top of this
// one.
void WEmprunts::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    WEmprunts fenetre(&hote, hote.FenetreHote(), &demande.Contexte());
    fenetre.exec();
    fenetre.DemanderImpression(hote, demande);
}

void WEmprunts::DemanderImpression(HotePrincipal& hote, const DemandeFenetre& demande) const {
    if (!impressionDemandee_)
        return;
    // The print reads the column widths the list shows.
    if (demande.Contexte().liste.enregistrerReglages)
        demande.Contexte().liste.enregistrerReglages();
    // Only the context is handed on, so the print window works with the same settings and error
    // report; the rest of the request keeps its defaults.
    DemandeFenetre impression;
    impression.contexte = demande.contexte;
    hote.OuvrirFenetre(Fenetres::kImprimerPrets, impression);
}

void WEmprunts::CreateControls() {
    topTitle_ = new mrtTopTitle(this);
    topTitle_->setCaption(lsMenus::kMenuEmprunts());
    topTitle_->setTextColor(Qt::white);
    topTitle_->setFocusPolicy(Qt::NoFocus);
    forme_.Ajouter(topTitle_, QStringLiteral("mrtTopTitle1"), {0, 0, kLargeur, kHautPages}, LTR);

    pages_ = new QStackedWidget(this);
    forme_.Ajouter(pages_, QStringLiteral("PagePanel1"), {0, kHautPages, kLargeur, kHauteur - kHautPages},
                   LTRB);
    // The order of these two calls fixes the page numbers, 0 for the loans and 1 for the history,
    // that PBHistorique_Action and PBRetour_Action switch to.
    pages_->addWidget(creerPageEmprunts());
    pages_->addWidget(creerPageHistorique());
    pages_->setCurrentIndex(0);

    timerHistorique_ = new QTimer(this);
    // Single shot, so that ticks cannot pile up: TimerHistorique_Action starts the next one
    // itself, and an error report it opens at the end is not interrupted by another tick.
    timerHistorique_->setSingleShot(true);
    timerHistorique_->setInterval(10);
    connect(timerHistorique_, &QTimer::timeout, this, &WEmprunts::TimerHistorique_Action);
}

QWidget* WEmprunts::creerPageEmprunts() {
    auto* page = new QWidget(pages_);
    prets_ = new ModelePrets(this);
    lbEmprunts_ = liste(page, prets_);
    lbEmprunts_->setAccessibleName(lsMenus::kMenuEmprunts());
    forme_.Ajouter(lbEmprunts_, QStringLiteral("LBemprunts"), {21, 61, 779, 284}, LTRB);
    QHeaderView* entete = lbEmprunts_->horizontalHeader();
    // The call for all columns goes first, as it would overwrite the exception made for the date.
    // At the design width of 779, title and borrower take about 312 and 195; with the fixed 60 and
    // 100, roughly 112 remain for the date, before any frame or scroll bar.
    entete->setSectionResizeMode(QHeaderView::Fixed);
    entete->setSectionResizeMode(ModelePrets::Date, QHeaderView::Stretch);
    lbEmprunts_->setColumnHidden(ModelePrets::ID, true);
    // Title 40 % and borrower 25 % of the list's width; the lent date stretches over the rest.
    ColonnesAuFacteur(lbEmprunts_, {{ModelePrets::Retour, 60}, {ModelePrets::Reference, 100}},
                      {{ModelePrets::Titre, 40}, {ModelePrets::Emprunteur, 25}}, 20);
    // Set before sorting is enabled, because setSortingEnabled sorts at once by the column the
    // indicator is on.
    entete->setSortIndicator(ModelePrets::Date, Qt::AscendingOrder);
    lbEmprunts_->setSortingEnabled(true);
    ClavierListeACocher(lbEmprunts_, ModelePrets::Retour, ModelePrets::Retour + 1, -1, ModelePrets::Titre);

    stEtat_ = etatGris(page, Qt::AlignLeft);
    // Stands until the first AfficherEtat, which RemplirListeEmprunts does not reach when there is
    // no database or the read fails.
    stEtat_->setText(QStringLiteral("0 films emprunté(s) - 0 films sélectionné(s)"));
    forme_.Ajouter(stEtat_, QStringLiteral("STEtat"), {21, 353, 288, 20}, LRB);
    stJoursEmprunts_ = etatGris(page, Qt::AlignRight);
    forme_.Ajouter(stJoursEmprunts_, QStringLiteral("STJoursEmprunts"), {368, 353, 195, 20}, RB);
    pbDecocher_ = new QPushButton(lsCommuns::kToutDecocher(), page);
    forme_.Ajouter(pbDecocher_, QStringLiteral("PBDecocher"), {575, 351, 110, 22}, RB);
    pbCocher_ = new QPushButton(lsCommuns::kToutCocher(), page);
    forme_.Ajouter(pbCocher_, QStringLiteral("PBCocher"), {690, 351, 110, 22}, RB);
    separator1_ = separateur(page);
    forme_.Ajouter(separator1_, QStringLiteral("Separator1"), {22, 377, 778, 9}, LRB);

    stDateRetour_ = new QLabel(lsDB::kDBDateRetour(), page);
    stDateRetour_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Right-aligned next to its field, with room on its left for the French caption.
    forme_.Ajouter(stDateRetour_, QStringLiteral("STDateRetour"), {11, 391, 104, 20}, LB);
    efDateRetour_ = new mrtTextField(page);
    // Today's date goes through the stored form, year-month-day, to the profile's format, the same
    // format_ that PBValider_Action checks the text with.
    efDateRetour_->setText(Commun::ConversionDate(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
                                                  Commun::SQL2UI, format_));
    forme_.Ajouter(efDateRetour_, QStringLiteral("EFDateRetour"), {127, 390, 115, 22}, LB);
    NommerChamp(stDateRetour_, efDateRetour_);
    pbHistorique_ = new QPushButton(TextesVoisinsEmprunts::Historique(), page);
    forme_.Ajouter(pbHistorique_, QStringLiteral("PBHistorique"), {363, 391, 100, 22}, RB);
    pbImprimer_ = new QPushButton(lsCommuns::kImprimer(), page);
    forme_.Ajouter(pbImprimer_, QStringLiteral("PBImprimer"), {475, 391, 100, 22}, RB);
    pbAnnuler_ = new QPushButton(lsCommuns::kAnnuler(), page);
    forme_.Ajouter(pbAnnuler_, QStringLiteral("PBAnnuler"), {587, 391, 100, 22}, RB);
    pbValider_ = new QPushButton(lsCommuns::kOK(), page);
    pbValider_->setDefault(true);
    forme_.Ajouter(pbValider_, QStringLiteral("PBValider"), {699, 391, 100, 22}, RB);

    connect(prets_, &ModelePrets::CochesChangees, this, &WEmprunts::AfficherEtat);
    connect(lbEmprunts_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WEmprunts::LBemprunts_Change);
    // A model reset clears the selection without emitting selectionChanged; without this
    // connection, the day count of the formerly selected loan would stay on show after a refill.
    connect(prets_, &QAbstractItemModel::modelReset, this, &WEmprunts::LBemprunts_Change);
    connect(pbCocher_, &QPushButton::clicked, this, &WEmprunts::PBCocher_Action);
    connect(pbDecocher_, &QPushButton::clicked, this, &WEmprunts::PBDecocher_Action);
    connect(pbValider_, &QPushButton::clicked, this, &WEmprunts::PBValider_Action);
    connect(pbAnnuler_, &QPushButton::clicked, this, &WEmprunts::PBAnnuler_Action);
    connect(pbImprimer_, &QPushButton::clicked, this, &WEmprunts::PBImprimer_Action);
    connect(pbHistorique_, &QPushButton::clicked, this, &WEmprunts::PBHistorique_Action);
    // Each call places its second control right after its first, so the chain has to be built from
    // front to back. OK and Cancel come straight after the list, before the date.
    setTabOrder(lbEmprunts_, pbValider_);
    setTabOrder(pbValider_, pbAnnuler_);
    setTabOrder(pbAnnuler_, efDateRetour_);
    setTabOrder(efDateRetour_, pbImprimer_);
    setTabOrder(pbImprimer_, pbHistorique_);
    setTabOrder(pbHistorique_, pbDecocher_);
    setTabOrder(pbDecocher_, pbCocher_);
    return page;
}

QWidget* WEmprunts::creerPageHistorique() {
    auto* page = new QWidget(pages_);
    historique_ = new ModeleHistorique(this);
    lbHistorique_ = liste(page, historique_);
    lbHistorique_->setAccessibleName(TextesVoisinsEmprunts::Historique());
    forme_.Ajouter(lbHistorique_, QStringLiteral("LBHistorique"), {21, 61, 779, 284}, LTRB);
    QHeaderView* entete = lbHistorique_->horizontalHeader();
    entete->setSectionResizeMode(QHeaderView::Fixed);
    // The fixed columns take 140 + 120 + 120 = 380, which leaves the title about 399 of the design
    // width of 779. As on the loans page, this exception must follow the call for all columns.
    entete->setSectionResizeMode(HistoriquePrets::Titre, QHeaderView::Stretch);
    ColonnesAuFacteur(lbHistorique_,
                      {{HistoriquePrets::Emprunteur, 140},
                       {HistoriquePrets::DateEmprunt, 120},
                       {HistoriquePrets::DateRetour, 120}},
                      {}, 20);
    entete->setSortIndicator(HistoriquePrets::Emprunteur, Qt::AscendingOrder);
    lbHistorique_->setSortingEnabled(true);

    stEtatHistorique_ = etatGris(page, Qt::AlignLeft);
    stEtatHistorique_->setText(Commun::LibelleDynamique(lsCommuns::kLignes(), QStringLiteral("0")));
    forme_.Ajouter(stEtatHistorique_, QStringLiteral("STEtatHistorique"), {21, 353, 288, 20}, LRB);
    separator2_ = separateur(page);
    forme_.Ajouter(separator2_, QStringLiteral("Separator2"), {22, 377, 778, 9}, LRB);
    progressBar1_ = new QProgressBar(page);
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setTextVisible(false);
    forme_.Ajouter(progressBar1_, QStringLiteral("ProgressBar1"), {22, 390, 167, 20}, LB);
    pbAnnuler1_ = new QPushButton(lsCommuns::kAnnuler(), page);
    forme_.Ajouter(pbAnnuler1_, QStringLiteral("PBAnnuler1"), {587, 391, 100, 22}, RB);
    pbRetour_ = new QPushButton(lsEmprunts::kRetour(), page);
    // Stays disabled until TimerHistorique_Action sees the job finished. While it runs, the page's
    // only other button, Cancel, closes the whole window.
    pbRetour_->setEnabled(false);
    forme_.Ajouter(pbRetour_, QStringLiteral("PBRetour"), {699, 391, 100, 22}, RB);

    connect(pbAnnuler1_, &QPushButton::clicked, this, &WEmprunts::PBAnnuler1_Action);
    connect(pbRetour_, &QPushButton::clicked, this, &WEmprunts::PBRetour_Action);
    setTabOrder(pbRetour_, lbHistorique_);
    setTabOrder(lbHistorique_, pbAnnuler1_);
    return page;
}

// --- The current loans ------------------------------------------------------------------------------

void WEmprunts::RemplirListeEmprunts() {
    // With no database open the list keeps what it has, which is nothing on the call from the
    // constructor.
    if (!Commun::currentDB)
        return;
    QList<LignePret> lignes;
    const std::optional<ErreurBase> echec = ListePrets::Lire(*Commun::currentDB, avecSortis(reglages_),
                                                             format_, QDateTime::currentDateTime(), lignes);
    // On failure the rows read so far are dropped and the model is left untouched, so a partial
    // list is never shown.
    if (echec) {
        erreurs_.Erreur(echec->code, echec->titre, echec->detail);
        return;
    }
    // Read oldest loan first, as the header shows.
    prets_->Remplir(std::move(lignes));
    // The user may have sorted by another column before a refill; this puts the header back in
    // step with the order the rows were read in.
    lbEmprunts_->horizontalHeader()->setSortIndicator(ModelePrets::Date, Qt::AscendingOrder);
    AfficherEtat();
}

// Derives the state of the loans page from the number of rows and the ticks, so it can be called
// at any time, in particular after a refill, a tick change or a return from the history page.
void WEmprunts::AfficherEtat() {
    const EtatPrets e = ListePrets::Etat(prets_->rowCount(), prets_->Cochees());
    stEtat_->setText(e.texte);
    pbValider_->setEnabled(e.valider);
    pbValider_->setDefault(e.validerDefaut);
    // Return goes either to OK or to Cancel, never to both: the second flag is the opposite of the
    // first.
    pbAnnuler_->setDefault(!e.validerDefaut);
    // Printing goes through the print window, when one is registered.
    pbImprimer_->setEnabled(e.autres && hote_ && hote_->FenetreDisponible(Fenetres::kImprimerPrets));
    // The history button is left out on purpose of this group: past loans can be looked up even
    // when nothing is lent at present.
    for (QWidget* w : std::initializer_list<QWidget*>{pbCocher_, pbDecocher_, stDateRetour_, efDateRetour_})
        w->setEnabled(e.autres);
}

void WEmprunts::LBemprunts_Change() {
    // The list allows a single selection, so there is at most one row and the first is the one
    // wanted.
    const QModelIndexList choisies = lbEmprunts_->selectionModel()->selectedRows();
    if (choisies.isEmpty()) {
        stJoursEmprunts_->clear();
        return;
    }
    // No proxy model sits between view and model, so the view's row indexes Lignes() directly. A
    // row out of range gives value()'s default loan instead of reading past the end.
    stJoursEmprunts_->setText(ListePrets::Depuis(prets_->Lignes().value(choisies.first().row()).jours));
}

void WEmprunts::PBCocher_Action() {
    // Nothing is refreshed here: AfficherEtat is connected to the model's CochesChangees signal.
    prets_->CocherTout(true);
}

void WEmprunts::PBDecocher_Action() {
    prets_->CocherTout(false);
}

void WEmprunts::PBValider_Action() {
    // The date is checked before the database is touched. A refused date is reported and leaves
    // the window open with its ticks, ready for correction.
    const QString date = efDateRetour_->text();
    if (!RetourPrets::DateAcceptee(date, format_)) {
        const ErreurBase e = RetourPrets::ErreurDate(date);
        erreurs_.Erreur(e.code, e.titre, e.detail);
        return;
    }
    if (!Commun::currentDB)
        return;
    // The loans as the list shows them.
    QHash<qint64, LignePret> montres;
    // Copied by ID before the return starts: Rendre receives the loans as the user saw them, and
    // the loss report below takes its names from the same copy.
    for (const LignePret& l : prets_->Lignes())
        montres.insert(l.id, l);
    // The first callback runs with a film's record and updates its row in the host's list; a
    // negative row means the host does not list that film, so there is nothing to update. The
    // second passes errors to the window's report.
    const RetourPrets::Resultat r = RetourPrets::Rendre(
        *Commun::currentDB, prets_->FilmsCoches(), date, format_, montres,
        [this](const mrtDBRecord& film) {
            if (!hote_)
                return;
            const int ligne = hote_->LigneFilm(film.GetValue(QStringLiteral("ID")).toLongLong());
            if (ligne >= 0)
                hote_->LBListeMettreAJourFilm(film, ligne);
        },
        [this](const ErreurBase& e) { erreurs_.Erreur(e.code, e.titre, e.detail); });
    // Names the films that were not returned in one report. An ID absent from the copy would give
    // an empty title and reference, not a failure.
    if (r.perte) {
        QStringList noms;
        for (const qint64 id : r.nonRendus)
            noms << RetourPrets::Nom(montres.value(id).titre, montres.value(id).reference);
        const ErreurBase e = RetourPrets::RapportPerte(*r.perte, noms);
        erreurs_.Erreur(e.code, e.titre, e.detail);
    }
    if (hote_) {
        // A film whose return may have been stored shows as the database has it, if it can be read again.
        if (r.incertain && Commun::currentDB) {
            // The row is looked up first, so a film the host does not list costs no read. The
            // record is used only if one came back and the database reports no error, otherwise
            // the row stays as it was.
            const int ligne = hote_->LigneFilm(*r.incertain);
            const std::shared_ptr<mrtDBRecord> film =
                ligne >= 0 ? Commun::currentDB->ReadID(QString::number(*r.incertain), false) : nullptr;
            if (film && Commun::currentDB->errorCode() == 0)
                hote_->LBListeMettreAJourFilm(*film, ligne);
        }
        // An uncertain return counts as a change even when both counters are 0, since the database
        // may already hold it.
        const bool changes = r.rendus + r.changes > 0 || r.incertain;
        // A view that picks films by their loans lists again: the lent films leave the returned ones, and a
        // search on films not lent takes them in.
        if (changes && RetourPrets::RechercheSurLesPrets(hote_->RechercheCourante()))
            hote_->RafraichirListe();
        // Follows the possible relisting, and runs even when no film was returned.
        hote_->MaJCompteurs();
        // The detail page offers the return and lists the loans: show the films as they are now. Its
        // rebuild empties the status bar's message unless one film is selected: the count comes after, but
        // for a return that may have been stored, which the alert told.
        if (r.rendus > 0 || r.incertain)
            hote_->AfficherDetail();
        // With 0 returned and one uncertain the bar says nothing; with 2 returned and one
        // uncertain it reports 2; with 0 returned and none uncertain it reports 0.
        if (r.rendus > 0 || !r.incertain)
            hote_->MessageBarreEtat(RetourPrets::Message(r.rendus));
    }
    // Once the date and the database have been accepted the window closes whatever the result,
    // failures having been reported above.
    accept();
}

void WEmprunts::PBAnnuler_Action() {
    reject();
}

void WEmprunts::PBImprimer_Action() {
    // Only noted here: accept() ends exec(), and Ouvrir then calls DemanderImpression, which tests
    // this flag.
    impressionDemandee_ = true;
    accept();
}

// --- The history ------------------------------------------------------------------------------------

bool WEmprunts::HistoriqueEnCours() const {
    return tache_ && tache_->EnCours();
}

void WEmprunts::PBHistorique_Action() {
    // Restarts the history from scratch each time the page is opened, so loans changed since the
    // last display are read again.
    pages_->setCurrentIndex(1);
    pbRetour_->setEnabled(false);
    pbRetour_->setDefault(true);
    progressBar1_->setVisible(true);
    // A range of 0 to 0 puts the bar in Qt's busy state until the job knows how many films it has
    // to read.
    progressBar1_->setRange(0, 0);
    progressBar1_->setValue(0);
    // An earlier run and its timer are stopped before the task object is used again, so two runs
    // never overlap.
    arreterHistorique();
    if (!tache_)
        tache_ = std::make_unique<TacheHistorique>();
    // May be started before the job: the timer fires only once control is back in the event loop,
    // and by then Demarrer has been called.
    timerHistorique_->start();
    // The job is given connection settings from the profile, not the interface's currentDB, along
    // with the same filter and date format as the loans list.
    tache_->Demarrer(ParametresConnexion::DuProfil(reglages_), avecSortis(reglages_), format_);
}

// Runs only while a display waits: started by it, stopped by arreterHistorique().
void WEmprunts::TimerHistorique_Action() {
    if (!tache_)
        return;
    if (tache_->EnCours()) {
        // The films to read and the films begun; 0 of 0 until the job has counted them.
        progressBar1_->setRange(0, int(std::min<qint64>(tache_->ProgressionMax(), INT_MAX)));
        // The bar takes int while the job counts in 64 bits, so both ends are capped alike:
        // 3,000,000,000 films would show as 2,147,483,647, and a capped value cannot overflow.
        progressBar1_->setValue(int(std::min<qint64>(tache_->ProgressionValeur(), INT_MAX)));
        // The model is filled only when the job ends, so during a run this is the row count of the
        // previous display, or 0 on the first.
        stEtatHistorique_->setText(
            Commun::LibelleDynamique(lsCommuns::kLignes(), QString::number(historique_->rowCount())));
        timerHistorique_->start();
        return;
    }
    // The job's failure is shown here, on the interface's side, before its (empty) rows.
    if (const std::optional<ErreurBase> e = tache_->Erreur())
        erreurs_.Erreur(e->code, e->titre, e->detail);
    historique_->Remplir(tache_->Lignes());
    lbHistorique_->horizontalHeader()->setSortIndicator(HistoriquePrets::Emprunteur, Qt::AscendingOrder);
    // Sorted explicitly, since setting an indicator that is already on this column need not
    // trigger a sort of the new rows.
    historique_->sort(HistoriquePrets::Emprunteur, Qt::AscendingOrder);
    progressBar1_->setVisible(false);
    stEtatHistorique_->setText(
        Commun::LibelleDynamique(lsCommuns::kLignes(), QString::number(historique_->rowCount())));
    pbRetour_->setEnabled(true);
}

void WEmprunts::PBRetour_Action() {
    pages_->setCurrentIndex(0);
    // PBHistorique_Action made the Return button of the other page the default; this gives that
    // role back to OK or Cancel.
    AfficherEtat();
}

void WEmprunts::PBAnnuler1_Action() {
    reject();
}

// Can be called at any moment, even before a job or the timer exists. The task object is kept, so
// that PBHistorique_Action can start it again.
void WEmprunts::arreterHistorique() {
    if (tache_)
        tache_->Arreter();
    if (timerHistorique_)
        timerHistorique_->stop();
}

// Both Cancel buttons end here, and so do Escape and closing the dialog, which Qt routes through
// reject().
void WEmprunts::reject() {
    // A running history job is stopped, and waited for, before the window closes.
    arreterHistorique();
    // Destroyed here rather than with the window, so its resources do not outlive the closing; a
    // later display would make a new one.
    tache_.reset();
    QDialog::reject();
}

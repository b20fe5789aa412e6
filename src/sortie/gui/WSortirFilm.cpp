/*
 * Takes the chosen films out of the collection, either by marking them as out with a type, date,
 * recipient and price, or by deleting them. Two radio buttons choose between these and enable the
 * values only for marking. PBOK_Action checks the form, asks for confirmation before a deletion if
 * the settings want it, and starts the job through lancer, which records the kind of work in
 * suppression_. terminer reads that flag and the job's results to bring the counts and the host's
 * list up to date.
 */
#include "sortie/gui/WSortirFilm.h"

#include "controls/gui/AjustementTexte.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/LigneEtat.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/RapportErreurs.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "filmlist/gui/ValueListControls.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "prefs/ReglagesProfil.h"
#include "sortie/DemandeSortie.h"
#include "sortie/gui/WSuppDefinitive.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

// Held below its design width (a small screen at a large font), the wide controls narrow and the right
// column of the group keeps to its right edge; the line above the buttons keeps to the bottom edge.
constexpr Verrous kEtire{true, true, true, false};
// The flags stand for the left, top, right and bottom edges. Here the left one is free, so the
// control keeps its width and moves with the right edge.
constexpr Verrous kADroite{false, true, true, false};
constexpr Verrous kBasEtire{true, false, true, true};

} // namespace

// The base window gets its copy of services before confirmer is moved out, as base classes are
// initialised first. With WA_DeleteOnClose the window deletes itself, so it has to be created with
// new and not be used after closing.
WSortirFilm::WSortirFilm(const QList<qint64>& films, ServicesSortie services)
    : FenetreTravail(films, services, lsMenus::kMenuSortir(), QSize(687, 344)),
      confirmer_(std::move(services.confirmer)), reglages_(ReglagesSortie::Profil(reglagesProfil())) {
    setObjectName(QStringLiteral("WSortirFilm"));
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
    Event_Open();
}

WSortirFilm::~WSortirFilm() = default;

void WSortirFilm::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    const QList<qint64> films = Sortie::FilmsVises(hote.FilmsSelectionnes());
    if (films.isEmpty())
        return;
    ServicesSortie s;
    s.hote = &hote;
    s.parent = hote.FenetreHote();
    s.reglages = demande.Contexte().reglages;
    s.erreurs = demande.Contexte().erreurs;
    auto* w = new WSortirFilm(films, s);
    // attendre decides whether the caller waits until the window has closed or goes on at once. w
    // is not touched after either call, since the window may already be gone.
    if (demande.Requete<DemandeSortie>().attendre)
        w->exec();
    else
        w->open();
}

void WSortirFilm::CreateControls() {
    FormulaireFixe& f = formulaire_;
    creerBandeau();

    stTitre_ = f.Ajouter(new LigneEtat(this), QStringLiteral("STTitre"), {20, 55, 647, 20});
    QFont gras = stTitre_->font();
    gras.setBold(true);
    stTitre_->setFont(gras);
    f.Ancrer(f.Controle("mrtTopTitle1"), kEtire);
    f.Ancrer(stTitre_, kEtire);
    f.Ancrer(f.Separateur(this, QStringLiteral("Separator3"), {20, 80, 647, 4}), kEtire);

    rbMarquerCommeSorti_ = f.BoutonRadio(this, QStringLiteral("RBMarquerCommeSorti"),
                                         lsPrincipal::kMarquerCommeSorti(), {20, 96, 150, 22});
    // Set before the signals are connected at the end: the handler works on gbParametres_, which
    // is only created further down.
    rbMarquerCommeSorti_->setChecked(true);
    rbSupprimerDefinitivement_ = f.BoutonRadio(this, QStringLiteral("RBSupprimerDefinitivement"),
                                               lsPrincipal::kSupprimerDefinitivement(), {20, 240, 220, 22});

    // One film always receives the values: the check box's row goes.
    const bool unFilm = films_.size() == 1;
    // Without the check box's row the group is 30 shorter: it ends at 90 + 99 = 189 instead of
    // 219. The box, at y = 186, is hidden by Event_Open in that case.
    gbParametres_ = f.Ajouter(new QGroupBox(lsPrincipal::kAideSortie(), this), QStringLiteral("GBParametres"),
                              QRect(180, 90, 487, unFilm ? 99 : 129), kEtire);
    QWidget* g = gbParametres_;
    // These places are in the window's coordinates, not the group's: with the group at (180, 90),
    // this list stands 90 to the right and 26 down inside it.
    cbSortieType_ = f.Ajouter(new mrtComboBox(g), QStringLiteral("CBSortieType"), QRect(270, 116, 150, 24));
    efDateVente_ = f.Ajouter(new mrtTextField(g), QStringLiteral("EFDateVente"), QRect(510, 116, 110, 24));
    cbLieuVente_ = f.Ajouter(new mrtComboBox(g), QStringLiteral("CBLieuVente"), QRect(270, 150, 150, 24));
    efPrixVente_ = f.Ajouter(new mrtTextField(g), QStringLiteral("EFPrixVente"), QRect(510, 150, 110, 24));
    for (mrtComboBox* c : {cbSortieType_, cbLieuVente_})
        c->setInsertPolicy(QComboBox::NoInsert);
    const auto legende = [&f, g](const QString& texte, const QRect& place, const char* nom, QWidget* champ) {
        NommerChamp(f.Etiquette(g, QString::fromLatin1(nom), texte, place, Qt::AlignRight), champ);
    };
    legende(lsCommuns::kType(), {190, 116, 74, 24}, "STSortieType1", cbSortieType_);
    legende(lsCommuns::kDestinataire(), {190, 150, 74, 24}, "STDestinataire1", cbLieuVente_);
    // Their texts' room, which the layout widens towards the menus when the texts need more: the right column
    // may come that much nearer to the menus before the body scrolls.
    legende(lsCommuns::kDate(), {480, 116, 24, 24}, "STSortieDate1", efDateVente_);
    legende(lsCommuns::kPrix(), {480, 150, 24, 24}, "STSortiePrix1", efPrixVente_);
    stSortieEuro1_ = f.Etiquette(g, QStringLiteral("STSortieEuro1"), QStringLiteral("€"), {626, 150, 36, 24});
    DonnerPetitePolice(stSortieEuro1_);
    // The controls are looked up by name, so this comes after they have been added, under the very
    // same names.
    for (const char* nom : {"STSortieDate1", "STSortiePrix1", "EFDateVente", "EFPrixVente", "STSortieEuro1"})
        f.Ancrer(f.Controle(QString::fromLatin1(nom)), kADroite);
    cbUtiliserParametres_ =
        f.CaseACocher(g, QStringLiteral("CBUtiliserParametres"),
                      lsPrincipal::kUtiliserCesValeursPourLesFilmsDejaMarques(), false, {190, 186, 470, 22});
    f.Ancrer(cbUtiliserParametres_, kEtire);
    FormulaireFixe::OrdreTabulation(
        {cbSortieType_, efDateVente_, cbLieuVente_, efPrixVente_, cbUtiliserParametres_});

    f.Ancrer(f.Separateur(this, QStringLiteral("Separator2"), {20, 288, 647, 4}), kBasEtire);
    auto* pile = f.Ajouter(new QStackedWidget(this), QStringLiteral("PagePanel1"), QRect(0, 296, 687, 48));
    creerBarre(pile);
    f.Ajouter(pbOK_, QRect(567, 306, 100, 28));
    f.Ajouter(pbAnnuler_, QRect(459, 306, 100, 28));
    // OK comes before Cancel for Tab, although Cancel stands to its left.
    setTabOrder(pbOK_, pbAnnuler_);
    f.Ajouter(pbEtat_, QRect(20, 310, 300, 20));
    f.Ajouter(stEtat_, QRect(330, 310, 220, 20));
    f.Ajouter(pbArreter_, QRect(567, 306, 100, 28));

    // A change of choice fires toggled on both buttons, off for one and on for the other; the test
    // lets only the chosen one act.
    connect(rbMarquerCommeSorti_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBMarquerCommeSorti_Action();
    });
    connect(rbSupprimerDefinitivement_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBSupprimerDefinitivement_Action();
    });
    connect(pbOK_, &QPushButton::clicked, this, &WSortirFilm::PBOK_Action);
    finirFormulaire();
}

void WSortirFilm::Event_Open() {
    const QString table = reglagesProfil().Table(QStringLiteral("films"));
    const std::pair<QComboBox*, const char*> listes[] = {{cbSortieType_, "SortieType"},
                                                         {cbLieuVente_, "SortieDestinataire"}};
    // Lists that found the link gone leave the film's title unread: reading it would wait for the server
    // once more.
    const bool lien = ValueListControls::PopulateComboBoxes(services_.base, listes, table);
    for (const auto& [combo, colonne] : listes) {
        // Qt does not open the menu of a combo box without entries; one blank entry lets it open.
        if (combo->count() == 0)
            combo->addItem(QString(), QString());
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    efDateVente_->setText(Commun::ConversionDate(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
                                                 Commun::SQL2UI, reglages_.formatDates));
    stSortieEuro1_->setText(reglages_.monnaie);
    if (films_.size() == 1) {
        // One film always receives the values, out already or not.
        cbUtiliserParametres_->setChecked(true);
        // Hidden but still ticked: lireFiche reads the box all the same and gives pourDejaSortis
        // as true.
        cbUtiliserParametres_->hide();
    }
    stTitre_->DefinirMessage(Commun::LibelleDynamique(
        lsPrincipal::kSortieDe(),
        Sortie::Designation(lien ? services_.base : nullptr, films_, reglages_.triSansArticles)));
}

void WSortirFilm::RBMarquerCommeSorti_Action() {
    gbParametres_->setEnabled(true);
}

// Deleting uses none of the values, so they are greyed; what was typed stays and is there again on
// going back to marking.
void WSortirFilm::RBSupprimerDefinitivement_Action() {
    gbParametres_->setEnabled(false);
}

ParametresSortie WSortirFilm::lireFiche() const {
    ParametresSortie p;
    p.type = cbSortieType_->currentText();
    p.destinataire = cbLieuVente_->currentText();
    p.date = efDateVente_->text();
    p.prix = efPrixVente_->text();
    p.pourDejaSortis = cbUtiliserParametres_->isChecked();
    return p;
}

// Controler may rewrite the price in p, and the field takes it back even when the check fails. For
// a marking, PBOK_Action reads the form again and so gets that price, which is why the field is
// updated before this returns.
bool WSortirFilm::ControleFiche() {
    ParametresSortie p = lireFiche();
    const Fiche::ResultatControle r = Sortie::Controler(p, reglages_);
    efPrixVente_->setText(p.prix);
    if (r.valide())
        return true;
    erreurs().Erreur(0, lsCommuns::kLesErreursSuivantesSeSontProduites(), r.detail);
    return false;
}

void WSortirFilm::PBOK_Action() {
    if (travail_ || !ControleFiche())
        return;
    if (rbMarquerCommeSorti_->isChecked()) {
        lancer(Sortie::OperationMarquage(lireFiche(), reglages_), false);
        return;
    }
    // Read at each OK: the question may have been turned off from this very window.
    if (ReglagesSortie::Profil(reglagesProfil()).confirmerSuppression) {
        const QString designation =
            Sortie::Designation(services_.base, films_, reglages_.triSansArticles, true);
        // confirmer_, when one was supplied, takes the place of the dialog. A no leaves the window
        // open with nothing started.
        const bool oui = confirmer_
                             ? confirmer_(designation)
                             : WSuppDefinitive::DemanderConfirmation(designation, this, &reglagesProfil());
        if (!oui)
            return;
    }
    lancer(Sortie::OperationSuppression(), true);
}

// suppression_ is set before the start, because terminer relies on it when the job ends. Only a
// deletion gets the grouped operation. If the job does not start, the controls stay enabled.
void WSortirFilm::lancer(TravailFilms::Operation operation, bool suppression) {
    suppression_ = suppression;
    if (!FenetreTravail::lancer(std::move(operation),
                                suppression ? Sortie::OperationSuppressionGroupee() : nullptr))
        return;
    rbMarquerCommeSorti_->setEnabled(false);
    rbSupprimerDefinitivement_->setEnabled(false);
    gbParametres_->setEnabled(false);
}

void WSortirFilm::terminer() {
    const qsizetype faits = travail_->Faits().size();
    const QString bilan = Sortie::Bilan(faits, travail_->Echecs(), suppression_);
    pbEtat_->hide();
    stEtat_->setText(bilan);
    // Only the films really deleted are taken off: with 5 chosen, a Stop after 3 lowers the total
    // by 3.
    if (suppression_)
        Commun::gNbDVDBase -= faits;
    if (services_.hote && !travail_->Incertains().isEmpty()) {
        // Films whose write may have been stored: the view and the counts are read again rather than taken
        // from what the job counted.
        services_.hote->RafraichirListe();
        services_.hote->MaJCompteurs();
    } else if (services_.hote && !perdueSansChangement()) {
        HotePrincipal& hote = *services_.hote;
        // Marked films still have a row to redraw; deleted ones are removed below.
        if (!suppression_)
            hote.MettreAJourSelection();
        // The films really deleted leave the list (after a Stop too), and so do films taken out from a view
        // that leaves them out; the quick search and the place in the list stay.
        const mrtDBSearch* recherche = hote.RechercheCourante();
        // Marked films leave if at least one was marked and the view leaves such films out, that
        // is, without a search or with includeOut false. With includeOut true they stay, already
        // redrawn.
        if (suppression_ || (faits > 0 && (!recherche || !recherche->includeOut))) {
            hote.RetirerSortisDeLaVue(travail_->Faits(), suppression_);
            hote.MaJCompteurs();
        }
    }
    conclure(bilan);
}

#include "emprunts/gui/WEmprunts.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/SeparateurLignes.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/gui/RapportProgramme.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "db/lsDB.h"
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
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

// Title 40 % and borrower 25 % of the list's width, whenever the list is resized; the lent date
// stretches over the rest.
class PartsColonnesPrets : public QObject {
public:
    explicit PartsColonnesPrets(QTableView* liste) : QObject(liste), liste_(liste) {
        liste->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) {
            const int largeur = liste_->viewport()->width();
            liste_->setColumnWidth(ModelePrets::Titre, largeur * 40 / 100);
            liste_->setColumnWidth(ModelePrets::Emprunteur, largeur * 25 / 100);
        }
        return false;
    }

private:
    QTableView* liste_;
};

constexpr int kLargeur = 820;
constexpr int kHauteur = 430;
constexpr int kHautPages = 45;

QTableView* liste(QWidget* parent, QAbstractItemModel* modele) {
    auto* v = new QTableView(parent);
    v->setModel(modele);
    v->setItemDelegate(new SeparateurLignes(v));
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control; the arrows move inside it.
    v->setTabKeyNavigation(false);
    v->setShowGrid(false);
    v->setWordWrap(false);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(AEchelle(20));
    v->horizontalHeader()->setHighlightSections(false);
    v->horizontalHeader()->setSectionsMovable(false);
    return v;
}

QLabel* etatGris(QWidget* parent, Qt::Alignment alignement) {
    auto* l = new QLabel(parent);
    QFont petite = l->font();
    petite.setPointSizeF(petite.pointSizeF() * 0.85);
    l->setFont(petite);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(139, 139, 139));
    l->setPalette(p);
    l->setAlignment(alignement | Qt::AlignVCenter);
    return l;
}

QFrame* separateur(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

QString formatDates(const ReglagesProfil& reglages) {
    return reglages.ValeurProfil(QStringLiteral("preferences_generales/format_dates")).toString();
}

bool avecSortis(const ReglagesProfil& reglages) {
    return reglages.ValeurProfil(QStringLiteral("preferences_generales/afficher_sorties")).toBool();
}

} // namespace

WEmprunts::WEmprunts(HotePrincipal* hote, QWidget* parent, const ContexteFenetre* contexte)
    : QDialog(parent,
              Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint),
      hote_(hote), erreurs_(RapportOuProgramme(contexte ? contexte->erreurs : nullptr)),
      reglages_(ReglagesOuProgramme(contexte ? contexte->reglages : nullptr)),
      format_(formatDates(reglages_)) {
    setObjectName(QStringLiteral("WEmprunts"));
    setWindowTitle(lsMenus::kMenuEmprunts());
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setMinimumSize(AEchelle(kLargeur, kHauteur));
    resize(AEchelle(kLargeur, kHauteur));
    CreateControls();
    LierEtiquettes(*this);
    RemplirListeEmprunts();
}

WEmprunts::~WEmprunts() {
    arreterHistorique();
}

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
    DemandeFenetre impression;
    impression.contexte = demande.contexte;
    hote.OuvrirFenetre(Fenetres::kImprimerPrets, impression);
}

void WEmprunts::ancrer(QWidget* controle, const QRect& placeFenetre, const char* cotes) {
    const QString c = QString::fromLatin1(cotes);
    const QRect place =
        AEchelle(controle->parentWidget() == this ? placeFenetre : placeFenetre.translated(0, -kHautPages));
    controle->setGeometry(place);
    ancres_.append({controle, place, c.contains(u'L'), c.contains(u'T'), c.contains(u'R'), c.contains(u'B')});
}

void WEmprunts::CreateControls() {
    topTitle_ = new mrtTopTitle(this);
    topTitle_->setObjectName(QStringLiteral("mrtTopTitle1"));
    topTitle_->setCaption(lsMenus::kMenuEmprunts());
    topTitle_->setTextColor(Qt::white);
    topTitle_->setFocusPolicy(Qt::NoFocus);
    ancrer(topTitle_, {0, 0, kLargeur, kHautPages}, "LTR");

    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("PagePanel1"));
    ancrer(pages_, {0, kHautPages, kLargeur, kHauteur - kHautPages}, "LTRB");
    pages_->addWidget(creerPageEmprunts());
    pages_->addWidget(creerPageHistorique());
    pages_->setCurrentIndex(0);

    timerHistorique_ = new QTimer(this);
    timerHistorique_->setSingleShot(true);
    timerHistorique_->setInterval(10);
    connect(timerHistorique_, &QTimer::timeout, this, &WEmprunts::TimerHistorique_Action);
}

QWidget* WEmprunts::creerPageEmprunts() {
    auto* page = new QWidget(pages_);
    page->resize(AEchelle(kLargeur, kHauteur - kHautPages));
    prets_ = new ModelePrets(this);
    lbEmprunts_ = liste(page, prets_);
    lbEmprunts_->setObjectName(QStringLiteral("LBemprunts"));
    lbEmprunts_->setAccessibleName(lsMenus::kMenuEmprunts());
    ancrer(lbEmprunts_, {21, 61, 779, 284}, "LTRB");
    QHeaderView* entete = lbEmprunts_->horizontalHeader();
    entete->setSectionResizeMode(QHeaderView::Fixed);
    entete->setSectionResizeMode(ModelePrets::Date, QHeaderView::Stretch);
    lbEmprunts_->setColumnWidth(ModelePrets::Retour, AEchelle(60));
    lbEmprunts_->setColumnHidden(ModelePrets::ID, true);
    lbEmprunts_->setColumnWidth(ModelePrets::Reference, AEchelle(100));
    new PartsColonnesPrets(lbEmprunts_);
    entete->setSortIndicator(ModelePrets::Date, Qt::AscendingOrder);
    lbEmprunts_->setSortingEnabled(true);

    stEtat_ = etatGris(page, Qt::AlignLeft);
    stEtat_->setObjectName(QStringLiteral("STEtat"));
    stEtat_->setText(QStringLiteral("0 films emprunté(s) - 0 films sélectionné(s)"));
    ancrer(stEtat_, {21, 353, 288, 20}, "LRB");
    stJoursEmprunts_ = etatGris(page, Qt::AlignRight);
    stJoursEmprunts_->setObjectName(QStringLiteral("STJoursEmprunts"));
    ancrer(stJoursEmprunts_, {368, 353, 195, 20}, "RB");
    pbDecocher_ = new QPushButton(lsCommuns::kToutDecocher(), page);
    pbDecocher_->setObjectName(QStringLiteral("PBDecocher"));
    ancrer(pbDecocher_, {575, 351, 110, 22}, "RB");
    pbCocher_ = new QPushButton(lsCommuns::kToutCocher(), page);
    pbCocher_->setObjectName(QStringLiteral("PBCocher"));
    ancrer(pbCocher_, {690, 351, 110, 22}, "RB");
    separator1_ = separateur(page);
    separator1_->setObjectName(QStringLiteral("Separator1"));
    ancrer(separator1_, {22, 377, 778, 9}, "LRB");

    stDateRetour_ = new QLabel(lsDB::kDBDateRetour(), page);
    stDateRetour_->setObjectName(QStringLiteral("STDateRetour"));
    stDateRetour_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Right-aligned next to its field, with room on its left for the French caption.
    ancrer(stDateRetour_, {11, 391, 104, 20}, "LB");
    efDateRetour_ = new mrtTextField(page);
    efDateRetour_->setObjectName(QStringLiteral("EFDateRetour"));
    efDateRetour_->setText(Commun::ConversionDate(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
                                                  Commun::SQL2UI, format_));
    ancrer(efDateRetour_, {127, 390, 115, 22}, "LB");
    NommerChamp(stDateRetour_, efDateRetour_);
    pbHistorique_ = new QPushButton(TextesVoisinsEmprunts::Historique(), page);
    pbHistorique_->setObjectName(QStringLiteral("PBHistorique"));
    ancrer(pbHistorique_, {363, 391, 100, 22}, "RB");
    pbImprimer_ = new QPushButton(lsCommuns::kImprimer(), page);
    pbImprimer_->setObjectName(QStringLiteral("PBImprimer"));
    ancrer(pbImprimer_, {475, 391, 100, 22}, "RB");
    pbAnnuler_ = new QPushButton(lsCommuns::kAnnuler(), page);
    pbAnnuler_->setObjectName(QStringLiteral("PBAnnuler"));
    ancrer(pbAnnuler_, {587, 391, 100, 22}, "RB");
    pbValider_ = new QPushButton(lsCommuns::kOK(), page);
    pbValider_->setObjectName(QStringLiteral("PBValider"));
    pbValider_->setDefault(true);
    ancrer(pbValider_, {699, 391, 100, 22}, "RB");

    connect(prets_, &ModelePrets::CochesChangees, this, &WEmprunts::AfficherEtat);
    connect(lbEmprunts_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WEmprunts::LBemprunts_Change);
    connect(prets_, &QAbstractItemModel::modelReset, this, &WEmprunts::LBemprunts_Change);
    connect(pbCocher_, &QPushButton::clicked, this, &WEmprunts::PBCocher_Action);
    connect(pbDecocher_, &QPushButton::clicked, this, &WEmprunts::PBDecocher_Action);
    connect(pbValider_, &QPushButton::clicked, this, &WEmprunts::PBValider_Action);
    connect(pbAnnuler_, &QPushButton::clicked, this, &WEmprunts::PBAnnuler_Action);
    connect(pbImprimer_, &QPushButton::clicked, this, &WEmprunts::PBImprimer_Action);
    connect(pbHistorique_, &QPushButton::clicked, this, &WEmprunts::PBHistorique_Action);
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
    page->resize(AEchelle(kLargeur, kHauteur - kHautPages));
    historique_ = new ModeleHistorique(this);
    lbHistorique_ = liste(page, historique_);
    lbHistorique_->setObjectName(QStringLiteral("LBHistorique"));
    lbHistorique_->setAccessibleName(TextesVoisinsEmprunts::Historique());
    ancrer(lbHistorique_, {21, 61, 779, 284}, "LTRB");
    QHeaderView* entete = lbHistorique_->horizontalHeader();
    entete->setSectionResizeMode(QHeaderView::Fixed);
    entete->setSectionResizeMode(HistoriquePrets::Titre, QHeaderView::Stretch);
    lbHistorique_->setColumnWidth(HistoriquePrets::Emprunteur, AEchelle(140));
    lbHistorique_->setColumnWidth(HistoriquePrets::DateEmprunt, AEchelle(120));
    lbHistorique_->setColumnWidth(HistoriquePrets::DateRetour, AEchelle(120));
    entete->setSortIndicator(HistoriquePrets::Emprunteur, Qt::AscendingOrder);
    lbHistorique_->setSortingEnabled(true);

    stEtatHistorique_ = etatGris(page, Qt::AlignLeft);
    stEtatHistorique_->setObjectName(QStringLiteral("STEtatHistorique"));
    stEtatHistorique_->setText(Commun::LibelleDynamique(lsCommuns::kLignes(), QStringLiteral("0")));
    ancrer(stEtatHistorique_, {21, 353, 288, 20}, "LRB");
    separator2_ = separateur(page);
    separator2_->setObjectName(QStringLiteral("Separator2"));
    ancrer(separator2_, {22, 377, 778, 9}, "LRB");
    progressBar1_ = new QProgressBar(page);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setTextVisible(false);
    ancrer(progressBar1_, {22, 390, 167, 20}, "LB");
    pbAnnuler1_ = new QPushButton(lsCommuns::kAnnuler(), page);
    pbAnnuler1_->setObjectName(QStringLiteral("PBAnnuler1"));
    ancrer(pbAnnuler1_, {587, 391, 100, 22}, "RB");
    pbRetour_ = new QPushButton(lsEmprunts::kRetour(), page);
    pbRetour_->setObjectName(QStringLiteral("PBRetour"));
    pbRetour_->setEnabled(false);
    ancrer(pbRetour_, {699, 391, 100, 22}, "RB");

    connect(pbAnnuler1_, &QPushButton::clicked, this, &WEmprunts::PBAnnuler1_Action);
    connect(pbRetour_, &QPushButton::clicked, this, &WEmprunts::PBRetour_Action);
    setTabOrder(pbRetour_, lbHistorique_);
    setTabOrder(lbHistorique_, pbAnnuler1_);
    return page;
}

void WEmprunts::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const QSize ecart = event->size() - AEchelle(kLargeur, kHauteur);
    for (const Ancre& a : ancres_) {
        QRect r = a.place;
        if (a.droite && a.gauche)
            r.setWidth(r.width() + ecart.width());
        else if (a.droite)
            r.translate(ecart.width(), 0);
        if (a.bas && a.haut)
            r.setHeight(r.height() + ecart.height());
        else if (a.bas)
            r.translate(0, ecart.height());
        a.controle->setGeometry(r);
    }
    topTitle_->update();
}

// --- The current loans ------------------------------------------------------------------------------

void WEmprunts::RemplirListeEmprunts() {
    if (!Commun::currentDB)
        return;
    QList<LignePret> lignes;
    const std::optional<ErreurBase> echec = ListePrets::Lire(*Commun::currentDB, avecSortis(reglages_),
                                                             format_, QDateTime::currentDateTime(), lignes);
    if (echec) {
        erreurs_.Erreur(echec->code, echec->titre, echec->detail);
        return;
    }
    // Read oldest loan first, as the header shows.
    prets_->Remplir(std::move(lignes));
    lbEmprunts_->horizontalHeader()->setSortIndicator(ModelePrets::Date, Qt::AscendingOrder);
    AfficherEtat();
}

void WEmprunts::AfficherEtat() {
    const EtatPrets e = ListePrets::Etat(prets_->rowCount(), prets_->Cochees());
    stEtat_->setText(e.texte);
    pbValider_->setEnabled(e.valider);
    pbValider_->setDefault(e.validerDefaut);
    pbAnnuler_->setDefault(!e.validerDefaut);
    // Printing goes through the print window, when one is registered.
    pbImprimer_->setEnabled(e.autres && hote_ && hote_->FenetreDisponible(Fenetres::kImprimerPrets));
    for (QWidget* w : std::initializer_list<QWidget*>{pbCocher_, pbDecocher_, stDateRetour_, efDateRetour_})
        w->setEnabled(e.autres);
}

void WEmprunts::LBemprunts_Change() {
    const QModelIndexList choisies = lbEmprunts_->selectionModel()->selectedRows();
    if (choisies.isEmpty()) {
        stJoursEmprunts_->clear();
        return;
    }
    stJoursEmprunts_->setText(ListePrets::Depuis(prets_->Lignes().value(choisies.first().row()).jours));
}

void WEmprunts::PBCocher_Action() {
    prets_->CocherTout(true);
}

void WEmprunts::PBDecocher_Action() {
    prets_->CocherTout(false);
}

void WEmprunts::PBValider_Action() {
    const QString date = efDateRetour_->text();
    if (!RetourPrets::DateAcceptee(date, format_)) {
        const ErreurBase e = RetourPrets::ErreurDate(date);
        erreurs_.Erreur(e.code, e.titre, e.detail);
        return;
    }
    if (!Commun::currentDB)
        return;
    const RetourPrets::Resultat r = RetourPrets::Rendre(
        *Commun::currentDB, prets_->FilmsCoches(), date, format_,
        [this](const mrtDBRecord& film) {
            if (!hote_)
                return;
            const int ligne = hote_->LigneFilm(film.GetValue(QStringLiteral("ID")).toLongLong());
            if (ligne >= 0)
                hote_->LBListeMettreAJourFilm(film, ligne);
        },
        [this](const ErreurBase& e) { erreurs_.Erreur(e.code, e.titre, e.detail); });
    if (hote_) {
        // A view that picks films by their loans (the lent films) leaves the returned ones.
        if (r.rendus > 0 && RetourPrets::RechercheSurLesPrets(hote_->RechercheCourante()))
            hote_->RafraichirListe();
        hote_->MaJCompteurs();
        // The detail page offers the return and lists the loans: show the films as they are now. Its
        // rebuild empties the status bar's message unless one film is selected: the count comes after.
        if (r.rendus > 0)
            hote_->AfficherDetail();
        hote_->MessageBarreEtat(RetourPrets::Message(r.rendus));
    }
    accept();
}

void WEmprunts::PBAnnuler_Action() {
    reject();
}

void WEmprunts::PBImprimer_Action() {
    impressionDemandee_ = true;
    accept();
}

// --- The history ------------------------------------------------------------------------------------

bool WEmprunts::HistoriqueEnCours() const {
    return tache_ && tache_->EnCours();
}

void WEmprunts::PBHistorique_Action() {
    pages_->setCurrentIndex(1);
    pbRetour_->setEnabled(false);
    pbRetour_->setDefault(true);
    progressBar1_->setVisible(true);
    progressBar1_->setRange(0, 0);
    progressBar1_->setValue(0);
    arreterHistorique();
    if (!tache_)
        tache_ = std::make_unique<TacheHistorique>();
    timerHistorique_->start();
    tache_->Demarrer(ParametresConnexion::DuProfil(reglages_), avecSortis(reglages_), format_);
}

// Runs only while a display waits: started by it, stopped by arreterHistorique().
void WEmprunts::TimerHistorique_Action() {
    if (!tache_)
        return;
    if (tache_->EnCours()) {
        // The films to read and the films begun; 0 of 0 until the job has counted them.
        progressBar1_->setRange(0, int(std::min<qint64>(tache_->ProgressionMax(), INT_MAX)));
        progressBar1_->setValue(int(std::min<qint64>(tache_->ProgressionValeur(), INT_MAX)));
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
    historique_->sort(HistoriquePrets::Emprunteur, Qt::AscendingOrder);
    progressBar1_->setVisible(false);
    stEtatHistorique_->setText(
        Commun::LibelleDynamique(lsCommuns::kLignes(), QString::number(historique_->rowCount())));
    pbRetour_->setEnabled(true);
}

void WEmprunts::PBRetour_Action() {
    pages_->setCurrentIndex(0);
    AfficherEtat();
}

void WEmprunts::PBAnnuler1_Action() {
    reject();
}

void WEmprunts::arreterHistorique() {
    if (tache_)
        tache_->Arreter();
    if (timerHistorique_)
        timerHistorique_->stop();
}

void WEmprunts::reject() {
    // A running history job is stopped, and waited for, before the window closes.
    arreterHistorique();
    tache_.reset();
    QDialog::reject();
}

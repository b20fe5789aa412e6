#include "sortie/gui/WSortirFilm.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/AjustementTexte.h"
#include "controls/gui/LiaisonEtiquettes.h"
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
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

QFrame* separateur(QWidget* parent, int y) {
    auto* s = new QFrame(parent);
    s->setFrameShape(QFrame::HLine);
    s->setFrameShadow(QFrame::Sunken);
    s->setGeometry(AEchelle(20, y, 647, 4));
    return s;
}

} // namespace

WSortirFilm::WSortirFilm(const QList<qint64>& films, ServicesSortie services)
    : FenetreTravail(films, services, lsMenus::kMenuSortir(), QSize(687, 344)),
      confirmer_(std::move(services.confirmer)), reglages_(ReglagesSortie::Profil(reglagesProfil())) {
    setObjectName(QStringLiteral("WSortirFilm"));
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
    LierEtiquettes(*this);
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
    if (demande.Requete<DemandeSortie>().attendre)
        w->exec();
    else
        w->open();
}

void WSortirFilm::CreateControls() {
    creerBandeau();

    stTitre_ = new QLabel(this);
    stTitre_->setObjectName(QStringLiteral("STTitre"));
    QFont gras = stTitre_->font();
    gras.setBold(true);
    stTitre_->setFont(gras);
    stTitre_->setGeometry(AEchelle(20, 55, 647, 20));
    separateur(this, 80);

    rbMarquerCommeSorti_ = new QRadioButton(lsPrincipal::kMarquerCommeSorti(), this);
    rbMarquerCommeSorti_->setObjectName(QStringLiteral("RBMarquerCommeSorti"));
    rbMarquerCommeSorti_->setGeometry(AEchelle(20, 96, 150, 22));
    rbMarquerCommeSorti_->setChecked(true);
    rbSupprimerDefinitivement_ = new QRadioButton(lsPrincipal::kSupprimerDefinitivement(), this);
    rbSupprimerDefinitivement_->setObjectName(QStringLiteral("RBSupprimerDefinitivement"));
    rbSupprimerDefinitivement_->setGeometry(AEchelle(20, 240, 220, 22));
    AjusterTexte(rbMarquerCommeSorti_, 150);
    AjusterTexte(rbSupprimerDefinitivement_, 220);

    gbParametres_ = new QGroupBox(lsPrincipal::kAideSortie(), this);
    gbParametres_->setObjectName(QStringLiteral("GBParametres"));
    gbParametres_->setGeometry(AEchelle(180, 90, 487, 129));
    QWidget* g = gbParametres_;
    cbSortieType_ = new mrtComboBox(g);
    cbSortieType_->setObjectName(QStringLiteral("CBSortieType"));
    cbSortieType_->setGeometry(AEchelle(90, 26, 150, 24));
    efDateVente_ = new mrtTextField(g);
    efDateVente_->setObjectName(QStringLiteral("EFDateVente"));
    efDateVente_->setGeometry(AEchelle(330, 26, 110, 24));
    cbLieuVente_ = new mrtComboBox(g);
    cbLieuVente_->setObjectName(QStringLiteral("CBLieuVente"));
    cbLieuVente_->setGeometry(AEchelle(90, 60, 150, 24));
    efPrixVente_ = new mrtTextField(g);
    efPrixVente_->setObjectName(QStringLiteral("EFPrixVente"));
    efPrixVente_->setGeometry(AEchelle(330, 60, 110, 24));
    for (mrtComboBox* c : {cbSortieType_, cbLieuVente_})
        c->setInsertPolicy(QComboBox::NoInsert);
    const auto legende = [g](const QString& texte, const QRect& place, const char* nom, QWidget* champ) {
        QLabel* l = EtiquetteAjustee(g, texte, place);
        l->setObjectName(QString::fromLatin1(nom));
        NommerChamp(l, champ);
    };
    legende(lsCommuns::kType(), {10, 26, 74, 24}, "STSortieType1", cbSortieType_);
    legende(lsCommuns::kDestinataire(), {10, 60, 74, 24}, "STDestinataire1", cbLieuVente_);
    legende(lsCommuns::kDate(), {250, 26, 74, 24}, "STSortieDate1", efDateVente_);
    legende(lsCommuns::kPrix(), {250, 60, 74, 24}, "STSortiePrix1", efPrixVente_);
    stSortieEuro1_ = new QLabel(QStringLiteral("€"), g);
    stSortieEuro1_->setObjectName(QStringLiteral("STSortieEuro1"));
    stSortieEuro1_->setFont(PetitePolice(stSortieEuro1_->font()));
    stSortieEuro1_->setGeometry(AEchelle(446, 60, 36, 24));
    cbUtiliserParametres_ = new QCheckBox(lsPrincipal::kUtiliserCesValeursPourLesFilmsDejaMarques(), g);
    cbUtiliserParametres_->setObjectName(QStringLiteral("CBUtiliserParametres"));
    cbUtiliserParametres_->setGeometry(AEchelle(10, 96, 470, 22));
    AjusterTexte(cbUtiliserParametres_, 470);
    setTabOrder(cbSortieType_, efDateVente_);
    setTabOrder(efDateVente_, cbLieuVente_);
    setTabOrder(cbLieuVente_, efPrixVente_);
    setTabOrder(efPrixVente_, cbUtiliserParametres_);

    separateur(this, 288);
    auto* pile = new QStackedWidget(this);
    pile->setObjectName(QStringLiteral("PagePanel1"));
    pile->setGeometry(AEchelle(0, 296, 687, 48));
    creerBarre(pile);
    pbOK_->setGeometry(AEchelle(567, 10, 100, 28));
    pbAnnuler_->setGeometry(AEchelle(459, 10, 100, 28));
    setTabOrder(pbOK_, pbAnnuler_);
    pbEtat_->setGeometry(AEchelle(20, 14, 300, 20));
    stEtat_->setGeometry(AEchelle(330, 14, 220, 20));
    pbArreter_->setGeometry(AEchelle(567, 10, 100, 28));

    connect(rbMarquerCommeSorti_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBMarquerCommeSorti_Action();
    });
    connect(rbSupprimerDefinitivement_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBSupprimerDefinitivement_Action();
    });
    connect(pbOK_, &QPushButton::clicked, this, &WSortirFilm::PBOK_Action);
}

void WSortirFilm::Event_Open() {
    const QString table = reglagesProfil().Table(QStringLiteral("films"));
    for (const auto& [combo, colonne] :
         {std::pair{cbSortieType_, "SortieType"}, std::pair{cbLieuVente_, "SortieDestinataire"}}) {
        if (services_.base)
            ValueListControls::PopulateComboBox(*services_.base, combo, QString::fromLatin1(colonne), table);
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
        cbUtiliserParametres_->hide();
        gbParametres_->resize(gbParametres_->width(), AEchelle(99));
    }
    stTitre_->setText(Commun::LibelleDynamique(
        lsPrincipal::kSortieDe(), Sortie::Designation(services_.base, films_, reglages_.triSansArticles)));
}

void WSortirFilm::RBMarquerCommeSorti_Action() {
    gbParametres_->setEnabled(true);
}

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
        const QString designation = Sortie::Designation(services_.base, films_, reglages_.triSansArticles);
        const bool oui = confirmer_
                             ? confirmer_(designation)
                             : WSuppDefinitive::DemanderConfirmation(designation, this, &reglagesProfil());
        if (!oui)
            return;
    }
    lancer(Sortie::OperationSuppression(), true);
}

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
    stEtat_->move(AEchelle(20), stEtat_->y());
    stEtat_->setText(bilan);
    if (suppression_)
        Commun::gNbDVDBase -= faits;
    if (services_.hote) {
        HotePrincipal& hote = *services_.hote;
        if (!suppression_)
            hote.MettreAJourSelection();
        // The list is read again, as the counts are, so that both agree (after a Stop too): the films
        // really deleted leave it, and so do films taken out from a view that leaves them out.
        const mrtDBSearch* recherche = hote.RechercheCourante();
        if (suppression_ || (faits > 0 && (!recherche || !recherche->includeOut))) {
            hote.RafraichirListe();
            hote.MaJCompteurs();
        }
    }
    conclure(bilan);
}

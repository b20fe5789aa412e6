#include "sortie/gui/WSortirFilm.h"

#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/gui/MErreurs.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "db/mrtDatabase.h"
#include "filmlist/gui/ValueListControls.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "prefs/MPref2.h"
#include "sortie/gui/AjustementTexte.h"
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

QPointer<WSortirFilm> ouverte;

// At most this many failed films are named in the closing report.

QLabel* etiquette(QWidget* parent, const QString& texte, const QRect& place) {
    auto* l = new QLabel(texte, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(place);
    AjusterTexte(l, place.width());
    return l;
}

QFont petite(QFont f) {
    f.setPointSizeF(f.pointSizeF() > 0 ? f.pointSizeF() * 0.85 : 10);
    return f;
}

QFrame* separateur(QWidget* parent, int y) {
    auto* s = new QFrame(parent);
    s->setFrameShape(QFrame::HLine);
    s->setFrameShadow(QFrame::Sunken);
    s->setGeometry(20, y, 647, 4);
    return s;
}

} // namespace

WSortirFilm::WSortirFilm(const QList<qint64>& films, ServicesSortie services)
    : QDialog(services.parent), films_(films), services_(std::move(services)),
      reglages_(ReglagesSortie::Profil()) {
    if (!services_.base)
        services_.base = Commun::currentDB.get();
    setObjectName(QStringLiteral("WSortirFilm"));
    setWindowTitle(lsMenus::kMenuSortir());
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(687, 344);
    setAttribute(Qt::WA_DeleteOnClose);
    CreateControls();
    Event_Open();
    ouverte = this;
}

WSortirFilm::~WSortirFilm() = default;

WSortirFilm* WSortirFilm::Ouverte() {
    return ouverte.data();
}

void WSortirFilm::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    if (WSortirFilm* w = Ouverte()) {
        w->raise();
        w->activateWindow();
        return;
    }
    const QList<qint64> films = Sortie::FilmsVises(hote.FilmsSelectionnes());
    if (films.isEmpty())
        return;
    ServicesSortie s;
    s.hote = &hote;
    s.parent = hote.FenetreHote();
    auto* w = new WSortirFilm(films, s);
    if (demande.attendre)
        w->exec();
    else
        w->open();
}

void WSortirFilm::CreateControls() {
    mrtTopTitle1_ = new mrtTopTitle(this);
    mrtTopTitle1_->setObjectName(QStringLiteral("mrtTopTitle1"));
    mrtTopTitle1_->setGeometry(0, 0, 687, 45);
    mrtTopTitle1_->setCaption(lsMenus::kMenuSortir());
    mrtTopTitle1_->setTextColor(Qt::white);

    stTitre_ = new QLabel(this);
    stTitre_->setObjectName(QStringLiteral("STTitre"));
    QFont gras = stTitre_->font();
    gras.setBold(true);
    stTitre_->setFont(gras);
    stTitre_->setGeometry(20, 55, 647, 20);
    separateur(this, 80);

    rbMarquerCommeSorti_ = new QRadioButton(lsPrincipal::kMarquerCommeSorti(), this);
    rbMarquerCommeSorti_->setObjectName(QStringLiteral("RBMarquerCommeSorti"));
    rbMarquerCommeSorti_->setGeometry(20, 96, 150, 22);
    rbMarquerCommeSorti_->setChecked(true);
    rbSupprimerDefinitivement_ = new QRadioButton(lsPrincipal::kSupprimerDefinitivement(), this);
    rbSupprimerDefinitivement_->setObjectName(QStringLiteral("RBSupprimerDefinitivement"));
    rbSupprimerDefinitivement_->setGeometry(20, 240, 220, 22);
    AjusterTexte(rbMarquerCommeSorti_, 150);
    AjusterTexte(rbSupprimerDefinitivement_, 220);

    gbParametres_ = new QGroupBox(lsPrincipal::kAideSortie(), this);
    gbParametres_->setObjectName(QStringLiteral("GBParametres"));
    gbParametres_->setGeometry(180, 90, 487, 129);
    QWidget* g = gbParametres_;
    cbSortieType_ = new mrtComboBox(g);
    cbSortieType_->setObjectName(QStringLiteral("CBSortieType"));
    cbSortieType_->setGeometry(90, 26, 150, 24);
    efDateVente_ = new mrtTextField(g);
    efDateVente_->setObjectName(QStringLiteral("EFDateVente"));
    efDateVente_->setGeometry(330, 26, 110, 24);
    cbLieuVente_ = new mrtComboBox(g);
    cbLieuVente_->setObjectName(QStringLiteral("CBLieuVente"));
    cbLieuVente_->setGeometry(90, 60, 150, 24);
    efPrixVente_ = new mrtTextField(g);
    efPrixVente_->setObjectName(QStringLiteral("EFPrixVente"));
    efPrixVente_->setGeometry(330, 60, 110, 24);
    for (mrtComboBox* c : {cbSortieType_, cbLieuVente_})
        c->setInsertPolicy(QComboBox::NoInsert);
    etiquette(g, lsCommuns::kType(), {10, 26, 74, 24})->setObjectName(QStringLiteral("STSortieType1"));
    etiquette(g, lsCommuns::kDestinataire(), {10, 60, 74, 24})
        ->setObjectName(QStringLiteral("STDestinataire1"));
    etiquette(g, lsCommuns::kDate(), {250, 26, 74, 24})->setObjectName(QStringLiteral("STSortieDate1"));
    etiquette(g, lsCommuns::kPrix(), {250, 60, 74, 24})->setObjectName(QStringLiteral("STSortiePrix1"));
    stSortieEuro1_ = new QLabel(QStringLiteral("€"), g);
    stSortieEuro1_->setObjectName(QStringLiteral("STSortieEuro1"));
    stSortieEuro1_->setFont(petite(stSortieEuro1_->font()));
    stSortieEuro1_->setGeometry(446, 60, 36, 24);
    cbUtiliserParametres_ = new QCheckBox(lsPrincipal::kUtiliserCesValeursPourLesFilmsDejaMarques(), g);
    cbUtiliserParametres_->setObjectName(QStringLiteral("CBUtiliserParametres"));
    cbUtiliserParametres_->setGeometry(10, 96, 470, 22);
    AjusterTexte(cbUtiliserParametres_, 470);
    setTabOrder(cbSortieType_, efDateVente_);
    setTabOrder(efDateVente_, cbLieuVente_);
    setTabOrder(cbLieuVente_, efPrixVente_);
    setTabOrder(efPrixVente_, cbUtiliserParametres_);

    separateur(this, 288);
    pagePanel1_ = new QStackedWidget(this);
    pagePanel1_->setObjectName(QStringLiteral("PagePanel1"));
    pagePanel1_->setGeometry(0, 296, 687, 48);
    auto* choix = new QWidget(pagePanel1_);
    pbOK_ = new QPushButton(lsCommuns::kOK(), choix);
    pbOK_->setObjectName(QStringLiteral("PBOK"));
    pbOK_->setDefault(true);
    pbOK_->setGeometry(567, 10, 100, 28);
    pbAnnuler_ = new QPushButton(lsCommuns::kAnnuler(), choix);
    pbAnnuler_->setObjectName(QStringLiteral("PBAnnuler"));
    pbAnnuler_->setAutoDefault(false);
    pbAnnuler_->setGeometry(459, 10, 100, 28);
    setTabOrder(pbOK_, pbAnnuler_);
    auto* progres = new QWidget(pagePanel1_);
    pbEtat_ = new QProgressBar(progres);
    pbEtat_->setObjectName(QStringLiteral("PBEtat"));
    pbEtat_->setRange(0, 100);
    pbEtat_->setValue(0);
    pbEtat_->setTextVisible(false);
    pbEtat_->setGeometry(20, 14, 300, 20);
    stEtat_ = new QLabel(QStringLiteral("Sans_titre"), progres);
    stEtat_->setObjectName(QStringLiteral("STEtat"));
    QFont etat = petite(stEtat_->font());
    etat.setBold(true);
    stEtat_->setFont(etat);
    stEtat_->setGeometry(330, 14, 220, 20);
    pbArreter_ = new QPushButton(lsCommuns::kArreter(), progres);
    pbArreter_->setObjectName(QStringLiteral("PBArreter"));
    pbArreter_->setAutoDefault(false);
    pbArreter_->setGeometry(567, 10, 100, 28);
    pagePanel1_->addWidget(choix);
    pagePanel1_->addWidget(progres);
    pagePanel1_->setCurrentIndex(0);

    connect(rbMarquerCommeSorti_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBMarquerCommeSorti_Action();
    });
    connect(rbSupprimerDefinitivement_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBSupprimerDefinitivement_Action();
    });
    connect(pbAnnuler_, &QPushButton::clicked, this, &WSortirFilm::reject);
    connect(pbOK_, &QPushButton::clicked, this, &WSortirFilm::PBOK_Action);
    connect(pbArreter_, &QPushButton::clicked, this, &WSortirFilm::PBArreter_Action);
}

void WSortirFilm::Event_Open() {
    const QString table = MPref2::PreferencesGetTable(QStringLiteral("films"));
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
        gbParametres_->resize(gbParametres_->width(), 99);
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
    MErreurs::AfficherErreur(0, lsCommuns::kLesErreursSuivantesSeSontProduites(), r.detail);
    return false;
}

void WSortirFilm::PBOK_Action() {
    if (travail_ || !ControleFiche())
        return;
    if (rbMarquerCommeSorti_->isChecked()) {
        lancer(Sortie::OperationMarquage(lireFiche(), reglages_), false);
        return;
    }
    if (reglages_.confirmerSuppression) {
        const QString designation = Sortie::Designation(services_.base, films_, reglages_.triSansArticles);
        const bool oui = services_.confirmer ? services_.confirmer(designation)
                                             : WSuppDefinitive::DemanderConfirmation(designation, this);
        if (!oui)
            return;
    }
    lancer(Sortie::OperationSuppression(), true);
}

void WSortirFilm::lancer(TravailFilms::Operation operation, bool suppression) {
    if (!services_.base)
        return;
    rbMarquerCommeSorti_->setEnabled(false);
    rbSupprimerDefinitivement_->setEnabled(false);
    gbParametres_->setEnabled(false);
    pagePanel1_->setCurrentIndex(1);
    travail_ = new TravailFilms(*services_.base, films_, std::move(operation), services_.cadence, this);
    connect(travail_, &TravailFilms::Progression, this, &WSortirFilm::progression);
    connect(travail_, &TravailFilms::Termine, this, [this, suppression] { terminer(suppression); });
    progression(0, films_.size());
    travail_->Demarrer();
}

void WSortirFilm::progression(qsizetype position, qsizetype total) {
    pbEtat_->setMaximum(int(total));
    pbEtat_->setValue(int(position));
    stEtat_->setText(QString::number(position) + u'/' + QString::number(total));
}

void WSortirFilm::PBArreter_Action() {
    if (travail_)
        travail_->Arreter();
}

void WSortirFilm::reject() {
    // While a job runs, Escape stops it; the window closes when it has ended.
    if (travail_) {
        if (travail_->EnCours())
            travail_->Arreter();
        return;
    }
    QDialog::reject();
}

void WSortirFilm::terminer(bool suppression) {
    const qsizetype faits = travail_->Faits().size();
    const QString bilan = Sortie::Bilan(faits, travail_->Echecs(), suppression);
    pbEtat_->hide();
    stEtat_->move(20, stEtat_->y());
    stEtat_->setText(bilan);
    hide();
    if (suppression)
        Commun::gNbDVDBase -= faits;
    if (services_.hote) {
        if (suppression) {
            // The list is read again: only the films really deleted leave it.
            services_.hote->RafraichirListe();
            services_.hote->MaJCompteurs();
        } else {
            services_.hote->MettreAJourSelection();
        }
        services_.hote->MessageBarreEtat(bilan);
    }
    if (travail_->Echecs() > 0) {
        MErreurs::AfficherErreur(0, lsCommuns::kLesErreursSuivantesSeSontProduites(),
                                 Sortie::DetailEchecs(bilan, travail_->Erreurs(), travail_->Echecs()));
    }
    Q_EMIT Fin(bilan);
    QDialog::accept();
}

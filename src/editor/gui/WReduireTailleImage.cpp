#include "editor/gui/WReduireTailleImage.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/LiaisonEtiquettes.h"
#include "core/Commun.h"
#include "core/gui/ImagesAlerte.h"
#include "core/lsCommuns.h"
#include "core/lsConfirmations.h"
#include "core/lsRechercheInternet.h"
#include "prefs/MPref2Textes.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace {

QLabel* label(QWidget* parent, const QString& texte, const QRect& zone,
              Qt::Alignment alignement = Qt::AlignLeft) {
    auto* l = new QLabel(texte, parent);
    l->setGeometry(AEchelle(zone));
    l->setAlignment(alignement | Qt::AlignVCenter);
    return l;
}

} // namespace

WReduireTailleImage::WReduireTailleImage(const ContexteReductionAffiches& contexte, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexte_(contexte) {
    setWindowTitle(lsCommuns::kInformation());
    setFixedSize(AEchelle(526, 267));
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    CreateControls();
}

void WReduireTailleImage::CreateControls() {
    auto* icone = new QLabel(this);
    icone->setGeometry(AEchelle(20, 14, 32, 32));
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(32, 32));

    QLabel* titre = label(this, lsRechercheInternet::kLaTailleAfficheEstTropImportante(), {64, 14, 442, 20});
    QFont gras = titre->font();
    gras.setBold(true);
    titre->setFont(gras);

    QLabel* message = label(this, lsRechercheInternet::kMessageTailleAfficheImportante(), {64, 46, 442, 40});
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Positions inside the group are given from the window's corner, hence the offsets.
    auto* groupe = new QGroupBox(this);
    groupe->setGeometry(AEchelle(64, 102, 442, 112));
    const QPoint origine(64, 102);
    const auto dans = [&](int x, int y, int l, int h) { return QRect(QPoint(x, y) - origine, QSize(l, h)); };
    QLabel* pourCetteAffiche =
        label(groupe, lsRechercheInternet::kPourCetteAffiche(), dans(86, 121, 136, 21), Qt::AlignRight);
    label(groupe, lsConfirmations::kAvant(), dans(122, 168, 100, 20), Qt::AlignRight);
    label(groupe, lsConfirmations::kApres(), dans(122, 188, 100, 20), Qt::AlignRight);
    stAvant_ = label(groupe, QStringLiteral("N/A"), dans(234, 168, 224, 20));
    stApres_ = label(groupe, QStringLiteral("N/A"), dans(234, 188, 224, 20));
    auto* separateur = new QFrame(groupe);
    separateur->setFrameShape(QFrame::HLine);
    separateur->setFrameShadow(QFrame::Sunken);
    separateur->setGeometry(dans(80, 154, 409, 4));

    bbReduireAffiche_ = new QPushButton(LibelleLargeur(Commun::kLargeurAfficheProposee), groupe);
    bbReduireAffiche_->setGeometry(dans(234, 122, 223, 20));
    menu_ = new QMenu(bbReduireAffiche_);
    connect(menu_, &QMenu::aboutToShow, this, &WReduireTailleImage::ConstruireMenu);
    bbReduireAffiche_->setMenu(menu_);
    NommerChamp(pourCetteAffiche, bbReduireAffiche_);

    cbNePlusDemander_ = new QCheckBox(lsConfirmations::kMemoriserReglage(), this);
    cbNePlusDemander_->setGeometry(AEchelle(20, 228, 202, 20));

    pbReduire_ = new QPushButton(lsCommuns::kOK(), this);
    pbReduire_->setGeometry(AEchelle(425, 227, 81, 20));
    pbReduire_->setDefault(true);
    connect(pbReduire_, &QPushButton::clicked, this, &WReduireTailleImage::PBReduire_Action);
}

QString WReduireTailleImage::LibelleLargeur(qint64 largeur) {
    return Commun::LibelleDynamique(MPref2::kReduireLaLargeur(), QString::number(largeur));
}

void WReduireTailleImage::ConstruireMenu() {
    menu_->clear();
    const auto ajouter = [this](qint64 valeur, const QString& libelle) {
        QAction* action = menu_->addAction(libelle);
        action->setCheckable(true);
        action->setChecked(libelle == bbReduireAffiche_->text());
        action->setData(valeur);
        connect(action, &QAction::triggered, this, [this, valeur, libelle] { Choisir(valeur, libelle); });
    };
    ajouter(kNeRienFaire, MPref2::kNeRienFaire());
    menu_->addSeparator();
    for (const qint64 largeur : kLargeurs)
        ajouter(largeur, LibelleLargeur(largeur));
}

void WReduireTailleImage::Choisir(qint64 valeur, const QString& libelle) {
    bbReduireAffiche_->setText(libelle);
    reductionAffiche_ = valeur;
    const auto texteTaille = contexte_.texteTaille;
    if (valeur == kNeRienFaire)
        stApres_->setText(Commun::CalculTailleImage(imageControlee_, texteTaille));
    else
        stApres_->setText(Commun::CalculTailleImage(Reduction(valeur), texteTaille));
}

QImage WReduireTailleImage::Reduction(qint64 largeur) {
    return Commun::ModifierEchelleImageOuAlerte(imageControlee_, int(largeur), imageControlee_.height());
}

QImage WReduireTailleImage::ReductionImage(const QImage& image) {
    imageControlee_ = image;
    imageRetour_ = QImage();
    reductionAffiche_ = Commun::kLargeurAfficheProposee;
    bbReduireAffiche_->setText(LibelleLargeur(reductionAffiche_));
    stAvant_->setText(Commun::CalculTailleImage(imageControlee_, contexte_.texteTaille));
    stApres_->setText(Commun::CalculTailleImage(Reduction(reductionAffiche_), contexte_.texteTaille));
    exec();
    return imageRetour_;
}

void WReduireTailleImage::PBReduire_Action() {
    imageRetour_ = reductionAffiche_ == kNeRienFaire ? imageControlee_ : Reduction(reductionAffiche_);
    if (cbNePlusDemander_->isChecked() && contexte_.memoriserReglage)
        contexte_.memoriserReglage(reductionAffiche_);
    accept();
}

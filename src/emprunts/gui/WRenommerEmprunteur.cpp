#include "emprunts/gui/WRenommerEmprunteur.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/gui/RapportProgramme.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "db/mrtDatabase.h"
#include "emprunts/RenommerEmprunteur.h"
#include "emprunts/lsEmprunts.h"
#include "filmlist/gui/ValueListControls.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "prefs/ReglagesPreferences.h"

#include <QLabel>
#include <QPushButton>

WRenommerEmprunteur::WRenommerEmprunteur(HotePrincipal* hote, QWidget* parent,
                                         const ContexteFenetre* contexte)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint), hote_(hote),
      erreurs_(RapportOuProgramme(contexte ? contexte->erreurs : nullptr)),
      reglages_(ReglagesOuProgramme(contexte ? contexte->reglages : nullptr)) {
    setObjectName(QStringLiteral("WRenommerEmprunteur"));
    setWindowTitle(lsMenus::kMenuRenommerUnEmprunteur());
    setFixedSize(AEchelle(451, 210));
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    CreateControls();
    LierEtiquettes(*this);
}

void WRenommerEmprunteur::CreateControls() {
    mrtTopTitle1_ = new mrtTopTitle(this);
    mrtTopTitle1_->setGeometry(AEchelle(0, 0, 451, 45));
    mrtTopTitle1_->setCaption(lsMenus::kMenuRenommerUnEmprunteur());
    mrtTopTitle1_->setTextColor(Qt::white);
    mrtTopTitle1_->setFocusPolicy(Qt::NoFocus);

    auto* attention = new QLabel(lsPrincipal::kAttentionModificationMultiple(), this);
    attention->setGeometry(AEchelle(0, 57, 451, 20));
    attention->setAlignment(Qt::AlignCenter);
    QFont petite = attention->font();
    petite.setPointSizeF(petite.pointSizeF() * 0.85);
    attention->setFont(petite);
    QPalette gris = attention->palette();
    gris.setColor(QPalette::WindowText, QColor(136, 136, 136));
    attention->setPalette(gris);

    const auto etiquette = [this](const QString& texte, int haut) {
        auto* l = new QLabel(texte, this);
        l->setGeometry(AEchelle(20, haut, 150, 20));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    QLabel* ancienNom = etiquette(lsEmprunts::kAncienNom(), 95);
    QLabel* nouveauNom = etiquette(lsEmprunts::kNouveauNom(), 127);

    const QString table = reglages_.Table(QStringLiteral("emprunteurs"));
    pmEmprunteurs_ = new QComboBox(this);
    pmEmprunteurs_->setObjectName(QStringLiteral("PMEmprunteurs"));
    pmEmprunteurs_->setGeometry(AEchelle(182, 94, 246, 22));
    cbEmprunteurs_ = new mrtComboBox(this);
    cbEmprunteurs_->setObjectName(QStringLiteral("CBEmprunteurs"));
    cbEmprunteurs_->setGeometry(AEchelle(182, 126, 246, 22));
    if (Commun::currentDB) {
        ValueListControls::PopulatePopupMenu(*Commun::currentDB, pmEmprunteurs_, QStringLiteral("Emprunteur"),
                                             table);
        ValueListControls::PopulateComboBox(*Commun::currentDB, cbEmprunteurs_, QStringLiteral("Emprunteur"),
                                            table);
    }
    pmEmprunteurs_->setCurrentIndex(pmEmprunteurs_->count() > 0 ? 0 : -1);
    cbEmprunteurs_->setCurrentIndex(-1);
    cbEmprunteurs_->setEditText(QString());
    NommerChamp(ancienNom, pmEmprunteurs_);
    NommerChamp(nouveauNom, cbEmprunteurs_);

    pbAnnuler_ = new QPushButton(lsCommuns::kAnnuler(), this);
    pbAnnuler_->setObjectName(QStringLiteral("PBAnnuler"));
    pbAnnuler_->setGeometry(AEchelle(216, 170, 100, 22));
    pbRenommer_ = new QPushButton(lsCommuns::kRenommer(), this);
    pbRenommer_->setObjectName(QStringLiteral("PBRenommer"));
    pbRenommer_->setGeometry(AEchelle(328, 170, 100, 22));
    pbRenommer_->setDefault(true);
    pbRenommer_->setEnabled(false);

    connect(cbEmprunteurs_, &QComboBox::editTextChanged, this,
            &WRenommerEmprunteur::CBEmprunteurs_TextChanged);
    connect(pbRenommer_, &QPushButton::clicked, this, &WRenommerEmprunteur::PBRenommer_Action);
    connect(pbAnnuler_, &QPushButton::clicked, this, &WRenommerEmprunteur::PBAnnuler_Action);
    setTabOrder(pbRenommer_, pbAnnuler_);
    setTabOrder(pbAnnuler_, pmEmprunteurs_);
    setTabOrder(pmEmprunteurs_, cbEmprunteurs_);
    cbEmprunteurs_->setFocus();
}

void WRenommerEmprunteur::CBEmprunteurs_TextChanged() {
    pbRenommer_->setEnabled(
        RenommerEmprunteur::Possible(pmEmprunteurs_->currentText(), cbEmprunteurs_->currentText()));
}

void WRenommerEmprunteur::PBRenommer_Action() {
    CBEmprunteurs_TextChanged();
    if (!pbRenommer_->isEnabled() || !Commun::currentDB)
        return;
    const std::optional<ErreurBase> echec = RenommerEmprunteur::Renommer(
        *Commun::currentDB, pmEmprunteurs_->currentText(), cbEmprunteurs_->currentText());
    if (echec)
        erreurs_.Erreur(echec->code, echec->titre, echec->detail);
    else if (hote_) {
        hote_->MessageBarreEtat(RenommerEmprunteur::Message());
        // The detail page names the borrower of a lent film.
        hote_->AfficherDetail();
    }
    accept();
}

void WRenommerEmprunteur::PBAnnuler_Action() {
    reject();
}

void WRenommerEmprunteur::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    WRenommerEmprunteur fenetre(&hote, hote.FenetreHote(), &demande.Contexte());
    fenetre.exec();
}

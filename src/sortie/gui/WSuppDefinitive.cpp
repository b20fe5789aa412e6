#include "sortie/gui/WSuppDefinitive.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/AjustementTexte.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "prefs/ReglagesPreferences.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

WSuppDefinitive::WSuppDefinitive(const QString& designation, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WSuppDefinitive"));
    setWindowTitle(lsPrincipal::kSupprimerDefinitivement());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(AEchelle(570, 200));
    setModal(true);

    auto* icone = new QLabel(this);
    icone->setObjectName(QStringLiteral("Canvas1"));
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    icone->setGeometry(AEchelle(20, 20, 32, 32));

    staticText1_ = new QLabel(this);
    staticText1_->setObjectName(QStringLiteral("StaticText1"));
    staticText1_->setWordWrap(true);
    QFont gras = staticText1_->font();
    gras.setBold(true);
    staticText1_->setFont(gras);
    staticText1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    staticText1_->setGeometry(AEchelle(64, 16, 495, 40));
    staticText1_->setText(
        Commun::LibelleDynamique(lsPrincipal::kVousAllezSupprimerDefinitivement(), designation));

    staticText2_ = new QLabel(this);
    staticText2_->setObjectName(QStringLiteral("StaticText2"));
    staticText2_->setWordWrap(true);
    staticText2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    staticText2_->setGeometry(AEchelle(64, 58, 495, 90));
    staticText2_->setText(
        lsPrincipal::kPerteHistorique() + QStringLiteral("\n\n") +
        Commun::LibelleDynamique(lsPrincipal::kConfirmerSuppressionDefinitive(), designation));

    cbNePlusConfirmer_ = new QCheckBox(lsPrincipal::kNePlusConfirmerLesSuppressions(), this);
    cbNePlusConfirmer_->setObjectName(QStringLiteral("CBNePlusConfirmer"));
    cbNePlusConfirmer_->setGeometry(AEchelle(20, 162, 264, 22));
    AjusterTexte(cbNePlusConfirmer_, 264);

    pbSupprimer_ = new QPushButton(lsCommuns::kSupprimer(), this);
    pbSupprimer_->setObjectName(QStringLiteral("PBSupprimer"));
    pbSupprimer_->setGeometry(AEchelle(290, 160, 130, 26));
    pbNePasSupprimer_ = new QPushButton(lsCommuns::kNePasSupprimer(), this);
    pbNePasSupprimer_->setObjectName(QStringLiteral("PBNePasSupprimer"));
    pbNePasSupprimer_->setDefault(true);
    pbNePasSupprimer_->setGeometry(AEchelle(428, 160, 130, 26));
    connect(pbSupprimer_, &QPushButton::clicked, this, &WSuppDefinitive::PBSupprimer_Action);
    connect(pbNePasSupprimer_, &QPushButton::clicked, this, &WSuppDefinitive::PBNePasSupprimer_Action);
}

bool WSuppDefinitive::DemanderConfirmation(const QString& designation, QWidget* parent,
                                           ReglagesProfil* reglages) {
    WSuppDefinitive dialogue(designation, parent);
    dialogue.reglages = reglages;
    dialogue.bConfirmer = false;
    dialogue.exec();
    return dialogue.bConfirmer;
}

void WSuppDefinitive::retenirChoix() {
    if (!cbNePlusConfirmer_->isChecked())
        return;
    ReglagesProfil& r = ReglagesOuProgramme(reglages);
    r.DefinirValeurProfil(QStringLiteral("preferences_generales/confirmer_suppression"), false);
    r.Ecrire();
}

void WSuppDefinitive::PBSupprimer_Action() {
    retenirChoix();
    bConfirmer = true;
    accept();
}

void WSuppDefinitive::PBNePasSupprimer_Action() {
    reject();
}

void WSuppDefinitive::reject() {
    // Escape, Return and "Don't remove" are one answer.
    retenirChoix();
    QDialog::reject();
}

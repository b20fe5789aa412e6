#include "preferences/gui/WPrefs_Confirmation.h"
#include "core/gui/EchelleFormulaires.h"

#include "core/lsCommuns.h"
#include "preferences/TextesPreferences.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace T = TextesPreferences;

WPrefs_Confirmation::WPrefs_Confirmation(bool interne, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WPrefs_Confirmation"));
    setWindowTitle(T::kSuppressionDUnProfil());
    setWindowModality(Qt::WindowModal);
    setFixedSize(AEchelle(474, 155));

    auto* icone = new QLabel(this);
    icone->setGeometry(AEchelle(20, 20, 64, 64));
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(64, 64));
    auto* titre = new QLabel(T::kSuppressionDUnProfil(), this);
    titre->setGeometry(AEchelle(96, 20, 360, 18));
    QFont gras = titre->font();
    gras.setBold(true);
    titre->setFont(gras);
    STMessageAvertissement = new QLabel(this);
    STMessageAvertissement->setObjectName(QStringLiteral("STMessageAvertissement"));
    STMessageAvertissement->setGeometry(AEchelle(96, 42, 358, 60));
    STMessageAvertissement->setWordWrap(true);
    STMessageAvertissement->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    STMessageAvertissement->setText(interne ? T::kMessageAideSuppressionProfilDefinitif()
                                            : T::kMessageAideSuppressionProfil());
    PBSupprimer = new QPushButton(lsCommuns::kSupprimer(), this);
    PBSupprimer->setGeometry(AEchelle(159, 115, 140, 24));
    PBAnnuler = new QPushButton(lsCommuns::kNePasSupprimer(), this);
    PBAnnuler->setGeometry(AEchelle(316, 115, 140, 24));
    PBAnnuler->setDefault(true);
    setTabOrder(PBAnnuler, PBSupprimer);
    connect(PBSupprimer, &QPushButton::clicked, this, &QDialog::accept);
    connect(PBAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    PBAnnuler->setFocus();
}

bool WPrefs_Confirmation::Confirmer(bool interne, QWidget* parent) {
    WPrefs_Confirmation d(interne, parent);
    return d.exec() == QDialog::Accepted;
}

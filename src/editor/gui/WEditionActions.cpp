// The editor's links, media count arrows, sale group, menu commands and activation.
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/CommunNombres.h"
#include "core/gui/OuvrirFichiers.h"
#include "editor/gui/WAjoutLien.h"
#include "editor/gui/WEdition.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

void activerLien(const QLineEdit* champ, QToolButton* lire, QToolButton* effacer) {
    const bool avecLien = !champ->text().isEmpty();
    lire->setEnabled(avecLien);
    effacer->setEnabled(avecLien);
}

} // namespace

void WEdition::EFMediaChemin_TextChange() {
    activerLien(efMediaChemin_, bbLireLienFilm_, bbEffacerLienFilm_);
}

void WEdition::EFBAChemin_TextChange() {
    activerLien(efBAChemin_, bbLireBA_, bbEffacerBA_);
}

void WEdition::BBLireBA_Action() {
    Commun::OpenMediaFile(sBAType, efBAChemin_->text(), this);
}

void WEdition::BBLireLienFilm_Action() {
    Commun::OpenMediaFile(sMediaType, efMediaChemin_->text(), this);
}

void WEdition::BBEditerBA_Action() {
    sModifierMedia = QStringLiteral("BA");
    WAjoutLien dialogue(this);
    dialogue.exec();
    EFBAChemin_TextChange();
}

void WEdition::BBEditerLienFilm_Action() {
    sModifierMedia = QStringLiteral("Film");
    WAjoutLien dialogue(this);
    dialogue.exec();
    EFMediaChemin_TextChange();
}

void WEdition::BBEffacerBA_Action() {
    efBAChemin_->clear();
    sBAType.clear();
}

void WEdition::BBEffacerLienFilm_Action() {
    efMediaChemin_->clear();
    sMediaType.clear();
}

void WEdition::UpDownArrows1_Up() {
    const double n = Commun::LectureNombre(efNbDVD_->text());
    if (n < 99)
        efNbDVD_->setText(QString::number(qint64(n) + 1));
    else
        QApplication::beep();
}

void WEdition::UpDownArrows1_Down() {
    const double n = Commun::LectureNombre(efNbDVD_->text());
    if (n > 0)
        efNbDVD_->setText(QString::number(qint64(n) - 1));
    else
        QApplication::beep();
}

void WEdition::CBVendu_Action() {
    if (cbVendu_->isChecked()) {
        efDateVente_->setText(
            Commun::ConversionDate(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
                                   Commun::SQL2UI, reglages_.formatDates));
        gbVente_->setEnabled(true);
        return;
    }
    efDateVente_->clear();
    cbLieuVente_->setEditText(QString());
    cbSortieType_->setEditText(QString());
    efPrixVente_->clear();
    gbVente_->setEnabled(false);
}

void WEdition::mrtButton1_Action() {
    _FilmsInternet_Action();
}

bool WEdition::_FilmsInternet_Action() {
    Commun::gModeAffichage = QStringLiteral("Edition");
    if (services_.rechercheInternet)
        services_.rechercheInternet();
    return true;
}

bool WEdition::_ModeEditionFilm_Action() {
    tabPanel1_->setCurrentIndex(0);
    return true;
}

bool WEdition::_ModeEditionAffiche_Action() {
    tabPanel1_->setCurrentIndex(1);
    return true;
}

bool WEdition::_ModeEditionInformationSupport_Action() {
    tabPanel1_->setCurrentIndex(2);
    return true;
}

bool WEdition::_ModeEditionEntreeSortie_Action() {
    tabPanel1_->setCurrentIndex(3);
    return true;
}

void WEdition::Event_Activate() {
    activerBoutonsAffiche(!image.isNull());
    pbAfficheColler_->setEnabled(pressePapierAvecImage());
}

bool WEdition::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        Event_Activate();
    return QDialog::event(e);
}

// The editor's links, media count arrows, sale group, menu commands and activation.
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextArea.h"
#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/CommunNombres.h"
#include "core/gui/OuvrirFichiers.h"
#include "editor/gui/WAjoutLien.h"
#include "editor/gui/WEdition.h"
#include "hote/Fenetres.h"
#include "internet/DemandeRechercheInternet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Answers the editor's link buttons, media count arrows, sale box, tab commands and internet
// search. A link is a path in a text field plus a kind in sBAType or sMediaType; sModifierMedia
// tells the link dialog which pair to write. The search receives a copy of the form and gives its
// finds back through a callback, which puts them into the same controls, so the stored film stays
// as it was until the editor saves. Opening and clearing a link are enabled only while its path is
// not empty.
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

// The kind travels with the path, as the path alone does not say whether it is an address, a file
// or a folder.
void WEdition::BBLireBA_Action() {
    Commun::OpenMediaFile(sBAType, efBAChemin_->text(), this);
}

void WEdition::BBLireLienFilm_Action() {
    Commun::OpenMediaFile(sMediaType, efMediaChemin_->text(), this);
}

// sModifierMedia is set before the dialog exists, since the dialog consults it to know which link
// it edits. The buttons are worked out again afterwards from the field's text, which is also right
// after Cancel.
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

// Path and kind are cleared together; a kind left behind would be saved with an empty path.
void WEdition::BBEffacerBA_Action() {
    efBAChemin_->clear();
    sBAType.clear();
}

// Like the trailer's, this clears both halves of the link.
void WEdition::BBEffacerLienFilm_Action() {
    efMediaChemin_->clear();
    sMediaType.clear();
}

void WEdition::montrerNombre(const QString& nombre) {
    efNbDVD_->setText(nombre);
    // Selected, as a spin box leaves its value: a screen reader says the new value, and typing replaces it.
    efNbDVD_->selectAll();
}

// From 98 the arrow gives 99; at 99 or above it beeps and leaves the field alone. A fraction is
// cut before the step, so 2.7 becomes 3.
void WEdition::UpDownArrows1_Up() {
    const double n = Commun::LectureNombre(efNbDVD_->text());
    if (n < 99)
        montrerNombre(QString::number(qint64(n) + 1));
    else
        QApplication::beep();
}

// From 1 the arrow gives 0; at 0 it beeps and changes nothing.
void WEdition::UpDownArrows1_Down() {
    const double n = Commun::LectureNombre(efNbDVD_->text());
    if (n > 0)
        montrerNombre(QString::number(qint64(n) - 1));
    else
        QApplication::beep();
}

// Ticking the box proposes today's date, converted from the yyyy-MM-dd form to the profile's
// display format. Unticking empties the four sale fields as well as disabling the group, so
// LireFiche finds no old sale values there; ticking again brings back only today's date.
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

// The display mode is changed before the search opens, and EditerFilm sets it to "Liste" when the
// editor ends. The command reports itself handled even when no search is available.
bool WEdition::_FilmsInternet_Action() {
    Commun::gModeAffichage = QStringLiteral("Edition");
    if (services_.rechercheInternet) {
        DemandeFenetre d = DemandeRecherche();
        services_.rechercheInternet(d);
    }
    return true;
}

// Copies what the controls show now, including unsaved typing, and not what MonFilm holds.
DemandeFenetre WEdition::DemandeRecherche() {
    DemandeFenetre d;
    DemandeRechercheInternet& r = d.Requete<DemandeRechercheInternet>();
    r.valeurs.ajout = Action.compare(QStringLiteral("Ajouter"), Qt::CaseInsensitive) == 0;
    r.valeurs.affiche = image;
    // The values go by position, so their order must not change: index 0 is an empty filler, the
    // French title is 1, the trailer path 14 and the bonus text 16.
    r.valeurs.textes = QStringList{QString(),
                                   efTitreVF_->text(),
                                   efTitreVO_->text(),
                                   cbEdition_->currentText(),
                                   cbPays_->currentText(),
                                   cbGenre_->currentText(),
                                   efAnnee_->text(),
                                   efDuree_->text(),
                                   efActeurs_->toPlainText(),
                                   efRealisateurs_->toPlainText(),
                                   efSynopsis_->toPlainText(),
                                   cbLangue_->currentText(),
                                   cbSousTitres_->currentText(),
                                   cbAudio_->currentText(),
                                   efBAChemin_->text(),
                                   efCommentaires_->toPlainText(),
                                   efBonus_->toPlainText()};
    r.fenetre = this;
    // The request may outlive the editor. The guarded pointer is then null and the finds are
    // dropped instead of reaching a destroyed window.
    r.appliquer = [editeur = QPointer<WEdition>(this)](const QList<QPair<QString, QString>>& textes,
                                                       const QImage& affiche) {
        if (editeur)
            editeur->appliquerRecherche(textes, affiche);
    };
    return d;
}

// Only the columns named in the list are changed and an unknown name is skipped. A null picture
// keeps the present poster.
void WEdition::appliquerRecherche(const QList<QPair<QString, QString>>& textes, const QImage& affiche) {
    if (!affiche.isNull())
        MontrerNouvelleAffiche(affiche);
    // An editable box accepts a value missing from its list; a fixed one can only select an entry
    // it already has.
    const auto combo = [](QComboBox* c, const QString& t) {
        if (c->isEditable())
            c->setEditText(t);
        else
            c->setCurrentText(t);
    };
    for (const auto& [champ, texte] : textes) {
        if (champ == u"TitreVF")
            EFTitreVF()->setText(texte);
        else if (champ == u"TitreVO")
            EFTitreVO()->setText(texte);
        else if (champ == u"Edition")
            combo(CBEdition(), texte);
        else if (champ == u"Pays")
            combo(CBPays(), texte);
        else if (champ == u"Genre")
            combo(CBGenre(), texte);
        else if (champ == u"Annee")
            EFAnnee()->setText(texte);
        else if (champ == u"Duree")
            EFDuree()->setText(texte);
        else if (champ == u"BAChemin") {
            // A trailer found by the search is a web address, so the kind is set with the path; an
            // earlier file or folder kind would open it wrongly.
            EFBAChemin()->setText(texte);
            sBAType = QStringLiteral("URL");
        } else if (champ == u"Synopsis")
            mrtTextArea::DefinirTexte(EFSynopsis(), texte);
        else if (champ == u"Acteurs")
            mrtTextArea::DefinirTexte(EFActeurs(), texte);
        else if (champ == u"Bonus")
            mrtTextArea::DefinirTexte(EFBonus(), texte);
        else if (champ == u"Commentaires")
            mrtTextArea::DefinirTexte(EFCommentaires(), texte);
        else if (champ == u"Realisateurs")
            mrtTextArea::DefinirTexte(EFRealisateurs(), texte);
        else if (champ == u"Langues")
            combo(CBLangue(), texte);
        else if (champ == u"SousTitres")
            combo(CBSousTitres(), texte);
        else if (champ == u"Audio")
            combo(CBAudio(), texte);
    }
    // Ends on the first tab, whichever one the user had left.
    TabPanel1()->setCurrentIndex(0);
}

// This and the next three commands use fixed positions 0 to 3, which must follow the order of the
// tabs in the form.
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

// Paste relies on the remembered clipboard state, whereas the other poster buttons follow the
// image held now.
void WEdition::Event_Activate() {
    activerBoutonsAffiche(!image.isNull());
    pbAfficheColler_->setEnabled(pressePapierImage_);
}

// The event still goes on to QDialog, which needs it for its own activation handling.
bool WEdition::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        Event_Activate();
    return QDialog::event(e);
}

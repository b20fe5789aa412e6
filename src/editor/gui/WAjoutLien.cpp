/*
 * Lets the user set one of the editor's two links, as a web address, a file or a folder, with one
 * tab for each kind. The constructor builds the controls and ends with Event_Open, which reads the
 * link's type and path from the editor and opens the matching tab. The file and folder buttons
 * change only this dialog's labels. PBValider_Action alone writes to the editor, from the current
 * tab, so cancelling leaves the link as it was. The editor's sModifierMedia decides which link is
 * read and written.
 */
#include "editor/gui/WAjoutLien.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/gui/OuvrirFichiers.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "editor/gui/WEdition.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

bool egal(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The label's text is the only record of a choice: the placeholder set by MontrerChoix means none.
// Both must use the same string, or the placeholder would be stored as a path.
bool sansChoix(const QLabel* etiquette) {
    return egal(etiquette->text(), lsPrincipal::kPasDeSelection());
}

} // namespace

// The editor must not be null: it is read before the constructor returns, and again on validation.
WAjoutLien::WAjoutLien(WEdition* editeur) : QDialog(editeur), editeur_(editeur) {
    setObjectName(QStringLiteral("WAjoutLien"));
    setWindowTitle(lsPrincipal::kAjouterModifierLien());
    formulaire_.Dimensionner({767, 260});
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);

    topTitle_ = new mrtTopTitle(this);
    topTitle_->setCaption(lsPrincipal::kAjouterModifierLien());
    topTitle_->setTextColor(Qt::white);
    formulaire_.Ajouter(topTitle_, {0, 0, 767, 45});
    tabPanel_ = new QTabWidget(this);
    formulaire_.Ajouter(tabPanel_, QStringLiteral("TabPanelTypeLien"), {20, 57, 727, 146});
    QWidget* pages[3];
    const QString titres[3] = {lsPrincipal::kPageWeb(), lsCommuns::kFichier(), lsCommuns::kDossier()};
    for (int i = 0; i < 3; ++i) {
        // Created without a parent; addTab hands the page to the tab panel, which then owns it.
        pages[i] = new QWidget;
        tabPanel_->addTab(pages[i], titres[i]);
    }
    auto* label1 = new QLabel(lsPrincipal::kPageWeb(), pages[0]);
    // Places on the pages are in window coordinates: {40, 121} is 20 right of and 64 below the tab
    // panel's corner at {20, 57}.
    formulaire_.Ajouter(label1, {40, 121, 112, 20});
    efChemin_ = new mrtTextField(pages[0]);
    formulaire_.Ajouter(efChemin_, QStringLiteral("EFChemin"), {164, 121, 563, 22});
    NommerChamp(label1, efChemin_);
    auto* aide = new QLabel(lsPrincipal::kCollerLeLienCiDessus(), pages[0]);
    CouleursLisibles::Texte(aide, QColor(139, 139, 139));
    formulaire_.Ajouter(aide, {164, 144, 256, 20});

    pbFichier_ = new QPushButton(lsCommuns::kFichier(), pages[1]);
    formulaire_.Ajouter(pbFichier_, QStringLiteral("PBFichier"), {40, 114, 80, 20});
    efFichier_ = new QLabel(pages[1]);
    efFichier_->setWordWrap(true);
    efFichier_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    formulaire_.Ajouter(efFichier_, QStringLiteral("EFFichier"), {132, 114, 595, 49});
    pbDossier_ = new QPushButton(lsCommuns::kDossier(), pages[2]);
    formulaire_.Ajouter(pbDossier_, QStringLiteral("PBDossier"), {40, 114, 80, 20});
    efDossier_ = new QLabel(pages[2]);
    efDossier_->setWordWrap(true);
    efDossier_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    formulaire_.Ajouter(efDossier_, QStringLiteral("EFDossier"), {132, 114, 595, 49});

    pbAnnuler_ = new QPushButton(lsCommuns::kAnnuler(), this);
    formulaire_.Ajouter(pbAnnuler_, QStringLiteral("PBAnnuler"), {565, 220, 90, 20});
    pbValider_ = new QPushButton(lsCommuns::kOK(), this);
    pbValider_->setDefault(true);
    formulaire_.Ajouter(pbValider_, QStringLiteral("PBValider"), {667, 220, 80, 20});

    // Connected once the tabs exist: adding the first one emits currentChanged, when efChemin_ is
    // still null.
    connect(tabPanel_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0)
            efChemin_->setFocus();
    });
    connect(pbFichier_, &QPushButton::clicked, this, &WAjoutLien::PBFichier_Action);
    connect(pbDossier_, &QPushButton::clicked, this, &WAjoutLien::PBDossier_Action);
    connect(pbValider_, &QPushButton::clicked, this, &WAjoutLien::PBValider_Action);
    connect(pbAnnuler_, &QPushButton::clicked, this, &WAjoutLien::PBAnnuler_Action);
    Event_Open();
}

void WAjoutLien::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    formulaire_.AjusterLegendes();
}

// Any value other than "BA", in either case, selects the media link.
bool WAjoutLien::lienBA() const {
    return egal(editeur_->sModifierMedia, QStringLiteral("BA"));
}

// An empty path shows the placeholder, which validation then reads as no choice.
void WAjoutLien::MontrerChoix(QLabel* etiquette, const QString& chemin) {
    if (chemin.isEmpty()) {
        etiquette->setText(lsPrincipal::kPasDeSelection());
        CouleursLisibles::Texte(etiquette, QColor(136, 136, 136));
    } else {
        etiquette->setText(chemin);
        CouleursLisibles::Texte(etiquette, QColor(15, 127, 254));
    }
}

void WAjoutLien::Event_Open() {
    // Both labels start without a choice, so that a tab not matching the stored type has nothing
    // to validate until the user picks something.
    MontrerChoix(efFichier_, QString());
    MontrerChoix(efDossier_, QString());
    const bool ba = lienBA();
    const QString fin = ba ? lsPrincipal::kUneBA() : lsPrincipal::kUnFilm();
    // Adds to the titles set by the constructor, so a second call would add the ending twice.
    setWindowTitle(windowTitle() + u' ' + fin);
    topTitle_->setCaption(topTitle_->caption() + u' ' + fin);
    const QString type = ba ? editeur_->sBAType : editeur_->sMediaType;
    const QString chemin = ba ? editeur_->EFBAChemin()->text() : editeur_->EFMediaChemin()->text();
    if (egal(type, QStringLiteral("Fichier"))) {
        tabPanel_->setCurrentIndex(1);
        MontrerChoix(efFichier_, chemin);
        pbFichier_->setFocus(Qt::OtherFocusReason);
    } else if (egal(type, QStringLiteral("Dossier"))) {
        tabPanel_->setCurrentIndex(2);
        MontrerChoix(efDossier_, chemin);
        pbDossier_->setFocus(Qt::OtherFocusReason);
    } else {
        // Takes "URL" as well as an empty or unknown type, and shows the stored path as it is.
        tabPanel_->setCurrentIndex(0);
        efChemin_->setText(chemin);
        // The focus is set here too because currentChanged is not emitted when the first tab is
        // already current.
        efChemin_->setFocus(Qt::OtherFocusReason);
    }
}

void WAjoutLien::PBFichier_Action() {
    const QString fichier = Commun::SelectFile(lsPrincipal::kAjouterModifierLien(), QString(), this);
    // An empty result puts the placeholder back, dropping a file chosen earlier or read from the
    // editor.
    MontrerChoix(efFichier_, QDir::toNativeSeparators(fichier));
}

void WAjoutLien::PBDossier_Action() {
    QFileDialog dialogue(this, lsPrincipal::kAjouterModifierLien());
    dialogue.setFileMode(QFileDialog::Directory);
    dialogue.setOption(QFileDialog::ShowDirsOnly);
    dialogue.setLabelText(QFileDialog::Accept, Commun::kSelectionnerCeDossier());
    // Cancelling gives the empty path, which likewise clears the folder shown before.
    const bool choisi = dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty();
    MontrerChoix(efDossier_,
                 choisi ? QDir::toNativeSeparators(dialogue.selectedFiles().constFirst()) : QString());
}

void WAjoutLien::PBValider_Action() {
    QString type;
    QString chemin;
    // Only the current tab counts: a file chosen on the second tab is ignored if the first is
    // showing on validation.
    switch (tabPanel_->currentIndex()) {
    case 0:
        // The type is set even for an empty field, so emptying the address and validating clears
        // the editor's path.
        type = QStringLiteral("URL");
        chemin = efChemin_->text();
        break;
    case 1:
        if (!sansChoix(efFichier_)) {
            type = QStringLiteral("Fichier");
            chemin = efFichier_->text();
        }
        break;
    case 2:
        if (!sansChoix(efDossier_)) {
            type = QStringLiteral("Dossier");
            chemin = efDossier_->text();
        }
        break;
    default:
        break;
    }
    // The type is still empty when the file or folder tab has no choice: the editor then keeps its
    // link, and the dialog closes as accepted all the same.
    if (!type.isEmpty()) {
        if (lienBA()) {
            editeur_->sBAType = type;
            editeur_->EFBAChemin()->setText(chemin);
        } else {
            editeur_->sMediaType = type;
            editeur_->EFMediaChemin()->setText(chemin);
        }
    }
    accept();
}

void WAjoutLien::PBAnnuler_Action() {
    reject();
}

#include "sauvegarde/gui/WUpdatePath.h"
#include "controls/gui/AjustementEcran.h"
#include "core/gui/EchelleFormulaires.h"
#include "process/gui/CCProcess.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Localisation.h"
#include "core/NomsControles.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "hote/ContexteFenetre.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "process/gui/LBProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
QString texte(const char* cle, const char* anglais) {
    return Localisation::Texte(QString::fromLatin1(cle), QString::fromUtf8(anglais));
}

} // namespace

WUpdatePath::WUpdatePath(ParametresConnexion connexion, QWidget* parent)
    : ProcessWindow(parent), connexion_(std::move(connexion)), form_(this) {
    setWindowTitle(lsMenus::kMenuMAJLiens());
    form_.Dimensionner({850, 452});
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* titre = form_.Ajouter(new mrtTopTitle(this), QStringLiteral("CTopTitle"), QRect(0, 0, 850, 45));
    titre->setCaption(lsMenus::kMenuMAJLiens());
    lbMessages_ = form_.Ajouter(new LBProcess(this), QStringLiteral("LBMessages"), QRect(20, 259, 810, 136));
    QLabel* messages =
        form_.Etiquette(this, QStringLiteral("STMessages"), lsCommuns::kMessages(), QRect(20, 235, 286, 20));
    gbSettings_ = form_.Ajouter(new QGroupBox(texte("MPref2.kReglages", "Settings"), this),
                                QStringLiteral("GBSettings"), QRect(20, 57, 810, 167));
    cbLinkToTrailer_ = form_.CaseACocher(gbSettings_, QStringLiteral("CBLinkToTrailer"),
                                         lsPrincipal::kBandeAnnonce(), false, QRect(426, 93, 272, 20));
    cbLinkToMovie_ = form_.CaseACocher(gbSettings_, QStringLiteral("CBLinkToMovie"),
                                       lsPrincipal::kLienVersLeFilm(), false, QRect(170, 93, 244, 20));
    efSearch_ =
        form_.Ajouter(new QLineEdit(gbSettings_), QStringLiteral("EFSearch"), QRect(330, 145, 480, 22));
    efSearch_->setAccessibleName(NomsControles::kTexteCherche());
    // The operators' tags are the stored words; the texts are the smart folders'.
    pmOperator_ = form_.Menu(gbSettings_, QStringLiteral("PMOperator"), {}, QRect(170, 146, 148, 20));
    pmOperator_->addItem(texte("lsSmartSearch.kcontient", "contains"), QStringLiteral("Contient"));
    pmOperator_->addItem(texte("lsSmartSearch.kCommencePar", "begins with"), QStringLiteral("Commence par"));
    pmOperator_->addItem(texte("lsSmartSearch.kSeTerminePar", "ends with"), QStringLiteral("Fini par"));
    pmOperator_->setCurrentIndex(1);
    QLabel* recherche = form_.Etiquette(gbSettings_, QStringLiteral("STSearch"), lsMenus::kMenuRecherche(),
                                        QRect(58, 146, 100, 20));
    efReplace_ =
        form_.Ajouter(new QLineEdit(gbSettings_), QStringLiteral("EFReplace"), QRect(170, 179, 640, 22));
    QLabel* remplacer = form_.Etiquette(gbSettings_, QStringLiteral("STReplace"), lsCommuns::kRemplacer(),
                                        QRect(58, 180, 100, 20));
    form_.Separateur(gbSettings_, QStringLiteral("Separator1"), QRect(40, 123, 770, 2));
    setTabOrder(cbLinkToTrailer_, cbLinkToMovie_);
    setTabOrder(cbLinkToMovie_, efSearch_);
    setTabOrder(efSearch_, pmOperator_);
    setTabOrder(pmOperator_, efReplace_);
    // The search caption's letter goes to the search text, where the line's Tab order enters; the caption
    // also names the operator that starts the line, the text field keeping its own name.
    NommerChamp(messages, lbMessages_);
    NommerChamp(recherche, efSearch_);
    Accessibilite::GarderLegende(pmOperator_, recherche);
    NommerChamp(remplacer, efReplace_);
    connect(cbLinkToTrailer_, &QCheckBox::toggled, this, &WUpdatePath::regleDemarrage);
    connect(cbLinkToMovie_, &QCheckBox::toggled, this, &WUpdatePath::regleDemarrage);
    connect(efSearch_, &QLineEdit::textChanged, this, &WUpdatePath::regleDemarrage);
    DeclarerBarre(form_);
    form_.AjusterLegendes();
}

void WUpdatePath::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    WUpdatePath w(demande.Contexte().Connexion(), hote.FenetreHote());
    w.exec();
    if (!w.FilmsEcrits())
        return;
    // The job wrote on a connection of its own: the list, the saved searches' counts and the detail page
    // read the links again.
    hote.RafraichirListe();
    hote.MaJCompteurs();
    hote.AfficherDetail();
}

void WUpdatePath::regleDemarrage() {
    setProcessStartButtonEnabled((cbLinkToMovie_->isChecked() || cbLinkToTrailer_->isChecked()) &&
                                 !efSearch_->text().isEmpty());
}

void WUpdatePath::Open() {
    setProcessButtonDefaultLabel(lsCommuns::kOK());
    ProcessButtonCloseLabel = lsCommuns::kFermer();
    ProcessButtonCancelLabel = lsCommuns::kAnnuler();
    regleDemarrage(); // disabled on a new form
    // The button bar comes first in the focus chain: on Cancel, Return would close the window. The first
    // check box of the form takes the focus, from which Return presses the start button once it is enabled.
    cbLinkToTrailer_->setFocus(Qt::OtherFocusReason);
    ProcessCloseButtonOnFinish = true;
    ProcessCloseButtonOnCancel = true;
    setProcessListBox(lbMessages_);
    ProcessAddMessage(lsPrincipal::kAttentionModificationMultiple(), Process::Alert);
}

void WUpdatePath::ProcessWillStart() {
    options_.recherche = efSearch_->text();
    options_.remplacement = efReplace_->text();
    options_.operateur = pmOperator_->currentData().toString();
    options_.media = cbLinkToMovie_->isChecked();
    options_.bandeAnnonce = cbLinkToTrailer_->isChecked();
    gbSettings_->setEnabled(false);
}

TravailProcess WUpdatePath::ProcessTravail() {
    return [options = options_, connexion = connexion_, ecrits = ecrits_](RapportTravail& rapport) {
        if (MettreAJourLiens(options, connexion, rapport) > 0)
            *ecrits = true;
    };
}

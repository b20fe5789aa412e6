/*
 * Builds a fixed 499 by 176 dialog in code and lets the save handler decide whether it may close.
 * The constructor registers the controls under names, and the handler fetches the field back by
 * name, so both texts must stay equal. A refused name goes to the alert callback and leaves the
 * dialog open; an accepted one is stored for the caller to read afterwards.
 */
#include "jaquettes/gui/wAjouterReglage.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"
#include "detailview/lsImpression.h"
#include "jaquettes/ModeleJaquette.h"

#include <QLabel>
#include <QPushButton>

wAjouterReglage::wAjouterReglage(QWidget* parent, const QString& propose,
                                 std::function<void(const QString&)> alerte)
    : QDialog(parent), alerte_(std::move(alerte)) {
    setObjectName(QStringLiteral("wAjouterReglage"));
    setWindowTitle(lsImpression::kEnregistrerUnModele());
    // CustomizeWindowHint turns the default title bar hints off and only the title is asked back,
    // so no close button is requested.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    formulaire_.Dimensionner({499, 176});
    // The fallback may capture this because the dialog itself holds the callback.
    if (!alerte_)
        alerte_ = [this](const QString& message) { Commun::AlertBox(message, this); };
    FormulaireFixe& f = formulaire_;
    QPushButton* enregistrer =
        f.Bouton(this, QStringLiteral("PBEnregistrer"), lsCommuns::kEnregistrer(), {379, 136, 100, 20});
    enregistrer->setDefault(true);
    QPushButton* annuler =
        f.Bouton(this, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {255, 136, 100, 20});
    QLabel* legende = f.Etiquette(this, QStringLiteral("STTitre1"), lsImpression::kModele(),
                                  {20, 78, 106, 20}, Qt::AlignRight);
    auto* champ = f.Ajouter(new mrtTextField(this), QStringLiteral("EFNomModele"), {138, 77, 341, 22});
    NommerChamp(legende, champ);
    auto* titre = f.Ajouter(new mrtTopTitle(this), QStringLiteral("mrtTopTitle1"), {0, 0, 499, 45});
    titre->setCaption(lsImpression::kEnregistrerUnModele());
    titre->setTextColor(Qt::white);
    titre->setFocusPolicy(Qt::NoFocus);
    f.AjusterLegendes();
    champ->setText(propose);
    // Must follow setText, as selectAll covers only the text present at that moment.
    champ->selectAll();
    champ->setFocus();
    connect(enregistrer, &QPushButton::clicked, this, &wAjouterReglage::PBEnregistrer_Action);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
}

void wAjouterReglage::PBEnregistrer_Action() {
    const QString nom = C<mrtTextField>(QStringLiteral("EFNomModele"))->text();
    if (ModeleJaquette::NomRefuse(
            nom, {lsCommuns::kDefaut(), lsCommuns::kEnregistrerCeModele(), lsCommuns::kGererLesModeles()})) {
        alerte_(lsCommuns::kNomReglageInterdit().replace(QStringLiteral("%1"), nom));
        return;
    }
    // Stored before accept, so that the name is there once the dialog reports its result.
    nouveau_ = nom;
    accept();
}

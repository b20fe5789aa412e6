/*
 * Runs a modal dialog that reduces a picture to a chosen width. ReductionImage stores the picture,
 * puts the labels back to the proposed width and blocks in exec(); a pick in the menu goes through
 * Choisir, which updates the size shown as "after"; OK makes the picture that ReductionImage then
 * returns. The choice is kept in reductionAffiche_, where kNeRienFaire stands for no reduction.
 * Each reduction starts again from imageControlee_, so trying 400 and then 1000 does not enlarge a
 * picture already cut to 400.
 */
#include "editor/gui/WReduireTailleImage.h"

#include "controls/gui/AjustementEcran.h"

#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/MenuDuBouton.h"
#include "core/Commun.h"
#include "core/gui/ImagesAlerte.h"
#include "core/lsCommuns.h"
#include "core/lsConfirmations.h"
#include "core/lsRechercheInternet.h"
#include "prefs/MPref2Textes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

// CustomizeWindowHint with the title hint alone asks for a title bar without a close button, in
// keeping with reject() doing nothing.
WReduireTailleImage::WReduireTailleImage(const ContexteReductionAffiches& contexte, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexte_(contexte) {
    setWindowTitle(lsCommuns::kInformation());
    formulaire_.Dimensionner({526, 267});
    // With a parent, only that window and those above it are blocked; without one, the whole
    // application is.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    CreateControls();
}

void WReduireTailleImage::CreateControls() {
    FormulaireFixe& f = formulaire_;
    auto* icone = f.Ajouter(new QLabel(this), QStringLiteral("Canvas1"), {20, 14, 32, 32});
    icone->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(32, 32));

    QLabel* titre = f.Etiquette(this, QStringLiteral("StaticText2"),
                                lsRechercheInternet::kLaTailleAfficheEstTropImportante(), {64, 14, 442, 20});
    QFont gras = titre->font();
    gras.setBold(true);
    titre->setFont(gras);

    QLabel* message = f.Etiquette(this, QStringLiteral("StaticText4"),
                                  lsRechercheInternet::kMessageTailleAfficheImportante(), {64, 46, 442, 40});
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The rectangles of the group's children are counted from the dialog's corner, not from the
    // group's: y = 121 would already lie below a group 112 high.
    auto* groupe = f.Ajouter(new QGroupBox(this), QStringLiteral("GroupBox1"), {64, 102, 442, 112});
    QLabel* pourCetteAffiche =
        f.Etiquette(groupe, QStringLiteral("StaticText1"), lsRechercheInternet::kPourCetteAffiche(),
                    {86, 121, 136, 21}, Qt::AlignRight);
    f.Etiquette(groupe, QStringLiteral("StaticText5"), lsConfirmations::kAvant(), {122, 168, 100, 20},
                Qt::AlignRight);
    f.Etiquette(groupe, QStringLiteral("StaticText6"), lsConfirmations::kApres(), {122, 188, 100, 20},
                Qt::AlignRight);
    stAvant_ = f.Etiquette(groupe, QStringLiteral("STAvant"), QStringLiteral("N/A"), {234, 168, 224, 20});
    stApres_ = f.Etiquette(groupe, QStringLiteral("STApres"), QStringLiteral("N/A"), {234, 188, 224, 20});
    f.Separateur(groupe, QStringLiteral("Separator1"), {80, 154, 409, 4});

    bbReduireAffiche_ = f.Bouton(groupe, QStringLiteral("BBReduireAffiche"),
                                 LibelleLargeur(Commun::kLargeurAfficheProposee), {234, 122, 223, 20});
    menu_ = MenuDuBouton(
        bbReduireAffiche_, [this](QMenu*) { ConstruireMenu(); },
        [this](QAction* a) {
            // A separator is an action too, but has no width in its data: toLongLong() would give
            // 0, which is neither a width on offer nor kNeRienFaire.
            if (!a->isSeparator())
                Choisir(a->data().toLongLong(), a->text());
        });
    NommerChamp(pourCetteAffiche, bbReduireAffiche_);

    cbNePlusDemander_ = f.CaseACocher(this, QStringLiteral("CBNePlusDemander"),
                                      lsConfirmations::kMemoriserReglage(), false, {20, 228, 202, 20});

    pbReduire_ = f.Bouton(this, QStringLiteral("PBReduire"), lsCommuns::kOK(), {425, 227, 81, 20});
    pbReduire_->setDefault(true);
    connect(pbReduire_, &QPushButton::clicked, this, &WReduireTailleImage::PBReduire_Action);
    formulaire_.DeclarerPied({cbNePlusDemander_, pbReduire_});
    f.AjusterLegendes();
}

QString WReduireTailleImage::LibelleLargeur(qint64 largeur) {
    return Commun::LibelleDynamique(MPref2::kReduireLaLargeur(), QString::number(largeur));
}

void WReduireTailleImage::ConstruireMenu() {
    const auto ajouter = [this](qint64 valeur, const QString& libelle) {
        QAction* action = menu_->addAction(libelle);
        action->setCheckable(true);
        // The current choice is recognised by its label, since the button shows the text last set
        // by Choisir or ReductionImage. Two entries with the same label would both be ticked.
        action->setChecked(libelle == bbReduireAffiche_->text());
        action->setData(valeur);
    };
    ajouter(kNeRienFaire, MPref2::kNeRienFaire());
    menu_->addSeparator();
    for (const qint64 largeur : kLargeurs)
        ajouter(largeur, LibelleLargeur(largeur));
}

// Only records the choice and refreshes the size after reduction; the picture to return is made
// when OK is pressed.
void WReduireTailleImage::Choisir(qint64 valeur, const QString& libelle) {
    bbReduireAffiche_->setText(libelle);
    reductionAffiche_ = valeur;
    const auto texteTaille = contexte_.texteTaille;
    // kNeRienFaire is -1, a marker that must not reach Reduction as a width.
    if (valeur == kNeRienFaire)
        stApres_->setText(Commun::CalculTailleImage(imageControlee_, texteTaille));
    else
        stApres_->setText(Commun::CalculTailleImage(Reduction(valeur), texteTaille));
}

QImage WReduireTailleImage::Reduction(qint64 largeur) {
    // Scaling sets the resolution of the picture it is given: the picture under control stays as read,
    // still matched to its file, for "Do nothing".
    QImage copie = imageControlee_;
    return Commun::ModifierEchelleImageOuAlerte(copie, int(largeur), copie.height());
}

QImage WReduireTailleImage::ReductionImage(const QImage& image) {
    imageControlee_ = image;
    // The dialog can serve several times: the picture returned by an earlier call must not linger.
    imageRetour_ = QImage();
    reductionAffiche_ = Commun::kLargeurAfficheProposee;
    bbReduireAffiche_->setText(LibelleLargeur(reductionAffiche_));
    // A size text supplied by the caller wins over the one computed from the picture.
    stAvant_->setText(contexte_.avant.isEmpty()
                          ? Commun::CalculTailleImage(imageControlee_, contexte_.texteTaille)
                          : contexte_.avant);
    stApres_->setText(Commun::CalculTailleImage(Reduction(reductionAffiche_), contexte_.texteTaille));
    // Blocks until PBReduire_Action calls accept(), so imageRetour_ has been set by the time it is
    // returned.
    exec();
    return imageRetour_;
}

void WReduireTailleImage::PBReduire_Action() {
    // With 800 chosen, the picture is reduced again from the one under control; with -1, that one
    // is returned unchanged.
    imageRetour_ = reductionAffiche_ == kNeRienFaire ? imageControlee_ : Reduction(reductionAffiche_);
    // The box also keeps "Do nothing", passed on as -1. Without a callback in the context, ticking
    // it has no effect.
    if (cbNePlusDemander_->isChecked() && contexte_.memoriserReglage)
        contexte_.memoriserReglage(reductionAffiche_);
    accept();
}

/*
 * Asks whether films may be deleted for good and returns the answer as a bool. The constructor
 * lays out the form, DemanderConfirmation runs it modally, and the two buttons end it through
 * PBSupprimer_Action or reject(). Both ways out go through retenirChoix() before the dialog
 * closes, so a ticked box counts whatever the answer.
 */
#include "sortie/gui/WSuppDefinitive.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementEcran.h"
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
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked back, so
    // the question is answered by its own buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    FormulaireFixe& f = formulaire_;
    f.Dimensionner({570, 200});

    auto* icone = f.Ajouter(new QLabel(this), QStringLiteral("Canvas1"), {20, 20, 32, 32});
    // Asked for at 64 pixels for a 32-pixel label, so there is detail to spare when the form is
    // enlarged.
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(64, 64));
    icone->setScaledContents(true); // the icon grows with the form

    const auto texte = [&](const char* nom, const QString& contenu, const QRect& place) {
        QLabel* l = f.Etiquette(this, QString::fromLatin1(nom), contenu, place);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    staticText1_ =
        texte("StaticText1",
              Commun::LibelleDynamique(lsPrincipal::kVousAllezSupprimerDefinitivement(), designation),
              {64, 16, 495, 40});
    QFont gras = staticText1_->font();
    gras.setBold(true);
    staticText1_->setFont(gras);
    staticText2_ =
        texte("StaticText2",
              lsPrincipal::kPerteHistorique() + QStringLiteral("\n\n") +
                  Commun::LibelleDynamique(lsPrincipal::kConfirmerSuppressionDefinitive(), designation),
              {64, 58, 495, 90});

    cbNePlusConfirmer_ =
        f.CaseACocher(this, QStringLiteral("CBNePlusConfirmer"),
                      lsPrincipal::kNePlusConfirmerLesSuppressions(), false, {20, 162, 264, 22});
    pbSupprimer_ =
        f.Bouton(this, QStringLiteral("PBSupprimer"), lsCommuns::kSupprimer(), {290, 160, 130, 26});
    pbNePasSupprimer_ =
        f.Bouton(this, QStringLiteral("PBNePasSupprimer"), lsCommuns::kNePasSupprimer(), {428, 160, 130, 26});
    pbNePasSupprimer_->setDefault(true);
    connect(pbSupprimer_, &QPushButton::clicked, this, &WSuppDefinitive::PBSupprimer_Action);
    connect(pbNePasSupprimer_, &QPushButton::clicked, this, &WSuppDefinitive::PBNePasSupprimer_Action);
    f.DeclarerPied({cbNePlusConfirmer_, pbSupprimer_, pbNePasSupprimer_});
    f.AjusterLegendes();

    // A question that deletes for good reads as a message box does: a screen reader says it is an alert and
    // reads its texts before the button it opens on, the default one (one Space on the box would turn the
    // question off for good).
    setAccessibleName(windowTitle());
    Accessibilite::DonnerRole(this, QAccessible::AlertMessage);
    pbNePasSupprimer_->setFocus(Qt::OtherFocusReason);
}

bool WSuppDefinitive::DemanderConfirmation(const QString& designation, QWidget* parent,
                                           ReglagesProfil* reglages) {
    // `reglages` must be set before exec(), since retenirChoix() reads it while the dialog is
    // still open.
    WSuppDefinitive dialogue(designation, parent);
    dialogue.reglages = reglages;
    dialogue.bConfirmer = false;
    dialogue.exec();
    return dialogue.bConfirmer;
}

// An unticked box writes nothing: the stored setting stays as it was and is never turned back on
// here.
void WSuppDefinitive::retenirChoix() {
    if (!cbNePlusConfirmer_->isChecked())
        return;
    ReglagesProfil& r = ReglagesOuProgramme(reglages);
    r.DefinirValeurProfil(QStringLiteral("preferences_generales/confirmer_suppression"), false);
    r.Ecrire();
}

void WSuppDefinitive::PBSupprimer_Action() {
    retenirChoix();
    // The caller reads this flag and not the result of exec(), so accept() alone would count as a
    // refusal.
    bConfirmer = true;
    accept();
}

void WSuppDefinitive::PBNePasSupprimer_Action() {
    reject();
}

// Overridden because QDialog calls it for Escape too, without passing through the button's slot.
void WSuppDefinitive::reject() {
    // Escape, Return and "Don't remove" are one answer.
    retenirChoix();
    // The qualified call closes the dialog; an unqualified one would call this override again
    // without end.
    QDialog::reject();
}

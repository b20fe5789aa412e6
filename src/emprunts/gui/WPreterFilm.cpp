/*
 * Asks for a borrower and a date, and records the loan of one film. Ouvrir settles which film is
 * meant, from the request or else from the host's selection, and runs the dialog. Edits in either
 * field go through ActualiserOK, which enables OK only when PretFilm accepts the pair; PBOK_Action
 * repeats that check before PretFilm::Preter writes the loan.
 */
#include "emprunts/gui/WPreterFilm.h"

#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/SautsDeLigne.h"
#include "core/gui/RapportProgramme.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/lsDB.h"
#include "db/mrtDatabase.h"
#include "emprunts/PretFilm.h"
#include "filmlist/gui/ValueListControls.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "prefs/ReglagesPreferences.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

WPreterFilm::WPreterFilm(qint64 id, QWidget* parent, const ContexteFenetre* contexte)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint), id_(id),
      erreurs_(RapportOuProgramme(contexte ? contexte->erreurs : nullptr)),
      reglages_(ReglagesOuProgramme(contexte ? contexte->reglages : nullptr)) {
    setObjectName(QStringLiteral("WPreterFilm"));
    setWindowTitle(lsPrincipal::kPreter());
    // Resizable, no smaller than its design; OK and Cancel, its foot, keep their distance to the right and
    // bottom edges, the rest stays in place.
    forme_.Dimensionner({504, 220}, true);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // Read before CreateControls, which uses format_ for the initial date.
    format_ = reglages_.ValeurProfil(QStringLiteral("preferences_generales/format_dates")).toString();
    CreateControls();
    forme_.AjusterLegendes();
}

void WPreterFilm::CreateControls() {
    canvas1_ = forme_.Ajouter(new mrtTopTitle(this), QRect(0, 0, 504, 45));
    canvas1_->setCaption(lsPrincipal::kPreter());
    canvas1_->setTextColor(Qt::white);
    canvas1_->setFocusPolicy(Qt::NoFocus);

    label1_ = forme_.Etiquette(this, QString(), lsDB::kDBEmprunteur(), {29, 73, 133, 20}, Qt::AlignRight);
    label2_ = forme_.Etiquette(this, QString(), lsDB::kDBDateEmprunt(), {29, 112, 133, 20}, Qt::AlignRight);

    cbEmprunteur_ = forme_.Ajouter(new mrtComboBox(this), QStringLiteral("CBEmprunteur"), {185, 72, 299, 22});
    ValueListControls::KeepTypedText(cbEmprunteur_);
    // Without a database the list of known borrowers stays empty, but a name can still be typed.
    if (Commun::currentDB)
        ValueListControls::PopulateComboBox(*Commun::currentDB, cbEmprunteur_, QStringLiteral("Emprunteur"),
                                            reglages_.Table(QStringLiteral("emprunteurs")));
    // Clears whatever entry filling the list may have selected, so no borrower is proposed and one
    // has to be chosen deliberately.
    cbEmprunteur_->setCurrentIndex(-1);
    cbEmprunteur_->setEditText(QString());
    // lineEdit() is null for a combo box that is not editable, hence the test. The limit applies
    // to what is typed, before it can reach the loan record.
    if (QLineEdit* saisie = cbEmprunteur_->lineEdit())
        saisie->setMaxLength(PretFilm::kLongueurEmprunteur);

    efDateEmprunt_ =
        forme_.Ajouter(new mrtTextField(this), QStringLiteral("EFDateEmprunt"), {185, 111, 299, 22});
    efDateEmprunt_->setText(PretFilm::DateInitiale(QDate::currentDate(), format_));
    NommerChamp(label1_, cbEmprunteur_);
    NommerChamp(label2_, efDateEmprunt_);

    pbAnnuler_ = forme_.Bouton(this, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {302, 180, 90, 22});
    pbOK_ = forme_.Bouton(this, QStringLiteral("PBOK"), lsCommuns::kOK(), {404, 180, 80, 22});
    pbOK_->setDefault(true);
    // Matches the empty borrower. The signals are connected below, after the initial values are
    // set, so building the form does not trigger ActualiserOK.
    pbOK_->setEnabled(false);
    forme_.DeclarerPied({pbAnnuler_, pbOK_});

    connect(cbEmprunteur_, &QComboBox::editTextChanged, this, &WPreterFilm::ActualiserOK);
    connect(efDateEmprunt_, &QLineEdit::textChanged, this, &WPreterFilm::ActualiserOK);
    connect(pbOK_, &QPushButton::clicked, this, &WPreterFilm::PBOK_Action);
    connect(pbAnnuler_, &QPushButton::clicked, this, &WPreterFilm::PBAnnuler_Action);
    // Tab runs from OK to Cancel, borrower and date, but the focus starts on the borrower, the
    // first thing to fill in.
    setTabOrder(pbOK_, pbAnnuler_);
    setTabOrder(pbAnnuler_, cbEmprunteur_);
    setTabOrder(cbEmprunteur_, efDateEmprunt_);
    cbEmprunteur_->setFocus();
}

// Both the check and the write take the name from here, so the text accepted is the text stored.
QString WPreterFilm::emprunteur() const {
    return Commun::SurUneLigne(cbEmprunteur_->currentText());
}

void WPreterFilm::ActualiserOK() {
    pbOK_->setEnabled(PretFilm::OKPossible(emprunteur(), efDateEmprunt_->text(), format_));
}

void WPreterFilm::PBOK_Action() {
    // Return in the fields reaches OK even while it is disabled.
    ActualiserOK();
    if (!pbOK_->isEnabled())
        return;
    // With nowhere to write the loan, the dialog closes as if cancelled.
    if (!Commun::currentDB) {
        reject();
        return;
    }
    const std::optional<ErreurBase> echec =
        PretFilm::Preter(*Commun::currentDB, id_, emprunteur(), efDateEmprunt_->text(), format_);
    // A failed write is reported, then closes the dialog as rejected, so accept() always means
    // that Preter reported no error.
    if (echec) {
        erreurs_.Erreur(echec->code, echec->titre, echec->detail);
        reject();
        return;
    }
    accept();
}

void WPreterFilm::PBAnnuler_Action() {
    reject();
}

void WPreterFilm::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    bool lu = false;
    // A request of "42" gives film 42. An empty or non-numeric ID leaves lu false, and the host's
    // first selected film is taken; with no selection, no dialog opens.
    qint64 id = demande.Requete<DemandePret>().id.toLongLong(&lu);
    if (!lu) {
        const QList<qint64> selection = hote.FilmsSelectionnes();
        if (selection.isEmpty())
            return;
        id = selection.first();
    }
    WPreterFilm fenetre(id, hote.FenetreHote(), &demande.Contexte());
    // The result is not needed: when OK succeeds, the loan has been written before exec() returns.
    fenetre.exec();
}

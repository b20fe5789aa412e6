/*
 * Builds and runs the modal dialog that gives a borrower a new name. Ouvrir constructs the window,
 * whose constructor fills both name lists from the database, then either reports a failed read or
 * runs the dialog. Edits of the new name decide whether the rename button is enabled, and a click
 * hands both names to RenommerEmprunteur. After a success the host refreshes its list, counters,
 * detail page and status bar, in that order. The construction, the rename and the re-reading of
 * rows share the open database, Commun::currentDB.
 */
#include "emprunts/gui/WRenommerEmprunteur.h"

#include "controls/gui/AjustementEcran.h"
#include "controls/gui/AjustementTexte.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/RapportProgramme.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "db/mrtDatabase.h"
#include "emprunts/PretFilm.h"
#include "emprunts/RenommerEmprunteur.h"
#include "emprunts/RetourPrets.h"
#include "emprunts/lsEmprunts.h"
#include "filmlist/gui/ValueListControls.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "prefs/ReglagesPreferences.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

WRenommerEmprunteur::WRenommerEmprunteur(HotePrincipal* hote, QWidget* parent,
                                         const ContexteFenetre* contexte)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint), hote_(hote),
      erreurs_(RapportOuProgramme(contexte ? contexte->erreurs : nullptr)),
      reglages_(ReglagesOuProgramme(contexte ? contexte->reglages : nullptr)) {
    setObjectName(QStringLiteral("WRenommerEmprunteur"));
    setWindowTitle(lsMenus::kMenuRenommerUnEmprunteur());
    formulaire_.Dimensionner({451, 210});
    // With a parent the dialog blocks only that window and its ancestors; without one it blocks
    // the whole application.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    CreateControls();
}

void WRenommerEmprunteur::CreateControls() {
    FormulaireFixe& f = formulaire_;
    mrtTopTitle1_ = f.Ajouter(new mrtTopTitle(this), QStringLiteral("mrtTopTitle1"), QRect(0, 0, 451, 45));
    mrtTopTitle1_->setCaption(lsMenus::kMenuRenommerUnEmprunteur());
    mrtTopTitle1_->setTextColor(Qt::white);
    mrtTopTitle1_->setFocusPolicy(Qt::NoFocus);

    QLabel* attention =
        f.Etiquette(this, QStringLiteral("StaticText3"), lsPrincipal::kAttentionModificationMultiple(),
                    {0, 57, 451, 20}, Qt::AlignHCenter);
    DonnerPetitePolice(attention);
    CouleursLisibles::Texte(attention, QColor(136, 136, 136));

    QLabel* ancienNom = f.Etiquette(this, QStringLiteral("StaticText1"), lsEmprunts::kAncienNom(),
                                    {20, 95, 150, 20}, Qt::AlignRight);
    QLabel* nouveauNom = f.Etiquette(this, QStringLiteral("StaticText2"), lsEmprunts::kNouveauNom(),
                                     {20, 127, 150, 20}, Qt::AlignRight);

    const QString table = reglages_.Table(QStringLiteral("emprunteurs"));
    pmEmprunteurs_ = f.Menu(this, QStringLiteral("PMEmprunteurs"), {}, {182, 94, 246, 22});
    cbEmprunteurs_ =
        f.Ajouter(new mrtComboBox(this), QStringLiteral("CBEmprunteurs"), QRect(182, 126, 246, 22));
    ValueListControls::KeepTypedText(cbEmprunteurs_);
    // With no open database both lists stay empty and no failure is recorded, so Ouvrir still
    // shows the window; PBRenommer_Action then returns without renaming.
    if (mrtDatabase* base = Commun::currentDB.get()) {
        ValueListControls::PopulatePopupMenu(*base, pmEmprunteurs_, QStringLiteral("Emprunteur"), table);
        // The second list is read only if the first read succeeded, so the error code tested next
        // still belongs to whichever read failed.
        if (base->errorCode() == 0)
            ValueListControls::PopulateComboBox(*base, cbEmprunteurs_, QStringLiteral("Emprunteur"), table);
        if (base->errorCode() != 0)
            echecLecture_ = ErreurBase::DeLEcriture(*base, true);
    }
    pmEmprunteurs_->setCurrentIndex(pmEmprunteurs_->count() > 0 ? 0 : -1);
    // QComboBox selects its first item when an empty box is filled. Clearing the selection and the
    // text means that a known name, and so a merge, comes only from the user.
    cbEmprunteurs_->setCurrentIndex(-1);
    cbEmprunteurs_->setEditText(QString());
    // lineEdit() is null for a combo box that is not editable, hence the test.
    if (QLineEdit* saisie = cbEmprunteurs_->lineEdit())
        saisie->setMaxLength(PretFilm::kLongueurEmprunteur);
    NommerChamp(ancienNom, pmEmprunteurs_);
    NommerChamp(nouveauNom, cbEmprunteurs_);

    pbAnnuler_ = f.Bouton(this, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {216, 170, 100, 22});
    pbRenommer_ = f.Bouton(this, QStringLiteral("PBRenommer"), lsCommuns::kRenommer(), {328, 170, 100, 22});
    pbRenommer_->setDefault(true);
    pbRenommer_->setEnabled(false);

    // Connected only after the button exists and the initial texts are set: the slot dereferences
    // pbRenommer_, which is null until then.
    connect(cbEmprunteurs_, &QComboBox::editTextChanged, this,
            &WRenommerEmprunteur::CBEmprunteurs_TextChanged);
    connect(pbRenommer_, &QPushButton::clicked, this, &WRenommerEmprunteur::PBRenommer_Action);
    connect(pbAnnuler_, &QPushButton::clicked, this, &WRenommerEmprunteur::PBAnnuler_Action);
    FormulaireFixe::OrdreTabulation({pbRenommer_, pbAnnuler_, pmEmprunteurs_, cbEmprunteurs_});
    formulaire_.DeclarerPied({pbAnnuler_, pbRenommer_});
    f.AjusterLegendes();
    cbEmprunteurs_->setFocus();
}

void WRenommerEmprunteur::CBEmprunteurs_TextChanged() {
    pbRenommer_->setEnabled(
        RenommerEmprunteur::Possible(pmEmprunteurs_->currentText(), cbEmprunteurs_->currentText()));
}

void WRenommerEmprunteur::PBRenommer_Action() {
    // The button follows edits of the new name only. The old name may have changed in the menu
    // since, so the state is computed again before it is relied on.
    CBEmprunteurs_TextChanged();
    if (!pbRenommer_->isEnabled() || !Commun::currentDB)
        return;
    // An empty result means success. The views are refreshed only then, and only if there is a
    // host.
    const std::optional<ErreurBase> echec = RenommerEmprunteur::Renommer(
        *Commun::currentDB, pmEmprunteurs_->currentText(), cbEmprunteurs_->currentText());
    if (echec)
        erreurs_.Erreur(echec->code, echec->titre, echec->detail);
    else if (hote_)
        MontrerNouveauNom(*hote_, cbEmprunteurs_->currentText());
    // Reached after a failure too, so an accepted dialog does not prove that the rename took
    // place.
    accept();
}

void WRenommerEmprunteur::MontrerNouveauNom(HotePrincipal& hote, const QString& nom) {
    // A view that picks films by their loans may find others now; otherwise only the rows of the films
    // lent to the borrower change.
    if (RetourPrets::RechercheSurLesPrets(hote.RechercheCourante()))
        hote.RafraichirListe();
    else
        relireLignes(hote, nom);
    // Saved searches may count films by their borrower.
    hote.MaJCompteurs();
    // The detail page names the borrower of a lent film. Its rebuild empties the status bar's message
    // unless one film is selected: the message comes after.
    hote.AfficherDetail();
    hote.MessageBarreEtat(RenommerEmprunteur::Message());
}

void WRenommerEmprunteur::relireLignes(HotePrincipal& hote, const QString& nom) {
    // Dereferenced without a test: PBRenommer_Action, where this path starts, has already returned
    // if there is no database.
    mrtDatabase& base = *Commun::currentDB;
    QList<qint64> films;
    // The loans already carry the new name, so the films are looked up by it and not by the old
    // one.
    std::optional<ErreurBase> echec = RenommerEmprunteur::FilmsPretesA(base, nom, films);
    for (const qint64 id : films) {
        // A film without a row in the current list has nothing to redraw and is not read.
        const int ligne = hote.LigneFilm(id);
        if (ligne < 0)
            continue;
        // A missing record counts as a failure even with a zero error code. If the third of five
        // films fails, the first two rows stay updated, the rest are left alone and one error is
        // shown.
        const std::shared_ptr<mrtDBRecord> film = base.ReadID(QString::number(id), false);
        if (base.errorCode() != 0 || !film) {
            echec = ErreurBase::De(base, true);
            break;
        }
        hote.LBListeMettreAJourFilm(*film, ligne);
    }
    if (echec)
        erreurs_.Erreur(echec->code, echec->titre, echec->detail);
}

void WRenommerEmprunteur::PBAnnuler_Action() {
    reject();
}

void WRenommerEmprunteur::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    WRenommerEmprunteur fenetre(&hote, hote.FenetreHote(), &demande.Contexte());
    // Empty lists would tell that there is no borrower to rename.
    if (const std::optional<ErreurBase>& echec = fenetre.echecLecture_) {
        fenetre.erreurs_.Erreur(echec->code, echec->titre, echec->detail);
        return;
    }
    fenetre.exec();
}

/*
 * Puts a database repair behind the generic process window. Ouvrir() takes the connection
 * parameters from the request and runs the dialog; the constructor lays out a warning and a
 * message list, Open() sets the button captions and hands that list to the base class, and
 * ProcessTravail() returns the job that calls ReparerBase(). The parameters reach the job through
 * connexion_.
 */
#include "sauvegarde/gui/WUpdateDatabase.h"
#include "controls/gui/AjustementEcran.h"
#include "core/gui/EchelleFormulaires.h"
#include "process/gui/CCProcess.h"

#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Localisation.h"
#include "core/lsCommuns.h"
#include "db/lsmrtDB.h"
#include "hote/ContexteFenetre.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "process/gui/LBProcess.h"
#include "sauvegarde/Reparation.h"

#include <QLabel>
#include <QStyle>

namespace {
// A function, so the text is looked up at each use instead of being fixed when the program loads.
QString kBaseDeDonnees() {
    return Localisation::Texte(QStringLiteral("MPref2.kBaseDeDonnees"), QStringLiteral("Database"));
}
} // namespace

WUpdateDatabase::WUpdateDatabase(ParametresConnexion connexion, QWidget* parent)
    : ProcessWindow(parent), connexion_(std::move(connexion)), form_(this) {
    setWindowTitle(kBaseDeDonnees());
    form_.Dimensionner({850, 356});
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* titre = form_.Ajouter(new mrtTopTitle(this), QStringLiteral("CTopTitle"), QRect(0, 0, 850, 45));
    titre->setCaption(kBaseDeDonnees());
    titre->setTextColor(Qt::white);
    lbMessages_ = form_.Ajouter(new LBProcess(this), QStringLiteral("LBMessages"), QRect(20, 163, 810, 136));
    NommerChamp(
        form_.Etiquette(this, QStringLiteral("STMessages"), lsCommuns::kMessages(), QRect(20, 139, 286, 20)),
        lbMessages_);
    form_.Etiquette(this, QStringLiteral("Label1"), lsmrtDB::kAncienFormat(), QRect(64, 63, 766, 20));
    form_.Etiquette(this, QStringLiteral("Label2"), lsmrtDB::kLaBaseDoitEtreMiseAJour(),
                    QRect(64, 99, 766, 20));
    auto* icone = form_.Ajouter(new QLabel(this), QStringLiteral("CCautionIcon"), QRect(20, 57, 30, 30));
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(30, 30));
    DeclarerBarre(form_);
    form_.AjusterLegendes();
}

void WUpdateDatabase::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    WUpdateDatabase w(demande.Contexte().Connexion(), hote.FenetreHote());
    w.exec();
}

void WUpdateDatabase::Open() {
    setProcessButtonDefaultLabel(lsmrtDB::kMettreAJour());
    ProcessButtonCloseLabel = lsCommuns::kFermer();
    ProcessButtonCancelLabel = lsCommuns::kAnnuler();
    // There is nothing to fill in, so the start button is usable at once.
    setProcessStartButtonEnabled(true);
    ProcessCloseButtonOnFinish = true;
    ProcessCloseButtonOnCancel = true;
    setProcessListBox(lbMessages_);
}

TravailProcess WUpdateDatabase::ProcessTravail() {
    // The job captures a copy of the parameters and not `this`, so it reads no member of the
    // window while it runs.
    return [connexion = connexion_](RapportTravail& rapport) { ReparerBase(connexion, rapport); };
}

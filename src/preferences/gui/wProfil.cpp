/*
 * Builds and runs a fixed-size form that asks for a profile name and a database format, and hands
 * the answers back as strings. ChoisirNomTemplate runs the dialog and, once it has closed, reads
 * theResult, theFormat and thePath, which the handlers keep up to date while it is open. The alert
 * and the folder choice go through services_, whose empty functions the constructor fills before a
 * handler can run.
 */
#include "preferences/gui/wProfil.h"

#include "controls/gui/AjustementEcran.h"

#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"
#include "preferences/CommandesProfils.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MagasinPreferences.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace T = TextesPreferences;

wProfil::wProfil(QWidget* parent, Services services) : QDialog(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("wProfil"));
    setWindowTitle(T::kEnregistrerLeModele());
    setWindowModality(Qt::WindowModal);
    formulaire_.Dimensionner({579, 214});
    // Only a function left empty gets the default, so a caller may replace one and keep the other.
    if (!services_.alerte)
        services_.alerte = [](QWidget* p, const QString& m) { Commun::AlertBox(m, p); };
    if (!services_.choisirDossier) {
        services_.choisirDossier = [](QWidget* p) {
            QFileDialog d(p, T::kBaseExterne());
            d.setFileMode(QFileDialog::Directory);
            d.setOption(QFileDialog::ShowDirsOnly);
            d.setLabelText(QFileDialog::Accept, Commun::kSelectionnerCeDossier());
            return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first()
                                                                                 : QString();
        };
    }

    FormulaireFixe& f = formulaire_;
    auto* titre = f.Ajouter(new mrtTopTitle(this), QStringLiteral("mrtTopTitle1"), {0, 0, 579, 45});
    titre->setCaption(lsCommuns::kAjouterUnProfil());
    titre->setTextColor(Qt::white);
    QLabel* etiquette =
        f.Etiquette(this, QStringLiteral("STTitre1"), T::kNomDuProfil(), {20, 64, 106, 20}, Qt::AlignRight);
    EFNomModele = f.Ajouter(new mrtTextField(this), QStringLiteral("EFNomModele"), {138, 64, 421, 20});
    f.Etiquette(this, QStringLiteral("Label1"), T::kFormatDeLaBase(), {37, 100, 164, 20});
    RBLocalSQL =
        f.BoutonRadio(this, QStringLiteral("RBLocalSQL"), lsCommuns::kSQLIteLocale(), {213, 100, 73, 20});
    RBLocalSQL->setChecked(true);
    RBMySQL = f.BoutonRadio(this, QStringLiteral("RBMySQL"), QStringLiteral("MySQL"), {213, 132, 75, 20});
    CBBaseExterne =
        f.CaseACocher(this, QStringLiteral("CBBaseExterne"), T::kBaseExterne(), false, {300, 100, 266, 20});
    PBAnnuler = f.Bouton(this, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {335, 174, 100, 20});
    PBEnregistrer =
        f.Bouton(this, QStringLiteral("PBEnregistrer"), lsCommuns::kEnregistrer(), {459, 174, 100, 20});
    PBEnregistrer->setDefault(true);
    NommerChamp(etiquette, EFNomModele);
    formulaire_.DeclarerPied({PBAnnuler, PBEnregistrer});
    f.AjusterLegendes();

    connect(PBEnregistrer, &QPushButton::clicked, this, &wProfil::PBEnregistrer_Action);
    connect(PBAnnuler, &QPushButton::clicked, this, &wProfil::PBAnnuler_Action);
    // clicked fires for the user's action but not for setChecked, whereas toggled fires for both;
    // that is why unticking the box in RBMySQL_Action also runs CBBaseExterne_Action.
    connect(RBLocalSQL, &QRadioButton::clicked, this, &wProfil::RBLocalSQL_Action);
    connect(RBMySQL, &QRadioButton::clicked, this, &wProfil::RBMySQL_Action);
    connect(CBBaseExterne, &QCheckBox::toggled, this, &wProfil::CBBaseExterne_Action);
    EFNomModele->setFocus();
}

QString wProfil::ChoisirNomTemplate(QWidget* parent, const QString& nom, QString& type, QString& emplacement,
                                    QString& dossier, Services services) {
    wProfil d(parent, std::move(services));
    d.EFNomModele->setText(nom);
    d.EFNomModele->selectAll();
    // The return code of exec is not needed: theResult is filled only just before accept, so
    // closing the dialog another way leaves it empty. type and emplacement are written even then,
    // so the caller must test the returned name first.
    d.exec();
    type = d.theFormat;
    // A path is present only while the external box is ticked; without one, dossier keeps the
    // value the caller gave it.
    if (!d.thePath.isEmpty()) {
        emplacement = QStringLiteral("Externe");
        dossier = d.thePath;
    } else {
        emplacement = QStringLiteral("Interne");
    }
    return d.theResult;
}

void wProfil::PBEnregistrer_Action() {
    const QString nom = EFNomModele->text().trimmed();
    // An empty answer means the name is accepted; otherwise the text is shown and the dialog stays
    // open with the fields as typed.
    const QString refus = CommandesProfils::RefusNom(MagasinOuProgramme(services_.magasin), nom);
    if (!refus.isEmpty()) {
        services_.alerte(this, refus);
        return;
    }
    theResult = nom;
    theFormat = RBLocalSQL->isChecked() ? QStringLiteral("LocalSQL") : QStringLiteral("MySQL");
    accept();
}

void wProfil::PBAnnuler_Action() {
    theResult.clear();
    reject();
}

void wProfil::RBLocalSQL_Action() {
    CBBaseExterne->setEnabled(true);
    theFormat = QStringLiteral("LocalSQL");
}

void wProfil::RBMySQL_Action() {
    // Unticking a ticked box runs CBBaseExterne_Action(false), which empties thePath, so a MySQL
    // profile is not returned with a folder picked earlier.
    CBBaseExterne->setChecked(false);
    CBBaseExterne->setEnabled(false);
    theFormat = QStringLiteral("MySQL");
}

void wProfil::CBBaseExterne_Action(bool coche) {
    if (!coche) {
        thePath.clear();
        return;
    }
    thePath = services_.choisirDossier(this);
    if (thePath.isEmpty()) {
        // Without the blocker, unticking would call this handler again from within itself.
        const QSignalBlocker bloque(CBBaseExterne);
        CBBaseExterne->setChecked(false);
    }
}

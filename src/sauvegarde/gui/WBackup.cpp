/*
 * Runs the backup window, from its controls to the record of what was saved. Open fills the table
 * and the schedule controls from the settings; a run then goes through ProcessWillStart, which
 * gathers the folder, the time and the connections, ProcessTravail, which packs them into a job,
 * and ProcessDidEnd, which stores the dates. The job and the window share only lignes_, whose lock
 * lets UpdateList read rows while they are being written. The schedule choices are written when
 * the window is left, not when a run ends.
 */
#include "sauvegarde/gui/WBackup.h"
#include "controls/gui/AjustementEcran.h"
#include "controls/gui/ColonnesAuProrata.h"
#include "core/gui/CouleursLisibles.h"
#include "process/gui/CCProcess.h"

#include "controls/gui/AjustementTexte.h"
#include "controls/gui/BulleTexteCoupe.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/NomsControles.h"
#include "core/lsCommuns.h"
#include "core/lsExporter.h"
#include "core/lsPrincipal.h"
#include "hote/ContexteFenetre.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "prefs/ReglagesPreferences.h"
#include "sauvegarde/ReglagesSauvegarde.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QStandardPaths>
#include <QTableWidget>
#include <utility>

namespace {
// Storage form of the backup dates, for each profile and for the whole set. It stays independent
// of the display format the user picks; DateAffichee turns it into the text shown.
const QString kStocke = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Held below its design size (a small screen at a large font), the list gives way and the lines under it keep
// to the bottom edge, the frequency's to the right one.
constexpr Verrous kHautEtire{true, true, true, false};
// The four flags lock the left, top, right and bottom edges, in that order. With all four locked
// the list grows and shrinks with the window; kBasDroite, with only the last two, moves along with
// the bottom right corner.
constexpr Verrous kListe{true, true, true, true};
constexpr Verrous kBasEtire{true, false, true, true};
constexpr Verrous kBasGauche{true, false, false, true};
constexpr Verrous kBasDroite{false, false, true, true};
} // namespace

// The settings are taken from services_, since the parameter has already been moved from. Members
// are initialised in declaration order, so services_ has to stay declared before reglages_.
WBackup::WBackup(Services services, QWidget* parent)
    : ProcessWindow(parent), services_(std::move(services)),
      reglages_(ReglagesOuProgramme(services_.reglages)), form_(this) {
    // CustomizeWindowHint drops the default title bar hints and only the title is put back, so no
    // close button is asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(lsCommuns::kSauvegardeAutomatique());
    // Every rectangle below is in the coordinates of this design size: the list, at x = 20 and 810
    // wide, ends at 830 and so leaves the same margin of 20 on both sides.
    form_.Dimensionner({850, 426});
    auto* titre =
        form_.Ajouter(new mrtTopTitle(this), QStringLiteral("CTopTitle"), QRect(0, 0, 850, 45), kHautEtire);
    titre->setCaption(lsCommuns::kSauvegardeAutomatique());
    titre->setTextColor(Qt::white);
    lbBackup_ = form_.Ajouter(new QTableWidget(0, 3, this), QStringLiteral("LBBackup"),
                              QRect(20, 57, 810, 250), kListe);
    lbBackup_->setHorizontalHeaderLabels(
        {lsCommuns::kProfil(), lsCommuns::kDerniereSauvegarde(), lsCommuns::kCommentaire()});
    lbBackup_->setAccessibleName(NomsControles::kProfils());
    lbBackup_->verticalHeader()->hide();
    lbBackup_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbBackup_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbBackup_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbBackup_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbBackup_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbBackup_->setShowGrid(false);
    lbBackup_->setWordWrap(false);
    lbBackup_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lbBackup_->horizontalHeader()->setStretchLastSection(true);
    lbBackup_->horizontalHeader()->setSectionsClickable(false);
    // Only the first two columns get a width. The comment column is the stretched last section and
    // takes what remains, about 810 - 150 - 160 = 500 at design size; with no horizontal scroll
    // bar, wider columns here would squeeze it.
    ColonnesAuFacteur(lbBackup_, {{0, 150}, {1, 160}}, {});
    // A comment cut by its column is read whole in a tooltip.
    lbBackup_->setItemDelegate(new DelegueBulleTexteCoupe(lbBackup_));
    cbSauvegardeAuto_ =
        form_.CaseACocher(this, QStringLiteral("CBSauvegardeAuto"), lsCommuns::kSauvegardeAutomatique(),
                          false, QRect(20, 320, 189, 20));
    // Its text's room, which the layout widens towards the check box when the text needs more.
    QLabel* lancer = form_.Etiquette(this, QStringLiteral("STLancer"), lsCommuns::kDeclencherSauvegarde(),
                                     QRect(432, 320, 260, 20), Qt::AlignRight);
    pmFrequence_ = form_.Menu(this, QStringLiteral("PMFrequenceSauvegarde"), FrequencesSauvegarde(),
                              QRect(696, 320, 80, 20));
    NommerChamp(lancer, pmFrequence_);
    // Provisional choice, replaced in Open by the stored frequency.
    pmFrequence_->setCurrentIndex(1);
    QLabel* jours =
        form_.Etiquette(this, QStringLiteral("STJours"), lsCommuns::kJours(), QRect(781, 321, 49, 20));
    NommerUnite(jours, pmFrequence_);
    stSauvegardeDate_ = form_.Etiquette(this, QStringLiteral("STSauvegardeDate"), lsCommuns::kJamais(),
                                        QRect(179, 344, 126, 20));
    QLabel* dernier = form_.Etiquette(this, QStringLiteral("STDernier"), lsCommuns::kDerniereSauvegarde(),
                                      QRect(20, 344, 147, 20), Qt::AlignRight);
    for (QLabel* l : {stSauvegardeDate_, dernier}) {
        DonnerPoliceAEchelle(l, 11);
        CouleursLisibles::Texte(l, QColor(0x88, 0x88, 0x88));
    }
    QFrame* separateur = form_.Separateur(this, QStringLiteral("SeparatorMessages"), QRect(0, 370, 850, 4));
    form_.Ancrer(separateur, kBasEtire);
    for (QWidget* w : {static_cast<QWidget*>(cbSauvegardeAuto_), static_cast<QWidget*>(dernier),
                       static_cast<QWidget*>(stSauvegardeDate_)})
        form_.Ancrer(w, kBasGauche);
    for (QWidget* w :
         {static_cast<QWidget*>(lancer), static_cast<QWidget*>(pmFrequence_), static_cast<QWidget*>(jours)})
        form_.Ancrer(w, kBasDroite);
    connect(cbSauvegardeAuto_, &QCheckBox::toggled, pmFrequence_, &QWidget::setEnabled);
    setTabOrder(lbBackup_, cbSauvegardeAuto_);
    setTabOrder(cbSauvegardeAuto_, pmFrequence_);
    DeclarerBarre(form_);
    form_.AjusterLegendes();
}

void WBackup::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    // Only the settings are supplied: choisirDossier stays unset, so a run opened from here asks
    // for its folder with the Qt dialog.
    Services s;
    s.reglages = demande.Contexte().reglages;
    // A sheet over the main window: the caller (the start-up's reminder, the File menu) waits for it.
    WBackup fenetre(std::move(s), hote.FenetreHote());
    // Has to come before exec(): Qt ignores a change of modality on a window that is already
    // visible.
    fenetre.setWindowModality(Qt::WindowModal);
    fenetre.exec();
}

void WBackup::Open() {
    pmFrequence_->setCurrentIndex(
        IndexFrequence(reglages_.ValeurGlobale(QStringLiteral("sauvegarde_frequence"))));
    const QString derniere =
        DateAffichee(reglages_, reglages_.ValeurGlobale(QStringLiteral("derniere_sauvegarde")).toString());
    stSauvegardeDate_->setText(derniere.isEmpty() ? lsCommuns::kJamais() : derniere);
    form_.AjusterLegendes();
    // Unticked at creation: only a change enables or disables the pop-up.
    if (reglages_.ValeurGlobale(QStringLiteral("sauvegarde_auto")).toBool())
        cbSauvegardeAuto_->setChecked(true);
    // The same list feeds lignes_ and the table, so row i means the same profile in both, and in
    // profils_ later on.
    const QList<LigneSauvegarde> lignes = LignesDeSauvegarde(reglages_);
    lignes_->Definir(lignes);
    lbBackup_->setRowCount(int(lignes.size()));
    for (int i = 0; i < lignes.size(); ++i) {
        // The name is written once, as a run doesn't change it. The two empty items must exist
        // before UpdateList, which uses them without testing for null.
        lbBackup_->setItem(i, 0, new QTableWidgetItem(lignes[i].profil));
        lbBackup_->setItem(i, 1, new QTableWidgetItem);
        lbBackup_->setItem(i, 2, new QTableWidgetItem);
    }
    UpdateList();
    // The button bar comes first in the focus chain: the list, first in the form's order, takes the focus.
    lbBackup_->setFocus(Qt::OtherFocusReason);
    setProcessButtonDefaultLabel(lsCommuns::kSauvegarder());
    ProcessButtonCloseLabel = lsCommuns::kFermer();
    ProcessButtonCancelLabel = lsCommuns::kAnnuler();
    setProcessStartButtonEnabled(true);
    ProcessCloseButtonOnFinish = true;
    ProcessCloseButtonOnCancel = true;
}

void WBackup::UpdateList() {
    // One copy serves the whole refresh, so the lock isn't held while the table is repainted and
    // all rows come from the same instant.
    const QList<LigneSauvegarde> lignes = lignes_->Copie();
    // The list is disabled during a run, so a failure shows its text at once but turns red only at
    // the refresh made after ProcessDidEnd enables the list again. The other branch clears the
    // colour left by an earlier run.
    const bool actif = lbBackup_->isEnabled();
    for (int i = 0; i < lignes.size() && i < lbBackup_->rowCount(); ++i) {
        lbBackup_->item(i, 1)->setText(lignes[i].date);
        QTableWidgetItem* commentaire = lbBackup_->item(i, 2);
        commentaire->setText(lignes[i].comment);
        // Red for a failed profile while the list is enabled; a selected row keeps the selection's colour.
        if (actif && lignes[i].error)
            commentaire->setForeground(QColor(0xFF, 0x00, 0x00));
        else
            commentaire->setData(Qt::ForegroundRole, QVariant());
    }
}

void WBackup::ProcessWillStart() {
    lbBackup_->clearSelection();
    for (QWidget* w : {static_cast<QWidget*>(lbBackup_), static_cast<QWidget*>(cbSauvegardeAuto_),
                       static_cast<QWidget*>(pmFrequence_)})
        w->setEnabled(false);
    const QString depart = DossierDepartSauvegarde(
        reglages_.ValeurGlobale(QStringLiteral("repertoire_sauvegarde")).toString(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
    // A supplied chooser replaces the dialog; both report a cancelled choice as an empty path,
    // which ProcessDidEnd tests.
    if (services_.choisirDossier) {
        backupFolder_ = services_.choisirDossier(this, depart);
    } else {
        QFileDialog dialogue(this, lsExporter::kSauvegarde(), depart);
        dialogue.setFileMode(QFileDialog::Directory);
        dialogue.setOption(QFileDialog::ShowDirsOnly);
        dialogue.setLabelText(QFileDialog::Accept, lsCommuns::kSauvegarder());
        dialogue.setLabelText(QFileDialog::FileName, lsPrincipal::kSelectionnezLeRepertoireDeSauvegarde());
        backupFolder_ = dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty()
                            ? dialogue.selectedFiles().constFirst()
                            : QString();
    }
    // Taken after the folder is chosen, so time spent in the dialog doesn't count. This single
    // value goes both to the job and into the stored dates.
    backupDate_ = QDateTime::currentDateTime();
    // Rebuilt for each run; without the clear, a second run would list each profile twice and
    // break the match with the rows of lignes_. The connections are resolved here so that the job
    // needs no access to reglages_.
    profils_.clear();
    for (const LigneSauvegarde& l : lignes_->Copie())
        profils_ << ProfilASauvegarder{l.profil, ParametresDuProfil(reglages_, l.profil)};
}

TravailProcess WBackup::ProcessTravail() {
    OptionsSauvegarde options;
    options.dossier = backupFolder_;
    options.moment = backupDate_;
    options.formatDates =
        reglages_.ValeurProfil(QStringLiteral("preferences_generales/format_dates")).toString();
    // The options and profiles are captured by value and `this` isn't captured, so the job works
    // on its own copies and reaches the window's data only through the shared rows.
    return [options, profils = profils_, lignes = lignes_](RapportTravail& rapport) {
        SauvegarderProfils(options, profils, *lignes, rapport);
    };
}

void WBackup::ProcessUpdateUI() {
    UpdateList();
}

void WBackup::ProcessDidEnd() {
    // Enabled before UpdateList, which colours failed rows only when the list is enabled.
    for (QWidget* w : {static_cast<QWidget*>(lbBackup_), static_cast<QWidget*>(cbSauvegardeAuto_),
                       static_cast<QWidget*>(pmFrequence_)})
        w->setEnabled(true);
    UpdateList();
    // No folder was chosen: the stored dates and the remembered folder stay as they were.
    if (backupFolder_.isEmpty())
        return;
    const QString stocke = backupDate_.toString(kStocke);
    // Dates are kept per profile, so a partial run still counts for those it saved: with two of
    // three profiles done, those two get the new date while the third and the overall date keep
    // their old ones.
    for (const LigneSauvegarde& l : lignes_->Copie()) {
        if (l.sauvegarde)
            reglages_.DefinirValeurProfil(QStringLiteral("database/lastbackup"), stocke, l.profil);
    }
    // Remembered even when some profiles failed; the next run's folder choice starts from it.
    reglages_.DefinirValeurGlobale(QStringLiteral("repertoire_sauvegarde"),
                                   QDir::toNativeSeparators(backupFolder_));
    // The reminder counts from the last run that backed up every profile, stopped or not.
    if (lignes_->ToutesSauvegardees()) {
        stSauvegardeDate_->setText(DateAffichee(reglages_, stocke));
        form_.AjusterLegendes();
        reglages_.DefinirValeurGlobale(QStringLiteral("derniere_sauvegarde"), stocke);
    }
    reglages_.Ecrire();
}

// The flag tells Close that the settings are already written, so leaving by a button doesn't write
// them twice.
void WBackup::garderReglages() {
    reglagesGardes_ = true;
    reglages_.DefinirValeurGlobale(QStringLiteral("sauvegarde_auto"), cbSauvegardeAuto_->isChecked());
    // The text of the choice is stored rather than its index; Open converts it back with
    // IndexFrequence.
    reglages_.DefinirValeurGlobale(QStringLiteral("sauvegarde_frequence"), pmFrequence_->currentText());
    reglages_.Ecrire();
}

void WBackup::enregistrerReglages() {
    garderReglages();
    close();
}

// Closed by the window system (Alt+F4) rather than by a button: the settings are kept as Cancel keeps them.
void WBackup::Close() {
    if (!reglagesGardes_)
        garderReglages();
}

// Cancel doesn't discard the schedule choices: it stores them and closes, exactly as the Close
// button does.
void WBackup::ProcessCancelPushed() {
    enregistrerReglages();
}

void WBackup::ProcessClosePushed() {
    enregistrerReglages();
}

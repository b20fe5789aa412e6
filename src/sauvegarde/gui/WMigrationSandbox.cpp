/*
 * Runs a fixed-size modal dialog in two phases. The constructor lays out the controls, then
 * remplir() loads the saved settings and one LigneMigration per table row; row i of the table
 * stands for lignes_[i] throughout. MigrerBases() copies the ticks into those lines, hands them to
 * the global function of the same name, redraws them and turns the button stack from page 0 to
 * page 1. That page index is the phase: reject() reads it to choose between leaving without saving
 * and fermer(), which writes the automatic backup settings.
 */
#include "sauvegarde/gui/WMigrationSandbox.h"
#include "controls/gui/AjustementEcran.h"
#include "controls/gui/ClavierListes.h"
#include "controls/gui/ColonnesAuProrata.h"

#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Corbeille.h"
#include "core/NomsControles.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/mrtDatabase.h"
#include "hote/HotePrincipal.h"
#include "prefs/ReglagesPreferences.h"
#include "sauvegarde/ReglagesSauvegarde.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

// remplir() comes near the end because it uses the table, the check box, the menu and two of the
// buttons, and its changes must reach connections that are already live.
WMigrationSandbox::WMigrationSandbox(ReglagesProfil* reglages, ServicesMigration services, QWidget* parent)
    : QDialog(parent), reglages_(ReglagesOuProgramme(reglages)), services_(std::move(services)), form_(this) {
    setWindowTitle(lsPrincipal::kAssistantMigration());
    // A caller may bring its own alert; without one, the message box opens over this dialog. The
    // lambda holds `this`, so it must not be called once the dialog is gone.
    if (!services_.alerte)
        services_.alerte = [this](const QString& message) { Commun::AlertBox(message, this); };
    form_.Dimensionner({806, 547});
    // CustomizeWindowHint drops the default title bar buttons and the title alone is asked for
    // back, so leaving goes through the dialog's own buttons or reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* titre = form_.Ajouter(new mrtTopTitle(this), QStringLiteral("mrtTopTitle1"), QRect(0, 0, 806, 45));
    titre->setCaption(lsPrincipal::kAssistantMigration());
    lbMigration_ =
        form_.Ajouter(new QTableWidget(0, 5, this), QStringLiteral("LBMigration"), QRect(20, 253, 766, 182));
    lbMigration_->setHorizontalHeaderLabels({lsCommuns::kMigrer(), lsCommuns::kProfil(), lsCommuns::kType(),
                                             lsCommuns::kEmplacement(), lsCommuns::kCommentaire()});
    lbMigration_->setAccessibleName(NomsControles::kProfils());
    lbMigration_->verticalHeader()->hide();
    lbMigration_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbMigration_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbMigration_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbMigration_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbMigration_->setShowGrid(false);
    lbMigration_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lbMigration_->horizontalHeader()->setStretchLastSection(true);
    lbMigration_->setWordWrap(false);
    // The four widths given add up to 340 of the table's 766 form units; the comment column, being
    // the last section, stretches over the rest.
    ColonnesAuFacteur(lbMigration_, {{0, 60}, {1, 120}, {2, 60}, {3, 100}}, {});
    // The tick, then the profile's name.
    ClavierListeACocher(lbMigration_, 0, 1);
    auto* aide = form_.Etiquette(this, QStringLiteral("STAide"), lsPrincipal::kAideMigration(),
                                 QRect(20, 57, 766, 184));
    aide->setWordWrap(true);
    // Its paragraphs only lay it out: a screen reader is handed one line, which its speech log keeps.
    aide->setAccessibleName(lsPrincipal::kAideMigration().simplified());
    aide->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* jours =
        form_.Etiquette(this, QStringLiteral("Label2"), lsCommuns::kJours(), QRect(727, 453, 42, 20));
    cbSauvegardeAuto_ =
        form_.CaseACocher(this, QStringLiteral("CBSauvegardeAuto"), lsCommuns::kSauvegardeAutomatique(),
                          false, QRect(20, 453, 189, 20));
    QLabel* lancer = form_.Etiquette(this, QStringLiteral("Label3"), lsCommuns::kDeclencherSauvegarde(),
                                     QRect(312, 453, 319, 20), Qt::AlignRight);
    pmFrequence_ = form_.Menu(this, QStringLiteral("PMFrequenceSauvegarde"), FrequencesSauvegarde(),
                              QRect(635, 452, 80, 20));
    NommerChamp(lancer, pmFrequence_);
    NommerUnite(jours, pmFrequence_);
    // A starting choice, replaced when remplir() applies the stored frequency.
    pmFrequence_->setCurrentIndex(1);
    form_.Separateur(this, QStringLiteral("Separator1"), QRect(0, 490, 806, 5));
    ppBoutons_ = form_.Ajouter(new QStackedWidget(this), QStringLiteral("PPBoutons"), QRect(0, 497, 806, 50));
    // The order in which the pages are added gives their numbers: 0 before the run, 1 after it.
    // MigrerBases() and reject() rely on them.
    auto* page0 = new QWidget(ppBoutons_);
    auto* page1 = new QWidget(ppBoutons_);
    ppBoutons_->addWidget(page0);
    ppBoutons_->addWidget(page1);
    pbAnnuler_ =
        form_.Bouton(page0, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), QRect(441, 507, 160, 20));
    pbMigrer_ = form_.Bouton(page0, QStringLiteral("PBMigrer"), lsPrincipal::kMigrerLesBases(),
                             QRect(626, 507, 160, 20));
    pbFermer_ =
        form_.Bouton(page1, QStringLiteral("PBFermer"), lsCommuns::kFermer(), QRect(626, 507, 160, 20));
    // Connected before remplir(), so a tick that comes from the stored setting passes through the
    // same signal as a click.
    connect(cbSauvegardeAuto_, &QCheckBox::toggled, pmFrequence_, &QWidget::setEnabled);
    connect(pbMigrer_, &QPushButton::clicked, this, &WMigrationSandbox::MigrerBases);
    // reject() is virtual, so this connection reaches the override below and not the base version.
    connect(pbAnnuler_, &QPushButton::clicked, this, &QDialog::reject);
    connect(pbFermer_, &QPushButton::clicked, this, &WMigrationSandbox::fermer);
    remplir();
    form_.DeclarerPied({ppBoutons_});
    form_.AjusterLegendes();
}

RegistreFenetres::Ouvreur WMigrationSandbox::Ouvreur(std::function<QString()> dossierBases,
                                                     std::function<void()> baseActiveDeplacee) {
    // Both functions are moved into the returned opener, which may be called again and again; the
    // services and the dialog are made anew at each call.
    return [dossierBases = std::move(dossierBases), baseActiveDeplacee = std::move(baseActiveDeplacee)](
               HotePrincipal& hote, DemandeFenetre& demande) {
        ServicesMigration s;
        s.dossierBases = dossierBases ? dossierBases() : QString();
        s.restaurer = [](const QString& source, const QString& cible, qint64& code, QString& message) {
            return mrtDatabase::RestoreSQLiteDatabase(source, cible, code, message);
        };
        // The trash comes first; a file it does not take is deleted for good.
        s.jeter = [](const QString& chemin) {
            if (Commun::MoveToTrash(QFileInfo(chemin)) != Commun::kCorbeilleOK)
                QFile::remove(chemin);
        };
        ReglagesProfil* reglages = demande.Contexte().reglages;
        // Reads the setting at the moment of each call. Without a profile both readings are empty,
        // hence equal, and `baseActiveDeplacee` is not called.
        const auto baseActive = [reglages] {
            return reglages ? reglages->ValeurProfil(QStringLiteral("database/filename")).toString()
                            : QString();
        };
        // Must be read before the window runs, as the test after exec() looks for a change against
        // this value.
        const QString avant = baseActive();
        WMigrationSandbox w(reglages, std::move(s), hote.FenetreHote());
        w.exec();
        // What the main window writes from now on goes to the copy the profile now names.
        if (baseActive() != avant && baseActiveDeplacee)
            baseActiveDeplacee();
    };
}

void WMigrationSandbox::remplir() {
    pmFrequence_->setCurrentIndex(
        IndexFrequence(reglages_.ValeurGlobale(QStringLiteral("sauvegarde_frequence"))));
    // The box was created unticked, so a missing or false setting needs no action.
    if (reglages_.ValeurGlobale(QStringLiteral("sauvegarde_auto")).toBool())
        cbSauvegardeAuto_->setChecked(true);
    lignes_ = LignesMigration(reglages_);
    lbMigration_->setRowCount(int(lignes_.size()));
    // Each cell gets its item here, once; afficherLignes() changes the items in place and would
    // meet a null pointer in a cell without one.
    for (int i = 0; i < lignes_.size(); ++i)
        for (int c = 0; c < 5; ++c)
            lbMigration_->setItem(i, c, new QTableWidgetItem);
    afficherLignes();
    pbFermer_->setDefault(false);
    pbMigrer_->setDefault(true);
}

// Runs on opening and again after the migration, so each property is set in both directions: a
// line whose state has changed must lose what the first pass gave it.
void WMigrationSandbox::afficherLignes() {
    for (int i = 0; i < lignes_.size(); ++i) {
        const LigneMigration& l = lignes_[i];
        QTableWidgetItem* boite = lbMigration_->item(i, 0);
        if (l.migrable) {
            boite->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            boite->setCheckState(l.cochee ? Qt::Checked : Qt::Unchecked);
        } else {
            boite->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Removing the flag alone would leave a box that is drawn but inert; an empty value
            // for this role takes the box away.
            boite->setData(Qt::CheckStateRole, QVariant());
        }
        lbMigration_->item(i, 1)->setText(l.profil);
        lbMigration_->item(i, 2)->setText(l.type);
        lbMigration_->item(i, 3)->setText(l.emplacement);
        QTableWidgetItem* commentaire = lbMigration_->item(i, 4);
        commentaire->setText(l.commentaire);
        // A cause longer than its column reads whole where the pointer rests.
        commentaire->setToolTip(l.commentaire);
        // Errors are red; otherwise an empty value gives the cell back the colour of its palette.
        if (l.introuvable || l.echec)
            commentaire->setForeground(QColor(0xFF, 0x00, 0x00));
        else
            commentaire->setData(Qt::ForegroundRole, QVariant());
    }
}

void WMigrationSandbox::MigrerBases() {
    // The rows that can be migrated are noted before the run, whatever flags the lines carry after
    // it. Unticked ones are noted too, so they are named in the summary.
    QList<int> migrables;
    for (int i = 0; i < lignes_.size(); ++i) {
        if (lignes_[i].migrable) {
            lignes_[i].cochee = lbMigration_->item(i, 0)->checkState() == Qt::Checked;
            migrables << i;
        }
    }
    ::MigrerBases(lignes_, reglages_, services_);
    afficherLignes();
    // What became of each profile is said with Close, the one control left, which takes the focus: a screen
    // reader reads the list's comments only when asked. Said before the focus can come to it.
    QStringList issues;
    for (const int i : migrables)
        issues << lignes_[i].profil + QStringLiteral(": ") + lignes_[i].commentaire;
    pbFermer_->setAccessibleDescription(issues.join(QStringLiteral(". ")));
    pbMigrer_->setDefault(false);
    pbFermer_->setDefault(true);
    ppBoutons_->setCurrentIndex(1);
    pbFermer_->setFocus(Qt::OtherFocusReason);
    // Come to again once its page shows, which a screen reader then follows.
    QTimer::singleShot(0, pbFermer_, [this] {
        // Asking for the focus on a widget that already has it sends no event, so it is dropped
        // first.
        pbFermer_->clearFocus();
        pbFermer_->setFocus(Qt::OtherFocusReason);
    });
}

// Reached through Close, or through reject() once the run is done; cancelling before the run
// therefore writes none of these settings. The frequency is stored as its displayed text, which
// IndexFrequence() turns back into an index at the next opening.
void WMigrationSandbox::fermer() {
    reglages_.DefinirValeurGlobale(QStringLiteral("sauvegarde_auto"), cbSauvegardeAuto_->isChecked());
    reglages_.DefinirValeurGlobale(QStringLiteral("sauvegarde_frequence"), pmFrequence_->currentText());
    reglages_.Ecrire();
    accept();
}

// Qt brings Escape and a request to close the window here, and the cancel button is connected to
// it as well.
void WMigrationSandbox::reject() {
    if (ppBoutons_->currentIndex() == 0)
        QDialog::reject();
    else
        fermer(); // after the run, Close is the only way out
}

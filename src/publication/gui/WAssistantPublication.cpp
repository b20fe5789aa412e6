/*
 * Runs the step-by-step dialog that gathers a profile's publishing settings and has the site's
 * files written. Lancer builds the window; LancerAssistant loads the profile into the controls and
 * blocks in exec() while the button handlers move between the steps, until GenererFichiers saves
 * the settings, generates the files and closes the window. Meanwhile the settings live in the
 * controls alone: charger fills them and Reglages reads them back. siteWeb and NomModele carry the
 * theme, and Abandon tells the code after exec() whether publishing may start.
 */
#include "publication/gui/WAssistantPublication.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "mainwindow/lsPublication.h"
#include "prefs/MagasinPreferences.h"
#include "publication/GenerationSite.h"
#include "publication/ThemesSite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

// The window flags ask for a title bar without a close button, which leaves Cancel, Escape or a
// finished generation as the ways out.
WAssistantPublication::WAssistantPublication(Services services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      services_(std::move(services)) {
    setObjectName(QStringLiteral("WAssistantPublication"));
    setWindowTitle(lsPublication::kAssistantPublication());
    formulaire_.Dimensionner({600, 454});
    setModal(true);
    CreateControls();
    // The width list must be filled before charger selects the profile's row: a row cannot be
    // selected in an empty combo box.
    PMPubTailleAffiches_Open();
    Event_Open();
}

void WAssistantPublication::Event_Open() {
    siteWeb = SiteWebClass();
}

void WAssistantPublication::PMPubTailleAffiches_Open() {
    for (int largeur : Publication::LargeursAffiches())
        PMPubTailleAffiches()->addItem(QString::number(largeur));
    // Index 3, the fourth width, is only a starting choice: charger replaces it with the profile's
    // row before the window shows.
    PMPubTailleAffiches()->setCurrentIndex(3);
}

WAssistantPublication::Resultat WAssistantPublication::Lancer(Services services, QWidget* parent,
                                                              bool depuisPublication, QString& nomModele,
                                                              const QString& nomProfil) {
    // Every run works on a window of its own, gone once it has closed.
    WAssistantPublication assistant(std::move(services), parent);
    Resultat r;
    r.abandon = assistant.LancerAssistant(depuisPublication, nomModele, nomProfil);
    // Read while the window object still exists: it is destroyed when this function returns.
    r.fichiersEcrits = assistant.fichiersEcrits;
    return r;
}

bool WAssistantPublication::LancerAssistant(bool depuis, QString& nomModele, const QString& nomProfil) {
    Abandon = false;
    depuisPublication = depuis;
    // The profile may hold the built-in theme's name in another language. It is brought to the
    // current one here, because GenererFichiers recognizes the built-in theme by its current name.
    NomModele = ThemesSite::ThemeDuProfil(
        nomModele, ThemesSite::Liste(MagasinOuProgramme(services_.magasin).DossierThemes()));
    NomProfil = nomProfil;
    // Only the name is set: siteWeb still holds the built-in settings under it. The theme's own
    // settings come later, from the editor or from the folder when the files are generated.
    siteWeb.NomModele = NomModele;
    afficherModele();
    charger(Publication::Charger(MagasinOuProgramme(services_.magasin), NomProfil));
    // A profile without a site address is taken as a first set-up, so the site's pages are
    // included by default.
    if (EFPubURLSite()->text().isEmpty())
        CBInclureSiteWeb()->setChecked(true);
    // The dependent controls are brought in line with the loaded values by hand, so this does not
    // rest on a check box or radio button having changed state while loading.
    activerHTAccess();
    activerServeur();
    CBInclureSiteWeb_Action();

    exec();

    // Handed back even after Cancel, so a theme chosen in the editor during an abandoned run still
    // reaches the caller.
    nomModele = siteWeb.NomModele;
    // Publishing starts here, once, after a wizard completed from the publishing window.
    if (!Abandon && depuisPublication && services_.lancerPublication)
        services_.lancerPublication();
    return Abandon;
}

void WAssistantPublication::charger(const ReglagesPublication& r) {
    EFPubURLSite()->setText(r.urlSite);
    EFPubRepertoireAffiches()->setText(r.repertoireAffiches);
    EFPubCodeAcces()->setText(r.codeAcces);
    CBPubHTAccess()->setChecked(r.htaccess);
    EFPubHTLogin()->setText(r.htIdentifiant);
    EFPubHTPassword()->setText(r.htMotDePasse);
    EFPubDBHost()->setText(r.dbHost);
    EFPubDBDatabasename()->setText(r.dbDatabase);
    (r.mysql ? RBMySQL() : RBSQLite())->setChecked(true);
    EFPubDBUser()->setText(r.dbUser);
    EFPubDBPassword()->setText(r.dbPassword);
    EFPubDBTableFilm()->setText(r.dbTableFilms);
    CBCHMOD()->setChecked(r.forceChmod);
    // The setting is a row of the width list, not a width in pixels, so the order of
    // Publication::LargeursAffiches gives saved profiles their meaning.
    PMPubTailleAffiches()->setCurrentIndex(r.ligneTailleAffiches);
}

// Disabled fields are read like the others: a MySQL host typed before switching to SQLite is still
// saved.
ReglagesPublication WAssistantPublication::Reglages() const {
    ReglagesPublication r;
    r.urlSite = EFPubURLSite()->text();
    r.repertoireAffiches = EFPubRepertoireAffiches()->text();
    r.codeAcces = EFPubCodeAcces()->text();
    r.htaccess = CBPubHTAccess()->isChecked();
    r.htIdentifiant = EFPubHTLogin()->text();
    r.htMotDePasse = EFPubHTPassword()->text();
    r.dbHost = EFPubDBHost()->text();
    r.dbDatabase = EFPubDBDatabasename()->text();
    r.mysql = RBMySQL()->isChecked();
    r.dbUser = EFPubDBUser()->text();
    r.dbPassword = EFPubDBPassword()->text();
    r.dbTableFilms = EFPubDBTableFilm()->text();
    r.ligneTailleAffiches = PMPubTailleAffiches()->currentIndex();
    r.forceChmod = CBCHMOD()->isChecked();
    return r;
}

void WAssistantPublication::afficherModele() {
    STNomModele()->setText(
        u'(' + Commun::LibelleDynamique(lsPublication::kModeleEnCours(), siteWeb.NomModele) + u')');
}

// Only enables or disables, and clears nothing, so that LancerAssistant can call it after loading
// without losing a stored login.
void WAssistantPublication::activerHTAccess() {
    const bool actif = CBPubHTAccess()->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(EFPubHTLogin()), static_cast<QWidget*>(EFPubHTPassword()),
                       static_cast<QWidget*>(STPubHTLogin()), static_cast<QWidget*>(STPubHTPassword())})
        w->setEnabled(actif);
}

// Host, user and password serve MySQL only. The database name and the film table stay editable for
// both engines.
void WAssistantPublication::activerServeur() {
    const bool mysql = RBMySQL()->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(STPubDBHost()), static_cast<QWidget*>(EFPubDBHost()),
                       static_cast<QWidget*>(STPubDBUser()), static_cast<QWidget*>(EFPubDBUser()),
                       static_cast<QWidget*>(STPubDBPassword()), static_cast<QWidget*>(EFPubDBPassword())})
        w->setEnabled(mysql);
}

// Unticking by the user also wipes the login and password, so they are not saved with the option
// off.
void WAssistantPublication::CBPubHTAccess_Action() {
    activerHTAccess();
    if (!CBPubHTAccess()->isChecked()) {
        EFPubHTLogin()->clear();
        EFPubHTPassword()->clear();
    }
}

void WAssistantPublication::CBInclureSiteWeb_Action() {
    // Without a theme editor there is nothing to configure.
    PBConfigurerSite()->setEnabled(CBInclureSiteWeb()->isChecked() && services_.editerSite);
}

void WAssistantPublication::RBSQLite_Action() {
    activerServeur();
}

void WAssistantPublication::RBMySQL_Action() {
    activerServeur();
}

void WAssistantPublication::PBConfigurerSite_Action() {
    if (!services_.editerSite)
        return;
    // The editor's result replaces the whole theme, and its name may differ from the one passed
    // in, hence the update of NomModele and of the caption.
    siteWeb = services_.editerSite(this, NomModele, !depuisPublication, false);
    NomModele = siteWeb.NomModele;
    afficherModele();
}

void WAssistantPublication::PBSuivant_Action() {
    QStackedWidget* pages = PagePanel1();
    const int derniere = pages->count() - 1;
    // On the last step the same button generates. If no folder is chosen, the wizard stays open on
    // that step and the button can be used again.
    if (pages->currentIndex() == derniere) {
        GenererFichiers();
        return;
    }
    pages->setCurrentIndex(pages->currentIndex() + 1);
    // With four steps, going from index 2 to 3 changes the caption, and the next press generates.
    if (pages->currentIndex() == derniere)
        PBSuivant()->setText(lsPublication::kGenererLesFichiers());
    if (pages->currentIndex() > 0)
        PBPrecedent()->setEnabled(true);
    entrerDansLEtape();
}

void WAssistantPublication::PBPrecedent_Action() {
    QStackedWidget* pages = PagePanel1();
    // Restored on each step back, since the button may still carry the last step's caption.
    PBSuivant()->setText(lsCommuns::kSuivant());
    if (pages->currentIndex() > 0)
        pages->setCurrentIndex(pages->currentIndex() - 1);
    if (pages->currentIndex() == 0)
        PBPrecedent()->setEnabled(false);
    entrerDansLEtape();
}

void WAssistantPublication::entrerDansLEtape() {
    // As Qt's own wizard does, the focus goes to the new step's first control, unless it is there already;
    // a screen reader then says the step's heading as the focus enters it.
    QWidget* etape = PagePanel1()->currentWidget();
    if (!etape || (focusWidget() && etape->isAncestorOf(focusWidget())))
        return;
    // The focus chain is a ring, so coming back to the dialog ends the search. Disabled fields are
    // skipped, such as the server's under SQLite; if nothing in the step can take the focus, it
    // stays where it was.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (etape->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(this)) {
            w->setFocus();
            return;
        }
}

void WAssistantPublication::PBAnnuler_Action() {
    Abandon = true;
    // The base class is named on purpose: a plain reject() would reach the override below, which
    // calls this method again, without end.
    QDialog::reject();
}

void WAssistantPublication::reject() {
    // Escape is the Cancel button.
    PBAnnuler_Action();
}

// With an alert service set, no message box opens here, so the wizard can run without one.
void WAssistantPublication::alerter(const QString& message) {
    if (services_.alerte)
        services_.alerte(this, message);
    else
        Commun::AlertBox(message, this);
}

int WAssistantPublication::ConfirmationEcrasement(const QString& fichier) {
    if (services_.confirmerEcrasement)
        return services_.confirmerEcrasement(this, fichier);
    QMessageBox question(QMessageBox::Warning, windowTitle(),
                         Commun::LibelleDynamique(lsPrincipal::kFichierExisteDeja(), fichier),
                         QMessageBox::NoButton, this);
    question.setWindowModality(Qt::WindowModal);
    QPushButton* remplacerUn = question.addButton(lsCommuns::kRemplacer(), QMessageBox::AcceptRole);
    QPushButton* tous = question.addButton(lsPrincipal::kToutRemplacer(), QMessageBox::YesRole);
    QPushButton* annuler = question.addButton(lsCommuns::kAnnuler(), QMessageBox::RejectRole);
    question.setDefaultButton(remplacerUn);
    // Escape, or closing the box, counts as a click on Cancel and so gives kAnnuler, never a
    // replacement.
    question.setEscapeButton(annuler);
    question.exec();
    if (question.clickedButton() == remplacerUn)
        return Publication::kRemplacer;
    if (question.clickedButton() == tous)
        return Publication::kToutRemplacer;
    return Publication::kAnnuler;
}

bool WAssistantPublication::GenererFichiers() {
    MagasinProfils& magasin = MagasinOuProgramme(services_.magasin);
    const ReglagesPublication reglages = Reglages();
    // Saved before the folder is asked for: what was typed is kept even if the choice of folder is
    // then cancelled. Cancelling the wizard before this point saves nothing.
    Publication::Enregistrer(magasin, NomProfil, reglages);
    magasin.Ecrire();
    remplacer = Publication::kRemplacer;

    QString dossier;
    if (services_.choisirDossier) {
        dossier = services_.choisirDossier(this);
    } else {
        QFileDialog dialogue(this, lsPublication::kAssistantPublication());
        dialogue.setFileMode(QFileDialog::Directory);
        dialogue.setOption(QFileDialog::ShowDirsOnly);
        dialogue.setLabelText(QFileDialog::Accept, lsPublication::kGenererLesFichiers());
        dialogue.setLabelText(QFileDialog::FileName, lsPublication::kAssistantPublication());
        if (dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty())
            dossier = dialogue.selectedFiles().constFirst();
    }
    // An empty path means that the picker was cancelled or that the service gave none. Nothing has
    // been generated yet.
    if (dossier.isEmpty()) {
        alerter(lsPublication::kVousDevezSelectionnerUnDossier());
        return false;
    }
    dossierSite = dossier;

    // The theme is read again from its folder, unless it is the built-in one.
    // A theme file that does not read is said with the site's other warnings: the site takes the built-in
    // settings or logo for it.
    SiteWebClass theme = siteWeb;
    const bool inclure = CBInclureSiteWeb()->isChecked();
    QStringList avertissements;
    // The built-in theme has no folder to read. For another one the reading goes into the copy, so
    // siteWeb keeps its values whether the file reads or not.
    if (inclure && siteWeb.NomModele.compare(lsCommuns::kDefaut(), Qt::CaseInsensitive) != 0) {
        if (QString pourquoi; !theme.LireModele(magasin.DossierThemes(), siteWeb.NomModele, &pourquoi))
            avertissements << pourquoi;
        // Checked apart from the result above: the settings can read well while the header picture
        // does not.
        if (!theme.HautDePageIllisible.isEmpty())
            avertissements << theme.HautDePageIllisible;
    }

    Publication::ServicesGeneration generation;
    // Without this callback, the messages are gathered for one alert at the end. With it, the
    // theme's warnings go out first, ahead of what the generation reports.
    if (depuisPublication)
        generation.ligne = services_.ligne;
    if (generation.ligne)
        for (const QString& a : std::as_const(avertissements))
            generation.ligne(Publication::kLigneAlerte, a);
    // Capturing this is sound because GenererSite is called below while the window is still open,
    // and the question needs it as parent.
    generation.confirmerEcrasement = [this](const QString& nom) { return ConfirmationEcrasement(nom); };
    const Publication::ResultatGeneration r = Publication::GenererSite(
        dossierSite, Publication::FichiersSite(reglages, theme, inclure), generation, remplacer);
    // Kept in the member because r ends with this call, while Lancer reads the value after the
    // window has closed.
    fichiersEcrits = r.fichiersEcrits;
    // Failures and the summary reach the user: in the publishing window's list, or else in an alert.
    if (!generation.ligne)
        alerter((avertissements + r.erreurs + r.bilan).join(u'\n'));
    // Ends exec() in LancerAssistant with Abandon still false, which lets publishing start there
    // when the wizard came from the publishing window.
    accept();
    return false;
}

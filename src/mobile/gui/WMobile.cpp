/*
 * Runs a sheet of two pages: the first gathers the export options and the films, the second serves
 * the file made or copies it elsewhere. Next prepares a ConstructionMobile, and a single-shot
 * timer then runs it step by step, so the window stays alive during the work. Start creates an
 * HTTPServer on the same folder; its connections write their progress into the MMobile variables,
 * which a 500 ms timer reads to refresh the page. Clearing mobileIsServerRunning is how Stop and a
 * server error end the display: the next tick sees it and puts the page back in its stopped state.
 */
#include "mobile/gui/WMobile.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/AjustementTexte.h"
#include "controls/gui/FormulaireFixe.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/PBRechercheLibrairie.h"
#include "controls/gui/mrtImages.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/CommunNombres.h"
#include "core/gui/RapportProgramme.h"
#include "core/lsCommuns.h"
#include "core/lsExporter.h"
#include "core/lsMenus.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "mobile/CopieMobile.h"
#include "mobile/HTTPServer.h"
#include "mobile/MMobile.h"
#include "mobile/TextesVoisinsMobile.h"
#include "mobile/lsMobile.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MPref2.h"
#include "prefs/ReglagesPreferences.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

namespace {
QRect R(int x, int y, int l, int h) {
    return {x, y, l, h};
}
// Bold; `taille` points of the design, which follow the factor and from which the fitting shrinks.
void gras(QWidget* w, int taille = 0) {
    QFont f = w->font();
    f.setBold(true);
    // Zero keeps the widget's present size and changes only the weight.
    if (taille > 0) {
        f.setPointSize(taille);
        DonnerPoliceAEchelle(w, f);
        return;
    }
    w->setFont(f);
}
// The server's error code, then what failed on which port (`modele`) and why.
QString erreurServeur(int code, const QString& modele, int port, const QString& raison) {
    return Commun::LibelleDynamique(lsMobile::kErreurServeur(), QString::number(code)) +
           QStringLiteral("\r\r") + Commun::LibelleDynamique(modele, QString::number(port), raison);
}
} // namespace

// The controls must exist and be connected before ouvrirControles() runs, so that the values it
// sets pass through the toggled handlers as a click would.
WMobile::WMobile(Services services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), formulaire_(std::make_unique<FormulaireFixe>(this)) {
    // Nobody keeps a pointer to the window: QDialog::reject() ends it and, with this attribute,
    // deletes it too.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(lsMenus::kMenuMobile());
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    formulaire_->Dimensionner({591, 318});
    creerFormulaire();
    ouvrirControles();
}

// The step timer stops first, so no build step can start on a window being taken down.
// arreterServeur() does nothing when Stop or Close has already destroyed the server.
WMobile::~WMobile() {
    timerMobile_->stop();
    // The flag belongs to the whole program: a window without a server leaves it as it is.
    if (server_)
        MMobile::mobileIsServerRunning = false;
    arreterServeur();
}

// Collects all the window needs from the request and the host into Services, so the rest of the
// class does not go back to them. confirmerEcrasement and choisirDossier are not filled in here;
// where they are empty, the window shows its own dialogs.
void WMobile::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    const ContexteFenetre& contexte = demande.Contexte();
    const DemandeMobile& d = demande.Requete<DemandeMobile>();
    Services s;
    s.reglages = contexte.reglages;
    s.erreurs = contexte.erreurs;
    s.connexion = contexte.Connexion();
    s.dossierMobile = MPref2::PreferencesGetMobileFolder();
    // Taken once, at opening: the count in the radio button's label and the films exported come
    // from this same list.
    s.selection = hote.FilmsSelectionnes();
    s.sourceListe = d.sourceListe;
    s.rechercheLigne = d.rechercheLigne;
    auto* w = new WMobile(std::move(s), hote.FenetreHote());
    w->setWindowModality(Qt::WindowModal);
    // show() returns at once, so the window outlives this call and blocks only its parent window.
    w->show();
}

// The rectangles read as positions in the window, whatever the parent: Next, at y 277, belongs to
// a page that starts at y 45, so it lies 232 down that page, inside its height of 272. A control
// added to a group box follows the same rule.
void WMobile::creerFormulaire() {
    FormulaireFixe& f = *formulaire_;
    titre_ = f.Ajouter(new mrtTopTitle(this), QStringLiteral("mrtTopTitle1"), R(0, 0, 591, 45));
    titre_->setCaption(lsMenus::kMenuMobile());
    pages_ = f.Ajouter(new QStackedWidget(this), QStringLiteral("PagePanel1"), R(0, 45, 591, 272));
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    // The order of these two calls fixes the indexes tested elsewhere: 0 for the options, 1 for
    // the server. The stack becomes the owner of both pages.
    pages_->addWidget(page1);
    pages_->addWidget(page2);

    // Page 1: options and choice of films.
    pbSuivant_ = f.Bouton(page1, QStringLiteral("PBSuivant"), lsCommuns::kSuivant(), R(491, 277, 80, 20));
    pbSuivant_->setDefault(true);
    pbAnnuler1_ = f.Bouton(page1, QStringLiteral("PBAnnuler1"), lsCommuns::kAnnuler(), R(399, 277, 80, 20));
    gbOptions_ = f.Ajouter(new QGroupBox(lsCommuns::kOptions(), page1), QStringLiteral("GBOptions"),
                           R(20, 49, 551, 119));
    cbInclure_ = f.CaseACocher(gbOptions_, QStringLiteral("CBInclureAffiches"),
                               lsExporter::kInclureLesAffiches(), true, R(35, 72, 176, 20));
    cbArticles_ = f.CaseACocher(gbOptions_, QStringLiteral("CBAfficherLesArticlesALaFin"),
                                TextesPreferences::kAfficherLesArticlesALaFin(), false, R(372, 72, 193, 20));
    cbReduire_ = f.CaseACocher(gbOptions_, QStringLiteral("CBReduireAffiches"),
                               lsMobile::kReduireLaTailleDesAffichesA(), true, R(53, 95, 190, 20));
    pmTaille_ = f.Menu(gbOptions_, QStringLiteral("PMTailleMaxAffiche"), {}, R(248, 95, 77, 20));
    stPixels_ =
        f.Etiquette(gbOptions_, QStringLiteral("STPixels"), TextesPreferences::kPixels(), R(329, 95, 40, 20));
    NommerUnite(stPixels_, pmTaille_);
    stAfficher_ = f.Etiquette(gbOptions_, QStringLiteral("STAfficher"), lsCommuns::kAfficher(),
                              R(403, 95, 47, 20), Qt::AlignRight);
    rbMode1_ = f.BoutonRadio(gbOptions_, QStringLiteral("RBTitreArticleMode1"),
                             TextesPreferences::kTitreArticleMode1(), R(455, 95, 100, 20));
    rbMode2_ = f.BoutonRadio(gbOptions_, QStringLiteral("RBTitreArticleMode2"),
                             TextesPreferences::kTitreArticleMode2(), R(455, 118, 110, 20));
    rbMode1_->setChecked(true);
    cbXBMC_ = f.CaseACocher(gbOptions_, QStringLiteral("CBSupprimerXBMC"),
                            lsMobile::kSupprimerCommentairesXBMC(), true, R(35, 131, 386, 20));
    gbSelection_ = f.Ajouter(new QGroupBox(TextesVoisinsMobile::Selection(), page1),
                             QStringLiteral("GBSelection"), R(20, 180, 551, 85));
    rbRecherche_ = f.BoutonRadio(gbSelection_, QStringLiteral("RBExporterResultatRecherche"),
                                 lsExporter::kExporterLeResultatDeLaRecherche(), R(42, 205, 243, 20));
    rbRecherche_->setChecked(true);
    pbRecherche_ = f.Ajouter(new PBRechercheLibrairie(gbSelection_, services_.sourceListe),
                             QStringLiteral("PBRecherche"), R(297, 205, 210, 20));
    rbSelection_ = f.BoutonRadio(gbSelection_, QStringLiteral("RBExporterSelection"),
                                 lsExporter::kExporterLaSelection(), R(42, 232, 425, 20));
    progression_ =
        f.Ajouter(new QProgressBar(page1), QStringLiteral("ProgressBarMobile"), R(20, 277, 163, 20));
    progression_->setRange(0, 100);
    progression_->setValue(0);
    progression_->setTextVisible(false);
    progression_->hide();
    stCompteurs_ =
        f.Etiquette(page1, QStringLiteral("STCompteurs"), QStringLiteral("0/0"), R(195, 277, 129, 20));
    DonnerPetitePolice(stCompteurs_);
    stCompteurs_->hide();

    // Page 2: the server and the copy.
    groupBox3_ = f.Ajouter(new QGroupBox(lsMobile::kServeurMobile(), page2), QStringLiteral("GroupBox3"),
                           R(20, 57, 551, 210));
    stPartage_ = f.Etiquette(groupBox3_, QStringLiteral("STLibellePartage"),
                             lsMobile::kAideSelectionPartage(), R(44, 85, 316, 20));
    gras(stPartage_);
    pbPartage_ = f.Bouton(groupBox3_, QStringLiteral("PBPartageFichier"),
                          lsMobile::kEnregistrerFichierMobile(), R(367, 85, 191, 20));
    stAide_ = f.Etiquette(groupBox3_, QStringLiteral("StaticText2"), lsMobile::kAideSelection(),
                          R(44, 117, 503, 20));
    gras(stAide_);
    stPort_ = f.Etiquette(groupBox3_, QStringLiteral("STPort"), TextesPreferences::kPort(),
                          R(44, 144, 65, 20), Qt::AlignRight);
    efPort_ = f.Ajouter(new mrtTextField(groupBox3_), QStringLiteral("EFPort"), R(121, 143, 64, 22));
    efPort_->setText(QStringLiteral("8080"));
    pbDemarrer_ = f.Bouton(groupBox3_, QStringLiteral("PBDemarrer"), lsMobile::kDemarrerLeServeur(),
                           R(211, 143, 165, 20));
    pbArreter_ = f.Bouton(groupBox3_, QStringLiteral("PBArreter"), lsMobile::kArreterLeServeur(),
                          R(392, 143, 165, 20));
    // Start and Stop exclude each other; EtatServeur() keeps them so from the first start on.
    pbArreter_->setEnabled(false);
    // Room for four lines of its small letters, the longest translation wrapped at a large font, above the
    // address row.
    stDetail_ =
        f.Etiquette(groupBox3_, QStringLiteral("STDetail"), lsMobile::kAideMobile(), R(44, 170, 503, 60));
    stDetail_->setWordWrap(true);
    stDetail_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DonnerPetitePolice(stDetail_);
    stDetail_->hide();
    stAdresse_ = f.Etiquette(groupBox3_, QStringLiteral("STAdresse"), lsMobile::kServeurAdresse(),
                             R(44, 237, 155, 20), Qt::AlignRight);
    gras(stAdresse_);
    stAdresse_->hide();
    const QColor bleu(15, 127, 254);
    // The address is a placeholder: EtatServeur() replaces it in the same call that shows the
    // label.
    stInfoAdresse_ = f.Etiquette(groupBox3_, QStringLiteral("STInfoCnxAdresse"),
                                 QStringLiteral("255.255.255.255"), R(210, 236, 127, 20));
    gras(stInfoAdresse_, 14);
    CouleursLisibles::Texte(stInfoAdresse_, bleu);
    stInfoAdresse_->hide();
    stPortCnx_ = f.Etiquette(groupBox3_, QStringLiteral("STPortCnx"), lsMobile::kServeurPort(),
                             R(344, 236, 36, 20), Qt::AlignRight);
    gras(stPortCnx_);
    stPortCnx_->hide();
    stInfoPort_ =
        f.Etiquette(groupBox3_, QStringLiteral("STInfoCnxPort"), QStringLiteral("8080"), R(386, 236, 44, 20));
    gras(stInfoPort_, 14);
    CouleursLisibles::Texte(stInfoPort_, bleu);
    stInfoPort_->hide();
    cEtat_ = f.Ajouter(new QLabel(page2), QStringLiteral("CEtat"), R(20, 271, 32, 32));
    stEtat_ = f.Etiquette(page2, QStringLiteral("STEtat"), lsMobile::kServeurArrete(), R(56, 277, 129, 20));
    gras(stEtat_);
    DonnerPetitePolice(stEtat_);
    pbTransfert_ = f.Ajouter(new QProgressBar(page2), QStringLiteral("PBTransfert"), R(197, 277, 137, 20));
    pbTransfert_->setRange(0, 100);
    pbTransfert_->setTextVisible(false);
    pbTransfert_->hide();
    stTransfert_ = f.Etiquette(page2, QStringLiteral("STTransfert"), lsMobile::kTransfertEnCours(),
                               R(346, 277, 116, 20));
    DonnerPetitePolice(stTransfert_);
    stTransfert_->hide();
    pbFermer_ = f.Bouton(page2, QStringLiteral("PBFermer"), lsCommuns::kFermer(), R(491, 277, 80, 20));

    timerHTTP_ = new QTimer(this);
    // Twice a second is the pace at which the page learns of a transfer or of a stopped server, so
    // the display can lag by up to half a second.
    timerHTTP_->setInterval(500);
    timerMobile_ = new QTimer(this);
    timerMobile_->setInterval(10);
    // Single shot, started again by each step that has more to do: a long step cannot pile up
    // timeouts, and the event loop gets its turn between two steps.
    timerMobile_->setSingleShot(true);
    NommerChamp(cbReduire_, pmTaille_);
    NommerChamp(rbRecherche_, pbRecherche_);
    NommerChamp(stPort_, efPort_);
    f.AjusterLegendes();
    // The keyboard order of the form: on page 1 its buttons, then the options and the choice of films;
    // on page 2 the server's group, then Close.
    const QList<QWidget*> chaines[] = {
        {pbSuivant_, pbAnnuler1_, pmTaille_, cbInclure_, cbArticles_, rbMode1_, rbMode2_, cbXBMC_, cbReduire_,
         rbSelection_, rbRecherche_, pbRecherche_},
        {efPort_, pbPartage_, pbDemarrer_, pbArreter_, pbFermer_},
    };
    for (const QList<QWidget*>& chaine : chaines)
        FormulaireFixe::OrdreTabulation(chaine);

    connect(pbSuivant_, &QPushButton::clicked, this, &WMobile::PBSuivant_Action);
    connect(pbAnnuler1_, &QPushButton::clicked, this, &WMobile::reject);
    // The size menu depends on both boxes. With posters off it is off too; when they come back it
    // returns only if the reduction is still ticked, as cbReduire_ keeps its tick while disabled.
    connect(cbInclure_, &QCheckBox::toggled, this, [this](bool coche) {
        stPixels_->setEnabled(coche);
        cbReduire_->setEnabled(coche);
        pmTaille_->setEnabled(coche && cbReduire_->isChecked());
    });
    // cbInclure_ needs no test here: with posters off cbReduire_ is disabled, so a user can toggle
    // it only while they are on.
    connect(cbReduire_, &QCheckBox::toggled, pmTaille_, &QWidget::setEnabled);
    connect(cbArticles_, &QCheckBox::toggled, this, [this](bool coche) {
        rbMode1_->setEnabled(coche);
        rbMode2_->setEnabled(coche);
        stAfficher_->setEnabled(coche);
    });
    // One connection serves both radio buttons, since choosing either of them toggles
    // rbSelection_.
    connect(rbSelection_, &QRadioButton::toggled, this,
            [this](bool choisi) { pbRecherche_->setEnabled(!choisi); });
    connect(pbFermer_, &QPushButton::clicked, this, &WMobile::PBFermer_Action);
    connect(pbPartage_, &QPushButton::clicked, this, &WMobile::PBPartageFichier_Action);
    connect(pbDemarrer_, &QPushButton::clicked, this, &WMobile::PBDemarrer_Action);
    connect(pbArreter_, &QPushButton::clicked, this, &WMobile::PBArreter_Action);
    connect(timerHTTP_, &QTimer::timeout, this, &WMobile::TimerHTTP_Action);
    connect(timerMobile_, &QTimer::timeout, this, &WMobile::TimerMobile_Action);
}

// Puts the starting values into the controls, from the profile for the articles and from Services
// for the selection and the folder.
void WMobile::ouvrirControles() {
    pmTaille_->addItems({QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                         QStringLiteral("320"), QStringLiteral("400")});
    // Index 3 is the entry "320"; inserting a size before it would change the default.
    pmTaille_->setCurrentIndex(3);
    const ReglagesProfil& reglages = ReglagesOuProgramme(services_.reglages);
    cbArticles_->setChecked(
        reglages.ValeurProfil(QStringLiteral("preferences_generales/articles_a_la_fin")).toBool());
    // With nothing selected the choice is disabled, and rbRecherche_, checked when the form was
    // built, remains the source. Otherwise the label gets " - " and the number of films after it.
    if (services_.selection.isEmpty())
        rbSelection_->setEnabled(false);
    else
        rbSelection_->setText(
            rbSelection_->text() + QStringLiteral(" - ") +
            Commun::LibelleDynamique(lsCommuns::kFilms(), QString::number(services_.selection.size())));
    cEtat_->setPixmap(mrtImages::Image(QStringLiteral("service_stopped")));
    // The server is given the very folder into which page 1 writes its file.
    serverFiles = services_.dossierMobile;
    // Any value but 1 selects the second mode, a missing setting included, since an invalid
    // QVariant reads as 0.
    if (reglages.ValeurProfil(QStringLiteral("preferences_generales/articles_a_la_fin_mode")).toInt() == 1)
        rbMode1_->setChecked(true);
    else
        rbMode2_->setChecked(true);
    pbRecherche_->Ouvrir();
    pages_->setCurrentIndex(0);
}

// Read again for each build step. The steps agree with each other because both option groups stay
// disabled from Next until the build ends.
OptionsMobile WMobile::Options() const {
    OptionsMobile o;
    o.affiches = cbInclure_->isChecked();
    o.reduire = cbReduire_->isChecked();
    // The width is filled in whatever the reduction box says, so `reduire` has to be read along
    // with it.
    o.largeur = int(Commun::LectureNombre(pmTaille_->currentText()));
    o.articles = cbArticles_->isChecked();
    // The numbering is that of the profile's articles_a_la_fin_mode setting, read in
    // ouvrirControles().
    o.modeArticles = rbMode1_->isChecked() ? 1 : 2;
    o.supprimerXBMC = cbXBMC_->isChecked();
    return o;
}

// Cancel is not touched, so the user can still leave during a build.
void WMobile::activerPage1(bool actif) {
    pbSuivant_->setEnabled(actif);
    gbOptions_->setEnabled(actif);
    gbSelection_->setEnabled(actif);
    // Keeps the rule of the rbSelection_ handler: enabling the page again must not enable the
    // search button while the selection is the chosen source.
    pbRecherche_->setEnabled(actif && !rbSelection_->isChecked());
}

void WMobile::reprendrePage1() {
    // A failed build leaves the earlier mobile file whole: the page is usable again, Next first.
    progression_->hide();
    stCompteurs_->hide();
    activerPage1(true);
    // PBSuivant_Action() gives the default role to Close once a build is under way; a failure in a
    // later step has to take it back.
    pbFermer_->setDefault(false);
    pbSuivant_->setDefault(true);
    pbSuivant_->setFocus();
}

void WMobile::alerte(const QString& message) {
    RapportOuProgramme(services_.erreurs).Alerte(message);
}

// Freezes page 1, prepares the build and leaves the films to timerMobile_. A way out that does not
// start the timer must enable the page again, or the user could only cancel.
void WMobile::PBSuivant_Action() {
    activerPage1(false);
    stCompteurs_->setText(QString());
    // Each attempt gets a new object, so the counts and the error of an earlier failure do not
    // carry over.
    construction_ = std::make_unique<ConstructionMobile>();
    // The source is told by which argument is filled: the search line with an empty list, or the
    // selected IDs with a null search. The search also stays null when Services has no
    // rechercheLigne.
    const mrtDBSearch* recherche = nullptr;
    if (rbRecherche_->isChecked() && services_.rechercheLigne)
        recherche = services_.rechercheLigne(int(pbRecherche_->indiceLibrairie));
    const QList<qint64> selection = rbRecherche_->isChecked() ? QList<qint64>() : services_.selection;
    const QString fichier = QDir(services_.dossierMobile).filePath(ConstructionMobile::NomFichier());
    // Creates the missing parents too, and accepts a folder that is already there; it comes before
    // Demarrer(), which receives a path inside it.
    QDir().mkpath(services_.dossierMobile);
    switch (construction_->Demarrer(services_.connexion, fichier, recherche, selection)) {
    case ConstructionMobile::Demarrage::Echec: {
        // Counts on Derniere() holding an error whenever the result is Echec. The error lives in
        // construction_, which must therefore stay until the report is made.
        const ConstructionMobile::Erreur& e = *construction_->Derniere();
        RapportOuProgramme(services_.erreurs).Erreur(e.code, e.titre, e.detail);
        reprendrePage1();
        return;
    }
    case ConstructionMobile::Demarrage::AucunFilm:
        alerte(lsExporter::kAucunFilmAExporter());
        // Neither the bar nor the default button has changed yet, so enabling the page is enough
        // and reprendrePage1() is not needed.
        activerPage1(true);
        return;
    case ConstructionMobile::Demarrage::Pret:
        break;
    }
    pbSuivant_->setDefault(false);
    pbFermer_->setDefault(true);
    // The bar counts in the units of Total(), so Faits() goes in as it is, without a percentage.
    progression_->setRange(0, int(construction_->Total()));
    progression_->setValue(0);
    progression_->show();
    stCompteurs_->setText(QStringLiteral("0/") + QString::number(construction_->Total()));
    stCompteurs_->show();
    timerMobile_->start();
}

// Runs one step and chooses what follows: another shot of the timer, page 1 again after a failure,
// or page 2 when the file is done.
void WMobile::TimerMobile_Action() {
    if (!construction_)
        return;
    const ConstructionMobile::Avancement a = construction_->Etape(Options());
    // Shown before the result is looked at, so the last step, or the one that failed, also reaches
    // the counter.
    progression_->setValue(int(construction_->Faits()));
    stCompteurs_->setText(QString::number(construction_->Faits()) + u'/' +
                          QString::number(construction_->Total()));
    switch (a) {
    case ConstructionMobile::Avancement::Continue:
        timerMobile_->start();
        return;
    case ConstructionMobile::Avancement::Echec: {
        const ConstructionMobile::Erreur& e = *construction_->Derniere();
        RapportOuProgramme(services_.erreurs).Erreur(e.code, e.titre, e.detail);
        reprendrePage1();
        return;
    }
    case ConstructionMobile::Avancement::Termine:
        break;
    }
    // Films that could not be read do not stop the build; they are told together at its end. With
    // 14 of them the count says 14 and the first ten lines follow; with 3, mid() returns all
    // three.
    if (!construction_->Illisibles().isEmpty()) {
        const QStringList& illisibles = construction_->Illisibles();
        RapportOuProgramme(services_.erreurs)
            .Erreur(0,
                    construction_->IllisiblesParErreurSQL() ? lsCommuns::kErreurSQL() : lsCommuns::kErreur(),
                    Commun::LibelleDynamique(lsMobile::kFilmsIlliblesIgnores(),
                                             QString::number(illisibles.size())) +
                        u'\r' + illisibles.mid(0, 10).join(u'\r'));
    }
    // Nothing leads back to page 1 from here, so from now on reject() acts as Close.
    pages_->setCurrentIndex(1);
    // The control that had the focus is on the page gone, or was turned off while the file was made.
    if (!pages_->currentWidget()->isAncestorOf(QApplication::focusWidget()))
        efPort_->setFocus(Qt::OtherFocusReason);
}

bool WMobile::ConfirmerEcrasementMobile() {
    // When the hook is set, its answer replaces the question and no message box opens.
    if (services_.confirmerEcrasement)
        return services_.confirmerEcrasement();
    const QString nom = ConstructionMobile::NomFichier();
    QMessageBox m(QMessageBox::Warning, windowTitle(),
                  Commun::LibelleDynamique(lsExporter::kCeFichierExisteDeja(), nom), QMessageBox::NoButton,
                  this);
    m.setInformativeText(Commun::LibelleDynamique(lsExporter::kSouhaitezVousRemplacer(), nom));
    QPushButton* remplacer = m.addButton(lsCommuns::kRemplacer(), QMessageBox::AcceptRole);
    m.addButton(lsCommuns::kNePasRemplacer(), QMessageBox::RejectRole);
    m.setWindowModality(Qt::WindowModal);
    m.exec();
    // With custom buttons the value of exec() does not tell which one was pressed, so the button
    // itself is compared. Escape counts as the RejectRole button and gives false.
    return m.clickedButton() == remplacer;
}

// Copies the finished file into a folder the user picks. EtatServeur() disables the button while
// the server runs, so a copy starts only when nothing is being served from this window.
void WMobile::PBPartageFichier_Action() {
    const QString source = QDir(services_.dossierMobile).filePath(ConstructionMobile::NomFichier());
    QString dossier;
    if (services_.choisirDossier) {
        dossier = services_.choisirDossier(this);
    } else {
        QFileDialog d(this, lsMobile::kEnregistrerFichierMobile());
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
        d.setLabelText(QFileDialog::Accept, lsMobile::kEnregistrerFichierMobile());
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
            dossier = d.selectedFiles().constFirst();
    }
    // Empty means the choice was cancelled, which ends the action without a message.
    if (dossier.isEmpty())
        return;
    const QString nom = ConstructionMobile::NomFichier();
    // Comes before the overwrite question: in the mobile folder the target is the source itself,
    // which exists, and the user would be asked to replace the file with itself.
    if (CopieMobile::MemeDossier(source, dossier)) {
        alerte(lsMobile::kDossierMobileRefuse());
        return;
    }
    if (QFileInfo::exists(CopieMobile::Cible(dossier)) && !ConfirmerEcrasementMobile()) {
        alerte(Commun::LibelleDynamique(lsMobile::kFichierGenereExisteDeja(), nom));
        return;
    }
    const CopieMobile::Resultat r = CopieMobile::Copier(source, dossier);
    switch (r.issue) {
    case CopieMobile::Issue::Creee:
        alerte(Commun::LibelleDynamique(lsExporter::kFichierCree(), nom) + QStringLiteral("\r\r") +
               lsExporter::kCopieMobile());
        break;
    // Copier() can also answer that the folder is the mobile one; the user then reads the same
    // refusal as from the test above.
    case CopieMobile::Issue::DossierMobile:
        alerte(lsMobile::kDossierMobileRefuse());
        break;
    case CopieMobile::Issue::Echec:
        RapportOuProgramme(services_.erreurs)
            .Erreur(
                0, TextesVoisinsMobile::ErreurExportation(),
                Commun::LibelleDynamique(lsMobile::kCopieImpossible(), CopieMobile::Cible(dossier), r.cause));
        break;
    }
}

// Turns the typed text into a port, with 0 for a number outside 0 to 65535: 70000 or -1 gives 0,
// 8080 stays 8080. Listen() takes 0 as any free port, and the page then shows the one obtained. A
// fraction is cut off.
int WMobile::PortDuTexte(const QString& texte) {
    const double n = Commun::LectureNombre(texte);
    return n >= 0 && n <= 65535 ? int(n) : 0;
}

void WMobile::PBDemarrer_Action() {
    // After a failed Listen() the object stays and is used for the next try; Stop destroys it, so
    // the start after that makes and connects a new one.
    if (!server_) {
        server_ = std::make_unique<HTTPServer>();
        connect(server_.get(), &HTTPServer::Error, this, [this](int code) {
            if (server_) {
                alerte(erreurServeur(code, lsMobile::kConnexionImpossible(), server_->Port(),
                                     server_->ErrorString()));
                // The server is only stopped, not destroyed: it is emitting this very signal, and
                // arreterServeur() would delete it in the middle of its own call.
                server_->StopListening();
            }
            // The controls are left to the next tick of timerHTTP_, which reads this flag.
            MMobile::mobileIsServerRunning = false;
        });
    }
    // Must be set before Listen(), because each connection copies the folder when it is accepted.
    server_->rootDir = serverFiles;
    const int port = PortDuTexte(efPort_->text());
    const bool ecoute = server_->Listen(port);
    // Starts with no transfer shown, whatever an earlier run left in the shared state.
    MMobile::mobileIsLoading = false;
    MMobile::mobileIsServerRunning = ecoute;
    // Names the port asked for, since a server that does not listen reports its own port as 0.
    if (!ecoute)
        alerte(
            erreurServeur(server_->ErrorCode(), lsMobile::kEcouteImpossible(), port, server_->ErrorString()));
    // Started even after a failure: the first tick then finds the flag false, sets the stopped
    // state once more and stops the timer.
    timerHTTP_->start();
    EtatServeur(ecoute);
}

// Leaves the buttons and labels alone: within 500 ms timerHTTP_ finds the flag false and calls
// EtatServeur(false). Until then Start stays disabled.
void WMobile::PBArreter_Action() {
    pbTransfert_->hide();
    stTransfert_->hide();
    arreterServeur();
    MMobile::mobileIsServerRunning = false;
}

void WMobile::arreterServeur() {
    // Closing the connections also ends their transfers, and the last one to end clears
    // mobileIsLoading. The connections are children of the server and are gone after the reset.
    if (server_)
        server_->StopListening();
    server_.reset();
}

void WMobile::EtatServeur(bool demarre) {
    // The request alone is not enough: the server must exist and listen. Since `marche` implies a
    // server, the calls to server_->Port() below never meet a null pointer.
    const bool marche = demarre && server_ && server_->IsListening();
    // What the phone needs is said with the button the focus goes to, before it goes there: a screen reader
    // reads a label only when asked.
    const QString etat = marche ? lsMobile::kServeurDemarre() + QStringLiteral(". ") + stAdresse_->text() +
                                      u' ' + HTTPServer::LocalAddress() + QStringLiteral(", ") +
                                      stPortCnx_->text() + u' ' + QString::number(server_->Port())
                                : lsMobile::kServeurArrete();
    // The description moves between the two buttons and is emptied on the other, which would
    // otherwise go on announcing a state that is over.
    pbArreter_->setAccessibleDescription(marche ? etat : QString());
    pbDemarrer_->setAccessibleDescription(marche ? QString() : etat);
    for (QWidget* w : {static_cast<QWidget*>(stDetail_), static_cast<QWidget*>(stAdresse_),
                       static_cast<QWidget*>(stPortCnx_), static_cast<QWidget*>(stInfoAdresse_),
                       static_cast<QWidget*>(stInfoPort_)})
        w->setVisible(marche);
    stInfoAdresse_->setText(marche ? HTTPServer::LocalAddress() : QString());
    stInfoPort_->setText(marche ? QString::number(server_->Port()) : QString());
    // The address and the port in large letters take the room they need, never cut.
    DonnerPlaceAuTexte(stInfoAdresse_);
    DonnerPlaceAuTexte(stInfoPort_);
    pbDemarrer_->setEnabled(!marche);
    pbArreter_->setEnabled(marche);
    stPort_->setEnabled(!marche);
    efPort_->setEnabled(!marche);
    stEtat_->setText(marche ? lsMobile::kServeurDemarre() : lsMobile::kServeurArrete());
    cEtat_->setPixmap(
        mrtImages::Image(marche ? QStringLiteral("service_started") : QStringLiteral("service_stopped")));
    // reject() looks at this button on page 2, so disabling it also keeps Escape from closing the
    // window while the server runs.
    pbFermer_->setEnabled(!marche);
    stPartage_->setEnabled(!marche);
    pbPartage_->setEnabled(!marche);
}

// Carries the shared state to the page: a cleared running flag resets the controls and ends the
// polling, otherwise the bar follows the transfer.
void WMobile::TimerHTTP_Action() {
    if (!MMobile::mobileIsServerRunning) {
        EtatServeur(false);
        timerHTTP_->stop();
        return;
    }
    if (MMobile::mobileIsLoading) {
        pbTransfert_->show();
        stTransfert_->show();
        // Both figures are in thousands of bytes: a file of 5000000 bytes gives a maximum of 5000,
        // and 2500000 bytes taken show as half. Under 1000 bytes the maximum is 0, which
        // QProgressBar draws as a busy bar. The maximum goes first because a value outside the
        // range is ignored.
        pbTransfert_->setMaximum(int(qMin<qint64>(MMobile::mobileTotalBytes, INT_MAX)));
        pbTransfert_->setValue(int(qMin<qint64>(MMobile::mobileTransferedBytes, INT_MAX)));
    } else {
        pbTransfert_->hide();
        stTransfert_->hide();
    }
}

void WMobile::PBFermer_Action() {
    // The running flag needs no clearing here, as Close is enabled only while no server runs.
    arreterServeur();
    // Not close(): a close event comes back here through reject(), and a nested close is refused.
    QDialog::reject();
}

void WMobile::reject() {
    // Escape and the window's close are Cancel on page 1 and Close on page 2, which is disabled while the
    // server runs.
    if (pages_->currentIndex() == 1 && !pbFermer_->isEnabled())
        return;
    // Leaving page 1 during a build is allowed: the window is then deleted, and its destructor
    // stops the step timer.
    if (pages_->currentIndex() == 1)
        PBFermer_Action();
    else
        QDialog::reject();
}

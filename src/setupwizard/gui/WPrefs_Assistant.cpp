/*
 * Runs the setup wizard as one modal dialog with four stacked pages: welcome, database, settings,
 * end. The constructor builds the controls, then creates the default profile and its database, so
 * the pages already work on a real path. Next and Previous move the stack, and each move makes
 * PagePanel1_Change describe the new page and place the focus. The controls hold the choices until
 * Close on the last page gathers them and has them stored. The hidden path label is shared state:
 * while it is empty, the database page cannot be passed.
 */
#include "setupwizard/gui/WPrefs_Assistant.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementTexte.h"
#include "controls/gui/BulleTexteCoupe.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/PBSelectionZone.h"
#include "core/gui/CouleursLisibles.h"
#include "prefs/MPref2Textes.h"

#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Commun.h"
#include "core/TexteMenu.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"
#include "db/lsDB.h"
#include "prefs/MagasinPreferences.h"
#include "setupwizard/TextesAssistant.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Sizes of the form are in points of a 72-dpi screen, that is, in pixels: fonts of the design, which its
// controls take at the factor (DonnerPoliceAEchelle).
QFont enPixels(QFont f, int pixels) {
    // Sizes go through points because the whole form is scaled in points; `pixels` must be above
    // zero, as Qt refuses a point size of zero or less.
    f.setPointSizeF(EchelleFormulaires::PointsDesPixels(pixels));
    return f;
}

QFont geneva20() {
    return enPixels(QFont(QStringLiteral("Geneva")), 20);
}

QFont systeme(int taille = 0) {
    // The size asked for is raised by one: systeme(12) gives 13 pixels, where petiteSysteme(12)
    // gives 12. Without a size the result is a bare QFont, which donnerPolice recognizes and
    // ignores.
    return taille > 0 ? enPixels(QApplication::font(), taille + 1) : QFont();
}

QFont petiteSysteme(int taille) {
    return enPixels(QApplication::font(), taille);
}

void donnerPolice(QWidget* w, const QFont& police) {
    // A default QFont has an empty resolve mask, meaning that no attribute was set on it. The
    // widget then keeps the font it already has.
    if (police.resolveMask())
        DonnerPoliceAEchelle(w, police);
}

// Adds a caption to a page at the form's scale. `nom` matters beyond the layout: PagePanel1_Change
// looks up headings and help texts by these names, so renaming one of them leaves its page without
// a spoken name or description.
QLabel* etiquette(FormulaireFixe& formulaire, QWidget* page, const QString& nom, const QString& texte,
                  const QRect& r, const QFont& police, Qt::Alignment alignement = Qt::AlignLeft,
                  bool multiLigne = false) {
    auto* l = formulaire.Ajouter(new QLabel(texte, page), nom, r);
    donnerPolice(l, police);
    // `alignement` is to carry the horizontal part only, since the vertical part is added here:
    // text that wraps starts at the top of its rectangle, a single line is centred in it.
    l->setAlignment(alignement | (multiLigne ? Qt::AlignTop : Qt::AlignVCenter));
    l->setWordWrap(multiLigne);
    return l;
}

} // namespace

WPrefs_Assistant::WPrefs_Assistant(Services services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      services_(std::move(services)) {
    setObjectName(QStringLiteral("WPrefs_Assistant"));
    setWindowTitle(TextesAssistant::kAssistantDInstallation());
    formulaire_.Dimensionner({601, 325});
    setModal(true);
    // Must come before everything below, which fills or writes to controls that do not exist until
    // then.
    creerControles();

    // Opening handlers of the pop-ups and the region button, then the window's own opening.
    const std::pair<QString, QString> formats[] = {{MPref2::kDateJJMMAAAA(), "JJ/MM/AAAA"},
                                                   {MPref2::kDateMMJJAAAA(), "MM/JJ/AAAA"},
                                                   {MPref2::kDateAAAAMMJJ(), "AAAA-MM-JJ"}};
    // The item shows a localized text but carries the fixed code as its data. Choix() stores the
    // data, so the saved format does not depend on the interface language.
    for (const auto& [texte, valeur] : formats)
        pmFormatDates_->addItem(texte, valeur);
    pmFormatDates_->setCurrentIndex(0);
    pmSeparateurDecimal_->addItem(MPref2::kSeparateurVirgule(), QStringLiteral(","));
    pmSeparateurDecimal_->addItem(MPref2::kSeparateurPoint(), QStringLiteral("."));
    pmSeparateurDecimal_->setCurrentIndex(0);
    pmZone_->setText(QStringLiteral("2"));

    // The result is not needed here. The wizard opens even without a database; the database page
    // shows the reason, and its two buttons try again.
    creerBase();
}

// Creates the profile and its database, and can be called again after a failure. It refreshes the
// path label, the stored reason and the help text of the database page together, so a later
// success also removes the old error from the page.
bool WPrefs_Assistant::creerBase() {
    QString erreur;
    // Ouvrir returns an empty path on failure, and that emptiness is what PBSuivant_Action and
    // PBOuvrirBase_Action test before they go on.
    stCheminBase_->setText(AssistantConfiguration::Ouvrir(MagasinOuProgramme(services_.magasin), &erreur));
    // Step 1 then says why there is no database instead of saying one was made.
    baseNonCreee_ =
        erreur.isEmpty() ? QString() : Commun::LibelleDynamique(TextesAssistant::kBaseNonCreee(), erreur);
    const QString aide = erreur.isEmpty() ? TextesAssistant::kAideEtape1() : baseNonCreee_;
    staticText4_->setText(aide);
    staticText4_->setToolTip(erreur.isEmpty() ? QString() : BulleTexte(aide));
    return erreur.isEmpty();
}

// Builds every page, then the buttons under them, then the connections. Rectangles on the pages
// count from the window, not from the panel: the panel is 233 high and starts at 43, yet a check
// box sits at 247.
void WPrefs_Assistant::creerControles() {
    pagePanel1_ =
        formulaire_.Ajouter(new QStackedWidget(this), QStringLiteral("PagePanel1"), QRect(0, 43, 601, 233));
    // The page numbers are relied on elsewhere: PBSuivant_Action holds back page 1 by its number,
    // the last page is count() - 1, that is 3, and PagePanel1_Change has one row of names for each
    // page. A page added or moved needs all of these looked at.
    QWidget* pages[4];
    for (QWidget*& p : pages) {
        p = new QWidget;
        Accessibilite::DonnerRole(p, QAccessible::Grouping);
        // The pages are made without a parent; the stack becomes their owner here.
        pagePanel1_->addWidget(p);
    }

    // Page 0, welcome.
    etiquette(formulaire_, pages[0], QStringLiteral("StaticText1"), TextesAssistant::kBienvenueAssistant(),
              {20, 55, 561, 25}, geneva20(), Qt::AlignHCenter);
    etiquette(formulaire_, pages[0], QStringLiteral("StaticText2"), TextesAssistant::kIntroAssistant(),
              {20, 96, 561, 111}, petiteSysteme(12), Qt::AlignLeft, true);

    // Page 1, database and backup.
    etiquette(formulaire_, pages[1], QStringLiteral("StaticText3"), TextesAssistant::kLibelleEtape1(),
              {20, 55, 561, 25}, geneva20());
    staticText4_ =
        etiquette(formulaire_, pages[1], QStringLiteral("StaticText4"), TextesAssistant::kAideEtape1(),
                  {20, 83, 561, 35}, petiteSysteme(12), Qt::AlignLeft, true);
    etiquette(formulaire_, pages[1], QStringLiteral("Label3"), TextesAssistant::kReglageSauvegarde(),
              {20, 130, 563, 38}, systeme(12), Qt::AlignLeft, true);
    cbSauvegardeAuto_ = formulaire_.Ajouter(new QCheckBox(lsCommuns::kSauvegardeAutomatique(), pages[1]),
                                            QStringLiteral("CBSauvegardeAuto"), QRect(52, 173, 247, 20));
    donnerPolice(cbSauvegardeAuto_, systeme(12));
    cbSauvegardeAuto_->setChecked(true);
    auto* declencher = etiquette(formulaire_, pages[1], QStringLiteral("Label2"),
                                 lsCommuns::kDeclencherSauvegarde(), {52, 199, 295, 20}, systeme(12));
    pmFrequenceSauvegarde_ = formulaire_.Ajouter(
        new QComboBox(pages[1]), QStringLiteral("PMFrequenceSauvegarde"), QRect(349, 198, 80, 20));
    pmFrequenceSauvegarde_->addItems({"1", "7", "14", "30", "60", "90", "120", "240", "360"});
    // Index 1 is "7". The starting values set on these controls are the ones that count, because
    // Choix() overwrites the defaults of the structure with what the controls hold.
    pmFrequenceSauvegarde_->setCurrentIndex(1);
    donnerPolice(pmFrequenceSauvegarde_, systeme(12));
    NommerUnite(etiquette(formulaire_, pages[1], QStringLiteral("Label1"), lsCommuns::kJours(),
                          {441, 199, 100, 20}, systeme(12)),
                pmFrequenceSauvegarde_);
    stCheminBase_ = etiquette(formulaire_, pages[1], QStringLiteral("STCheminBase"),
                              QStringLiteral("(chemin)"), {20, 223, 100, 20}, systeme());
    // Never meant to be seen: the label only keeps the database path between steps, and creerBase
    // replaces its placeholder before the dialog is shown.
    stCheminBase_->hide();
    etiquette(formulaire_, pages[1], QStringLiteral("StaticText16"), TextesAssistant::kLibelleBaseExistante(),
              {20, 247, 403, 20}, petiteSysteme(11));
    pbOuvrirBase_ = formulaire_.Ajouter(new QPushButton(MPref2::kOuvrirUneBase(), pages[1]),
                                        QStringLiteral("PBOuvrirBase"), QRect(429, 245, 152, 22));

    // Page 2, settings.
    etiquette(formulaire_, pages[2], QStringLiteral("StaticText6"), TextesAssistant::kLibelleEtape2(),
              {20, 55, 561, 25}, geneva20());
    etiquette(formulaire_, pages[2], QStringLiteral("StaticText5"), TextesAssistant::kAideEtape2(),
              {20, 87, 561, 30}, petiteSysteme(12), Qt::AlignLeft, true);
    auto* stSupport = etiquette(formulaire_, pages[2], QStringLiteral("StaticText14"), lsDB::kDBSupport(),
                                {31, 145, 58, 20}, petiteSysteme(12), Qt::AlignRight);
    efSupport_ = formulaire_.Ajouter(new mrtTextField(pages[2]), QStringLiteral("EFSupport"),
                                     QRect(101, 145, 154, 22));
    efSupport_->setText(QStringLiteral("Bluray"));
    donnerPolice(efSupport_, petiteSysteme(12));
    auto* stZone = etiquette(formulaire_, pages[2], QStringLiteral("StaticText13"), lsDB::kDBZone(),
                             {31, 174, 58, 20}, petiteSysteme(12), Qt::AlignRight);
    pmZone_ =
        formulaire_.Ajouter(new PBSelectionZone(pages[2]), QStringLiteral("PMZone"), QRect(101, 174, 63, 22));
    CouleursLisibles::TexteAGauche(pmZone_);
    auto* stFormatDates =
        etiquette(formulaire_, pages[2], QStringLiteral("StaticText18"), MPref2::kFormatDates(),
                  {277, 145, 147, 20}, petiteSysteme(12), Qt::AlignRight);
    pmFormatDates_ = formulaire_.Ajouter(new QComboBox(pages[2]), QStringLiteral("PMFormatDates"),
                                         QRect(436, 145, 120, 20));
    donnerPolice(pmFormatDates_, petiteSysteme(12));
    auto* stSeparateur =
        etiquette(formulaire_, pages[2], QStringLiteral("StaticText17"), MPref2::kFormatSeparateurDecimal(),
                  {277, 173, 147, 20}, petiteSysteme(12), Qt::AlignRight);
    pmSeparateurDecimal_ = formulaire_.Ajouter(new QComboBox(pages[2]), QStringLiteral("PMSeparateurDecimal"),
                                               QRect(436, 173, 120, 20));
    donnerPolice(pmSeparateurDecimal_, petiteSysteme(12));
    auto* stMonnaie =
        etiquette(formulaire_, pages[2], QStringLiteral("StaticText12"), MPref2::kSymboleDeLaMonnaie(),
                  {277, 199, 147, 20}, petiteSysteme(12), Qt::AlignRight);
    efMonnaie_ =
        formulaire_.Ajouter(new mrtTextField(pages[2]), QStringLiteral("EFMonnaie"), QRect(436, 199, 36, 22));
    efMonnaie_->setText(QStringLiteral("€"));
    donnerPolice(efMonnaie_, petiteSysteme(12));
    cbVerifierVersion_ = formulaire_.Ajouter(new QCheckBox(MPref2::kVerifierVersionAuLancement(), pages[2]),
                                             QStringLiteral("CBVerifierVersion"), QRect(137, 247, 326, 20));
    donnerPolice(cbVerifierVersion_, petiteSysteme(12));
    cbVerifierVersion_->setChecked(true);

    // Page 3, end.
    etiquette(formulaire_, pages[3], QStringLiteral("StaticText7"), TextesAssistant::kLibelleDerniereEtape(),
              {20, 55, 561, 25}, geneva20(), Qt::AlignHCenter);
    etiquette(formulaire_, pages[3], QStringLiteral("StaticText8"), TextesAssistant::kAideDerniereEtape(),
              {20, 96, 561, 90}, petiteSysteme(12), Qt::AlignLeft, true);
    // StaticText9_MouseDown makes the same choice by language. The two must stay alike, or the
    // link would open another page than the address it shows.
    const QUrl forum = Commun::LangueFrancaise() ? services_.pageForum : services_.pageSupport;
    staticText9_ = etiquette(formulaire_, pages[3], QStringLiteral("StaticText9"), forum.toString(),
                             {188, 173, 225, 20}, petiteSysteme(12), Qt::AlignHCenter);
    QFont souligne = staticText9_->font();
    souligne.setUnderline(true);
    staticText9_->setFont(souligne);
    // A link Tab reaches, which shows the focus, and which Space or Return follows; a screen reader reads its
    // caption, not its address, and its press follows it.
    CouleursLisibles::Texte(staticText9_, QColor(0x0f, 0x7f, 0xfe));
    CouleursLisibles::CadreAuFocus(staticText9_);
    staticText9_->setFocusPolicy(Qt::StrongFocus);
    staticText9_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so presses and keys on the link are caught by eventFilter.
    staticText9_->installEventFilter(this);
    staticText9_->setAccessibleName(TextesAssistant::kLienForums());
    Accessibilite::DonnerRole(staticText9_, QAccessible::Link);
    Accessibilite::PresserPar(staticText9_, [this] { StaticText9_MouseDown(); });
    cbAjouterFilm_ = formulaire_.Ajouter(new QCheckBox(TextesAssistant::kAjouterPremierFilm(), pages[3]),
                                         QStringLiteral("CBAjouterFilm"), QRect(20, 214, 370, 20));
    donnerPolice(cbAjouterFilm_, petiteSysteme(12));
    cbAjouterFilm_->setChecked(true);

    // Outside the page panel.
    pbSuivant_ = formulaire_.Ajouter(new QPushButton(lsCommuns::kSuivant(), this),
                                     QStringLiteral("PBSuivant"), QRect(501, 285, 80, 20));
    pbSuivant_->setDefault(true);
    pbPrecedent_ = formulaire_.Ajouter(new QPushButton(lsCommuns::kPrecedent(), this),
                                       QStringLiteral("PBPrecedent"), QRect(409, 285, 80, 20));
    pbPrecedent_->setEnabled(false);
    pbAnnuler_ = formulaire_.Ajouter(new QPushButton(lsCommuns::kAnnuler(), this),
                                     QStringLiteral("PBAnnuler"), QRect(317, 285, 80, 20));
    pbAnnuler_->hide();
    // In view along the bottom edge, the body scrolled or not.
    formulaire_.DeclarerPied({pbAnnuler_, pbPrecedent_, pbSuivant_});
    separator1_ = formulaire_.Ajouter(new QFrame(this), QStringLiteral("Separator1"), QRect(0, 276, 601, 4));
    separator1_->setFrameShape(QFrame::HLine);
    separator1_->setFrameShadow(QFrame::Sunken);
    mrtTopTitle1_ =
        formulaire_.Ajouter(new mrtTopTitle(this), QStringLiteral("mrtTopTitle1"), QRect(0, 0, 601, 45));
    mrtTopTitle1_->setCaption(TextesAssistant::kAssistantDInstallation());
    mrtTopTitle1_->setTextColor(Qt::white);
    mrtTopTitle1_->setFocusPolicy(Qt::NoFocus);

    connect(cbSauvegardeAuto_, &QCheckBox::toggled, this, &WPrefs_Assistant::CBSauvegardeAuto_Action);
    connect(pbOuvrirBase_, &QPushButton::clicked, this, &WPrefs_Assistant::PBOuvrirBase_Action);
    connect(pbSuivant_, &QPushButton::clicked, this, &WPrefs_Assistant::PBSuivant_Action);
    connect(pbPrecedent_, &QPushButton::clicked, this, &WPrefs_Assistant::PBPrecedent_Action);
    connect(pbAnnuler_, &QPushButton::clicked, this, &WPrefs_Assistant::PBAnnuler_Action);
    connect(pagePanel1_, &QStackedWidget::currentChanged, this, &WPrefs_Assistant::PagePanel1_Change);
    // Page 0 became current while the stack was being filled, before the signal was connected, so
    // it is described by hand. The dialog is not visible yet, which makes the call stop before it
    // moves the focus.
    PagePanel1_Change(0);

    // The field each caption names.
    const std::pair<QLabel*, QWidget*> paires[] = {
        {declencher, pmFrequenceSauvegarde_},
        {stSupport, efSupport_},
        {stZone, pmZone_},
        {stFormatDates, pmFormatDates_},
        {stSeparateur, pmSeparateurDecimal_},
        {stMonnaie, efMonnaie_},
    };
    for (const auto& [legende, champ] : paires)
        NommerChamp(legende, champ);

    // Focus order of each page, then the buttons.
    FormulaireFixe::OrdreTabulation({pmFrequenceSauvegarde_, cbSauvegardeAuto_, pbOuvrirBase_, efMonnaie_,
                                     efSupport_, pmFormatDates_, pmSeparateurDecimal_, cbVerifierVersion_,
                                     pmZone_, cbAjouterFilm_, pbSuivant_, pbPrecedent_, pbAnnuler_});
    formulaire_.AjusterLegendes();
}

void WPrefs_Assistant::CBSauvegardeAuto_Action() {
    // Disabling the list only blocks its use. Its value is still read by Choix() and stored even
    // when automatic backup is off.
    pmFrequenceSauvegarde_->setEnabled(cbSauvegardeAuto_->isChecked());
}

// Replaces the new profile's database with one the user already has. The chosen file is the source
// and the path in the hidden label is the destination, which is why that path must exist first.
void WPrefs_Assistant::PBOuvrirBase_Action() {
    // Without a database of the profile there is none for the chosen file to replace. The cause may be
    // mended meanwhile (room made on the disk): it is made again first.
    if (stCheminBase_->text().isEmpty() && !creerBase()) {
        Commun::AlertBox(baseNonCreee_.isEmpty() ? TextesAssistant::kVousDevezCreerUneBase() : baseNonCreee_,
                         this);
        return;
    }
    // With no chooser supplied the source stays empty, which is handled like a choice the user
    // cancelled: nothing is restored and nothing is said.
    const QString source = services_.ChoisirBase ? services_.ChoisirBase(this) : QString();
    if (source.isEmpty())
        return;
    QString message;
    // The restore function is tested before it is called, and it fills `message` by reference for
    // the alert below.
    const bool ok =
        services_.RestaurerBase && services_.RestaurerBase(source, stCheminBase_->text(), message);
    if (!ok)
        Commun::AlertBox(message, this);
}

// Serves as both Next and Close. From page 0 it goes to 1 and enables Previous; from 1 it goes to
// 2 if there is a database; from 2 it goes to 3, where the caption becomes Close, and the
// following press stores the choices.
void WPrefs_Assistant::PBSuivant_Action() {
    // The caption is the only record of which role the button has. The mark it may carry is
    // removed first, otherwise the comparison would fail and the last page could not close the
    // wizard.
    if (Commun::TexteSansMarque(pbSuivant_->text()) == lsCommuns::kFermer()) {
        // Preferences that could not be saved keep the wizard open: Close again once the cause is mended,
        // or Cancel.
        if (AssistantConfiguration::Terminer(MagasinOuProgramme(services_.magasin), Choix()))
            accept();
        return;
    }
    const int page = pagePanel1_->currentIndex();
    if (page == 1) {
        // The creation is tried again only when the path is empty, so going back and forth does
        // not run it anew once a database exists.
        if (stCheminBase_->text().isEmpty() && !creerBase()) {
            // The reason in whole: the page's line may not hold a long path.
            QString message = TextesAssistant::kVousDevezCreerUneBase();
            if (!baseNonCreee_.isEmpty())
                message += QStringLiteral("\n\n") + baseNonCreee_;
            Commun::AlertBox(message, this);
            return;
        }
        // Previous needs no change here, having been enabled when page 0 was left.
        pagePanel1_->setCurrentIndex(2);
        return;
    }
    pagePanel1_->setCurrentIndex(page + 1);
    // With four pages the limit is 3: leaving page 0 gives 1 and keeps Next, leaving page 2 gives
    // 3 and turns the button into Close.
    if (page + 1 >= pagePanel1_->count() - 1) {
        pbSuivant_->setText(lsCommuns::kFermer());
        pbAnnuler_->hide();
    }
    pbPrecedent_->setEnabled(true);
}

void WPrefs_Assistant::PagePanel1_Change(int index) {
    // Each page is heard as its step, its heading then its help; the keyboard goes to the page's first
    // control unless it is there already, or the step would change unsaid under a focus left on Next.
    static const char* const textes[][2] = {{"StaticText1", "StaticText2"},
                                            {"StaticText3", "StaticText4"},
                                            {"StaticText6", "StaticText5"},
                                            {"StaticText7", "StaticText8"}};
    QWidget* page = pagePanel1_->widget(index);
    // An index of -1 gives a null page, and a page beyond the table has no names to look up; both
    // are left alone.
    if (!page || index >= int(std::size(textes)))
        return;
    // The labels are read again at each change rather than once, because creerBase may have
    // replaced the help of the database page since.
    if (const auto* titre = page->findChild<QLabel*>(QLatin1String(textes[index][0])))
        page->setAccessibleName(titre->text());
    if (const auto* aide = page->findChild<QLabel*>(QLatin1String(textes[index][1])))
        page->setAccessibleDescription(aide->text());
    if (!isVisible() || page->isAncestorOf(focusWidget()))
        return;
    // The focus chain is a ring, so the walk ends when it is back at the dialog. Disabled controls
    // are passed over: on page 1 with automatic backup unticked, the frequency list is skipped and
    // its check box takes the focus. The welcome page has only captions, so there the focus stays
    // where it was.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Goes back one page and undoes what PBSuivant_Action did to the buttons. From page 1 the result
// is 0 and Previous is disabled; qMax keeps the index in range should it be called on page 0.
void WPrefs_Assistant::PBPrecedent_Action() {
    const int page = pagePanel1_->currentIndex() - 1;
    pagePanel1_->setCurrentIndex(qMax(0, page));
    if (page <= 0)
        pbPrecedent_->setEnabled(false);
    // Needed when leaving the last page: with Close still as its caption, the next press would end
    // the wizard from the settings page.
    pbSuivant_->setText(lsCommuns::kSuivant());
}

void WPrefs_Assistant::PBAnnuler_Action() {
    // The choices on the pages are dropped, but the profile that Ouvrir has already created is not
    // undone here.
    QDialog::reject();
}

// Common end of the three ways to follow the link: mouse press, key press and a screen reader's
// press. Without a function to open addresses the link does nothing.
void WPrefs_Assistant::StaticText9_MouseDown() {
    if (!services_.OuvrirUrl)
        return;
    services_.OuvrirUrl(Commun::LangueFrancaise() ? services_.pageForum : services_.pageSupport);
}

// Gathers the state of all pages, hidden ones included, and assigns every field of the structure.
// A choice added to the structure must be read here too, or its default would be stored whatever
// the user picked.
AssistantConfiguration::Choix WPrefs_Assistant::Choix() const {
    AssistantConfiguration::Choix c;
    c.verifierVersion = cbVerifierVersion_->isChecked();
    c.sauvegardeAuto = cbSauvegardeAuto_->isChecked();
    c.frequenceSauvegarde = pmFrequenceSauvegarde_->currentText();
    c.cheminBase = stCheminBase_->text();
    c.zone = pmZone_->text();
    c.monnaie = efMonnaie_->text();
    c.formatDates = pmFormatDates_->currentData().toString();
    c.separateurDecimal = pmSeparateurDecimal_->currentData().toString();
    c.support = efSupport_->text();
    c.ajouterFilm = cbAjouterFilm_->isChecked();
    return c;
}

bool WPrefs_Assistant::eventFilter(QObject* objet, QEvent* event) {
    if (objet == staticText9_ && event->type() == QEvent::MouseButtonPress) {
        StaticText9_MouseDown();
        return true;
    }
    if (objet == staticText9_ && event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(event)->key();
        if (touche == Qt::Key_Space || touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            StaticText9_MouseDown();
            // The key stops here. Passed on, Return would reach the dialog and press its default
            // button, closing the wizard as well as opening the link.
            return true;
        }
    }
    return QDialog::eventFilter(objet, event);
}

void WPrefs_Assistant::closeEvent(QCloseEvent* event) {
    // The window manager's close button or its close key: the wizard ends only by its own steps.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    // A close requested by the program itself is not spontaneous and takes the usual path.
    QDialog::closeEvent(event);
}

void WPrefs_Assistant::keyPressEvent(QKeyEvent* event) {
    // Escape reaches the window's (hidden) cancel button; on the last page, where the profile is made and
    // only Close is left, it closes as Close does. The page tells it: once drawn, the caption carries a mark.
    if (event->key() == Qt::Key_Escape) {
        // Close can still leave the dialog open, when the preferences cannot be written; Escape
        // then does the same.
        if (pagePanel1_->currentIndex() == pagePanel1_->count() - 1)
            PBSuivant_Action();
        else
            PBAnnuler_Action();
        return;
    }
    QDialog::keyPressEvent(event);
}

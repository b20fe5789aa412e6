// The publishing wizard's form: 57 controls at their design places, five pages without tabs.
#include "publication/gui/WAssistantPublication.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementTexte.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/lsCommuns.h"
#include "mainwindow/lsPublication.h"
#include "publication/TextesReglagesPublication.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

namespace R = TextesReglagesPublication;

// Sizes of the form are in points of a 72-dpi screen, that is, in pixels: fonts of the design, which its
// controls take at the factor (DonnerPoliceAEchelle).
QFont titreEtape() {
    // The face is fixed here, so Qt substitutes another where it is not installed; only the size
    // is converted.
    QFont f(QStringLiteral("Geneva"));
    f.setPointSizeF(EchelleFormulaires::PointsDesPixels(20));
    return f;
}

// The application's own font with only its size changed, for the two fields of the HTACCESS step.
QFont petiteSysteme() {
    QFont f = QApplication::font();
    f.setPointSizeF(EchelleFormulaires::PointsDesPixels(11));
    return f;
}

} // namespace

// Builds the whole form in one pass: controls first, then captions tied to fields, keyboard order
// and connections. The accessors of the class find each control by the name it is given here, so a
// renamed control must be renamed there and in the tables below. Rectangles are in form
// coordinates even inside a page: STAideCHMOD ends at 339 + 22 = 361, within the panel's 44 to 402
// but past the page's own height of 358.
void WAssistantPublication::CreateControls() {
    FormulaireFixe& f = formulaire_;
    // Centres vertically whatever alignment is passed, so callers give only the horizontal part.
    // The label is returned for callers that go on to set its wrapping or colour.
    const auto etiquette = [&](QWidget* page, const char* nom, const QString& texte, QRect r,
                               Qt::Alignment alignement = Qt::AlignLeft) {
        QLabel* l = f.Etiquette(page, QString::fromLatin1(nom), texte, r, alignement | Qt::AlignVCenter);
        return l;
    };
    // Help texts: several lines, right-aligned, grey.
    const auto aide = [&](QWidget* page, const char* nom, const QString& texte, QRect r,
                          const char* couleur = "#8b8b8b") {
        // Help is anchored at the top, unlike captions, so wrapped text grows downwards from its
        // first line.
        QLabel* l = f.Etiquette(page, QString::fromLatin1(nom), texte, r, Qt::AlignRight | Qt::AlignTop);
        l->setWordWrap(true);
        // Its line breaks only lay it out: a screen reader is handed one line, which its speech log keeps.
        if (texte.contains(u'\n'))
            l->setAccessibleName(texte.simplified());
        CouleursLisibles::Texte(l, QColor(QLatin1String(couleur)));
        return l;
    };
    // A step is a place named by its heading: a screen reader says the heading as the focus enters the step.
    const auto titre = [&](QWidget* page, const char* nom, const QString& texte) {
        // The heading has the same rectangle on every page, so it stays in place as the steps
        // swap.
        DonnerPoliceAEchelle(etiquette(page, nom, texte, {20, 64, 561, 25}), titreEtape());
        page->setAccessibleName(texte);
        Accessibilite::DonnerRole(page, QAccessible::PageTab);
    };
    const auto champ = [&](QWidget* page, const char* nom, QRect r, bool masque = false) {
        auto* e = f.Ajouter(new mrtTextField(page), QString::fromLatin1(nom), r);
        if (masque)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    const QColor bleu(0x0f, 0x7f, 0xfe);

    // The panel fills the space between banner and buttons: it starts at 44 and is 358 high, so it
    // ends at 402, just above the separator at 403. The banner, 45 high, overlaps its first row
    // and is created later, which puts it on top.
    auto* panneau = f.Ajouter(new QStackedWidget(this), QStringLiteral("PagePanel1"), QRect(0, 44, 600, 358));
    // Only the place where the steps swap: a screen reader names the step, not the stack.
    Accessibilite::DonnerRole(panneau, QAccessible::Client);
    // The array index is the page's index in the stack: 0 server address, 1 posters, 2 HTACCESS
    // protection, 3 database access, 4 website. Controls are created out of page order below, so
    // the index is what tells where one belongs.
    QWidget* p[5];
    // Taken by reference so that each new page is stored in the array; addWidget then hands the
    // page to the stack, which owns it.
    for (QWidget*& page : p) {
        page = new QWidget;
        panneau->addWidget(page);
    }

    // _CreateControls0
    etiquette(p[0], "STPubURLSite", R::kURLSiteDePublication(), {21, 141, 170, 20}, Qt::AlignRight);
    // The address and the access code are plain QLineEdit, the type their accessors ask for; the
    // other text fields go through champ and are mrtTextField.
    auto* url = f.Ajouter(new QLineEdit(p[0]), QStringLiteral("EFPubURLSite"), QRect(203, 140, 378, 22));
    url->setText(QStringLiteral("https://"));
    etiquette(p[0], "STPubCodeAcces", R::kCodeDAcces(), {21, 249, 170, 20}, Qt::AlignRight);
    auto* code = f.Ajouter(new QLineEdit(p[0]), QStringLiteral("EFPubCodeAcces"), QRect(203, 248, 378, 22));
    code->setEchoMode(QLineEdit::Password);
    aide(p[0], "STAideCodeIdentification", lsPublication::kAideCodeAcces(), {21, 273, 560, 43}, "#999999");
    aide(p[0], "STAideAdresseServeur", lsPublication::kExemplesWS(), {203, 167, 378, 40});
    f.CaseACocher(p[2], QStringLiteral("CBPubHTAccess"), R::kProtectionHTACCESS(), false, {25, 111, 555, 20});
    auto* login = champ(p[2], "EFPubHTLogin", {271, 165, 231, 22});
    etiquette(p[2], "STPubHTLogin", R::kUtilisateur(), {149, 166, 97, 20}, Qt::AlignRight);
    auto* mdp = champ(p[2], "EFPubHTPassword", {273, 206, 229, 22}, true);
    etiquette(p[2], "STPubHTPassword", R::kMotDePasse(), {149, 208, 100, 20}, Qt::AlignRight);
    DonnerPoliceAEchelle(login, petiteSysteme());
    DonnerPoliceAEchelle(mdp, petiteSysteme());
    // Creation order is not the keyboard order, which the ordre table sets further down, but
    // NomsControles lists the names in it, so moving a line changes that list.
    champ(p[3], "EFPubDBHost", {283, 251, 229, 22});
    etiquette(p[3], "STPubDBUser", R::kUtilisateur(), {171, 306, 100, 20}, Qt::AlignRight);
    etiquette(p[3], "STPubDBPassword", R::kMotDePasse(), {171, 353, 100, 20}, Qt::AlignRight);
    etiquette(p[3], "STPubDBHost", R::kNomHote(), {126, 252, 145, 20}, Qt::AlignRight);
    champ(p[3], "EFPubDBPassword", {283, 352, 229, 22}, true);
    champ(p[3], "EFPubDBUser", {283, 305, 229, 22});
    aide(p[3], "STAideNomHote", lsPublication::kAideNomHote(), {118, 274, 394, 20});
    aide(p[3], "STAideUtilisateur", lsPublication::kAideUtilisateur(), {118, 326, 394, 20});
    aide(p[3], "STAideMotDePasse", lsPublication::kAideMotDePasse(), {118, 375, 394, 20});
    titre(p[0], "STEtapeAdresseServeur", lsPublication::kAdresseDuServeur());
    titre(p[2], "STEtapeProtectionMDP", lsPublication::kProtectionParMDP());
    titre(p[3], "STEtapeAccesBDD", lsPublication::kAccesALaBaseDeDonnees());
    titre(p[4], "STEtapeSiteMarovinta", lsPublication::kSiteWebMarovinta());
    etiquette(p[4], "STSiteMEssage1", lsPublication::kMarovintaProposeSite(), {20, 112, 560, 20})
        ->setWordWrap(true);
    f.CaseACocher(p[4], QStringLiteral("CBInclureSiteWeb"), lsPublication::kInclureLeSiteWebMarovinta(),
                  false, {56, 201, 231, 20});
    aide(p[1], "STAideRepertoireAffiches", lsPublication::kAideRepertoireAffiches(), {142, 127, 438, 43});
    champ(p[1], "EFPubRepertoireAffiches", {222, 103, 359, 22});
    etiquette(p[1], "STPubRepertoireAffiches", R::kRepertoireDesAffiches(), {20, 104, 189, 20},
              Qt::AlignRight);

    // _CreateControls1
    titre(p[1], "STEtapeAffiches", lsPublication::kGestionDesAffiches());
    f.CaseACocher(p[1], QStringLiteral("CBCHMOD"), R::kForcerCHMOD(), false, {57, 307, 232, 20});
    aide(p[1], "STAideCHMOD", lsPublication::kAideCHMOD(), {21, 339, 561, 22});
    etiquette(p[1], "STPixels", R::kPixels(), {298, 194, 56, 20});
    f.Menu(p[1], QStringLiteral("PMPubTailleAffiches"), {}, {222, 194, 68, 20});
    etiquette(p[1], "STLargeurAffiches", R::kLargeurMaximaleDesAffiches(), {21, 195, 189, 20},
              Qt::AlignRight);
    aide(p[1], "STAideTailleMaxAfiches", lsPublication::kAideTailleMaxAffiches(), {20, 224, 562, 57});
    aide(p[2], "STAideRepertoireAffiches1", lsPublication::kAideHTACCESS(), {142, 257, 360, 43});
    etiquette(p[4], "STSiteMessage2", lsPublication::kCreationSiteOptionelle(), {20, 144, 560, 20})
        ->setWordWrap(true);
    auto* modele =
        etiquette(p[4], "STNomModele", QStringLiteral("Sans_titre"), {323, 201, 226, 20}, Qt::AlignRight);
    CouleursLisibles::Texte(modele, bleu);
    etiquette(p[3], "STPubDBDatabasename", R::kNomDeLaBAse(), {127, 147, 145, 20}, Qt::AlignRight);
    champ(p[3], "EFPubDBDatabasename", {284, 148, 229, 22});
    aide(p[3], "STAideNomBase", lsPublication::kAideNomBase(), {119, 172, 394, 20});
    etiquette(p[3], "STPubDBTableFilm", R::kNomTableFilms(), {88, 197, 184, 20}, Qt::AlignRight);
    // The prefix and the field read as one table name: mrt_ begins at 284 and is 32 wide, so the
    // field starts right after it at 316 and, 197 wide, ends at 513 like the database name's
    // field.
    CouleursLisibles::Texte(etiquette(p[3], "STmrt", QStringLiteral("mrt_"), {284, 197, 32, 20}), bleu);
    champ(p[3], "EFPubDBTableFilm", {316, 196, 197, 22});
    aide(p[3], "STAideNomTable", lsPublication::kAideNomTable(), {119, 219, 394, 20});
    f.BoutonRadio(p[3], QStringLiteral("RBSQLite"), QStringLiteral("SQLite"), {395, 101, 100, 20});
    // As children of one page, the two radio buttons exclude each other without a button group.
    // MySQL is checked before the toggled connections below exist, so this sets the start state
    // without running RBMySQL_Action.
    f.BoutonRadio(p[3], QStringLiteral("RBMySQL"), QStringLiteral("MySQL"), {283, 101, 100, 20})
        ->setChecked(true);
    etiquette(p[3], "STPubDBType", lsPublication::kTypeDeLaBaseDistante(), {20, 101, 251, 20},
              Qt::AlignRight);
    aide(p[3], "STAideTypeBase", lsPublication::kAideTypeBase(), {20, 122, 493, 20});
    auto* configurer = f.Bouton(p[4], QStringLiteral("PBConfigurerSite"), lsPublication::kConfigurerLeSite(),
                                {192, 245, 216, 20});
    configurer->setEnabled(false);
    auto* suivant = f.Bouton(this, QStringLiteral("PBSuivant"), lsCommuns::kSuivant(), {440, 414, 140, 20});
    // Enter pressed in a field activates Next, so the steps can be walked through from the
    // keyboard.
    suivant->setDefault(true);
    auto* bandeau = f.Ajouter(new mrtTopTitle(this), QStringLiteral("mrtTopTitle1"), QRect(0, 0, 600, 45));
    bandeau->setCaption(lsPublication::kAssistantPublication());
    bandeau->setTextColor(Qt::white);
    // The banner only shows a title, so neither Tab nor a click gives it the focus.
    bandeau->setFocusPolicy(Qt::NoFocus);
    auto* annuler = f.Bouton(this, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {21, 414, 90, 20});
    f.Separateur(this, QStringLiteral("Separator1"), {0, 403, 600, 1});
    auto* precedent =
        f.Bouton(this, QStringLiteral("PBPrecedent"), lsCommuns::kPrecedent(), {288, 414, 140, 20});
    // The stack opens on its first page, which has none before it.
    precedent->setEnabled(false);

    // Page 3's user name and password start disabled.
    for (const char* nom : {"STPubHTLogin", "EFPubHTLogin", "STPubHTPassword", "EFPubHTPassword"})
        Controle(QString::fromLatin1(nom))->setEnabled(false);

    // Each caption names the field beside it; the table's name is its caption's, not the prefix before it.
    for (const auto& [legende, nomme] : std::initializer_list<std::pair<const char*, const char*>>{
             {"STPubURLSite", "EFPubURLSite"},
             {"STPubCodeAcces", "EFPubCodeAcces"},
             {"STPubRepertoireAffiches", "EFPubRepertoireAffiches"},
             {"STLargeurAffiches", "PMPubTailleAffiches"},
             {"STPubHTLogin", "EFPubHTLogin"},
             {"STPubHTPassword", "EFPubHTPassword"},
             {"STPubDBDatabasename", "EFPubDBDatabasename"},
             {"STPubDBTableFilm", "EFPubDBTableFilm"},
             {"STPubDBHost", "EFPubDBHost"},
             {"STPubDBUser", "EFPubDBUser"},
             {"STPubDBPassword", "EFPubDBPassword"}})
        NommerChamp(Controle(QString::fromLatin1(legende)), Controle(QString::fromLatin1(nomme)));
    NommerUnite(Controle(QStringLiteral("STPixels")), Controle(QStringLiteral("PMPubTailleAffiches")));

    // Keyboard order of each page, then the window's buttons.
    const char* ordre[] = {"EFPubURLSite",     "EFPubCodeAcces",      "EFPubRepertoireAffiches",
                           "CBCHMOD",          "PMPubTailleAffiches", "CBPubHTAccess",
                           "EFPubHTLogin",     "EFPubHTPassword",     "RBMySQL",
                           "RBSQLite",         "EFPubDBHost",         "EFPubDBUser",
                           "EFPubDBPassword",  "EFPubDBDatabasename", "EFPubDBTableFilm",
                           "CBInclureSiteWeb", "PBConfigurerSite",    "PBSuivant",
                           "PBAnnuler",        "PBPrecedent"};
    // setTabOrder places the second widget just after the first, so the pairs must be chained from
    // the top: 20 names make 19 calls, the last joining PBAnnuler to PBPrecedent. Testing i + 1
    // keeps the second index inside the array. Each name must be that of a control already
    // created.
    for (size_t i = 0; i + 1 < std::size(ordre); ++i)
        setTabOrder(Controle(QString::fromLatin1(ordre[i])), Controle(QString::fromLatin1(ordre[i + 1])));

    // clicked comes from the user's click and not from setChecked, so code that ticks this box
    // must bring the login and password fields into line itself. CBInclureSiteWeb uses toggled, so
    // its action also runs when code changes the box.
    connect(CBPubHTAccess(), &QCheckBox::clicked, this, &WAssistantPublication::CBPubHTAccess_Action);
    connect(CBInclureSiteWeb(), &QCheckBox::toggled, this, &WAssistantPublication::CBInclureSiteWeb_Action);
    // One change of database type makes both buttons emit toggled, false from the one left and
    // true from the one chosen. Testing the flag runs a single action: picking SQLite calls
    // RBSQLite_Action, and the false from RBMySQL is ignored.
    connect(RBSQLite(), &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBSQLite_Action();
    });
    connect(RBMySQL(), &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBMySQL_Action();
    });
    connect(configurer, &QPushButton::clicked, this, &WAssistantPublication::PBConfigurerSite_Action);
    connect(suivant, &QPushButton::clicked, this, &WAssistantPublication::PBSuivant_Action);
    connect(annuler, &QPushButton::clicked, this, &WAssistantPublication::PBAnnuler_Action);
    connect(precedent, &QPushButton::clicked, this, &WAssistantPublication::PBPrecedent_Action);
    // A screen lower than the form scrolls the steps, the buttons in view below them.
    f.DeclarerPied({Controle(QStringLiteral("Separator1")), annuler, precedent, suivant});
    // Comes last, when every caption has its text, font and place.
    f.AjusterLegendes();
}

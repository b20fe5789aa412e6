// The form of the preferences window: every control, in the order of creation, at its place.
#include "core/gui/EchelleFormulaires.h"
#include "preferences/gui/WPrefs3.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementTexte.h"
#include "controls/gui/ClavierListes.h"
#include "controls/gui/ColonnesAuProrata.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "core/NomsControles.h"
#include "core/gui/CouleursLisibles.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "db/lsDB.h"
#include "preferences/PagesPreferences.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MPref2Textes.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QSysInfo>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

namespace T = TextesPreferences;
using R = QRect;

// The small letters of the design, given in its pixels: at the factor through DonnerPoliceAEchelle.
QFont petite(int pixels = 0) {
    // The copy starts from the application font, so family and weight follow it and the size alone
    // is replaced. A caller may change the copy further, as _CreateControls5() does when it makes
    // the status line bold.
    QFont f = QApplication::font();
    // Zero or less means the usual 11 design pixels, so petite() and petite(11) give the same
    // font. The size is set in points, converted from the pixels of the design.
    f.setPointSizeF(EchelleFormulaires::PointsDesPixels(pixels > 0 ? pixels : 11));
    return f;
}

// The design's colour, lighter where a dark palette needs it to read, again at each change of palette.
void colorer(QWidget* w, const QColor& c) {
    CouleursLisibles::Texte(w, c);
}

// The 139 grey goes to hints and to the storage location, the 136 grey to backup dates, notices
// and the UUID line. Both pass through colorer(), so neither is a fixed colour on screen.
const QColor kGris139(139, 139, 139);
const QColor kGris136(136, 136, 136);

// Pass a horizontal flag alone: the vertical centring is added here. A label that must start at
// the top has to replace the whole alignment afterwards, as StaticText1 does.
QLabel* etiquette(QWidget* parent, const QString& texte, Qt::Alignment alignement = Qt::AlignLeft) {
    auto* l = new QLabel(texte, parent);
    l->setAlignment(alignement | Qt::AlignVCenter);
    return l;
}

// For a caption standing left of its control: the text ends next to the control whatever its
// length. StaticText2, for example, ends at 233 + 110 = 343 and its field starts at 355, a gap of
// 12.
QLabel* droite(QWidget* parent, const QString& texte) {
    return etiquette(parent, texte, Qt::AlignRight);
}

QPushButton* bouton(QWidget* parent, const QString& texte) {
    return new QPushButton(texte, parent);
}

// The selection is a row index, not a value. At -1 nothing is chosen here: Qt selects the first
// row itself when rows go into an empty menu, and a menu made without rows keeps the index -1
// until some are added.
QComboBox* menu(QWidget* parent, const QStringList& lignes = {}, int selection = -1) {
    auto* m = new QComboBox(parent);
    m->addItems(lignes);
    if (selection >= 0)
        m->setCurrentIndex(selection);
    return m;
}

QCheckBox* caseACocher(QWidget* parent, const QString& texte, bool coche) {
    auto* c = new QCheckBox(texte, parent);
    c->setChecked(coche);
    return c;
}

// The text given is a starting value and stays empty by default. Echo mode and maximum length are
// left to the caller, as for the two fields that hide what is typed.
mrtTextField* champ(QWidget* parent, const QString& texte = QString()) {
    auto* c = new mrtTextField(parent);
    c->setText(texte);
    return c;
}

// A list box: columns, heading row shown or not, row height in the design; no grid, one row at most.
template <class L = QTableWidget> L* liste(QWidget* parent, int colonnes, bool entetes, int hauteurLigne) {
    // The list starts with no rows. The class L must have the constructor of QTableWidget that
    // takes rows, columns and parent, which is what lets LBListeChamps be a ListeChamps with the
    // same settings.
    auto* l = new L(0, colonnes, parent);
    l->setShowGrid(false);
    l->horizontalHeader()->setVisible(entetes);
    l->verticalHeader()->setVisible(false);
    // The row height alone is set here, the two empty lists leaving the columns alone. Callers
    // with fixed columns call ColonnesAuFacteur again with their widths and without a height.
    ColonnesAuFacteur(l, {}, {}, hauteurLigne);
    // Fixed stops the user from dragging the column borders, while code can still set widths. The
    // last column takes what remains, so a caller that wants another column to stretch must undo
    // both settings, as LBListeReglages and LBProfils do.
    l->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    l->horizontalHeader()->setStretchLastSection(true);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    // No click or key opens an editor by itself. Renaming still works because editerReglage()
    // calls editItem(), which Qt carries out whatever the triggers are, provided that the item is
    // editable.
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

QFrame* separateur(QWidget* parent) {
    auto* s = new QFrame(parent);
    s->setFrameShape(QFrame::HLine);
    s->setFrameShadow(QFrame::Sunken);
    return s;
}

} // namespace

// Controls enter the form through here, with an object name and a rectangle. The rectangle is in
// coordinates of the whole form, even for a control deep inside a box: StaticText14 at x 228
// stands 11 pixels inside GroupBox8, which is at 217. The name matters too, since controle() looks
// a control up by it. Layout() must have filled formulaire_ first. The pointer comes back with its
// own type, so calls can be chained on it.
template <class W> W* WPrefs3::ajouter(W* w, const QString& nom, const QRect& fenetre) {
    return formulaire_->Ajouter(w, nom, fenetre);
}

// Gives null for a number outside the list, and also before _CreateControls0() has filled it. A
// control created on a null parent would belong to no page. The numbers used here are 0 profiles,
// 1 general, 2 list mode, 3 scripts, 4 cover templates and 5 website templates.
QWidget* WPrefs3::page(int p) const {
    return pagesPrefs_.value(p);
}

// Must run before CreateControls(), which needs contenu_ as a parent, formulaire_ to register the
// controls and the vertical layout to receive the tool bar.
void WPrefs3::Layout() {
    setWindowTitle(lsMenus::kMenuPreferences());
    // With CustomizeWindowHint, Qt gives the window just the decorations that are named, here the
    // title bar, so no close button or system menu is asked for. The flags are set before the
    // window is shown, since changing them hides a visible window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    contenu_ = new QWidget(this);
    contenu_->setObjectName(QStringLiteral("contenu"));
    formulaire_.emplace(contenu_);
    // The tool bar over the form, at its own height; the window takes both sizes.
    auto* colonne = new QVBoxLayout(this);
    // Without margins or spacing the form starts at the window's left edge and directly under the
    // tool bar, so x in the design is x in the window.
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    // The window follows the size hint of its layout and the user cannot resize it, which suits
    // controls placed at fixed coordinates. It grows by itself when the tool bar is inserted.
    colonne->setSizeConstraint(QLayout::SetFixedSize);
    colonne->addWidget(contenu_);
}

// The order of the steps counts. Each one after the first takes up a container left by the step
// before it: GroupBox3, GroupBox17, GroupBox26, GroupBox21, then CReglagesListe. Naming and
// keyboard order come last because they reach controls from all the steps.
void WPrefs3::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    _CreateControls3();
    _CreateControls4();
    _CreateControls5();
    nommerChamps();
    formulaire_->AjusterLegendes();
    ordreClavier();
}

// Ties a caption to the control it describes. This matters most where the control's own text is
// just its current value: PBZone reads "All", and the caption is what tells that this is a zone. A
// new control with a separate caption needs its pair here.
void WPrefs3::nommerChamps() {
    const std::pair<QWidget*, QWidget*> paires[] = {
        // Profiles: Database tab (MySQL page).
        {StaticText2(), EFDBHote()},
        {StaticText3(), EFDBPort()},
        {StaticText4(), EFDBDatabaseName()},
        {StaticText5(), EFDBUserName()},
        {StaticText6(), EFDBPassword()},
        {StaticText7(), EFDBPrefix()},
        // Default tab.
        {StaticText14(), EFSupport()},
        {StaticText141(), PMNote()},
        {StaticText15(), PBZone()},
        {StaticText9(), PMThemes()},
        {StaticText8(), PBSiteRecherche()},
        {STMessageLargeur(), PBTailleMaxAffiches()},
        // Sort and view tab.
        {StaticText40(), EFMonnaie()},
        {StaticText39(), PMFormatDates()},
        {StaticText38(), PMSeparateurDecimal()},
        {Label14(), PMPoliceTailleListe()},
        // Publishing tab.
        {Label10(), PMPubListeDefaut()},
        {Label7(), PBPubThemesSite()},
        {StaticText25(), PMPubTailleAffiches()},
        // General.
        {Label3(), PMFrequenceSauvegarde()},
        {Label13(), PMLangueApp()},
        // List mode.
        {StaticText42(), PMPoliceListe()},
        {StaticText43(), PMTailleListe()},
        {Label11(), SCOrientation()},
        // Internet scripts: the switch that turns TMDb on in the language listed beside it, the key under it.
        {CBActiverTMDB(), LBTMDB()},
        {STCleTMDb(), EFCleTMDb()},
    };
    // Inside this loop the name champ is the control of the pair and hides the helper function
    // champ() above.
    for (const auto& [legende, champ] : paires)
        NommerChamp(legende, champ);
    // These two words stand after their menu rather than before it: "pixels" starts at 547, right
    // of a menu that ends at 535. Both menus already have a real caption in the table, so the unit
    // is handed over separately.
    NommerUnite(controle<QLabel>(QStringLiteral("StaticText26")), PMPubTailleAffiches());
    NommerUnite(controle<QLabel>(QStringLiteral("Label4")), PMFrequenceSauvegarde());
}

// Sets the Tab order explicitly, since Qt would otherwise follow the order of creation. In the
// MySQL box the host, port and database name are created before the user name, yet Tab must go
// across the rows: host, user name, port, password, database name, prefix.
void WPrefs3::ordreClavier() {
    // The layout switch is reached by its segments.
    QList<QWidget*> listes{LBListeChamps(), PMPoliceListe(), PMTailleListe(), CBNoteGraphique(),
                           LBListeReglages()};
    // The segments are looked up in the control, so they must have been added before this runs;
    // _CreateControls4() does so. The search stops at direct children, and a segment added later
    // on joins the chain without a change here.
    for (QToolButton* segment : SCOrientation()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        listes << segment;
    listes << PBRemoveReglage() << PBAddReglage();
    const QList<QList<QWidget*>> chaines{
        // Profiles: Database tab (MySQL page, then the SQLite page), Default, Sort and view.
        {EFDBHote(), EFDBUserName(), EFDBPort(), EFDBPassword(), EFDBDatabaseName(), EFDBPrefix(),
         PBTesterConnexion(), PBCreerTables()},
        {PBVoirLeDossier(), PBVerifierChemin(), PBSauvegarderBase(), PBRestaurerBase()},
        {EFSupport(), PMNote(), PBZone(), PMThemes(), CBConfirmerSuppression(), CBAfficherFilmsSortis(),
         CBRechercheInternetAuto(), PBSiteRecherche(), PBTailleMaxAffiches()},
        {EFMonnaie(), PMFormatDates(), PMSeparateurDecimal(), CBAfficherInfosSupport(), CBAfficherLangue(),
         CBAfficherSousTitres(), CBAfficherAudio(), CBAfficherEntree(), CBAfficherSortie(),
         PMPoliceTailleListe(), CBTrierSansLesArticles(), CBAfficherLesArticlesALaFin(),
         RBTitreArticleMode1(), RBTitreArticleMode2()},
        {PBModifierReglages(), PMPubListeDefaut(), PBPubThemesSite(), PMPubTailleAffiches()},
        {LBProfils(), PBRemoveProfile(), PBAddProfile(), PBDupliquer()},
        // General.
        {CBVerifierVersion(), CBVerifierVersionScripts(), PMFrequenceSauvegarde(), CBSauvegardeAuto(),
         CBAfficherFenetreMaximisee()},
        // List mode: the layout beside the settings, then "-" before "+", though "+" stands left of it.
        listes,
        // Internet scripts.
        {CBDVDfr(), CBMovieCovers(), CBActiverTMDB(), EFCleTMDb(), LBTMDB(), LBScripts(), BBMiseAJourListe(),
         BBToutDecocher(), PBToutCocher()},
        // Templates: on the website page "Remove" comes before "Edit", which stands between the two.
        {LBTemplate(), PBRenommer(), PBSupprimer()},
        {LBSiteTemplate(), PBSiteRenommer(), BBSiteSupprimer(), PBSiteEditer()},
        {PBAnnuler(), PBOK()},
    };
    // A hidden control may stand in a chain, as PBAnnuler does: Qt passes over it when Tab moves
    // the focus.
    for (const QList<QWidget*>& chaine : chaines)
        FormulaireFixe::OrdreTabulation(chaine);
}

// Builds the containers that the later steps fill: the pages of the window, the tabs of a profile
// and the two database pages. They are appended to member lists and then reached by index, so this
// must run once per window: a second run would add new pages behind the old ones, and the indexes
// would still lead to the old ones.
void WPrefs3::_CreateControls0() {
    QWidget* c = contenu_;
    auto* sep = ajouter(separateur(c), QStringLiteral("SeparateurMenu"), R(0, 0, 830, 2));
    sep->hide();
    // The tool bar is a child of the window, not of contenu_, and its rectangle is empty because
    // the window's layout places it.
    auto* barre = ajouter(new TBPrefs(this), QStringLiteral("TBPrefs1"), R());
    // The lower-case layout() is the one of QWidget and returns the QVBoxLayout that Layout()
    // installed, which is why the cast holds. Index 0 puts the bar above contenu_, already in the
    // layout.
    static_cast<QBoxLayout*>(layout())->insertWidget(0, barre);

    auto* pp = ajouter(new QStackedWidget(c), QStringLiteral("PPPrefs"), R(0, 1, 830, 479));
    // kNombrePages must be at least 6, as the steps below use page(0) to page(5). The object name
    // ends with the same number as the index in pagesPrefs_.
    for (int p = 0; p < PagesPreferences::kNombrePages; ++p) {
        auto* w = new QWidget(pp);
        w->setObjectName(QStringLiteral("PPPrefs_%1").arg(p));
        pp->addWidget(w);
        pagesPrefs_ << w;
    }

    ajouter(caseACocher(page(1), MPref2::kVerifierVersionAuLancement(), true),
            QStringLiteral("CBVerifierVersion"), R(20, 25, 398, 20));

    auto* tab = ajouter(new QTabWidget(page(0)), QStringLiteral("TabPanel1"), R(210, 5, 610, 452));
    // The order of these titles fixes the indexes of ongletsProfil_: 0 database, 1 default values,
    // 2 sort and view, 3 publishing. A tab inserted in the middle would shift them, and controls
    // would land on the wrong tab.
    for (const QString& titre :
         {T::kBaseDeDonnees(), lsCommuns::kDefaut(), T::kTriAffichage(), T::kPublication()}) {
        // Created without a parent: addTab() takes ownership on the next line.
        auto* onglet = new QWidget;
        tab->addTab(onglet, titre);
        ongletsProfil_ << onglet;
    }
    // A hidden tab panel lays its pages out only when shown.

    // Default tab.
    QWidget* t1 = ongletsProfil_[1];
    auto* gb8 =
        ajouter(new QGroupBox(T::kValeursParDefaut(), t1), QStringLiteral("GroupBox8"), R(217, 40, 595, 65));
    ajouter(droite(gb8, lsDB::kDBSupport()), QStringLiteral("StaticText14"), R(228, 70, 95, 20));
    ajouter(champ(gb8, QStringLiteral("DVD")), QStringLiteral("EFSupport"), R(335, 70, 60, 22));
    ajouter(droite(gb8, lsDB::kDBZone()), QStringLiteral("StaticText15"), R(619, 70, 87, 20));
    QStringList notes;
    // Eleven rows, 0 to 10, so the row index equals the mark. The selection 10 passed below
    // therefore shows "10", which would change if the list started at 1.
    for (int n = 0; n <= 10; ++n)
        notes << QString::number(n);
    ajouter(menu(gb8, notes, 10), QStringLiteral("PMNote"), R(518, 69, 60, 20));
    ajouter(droite(gb8, lsDB::kDBNote()), QStringLiteral("StaticText141"), R(453, 70, 53, 20));
    ajouter(etiquette(gb8, QStringLiteral("/10")), QStringLiteral("STsur10"), R(581, 70, 27, 20));
    auto* zone = ajouter(new PBSelectionZone(gb8), QStringLiteral("PBZone"), R(718, 69, 60, 20));
    zone->setText(QStringLiteral("All"));
    auto* gb6 = ajouter(new QGroupBox(T::kImpressionDesJaquettes(), t1), QStringLiteral("GroupBox6"),
                        R(217, 107, 595, 71));
    ajouter(droite(gb6, T::kModeleParDefaut()), QStringLiteral("StaticText9"), R(228, 138, 144, 20));
    ajouter(menu(gb6), QStringLiteral("PMThemes"), R(384, 139, 163, 20));
    ajouter(caseACocher(t1, T::kConfirmerLaSuppressionDefinitive(), true),
            QStringLiteral("CBConfirmerSuppression"), R(228, 354, 328, 20));
    ajouter(caseACocher(t1, T::kAfficherLesFilmsSortis(), false), QStringLiteral("CBAfficherFilmsSortis"),
            R(228, 386, 212, 20));

    // Database tab: the page panel, MySQL page first.
    auto* pb =
        ajouter(new QStackedWidget(ongletsProfil_[0]), QStringLiteral("PagePanel1"), R(217, 100, 595, 355));
    // Page 0 holds the MySQL settings and page 1 the SQLite ones; pagesBase_ is indexed by these
    // numbers in the next step.
    for (int p = 0; p < 2; ++p) {
        auto* w = new QWidget(pb);
        pb->addWidget(w);
        pagesBase_ << w;
    }
    auto* gb3 = ajouter(new QGroupBox(T::kParametresMySQL(), pagesBase_[0]), QStringLiteral("GroupBox3"),
                        R(217, 115, 595, 120));
    ajouter(droite(gb3, T::kHote()), QStringLiteral("StaticText2"), R(233, 145, 110, 20));
    // The computer's own host name is the starting value, which suits a server on the same
    // machine; the port below starts at the usual one of MySQL.
    ajouter(champ(gb3, QSysInfo::machineHostName()), QStringLiteral("EFDBHote"), R(355, 143, 143, 22));
    ajouter(droite(gb3, T::kPort()), QStringLiteral("StaticText3"), R(233, 174, 110, 20));
    ajouter(champ(gb3, QStringLiteral("3306")), QStringLiteral("EFDBPort"), R(355, 173, 143, 22));
    ajouter(droite(gb3, T::kBaseDeDonnees()), QStringLiteral("StaticText4"), R(233, 203, 110, 20));
    ajouter(champ(gb3, QStringLiteral("marovinta")), QStringLiteral("EFDBDatabaseName"),
            R(355, 203, 143, 22));
    ajouter(droite(gb3, T::kUtilisateur()), QStringLiteral("StaticText5"), R(518, 145, 100, 20));
    ajouter(champ(gb3, QStringLiteral("root")), QStringLiteral("EFDBUserName"), R(630, 143, 143, 22));
    ajouter(droite(gb3, T::kMotDePasse()), QStringLiteral("StaticText6"), R(518, 174, 100, 20));
}

// Finishes the MySQL box, then adds the SQLite page, the internet search of the default tab and
// the first display formats.
void WPrefs3::_CreateControls1() {
    auto* gb3 = GroupBox3();
    auto* mdp = ajouter(champ(gb3), QStringLiteral("EFDBPassword"), R(630, 173, 143, 22));
    // The characters typed are masked on screen; text() still returns the password itself.
    mdp->setEchoMode(QLineEdit::Password);
    ajouter(droite(gb3, T::kPrefixe()), QStringLiteral("StaticText7"), R(518, 203, 100, 20));
    ajouter(champ(gb3, QStringLiteral("mrt_")), QStringLiteral("EFDBPrefix"), R(630, 203, 143, 22));

    auto* gb2 = ajouter(new QGroupBox(lsCommuns::kOptions(), pagesBase_[0]), QStringLiteral("GroupBox2"),
                        R(217, 262, 595, 152));
    auto* note =
        ajouter(etiquette(gb2, T::kNoteCreation()), QStringLiteral("StaticText1"), R(558, 283, 241, 40));
    note->setWordWrap(true);
    // Replaces the vertical centring that etiquette() gave: a wrapped note must start level with
    // the top of its area, whether it takes one line or two.
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DonnerPoliceAEchelle(note, petite(12));
    colorer(note, kGris139);
    ajouter(bouton(gb2, T::kTesterLaConnexion()), QStringLiteral("PBTesterConnexion"), R(227, 291, 150, 22));
    ajouter(bouton(gb2, T::kCreerBaseTables()), QStringLiteral("PBCreerTables"), R(389, 291, 150, 22));
    auto* message =
        ajouter(new mrtRoundedMessage(gb2), QStringLiteral("mrtRoundedMessageError"), R(227, 325, 572, 79));
    // The text is black in both appearances, unlike that of EFCheminBase below, whose blue goes
    // from (7, 63, 128) to the lighter (15, 127, 254) in dark mode.
    message->setLightModeTextColor(Qt::black);
    message->setDarkModeTextColor(Qt::black);

    // Database tab, SQLite page.
    QWidget* m1 = pagesBase_[1];
    auto* gb4 =
        ajouter(new QGroupBox(T::kCheminDeLaBase(), m1), QStringLiteral("GroupBox4"), R(217, 214, 595, 129));
    DonnerPoliceAEchelle(
        ajouter(etiquette(gb4, QString()), QStringLiteral("STVerifierChemin"), R(233, 304, 287, 20)),
        petite());
    ajouter(bouton(gb4, T::kVoirLeDossier()), QStringLiteral("PBVoirLeDossier"), R(538, 304, 125, 22));
    ajouter(bouton(gb4, T::kVerifierLeChemin()), QStringLiteral("PBVerifierChemin"), R(668, 304, 125, 22));
    auto* chemin = ajouter(new mrtRoundedMessage(gb4), QStringLiteral("EFCheminBase"), R(237, 243, 555, 49));
    chemin->setLightModeTextColor(QColor(7, 63, 128));
    chemin->setDarkModeTextColor(QColor(15, 127, 254));
    auto* gb24 =
        ajouter(new QGroupBox(T::kSauvegarde(), m1), QStringLiteral("GroupBox24"), R(217, 115, 593, 93));
    // Both tuples must have the same member types, since the braces form one initializer list. The
    // name is a plain char pointer there, hence the conversion with fromLatin1(). The value is
    // listed before its caption, which ends at 229 + 133 = 362, 12 pixels left of it.
    for (auto [nom, texte, rect, alignement] :
         {std::tuple{"STSauvegardeDateProfil", lsCommuns::kJamais(), R(374, 159, 162, 20), Qt::AlignLeft},
          std::tuple{"Label6", lsCommuns::kDerniereSauvegarde(), R(229, 159, 133, 20), Qt::AlignRight}}) {
        auto* l = ajouter(etiquette(gb24, texte, alignement), QString::fromLatin1(nom), rect);
        DonnerPoliceAEchelle(l, petite(12));
        colorer(l, kGris136);
    }
    ajouter(bouton(gb24, lsCommuns::kSauvegarder()), QStringLiteral("PBSauvegarderBase"),
            R(548, 159, 120, 22));
    ajouter(bouton(gb24, lsCommuns::kRestaurer()), QStringLiteral("PBRestaurerBase"), R(674, 159, 120, 22));
    auto* invisible = ajouter(etiquette(m1, QStringLiteral("cInterne/cExterne")),
                              QStringLiteral("STEmplacementInvisible"), R(319, 348, 150, 20));
    colorer(invisible, kGris139);
    invisible->hide();

    // Default tab: internet search.
    auto* gb5 = ajouter(new QGroupBox(T::kRechercheInternet(), ongletsProfil_[1]),
                        QStringLiteral("GroupBox5"), R(217, 181, 593, 138));
    ajouter(etiquette(gb5, lsCommuns::kSiteDeRecherche()), QStringLiteral("StaticText8"),
            R(228, 213, 108, 20));
    ajouter(etiquette(gb5, T::kLorqueLaTailleDesAffichesEstTropImportante()),
            QStringLiteral("STMessageLargeur"), R(228, 243, 328, 20));
    ajouter(caseACocher(gb5, T::kLancementAutomatiqueInternet(), false),
            QStringLiteral("CBRechercheInternetAuto"), R(228, 283, 284, 20));
    auto* site = ajouter(bouton(gb5, QStringLiteral("(Site Recherche)")), QStringLiteral("PBSiteRecherche"),
                         R(348, 213, 220, 22));
    // The button's text is the value chosen, not an action, and the caption StaticText8 says what
    // it is about. PBTailleMaxAffiches and PBPubThemesSite get the same call.
    Accessibilite::BoutonDeChoix(site);
    auto* taille = ajouter(bouton(gb5, QStringLiteral("(Taille Max Affiche)")),
                           QStringLiteral("PBTailleMaxAffiches"), R(580, 243, 220, 22));
    Accessibilite::BoutonDeChoix(taille);

    // Sort and view tab: display formats.
    auto* gb17 = ajouter(new QGroupBox(T::kFormatsDAffichage(), ongletsProfil_[2]),
                         QStringLiteral("GroupBox17"), R(217, 40, 289, 212));
    ajouter(droite(gb17, MPref2::kSymboleDeLaMonnaie()), QStringLiteral("StaticText40"), R(223, 70, 147, 20));
    // The euro sign does not exist in Latin-1, so the literal is read as UTF-8.
    ajouter(champ(gb17, QString::fromUtf8("€")), QStringLiteral("EFMonnaie"), R(378, 70, 36, 22));
}

// Goes on with GroupBox17 from the step before, then completes the sort and view tab and starts
// the publishing tab.
void WPrefs3::_CreateControls2() {
    auto* gb17 = GroupBox17();
    ajouter(droite(gb17, MPref2::kFormatDates()), QStringLiteral("StaticText39"), R(223, 103, 147, 20));
    ajouter(droite(gb17, MPref2::kFormatSeparateurDecimal()), QStringLiteral("StaticText38"),
            R(223, 138, 147, 20));
    // Both menus are created without rows, so currentIndex() is -1 and nothing can be selected in
    // them until rows are added.
    ajouter(menu(gb17), QStringLiteral("PMFormatDates"), R(378, 106, 110, 20));
    ajouter(menu(gb17), QStringLiteral("PMSeparateurDecimal"), R(376, 139, 112, 20));

    QWidget* t2 = ongletsProfil_[2];
    auto* gb19 = ajouter(new QGroupBox(T::kTriAffichageTitre(), t2), QStringLiteral("GroupBox19"),
                         R(217, 264, 595, 128));
    ajouter(caseACocher(gb19, T::kTrierSansLesArticles(), false), QStringLiteral("CBTrierSansLesArticles"),
            R(242, 294, 243, 20));
    ajouter(caseACocher(gb19, T::kAfficherLesArticlesALaFin(), false),
            QStringLiteral("CBAfficherLesArticlesALaFin"), R(545, 294, 193, 20));
    // Radio buttons that share a parent exclude one another in Qt. These two must therefore stay
    // children of the same box, and they do not interfere with RBLocalSQL and RBMySQL, which have
    // GroupBox1 as parent.
    ajouter(new QRadioButton(T::kTitreArticleMode1(), gb19), QStringLiteral("RBTitreArticleMode1"),
            R(624, 325, 100, 20))
        ->setChecked(true);
    ajouter(new QRadioButton(T::kTitreArticleMode2(), gb19), QStringLiteral("RBTitreArticleMode2"),
            R(624, 353, 110, 20));
    ajouter(etiquette(gb19, lsCommuns::kAfficher()), QStringLiteral("STAfficher"), R(558, 325, 60, 20));

    auto* gb20 =
        ajouter(new QGroupBox(lsCommuns::kDetail(), t2), QStringLiteral("GroupBox20"), R(523, 40, 289, 216));
    ajouter(droite(gb20, lsCommuns::kAfficher()), QStringLiteral("Label12"), R(547, 60, 70, 20));
    const std::pair<const char*, QString> details[] = {
        {"CBAfficherInfosSupport", lsPrincipal::kInformationsSupport()},
        {"CBAfficherLangue", lsDB::kDBLangues()},
        {"CBAfficherSousTitres", lsDB::kDBSousTitres()},
        {"CBAfficherAudio", lsDB::kDBAudio()},
        {"CBAfficherEntree", lsPrincipal::kEntree()},
        {"CBAfficherSortie", lsPrincipal::kSortie()},
    };
    // The six boxes stand 25 pixels apart, at 60, 85, 110, 135, 160 and 185, and the last one ends
    // at 205. A seventh would run from 210 to 230 and cover the top of the font size row at 222,
    // so that row would have to move.
    int haut = 60;
    for (const auto& [nom, texte] : details) {
        ajouter(caseACocher(gb20, texte, false), QString::fromLatin1(nom), R(629, haut, 171, 20));
        haut += 25;
    }
    ajouter(droite(gb20, T::kTailleDeLaPolice()), QStringLiteral("Label14"), R(535, 222, 107, 20));
    // Index 1 is the middle row, the normal size.
    ajouter(menu(gb20, {lsCommuns::kPlusPetite(), lsCommuns::kNormale(), lsCommuns::kPlusGrande()}, 1),
            QStringLiteral("PMPoliceTailleListe"), R(654, 222, 138, 20));

    // Database tab: storage type, shown only.
    auto* gb1 = ajouter(new QGroupBox(T::kFormatDeLaBase(), ongletsProfil_[0]), QStringLiteral("GroupBox1"),
                        R(217, 41, 593, 55));
    // Disabling the box disables what is in it as well, including the children added afterwards.
    // The user cannot change the storage type here, but code can still check either button.
    gb1->setEnabled(false);
    ajouter(new QRadioButton(lsCommuns::kSQLIteLocale(), gb1), QStringLiteral("RBLocalSQL"),
            R(260, 66, 73, 20))
        ->setChecked(true);
    ajouter(new QRadioButton(QStringLiteral("MySQL"), gb1), QStringLiteral("RBMySQL"), R(520, 66, 75, 20));
    colorer(ajouter(etiquette(gb1, QStringLiteral("Sans_titre")), QStringLiteral("STEmplacement"),
                    R(343, 66, 100, 20)),
            kGris139);

    // Publishing tab.
    QWidget* t3 = ongletsProfil_[3];
    auto* gb25 =
        ajouter(new QGroupBox(T::kReglages(), t3), QStringLiteral("GroupBox25"), R(217, 40, 595, 100));
    ajouter(bouton(gb25, T::kModifierLesReglages()), QStringLiteral("PBModifierReglages"),
            R(371, 87, 287, 22));
    auto* gb26 =
        ajouter(new QGroupBox(T::kSiteWeb(), t3), QStringLiteral("GroupBox26"), R(217, 162, 595, 163));
    ajouter(droite(gb26, T::kModeleParDefaut()), QStringLiteral("Label7"), R(245, 239, 198, 20));
    ajouter(droite(gb26, lsMenus::kMenuPublier()), QStringLiteral("Label10"), R(245, 198, 198, 20));
    ajouter(etiquette(gb26, T::kPixels()), QStringLiteral("StaticText26"), R(547, 280, 55, 20));
}

// Completes the publishing tab, then builds both template pages and the two side lists with the
// list mode page. It leaves GroupBox21 empty for the next step.
void WPrefs3::_CreateControls3() {
    auto* gb26 = GroupBox26();
    auto* tailles = ajouter(menu(gb26), QStringLiteral("PMPubTailleAffiches"), R(455, 280, 80, 20));
    // The menu has no rows at this point, so setCurrentIndex() would have no effect. The number is
    // kept on the widget as a dynamic property instead, and code that reads it back must use
    // exactly the same property name.
    tailles->setProperty("selectionDessin", 3);
    ajouter(droite(gb26, T::kLargeurMaximaleDesAffiches()), QStringLiteral("StaticText25"),
            R(237, 280, 206, 20));
    auto* librairie =
        ajouter(new PBRechercheLibrairie(gb26), QStringLiteral("PMPubListeDefaut"), R(455, 198, 210, 22));
    librairie->setText(QStringLiteral("Untitled"));
    auto* themes = ajouter(bouton(gb26, QStringLiteral("Untitled")), QStringLiteral("PBPubThemesSite"),
                           R(455, 239, 210, 22));
    Accessibilite::BoutonDeChoix(themes);
    QWidget* t3 = ongletsProfil_[3];
    colorer(ajouter(etiquette(t3, QString()), QStringLiteral("STPubURLSite"), R(455, 368, 330, 20)),
            QColor(0, 64, 128));
    ajouter(droite(t3, T::kURLSiteDePublication()), QStringLiteral("STSitePublication"),
            R(245, 368, 198, 20));

    // Puts the same notice at the same place on the page given. Its area goes from 20 to 810, so
    // the text is centred on 415, the middle of a form 830 wide. Pages 3, 4 and 5 get it.
    auto avis = [this](int p, const char* nom) {
        auto* l = ajouter(etiquette(page(p), T::kMiseAJourImmediate(), Qt::AlignHCenter),
                          QString::fromLatin1(nom), R(20, 5, 790, 20));
        DonnerPoliceAEchelle(l, petite());
        colorer(l, kGris136);
    };
    avis(3, "StaticText35");

    // Cover templates.
    auto* gb15 = ajouter(new QGroupBox(T::kModelesJaquettes(), page(4)), QStringLiteral("GroupBox15"),
                         R(256, 27, 319, 297));
    auto* lbTemplate = ajouter(liste(gb15, 2, false, 20), QStringLiteral("LBTemplate"), R(274, 58, 282, 220));
    // With column 1 hidden, column 0 is the last visible one and stretches over the whole list.
    // The website list below relies on the same effect.
    lbTemplate->setColumnHidden(1, true);
    ajouter(bouton(gb15, lsCommuns::kRenommer()), QStringLiteral("PBRenommer"), R(276, 290, 125, 22));
    ajouter(bouton(gb15, lsCommuns::kSupprimer()), QStringLiteral("PBSupprimer"), R(430, 290, 125, 22));
    avis(4, "StaticText36");

    // Website templates.
    auto* gb16 = ajouter(new QGroupBox(T::kModelesSites(), page(5)), QStringLiteral("GroupBox16"),
                         R(256, 27, 319, 297));
    auto* lbSite = ajouter(liste(gb16, 2, false, 20), QStringLiteral("LBSiteTemplate"), R(274, 58, 282, 220));
    lbSite->setColumnHidden(1, true);
    ajouter(bouton(gb16, lsCommuns::kRenommer()), QStringLiteral("PBSiteRenommer"), R(276, 290, 90, 22));
    ajouter(bouton(gb16, lsCommuns::kSupprimer()), QStringLiteral("BBSiteSupprimer"), R(465, 290, 90, 22));
    ajouter(bouton(gb16, MPref2::kEditer()), QStringLiteral("PBSiteEditer"), R(371, 290, 90, 22));
    avis(5, "StaticText37");

    // List mode.
    QWidget* p2 = page(2);
    // Three columns that ajouterChamp() fills: the drag handle, which also keeps the field's
    // identifier under Qt::UserRole, then the tick box and the label. The first two take 30 pixels
    // each and the label the rest.
    auto* champs =
        ajouter(liste<ListeChamps>(p2, 3, true, 20), QStringLiteral("LBListeChamps"), R(199, 2, 631, 405));
    ColonnesAuFacteur(champs, {{0, 30}, {1, 30}}, {});
    // Dragging a row changes the setting itself: champsCoches() reads the ticked rows from top to
    // bottom, and EnregistrerReglageColonne() stores the columns in that order.
    champs->setDragDropMode(QAbstractItemView::InternalMove);
    champs->setAccessibleName(NomsControles::kColonnes());
    ajouter(droite(p2, lsCommuns::kPolice()), QStringLiteral("StaticText42"), R(210, 419, 60, 20));
    // The rows added to this menu must carry the font name as item data, because
    // ActiverReglageColonne() searches with findData() and EnregistrerReglageColonne() stores
    // currentData(). Rows passed to menu() would have a text alone.
    ajouter(menu(p2), QStringLiteral("PMPoliceListe"), R(290, 419, 126, 20));
    QStringList tailleListe;
    // The row index is the size minus 9, and the list mode code counts on it in both directions. A
    // stored 12 selects row 3, and row 3 is stored as 12; a stored 24 gives 15, which is brought
    // back to row 9, the size 18. Changing the first size or leaving a gap would need the same
    // change there.
    for (int t = 9; t <= 18; ++t)
        tailleListe << QString::number(t);
    ajouter(menu(p2, tailleListe, 0), QStringLiteral("PMTailleListe"), R(290, 447, 69, 20));
    ajouter(droite(p2, lsCommuns::kTaille()), QStringLiteral("StaticText43"), R(210, 448, 60, 20));
    ajouter(caseACocher(p2, T::kNoteGraphique(), true), QStringLiteral("CBNoteGraphique"),
            R(551, 447, 270, 20));
    auto* reglages = ajouter(liste(p2, 2, false, 20), QStringLiteral("LBListeReglages"), R(0, 2, 200, 457));
    DonnerPoliceAEchelle(reglages, petite());
    // Not the page's name: the page's button on the toolbar reads it.
    reglages->setAccessibleName(NomsControles::kListeReglages());
    ColonnesAuFacteur(reglages, {{1, 10}}, {});
    // The names in column 0 take the free width and column 1 stays a margin of 10. The stretching
    // of the last column, set by liste(), has to be turned off, or the margin would grow as well.
    reglages->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    reglages->horizontalHeader()->setStretchLastSection(false);
    reglages->setFrameShape(QFrame::NoFrame);
    // Its second column is a margin: the keyboard stays on the names.
    ClavierListeDUneColonne(reglages);

    // Has the same place, font and column set-up as LBListeReglages, on the profiles page. A
    // change to the look of one side list should be made in both.
    auto* profils = ajouter(liste(page(0), 2, false, 20), QStringLiteral("LBProfils"), R(0, 2, 200, 457));
    // Not the page's name either.
    profils->setAccessibleName(NomsControles::kListeProfils());
    DonnerPoliceAEchelle(profils, petite());
    ColonnesAuFacteur(profils, {{1, 10}}, {});
    profils->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    profils->horizontalHeader()->setStretchLastSection(false);
    profils->setFrameShape(QFrame::NoFrame);
    ClavierListeDUneColonne(profils);

    ajouter(caseACocher(page(1), T::kVerifierVersionScriptsAuLancement(), true),
            QStringLiteral("CBVerifierVersionScripts"), R(20, 50, 398, 20));
    ajouter(new QGroupBox(lsCommuns::kScriptsIntegres(), page(3)), QStringLiteral("GroupBox21"),
            R(20, 22, 790, 120));
}

// Fills the integrated scripts box, then builds the external scripts, the general page, the layout
// switch and the bars under the side lists.
void WPrefs3::_CreateControls4() {
    auto* gb21 = GroupBox21();
    ajouter(caseACocher(gb21, QStringLiteral("DVDfr [FR]"), true), QStringLiteral("CBDVDfr"),
            R(54, 49, 100, 20));
    ajouter(caseACocher(gb21, QStringLiteral("MovieCovers [FR]"), true), QStringLiteral("CBMovieCovers"),
            R(54, 92, 134, 20));
    ajouter(caseACocher(gb21, lsCommuns::kUtiliserTMDb(), true), QStringLiteral("CBActiverTMDB"),
            R(222, 49, 130, 20));
    auto* tmdb = ajouter(liste(gb21, 2, false, 20), QStringLiteral("LBTMDB"), R(358, 49, 170, 82));
    ColonnesAuFacteur(tmdb, {{0, 20}}, {});
    // The key that every TMDb request carries, under the switch that turns TMDb on.
    ajouter(etiquette(gb21, T::kCleTMDb()), QStringLiteral("STCleTMDb"), R(222, 74, 130, 18));
    auto* cle = ajouter(champ(gb21), QStringLiteral("EFCleTMDb"), R(222, 94, 130, 22));
    cle->setEchoMode(QLineEdit::Password);
    // Qt cuts longer text at 64 characters, whether it is typed, pasted or set by code.
    cle->setMaxLength(64);
    // These two texts run over several lines, hence the word wrap and the tall areas. Both tuples
    // need the same member types, as in the loops with four members.
    for (auto [nom, texte, rect] : {std::tuple{"Label1", lsCommuns::kLicenceTMDb(), R(546, 41, 251, 43)},
                                    std::tuple{"Label2", T::kLangueTMDb(), R(546, 81, 251, 55)}}) {
        auto* l = ajouter(etiquette(gb21, texte), QString::fromLatin1(nom), rect);
        l->setWordWrap(true);
        DonnerPoliceAEchelle(l, petite(12));
        colorer(l, kGris139);
    }
    auto* gb22 = ajouter(new QGroupBox(lsCommuns::kScriptsExternes(), page(3)), QStringLiteral("GroupBox22"),
                         R(20, 148, 790, 326));
    auto* scripts = ajouter(liste(gb22, 6, true, 17), QStringLiteral("LBScripts"), R(36, 176, 761, 266));
    // The first five columns take 50 + 200 + 60 + 90 + 100 = 500 pixels. The sixth has no width
    // here because it stretches over what remains of 761.
    ColonnesAuFacteur(scripts, {{0, 50}, {1, 200}, {2, 60}, {3, 90}, {4, 100}}, {});
    auto* miseAJour = ajouter(bouton(gb22, T::kMettreAJourListe()), QStringLiteral("BBMiseAJourListe"),
                              R(36, 447, 120, 22));
    // Nothing stands beside it on its right: a longer caption widens it.
    DonnerPlaceAuTexte(miseAJour);
    ajouter(bouton(gb22, lsCommuns::kToutDecocher()), QStringLiteral("BBToutDecocher"), R(545, 447, 120, 22));
    ajouter(bouton(gb22, lsCommuns::kToutCocher()), QStringLiteral("PBToutCocher"), R(677, 447, 120, 22));

    // General page.
    auto* gb23 =
        ajouter(new QGroupBox(T::kSauvegarde(), page(1)), QStringLiteral("GroupBox23"), R(412, 21, 398, 167));
    ajouter(etiquette(gb23, lsCommuns::kJours()), QStringLiteral("Label4"), R(542, 116, 100, 20));
    QStringList jours;
    // The rows follow the order of Frequences(), so row n shows its entry n as a number of days.
    // Index 1 below selects the second entry, so the list must hold at least two.
    for (qint64 j : PageGenerale::Frequences())
        jours << QString::number(j);
    ajouter(menu(gb23, jours, 1), QStringLiteral("PMFrequenceSauvegarde"), R(452, 116, 80, 20));
    ajouter(etiquette(gb23, lsCommuns::kDeclencherSauvegarde()), QStringLiteral("Label3"),
            R(452, 84, 319, 20));
    ajouter(caseACocher(gb23, lsCommuns::kSauvegardeAutomatique(), false), QStringLiteral("CBSauvegardeAuto"),
            R(437, 52, 247, 20));
    for (auto [nom, texte, rect, alignement] :
         {std::tuple{"Label5", lsCommuns::kDerniereSauvegarde(), R(437, 156, 147, 20), Qt::AlignRight},
          std::tuple{"STSauvegardeDate", lsCommuns::kJamais(), R(592, 156, 189, 20), Qt::AlignLeft}}) {
        auto* l = ajouter(etiquette(gb23, texte, alignement), QString::fromLatin1(nom), rect);
        DonnerPoliceAEchelle(l, petite(11));
        colorer(l, kGris136);
    }
    auto* gb18 = ajouter(new QGroupBox(T::kModeDAffichage(), page(1)), QStringLiteral("GroupBox18"),
                         R(20, 82, 369, 106));
    ajouter(caseACocher(gb18, T::kAfficherFenetreMaximisee(), false),
            QStringLiteral("CBAfficherFenetreMaximisee"), R(40, 118, 333, 20));
    // The caption and its menu are both hidden, so neither stands alone on the page. They must
    // still be created, since nommerChamps() pairs Label13 with PMLangueApp.
    ajouter(etiquette(gb18, T::kLangue()), QStringLiteral("Label13"), R(40, 148, 64, 20))->hide();
    ajouter(menu(gb18), QStringLiteral("PMLangueApp"), R(116, 148, 143, 20))->hide();

    QWidget* p2 = page(2);
    ajouter(droite(p2, T::kOrientationParDefaut()), QStringLiteral("Label11"), R(467, 419, 229, 20));
    auto* orientation =
        ajouter(new ControleSegments(p2), QStringLiteral("SCOrientation"), R(708, 417, 104, 24));
    // The order gives the segments their numbers: 0 is stored as "Horizontal" and 1 as "Vertical"
    // by EnregistrerReglageColonne(), and ActiverReglageColonne() selects by the same numbers.
    // Swapping the two would store the opposite layout. Their widths, 52 each, add up to the 104
    // of the control.
    orientation->AjouterSegment(QStringLiteral("M_HorizontalSplitter"), 52,
                                NomsControles::kDetailSousLaListe());
    orientation->AjouterSegment(QStringLiteral("M_VerticalSplitter"), 52,
                                NomsControles::kDetailACoteDeLaListe());
    orientation->Ajuster();

    // The bar is the parent of its buttons, but their rectangles remain in form coordinates: the
    // button at x 0 and y 458 is in the bar's top left corner.
    auto* cProfile = ajouter(new BarreListe(page(0)), QStringLiteral("CProfile"), R(0, 458, 200, 22));
    // The visible caption is a bare sign, so the accessible name tells assistive tools what the
    // button does.
    ajouter(bouton(cProfile, QStringLiteral("-")), QStringLiteral("PBRemoveProfile"), R(30, 458, 30, 20))
        ->setAccessibleName(NomsControles::kRetirerProfil());
    ajouter(bouton(cProfile, QStringLiteral("+")), QStringLiteral("PBAddProfile"), R(0, 458, 30, 20))
        ->setAccessibleName(NomsControles::kAjouterProfil());
    ajouter(bouton(cProfile, T::kDupliquer()), QStringLiteral("PBDupliquer"), R(90, 458, 110, 20));
    auto* cReglages = ajouter(new BarreListe(p2), QStringLiteral("CReglagesListe"), R(0, 458, 200, 22));
    ajouter(bouton(cReglages, QStringLiteral("-")), QStringLiteral("PBRemoveReglage"), R(30, 458, 30, 20))
        ->setAccessibleName(NomsControles::kRetirerReglage());
}

// Adds the last button of the settings bar, the UUID line of the profiles page and the bottom
// strip of the window, which all pages share because it belongs to contenu_.
void WPrefs3::_CreateControls5() {
    ajouter(bouton(CReglagesListe(), QStringLiteral("+")), QStringLiteral("PBAddReglage"), R(0, 458, 30, 20))
        ->setAccessibleName(NomsControles::kAjouterReglage());
    // The caption takes the width its text needs in the system font; the value follows it.
    auto* uuid = ajouter(etiquette(page(0), QStringLiteral("UUID:")), QStringLiteral("STUUIDLabel"),
                         R(210, 457, 35, 20));
    // The width never falls below the 35 of the design. The value then starts 4 pixels after the
    // caption and keeps its right edge at 812: a caption 35 wide gives x 249 and width 563, while
    // a text 50 wide gives a caption of 52, x 266 and width 546.
    uuid->setFixedWidth(std::max(35, uuid->fontMetrics().horizontalAdvance(uuid->text()) + 2));
    const int gauche = 210 + uuid->width() + 4;
    auto* valeur = ajouter(etiquette(page(0), QStringLiteral("Untitled")), QStringLiteral("STUUIDValue"),
                           R(gauche, 457, 812 - gauche, 20));
    colorer(uuid, kGris136);
    colorer(valeur, kGris136);
    QWidget* c = contenu_;
    auto* ok = ajouter(new QPushButton(lsCommuns::kOK(), c), QStringLiteral("PBOK"), R(730, 495, 80, 20));
    // Enter presses this button unless another push button of the window has the focus.
    ok->setDefault(true);
    // Hidden at creation, yet it must exist: ordreClavier() places it before OK in the last chain.
    ajouter(bouton(c, lsCommuns::kAnnuler()), QStringLiteral("PBAnnuler"), R(638, 495, 80, 20))->hide();
    ajouter(separateur(c), QStringLiteral("Separator1"), R(0, 480, 830, 1));
    auto* barre = ajouter(new QProgressBar(c), QStringLiteral("ProgressBar1"), R(25, 498, 178, 20));
    barre->setRange(0, 100);
    // Qt starts a progress bar in a reset state with the value -1; this sets it to a real 0
    // percent. It stays hidden until code shows it.
    barre->setValue(0);
    barre->hide();
    auto* etat = ajouter(etiquette(c, QString()), QStringLiteral("STEtat"), R(215, 496, 409, 20));
    // The status text starts empty at x 215, right of the progress bar, which ends at 203, so both
    // can be visible together. Bold is set on a copy of the small font and does not affect the
    // other labels.
    QFont gras = petite();
    gras.setBold(true);
    DonnerPoliceAEchelle(etat, gras);
}

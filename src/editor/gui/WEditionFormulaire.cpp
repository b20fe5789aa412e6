// The editor's form: title band, title group, the four tabs, OK and Cancel. Places are given in
// window coordinates and mapped into each control's parent once the tab panel is laid out.
#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementEcran.h"
#include "controls/gui/AjustementTexte.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/PBSelectionZone.h"
#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtImages.h"
#include "controls/gui/mrtPicture.h"
#include "controls/gui/mrtTextArea.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/NomsControles.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/lsCommuns.h"
#include "core/lsImportExport.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "core/lsSiteWeb.h"
#include "db/lsDB.h"
#include "editor/gui/WEdition.h"
#include "hote/TableCommandes.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The new control belongs to `parent`, and Qt deletes it with that parent, so the members keep
// plain pointers and nothing here is deleted by hand. `T` must accept a parent as its one
// constructor argument, and `nom` is read as Latin-1.
template <class T> T* creer(QWidget* parent, const char* nom) {
    auto* c = new T(parent);
    c->setObjectName(QString::fromLatin1(nom));
    return c;
}

mrtComboBox* combo(QWidget* parent, const char* nom) {
    auto* c = creer<mrtComboBox>(parent, nom);
    // Text typed into an editable box and confirmed with Enter stays in the field but is not added
    // to the box's list.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

mrtTextArea* zone(QWidget* parent, const char* nom) {
    auto* z = creer<mrtTextArea>(parent, nom);
    // Tab moves to the next control instead of writing a tab character. Without this the keyboard
    // could enter a text area but not leave it with Tab, and the order set for the support page
    // would stop at the features.
    z->setTabChangesFocus(true);
    z->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    z->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines wrap at the width of the area, so the text stays readable without the horizontal bar
    // switched off above.
    z->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return z;
}

// At most `n` characters typed; text set by code is kept whole.
void limiter(QLineEdit* champ, int n, bool chiffres = false) {
    // The pattern sets a maximum length and a minimum of zero, so an emptied field is still
    // acceptable. `limiter(efAnnee_, 4)` gives ".{0,4}", which takes any four characters.
    // `limiter(efNbDVD_, 2, true)` gives "[0-9]{0,2}", which takes "7" or "12" but refuses a
    // letter or a third digit. The validator matches the whole text, so the pattern needs no
    // anchors.
    const QString motif =
        (chiffres ? QStringLiteral("[0-9]") : QStringLiteral(".")) + QStringLiteral("{0,%1}").arg(n);
    // The field is the validator's parent and frees it. `setValidator` does not delete the one it
    // replaces, so a second call on the same field would keep both until the field goes.
    champ->setValidator(new QRegularExpressionValidator(QRegularExpression(motif), champ));
}

// A button showing its picture only: a screen reader names it `libelle`, which its tooltip shows too when
// `bulle`.
QToolButton* bouton(QWidget* parent, const char* nom, const QString& image, const QString& libelle,
                    bool bulle) {
    auto* b = creer<QToolButton>(parent, nom);
    b->setIcon(QIcon(mrtImages::Image(image)));
    b->setIconSize(QSize(16, 16));
    b->setAutoRaise(false);
    // Reached by Tab and pressed by Space: nothing else opens the link dialog from the keyboard. A click
    // leaves the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    b->setAccessibleName(libelle);
    if (bulle)
        b->setToolTip(libelle);
    return b;
}

} // namespace

// `place` is in window coordinates whatever the parent. Passing false for `aDroite` suits a unit
// written after its field (minutes, "/10", "€"), whose text must start next to it. The returned
// label is what `NommerChamp` later pairs with the field.
QLabel* WEdition::etiquette(QWidget* parent, const QString& texte, const QRect& place, bool aDroite) {
    return formulaire_.Etiquette(parent, {}, texte, place, aDroite ? Qt::AlignRight : Qt::AlignLeft);
}

// Makes the same call that ends `CreateControls`, so the captions can be fitted again without
// building the form a second time.
void WEdition::appliquerPlaces() {
    // The editor's form is dense: its captions may shrink down to 7 points.
    formulaire_.AjusterLegendes(0);
}

// Builds the whole form, in an order that matters: the pages exist before they are filled, and
// every control exists before the tab order, the footer and the caption fitting refer to it.
// `AddMenuHandlers` uses the Internet button and so must run after this.
void WEdition::CreateControls() {
    setWindowTitle(lsSiteWeb::kAjouter());
    formulaire_.Dimensionner({854, 642});
    // `CustomizeWindowHint` replaces the default title bar buttons with just what is listed, here
    // the title. Changing the flags hides a window already on screen, so this belongs before the
    // dialog is shown, as does the modality below.
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);

    tabPanel1_ = creer<QTabWidget>(this, "TabPanel1");
    formulaire_.Ajouter(tabPanel1_, {20, 155, 814, 435});
    QWidget* pages[4];
    const QString titres[4] = {lsCommuns::kFilm(), lsCommuns::kAffiche(), lsPrincipal::kInformationsSupport(),
                               lsImportExport::kEntreeSortie()};
    for (int i = 0; i < 4; ++i) {
        // The page starts without a parent, and `addTab` gives it to the tab panel, which then
        // owns it. The index ties a page to its title here and to its builder below: 0 film, 1
        // poster, 2 support, 3 entry and exit. A new tab must be added at the same place in all
        // three.
        pages[i] = new QWidget;
        tabPanel1_->addTab(pages[i], titres[i]);
    }
    creerOngletFilm(pages[0]);
    creerOngletAffiche(pages[1]);
    creerOngletSupport(pages[2]);
    creerOngletEntreeSortie(pages[3]);
    // Besides the title group, this creates Cancel and OK. It must come before the tab order and
    // the footer declaration below, which read `efTitreVO_`, `pbAnnuler_` and `pbOk_`.
    creerTitre();

    topTitle_ = creer<mrtTopTitle>(this, "TopTitle");
    topTitle_->setCaption(lsSiteWeb::kAjouter());
    topTitle_->setTextColor(QColor(0xFF, 0xFF, 0xFF));
    topTitle_->setFocusPolicy(Qt::NoFocus);
    formulaire_.Ajouter(topTitle_, {0, 0, 854, 45});
    // The title fields are created after the tab panel, and Qt's default focus order is that of
    // creation. This call puts the panel after the original title, so Tab goes down the window:
    // French title, original title, then the tabs.
    setTabOrder(efTitreVO_, tabPanel1_);
    formulaire_.DeclarerPied({pbAnnuler_, pbOk_});
    // Comes last, when the captions of the title group and of the four pages have all been
    // created.
    formulaire_.AjusterLegendes(0);
}

// Builds the title group and also the Cancel and OK buttons at the foot of the window, with their
// connections. The small poster and the Internet button live in the group, while the two footer
// buttons are direct children of the dialog.
void WEdition::creerTitre() {
    groupBox1_ = creer<QGroupBox>(this, "GroupBox1");
    groupBox1_->setTitle(lsCommuns::kFilm());
    formulaire_.Ajouter(groupBox1_, {20, 50, 814, 100});
    cAffiche_ = creer<mrtPicture>(groupBox1_, "CAffiche");
    cAffiche_->setHasBorder(true);
    cAffiche_->setAccessibleName(lsCommuns::kAffiche());
    // Gives `Accessibilite` the same action that a mouse press reaches through `eventFilter`. With
    // no poster loaded, `AgrandirAffiche` does nothing, so the view needs no disabling.
    Accessibilite::PresserPar(cAffiche_, [this] { AgrandirAffiche(); });
    formulaire_.Ajouter(cAffiche_, {40, 80, 44, 60});
    QLabel* titreVF = etiquette(groupBox1_, lsPrincipal::kTitreFrancais(), {96, 85, 100, 20});
    efTitreVF_ = creer<QLineEdit>(groupBox1_, "EFTitreVF");
    formulaire_.Ajouter(efTitreVF_, {208, 84, 507, 22});
    QLabel* titreVO = etiquette(groupBox1_, lsPrincipal::kTitreOriginal(), {96, 114, 100, 20});
    efTitreVO_ = creer<QLineEdit>(groupBox1_, "EFTitreVO");
    formulaire_.Ajouter(efTitreVO_, {208, 113, 507, 22});
    // The pairing needs both the caption and its field, so it is done once the two exist. The
    // captions are otherwise kept in local variables, as their parent owns them.
    NommerChamp(titreVF, efTitreVF_);
    NommerChamp(titreVO, efTitreVO_);
    mrtButton1_ = creer<mrtButton>(groupBox1_, "mrtButton1");
    mrtButton1_->setCaption(QStringLiteral("Internet"));
    mrtButton1_->setRounded(true);
    mrtButton1_->setDarkModeIcon(mrtImages::Image(QStringLiteral("Edition_InternetDM")));
    mrtButton1_->setLightModeIcon(mrtImages::Image(QStringLiteral("Edition_Internet")));
    formulaire_.Ajouter(mrtButton1_, {744, 72, 60, 67});
    // The button draws its caption itself: a larger system font must not run past its edges.
    for (QFont f = mrtButton1_->font();
         f.pointSizeF() > 7 &&
         QFontMetricsF(f).horizontalAdvance(mrtButton1_->Caption()) > mrtButton1_->width() - 6;) {
        // Goes down half a point at a time until the caption leaves 6 pixels free or the size is
        // no longer above 7: from 7.5 the next step gives 7 and the loop ends, even if the caption
        // is still too wide. A font sized in pixels reports a point size of -1, so the loop does
        // not run for it. The width is read from the button, so it must have been placed first.
        f.setPointSizeF(f.pointSizeF() - 0.5);
        mrtButton1_->setFont(f);
    }

    pbAnnuler_ =
        formulaire_.Bouton(this, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {642, 602, 90, 20});
    pbOk_ = creer<QPushButton>(this, "PBOk");
    pbOk_->setText(lsCommuns::kOK());
    // Enter in a one-line field of the dialog presses OK. A push button that has the focus and is
    // itself auto-default takes Enter instead.
    pbOk_->setDefault(true);
    pbOk_->setAutoDefault(true);
    formulaire_.Ajouter(pbOk_, {744, 602, 90, 20});
    setTabOrder(efTitreVF_, efTitreVO_);

    connect(pbOk_, &QPushButton::clicked, this, &WEdition::PBOk_Action);
    connect(pbAnnuler_, &QPushButton::clicked, this, &WEdition::PBAnnuler_Action);
    connect(mrtButton1_, &mrtButton::Action, this, &WEdition::mrtButton1_Action);
    // `eventFilter` tells the two poster views apart by their pointers. A press on this one
    // enlarges the poster whichever mouse button is used, whereas the view on the poster tab
    // leaves the right button to its menu.
    cAffiche_->installEventFilter(this);
}

// No tab order is set for this page, so the keyboard follows the order in which the fields are
// created. A new field should be created at its place in the reading order, not at the end.
void WEdition::creerOngletFilm(QWidget* p) {
    // An example of the coordinates: the tab panel starts at (20, 155) in the window, so this
    // caption at (84, 201) stands 64 to the right of the panel's corner and 46 below it. Moving
    // the panel means moving the places of its pages' controls as well.
    QLabel* genre = etiquette(p, lsDB::kDBGenre(), {84, 201, 50, 20});
    cbGenre_ = combo(p, "CBGenre");
    formulaire_.Ajouter(cbGenre_, {146, 201, 285, 20});
    QLabel* pays = etiquette(p, lsDB::kDBPays(), {444, 201, 73, 20});
    cbPays_ = combo(p, "CBPays");
    formulaire_.Ajouter(cbPays_, {529, 201, 285, 20});
    QLabel* annee = etiquette(p, lsDB::kDBAnnee(), {84, 240, 50, 20});
    efAnnee_ = creer<mrtTextField>(p, "EFAnnee");
    // The length is the one thing limited here. Digits are not imposed on the year or the running
    // time, so whoever reads these fields must expect other characters.
    limiter(efAnnee_, 4);
    formulaire_.Ajouter(efAnnee_, {146, 240, 92, 22});
    QLabel* duree = etiquette(p, lsDB::kDBDuree(), {250, 240, 75, 20});
    efDuree_ = creer<mrtTextField>(p, "EFDuree");
    limiter(efDuree_, 5);
    formulaire_.Ajouter(efDuree_, {337, 240, 58, 22});
    etiquette(p, lsCommuns::kmn(), {408, 239, 43, 20}, false);
    QLabel* note = etiquette(p, lsDB::kDBNote(), {444, 242, 73, 16});
    pmNote_ = creer<QComboBox>(p, "PMNote");
    // Entries run from "0" to "10" with no blank entry before them, so an entry's index equals its
    // mark: index 7 shows "7". Adding an entry at the top would break that match.
    for (int n = 0; n <= 10; ++n)
        pmNote_->addItem(QString::number(n));
    formulaire_.Ajouter(pmNote_, {529, 240, 48, 20});
    etiquette(p, QStringLiteral("/10"), {585, 240, 27, 20}, false);
    cbFilmVu_ = creer<QCheckBox>(p, "CBFilmVu");
    cbFilmVu_->setText(lsPrincipal::kFilmVisionne());
    formulaire_.Ajouter(cbFilmVu_, {679, 240, 135, 20});
    QLabel* synopsis = etiquette(p, lsDB::kDBSynopsis(), {44, 279, 90, 20});
    efSynopsis_ = zone(p, "EFSynopsis");
    formulaire_.Ajouter(efSynopsis_, {146, 278, 668, 90});
    QLabel* acteurs = etiquette(p, lsDB::kDBActeurs(), {44, 381, 90, 20});
    efActeurs_ = zone(p, "EFActeurs");
    formulaire_.Ajouter(efActeurs_, {146, 380, 260, 90});
    QLabel* realisateurs = etiquette(p, lsDB::kDBRealisateurs(), {452, 381, 90, 20});
    efRealisateurs_ = zone(p, "EFRealisateurs");
    formulaire_.Ajouter(efRealisateurs_, {554, 380, 260, 90});
    QLabel* commentaires = etiquette(p, lsDB::kDBCommentaires(), {44, 483, 90, 20});
    efCommentaires_ = zone(p, "EFCommentaires");
    formulaire_.Ajouter(efCommentaires_, {146, 482, 668, 90});

    NommerChamp(genre, cbGenre_);
    NommerChamp(pays, cbPays_);
    NommerChamp(annee, efAnnee_);
    NommerChamp(duree, efDuree_);
    NommerChamp(note, pmNote_);
    NommerChamp(synopsis, efSynopsis_);
    NommerChamp(acteurs, efActeurs_);
    NommerChamp(realisateurs, efRealisateurs_);
    NommerChamp(commentaires, efCommentaires_);
}

// Builds the large poster view and the buttons beside it. The buttons call the same methods as the
// view's contextual menu, so both ways in share the same checks and messages.
void WEdition::creerOngletAffiche(QWidget* p) {
    cAfficheEdition_ = creer<mrtPicture>(p, "CAfficheEdition");
    cAfficheEdition_->setHasBorder(true);
    cAfficheEdition_->setAccessibleName(lsCommuns::kAffiche());
    Accessibilite::PresserPar(cAfficheEdition_, [this] { AgrandirAffiche(); });
    // Qt sends drag and drop events to a widget that accepts drops. Without this, the drag cases
    // of `eventFilter` would not be reached for the view.
    cAfficheEdition_->setAcceptDrops(true);
    // With this policy a right click arrives as a `ContextMenu` event, which `eventFilter` turns
    // into the poster menu. A custom policy would emit a signal instead, and the menu would not
    // open.
    cAfficheEdition_->setContextMenuPolicy(Qt::DefaultContextMenu);
    cAfficheEdition_->installEventFilter(this);
    formulaire_.Ajouter(cAfficheEdition_, {116, 208, 263, 321});
    stTailleAffiche_ = creer<QLabel>(p, "STTailleAffiche");
    // Empty until a poster's size is written into it.
    stTailleAffiche_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // `texteTailleAffiche` writes either the size and the hint to enlarge, on separate lines, or
    // the message about a stored poster that cannot be read. Wrapping keeps a long text inside the
    // width of the picture.
    stTailleAffiche_->setWordWrap(true);
    DonnerPoliceAEchelle(stTailleAffiche_, QFont(QStringLiteral("Arial"), 12));
    CouleursLisibles::Texte(stTailleAffiche_, QColor(0x9D, 0x9D, 0x9D));
    formulaire_.Ajouter(stTailleAffiche_, {116, 533, 263, 50});

    const auto poussoir = [&](QPushButton*& b, const char* nom, const QString& texte, int haut,
                              void (WEdition::*action)()) {
        // `b` refers to the member itself, so the member is set before the connection uses it. The
        // connection copies the button's pointer and `action`, so it does not depend on this local
        // lambda after the method returns.
        b = creer<QPushButton>(p, nom);
        b->setText(texte);
        formulaire_.Ajouter(b, {515, haut, 180, 20});
        connect(b, &QPushButton::clicked, this, action);
    };
    poussoir(pbAfficheImporter_, "PBAfficheImporter", lsPrincipal::kOuvrirUneAffiche(), 221,
             &WEdition::ImporterAffiche);
    poussoir(pbAfficheCouper_, "PBAfficheCouper", lsMenus::kMenuCouper(), 290, &WEdition::CouperAffiche);
    poussoir(pbAfficheCopier_, "PBAfficheCopier", lsMenus::kMenuCopier(), 327, &WEdition::CopierAffiche);
    poussoir(pbAfficheColler_, "PBAfficheColler", lsMenus::kMenuColler(), 367, &WEdition::CollerAffiche);
    // Clear is also enabled for a stored poster that cannot be read, which has no picture to cut,
    // copy or export. `activerBoutonsAffiche` keeps that difference, and leaves Import and Paste
    // alone.
    poussoir(pbAfficheEffacer_, "PBAfficheEffacer", lsPrincipal::kEffacerLAffiche(), 440,
             &WEdition::EffacerAffiche);
    poussoir(pbAfficheExporter_, "PBAfficheExporter", lsPrincipal::kExporterLAffiche(), 517,
             &WEdition::ExporterAffiche);
    // Paste follows the clipboard: the editor's own Cut and Copy, and what another program puts there.
    const auto suivre = [this] {
        // The answer is kept in `pressePapierImage_` so that the contextual menu can grey its
        // Paste entry without asking the clipboard's owner again.
        pressePapierImage_ = pressePapierAvecImage();
        pbAfficheColler_->setEnabled(pressePapierImage_);
    };
    // The clipboard outlives the dialog. Giving `this` as the context ends the connection when the
    // dialog is destroyed, so the lambda is not called on a dead object.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, suivre);
    // The signal reports changes only, so this first call sets Paste for what the clipboard holds
    // already. It must follow the creation of `pbAfficheColler_`.
    suivre();
}

void WEdition::creerOngletSupport(QWidget* p) {
    QLabel* reference = etiquette(p, lsDB::kDBReference(), {40, 201, 120, 20});
    efReference_ = creer<mrtTextField>(p, "EFReference");
    formulaire_.Ajouter(efReference_, {172, 201, 177, 22});
    QLabel* support = etiquette(p, lsDB::kDBSupport(), {361, 201, 80, 20});
    cbSupport_ = combo(p, "CBSupport");
    formulaire_.Ajouter(cbSupport_, {453, 200, 160, 22});
    QLabel* nombre = etiquette(p, lsDB::kDBNombreSupport(), {625, 201, 120, 20});
    efNbDVD_ = creer<mrtTextField>(p, "EFNbDVD");
    // Typing gives a count from 0 to 99, or an empty field, which the code reading the count must
    // also accept.
    limiter(efNbDVD_, 2, true);
    formulaire_.Ajouter(efNbDVD_, {757, 200, 37, 22});
    upDownArrows1Up_ = creer<QToolButton>(p, "UpDownArrows1Up");
    upDownArrows1Up_->setArrowType(Qt::UpArrow);
    upDownArrows1Up_->setFocusPolicy(Qt::NoFocus);
    // An arrow has no text, so its spoken name is a sentence with a slot that receives the name of
    // the field it steps.
    upDownArrows1Up_->setAccessibleName(
        NomsControles::kAugmenterChamp().arg(NomDEtiquette(lsDB::kDBNombreSupport())));
    formulaire_.Ajouter(upDownArrows1Up_, {797, 200, 13, 12});
    upDownArrows1Down_ = creer<QToolButton>(p, "UpDownArrows1Down");
    upDownArrows1Down_->setArrowType(Qt::DownArrow);
    upDownArrows1Down_->setFocusPolicy(Qt::NoFocus);
    upDownArrows1Down_->setAccessibleName(
        NomsControles::kDiminuerChamp().arg(NomDEtiquette(lsDB::kDBNombreSupport())));
    formulaire_.Ajouter(upDownArrows1Down_, {797, 212, 13, 11});
    QLabel* edition = etiquette(p, lsDB::kDBEdition(), {361, 232, 80, 20});
    cbEdition_ = combo(p, "CBEdition");
    formulaire_.Ajouter(cbEdition_, {453, 230, 160, 22});
    QLabel* legendeZone = etiquette(p, lsDB::kDBZone(), {625, 231, 120, 20});
    QLabel* langues = etiquette(p, lsDB::kDBLangues(), {40, 270, 120, 20});
    cbLangue_ = combo(p, "CBLangue");
    formulaire_.Ajouter(cbLangue_, {172, 269, 640, 22});
    QLabel* sousTitres = etiquette(p, lsDB::kDBSousTitres(), {40, 304, 120, 20});
    cbSousTitres_ = combo(p, "CBSousTitres");
    formulaire_.Ajouter(cbSousTitres_, {172, 303, 640, 22});
    QLabel* audio = etiquette(p, lsDB::kDBAudio(), {40, 337, 120, 20});
    cbAudio_ = combo(p, "CBAudio");
    formulaire_.Ajouter(cbAudio_, {172, 336, 640, 22});
    QLabel* bonus = etiquette(p, lsDB::kDBBonus(), {40, 369, 120, 20});
    efBonus_ = zone(p, "EFBonus");
    formulaire_.Ajouter(efBonus_, {172, 370, 640, 133});
    pbZone_ = creer<PBSelectionZone>(p, "PBZone");
    formulaire_.Ajouter(pbZone_, {757, 230, 53, 20});

    QLabel* bandeAnnonce = etiquette(p, lsPrincipal::kBandeAnnonce(), {40, 516, 120, 20});
    efBAChemin_ = creer<QLineEdit>(p, "EFBAChemin");
    // The path cannot be typed: it is put in by code. The field is disabled too, which greys it
    // and keeps it out of the tab order.
    efBAChemin_->setReadOnly(true);
    efBAChemin_->setEnabled(false);
    formulaire_.Ajouter(efBAChemin_, {172, 515, 540, 22});
    QLabel* lienFilm = etiquette(p, lsPrincipal::kLienVersLeFilm(), {40, 550, 120, 20});
    efMediaChemin_ = creer<QLineEdit>(p, "EFMediaChemin");
    efMediaChemin_->setReadOnly(true);
    efMediaChemin_->setEnabled(false);
    formulaire_.Ajouter(efMediaChemin_, {172, 549, 540, 22});
    const QString lire = QStringLiteral("BB_Visualiser"), editer = QStringLiteral("BB_Editer"),
                  annuler = QStringLiteral("BB_Annuler");
    // The last argument is false, so this button has no tooltip, though its name still reaches a
    // screen reader.
    bbLireBA_ = bouton(p, "BBLireBA", lire, NomsControles::kLireBA(), false);
    formulaire_.Ajouter(bbLireBA_, {723, 515, 22, 22});
    bbEditerBA_ = bouton(p, "BBEditerBA", editer, NomsControles::kEditerCheminBA(), false);
    formulaire_.Ajouter(bbEditerBA_, {757, 516, 22, 22});
    bbEffacerBA_ = bouton(p, "BBEffacerBA", annuler, NomsControles::kEffacerCheminBA(), true);
    formulaire_.Ajouter(bbEffacerBA_, {790, 515, 22, 22});
    bbLireLienFilm_ = bouton(p, "BBLireLienFilm", lire, NomsControles::kLireFilm(), true);
    formulaire_.Ajouter(bbLireLienFilm_, {723, 549, 22, 22});
    bbEditerLienFilm_ = bouton(p, "BBEditerLienFilm", editer, NomsControles::kEditerCheminFilm(), true);
    formulaire_.Ajouter(bbEditerLienFilm_, {757, 549, 22, 22});
    bbEffacerLienFilm_ = bouton(p, "BBEffacerLienFilm", annuler, NomsControles::kEffacerCheminFilm(), false);
    formulaire_.Ajouter(bbEffacerLienFilm_, {790, 549, 22, 22});
    // No path is present yet, so there is nothing to play or clear. The two edit buttons are left
    // out of the list, as they must stay usable to give a first path.
    for (QToolButton* b : {bbLireBA_, bbEffacerBA_, bbLireLienFilm_, bbEffacerLienFilm_})
        b->setEnabled(false);
    NommerChamp(reference, efReference_);
    NommerChamp(support, cbSupport_);
    NommerChamp(nombre, efNbDVD_);
    NommerChamp(edition, cbEdition_);
    NommerChamp(legendeZone, pbZone_);
    NommerChamp(langues, cbLangue_);
    NommerChamp(sousTitres, cbSousTitres_);
    NommerChamp(audio, cbAudio_);
    NommerChamp(bonus, efBonus_);
    NommerChamp(bandeAnnonce, efBAChemin_);
    NommerChamp(lienFilm, efMediaChemin_);
    // The link buttons come after the features and before the zone, which closes the page's order.
    QWidget* const ordre[] = {efBonus_,        bbLireBA_,         bbEditerBA_,        bbEffacerBA_,
                              bbLireLienFilm_, bbEditerLienFilm_, bbEffacerLienFilm_, pbZone_};
    // Each call places one control just after the previous one, so the pairs must be linked from
    // front to back. The eight controls take seven calls, the first being features to trailer
    // playback. The zone button is created before the link buttons, and without this chain it
    // would come ahead of them.
    for (size_t i = 1; i < std::size(ordre); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);

    connect(upDownArrows1Up_, &QToolButton::clicked, this, &WEdition::UpDownArrows1_Up);
    connect(upDownArrows1Down_, &QToolButton::clicked, this, &WEdition::UpDownArrows1_Down);
    // Up and Down in the count step it as its arrows do, which the keyboard does not reach.
    new QShortcut(QKeySequence(Qt::Key_Up), efNbDVD_, this, &WEdition::UpDownArrows1_Up, Qt::WidgetShortcut);
    // `WidgetShortcut` limits the key to the moments when the count field itself has the focus. A
    // wider context would take Up and Down from the lists and text areas, which need them.
    new QShortcut(QKeySequence(Qt::Key_Down), efNbDVD_, this, &WEdition::UpDownArrows1_Down,
                  Qt::WidgetShortcut);
    // `textChanged` also fires when code sets the text. `textEdited` would not do here, since it
    // reports typing alone and these fields are read-only.
    connect(efMediaChemin_, &QLineEdit::textChanged, this, &WEdition::EFMediaChemin_TextChange);
    connect(efBAChemin_, &QLineEdit::textChanged, this, &WEdition::EFBAChemin_TextChange);
    connect(bbLireBA_, &QToolButton::clicked, this, &WEdition::BBLireBA_Action);
    connect(bbEditerBA_, &QToolButton::clicked, this, &WEdition::BBEditerBA_Action);
    connect(bbEffacerBA_, &QToolButton::clicked, this, &WEdition::BBEffacerBA_Action);
    connect(bbLireLienFilm_, &QToolButton::clicked, this, &WEdition::BBLireLienFilm_Action);
    connect(bbEditerLienFilm_, &QToolButton::clicked, this, &WEdition::BBEditerLienFilm_Action);
    connect(bbEffacerLienFilm_, &QToolButton::clicked, this, &WEdition::BBEffacerLienFilm_Action);
}

// Builds two groups of the same shape, entry and exit, with the check box that governs the exit
// between them. The controls are children of their group, so disabling a group disables all its
// fields at once.
void WEdition::creerOngletEntreeSortie(QWidget* p) {
    gbEntree_ = creer<QGroupBox>(p, "GBEntree");
    gbEntree_->setTitle(lsPrincipal::kEntree());
    // Places inside the group still count from the window, not from the group: the type caption at
    // (88, 251) falls 22 to the right and 35 below the group's corner at (66, 216).
    formulaire_.Ajouter(gbEntree_, {66, 216, 722, 130});
    QLabel* typeEntree = etiquette(gbEntree_, lsCommuns::kType(), {88, 251, 100, 20});
    cbEntreeType_ = combo(gbEntree_, "CBEntreeType");
    formulaire_.Ajouter(cbEntreeType_, {200, 251, 200, 22});
    QLabel* dateEntree = etiquette(gbEntree_, lsCommuns::kDate(), {460, 251, 60, 20});
    efDateAchat_ = creer<mrtTextField>(gbEntree_, "EFDateAchat");
    formulaire_.Ajouter(efDateAchat_, {535, 251, 155, 22});
    QLabel* source = etiquette(gbEntree_, lsPrincipal::kSource(), {88, 296, 100, 20});
    cbLieuAchat_ = combo(gbEntree_, "CBLieuAchat");
    formulaire_.Ajouter(cbLieuAchat_, {200, 296, 200, 22});
    QLabel* prixEntree = etiquette(gbEntree_, lsCommuns::kPrix(), {460, 296, 60, 20});
    efPrixAchat_ = creer<mrtTextField>(gbEntree_, "EFPrixAchat");
    formulaire_.Ajouter(efPrixAchat_, {535, 296, 120, 22});
    stEntreeEuro_ = etiquette(gbEntree_, QStringLiteral("€"), {670, 296, 30, 20}, false);

    cbVendu_ = creer<QCheckBox>(p, "CBVendu");
    cbVendu_->setText(lsDB::kDBSorti());
    formulaire_.Ajouter(cbVendu_, {40, 372, 267, 20});

    gbVente_ = creer<QGroupBox>(p, "GBVente");
    gbVente_->setTitle(lsPrincipal::kSortie());
    // Matches the check box, which starts unchecked. Setting an unchecked box to false emits no
    // signal, so the handler would not run to disable the group for a film that has not gone out.
    gbVente_->setEnabled(false);
    formulaire_.Ajouter(gbVente_, {66, 404, 722, 130});
    QLabel* typeSortie = etiquette(gbVente_, lsCommuns::kType(), {88, 440, 100, 20});
    cbSortieType_ = combo(gbVente_, "CBSortieType");
    formulaire_.Ajouter(cbSortieType_, {200, 439, 200, 22});
    QLabel* dateSortie = etiquette(gbVente_, lsCommuns::kDate(), {460, 439, 60, 20});
    efDateVente_ = creer<mrtTextField>(gbVente_, "EFDateVente");
    formulaire_.Ajouter(efDateVente_, {535, 439, 155, 22});
    QLabel* destinataire = etiquette(gbVente_, lsCommuns::kDestinataire(), {86, 484, 100, 20});
    cbLieuVente_ = combo(gbVente_, "CBLieuVente");
    formulaire_.Ajouter(cbLieuVente_, {198, 484, 200, 22});
    QLabel* prixSortie = etiquette(gbVente_, lsCommuns::kPrix(), {460, 484, 60, 20});
    efPrixVente_ = creer<mrtTextField>(gbVente_, "EFPrixVente");
    formulaire_.Ajouter(efPrixVente_, {535, 484, 120, 22});
    stSortieEuro_ = etiquette(gbVente_, QStringLiteral("€"), {670, 484, 30, 20}, false);

    NommerChamp(typeEntree, cbEntreeType_);
    NommerChamp(dateEntree, efDateAchat_);
    NommerChamp(source, cbLieuAchat_);
    NommerChamp(prixEntree, efPrixAchat_);
    NommerChamp(typeSortie, cbSortieType_);
    NommerChamp(dateSortie, efDateVente_);
    NommerChamp(destinataire, cbLieuVente_);
    NommerChamp(prixSortie, efPrixVente_);

    // `toggled` fires for a change made by code as well as for a click, so checking the box while
    // a film is being filled in runs the handler too. `clicked` would miss that case.
    connect(cbVendu_, &QCheckBox::toggled, this, &WEdition::CBVendu_Action);
}

// Ties five commands to the editor, either by taking the main window's shared actions or by
// creating its own.
void WEdition::AddMenuHandlers() {
    // The main window's shared commands answer the editor while it is open: it takes them, and they
    // reach it by their shortcuts in its own window too. Without a main window, the editor has its own.
    TableCommandes* table = services_.commandes;
    // Without an internet search window its button is disabled, not silently inert.
    mrtButton1_->setEnabled(static_cast<bool>(services_.rechercheInternet));
    const auto commande = [this, table](const char* nom, const QString& texte, const QKeySequence& raccourci,
                                        bool (WEdition::*action)()) {
        // A null action means there is no table or that the table gave none for this name. Both
        // lead to an action owned by the editor, so a name that does not match the table's shows
        // up as a separate command, not as an error.
        QAction* a = table ? table->Action(QString::fromLatin1(nom)) : nullptr;
        // Without an internet search window the shared command stays disabled.
        if (a && action == &WEdition::_FilmsInternet_Action && !services_.rechercheInternet)
            return;
        if (a) {
            // The shared action keeps its own text and shortcut: `texte` and `raccourci` serve
            // only the editor's own actions. The lambda drops the bool that the command returns.
            table->Prendre(QString::fromLatin1(nom), this, [this, action] { (this->*action)(); });
        } else {
            a = new QAction(texte, this);
            a->setShortcut(raccourci);
            connect(a, &QAction::triggered, this, [this, action] { (this->*action)(); });
        }
        // The context and `addAction` work together: the shortcut answers while a window holding
        // the action is active, and adding it to the dialog makes the dialog such a window.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        // The list mixes the editor's own actions with shared ones it did not create, so its
        // contents must not be deleted as if the editor owned them all.
        actionsMenu_ << a;
    };
    commande("FilmsInternet", lsMenus::kMenuInternet(), QKeySequence(Qt::CTRL | Qt::Key_I),
             &WEdition::_FilmsInternet_Action);
    // The shortcuts from here on run from A to D in the order of the tabs. Qt maps `CTRL` to the
    // Command key on macOS.
    commande("ModeEditionFilm", lsCommuns::kFilm(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A),
             &WEdition::_ModeEditionFilm_Action);
    commande("ModeEditionAffiche", lsCommuns::kAffiche(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B),
             &WEdition::_ModeEditionAffiche_Action);
    commande("ModeEditionInformationSupport", lsPrincipal::kInformationsSupport(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
             &WEdition::_ModeEditionInformationSupport_Action);
    commande("ModeEditionEntreeSortie", lsImportExport::kEntreeSortie(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), &WEdition::_ModeEditionEntreeSortie_Action);
}

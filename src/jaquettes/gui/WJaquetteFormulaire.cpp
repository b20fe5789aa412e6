// The cover window's form: every control at the place of its design, in window coordinates.
#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementEcran.h"
#include "controls/gui/AjustementTexte.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtSelectPict.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/NomsControles.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "db/lsDB.h"
#include "detailview/lsImpression.h"
#include "jaquettes/ImagesFormats.h"
#include "jaquettes/gui/ControlesJaquette.h"
#include "jaquettes/gui/WJaquette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>

namespace {

// Turns a control's literal name into the QString that the form takes with each control, reading
// it as Latin-1. The names are a contract beyond this class: WJaquettePerso asks the window for
// "PTranche" or "CBTrancheAfficherLogo" by the same text, so a control renamed here has to be
// renamed there too.
QString n(const char* nom) {
    return QString::fromLatin1(nom);
}

// A line-count field: read-only, two characters typed at most, white with black text.
QLineEdit* champLignes(QWidget* parent) {
    // The parent given here owns the field, and the caller places and names it through Ajouter();
    // creerVerso() makes its three line counts this way.
    auto* e = new ChampLignes(parent);
    e->setText(QStringLiteral("99"));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

} // namespace

// Sets up the window itself, then gives the form its design size before creerCadre() adds the
// first control. Every rectangle below is meant within that 1010 by 713 area: the bottom row, at
// 673 and 20 high, ends at 693 and leaves 20 below it.
void WJaquette::CreateControls() {
    setWindowTitle(lsImpression::kImpressionDUneJaquette());
    // CustomizeWindowHint drops the default title bar buttons and WindowTitleHint asks for the
    // title alone, so no close button is requested. Qt hides a visible window when its flags
    // change, so this belongs before the window is shown.
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    formulaire_.Dimensionner({1010, 713});
    creerCadre();
}

// Builds the preview group, the bottom buttons, the two tabs filled by the other creer methods,
// then the title and the navigation controls. A parent has to exist before its children, which
// take it in their constructors. Qt also stacks later siblings above earlier ones and, by default,
// gives them a later turn in the tab order, so moving a block can change both.
void WJaquette::creerCadre() {
    FormulaireFixe& f = formulaire_;
    auto* gb = f.Ajouter(new QGroupBox(lsImpression::kApercu(), this), n("GBApercu"), {410, 65, 580, 600});
    // A child's rectangle is still given in window coordinates: the wheel at 760, 305 belongs to a
    // group at 410, 65, so it stands 350 across and 240 down inside that group.
    auto* roue = f.Ajouter(new QProgressBar(gb), n("ProgressWheel1"), {760, 305, 16, 16});
    // A range of 0 to 0 turns QProgressBar into a busy indicator, which has no percentage to show.
    roue->setRange(0, 0);
    roue->setTextVisible(false);
    roue->hide();
    // Placed by the window within the group, at the cover's size.
    auto* canvas = f.Ajouter(
        new CanvasApercu(gb, [this](QPainter& p, const QSize& taille) { peindreApercu(p, taille); }),
        n("Canvas1"), QRect());
    canvas->setAccessibleName(lsImpression::kApercu());
    // The canvas was added with an empty rectangle, so its place has to come from placerApercu(),
    // handed over here as a callback. Both of the canvas's callbacks capture the window, which is
    // an ancestor of the canvas and deletes it.
    canvas->SuivreParent([this] { placerApercu(); });
    QLabel* aide = f.Etiquette(gb, n("STAideApercu"), lsImpression::kCommentaireApercu(), {415, 623, 570, 38},
                               Qt::AlignHCenter);
    aide->setWordWrap(true);
    CouleursLisibles::Texte(aide, QColor(139, 139, 139));
    // 12 of the design's pixels: its two lines in the 38 of its place.
    DonnerPoliceAEchelle(aide, EchelleFormulaires::PointsDesPixels(12));

    QPushButton* imprimer = f.Bouton(this, n("PBImprimer"), lsCommuns::kImprimer(), {910, 673, 80, 20});
    imprimer->setDefault(true);
    QPushButton* fermer = f.Bouton(this, n("PBFermer"), lsCommuns::kFermer(), {814, 673, 80, 20});
    // The pointer is kept because this caption names the theme button, which is created near the
    // end of the method.
    QLabel* modele =
        f.Etiquette(this, n("StaticText1"), lsImpression::kModele(), {706, 50, 70, 20}, Qt::AlignRight);

    // The tabs end at 60 + 605 = 665, level with the preview group at 65 + 600, which keeps the
    // bottom row at 673 clear of both.
    auto* onglets = f.Ajouter(new QTabWidget(this), n("TabPanel1"), {21, 60, 378, 605});
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    // The pages are created without a parent because addTab() gives them to the tab widget, which
    // then owns them. Doing this before the creer methods run means that the controls they add
    // already have the window among their ancestors.
    onglets->addTab(page1, lsImpression::kFormats());
    onglets->addTab(page2, lsImpression::kReglages());
    creerFormats(page1);
    creerGeneral(page2);
    creerCouleurs(page2);
    creerVerso(page2);
    creerTranche(page2);
    creerRecto(page2);
    creerBandes(page2);
    onglets->setCurrentIndex(0);

    auto* titre = f.Ajouter(new mrtTopTitle(this), n("mrtTopTitle1"), {0, 0, 1010, 45});
    titre->setCaption(lsImpression::kImpressionDUneJaquette());
    titre->setTextColor(Qt::white);
    titre->setFocusPolicy(Qt::NoFocus);
    // The two navigation buttons and the counter between them start hidden. Previous is disabled
    // as well, so showing it is not enough to make it usable.
    QPushButton* suivante =
        f.Bouton(this, n("PBJaquetteSuivante"), lsImpression::kJaquetteSuivante(), {586, 673, 180, 20});
    suivante->hide();
    QPushButton* precedente =
        f.Bouton(this, n("PBJaquettePrecedente"), lsImpression::kJaquettePrecedente(), {317, 673, 180, 20});
    precedente->hide();
    precedente->setEnabled(false);
    QLabel* compteur =
        f.Etiquette(this, n("STCompteur"), QStringLiteral("9999/9999"), {502, 673, 79, 20}, Qt::AlignHCenter);
    // Bold is set on a copy of the label's current font, so the family and size it already has are
    // kept.
    QFont gras = compteur->font();
    gras.setBold(true);
    compteur->setFont(gras);
    compteur->hide();
    QPushButton* themes = f.Bouton(this, n("PMThemes"), QStringLiteral("Untitled"), {790, 47, 200, 22});
    Accessibilite::BoutonDeChoix(themes);
    NommerChamp(modele, themes);
    // The five controls of the bottom row are declared together, including the three that start
    // hidden, so that these belong to the footer if they are shown later. A control added to that
    // row has to join this list.
    formulaire_.DeclarerPied({imprimer, fermer, suivante, precedente, compteur});
}

namespace {
// `w` groups controls that read the same elsewhere in the window (a face's "Top", "Font"): a screen reader
// hears them within it.
void nommerGroupe(QWidget* w, const QString& nom) {
    // creerTranche() uses this for four pairs whose radio buttons have the same two captions, and
    // the group's name is what tells them apart. The name goes through NomDEtiquette(), so callers
    // pass a caption's text as it is.
    Accessibilite::DonnerRole(w, QAccessible::Grouping);
    w->setAccessibleName(NomDEtiquette(nom));
}
} // namespace

// Fills the Formats tab with radio buttons, picture tiles and title bands. The eight radio buttons
// share one parent, so Qt keeps a single one checked across all the sections; giving a section its
// own container would split that group. The custom format has a button but no tile, hence seven
// tiles.
void WJaquette::creerFormats(QWidget* page) {
    FormulaireFixe& f = formulaire_;
    auto* p = f.Ajouter(new PanneauCadre(page), n("PGeneral1"), {28, 95, 364, 558});
    f.BoutonRadio(p, n("RBFormatDVDSlim"), lsImpression::kSlim(), {222, 116, 78, 20});
    // The three "Standard" formats read with their section.
    f.BoutonRadio(p, n("RBFormatCDEntier"), lsImpression::kStandard(), {37, 260, 78, 20})
        ->setAccessibleName(lsImpression::kCD() + u' ' + lsImpression::kStandard());
    f.BoutonRadio(p, n("RBFormatCD"), lsImpression::kRecto2Faces(), {222, 260, 107, 20});
    f.BoutonRadio(p, n("RBFormatCD1FaceBoitier"), lsImpression::kUneFaceBoitier(), {37, 350, 116, 20});
    f.BoutonRadio(p, n("RBFormatCD1Face"), lsImpression::kUneFaceClasseur(), {222, 350, 127, 20});
    f.BoutonRadio(p, n("RBFormatVHS"), lsImpression::kStandard(), {37, 469, 78, 20})
        ->setAccessibleName(lsImpression::kVHS() + u' ' + lsImpression::kStandard());
    QRadioButton* dvd = f.BoutonRadio(p, n("RBFormatDVD"), lsImpression::kStandard(), {37, 116, 107, 20});
    // The exclusive group needs a starting choice, and this is it. The custom format's edit button
    // and its summary start disabled to agree with it.
    dvd->setChecked(true);
    dvd->setAccessibleName(lsImpression::kDVD() + u' ' + lsImpression::kStandard());
    f.BoutonRadio(p, n("RBFormatPerso"), lsCommuns::kPersonnalise(), {37, 603, 95, 20});
    f.Bouton(p, n("PBModifierPerso"), lsMenus::kMenuEdition(), {313, 621, 68, 22})->setEnabled(false);
    // Each tile is named after its format: the section's caption and its radio button's.
    struct Tuile {
        // The control name given to the tile, while the format selects its picture and is also
        // stored on it as a property.
        const char* nom;
        FormatJaquette format;
        QRect place;
        QString section;
        QString libelle;
    };
    const Tuile tuiles[] = {{"Canvas15",
                             FormatJaquette::DVDSlim,
                             {245, 138, 136, 94},
                             lsImpression::kDVD(),
                             lsImpression::kSlim()},
                            {"Canvas16",
                             FormatJaquette::CDStandard,
                             {63, 285, 138, 61},
                             lsImpression::kCD(),
                             lsImpression::kStandard()},
                            {"Canvas17",
                             FormatJaquette::CD,
                             {245, 285, 125, 62},
                             lsImpression::kCD(),
                             lsImpression::kRecto2Faces()},
                            {"Canvas18",
                             FormatJaquette::CD1FaceBoitier,
                             {63, 375, 63, 62},
                             lsImpression::kCD(),
                             lsImpression::kUneFaceBoitier()},
                            {"Canvas19",
                             FormatJaquette::CD1Face,
                             {245, 375, 65, 65},
                             lsImpression::kCD(),
                             lsImpression::kUneFaceClasseur()},
                            {"Canvas20",
                             FormatJaquette::VHS,
                             {141, 472, 139, 100},
                             lsImpression::kVHS(),
                             lsImpression::kStandard()},
                            {"mrtSelectPict1",
                             FormatJaquette::DVD,
                             {63, 138, 139, 94},
                             lsImpression::kDVD(),
                             lsImpression::kStandard()}};
    for (const Tuile& t : tuiles) {
        // The custom format's summary is created inside the loop, just before the tile with this
        // name, which fixes its rank among the panel's children. The test is on the name, so
        // renaming this tile or removing its row would also remove the label.
        if (QLatin1String(t.nom) == QLatin1String("mrtSelectPict1")) {
            QLabel* resume = f.Etiquette(p, n("STValeursPerso"),
                                         QStringLiteral("Recto :\nTranche :\nVerso :"), {138, 606, 172, 37});
            resume->setEnabled(false);
            // The summary has three lines in a place 37 high, about 12 for each, hence the small
            // font.
            DonnerPoliceAEchelle(resume, 7);
            resume->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        auto* tuile = f.Ajouter(new mrtSelectPict(p), n(t.nom), t.place);
        // The picture is requested for the tile's own pixel ratio, so the tile has to exist first;
        // the ratio is read here once, at creation.
        tuile->setBackdrop(QPixmap::fromImage(ImageFormat(t.format, tuile->devicePixelRatioF())));
        tuile->setFocusPolicy(Qt::NoFocus);
        // The format travels with the tile as an int, so code that reads this property has to cast
        // it back to FormatJaquette.
        tuile->setProperty("format", static_cast<int>(t.format));
        // Three tiles share the label "Standard", so the section's caption goes in front to keep
        // their spoken names distinct.
        tuile->setAccessibleName(NomsControles::kImageFormat().arg(t.section + u' ' + t.libelle));
    }
    struct Bande {
        const char* rectangle;
        const char* legende;
        QString texte;
        int haut;
        int largeurLegende;
    };
    // Each band is 20 high and heads its section: the DVD band runs from 96 to 116, where that
    // section's radio buttons begin. The last number is the caption's width, 87 for the custom
    // format and 59 for the other three.
    const Bande bandes[] = {
        {"RFormatDVD", "STFormatDVD", lsImpression::kDVD(), 96, 59},
        {"RFormatPersonnalise", "STFormatPerssonalise", lsCommuns::kPersonnalise(), 578, 87},
        {"RFormatCD", "STFormatCD", lsImpression::kCD(), 237, 59},
        {"RFormatVHS", "STFormatVHS", lsImpression::kVHS(), 445, 59}};
    for (const Bande& b : bandes) {
        auto* bande =
            f.Ajouter(new BandeTitre(p, n(b.legende), b.texte), n(b.rectangle), {28, b.haut, 364, 20});
        // The band supplies its own caption label. It is added to the form as a second control,
        // with its own name and place, so that it can be addressed and laid out like the others.
        f.Ajouter(bande->Legende(), n(b.legende), {37, b.haut, b.largeurLegende, 20});
    }
}

// Builds the panel for the font, the two titles and the logo. The four logo buttons are the
// panel's only radio buttons, so they exclude one another without a container; a second radio
// choice added here would need one. This method puts no entries in the two combo boxes.
void WJaquette::creerGeneral(QWidget* page) {
    FormulaireFixe& f = formulaire_;
    auto* p = f.Ajouter(new PanneauCadre(page), n("PGeneral"), {28, 115, 364, 99});
    nommerGroupe(p, lsCommuns::kGeneral());
    auto* police = f.Ajouter(new QComboBox(p), n("PMGeneralFonte"), {89, 168, 135, 20});
    QLabel* legendePolice =
        f.Etiquette(p, n("StaticText2"), lsCommuns::kPolice(), {33, 168, 52, 20}, Qt::AlignRight);
    QLabel* legendeTaille =
        f.Etiquette(p, n("StaticText3"), lsCommuns::kTaille(), {236, 168, 33, 20}, Qt::AlignRight);
    auto* taille = f.Ajouter(new QComboBox(p), n("PMGeneralTaillePolice"), {271, 168, 112, 20});
    auto* titre = f.Ajouter(new mrtTextField(p), n("EFTitre"), {90, 121, 295, 20});
    auto* titreVO = f.Ajouter(new mrtTextField(p), n("EFTitreVO"), {90, 144, 295, 20});
    QLabel* legendeTitre =
        f.Etiquette(p, n("StaticText13"), lsDB::kDBTitreVF(), {33, 122, 52, 20}, Qt::AlignRight);
    QLabel* legendeTitreVO =
        f.Etiquette(p, n("StaticText14"), lsPrincipal::kTitreOriginal(), {33, 146, 52, 20}, Qt::AlignRight);
    f.BoutonRadio(p, n("RBGeneralLogoDVD"), lsImpression::kDVD(), {89, 192, 49, 20})->setChecked(true);
    f.BoutonRadio(p, n("RBGeneralLogoDivx"), lsImpression::kDIVX(), {142, 192, 60, 20});
    f.Etiquette(p, n("STGeneralLogo"), lsImpression::kLogo(), {33, 192, 52, 20}, Qt::AlignRight);
    f.BoutonRadio(p, n("RBGeneralLogoNero"), lsImpression::kNero(), {202, 192, 60, 20});
    f.BoutonRadio(p, n("RBGeneralLogoBR"), lsImpression::kBluRay(), {262, 192, 64, 20});
    // Both the caption and its field must exist before they can be tied, so the naming waits until
    // here. The logo buttons carry their own text and are not tied to the Logo caption.
    NommerChamp(legendeTitre, titre);
    NommerChamp(legendeTitreVO, titreVO);
    NommerChamp(legendePolice, police);
    NommerChamp(legendeTaille, taille);
}

// Lays out three pairs of swatches, for the back, the spine and the front, with the text colour on
// the left and the background on the right. For the back, the text swatch runs from 71 to 96 and
// the background one starts at 99.
void WJaquette::creerCouleurs(QWidget* page) {
    FormulaireFixe& f = formulaire_;
    auto* p = f.Ajouter(new PanneauCadre(page), n("PCouleurs"), {28, 234, 364, 51});
    nommerGroupe(p, lsCommuns::kCouleurs());
    // Each swatch is named after its row (the cover's part) and the colour it holds (text or background).
    struct Nuance {
        const char* nom;
        int gauche;
        QString partie;
        QString couleur;
    };
    for (const Nuance& s :
         {Nuance{"CCouleurFondVerso", 99, lsCommuns::kVerso(), NomsControles::kCouleurFond()},
          Nuance{"CCouleurTexteVerso", 71, lsCommuns::kVerso(), NomsControles::kCouleurTexte()},
          Nuance{"CCouleurFondTranche", 203, lsCommuns::kTranche(), NomsControles::kCouleurFond()},
          Nuance{"CCouleurTexteTranche", 175, lsCommuns::kTranche(), NomsControles::kCouleurTexte()},
          Nuance{"CCouleurFondRecto", 298, lsCommuns::kRecto(), NomsControles::kCouleurFond()},
          Nuance{"CCouleurTexteRecto", 267, lsCommuns::kRecto(), NomsControles::kCouleurTexte()}}) {
        // The name serves twice: it identifies the control, and it is the key the swatch passes to
        // couleur(). The lambda keeps its own copy of the string, since it can run long after this
        // pass of the loop has ended.
        const QString nom = n(s.nom);
        f.Ajouter(new Nuancier(p, [this, nom] { return couleur(nom); }), nom, {s.gauche, 255, 25, 25})
            ->setAccessibleName(s.partie + QStringLiteral(", ") + s.couleur);
    }
    f.Etiquette(p, n("StaticText4"), lsCommuns::kTexte(), {67, 236, 33, 18});
    f.Etiquette(p, n("StaticText5"), lsCommuns::kFond(), {98, 236, 30, 18});
    f.Etiquette(p, n("StaticText20"), lsCommuns::kTexte(), {170, 236, 33, 18});
    f.Etiquette(p, n("StaticText6"), lsCommuns::kFond(), {203, 236, 30, 18});
    f.Etiquette(p, n("StaticText21"), lsCommuns::kTexte(), {265, 236, 33, 18});
    f.Etiquette(p, n("StaticText22"), lsCommuns::kFond(), {297, 236, 30, 18});
    // The face captions are right-aligned so that they end just before their pair: the back's
    // stops at 36 + 33 = 69 and its first swatch begins at 71. A longer word therefore grows away
    // from the swatches.
    f.Etiquette(p, n("StaticText23"), lsCommuns::kRecto(), {229, 255, 35, 20}, Qt::AlignRight);
    f.Etiquette(p, n("StaticText24"), lsCommuns::kVerso(), {36, 255, 33, 20}, Qt::AlignRight);
    f.Etiquette(p, n("StaticText25"), lsCommuns::kTranche(), {126, 255, 47, 20}, Qt::AlignRight);
    f.CaseACocher(p, n("CBCopieCouleurs"), lsImpression::kCopie(), true, {332, 255, 54, 20});
}

// Three texts each have a row with a line count, its arrows and a unit label. The synopsis has a
// plain caption, so its row starts enabled. Features and comments have a box that starts unticked,
// so their count, arrows and unit label start disabled; changing a box's starting value means
// changing those three controls with it.
void WJaquette::creerVerso(QWidget* page) {
    FormulaireFixe& f = formulaire_;
    auto* p = f.Ajouter(new PanneauCadre(page), n("PVerso"), {28, 304, 364, 108});
    nommerGroupe(p, lsCommuns::kVerso());
    f.CaseACocher(p, n("CBVersoLogo"), lsImpression::kAfficherLeLogo(), true, {37, 308, 168, 20});
    QLineEdit* lignesSynopsis = f.Ajouter(champLignes(p), n("EFLongueurSynopsis"), {277, 308, 40, 22});
    QLineEdit* lignesBonus = f.Ajouter(champLignes(p), n("EFLongueurBonus"), {277, 334, 40, 22});
    lignesBonus->setEnabled(false);
    QLineEdit* lignesCommentaires =
        f.Ajouter(champLignes(p), n("EFLongueurCommentaires"), {277, 360, 40, 22});
    lignesCommentaires->setEnabled(false);
    f.Ajouter(new mrtTextField(p), n("EFSaisieLibre"), {35, 387, 348, 20})
        ->setAccessibleName(NomsControles::kTexteLibre());
    f.CaseACocher(p, n("CBVersoTitreOriginal"), lsImpression::kAfficherLeTitreOriginal(), true,
                  {37, 334, 151, 20});
    // The arrows have no caption and this panel holds three sets of them, so each set gets a
    // spoken name built from the text whose lines it counts.
    f.Ajouter(new FlechesHautBas(p), n("UpDownArrows2"), {318, 308, 13, 23})
        ->setAccessibleName(NomsControles::kLignesDe().arg(lsDB::kDBSynopsis()));
    QLabel* synopsis =
        f.Etiquette(p, n("StaticText17"), lsDB::kDBSynopsis(), {208, 308, 64, 20}, Qt::AlignRight);
    f.Etiquette(p, n("StaticText18"), lsImpression::kLignesAffichees(), {336, 308, 33, 20});
    // "Features" ends where its place ends and grows to the left to its caption: at the form's font it needs
    // more than its 60 points, and the original title's caption beside it keeps the rest of the row.
    // Measured at the design's font, whatever the font of the moment, as every place of the design is.
    auto* bonus = new QCheckBox(lsDB::kDBBonus(), p);
    // A temporary box with no parent, used for its size hint and gone when the method returns. It
    // takes the real box's font with the size replaced, so the measure does not disturb the real
    // box.
    QCheckBox mesure(bonus->text());
    QFont dessin = bonus->font();
    dessin.setPointSizeF(EchelleFormulaires::kPointsConception);
    mesure.setFont(dessin);
    // The right edge stays at 270, seven before the count at 277, and the left edge moves. A hint
    // of 75 gives a box from 195 to 270; a hint of 50 is raised to 60 and gives 210 to 270. The
    // original title's box ends at 37 + 151 = 188, which leaves room for a width of 82.
    const int largeurBonus = std::max(60, mesure.sizeHint().width());
    f.Ajouter(bonus, n("CBVersoBonus"), {270 - largeurBonus, 334, largeurBonus, 20});
    auto* flechesBonus = f.Ajouter(new FlechesHautBas(p), n("UDBonus"), {318, 334, 13, 23});
    flechesBonus->setEnabled(false);
    flechesBonus->setAccessibleName(NomsControles::kLignesDe().arg(lsDB::kDBBonus()));
    f.Etiquette(p, n("STLignesBonus"), lsImpression::kLignesAffichees(), {336, 334, 34, 20})
        ->setEnabled(false);
    QCheckBox* commentaires =
        f.CaseACocher(p, n("CBVersoCommentaires"), lsDB::kDBCommentaires(), false, {172, 360, 100, 20});
    auto* flechesCommentaires = f.Ajouter(new FlechesHautBas(p), n("UDCommentaires"), {318, 360, 13, 23});
    flechesCommentaires->setEnabled(false);
    flechesCommentaires->setAccessibleName(NomsControles::kLignesDe().arg(lsDB::kDBCommentaires()));
    f.Etiquette(p, n("STLignesCommentaires"), lsImpression::kLignesAffichees(), {336, 360, 34, 20})
        ->setEnabled(false);
    f.CaseACocher(p, n("CBVersoReferenceCD"), lsCommuns::kAfficherLaReference(), false, {37, 360, 131, 20});
    // Each line count is named by what it counts; a box turns its count on.
    NommerChamp(synopsis, lignesSynopsis);
    NommerChamp(bonus, lignesBonus);
    NommerChamp(commentaires, lignesCommentaires);
}

// Builds the spine's panel. Four of its lines join a box that shows an item with a Top or Bottom
// choice for that item, made by the local paire. The box and the choice are separate controls,
// related here by their row and by the name given to the pair.
void WJaquette::creerTranche(QWidget* page) {
    FormulaireFixe& f = formulaire_;
    auto* p = f.Ajouter(new PanneauCadre(page), n("PTranche"), {28, 431, 364, 134});
    nommerGroupe(p, lsCommuns::kTranche());
    struct Paire {
        const char* canvas;
        const char* haut;
        const char* bas;
        int top;
        // True when Top starts checked; Bottom receives the opposite value.
        bool enHaut;
        QString quoi; // the box of its line, which names the pair
    };
    auto paire = [&](const Paire& x) {
        // Each pair gets its own container because Qt makes radio buttons exclusive among those
        // with the same parent. Placed directly in the panel, the eight buttons would form one
        // group and a single one could stay checked.
        auto* c = f.Ajouter(new QWidget(p), n(x.canvas), {164, x.top, 107, 22});
        c->setFocusPolicy(Qt::NoFocus);
        nommerGroupe(c, x.quoi);
        // One flag sets both buttons, so exactly one of them starts checked. They sit one below
        // the container's top: the genre pair at 477 has its buttons at 478, level with its box.
        f.BoutonRadio(c, n(x.haut), lsCommuns::kHaut(), {164, x.top + 1, 45, 20})->setChecked(x.enHaut);
        f.BoutonRadio(c, n(x.bas), lsCommuns::kBas(), {212, x.top + 1, 60, 20})->setChecked(!x.enHaut);
    };
    paire({"CanvasAfficherGenre", "RBTrancheGenreHaut", "RBTrancheGenreBas", 477, false,
           lsImpression::kAfficherLeGenre()});
    paire({"CanvasAfficherVignette", "RBTrancheVignetteHaut", "RBTrancheVignetteBas", 519, true,
           lsImpression::kAfficherLaVignette()});
    paire({"CanvasAfficherLogo", "RBTrancheLogoHaut", "RBTrancheLogoBas", 541, false,
           lsImpression::kAfficherLeLogo()});
    f.CaseACocher(p, n("CBTrancheInverserTitre"), lsImpression::kInverserLeSensDuTitre(), false,
                  {37, 457, 155, 20});
    auto* police = f.Ajouter(new QComboBox(p), n("PMTranchePolice"), {76, 433, 135, 20});
    QLabel* legendePolice = f.Etiquette(p, n("StaticText9"), lsCommuns::kPolice(), {37, 433, 33, 20});
    QLabel* legendeTaille = f.Etiquette(p, n("StaticText10"), lsCommuns::kTaille(), {227, 433, 33, 20});
    auto* taille = f.Ajouter(new QComboBox(p), n("PMTrancheTaillePolice"), {266, 433, 112, 20});
    NommerChamp(legendePolice, police);
    NommerChamp(legendeTaille, taille);
    f.CaseACocher(p, n("CBTrancheAfficherGenre"), lsImpression::kAfficherLeGenre(), true, {37, 478, 110, 20});
    f.CaseACocher(p, n("CBTrancheAfficherReference"), lsCommuns::kAfficherLaReference(), false,
                  {37, 499, 131, 20});
    f.CaseACocher(p, n("CBTrancheAfficherVignette"), lsImpression::kAfficherLaVignette(), true,
                  {37, 520, 120, 20});
    f.CaseACocher(p, n("CBTrancheAfficherLogo"), lsImpression::kAfficherLeLogo(), true, {37, 542, 107, 20});
    f.CaseACocher(p, n("CBTrancheLogoInverser"), lsImpression::kInverserLaCouleur(), false,
                  {273, 542, 118, 20});
    f.CaseACocher(p, n("CBTrancheTitreGras"), lsImpression::kGras(), false, {210, 457, 48, 20});
    f.CaseACocher(p, n("CBTrancheTitreItalique"), lsImpression::kItalique(), false, {262, 456, 68, 20});
    // Enabled although "Show reference" starts unticked: only that box's handler changes the pair.
    paire({"CanvasAfficherReference", "RBTrancheReferenceHaut", "RBTrancheReferenceBas", 497, false,
           lsCommuns::kAfficherLaReference()});
}

// Builds the front's panel: three boxes, then the poster's scale with its slider, its readout and
// two preset buttons. Nothing is connected here; the method sets starting states.
void WJaquette::creerRecto(QWidget* page) {
    FormulaireFixe& f = formulaire_;
    auto* p = f.Ajouter(new PanneauCadre(page), n("PRecto"), {28, 583, 364, 78});
    nommerGroupe(p, lsCommuns::kRecto());
    f.CaseACocher(p, n("CBRectoTitreVF"), lsCommuns::kAfficherLeTitre(), true, {37, 587, 149, 20});
    f.CaseACocher(p, n("CBRectoTitreVO"), lsImpression::kAfficherLeTitreOriginal(), true,
                  {227, 587, 149, 20});
    f.CaseACocher(p, n("CBRectoGenre"), lsImpression::kAfficherLeGenre(), true, {37, 609, 218, 20});
    QLabel* legendeEchelle =
        f.Etiquette(p, n("StaticText26"), lsImpression::kTailleDeLAffiche(), {37, 632, 100, 20});
    auto* curseur = f.Ajouter(new QSlider(Qt::Horizontal, p), n("SliderEchelle"), {139, 634, 100, 22});
    NommerChamp(legendeEchelle, curseur);
    // The range is set before the value because QSlider cuts a value to its current range, 0 to 99
    // by default. A starting value above 99 would otherwise be lost.
    curseur->setRange(50, 125);
    curseur->setValue(70);
    curseur->setSingleStep(1);
    curseur->setPageStep(10);
    // With tracking on, valueChanged is emitted during a drag and not just on release, so a slot
    // connected to it runs many times per drag.
    curseur->setTracking(true);
    curseur->setTickPosition(QSlider::TicksAbove);
    // The marks fall at 50, 75, 100 and 125, so the starting value of 70 lies between two of them.
    curseur->setTickInterval(25);
    // This text repeats the slider's starting value by hand, so a new starting value has to be
    // written in both places.
    f.Etiquette(p, n("STSlider"), QStringLiteral("70 %"), {244, 632, 40, 20});
    // Both presets lie within the slider's 50 to 125, so neither value would be cut by the range.
    f.Bouton(p, n("PB70"), QStringLiteral("70 %"), {286, 630, 50, 22});
    f.Bouton(p, n("PB100"), QStringLiteral("100 %"), {338, 630, 50, 22});
}

// Adds the title bands of the Settings tab. They are children of the page, not of the panels they
// head, so disabling a panel leaves its band as it was; WJaquettePerso::PBOK_Action() switches
// "PTranche" and "RReglagesTranche" together for that reason.
void WJaquette::creerBandes(QWidget* page) {
    FormulaireFixe& f = formulaire_;
    struct Bande {
        const char* rectangle;
        const char* legende;
        QString texte;
        int haut;
        int hautLegende;
    };
    // Some bands overlap the panel above them: the colours panel ends at 234 + 51 = 285 while the
    // back's band starts at 284, and the spine's panel ends at 565 while the front's band starts
    // at 563. The bands are created after the panels and so lie on top; creating them earlier
    // would let the panels cover those edges.
    const Bande bandes[] = {
        {"RReglagesGeneral", "STReglageGeneral", lsCommuns::kGeneral(), 95, 96},
        {"RReglagesCouleurs", "STReglagesCouleurs", lsCommuns::kCouleurs(), 214, 214},
        {"RReglagesVerso", "STReglagesVerso", lsCommuns::kVerso(), 284, 284},
        {"RReglagesTranche", "STReglagesTranche", lsCommuns::kTranche(), 411, 411},
        {"RReglagesRecto", "STReglagesRecto", lsCommuns::kRecto(), 563, 563},
    };
    for (const Bande& b : bandes) {
        auto* bande =
            f.Ajouter(new BandeTitre(page, n(b.legende), b.texte), n(b.rectangle), {28, b.haut, 364, 20});
        f.Ajouter(bande->Legende(), n(b.legende), {33, b.hautLegende, 59, 20});
    }
}

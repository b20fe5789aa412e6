/*
 * Lets the user set the sizes of a custom cover, with sliders in millimetres for the back, the
 * spine and the front. The constructor creates the controls, then loads them from the cover
 * window's Perso, which holds pixels, and takes a snapshot of what they show. OK converts the
 * values back into that same structure, compares the controls with the snapshot to decide whether
 * the template has changed, then updates the window's controls and redraws the cover. Cancel goes
 * straight to reject() and writes nothing to Perso. The dialog keeps a reference to the window,
 * which is also its parent, so the window must outlive it.
 */
#include "jaquettes/gui/WJaquettePerso.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/lsCommuns.h"
#include "detailview/lsImpression.h"
#include "jaquettes/GeometrieJaquette.h"
#include "jaquettes/gui/WJaquette.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

// The dialog uses these names both to create controls and to reach them later, so a name has to be
// changed in all its uses at once.
QString n(const char* nom) {
    return QString::fromLatin1(nom);
}

} // namespace

// creerControles() must run before Event_Open(), which reaches the controls by name and relies on
// their connections to enable, hide and label them as the values are loaded.
WJaquettePerso::WJaquettePerso(WJaquette& jaquette) : QDialog(&jaquette), jaquette_(jaquette) {
    setObjectName(QStringLiteral("WJaquettePerso"));
    setWindowTitle(lsImpression::kTitrePersonnalisation());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    formulaire_.Dimensionner({754, 243});
    creerControles();
    Event_Open();
}

// Creates a slider with the label that shows its value, and returns the slider so that the caller
// can adjust it.
QSlider* WJaquettePerso::curseur(QWidget* parent, const char* nom, const char* libelle, int mini, int maxi,
                                 const QRect& place, const QRect& placeLibelle) {
    auto* s = formulaire_.Ajouter(new QSlider(Qt::Horizontal, parent), n(nom), place);
    s->setRange(mini, maxi);
    // 127 millimetres matches the label's "12,7 cm", but setValue() cuts it to maxi where the
    // range ends lower. The connection is made after this, so the label keeps its first text until
    // valueChanged is next emitted.
    s->setValue(127);
    s->setSingleStep(1);
    s->setPageStep(20);
    s->setTracking(true);
    QLabel* valeur = formulaire_.Etiquette(parent, n(libelle), QStringLiteral("12,7 cm"), placeLibelle);
    const QString separateur = jaquette_.services_.separateur;
    connect(s, &QSlider::valueChanged, this,
            [valeur, separateur](int mm) { valeur->setText(LibelleMm(mm, separateur)); });
    return s;
}

void WJaquettePerso::creerControles() {
    FormulaireFixe& f = formulaire_;
    QPushButton* ok = f.Bouton(this, n("PBOK"), lsCommuns::kOK(), {654, 203, 80, 20});
    ok->setDefault(true);
    QPushButton* annuler = f.Bouton(this, n("PBAnnuler"), lsCommuns::kAnnuler(), {562, 203, 80, 20});
    connect(ok, &QPushButton::clicked, this, &WJaquettePerso::PBOK_Action);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);

    // Each value label, up to "20,00 cm", takes from its slider the room its text needs at the form's font.
    auto* g1 = f.Ajouter(new QGroupBox(lsCommuns::kVerso(), this), n("GroupBox1"), {20, 54, 230, 134});
    curseur(g1, "SVersoLargeur", "STVersoLargeur", kBornesLargeurFace.mini, kBornesLargeurFace.maxi,
            {75, 124, 103, 22}, {183, 121, 64, 20});
    curseur(g1, "SVersoHauteur", "STVersoHauteur", kBornesHauteur.mini, kBornesHauteur.maxi,
            {75, 153, 103, 22}, {183, 150, 64, 20});
    f.Etiquette(g1, n("STVersoLibelleLargeur"), lsImpression::kLargeur(), {29, 122, 50, 20});
    f.Etiquette(g1, n("STVersoLibelleHauteur"), lsImpression::kHauteur(), {29, 151, 50, 20});
    // The user cannot change this box: Event_Open() sets it from the stored value and
    // PBOK_Action() writes the same state back.
    f.CaseACocher(g1, n("CBVersoAfficher"), lsCommuns::kAfficher(), true, {29, 85, 100, 20})
        ->setEnabled(false);

    auto* g2 = f.Ajouter(new QGroupBox(lsCommuns::kTranche(), this), n("GroupBox2"), {262, 54, 230, 134});
    f.CaseACocher(g2, n("CBTrancheAfficher"), lsCommuns::kAfficher(), true, {272, 85, 100, 20});
    f.Etiquette(g2, n("STTrancheLibelleLargeur"), lsImpression::kLargeur(), {272, 122, 50, 20});
    curseur(g2, "STrancheLargeur", "STTrancheLargeur", kBornesLargeurTranche.mini, kBornesLargeurTranche.maxi,
            {318, 124, 103, 22}, {426, 121, 64, 20})
        ->setValue(6);
    f.Etiquette(g2, n("STTrancheLibelleHauteur"), lsImpression::kHauteur(), {272, 151, 50, 20});
    curseur(g2, "STrancheHauteur", "STTrancheHauteur", kBornesHauteur.mini, kBornesHauteur.maxi,
            {318, 153, 103, 22}, {426, 150, 64, 20});

    auto* g3 = f.Ajouter(new QGroupBox(lsCommuns::kRecto(), this), n("GroupBox3"), {504, 54, 230, 134});
    f.CaseACocher(g3, n("CBRectoAfficher"), lsCommuns::kAfficher(), true, {512, 85, 100, 20});
    curseur(g3, "SRectoHauteur", "STRectoHauteur", kBornesHauteur.mini, kBornesHauteur.maxi,
            {558, 153, 103, 22}, {666, 150, 64, 20});
    f.Etiquette(g3, n("STRectoLibelleHauteur"), lsImpression::kHauteur(), {512, 151, 50, 20});
    curseur(g3, "SRectoLargeur", "STRectoLargeur", kBornesLargeurFace.mini, kBornesLargeurFace.maxi,
            {558, 124, 103, 22}, {666, 121, 64, 20});
    f.Etiquette(g3, n("STRectoLibelleLargeur"), lsImpression::kLargeur(), {512, 122, 50, 20});
    // The front's height is made before its width; the keyboard goes width first, as on the other faces.
    setTabOrder(C<QSlider>(n("SRectoLargeur")), C<QSlider>(n("SRectoHauteur")));

    f.CaseACocher(this, n("CBHauteurUnique"), lsImpression::kHauteurUnique(), true, {20, 203, 113, 20});
    curseur(this, "SHauteur", "STHauteur", kBornesHauteur.mini, kBornesHauteur.maxi, {132, 205, 120, 22},
            {260, 202, 64, 20});

    // Each face's captions name its sliders; the single height's box, the slider it turns on.
    for (const auto& [legende, nomme] : std::initializer_list<std::pair<const char*, const char*>>{
             {"STVersoLibelleLargeur", "SVersoLargeur"},
             {"STVersoLibelleHauteur", "SVersoHauteur"},
             {"STTrancheLibelleLargeur", "STrancheLargeur"},
             {"STTrancheLibelleHauteur", "STrancheHauteur"},
             {"STRectoLibelleLargeur", "SRectoLargeur"},
             {"STRectoLibelleHauteur", "SRectoHauteur"},
             {"CBHauteurUnique", "SHauteur"}})
        NommerChamp(C<QWidget>(n(legende)), C<QWidget>(n(nomme)));

    auto* titre = f.Ajouter(new mrtTopTitle(this), n("mrtTopTitle1"), {0, 0, 754, 45});
    titre->setCaption(lsImpression::kTitrePersonnalisation());
    titre->setTextColor(Qt::white);
    titre->setFocusPolicy(Qt::NoFocus);

    auto face = [this](const char* boite, std::initializer_list<const char*> noms) {
        QCheckBox* b = C<QCheckBox>(n(boite));
        // The names are copied into a vector because the array behind an initializer_list ends
        // with the call, while the slot runs much later. The pointers themselves stay valid, since
        // they point to string literals.
        std::vector<const char*> liste(noms);
        connect(b, &QCheckBox::toggled, this, [this, liste](bool on) {
            for (const char* nom : liste)
                C<QWidget>(n(nom))->setEnabled(on);
        });
    };
    face("CBTrancheAfficher", {"STTrancheHauteur", "STTrancheLargeur", "STTrancheLibelleHauteur",
                               "STTrancheLibelleLargeur", "STrancheHauteur", "STrancheLargeur"});
    face("CBRectoAfficher", {"STRectoHauteur", "STRectoLargeur", "STRectoLibelleHauteur",
                             "STRectoLibelleLargeur", "SRectoHauteur", "SRectoLargeur"});
    // Swaps the three faces' height controls for the single slider. It changes visibility while
    // face() changes the enabled state, so the two settings do not undo each other.
    auto hauteurUnique = [this](bool unique) {
        for (const char* nom : {"STVersoHauteur", "SVersoHauteur", "STVersoLibelleHauteur",
                                "STTrancheHauteur", "STrancheHauteur", "STTrancheLibelleHauteur",
                                "STRectoHauteur", "SRectoHauteur", "STRectoLibelleHauteur"})
            C<QWidget>(n(nom))->setVisible(!unique);
        for (const char* nom : {"SHauteur", "STHauteur"})
            C<QWidget>(n(nom))->setVisible(unique);
    };
    connect(C<QCheckBox>(n("CBHauteurUnique")), &QCheckBox::toggled, this, hauteurUnique);
    // OK and Cancel stay in view along the bottom edge when the screen cannot hold the dialog.
    f.DeclarerPied({annuler, ok});
    // Every caption takes its room with every control in view; then the single height hides the faces'.
    formulaire_.AjusterLegendes();
    // Called directly because the box was created ticked and has emitted no toggled signal.
    hauteurUnique(true);
}

// Loads the controls from a bounded copy, so opening the dialog leaves Perso itself unchanged.
// setChecked() emits toggled only when the state changes, which suffices here: the boxes were
// created ticked, with their dependent controls already in the matching state.
void WJaquettePerso::Event_Open() {
    // The window's sizes within the sliders' ranges, whatever they came from.
    const TaillesPerso p = BornerTailles(jaquette_.Perso);
    C<QCheckBox>(n("CBHauteurUnique"))->setChecked(p.hauteurUnique);
    C<QSlider>(n("SHauteur"))->setValue(MmDepuisPixels(p.hauteur));
    C<QCheckBox>(n("CBVersoAfficher"))->setChecked(p.versoAfficher);
    C<QSlider>(n("SVersoLargeur"))->setValue(MmDepuisPixels(p.versoLargeur));
    C<QSlider>(n("SVersoHauteur"))->setValue(MmDepuisPixels(p.versoHauteur));
    C<QCheckBox>(n("CBTrancheAfficher"))->setChecked(p.trancheAfficher);
    C<QSlider>(n("STrancheLargeur"))->setValue(MmDepuisPixels(p.trancheLargeur));
    C<QSlider>(n("STrancheHauteur"))->setValue(MmDepuisPixels(p.trancheHauteur));
    C<QCheckBox>(n("CBRectoAfficher"))->setChecked(p.rectoAfficher);
    C<QSlider>(n("SRectoLargeur"))->setValue(MmDepuisPixels(p.rectoLargeur));
    C<QSlider>(n("SRectoHauteur"))->setValue(MmDepuisPixels(p.rectoHauteur));
    // Every value label shows its slider, also where loading left the value unchanged.
    for (QSlider* s : findChildren<QSlider*>())
        Q_EMIT s->valueChanged(s->value());
    // Taken from the controls after loading, so that bounding and rounding to millimetres are
    // already part of the reference.
    ouverture_ = valeurs();
}

// Flattens the state into one list, sliders first and then boxes as 0 or 1. Two lists can be
// compared because findChildren() gives the same order as long as no control is added, removed or
// restacked between the calls.
QList<int> WJaquettePerso::valeurs() const {
    QList<int> v;
    for (const QSlider* s : findChildren<QSlider*>())
        v << s->value();
    for (const QCheckBox* c : findChildren<QCheckBox*>())
        v << int(c->isChecked());
    return v;
}

void WJaquettePerso::PBOK_Action() {
    auto mm = [this](const char* nom) { return PixelsDepuisMm(C<QSlider>(n(nom))->value()); };
    auto coche = [this](const char* nom) { return C<QCheckBox>(n(nom))->isChecked(); };
    // A reference, so each assignment below changes the window's own sizes at once.
    TaillesPerso& p = jaquette_.Perso;
    p.hauteurUnique = coche("CBHauteurUnique");
    p.hauteur = mm("SHauteur");
    p.rectoAfficher = coche("CBRectoAfficher");
    p.trancheAfficher = coche("CBTrancheAfficher");
    p.versoAfficher = coche("CBVersoAfficher");
    // hauteurUnique and hauteur must already be stored here. With the single height ticked and its
    // slider at 190, all three faces get the pixels for 190 mm, whatever their hidden sliders
    // hold.
    p.rectoHauteur = p.hauteurUnique ? p.hauteur : mm("SRectoHauteur");
    p.trancheHauteur = p.hauteurUnique ? p.hauteur : mm("STrancheHauteur");
    p.versoHauteur = p.hauteurUnique ? p.hauteur : mm("SVersoHauteur");
    p.rectoLargeur = mm("SRectoLargeur");
    p.trancheLargeur = mm("STrancheLargeur");
    p.versoLargeur = mm("SVersoLargeur");
    // The sizes are kept in the template: sizes the user changed are asked about at close, as any other
    // change. Millimetres shown and written back round a size by up to a pixel: that is no change.
    if (valeurs() != ouverture_)
        jaquette_.ModificationEnCours = true;
    jaquette_.AfficheValeursPerso();
    // The flag stays false while the window's controls are changed and returns to true just before
    // the one explicit redraw. An early return added in between would leave it false.
    jaquette_.RafraichirFenetre = false;
    jaquette_.InitialiseJaquette();
    QCheckBox* logo = jaquette_.C<QCheckBox>(n("CBTrancheAfficherLogo"));
    // Too narrow a spine both unticks and disables the window's logo box. A wide enough one
    // enables it again but does not restore the tick.
    if (TrancheTropEtroitePourLogo(p.trancheLargeur)) {
        logo->setChecked(false);
        logo->setEnabled(false);
    } else {
        logo->setEnabled(true);
    }
    // The panel and its band are siblings, so both are switched. Qt does not re-enable a child
    // that was disabled explicitly, so the logo box keeps its own state when the panel is enabled.
    for (const char* nom : {"PTranche", "RReglagesTranche"})
        jaquette_.C<QWidget>(n(nom))->setEnabled(p.trancheAfficher);
    for (const char* nom : {"PRecto", "RReglagesRecto"})
        jaquette_.C<QWidget>(n(nom))->setEnabled(p.rectoAfficher);
    jaquette_.RafraichirFenetre = true;
    jaquette_.DessineJaquette();
    accept();
}

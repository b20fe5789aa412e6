// The form of the statistics window: every control at its place in window pixels.
#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementEcran.h"
#include "controls/gui/AjustementTexte.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "stats/gui/ControlesStatistiques.h"
#include "stats/gui/WStatistiques.h"
#include "stats/lsStats.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <algorithm>

namespace {

// The window's small letters: a point under the forms' design size, at the factor of the desktop's font,
// which they follow as it changes (and which a caption's fitting gives back after it shrank them).
void petite(QWidget* w, bool gras = false) {
    QFont f = w->font();
    f.setBold(gras);
    w->setFont(f);
    DonnerPoliceAEchelle(w, EchelleFormulaires::kPointsConception - 1);
}

QLabel* etiquette(FormulaireFixe& formulaire, QWidget* page, const QString& texte, int g, int h, int l,
                  int ht, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* w = formulaire.Ajouter(new QLabel(texte, page), QRect(g, h, l, ht));
    petite(w);
    w->setAlignment(a);
    // The collection's names (a genre, a borrower) show as their characters, never as a page.
    w->setTextFormat(Qt::PlainText);
    return w;
}

QLabel* valeur(FormulaireFixe& formulaire, QWidget* page, int g, int h, int l, const QColor& c, bool gras,
               const QString& texte = {}, int ht = 20) {
    QLabel* w = etiquette(formulaire, page, texte, g, h, l, ht);
    QFont f = w->font();
    f.setBold(gras);
    w->setFont(f);
    // Readable on a dark window too, again at each change of palette.
    CouleursLisibles::Texte(w, c);
    return w;
}

QGroupBox* groupe(FormulaireFixe& formulaire, QWidget* page, const QString& titre, int g, int h, int l,
                  int ht, bool gras) {
    auto* b = formulaire.Ajouter(new QGroupBox(titre, page), QRect(g, h, l, ht));
    petite(b, gras);
    return b;
}

} // namespace

void WStatistiques::creerControles() {
    formulaire_.Dimensionner({886, 521});
    pages_ = formulaire_.Ajouter(new QStackedWidget(this), QRect(238, 47, 626, 420));
    QWidget* page0 = new QWidget;
    QWidget* page1 = new QWidget;
    QWidget* page2 = new QWidget;
    pages_->addWidget(page0);
    pages_->addWidget(page1);
    pages_->addWidget(page2);

    // Page 1: legend, chart and options.
    groupe(formulaire_, page1, lsStats::kLegende(), 540, 152, 308, 306, false);
    for (int i = 0; i <= 10; ++i) {
        cTranche_[i] = formulaire_.Ajouter(new CTranche(i, page1), QRect(561, 178 + 25 * i, 15, 15));
        cTranche_[i]->hide();
        // A swatch reads as a picture, named by its line of the legend.
        Accessibilite::DonnerRole(cTranche_[i], QAccessible::Graphic);
        stLegende_[i] = etiquette(formulaire_, page1, QStringLiteral("Untitled"), 588,
                                  i <= 9 ? 175 + 25 * i : 426, 245, 20);
        stLegende_[i]->hide();
    }
    groupe(formulaire_, page1, lsStats::kGraphique(), 247, 151, 281, 307, false);
    canvas_ = formulaire_.Ajouter(new CanvasCamembert(etat_, page1), QRect(262, 190, 250, 250));
    Accessibilite::DonnerRole(canvas_, QAccessible::Chart);
    NommerGraphique({});
    gbOptions_ = groupe(formulaire_, page1, lsCommuns::kOptions(), 247, 54, 601, 85, false);
    // The options are children of their group so that disabling it disables them.
    cbFilmsSortis_ = formulaire_.Ajouter(new QCheckBox(lsCommuns::kInclureFilmsSortis(), gbOptions_),
                                         QRect(561, 83, 242, 20));
    rbPourcentages_ = formulaire_.Ajouter(new QRadioButton(lsStats::kAfficherPourcentages(), gbOptions_),
                                          QRect(266, 83, 157, 20));
    rbValeurs_ = formulaire_.Ajouter(new QRadioButton(lsStats::kAfficherValeurs(), gbOptions_),
                                     QRect(266, 109, 157, 20));
    cbTriLibelles_ = formulaire_.Ajouter(new QCheckBox(lsStats::kTrierLesLibelles(), gbOptions_),
                                         QRect(561, 108, 242, 20));
    for (QWidget* w : {static_cast<QWidget*>(cbFilmsSortis_), static_cast<QWidget*>(rbPourcentages_),
                       static_cast<QWidget*>(rbValeurs_), static_cast<QWidget*>(cbTriLibelles_)}) {
        petite(w);
    }
    rbPourcentages_->setChecked(true);

    // Page 0: the totals. The captions face the values; the boxes are drawn behind both.
    groupe(formulaire_, page0, lsStats::kAchats(), 297, 166, 520, 100, true);
    groupe(formulaire_, page0, lsStats::kVentes(), 297, 276, 520, 100, true);
    groupe(formulaire_, page0, lsStats::kFilmotheque(), 297, 59, 520, 100, true);
    const Qt::Alignment droite = Qt::AlignRight | Qt::AlignVCenter;
    const struct {
        QString (*texte)(const QString&);
        int haut;
    } legendes[] = {{&lsStats::kPrixTotalAchats, 189},   {&lsStats::kNombreFilmsAchetes, 213},
                    {&lsStats::kPrixAchatMoyen, 238},    {&lsStats::kPrixTotalVentes, 299},
                    {&lsStats::kNombreFilmsVendus, 323}, {&lsStats::kPrixVenteMoyen, 348},
                    {&lsStats::kCoutTotal, 83},          {&lsStats::kNombreDeFilms, 107},
                    {&lsStats::kPrixMoyenFilm, 132}};
    // The captions end at 517; a text wider than their 150 pixels takes room to the left in its box.
    QLabel* legendesTotaux[9];
    for (int k = 0; k < 9; ++k)
        legendesTotaux[k] = etiquette(formulaire_, page0, legendes[k].texte(QString()), 300, legendes[k].haut,
                                      217, 20, droite);
    const QColor vert(0, 164, 0), rouge(169, 0, 0), brun(156, 77, 0);
    const struct {
        int gauche, haut, largeur;
        QColor couleur;
    } valeurs[] = {{530, 189, 100, vert},  {530, 213, 100, vert},  {530, 237, 161, vert},
                   {535, 301, 100, rouge}, {535, 325, 100, rouge}, {535, 349, 161, rouge},
                   {525, 83, 100, brun},   {525, 107, 100, brun},  {525, 131, 161, brun}};
    // Each caption reads with its figure.
    for (int k = 0; k < 9; ++k) {
        totaux9_[k] = valeur(formulaire_, page0, valeurs[k].gauche, valeurs[k].haut, valeurs[k].largeur,
                             valeurs[k].couleur, true);
        Accessibilite::LireAvecValeur(legendesTotaux[k], totaux9_[k]);
        legendesTotaux_[k] = legendesTotaux[k];
    }
    QLabel* remarque = etiquette(formulaire_, page0, lsStats::kRemarque(), 362, 383, 380, 20);
    QFont italique = remarque->font();
    italique.setItalic(true);
    remarque->setFont(italique);

    // Page 2: the size of the database.
    groupe(formulaire_, page2, lsStats::kVolumetrie(), 251, 59, 597, 333, false);
    const QColor bleu(15, 127, 254);
    QLabel* legendeFormat = etiquette(formulaire_, page2, lsStats::kFormatBase(), 313, 89, 114, 20);
    stFormatBase_ = valeur(formulaire_, page2, 428, 89, 355, bleu, false, FormatBase());
    Accessibilite::LireAvecValeur(legendeFormat, stFormatBase_);
    legendesVolumetrie_[0] = legendeFormat;
    const struct {
        QString (*texte)(const QString&);
        int haut;
    } tailles[] = {{&lsStats::kNombreFilmsBase, 128},
                   {&lsStats::kNombreAffichesBase, 148},
                   {&lsStats::kNombreEmpruntsBase, 168},
                   {&lsStats::kPoidsAffiches, 188}};
    for (int k = 0; k < 4; ++k) {
        QLabel* legende =
            etiquette(formulaire_, page2, tailles[k].texte(QString()), 273, tailles[k].haut, 300, 20, droite);
        volumetrie_[k] =
            valeur(formulaire_, page2, 588, tailles[k].haut, 100, bleu, false, QStringLiteral("0"));
        Accessibilite::LireAvecValeur(legende, volumetrie_[k]);
        legendesVolumetrie_[k + 1] = legende;
    }
    etiquette(formulaire_, page2, lsStats::kInformationsComplementaires(), 313, 233, 191, 20);
    // Several lines: the form places it at its whole height, at any font. Its text names what it gives
    // ("File size = ..."): it reads alone, as a screen reader reads a window's texts of several words, and
    // its caption does not read it again.
    volumetrie_[4] = valeur(formulaire_, page2, 313, 265, 470, bleu, false, QStringLiteral("0"), 102);
    volumetrie_[4]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    volumetrie_[4]->setWordWrap(true);

    // The frame around the pages.
    pbOK_ = formulaire_.Ajouter(new QPushButton(lsCommuns::kFermer(), this), QStringLiteral("PBOK"),
                                QRect(786, 479, 80, 20));
    pbOK_->setDefault(true);
    pbOK_->setAutoDefault(true);
    auto* separateur = formulaire_.Ajouter(new QFrame(this), QRect(0, 468, 886, 1));
    separateur->setFrameShape(QFrame::HLine);
    separateur->setFrameShadow(QFrame::Sunken);
    roue_ = formulaire_.Ajouter(new RoueProgression(this), QRect(7, 483, 16, 16));
    roue_->hide();
    stEtat_ = formulaire_.Ajouter(new QLabel(this), QRect(29, 481, 420, 20));
    petite(stEtat_);
    titre_ = formulaire_.Ajouter(new mrtTopTitle(this), QRect(0, 0, 886, 45));
    titre_->setCaption(lsMenus::kMenuStatistiques());
    titre_->setTextColor(Qt::white);
    liste_ = formulaire_.Ajouter(new LBSelectionStatistiques(this), QStringLiteral("LBSelectionStatistiques"),
                                 QRect(0, 45, 220, 422));
    liste_->setAccessibleName(lsMenus::kMenuStatistiques());
    pages_->setCurrentIndex(0);
    formulaire_.DeclarerPied({pbOK_, roue_, stEtat_});
    formulaire_.AjusterLegendes(0);
}

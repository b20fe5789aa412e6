// The main window's form: every control with its place, locks, texts and pictures.
#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementEcran.h"
#include "core/Apparence.h"
#include "core/NomsControles.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "detailview/gui/PanneauDetail.h"
#include "detailview/gui/VueDetail.h"
#include "mainwindow/gui/ConteneurAncre.h"
#include "mainwindow/gui/ImagesNommees.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "mainwindow/gui/Window1.h"
#include "mainwindow/lsPublication.h"

#include "filmlist/mrtFilmListModel.h"
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <iterator>

namespace {

constexpr Verrous LT{true, true, false, false};
constexpr Verrous LTR{true, true, true, false};
constexpr Verrous LTRB{true, true, true, true};
constexpr Verrous RT{false, true, true, false};
constexpr Verrous TRB{false, true, true, true};
constexpr Verrous LTB{true, true, false, true};
constexpr Verrous LRB{true, false, true, true};
constexpr Verrous LB{true, false, false, true};

// Places a control in window coordinates; a control with a parent other than the window is placed
// relative to that parent.
template <typename W>
W* placer(W* w, const QString& nom, ConteneurAncre* conteneur, const QRect& r, const Verrous& v,
          const QPoint& origineParent = QPoint()) {
    w->setObjectName(nom);
    w->setGeometry(AEchelle(r.translated(-origineParent)));
    if (conteneur)
        conteneur->Ancrer(w, v);
    return w;
}

PanneauDetail* panneau(QWidget* detail) {
    return static_cast<PanneauDetail*>(detail);
}

// A picture that a click acts on: a screen reader reads it as a button named by its tooltip or its
// accessible name, whose press calls `presse`, what the window does on the click.
QLabel* canevasImage(QWidget* parent, const QString& image, std::function<void()> presse) {
    auto* l = new QLabel(parent);
    l->setPixmap(ImagesNommees::Image(image));
    l->setAlignment(Qt::AlignCenter);
    l->setFocusPolicy(Qt::NoFocus);
    l->setAttribute(Qt::WA_TranslucentBackground);
    Accessibilite::DonnerRole(l, QAccessible::Button);
    Accessibilite::PresserPar(l, std::move(presse));
    return l;
}

struct BoutonOutil {
    const char* nom;
    int gauche;
    bool arrondi;
    const char* iconeClaire;
    const char* iconeSombre;
    QString (*bulle)(const QString&);
};

} // namespace

void Window1::creerFormulaire() {
    contenu_ = new ConteneurAncre(this);
    contenu_->setObjectName(QStringLiteral("Contenu"));
    contenu_->resize(AEchelle(1100, 700));
    contenu_->setMinimumSize(AEchelle(1100, 700));
    contenu_->setMaximumSize(32000, 32000);
    AjustementEcran::DeclarerContenu(*this, contenu_);

    // 1. Top band, status bar, timer, orientation control.
    rectangle1_ = placer(new QFrame(contenu_), QStringLiteral("Rectangle1"), contenu_, {0, 0, 280, 40}, LT);
    CouleursLisibles::Fond(rectangle1_, QColor(0x33, 0x33, 0x33));
    cPaypal_ = placer(canevasImage(rectangle1_, QStringLiteral("TB_Donation"),
                                   [this] { BoutonOutil_Action(cPaypal_->objectName()); }),
                      QStringLiteral("CPaypal"), nullptr, {166, 7, 25, 25}, LT);
    cPreferences_ = placer(canevasImage(rectangle1_, QStringLiteral("TB_Settings"),
                                        [this] { BoutonOutil_Action(cPreferences_->objectName()); }),
                           QStringLiteral("CPreferences"), nullptr, {81, 7, 25, 25}, LT);
    cPreferences_->setToolTip(lsMenus::kMenuPreferences());

    statusBar_ =
        placer(new mrtStatusBar(contenu_), QStringLiteral("StatusBar"), contenu_, {0, 675, 1100, 25}, LRB);
    statusBar_->setFocusPolicy(Qt::NoFocus);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(1000);
    timer1_->setSingleShot(true);

    scOrientation_ = placer(new SegmentsOrientation(contenu_), QStringLiteral("SCOrientation"), contenu_,
                            {1000, 5, 80, 24}, RT);

    // 2. Film list, splitters, detail view, source list.
    modeleListe_ = new mrtFilmListModel(this);
    mrtFilmListData vide;
    vide.columns = QStringList{QString()};
    modeleListe_->SetList(std::move(vide));
    lbListe_ =
        placer(new QTableView(contenu_), QStringLiteral("LBListe"), contenu_, {280, 83, 820, 334}, LTRB);
    lbListe_->setModel(modeleListe_);
    lbListe_->setAccessibleName(NomsControles::kListeDesFilms());
    lbListe_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbListe_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbListe_->verticalHeader()->hide();
    lbListe_->verticalHeader()->setDefaultSectionSize(20);
    lbListe_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    lbListe_->horizontalHeader()->setStretchLastSection(false);
    lbListe_->setShowGrid(false);
    lbListe_->setAlternatingRowColors(true);
    lbListe_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbListe_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont policeListe = lbListe_->font();
    policeListe.setPointSizeF(EchelleFormulaires::PointsDesPixels(13));
    lbListe_->setFont(policeListe);

    imSplitterV_ =
        placer(new imSplitter(contenu_), QStringLiteral("imSplitterV"), contenu_, {824, 251, 10, 232}, TRB);
    imSplitterH_ =
        placer(new imSplitter(contenu_), QStringLiteral("imSplitterH"), contenu_, {335, 373, 420, 10}, LTR);
    for (imSplitter* s : {imSplitterV_, imSplitterH_})
        s->setAccessibleName(NomsControles::kSeparationListeDetail());
    imSplitterV_->DockBeforeSize = imSplitterV_->DockAfterSize = 30;
    imSplitterV_->MinBeforeArea = 300;
    imSplitterV_->MinAfterArea = 50;
    imSplitterV_->DoubleClickAction = 0;
    imSplitterH_->DockBeforeSize = imSplitterH_->DockAfterSize = 40;
    imSplitterH_->MinBeforeArea = 150;
    imSplitterH_->MinAfterArea = 50;
    imSplitterH_->DoubleClickAction = 2;

    htmlViewerDetail_ = placer(new PanneauDetail(contenu_), QStringLiteral("HTMLViewerDetail"), contenu_,
                               {280, 423, 820, 252}, LTRB);
    htmlViewerDetail_->setFocusPolicy(Qt::StrongFocus);

    lbLibrarie_ = placer(new QTableWidget(0, 2, contenu_), QStringLiteral("LBLibrarie"), contenu_,
                         {0, 40, 280, 615}, LTB);
    lbLibrarie_->setAccessibleName(NomsControles::kVuesEtRecherches());
    lbLibrarie_->horizontalHeader()->hide();
    lbLibrarie_->verticalHeader()->hide();
    // Rows and columns grow with the texts the list draws at the forms' factor.
    lbLibrarie_->verticalHeader()->setDefaultSectionSize(AEchelle(24));
    lbLibrarie_->setColumnWidth(0, AEchelle(220));
    lbLibrarie_->setColumnWidth(1, AEchelle(50));
    lbLibrarie_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lbLibrarie_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbLibrarie_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbLibrarie_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbLibrarie_->setShowGrid(false);
    lbLibrarie_->setFrameShape(QFrame::NoFrame);
    lbLibrarie_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbLibrarie_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // 3. Profile button, quick-search zone, saved-search bar.
    pbSelectionProfil_ = placer(new QPushButton(lsCommuns::kDefaut(), contenu_),
                                QStringLiteral("PBSelectionProfil"), contenu_, {824, 5, 164, 24}, RT);
    // No label beside it: a screen reader hears what it chooses before the profile it shows.
    Accessibilite::BoutonDeChoix(pbSelectionProfil_, NomsControles::kProfil());

    const QPoint origineZone(280, 52);
    cZoneRecherche_ = placer(new ConteneurAncre(contenu_), QStringLiteral("CZoneRecherche"), contenu_,
                             {280, 52, 545, 24}, LT);
    // Its colours follow the appearance (AppliquerApparenceRecherche).
    cZoneRecherche_->setAttribute(Qt::WA_StyledBackground);
    cSelectionRecherche_ =
        placer(canevasImage(cZoneRecherche_, QStringLiteral("search_selector"),
                            [this] { CSelectionRecherche_MouseDown(); }),
               QStringLiteral("CSelectionRecherche"), cZoneRecherche_, {285, 56, 24, 16}, LT, origineZone);
    cEffacerRecherche_ =
        placer(canevasImage(cZoneRecherche_, QStringLiteral("search_button"),
                            [this] { CEffacerRecherche_MouseDown(); }),
               QStringLiteral("CEffacerRecherche"), cZoneRecherche_, {804, 56, 16, 16}, RT, origineZone);
    efRechercheListe_ = placer(new QLineEdit(cZoneRecherche_), QStringLiteral("EFRechercheListe"),
                               cZoneRecherche_, {316, 55, 479, 20}, LTR, origineZone);
    cSelectionRecherche_->setAccessibleName(lsPublication::kRecherchePar());
    cEffacerRecherche_->setAccessibleName(lsMenus::kMenuEffacer());
    efRechercheListe_->setAccessibleName(lsMenus::kMenuRecherche());
    // The clear picture lies above the field's right end, where a click reaches it.
    cEffacerRecherche_->raise();

    cSmartSearch_ =
        placer(new ConteneurAncre(contenu_), QStringLiteral("CSmartSearch"), contenu_, {0, 655, 280, 20}, LB);
    pbRemoveSmartSearch_ =
        placer(new QPushButton(QStringLiteral("-"), cSmartSearch_), QStringLiteral("PBRemoveSmartSearch"),
               nullptr, {30, 655, 30, 20}, LB, {0, 655});
    pbAddSmartSearch_ = placer(new QPushButton(QStringLiteral("+"), cSmartSearch_),
                               QStringLiteral("PBAddSmartSearch"), nullptr, {0, 655, 30, 20}, LB, {0, 655});
    pbRemoveSmartSearch_->setAccessibleName(lsPrincipal::kSupprimerCetteRecherche());
    pbAddSmartSearch_->setAccessibleName(lsPrincipal::kNouvelleRecherche());

    // 4. Toolbar, in the form's order of creation.
    const BoutonOutil outils[12] = {
        {"mrtButtonAjouter", 292, true, "M_Ajouter", "M_Ajouter", &lsMenus::kMenuAjouter},
        {"mrtButtonImprimer", 447, true, "M_Imprimer", "M_Imprimer_DM", &lsMenus::kMenuImpression},
        {"mrtButtonSupprimer", 323, false, "M_Supprimer", "M_Supprimer", &lsMenus::kMenuSortir},
        {"mrtButtonEditer", 354, false, "M_Editer", "M_Editer_DM", &lsMenus::kMenuEdition},
        {"mrtButtonInternet", 385, false, "M_Internet", "M_Internet_DM", &lsMenus::kMenuInternet},
        {"mrtButtonJaquette", 416, false, "M_Jaquette", "M_Jaquette", &lsMenus::kMenuJaquette},
        {"mrtButtonStats", 491, true, "M_Stats", "M_Stats_DM", &lsMenus::kMenuStatistiques},
        {"mrtButtonEmprunts", 535, true, "M_Emprunts", "M_Emprunts_DM", &lsMenus::kMenuEmprunts},
        {"mrtButtonImporter", 579, true, "M_Importer", "M_Importer_DM", &lsMenus::kMenuImporter},
        {"mrtButton1Publier", 672, true, "M_Publier", "M_Publier_DM", &lsMenus::kMenuPublier},
        {"mrtButtonExporter", 610, false, "M_Exporter", "M_Exporter_DM", &lsMenus::kMenuExporter},
        {"mrtButton1Mobile", 641, false, "M_Mobile", "M_Mobile_DM", &lsMenus::kMenuMobile},
    };
    for (int i = 0; i < 12; ++i) {
        const BoutonOutil& o = outils[i];
        auto* b =
            placer(new mrtButton(contenu_), QString::fromLatin1(o.nom), contenu_, {o.gauche, 5, 32, 21}, LT);
        // A button joined to the next shares one column of pixels with it, at any scale.
        if (i + 1 < 12 && outils[i + 1].gauche == o.gauche + 31)
            b->resize(AEchelle(outils[i + 1].gauche) + 1 - b->x(), b->height());
        b->setRounded(o.arrondi);
        b->setLightModeIcon(ImagesNommees::Image(QString::fromLatin1(o.iconeClaire)));
        b->setDarkModeIcon(ImagesNommees::Image(QString::fromLatin1(o.iconeSombre)));
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(o.bulle(QString()));
        boutons_[i] = b;
    }

    // A forced appearance sends no palette event: the quick search and the painted controls follow
    // the service's word.
    connect(new Apparence::Observateur(this), &Apparence::Observateur::Changement, this, [this] {
        AppliquerApparenceRecherche();
        update();
    });

    // Tab and Backtab go from pane to pane, never from cell to cell of a list.
    lbListe_->setTabKeyNavigation(false);
    lbLibrarie_->setTabKeyNavigation(false);
}

bool Window1::focusNextPrevChild(bool next) {
    // The order is the window's own: the detail view makes its web view late and the web view replaces the
    // widget that takes its focus at each page, so no place in the focus chain lasts. The page hands Tab
    // back here at its end.
    // Orientation, film list, detail view, source list, profile, quick search, saved searches.
    QWidget* const ordre[] = {scOrientation_,     lbListe_,          htmlViewerDetail_,    lbLibrarie_,
                              pbSelectionProfil_, efRechercheListe_, pbRemoveSmartSearch_, pbAddSmartSearch_};
    const QWidget* focus = focusWidget();
    const auto ici = std::find_if(std::begin(ordre), std::end(ordre), [focus](const QWidget* arret) {
        return focus && (focus == arret || arret->isAncestorOf(focus));
    });
    if (ici == std::end(ordre))
        return QMainWindow::focusNextPrevChild(next);
    const int n = int(std::size(ordre));
    for (int pas = 1; pas < n; ++pas) {
        const int i = int(ici - std::begin(ordre)) + (next ? pas : n - pas);
        QWidget* arret = ordre[size_t(i % n)];
        QWidget* cible = arret;
        if (arret == scOrientation_)
            cible = scOrientation_->Segment(std::max(scOrientation_->SelectedSegmentIndex(), 0));
        else if (arret == htmlViewerDetail_)
            if (QWidget* vue = panneau(htmlViewerDetail_)->VueSiCreee())
                cible = vue;
        if (!cible || !cible->isVisible() || !cible->isEnabled())
            continue;
        // The reason tells the web page to begin at its first element, or at its last one.
        cible->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

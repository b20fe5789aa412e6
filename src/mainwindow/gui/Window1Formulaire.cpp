// The main window's form: every control with its place, locks, texts and pictures.
#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementEcran.h"
#include "controls/gui/ColonnesAuProrata.h"
#include "core/Apparence.h"
#include "core/NomsControles.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBSearchCondition.h"
#include "detailview/gui/PanneauDetail.h"
#include "detailview/gui/VueDetail.h"
#include "mainwindow/gui/DispositionPrincipale.h"
#include "mainwindow/gui/ImagesNommees.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "mainwindow/gui/VueListeFilms.h"
#include "mainwindow/gui/Window1.h"
#include "mainwindow/lsPublication.h"

#include "filmlist/mrtFilmListModel.h"
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <iterator>

namespace {

constexpr Verrous LT{true, true, false, false};
constexpr Verrous LTR{true, true, true, false};
constexpr Verrous RT{false, true, true, false};
constexpr Verrous LTB{true, true, false, true};
constexpr Verrous LRB{true, false, true, true};
constexpr Verrous LB{true, false, false, true};

// Names a control and gives it its place of the design in `disposition`, its container's layout, in the
// container's coordinates (`origine`: the container's place in the window's design).
template <typename W>
W* placer(W* w, const QString& nom, DispositionAncree* disposition, const QRect& r, const Verrous& v,
          const QPoint& origine = QPoint(), int ecart = -1) {
    w->setObjectName(nom);
    disposition->Ancrer(w, r.translated(-origine), v, ecart);
    return w;
}

// The scroll area of the window's content: the window's minimum is what the content's layout holds apart,
// and the content scrolls only once the screen leaves the window less than that.
class DefilementContenu : public QScrollArea {
public:
    explicit DefilementContenu(QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("ContenuDefilant"));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
    }
    QSize minimumSizeHint() const override {
        return widget() ? widget()->minimumSizeHint() : QScrollArea::minimumSizeHint();
    }
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        // The content's minimum changed (a font, shown controls): so does the window's.
        if (objet == widget() && e->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(objet, e);
    }
};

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
    auto* defilant = new DefilementContenu(this);
    contenu_ = new QWidget;
    contenu_->setObjectName(QStringLiteral("Contenu"));
    disposition_ = new DispositionPrincipale(contenu_, QSize(1100, 700));
    defilant->setWidget(contenu_);
    // On a screen smaller than the content, the keyboard's focus shows, the detail page's elements too; the
    // list taking the focus back after an update does not move the view.
    AjustementEcran::SuivreLeFocus(*defilant, true);
    setCentralWidget(defilant);
    DispositionPrincipale* d = disposition_;

    // 1. Top band, status bar, timer, orientation control.
    rectangle1_ = placer(new QFrame(contenu_), QStringLiteral("Rectangle1"), d, {0, 0, 280, 40}, LT);
    CouleursLisibles::Fond(rectangle1_, QColor(0x33, 0x33, 0x33));
    auto* bandeau = new DispositionAncree(rectangle1_, QSize(280, 40));
    cPaypal_ = placer(canevasImage(rectangle1_, QStringLiteral("TB_Donation"),
                                   [this] { BoutonOutil_Action(cPaypal_->objectName()); }),
                      QStringLiteral("CPaypal"), bandeau, {166, 7, 25, 25}, LT);
    cPreferences_ = placer(canevasImage(rectangle1_, QStringLiteral("TB_Settings"),
                                        [this] { BoutonOutil_Action(cPreferences_->objectName()); }),
                           QStringLiteral("CPreferences"), bandeau, {81, 7, 25, 25}, LT);
    cPreferences_->setToolTip(lsMenus::kMenuPreferences());

    statusBar_ = placer(new mrtStatusBar(contenu_), QStringLiteral("StatusBar"), d, {0, 675, 1100, 25}, LRB);
    statusBar_->setFocusPolicy(Qt::NoFocus);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(1000);
    timer1_->setSingleShot(true);

    scOrientation_ =
        placer(new SegmentsOrientation(contenu_), QStringLiteral("SCOrientation"), d, {1000, 5, 80, 24}, RT);

    // 2. Film list, splitters, detail view, source list: the panes, laid out around the bar in force.
    modeleListe_ = new mrtFilmListModel(this);
    mrtFilmListData vide;
    vide.columns = QStringList{QString()};
    modeleListe_->SetList(std::move(vide));
    lbListe_ = new VueListeFilms(contenu_);
    lbListe_->setObjectName(QStringLiteral("LBListe"));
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

    imSplitterV_ = new imSplitter(contenu_);
    imSplitterV_->setObjectName(QStringLiteral("imSplitterV"));
    imSplitterH_ = new imSplitter(contenu_);
    imSplitterH_->setObjectName(QStringLiteral("imSplitterH"));
    for (imSplitter* s : {imSplitterV_, imSplitterH_})
        s->setAccessibleName(NomsControles::kSeparationListeDetail());
    imSplitterV_->DoubleClickAction = 0;
    imSplitterH_->DoubleClickAction = 2;

    htmlViewerDetail_ = new PanneauDetail(contenu_);
    htmlViewerDetail_->setObjectName(QStringLiteral("HTMLViewerDetail"));
    htmlViewerDetail_->setFocusPolicy(Qt::StrongFocus);

    lbLibrarie_ =
        placer(new QTableWidget(0, 2, contenu_), QStringLiteral("LBLibrarie"), d, {0, 40, 280, 615}, LTB);
    lbLibrarie_->setAccessibleName(NomsControles::kVuesEtRecherches());
    lbLibrarie_->horizontalHeader()->hide();
    lbLibrarie_->verticalHeader()->hide();
    // The counts take what they need (DessinSources), the names the rest of the view.
    lbLibrarie_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lbLibrarie_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lbLibrarie_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbLibrarie_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbLibrarie_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbLibrarie_->setShowGrid(false);
    lbLibrarie_->setFrameShape(QFrame::NoFrame);
    lbLibrarie_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbLibrarie_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Its rows at the design's height at the factor, as its font changes.
    ColonnesAuFacteur(lbLibrarie_, {}, {}, 24);

    // 3. Profile button, quick-search zone, saved-search bar. The profile button narrows, down to what its
    // text needs, before it comes onto the tool bar.
    pbSelectionProfil_ = placer(new QPushButton(lsCommuns::kDefaut(), contenu_),
                                QStringLiteral("PBSelectionProfil"), d, {824, 5, 164, 24}, RT, QPoint(), 12);
    // No label beside it: a screen reader hears what it chooses before the profile it shows.
    Accessibilite::BoutonDeChoix(pbSelectionProfil_, NomsControles::kProfil());

    const QPoint origineZone(280, 52);
    cZoneRecherche_ = new QWidget(contenu_);
    cZoneRecherche_->setObjectName(QStringLiteral("CZoneRecherche"));
    auto* zone = new DispositionAncree(cZoneRecherche_, QSize(545, 24));
    // Its colours follow the appearance (AppliquerApparenceRecherche).
    cZoneRecherche_->setAttribute(Qt::WA_StyledBackground);
    cSelectionRecherche_ =
        placer(canevasImage(cZoneRecherche_, QStringLiteral("search_selector"),
                            [this] { CSelectionRecherche_MouseDown(); }),
               QStringLiteral("CSelectionRecherche"), zone, {285, 56, 24, 16}, LT, origineZone);
    cEffacerRecherche_ =
        placer(canevasImage(cZoneRecherche_, QStringLiteral("search_button"),
                            [this] { CEffacerRecherche_MouseDown(); }),
               QStringLiteral("CEffacerRecherche"), zone, {804, 56, 16, 16}, RT, origineZone);
    efRechercheListe_ = placer(new QLineEdit(cZoneRecherche_), QStringLiteral("EFRechercheListe"), zone,
                               {316, 55, 479, 20}, LTR, origineZone);
    cSelectionRecherche_->setAccessibleName(lsPublication::kRecherchePar());
    cEffacerRecherche_->setAccessibleName(lsMenus::kMenuEffacer());
    efRechercheListe_->setAccessibleName(lsMenus::kMenuRecherche());
    // As long as a saved search's value at most: a pasted page of text is cut there, and SQLite's LIKE
    // refuses a longer pattern.
    efRechercheListe_->setMaxLength(int(mrtDBSearchCondition::kValeurMax));
    // The clear picture lies above the field's right end, where a click reaches it.
    cEffacerRecherche_->raise();

    cSmartSearch_ = placer(new QWidget(contenu_), QStringLiteral("CSmartSearch"), d, {0, 655, 280, 20}, LB);
    auto* recherches = new DispositionAncree(cSmartSearch_, QSize(280, 20));
    pbRemoveSmartSearch_ =
        placer(new QPushButton(QStringLiteral("-"), cSmartSearch_), QStringLiteral("PBRemoveSmartSearch"),
               recherches, {30, 655, 30, 20}, LB, {0, 655});
    pbAddSmartSearch_ =
        placer(new QPushButton(QStringLiteral("+"), cSmartSearch_), QStringLiteral("PBAddSmartSearch"),
               recherches, {0, 655, 30, 20}, LB, {0, 655});
    pbRemoveSmartSearch_->setAccessibleName(lsPrincipal::kSupprimerCetteRecherche());
    pbAddSmartSearch_->setAccessibleName(lsPrincipal::kNouvelleRecherche());

    DispositionPrincipale::Volets volets;
    volets.sources = lbLibrarie_;
    volets.statut = statusBar_;
    volets.zone = cZoneRecherche_;
    volets.liste = lbListe_;
    volets.barreH = imSplitterH_;
    volets.barreV = imSplitterV_;
    volets.detail = htmlViewerDetail_;
    volets.porteeH = {150, 50, 40, 40};
    volets.porteeV = {300, 50, 30, 30};
    volets.dessinH = QRect(335, 373, 420, 10);
    volets.dessinV = QRect(824, 251, 10, 232);
    d->DeclarerVolets(volets);
    // Until the first layout, both bars show where the design draws them.
    const DispositionPrincipale::Mesures mesures = d->MesuresAuFacteur();
    imSplitterV_->setGeometry(mesures.dessinV);
    imSplitterH_->setGeometry(mesures.dessinH);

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
        auto* b = placer(new mrtButton(contenu_), QString::fromLatin1(o.nom), d, {o.gauche, 5, 32, 21}, LT);
        b->setRounded(o.arrondi);
        b->setLightModeIcon(ImagesNommees::Image(QString::fromLatin1(o.iconeClaire)));
        b->setDarkModeIcon(ImagesNommees::Image(QString::fromLatin1(o.iconeSombre)));
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(o.bulle(QString()));
        boutons_[i] = b;
    }
    // A button joined to the next shares one column of pixels with it, at any scale.
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            if (outils[j].gauche == outils[i].gauche + 31)
                d->Joindre(boutons_[i], boutons_[j]);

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
        if (auto* vue = qobject_cast<VueDetail*>(cible))
            vue->RedireLeFocus();
        return true;
    }
    return false;
}

/*
 * Shows the internet search window and carries data between its controls and the search flow,
 * FluxRecherche. Handlers write what the user enters into the flow's Saisie or call one of its
 * actions; when the flow signals Change, rendre copies its Etat back into the controls. The flag
 * rendu_ is up during that copy, so that the signals it sets off are not taken for the user's.
 * Ouvrir builds the window, opens it on the editor's values or on the selected films, and returns
 * when it closes.
 */
#include "internet/gui/WRechercheInternet.h"
#include "controls/gui/AjustementEcran.h"
#include "core/gui/CouleursLisibles.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementTexte.h"
#include "controls/gui/ClavierListes.h"
#include "controls/gui/ColonnesAuProrata.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/LigneEtat.h"
#include "controls/gui/MenuDuBouton.h"
#include "controls/gui/mrtButton.h"
#include "controls/gui/mrtComboBox.h"
#include "controls/gui/mrtImages.h"
#include "controls/gui/mrtPicture.h"
#include "controls/gui/mrtTextArea.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/AdresseWeb.h"
#include "core/Apparence.h"
#include "core/Commun.h"
#include "core/CommunImages.h"
#include "core/NomsControles.h"
#include "core/RapportErreurs.h"
#include "core/SaisieRetenue.h"
#include "core/TexteCourt.h"
#include "core/TexteMenu.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsRechercheInternet.h"
#include "db/lsDB.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "editor/gui/ReductionAffiches.h"
#include "editor/gui/WAffiche.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "internet/DemandeRechercheInternet.h"
#include "internet/RequetesSources.h"
#include "preferences/DemandePreferences.h"
#include "prefs/MPref2.h"
#include "reseau/lsReseau.h"
#include "scripts/SourcesRecherche.h"
#include "scripts/gui/MenuSources.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

namespace {

const QColor kBleu(15, 127, 254);
const QColor kGris(0x66, 0x66, 0x66);

// Makes a label of the wanted class, a plain QLabel unless told otherwise, so that LigneEtat and
// LigneAbregee share the same colour and size settings. The class needs a constructor that takes
// the parent, which then owns the label. `petit` sets the font 1.5 points under the design's.
template <class Etiquette = QLabel>
Etiquette* etiquette(QWidget* parent, const QString& texte, bool bleu = false, bool petit = false) {
    auto* l = new Etiquette(parent);
    l->setText(texte);
    if (bleu) {
        CouleursLisibles::Texte(l, kBleu);
    }
    if (petit)
        DonnerPoliceAEchelle(l, EchelleFormulaires::kPointsConception - 1.5);
    return l;
}

// A line of text that ends with an ellipsis where its place ends, and shows whole in its tooltip then.
class LigneAbregee : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The text is cut again at each paint, for the width of the moment, so a resize needs no
    // handler of its own. text() stays whole, and the tooltip is emptied when the full text fits.
    // The base class's painting is not called, as it would draw the uncut text over this one.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect zone = contentsRect();
        const QString vue = fontMetrics().elidedText(text(), Qt::ElideRight, zone.width());
        setToolTip(vue == text() ? QString() : text());
        style()->drawItemText(&p, zone, int(alignment()), palette(), isEnabled(), vue, foregroundRole());
    }
};

// The line under each row of the titles and comparison lists.
QColor couleurDesLignes() {
    return Apparence::ModeSombre() ? QColor(51, 51, 51) : QColor(238, 238, 238);
}

// A list whose rows are each underlined, the empty rows below the last one too.
class ListeLignee : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    // The rows are painted first, then the lines go on from the bottom of the last one. With three
    // rows of 20 pixels and no scrolling, the loop starts at 60 and draws at y = 79, 99 and so on
    // until the viewport ends. The painter is opened on the viewport, since that is where an item
    // view paints.
    void paintEvent(QPaintEvent* e) override {
        QTableWidget::paintEvent(e);
        const int hauteur = verticalHeader()->defaultSectionSize();
        // The loop advances by this height: at 0 it would never end.
        if (hauteur <= 0)
            return;
        const int n = rowCount();
        int haut = n > 0 ? rowViewportPosition(n - 1) + rowHeight(n - 1) : 0;
        QPainter p(viewport());
        p.setPen(couleurDesLignes());
        for (; haut < viewport()->height(); haut += hauteur)
            p.drawLine(0, haut + hauteur - 1, viewport()->width(), haut + hauteur - 1);
    }
};

// Rows are chosen whole and one at a time. Without edit triggers no cell opens for typing, yet the
// tick of a checkable item still answers a click, because the delegate handles it apart from the
// editors.
QTableWidget* liste(QWidget* parent, int colonnes) {
    auto* t = new ListeLignee(0, colonnes, parent);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setFocusPolicy(Qt::StrongFocus);
    t->setAttribute(Qt::WA_MacShowFocusRect, false);
    return t;
}

// The rows of the titles and comparison lists: a thin line under each cell, the selected row filled
// blue with white text; the comparison's current values grey on the other rows.
class LignesTitres : public QStyledItemDelegate {
public:
    explicit LignesTitres(QObject* parent, int colonneGrise = -1)
        : QStyledItemDelegate(parent), colonneGrise_(colonneGrise) {}
    // Draws the line and the selected row's fill itself, then hands a copy of the option to the
    // base class with the selected, focus and hover states taken off. Left on, they would let the
    // style paint its own highlight over the blue and pick its own text colour. With them off the
    // text follows QPalette::Text, which is why white and grey are set there.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool choisie = option.state & QStyle::State_Selected;
        p->save();
        p->setPen(couleurDesLignes());
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        if (choisie)
            p->fillRect(option.rect, QColor(51, 110, 189));
        p->restore();
        QStyleOptionViewItem o(option);
        o.state &= ~QStyle::State_Selected;
        o.state &= ~QStyle::State_HasFocus;
        o.state &= ~QStyle::State_MouseOver;
        if (choisie)
            o.palette.setColor(QPalette::Text, Qt::white);
        else if (index.column() == colonneGrise_)
            o.palette.setColor(
                QPalette::Text,
                CouleursLisibles::Lisible(kGris, option.palette.color(QPalette::Active, QPalette::Base)));
        QStyledItemDelegate::paint(p, o, index);
    }

private:
    // The default of -1 matches no column of a valid index: the titles list uses it to have no
    // grey column.
    int colonneGrise_;
};

// A poster's size as its label shows it: the dimensions, then the data size on a second line.
QString tailleSurDeuxLignes(const QImage& image) {
    QString taille = Commun::CalculTailleImage(image);
    taille.replace(QStringLiteral(" - "), QStringLiteral("\n"));
    return taille;
}

// Takes the services by value and fills in the poster control only when the caller gave none. It
// runs in the constructor's initialiser list: the window's pointer is merely stored there, and
// serves when the function is called later.
ServicesRecherche avecControleAffiche(ServicesRecherche s, QWidget* parent) {
    if (!s.controleAffiche)
        s.controleAffiche = [parent](QImage& image) {
            Commun::ControleTailleImage(image, ContexteReductionProfil(), parent);
        };
    return s;
}

} // namespace

// The order matters. The flow is made in the initialiser list because CreateControls connects
// handlers to it; the controls exist before rendre is connected, since rendre writes to them
// without testing the pointers; and the default source is chosen last, once the signal can reach
// the window.
WRechercheInternet::WRechercheInternet(ReglagesProfil& reglages, RapportErreurs& erreurs,
                                       const ServicesFenetreRecherche& services, QWidget* parent)
    : QDialog(parent), erreurs_(erreurs), services_(services),
      flux_(new FluxRecherche(reglages, erreurs, avecControleAffiche(services.recherche, this), this)) {
    setWindowTitle(lsMenus::kMenuInternet());
    formulaire_.Dimensionner({950, kHauteurForm});
    CreateControls();
    // The form places itself for another font at its design's height, then takes the window's again.
    // A small screen takes the window at its minimum height.
    const QScreen* ecran = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (ecran)
        AppliquerHauteur(HauteurOuverture(ecran->availableGeometry().height()));
    connect(flux_, &FluxRecherche::Change, this, &WRechercheInternet::rendre);
    // After a move the keyword field takes the focus before the automatic search starts.
    flux_->DefinirLanceur([this] {
        focusMotsCles();
        Lancer();
    });
    // The source button's opening: the profile's default source.
    flux_->SelectionSiteRecherche(QString());
}

WRechercheInternet::~WRechercheInternet() = default;

// Builds the controls, then their links and handlers. The rectangles are in the window's design
// coordinates, also for children of a group box or a page: the search group covers y 45 to 208,
// and its titles list, placed at y 67 with a height of 112, ends at 178 within it. A new control
// has to be given in these same coordinates.
void WRechercheInternet::CreateControls() {
    QWidget* w = this;
    auto* separateur1 = formulaire_.Ajouter(new QFrame(w), QRect(20, 654, 912, 4));
    separateur1->setFrameShape(QFrame::HLine);
    separateur1->setFrameShadow(QFrame::Sunken);
    stEtat_ = formulaire_.Ajouter(etiquette<LigneEtat>(w, {}, true, true), QRect(136, 630, 794, 20));
    progressBar1_ = formulaire_.Ajouter(new QProgressBar(w), QRect(21, 631, 100, 20));
    // With minimum and maximum both 0 a QProgressBar shows a busy indicator: this bar tells that
    // something runs, not how far it is.
    progressBar1_->setRange(0, 0);
    progressBar1_->setTextVisible(false);
    progressBar1_->hide();
    pbOk_ = formulaire_.Ajouter(new QPushButton(lsCommuns::kOK(), w), QStringLiteral("PBOk"),
                                QRect(863, 664, 69, 20));
    connect(pbOk_, &QPushButton::clicked, this, &WRechercheInternet::PBOK_Action);
    pbCancel_ = formulaire_.Ajouter(new QPushButton(lsCommuns::kAnnuler(), w), QStringLiteral("PBCancel"),
                                    QRect(769, 664, 90, 20));
    connect(pbCancel_, &QPushButton::clicked, this, &QDialog::reject);

    gbRecherche_ = formulaire_.Ajouter(new QGroupBox(lsMenus::kMenuRecherche(), w), QRect(21, 45, 911, 164));
    QWidget* g = gbRecherche_;
    stMotCle_ = formulaire_.Ajouter(etiquette(g, lsRechercheInternet::kMotsCles()), QRect(30, 126, 90, 22));
    stMotCle_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    efUrl_ = formulaire_.Ajouter(new QLineEdit(g), QStringLiteral("EFUrl"), QRect(134, 126, 197, 22));
    efUrl_->installEventFilter(this);
    auto* stSite = formulaire_.Ajouter(etiquette(g, lsCommuns::kSiteDeRecherche()), QRect(31, 68, 90, 20));
    stSite->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* stTitreLibelle = formulaire_.Ajouter(etiquette(g, lsDB::kDBTitreVF()), QRect(30, 101, 90, 22));
    stTitreLibelle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stTitre_ = formulaire_.Ajouter(etiquette<LigneAbregee>(g, {}, true), QRect(134, 101, 309, 22));
    auto* separateur2 = formulaire_.Ajouter(new QFrame(g), QRect(31, 96, 429, 4));
    separateur2->setFrameShape(QFrame::HLine);
    separateur2->setFrameShadow(QFrame::Sunken);
    lbTitres_ = formulaire_.Ajouter(liste(g, 2), QRect(469, 67, 450, 112));
    lbTitres_->setHorizontalHeaderLabels({lsDB::kDBID(), lsDB::kDBTitreVF()});
    lbTitres_->setColumnHidden(0, true);
    lbTitres_->setAccessibleName(NomsControles::kTitresTrouves());
    lbTitres_->horizontalHeader()->setStretchLastSection(true);
    ColonnesAuFacteur(lbTitres_, {}, {}, 20);
    lbTitres_->setShowGrid(false);
    lbTitres_->setItemDelegate(new LignesTitres(lbTitres_));
    // Both are watched because keys go to the table while mouse events go to its viewport;
    // eventFilter holds input back from the two while the titles are busy.
    lbTitres_->installEventFilter(this);
    lbTitres_->viewport()->installEventFilter(this);
    stEtatListe_ = formulaire_.Ajouter(etiquette<LigneEtat>(g, {}, true, true), QRect(472, 185, 447, 20));

    ppOptions_ = formulaire_.Ajouter(new QStackedWidget(g), QRect(53, 153, 390, 50));
    // A page's number is the flow's pageOptions: 0 is empty, 1 has the DVDfr choice, 2 the year
    // and the roles, 3 and 4 a script's options as OptionsPageScript::Page numbers them. The order
    // of the pages cannot change without those numbers.
    for (int i = 0; i < 5; ++i)
        ppOptions_->addWidget(new QWidget(ppOptions_));
    QWidget* p1 = ppOptions_->widget(1);
    rbDVDfrMotsCles_ =
        formulaire_.Ajouter(new QRadioButton(lsRechercheInternet::kMotsCles(), p1), QRect(132, 157, 100, 20));
    rbDVDfrEAN_ =
        formulaire_.Ajouter(new QRadioButton(lsRechercheInternet::kEAN(), p1), QRect(244, 157, 110, 20));
    rbDVDfrMotsCles_->setChecked(true);
    QWidget* p2 = ppOptions_->widget(2);
    auto* label1 = formulaire_.Ajouter(etiquette(p2, lsDB::kDBAnnee()), QRect(53, 157, 67, 20));
    label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbRoles_ = formulaire_.Ajouter(new QCheckBox(lsRechercheInternet::kInclureLesRoles(), p2),
                                   QRect(227, 157, 209, 20));
    efAnnee_ = formulaire_.Ajouter(new QLineEdit(p2), QRect(134, 157, 80, 22));
    // A script's options: include boxes and a pair of choices, or the pair alone.
    QWidget* p3 = ppOptions_->widget(3);
    cbInclure1_ = formulaire_.Ajouter(new QCheckBox(lsRechercheInternet::kInclureLesRoles(), p3),
                                      QRect(135, 157, 149, 20));
    cbInclure2_ = formulaire_.Ajouter(new QCheckBox(lsRechercheInternet::kInclureLesNotes(), p3),
                                      QRect(135, 180, 149, 20));
    rbRadio1_ = formulaire_.Ajouter(new QRadioButton(p3), QRect(296, 157, 147, 20));
    rbRadio2_ = formulaire_.Ajouter(new QRadioButton(p3), QRect(296, 180, 147, 20));
    QWidget* p4 = ppOptions_->widget(4);
    rbRadio11_ = formulaire_.Ajouter(new QRadioButton(p4), QRect(135, 157, 123, 20));
    rbRadio12_ = formulaire_.Ajouter(new QRadioButton(p4), QRect(270, 157, 123, 20));

    pmSite_ = formulaire_.Ajouter(new QPushButton(g), QStringLiteral("PMSite"), QRect(132, 68, 260, 24));
    CouleursLisibles::TexteAGauche(pmSite_);
    Accessibilite::BoutonDeChoix(pmSite_);
    mrtButton1_ = formulaire_.Ajouter(new mrtButton(g), QStringLiteral("mrtButton1"), QRect(404, 68, 40, 21));
    mrtButton1_->setDarkModeIcon(mrtImages::Image(QStringLiteral("M_Internet_DM")));
    mrtButton1_->setLightModeIcon(mrtImages::Image(QStringLiteral("M_Internet")));
    mrtButton1_->setRounded(true);
    mrtButton1_->setAccessibleName(NomsControles::kOuvrirLeSite());
    // Reached by Tab after the source's button and pressed by Space or Return: nothing else opens the home
    // page from the keyboard. A click leaves the focus where it was.
    mrtButton1_->setFocusPolicy(Qt::TabFocus);
    // Page 0 has the search button, page 1 the stop button at the same place. rendre shows one or
    // the other according to enCours, so the two pages must be added in this order.
    ppGoStop_ = formulaire_.Ajouter(new QStackedWidget(g), QRect(338, 121, 110, 30));
    auto* pageGo = new QWidget(ppGoStop_);
    auto* pageStop = new QWidget(ppGoStop_);
    ppGoStop_->addWidget(pageGo);
    ppGoStop_->addWidget(pageStop);
    pbGo_ = formulaire_.Ajouter(new QPushButton(lsMenus::kMenuRecherche(), pageGo), QStringLiteral("PBGo"),
                                QRect(343, 126, 100, 20));
    pbStop_ = formulaire_.Ajouter(new QPushButton(lsCommuns::kArreter(), pageStop), QStringLiteral("PBStop"),
                                  QRect(343, 126, 100, 20));
    pbGo_->setDefault(true);
    // Qt names a control of a group box after the group: a screen reader entering these stacks would say
    // "Search" before the Search button. They are only places where their pages swap.
    for (QWidget* pile : {static_cast<QWidget*>(ppGoStop_), static_cast<QWidget*>(ppOptions_)})
        Accessibilite::DonnerRole(pile, QAccessible::Client);

    topTitle_ = formulaire_.Ajouter(new mrtTopTitle(w), QRect(0, 0, 950, 45));
    topTitle_->setCaption(lsMenus::kMenuInternet());
    topTitle_->setTextColor(Qt::white);

    groupBox1_ = formulaire_.Ajouter(new QGroupBox(lsMenus::kMenuInternet(), w), QRect(21, 211, 911, 415));
    QWidget* d = groupBox1_;
    lbDetail_ = formulaire_.Ajouter(liste(d, 4), QRect(30, 232, 589, 364));
    lbDetail_->setHorizontalHeaderLabels({QStringLiteral("Action"), lsRechercheInternet::kChamp(),
                                          lsRechercheInternet::kValeurInternet(),
                                          lsRechercheInternet::kValeurActuelle()});
    ColonnesAuFacteur(lbDetail_, {{0, 50}, {1, 120}, {2, 250}}, {}, 20);
    lbDetail_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lbDetail_->horizontalHeader()->setStretchLastSection(true);
    lbDetail_->horizontalHeader()->setSectionsClickable(false);
    lbDetail_->setShowGrid(false);
    lbDetail_->setItemDelegate(new LignesTitres(lbDetail_, 3));
    ClavierListeACocher(lbDetail_, 0, 1);
    auto* titreInternet =
        formulaire_.Ajouter(etiquette(d, lsRechercheInternet::kValeurInternet()), QRect(626, 232, 293, 20));
    auto* titreActuel =
        formulaire_.Ajouter(etiquette(d, lsRechercheInternet::kValeurActuelle()), QRect(626, 430, 293, 20));
    for (QLabel* l : {titreInternet, titreActuel}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
    }
    stDetailLigneActuelle_ = formulaire_.Ajouter(etiquette(d, {}, false, true), QRect(729, 450, 190, 161));
    stDetailLigneActuelle_->setWordWrap(true);
    stDetailLigneActuelle_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CouleursLisibles::Texte(stDetailLigneActuelle_, kGris);
    stTailleImageActuelle_ = formulaire_.Ajouter(etiquette(d, {}, false, true), QRect(629, 557, 85, 26));
    stTailleImage_ = formulaire_.Ajouter(etiquette(d, {}, false, true), QRect(629, 362, 85, 26));
    for (QLabel* l : {stTailleImageActuelle_, stTailleImage_})
        l->setAlignment(Qt::AlignCenter);
    cAfficheActuelle_ = formulaire_.Ajouter(new mrtPicture(d), QRect(629, 450, 85, 104));
    cAfficheInternet_ = formulaire_.Ajouter(new mrtPicture(d), QRect(629, 254, 85, 104));
    for (mrtPicture* pic : {cAfficheActuelle_, cAfficheInternet_}) {
        pic->BorderColor = QColor(170, 170, 170);
        pic->BackGroundColor = QColor(238, 238, 238);
        pic->setFocusPolicy(Qt::NoFocus);
        pic->setHasBorder(true);
        // A click shows the poster enlarged.
        Accessibilite::PresserPar(pic, [this, pic] { AgrandirAffiche(pic); });
    }
    cAfficheInternet_->setAccessibleName(lsDB::kDBAffiche() + QStringLiteral(" - ") +
                                         lsRechercheInternet::kValeurInternet());
    cAfficheActuelle_->setAccessibleName(lsDB::kDBAffiche() + QStringLiteral(" - ") +
                                         lsRechercheInternet::kValeurActuelle());
    progressBar2_ = formulaire_.Ajouter(new QProgressBar(d), QRect(628, 361, 85, 20));
    progressBar2_->setTextVisible(false);
    progressBar2_->hide();
    auto* separateur3 = formulaire_.Ajouter(new QFrame(d), QRect(626, 429, 293, 1));
    separateur3->setFrameShape(QFrame::HLine);
    separateur3->setFrameShadow(QFrame::Sunken);
    // The found value of the selected row, which the user may correct before OK.
    stDetailLigne_ =
        formulaire_.Ajouter(new mrtTextArea(d), QStringLiteral("STDetailLigne"), QRect(729, 254, 190, 169));
    stDetailLigne_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // In a text editor Tab would otherwise be typed as a character, and the keyboard could not
    // leave the box by it.
    stDetailLigne_->setTabChangesFocus(true);
    pbDecocher_ = formulaire_.Ajouter(new QPushButton(lsCommuns::kToutDecocher(), d),
                                      QStringLiteral("PushButton1"), QRect(307, 600, 150, 20));
    pbCocher_ = formulaire_.Ajouter(new QPushButton(lsCommuns::kToutCocher(), d),
                                    QStringLiteral("PushButton2"), QRect(469, 600, 150, 20));
    pmListeAffiches_ =
        formulaire_.Ajouter(new QPushButton(d), QStringLiteral("PMListeAffiches"), QRect(626, 392, 91, 22));
    Accessibilite::BoutonDeChoix(pmListeAffiches_);
    // As wide as its caption and the menu's mark need, as far as the found value's box beside it.
    DonnerPlaceAuTexte(pmListeAffiches_, 0);
    pmListeAffiches_->hide();

    pbFilmSuivant_ = formulaire_.Ajouter(new QPushButton(lsCommuns::kSuivant(), w),
                                         QStringLiteral("PBFilmSuivant"), QRect(438, 664, 120, 20));
    stCompteur_ = formulaire_.Ajouter(etiquette(w, {}), QRect(354, 664, 79, 20));
    QFont fc = stCompteur_->font();
    fc.setBold(true);
    stCompteur_->setFont(fc);
    stCompteur_->setAlignment(Qt::AlignCenter);
    pbFilmPrecedent_ = formulaire_.Ajouter(new QPushButton(lsCommuns::kPrecedent(), w),
                                           QStringLiteral("PBFilmPrecedent"), QRect(229, 664, 120, 20));
    pbFilmMAJPrecedent_ = formulaire_.Ajouter(new QPushButton(lsRechercheInternet::kFilmMAJPrecedent(), w),
                                              QStringLiteral("PBFilmMAJPrecedent"), QRect(20, 664, 200, 20));
    pbFilmMAJSuivant_ = formulaire_.Ajouter(new QPushButton(lsRechercheInternet::kFilmMAJSuivant(), w),
                                            QStringLiteral("PBFilmMAJSuivant"), QRect(564, 664, 200, 20));
    for (QWidget* c : {static_cast<QWidget*>(pbFilmSuivant_), static_cast<QWidget*>(stCompteur_),
                       static_cast<QWidget*>(pbFilmPrecedent_), static_cast<QWidget*>(pbFilmMAJPrecedent_),
                       static_cast<QWidget*>(pbFilmMAJSuivant_)})
        c->hide();

    // The captions that are fitted to their control's width. The list has to be filled before
    // ajusterLegendes is called; rendre calls that method again after setting its texts, so a new
    // control whose caption can vary belongs here.
    legendes_ = {
        stSite,           stTitreLibelle, stMotCle_,         label1,      pbGo_,       pbStop_,
        rbDVDfrMotsCles_, rbDVDfrEAN_,    cbRoles_,          cbInclure1_, cbInclure2_, rbRadio1_,
        rbRadio2_,        rbRadio11_,     rbRadio12_,        pbDecocher_, pbCocher_,   pbFilmMAJPrecedent_,
        pbFilmPrecedent_, pbFilmSuivant_, pbFilmMAJSuivant_, pbCancel_};
    ajusterLegendes();
    // The field each caption names; the found value under its column's title.
    const std::pair<QLabel*, QWidget*> paires[] = {
        {stSite, pmSite_},
        {stMotCle_, efUrl_},
        {label1, efAnnee_},
        {titreInternet, stDetailLigne_},
    };
    for (const auto& [legende, champ] : paires)
        NommerChamp(legende, champ);
    LierEtiquettes(*this);

    // The keyboard's order: the search group first, so that the window opens on the keyword field, then OK
    // and Cancel, then the comparison and the moves along the films.
    QWidget::setTabOrder(pbStop_, pbOk_);
    QWidget::setTabOrder(pbOk_, pbCancel_);

    // The foot follows the bottom edge by itself; these stand in the body over it.
    enBas_ = {separateur1, stEtat_, progressBar1_};
    formulaire_.DeclarerPied({pbOk_, pbCancel_, pbFilmSuivant_, stCompteur_, pbFilmPrecedent_,
                              pbFilmMAJPrecedent_, pbFilmMAJSuivant_});

    // Handlers: the window reads its controls into the flow and shows what the flow says.
    connect(efUrl_, &QLineEdit::textEdited, this, [this](const QString& t) { flux_->Saisie().motsCles = t; });
    // textEdited comes from the user's typing, not from setText: the texts that rendre writes do
    // not return to the flow through the handlers of these two fields.
    connect(efAnnee_, &QLineEdit::textEdited, this, [this](const QString& t) { flux_->Saisie().annee = t; });
    // clicked, unlike toggled, is not sent by setChecked, so rendre can set these buttons and
    // boxes freely. Here the keyword field's caption changes with the choice, hence the redraw.
    connect(rbDVDfrMotsCles_, &QRadioButton::clicked, this, [this] {
        flux_->Saisie().ean = false;
        flux_->Saisie().etiquetteMotCle = lsRechercheInternet::kMotsCles();
        rendre();
    });
    connect(rbDVDfrEAN_, &QRadioButton::clicked, this, [this] {
        flux_->Saisie().ean = true;
        flux_->Saisie().etiquetteMotCle = lsRechercheInternet::kEAN();
        rendre();
    });
    connect(cbRoles_, &QCheckBox::clicked, this, [this](bool on) { flux_->DefinirRoles(on); });
    connect(cbInclure1_, &QCheckBox::clicked, this,
            [this](bool on) { flux_->Saisie().optionsScript.inclure[0].cochee = on; });
    connect(cbInclure2_, &QCheckBox::clicked, this,
            [this](bool on) { flux_->Saisie().optionsScript.inclure[1].cochee = on; });
    // radio1 and radio11 are separate: the pair on page 3 and the pair on page 4 keep their own
    // choice, though they show the same captions.
    connect(rbRadio1_, &QRadioButton::clicked, this, [this] { flux_->Saisie().optionsScript.radio1 = true; });
    connect(rbRadio2_, &QRadioButton::clicked, this,
            [this] { flux_->Saisie().optionsScript.radio1 = false; });
    connect(rbRadio11_, &QRadioButton::clicked, this,
            [this] { flux_->Saisie().optionsScript.radio11 = true; });
    connect(rbRadio12_, &QRadioButton::clicked, this,
            [this] { flux_->Saisie().optionsScript.radio11 = false; });
    connect(pbGo_, &QPushButton::clicked, this, &WRechercheInternet::Lancer);
    connect(pbStop_, &QPushButton::clicked, flux_, &FluxRecherche::PBStop_Action);
    MenuDuBouton(
        pmSite_, [this](QMenu* menu) { remplirMenuSites(menu); },
        [this](QAction* choix) { choisirSite(choix); });
    connect(mrtButton1_, &mrtButton::Action, this, [this] {
        // The address stands in the script's file: only a web address goes to the browser.
        const QString accueil = flux_->Etat().accueil;
        if (accueil.isEmpty())
            return;
        const QUrl url(accueil);
        if (!AdresseWeb::Permise(url))
            erreurs_.Alerte(lsReseau::kAdresseRefusee().arg(AdresseWeb::SansIdentifiants(accueil)));
        else if (services_.ouvrirUrl)
            services_.ouvrirUrl(url);
    });
    // rendu_ tells a choice by the user from rows rebuilt or deselected by rendre, which would
    // otherwise ask for a detail again. An empty selection asks for nothing.
    connect(lbTitres_, &QTableWidget::itemSelectionChanged, this, [this] {
        if (rendu_)
            return;
        const auto lignes = lbTitres_->selectionModel()->selectedRows();
        if (lignes.isEmpty())
            return;
        // The panes showed the previous title's values: an edit must not reach the new one.
        lbDetail_->clearSelection();
        flux_->LanceRechercheDetail(lignes.first().row());
    });
    // Fills the two value panes from the selected row. No selection gives -1, hence empty panes
    // and a disabled editor, so clearing this list's selection is how other methods empty the
    // panes. The found value goes in whole, not as the shortened text of the cell.
    connect(lbDetail_, &QTableWidget::itemSelectionChanged, this, [this] {
        if (rendu_)
            return;
        const auto choisies = lbDetail_->selectionModel()->selectedRows();
        const int ligne = choisies.isEmpty() ? -1 : choisies.first().row();
        const auto& lignes = flux_->Lignes().Lignes();
        // The poster row's values are the pictures: the panes keep what they show.
        if (ligne == 0)
            return;
        const bool ok = ligne > 0 && ligne < lignes.size();
        // Writing the text sends textChanged. Without the flag, the handler below would take the
        // value just shown for the user's own and pass it on as an edit of the row, even where
        // nothing was found.
        rendu_ = true;
        mrtTextArea::DefinirTexte(stDetailLigne_, ok ? lignes[ligne].trouveValeur : QString());
        rendu_ = false;
        // A label breaks lines at line feeds only: the stored value's carriage returns become ones.
        stDetailLigneActuelle_->setText(ok ? LignesDetail::Lignes(lignes[ligne].actuelValeur) : QString());
        stDetailLigne_->setEnabled(ok);
    });
    // The value editor: what the user types becomes the row's found value.
    connect(stDetailLigne_, &QPlainTextEdit::textChanged, this, [this] {
        if (rendu_)
            return;
        const auto choisies = lbDetail_->selectionModel()->selectedRows();
        if (!choisies.isEmpty())
            flux_->ModifierTrouve(choisies.first().row(), stDetailLigne_->toPlainText());
    });
    for (mrtPicture* pic : {cAfficheInternet_, cAfficheActuelle_})
        pic->installEventFilter(this);
    MenuDuBouton(
        pmListeAffiches_, [this](QMenu* menu) { RemplirMenuAffiches(menu); },
        [this](QAction* choix) { flux_->ChoisirAffiche(choix->data().toInt()); });
    connect(pbFilmSuivant_, &QPushButton::clicked, this, [this] { deplacer(&FluxRecherche::FilmSuivant); });
    connect(pbFilmPrecedent_, &QPushButton::clicked, this,
            [this] { deplacer(&FluxRecherche::FilmPrecedent); });
    connect(pbFilmMAJSuivant_, &QPushButton::clicked, this,
            [this] { deplacer(&FluxRecherche::MettreAJourEtSuivant); });
    connect(pbFilmMAJPrecedent_, &QPushButton::clicked, this,
            [this] { deplacer(&FluxRecherche::MettreAJourEtPrecedent); });
    // itemChanged comes for texts and ticks written by the program as well as for the user's: the
    // flag leaves out the former, the column test keeps to the tick. The new tick goes straight to
    // the flow's row, without a redraw, as the cell already shows it.
    connect(lbDetail_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (rendu_ || item->column() != 0)
            return;
        auto& lignes = flux_->Lignes().Lignes();
        if (item->row() < lignes.size())
            lignes[item->row()].coche = item->checkState() == Qt::Checked;
    });
    connect(pbCocher_, &QPushButton::clicked, this, [this] { flux_->CocherTout(true); });
    connect(pbDecocher_, &QPushButton::clicked, this, [this] { flux_->CocherTout(false); });
}

// Takes the layout from the design's height to the given one. With a gap of -40 the separator at y
// 654 goes to 614 and the comparison list shrinks from 364 to 324 pixels. The check buttons are
// added to a local copy of enBas_, so the member keeps its content.
void WRechercheInternet::AppliquerHauteur(int hauteur) {
    hauteur_ = hauteur;
    const int ecart = hauteur - formulaire_.TailleDessin().height();
    if (ecart == 0)
        return;
    formulaire_.Dimensionner({950, hauteur});
    // The bottom row follows the bottom edge, so do the group's check buttons under the comparison; the
    // comparison stretches with it. The foot follows by itself.
    QList<QWidget*> enBas = enBas_;
    enBas << pbDecocher_ << pbCocher_;
    for (QWidget* c : std::as_const(enBas))
        formulaire_.Deplacer(c, formulaire_.Place(c).translated(0, ecart));
    for (QWidget* c : {static_cast<QWidget*>(groupBox1_), static_cast<QWidget*>(lbDetail_),
                       static_cast<QWidget*>(stDetailLigneActuelle_)})
        formulaire_.Deplacer(c, formulaire_.Place(c).adjusted(0, 0, 0, ecart));
}

// QDialog's accept, reject and close all come through done, so the bounds are kept and the flow is
// closed however the window ends. The geometry is read before the base class hides the window.
void WRechercheInternet::done(int resultat) {
    // The bounds at closing are kept for the window-positions file.
    const QRect g = geometry();
    Commun::gPositionFenetreInternet_left = g.left();
    Commun::gPositionFenetreInternet_top = g.top();
    Commun::gPositionFenetreInternet_width = g.width();
    Commun::gPositionFenetreInternet_height = g.height();
    flux_->Fermer();
    QDialog::done(resultat);
}

// Watches the keyword field, the two pictures and the titles list. Focus coming to the keyword
// field also clears the comparison's selection, which empties the value panes through that list's
// handler. A press on a picture is not consumed; only the input held back from a busy titles list
// stops here with true.
bool WRechercheInternet::eventFilter(QObject* objet, QEvent* e) {
    if (objet == efUrl_ && e->type() == QEvent::FocusIn) {
        efUrl_->selectAll();
        // A click places the cursor after the focus came: the text is selected once it is handled.
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, efUrl_, &QLineEdit::selectAll);
        flux_->RetourRecherche();
        lbDetail_->clearSelection();
    }
    if ((objet == cAfficheInternet_ || objet == cAfficheActuelle_) && e->type() == QEvent::MouseButtonPress)
        AgrandirAffiche(static_cast<mrtPicture*>(objet));
    // A busy titles list can still be enabled, as rendre keeps it so while it has the focus; its
    // input is dropped here instead.
    if (titresOccupes_ && (objet == lbTitres_ || objet == lbTitres_->viewport()) && Commun::SaisieRetenue(e))
        return true;
    return QDialog::eventFilter(objet, e);
}

// Row 1 is "TitreVF" by the order of ChampsRecherche::Noms, and columns 2 and 3 have the found and
// the current value: the enlarged poster takes the title of its own side. The item is missing
// until rendreDetail has filled the table, hence the test. The focus goes to the comparison list
// before and again after the viewer, and also when there is no poster to show.
void WRechercheInternet::AgrandirAffiche(const mrtPicture* pic) {
    lbDetail_->setFocus();
    const int colonne = pic == cAfficheInternet_ ? 2 : 3;
    const QTableWidgetItem* titre = lbDetail_->item(1, colonne);
    if (!pic->imageOriginal().isNull())
        WAffiche::Afficher(pic->imageOriginal(), titre ? titre->text() : QString(), this);
    lbDetail_->setFocus();
}

QList<LigneMenuSource> WRechercheInternet::LignesSources() const {
    // The built-in sources as the flow switches them, then the scripts lying in "Actifs", by language.
    EtatSources etat;
    etat.dvdfr = flux_->SourceActive(RequetesSources::kDVDfr);
    etat.movieCovers = flux_->SourceActive(RequetesSources::kMovieCovers);
    // TMDb is switched language by language: a code is asked of the flow as a full id, "fr" as
    // "#TMDB_fr", the form that Genre and LangueTMDb read.
    for (const QString& code : SourcesRecherche::LanguesTMDb()) {
        if (flux_->SourceActive(QStringLiteral("#TMDB_") + code))
            etat.languesTMDb.insert(code);
    }
    const QStringList sources = SourcesRecherche::ListeScriptsActifs(etat, services_.dossierScriptsActifs,
                                                                     services_.recherche.langueInterface);
    return SourcesRecherche::ConstruitMenuScript(sources, flux_->Etat().site);
}

// Takes one of the flow's move methods as a pointer to member, so that the buttons share what
// comes after a move. The position is compared before and after: when the flow stays on the same
// film, the selection stays too, with the value being read or edited.
void WRechercheInternet::deplacer(void (FluxRecherche::*action)()) {
    // After a move the panes would show the film left: the selection goes, and the panes with it.
    const int avant = flux_->IndiceSelection();
    (flux_->*action)();
    if (flux_->IndiceSelection() != avant) {
        lbDetail_->clearSelection();
        focusMotsCles();
    }
}

void WRechercheInternet::focusMotsCles() {
    // Disabled while the automatic search runs: the focus stays where it is.
    if (!efUrl_->isEnabled())
        return;
    efUrl_->setFocus(Qt::OtherFocusReason);
    // The filter on the field selects the text at FocusIn, but a field that already has the focus
    // gets no such event: this call covers that case.
    efUrl_->selectAll();
}

void WRechercheInternet::remplirMenuSites(QMenu* menu) {
    // Opening the menu drops the titles of the last search, as a new site will be asked.
    flux_->Saisie().titres.clear();
    flux_->Saisie().etatListe.clear();
    rendre();
    MenuSources::Remplir(*menu, LignesSources(), true);
    for (QAction* a : menu->actions()) {
        // choisirSite calls gererScripts without testing it, and calling an empty std::function
        // throws: disabling the entry is what keeps that from happening.
        if (a->data().toString() == MenuSources::kTagGererScripts)
            a->setEnabled(bool(services_.gererScripts));
    }
}

// The action's data says what was chosen: the tag of script management, or a source whose id is
// the tag's field 3. An empty id, as after managing scripts, asks the flow for the profile's
// default source.
void WRechercheInternet::choisirSite(const QAction* choix) {
    const QString tag = choix->data().toString();
    if (tag == MenuSources::kTagGererScripts) {
        // The current script may have gone: back to the profile's source.
        services_.gererScripts();
        flux_->SelectionSiteRecherche(QString());
        return;
    }
    flux_->SelectionSiteRecherche(SourcesRecherche::Champ(tag, 3));
}

// Fills both script pages, 3 and 4, whichever one is shown. `cases` must follow the order of the
// inclure array, the first box at index 0.
void WRechercheInternet::rendreOptionsScript() {
    const OptionsPageScript& o = flux_->Etat().optionsScript;
    const QList<QCheckBox*> cases{cbInclure1_, cbInclure2_};
    for (int i = 0; i < cases.size(); ++i) {
        cases[i]->setVisible(o.inclure[i].visible);
        cases[i]->setText(o.inclure[i].legende);
        cases[i]->setChecked(o.inclure[i].cochee);
    }
    // The script's captions show as it spells them; the window gives them their letters.
    for (QRadioButton* r : {rbRadio1_, rbRadio11_}) {
        r->setVisible(o.radiosVisibles);
        r->setText(Commun::TexteMenu(o.legendeRadio1));
    }
    for (QRadioButton* r : {rbRadio2_, rbRadio12_}) {
        r->setVisible(o.radiosVisibles);
        r->setText(Commun::TexteMenu(o.legendeRadio2));
    }
    (o.radio1 ? rbRadio1_ : rbRadio2_)->setChecked(true);
    (o.radio11 ? rbRadio11_ : rbRadio12_)->setChecked(true);
}

// rendre has already lowered rendu_ when it calls this, so the flag is raised again here: setText
// and setCheckState send itemChanged, which would be read as the user's ticks.
void WRechercheInternet::rendreDetail() {
    rendu_ = true;
    const auto& lignes = flux_->Lignes().Lignes();
    lbDetail_->setRowCount(int(lignes.size()));
    for (int i = 0; i < lignes.size(); ++i) {
        const LigneDetail& l = lignes[i];
        QTableWidgetItem* coche = lbDetail_->item(i, 0);
        // The four items of a row are made together, so a missing tick item means a new row. They
        // belong to the table, and setRowCount deletes those of the rows it removes.
        if (!coche) {
            coche = new QTableWidgetItem;
            coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            lbDetail_->setItem(i, 0, coche);
            lbDetail_->setItem(i, 1, new QTableWidgetItem);
            lbDetail_->setItem(i, 2, new QTableWidgetItem);
            lbDetail_->setItem(i, 3, new QTableWidgetItem);
        }
        // Items are kept: rewriting them would drop the selection the value editor works on.
        coche->setCheckState(l.coche ? Qt::Checked : Qt::Unchecked);
        lbDetail_->item(i, 1)->setText(l.libelle);
        // A cell lays its whole text out at each paint: a value of millions of characters shows cut, the
        // panes of the row and OK keep it whole.
        lbDetail_->item(i, 2)->setText(Commun::MessageCourt(l.trouve));
        lbDetail_->item(i, 3)->setText(Commun::MessageCourt(l.actuel));
    }
    rendu_ = false;
}

// rendre calls this at each redraw, so legendesAjustees_ keeps the text last fitted in a control
// and the work is skipped while the text is the same. A control is read as a label or as a button;
// another kind would count as having no text.
void WRechercheInternet::ajusterLegendes() {
    for (QWidget* c : legendes_) {
        const auto* l = qobject_cast<QLabel*>(c);
        const auto* b = qobject_cast<QAbstractButton*>(c);
        const QString texte = l ? l->text() : b ? b->text() : QString();
        const auto fait = legendesAjustees_.constFind(c);
        if (fait != legendesAjustees_.cend() && *fait == texte)
            continue;
        legendesAjustees_.insert(c, texte);
        // From the window's own size again: a shorter text gets its letters back.
        c->setFont(QFont());
        AjusterTexte(c, c->width());
    }
}

// Copies the flow's state into the controls, then refreshes the current poster and the comparison
// rows. It runs at each Change, progress ticks included, so several writes that are costly or
// would disturb the user are made only when the value differs.
void WRechercheInternet::rendre() {
    rendu_ = true;
    const EtatRecherche& e = flux_->Etat();
    pmSite_->setText(Commun::TexteMenu(e.legendeSite));
    ppOptions_->setCurrentIndex(e.pageOptions);
    // Set again, the caption would lose the letter the window gave it until its next paint.
    if (Commun::TexteSansMarque(stMotCle_->text()) != e.etiquetteMotCle)
        stMotCle_->setText(e.etiquetteMotCle);
    // setText moves the cursor to the end and drops the selection: writing the same text back
    // while the user types in the middle of it would disturb the typing.
    if (efUrl_->text() != e.motsCles)
        efUrl_->setText(e.motsCles);
    if (efAnnee_->text() != e.annee)
        efAnnee_->setText(e.annee);
    rbDVDfrEAN_->setChecked(e.ean);
    rbDVDfrMotsCles_->setChecked(!e.ean);
    cbRoles_->setChecked(e.roles);
    rendreOptionsScript();
    stTitre_->setText(e.titreFilm);

    ppGoStop_->setCurrentIndex(e.enCours ? 1 : 0);
    pbGo_->setEnabled(e.goActif);
    pbStop_->setEnabled(e.stopActif);
    // Disabled, the titles list would send its focus to the next control, where the arrows go on choosing:
    // the list that has it stays enabled and ignores the user's choices until the search is over.
    titresOccupes_ = !e.titresActifs;
    lbTitres_->setEnabled(e.titresActifs || focusWidget() == lbTitres_);
    efUrl_->setEnabled(e.motsClesActifs);
    progressBar1_->setVisible(e.barreDetail);
    // The line starts after the bar when it shows, and keeps its right edge.
    const QRect barre = formulaire_.Place(progressBar1_);
    QRect etat = formulaire_.Place(stEtat_);
    // In design coordinates the bar covers x 21 to 120: the line starts at 120 + 1 + 20 = 141
    // beside it, and at 21 without it.
    etat.setLeft(e.barreDetail ? barre.right() + 1 + 20 : barre.left());
    formulaire_.Deplacer(stEtat_, etat);
    progressBar2_->setVisible(e.barreAffiche);
    // A maximum of 0 turns the bar into a busy indicator, and no value is set then.
    progressBar2_->setRange(0, e.barreAfficheMax);
    if (e.barreAfficheMax > 0)
        progressBar2_->setValue(int(e.barreAfficheValeur));
    // Return presses the default button: one of the two has that role at a time, as both are set
    // from the same flag.
    pbOk_->setDefault(e.okParDefaut);
    pbGo_->setDefault(!e.okParDefaut);
    stEtat_->DefinirMessage(e.etat);
    stEtatListe_->DefinirMessage(e.etatListe);

    // A cell lays its whole text out at each paint: a title of millions of characters shows cut, the search
    // keeps it whole.
    if (lbTitres_->rowCount() != e.titres.size() ||
        (!e.titres.isEmpty() && lbTitres_->item(0, 1) &&
         lbTitres_->item(0, 1)->text() != Commun::MessageCourt(e.titres.first().titre))) {
        // Rewritten only when the number of titles or the first one differs: otherwise the items
        // stay, and with them the selection and the scroll position, through the redraws of a
        // running detail. The first title is compared in its cut form because that is what the
        // cell holds.
        lbTitres_->setRowCount(int(e.titres.size()));
        for (int i = 0; i < e.titres.size(); ++i) {
            lbTitres_->setItem(i, 0, new QTableWidgetItem(e.titres[i].id));
            lbTitres_->setItem(i, 1, new QTableWidgetItem(Commun::MessageCourt(e.titres[i].titre)));
        }
        if (e.titres.isEmpty())
            lbTitres_->scrollToTop();
    }
    if (e.titreChoisi < 0)
        lbTitres_->clearSelection();

    // Progress ticks redraw the form: the found poster is fitted again only when it changed.
    if (e.image.cacheKey() != cleAfficheInternet_) {
        // Copies of one image share their cache key, so this comparison spares looking at the
        // pixels. A null image has key 0, and empties the picture when another was shown before.
        cleAfficheInternet_ = e.image.cacheKey();
        if (e.image.isNull())
            cAfficheInternet_->EraseBackdrop();
        else
            cAfficheInternet_->SetBackdrop(e.image, false, QString());
    }
    QString taille = e.tailleImage;
    taille.replace(QStringLiteral(" - "), QStringLiteral("\n"));
    stTailleImage_->setText(taille);

    pmListeAffiches_->setVisible(!e.urlsAffiches.isEmpty());
    pmListeAffiches_->setText(lsCommuns::kAffiches().arg(e.urlsAffiches.size()));
    ajusterLegendes();

    // An empty counter stands for a window without moves from film to film: the move buttons are
    // then hidden, whatever their enabled state.
    const bool plusieurs = !e.compteur.isEmpty();
    stCompteur_->setText(e.compteur);
    pbFilmPrecedent_->setEnabled(e.precedentActif);
    pbFilmSuivant_->setEnabled(e.suivantActif);
    pbFilmMAJPrecedent_->setEnabled(e.majPrecedentActif);
    pbFilmMAJSuivant_->setEnabled(e.majSuivantActif);
    for (QWidget* c : {static_cast<QWidget*>(pbFilmSuivant_), static_cast<QWidget*>(stCompteur_),
                       static_cast<QWidget*>(pbFilmPrecedent_), static_cast<QWidget*>(pbFilmMAJPrecedent_),
                       static_cast<QWidget*>(pbFilmMAJSuivant_)})
        c->setVisible(plusieurs);
    rendu_ = false;
    // In the editor's mode OuvrirEdition shows the poster of the editor's values; drawing it from
    // TempFilm here would replace it.
    if (!edition_)
        rendreAfficheActuelle();
    rendreDetail();
}

void WRechercheInternet::rendreAfficheActuelle() {
    const QImage affiche = flux_->TempFilm().GetValue(QStringLiteral("Affiche")).value<QImage>();
    if (affiche.cacheKey() == cleAfficheActuelle_)
        return;
    cleAfficheActuelle_ = affiche.cacheKey();
    if (affiche.isNull())
        cAfficheActuelle_->EraseBackdrop();
    else
        cAfficheActuelle_->SetBackdrop(affiche, false, QString());
    stTailleImageActuelle_->setText(tailleSurDeuxLignes(affiche));
}

// Opens the window on films given by their ids. The reader supplied by the services is used first;
// without one, films come from the current database, and a missing database or a reading error
// gives nullptr. The answer is the flow's, and Ouvrir starts a search at once when it is true.
bool WRechercheInternet::OuvrirListe(const QList<qint64>& ids) {
    auto lire = services_.lireFilm;
    if (!lire) {
        lire = [](qint64 id) -> std::shared_ptr<mrtDBRecord> {
            if (!Commun::currentDB)
                return nullptr;
            auto film = Commun::currentDB->ReadID(QString::number(id), true);
            return Commun::currentDB->errorCode() == 0 ? film : nullptr;
        };
    }
    // Set before the flow opens: a Change signalled on the way calls rendre, which reads this flag
    // to know whether the current poster comes from the film.
    edition_ = false;
    const bool auto_ = flux_->OuvrirListe(ids, lire);
    rendreAfficheActuelle();
    return auto_;
}

// Opens the window on the editor's values instead of stored films. The poster is drawn from those
// values here, once, since rendre leaves it alone in this mode. As with OuvrirListe, the answer
// tells whether the search starts at once.
bool WRechercheInternet::OuvrirEdition(const ValeursEditeur& editeur) {
    edition_ = true;
    const bool auto_ = flux_->OuvrirEdition(editeur);
    if (editeur.affiche.isNull())
        cAfficheActuelle_->EraseBackdrop();
    else
        cAfficheActuelle_->SetBackdrop(editeur.affiche, false, QString());
    stTailleImageActuelle_->setText(tailleSurDeuxLignes(editeur.affiche));
    return auto_;
}

// The request decides the mode: with a DemandeRechercheInternet the window works on the editor's
// values, without one on the films selected in the host. Without settings or an error report
// nothing opens, as the constructor takes both by reference.
void WRechercheInternet::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande,
                                const ServicesFenetreRecherche& services) {
    if (!services.reglages || !services.erreurs)
        return;
    const DemandeRechercheInternet* editeur = demande.RequeteSi<DemandeRechercheInternet>();
    const bool edition = editeur != nullptr;
    QWidget* parent = edition && editeur->fenetre ? editeur->fenetre : hote.FenetreHote();
    ServicesFenetreRecherche s = services;
    // "Manage scripts" is the preferences' internet scripts page, where scripts are switched on and off.
    if (!s.gererScripts && hote.FenetreDisponible(Fenetres::kPreferences)) {
        // A caller's own gererScripts comes first. The lambda keeps a reference to the host, which
        // must therefore outlive the window; the window itself is a local of this function.
        s.gererScripts = [&hote] {
            DemandeFenetre d;
            d.Requete<DemandePreferences>().page = Fenetres::kPagePreferencesScripts;
            hote.OuvrirFenetre(Fenetres::kPreferences, d);
        };
    }
    WRechercheInternet fenetre(*services.reglages, *services.erreurs, s, parent);
    // Set before exec, which would otherwise make the dialog modal for the whole application; this
    // way it blocks the windows it descends from.
    fenetre.setWindowModality(Qt::WindowModal);
    if (edition)
        fenetre.versEditeur_ = editeur->appliquer;
    const bool demarrer =
        edition ? fenetre.OuvrirEdition(editeur->valeurs) : fenetre.OuvrirListe(hote.FilmsSelectionnes());
    // Shown before the search starts, so that the user sees it run; exec then takes over a window
    // already visible and returns when it closes. When no search starts by itself, exec does the
    // showing.
    if (demarrer) {
        fenetre.show();
        fenetre.Lancer();
    }
    fenetre.exec();
    // Done whichever way the window closed, as the result of exec is not looked at. The editor's
    // mode leaves the host's selection alone.
    if (!edition)
        hote.MettreAJourSelection();
}

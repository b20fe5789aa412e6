/*
 * Builds the main window, joins its controls to their handlers, and handles its resizing, closing
 * and changes of appearance. The constructor makes the commands, menus and controls before it
 * connects them, then runs the controls' opening handlers while the window is still hidden. Later,
 * size changes come from the layout's signal, and clicks on the top band's pictures come through
 * the event filter. The list, the detail view and most commands are only called from here.
 */
#include "mainwindow/gui/Window1.h"

#include <algorithm>

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBSearch.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/DispositionPrincipale.h"
#include "mainwindow/gui/ImagesNommees.h"
#include "mainwindow/gui/SegmentsOrientation.h"

#include "filmlist/mrtFilmListModel.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTableWidget>

Window1::Window1(Services services, ReglagesProfil& reglages, RapportErreurs& erreurs,
                 const RegistreFenetres& fenetres, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)), reglages_(reglages), erreurs_(erreurs),
      fenetres_(fenetres), redimensionnementTermine_(new QTimer(this)) {
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("MaroVinta"));
    comptesDiffere_ = new QTimer(this);
    comptesDiffere_->setSingleShot(true);
    // An interval of 0 fires at the next turn of the event loop, so the counting never runs inside
    // the call that starts the timer.
    comptesDiffere_->setInterval(0);
    connect(comptesDiffere_, &QTimer::timeout, this, &Window1::compterRechercheSuivante);
    creerCommandes();
    creerMenus();
    creerFormulaire();
    // The connections need the controls, whose pointers are null until creerFormulaire has run.
    lierEvenements();
    creerListe();
    // A native menu bar takes no room in the window; the height of any other is added, so that the
    // content still gets its full preferred size.
    resize(disposition_->sizeHint() +
           QSize(0, menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height()));
    disposerContenu();

    // Opening handlers of the controls.
    // The bars open with the window's controls, before the window itself opens (it stays hidden until
    // the start-up shows it): each finds its orientation from its shape and gets its panes attached.
    for (imSplitter* barre : {imSplitterV_, imSplitterH_}) {
        // Sent and not posted: the handlers connected in lierEvenements have run before the
        // constructor goes on.
        QShowEvent ouverture;
        QCoreApplication::sendEvent(barre, &ouverture);
    }
    cPaypal_->setToolTip(lsMenus::kMenuFaireUnDon());
    StatusBar_Open();

    lierBoutons();
    LBLibrarie_Open();
    lierCommandes();
    AppliquerApparenceRecherche();
    HTMLViewerDetail_Open();

    redimensionnementTermine_->setObjectName(QStringLiteral("FinDuRedimensionnement"));
    redimensionnementTermine_->setSingleShot(true);
    redimensionnementTermine_->setInterval(150);
    connect(redimensionnementTermine_, &QTimer::timeout, this, &Window1::Event_Resized);
}

Window1::~Window1() {
    // The focus moves while the controls go: the Edit items are no longer followed.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // A filter already deleted elsewhere reads as null here, and deleting null does nothing.
    for (const QPointer<QObject>& filtre : filtres_)
        delete filtre.data();
}

// The window takes `filtre` over and deletes it in its destructor, so it must have been made with
// new. A filter set on several objects is listed once.
void Window1::installerFiltre(QObject* objet, QObject* filtre) {
    objet->installEventFilter(filtre);
    if (std::find(filtres_.begin(), filtres_.end(), filtre) == filtres_.end())
        filtres_.push_back(filtre);
}

void Window1::lierEvenements() {
    // The window itself is the filter of these three labels. They do not go through
    // installerFiltre, which would list the window among the objects its own destructor deletes.
    cPaypal_->installEventFilter(this);
    cPreferences_->installEventFilter(this);
    cEffacerRecherche_->installEventFilter(this);
    connect(timer1_, &QTimer::timeout, this, &Window1::Timer1_Action);
    connect(scOrientation_, &SegmentsOrientation::Action, this, &Window1::SCOrientation_Action);
    connect(imSplitterV_, &imSplitter::Open, this, &Window1::imSplitterV_Open);
    connect(imSplitterH_, &imSplitter::Open, this, &Window1::imSplitterH_Open);
    connect(imSplitterV_, &imSplitter::MouseUp, this, &Window1::imSplitterV_MouseUp);
    connect(imSplitterH_, &imSplitter::MouseUp, this, &Window1::imSplitterH_MouseUp);
    connect(disposition_, &DispositionPrincipale::Redimensionne, this, &Window1::redimensionne);
}

void Window1::redimensionne() {
    // The layout also signals while the window is being built; nothing follows those sizes until
    // the opening has set ouvert_.
    if (!ouvert_)
        return;
    Event_Resizing();
    // Starting again resets the 150 ms: sizes that change at 0, 100 and 200 ms give three calls of
    // Event_Resizing and a single Event_Resized, at about 350 ms.
    redimensionnementTermine_->start();
}

bool Window1::eventFilter(QObject* objet, QEvent* event) {
    const bool entree = event->type() == QEvent::Enter;
    const bool sortie = event->type() == QEvent::Leave;
    const bool clic = event->type() == QEvent::MouseButtonPress;
    // The pictures of the top band light up under the pointer and take their rest picture back after a
    // click, whether or not their command could act.
    if (objet == cPreferences_ && (entree || sortie || clic)) {
        if (clic)
            BoutonOutil_Action(cPreferences_->objectName());
        cPreferences_->setPixmap(ImagesNommees::Image(entree ? QStringLiteral("TB_Settings_White")
                                                             : QStringLiteral("TB_Settings")));
    } else if (objet == cPaypal_ && (entree || sortie || clic)) {
        if (clic)
            BoutonOutil_Action(cPaypal_->objectName());
        cPaypal_->setPixmap(ImagesNommees::Image(entree ? QStringLiteral("TB_Donation_White")
                                                        : QStringLiteral("TB_Donation")));
    } else if (objet == cEffacerRecherche_ && clic && cEffacerRecherche_->isEnabled()) {
        // A filter sees the presses on a disabled label too, hence the test of isEnabled above.
        CEffacerRecherche_MouseDown();
    }
    return QMainWindow::eventFilter(objet, event);
}

void Window1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The flag is tested by itself, so a window that is maximized along with another state counts
    // as well.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        Event_Maximize();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange) {
        for (mrtButton* b : boutons_)
            b->update();
        // The detail page follows the appearance.
        if (event->type() == QEvent::PaletteChange) {
            // Done for the palette event alone, so a theme change that sends both events rebuilds
            // the page once.
            AppliquerApparenceRecherche();
            AfficherDetail();
        }
    }
}

void Window1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
}

void Window1::closeEvent(QCloseEvent* event) {
    // This comes first: a close put off by a print returns before any pending write is finished or
    // any setting saved.
    if (fermerApresImpression()) {
        event->ignore();
        return;
    }
    // The setters' remaining writes go to the base they began in, before Event_CancelClose saves
    // the positions and list settings.
    FinirEcriture();
    if (Event_CancelClose(false))
        event->ignore();
    else
        event->accept();
}

// Turning the commands off also empties the film list; turning them on does not read it again
// here, which is left to the caller.
void Window1::ActiverCommandes(bool actives) {
    commandesActives_ = actives;
    // The buttons follow their commands' actions (Event_EnableMenuItems).
    efRechercheListe_->setEnabled(actives);
    if (!actives) {
        // Without a usable database the list shows nothing of the previous profile.
        mrtFilmListData vide;
        // The columns are carried over, so the emptied list keeps its headings.
        vide.columns = modeleListe_->Columns();
        modeleListe_->SetList(std::move(vide));
        bMedia = bBandeAnnonce = false;
    }
    // The enabling pass comes last, once commandesActives_ and the two media flags hold their new
    // values.
    Event_EnableMenuItems();
}

void Window1::Timer1_Action() {
    ouvrir(Fenetres::kVerificationVersion);
}

bool Window1::_AppleAbout_Action() {
    ouvrir(Fenetres::kAPropos);
    return false;
}

bool Window1::_FilePreferences_Action() {
    // Cleared before the window opens, so that no old message stays beside it.
    statusBar_->setLeftMessage(QString());
    ouvrir(Fenetres::kPreferences);
    return true;
}

// Closes nothing by itself: it clears the left message and returns false to its caller.
bool Window1::_FileQuit_Action() {
    statusBar_->setLeftMessage(QString());
    return false;
}

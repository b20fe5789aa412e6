#include "mainwindow/gui/Window1.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "db/mrtDBSearch.h"
#include "mainwindow/gui/ConteneurAncre.h"
#include "mainwindow/gui/ImagesNommees.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "mainwindow/lsMenus.h"
#include "mainwindow/lsPrincipal.h"

#include "filmlist/mrtFilmListModel.h"
#include <QAction>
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

QPointer<Window1> Window1::instance_;

Window1::Window1(Services services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)), redimensionnementTermine_(new QTimer(this)) {
    instance_ = this;
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("MaroVinta"));
    creerMenus();
    creerFormulaire();
    lierEvenements();
    lierEdition();
    resize(1100, 700 + (menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height()));

    // Opening handlers of the controls.
    // The bars open with the window's controls, before the window itself opens (it stays hidden until
    // the start-up shows it): each finds its orientation from its shape and gets its panes attached.
    for (imSplitter* barre : {imSplitterV_, imSplitterH_}) {
        QShowEvent ouverture;
        QCoreApplication::sendEvent(barre, &ouverture);
    }
    cPaypal_->setToolTip(lsMenus::kMenuFaireUnDon());
    StatusBar_Open();

    // The source list's fixed rows: library heading, four views, last search, searches heading.
    const QString lignes[] = {lsCommuns::kLibrairieFilmotheque(), lsCommuns::kTousMesFilms(),
                              lsCommuns::kFilmsNonVus(),          lsCommuns::kPretsEnCours(),
                              lsPrincipal::kDerniersAjouts(),     lsCommuns::kDerniereRecherche(),
                              lsCommuns::kLibrairieRecherches()};
    for (const QString& texte : lignes) {
        const int r = lbLibrarie_->rowCount();
        lbLibrarie_->insertRow(r);
        auto* cellule = new QTableWidgetItem(texte);
        if (r == 0 || r == 6) {
            QFont f = cellule->font();
            f.setBold(true);
            cellule->setFont(f);
            cellule->setFlags(Qt::ItemIsEnabled);
            cellule->setForeground(QColor(0x80, 0x80, 0x80));
        } else {
            cellule->setText(QStringLiteral("   ") + texte);
        }
        lbLibrarie_->setItem(r, 0, cellule);
        auto* compte = new QTableWidgetItem;
        compte->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        compte->setFlags(cellule->flags());
        lbLibrarie_->setItem(r, 1, compte);
    }
    indiceDerniereRecherche = 5;
    indiceRecherche = 6;
    // The fixed views' searches: all films, films not seen, current loans, latest additions.
    struct Vue {
        int ligne;
        const char *type, *champ, *operateur, *valeur, *nom;
    };
    const Vue vues[] = {{1, "Texte", "TitreVF", "N'est pas vide", "", "//Tous mes films"},
                        {2, "Booléen", "FilmVu", "Est faux", "", "//Films non vus"},
                        {3, "Booléen", "PretEnCours", "Est vrai", "", "//Prêts en cours"},
                        {4, "Numerique", "ID", "Est plus grand que", "0", "//Derniers ajouts"}};
    for (const Vue& v : vues) {
        auto recherche = std::make_shared<mrtDBSearch>();
        recherche->AddCriteria(QString::fromUtf8(v.type), QString::fromUtf8(v.champ),
                               QString::fromUtf8(v.operateur), QString::fromUtf8(v.valeur), QString());
        recherche->SetName(QString::fromUtf8(v.nom));
        DefinirRechercheLigne(v.ligne, std::move(recherche));
    }

    redimensionnementTermine_->setSingleShot(true);
    redimensionnementTermine_->setInterval(150);
    connect(redimensionnementTermine_, &QTimer::timeout, this, &Window1::Event_Resized);
}

Window1::~Window1() = default;

Window1* Window1::Instance() {
    return instance_;
}

void Window1::creerMenus() {
    // The commands the frame answers itself; the menu subsystem adds the others by name.
    auto* fichier = menuBar()->addMenu(lsCommuns::kFichier());
    fichier->setObjectName(QStringLiteral("FileMenu"));
    auto* preferences = fichier->addAction(lsMenus::kMenuPreferences() + QStringLiteral("..."));
    preferences->setObjectName(QStringLiteral("FilePreferences"));
    preferences->setMenuRole(QAction::PreferencesRole);
    connect(preferences, &QAction::triggered, this, &Window1::_FilePreferences_Action);
    fichier->addSeparator();
    auto* quitter = fichier->addAction(lsMenus::kMenuQuitter());
    quitter->setObjectName(QStringLiteral("FileQuit"));
    quitter->setShortcut(QKeySequence::Quit);
    quitter->setMenuRole(QAction::QuitRole);
    connect(quitter, &QAction::triggered, this, [this] {
        if (!_FileQuit_Action())
            close();
    });
    auto* aide = menuBar()->addMenu(lsCommuns::kAide());
    aide->setObjectName(QStringLiteral("AideMenu"));
    auto* aPropos = aide->addAction(lsMenus::kMenuAProposDe());
    aPropos->setObjectName(QStringLiteral("AppleAbout"));
    aPropos->setMenuRole(QAction::AboutRole);
    connect(aPropos, &QAction::triggered, this, &Window1::_AppleAbout_Action);
}

void Window1::lierEvenements() {
    cPaypal_->installEventFilter(this);
    cPreferences_->installEventFilter(this);
    cEffacerRecherche_->installEventFilter(this);
    connect(timer1_, &QTimer::timeout, this, &Window1::Timer1_Action);
    connect(scOrientation_, &SegmentsOrientation::Action, this, &Window1::SCOrientation_Action);
    connect(imSplitterV_, &imSplitter::Open, this, &Window1::imSplitterV_Open);
    connect(imSplitterH_, &imSplitter::Open, this, &Window1::imSplitterH_Open);
    connect(imSplitterV_, &imSplitter::MouseUp, this, &Window1::imSplitterV_MouseUp);
    connect(imSplitterH_, &imSplitter::MouseUp, this, &Window1::imSplitterH_MouseUp);
    connect(contenu_, &ConteneurAncre::Redimensionne, this, &Window1::redimensionne);
    connect(efRechercheListe_, &QLineEdit::textChanged, this,
            [this](const QString& texte) { cEffacerRecherche_->setVisible(!texte.isEmpty()); });
}

void Window1::redimensionne() {
    if (!ouvert_)
        return;
    Event_Resizing();
    redimensionnementTermine_->start();
}

bool Window1::eventFilter(QObject* objet, QEvent* event) {
    const bool entree = event->type() == QEvent::Enter;
    const bool sortie = event->type() == QEvent::Leave;
    const bool clic = event->type() == QEvent::MouseButtonPress;
    if (objet == cPreferences_ && (entree || sortie || clic)) {
        cPreferences_->setPixmap(ImagesNommees::Image(entree ? QStringLiteral("TB_Settings_White")
                                                             : QStringLiteral("TB_Settings")));
        if (clic && services_.OuvrirPreferences)
            services_.OuvrirPreferences();
    } else if (objet == cPaypal_ && (entree || sortie || clic)) {
        cPaypal_->setPixmap(ImagesNommees::Image(entree ? QStringLiteral("TB_Donation_White")
                                                        : QStringLiteral("TB_Donation")));
        if (clic && services_.OuvrirDon)
            services_.OuvrirDon();
    } else if (objet == cEffacerRecherche_ && clic) {
        efRechercheListe_->clear();
    }
    return QMainWindow::eventFilter(objet, event);
}

void Window1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        Event_Maximize();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange) {
        for (mrtButton* b : boutons_)
            b->update();
    }
}

void Window1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
}

void Window1::closeEvent(QCloseEvent* event) {
    if (Event_CancelClose(false))
        event->ignore();
    else
        event->accept();
}

void Window1::ActiverCommandes(bool actives) {
    commandesActives_ = actives;
    for (mrtButton* b : boutons_)
        b->setEnabled(actives);
    pbAddSmartSearch_->setEnabled(actives);
    pbRemoveSmartSearch_->setEnabled(actives);
    efRechercheListe_->setEnabled(actives);
}

void Window1::Timer1_Action() {
    if (services_.VerificationVersion)
        services_.VerificationVersion();
}

bool Window1::_AppleAbout_Action() {
    if (services_.OuvrirAPropos)
        services_.OuvrirAPropos();
    return false;
}

bool Window1::_FilePreferences_Action() {
    if (services_.OuvrirPreferences)
        services_.OuvrirPreferences();
    return true;
}

bool Window1::_FileQuit_Action() {
    statusBar_->setLeftMessage(QString());
    return false;
}

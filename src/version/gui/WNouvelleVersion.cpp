#include "version/gui/WNouvelleVersion.h"

#include "controls/gui/AjustementTexte.h"
#include "controls/gui/StyleFocus.h"
#include "controls/gui/mrtImages.h"
#include "core/Commun.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"
#include "version/gui/PageNouvelles.h"
#include "version/lsVersion.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyleOption>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

WNouvelleVersion::WNouvelleVersion(ServicesVersion services, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      services_(std::move(services)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(lsVersion::kNouvelleVersionDispo());
    // Resizable down to 500 x 500: the news grow and shrink with the window, its buttons keep their distance
    // to the right and bottom edges.
    forme_.Dimensionner({900, 650}, true, {500, 500});

    vue_ = forme_.Ajouter(new QWebEngineView(this), QStringLiteral("HTMLViewer1"), {104, 74, 776, 524},
                          Verrous{true, true, true, true});
    page_ = new PageNouvelles(services_.ouvrirUrl, vue_);
    vue_->setPage(page_);
    stTitre_ = forme_.Etiquette(this, QStringLiteral("StaticText2"), lsVersion::kNouvelleVersionDispo(),
                                {104, 8, 472, 20});
    QFont f = stTitre_->font();
    f.setBold(true);
    f.setPointSize(14);
    DonnerPoliceAEchelle(stTitre_, f);
    stVersion_ = forme_.Etiquette(this, QStringLiteral("StaticText3"), QString(), {104, 38, 472, 16});
    stVersion_->setWordWrap(true);
    pbTelecharger_ =
        forme_.Bouton(this, QStringLiteral("PBTelecharger"), lsVersion::kTelecharger(), {762, 610, 118, 20});
    pbTelecharger_->setDefault(true);
    pbAnnuler_ = forme_.Bouton(this, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {632, 610, 118, 20});
    auto* icone = forme_.Ajouter(new QLabel(this), QStringLiteral("Canvas1"), {20, 11, 64, 64});
    icone->setPixmap(mrtImages::Image(QStringLiteral("icon_64x64")));
    forme_.DeclarerPied({pbAnnuler_, pbTelecharger_});
    forme_.AjusterLegendes();
    connect(pbTelecharger_, &QPushButton::clicked, this, &WNouvelleVersion::PBTelecharger_Action);
    connect(pbAnnuler_, &QPushButton::clicked, this, &QWidget::close);
    // The view draws no focus of its own: the window rings it while it has the focus.
    vue_->parentWidget()->installEventFilter(this);
    suiviFocus_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* avant, QWidget* apres) {
        if (dansLaVue(avant) != dansLaVue(apres))
            vue_->parentWidget()->update(vue_->geometry().adjusted(-4, -4, 4, 4));
    });
    // The news view keeps the keys it is given: Escape closes the window wherever the focus is.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            Commun::AlertBox(info.errorString(), this);
        else if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
            // Given by the program, the focus still shows when a key opened the window.
            const bool clavier = testAttribute(Qt::WA_KeyboardFocusChange);
            vue_->setFocus();
            setAttribute(Qt::WA_KeyboardFocusChange, clavier);
        }
    });

    const QString disponible =
        services_.champs.versionDisponible ? *services_.champs.versionDisponible : QString();
    stVersion_->setText(Commun::LibelleDynamique(lsVersion::kMarovintaVersionDisponible(),
                                                 VerificationVersion::TexteVersion(disponible)));
    page_->Afficher(services_.champs.versionInfoHTML ? *services_.champs.versionInfoHTML : QString(),
                    QUrl(services_.configuration.site + u'/'));
}

void WNouvelleVersion::Ouvrir(const ServicesVersion& services, QWidget* parent) {
    auto* w = new WNouvelleVersion(services, parent);
    if (const QScreen* ecran = parent ? parent->screen() : QGuiApplication::primaryScreen())
        w->move(ecran->availableGeometry().center() - QRect(QPoint(), w->sizeHint()).center());
    w->show();
    w->raise();
    // Opened at the user's request: it takes the input, as a dialog does.
    w->activateWindow();
}

WNouvelleVersion::~WNouvelleVersion() {
    // The focus moves and the body repaints as the children go: the ring is followed no more.
    disconnect(suiviFocus_);
    if (vue_ && vue_->parentWidget())
        vue_->parentWidget()->removeEventFilter(this);
}

bool WNouvelleVersion::dansLaVue(const QWidget* w) const {
    return w && vue_ && (w == vue_ || vue_->isAncestorOf(w));
}

bool WNouvelleVersion::eventFilter(QObject* objet, QEvent* e) {
    // Drawn over the form's body, around the view, once the body's background is.
    if (e->type() == QEvent::Paint && vue_ && objet == vue_->parentWidget() &&
        dansLaVue(QApplication::focusWidget()) && testAttribute(Qt::WA_KeyboardFocusChange)) {
        auto* corps = static_cast<QWidget*>(objet);
        QPainter p(corps);
        QStyleOption option;
        option.initFrom(corps);
        constexpr int k = 3;
        StyleFocus::Anneau(&p, &option, vue_->geometry().adjusted(-k, -k, k, k),
                           corps->palette().color(QPalette::Window));
    }
    return QWidget::eventFilter(objet, e);
}

void WNouvelleVersion::keyPressEvent(QKeyEvent* e) {
    // Escape also comes here when the news view took it and its page left it unhandled.
    if (e->key() == Qt::Key_Escape)
        close();
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        pbTelecharger_->click();
    else
        QWidget::keyPressEvent(e);
}

void WNouvelleVersion::PBTelecharger_Action() {
    if (services_.ouvrirUrl && services_.pageTelechargement.isValid())
        services_.ouvrirUrl(services_.pageTelechargement);
    close();
}

#include "version/gui/WNouvelleVersion.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/mrtImages.h"
#include "core/Commun.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"
#include "version/gui/PageNouvelles.h"
#include "version/lsVersion.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

WNouvelleVersion::WNouvelleVersion(ServicesVersion services, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      services_(std::move(services)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(lsVersion::kNouvelleVersionDispo());
    setMinimumSize(AEchelle(500, 500));
    resize(AEchelle(900, 650));

    vue_ = new QWebEngineView(this);
    vue_->setObjectName(QStringLiteral("HTMLViewer1"));
    page_ = new PageNouvelles(services_.ouvrirUrl, vue_);
    vue_->setPage(page_);
    stTitre_ = new QLabel(lsVersion::kNouvelleVersionDispo(), this);
    stTitre_->setObjectName(QStringLiteral("StaticText2"));
    QFont f = stTitre_->font();
    f.setBold(true);
    f.setPointSize(14);
    stTitre_->setFont(f);
    stTitre_->setGeometry(AEchelle(104, 8, 472, 20));
    stVersion_ = new QLabel(this);
    stVersion_->setObjectName(QStringLiteral("StaticText3"));
    stVersion_->setWordWrap(true);
    stVersion_->setGeometry(AEchelle(104, 38, 472, 16));
    pbTelecharger_ = new QPushButton(lsVersion::kTelecharger(), this);
    pbTelecharger_->setObjectName(QStringLiteral("PBTelecharger"));
    pbTelecharger_->setDefault(true);
    pbAnnuler_ = new QPushButton(lsCommuns::kAnnuler(), this);
    pbAnnuler_->setObjectName(QStringLiteral("PBAnnuler"));
    auto* icone = new QLabel(this);
    icone->setObjectName(QStringLiteral("Canvas1"));
    icone->setGeometry(AEchelle(20, 11, 64, 64));
    icone->setPixmap(mrtImages::Image(QStringLiteral("icon_64x64")));
    connect(pbTelecharger_, &QPushButton::clicked, this, &WNouvelleVersion::PBTelecharger_Action);
    connect(pbAnnuler_, &QPushButton::clicked, this, &QWidget::close);
    // The news view keeps the keys it is given: Escape closes the window wherever the focus is.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            Commun::AlertBox(info.errorString(), this);
        else if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            vue_->setFocus();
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
        w->move(ecran->availableGeometry().center() - w->rect().center());
    w->show();
    w->raise();
    // Opened at the user's request: it takes the input, as a dialog does.
    w->activateWindow();
}

void WNouvelleVersion::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    vue_->setGeometry(AEchelle(104), AEchelle(74), width() - AEchelle(104 + 20),
                      height() - AEchelle(74 + 52));
    pbTelecharger_->setGeometry(width() - AEchelle(20 + 118), height() - AEchelle(20 + 20), AEchelle(118),
                                AEchelle(20));
    pbAnnuler_->setGeometry(width() - AEchelle(20 + 118 + 12 + 118), height() - AEchelle(20 + 20),
                            AEchelle(118), AEchelle(20));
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

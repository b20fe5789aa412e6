#include "detailview/gui/PanneauDetail.h"

#include "controls/gui/StyleFocus.h"
#include "core/Apparence.h"
#include "detailview/gui/VueDetail.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

PanneauDetail::PanneauDetail(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* disposition = new QVBoxLayout(this);
    // Room for the focus ring around the view, which a page without a focusable element leaves unmarked.
    disposition->setContentsMargins(kAnneau, kAnneau, kAnneau, kAnneau);
    disposition->setSpacing(0);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* avant, QWidget* apres) {
        const auto dedans = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
        if (dedans(avant) != dedans(apres))
            update();
    });
}

PanneauDetail::~PanneauDetail() = default;

QString PanneauDetail::FichierPrive() {
    // A folder of its own, with an unpredictable name, readable by the user only.
    if (!dossierPrive_)
        dossierPrive_ = std::make_unique<QTemporaryDir>();
    if (!dossierPrive_->isValid()) {
        // Tried again next time: the temporary folder may be back.
        dossierPrive_.reset();
        return QString();
    }
    return dossierPrive_->filePath(QStringLiteral("temp.html"));
}

VueDetail* PanneauDetail::Vue() {
    if (vue_)
        return vue_;
    const bool avaitFocus = hasFocus();
    vue_ = new VueDetail(this);
    vue_->CancelLoad = [this](const QUrl& url) {
        if (CancelLoad)
            CancelLoad(url);
    };
    layout()->addWidget(vue_);
    vue_->show();
    if (attente_) {
        attente_ = false;
        const std::function<QString()> fabrique = std::exchange(fabrique_, nullptr);
        const QString html = std::exchange(html_, QString());
        AfficherPage(fabrique ? fabrique() : html);
    }
    if (avaitFocus)
        vue_->setFocus(Qt::OtherFocusReason);
    Q_EMIT VueCreee(vue_);
    return vue_;
}

void PanneauDetail::AfficherPage(const QString& html) {
    if (!vue_) {
        html_ = html;
        fabrique_ = nullptr;
        attente_ = true;
        return;
    }
    const QString fichier = FichierPage ? FichierPage() : QString();
    if (!fichier.isEmpty() && vue_->AfficherPage(html, fichier))
        return;
    const QString prive = FichierPrive();
    if (!prive.isEmpty() && prive != fichier && vue_->AfficherPage(html, prive))
        return;
    vue_->AfficherDepuisMemoire(html);
}

void PanneauDetail::AfficherPage(const std::function<QString()>& fabrique) {
    if (vue_) {
        AfficherPage(fabrique());
        return;
    }
    html_.clear();
    fabrique_ = fabrique;
    attente_ = true;
}

void PanneauDetail::CreerApresPremierePeinture(QWidget* fenetre) {
    if (vue_ || !fenetre)
        return;
    fenetre_ = fenetre;
    fenetre->installEventFilter(this);
}

bool PanneauDetail::eventFilter(QObject* objet, QEvent* event) {
    // An update request before the window is exposed paints nothing: wait for one that does.
    const bool peinte =
        event->type() == QEvent::Paint || (event->type() == QEvent::UpdateRequest && fenetre_ &&
                                           fenetre_->windowHandle() && fenetre_->windowHandle()->isExposed());
    if (objet == fenetre_ && peinte) {
        // Once that paint is over: the window is on screen first.
        fenetre_->removeEventFilter(this);
        fenetre_ = nullptr;
        if (!creationDemandee_) {
            creationDemandee_ = true;
            QTimer::singleShot(0, this, [this] { Vue(); });
        }
    }
    return QWidget::eventFilter(objet, event);
}

bool PanneauDetail::MontreSonFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus)) &&
           window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void PanneauDetail::paintEvent(QPaintEvent*) {
    // The background of the pages, so that the view appears without a flash and its margin is the page's.
    QPainter p(this);
    const QColor fond = Apparence::ModeSombre() ? QColor(0x22, 0x22, 0x22) : QColor(Qt::white);
    p.fillRect(rect(), fond);
    if (MontreSonFocus()) {
        QStyleOption option;
        option.initFrom(this);
        StyleFocus::Anneau(&p, &option, rect(), fond);
    }
}

void PanneauDetail::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (vue_)
        vue_->setFocus(event->reason());
}

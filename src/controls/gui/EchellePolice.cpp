#include "controls/gui/EchellePolice.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QtGui/private/qhighdpiscaling_p.h>

namespace {

// The widget classes whose font the platform theme may give apart from the application's.
constexpr const char* kClassesPolicees[] = {
    "QMenu",
    "QMenuBar",
    "QMenuItem",
    "QMessageBox",
    "QLabel",
    "QTipLabel",
    "QStatusBar",
    "QMdiSubWindowTitleBar",
    "QDockWidgetTitle",
    "QPushButton",
    "QCheckBox",
    "QRadioButton",
    "QToolButton",
    "QAbstractItemView",
    "QListView",
    "QHeaderView",
    "QListBox",
    "QComboMenuItem",
    "QComboLineEdit",
    "QSmallFont",
    "QMiniFont",
    "QGroupBox",
    "QTabBar",
};

qreal facteurCourant = 1;

// The screen's logical dots per inch, which turn a font's pixels into points.
qreal pointsParPouce() {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const qreal ppp = ecran ? ecran->logicalDotsPerInchY() : 96;
    return ppp > 0 ? ppp : 96;
}

// The size of `police` in points, whether the theme gives it in points or in pixels.
qreal points(const QFont& police) {
    if (police.pointSizeF() > 0)
        return police.pointSizeF();
    return police.pixelSize() > 0 ? police.pixelSize() * 72.0 / pointsParPouce() : 0;
}

QFont reduite(QFont police, qreal facteur) {
    if (const qreal p = points(police); p > 0)
        police.setPointSizeF(p / facteur);
    return police;
}

} // namespace

qreal EchellePolice::FacteurPour(qreal points) {
    return points > kPointsConception ? points / kPointsConception : 1;
}

qreal EchellePolice::FacteurCourant() {
    return facteurCourant;
}

EchellePolice::EchellePolice() {
    policeAvant_ = QApplication::font();
    facteur_ = FacteurPour(points(policeAvant_));
    if (facteur_ == 1)
        return;
    for (const char* classe : kClassesPolicees)
        if (const QFont police = QApplication::font(classe); police != policeAvant_)
            policesClassesAvant_.append({QByteArray(classe), police});
    // With no screen given, the global factor: the one QT_SCALE_FACTOR set, or 1.
    facteurAvant_ = QHighDpiScaling::factor(static_cast<const QPlatformScreen*>(nullptr));
    QHighDpiScaling::setGlobalFactor(facteurAvant_ * facteur_);
    facteurCourant = facteur_;
    Reappliquer();
    qApp->installEventFilter(this);
}

EchellePolice::~EchellePolice() {
    if (facteur_ == 1)
        return;
    qApp->removeEventFilter(this);
    // Windows that were only waiting to be deleted (the web views' own) go before the factor changes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QHighDpiScaling::setGlobalFactor(facteurAvant_);
    facteurCourant = 1;
    QApplication::setFont(policeAvant_);
    for (const auto& [classe, police] : std::as_const(policesClassesAvant_))
        QApplication::setFont(police, classe.constData());
}

void EchellePolice::Reappliquer() {
    if (facteur_ == 1 || enCours_)
        return;
    enCours_ = true;
    const QFont application = QApplication::font();
    // A new font for the whole application (the theme's, at full size), or the one this scale gave.
    const bool nouvelle = !posee_ || application != *posee_;
    const QFont reference = nouvelle ? application : *posee_;
    // The classes' fonts: those this scale gave stay (also where a font set for the whole application has
    // made them forgotten); one the theme or Qt gave since, at full size, comes to scale.
    QHash<QByteArray, QFont> voulues;
    for (const char* nom : kClassesPolicees) {
        const QByteArray classe(nom);
        const QFont police = QApplication::font(nom);
        const auto donnee = poseesClasses_.constFind(classe);
        if (donnee != poseesClasses_.constEnd() && (police == *donnee || police == reference))
            voulues.insert(classe, *donnee);
        else if (police != reference)
            voulues.insert(classe, reduite(police, facteur_));
    }
    if (nouvelle) {
        posee_ = reduite(application, facteur_);
        // Setting it forgets the classes' fonts.
        QApplication::setFont(*posee_);
    }
    for (auto v = voulues.constBegin(); v != voulues.constEnd(); ++v)
        if (QApplication::font(v.key().constData()) != v.value())
            QApplication::setFont(v.value(), v.key().constData());
    poseesClasses_ = std::move(voulues);
    enCours_ = false;
}

void EchellePolice::plusTard() {
    if (prevu_)
        return;
    prevu_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            prevu_ = false;
            Reappliquer();
        },
        Qt::QueuedConnection);
}

bool EchellePolice::eventFilter(QObject* objet, QEvent* evenement) {
    if (enCours_)
        return false;
    switch (evenement->type()) {
    case QEvent::ApplicationFontChange:
        // The application's font set anew (a platform theme hands its own again): brought to scale before
        // any control takes it, so that none keeps it (a control under a style sheet never takes another);
        // the classes' fonts that its setter goes on to forget, once it is done.
        if (objet == qApp) {
            Reappliquer();
            plusTard();
        }
        break;
    case QEvent::ThemeChange:
    case QEvent::StyleChange:
        plusTard();
        break;
    case QEvent::Show:
        // A window about to be drawn is drawn at scale, whatever was set since.
        if (objet->isWidgetType() && static_cast<QWidget*>(objet)->isWindow())
            Reappliquer();
        break;
    default:
        break;
    }
    return false;
}

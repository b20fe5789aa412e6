#include "app/gui/EchellePolice.h"

#include <QApplication>
#include <QScreen>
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
};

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
    // The application's font first: setting it forgets the classes' fonts.
    QApplication::setFont(reduite(policeAvant_, facteur_));
    for (const auto& [classe, police] : std::as_const(policesClassesAvant_))
        QApplication::setFont(reduite(police, facteur_), classe.constData());
}

EchellePolice::~EchellePolice() {
    if (facteur_ == 1)
        return;
    // Windows that were only waiting to be deleted (the web views' own) go before the factor changes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QHighDpiScaling::setGlobalFactor(facteurAvant_);
    QApplication::setFont(policeAvant_);
    for (const auto& [classe, police] : std::as_const(policesClassesAvant_))
        QApplication::setFont(police, classe.constData());
}

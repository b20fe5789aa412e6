#pragma once
// The size at which a window's texts are drawn on the screen: a font's points (its pixels turned into points)
// times the window's pixel ratio. For window tests of the desktop's font: every control whose font comes from
// the application's or its class's, none set by the program on it or around it, shows at the user's size.
#include "controls/gui/AjustementTexte.h"
#include "support/TextesVisibles.h"

#include <QApplication>
#include <QFont>
#include <QMenu>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <cmath>

namespace testsupport {

// The size in points at which `police` is drawn in `w`'s window.
inline qreal PointsDessines(const QWidget& w, const QFont& police) {
    const QScreen* ecran = w.screen();
    const qreal ppp = ecran ? ecran->logicalDotsPerInchY() : 96;
    const qreal points = police.pointSizeF() > 0 ? police.pointSizeF() : police.pixelSize() * 72.0 / ppp;
    return points * w.devicePixelRatioF();
}

namespace detail {

// Whether the program gave `w`, or a widget around it in its window, a font of its own; a pop-up that takes
// its font from the control it belongs to (a menu's list) looks there too.
inline bool PoliceDuProgramme(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_SetFont))
            return true;
        if (w->isWindow() && !w->testAttribute(Qt::WA_WindowPropagation))
            return false;
    }
    return false;
}

// The widget classes whose font the platform theme gives apart from the application's.
constexpr const char* kClassesDuTheme[] = {
    "QMenu",      "QMenuBar",    "QMenuItem",      "QMessageBox",    "QLabel",      "QTipLabel",
    "QStatusBar", "QPushButton", "QCheckBox",      "QRadioButton",   "QToolButton", "QAbstractItemView",
    "QListView",  "QHeaderView", "QComboMenuItem", "QComboLineEdit", "QGroupBox",   "QTabBar"};

} // namespace detail

// What in `fenetre` is not drawn at `points`, within half a point: each control of it (hidden ones and its
// menus included) whose font the program did not set, and the font the application gives each class of
// control there. Empty when all is.
inline QStringList PolicesHorsTaille(const QWidget& fenetre, qreal points) {
    QStringList fautes;
    auto voir = [&](const QString& quoi, const QFont& police) {
        const qreal dessines = PointsDessines(fenetre, police);
        if (std::abs(dessines - points) > 0.5)
            fautes << QStringLiteral("%1 at %2").arg(quoi).arg(dessines, 0, 'f', 1);
    };
    voir(QStringLiteral("the application's font"), QApplication::font());
    for (const char* classe : detail::kClassesDuTheme)
        voir(QStringLiteral("the font of %1").arg(QLatin1String(classe)), QApplication::font(classe));
    QList<QWidget*> controles = fenetre.findChildren<QWidget*>();
    controles.prepend(const_cast<QWidget*>(&fenetre));
    for (const QWidget* w : std::as_const(controles)) {
        // Pop-ups and tooltips are windows of their own, but of this window's.
        if (w != &fenetre && w->isWindow() && !qobject_cast<const QMenu*>(w))
            continue;
        if (detail::PoliceDuProgramme(w) ||
            w->inherits("QtWebEngineCore::RenderWidgetHostViewQtDelegateWidget"))
            continue;
        voir(QStringLiteral("%1 (%2)").arg(detail::NomDe(w), QLatin1String(w->metaObject()->className())),
             w->font());
    }
    fautes.removeDuplicates();
    return fautes;
}

// The captions of `fenetre` whose letters the text fitting shrank to hold their room (AjusterTexte), each
// with the size it shows at and the size it had, as drawn: the font check leaves them to this report.
inline QStringList PolicesAjustees(const QWidget& fenetre) {
    QStringList ajustees;
    for (const QWidget* w : fenetre.findChildren<QWidget*>()) {
        const QVariant avant = w->property(kTailleAvantAjustement);
        if (!avant.isValid())
            continue;
        QFont depart = w->font();
        w->font().pixelSize() > 0 ? depart.setPixelSize(avant.toInt()) : depart.setPointSizeF(avant.toReal());
        ajustees << QStringLiteral("%1 (%2) at %3 of %4 points")
                        .arg(detail::NomDe(w), QLatin1String(w->metaObject()->className()))
                        .arg(PointsDessines(fenetre, w->font()), 0, 'f', 1)
                        .arg(PointsDessines(fenetre, depart), 0, 'f', 1);
    }
    ajustees.removeDuplicates();
    return ajustees;
}

} // namespace testsupport

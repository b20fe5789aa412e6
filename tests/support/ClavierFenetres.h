#pragma once
// The keyboard in a window, driven by real key presses and read from the application's focus: where the
// focus is when the window opens, where Tab takes it, and where it is once a job that made the window
// busy is over. For window tests.
#include "support/AttenteQt.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <functional>

namespace testsupport {

// The control that `w` belongs to: its own name, else its nearest named parent's (a combo box's field, a
// list's viewport), else its class. The toolkit's inner names ("qt_...") do not count.
inline QString NomControle(const QWidget* w) {
    if (!w)
        return QStringLiteral("nothing");
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName();
    return QString::fromLatin1(w->metaObject()->className());
}

namespace detail {

// Why the focus must not be on `w` in `fenetre`: empty when a user can act there.
inline QString ArretInterdit(const QWidget* w, const QWidget& fenetre) {
    if (!w)
        return QStringLiteral("nothing has the focus");
    if (w->window() != &fenetre)
        return QStringLiteral("outside the window, in ") +
               QString::fromLatin1(w->window()->metaObject()->className());
    if (!w->isVisible())
        return QStringLiteral("hidden");
    if (!w->isEnabled())
        return QStringLiteral("disabled");
    if (qobject_cast<const QLabel*>(w))
        return QStringLiteral("a label");
    if (qobject_cast<const QTabBar*>(w))
        return QStringLiteral("a tab bar");
    return {};
}

// A web view hands Tab to its page and takes the answer back later.
inline bool DansUnePageWeb(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->inherits("QWebEngineView"))
            return true;
    return false;
}

// Whether Tab could leave `w` for another control of `fenetre`.
inline bool AutreArret(const QWidget* w, const QWidget& fenetre) {
    for (const QWidget* x : fenetre.findChildren<QWidget*>())
        if (x != w && x->window() == &fenetre && (x->focusPolicy() & Qt::TabFocus) && !x->focusProxy() &&
            x->isVisible() && x->isEnabled() && !w->isAncestorOf(x) && !x->isAncestorOf(w))
            return true;
    return false;
}

} // namespace detail

// What is wrong with the keyboard in `fenetre`, the active window: the focus is inside it (on the control
// `premier` when one is named), and Tab, pressed from there again and again, goes round the window and
// comes back, never staying put and stopping only where a user can act (not on a label, a tab bar, a
// hidden or a disabled control). The focus ends where it started.
inline QStringList ClavierMalMene(QWidget& fenetre, const QString& premier = {}) {
    QStringList problemes;
    QWidget* depart = QApplication::focusWidget();
    if (const QString pourquoi = detail::ArretInterdit(depart, fenetre); !pourquoi.isEmpty()) {
        problemes << QStringLiteral("the focus starts on '%1' (%2)").arg(NomControle(depart), pourquoi);
        return problemes;
    }
    if (!premier.isEmpty() && NomControle(depart) != premier)
        problemes
            << QStringLiteral("the focus starts on '%1', not on '%2'").arg(NomControle(depart), premier);
    QStringList tour{NomControle(depart)};
    QPointer<QWidget> courant = depart;
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(courant.data(), Qt::Key_Tab);
        if (detail::DansUnePageWeb(courant))
            (void)QTest::qWaitFor([&] { return QApplication::focusWidget() != courant; }, attente::Delai(0));
        QWidget* suivant = QApplication::focusWidget();
        if (suivant == courant) {
            // Alone in its window, a control keeps the focus.
            if (detail::AutreArret(suivant, fenetre))
                problemes << QStringLiteral("Tab stays on '%1'").arg(NomControle(suivant));
            return problemes;
        }
        if (const QString pourquoi = detail::ArretInterdit(suivant, fenetre); !pourquoi.isEmpty()) {
            problemes << QStringLiteral("Tab after '%1' stops on '%2' (%3)")
                             .arg(NomControle(courant), NomControle(suivant), pourquoi);
            if (!suivant || suivant->window() != &fenetre)
                return problemes;
        }
        if (suivant == depart)
            return problemes;
        tour << NomControle(suivant);
        courant = suivant;
    }
    problemes
        << QStringLiteral("Tab never comes back to '%1': %2").arg(NomControle(depart), tour.join(u", "));
    return problemes;
}

// Shows `fenetre` and waits until it is the active window, as a window is when a user types into it.
inline bool MontrerActive(QWidget& fenetre) {
    fenetre.show();
    fenetre.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &fenetre; }, attente::Delai(0));
}

// The controls that the focus goes through as Tab is pressed again and again, from the one that has it
// until it comes back there (named twice, first and last), or through `n` stops.
inline QStringList TourParTab(int n = 100) {
    QWidget* depart = QApplication::focusWidget();
    QStringList tour{NomControle(depart)};
    for (QWidget* w = depart; w && tour.size() <= n;) {
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
        tour << NomControle(w);
        if (w == depart)
            break;
    }
    return tour;
}

// Presses Tab until the focus is on the control `nom`; false when it never gets there.
inline bool AllerParTab(const QString& nom) {
    for (int i = 0; i < 100 && QApplication::focusWidget(); ++i) {
        if (NomControle(QApplication::focusWidget()) == nom)
            return true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return false;
}

// What is wrong with the focus once the job that `lancer` starts in `fenetre` (by keys, busy before it
// returns) is over: it is back on the control that had it, enabled again. Empty when so.
inline QString FocusPerduApresTravail(QWidget& fenetre, const std::function<void()>& lancer) {
    const QPointer<QWidget> avant = QApplication::focusWidget();
    if (!avant || avant->window() != &fenetre)
        return QStringLiteral("no focus in the window before its job");
    lancer();
    const bool revenu =
        QTest::qWaitFor([&] { return avant && avant->isEnabled() && QApplication::focusWidget() == avant; },
                        attente::Delai(0));
    if (revenu)
        return {};
    return QStringLiteral("after its job the focus is on '%1', not on '%2'")
        .arg(NomControle(QApplication::focusWidget()), avant ? NomControle(avant) : QStringLiteral("(gone)"));
}

} // namespace testsupport

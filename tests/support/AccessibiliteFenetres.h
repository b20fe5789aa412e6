#pragma once
// What a screen reader reads of a window, through Qt's accessibility interfaces (no bus needed): the role,
// the name and the actions of each control that shows, on every page a click on a tab or on a button of the
// window's toolbar shows, and the control the interface reports focused as Tab goes round. For window tests.
#include "support/ClavierFenetres.h"
#include "support/PagesFenetre.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

namespace testsupport {

// The helpers of this check, apart from the keyboard check's.
namespace lecture {

// Roles that tell a screen reader nothing of what a control is ("filler", "panel" on the bus).
inline bool RoleMuet(QAccessible::Role r) {
    return r == QAccessible::NoRole || r == QAccessible::Client || r == QAccessible::Pane ||
           r == QAccessible::Window;
}

// Roles of the controls that a click presses.
inline bool RolePresse(QAccessible::Role r) {
    return r == QAccessible::PushButton || r == QAccessible::CheckBox || r == QAccessible::RadioButton ||
           r == QAccessible::ButtonMenu || r == QAccessible::ButtonDropDown ||
           r == QAccessible::ButtonDropGrid;
}

// A control of the toolkit's that a user types into, chooses from or presses (the field inside a combo box
// or a spin box is read with its box; scroll bars and list headers with their list).
inline bool ControleDuToolkit(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QComboBox*>(parent) && !qobject_cast<const QAbstractSpinBox*>(parent);
    if (qobject_cast<const QAbstractSlider*>(w))
        return !qobject_cast<const QScrollBar*>(w);
    if (qobject_cast<const QAbstractItemView*>(w))
        return !qobject_cast<const QHeaderView*>(w);
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTabBar*>(w);
}

// The control that Tab reaches after the web view `vue`.
inline QWidget* ApresLaVue(QWidget& vue) {
    for (QWidget* w = vue.nextInFocusChain(); w && w != &vue; w = w->nextInFocusChain())
        if (!vue.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() &&
            w->isEnabled() && w->window() == vue.window())
            return w;
    return nullptr;
}

// Inside a control of the toolkit's (a list's viewport, a combo box's field): read with that control.
inline bool DansUnControleDuToolkit(const QWidget* w, const QWidget& fenetre) {
    for (const QWidget* p = w->parentWidget(); p && p != &fenetre; p = p->parentWidget())
        if (ControleDuToolkit(p))
            return true;
    return false;
}

// A control with nothing inside it that shows now.
inline bool Feuille(const QWidget* w) {
    for (const QWidget* enfant : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (enfant->isVisible() && !enfant->isWindow())
            return false;
    return true;
}

// The title of the group box `w` stands in, when that is the name it reads with (the one Qt gives a field
// that no label names) and the box holds other fields that read the same: which is which is lost.
inline QString NomDuGroupe(const QWidget* w, QAccessibleInterface* i) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const auto* groupe = qobject_cast<const QGroupBox*>(p);
        if (!groupe)
            continue;
        const QString nom = i->text(QAccessible::Name);
        if (nom != QString(groupe->title()).remove(u'&'))
            return {};
        for (const QWidget* autre : groupe->findChildren<QWidget*>())
            if (autre != w && autre->isVisible() && ControleDuToolkit(autre) &&
                !qobject_cast<const QAbstractButton*>(autre))
                if (QAccessibleInterface* a =
                        QAccessible::queryAccessibleInterface(const_cast<QWidget*>(autre));
                    a && a->text(QAccessible::Name) == nom)
                    return groupe->title();
        return {};
    }
    return {};
}

inline QString Appellation(const QWidget* w, QAccessibleInterface* i) {
    return NomControle(w) + u' ' + QString::fromLatin1(w->metaObject()->className()) +
           QStringLiteral(" (role %1)").arg(i ? int(i->role()) : -1);
}

inline void AjouterUneFois(QStringList& l, const QString& probleme) {
    if (!l.contains(probleme))
        l << probleme;
}

// What a screen reader cannot read or press among the controls of `fenetre` that show now: a control of
// the toolkit's that a user acts on, or any other one with nothing inside it, whose role is a generic one;
// one that a user acts on without a name; fields or menus that all read their group box's title (no label
// names them); a button that cannot be pressed through its interface; a tab bar one of whose tabs has no
// name. The web views' pages are read by their engine, not here.
inline void ControlesMuets(const QWidget& fenetre, QStringList& problemes) {
    for (QWidget* w : fenetre.findChildren<QWidget*>()) {
        if (w->window() != &fenetre || !w->isVisible() || detail::VueWeb(w) ||
            w->testAttribute(Qt::WA_TransparentForMouseEvents) || DansUnControleDuToolkit(w, fenetre))
            continue;
        const bool toolkit = ControleDuToolkit(w);
        if (!toolkit && !Feuille(w))
            continue;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        if (!i || RoleMuet(i->role())) {
            AjouterUneFois(problemes, Appellation(w, i) + QStringLiteral(": no role"));
            continue;
        }
        const QAccessible::Role role = i->role();
        const bool agit = toolkit || RolePresse(role) || role == QAccessible::EditableText ||
                          role == QAccessible::ComboBox || role == QAccessible::List ||
                          role == QAccessible::Table || role == QAccessible::Tree;
        if (role == QAccessible::PageTabList) {
            for (int t = 0; t < i->childCount(); ++t)
                if (QAccessibleInterface* onglet = i->child(t);
                    onglet && onglet->text(QAccessible::Name).trimmed().isEmpty())
                    AjouterUneFois(problemes,
                                   Appellation(w, i) + QStringLiteral(": tab %1 has no name").arg(t));
        } else if (agit && i->text(QAccessible::Name).trimmed().isEmpty()) {
            AjouterUneFois(problemes, Appellation(w, i) + QStringLiteral(": no name"));
        } else if ((role == QAccessible::EditableText || role == QAccessible::ComboBox ||
                    role == QAccessible::SpinBox || role == QAccessible::Slider) &&
                   !NomDuGroupe(w, i).isEmpty()) {
            AjouterUneFois(problemes,
                           Appellation(w, i) +
                               QStringLiteral(": named by its group box '%1'").arg(NomDuGroupe(w, i)));
        } else if (role == QAccessible::ComboBox && !i->text(QAccessible::Value).isEmpty() &&
                   i->text(QAccessible::Name) == i->text(QAccessible::Value)) {
            // A screen reader says a menu's name, then its value: a name that is the value hides the label.
            AjouterUneFois(problemes,
                           Appellation(w, i) +
                               QStringLiteral(": named by its value '%1'").arg(i->text(QAccessible::Value)));
        } else if (role == QAccessible::ComboBox && !i->text(QAccessible::Value).isEmpty() &&
                   (!i->textInterface() ||
                    i->textInterface()->text(0, i->textInterface()->characterCount()) !=
                        i->text(QAccessible::Value))) {
            // Orca reads a menu's value through its text interface.
            AjouterUneFois(
                problemes,
                Appellation(w, i) +
                    QStringLiteral(": its value '%1' is not its text").arg(i->text(QAccessible::Value)));
        }
        if (RolePresse(role) && w->isEnabled()) {
            QAccessibleActionInterface* actions = i->actionInterface();
            const QStringList noms = actions ? actions->actionNames() : QStringList();
            if (!noms.contains(QAccessibleActionInterface::pressAction()) &&
                !noms.contains(QAccessibleActionInterface::toggleAction()) &&
                !noms.contains(QAccessibleActionInterface::showMenuAction()))
                AjouterUneFois(problemes, Appellation(w, i) + QStringLiteral(": cannot be pressed"));
        }
    }
}

} // namespace lecture

// What a screen reader cannot read, press or follow in `fenetre`, the active window: on each page that a
// click on a tab or on a button of the window's toolbar shows, every control a user acts on has a role that
// says what it is, a name, and a press action where it is a button (lecture::ControlesMuets); and as Tab goes
// round from the control that has the focus, the window's interface reports focused the control that has it.
// The focus ends where it started.
inline QStringList LectureEcranMalMenee(QWidget& fenetre) {
    QStringList problemes;
    lecture::ControlesMuets(fenetre, problemes);
    ParcourirPages(fenetre, [&] { lecture::ControlesMuets(fenetre, problemes); });

    QAccessibleInterface* racine = QAccessible::queryAccessibleInterface(&fenetre);
    QWidget* depart = QApplication::focusWidget();
    if (!racine || !depart || depart->window() != &fenetre)
        return problemes << QStringLiteral("no focus in the window to follow");
    QWidget* courant = depart;
    for (int n = 0; n < 100; ++n) {
        if (!detail::VueWeb(courant)) {
            // The interface may report a part of the control (a list's cell, a combo box's field).
            QAccessibleInterface* focus = racine->focusChild();
            QAccessibleInterface* controle = focus;
            for (int niveau = 0; controle && controle->object() != courant && niveau < 4; ++niveau)
                controle = controle->parent();
            if (!focus || !focus->state().focused || !controle || controle->object() != courant) {
                const auto* w = focus ? qobject_cast<QWidget*>(focus->object()) : nullptr;
                const QString rapporte = w       ? NomControle(w)
                                         : focus ? QStringLiteral("a part of role %1").arg(int(focus->role()))
                                                 : QStringLiteral("nothing");
                lecture::AjouterUneFois(
                    problemes, QStringLiteral("with the focus on '%1' the interface reports %2 focused")
                                   .arg(NomControle(courant), rapporte));
            }
        }
        QWidget* suivant = nullptr;
        if (QWidget* vue = detail::VueWeb(courant)) {
            // Tab goes through the page's links before it leaves: the focus is taken on past the view.
            suivant = lecture::ApresLaVue(*vue);
            if (suivant)
                suivant->setFocus(Qt::TabFocusReason);
        } else {
            QTest::keyClick(courant, Qt::Key_Tab);
            // A text area with links keeps the focus while Tab goes from link to link.
            for (int lien = 0;
                 lien < 50 && qobject_cast<QTextBrowser*>(courant) && QApplication::focusWidget() == courant;
                 ++lien)
                QTest::keyClick(courant, Qt::Key_Tab);
            suivant = QApplication::focusWidget();
        }
        if (!suivant || suivant == courant || suivant == depart || suivant->window() != &fenetre)
            break;
        courant = suivant;
    }
    if (QApplication::focusWidget() != depart && depart)
        depart->setFocus(Qt::TabFocusReason);
    return problemes;
}

} // namespace testsupport

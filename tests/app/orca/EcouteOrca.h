#pragma once
// What Orca says of a window as Tab goes round it, against what the window shows: at each stop the control's
// label, its role and its value (a menu's choice, a field's whole text, a spin box's number, a check box's or
// a radio button's state); in the statistics, each figure with its caption; at each menu and list, what it
// says after Down (the new choice, the new row); Tab entering a set of radio buttons on its chosen one.
#include "Orca.h"

#include "../bus/BusAccessibilite.h"

#include "support/ChienDeGarde.h"
#include "support/ClavierFenetres.h"
#include "support/PagesFenetre.h"
#include "support/TextesVisibles.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <iostream>

namespace orca {

namespace detail {

inline QString Simple(const QString& s) {
    return s.simplified();
}

// The labels Orca may say for `w`: the names of the captions that label it (not its group box, which Orca
// says as the place it is in), and its own name.
inline QStringList Libelles(QWidget* w) {
    QStringList libelles;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (!i)
        return libelles;
    for (const auto& r : i->relations(QAccessible::Label))
        if (r.first && !qobject_cast<QGroupBox*>(r.first->object()) &&
            !Simple(r.first->text(QAccessible::Name)).isEmpty())
            libelles << Simple(r.first->text(QAccessible::Name));
    if (!Simple(i->text(QAccessible::Name)).isEmpty())
        libelles << Simple(i->text(QAccessible::Name));
    return libelles;
}

// The role Orca says for `w`, and the value it must say with it (none: nothing to say).
struct Attendu {
    QString role;
    QStringList valeurs;   // each must be said
    QStringList interdits; // none may be said (a state that is not the control's)
};

inline Attendu Attendre(QWidget* w) {
    Attendu a;
    if (auto* menu = qobject_cast<QComboBox*>(w)) {
        a.role = QStringLiteral("combo box");
        const QString v =
            Simple(menu->isEditable() && menu->lineEdit() ? menu->lineEdit()->text() : menu->currentText());
        if (!v.isEmpty())
            a.valeurs << v;
    } else if (auto* champ = qobject_cast<QLineEdit*>(w)) {
        const bool cache = champ->echoMode() != QLineEdit::Normal;
        a.role = cache ? QStringLiteral("password text") : QStringLiteral("text");
        if (!cache && !Simple(champ->text()).isEmpty())
            a.valeurs << Simple(champ->text());
    } else if (auto* nombre = qobject_cast<QAbstractSpinBox*>(w)) {
        a.role = QStringLiteral("spin button");
        if (!Simple(nombre->text()).isEmpty())
            a.valeurs << Simple(nombre->text());
    } else if (auto* coche = qobject_cast<QCheckBox*>(w)) {
        a.role = QStringLiteral("check box");
        if (coche->isChecked())
            a.valeurs << QStringLiteral("checked"), a.interdits << QStringLiteral("not checked");
        else
            a.valeurs << QStringLiteral("not checked");
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        a.role = QStringLiteral("radio button");
        if (radio->isChecked())
            a.interdits << QStringLiteral("not selected");
        else
            a.valeurs << QStringLiteral("not selected");
    } else if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
        a.role = QStringLiteral("text");
    } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
        a.role = QStringLiteral("button");
    }
    return a;
}

// An empty field that Qt reports selected or with its caret before its focus: Orca takes it for the focus
// without saying it (a stock QLineEdit reads so). What Orca said is that report, or nothing.
inline bool SilenceDeQt(QWidget* w, const QString& dit) {
    auto* champ = qobject_cast<QLineEdit*>(w);
    if (!champ && qobject_cast<QComboBox*>(w) && static_cast<QComboBox*>(w)->isEditable())
        champ = static_cast<QComboBox*>(w)->lineEdit();
    return champ && champ->text().isEmpty() &&
           (dit.isEmpty() || dit == u"Text unselected." || dit == u"text unselected.");
}

// What is wrong in what Orca said (`paroles`) as the focus came to `w`, which showed `a` then (a key pressed
// at a later stop may change it: a menu's choice ticks the check box that applies it).
inline QStringList ArretMalDit(QWidget* w, const Attendu& a, const QStringList& paroles, QStringList& deQt) {
    QStringList problemes;
    const QString dit = Simple(paroles.join(u' '));
    const QString nom = testsupport::NomControle(w);
    const QStringList libelles = Libelles(w);
    const auto manque = [&](const QString& quoi) {
        problemes << QStringLiteral("'%1': %2 is not said (Orca: \"%3\")").arg(nom, quoi, dit);
    };
    // A control in a list or a web page reads as its row or its element.
    if (qobject_cast<QAbstractItemView*>(w) || testsupport::detail::VueWeb(w))
        return problemes;
    if (SilenceDeQt(w, dit)) {
        deQt << nom;
        return problemes;
    }
    bool libelleDit = false;
    for (const QString& l : libelles)
        libelleDit = libelleDit || dit.contains(l);
    if (libelles.isEmpty())
        problemes << QStringLiteral("'%1' has no label (Orca: \"%2\")").arg(nom, dit);
    else if (!libelleDit)
        manque(QStringLiteral("its label '%1'").arg(libelles.join(QStringLiteral("' or '"))));
    if (!a.role.isEmpty() && !dit.contains(a.role, Qt::CaseInsensitive))
        manque(QStringLiteral("its role '%1'").arg(a.role));
    for (const QString& v : a.valeurs)
        if (!dit.contains(v))
            manque(QStringLiteral("its value '%1'").arg(v));
    for (const QString& v : a.interdits)
        if (dit.contains(v))
            problemes << QStringLiteral("'%1': '%2' is said (Orca: \"%3\")").arg(nom, v, dit);
    return problemes;
}

// Each figure of the statistics that shows (a label whose text starts with a digit) said with its caption:
// in one of Orca's utterances with the text of another label of the window.
inline QStringList ChiffresMalDits(QWidget& fenetre, const QStringList& paroles) {
    QStringList problemes;
    if (!fenetre.inherits("WStatistiques"))
        return problemes;
    QList<QLabel*> etiquettes;
    for (QLabel* l : fenetre.findChildren<QLabel*>())
        if (l->isVisible() && !Simple(l->text()).isEmpty())
            etiquettes << l;
    for (QLabel* chiffre : std::as_const(etiquettes)) {
        const QString c = Simple(chiffre->text());
        if (!c.front().isDigit())
            continue;
        bool dit = false;
        for (const QString& p : paroles)
            for (QLabel* legende : std::as_const(etiquettes))
                dit = dit || (legende != chiffre && !Simple(legende->text()).front().isDigit() &&
                              Simple(p).contains(Simple(legende->text()) + u' ' + c));
        if (!dit)
            problemes << QStringLiteral("the figure '%1' is not said with its caption (Orca: \"%2\")")
                             .arg(c, Simple(paroles.join(u" | ")));
    }
    return problemes;
}

// Runs the event loop until `fait` holds, checked every few milliseconds; the case's bound ends it.
inline void Attendre(const std::function<bool()>& fait) {
    while (!fait()) {
        QEventLoop boucle;
        QTimer::singleShot(20, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
}

// A key pressed on the X server's keyboard, as a user presses it.
inline bool Touche(const char* touche) {
    return QProcess::execute(QStringLiteral("/usr/bin/xdotool"),
                             {QStringLiteral("key"), QString::fromLatin1(touche)}) == 0;
}

// The text a row of `vue` shows: its current cell's, else its first cell's that shows one.
inline QString TexteDeLaLigne(QAbstractItemView* vue) {
    const QModelIndex courant = vue->currentIndex();
    QString texte = Simple(courant.data().toString());
    for (int c = 0; texte.isEmpty() && c < vue->model()->columnCount(courant.parent()); ++c)
        texte = Simple(courant.siblingAtColumn(c).data().toString());
    return texte;
}

// Whether the control it watches lost the focus or was disabled.
struct SuiviDuDepart : QObject {
    bool parti = false;
    bool eventFilter(QObject*, QEvent* e) override {
        parti = parti || e->type() == QEvent::FocusOut || e->type() == QEvent::EnabledChange;
        return false;
    }
};

// Presses, on the X server's keyboard, what a user presses inside `w` once there (Down on a closed menu and
// back, Down in a list; Up at their end): what is wrong in what Orca says after the first key. What Orca
// says goes to `flux`.
inline QStringList ToucheMalDite(QWidget* w, Lecteur& orca, QStringList& flux) {
    QStringList problemes;
    auto* menu = qobject_cast<QComboBox*>(w);
    auto* vue = qobject_cast<QAbstractItemView*>(w);
    if (menu && (menu->isEditable() || menu->count() < 2 || menu->currentIndex() < 0))
        menu = nullptr;
    if (vue && (testsupport::detail::VueWeb(vue) || !vue->model() || !vue->currentIndex().isValid() ||
                vue->currentIndex().parent().isValid() || vue->model()->rowCount() < 2))
        vue = nullptr;
    if (!menu && !vue)
        return problemes;
    // A row that an arrow can reach (a heading, a disabled choice, is passed over): below, else above.
    const QModelIndex courant =
        menu ? menu->model()->index(menu->currentIndex(), menu->modelColumn()) : vue->currentIndex();
    const auto accessible = [&](int r) {
        return (courant.siblingAtRow(r).flags() & Qt::ItemIsEnabled) &&
               !(vue && qobject_cast<QTableView*>(vue) && static_cast<QTableView*>(vue)->isRowHidden(r));
    };
    const int lignes = courant.model()->rowCount(courant.parent());
    bool bas = false, haut = false;
    for (int r = courant.row() + 1; r < lignes && !bas; ++r)
        bas = accessible(r);
    for (int r = courant.row() - 1; r >= 0 && !bas && !haut; --r)
        haut = accessible(r);
    if (!bas && !haut)
        return problemes;
    const QString nom = testsupport::NomControle(w);
    bool change = false;
    QObject contexte;
    if (menu)
        QObject::connect(menu, &QComboBox::currentIndexChanged, &contexte, [&] { change = true; });
    else {
        QObject::connect(vue->selectionModel(), &QItemSelectionModel::currentChanged, &contexte,
                         [&] { change = true; });
        QObject::connect(vue->selectionModel(), &QItemSelectionModel::selectionChanged, &contexte,
                         [&] { change = true; });
    }
    const QPointer<QWidget> garde(w);
    flux << orca.Paroles();
    SuiviDuDepart suivi;
    w->installEventFilter(&suivi);
    if (!Touche(bas ? "Down" : "Up"))
        return problemes << QStringLiteral("'%1': the arrow could not be pressed").arg(nom);
    Attendre([&] { return change || !garde || QApplication::focusWidget() != garde; });
    // A control that its change keeps disabled while the window works (the statistics' list) is waited for.
    Attendre([&] { return !garde || garde->isEnabled(); });
    const QStringList apres = orca.Paroles();
    flux << apres;
    const QString touche = bas ? QStringLiteral("Down") : QStringLiteral("Up");
    if (!garde || QApplication::focusWidget() != garde)
        return problemes << QStringLiteral("'%1': %2 took the focus away from it").arg(nom, touche);
    // The focus went away and came back (the control disabled while the window works): what Orca says then
    // hangs on whether it handled the focus elsewhere before the return, so it is told, not checked.
    const QString attendu = menu ? Simple(menu->currentText()) : TexteDeLaLigne(vue);
    const QString dit = Simple(apres.join(u' '));
    if (suivi.parti)
        std::cout << "After " << touche.toStdString() << ", the focus left '" << nom.toStdString()
                  << "' and came back: what Orca said is not checked (\"" << dit.toStdString() << "\")\n";
    else if (!attendu.isEmpty() && !dit.contains(attendu))
        problemes << QStringLiteral("'%1': after %2, '%3' is not said (Orca: \"%4\")")
                         .arg(nom, touche, attendu, dit);
    // A menu goes back to its choice, which the window keeps.
    if (menu) {
        change = false;
        if (Touche(bas ? "Up" : "Down"))
            Attendre([&] { return change || !garde || QApplication::focusWidget() != garde; });
        flux << orca.Paroles();
    }
    return problemes;
}

// Tab from `depuis` came to `radio`, a radio button of a set with a chosen one, from outside the set: it is
// the chosen one.
inline QStringList EntreeMalPlacee(QWidget* depuis, QWidget* arrivee) {
    auto* radio = qobject_cast<QRadioButton*>(arrivee);
    if (!radio || !radio->autoExclusive() || !radio->parentWidget() || radio->isChecked() ||
        (depuis && depuis->parentWidget() == radio->parentWidget() && qobject_cast<QRadioButton*>(depuis)))
        return {};
    for (QRadioButton* r : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (r->isChecked() && r->autoExclusive())
            return {QStringLiteral("'%1': Tab entered its set of choices here, not on the chosen '%2'")
                        .arg(testsupport::NomControle(radio), testsupport::NomControle(r))};
    return {};
}

} // namespace detail

// Tab pressed on the X server's keyboard, as a user presses it: the key reaches Orca first, then the program.
// True once the focus has left `depuis` (the case's bound ends a wait for nothing).
inline bool TabAuClavier(QWidget* depuis) {
    const QPointer<QWidget> garde(depuis);
    if (QProcess::execute(QStringLiteral("/usr/bin/xdotool"),
                          {QStringLiteral("key"), QStringLiteral("Tab")}) != 0)
        return false;
    detail::Attendre([&] { return QApplication::focusWidget() != garde; });
    return true;
}

// Whether `parole` is Orca's echo of the Tab key, which it says before what the key brings.
inline bool EchoDeTab(const QString& parole) {
    return parole.trimmed().compare(u"tab", Qt::CaseInsensitive) == 0;
}

// What is wrong in what Orca says of `fenetre`, the active window, on the page that shows: what it said as
// the page came (`auDebut`), then at each stop as Tab goes round the window and back. Each stop's speech is
// what Orca said from its echo of that Tab to its echo of the next one (what the program reports as the
// focus moves may reach Orca after the test's mark).
inline QStringList EcouteMalMenee(QWidget& fenetre, Lecteur& orca, const QStringList& auDebut,
                                  QStringList& deQt) {
    QStringList problemes = detail::ChiffresMalDits(fenetre, auDebut);
    QWidget* depart = QApplication::focusWidget();
    if (!depart || depart->window() != &fenetre)
        return problemes << QStringLiteral("the focus is not in the window");
    QList<QPointer<QWidget>> arrets;
    QList<detail::Attendu> attendus;
    QStringList flux;
    QPointer<QWidget> courant = depart;
    for (int i = 0; i < 100; ++i) {
        // A control alone in its window keeps the focus; in a web page Tab moves among its elements.
        if (!testsupport::detail::AutreArret(courant, fenetre) || testsupport::detail::VueWeb(courant))
            break;
        if (!TabAuClavier(courant))
            return problemes << QStringLiteral("Tab through the X server took the focus nowhere");
        QWidget* suivant = QApplication::focusWidget();
        flux << orca.Paroles();
        if (!orca.Erreur().isEmpty())
            return problemes << orca.Erreur();
        if (!suivant || suivant->window() != &fenetre)
            break;
        problemes << detail::EntreeMalPlacee(courant, suivant);
        arrets << suivant;
        attendus << detail::Attendre(suivant);
        if (suivant != depart)
            problemes << detail::ToucheMalDite(suivant, orca, flux);
        if (suivant == depart)
            break;
        courant = suivant;
    }
    // What the last stop brought, reported after the last mark.
    flux << orca.Paroles();
    QList<QStringList> parArret;
    for (const QString& p : std::as_const(flux)) {
        if (EchoDeTab(p))
            parArret << QStringList();
        else if (!parArret.isEmpty())
            parArret.last() << p;
    }
    for (int k = 0; k < arrets.size(); ++k)
        if (arrets.at(k))
            problemes << detail::ArretMalDit(arrets.at(k), attendus.at(k),
                                             k < parArret.size() ? parArret.at(k) : QStringList(), deQt);
    return problemes;
}

// The same on each page of `fenetre` that a click on a tab or a toolbar button shows. `deQt`: the stops where
// Qt kept Orca silent (SilenceDeQt).
inline QStringList EcouteMalMeneeDansLesPages(QWidget& fenetre, Lecteur& orca, QStringList& deQt) {
    QStringList problemes = EcouteMalMenee(fenetre, orca, orca.Paroles(), deQt);
    testsupport::ParcourirPages(fenetre, [&] {
        // Each page has the bound of a case: a window of many pages is that many times the work of one.
        garde::Borner(garde::kBorneCas);
        const QStringList auDebut = orca.Paroles();
        for (const QString& p : EcouteMalMenee(fenetre, orca, auDebut, deQt))
            if (!problemes.contains(p))
                problemes << p;
    });
    return problemes;
}

} // namespace orca

#pragma once
// What Orca says of a window as Tab goes round it, against what the window shows: at each stop the control's
// label, its role and its value (a menu's choice, a field's whole text, a spin box's number, a check box's or
// a radio button's state, a check box's third state as such); in the statistics, each figure with its
// caption; at each menu and list, what it says after Down (the new choice, the new row), in a list after Home
// (the new row) and after Space on a tick (its state, the count the list gives); after Space on a pop-up
// button (its ticked entry with its tick); after Ctrl+Tab on a page (the new page's name); Tab entering a set
// of radio buttons on its chosen one; nowhere a stack of pages ("layered pane"), which only lays them out.
#include "Orca.h"

#include "../bus/BusAccessibilite.h"

#include "core/TexteMenu.h"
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
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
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
    QString etatSeul;      // may not be said but as part of a longer state ("checked" in "partially checked")
};

// Whether `dit` says `etat` on its own, not as the end of "not ..." or "partially ...".
inline bool DitSeul(const QString& dit, const QString& etat) {
    const QRegularExpression seul(
        QStringLiteral("(?<!not )(?<!partially )\\b%1\\b").arg(QRegularExpression::escape(etat)),
        QRegularExpression::CaseInsensitiveOption);
    return seul.match(dit).hasMatch();
}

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
        if (coche->checkState() == Qt::PartiallyChecked)
            a.valeurs << QStringLiteral("partially checked"), a.interdits << QStringLiteral("not checked"),
                a.etatSeul = QStringLiteral("checked");
        else if (coche->isChecked())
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
    // A field's text is read from its label on: Orca says a selection as it comes, before the field's
    // reading, which may then leave out part of it.
    QString lu = dit;
    if (qobject_cast<QLineEdit*>(w))
        for (qsizetype k = paroles.size() - 1; k >= 0; --k)
            if (std::any_of(libelles.cbegin(), libelles.cend(),
                            [&](const QString& l) { return Simple(paroles.at(k)).contains(l); })) {
                lu = Simple(paroles.mid(k).join(u' '));
                break;
            }
    for (const QString& v : a.valeurs)
        if (!lu.contains(v))
            manque(QStringLiteral("its value '%1'").arg(v));
    for (const QString& v : a.interdits)
        if (dit.contains(v))
            problemes << QStringLiteral("'%1': '%2' is said (Orca: \"%3\")").arg(nom, v, dit);
    if (!a.etatSeul.isEmpty() && DitSeul(dit, a.etatSeul))
        problemes << QStringLiteral("'%1': '%2' is said on its own (Orca: \"%3\")").arg(nom, a.etatSeul, dit);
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

// Whether `dit` names a container that only lays out its pages: Orca says "layered pane" for a stack of pages
// that the focus comes into.
inline bool DitUnePile(const QString& dit) {
    return dit.contains(QStringLiteral("layered pane"), Qt::CaseInsensitive);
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

// How long a row not yet said is waited for before it is told as not said.
constexpr qint64 kAttenteDeLaLigne = 20000;

// Presses, on the X server's keyboard, what a user presses inside `w` once there (Down on a closed menu and
// back, Down in a list; Up at their end): what is wrong in what Orca says after the first key. What Orca
// says goes to `flux`.
inline QStringList ToucheMalDite(QWidget* w, Lecteur& orca, QStringList& flux) {
    QStringList problemes;
    auto* menu = qobject_cast<QComboBox*>(w);
    auto* vue = qobject_cast<QAbstractItemView*>(w);
    if (menu && (menu->count() < 2 || menu->currentIndex() < 0))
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
    const QString attendu = menu ? Simple(menu->currentText()) : TexteDeLaLigne(vue);
    // A row told once the window has worked on it (the statistics' chart rows, said with their figures) is
    // waited for until said; a row never said ends the wait at the bound and is told below.
    QStringList apres = orca.Paroles();
    QElapsedTimer depuis;
    depuis.start();
    while (!attendu.isEmpty() && !Simple(apres.join(u' ')).contains(attendu) && garde &&
           QApplication::focusWidget() == garde && depuis.elapsed() < kAttenteDeLaLigne)
        apres << orca.Paroles();
    flux << apres;
    const QString touche = bas ? QStringLiteral("Down") : QStringLiteral("Up");
    if (!garde || QApplication::focusWidget() != garde)
        return problemes << QStringLiteral("'%1': %2 took the focus away from it").arg(nom, touche);
    // The focus went away and came back (the control disabled while the window works): what Orca says then
    // hangs on whether it handled the focus elsewhere before the return, so it is told, not checked.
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

// Whether `parole` is Orca's echo of the Tab key.
inline bool EchoDeTab(const QString& parole) {
    return parole.trimmed().compare(u"tab", Qt::CaseInsensitive) == 0;
}

// Whether the control it watches received the release of a key, which comes once its press was handled.
struct SuiviDeLaTouche : QObject {
    explicit SuiviDeLaTouche(int touche) : touche(touche) {}
    int touche;
    bool relachee = false;
    bool eventFilter(QObject*, QEvent* e) override {
        relachee =
            relachee || (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == touche);
        return false;
    }
};

// A key (`cle` to Qt) pressed on the X server's keyboard inside `w`, which has the focus, as a user presses
// it: true once `w` has handled its press (its release has come to `w`, after the screen reader let it
// through), the focus still on `w`.
inline bool ToucheDans(QWidget* w, const char* touche, int cle) {
    const QPointer<QWidget> garde(w);
    SuiviDeLaTouche suivi(cle);
    w->installEventFilter(&suivi);
    if (!Touche(touche))
        return false;
    Attendre([&] { return suivi.relachee || !garde || QApplication::focusWidget() != garde; });
    return garde && QApplication::focusWidget() == garde;
}

// A key (`cle` to Qt) pressed on the X server's keyboard in `fenetre`: true once it did what `fait` tells, or
// the program has handled its press without it (its release, which no control takes, came up to the window).
inline bool ToucheAuBout(QWidget* fenetre, const char* touche, int cle, const std::function<bool()>& fait) {
    const QPointer<QWidget> garde(fenetre);
    SuiviDeLaTouche suivi(cle);
    fenetre->installEventFilter(&suivi);
    if (!Touche(touche))
        return false;
    Attendre([&] { return fait() || suivi.relachee || !garde; });
    return garde;
}

// The list at `w` a user goes on in: Space on its current cell where it is a tick (its new state and the
// count the list gives are said; Space again puts it back), then Home (the row it goes to is said). What
// is wrong in what Orca says; what it says goes to `flux`.
inline QStringList ListeMalDite(QWidget* w, Lecteur& orca, QStringList& flux) {
    QStringList problemes;
    auto* vue = qobject_cast<QAbstractItemView*>(w);
    if (!vue || testsupport::detail::VueWeb(vue) || !vue->model() || !vue->currentIndex().isValid() ||
        vue->currentIndex().parent().isValid() || QApplication::focusWidget() != w || !vue->isEnabled())
        return problemes;
    const QString nom = testsupport::NomControle(w);
    const QModelIndex coche = vue->currentIndex();
    const Qt::ItemFlags drapeaux = coche.flags();
    if ((drapeaux & Qt::ItemIsUserCheckable) && (drapeaux & Qt::ItemIsEnabled)) {
        flux << orca.Paroles();
        const auto etat = [&] { return coche.data(Qt::CheckStateRole).toInt(); };
        const int avant = etat();
        const auto espace = [&] {
            const QPersistentModelIndex garde(coche);
            bool change = false;
            QObject contexte;
            QObject::connect(vue->model(), &QAbstractItemModel::dataChanged, &contexte,
                             [&] { change = true; });
            return ToucheDans(w, "space", Qt::Key_Space) && change && garde.isValid();
        };
        // A list whose Space does something else (or nothing) is told, not checked: what a user hears of a
        // tick is what is checked here.
        if (!espace()) {
            std::cout << "Space does not turn the tick of the current row of '" << nom.toStdString() << "'\n";
            return problemes;
        }
        const QString dit = Simple(orca.Paroles().join(u' '));
        flux << dit;
        const QString attendu =
            etat() == Qt::Checked ? QStringLiteral("checked") : QStringLiteral("not checked");
        const QString compte = Simple(coche.data(Qt::AccessibleDescriptionRole).toString());
        if (etat() == Qt::Checked ? !DitSeul(dit, attendu) : !dit.contains(attendu))
            problemes << QStringLiteral("'%1': after Space, '%2' is not said (Orca: \"%3\")")
                             .arg(nom, attendu, dit);
        if (!compte.isEmpty() && !dit.contains(compte))
            problemes
                << QStringLiteral("'%1': after Space, '%2' is not said (Orca: \"%3\")").arg(nom, compte, dit);
        if (etat() != avant && !espace())
            return problemes << QStringLiteral("'%1': Space did not turn the tick back").arg(nom);
        flux << orca.Paroles();
    }
    // Home: the first row, or in a table the row's first cell, after which Ctrl+Home goes to the first row.
    const auto auDebut = [&](const char* touche) {
        const QModelIndex avant = vue->currentIndex();
        flux << orca.Paroles();
        if (!ToucheDans(w, touche, Qt::Key_Home))
            return QStringList{QStringLiteral("'%1': %2 took the focus away from it").arg(nom, touche)};
        const QStringList apres = orca.Paroles();
        flux << apres;
        const QString dit = Simple(apres.join(u' '));
        const QString attendu = TexteDeLaLigne(vue);
        if (vue->currentIndex() != avant && !attendu.isEmpty() && !dit.contains(attendu))
            return QStringList{QStringLiteral("'%1': after %2, '%3' is not said (Orca: \"%4\")")
                                   .arg(nom, QString::fromLatin1(touche), attendu, dit)};
        return QStringList();
    };
    problemes << auDebut("Home");
    if (problemes.isEmpty() && qobject_cast<QTableView*>(vue) && vue->currentIndex().row() > 0)
        problemes << auDebut("ctrl+Home");
    return problemes;
}

// The entry a menu's choice ticks, else null.
inline QAction* EntreeCochee(const QMenu* menu) {
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isChecked() && a->isEnabled() && a->isVisible())
            return a;
    return nullptr;
}

// Space on the pop-up button at `w`: the menu it opens says its ticked entry with its tick; Escape closes it.
// What is wrong in what Orca says; what it said before goes to `flux`, what it says of the menu is the
// menu's.
inline QStringList MenuMalDit(QWidget* w, Lecteur& orca, QStringList& flux) {
    QStringList problemes;
    QMenu* menu = nullptr;
    if (auto* b = qobject_cast<QPushButton*>(w))
        menu = b->menu();
    else if (auto* t = qobject_cast<QToolButton*>(w); t && t->popupMode() == QToolButton::InstantPopup)
        menu = t->menu();
    if (!menu || !w->isEnabled() || QApplication::focusWidget() != w)
        return problemes;
    const QString nom = testsupport::NomControle(w);
    const QPointer<QWidget> garde(w);
    flux << orca.Paroles();
    // The menu runs its own loop: what it says is heard, and it is closed, from a timer that runs there.
    bool ouvert = false, ferme = false;
    QString attendu;
    QTimer veille;
    veille.setInterval(20);
    QObject::connect(&veille, &QTimer::timeout, [&] {
        auto* montre = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (montre != menu || !menu->isVisible())
            return;
        veille.stop();
        ouvert = true;
        if (QAction* a = EntreeCochee(menu))
            attendu = Simple(Commun::TexteSansMarque(a->text()));
        const QString dit = Simple(orca.Paroles().join(u' '));
        if (!attendu.isEmpty() && !(dit.contains(attendu) && DitSeul(dit, QStringLiteral("checked"))))
            problemes << QStringLiteral(
                             "'%1': after Space, its ticked '%2' and 'checked' are not said (Orca: \"%3\")")
                             .arg(nom, attendu, dit);
        if (!Touche("Escape"))
            problemes << QStringLiteral("'%1': Escape could not be pressed in its menu").arg(nom);
        Attendre([&] { return !menu->isVisible(); });
        ferme = true;
    });
    veille.start();
    if (!Touche("space"))
        return problemes << QStringLiteral("'%1': Space could not be pressed").arg(nom);
    Attendre([&] { return ferme || !garde || (!ouvert && QApplication::focusWidget() != garde); });
    if (!ouvert)
        return problemes << QStringLiteral("'%1': Space opened no menu").arg(nom);
    Attendre([&] { return !garde || QApplication::focusWidget() == garde; });
    (void)orca.Paroles();
    return problemes;
}

// The tab widget whose page holds `w`, else null.
inline QTabWidget* OngletsDe(QWidget* w) {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* pile = qobject_cast<QStackedWidget*>(p->parentWidget()))
            if (auto* onglets = qobject_cast<QTabWidget*>(pile->parentWidget());
                onglets && onglets->indexOf(p) >= 0)
                return onglets;
    return nullptr;
}

// Whether `w` leaves Ctrl+Tab to its tab widget (a closed combo box takes it for a letter to search, a list
// or a text area may keep it) and shows no state that a change of page may change (a check box the window
// ticks as its page changes would be said again late).
inline bool LaisseCtrlTab(QWidget* w) {
    auto* bouton = qobject_cast<QAbstractButton*>(w);
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           (bouton && !bouton->isCheckable());
}

// Ctrl+Tab at `w`, where a walk round a page of a tab widget ended: the next page's name is said; the page
// the walk was on comes back. What is wrong in what Orca says. (A window may change its controls as its page
// changes: the walk's stops are heard before.)
inline QStringList PageMalDite(QWidget* w, Lecteur& orca) {
    QStringList problemes;
    QTabWidget* onglets = OngletsDe(w);
    const bool laisse = LaisseCtrlTab(w);
    if (!onglets || !laisse || onglets->count() < 2 || QApplication::focusWidget() != w)
        return problemes;
    int suivante = onglets->currentIndex();
    do
        suivante = (suivante + 1) % onglets->count();
    while (!onglets->isTabEnabled(suivante) && suivante != onglets->currentIndex());
    if (suivante == onglets->currentIndex())
        return problemes;
    const QString nom = testsupport::NomControle(w);
    const int depart = onglets->currentIndex();
    (void)orca.Paroles();
    if (!ToucheAuBout(w->window(), "ctrl+Tab", Qt::Key_Tab,
                      [&] { return onglets->currentIndex() != depart; }))
        return problemes << QStringLiteral("'%1': Ctrl+Tab could not be pressed").arg(nom);
    if (onglets->currentIndex() == depart)
        return problemes << QStringLiteral("'%1': Ctrl+Tab did not change the page").arg(nom);
    const QString page = Simple(Commun::TexteSansMarque(onglets->tabText(onglets->currentIndex())));
    // Orca's echo of the Tab of Ctrl+Tab is no stop of the walk.
    QStringList paroles = orca.Paroles();
    paroles.removeIf([](const QString& p) { return EchoDeTab(p); });
    const QString dit = Simple(paroles.join(u' '));
    if (!dit.contains(page))
        problemes << QStringLiteral("'%1': after Ctrl+Tab, the page '%2' is not said (Orca: \"%3\")")
                         .arg(nom, page, dit);
    if (DitUnePile(dit))
        problemes
            << QStringLiteral("'%1': after Ctrl+Tab, a stack of pages is said (Orca: \"%2\")").arg(nom, dit);
    // Back to the page the walk was on.
    onglets->setCurrentIndex(depart);
    (void)orca.Paroles();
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
    auto* texte = qobject_cast<QTextBrowser*>(depuis);
    // A text area with links keeps the focus while Tab goes from link to link: Tab again until it leaves.
    for (int lien = 0; lien < 50; ++lien) {
        const int ancre = texte ? texte->textCursor().anchor() : 0;
        const int place = texte ? texte->textCursor().position() : 0;
        if (QProcess::execute(QStringLiteral("/usr/bin/xdotool"),
                              {QStringLiteral("key"), QStringLiteral("Tab")}) != 0)
            return false;
        detail::Attendre([&] {
            return QApplication::focusWidget() != garde ||
                   (texte &&
                    (texte->textCursor().anchor() != ancre || texte->textCursor().position() != place));
        });
        if (!texte || QApplication::focusWidget() != garde)
            return true;
    }
    return true;
}

// Whether `parole` is Orca's echo of the Tab key, which it says before what the key brings.
using detail::EchoDeTab;

// What is wrong in what Orca says of `fenetre`, the active window, on the page that shows: what it said as
// the page came (`auDebut`), then at each stop as Tab goes round the window and back. Each stop's speech is
// what Orca said from its echo of that Tab to its echo of the next one (what the program reports as the
// focus moves may reach Orca after the test's mark).
inline QStringList EcouteMalMenee(QWidget& fenetre, Lecteur& orca, const QStringList& auDebut,
                                  QStringList& deQt) {
    QStringList problemes = detail::ChiffresMalDits(fenetre, auDebut);
    if (detail::DitUnePile(auDebut.join(u' ')))
        problemes << QStringLiteral("as the page came, a stack of pages is said (Orca: \"%1\")")
                         .arg(detail::Simple(auDebut.join(u" | ")));
    QWidget* depart = QApplication::focusWidget();
    if (!depart || depart->window() != &fenetre)
        return problemes << QStringLiteral("the focus is not in the window");
    QList<QPointer<QWidget>> arrets;
    QList<detail::Attendu> attendus;
    QStringList flux;
    // What a user presses inside a control, where the walk starts too (a list that has the focus as the
    // window opens), what Orca says before the first Tab being no stop's.
    const auto dansLeControle = [&](QWidget* w) {
        return detail::ListeMalDite(w, orca, flux) + detail::MenuMalDit(w, orca, flux);
    };
    // A list that has the focus as the window opens is on its first row: Down first, then Home goes back.
    if (qobject_cast<QAbstractItemView*>(depart))
        problemes << detail::ToucheMalDite(depart, orca, flux);
    problemes << dansLeControle(depart);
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
            problemes << detail::ToucheMalDite(suivant, orca, flux) << dansLeControle(suivant);
        if (suivant == depart)
            break;
        courant = suivant;
    }
    // What the last stop brought, reported after the last mark.
    flux << orca.Paroles();
    // Ctrl+Tab from the first stop on a page of a tab widget, the focus brought back there.
    for (const QPointer<QWidget>& a : std::as_const(arrets))
        if (a && a->isVisible() && a->isEnabled() && detail::OngletsDe(a) && detail::LaisseCtrlTab(a)) {
            a->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() == a)
                problemes << detail::PageMalDite(a, orca);
            break;
        }
    QList<QStringList> parArret;
    for (const QString& p : std::as_const(flux)) {
        if (EchoDeTab(p))
            parArret << QStringList();
        else if (!parArret.isEmpty())
            parArret.last() << p;
    }
    for (int k = 0; k < parArret.size(); ++k)
        if (const QString dit = detail::Simple(parArret.at(k).join(u' ')); detail::DitUnePile(dit))
            problemes << QStringLiteral("'%1': a stack of pages is said (Orca: \"%2\")")
                             .arg(k < arrets.size() && arrets.at(k) ? testsupport::NomControle(arrets.at(k))
                                                                    : QStringLiteral("a stop"),
                                  dit);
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

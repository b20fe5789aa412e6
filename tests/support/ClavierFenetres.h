#pragma once
// The keyboard in a window, driven by real key presses and read from the application's focus: where the
// focus is when the window opens, where Tab takes it, what Return and Space press, and where it is once a job
// that made the window busy is over. For window tests.
#include "support/AttenteQt.h"
#include "support/PagesFenetre.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
// Programs that draw web pages follow the focus inside them too.
#if __has_include(<QWebEngineView>)
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#define MRT_CLAVIER_PAGES_WEB 1
#endif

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

// The window `fenetre` is stacked over: its parent's, else the one its native window is transient for (an
// alert is a window of its own, only stacked over the window in front); none when there is neither.
inline QWidget* FenetreDessous(const QWidget& fenetre) {
    if (QWidget* parent = fenetre.parentWidget())
        return parent->window();
    const QWindow* sur = fenetre.windowHandle() ? fenetre.windowHandle()->transientParent() : nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (sur && w->windowHandle() == sur)
            return w;
    return nullptr;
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
    // A label that asks for Tab itself is a link a user follows from the keyboard.
    if (qobject_cast<const QLabel*>(w) && !(w->focusPolicy() & Qt::TabFocus))
        return QStringLiteral("a label");
    return {};
}

// The web view that `w` is part of, or none. A web view hands Tab to its page and takes the answer back
// later.
inline QWidget* VueWeb(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->inherits("QWebEngineView"))
            return w;
    return nullptr;
}

inline QString NomTouche(bool arriere) {
    return arriere ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab");
}

#ifdef MRT_CLAVIER_PAGES_WEB
// The element of a web page that has the focus, as the page tells it (a few steps later): its place among
// the page's elements, empty while the focus is on the page itself.
class ElementActif {
public:
    explicit ElementActif(QWebEnginePage* page)
        : page_(page), valeur_(std::make_shared<std::optional<QString>>()) {}

    // Asks the page; Lu() holds the answer once it has come.
    void Demander() {
        valeur_->reset();
        if (!page_)
            return;
        page_->runJavaScript(QStringLiteral("(function () { var e = document.activeElement;"
                                            " if (!e || e === document.body) return '';"
                                            " return Array.prototype.indexOf.call("
                                            "document.getElementsByTagName('*'), e) + ' ' + e.tagName; })()"),
                             QWebEngineScript::ApplicationWorld,
                             [v = valeur_](const QVariant& r) { *v = r.toString(); });
    }
    const std::optional<QString>& Lu() const { return *valeur_; }

private:
    QPointer<QWebEnginePage> page_;
    std::shared_ptr<std::optional<QString>> valeur_;
};
#endif

} // namespace detail

// Presses Tab (Shift+Tab when `arriere`) on the control that has the focus, and waits until the key has taken
// the focus somewhere: to another control, or, in a web page, which moves its focus itself and later, to
// another of the page's elements. False when it went nowhere.
inline bool Tabuler(bool arriere = false) {
    const QPointer<QWidget> courant = QApplication::focusWidget();
    if (!courant)
        return false;
    const auto presser = [&] {
        QTest::keyClick(courant.data(), arriere ? Qt::Key_Backtab : Qt::Key_Tab,
                        arriere ? Qt::ShiftModifier : Qt::NoModifier);
    };
    QWidget* vue = detail::VueWeb(courant);
    const auto parti = [&] { return QApplication::focusWidget() != courant; };
    if (!vue) {
        // In a text area with links, Tab goes from link to link before it leaves the area.
        if (auto* texte = qobject_cast<QTextBrowser*>(courant.data())) {
            const QTextCursor avant = texte->textCursor();
            presser();
            const QTextCursor apres = texte->textCursor();
            return parti() || apres.anchor() != avant.anchor() || apres.position() != avant.position();
        }
        presser();
        return parti();
    }
#ifdef MRT_CLAVIER_PAGES_WEB
    if (auto* web = qobject_cast<QWebEngineView*>(vue)) {
        detail::ElementActif element(web->page());
        element.Demander();
        if (!QTest::qWaitFor([&] { return element.Lu().has_value(); }, attente::Delai(0)))
            return false;
        const QString avant = *element.Lu();
        presser();
        element.Demander();
        return QTest::qWaitFor(
            [&] {
                if (parti())
                    return true;
                if (!element.Lu())
                    return false;
                if (!element.Lu()->isEmpty() && *element.Lu() != avant)
                    return true;
                element.Demander();
                return false;
            },
            attente::Delai(0));
    }
#endif
    presser();
    return QTest::qWaitFor(parti, attente::Delai(0));
}

namespace detail {

// Whether Tab could leave `w` for another control of `fenetre`.
inline bool AutreArret(const QWidget* w, const QWidget& fenetre) {
    for (const QWidget* x : fenetre.findChildren<QWidget*>())
        if (x != w && x->window() == &fenetre && (x->focusPolicy() & Qt::TabFocus) && !x->focusProxy() &&
            x->isVisible() && x->isEnabled() && !w->isAncestorOf(x) && !x->isAncestorOf(w))
            return true;
    return false;
}

} // namespace detail

// Whether `b` is pressed by Return itself: a push button, a tool button or a button the program draws, not a
// check box or a radio button (fields, where Return presses the window's default button).
inline bool BoutonPoussoir(const QAbstractButton* b) {
    return b && !qobject_cast<const QCheckBox*>(b) && !qobject_cast<const QRadioButton*>(b);
}

// The buttons of a window held while the test presses keys in it, so that a press only shows: every button's
// signals are blocked, its group's and its action's too, and each is made a toggle, out of any exclusive
// group and unchecked (a tool button's action likewise), so that a press does nothing but tick it. Everything
// is given back as it was when the holder goes.
class BoutonsTenus {
public:
    explicit BoutonsTenus(QWidget& fenetre) {
        for (QAbstractButton* b : fenetre.findChildren<QAbstractButton*>()) {
            if (b->window() != &fenetre)
                continue;
            Tenu t;
            t.bouton = b;
            t.bloque = b->blockSignals(true);
            t.checkable = b->isCheckable();
            t.coche = b->isChecked();
            t.autoExclusif = b->autoExclusive();
            if (const auto* c = qobject_cast<const QCheckBox*>(b))
                t.etat = c->checkState();
            if (QButtonGroup* g = b->group(); g && !groupes_.contains(g)) {
                groupes_ << g;
                groupesBloques_ << g->blockSignals(true);
                groupesExclusifs_ << g->exclusive();
                g->setExclusive(false);
            }
            if (auto* outil = qobject_cast<QToolButton*>(b); outil && outil->defaultAction()) {
                QAction* a = outil->defaultAction();
                t.action = a;
                t.actionBloquee = a->blockSignals(true);
                t.actionCheckable = a->isCheckable();
                t.actionCochee = a->isChecked();
                if (QActionGroup* g = a->actionGroup(); g && !groupesActions_.contains(g)) {
                    groupesActions_ << g;
                    politiques_ << g->exclusionPolicy();
                    groupesActionsBloques_ << g->blockSignals(true);
                    g->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
                }
            }
            tenus_.push_back(t);
        }
        for (Tenu& t : tenus_) {
            if (t.action) {
                t.action->setCheckable(true);
                t.action->setChecked(false);
                continue;
            }
            t.bouton->setAutoExclusive(false);
            t.bouton->setCheckable(true);
            t.bouton->setChecked(false);
        }
    }
    BoutonsTenus(const BoutonsTenus&) = delete;
    BoutonsTenus& operator=(const BoutonsTenus&) = delete;

    ~BoutonsTenus() {
        for (Tenu& t : tenus_) {
            if (t.action) {
                t.action->setChecked(t.actionCochee);
                t.action->setCheckable(t.actionCheckable);
                t.action->setChecked(t.actionCochee);
            } else if (t.bouton) {
                t.bouton->setChecked(t.coche);
                t.bouton->setCheckable(t.checkable);
                if (auto* c = qobject_cast<QCheckBox*>(t.bouton.data()))
                    c->setCheckState(t.etat);
                t.bouton->setAutoExclusive(t.autoExclusif);
            }
        }
        for (qsizetype i = 0; i < groupes_.size(); ++i)
            if (groupes_.at(i))
                groupes_.at(i)->setExclusive(groupesExclusifs_.at(i));
        for (qsizetype i = 0; i < groupesActions_.size(); ++i)
            if (groupesActions_.at(i))
                groupesActions_.at(i)->setExclusionPolicy(politiques_.at(i));
        for (Tenu& t : tenus_) {
            if (t.action)
                t.action->blockSignals(t.actionBloquee);
            if (t.bouton)
                t.bouton->blockSignals(t.bloque);
        }
        for (qsizetype i = 0; i < groupes_.size(); ++i)
            if (groupes_.at(i))
                groupes_.at(i)->blockSignals(groupesBloques_.at(i));
        for (qsizetype i = 0; i < groupesActions_.size(); ++i)
            if (groupesActions_.at(i))
                groupesActions_.at(i)->blockSignals(groupesActionsBloques_.at(i));
    }

    // The buttons pressed since the holder came or since the last call, by name; they are unticked again.
    QStringList Presses() {
        QStringList presses;
        for (Tenu& t : tenus_) {
            if (t.action && t.action->isChecked()) {
                presses << NomControle(t.bouton);
                t.action->setChecked(false);
            } else if (!t.action && t.bouton && t.bouton->isChecked()) {
                presses << NomControle(t.bouton);
                t.bouton->setChecked(false);
            }
        }
        return presses;
    }

private:
    struct Tenu {
        QPointer<QAbstractButton> bouton;
        bool bloque = false;
        bool checkable = false;
        bool coche = false;
        bool autoExclusif = false;
        Qt::CheckState etat = Qt::Unchecked; // a check box's, which may be neither ticked nor unticked
        QPointer<QAction> action;
        bool actionBloquee = false;
        bool actionCheckable = false;
        bool actionCochee = false;
    };
    std::vector<Tenu> tenus_;
    QList<QPointer<QButtonGroup>> groupes_;
    QList<bool> groupesBloques_;
    QList<bool> groupesExclusifs_;
    QList<QPointer<QActionGroup>> groupesActions_;
    QList<QActionGroup::ExclusionPolicy> politiques_;
    QList<bool> groupesActionsBloques_;
};

namespace detail {

inline QString NomToucheAppuyee(Qt::Key touche) {
    return touche == Qt::Key_Space ? QStringLiteral("Space") : QStringLiteral("Return");
}

inline QString Enumeration(const QStringList& noms) {
    return noms.isEmpty() ? QStringLiteral("nothing") : u'\'' + noms.join(QStringLiteral("', '")) + u'\'';
}

} // namespace detail

// The button of `fenetre` that Return presses from a field: its default push button, when one shows.
inline QPushButton* BoutonParDefaut(QWidget& fenetre) {
    for (QPushButton* b : fenetre.findChildren<QPushButton*>())
        if (b->window() == &fenetre && b->isDefault() && b->isVisible())
            return b;
    return nullptr;
}

// What is wrong when `touche` is pressed on `cible`, in `fenetre`, with its buttons held (BoutonsTenus): it
// must press the buttons `attendus`, by name, and no other. Empty when so.
inline QString ToucheMalDirigee(QWidget& fenetre, QWidget& cible, Qt::Key touche,
                                const QStringList& attendus) {
    BoutonsTenus tenus(fenetre);
    QTest::keyClick(&cible, touche);
    const QStringList presses = tenus.Presses();
    if (presses == attendus)
        return {};
    return QStringLiteral("%1 on '%2' pressed %3, not %4")
        .arg(detail::NomToucheAppuyee(touche), NomControle(&cible), detail::Enumeration(presses),
             detail::Enumeration(attendus));
}

// What is wrong with Return and Space on `bouton`, a button of `fenetre` that Tab has brought the focus to,
// which shows it: each presses it and no other button; on a check box or a radio button Space ticks it,
// Return presses the window's default button.
inline QStringList BoutonMalPresse(QWidget& fenetre, QAbstractButton& bouton) {
    QStringList problemes;
    const QStringList lui{NomControle(&bouton)};
    QStringList parDefaut;
    if (const QPushButton* d = BoutonParDefaut(fenetre); d && d->isEnabled())
        parDefaut << NomControle(d);
    for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Space}) {
        const QStringList attendus = touche == Qt::Key_Return && !BoutonPoussoir(&bouton) ? parDefaut : lui;
        if (const QString p = ToucheMalDirigee(fenetre, bouton, touche, attendus); !p.isEmpty())
            problemes << p;
    }
    return problemes;
}

// What is wrong with the keyboard in `fenetre`, the active window: the focus is inside it (on the control
// `premier` when one is named), and Tab (Shift+Tab when `arriere`), pressed from there again and again, goes
// round the window and comes back, never staying put and stopping only where a user can act (not on a label,
// a hidden or a disabled control; a tab bar is a stop, its arrows turn the pages). With `presser`, Return and
// Space are pressed on each button it stops on, which they must press and no other (BoutonMalPresse), on the
// first once Tab has come back to it. The focus ends where it started.
inline QStringList ClavierMalMene(QWidget& fenetre, const QString& premier = {}, bool arriere = false,
                                  bool presser = false) {
    QStringList problemes;
    const QString touche = detail::NomTouche(arriere);
    QWidget* depart = QApplication::focusWidget();
    if (const QString pourquoi = detail::ArretInterdit(depart, fenetre); !pourquoi.isEmpty()) {
        problemes << QStringLiteral("the focus starts on '%1' (%2)").arg(NomControle(depart), pourquoi);
        return problemes;
    }
    if (!premier.isEmpty() && NomControle(depart) != premier)
        problemes
            << QStringLiteral("the focus starts on '%1', not on '%2'").arg(NomControle(depart), premier);
    const auto essayerLesTouches = [&](QWidget* arret) {
        if (auto* bouton = qobject_cast<QAbstractButton*>(arret); presser && bouton)
            problemes << BoutonMalPresse(fenetre, *bouton);
    };
    QStringList tour{NomControle(depart)};
    QPointer<QWidget> courant = depart;
    for (int i = 0; i < 100; ++i) {
        const bool bouge = Tabuler(arriere);
        QWidget* suivant = QApplication::focusWidget();
        if (suivant == courant) {
            // Tab went on inside a web page.
            if (bouge)
                continue;
            // Alone in its window, a control keeps the focus.
            if (detail::AutreArret(suivant, fenetre))
                problemes << QStringLiteral("%1 stays on '%2'").arg(touche, NomControle(suivant));
            return problemes;
        }
        if (const QString pourquoi = detail::ArretInterdit(suivant, fenetre); !pourquoi.isEmpty()) {
            problemes << QStringLiteral("%1 after '%2' stops on '%3' (%4)")
                             .arg(touche, NomControle(courant), NomControle(suivant), pourquoi);
            if (!suivant || suivant->window() != &fenetre)
                return problemes;
        }
        // Back where it started, now that Tab has made the focus show.
        if (suivant == depart) {
            essayerLesTouches(depart);
            return problemes;
        }
        essayerLesTouches(suivant);
        tour << NomControle(suivant);
        courant = suivant;
    }
    problemes << QStringLiteral("%1 never comes back to '%2': %3")
                     .arg(touche, NomControle(depart), tour.join(u", "));
    return problemes;
}

// The page of `fenetre` that shows, for a message: the tab of each panel that shows and the pressed button
// of each toolbar.
inline QString PageCourante(QWidget& fenetre) {
    QStringList noms;
    for (const QTabWidget* onglets : fenetre.findChildren<QTabWidget*>())
        if (onglets->isVisible() && onglets->window() == &fenetre)
            noms << onglets->tabText(onglets->currentIndex()).remove(u'&');
    for (const QToolBar* barre : fenetre.findChildren<QToolBar*>())
        if (barre->isVisible() && barre->window() == &fenetre)
            for (const QAction* a : barre->actions())
                if (a->isChecked())
                    noms << a->text().remove(u'&');
    return noms.join(QStringLiteral(" > "));
}

// ClavierMalMene with Return and Space pressed on each button, on the page of `fenetre` that shows (whose
// focus starts on `premier` when one is named), then on each other page that a click on a tab or on a button
// of its toolbar shows (testsupport::ParcourirPages), each problem named after its page.
inline QStringList ClavierMalMeneDansLesPages(QWidget& fenetre, const QString& premier = {}) {
    QStringList problemes = ClavierMalMene(fenetre, premier, false, true);
    ParcourirPages(fenetre, [&] {
        const QString page = PageCourante(fenetre);
        for (const QString& p : ClavierMalMene(fenetre, {}, false, true))
            problemes << QStringLiteral("on the page '%1': %2").arg(page, p);
    });
    return problemes;
}

// Shows `fenetre` and waits until it is the active window, as a window is when a user types into it.
inline bool MontrerActive(QWidget& fenetre) {
    fenetre.show();
    fenetre.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &fenetre; }, attente::Delai(0));
}

// The controls that the focus goes through as Tab (Shift+Tab when `arriere`) is pressed again and again, from
// the one that has it until it comes back there (named twice, first and last), or through `n` stops; a web
// page is named once, however many of its elements Tab visits.
inline QStringList TourParTab(int n = 100, bool arriere = false) {
    QWidget* depart = QApplication::focusWidget();
    QStringList tour{NomControle(depart)};
    for (int i = 0; depart && tour.size() <= n && i < 4 * n; ++i) {
        QWidget* avant = QApplication::focusWidget();
        if (!Tabuler(arriere)) {
            tour << NomControle(QApplication::focusWidget());
            break;
        }
        QWidget* w = QApplication::focusWidget();
        if (w == avant)
            continue;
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

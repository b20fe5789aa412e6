#include "controls/gui/AjustementEcran.h"
#include "controls/gui/DispositionFormulaire.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

// A frame as the usual window managers draw one, until the program has seen one drawn.
constexpr QMargins kCadreEstime(8, 36, 8, 8);

// The windows a user moves and the program places; menus, tooltips and the splash place themselves.
bool placee(const QWidget& w) {
    switch (w.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

bool fixe(const QWidget& w) {
    return w.minimumSize() == w.maximumSize();
}

// The widget whose native window `fenetre` is; none for a window of no widget.
QWidget* widgetDe(const QWindow* fenetre) {
    QWidget* w = QWidget::find(fenetre->winId());
    return w && w->windowHandle() == fenetre ? w : nullptr;
}

// The frame the window system drew around `fenetre`, else the largest it drew around the program's other
// windows; none when it drew none.
QMargins cadreDessine(const QWidget& fenetre) {
    if (const QWindow* natif = fenetre.windowHandle())
        if (const QMargins m = natif->frameMargins(); !m.isNull())
            return m;
    QMargins vu;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &fenetre || !w->isVisible() || !placee(*w) || (w->windowFlags() & Qt::FramelessWindowHint) ||
            !w->windowHandle())
            continue;
        const QMargins m = w->windowHandle()->frameMargins();
        vu = QMargins(std::max(vu.left(), m.left()), std::max(vu.top(), m.top()),
                      std::max(vu.right(), m.right()), std::max(vu.bottom(), m.bottom()));
    }
    return vu;
}

// The frame `Cadre` gives a window (`m`, in the interface's pixels, at the scale `r`), in the screen's,
// rounded up.
QMargins cadreNatif(const QMargins& m, qreal r) {
    return QMargins(int(std::ceil(m.left() * r)), int(std::ceil(m.top() * r)), int(std::ceil(m.right() * r)),
                    int(std::ceil(m.bottom() * r)));
}

// Gives `w` the geometry `g`; a dialog that nobody placed is centred again over its parent at its next
// showing.
void replacer(QWidget& w, const QRect& g) {
    const bool placeeParLui = w.testAttribute(Qt::WA_Moved);
    w.setGeometry(g);
    w.setAttribute(Qt::WA_Moved, placeeParLui);
}

// Moves `w`, its frame `m` around it, so that the frame lies inside `zone`, its top left corner first.
void placerDans(QWidget& w, const QRect& zone, const QMargins& m) {
    const QRect contenu = w.geometry();
    const QRect cadre = contenu.marginsAdded(m);
    // At a scale that is not whole, the frame as the screen's pixels have it, which Qt rounds apart.
    QSize taille = cadre.size();
    if (const qreal r = w.devicePixelRatioF(); r != std::floor(r)) {
        const QSize natif(qRound(contenu.width() * r), qRound(contenu.height() * r));
        const QMargins n = cadreNatif(m, r);
        taille = taille.expandedTo(QSize(int(std::ceil((natif.width() + n.left() + n.right()) / r)),
                                         int(std::ceil((natif.height() + n.top() + n.bottom()) / r))));
    }
    QPoint coin = cadre.topLeft();
    coin.setX(std::max(std::min(coin.x(), zone.right() + 1 - taille.width()), zone.left()));
    coin.setY(std::max(std::min(coin.y(), zone.bottom() + 1 - taille.height()), zone.top()));
    if (coin != cadre.topLeft())
        replacer(w, QRect(coin + QPoint(m.left(), m.top()), contenu.size()));
}

// The scroll areas of the screen fitting, which follow the focus.
const char* const kSuitLeFocus = "suitLeFocus";
// The controls that show their focus themselves (MontreSonFocus).
const char* const kMontreSonFocus = "montreSonFocus";
// The scroll areas that follow only the focus the keyboard moves (SuivreLeFocus's `clavierSeulement`).
const char* const kSuitLeClavier = "suitLeClavier";

// Brings `w`, which has just taken the focus, into view in the scroll areas of the fitting that hold it; not
// when the mouse gave it the focus (the mouse reaches only what shows), nor when its window gives the focus
// back as it is activated or a menu closes, so that the view stays where the user left it (or at its start).
// A control that lies past the content's edge (shown as the form grows, before the content has) is shown
// again once the content is laid out at its new size.
void montrerDansSesZones(QWidget& w, bool parLeClavier = true) {
    for (QWidget* p = &w; p && !p->isWindow(); p = p->parentWidget())
        if (p->property(kMontreSonFocus).toBool())
            return;
    for (QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto* zone = qobject_cast<QScrollArea*>(p);
        if (!zone || !zone->property(kSuitLeFocus).toBool() ||
            (!parLeClavier && zone->property(kSuitLeClavier).toBool()))
            continue;
        AjustementEcran::Montrer(*zone, w);
        if (zone->widget() && zone->widget()->isAncestorOf(&w) &&
            !zone->widget()->rect().contains(QRect(w.mapTo(zone->widget(), QPoint()), w.size())))
            QMetaObject::invokeMethod(
                zone,
                [zone = QPointer<QScrollArea>(zone), champ = QPointer<QWidget>(&w)] {
                    if (zone && champ && champ->hasFocus())
                        AjustementEcran::Montrer(*zone, *champ);
                },
                Qt::QueuedConnection);
    }
}

// Brings the chosen tab of `barre` into view beside `focus`, in the scroll areas that hold both, when the
// view holds both: the focus has been shown already.
void montrerLOngletAvec(QTabBar& barre, QWidget& focus) {
    const QRect tab = barre.tabRect(barre.currentIndex());
    for (QWidget* p = barre.parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto* zone = qobject_cast<QScrollArea*>(p);
        if (!zone || !zone->property(kSuitLeFocus).toBool() || !zone->widget() ||
            !zone->widget()->isAncestorOf(&focus))
            continue;
        const QRect onglet(barre.mapTo(zone->widget(), tab.topLeft()), tab.size());
        const QRect ensemble = onglet.united(QRect(focus.mapTo(zone->widget(), QPoint()), focus.size()));
        const QSize vue = zone->viewport()->size();
        if (ensemble.width() > vue.width() || ensemble.height() > vue.height())
            continue;
        constexpr int marge = 50; // Qt's own, as the room allows
        zone->ensureVisible(ensemble.center().x(), ensemble.center().y(),
                            ensemble.width() / 2 + std::min(marge, (vue.width() - ensemble.width()) / 2),
                            ensemble.height() / 2 + std::min(marge, (vue.height() - ensemble.height()) / 2));
    }
}

void montrerLeFocus(QWidget& w, Qt::FocusReason raison) {
    if (raison == Qt::MouseFocusReason || raison == Qt::ActiveWindowFocusReason ||
        raison == Qt::PopupFocusReason)
        return;
    montrerDansSesZones(w, raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason ||
                               raison == Qt::ShortcutFocusReason);
}

// Brings the control that has the focus in `fenetre` into view in `zone` once `zone` is laid out at its size
// (its view may still be the size it had, and a view too small would stay scrolled).
void montrerLeFocusPlusTard(QWidget& fenetre, QScrollArea& zone) {
    QWidget* focus = fenetre.focusWidget();
    if (!focus || !zone.widget() || !zone.widget()->isAncestorOf(focus))
        return;
    QMetaObject::invokeMethod(
        &zone,
        [zone = QPointer<QScrollArea>(&zone), focus = QPointer<QWidget>(focus)] {
            if (zone && focus)
                AjustementEcran::Montrer(*zone, *focus);
        },
        Qt::QueuedConnection);
}

} // namespace

AjustementEcran::AjustementEcran(std::function<QRect()> zone, QObject* parent)
    : QObject(parent), zone_(std::move(zone)) {}

bool AjustementEcran::eventFilter(QObject* objet, QEvent* evenement) {
    // The type first: the application's every event passes here, some to objects being destroyed.
    switch (evenement->type()) {
    case QEvent::FocusIn:
    case QEvent::Shortcut:
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Expose:
        break;
    default:
        return QObject::eventFilter(objet, evenement);
    }
    if (objet->isWidgetType())
        surWidget(*static_cast<QWidget*>(objet), *evenement);
    else if (objet->isWindowType())
        surFenetre(*static_cast<QWindow*>(objet), *evenement);
    return QObject::eventFilter(objet, evenement);
}

QRect AjustementEcran::zoneDe(const QWidget& fenetre) const {
    return zone_ ? zone_() : ZoneEcran(fenetre);
}

void AjustementEcran::surWidget(QWidget& w, const QEvent& evenement) {
    switch (evenement.type()) {
    case QEvent::FocusIn:
        montrerLeFocus(w, static_cast<const QFocusEvent&>(evenement).reason());
        break;
    // A tab chosen by its letter: its bar comes into view with its page, once the bar has shown it, and then
    // the control the page took the focus to, when the focus was on the page it left, with the chosen tab
    // beside it when the view holds both.
    case QEvent::Shortcut:
        if (auto* barre = qobject_cast<QTabBar*>(&w))
            QMetaObject::invokeMethod(
                barre,
                [barre] {
                    if (!barre->isVisible())
                        return;
                    montrerDansSesZones(*barre);
                    QWidget* focus = QApplication::focusWidget();
                    if (focus && barre->parentWidget() && barre->parentWidget()->isAncestorOf(focus)) {
                        montrerDansSesZones(*focus);
                        montrerLOngletAvec(*barre, *focus);
                    }
                },
                Qt::QueuedConnection);
        break;
    // The program's own state request reaches the widget unprompted; the window system's report of a state
    // comes to its native window.
    case QEvent::WindowStateChange:
        if (!evenement.spontaneous() && w.isWindow())
            noterDemande(w);
        break;
    // A window's own show: its native window's comes next, before the window system maps it.
    case QEvent::Show:
        if (!evenement.spontaneous() && w.isWindow() && placee(w)) {
            connect(&w, &QObject::destroyed, this, &AjustementEcran::oublier, Qt::UniqueConnection);
            montrees_.insert(&w);
        }
        break;
    case QEvent::Hide:
        if (!evenement.spontaneous())
            montrees_.remove(&w);
        break;
    default:
        break;
    }
}

void AjustementEcran::surFenetre(QWindow& natif, const QEvent& evenement) {
    const QEvent::Type type = evenement.type();
    if (type == QEvent::WindowStateChange) {
        QWidget* w = widgetDe(&natif);
        const auto demande = w ? demandes_.constFind(w) : demandes_.cend();
        if (demande != demandes_.cend() && (natif.windowStates() & demande.value()) == demande.value())
            demandes_.erase(demande);
    } else if (type == QEvent::Hide) {
        vues_.remove(&natif);
        if (QWidget* w = widgetDe(&natif))
            demandes_.remove(w);
    } else if (type == QEvent::Show || (type == QEvent::Expose && natif.isExposed())) {
        QWidget* w = widgetDe(&natif);
        if (w && placee(*w) && !demandes_.contains(w))
            montree(natif, *w, type == QEvent::Show);
    }
}

void AjustementEcran::montree(QWindow& natif, QWidget& w, bool montre) {
    // A window's own show comes after its widget's (where its form places itself), before it is mapped.
    if (montre && montrees_.remove(&w)) {
        Ajuster(w, zoneDe(w));
        vues_.insert(&natif, {});
    } else if (montre) {
        // A window on screen whose native window Qt makes again (for a web view it now holds): Qt is in the
        // middle of making it, and a size given now would reach what still paints for the one that went.
        // Fitted once Qt is done.
        vues_.insert(&natif, {});
        QMetaObject::invokeMethod(
            this,
            [this, fenetre = QPointer<QWidget>(&w)] {
                if (fenetre && fenetre->isVisible() && !demandes_.contains(fenetre))
                    Ajuster(*fenetre, zoneDe(*fenetre));
            },
            Qt::QueuedConnection);
    } else if (!w.isFullScreen() && !w.isMaximized()) {
        // Once framed, the frame the window system really drew may be larger than the one foreseen; a size
        // the window's own code gave it since is fitted again. A window the user moved stays where he put it.
        const QRect zone = zoneDe(w);
        const QSize minimum = w.minimumSize() + (w.frameGeometry().size() - w.size());
        const auto vue = vues_.constFind(&natif);
        const bool aPlacer = vue == vues_.cend() || vue.value() != w.size();
        if (!natif.frameMargins().isNull())
            vues_.insert(&natif, w.size());
        if ((aPlacer && !zone.contains(w.frameGeometry())) || minimum.width() > zone.width() ||
            minimum.height() > zone.height())
            Ajuster(w, zone);
    }
}

void AjustementEcran::noterDemande(QWidget& fenetre) {
    const Qt::WindowStates plein = fenetre.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized);
    if (!plein) {
        demandes_.remove(&fenetre);
        return;
    }
    connect(&fenetre, &QObject::destroyed, this, &AjustementEcran::oublier, Qt::UniqueConnection);
    demandes_.insert(&fenetre, plein);
}

void AjustementEcran::oublier(QObject* fenetre) {
    demandes_.remove(static_cast<QWidget*>(fenetre));
    montrees_.remove(static_cast<QWidget*>(fenetre));
}

QRect AjustementEcran::ZoneEcran(const QWidget& fenetre) {
    const QWidget* parent = fenetre.parentWidget();
    const QScreen* ecran = parent ? parent->window()->screen() : fenetre.screen();
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->availableGeometry() : QRect();
}

QList<QRect> AjustementEcran::ZonesDesEcrans() {
    QList<QRect> zones;
    const QScreen* principal = QGuiApplication::primaryScreen();
    if (principal)
        zones << principal->availableGeometry();
    for (const QScreen* ecran : QGuiApplication::screens())
        if (ecran != principal)
            zones << ecran->availableGeometry();
    return zones;
}

QMargins AjustementEcran::Cadre(const QWidget& fenetre) {
    if ((fenetre.windowFlags() & Qt::FramelessWindowHint) || !placee(fenetre))
        return {};
    const QMargins vu = cadreDessine(fenetre);
    return vu.isNull() ? kCadreEstime : vu;
}

QSize AjustementEcran::TailleUtile(const QWidget& fenetre, const QRect& zone) {
    const QMargins m = Cadre(fenetre);
    const QSize utile(std::max(0, zone.width() - m.left() - m.right()),
                      std::max(0, zone.height() - m.top() - m.bottom()));
    // At a scale that is not whole (a larger font, 150 %), Qt rounds the area, the frame and the window each
    // to whole pixels of its own, and the three may come to a pixel of the screen more than the area: the
    // room is also counted in the screen's pixels, the frame's as the window system draws it.
    const qreal r = fenetre.devicePixelRatioF();
    if (r == std::floor(r))
        return utile;
    const QMargins n = cadreNatif(m, r);
    const int largeur = int(std::floor((std::floor(zone.width() * r) - n.left() - n.right()) / r));
    const int hauteur = int(std::floor((std::floor(zone.height() * r) - n.top() - n.bottom()) / r));
    return utile.boundedTo(QSize(std::max(0, largeur), std::max(0, hauteur)));
}

void AjustementEcran::Ajuster(QWidget& fenetre, const QRect& zone) {
    if (!zone.isValid() || !placee(fenetre) || fenetre.isFullScreen() || fenetre.isMaximized() ||
        fenetre.isMinimized())
        return;
    const QRect avant = fenetre.geometry();
    const QSize utile = TailleUtile(fenetre, zone);
    DispositionFormulaire* forme = DispositionFormulaire::Racine(fenetre);
    if (forme) {
        // A form takes at most the room the screen leaves, what stands beside it (a tool bar) apart.
        QWidget* conteneur = forme->parentWidget();
        forme->Plafonner(utile - (fenetre.size() - conteneur->size()));
        forme->activate();
        if (QLayout* disposition = &fenetre != conteneur ? fenetre.layout() : nullptr)
            disposition->activate();
        if (auto* corps = conteneur->findChild<QScrollArea*>(QStringLiteral("ZoneDefilante")))
            montrerLeFocusPlusTard(fenetre, *corps);
    } else if (!fixe(fenetre) &&
               (fenetre.minimumWidth() > utile.width() || fenetre.minimumHeight() > utile.height())) {
        fenetre.setMinimumSize(fenetre.minimumSize().boundedTo(utile));
    }
    if ((forme || !fixe(fenetre)) && (fenetre.width() > utile.width() || fenetre.height() > utile.height()))
        fenetre.resize(fenetre.size().boundedTo(utile));
    // A window made smaller keeps its centre, within the area.
    if (fenetre.size() != avant.size()) {
        QRect g(QPoint(), fenetre.size());
        g.moveCenter(avant.center());
        replacer(fenetre, g);
    }
    placerDans(fenetre, zone, Cadre(fenetre));
}

void AjustementEcran::SuivreLeFocus(QScrollArea& zone, bool clavierSeulement) {
    zone.setProperty(kSuitLeFocus, true);
    zone.setProperty(kSuitLeClavier, clavierSeulement);
}

void AjustementEcran::MontreSonFocus(QWidget& w) {
    w.setProperty(kMontreSonFocus, true);
}

void AjustementEcran::MontrerLaPartie(QWidget& w, const QRect& partie) {
    const QRect place = partie.intersected(w.rect());
    if (place.isEmpty())
        return;
    for (QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto* zone = qobject_cast<QScrollArea*>(p);
        if (!zone || !zone->property(kSuitLeFocus).toBool() || !zone->widget() ||
            !zone->widget()->isAncestorOf(&w))
            continue;
        const QRect r(w.mapTo(zone->widget(), place.topLeft()), place.size());
        const QSize vue = zone->viewport()->size();
        // Whole with Qt's margin as the room allows; a part longer than the view, its start.
        constexpr int marge = 50;
        const auto axe = [marge](int debut, int longueur, int longueurVue) {
            return longueur <= longueurVue
                       ? std::pair{debut + longueur / 2,
                                   longueur / 2 + std::min(marge, (longueurVue - longueur) / 2)}
                       : std::pair{debut, std::min(marge, longueurVue / 2)};
        };
        const auto [x, mx] = axe(r.left(), r.width(), vue.width());
        const auto [y, my] = axe(r.top(), r.height(), vue.height());
        zone->ensureVisible(x, y, mx, my);
    }
}

void AjustementEcran::Montrer(QScrollArea& zone, QWidget& w) {
    if (!zone.widget() || !zone.widget()->isAncestorOf(&w))
        return;
    constexpr int marge = 50; // Qt's own
    const QRect place(w.mapTo(zone.widget(), QPoint()), w.size());
    const QSize vue = zone.viewport()->size();
    const auto tient = [&](const QRect& r) {
        return r.width() + 2 * marge <= vue.width() && r.height() + 2 * marge <= vue.height();
    };
    if (tient(place)) {
        // With its caption, when the view holds both.
        QRect montre = place;
        for (const QLabel* l : zone.widget()->findChildren<QLabel*>())
            if (l->buddy() == &w && l->isVisibleTo(zone.widget()))
                if (const QRect r = montre.united(QRect(l->mapTo(zone.widget(), QPoint()), l->size()));
                    tient(r))
                    montre = r;
        zone.ensureVisible(montre.center().x(), montre.center().y(), montre.width() / 2 + marge,
                           montre.height() / 2 + marge);
        return;
    }
    QScrollBar* const barres[] = {zone.horizontalScrollBar(), zone.verticalScrollBar()};
    const int avant[] = {barres[0]->value(), barres[1]->value()};
    zone.ensureWidgetVisible(&w, marge, marge);
    if (w.inputMethodQuery(Qt::ImCursorRectangle) != w.QWidget::inputMethodQuery(Qt::ImCursorRectangle))
        return;
    // Along a side the view cannot hold, the control's start: left where it was when it showed there.
    const auto debut = [&](int i, int depart, int taille, int longueurVue) {
        if (taille + 2 * marge <= longueurVue)
            return;
        const bool vu = depart >= avant[i] && depart + marge <= avant[i] + longueurVue;
        barres[i]->setValue(vu ? avant[i] : std::max(0, depart - marge));
    };
    debut(0, place.left(), place.width(), vue.width());
    debut(1, place.top(), place.height(), vue.height());
}

void AjustementEcran::Centrer(QWidget& fenetre, const QRect& zone) {
    const QMargins m = Cadre(fenetre);
    QRect cadre = fenetre.geometry().marginsAdded(m);
    cadre.moveCenter(zone.center());
    fenetre.setGeometry(cadre.marginsRemoved(m));
}

#include "controls/gui/AjustementEcran.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/DispositionFormulaire.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>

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

// The frame the window system drew around `fenetre`, as `marges` reads a window's (in the interface's pixels
// or the screen's), else the largest it drew around the program's other windows; none when it drew none.
QMargins cadreDessine(const QWidget& fenetre, const std::function<QMargins(const QWindow&)>& marges) {
    if (const QWindow* natif = fenetre.windowHandle())
        if (const QMargins m = marges(*natif); !m.isNull())
            return m;
    // The window system draws the same frame around the program's other windows.
    QMargins vu;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &fenetre || !w->isVisible() || !placee(*w) || (w->windowFlags() & Qt::FramelessWindowHint) ||
            !w->windowHandle())
            continue;
        const QMargins m = marges(*w->windowHandle());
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
    if (coin == cadre.topLeft())
        return;
    // A dialog that nobody placed is centred again over its parent at its next showing.
    const bool placeeParLui = w.testAttribute(Qt::WA_Moved);
    w.setGeometry(QRect(coin + QPoint(m.left(), m.top()), contenu.size()));
    w.setAttribute(Qt::WA_Moved, placeeParLui);
}

// Brings `w` into view in `zone`: whole when the view holds it; else, for a control that shows a text cursor,
// its cursor (Qt's rule), and for another its start (Qt centres it, and the form's edge is cut).
void montrer(QScrollArea& zone, QWidget& w) {
    if (!zone.widget() || !zone.widget()->isAncestorOf(&w))
        return;
    constexpr int marge = 50; // Qt's own
    const QRect place(w.mapTo(zone.widget(), QPoint()), w.size());
    const QSize vue = zone.viewport()->size();
    if (place.width() + 2 * marge <= vue.width() && place.height() + 2 * marge <= vue.height()) {
        zone.ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + marge,
                           place.height() / 2 + marge);
        return;
    }
    zone.ensureWidgetVisible(&w, marge, marge);
    if (w.inputMethodQuery(Qt::ImCursorRectangle) != w.QWidget::inputMethodQuery(Qt::ImCursorRectangle))
        return;
    if (place.width() + 2 * marge > vue.width())
        zone.horizontalScrollBar()->setValue(std::max(0, place.left() - marge));
    if (place.height() + 2 * marge > vue.height())
        zone.verticalScrollBar()->setValue(std::max(0, place.top() - marge));
}

// The scroll areas of the screen fitting, which follow the focus.
const char* const kSuitLeFocus = "suitLeFocus";

// Brings `w`, which has just taken the focus, into view in the scroll areas of the fitting that hold it; not
// when the mouse gave it the focus (the mouse reaches only what shows), nor when its window gives the focus
// back as it is activated or a menu closes, so that the view stays where the user left it (or at its start).
void montrerLeFocus(QWidget& w, Qt::FocusReason raison) {
    if (raison == Qt::MouseFocusReason || raison == Qt::ActiveWindowFocusReason ||
        raison == Qt::PopupFocusReason)
        return;
    for (QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* zone = qobject_cast<QScrollArea*>(p); zone && zone->property(kSuitLeFocus).toBool())
            montrer(*zone, w);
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
                montrer(*zone, *focus);
        },
        Qt::QueuedConnection);
}

// A scroll area the fitting gives a declared form: frameless, never taking the focus, following the focus
// the program or the keyboard moves into it; it lays its view out at once when asked.
class ZoneDeclaree : public QScrollArea {
public:
    ZoneDeclaree(const QString& nom, bool suitSaTaille, QWidget* parent = nullptr) : QScrollArea(parent) {
        setObjectName(nom);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(suitSaTaille);
        setProperty(kSuitLeFocus, true);
    }
    void Disposer() { setViewportMargins(viewportMargins()); }
};

// The scroll area a main window declared its content in: it gives the content the window's room, and the
// window's minimum is the content's until the fitting lets it scroll below that.
class ZoneContenu : public ZoneDeclaree {
public:
    explicit ZoneContenu(QWidget* contenu) : ZoneDeclaree(QStringLiteral("ContenuDefilant"), true) {
        setWidget(contenu);
        viewport()->installEventFilter(this);
    }

    QSize minimumSizeHint() const override {
        const QWidget* c = widget();
        if (!c)
            return QScrollArea::minimumSizeHint();
        return c->minimumSize().isNull() ? c->minimumSizeHint() : c->minimumSize();
    }
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }

    // The content at the room the scroll area has now, as it has it once shown.
    void DisposerContenu() {
        if (QWidget* c = widget())
            c->resize(maximumViewportSize().expandedTo(c->minimumSize()).boundedTo(c->maximumSize()));
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        // The content's minimum changed: so does the window's.
        if (objet == viewport() && e->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(objet, e);
    }
};

} // namespace

AjustementEcran::AjustementEcran(std::function<QRect()> zone, QObject* parent)
    : QObject(parent), zone_(std::move(zone)) {}

bool AjustementEcran::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    if (type == QEvent::FocusIn && objet->isWidgetType()) {
        montrerLeFocus(*static_cast<QWidget*>(objet), static_cast<QFocusEvent*>(evenement)->reason());
        return QObject::eventFilter(objet, evenement);
    }
    // The program's own state request reaches the widget unprompted; the window system's report of a state
    // comes to its native window.
    if (type == QEvent::WindowStateChange && objet->isWidgetType() && !evenement->spontaneous()) {
        auto* w = static_cast<QWidget*>(objet);
        if (w->isWindow())
            noterDemande(*w);
        return QObject::eventFilter(objet, evenement);
    }
    // A window's own show: its native window's comes next, before the window system maps it.
    if ((type == QEvent::Show || type == QEvent::Hide) && objet->isWidgetType() &&
        !evenement->spontaneous()) {
        auto* w = static_cast<QWidget*>(objet);
        if (type == QEvent::Show && w->isWindow() && placee(*w)) {
            connect(w, &QObject::destroyed, this, &AjustementEcran::oublier, Qt::UniqueConnection);
            montrees_.insert(w);
        } else if (type == QEvent::Hide) {
            montrees_.remove(w);
        }
        return QObject::eventFilter(objet, evenement);
    }
    if (type == QEvent::WindowStateChange && objet->isWindowType()) {
        const auto* natif = static_cast<QWindow*>(objet);
        QWidget* w = widgetDe(natif);
        const auto demande = w ? demandes_.constFind(w) : demandes_.cend();
        if (demande != demandes_.cend() && (natif->windowStates() & demande.value()) == demande.value())
            demandes_.erase(demande);
        return QObject::eventFilter(objet, evenement);
    }
    if ((type != QEvent::Show && type != QEvent::Expose && type != QEvent::Hide) || !objet->isWindowType())
        return QObject::eventFilter(objet, evenement);
    auto* natif = static_cast<QWindow*>(objet);
    if (type == QEvent::Hide) {
        vues_.remove(natif);
        if (QWidget* w = widgetDe(natif))
            demandes_.remove(w);
        return QObject::eventFilter(objet, evenement);
    }
    if (type == QEvent::Expose && !natif->isExposed())
        return QObject::eventFilter(objet, evenement);
    QWidget* w = widgetDe(natif);
    if (!w || !placee(*w) || demandes_.contains(w))
        return QObject::eventFilter(objet, evenement);
    // A window's own show comes after its widget's (where its form places itself), before it is mapped.
    if (type == QEvent::Show && montrees_.remove(w)) {
        Ajuster(*w, zone_ ? zone_() : ZoneEcran(*w));
        vues_.insert(natif, {});
    } else if (type == QEvent::Show) {
        // A window on screen whose native window Qt makes again (for a web view it now holds): Qt is in the
        // middle of making it, and a size given now would reach what still paints for the one that went.
        // Fitted once Qt is done.
        vues_.insert(natif, {});
        QMetaObject::invokeMethod(
            this,
            [this, fenetre = QPointer<QWidget>(w)] {
                if (fenetre && fenetre->isVisible() && !demandes_.contains(fenetre))
                    Ajuster(*fenetre, zone_ ? zone_() : ZoneEcran(*fenetre));
            },
            Qt::QueuedConnection);
    } else if (!w->isFullScreen() && !w->isMaximized()) {
        // Once framed, the frame the window system really drew may be larger than the one foreseen; a size
        // the window's own code gave it since is fitted again. A window the user moved stays where he put it.
        const QRect zone = zone_ ? zone_() : ZoneEcran(*w);
        const QSize minimum = w->minimumSize() + (w->frameGeometry().size() - w->size());
        const auto vue = vues_.constFind(natif);
        const bool aPlacer = vue == vues_.cend() || vue.value() != w->size();
        if (!natif->frameMargins().isNull())
            vues_.insert(natif, w->size());
        if ((aPlacer && !zone.contains(w->frameGeometry())) || minimum.width() > zone.width() ||
            minimum.height() > zone.height())
            Ajuster(*w, zone);
    }
    return QObject::eventFilter(objet, evenement);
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

QMargins AjustementEcran::Cadre(const QWidget& fenetre) {
    if ((fenetre.windowFlags() & Qt::FramelessWindowHint) || !placee(fenetre))
        return {};
    const QMargins vu = cadreDessine(fenetre, [](const QWindow& w) { return w.frameMargins(); });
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
    if (DispositionFormulaire* forme = DispositionFormulaire::Racine(fenetre)) {
        // A form takes at most the room the screen leaves, what stands beside it (a tool bar) apart.
        QWidget* conteneur = forme->parentWidget();
        forme->Plafonner(utile - (fenetre.size() - conteneur->size()));
        forme->activate();
        if (QLayout* disposition = &fenetre != conteneur ? fenetre.layout() : nullptr)
            disposition->activate();
        if (fenetre.width() > utile.width() || fenetre.height() > utile.height())
            fenetre.resize(fenetre.size().boundedTo(utile));
        if (auto* corps = conteneur->findChild<QScrollArea*>(QStringLiteral("ZoneDefilante")))
            montrerLeFocusPlusTard(fenetre, *corps);
    } else if (!fixe(fenetre)) {
        const QSize minimum = fenetre.minimumSize();
        if (minimum.width() > utile.width() || minimum.height() > utile.height()) {
            // A main window's minimum comes from its content's, which gives way first, as far as it holds
            // its controls apart (its minimum size hint); below that, it scrolls.
            auto* principale = qobject_cast<QMainWindow*>(&fenetre);
            auto* defilant = principale ? dynamic_cast<ZoneContenu*>(principale->centralWidget()) : nullptr;
            if (QWidget* contenu = defilant ? defilant->widget() : nullptr) {
                const QSize exces = (minimum - utile).expandedTo(QSize(0, 0));
                const QSize cede = (contenu->minimumSize() - exces).expandedTo(QSize(0, 0));
                const QSize tenu =
                    contenu->minimumSizeHint().expandedTo(QSize(0, 0)).boundedTo(contenu->minimumSize());
                QSize mini = cede.expandedTo(tenu);
                if (mini != cede) {
                    // Scrolled one way, it leaves the other way the room of the scroll bar.
                    const int barre =
                        fenetre.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &fenetre);
                    if (mini.width() > cede.width())
                        mini.setHeight(std::max(tenu.height(), cede.height() - barre));
                    if (mini.height() > cede.height())
                        mini.setWidth(std::max(tenu.width(), cede.width() - barre));
                }
                contenu->setMinimumSize(mini);
                // Below what the content holds, the window's minimum leaves it room to scroll.
                defilant->setMinimumSize(mini != cede ? cede : QSize(0, 0));
                defilant->updateGeometry();
                montrerLeFocusPlusTard(fenetre, *defilant);
                if (QLayout* disposition = fenetre.layout())
                    disposition->activate();
            }
            if (fenetre.minimumWidth() > utile.width() || fenetre.minimumHeight() > utile.height())
                fenetre.setMinimumSize(fenetre.minimumSize().boundedTo(utile));
        }
        if (fenetre.width() > utile.width() || fenetre.height() > utile.height())
            fenetre.resize(fenetre.size().boundedTo(utile));
    }
    // A window made smaller keeps its centre, within the area.
    if (fenetre.size() != avant.size()) {
        QRect g(QPoint(), fenetre.size());
        g.moveCenter(avant.center());
        const bool placeeParLui = fenetre.testAttribute(Qt::WA_Moved);
        fenetre.setGeometry(g);
        fenetre.setAttribute(Qt::WA_Moved, placeeParLui);
    }
    placerDans(fenetre, zone, Cadre(fenetre));
}

void AjustementEcran::SuivreLeFocus(QScrollArea& zone) {
    zone.setProperty(kSuitLeFocus, true);
}

void AjustementEcran::DeclarerContenu(QMainWindow& fenetre, QWidget* contenu) {
    fenetre.setCentralWidget(new ZoneContenu(contenu));
}

void AjustementEcran::DisposerContenu(QMainWindow& fenetre) {
    if (auto* zone = dynamic_cast<ZoneContenu*>(fenetre.centralWidget()))
        zone->DisposerContenu();
}

void AjustementEcran::Centrer(QWidget& fenetre, const QRect& zone) {
    const QMargins m = Cadre(fenetre);
    QRect cadre = fenetre.geometry().marginsAdded(m);
    cadre.moveCenter(zone.center());
    fenetre.setGeometry(cadre.marginsRemoved(m));
}

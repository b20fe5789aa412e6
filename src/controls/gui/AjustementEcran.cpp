#include "controls/gui/AjustementEcran.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/FormulaireFixe.h"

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

// The form a window declared as it was built: its body in a scroll area across the form, its foot beside it.
// While the screen holds the window, the scroll area covers the whole form and nothing scrolls. While it does
// not, the window takes the screen's room, its body scrolls and its foot stays in view along its bottom edge;
// a size its own code gives it later (another page, more rows) is its new design, fitted again once that code
// is done.
class FormeDeclaree : public QObject {
public:
    static constexpr const char* kPropriete = "formeDeclaree";

    FormeDeclaree(QWidget& conteneur, const QList<QWidget*>& pied)
        : QObject(&conteneur), fenetre_(*conteneur.window()), conteneur_(conteneur) {
        zone_ = new ZoneDeclaree(QStringLiteral("ZoneDefilante"), false, &conteneur);
        dedans_ = new QWidget(zone_);
        dedans_->setObjectName(QStringLiteral("CorpsDefilant"));
        zone_->setWidget(dedans_);
        // Within one window, a control that changes parent keeps its place in the Tab order.
        for (QWidget* c : conteneur.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c == zone_ || c->isWindow() || pied.contains(c))
                continue;
            const bool montre = !c->isHidden();
            const QRect place = c->geometry();
            c->setParent(dedans_);
            c->setGeometry(place);
            if (montre)
                c->show();
        }
        for (QWidget* c : pied)
            if (c && c->parentWidget() == &conteneur)
                pied_ << Pied{c, QPoint(), c->pos()};
        zone_->lower();
        couvrir();
        fenetre_.setProperty(kPropriete, QVariant::fromValue<QObject*>(this));
        fenetre_.installEventFilter(this);
        if (&conteneur_ != &fenetre_)
            conteneur_.installEventFilter(this);
        for (const Pied& p : std::as_const(pied_))
            p.controle->installEventFilter(this);
    }

    static FormeDeclaree* De(const QWidget& fenetre) {
        return dynamic_cast<FormeDeclaree*>(fenetre.property(kPropriete).value<QObject*>());
    }

    QWidget* Corps() const { return dedans_; }

    // Whether a control of the form runs past its edges: its controls do not follow its size.
    bool Deborde() const {
        const QRect bord = conteneur_.rect();
        for (const QWidget* c : dedans_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isWindow() && !c->isHidden() && !bord.contains(c->geometry()))
                return true;
        for (const Pied& p : pied_)
            if (p.controle && !p.controle->isHidden() && !bord.contains(p.controle->geometry()))
                return true;
        return false;
    }

    void Ajuster(const QRect& zone) {
        zone_Ecran_ = zone;
        defaire();
        faire();
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (enCours_)
            return false;
        // What the window system reports of the window's size follows what the program asked (a report
        // may come late); a size the window's own code gives it is its new design.
        if (e->type() == QEvent::Resize && !e->spontaneous()) {
            const QSize taille = static_cast<QResizeEvent*>(e)->size();
            if (!ajuste_) {
                if (objet == &conteneur_)
                    couvrir();
                if (objet == &fenetre_ && fenetre_.isVisible() && zone_Ecran_.isValid())
                    plusTard();
            } else if (objet == &fenetre_ && taille != ajustee_) {
                design_ = taille;
                plusTard();
            } else if (objet == &conteneur_ && &conteneur_ != &fenetre_ && taille != conteneurAjuste_) {
                designConteneur_ = taille;
                plusTard();
            }
        } else if (e->type() == QEvent::Move && ajuste_) {
            // Moved by its window: that place is its design.
            for (Pied& p : pied_)
                if (p.controle == objet && p.controle->pos() != p.place) {
                    p.decalage = QPoint();
                    p.place = p.controle->pos();
                    plusTard();
                }
        }
        return false;
    }

private:
    struct Pied {
        QPointer<QWidget> controle;
        QPoint decalage; // how far the fit moved it
        QPoint place;    // where it was left
    };

    // The scroll area across the whole form, its content the form's size: nothing to scroll.
    void couvrir() {
        const bool avant = enCours_;
        enCours_ = true;
        zone_->setGeometry(conteneur_.rect());
        // Its view takes its place now, not at the first showing: the form's controls stand where it put
        // them.
        zone_->Disposer();
        dedans_->resize(conteneur_.size());
        enCours_ = avant;
    }

    void plusTard() {
        if (prevu_)
            return;
        prevu_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                prevu_ = false;
                Ajuster(zone_Ecran_);
                placerDans(fenetre_, zone_Ecran_, AjustementEcran::Cadre(fenetre_));
            },
            Qt::QueuedConnection);
    }

    void faire() {
        if (!ajuste_) {
            design_ = fenetre_.size();
            designConteneur_ = conteneur_.size();
        }
        const QSize utile = AjustementEcran::TailleUtile(fenetre_, zone_Ecran_);
        if (design_.width() <= utile.width() && design_.height() <= utile.height()) {
            couvrir();
            return;
        }
        enCours_ = true;
        fixeAvant_ = fixe(fenetre_);
        minimumAvant_ = fenetre_.minimumSize();
        maximumAvant_ = fenetre_.maximumSize();
        const QSize autour = design_ - designConteneur_; // what stands beside the form (a tool bar)
        int piedHaut = designConteneur_.height();
        for (const Pied& p : std::as_const(pied_))
            if (p.controle && !p.controle->isHidden())
                piedHaut = std::min(piedHaut, p.controle->y());
        const int hauteurPied = designConteneur_.height() - piedHaut;
        QSize contenu(designConteneur_.width(), piedHaut);
        for (const QWidget* c : dedans_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isWindow() && !c->isHidden())
                contenu.setHeight(std::max(contenu.height(),
                                           std::min(c->geometry().bottom() + 1, designConteneur_.height())));

        // The window's size: the screen's room, with a scroll bar on each side that needs one.
        const int barre = fenetre_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &fenetre_);
        bool verticale = false, horizontale = false;
        QSize taille;
        for (int i = 0; i < 3; ++i) {
            taille = QSize(std::min(design_.width() + (verticale ? barre : 0), utile.width()),
                           std::min(design_.height() + (horizontale ? barre : 0), utile.height()));
            const QSize vue =
                taille - autour - QSize(verticale ? barre : 0, hauteurPied + (horizontale ? barre : 0));
            verticale = vue.height() < contenu.height();
            horizontale = vue.width() < contenu.width();
        }
        ajustee_ = taille;
        conteneurAjuste_ = taille - autour;
        ajuste_ = true;
        dedans_->resize(contenu);
        zone_->setGeometry(0, 0, conteneurAjuste_.width(), conteneurAjuste_.height() - hauteurPied);
        zone_->Disposer();

        // The controls that keep their distance to the right edge: the foot's own, or the buttons of a
        // control of it across the whole width (a stack of pages of buttons).
        QList<QWidget*> pied, rangee;
        for (const Pied& p : std::as_const(pied_))
            if (p.controle)
                pied << p.controle;
        for (QWidget* c : std::as_const(pied)) {
            const QRect g = c->geometry();
            if (g.left() > 0 || g.right() < designConteneur_.width() - 1) {
                rangee << c;
                continue;
            }
            for (QAbstractButton* b : c->findChildren<QAbstractButton*>())
                if (b->window() == &fenetre_ && !qobject_cast<QAbstractButton*>(b->parentWidget()))
                    rangee << b;
        }
        QList<QPoint> avant;
        for (const QWidget* c : std::as_const(pied))
            avant << c->pos();
        QList<QRect> place, dansK;
        for (const QWidget* c : std::as_const(rangee)) {
            place << c->geometry();
            dansK << QRect(c->mapTo(&conteneur_, QPoint()), c->size());
        }
        if (&conteneur_ != &fenetre_)
            conteneur_.resize(conteneurAjuste_);
        fenetre_.setFixedSize(taille);
        // The foot keeps its distance to the bottom edge, and a control of it that would run past the right
        // edge its distance to that edge as far as its left allows, pushing along those on its left that it
        // would come onto; unless the window's own code has moved them for the new size.
        const QPoint ecart(designConteneur_.width() - conteneurAjuste_.width(),
                           designConteneur_.height() - conteneurAjuste_.height());
        const int marge = fenetre_.style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &fenetre_);
        QList<int> versLaGauche(rangee.size(), 0);
        QList<qsizetype> deDroiteAGauche;
        for (qsizetype i = 0; i < rangee.size(); ++i) {
            deDroiteAGauche << i;
            if (ecart.x() > 0 && rangee.at(i)->x() == place.at(i).x() &&
                dansK.at(i).right() >= conteneurAjuste_.width())
                versLaGauche[i] = std::min(ecart.x(), std::max(0, dansK.at(i).left() - marge));
        }
        std::sort(deDroiteAGauche.begin(), deDroiteAGauche.end(),
                  [&dansK](qsizetype a, qsizetype b) { return dansK.at(a).left() > dansK.at(b).left(); });
        const int espacement =
            fenetre_.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &fenetre_);
        for (const qsizetype i : std::as_const(deDroiteAGauche)) {
            const QRect& r = place.at(i);
            if (versLaGauche.at(i) == 0 || rangee.at(i)->isHidden())
                continue;
            for (qsizetype j = 0; j < rangee.size(); ++j) {
                const QRect& g = place.at(j);
                const QWidget* c = rangee.at(j);
                if (c->isHidden() || c->parentWidget() != rangee.at(i)->parentWidget() || c->x() != g.x() ||
                    g.right() >= r.left() || g.bottom() < r.top() || r.bottom() < g.top())
                    continue;
                const int espace = r.left() - g.right() - 1;
                // Pushed, it goes along the whole way, as far from it as it was.
                const int besoin =
                    versLaGauche.at(i) > espace - std::min(espace, espacement) ? versLaGauche.at(i) : 0;
                versLaGauche[j] =
                    std::max(versLaGauche.at(j), std::min(besoin, std::max(0, dansK.at(j).left() - marge)));
            }
        }
        QList<QPair<QWidget*, QPoint>> decalages;
        for (qsizetype i = 0; i < pied.size(); ++i)
            decalages.append(
                {pied.at(i),
                 QPoint(0, pied.at(i)->y() == avant.at(i).y() && ecart.y() > 0 ? -ecart.y() : 0)});
        for (qsizetype i = 0; i < rangee.size(); ++i) {
            auto d = std::find_if(decalages.begin(), decalages.end(),
                                  [c = rangee.at(i)](const auto& e) { return e.first == c; });
            if (d == decalages.end())
                d = decalages.insert(decalages.end(), {rangee.at(i), QPoint()});
            d->second.setX(-versLaGauche.at(i));
        }
        for (const auto& [c, d] : std::as_const(decalages)) {
            if (!d.isNull())
                c->move(c->pos() + d);
            auto p = std::find_if(pied_.begin(), pied_.end(), [c](const Pied& x) { return x.controle == c; });
            if (p == pied_.end()) {
                c->installEventFilter(this);
                p = pied_.insert(pied_.end(), Pied{c, QPoint(), QPoint()});
            }
            p->decalage = d;
            p->place = c->pos();
        }
        // The control that has the focus as the window opens shows, once the view has its size.
        montrerLeFocusPlusTard(fenetre_, *zone_);
        enCours_ = false;
    }

    void defaire() {
        if (!ajuste_)
            return;
        enCours_ = true;
        for (Pied& p : pied_)
            if (p.controle && !p.decalage.isNull()) {
                p.controle->move(p.controle->pos() - p.decalage);
                p.decalage = QPoint();
                p.place = p.controle->pos();
            }
        if (fixeAvant_) {
            fenetre_.setFixedSize(design_);
        } else {
            fenetre_.setMinimumSize(minimumAvant_);
            fenetre_.setMaximumSize(maximumAvant_);
            fenetre_.resize(design_);
        }
        if (&conteneur_ != &fenetre_)
            conteneur_.resize(designConteneur_);
        ajuste_ = false;
        couvrir();
        enCours_ = false;
    }

    QWidget& fenetre_;
    QWidget& conteneur_;
    ZoneDeclaree* zone_;
    QWidget* dedans_;
    QRect zone_Ecran_;
    bool ajuste_ = false;
    QSize design_;  // the size the window's own code gives it
    QSize ajustee_; // its size while its body scrolls
    QSize designConteneur_;
    QSize conteneurAjuste_;
    QList<Pied> pied_;
    // A window its user may resize is fixed while its body scrolls; these come back with its design.
    bool fixeAvant_ = true;
    QSize minimumAvant_;
    QSize maximumAvant_;
    bool enCours_ = false;
    bool prevu_ = false;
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
    FormeDeclaree* forme = fenetre.layout() ? nullptr : FormeDeclaree::De(fenetre);
    if (fixe(fenetre) && forme) {
        forme->Ajuster(zone);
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
        if (fenetre.width() > utile.width() || fenetre.height() > utile.height()) {
            fenetre.resize(fenetre.size().boundedTo(utile));
            // A form whose controls do not follow its size scrolls instead, from the size it was given.
            if (forme && forme->Deborde()) {
                fenetre.resize(avant.size());
                forme->Ajuster(zone);
            }
        }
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

QWidget* AjustementEcran::DeclarerFormulaire(QWidget& conteneur, const QList<QWidget*>& pied) {
    return (new FormeDeclaree(conteneur, pied))->Corps();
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

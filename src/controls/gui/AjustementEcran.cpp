#include "controls/gui/AjustementEcran.h"

#include "controls/gui/FormulaireFixe.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QWindow>
#include <algorithm>
#include <climits>

namespace {

// A frame as the usual window managers draw one, until the program has seen one drawn.
constexpr QMargins kCadreEstime(8, 36, 8, 8);
// The foot of a form: the strip this high along its bottom edge where its buttons stand.
constexpr int kPied = 64;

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

// Moves `w`, its frame `m` around it, so that the frame lies inside `zone`, its top left corner first.
void placerDans(QWidget& w, const QRect& zone, const QMargins& m) {
    const QRect contenu = w.geometry();
    const QRect cadre = contenu.marginsAdded(m);
    QPoint coin = cadre.topLeft();
    coin.setX(std::max(std::min(coin.x(), zone.right() + 1 - cadre.width()), zone.left()));
    coin.setY(std::max(std::min(coin.y(), zone.bottom() + 1 - cadre.height()), zone.top()));
    if (coin == cadre.topLeft())
        return;
    // A dialog that nobody placed is centred again over its parent at its next showing.
    const bool placeeParLui = w.testAttribute(Qt::WA_Moved);
    w.setGeometry(QRect(coin + QPoint(m.left(), m.top()), contenu.size()));
    w.setAttribute(Qt::WA_Moved, placeeParLui);
}

// Gives `c` another parent, at the same place, shown as it was.
void deplacerVers(QWidget* c, QWidget* parent) {
    const bool montre = !c->isHidden();
    const QRect place = c->geometry();
    c->setParent(parent);
    c->setGeometry(place);
    if (montre)
        c->show();
}

// The top of the foot of `k`, a form of size `taille`: the highest of its children that stand in the strip
// along its bottom edge and hold a button that shows; its bottom edge when there is none.
int hautDuPied(const QWidget& k, const QSize& taille) {
    int haut = taille.height();
    for (const QAbstractButton* b : k.findChildren<QAbstractButton*>()) {
        if (b->window() != k.window() || !b->isVisibleTo(&k))
            continue;
        const QWidget* enfant = b;
        while (enfant->parentWidget() != &k)
            enfant = enfant->parentWidget();
        const QRect g = enfant->geometry();
        if (g.top() >= taille.height() - kPied && g.bottom() <= taille.height() + 1)
            haut = std::min(haut, g.top());
    }
    return haut;
}

// The widget whose children make the form of `w`: the window itself, or the one widget across its bottom
// that holds the whole foot (the content under a tool bar).
QWidget* conteneurDe(QWidget& w) {
    QWidget* k = &w;
    for (;;) {
        const QSize taille = k->size();
        if (hautDuPied(*k, taille) < taille.height())
            return k;
        QWidget* dedans = nullptr;
        for (QWidget* c : k->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c->isWindow() || !c->isVisibleTo(k) || qobject_cast<QAbstractScrollArea*>(c) ||
                qobject_cast<QTabWidget*>(c) || qobject_cast<QStackedWidget*>(c))
                continue;
            const QRect g = c->geometry();
            if (g.left() <= 0 && g.right() >= taille.width() - 1 && g.bottom() >= taille.height() - 2 &&
                g.height() > kPied && hautDuPied(*c, c->size()) < c->height())
                dedans = c;
        }
        if (!dedans)
            return &w;
        k = dedans;
    }
}

// A form of fixed size, laid out control by control, that its screen may not hold. While it does not fit,
// its body scrolls and its foot stays in view; a size its own code gives it later (another page, more rows)
// is its new design, fitted again once that code is done.
class FormeDefilante : public QObject {
public:
    static inline const QString kNom = QStringLiteral("FormeDefilante");

    static FormeDefilante& De(QWidget& fenetre) {
        auto* f =
            dynamic_cast<FormeDefilante*>(fenetre.findChild<QObject*>(kNom, Qt::FindDirectChildrenOnly));
        return f ? *f : *new FormeDefilante(fenetre);
    }

    void Ajuster(const QRect& zone) {
        zone_ = zone;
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
            if (objet == &fenetre_ && taille != (defilement_ ? ajustee_ : design_)) {
                if (fixe(fenetre_))
                    design_ = taille;
                plusTard();
            } else if (objet == conteneur_ && defilement_ && taille != conteneurAjuste_) {
                designConteneur_ = taille;
                plusTard();
            }
        } else if (e->type() == QEvent::Move) {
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
    explicit FormeDefilante(QWidget& fenetre)
        : QObject(&fenetre), fenetre_(fenetre), design_(fenetre.size()) {
        setObjectName(kNom);
        fenetre.installEventFilter(this);
    }

    struct Pied {
        QPointer<QWidget> controle;
        QPoint decalage; // how far the fit moved it
        QPoint place;    // where it was left
    };

    void plusTard() {
        if (prevu_)
            return;
        prevu_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                prevu_ = false;
                Ajuster(zone_);
                placerDans(fenetre_, zone_, AjustementEcran::Cadre(fenetre_));
            },
            Qt::QueuedConnection);
    }

    void faire() {
        const QSize utile = AjustementEcran::TailleUtile(fenetre_, zone_);
        if (!fixe(fenetre_) || fenetre_.layout() ||
            (design_.width() <= utile.width() && design_.height() <= utile.height()))
            return;
        enCours_ = true;
        QWidget* k = conteneurDe(fenetre_);
        conteneur_ = k;
        designConteneur_ = k->size();
        const QSize autour = design_ - designConteneur_; // what stands beside the form (a tool bar)
        const int haut = hautDuPied(*k, designConteneur_);
        QList<QWidget*> corps, pied;
        int piedHaut = designConteneur_.height();
        int piedGauche = INT_MAX;
        for (QWidget* c : k->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c->isWindow())
                continue;
            const QRect g = c->geometry();
            if (g.top() >= haut - 4 && g.bottom() <= designConteneur_.height() + 1) {
                pied << c;
                piedHaut = std::min(piedHaut, g.top());
                if (!c->isHidden())
                    piedGauche = std::min(piedGauche, g.left());
            } else {
                corps << c;
            }
        }
        const int hauteurPied = designConteneur_.height() - piedHaut;
        QSize contenu(designConteneur_.width(), piedHaut);
        for (const QWidget* c : corps)
            if (!c->isHidden())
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

        QPointer<QWidget> focus = fenetre_.focusWidget();
        auto* zone = new QScrollArea(k);
        zone->setObjectName(QStringLiteral("ZoneDefilante"));
        zone->setFrameShape(QFrame::NoFrame);
        zone->setFocusPolicy(Qt::NoFocus);
        zone->setWidgetResizable(false);
        auto* dedans = new QWidget;
        dedans->setObjectName(QStringLiteral("CorpsDefilant"));
        dedans->resize(contenu);
        // The form's controls keep their places in the form's coordinates.
        FormulaireFixe::DeclarerOrigine(dedans, QPoint());
        for (QWidget* c : corps)
            deplacerVers(c, dedans);
        zone->setWidget(dedans);
        zone->setGeometry(0, 0, conteneurAjuste_.width(), conteneurAjuste_.height() - hauteurPied);
        zone->lower();
        zone->show();
        defilement_ = zone;

        QList<QRect> avant;
        for (const QWidget* c : pied)
            avant << c->geometry();
        if (k != &fenetre_)
            k->resize(conteneurAjuste_);
        fenetre_.setFixedSize(taille);
        // The foot keeps its distance to the bottom edge, and to the right edge as far as its left allows,
        // unless the window's own code has moved it for the new size.
        const QPoint ecart(designConteneur_.width() - conteneurAjuste_.width(),
                           designConteneur_.height() - conteneurAjuste_.height());
        const int versLaGauche = ecart.x() > 0 ? std::min(ecart.x(), std::max(0, piedGauche - 4)) : 0;
        for (qsizetype i = 0; i < pied.size(); ++i) {
            QWidget* c = pied.at(i);
            QPoint d;
            if (c->geometry() == avant.at(i)) {
                if (avant.at(i).right() >= conteneurAjuste_.width())
                    d.setX(-versLaGauche);
                if (ecart.y() > 0)
                    d.setY(-ecart.y());
            }
            if (!d.isNull())
                c->move(c->pos() + d);
            c->installEventFilter(this);
            pied_ << Pied{c, d, c->pos()};
        }
        if (k != &fenetre_)
            k->installEventFilter(this);
        if (focus)
            focus->setFocus();
        // A control that takes the focus comes into view.
        suiviFocus_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* maintenant) {
            if (defilement_ && maintenant && defilement_->widget() &&
                defilement_->widget()->isAncestorOf(maintenant))
                defilement_->ensureWidgetVisible(maintenant);
        });
        enCours_ = false;
    }

    void defaire() {
        if (!defilement_)
            return;
        enCours_ = true;
        disconnect(suiviFocus_);
        QPointer<QWidget> focus = fenetre_.focusWidget();
        for (const Pied& p : pied_)
            if (p.controle) {
                p.controle->removeEventFilter(this);
                if (!p.decalage.isNull())
                    p.controle->move(p.controle->pos() - p.decalage);
            }
        pied_.clear();
        QWidget* k = conteneur_ ? conteneur_.data() : &fenetre_;
        fenetre_.setFixedSize(design_);
        if (k != &fenetre_) {
            k->removeEventFilter(this);
            k->resize(designConteneur_);
        }
        if (QWidget* dedans = defilement_->widget())
            for (QWidget* c : dedans->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!c->isWindow())
                    deplacerVers(c, k);
        delete defilement_.data();
        if (focus)
            focus->setFocus();
        enCours_ = false;
    }

    QWidget& fenetre_;
    QRect zone_;
    QSize design_;  // the size the window's own code gives it
    QSize ajustee_; // its size while its body scrolls
    QPointer<QWidget> conteneur_;
    QSize designConteneur_;
    QSize conteneurAjuste_;
    QPointer<QScrollArea> defilement_;
    QList<Pied> pied_;
    QMetaObject::Connection suiviFocus_;
    bool enCours_ = false;
    bool prevu_ = false;
};

} // namespace

AjustementEcran::AjustementEcran(std::function<QRect()> zone, QObject* parent)
    : QObject(parent), zone_(std::move(zone)) {}

bool AjustementEcran::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    if ((type != QEvent::Show && type != QEvent::Expose) || !objet->isWindowType())
        return QObject::eventFilter(objet, evenement);
    auto* natif = static_cast<QWindow*>(objet);
    if (type == QEvent::Expose && !natif->isExposed())
        return QObject::eventFilter(objet, evenement);
    QWidget* w = widgetDe(natif);
    if (!w || !placee(*w))
        return QObject::eventFilter(objet, evenement);
    // A window's own show comes after its widget's (where its form places itself), before it is mapped.
    if (type == QEvent::Show) {
        Ajuster(*w, zone_ ? zone_() : ZoneEcran(*w));
    } else if (!w->isFullScreen() && !w->isMaximized()) {
        // Once framed, the frame the window system really drew may be larger than the one foreseen.
        const QRect zone = zone_ ? zone_() : ZoneEcran(*w);
        const QSize minimum = w->minimumSize() + (w->frameGeometry().size() - w->size());
        if (!zone.contains(w->frameGeometry()) || minimum.width() > zone.width() ||
            minimum.height() > zone.height())
            Ajuster(*w, zone);
    }
    return QObject::eventFilter(objet, evenement);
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
    if (const QWindow* natif = fenetre.windowHandle())
        if (const QMargins m = natif->frameMargins(); !m.isNull())
            return m;
    // The window system draws the same frame around the program's other windows.
    QMargins vu;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &fenetre || !w->isVisible() || !placee(*w) || (w->windowFlags() & Qt::FramelessWindowHint) ||
            !w->windowHandle())
            continue;
        const QMargins m = w->windowHandle()->frameMargins();
        vu = QMargins(std::max(vu.left(), m.left()), std::max(vu.top(), m.top()),
                      std::max(vu.right(), m.right()), std::max(vu.bottom(), m.bottom()));
    }
    return vu.isNull() ? kCadreEstime : vu;
}

QSize AjustementEcran::TailleUtile(const QWidget& fenetre, const QRect& zone) {
    const QMargins m = Cadre(fenetre);
    return QSize(std::max(0, zone.width() - m.left() - m.right()),
                 std::max(0, zone.height() - m.top() - m.bottom()));
}

void AjustementEcran::Ajuster(QWidget& fenetre, const QRect& zone) {
    if (!zone.isValid() || !placee(fenetre) || fenetre.isFullScreen() || fenetre.isMaximized() ||
        fenetre.isMinimized())
        return;
    const QRect avant = fenetre.geometry();
    const QSize utile = TailleUtile(fenetre, zone);
    if (fixe(fenetre) && !fenetre.layout()) {
        FormeDefilante::De(fenetre).Ajuster(zone);
    } else if (!fixe(fenetre)) {
        const QSize minimum = fenetre.minimumSize();
        if (minimum.width() > utile.width() || minimum.height() > utile.height()) {
            // A main window's minimum comes from its content's, which gives way first.
            auto* principale = qobject_cast<QMainWindow*>(&fenetre);
            if (QWidget* contenu = principale ? principale->centralWidget() : nullptr) {
                const QSize exces = (minimum - utile).expandedTo(QSize(0, 0));
                contenu->setMinimumSize((contenu->minimumSize() - exces).expandedTo(QSize(0, 0)));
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

void AjustementEcran::Centrer(QWidget& fenetre, const QRect& zone) {
    const QMargins m = Cadre(fenetre);
    QRect cadre = fenetre.geometry().marginsAdded(m);
    cadre.moveCenter(zone.center());
    fenetre.setGeometry(cadre.marginsRemoved(m));
}

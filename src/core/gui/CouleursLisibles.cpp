/*
 * Colours and redraws controls through helper objects that are children of the control they serve
 * and are freed with it. Most of them filter the control's events: some set its palette again when
 * the palette changes, others paint at its paint event. The tint and frame helpers are also kept
 * in a dynamic property of the control, so a second call changes the one in place instead of
 * adding another. Where a colour must stay readable on a dark background, its lightness is moved
 * until the contrast suffices.
 */
#include "core/gui/CouleursLisibles.h"

#include "core/Apparence.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

// `couleur` on the dark `fonds`, lighter until it reaches the contrast of ordinary text on each; on a
// background of middle grey (the first of `fonds`), where dark texts read better than light ones, darker
// instead.
QColor lisibleSur(QColor couleur, std::initializer_list<QColor> fonds) {
    const double premier = Apparence::Luminance(*fonds.begin());
    // Compares the contrast white would have on the first background with that of black. At
    // luminance 0.05 it is 10.5 against 2, so the colour goes lighter; at 0.25 it is 3.5 against
    // 6, so it goes darker. The two are equal near 0.18.
    const bool plusClaire = 1.05 / (premier + 0.05) >= (premier + 0.05) / 0.05;
    const auto lisible = [&fonds](const QColor& c) {
        const double l = Apparence::Luminance(c);
        return std::all_of(fonds.begin(), fonds.end(), [l](const QColor& fond) {
            const double lf = Apparence::Luminance(fond);
            // The WCAG contrast ratio, with its threshold of 4.5 for ordinary text.
            return (std::max(l, lf) + 0.05) / (std::min(l, lf) + 0.05) >= 4.5;
        });
    };
    // Hue and saturation are kept and only the lightness moves: from 0 it goes to 12, 25, 39 and
    // so on. White or black is reached in fewer than 20 steps, so the limit cuts nothing short,
    // and it ends the loop when no lightness suits every background.
    for (int i = 0; i < 20 && !lisible(couleur); ++i) {
        const int l = couleur.lightness();
        couleur = QColor::fromHsl(couleur.hslHue(), couleur.hslSaturation(),
                                  plusClaire ? std::min(255, l + 12 + l / 10) : std::max(0, l - 12 - l / 10));
    }
    return couleur;
}

// A dark fill, on which the design's colours are made readable.
bool sombre(const QColor& fond) {
    return fond.lightness() < 128;
}

// Gives its control its colours again when the palette changes.
class Teinte : public QObject {
public:
    using Fonction = std::function<void(QWidget*)>;

    Teinte(QWidget* controle, Fonction appliquer) : QObject(controle), appliquer_(std::move(appliquer)) {
        controle->installEventFilter(this);
        Appliquer(controle);
    }
    void Changer(Fonction appliquer) {
        appliquer_ = std::move(appliquer);
        Appliquer(static_cast<QWidget*>(parent()));
    }
    void Appliquer(QWidget* controle) {
        // Setting a palette sends the control a palette change at once, which comes back here
        // through the event filter; without this guard it would recurse.
        if (enCours_)
            return;
        enCours_ = true;
        appliquer_(controle);
        enCours_ = false;
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ApplicationPaletteChange)
            Appliquer(static_cast<QWidget*>(objet));
        return false;
    }

private:
    Fonction appliquer_;
    bool enCours_ = false;
};

// With `grise`, the disabled group is left to the inherited palette, so that a disabled control
// still looks greyed.
void poser(QPalette& p, QPalette::ColorRole role, const QColor& c, bool grise) {
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
    if (!grise)
        p.setColor(QPalette::Disabled, role, c);
}

// Gives `controle` the `T` kept in its property `quoi`, made with `f` or changed to it.
template <class T> void attacher(QWidget* controle, const char* quoi, typename T::Fonction f) {
    if (auto* t = dynamic_cast<T*>(controle->property(quoi).value<QObject*>()))
        t->Changer(std::move(f));
    else
        controle->setProperty(quoi, QVariant::fromValue<QObject*>(new T(controle, std::move(f))));
}

// Draws a control's frame under its children.
class Trace : public QObject {
public:
    using Fonction = std::function<void(QWidget*, QPainter&)>;

    Trace(QWidget* controle, Fonction dessiner) : QObject(controle), dessiner_(std::move(dessiner)) {
        controle->installEventFilter(this);
    }
    void Changer(Fonction dessiner) { dessiner_ = std::move(dessiner); }

protected:
    // The filter runs before the control's own painting, and returning false lets that painting
    // follow on top. The painter must be gone by then, hence its narrow scope.
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            auto* w = static_cast<QWidget*>(objet);
            QPainter p(w);
            dessiner_(w, p);
        }
        return false;
    }

private:
    Fonction dessiner_;
};

// Draws each item as usual, then a line along the bottom of its rectangle. The colour is chosen at
// each paint from the item's palette, so it follows a change between light and dark. The view
// shares its painter between items, so its state is saved and restored.
class Filet : public QStyledItemDelegate {
public:
    Filet(QAbstractItemView* liste, QColor clair, QColor sombre)
        : QStyledItemDelegate(liste), clair_(clair), sombre_(sombre) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        p->save();
        p->setPen(Apparence::PaletteSombre(option.palette) ? sombre_ : clair_);
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }

private:
    QColor clair_, sombre_;
};

} // namespace

QColor CouleursLisibles::Lisible(const QColor& couleur, const QColor& fond) {
    return sombre(fond) ? lisibleSur(couleur, {fond}) : couleur;
}

// A colour on a light background comes back unchanged, whatever its contrast. On a dark one, the
// background asked for comes first in the list, and so decides between lighter and darker.
QColor CouleursLisibles::SurLaFenetre(const QColor& couleur, const QPalette& palette,
                                      QPalette::ColorRole fond) {
    const QColor derriere = palette.color(QPalette::Active, fond);
    if (!sombre(derriere))
        return couleur;
    // Readable on a tab page too, which a style draws a shade lighter than the window.
    return lisibleSur(couleur, {derriere, palette.color(QPalette::Active, QPalette::Button).lighter(125)});
}

// The colour is worked out again from the one given at each palette change, so adjustments never
// add up, and a return to a light palette restores the original.
void CouleursLisibles::Texte(QWidget* controle, const QColor& couleur) {
    attacher<Teinte>(controle, "teinteDuTexte", [couleur](QWidget* w) {
        // Only the roles set here are the control's own: the others follow the palette.
        QPalette p;
        poser(p, w->foregroundRole(), SurLaFenetre(couleur, w->palette(), w->backgroundRole()), true);
        w->setPalette(p);
    });
}

void CouleursLisibles::Fond(QWidget* controle, const QColor& fond, const QColor& texte) {
    // Lists and line edits paint their background with the Base role; any other control uses its
    // own background role and must be told to fill it.
    const bool liste = qobject_cast<QAbstractScrollArea*>(controle) || controle->inherits("QLineEdit");
    if (!liste)
        controle->setAutoFillBackground(true);
    QPalette p;
    poser(p, liste ? QPalette::Base : controle->backgroundRole(), fond, false);
    if (texte.isValid()) {
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            poser(p, r, texte, true);
        // A field's hint reads on this background too: the text's colour, half seen, as Qt makes it.
        QColor indice = texte;
        indice.setAlpha(128);
        poser(p, QPalette::PlaceholderText, indice, true);
    }
    Garder(controle, p);
}

// Unlike Texte, this sets the same colours again after each palette change, without adapting them
// to the new palette.
void CouleursLisibles::Garder(QWidget* controle, const QPalette& couleurs) {
    const auto appliquer = [couleurs](QWidget* w) { w->setPalette(couleurs); };
    attacher<Teinte>(controle, "teinteGardee", appliquer);
    // A list's inner area, which paints its background, holds them too: a desktop theme that hands its
    // palette to every control (qt6ct does) would otherwise give it the theme's.
    if (auto* defilant = qobject_cast<QAbstractScrollArea*>(controle))
        attacher<Teinte>(defilant->viewport(), "teinteGardee", appliquer);
}

void CouleursLisibles::Cadre(QWidget* controle, const QColor& fond, const QColor& trait, int rayon,
                             bool hautSeul) {
    auto dessiner = [fond, trait, rayon, hautSeul](QWidget* w, QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, rayon > 0);
        // Half a pixel inwards, a pen one pixel wide covers whole pixels and stays inside the
        // control: a width of 100 gives edges at 0.5 and 99.5.
        const QRectF r = QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(hautSeul ? Qt::NoPen : QPen(trait, 1));
        p.setBrush(fond);
        p.drawRoundedRect(r, rayon, rayon);
        if (hautSeul) {
            p.setPen(QPen(trait, 1));
            p.drawLine(r.topLeft(), r.topRight());
        }
    };
    attacher<Trace>(controle, "traceDuCadre", std::move(dessiner));
    // Replacing the drawing function of an existing helper repaints nothing by itself.
    controle->update();
}

namespace {

class CadreFocus : public QObject {
public:
    explicit CadreFocus(QLabel* lien) : QObject(lien) {
        lien->setFrameStyle(QFrame::Box | QFrame::Plain);
        lien->setLineWidth(1);
        montrer(lien, lien->hasFocus());
        lien->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            montrer(static_cast<QLabel*>(objet), e->type() == QEvent::FocusIn);
        return false;
    }

private:
    // The frame in the text's colour with the focus, else none, the text in the same place.
    static void montrer(QLabel* lien, bool focus) {
        lien->setFrameShape(focus ? QFrame::Box : QFrame::NoFrame);
        // One pixel is taken in both states, by the frame or by the margin, so the text does not
        // shift as the focus comes and goes.
        const int marge = focus ? 0 : 1;
        lien->setContentsMargins(marge, marge, marge, marge);
    }
};

// Draws its button's text from the left.
class AGauche : public QObject {
public:
    explicit AGauche(QPushButton* b) : QObject(b) { b->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        // Paint events are handled here in full: returning true at the end keeps the button from
        // painting itself, so its bevel, text and focus mark must all be drawn below.
        if (e->type() != QEvent::Paint)
            return false;
        auto* b = static_cast<QPushButton*>(objet);
        QStylePainter p(b);
        QStyleOptionButton o;
        o.initFrom(b);
        o.features = b->menu() ? QStyleOptionButton::HasMenu : QStyleOptionButton::None;
        // initFrom() fills in only the state common to all widgets, so pressed and raised are
        // added by hand. A button whose menu is open stays sunken.
        if (b->isDown() || (b->menu() && b->menu()->isVisible()))
            o.state |= QStyle::State_Sunken;
        if (!b->isFlat() && !b->isDown())
            o.state |= QStyle::State_Raised;
        p.drawControl(QStyle::CE_PushButtonBevel, o);
        QRect zone = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        // Leaves one average character before the text and, with a menu, the width of its arrow
        // after it; a text too long for what remains is elided.
        zone.setLeft(zone.left() + b->fontMetrics().averageCharWidth());
        if (b->menu())
            zone.setRight(zone.right() - b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &o, b));
        const QString texte =
            b->fontMetrics().elidedText(b->text(), Qt::ElideRight, zone.width(), Qt::TextShowMnemonic);
        p.drawItemText(zone, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, o.palette,
                       b->isEnabled(), texte, QPalette::ButtonText);
        if (b->hasFocus()) {
            QStyleOptionFocusRect f;
            f.initFrom(b);
            f.rect = b->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &o, b);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, f);
        }
        return true;
    }
};

} // namespace

void CouleursLisibles::CadreAuFocus(QLabel* lien) {
    new CadreFocus(lien);
}

void CouleursLisibles::TexteAGauche(QPushButton* bouton) {
    new AGauche(bouton);
}

void CouleursLisibles::FiletSousLesLignes(QAbstractItemView* liste, const QColor& clair,
                                          const QColor& sombre) {
    // The view does not take ownership of a delegate; this one is freed as the view's child.
    liste->setItemDelegate(new Filet(liste, clair, sombre));
}

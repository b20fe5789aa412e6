/*
 * Places controls from the rectangles of a design, scaled anew at each layout, so that nothing
 * stored depends on the factor. setGeometry works on rectangles counted from the container's
 * corner, in a fixed order: locked sides, joined edges, controls that give way, and only then the
 * widgets themselves. minimumSize starts from the same scaled places and the same limit to giving
 * way.
 */
#include "controls/gui/DispositionAncree.h"

#include "core/gui/EchelleFormulaires.h"

#include <QWidget>
#include <algorithm>

DispositionAncree::DispositionAncree(QWidget* parent, const QSize& dessin)
    : QLayout(parent), dessin_(dessin) {
    setContentsMargins(0, 0, 0, 0);
}

DispositionAncree::~DispositionAncree() {
    // The layout owns its items, not the widgets, which stay with their parent.
    for (const Element& e : std::as_const(elements_))
        delete e.item;
}

void DispositionAncree::Ancrer(QWidget* w, const QRect& place, const Verrous& verrous, int ecart) {
    addChildWidget(w);
    elements_.append(Element{new QWidgetItem(w), place, verrous, ecart});
    invalidate();
}

void DispositionAncree::Joindre(QWidget* w, QWidget* suivant) {
    // `w` must be anchored already; `suivant` may come later, being looked up at each layout.
    if (const qsizetype i = indice(w); i >= 0)
        elements_[i].suivant = suivant;
    invalidate();
}

qsizetype DispositionAncree::indice(const QWidget* w) const {
    // An item without a widget would otherwise match a control that joins nothing.
    if (!w)
        return -1;
    for (qsizetype i = 0; i < elements_.size(); ++i)
        if (elements_.at(i).item->widget() == w)
            return i;
    return -1;
}

void DispositionAncree::addItem(QLayoutItem* item) {
    // An item given without a place keeps the container's top left corner.
    elements_.append(Element{item, QRect(), Verrous{}, -1});
}

QLayoutItem* DispositionAncree::itemAt(int index) const {
    return index >= 0 && index < elements_.size() ? elements_.at(index).item : nullptr;
}

QLayoutItem* DispositionAncree::takeAt(int index) {
    if (index < 0 || index >= elements_.size())
        return nullptr;
    return elements_.takeAt(index).item;
}

QSize DispositionAncree::TailleDessin() const {
    return AEchelle(dessin_);
}

QSize DispositionAncree::sizeHint() const {
    return TailleDessin();
}

QRect DispositionAncree::placeDe(const Element& e, const QSize& taille) const {
    return AppliquerVerrous(AEchelle(e.place), e.verrous, TailleDessin(), taille);
}

int DispositionAncree::gaucheCedee(const Element& e, const QRect& place) const {
    const int indice = e.item->widget() ? e.item->widget()->sizeHint().width() : 0;
    // right() is the last pixel inside, hence the 1: a place from 100 to 299 with a hint of 80
    // begins at most at 220, and with a hint of 250 at its own 100.
    return place.right() + 1 - std::min(place.width(), std::max(0, indice));
}

QSize DispositionAncree::minimumSize() const {
    QList<PlaceAncree> places;
    for (const Element& e : elements_) {
        if (e.item->isEmpty())
            continue;
        PlaceAncree p{AEchelle(e.place), e.verrous, e.ecart >= 0 ? AEchelle(e.ecart) : -1, {}};
        if (e.ecart >= 0)
            p.cedee = p.place.adjusted(gaucheCedee(e, p.place) - p.place.left(), 0, 0, 0);
        places << p;
    }
    return MinimumAncre(places, TailleDessin());
}

void DispositionAncree::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    QList<QRect> places;
    places.reserve(elements_.size());
    for (const Element& e : std::as_const(elements_))
        places << placeDe(e, rect.size());
    // right() being a pixel of the control, the two share that column: with its neighbour at 50,
    // `w` ends on 50 whatever rounding made of its width.
    for (qsizetype i = 0; i < elements_.size(); ++i)
        if (const qsizetype j = indice(elements_.at(i).suivant); j >= 0)
            places[i].setRight(places.at(j).left());
    // The order of the controls does not matter: this pass moves left edges, and reads only the
    // right edges, tops and bottoms of the others.
    for (qsizetype i = 0; i < elements_.size(); ++i) {
        const Element& e = elements_.at(i);
        if (e.ecart < 0 || e.item->isEmpty())
            continue;
        // A control that gives way stands clear of those on its left, as far as its size hint lets it.
        QRect& p = places[i];
        int gauche = p.left();
        // Those on its left in the design, wherever the container's size brought it.
        for (qsizetype j = 0; j < elements_.size(); ++j) {
            const QRect& q = places.at(j);
            if (j != i && !elements_.at(j).item->isEmpty() &&
                elements_.at(j).place.right() < e.place.left() && q.top() <= p.bottom() &&
                p.top() <= q.bottom())
                gauche = std::max(gauche, q.right() + 1 + AEchelle(e.ecart));
        }
        // Beside a control ending at 149, with a gap of 6, a place from 100 to 299 begins at 156;
        // a hint of 180 stops it at 120, over its neighbour.
        p.setLeft(std::min(gauche, gaucheCedee(e, p)));
    }
    for (qsizetype i = 0; i < elements_.size(); ++i) {
        // In a container too small a place may come out with a negative size, cut to 0 here.
        const QRect& p = places.at(i);
        const QRect place(rect.topLeft() + p.topLeft(),
                          QSize(std::max(0, p.width()), std::max(0, p.height())));
        // The design's place, whatever the control's own hints say.
        if (QWidget* w = elements_.at(i).item->widget())
            w->setGeometry(place);
        else
            elements_.at(i).item->setGeometry(place);
    }
}

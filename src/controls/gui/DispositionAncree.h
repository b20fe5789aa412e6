#pragma once

#include "controls/Ancrage.h"

#include <QLayout>
#include <QList>
#include <QRect>

// A form laid out as its design draws it: each control takes its place in a container of the design's size,
// both at the forms' factor of the moment, and its locked sides then follow the container's edges. Qt lays it
// out again by itself at a new size and at a new font; its size hint is the design's size at the factor and
// its minimum the size below which two of its controls would come onto each other.
class DispositionAncree : public QLayout {
public:
    // `dessin`: the container's size in the design.
    DispositionAncree(QWidget* parent, const QSize& dessin);
    ~DispositionAncree() override;

    // `w` at `place` of the design, its sides `verrous` following the container. With `ecart` of 0 or more,
    // `w` gives way on its left, down to its size hint, so as to stand `ecart` of the design right of the
    // controls on its left.
    void Ancrer(QWidget* w, const QRect& place, const Verrous& verrous, int ecart = -1);
    // `w` shares one column of pixels with `suivant`, on its right, at any factor.
    void Joindre(QWidget* w, QWidget* suivant);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(elements_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

protected:
    // The design's size at the factor of the moment.
    QSize TailleDessin() const;

private:
    struct Element {
        QLayoutItem* item;
        QRect place;
        Verrous verrous;
        int ecart;
        QWidget* suivant = nullptr;
    };
    // The place of `e` in a container of `taille`, from the container's top left corner.
    QRect placeDe(const Element& e, const QSize& taille) const;
    // Where `e`, which gives way, begins at most: its size hint from its right edge.
    int gaucheCedee(const Element& e, const QRect& place) const;

    qsizetype indice(const QWidget* w) const;

    QList<Element> elements_;
    QSize dessin_;
};

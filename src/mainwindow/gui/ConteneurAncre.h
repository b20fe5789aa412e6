#pragma once

#include "mainwindow/Ancrage.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

// A container whose registered children keep their locked sides' distances when it is resized.
// The children's places are always those of one reference size, the last one they were brought to:
// a size change moves them by the difference from it, whatever order of resize and show brought the
// change (a hidden window delivers its resize later, with no old size). Locks can change at run time.
class ConteneurAncre : public QWidget {
    Q_OBJECT
public:
    explicit ConteneurAncre(QWidget* parent = nullptr);

    // The child's present place counts for the container's present size.
    void Ancrer(QWidget* enfant, const Verrous& verrous);
    void ChangerVerrous(QWidget* enfant, const Verrous& verrous);
    Verrous VerrousDe(QWidget* enfant) const;

    // Brings the children to the container's present size now (a hidden container's resize event
    // comes only when it is shown); nothing when they already follow it.
    void Suivre();
    // The size the children's places were last made for (invalid before the first child).
    QSize TailleReference() const { return reference_; }
    // The smallest size at which no two shown children that stand apart now come onto each other.
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // After the children have followed a new size.
    void Redimensionne();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Ancre {
        QPointer<QWidget> enfant;
        Verrous verrous;
        QRect voulue; // the place the locks give, which may be narrower than nothing
        QRect posee;  // what the child got of it (a size is never below zero)
    };
    Ancre* ancre(QWidget* enfant);

    QList<Ancre> ancres_;
    QSize reference_;
};

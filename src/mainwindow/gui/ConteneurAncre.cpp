#include "mainwindow/gui/ConteneurAncre.h"

#include <QResizeEvent>
#include <algorithm>

ConteneurAncre::ConteneurAncre(QWidget* parent) : QWidget(parent) {}

ConteneurAncre::Ancre* ConteneurAncre::ancre(QWidget* enfant) {
    for (Ancre& a : ancres_)
        if (a.enfant == enfant)
            return &a;
    return nullptr;
}

void ConteneurAncre::Ancrer(QWidget* enfant, const Verrous& verrous) {
    // The others first follow the present size, for which the new child is placed.
    Suivre();
    Ancre* a = ancre(enfant);
    if (!a) {
        ancres_.append(Ancre{enfant, verrous, {}, {}});
        a = &ancres_.last();
    }
    a->verrous = verrous;
    a->voulue = a->posee = enfant->geometry();
}

void ConteneurAncre::ChangerVerrous(QWidget* enfant, const Verrous& verrous) {
    Ancrer(enfant, verrous);
}

Verrous ConteneurAncre::VerrousDe(QWidget* enfant) const {
    for (const Ancre& a : ancres_)
        if (a.enfant == enfant)
            return a.verrous;
    return {};
}

void ConteneurAncre::Suivre() {
    const QSize maintenant = size();
    if (!reference_.isValid()) {
        reference_ = maintenant;
        return;
    }
    if (maintenant == reference_)
        return;
    for (Ancre& a : ancres_) {
        if (!a.enfant)
            continue;
        // A child moved by someone else since the last resize starts from where it is now.
        const QRect depart = a.enfant->geometry() == a.posee ? a.voulue : a.enfant->geometry();
        a.voulue = AppliquerVerrous(depart, a.verrous, reference_, maintenant);
        a.enfant->setGeometry(a.voulue.x(), a.voulue.y(), std::max(0, a.voulue.width()),
                              std::max(0, a.voulue.height()));
        a.posee = a.enfant->geometry();
    }
    reference_ = maintenant;
}

QSize ConteneurAncre::minimumSizeHint() const {
    if (!reference_.isValid())
        return QWidget::minimumSizeHint();
    // Two children side by side come closer by as much as the container shrinks when the far one follows
    // the far edge and the near one does not.
    QSize mini(0, 0);
    for (const Ancre& a : ancres_) {
        if (!a.enfant || a.enfant->isHidden())
            continue;
        for (const Ancre& b : ancres_) {
            if (!b.enfant || b.enfant->isHidden())
                continue;
            const QRect ra = a.enfant->geometry() == a.posee ? a.voulue : a.enfant->geometry();
            const QRect rb = b.enfant->geometry() == b.posee ? b.voulue : b.enfant->geometry();
            if (ra.intersects(rb))
                continue;
            if (ra.top() <= rb.bottom() && rb.top() <= ra.bottom() && ra.right() < rb.left() &&
                b.verrous.droite && !b.verrous.gauche && !a.verrous.droite)
                mini.setWidth(std::max(mini.width(), reference_.width() - (rb.left() - ra.right() - 1)));
            if (ra.left() <= rb.right() && rb.left() <= ra.right() && ra.bottom() < rb.top() &&
                b.verrous.bas && !b.verrous.haut && !a.verrous.bas)
                mini.setHeight(std::max(mini.height(), reference_.height() - (rb.top() - ra.bottom() - 1)));
        }
    }
    return mini;
}

void ConteneurAncre::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Suivre();
    Q_EMIT Redimensionne();
}

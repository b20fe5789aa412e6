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

void ConteneurAncre::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Suivre();
    Q_EMIT Redimensionne();
}

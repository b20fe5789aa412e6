#include "mainwindow/gui/ConteneurAncre.h"

#include <QResizeEvent>

ConteneurAncre::ConteneurAncre(QWidget* parent) : QWidget(parent) {}

void ConteneurAncre::Ancrer(QWidget* enfant, const Verrous& verrous) {
    if (!verrous_.contains(enfant))
        ordre_.append(enfant);
    verrous_.insert(enfant, verrous);
}

void ConteneurAncre::ChangerVerrous(QWidget* enfant, const Verrous& verrous) {
    Ancrer(enfant, verrous);
}

Verrous ConteneurAncre::VerrousDe(QWidget* enfant) const {
    return verrous_.value(enfant);
}

void ConteneurAncre::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize avant = event->oldSize();
    if (avant.isValid()) {
        for (const QPointer<QWidget>& w : ordre_) {
            if (w)
                w->setGeometry(AppliquerVerrous(w->geometry(), verrous_.value(w), avant, event->size()));
        }
    }
    Q_EMIT Redimensionne();
}

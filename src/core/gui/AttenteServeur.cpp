#include "core/gui/AttenteServeur.h"

#include <QApplication>
#include <QWidget>

AttenteServeur::AttenteServeur(const QString& ligneEtat, std::function<void(const QString&)> afficher)
    : afficher_(std::move(afficher)) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (afficher_)
        afficher_(ligneEtat);
    // Painted now: the statement that follows holds the event loop until the server answers.
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (fenetre->isVisible())
            fenetre->repaint();
    }
}

AttenteServeur::~AttenteServeur() {
    QApplication::restoreOverrideCursor();
    if (afficher_)
        afficher_(QString());
}

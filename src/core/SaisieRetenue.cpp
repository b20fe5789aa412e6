#include "core/SaisieRetenue.h"

#include <QKeyEvent>

namespace Commun {

bool SaisieRetenue(const QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress: {
        const int touche = static_cast<const QKeyEvent*>(e)->key();
        return touche != Qt::Key_Tab && touche != Qt::Key_Backtab && touche != Qt::Key_Escape;
    }
    case QEvent::InputMethod: // a letter from an input method, which finds a row by its start
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

} // namespace Commun

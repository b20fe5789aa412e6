/*
 * Copies the application font and sizes it as asked, or one point smaller but at least 7.
 */
#include "app/gui/PolicesSysteme.h"

#include <QApplication>

namespace PolicesSysteme {

QFont PetiteSysteme(qreal taille) {
    QFont f = QApplication::font();
    f.setPointSizeF(taille > 0 ? taille : qMax(7.0, f.pointSizeF() - 1));
    return f;
}

} // namespace PolicesSysteme

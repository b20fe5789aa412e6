/*
 * Scales a picture through ModifierEchelleImage and tells the user when that fails.
 */
#include "core/gui/ImagesAlerte.h"

#include "core/CommunImages.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"

namespace Commun {

QImage ModifierEchelleImageOuAlerte(QImage& image, int largeurMax, int hauteurMax, QWidget* parent) {
    QImage copie = ModifierEchelleImage(image, largeurMax, hauteurMax);
    // A picture that was already null is no failure, so it raises no alert.
    if (copie.isNull() && !image.isNull())
        AlertBox(lsCommuns::kPlusDeMemoire(), parent);
    return copie;
}

} // namespace Commun

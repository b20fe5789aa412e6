#include "editor/gui/ReductionAffiches.h"

#include "core/gui/ImagesAlerte.h"
#include "editor/gui/WReduireTailleImage.h"

namespace Commun {

void ControleTailleImage(QImage& image, const ContexteReductionAffiches& contexte, QWidget* parent) {
    if (image.isNull())
        return;
    const qint64 reglage = contexte.lireReglage ? contexte.lireReglage() : 0;
    if (reglage < 0)
        return;
    if (reglage == 0) {
        if (image.width() > kLargeurAfficheProposee) {
            WReduireTailleImage dialogue(contexte, parent);
            image = dialogue.ReductionImage(image);
        }
        return;
    }
    if (reglage < image.width())
        image = ModifierEchelleImageOuAlerte(image, int(reglage), image.height(), parent);
}

} // namespace Commun

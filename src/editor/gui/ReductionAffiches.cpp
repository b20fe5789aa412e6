/*
 * Applies a maximum poster width to a picture, reading the limit through callbacks so that the
 * rule works on whatever context it is given.
 */
#include "editor/gui/ReductionAffiches.h"

#include "core/gui/ImagesAlerte.h"
#include "editor/gui/WReduireTailleImage.h"
#include "prefs/MPref2.h"

ContexteReductionAffiches ContexteReductionProfil() {
    ContexteReductionAffiches c;
    const QString cle = QStringLiteral("preferences_generales/reduire_affiches_taille_max");
    // The key is captured by value because the callbacks outlive this function.
    c.lireReglage = [cle] { return MPref2::PreferencesGetProfilValue(cle).toLongLong(); };
    c.memoriserReglage = [cle](qint64 valeur) {
        MPref2::PreferencesSetProfilValue(cle, valeur);
        MPref2::PreferencesWrite();
    };
    return c;
}

namespace Commun {

void ControleTailleImage(QImage& image, const ContexteReductionAffiches& contexte, QWidget* parent) {
    if (image.isNull())
        return;
    // A context without a reader counts as 0, the case that asks.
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
    // The limit is below the picture's width here, so the conversion to int cannot overflow. With
    // a limit of 400, a picture exactly 400 wide is left alone.
    if (reglage < image.width())
        image = ModifierEchelleImageOuAlerte(image, int(reglage), image.height(), parent);
}

} // namespace Commun

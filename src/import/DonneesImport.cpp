/*
 * Shrinks a film's poster to PNG bytes, decodes them on demand, and loads the import settings kept
 * in the profile.
 */
#include "import/DonneesImport.h"

#include "core/CommunImages.h"
#include "prefs/ReglagesProfil.h"

void FicheFilmImport::DefinirAffiche(QImage image) {
    // Reset first: a null picture, a failed scaling or a failed encoding then leaves Nulle and no
    // bytes from an earlier call.
    vignette.clear();
    affiche = Affiche::Nulle;
    if (image.isNull())
        return;
    const QImage petite = Commun::ModifierEchelleImage(image, kTailleVignette, kTailleVignette);
    if (petite.isNull())
        return;
    vignette = Commun::EncoderImage(petite, "PNG");
    if (!vignette.isEmpty())
        affiche = Affiche::Image;
}

QImage FicheFilmImport::Vignette() const {
    // Image is set only with non-empty bytes; they are decoded anew at each call.
    if (affiche != Affiche::Image)
        return {};
    return QImage::fromData(vignette, "PNG");
}

void ParametresImport::LireProfil(const ReglagesProfil& reglages) {
    const auto valeur = [&](const char* cle) { return reglages.ValeurProfil(QLatin1String(cle)).toString(); };
    separateurDecimal = valeur("preferences_generales/separateur_decimal");
    // The read overwrote the member's initial comma, so an empty text needs it put back.
    if (separateurDecimal.isEmpty())
        separateurDecimal = QStringLiteral(",");
    formatDate = valeur("preferences_generales/format_dates");
    if (formatDate.isEmpty())
        formatDate = QStringLiteral("JJ/MM/AAAA");
    zoneDefaut = valeur("preferences_generales/zone");
    noteDefaut = valeur("preferences_generales/note");
}

#include "jaquettes/gui/ImpressionJaquette.h"

#include "impression/PrintSurface.h"
#include "jaquettes/GeometrieJaquette.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

bool DialoguesImpression(QPrinter& imprimante) {
    QPageSetupDialog mise(&imprimante);
    if (mise.exec() != QDialog::Accepted)
        return false;
    QPrintDialog dialogue(&imprimante);
    return dialogue.exec() == QDialog::Accepted;
}

bool ImprimerJaquette(QPrinter& imprimante, const QImage& jaquette, QString* cause) {
    const std::unique_ptr<SurfacePeintre> surface = SurfaceImpression(imprimante, cause);
    if (!surface)
        return false;
    surface->DessinerImage(
        CibleImpression(jaquette.size(), imprimante.logicalDpiX(), imprimante.logicalDpiY()), jaquette);
    if (surface->Terminer())
        return true;
    if (cause)
        *cause = surface->Cause();
    return false;
}

std::optional<JaquetteHorsPage> JaquetteDepasseLaPage(const QPrinter& imprimante, const QSize& taille) {
    const QPageLayout page = imprimante.pageLayout();
    const QRect zone = page.paintRectPixels(imprimante.resolution());
    const QRect cible = CibleImpression(taille, imprimante.logicalDpiX(), imprimante.logicalDpiY());
    if (cible.width() <= zone.width() && cible.height() <= zone.height())
        return std::nullopt;
    // Print pixels are 300 to the inch.
    return JaquetteHorsPage{QSizeF(taille) * 25.4 / 300, page.paintRect(QPageLayout::Millimeter).size()};
}

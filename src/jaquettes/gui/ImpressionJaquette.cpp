/*
 * Prints a finished cover picture: it runs the two dialogs, sends the pages to a SurfacePeintre
 * and checks the cover against the printable area. The size on paper comes from CibleImpression()
 * both in the check and in the drawing, so the two agree.
 */
#include "jaquettes/gui/ImpressionJaquette.h"

#include "impression/PrintSurface.h"
#include "jaquettes/GeometrieJaquette.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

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
    // A printer makes the copies asked for; a PDF file holds each on a page of its own.
    const bool fichier =
        imprimante.outputFormat() == QPrinter::PdfFormat && !imprimante.outputFileName().isEmpty();
    const QRect cible = CibleImpression(jaquette.size(), imprimante.logicalDpiX(), imprimante.logicalDpiY());
    // Three copies into a PDF file give three pages, with NouvellePage() called before the second
    // and the third; a printer gets one page.
    for (int copie = 0; copie < (fichier ? std::max(1, imprimante.copyCount()) : 1); ++copie) {
        if (copie > 0 && !surface->NouvellePage())
            break;
        surface->DessinerImage(cible, jaquette);
    }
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
    // Both sizes are in printer pixels here; a cover exactly as large as the area still fits.
    if (cible.width() <= zone.width() && cible.height() <= zone.height())
        return std::nullopt;
    // Print pixels are 300 to the inch.
    return JaquetteHorsPage{QSizeF(taille) * 25.4 / 300, page.paintRect(QPageLayout::Millimeter).size()};
}

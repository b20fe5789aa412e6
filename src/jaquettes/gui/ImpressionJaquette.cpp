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

#include "jaquettes/gui/ImpressionJaquette.h"

#include "jaquettes/GeometrieJaquette.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

bool DialoguesImpression(QPrinter& imprimante) {
    QPageSetupDialog mise(&imprimante);
    if (mise.exec() != QDialog::Accepted)
        return false;
    QPrintDialog dialogue(&imprimante);
    return dialogue.exec() == QDialog::Accepted;
}

bool ImprimerJaquette(QPrinter& imprimante, const QImage& jaquette) {
    QPainter p;
    if (!p.begin(&imprimante))
        return false;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(CibleImpression(jaquette.size(), imprimante.logicalDpiX(), imprimante.logicalDpiY()),
                jaquette);
    return p.end();
}

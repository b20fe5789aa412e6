#pragma once

#include <QImage>
#include <QSizeF>
#include <optional>

class QPrinter;

// The page setup and print dialogs for `imprimante`; false when either is cancelled.
bool DialoguesImpression(QPrinter& imprimante);
// Prints a cover picture of print pixels on one page at its true size; false when the printer could not
// be started or its file not written, and then why in `cause` (empty for a printer).
bool ImprimerJaquette(QPrinter& imprimante, const QImage& jaquette, QString* cause = nullptr);

// A cover that the page of `imprimante` cannot take at its true size: its size and that of the page's
// printable area, in millimetres.
struct JaquetteHorsPage {
    QSizeF jaquette;
    QSizeF zone;
};
// None when a cover picture of `taille` print pixels fits within the printable area, where it is printed
// from the top left corner.
std::optional<JaquetteHorsPage> JaquetteDepasseLaPage(const QPrinter& imprimante, const QSize& taille);

#pragma once

#include <QImage>

class QPrinter;

// The page setup and print dialogs for `imprimante`; false when either is cancelled.
bool DialoguesImpression(QPrinter& imprimante);
// Prints a cover picture of print pixels on one page at its true size; false when the printer could not
// be started or its file not written, and then why in `cause` (empty for a printer).
bool ImprimerJaquette(QPrinter& imprimante, const QImage& jaquette, QString* cause = nullptr);

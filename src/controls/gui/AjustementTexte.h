#pragma once

#include <QFont>

class QLabel;
class QRect;
class QString;
class QWidget;

// Shrinks a caption's font until its text fits `largeur` pixels, never below 7 points (9 pixels) nor
// below `proportionMini` of its size, so that the fixed forms keep every caption whole with a larger
// system font.
void AjusterTexte(QWidget* controle, int largeur, qreal proportionMini = 0);

// The smaller letters of the forms' notes and counts.
QFont PetitePolice(QFont f);

// A caption aligned right against its field, at `place`, fitted to its width.
QLabel* EtiquetteAjustee(QWidget* parent, const QString& texte, const QRect& place);

#pragma once

#include <QFont>

class QLabel;
class QRect;
class QString;
class QWidget;

// Shrinks a caption's font until its text fits `largeur` pixels, never below 7 points (9 pixels) nor
// below `proportionMini` of its size, so that the fixed forms keep every caption whole with a larger
// system font. A control whose letters it shrinks keeps the size they had in the property named
// kTailleAvantAjustement (points, or pixels for a font sized in pixels), so that what it did can be told.
void AjusterTexte(QWidget* controle, int largeur, qreal proportionMini = 0);
inline constexpr char kTailleAvantAjustement[] = "tailleAvantAjustement";

// The smaller letters of the forms' notes and counts.
QFont PetitePolice(QFont f);

// A caption aligned right against its field, at `place`, fitted to its width.
QLabel* EtiquetteAjustee(QWidget* parent, const QString& texte, const QRect& place);

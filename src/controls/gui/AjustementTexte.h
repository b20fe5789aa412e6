#pragma once

#include <QFont>

class QWidget;

// Shrinks a caption's font until its text fits `largeur` pixels, never below 7 points nor below
// `proportionMini` of its size, so that the fixed forms keep every caption whole with a larger system
// font. A control whose letters it shrinks keeps the points they had in the property named
// kTailleAvantAjustement, so that what it did can be told.
void AjusterTexte(QWidget* controle, int largeur, qreal proportionMini = 0);
inline constexpr char kTailleAvantAjustement[] = "tailleAvantAjustement";

// Gives `controle` a text size of the design, `points` (PoliceAEchelle); the size is kept in the property
// named kPointsConception, and SuivrePolicesAEchelle gives it again at the factor of a new application font.
void DonnerPoliceAEchelle(QWidget* controle, qreal points);
// The same for a font of the design: its family and style, its size in design points.
void DonnerPoliceAEchelle(QWidget* controle, const QFont& conception);
inline constexpr char kPointsConception[] = "pointsConception";
// The smaller letters of a form's note or count for `controle`, which follow the application's font as it
// changes.
void DonnerPetitePolice(QWidget* controle);
// The same for the platform's small interface font (PolicesSysteme::PetiteSysteme).
void DonnerPetiteSysteme(QWidget* controle);
// Every control with a text size of the design takes it at the application's font now (PoliceDesFenetres
// calls it as that font changes); a caption the form's text fitting shrank keeps its letters while the
// factor stays.
void SuivrePolicesAEchelle();
// The font `controle` takes before it is fitted again: its design size at the factor, else its parent's.
QFont PoliceAvantAjustement(const QWidget* controle);

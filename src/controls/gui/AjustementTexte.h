#pragma once

#include <QFont>

class QWidget;

// Shrinks a caption's font until its text fits `largeur` pixels, never below 7 points nor below
// `proportionMini` of its size, so that the fixed forms keep every caption whole with a larger system
// font. A control whose letters it shrinks keeps the points they had in the property named
// kTailleAvantAjustement, so that what it did can be told.
void AjusterTexte(QWidget* controle, int largeur, qreal proportionMini = 0);
inline constexpr char kTailleAvantAjustement[] = "tailleAvantAjustement";

// The smaller letters of the forms' notes and counts.
QFont PetitePolice(QFont f);

// Gives `controle` a text size of the design, `points` (PoliceAEchelle); the size is kept in the property
// named kPointsConception, and SuivrePolicesAEchelle gives it again at the factor of a new application font.
void DonnerPoliceAEchelle(QWidget* controle, qreal points);
// The same for a font of the design: its family and style, its size in design points.
void DonnerPoliceAEchelle(QWidget* controle, const QFont& conception);
inline constexpr char kPointsConception[] = "pointsConception";
// Every control with a text size of the design takes it at the application's font now (PoliceDesFenetres
// calls it as that font changes); a caption the form's text fitting shrank keeps its letters while the
// factor stays.
void SuivrePolicesAEchelle();
// The font `controle` takes before it is fitted again: its design size at the factor, else its parent's.
QFont PoliceAvantAjustement(const QWidget* controle);

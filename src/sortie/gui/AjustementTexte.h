#pragma once

class QWidget;

// Shrinks a caption's font until its text fits `largeur` pixels (never below 7 points), so that
// the fixed forms keep every caption whole with a larger system font.
void AjusterTexte(QWidget* controle, int largeur);

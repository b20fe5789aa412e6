#pragma once

#include <QString>

class QFont;
class QPaintDevice;
class QPainter;
class QPointF;

// A text wrapped in a column as a painter's drawText(..., Qt::TextWordWrap) lays it out, line for
// line, except that a word wider than the column (a web address, a run of dashes) is broken where it
// must instead of running past the column's edge.
namespace TexteEnColonne {

// The height of `texte` wrapped at `largeur` in `police` on `support`; one line high when empty.
double Hauteur(const QFont& police, const QPaintDevice* support, const QString& texte, double largeur);

// Draws it in the painter's font and pen, its first line's top-left corner at `coin`.
void Dessiner(QPainter& peintre, const QPointF& coin, const QString& texte, double largeur);

} // namespace TexteEnColonne

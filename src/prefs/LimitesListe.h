#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Sane ranges of the list-column settings. They are applied where the values are read (the list settings
// file, the main window's list), so that a damaged value never reaches the list and is never written back;
// a value within its range comes back exactly as it was.
namespace LimitesListe {

// Font size in points, as the list applies it: a row of a 72-point font already fills a third of a
// screen. The menu offers 9 to 18.
inline constexpr double kTailleMin = 6;
inline constexpr double kTailleMax = 72;
inline constexpr double kTailleDefaut = 12;
// More columns than a film has fields to show.
inline constexpr qsizetype kMaxColonnes = 64;
// A fixed column width in pixels: never wider than the widest window kept (see PositionsFenetres).
inline constexpr int kLargeurMax = 32000;
// The width the list gives a column whose width it cannot read.
inline constexpr int kLargeurDefaut = 150;
// The share of a relative width ("3*").
inline constexpr double kPartMax = 1000;

// A font size brought within kTailleMin..kTailleMax; no size (0, negative, not a number) gives kTailleDefaut.
double TaillePolice(double taille);

// The columns that show something: empty names dropped (the list leaves them empty), at most
// kMaxColonnes. A field named twice keeps both columns. `gardees`, when given, receives the index of each
// column kept.
QStringList Colonnes(const QStringList& colonnes, QList<qsizetype>* gardees = nullptr);

// One width expression of "largeurs_colonnes", as the list reads it: points, or "n*" for a share of what
// the fixed widths leave ("*" alone is one share). A minus sign in front counts as the size itself.
struct Largeur {
    bool relative = false;
    double valeur = kLargeurDefaut; // points (1..kLargeurMax, whole) or share (>0..kPartMax)
};
Largeur LireLargeur(const QString& expression);

// The widths text of a list of `nombreColonnes` columns after the status column: at most one width more
// than the columns, each within its range; a width the list cannot read becomes the one it uses instead.
// The empty text (every width by default) stays empty.
QString Largeurs(const QString& largeurs, qsizetype nombreColonnes);

// The widths of the columns kept by Colonnes: the status column's, then those at `gardees` (+1).
QString LargeursGardees(const QString& largeurs, const QList<qsizetype>& gardees);

} // namespace LimitesListe

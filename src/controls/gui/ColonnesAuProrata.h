#pragma once

#include <QHash>
#include <QList>
#include <QSize>

class QTableView;

// Makes every row of `liste` `hauteur` pixels high, lower than the style's own minimum if need be (a style
// with wider header margins, as Qt's "Windows", would make them taller than asked).
void HauteurDesLignes(QTableView* liste, int hauteur);

// Keeps the columns of `liste` at their design widths' share of the list's width, and with `hauteurLigne`
// its rows at their share of its height, `dessin` being the list's size in its form's design: as the form
// scales the list for the font, its columns and rows follow.
void ColonnesAuProrata(QTableView* liste, const QList<int>& largeurs, const QSize& dessin,
                       int hauteurLigne = 0);

// Keeps the columns of `points` at their design widths times the forms' factor, never narrower than their
// headings, those of `parts` at their share, in percent, of the list's view, and with `hauteurLigne` its rows
// at that design height times the factor: as the window is resized or the font changes, the list's columns
// follow. The shares give way where a column the header stretches would be too narrow for its heading or its
// cells in view.
void ColonnesAuFacteur(QTableView* liste, const QHash<int, int>& points, const QHash<int, int>& parts,
                       int hauteurLigne = 0);

#pragma once

#include <QList>
#include <QSize>

class QTableView;

// Keeps the columns of `liste` at their design widths' share of the list's width, and with `hauteurLigne`
// its rows at their share of its height, `dessin` being the list's size in its form's design: as the form
// scales the list for the font, its columns and rows follow.
void ColonnesAuProrata(QTableView* liste, const QList<int>& largeurs, const QSize& dessin,
                       int hauteurLigne = 0);

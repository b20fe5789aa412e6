#pragma once

#include "db/mrtFilmListData.h"

#include <Qt>
#include <vector>

// Ordering of the film list's rows on one column, by the kind of the column's field: numbers,
// amounts and dates by value, other texts without regard to case and accents; equal values fall
// back to the title's sort key, so the order is a strict weak ordering whatever the cells hold.
namespace FilmListSort {

// Rows of a list in some order, and each row's title rank: arrays as long as the list.
using RowOrder = mrtLargeVector<std::size_t>;
using Ranks = mrtLargeVector<quint32>;

enum class Kind { Title, Number, Price, Date, Text };

// The kind of a list column's field (letter case aside); the status column's empty name is Title.
Kind KindOf(const QString& field);

// The comparable value of a cell: the number at the start of a text ("120 mn " gives 120, no number
// 0), an amount to the hundredth, a date as yyyymmdd (0 for an empty or invalid date).
double NumberKey(QStringView text);
qint64 PriceKey(QStringView stored);
qint64 DateKey(QStringView stored);

// Negative, zero or positive as row `a` comes before, with or after row `b` in ascending order on
// `column` of `data` (the title key breaks ties).
int Compare(const mrtFilmListData& data, int column, std::size_t a, std::size_t b);

// Each row's place among the rows' title keys (equal titles share one), for `Order`.
Ranks TitleRanks(const mrtFilmListData& data);
// The same into `ranks`, with the rows in title order into `rows` (equal titles by row, in either
// order), as Order gives them for the title column; both reuse their memory.
void TitleOrder(const mrtFilmListData& data, Qt::SortOrder order, Ranks& ranks, RowOrder& rows);

// The rows of `data` in the order of `column` and `order`; rows that compare equal keep their order.
// `titleRanks`, when given for the same rows, spares computing them again.
RowOrder Order(const mrtFilmListData& data, int column, Qt::SortOrder order,
               const Ranks* titleRanks = nullptr);

} // namespace FilmListSort

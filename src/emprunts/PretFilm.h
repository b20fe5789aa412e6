#pragma once

#include "emprunts/ErreurBase.h"

#include <QDate>
#include <QString>
#include <optional>

class mrtDatabase;

// Lending one film to a borrower on a date typed in the profile's date format.
namespace PretFilm {

// The most characters the borrower column holds (varchar(255)): the borrower field takes no more.
constexpr int kLongueurEmprunteur = 255;

// The date field's first text: `jour` in `format`.
QString DateInitiale(const QDate& jour, const QString& format);

// OK is possible with a borrower (blanks count) and a date that is empty, the zero date or valid in
// `format`.
bool OKPossible(const QString& emprunteur, const QString& date, const QString& format);

// Lends film `id` to `emprunteur` (kept as typed) on `date`: one transaction marks the film lent and
// opens its loan row. Nothing when the film cannot be read or written, or is lent already (its open loan
// is kept); the failure is returned, to be shown.
std::optional<ErreurBase> Preter(mrtDatabase& base, qint64 id, const QString& emprunteur, const QString& date,
                                 const QString& format);

} // namespace PretFilm

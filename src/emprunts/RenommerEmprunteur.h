#pragma once

#include "emprunts/ErreurBase.h"

#include <QList>
#include <QString>
#include <optional>

class mrtDatabase;

// Renaming a borrower in every loan, current and past.
namespace RenommerEmprunteur {

// The status-bar text of a rename, the same in the French and the English interface.
QString Message();

// Rename is possible with an old name chosen and a new name typed (blanks count).
bool Possible(const QString& ancien, const QString& nouveau);

// Gives every loan of `ancien` (letter case aside, no wildcard) the name `nouveau`, kept as typed, in
// one transaction. The failure, when nothing could be changed; when no loan had that name any more.
std::optional<ErreurBase> Renommer(mrtDatabase& base, const QString& ancien, const QString& nouveau);

// The lent films whose open loan is in the name `nom` as stored, out films included: after a rename, the
// films whose row names the borrower. The failure (and no film), when the loans could not be read.
std::optional<ErreurBase> FilmsPretesA(mrtDatabase& base, const QString& nom, QList<qint64>& films);

} // namespace RenommerEmprunteur

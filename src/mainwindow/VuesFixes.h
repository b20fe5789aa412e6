#pragma once

#include <QString>
#include <memory>

class mrtDBSearch;

// The searches of the source list's fixed views (see mrtDBSearchBuiltIn): 1 all films, 2 films not
// seen, 3 films lent, 4 latest additions. `lastID` is the connection's (one more than the highest film
// ID at connection, -1 for an empty table): the latest additions start at the highest film then
// present. None for any other row.
std::shared_ptr<mrtDBSearch> RechercheVueFixe(int ligne, bool includeOut, qint64 lastID);

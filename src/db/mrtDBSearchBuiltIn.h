#pragma once

#include "db/mrtDBSearch.h"

// The searches of the source list's fixed views and the ones windows build for their selections.
namespace mrtDBSearchBuiltIn {

// "//Tous mes films": every film with a title.
mrtDBSearchPtr TousMesFilms(bool includeOut);
// "//Films non vus".
mrtDBSearchPtr FilmsNonVus(bool includeOut);
// "//Prêts en cours": films currently lent.
mrtDBSearchPtr PretsEnCours(bool includeOut);
// "//Derniers ajouts": every film added since the connection. `lastID` is the connection's
// (mrtDatabase::lastID: one past the highest film ID then, -1 for an empty table, where every film is one).
mrtDBSearchPtr DerniersAjouts(qint64 lastID, bool includeOut);
// Every film (Note below 99), films taken out included or not.
mrtDBSearchPtr TousLesFilms(bool includeOut);

} // namespace mrtDBSearchBuiltIn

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
// "//Derniers ajouts": films whose ID is at least `lastID` (mrtDatabase::lastID), films taken out
// included. With lastID -1 (the table was empty at connection) every film is one.
mrtDBSearchPtr DerniersAjouts(qint64 lastID);
// Every film (Note below 99), films taken out included or not.
mrtDBSearchPtr TousLesFilms(bool includeOut);

} // namespace mrtDBSearchBuiltIn

/*
 * Turns a row number into the built-in search behind it; `lastID` matters for row 4 alone, and an
 * unknown row gives a null pointer.
 */
#include "mainwindow/VuesFixes.h"

#include "db/mrtDBSearchBuiltIn.h"

std::shared_ptr<mrtDBSearch> RechercheVueFixe(int ligne, bool includeOut, qint64 lastID) {
    switch (ligne) {
    case 1:
        return mrtDBSearchBuiltIn::TousMesFilms(includeOut);
    case 2:
        return mrtDBSearchBuiltIn::FilmsNonVus(includeOut);
    case 3:
        return mrtDBSearchBuiltIn::PretsEnCours(includeOut);
    case 4:
        return mrtDBSearchBuiltIn::DerniersAjouts(lastID, includeOut);
    default:
        return nullptr;
    }
}

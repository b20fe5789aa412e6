/*
 * Fixed tables and switches that tie each page number to its toolbar button, content height and
 * caption. A click is resolved from the button's name to a page, and that page then selects the
 * height and the caption.
 */
#include "preferences/PagesPreferences.h"

#include "preferences/TextesPreferences.h"

namespace PagesPreferences {

// The order is the toolbar's, not the enum's: kReglageListe is 2 but comes last. Find a page by
// the field `page`, never by its index here.
const QList<Bouton>& Boutons() {
    static const QList<Bouton> boutons{
        {kProfils, "TBProfils", "TB_Profil"},
        {kGeneral, "TBGeneral", "TB_PrefsGenerales"},
        {kScriptsInternet, "TBScriptsInternet", "TB_Scripts"},
        {kJaquette, "TBJaquette", "TB_Jaquette"},
        {kSite, "TBSite", "TB_Site"},
        {kReglageListe, "TBReglageListe", "TB_Colonnes"},
    };
    return boutons;
}

int PageDuBouton(const QString& nom) {
    for (const Bouton& b : Boutons()) {
        if (nom == QLatin1String(b.nom))
            return b.page;
    }
    return -1;
}

int HauteurOuverture(int page) {
    switch (page) {
    case kProfils:
    case kReglageListe:
    case kScriptsInternet:
        return 535;
    case kGeneral:
        return 310;
    case kJaquette:
    case kSite:
        return 390;
    default:
        return 0;
    }
}

// Only the General page differs: 260 here against 310 at the opening.
int HauteurChoisie(int page) {
    return page == kGeneral ? 260 : HauteurOuverture(page);
}

QString Libelle(Page page) {
    namespace T = TextesPreferences;
    switch (page) {
    case kProfils:
        return T::kTBProfils();
    case kGeneral:
        return T::kGenerales();
    case kReglageListe:
        return T::kModeListe();
    case kScriptsInternet:
        return T::kScriptsInternet();
    case kJaquette:
        return T::kModelesJaquettes();
    case kSite:
        return T::kModelesSites();
    }
    // Reached only by a value cast from outside the enum. Without a default label, compilers can
    // warn about an enumerator that has no case.
    return QString();
}

} // namespace PagesPreferences

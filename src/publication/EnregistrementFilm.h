#pragma once

#include "publication/ObjetJsonOrdonne.h"

class mrtDBRecord;

namespace Publication {

// What the film record of a "publish" request takes from the active profile.
struct OptionsEnregistrement {
    bool articlesALaFin = false; // "preferences_generales/articles_a_la_fin"
    qint64 modeArticles = 0;     // "preferences_generales/articles_a_la_fin_mode"
    int largeurAffiche = 0;      // "publication/taille_affiches"; 0: no limit
    bool forceChmod = false;     // "publication/force_chmod"
};

// The 34 columns sent after "DateHeureMAJ" and "TitreVF", in the order the site reads them.
const QStringList& ColonnesEnvoyees();

// Adds the film's entries to `enregistrement`: for an addition or update its columns, its poster (a
// JPEG at most `largeurAffiche` wide, Base64 on one line) and "forceCHMOD"; for a deletion the title
// alone. False when the poster could not be encoded (no "Affiche" then).
bool AjouterFilm(ObjetJsonOrdonne& enregistrement, const mrtDBRecord& film, bool titreSeul,
                 const OptionsEnregistrement& options);

} // namespace Publication

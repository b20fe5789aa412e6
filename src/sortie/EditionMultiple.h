#pragma once

#include "db/TravailFilms.h"

#include <QString>
#include <array>

class mrtDBRecord;
class mrtDBSearch;

// The seventeen fields of the multi-film editor, in the order they are written into a film.
enum class ChampMultiple {
    Reference,
    Support,
    Edition,
    NombreSupport,
    Zone,
    Langues,
    SousTitres,
    Audio,
    Genre,
    Pays,
    Annee,
    Commentaires,
    Note,
    FilmVu,
    EntreeType,
    EntreeSource,
    EntreeDate,
};
inline constexpr int kNombreChampsMultiples = 17;

// What the multi-film editor holds: for each field, whether it is applied and its text as shown
// (the entry date in the profile's display format, the note as its row's text).
struct SaisieMultiple {
    struct Champ {
        bool appliquer = false;
        QString texte;
    };
    enum class Vu { Non, Oui, Indetermine };

    std::array<Champ, kNombreChampsMultiples> champs;
    // The seen box, mixed until clicked.
    Vu filmVu = Vu::Indetermine;

    Champ& operator[](ChampMultiple c) { return champs[static_cast<int>(c)]; }
    const Champ& operator[](ChampMultiple c) const { return champs[static_cast<int>(c)]; }
    // No field is to be applied.
    bool Vide() const;
};

namespace EditionMultiple {

// The films column a field is written into.
QString Colonne(ChampMultiple c);

// The first fault of a form, with the text of its error dialog.
struct Faute {
    enum class Genre { Aucune, Date, Annee };
    Genre genre = Genre::Aucune;
    QString titre;
    QString detail;
    bool valide() const { return genre == Genre::Aucune; }
};

// An applied entry date must be a date of the profile's format (an empty date is refused, the zero
// date passes as no date); an applied year, when given, a number from 1800 to 2100 as in the editor.
Faute Controler(const SaisieMultiple& s, const QString& formatDates);

// Sets the applied fields into the film. The seen flag left in its mixed state is not written.
void Appliquer(const SaisieMultiple& s, const QString& formatDates, mrtDBRecord& film);

// One film of the job: the applied fields written, nothing else of the film read or written.
TravailFilms::Operation Operation(const SaisieMultiple& s, const QString& formatDates);

// Whether the search `recherche` picks films by a column of an applied field: the films it lists may no
// longer be the ones it picks once the fields are written.
bool RechercheTouchee(const SaisieMultiple& s, const mrtDBSearch* recherche);

} // namespace EditionMultiple

#pragma once

#include "internet/AdressesInternet.h"
#include "reseau/SocketRecherche.h"

#include <QString>

// The kinds of source a source id names.
enum class GenreSource { Aucune, DVDfr, MovieCovers, TMDb, Script };

namespace RequetesSources {

inline const QString kDVDfr = QStringLiteral("#DVDFR");
inline const QString kMovieCovers = QStringLiteral("#MOVIECOVERS");
// The MovieCovers title index in the cache folder.
inline const QString kIndexMovieCovers = QStringLiteral("moviecovers.txt");

GenreSource Genre(const QString& site);
// TMDb's language of a "#TMDB_xx" id: "xx" in lower case.
QString LangueTMDb(const QString& site);

// 13 characters that read as a whole number.
bool isEAN(const QString& texte);
// A text as one URL query component, UTF-8 and percent-encoded: no reserved character stays plain.
QString Encoder(const QString& texte);
// The year a TMDb search adds: the number the text begins with, when strictly between 1850 and 2100.
int AnneeTMDb(const QString& texte);

struct OptionsListe {
    bool ean = false; // DVDfr: search by EAN code
    QString annee;    // TMDb: the year field
};

// The title search of a built-in source (DVDfr, TMDb, the MovieCovers index); an empty address for
// another source.
RequeteHttp Liste(const QString& site, const QString& motsCles, const OptionsListe& options,
                  const AdressesInternet& adresses, const QString& cleTMDb);
// The detail request of a built-in source for `cle` (the row's id, or the MovieCovers key).
RequeteHttp Detail(const QString& site, const QString& cle, const AdressesInternet& adresses,
                   const QString& cleTMDb);

// Keywords from a film title: punctuation and edition words out; nothing when the title is empty.
std::optional<QString> SuggestionMotCle(const QString& titre);

} // namespace RequetesSources

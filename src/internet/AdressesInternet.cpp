/*
 * Builds the set of web addresses from the global settings: each field starts at its built-in
 * default, and a trimmed stored value replaces it when it passes the address check in strict
 * parsing.
 */
#include "internet/AdressesInternet.h"

#include "core/AdresseWeb.h"
#include "prefs/ReglagesProfil.h"

#include <QUrl>

namespace {

void lire(const ReglagesProfil& r, const QString& cle, QString& adresse) {
    const QString valeur = r.ValeurGlobale(cle).toString().trimmed();
    if (AdresseWeb::Permise(QUrl(valeur, QUrl::StrictMode)))
        adresse = valeur;
}

} // namespace

AdressesInternet AdressesInternet::Lire(const ReglagesProfil& reglages) {
    AdressesInternet a;
    lire(reglages, kCleDVDfr, a.dvdfr);
    lire(reglages, kCleTMDbApi, a.tmdbApi);
    lire(reglages, kCleTMDbImages, a.tmdbImages);
    lire(reglages, kCleMovieCovers, a.movieCovers);
    return a;
}

#include "internet/AdressesInternet.h"

#include "prefs/ReglagesProfil.h"

#include <QUrl>

namespace {

void lire(const ReglagesProfil& r, const QString& cle, QString& adresse) {
    const QString valeur = r.ValeurGlobale(cle).toString().trimmed();
    const QUrl url(valeur, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (schema == u"http" || schema == u"https"))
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

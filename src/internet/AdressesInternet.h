#pragma once

#include <QString>

class ReglagesProfil;

// Where the web sources are reached: settings with the services' own addresses as defaults, so that
// tests point them at 127.0.0.1. The TMDb key is a secret, never one of these.
struct AdressesInternet {
    QString dvdfr = QStringLiteral("https://www.dvdfr.com");
    QString tmdbApi = QStringLiteral("https://api.themoviedb.org");
    QString tmdbImages = QStringLiteral("https://image.tmdb.org"); // the reader adds "/t/p/original"
    QString movieCovers = QStringLiteral("https://www.moviecovers.com");

    // The sites' home pages, opened for the user.
    static inline const QString kAccueilDVDfr = QStringLiteral("https://www.dvdfr.com/");
    static inline const QString kAccueilTMDb = QStringLiteral("https://www.themoviedb.org/");
    static inline const QString kAccueilMovieCovers = QStringLiteral("https://www.moviecovers.com/");

    // Global preference keys of the four addresses.
    static inline const QString kCleDVDfr = QStringLiteral("internet/adresse_dvdfr");
    static inline const QString kCleTMDbApi = QStringLiteral("internet/adresse_tmdb_api");
    static inline const QString kCleTMDbImages = QStringLiteral("internet/adresse_tmdb_images");
    static inline const QString kCleMovieCovers = QStringLiteral("internet/adresse_moviecovers");

    // The settings' values; one that is not an http or https address keeps its default.
    static AdressesInternet Lire(const ReglagesProfil& reglages);
};

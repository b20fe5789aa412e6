/*
 * Turns a source id and the user's keywords into the HTTP requests of the built-in sources, for a
 * title list and then for one film's detail. Genre decides the source in both Liste and Detail, so
 * the two agree on what an id means; an empty id or a script's id leaves the request as
 * constructed, with no address. Nothing is sent here: the caller gets the address, headers and
 * body. SuggestionMotCle stands apart and makes keywords from a film's title.
 */
#include "internet/RequetesSources.h"

#include <QRegularExpression>

namespace RequetesSources {

namespace {

// Drops the trailing slashes, several as well as one, so that the appended paths, which begin with
// "/", do not double them.
QString sansBarre(QString base) {
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

// The address as built: its percent-encoded parts stay as they are.
QUrl adresse(const QString& texte) {
    return QUrl::fromEncoded(texte.toUtf8(), QUrl::StrictMode);
}

} // namespace

GenreSource Genre(const QString& site) {
    if (site.isEmpty())
        return GenreSource::Aucune;
    if (site.compare(kDVDfr, Qt::CaseInsensitive) == 0)
        return GenreSource::DVDfr;
    if (site.compare(kMovieCovers, Qt::CaseInsensitive) == 0)
        return GenreSource::MovieCovers;
    // Tested on the first five characters because the language follows: "#TMDB_fr" is TMDb with
    // "fr". An id that matches none of these tests is taken for a script.
    if (site.left(5).compare(u"#TMDB", Qt::CaseInsensitive) == 0)
        return GenreSource::TMDb;
    return GenreSource::Script;
}

QString LangueTMDb(const QString& site) {
    return site.right(2).toLower();
}

bool isEAN(const QString& texte) {
    if (texte.size() != 13)
        return false;
    bool ok = false;
    texte.toDouble(&ok);
    return ok;
}

QString Encoder(const QString& texte) {
    return QString::fromLatin1(QUrl::toPercentEncoding(texte));
}

int AnneeTMDb(const QString& texte) {
    static const QRegularExpression debut(QStringLiteral("^\\s*[+-]?\\d+"));
    const auto m = debut.match(texte);
    // "1994 (VF)" gives 1994 and "1850" gives 0, as the bounds are excluded. A number too long for
    // an int also gives 0, since toInt fails.
    const int v = m.hasMatch() ? m.captured().trimmed().toInt() : 0;
    return (v > 1850 && v < 2100) ? v : 0;
}

RequeteHttp Liste(const QString& site, const QString& motsCles, const OptionsListe& options,
                  const AdressesInternet& adresses, const QString& cleTMDb) {
    RequeteHttp r;
    const QString k = Encoder(motsCles);
    switch (Genre(site)) {
    case GenreSource::DVDfr: {
        // Keywords that look like an EAN are searched as one even when the option is off.
        const bool ean = options.ean || isEAN(motsCles);
        r.url = adresse(sansBarre(adresses.dvdfr) + QStringLiteral("/api/search.php?title=") +
                        (ean ? QStringLiteral("EAN:") : QString()) + k);
        r.entetes.append(qMakePair(QByteArray("User-Agent"), QByteArray("MAROVINTA")));
        break;
    }
    case GenreSource::TMDb: {
        QString u = sansBarre(adresses.tmdbApi) + QStringLiteral("/3/search/movie?language=") +
                    LangueTMDb(site) + QStringLiteral("&api_key=") + Encoder(cleTMDb) +
                    QStringLiteral("&query=") + k;
        if (!options.annee.isEmpty()) {
            if (const int annee = AnneeTMDb(options.annee))
                u += QStringLiteral("&year=") + QString::number(annee);
        }
        r.url = adresse(u);
        break;
    }
    // The title index is asked for as a whole: the keywords have no part in this address.
    case GenreSource::MovieCovers:
        r.url = adresse(sansBarre(adresses.movieCovers) + QStringLiteral("/DATA/movies.txt"));
        break;
    case GenreSource::Aucune:
    case GenreSource::Script:
        break;
    }
    return r;
}

RequeteHttp Detail(const QString& site, const QString& cle, const AdressesInternet& adresses,
                   const QString& cleTMDb) {
    RequeteHttp r;
    switch (Genre(site)) {
    case GenreSource::DVDfr:
        r.url = adresse(sansBarre(adresses.dvdfr) + QStringLiteral("/api/dvd.php?id=") + Encoder(cle));
        r.entetes.append(qMakePair(QByteArray("User-Agent"), QByteArray("MAROVINTA")));
        break;
    case GenreSource::TMDb:
        r.url = adresse(sansBarre(adresses.tmdbApi) + QStringLiteral("/3/movie/") + Encoder(cle) +
                        QStringLiteral("?api_key=") + Encoder(cleTMDb) + QStringLiteral("&language=") +
                        LangueTMDb(site) + QStringLiteral("&append_to_response=images,casts,trailers"));
        break;
    case GenreSource::MovieCovers:
        // The key goes percent-encoded: blanks, "&" or "=" in a title never split the form.
        r.methode = QStringLiteral("POST");
        r.url = adresse(sansBarre(adresses.movieCovers) + QStringLiteral("/getfilm.html"));
        r.corps = "idmc=" + QUrl::toPercentEncoding(cle);
        r.typeContenu = "application/x-www-form-urlencoded";
        break;
    case GenreSource::Aucune:
    case GenreSource::Script:
        break;
    }
    return r;
}

std::optional<QString> SuggestionMotCle(const QString& titre) {
    if (titre.isEmpty())
        return std::nullopt;
    // The words below are looked for with a blank on both sides, so that " simple " leaves
    // "simplement" alone; the blank put in front lets a title's first word match too.
    QString t = u' ' + titre;
    static const QString signes = QStringLiteral("()\"#@-_!&°?,;.:/=+$*€%§\\");
    for (const QChar c : signes)
        t.replace(c, u' ');
    t.replace(QStringLiteral("œ"), QStringLiteral("oe"), Qt::CaseInsensitive);
    t.replace(QStringLiteral("æ"), QStringLiteral("ae "), Qt::CaseInsensitive);
    static const char* const mots[] = {" collector ", " director s cut ", " collection ",
                                       " edition ",   " speciale ",       " coffret ",
                                       " simple ",    " limite ",         " prestige "};
    // A removed word gives back one blank, so neighbours still match: in " x edition collector y"
    // the second goes first and leaves " edition " whole.
    for (const char* mot : mots)
        t.replace(QLatin1String(mot), QStringLiteral(" "), Qt::CaseInsensitive);
    // One pass: a run of n spaces becomes ceil(n/2).
    QString reduit;
    reduit.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        reduit += t[i];
        if (t[i] == u' ' && i + 1 < t.size() && t[i + 1] == u' ')
            ++i;
    }
    // A title of punctuation alone ends as an empty text, not as nullopt.
    return reduit.trimmed();
}

} // namespace RequetesSources

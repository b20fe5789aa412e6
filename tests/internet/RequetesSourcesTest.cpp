#include "internet/RequetesSources.h"

#include <gtest/gtest.h>

using namespace RequetesSources;

namespace {

AdressesInternet locales() {
    AdressesInternet a;
    a.dvdfr = QStringLiteral("http://127.0.0.1:1/");
    a.tmdbApi = QStringLiteral("http://127.0.0.1:2");
    a.movieCovers = QStringLiteral("http://127.0.0.1:3");
    return a;
}

QString cible(const RequeteHttp& r) {
    return r.url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded);
}

} // namespace

TEST(RequetesSources, SourceKindFromItsId) {
    const struct {
        const char* id;
        GenreSource genre;
    } cas[] = {{"", GenreSource::Aucune},        {"#DVDFR", GenreSource::DVDfr},
               {"#dvdfr", GenreSource::DVDfr},   {"#MOVIECOVERS", GenreSource::MovieCovers},
               {"#TMDB_ZH", GenreSource::TMDb},  {"#TMDB", GenreSource::TMDb},
               {"#DVDFR2", GenreSource::Script}, {"Cine.xml", GenreSource::Script}};
    for (const auto& c : cas)
        EXPECT_EQ(Genre(QString::fromUtf8(c.id)), c.genre) << c.id;
}

TEST(RequetesSources, EanIsThirteenCharactersReadAsANumber) {
    const struct {
        const char* texte;
        bool ean;
    } cas[] = {{"3700259801234", true},
               {"370025980123", false},
               {"37002598012a4", false},
               {"37002598012345", false},
               {"", false},
               {"3700259 01234", false}};
    for (const auto& c : cas)
        EXPECT_EQ(isEAN(QString::fromUtf8(c.texte)), c.ean) << c.texte;
}

TEST(RequetesSources, TmdbYearOnlyStrictlyBetweenTheLimits) {
    const struct {
        const char* texte;
        int annee;
    } cas[] = {{"1850", 0},    {"2100", 0},           {"", 0}, {"abc", 0}, {"1851", 1851},
               {"2099", 2099}, {"1999 ou 2000", 1999}};
    for (const auto& c : cas)
        EXPECT_EQ(AnneeTMDb(QString::fromUtf8(c.texte)), c.annee) << c.texte;
}

TEST(RequetesSources, TitleSearchRequestPerSource) {
    const struct {
        const char* site;
        const char* mots;
        bool ean;
        const char* annee;
        const char* attendu;
    } cas[] = {
        {"#DVDFR", "3700259801234", false, "", "/api/search.php?title=EAN:3700259801234"},
        {"#DVDFR", "370025980123", false, "", "/api/search.php?title=370025980123"},
        {"#DVDFR", "Le Voyage", true, "", "/api/search.php?title=EAN:Le%20Voyage"},
        {"#DVDFR", "Tom & Jerry = 2?#", false, "", "/api/search.php?title=Tom%20%26%20Jerry%20%3D%202%3F%23"},
        {"#TMDB_EN", "Alien", false, "1979",
         "/3/search/movie?language=en&api_key=0123abcd&query=Alien&year=1979"},
        {"#TMDB_ZH", "Été", false, "2100",
         "/3/search/movie?language=zh&api_key=0123abcd&query=%C3%89t%C3%A9"},
        {"#MOVIECOVERS", "Alien", false, "", "/DATA/movies.txt"},
    };
    for (const auto& c : cas) {
        OptionsListe o;
        o.ean = c.ean;
        o.annee = QString::fromUtf8(c.annee);
        const RequeteHttp r = Liste(QString::fromUtf8(c.site), QString::fromUtf8(c.mots), o, locales(),
                                    QStringLiteral("0123abcd"));
        EXPECT_EQ(r.methode, u"GET") << c.site;
        EXPECT_EQ(cible(r), QString::fromUtf8(c.attendu)) << c.site << " " << c.mots;
    }
    EXPECT_TRUE(Liste(QStringLiteral("Cine.xml"), QStringLiteral("x"), {}, locales(), {}).url.isEmpty());
}

TEST(RequetesSources, DetailRequestPerSource) {
    const RequeteHttp dvdfr = Detail(QStringLiteral("#DVDFR"), QStringLiteral("4521"), locales(), {});
    EXPECT_EQ(dvdfr.url.toString(), u"http://127.0.0.1:1/api/dvd.php?id=4521");
    const RequeteHttp tmdb =
        Detail(QStringLiteral("#TMDB_DE"), QStringLiteral("348"), locales(), QStringLiteral("k"));
    EXPECT_EQ(cible(tmdb), u"/3/movie/348?api_key=k&language=de&append_to_response=images,casts,trailers");
    // The MovieCovers key is a form value: blanks, "&" and "=" are encoded.
    const RequeteHttp mc =
        Detail(QStringLiteral("#MOVIECOVERS"), QStringLiteral("VOYAGE & RETOUR (LE)=1"), locales(), {});
    EXPECT_EQ(mc.methode, u"POST");
    EXPECT_EQ(cible(mc), u"/getfilm.html");
    EXPECT_EQ(mc.corps, "idmc=VOYAGE%20%26%20RETOUR%20%28LE%29%3D1");
    EXPECT_EQ(mc.typeContenu, "application/x-www-form-urlencoded");
}

TEST(RequetesSources, KeywordsFromATitle) {
    const struct {
        const char* titre;
        const char* mots;
    } cas[] = {
        {"Le Voyage (Edition Collector)", "Le Voyage"},
        {"Le Voyage - Edition Collector", "Le Voyage  Collector"},
        {"COLLECTOR EDITION Les Marins", "Les Marins"},
        {"Simple Histoire", "Histoire"},
        {"Coffret Les Marins", "Les Marins"},
        {"Les Marins: Edition limitee 2 DVD", "Les Marins limitee 2 DVD"},
        {"Nuit Blanche - Director's Cut", "Nuit Blanche  Director's Cut"},
        {"Nuit Blanche (Director s Cut)", "Nuit Blanche"},
        {"Sœur Anne", "Soeur Anne"},
        {"Lætitia", "Lae titia"},
        {"Le Voyage [Collector]", "Le Voyage [Collector]"},
        {"Le Voyage...", "Le Voyage"},
        {"A      B", "A   B"},
        {"   ", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(SuggestionMotCle(QString::fromUtf8(c.titre)).value_or(QStringLiteral("<none>")),
                  QString::fromUtf8(c.mots))
            << c.titre;
    EXPECT_FALSE(SuggestionMotCle(QString()).has_value());
}

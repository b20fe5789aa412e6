/*
 * Checks how JSON replies become a list of titles, or the fields and picture addresses of one
 * film. Fixtures cover whole replies, while film() builds a small valid reply into which a table
 * row inserts the members it is about. contexte() supplies the settings that change the result:
 * roles, interface language and the base address of pictures. The two readings fail differently: a
 * list keeps the rows read before the bad element, whereas a film reply that fails leaves the
 * record empty and names the cause in its message.
 */
#include "sources/LecteurTMDb.h"

#include "SourcesTestSupport.h"

using namespace sourcestest;

namespace {

const QString kBase = QStringLiteral("https://img.example.test");
// Built from kBase, so it must stay below it: objects of one source file are initialised in the
// order of their definitions.
const QString kPrefixe = kBase + QStringLiteral("/t/p/original");
// The list reading reports this text alone; the film reading appends its cause in parentheses
// directly after it, without a space.
const QString kIllisible = QStringLiteral("The file is empty or can not be read");

// Roles are off by default, so a test that expects characters, or the error for a missing one, has
// to pass true.
ContexteLecture contexte(bool roles = false, const QString& langue = QStringLiteral("English")) {
    ContexteLecture c;
    c.site = QStringLiteral("#TMDB_fr");
    c.roles = roles;
    c.langueInterface = langue;
    c.baseImagesTMDb = kBase;
    return c;
}

// Uses a new reader for each call; ReadingTwiceGivesTheSameValues calls LireDetail itself because
// it needs the same reader twice.
ResultatDetail detail(const QByteArray& octets, mrtDBRecord& record, const ContexteLecture& c = contexte()) {
    LecteurTMDb lecteur;
    return lecteur.LireDetail(octets, c, record);
}

// A movie reply with the five required members and `autres` members after them.
QByteArray film(const char* autres = "") {
    // The object is left open here so that more members can be added before the closing brace.
    // `autres` is inserted as raw JSON and must hold whole members without a comma at either end.
    QByteArray json(R"({"title": "T", "original_title": "O", "overview": "S", "runtime": 100,)"
                    R"( "release_date": "2000-01-01")");
    // With nothing to add, the comma must be left out too, or the reply would no longer be valid
    // JSON.
    if (*autres)
        json += QByteArray(", ") + autres;
    return json + "}";
}

} // namespace

TEST(LecteurTMDbListeTest, OneRowPerResultWithItsYear) {
    LecteurTMDb lecteur;
    const ResultatListe r = lecteur.LireListe(Fixture("tmdb/search.json"), contexte());
    ASSERT_FALSE(r.erreur.has_value());
    // The year is added in parentheses when there is one; without it the title stands alone, with
    // no empty parentheses. A year text of two characters is shown as it is, "Court (19)".
    // Identifier 4321 is expected twice: repeated results are neither merged nor reordered.
    const QList<TitreTrouve> attendu{
        {"4321", "Le Titre (2001)"},
        {"77", "Sans Date"},
        {"78", "Date Vide"},
        {"79", "Pas De Date"},
        {"80", U("Année Seule (1999)")},
        {"81", "Court (19)"},
        {"4321", "Le Titre (2001)"},
        {"82", "Id En Texte (2003)"},
    };
    // Stops the test when the sizes differ, because the loop indexes both lists with the same
    // counter.
    ASSERT_EQ(r.titres.size(), attendu.size());
    for (qsizetype i = 0; i < attendu.size(); ++i) {
        EXPECT_EQ(r.titres[i].id, attendu[i].id) << i;
        EXPECT_EQ(r.titres[i].titre, attendu[i].titre) << i;
    }
    EXPECT_EQ(r.etat, QStringLiteral("8 title(s) found"));
    // An empty result list is a normal answer with a count of 0; the failing replies of the next
    // test end with "End of analysis." instead.
    EXPECT_EQ(lecteur.LireListe(Fixture("tmdb/search_vide.json"), contexte()).etat,
              QStringLiteral("0 title(s) found"));
}

// A reply that is no list adds no row; an element that fails keeps the rows of the elements before it.
TEST(LecteurTMDbListeTest, MalformedRepliesGiveTheErrorAndKeepTheRowsRead) {
    // Rows survive when the reply can be parsed and one element is bad: the element without an id
    // comes after "Cinq", which stays. A valid reply cut after 120 bytes gives no row at all. A
    // results member that is null or an object is an error, not an empty list.
    const struct {
        QByteArray octets;
        QStringList titres; // the rows kept
    } cas[] = {
        {QByteArray(), {}},
        {" \n ", {}},
        {"<html>", {}},
        {"[1, 2]", {}},
        {R"({"results": null})", {}},
        {R"({"results": {"id": 1}})", {}},
        {R"({"results": [1]})", {}},
        {R"({"results": [{"id": 1}]})", {}},
        {Fixture("tmdb/search_sans_titre.json"), {"Un (2001)", "Deux (2002)"}},
        {R"({"results": [{"id": 5, "title": "Cinq"}, {"title": "Sans id"}]})", {"Cinq"}},
        {Fixture("tmdb/search_erreur_service.json"), {}},
        {Fixture("tmdb/search.json").left(120), {}},
    };
    for (const auto& c : cas) {
        LecteurTMDb lecteur;
        const ResultatListe r = lecteur.LireListe(c.octets, contexte());
        ASSERT_TRUE(r.erreur.has_value()) << c.octets.constData();
        EXPECT_EQ(r.erreur->code, 0);
        EXPECT_EQ(r.erreur->titre, QStringLiteral("Error"));
        EXPECT_EQ(r.erreur->detail, kIllisible);
        QStringList titres;
        for (const TitreTrouve& t : r.titres)
            titres << t.titre;
        EXPECT_EQ(titres, c.titres) << c.octets.constData();
        EXPECT_EQ(r.etat, QStringLiteral("End of analysis."));
    }
}

TEST(LecteurTMDbDetailTest, ReadsTheFilmFieldsAndPictures) {
    mrtDBRecord record;
    const ResultatDetail r = detail(Fixture("tmdb/movie.json"), record, contexte(true));
    ASSERT_TRUE(r.lu);
    EXPECT_FALSE(r.erreur.has_value());
    // The separators differ by field: " / " for genres and countries, ", " for languages, a
    // carriage return between people. Line feeds inside the synopsis are kept, and so is the
    // "&eacute;" entity. A role is put in parentheses after the name, so it must not contain any
    // itself: the expected text has "(Jack -voice-)". A cast member without a role gets no
    // parentheses.
    AttendreChamps(
        record,
        {
            {"TitreVF", "Le Titre"},
            {"TitreVO", "Le Titre Original"},
            {"Synopsis", "Une histoire.\nSur deux lignes, avec &eacute; laissé tel quel."},
            {"Annee", "2001"},
            {"BAChemin", "https://www.youtube.com/watch?v=abc333&hd=1"},
            {"BAType", ""},
            {"Genre", "Drame / Policier / Thriller"},
            {"Pays", "France / Belgium"},
            {"Langues", "French, German"},
            {"Acteurs", "Alice Dupont (Jack -voice-)\rSmith Jr.\rBob Host (Himself  host)\rNull Role"},
            {"Realisateurs", "Claire Réal\rDan Second"},
        });
    EXPECT_EQ(record.GetValue(QStringLiteral("Duree")).toLongLong(), 118);

    // Posters come before backdrops, and the first address of the joined list becomes urlAffiche.
    const QStringList urls{kPrefixe + "/affiche1.jpg", kPrefixe + "/affiche2.jpg", kPrefixe + "/fond1.jpg",
                           kPrefixe + "/fond2.jpg", kPrefixe + "/fond.3.png"};
    EXPECT_EQ(r.urlsAffiches, urls);
    // Runs parallel to the addresses, one label for each. The name stops at the first dot, so
    // "fond.3.png" is labelled "fond" while its address keeps the full file name.
    EXPECT_EQ(r.typesAffiches, QStringList({"affiche1 - poster - 1000x1500", "affiche2 - poster - 500x750",
                                            "fond1 - backdrop - 1920x1080", "fond2 - backdrop - 1280x720",
                                            "fond - backdrop - 3840x2160"}));
    EXPECT_EQ(r.urlAffiche, urls[0]);
    EXPECT_EQ(r.indiceImage, 0);
    // Each block starts with its own carriage return, which is also what separates the end of the
    // posters from the start of the backdrops.
    EXPECT_EQ(Champ(record, "Commentaires"), "\r[XBMC-POSTERS]\r" + urls[0] + "\r" + urls[1] +
                                                 "\r[/XBMC-POSTERS]\r[XBMC-FANARTS]\r" + urls[2] + "\r" +
                                                 urls[3] + "\r" + urls[4] + "\r[/XBMC-FANARTS]");
}

TEST(LecteurTMDbDetailTest, FivePlainMembersAreEnough) {
    mrtDBRecord record;
    // Roles are requested although the reply has no cast: a missing optional member leaves its
    // field empty, where an incomplete one is an error.
    const ResultatDetail r = detail(Fixture("tmdb/movie_minimal.json"), record, contexte(true));
    ASSERT_TRUE(r.lu);
    EXPECT_FALSE(r.erreur.has_value());
    EXPECT_EQ(Champ(record, "TitreVF"), QStringLiteral("Seul"));
    EXPECT_EQ(Champ(record, "TitreVO"), QStringLiteral("Alone"));
    EXPECT_EQ(Champ(record, "Annee"), QStringLiteral("1987"));
    EXPECT_EQ(record.GetValue(QStringLiteral("Duree")).toLongLong(), 90);
    for (const char* vide :
         {"Synopsis", "BAChemin", "Genre", "Pays", "Langues", "Acteurs", "Realisateurs", "Commentaires"})
        EXPECT_EQ(Champ(record, vide), QString()) << vide;
    EXPECT_TRUE(r.urlsAffiches.isEmpty());
    EXPECT_TRUE(r.urlAffiche.isEmpty());
}

TEST(LecteurTMDbDetailTest, RolesAndInterfaceLanguageChangeTheirFields) {
    mrtDBRecord record;
    // The interface language changes the names of the film's languages: the same reply gave
    // "French, German" under English.
    detail(Fixture("tmdb/movie.json"), record, contexte(false, QStringLiteral("Français")));
    EXPECT_EQ(Champ(record, "Acteurs"), QStringLiteral("Alice Dupont\rSmith Jr.\rBob Host\rNull Role"));
    EXPECT_EQ(Champ(record, "Langues"), QStringLiteral("Français, Allemand"));
    // Without roles a cast member needs no character.
    mrtDBRecord sans;
    // The same cast entry read with roles on is an error, as the "character" row of
    // MalformedRepliesFailWithTheirMessage shows.
    EXPECT_TRUE(detail(film(R"("casts": {"cast": [{"name": "A"}], "crew": []})"), sans).lu);
    EXPECT_EQ(Champ(sans, "Acteurs"), QStringLiteral("A"));
}

TEST(LecteurTMDbDetailTest, OptionalMembersTable) {
    // An empty element keeps its separator: a null name between A and C gives "A /  / C", and a
    // language code without a known name leaves "Italian, ". An empty trailer source still
    // produces an address, but an empty trailer list produces none. Crew members with another job,
    // such as "Writer", are not put in Realisateurs, and members the reader does not know are
    // skipped.
    const struct {
        const char* membres;
        const char* champ;
        const char* valeur;
    } cas[] = {
        {"", "Genre", ""},
        {"", "Acteurs", ""},
        {R"("trailers": {"youtube": []})", "BAChemin", ""},
        {R"("trailers": {"youtube": [{"source": ""}]})", "BAChemin", "https://www.youtube.com/watch?v=&hd=1"},
        {R"("genres": [{"name": "A"}])", "Genre", "A"},
        {R"("genres": [])", "Genre", ""},
        {R"("genres": [{"name": "A"}, {"name": null}, {"name": "C"}])", "Genre", "A /  / C"},
        {R"("spoken_languages": [{"iso_639_1": "it"}, {"iso_639_1": "xx"}])", "Langues", "Italian, "},
        {R"("casts": {"cast": [], "crew": [{"job": "Writer", "name": "W"}]})", "Realisateurs", ""},
        {R"("casts": {"cast": [{"name": "A", "character": ""}], "crew": []})", "Acteurs", "A"},
        {R"("unknown": {"deep": [1, 2, {"x": null}]}, "genres": [{"id": 1, "name": "G", "extra": [1]}])",
         "Genre", "G"},
    };
    for (const auto& c : cas) {
        mrtDBRecord record;
        const ResultatDetail r = detail(film(c.membres), record, contexte(true));
        EXPECT_TRUE(r.lu) << c.membres;
        EXPECT_EQ(Champ(record, c.champ), U(c.valeur)) << c.membres;
    }
}

TEST(LecteurTMDbDetailTest, NullsAndOtherTypesReadAsEmpty) {
    mrtDBRecord record;
    // A required member has to be present but may be null: the reading succeeds with empty text,
    // or with 0 for the running time.
    ASSERT_TRUE(detail(Fixture("tmdb/movie_nulls.json"), record).lu);
    EXPECT_EQ(Champ(record, "TitreVF"), QStringLiteral("Nulls"));
    EXPECT_EQ(Champ(record, "TitreVO"), QString());
    EXPECT_EQ(Champ(record, "Synopsis"), QString());
    EXPECT_EQ(Champ(record, "Annee"), QString());
    EXPECT_EQ(record.GetValue(QStringLiteral("Duree")).toLongLong(), 0);
    // The first name is empty, yet its separator remains, so the text begins with " / ".
    EXPECT_EQ(Champ(record, "Genre"), U(" / 12 / Comédie"));
    EXPECT_EQ(Champ(record, "Langues"), QStringLiteral("English, "));
    EXPECT_EQ(Champ(record, "BAChemin"), QStringLiteral("https://www.youtube.com/watch?v=&hd=1"));

    mrtDBRecord autre;
    const ResultatDetail r = detail(Fixture("tmdb/movie_types_inattendus.json"), autre, contexte(true));
    ASSERT_TRUE(r.lu);
    // A number where text is expected is not always dropped: the title reads "123" here and the
    // role below reads "7".
    EXPECT_EQ(Champ(autre, "TitreVF"), QStringLiteral("123"));
    EXPECT_EQ(Champ(autre, "TitreVO"), QString());
    EXPECT_EQ(Champ(autre, "Synopsis"), QString());
    EXPECT_EQ(autre.GetValue(QStringLiteral("Duree")).toLongLong(), 0);
    EXPECT_EQ(Champ(autre, "Acteurs"), QStringLiteral("A (7)"));
    EXPECT_EQ(Champ(autre, "Realisateurs"), QString());
    // The label has no size, the form given to a picture taken from "poster_path" in the next
    // test.
    EXPECT_EQ(r.typesAffiches, QStringList{QStringLiteral("seule - poster")});
}

TEST(LecteurTMDbDetailTest, PictureListsAndMediaCentreBlocks) {
    const QString p = kPrefixe;
    // "poster_path" is a fallback for when there is no other picture. In the first row it is
    // ignored although the poster list is empty, because there are backdrops, and "/b1.jpg"
    // becomes the cover. A null or empty path gives no picture. A block is written in Commentaires
    // for a kind of picture that has at least one address, so no empty block appears.
    const struct {
        const char* membres;
        QStringList urls;
        QStringList types;
        QString commentaires;
    } cas[] = {
        {R"("images": {"posters": [], "backdrops": [{"file_path": "/b1.jpg", "width": 2, "height": 1},)"
         R"( {"file_path": "/b2", "width": 4, "height": 3}]}, "poster_path": "/p.jpg")",
         {p + "/b1.jpg", p + "/b2"},
         {"b1 - backdrop - 2x1", "b2 - backdrop - 4x3"},
         "\r[XBMC-FANARTS]\r" + p + "/b1.jpg\r" + p + "/b2\r[/XBMC-FANARTS]"},
        {R"("images": {"posters": [], "backdrops": []}, "poster_path": "/abcd.jpg")",
         {p + "/abcd.jpg"},
         {"abcd - poster"},
         "\r[XBMC-POSTERS]\r" + p + "/abcd.jpg\r[/XBMC-POSTERS]"},
        {R"("poster_path": "/ab.cd.jpg")",
         {p + "/ab.cd.jpg"},
         {"ab - poster"},
         "\r[XBMC-POSTERS]\r" + p + "/ab.cd.jpg\r[/XBMC-POSTERS]"},
        {R"("poster_path": null)", {}, {}, ""},
        {R"("poster_path": "")", {}, {}, ""},
        {"", {}, {}, ""},
    };
    for (const auto& c : cas) {
        mrtDBRecord record;
        const ResultatDetail r = detail(film(c.membres), record);
        ASSERT_TRUE(r.lu) << c.membres;
        EXPECT_EQ(r.urlsAffiches, c.urls) << c.membres;
        EXPECT_EQ(r.typesAffiches, c.types) << c.membres;
        // value(0) returns an empty string for an empty list, which is the expected cover when
        // there is no picture; indexing would not be valid there.
        EXPECT_EQ(r.urlAffiche, c.urls.value(0)) << c.membres;
        EXPECT_EQ(Champ(record, "Commentaires"), c.commentaires) << c.membres;
    }
}

TEST(LecteurTMDbDetailTest, PicturesNeedAWebBase) {
    // The base must be a web address. Otherwise the film is still read, but without pictures, and
    // Commentaires gets no block pointing to addresses that cannot be fetched.
    for (const char* base : {"", "file:///tmp", "ftp://img.example.test"}) {
        ContexteLecture c = contexte();
        c.baseImagesTMDb = QLatin1String(base);
        mrtDBRecord record;
        const ResultatDetail r = detail(Fixture("tmdb/movie.json"), record, c);
        EXPECT_TRUE(r.lu) << base;
        EXPECT_TRUE(r.urlsAffiches.isEmpty()) << base;
        EXPECT_TRUE(r.urlAffiche.isEmpty()) << base;
        EXPECT_EQ(Champ(record, "Commentaires"), QString()) << base;
    }
    // A trailing slash of the base is not doubled.
    ContexteLecture c = contexte();
    c.baseImagesTMDb = kBase + "/";
    mrtDBRecord record;
    EXPECT_EQ(detail(film(R"("poster_path": "/a.jpg")"), record, c).urlAffiche, kPrefixe + "/a.jpg");
}

TEST(LecteurTMDbDetailTest, ReadingTwiceGivesTheSameValues) {
    // Reader and record are both reused on purpose: values left in either from the first reading
    // would show up as repeated text in the second.
    LecteurTMDb lecteur;
    mrtDBRecord record;
    const ResultatDetail premier = lecteur.LireDetail(Fixture("tmdb/movie.json"), contexte(), record);
    const QString commentaires = Champ(record, "Commentaires");
    const ResultatDetail second = lecteur.LireDetail(Fixture("tmdb/movie.json"), contexte(), record);
    EXPECT_EQ(second.urlsAffiches, premier.urlsAffiches);
    EXPECT_EQ(Champ(record, "Commentaires"), commentaires);
    // Four cast members need three separators; appending to the earlier value would give more.
    EXPECT_EQ(Champ(record, "Acteurs").count(u'\r'), 3);
}

TEST(LecteurTMDbDetailTest, MalformedRepliesFailWithTheirMessage) {
    // An empty or blank reply is treated as an object without members, so the first required one,
    // "title", is reported. A list that is present must be an array or object: null is refused
    // here, though a null name inside an element is accepted. A null element counts as an object
    // without members, so "genres": [null] reports "name". Each message names the innermost
    // missing member, "height" rather than "images".
    const struct {
        QByteArray octets;
        const char* message; // inside the parentheses; empty: any
    } cas[] = {
        {QByteArray(), "the member \"title\" is missing"},
        {"   ", "the member \"title\" is missing"},
        {"{not json", ""},
        {Fixture("tmdb/movie_tronque.json"), ""},
        {Fixture("tmdb/movie_sans_runtime.json"), "the member \"runtime\" is missing"},
        {Fixture("tmdb/movie_genres_null.json"), "the member \"genres\" is not an object or an array"},
        {Fixture("tmdb/movie_affiche_sans_hauteur.json"), "the member \"height\" is missing"},
        {film(R"("trailers": {})"), "the member \"youtube\" is missing"},
        {film(R"("trailers": {"youtube": [{"name": "x"}]})"), "the member \"source\" is missing"},
        {film(R"("trailers": null)"), "the member \"trailers\" is not an object or an array"},
        {film(R"("casts": {"cast": []})"), "the member \"crew\" is missing"},
        {film(R"("casts": {"crew": []})"), "the member \"cast\" is missing"},
        {film(R"("casts": {"cast": [{"character": "R"}], "crew": []})"), "the member \"name\" is missing"},
        {film(R"("casts": {"cast": [{"name": "A"}], "crew": []})"), "the member \"character\" is missing"},
        {film(R"("casts": {"cast": [], "crew": [{"name": "A"}]})"), "the member \"job\" is missing"},
        {film(R"("spoken_languages": [{"name": "French"}])"), "the member \"iso_639_1\" is missing"},
        {film(R"("production_countries": "France")"),
         "the member \"production_countries\" is not an object or an array"},
        {film(R"("genres": [null])"), "the member \"name\" is missing"},
        {film(R"("images": {"posters": []})"), "the member \"backdrops\" is missing"},
        {film(R"("images": {"posters": null, "backdrops": []})"),
         "the member \"posters\" is not an object or an array"},
        {film(R"("images": null)"), "the member \"images\" is not an object or an array"},
        {film(R"("images": {"posters": [{"width": 1, "height": 1}], "backdrops": []})"),
         "the member \"file_path\" is missing"},
    };
    for (const auto& c : cas) {
        mrtDBRecord record;
        // Roles must be on, or the cast entry without "character" would be read without error.
        const ResultatDetail r = detail(c.octets, record, contexte(true));
        EXPECT_FALSE(r.lu) << c.octets.constData();
        ASSERT_TRUE(r.erreur.has_value()) << c.octets.constData();
        EXPECT_EQ(r.erreur->code, 0);
        EXPECT_EQ(r.erreur->titre, QStringLiteral("Error"));
        EXPECT_TRUE(r.erreur->detail.startsWith(kIllisible + "(")) << r.erreur->detail.toStdString();
        EXPECT_TRUE(r.erreur->detail.endsWith(u')'));
        // For rows without a message, the JSON that cannot be parsed, the checks above on the
        // start and the closing parenthesis are enough.
        if (*c.message) {
            EXPECT_EQ(r.erreur->detail, kIllisible + "(" + QString::fromUtf8(c.message) + ")");
        }
        EXPECT_TRUE(r.urlsAffiches.isEmpty());
        EXPECT_TRUE(r.urlAffiche.isEmpty());
        EXPECT_EQ(r.etat, QStringLiteral("End of analysis."));
        // Several rows have a valid title and fail in a later member, so this shows that no part
        // of a failed film stays in the record.
        AttendreVide(record);
    }
}

TEST(LecteurTMDbDetailTest, CreditsGiveTheSameMembersAsCasts) {
    const char* membres = R"({"cast": [{"name": "A", "character": "R"}, {"name": "B", "character": ""}],)"
                          R"( "crew": [{"job": "Director", "name": "D"}, {"job": "Writer", "name": "W"}]})";
    for (const char* nom : {"casts", "credits"}) {
        mrtDBRecord record;
        // Forms a single named member, for instance "casts": {...}, which film() can place after
        // its five required ones.
        const QByteArray json = QByteArray("\"") + nom + "\": " + membres;
        ASSERT_TRUE(detail(film(json.constData()), record, contexte(true)).lu) << nom;
        AttendreChamps(record, {{"Acteurs", "A (R)\rB"}, {"Realisateurs", "D"}});
    }
    // Both: the members asked for.
    mrtDBRecord record;
    ASSERT_TRUE(detail(film(R"("casts": {"cast": [{"name": "C"}], "crew": []},)"
                            R"( "credits": {"cast": [{"name": "X"}], "crew": []})"),
                       record)
                    .lu);
    // "casts" wins when both are present, and the two lists are not merged: X does not appear.
    EXPECT_EQ(Champ(record, "Acteurs"), QStringLiteral("C"));
}

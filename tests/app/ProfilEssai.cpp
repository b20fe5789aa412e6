/*
 * Fills the current profile with a fixed collection and gives the tests the counts and names to
 * expect in it. RemplirLeProfil writes the films to the database, then the searches, cover models,
 * site theme, scripts and list settings into the profile's folders, and saves the preferences
 * last. Contenu draws its figures from the same tables and the same remainder rules as film(), so
 * the two must change together. A film is known by its index in kFilms, from which its medium,
 * rating, dates and loans follow. LireRechercheEnregistree reads one search back and needs the
 * profile filled first.
 */
#include "ProfilEssai.h"

#include "db/ParametresConnexion.h"
#include "db/mrtDBBorrower.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "jaquettes/ModeleJaquette.h"
#include "prefs/MPref2.h"
#include "prefs/ReglagesPreferences.h"
#include "publication/SiteWebClass.h"
#include "smartfolder/FichierRecherche.h"

#include <QColor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace registre {

namespace {

// Handed to the writers of the searches and of the cover models; the site theme and the scripts
// are written without it.
const QString kVersion = QStringLiteral("3.11.1");

// The collection: a few dozen films of every genre, decade and medium.
struct FilmProfil {
    const char* titre;
    // Empty where the table gives no second title; film() then stores an empty text instead of
    // leaving the value out.
    const char* titreVO;
    int annee;
    const char* genre;
    const char* pays;
    const char* realisateur;
    int duree;
};
// The position in this table is the film's identity: kFilmSorti, the loan tables and the
// remainders in film() all rest on it. An entry put in the middle shifts the loans and the media
// of those after it, so new ones belong at the end.
const FilmProfil kFilms[] = {
    {"Le Mépris", "", 1963, "Drame", "France", "Jean-Luc Godard", 103},
    {"Alien", "Alien", 1979, "Science-fiction", "USA", "Ridley Scott", 117},
    {"À bout de souffle", "", 1960, "Drame", "France", "Jean-Luc Godard", 90},
    {"Les Quatre Cents Coups", "", 1959, "Drame", "France", "François Truffaut", 99},
    {"La Grande Illusion", "", 1937, "Guerre", "France", "Jean Renoir", 114},
    {"Jules et Jim", "", 1962, "Romance", "France", "François Truffaut", 105},
    {"Le Samouraï", "", 1967, "Policier", "France", "Jean-Pierre Melville", 105},
    {"Playtime", "", 1967, "Comédie", "France", "Jacques Tati", 124},
    {"Les Parapluies de Cherbourg", "", 1964, "Comédie musicale", "France", "Jacques Demy", 91},
    {"Metropolis", "Metropolis", 1927, "Science-fiction", "Allemagne", "Fritz Lang", 153},
    {"Sueurs froides", "Vertigo", 1958, "Thriller", "USA", "Alfred Hitchcock", 128},
    {"Rashōmon", "羅生門", 1950, "Drame", "Japon", "Akira Kurosawa", 88},
    {"Les Sept Samouraïs", "七人の侍", 1954, "Aventure", "Japon", "Akira Kurosawa", 207},
    {"Le Voyage de Chihiro", "千と千尋の神隠し", 2001, "Animation", "Japon", "Hayao Miyazaki", 125},
    {"Il était une fois dans l'Ouest", "C'era una volta il West", 1968, "Western", "Italie", "Sergio Leone",
     165},
    {"Le Bon, la Brute et le Truand", "Il buono, il brutto, il cattivo", 1966, "Western", "Italie",
     "Sergio Leone", 178},
    {"2001 : l'Odyssée de l'espace", "2001: A Space Odyssey", 1968, "Science-fiction", "Royaume-Uni",
     "Stanley Kubrick", 149},
    {"Blade Runner", "Blade Runner", 1982, "Science-fiction", "USA", "Ridley Scott", 117},
    {"Le Fabuleux Destin d'Amélie Poulain", "", 2001, "Comédie", "France", "Jean-Pierre Jeunet", 122},
    {"La Haine", "", 1995, "Drame", "France", "Mathieu Kassovitz", 98},
    {"Les Enfants du paradis", "", 1945, "Drame", "France", "Marcel Carné", 190},
    {"Le Salaire de la peur", "", 1953, "Aventure", "France", "Henri-Georges Clouzot", 131},
    {"Mon oncle", "", 1958, "Comédie", "France", "Jacques Tati", 116},
    {"Chinatown", "Chinatown", 1974, "Policier", "USA", "Roman Polanski", 130},
    {"Taxi Driver", "Taxi Driver", 1976, "Drame", "USA", "Martin Scorsese", 114},
    {"Casablanca", "Casablanca", 1942, "Romance", "USA", "Michael Curtiz", 102},
    {"Psychose", "Psycho", 1960, "Épouvante", "USA", "Alfred Hitchcock", 109},
    {"La dolce vita", "La dolce vita", 1960, "Drame", "Italie", "Federico Fellini", 174},
    {"Le Cercle rouge", "", 1970, "Policier", "France", "Jean-Pierre Melville", 140},
    {"Les Demoiselles de Rochefort", "", 1967, "Comédie musicale", "France", "Jacques Demy", 120},
    {"Mulholland Drive", "Mulholland Drive", 2001, "Thriller", "USA", "David Lynch", 147},
    {"In the Mood for Love", "花樣年華", 2000, "Romance", "Hong Kong", "Wong Kar-wai", 98},
    {"Le Dernier Métro", "", 1980, "Drame", "France", "François Truffaut", 131},
    {"Delicatessen", "", 1991, "Comédie", "France", "Jean-Pierre Jeunet, Marc Caro", 99},
    {"Princesse Mononoké", "もののけ姫", 1997, "Animation", "Japon", "Hayao Miyazaki", 134},
    {"L'Armée des ombres", "", 1969, "Guerre", "France", "Jean-Pierre Melville", 145},
};
// Taken from the table, 36 entries, so that the loops and the expected counts follow when films
// are added.
constexpr int kNombreFilms = int(std::size(kFilms));
// The one film taken out of the collection (given away), which the lists leave out.
constexpr int kFilmSorti = 21;

// film() picks from these by i % 4, so both the number of entries and their order count: place 1
// is the medium that gets zone B, and "Fichier" at place 3 gets a media path.
const char* const kSupports[] = {"DVD", "Blu-ray", "VHS", "Fichier"};

// Who has which film now, and since how many days.
struct PretProfil {
    // Index in kFilms, from 0; the number shown in a film's reference is one higher.
    int film;
    const char* emprunteur;
    int jours;
};
// At most one row for a film: film() would keep only the last of two, while contenu() would count
// both. One borrower may hold several films.
const PretProfil kPretsEnCours[] = {
    {1, "Anne", 3}, {4, "Bruno", 40}, {10, "Chloé", 12}, {17, "Anne", 1}, {26, "David Martin-Lefèvre", 95},
};
// Loans already returned: lent so many days ago for so many days.
struct RetourProfil {
    int film;
    const char* emprunteur;
    // Days since the film was lent. It must be at least `duree`, or the return date computed in
    // rendus() would fall in the future.
    int ilYA;
    int duree;
};
// A film may have several rows, and may also be on loan now: film 1 came back 60 days ago (90 -
// 30) and went out again 3 days ago.
const RetourProfil kPretsRendus[] = {
    {0, "Anne", 400, 14},
    {0, "Bruno", 200, 7},
    {1, "Chloé", 90, 30},
    {3, "Élodie", 60, 5},
    {7, "David Martin-Lefèvre", 500, 21},
    {10, "Anne", 300, 10},
    {13, "Bruno", 45, 3},
    {13, "Élodie", 20, 6},
    {21, "Chloé", 700, 60},
    {30, "Anne", 150, 12},
};

// The date `ilYA` days before today, so that a loan of 40 days is still one of 40 days whenever
// the tests run. A negative number gives a date to come.
QString jour(int ilYA) {
    return QDate::currentDate().addDays(-ilYA).toString(QStringLiteral("yyyy-MM-dd"));
}

// A poster as the editor stores one, of a colour of its own.
QImage affiche(int i) {
    QImage image(120, 168, QImage::Format_RGB32);
    // A step of 37 degrees keeps neighbours apart, and as 37 and 360 share no divisor, no hue
    // comes back before 360 films: film 1 has hue 37, film 10 has hue 10 (370 % 360).
    image.fill(QColor::fromHsv((i * 37) % 360, 160, 140));
    return image;
}

// Builds the record of film `i` from its table row and from remainders of its index. The different
// divisors mix the values, so that films of one medium differ in rating, languages or viewing
// state, yet each run gives the same ones.
mrtDBRecord film(int i) {
    const FilmProfil& f = kFilms[i];
    mrtDBRecord r;
    r.SetValue(QStringLiteral("TitreVF"), QString::fromUtf8(f.titre));
    r.SetValue(QStringLiteral("TitreVO"), QString::fromUtf8(f.titreVO));
    r.SetValue(QStringLiteral("Annee"), QString::number(f.annee));
    r.SetValue(QStringLiteral("Genre"), QString::fromUtf8(f.genre));
    r.SetValue(QStringLiteral("Pays"), QString::fromUtf8(f.pays));
    r.SetValue(QStringLiteral("Realisateurs"), QString::fromUtf8(f.realisateur));
    r.SetValue(QStringLiteral("Duree"), f.duree);
    // Ratings from 0 to 10, each met once in any eleven films in a row: 0, 7, 3, 10, 6 and so on.
    r.SetValue(QStringLiteral("Note"), (i * 7) % 11);
    const QString support = QString::fromLatin1(kSupports[i % 4]);
    r.SetValue(QStringLiteral("Support"), support);
    r.SetValue(QStringLiteral("Zone"), i % 4 == 1 ? QStringLiteral("B") : QStringLiteral("2"));
    r.SetValue(QStringLiteral("Langues"),
               i % 2 ? QStringLiteral("Français, Anglais") : QStringLiteral("Français"));
    r.SetValue(QStringLiteral("SousTitres"), i % 3 ? QStringLiteral("Français") : QString());
    r.SetValue(QStringLiteral("Edition"), i % 5 == 0 ? QStringLiteral("Collector") : QString());
    // The medium's first two letters and the film's number on three digits: film 0 gives "DV-001",
    // film 3 gives "FI-004".
    r.SetValue(QStringLiteral("Reference"),
               QStringLiteral("%1-%2").arg(support.left(2).toUpper()).arg(i + 1, 3, 10, QChar(u'0')));
    // Unseen when i % 3 is 2. contenu() counts nonVus by the same test, so a change here must be
    // made there too.
    r.SetValue(QStringLiteral("FilmVu"), i % 3 == 2 ? QStringLiteral("NON") : QStringLiteral("OUI"));
    r.SetValue(QStringLiteral("Synopsis"), QStringLiteral("%1, %2 : un film de %3.")
                                               .arg(QString::fromUtf8(f.titre))
                                               .arg(f.annee)
                                               .arg(QString::fromUtf8(f.realisateur)));
    if (i % 4 == 2)
        r.SetValue(QStringLiteral("Commentaires"), QStringLiteral("Copie restaurée ; bonus : entretien."));
    r.SetValue(QStringLiteral("EntreeType"), i % 2 ? QStringLiteral("Achat") : QStringLiteral("Cadeau"));
    // Film 0 came in 1000 days ago and film 35, the last, 125 days ago. The date stays out of the
    // future up to index 40.
    r.SetValue(QStringLiteral("EntreeDate"), jour(1000 - i * 25));
    r.SetValue(QStringLiteral("EntreePrix"), 5.0 + (i % 6) * 2.5);
    if (i % 4 == 1) {
        r.SetValue(QStringLiteral("BAType"), QStringLiteral("URL"));
        r.SetValue(QStringLiteral("BAChemin"),
                   QStringLiteral("https://bandes-annonces.example/%1").arg(i + 1));
    }
    // Files only, so i % 4 == 3. The link update test looks for paths that start with "/films/"
    // and fails if it finds none.
    if (support == u"Fichier") {
        r.SetValue(QStringLiteral("MediaType"), QStringLiteral("Fichier"));
        r.SetValue(QStringLiteral("MediaChemin"), QStringLiteral("/films/%1.mkv").arg(i + 1));
    }
    // One film in three has a poster, so that lists and pages meet films with one and films
    // without.
    if (i % 3 == 1)
        r.SetValue(QStringLiteral("Affiche"), affiche(i));
    if (i == kFilmSorti) {
        r.SetValue(QStringLiteral("Sortie"), QStringLiteral("OUI"));
        r.SetValue(QStringLiteral("SortieType"), QStringLiteral("Don"));
        r.SetValue(QStringLiteral("SortieDestinataire"), QStringLiteral("Médiathèque"));
        r.SetValue(QStringLiteral("SortieDate"), jour(30));
    }
    // A film absent from the table gets none of these three values, not even a "NON".
    for (const PretProfil& p : kPretsEnCours)
        if (p.film == i) {
            r.SetValue(QStringLiteral("Emprunteur"), QString::fromUtf8(p.emprunteur));
            r.SetValue(QStringLiteral("DateEmprunt"), jour(p.jours));
            r.SetValue(QStringLiteral("PretEnCours"), QStringLiteral("OUI"));
        }
    return r;
}

// The loans of film `i` that are over, keyed 1, 2, 3 in table order; the list is empty for a film
// never returned. Film 0 gets two, the first lent 400 days ago and returned 386 days ago.
mrtDBBorrowerList rendus(int i) {
    mrtDBBorrowerList l;
    qint64 cle = 0;
    for (const RetourProfil& p : kPretsRendus)
        if (p.film == i) {
            auto b = std::make_shared<mrtDBBorrower>();
            b->Emprunteur = QString::fromUtf8(p.emprunteur);
            b->DateEmprunt = jour(p.ilYA);
            b->DateRetour = jour(p.ilYA - p.duree);
            l.insert(++cle, b);
        }
    return l;
}

// The saved searches, as the advanced search writes them.
QList<mrtDBSearch> recherches() {
    mrtDBSearch aVoir;
    aVoir.SetName(QStringLiteral("À voir"));
    aVoir.AddCriteria(QStringLiteral("Booléen"), QStringLiteral("FilmVu"), QStringLiteral("Est faux"), {},
                      {});
    mrtDBSearch soirees;
    soirees.SetName(QStringLiteral("Soirées westerns et polars"));
    // With "OR" one criterion is enough. The genres need it, since no film of the table is both a
    // western and a "Policier".
    soirees.SetLogicalOperator(QStringLiteral("OR"));
    soirees.AddCriteria(QStringLiteral("Texte"), QStringLiteral("Genre"), QStringLiteral("Contient"),
                        QStringLiteral("Western"), {});
    soirees.AddCriteria(QStringLiteral("Texte"), QStringLiteral("Genre"), QStringLiteral("Contient"),
                        QStringLiteral("Policier"), {});
    // The one criterion here with two values, the bounds of the range; the others leave the last
    // argument empty.
    soirees.AddCriteria(QStringLiteral("Numerique"), QStringLiteral("Duree"), QStringLiteral("Est entre"),
                        QStringLiteral("90"), QStringLiteral("180"));
    mrtDBSearch francais;
    francais.SetName(QStringLiteral("Cinéma français"));
    francais.AddCriteria(QStringLiteral("Texte"), QStringLiteral("Pays"), QStringLiteral("Contient"),
                         QStringLiteral("France"), {});
    return {aVoir, soirees, francais};
}

// Returns void because the ASSERT macros leave the function by a plain return. The caller has to
// check for a fatal failure itself, or it would go on with a half-filled database.
void ecrireFilms() {
    ReglagesPreferences reglages;
    mrtDatabase base;
    ASSERT_TRUE(ParametresConnexion::DuProfil(reglages).Connecter(base)) << base.errorMessage().toStdString();
    // All the films go in as one batch, which EndBatch must close before the database is closed.
    ASSERT_TRUE(base.BeginBatch()) << base.errorMessage().toStdString();
    for (int i = 0; i < kNombreFilms; ++i) {
        mrtDBRecord r = film(i);
        const mrtDBBorrowerList l = rendus(i);
        // Only films with past loans pass a list; the others pass a null pointer. The title in the
        // message tells which film was refused.
        ASSERT_GT(base.AddRecord(r, l.isEmpty() ? nullptr : &l), 0)
            << kFilms[i].titre << ": " << base.errorMessage().toStdString();
    }
    ASSERT_TRUE(base.EndBatch()) << base.errorMessage().toStdString();
    base.CloseDatabase();
}

// A search script as its site hands it out, its requests sent to `adresseSite`.
void installerScript(const QString& dossier, const QString& nom, const QString& adresseSite) {
    QFile modele(QStringLiteral(MRT_TEST_DATA "/scripts/Essai.XML"));
    ASSERT_TRUE(modele.open(QIODevice::ReadOnly));
    QByteArray texte = modele.readAll();
    // Replaces every occurrence of the marker, so all the script's requests go to the address
    // given by the test.
    texte.replace("@BASE@", adresseSite.toUtf8());
    QSaveFile f(QDir(dossier).filePath(nom));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(texte), texte.size());
    // QSaveFile writes to a temporary file and puts it under its final name only here; without the
    // commit nothing would be left in the folder.
    ASSERT_TRUE(f.commit());
}

// Works out what the tests should find from the tables alone, without reading the profile, so a
// film lost on writing shows up as a difference.
ContenuProfil contenu() {
    ContenuProfil c;
    c.filmsEnBase = kNombreFilms;
    for (int i = 0; i < kNombreFilms; ++i) {
        if (i == kFilmSorti)
            continue;
        // Films outside the collection are skipped before this, which gives 35 here against 36 in
        // filmsEnBase.
        ++c.films;
        if (i % 3 == 2)
            ++c.nonVus;
    }
    // Adds one for each loan whose film is still in the collection, 5 with the present table.
    for (const PretProfil& p : kPretsEnCours)
        c.pretsEnCours += p.film != kFilmSorti;
    // Keeps the order of recherches(); LireRechercheEnregistree picks its search by position.
    for (const mrtDBSearch& r : recherches())
        c.recherches << r.name;
    c.modelesJaquette = {QStringLiteral("Boîtier DVD sombre"), QStringLiteral("Blu-ray")};
    c.themeSite = QStringLiteral("Ciné-club");
    c.scriptActif = QStringLiteral("Cinematheque.XML");
    c.scriptInactif = QStringLiteral("Archives.XML");
    c.reglagesListe = {QStringLiteral("Compact"), QStringLiteral("Prêts")};
    return c;
}

} // namespace

// Computed at the first call and shared afterwards; it needs no profile, so a test may ask for it
// before the filling.
const ContenuProfil& Contenu() {
    static const ContenuProfil c = contenu();
    return c;
}

// Stops at the first step that fails. The helpers' own assertions leave only the helper, hence the
// ASSERT_NO_FATAL_FAILURE around each call.
void RemplirLeProfil(const QString& adresseSite) {
    const ContenuProfil& c = Contenu();
    ASSERT_NO_FATAL_FAILURE(ecrireFilms());

    const QString dossierRecherches = MPref2::PreferencesGetSearchFolder();
    for (const mrtDBSearch& r : recherches())
        ASSERT_TRUE(FichierRecherche::Ecrire(
            r, QDir(dossierRecherches).filePath(FichierRecherche::NomFichier(r.name)), kVersion))
            << r.name.toStdString();

    CoverSettings sombre;
    sombre.fondRecto = sombre.fondVerso = sombre.fondTranche = QColor(30, 30, 40);
    sombre.texteRecto = sombre.texteVerso = sombre.texteTranche = QColor(240, 240, 240);
    sombre.versoReference = true;
    CoverSettings bluray;
    bluray.format = FormatJaquette::DVDSlim;
    bluray.logo = LogoJaquette::BluRay;
    // Matched by position with the names in modelesJaquette: a name added there needs its settings
    // here, as the loop runs over the names.
    const CoverSettings* modeles[] = {&sombre, &bluray};
    for (int i = 0; i < c.modelesJaquette.size(); ++i) {
        QString erreur;
        ASSERT_TRUE(ModeleJaquette::Ecrire(*modeles[i], MPref2::Etat().dossiers.jaquette,
                                           c.modelesJaquette[i], kVersion, &erreur))
            << erreur.toStdString();
    }

    SiteWebClass theme;
    theme.TitreFenetre = QStringLiteral("Mes films");
    theme.ListeLiens = theme.DetailLiens = true;
    theme.LiensTitre = QStringLiteral("Liens");
    theme.LiensURL.Definir(QStringLiteral("Ciné-club du quartier"),
                           QStringLiteral("https://cineclub.example/"));
    theme.LiensURL.Definir(QStringLiteral("Programme"), QStringLiteral("https://cineclub.example/programme"));
    ASSERT_TRUE(theme.EnregistrerModele(QDir(MPref2::PreferencesGetThemeFolder()).filePath(c.themeSite),
                                        c.themeSite));
    // Selects the theme just saved as the profile's own, under the same name.
    MPref2::PreferencesSetProfilValue(QStringLiteral("publication/modele_site"), c.themeSite);

    const QDir scripts(MPref2::PreferencesGetScriptFolder());
    ASSERT_NO_FATAL_FAILURE(
        installerScript(scripts.filePath(QStringLiteral("Actifs")), c.scriptActif, adresseSite));
    ASSERT_NO_FATAL_FAILURE(
        installerScript(scripts.filePath(QStringLiteral("Inactifs")), c.scriptInactif, adresseSite));

    // The default list shows more columns than a fresh one; two settings of the user's own beside it.
    MPrefsListe::PrefsListeSetSettingValue(
        QStringLiteral("colonnes"),
        QStringList{QStringLiteral("TitreVF"), QStringLiteral("Annee"), QStringLiteral("Genre"),
                    QStringLiteral("Realisateurs"), QStringLiteral("Support"), QStringLiteral("Note")});
    // The setting is created before its columns are set; the first of the two keeps what creation
    // gave it.
    MPrefsListe::PrefsListeCreateSetting(c.reglagesListe[0]);
    MPrefsListe::PrefsListeCreateSetting(c.reglagesListe[1]);
    MPrefsListe::PrefsListeSetSettingValue(
        QStringLiteral("colonnes"), QStringList{QStringLiteral("TitreVF"), QStringLiteral("Reference")},
        c.reglagesListe[1]);
    // Both writes come after the last change, so that the files hold the theme chosen above and
    // the list settings.
    ASSERT_TRUE(MPrefsListe::PrefsListeWrite());
    ASSERT_TRUE(MPref2::PreferencesWrite());
}

void LireRechercheEnregistree(mrtDBSearch& recherche) {
    // Starts from an empty search, so that nothing the caller had in it can pass for something
    // read from the file.
    recherche = mrtDBSearch();
    // The second search, the one with three criteria and "OR", which has the most to lose between
    // writing and reading.
    const QString nom = Contenu().recherches.at(1);
    QString erreur;
    EXPECT_TRUE(mrtDBSearch::LectureRecherche(
        QDir(MPref2::PreferencesGetSearchFolder()).filePath(FichierRecherche::NomFichier(nom)), recherche,
        &erreur))
        << erreur.toStdString();
}

} // namespace registre

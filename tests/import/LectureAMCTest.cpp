/*
 * Runs AMCImport on delimited files with a header line and checks the films, covers and messages
 * that come out. Each test builds its parameters with ParametresAMC, changes them where an option
 * is under test, and passes them to Lire with a reporter of its own. The films are then read from
 * the returned DonneesImport, and the progress lines and complaints from the reporter. Apart from
 * the fixture test, the tests write their input into a temporary folder, which must outlive the
 * reading.
 */
#include "ImportFixtures.h"
#include "support/RapportEnregistre.h"
#include "support/TestSupport.h"

#include "import/LectureCSV.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Base options shared by the tests. Reference names the column that fills the film's "Reference",
// and WebAddress says whether the URL goes to the trailer fields (BAChemin, BAType) or the media
// fields (MediaChemin, MediaType). ColonnesEtOptions changes both.
ParametresImport ParametresAMC(const QString& fichier) {
    ParametresImport p;
    p.FilePath = fichier;
    p.Separator = QStringLiteral(";");
    p.DateFormat = QStringLiteral("JJ/MM/AAAA");
    p.Reference = QStringLiteral("Number");
    p.WebAddress = QStringLiteral("Trailer");
    return p;
}

// Each call starts from an empty result and a new parser, so two readings in one test share
// nothing but what the caller passes. The reporter stays with the caller, who looks at its
// messages afterwards.
DonneesImport Lire(const ParametresImport& p, RapportEnregistre& rapport) {
    DonneesImport d;
    CSVParser parser;
    AMCImport(p, d, rapport, parser);
    return d;
}

} // namespace

// The export of the fixture: Windows-1252, ";", columns by their header, the cover beside it; a
// "Picture" that leads out of the export's folder is refused.
TEST(LectureAMC, FixtureCp1252) {
    RapportEnregistre rapport;
    const DonneesImport d = Lire(ParametresAMC(FichierImport("amc/export.csv")), rapport);
    EXPECT_FALSE(d.PreProcessError);
    EXPECT_EQ(d.AMCFields.size(), 17);
    ASSERT_EQ(d.FilmsImport.size(), 2);
    EXPECT_EQ(d.MovieCount, 2);
    const FicheFilmImport& f = d.FilmsImport[0];
    EXPECT_EQ(f.Valeur("Reference"), QStringLiteral("12"));
    // A date written in the profile's format is stored with a midnight time added; one already in
    // stored form keeps its own shape, as ValeursEcritesALaMain shows.
    EXPECT_EQ(f.Valeur("EntreeDate"), QStringLiteral("2020-12-25 00:00:00"));
    EXPECT_EQ(f.Valeur("Note"), QStringLiteral("7.5"));
    EXPECT_EQ(f.Valeur("TitreVO"), QStringLiteral("Le Samouraï"));
    EXPECT_EQ(f.Valeur("TitreVF"), QStringLiteral("Le Samouraï"));
    // Several names in one field are separated by a carriage return, as are the lines of the
    // longer texts below.
    EXPECT_EQ(f.Valeur("Realisateurs"), QStringLiteral("Jean-Pierre Melville\rHenri Decaë"));
    EXPECT_EQ(f.Valeur("Pays"), QStringLiteral("France / Italie"));
    EXPECT_EQ(f.Valeur("Genre"), QStringLiteral("Policier,Drame"));
    EXPECT_EQ(f.Valeur("Acteurs"), QStringLiteral("Alain Delon\rFrançois Périer"));
    EXPECT_EQ(f.Valeur("BAChemin"), QStringLiteral("http://example.invalid/bande"));
    EXPECT_EQ(f.Valeur("BAType"), QStringLiteral("URL"));
    EXPECT_EQ(f.Valeur("Synopsis"), QStringLiteral("Un tueur.\rSilencieux."));
    EXPECT_EQ(f.Valeur("Bonus"), QStringLiteral("Bonus\rDeux"));
    EXPECT_EQ(f.Valeur("FilmVu"), QStringLiteral("OUI"));
    // With WebAddress at "Trailer" the address went to BAChemin, so the media path must not be set
    // at all, not merely be empty.
    EXPECT_FALSE(f.A("MediaChemin"));
    EXPECT_EQ(f.affiche, FicheFilmImport::Affiche::Image);
    EXPECT_EQ(f.Vignette().size(), QSize(30, 45));
    ASSERT_TRUE(f.AMCCoverPath.has_value());
    EXPECT_TRUE(f.AMCCoverPath->endsWith(QStringLiteral("cover1.jpg")));
    EXPECT_TRUE(d.avecAffiches);

    const FicheFilmImport& g = d.FilmsImport[1];
    // The stored form of "no date" is this zero date, not an empty string.
    EXPECT_EQ(g.Valeur("EntreeDate"), QStringLiteral("0000-00-00"));
    EXPECT_EQ(g.Valeur("Note"), QString()); // unrated: the import's default
    EXPECT_EQ(g.Valeur("TitreVF"), QStringLiteral("L'Alien"));
    EXPECT_FALSE(g.A("BAChemin"));
    // "../affiches/..." names no entry of the export's folder.
    EXPECT_EQ(g.affiche, FicheFilmImport::Affiche::Absente);
    EXPECT_FALSE(g.AMCCoverPath.has_value());
    EXPECT_EQ(rapport.Progressions().first().texte, QStringLiteral("2 movie(s) read"));
}

// Covers: a plain name of the export's folder only; a link that leads out is refused.
TEST(LectureAMC, CouverturesConfinees) {
    // One image lies outside the export's folder and one inside, with a link to each placed
    // inside. Only the place a link leads to tells the two links apart.
    QTemporaryDir racine;
    QDir(racine.path()).mkdir("export");
    const QString dossier = racine.filePath("export");
    QImage(10, 20, QImage::Format_RGB32).save(racine.filePath("dehors.png"));
    QImage(10, 20, QImage::Format_RGB32).save(QDir(dossier).filePath("ici.png"));
    QFile::link(racine.filePath("dehors.png"), QDir(dossier).filePath("lien.png"));
    QFile::link(QDir(dossier).filePath("ici.png"), QDir(dossier).filePath("lien_ici.png"));
    // Six films, one case each: a plain name, a path through "..", an absolute path, a link
    // leading out, a link staying inside, and the parent folder itself.
    const QString fichier = EcrireFichier(
        dossier, "e.csv",
        "\"Number\";\"Checked\";\"Picture\"\n\"1\";\"\";\"ici.png\"\n\"2\";\"\";\"../dehors.png\"\n"
        "\"3\";\"\";\"" +
            racine.filePath("dehors.png").toUtf8() +
            "\"\n\"4\";\"\";\"lien.png\"\n\"5\";\"\";\"lien_ici.png\"\n"
            "\"6\";\"\";\"..\"\n");
    RapportEnregistre rapport;
    const DonneesImport d = Lire(ParametresAMC(fichier), rapport);
    ASSERT_EQ(d.FilmsImport.size(), 6);
    // Films 1 and 5 get their image. The fifth shows that links are not refused as such, only
    // those whose target is outside the folder.
    const QList<bool> attendu{true, false, false, false, true, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.FilmsImport[i].affiche == FicheFilmImport::Affiche::Image, attendu[i]) << i;
    EXPECT_EQ(d.FilmsImport[0].Valeur("TitreVF"), QStringLiteral("Untitled"));
}

TEST(LectureAMC, ColonnesEtOptions) {
    QTemporaryDir dossier;
    // "Actors" appears twice and the first column wins: "A, B" is read and "C" is ignored. The
    // line "8" has a single field, so its other columns are missing.
    const QString fichier = EcrireFichier(dossier.path(), "e.csv",
                                          "Number;Year;OriginalTitle;MediaLabel;URL;Actors;Actors\n"
                                          "7;1999;Titre;Etiquette;http://x.invalid;A, B;C\n8\n\n");
    RapportEnregistre rapport;
    ParametresImport p = ParametresAMC(fichier);
    p.Reference = QStringLiteral("Label");
    p.WebAddress = QStringLiteral("Media");
    const DonneesImport d = Lire(p, rapport);
    ASSERT_EQ(d.FilmsImport.size(), 2);
    const FicheFilmImport& f = d.FilmsImport[0];
    EXPECT_FALSE(f.A("Annee")); // the second column is skipped
    EXPECT_EQ(f.Valeur("Reference"), QStringLiteral("Etiquette"));
    // There is no TranslatedTitle column here, so the original title fills TitreVF.
    EXPECT_EQ(f.Valeur("TitreVF"), QStringLiteral("Titre"));
    EXPECT_EQ(f.Valeur("MediaChemin"), QStringLiteral("http://x.invalid"));
    EXPECT_EQ(f.Valeur("MediaType"), QStringLiteral("URL"));
    EXPECT_EQ(f.Valeur("Acteurs"), QStringLiteral("A\rB"));
    // A film without an original title is "Untitled", "Sans titre" in French; the empty line is no film.
    EXPECT_EQ(d.FilmsImport[1].Valeur("TitreVF"), QStringLiteral("Untitled"));
    // The default title is chosen while reading, so the same file is read again once the language
    // is French.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    RapportEnregistre francais;
    EXPECT_EQ(Lire(p, francais).FilmsImport.value(1).Valeur("TitreVF"), QStringLiteral("Sans titre"));
}

// Values written by hand: a runtime in hours and a date already stored are read as what they say; a
// date, rating, year, runtime or number of media that is none is named with its line and column, and
// its field left empty.
TEST(LectureAMC, ValeursEcritesALaMain) {
    QTemporaryDir dossier;
    const QString fichier = EcrireFichier(dossier.path(), "e.csv",
                                          "Number;Checked;Date;UserRating;Year;Length;Disks;OriginalTitle\n"
                                          "1;;25/12/2020;7.5;1999;1h37;2;A\n"
                                          "2;;31/02/2020;onze;vers 1985;deux heures;beaucoup;B\n"
                                          "3;;2020-12-25;;;97 min;;C\n"
                                          "4;;;0;;;;D\n");
    RapportEnregistre rapport;
    const DonneesImport d = Lire(ParametresAMC(fichier), rapport);
    ASSERT_EQ(d.FilmsImport.size(), 4);
    const auto valeurs = [](const FicheFilmImport& f) {
        return QStringList{f.Valeur("EntreeDate"), f.Valeur("Note"), f.Valeur("Annee"), f.Valeur("Duree"),
                           f.Valeur("NombreSupport")};
    };
    // "1h37" becomes 60 + 37 = 97 minutes.
    EXPECT_EQ(valeurs(d.FilmsImport[0]), (QStringList{"2020-12-25 00:00:00", "7.5", "1999", "97", "2"}));
    // A rating that is none is left empty, for the import's default; 0 is a rating.
    EXPECT_EQ(valeurs(d.FilmsImport[1]), (QStringList{"0000-00-00", "", "", "", ""}));
    EXPECT_EQ(valeurs(d.FilmsImport[2]), (QStringList{"2020-12-25", "", "", "97", ""}));
    EXPECT_EQ(valeurs(d.FilmsImport[3]).value(1), QStringLiteral("0"));
    const QString vide = QStringLiteral("; the field is imported as if it were empty.");
    // Comparing the whole list also proves that the empty cells and the other three films raise no
    // message.
    EXPECT_EQ(rapport.Textes(),
              (QStringList{
                  "Line 3, column 3 (Date): \"31/02/2020\" is not a date written like 31/12/2005 or "
                  "2005-12-31" +
                      vide,
                  "Line 3, column 4 (UserRating): \"onze\" is not a rating from 0 to 10" + vide,
                  "Line 3, column 5 (Year): \"vers 1985\" is not a year from 1801 to 2099" + vide,
                  "Line 3, column 6 (Length): \"deux heures\" is not a runtime in minutes (such as 97, "
                  "1:37 or 1h37)" +
                      vide,
                  "Line 3, column 7 (Disks): \"beaucoup\" is not a number of media from 0 to 998" + vide}));
}

// A header of 50,000 columns: the read columns are found where they are, each at the first of its name,
// among columns of other names.
TEST(LectureAMC, EnTeteTresLarge) {
    // Large enough to make a slow column search show, yet below the parser's cap of 100000 fields
    // a line.
    constexpr int kColonnes = 50000;
    QByteArrayList entetes, valeurs;
    for (int j = 0; j < kColonnes; ++j) {
        entetes << "Autre" + QByteArray::number(j);
        valeurs << "v" + QByteArray::number(j);
    }
    // Both ends of the header are covered, and "Actors" is there twice, at 17 and 40000.
    const std::pair<int, QByteArray> placees[] = {
        {0, "Number"},    {17, "Actors"}, {30000, "Year"}, {40000, "Actors"}, {49998, "TranslatedTitle"},
        {49999, "Length"}};
    for (const auto& [j, nom] : placees)
        entetes[j] = nom;
    // Cells not replaced here keep "v" and their column number, so a value read from the wrong
    // column gives its origin away.
    valeurs[17] = "A, B";
    valeurs[30000] = "1984";
    valeurs[40000] = "Pas lu";
    valeurs[49999] = "1h37";
    QTemporaryDir dossier;
    const QString fichier =
        EcrireFichier(dossier.path(), "large.csv", entetes.join(';') + '\n' + valeurs.join(';') + '\n');
    RapportEnregistre rapport;
    const DonneesImport d = Lire(ParametresAMC(fichier), rapport);
    EXPECT_EQ(d.AMCFields.size(), kColonnes);
    ASSERT_EQ(d.FilmsImport.size(), 1);
    const FicheFilmImport& f = d.FilmsImport[0];
    EXPECT_EQ(f.Valeur("Reference"), QStringLiteral("v0"));
    EXPECT_EQ(f.Valeur("Acteurs"), QStringLiteral("A\rB"));
    EXPECT_EQ(f.Valeur("Annee"), QStringLiteral("1984"));
    EXPECT_EQ(f.Valeur("TitreVF"), QStringLiteral("v49998"));
    EXPECT_EQ(f.Valeur("Duree"), QStringLiteral("97"));
    // A translated title fills TitreVF alone; without an OriginalTitle column TitreVO stays unset.
    EXPECT_FALSE(f.A("TitreVO"));
    // A refused value is reported with its line and column, so no message containing "column"
    // means that none was refused.
    EXPECT_TRUE(rapport.Textes().filter(QStringLiteral("column")).isEmpty())
        << rapport.Textes().join('\n').toStdString();
}

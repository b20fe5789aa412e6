/*
 * Checks the editor's form as plain data, with no window or database. Fiche::DepuisFilm turns a
 * record into the texts shown, Fiche::VersFilm writes them back, and Fiche::Controler lists what
 * is wrong with them before a save. Date format and decimal mark reach all three through
 * ReglagesFiche, so each test picks its own. The price cases tie the steps together: what the
 * check accepts, Fiche::PrixStocke must turn into a number with a point.
 */
#include "editor/FicheFilm.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBRecord.h"
#include "editor/ControleFiche.h"

#include <gtest/gtest.h>

namespace {

ReglagesFiche reglages(const char* format, const char* separateur) {
    ReglagesFiche r;
    r.formatDates = QString::fromLatin1(format);
    r.separateurDecimal = QString::fromLatin1(separateur);
    return r;
}

} // namespace

// Ratings run from 0 to 10. Anything outside falls to 0 and is not clamped, so "11" gives 0, not
// 10; a fraction is cut, not rounded, so "7.9" gives 7.
TEST(FicheFilm, IndiceNoteBornes) {
    const std::pair<const char*, int> cas[] = {{"7", 7},  {"10", 10}, {"0", 0},   {"7.9", 7}, {"11", 0},
                                               {"-1", 0}, {"12", 0},  {"abc", 0}, {"", 0}};
    for (const auto& [texte, indice] : cas)
        EXPECT_EQ(Fiche::IndiceNote(QString::fromLatin1(texte)), indice) << texte;
}

// Dates in the three display formats, prices with both separators, the rating row.
TEST(FicheFilm, RemplissageDepuisLeFilm) {
    struct Cas {
        const char* format;
        const char* separateur;
        const char* dateStockee;
        double prix;
        qint64 note;
        const char* dateMontree;
        const char* prixMontre;
        const char* prixStocke; // what the untouched field gives back
        int ligneNote;
    };
    // The price has two texts: the one shown is rounded to two decimals, the stored one keeps them
    // all. 12.345 shows as "12,35" but gives back "12,345", so saving an untouched field loses
    // nothing, and 0.000001 must not turn into exponent notation. A zero date or an unknown format
    // ("XX") shows an empty date, and ratings of 11 and -1 select row 0.
    const Cas cas[] = {
        {"JJ/MM/AAAA", ",", "2012-03-04", 12.5, 10, "04/03/2012", "12,50", "12,5", 10},
        {"MM/JJ/AAAA", ".", "2012-03-04", 12.5, 0, "03/04/2012", "12.50", "12.5", 0},
        {"AAAA-MM-JJ", ",", "2012-03-04", 0, 11, "2012-03-04", "0,00", "0", 0},
        {"JJ/MM/AAAA", ".", "0000-00-00", 0, -1, "", "0.00", "0", 0},
        {"XX", ",", "2012-03-04", 3, 5, "", "3,00", "3", 5},
        {"JJ/MM/AAAA", ",", "2012-03-04", 12.345, 1, "04/03/2012", "12,35", "12,345", 1},
        {"JJ/MM/AAAA", ".", "2012-03-04", 0.000001, 1, "04/03/2012", "0.00", "0.000001", 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.format) + " " + c.dateStockee);
        mrtDBRecord film;
        film.SetValue("EntreeDate", QString::fromLatin1(c.dateStockee));
        film.SetValue("EntreePrix", c.prix);
        film.SetValue("Note", c.note);
        const FicheFilm f = Fiche::DepuisFilm(film, reglages(c.format, c.separateur));
        EXPECT_EQ(f.entreeDate, QString::fromLatin1(c.dateMontree));
        EXPECT_EQ(f.entreePrix, QString::fromLatin1(c.prixMontre));
        EXPECT_EQ(f.entreePrixStocke, QString::fromLatin1(c.prixStocke));
        // Closes the loop: the stored text, read with the same separator, must give exactly the
        // double that the record held.
        EXPECT_EQ(Fiche::PrixStocke(f.entreePrixStocke, QString::fromLatin1(c.separateur)).toDouble(),
                  c.prix);
        EXPECT_EQ(f.note, c.ligneNote);
    }
}

TEST(FicheFilm, VenteEtDrapeaux) {
    mrtDBRecord film;
    // The flags are read whatever their case, "oui" here and "OUI" for FilmVu below, but the whole
    // word must match: "Oui!" further down counts as no.
    film.SetValue("Sortie", "oui");
    film.SetValue("SortieDate", "0000-00-00");
    film.SetValue("SortiePrix", 4.0);
    film.SetValue("SortieDestinataire", "Paul");
    film.SetValue("FilmVu", "OUI");
    film.SetValue("Duree", 0);
    film.SetValue("NombreSupport", 2);
    FicheFilm f = Fiche::DepuisFilm(film, reglages("JJ/MM/AAAA", ","));
    EXPECT_TRUE(f.sortie);
    EXPECT_EQ(f.sortieDate, "");
    EXPECT_EQ(f.sortiePrix, "4,00");
    EXPECT_EQ(f.sortieDestinataire, "Paul");
    EXPECT_TRUE(f.filmVu);
    EXPECT_EQ(f.duree, "0");
    EXPECT_EQ(f.nombreSupport, "2");

    // The record still holds the price 4.0 and "Paul"; with the sale flag off, the form must show
    // neither.
    film.SetValue("Sortie", "NON");
    film.SetValue("FilmVu", "Oui!");
    f = Fiche::DepuisFilm(film, reglages("JJ/MM/AAAA", ","));
    EXPECT_FALSE(f.sortie);
    EXPECT_EQ(f.sortiePrix, "");
    EXPECT_EQ(f.sortieDestinataire, "");
    EXPECT_FALSE(f.filmVu);
}

// Writing the form back: the kinds of empty links, an unticked sale, prices with either mark.
TEST(FicheFilm, EcritureDansLeFilm) {
    FicheFilm f;
    f.titreVF = "Titre";
    // A link kind without a path: baChemin stays empty, so the kind is saved empty too, while the
    // film's link, which has a path, keeps "Fichier".
    f.baType = "URL";
    f.mediaChemin = "/films/a.mkv";
    f.mediaType = "Fichier";
    f.entreePrix = "12,50";
    f.sortiePrix = "9";
    f.sortieDate = "01/01/2020";
    f.sortieType = "Don";
    f.duree = "95";
    f.note = 7;
    mrtDBRecord film;
    // The separator is a point but the price was typed "12,50": it must still be saved as 12.5.
    // The sale fields are filled while the sale is unticked, so they are saved as empty text, a
    // zero date and a price of 0.
    Fiche::VersFilm(f, reglages("JJ/MM/AAAA", "."), film);
    EXPECT_EQ(film.GetValue("BAType").toString(), "");
    EXPECT_EQ(film.GetValue("MediaType").toString(), "Fichier");
    EXPECT_DOUBLE_EQ(film.GetValue("EntreePrix").toDouble(), 12.5);
    EXPECT_EQ(film.GetValue("Sortie").toString(), "NON");
    EXPECT_EQ(film.GetValue("SortieDate").toString(), "0000-00-00");
    EXPECT_EQ(film.GetValue("SortieType").toString(), "");
    EXPECT_DOUBLE_EQ(film.GetValue("SortiePrix").toDouble(), 0);
    EXPECT_EQ(film.GetValue("EntreeDate").toString(), "0000-00-00");
    EXPECT_EQ(film.GetValue("Duree").toLongLong(), 95);
    EXPECT_EQ(film.GetValue("Note").toLongLong(), 7);
    EXPECT_EQ(film.GetValue("FilmVu").toString(), "NON");

    // The same form with the sale ticked, written over the same record: the values held back above
    // must now replace the blanks, the date turned from JJ/MM/AAAA into 2020-01-01.
    f.sortie = true;
    Fiche::VersFilm(f, reglages("JJ/MM/AAAA", ","), film);
    EXPECT_EQ(film.GetValue("SortieDate").toString(), "2020-01-01");
    EXPECT_DOUBLE_EQ(film.GetValue("SortiePrix").toDouble(), 9);
    EXPECT_EQ(film.GetValue("SortieType").toString(), "Don");
}

TEST(FicheFilm, PrixAvecVirguleOuPoint) {
    // A single mark is read by what surrounds it. With a point as separator, "1,500" is a
    // thousands group and gives "1500", while "1,5" has one digit after the comma and gives "1.5".
    // Results are compared as text, so trailing zeros count: "12,50" gives "12.50".
    const std::tuple<const char*, const char*, const char*> cas[] = {
        {"12,50", ",", "12.50"},
        {"12.50", ",", "12.50"},
        {"12,50", ".", "12.50"},
        {"12.50", ".", "12.50"},
        {"0,00", ".", "0.00"},
        {"1 234,5", ",", "1234.5"},
        {"7", ".", "7"},
        // A whole part of 0 is no thousands group: the mark is the decimal one.
        {"0,500", ".", "0.500"},
        {"0,005", ".", "0.005"},
        {"-0,500", ".", "-0.500"},
        {"0.500", ",", "0.500"},
        {"1,500", ".", "1500"},
        {"1,5", ".", "1.5"},
    };
    for (const auto& [saisie, separateur, stocke] : cas)
        EXPECT_EQ(Fiche::PrixStocke(QString::fromUtf8(saisie), QString::fromLatin1(separateur)),
                  QString::fromLatin1(stocke))
            << saisie << " " << separateur;
    EXPECT_TRUE(Fiche::EstNumerique("90"));
    EXPECT_TRUE(Fiche::EstNumerique("90,5"));
    EXPECT_FALSE(Fiche::EstNumerique("90 mn"));
    // The decimals of a whole-number field are cut, not rounded: "90,7" gives 90. An empty field
    // gives 0.
    EXPECT_EQ(Fiche::EntierSaisi("90,7"), 90);
    EXPECT_EQ(Fiche::EntierSaisi(""), 0);
}

TEST(ControleFiche, TitreSeul) {
    // Blank titles count as missing, the last one being a no-break space followed by a tab.
    for (const char* titre : {"", "   ", "\xc2\xa0\t"}) {
        SCOPED_TRACE(titre);
        FicheFilm f;
        f.titreVF = QString::fromUtf8(titre);
        const Fiche::ResultatControle r = Fiche::Controler(f, reglages("JJ/MM/AAAA", ","));
        EXPECT_EQ(r.detail, "The tiltle is required\r\rYou must correct these errors to continue.");
        // The check also changes the form it is given: empty prices become zero amounts, written
        // with the separator of the settings.
        EXPECT_EQ(f.entreePrix, "0,00");
        EXPECT_EQ(f.sortiePrix, "0,00");
    }
}

TEST(ControleFiche, SeptFautesDansLOrdre) {
    // The title is left empty for the first fault. 31 February does not exist, while 1 January
    // 1949 is a real day that is refused all the same. The sale is not ticked, yet its price and
    // date are checked.
    FicheFilm f;
    f.duree = "90 mn";
    f.annee = "1799";
    f.entreeDate = "31/02/2012";
    f.entreePrix = "dix";
    f.sortiePrix = "5 euros";
    f.sortieDate = "01/01/1949";
    const Fiche::ResultatControle r = Fiche::Controler(f, reglages("JJ/MM/AAAA", ","));
    const QStringList attendu{
        lsCommuns::kLeTitreEstObligatoire(),
        lsPrincipal::kLaDureeNEstPasNumerique() + " (90 mn)",
        lsPrincipal::kAnneeErronee() + " (1799)",
        lsPrincipal::kDateEntreeErronee() + " (31/02/2012)",
        lsPrincipal::kPrixEntreNonNumerique() + " (dix)",
        lsCommuns::kPrixSortieNonNumerique() + " (5 euros)",
        lsCommuns::kDateSortieErronee() + " (01/01/1949)",
    };
    EXPECT_EQ(r.lignes, attendu);
    // The message has one fault per line, separated by carriage returns, then a blank line and the
    // closing sentence.
    EXPECT_EQ(r.detail, attendu.join(u'\r') + "\r\r" + lsCommuns::kVousDevezCorrigerCesErreurs());
}

TEST(ControleFiche, AnneesEtPrix) {
    // Both ends of the range, 1800 and 2100, are valid, and so is an empty year; "19a0" is refused
    // rather than read up to its letter.
    const std::pair<const char*, bool> annees[] = {{"1800", true},  {"2100", true}, {"1799", false},
                                                   {"2101", false}, {"", true},     {"19a0", false}};
    for (const auto& [annee, valide] : annees) {
        FicheFilm f;
        f.titreVF = "T";
        f.annee = QString::fromLatin1(annee);
        EXPECT_EQ(Fiche::Controler(f, reglages("JJ/MM/AAAA", ",")).valide(), valide) << annee;
    }
    // Prices with the other decimal mark pass, as saving reads them.
    FicheFilm f;
    f.titreVF = "T";
    f.entreePrix = "12.50";
    f.sortiePrix = "3,5";
    EXPECT_TRUE(Fiche::Controler(f, reglages("AAAA-MM-JJ", ",")).valide());
    EXPECT_TRUE(Fiche::Controler(f, reglages("AAAA-MM-JJ", ".")).valide());
}

TEST(ControleFiche, PrixDecimauxSimplesSeulement) {
    // Refused with the usual message whatever the separator: exponents, infinities, NaN, hexadecimal.
    const char* const refuses[] = {"1e308", "1E3",   "1,5e2", "inf", "-inf", "Infinity", "nan",
                                   "0x1A",  "0x1p3", "1e-5",  "١٢",  "12 €", "--1"};
    for (const char* separateur : {",", "."}) {
        for (const char* prix : refuses) {
            SCOPED_TRACE(std::string(prix) + " with " + separateur);
            FicheFilm f;
            f.titreVF = "T";
            // Read as UTF-8, because the euro sign and the Arabic digits do not exist in Latin-1.
            f.entreePrix = QString::fromUtf8(prix);
            f.sortiePrix = QString::fromUtf8(prix);
            const Fiche::ResultatControle r = Fiche::Controler(f, reglages("JJ/MM/AAAA", separateur));
            EXPECT_EQ(r.lignes,
                      (QStringList{lsPrincipal::kPrixEntreNonNumerique() + " (" + f.entreePrix + ")",
                                   lsCommuns::kPrixSortieNonNumerique() + " (" + f.sortiePrix + ")"}));
        }
    }
    // Plain amounts, grouped or not, with either mark, keep working and are stored as typed.
    const std::tuple<const char*, const char*, const char*> acceptes[] = {
        {"1 234,50", ",", "1234.50"},
        {"12.5", ",", "12.5"},
        {"12,5", ",", "12.5"},
        {"12.5", ".", "12.5"},
        {"1,234.5", ".", "1234.5"},
        {"7", ",", "7"},
        {" 3 ", ",", "3"},
        {"-2,5", ",", "-2.5"},
        {"0,00", ",", "0.00"},
        {"1.234,5", ",", "1234.5"},
    };
    // When both marks appear, the last is the decimal one and the other is dropped: "1.234,5"
    // gives "1234.5". Spaces around or inside the amount go as well, and a leading minus is kept.
    for (const auto& [prix, separateur, stocke] : acceptes) {
        SCOPED_TRACE(std::string(prix) + " with " + separateur);
        FicheFilm f;
        f.titreVF = "T";
        f.entreePrix = QString::fromUtf8(prix);
        f.sortiePrix = QString::fromUtf8(prix);
        EXPECT_TRUE(Fiche::Controler(f, reglages("JJ/MM/AAAA", separateur)).valide());
        // The price is taken from the form after the check, as a save would find it, so this also
        // fails if the check spoils a valid price.
        EXPECT_EQ(Fiche::PrixStocke(f.entreePrix, QString::fromLatin1(separateur)),
                  QString::fromLatin1(stocke));
    }
}

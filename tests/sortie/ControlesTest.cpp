/*
 * Table-driven checks of the rules behind the take-out form and the multi-film form: which input
 * is refused, what a film record receives, and how results and titles are worded. The form data is
 * filled in by hand and passed straight to Sortie and EditionMultiple, so no window takes part.
 * Checking and writing are separate calls: Controler reports faults, while Marquer and Appliquer
 * put values into an mrtDBRecord whose columns are then read back. Dates are typed in the user's
 * format and stored as year-month-day, with 0000-00-00 standing for no date.
 */
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBRecord.h"
#include "sortie/EditionMultiple.h"
#include "sortie/SortieFilms.h"
#include "sortie/lsSortie.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Day-first dates and a decimal comma unless a case says otherwise; the price and date cases vary
// the date format only, so the comma stays the configured mark throughout.
ReglagesSortie reglages(const char* format = "JJ/MM/AAAA", const char* separateur = ",") {
    ReglagesSortie r;
    r.formatDates = QString::fromLatin1(format);
    r.separateurDecimal = QString::fromLatin1(separateur);
    return r;
}

} // namespace

// The take-out form: which prices and dates pass, and the lines of the refusal.
TEST(ControleSortie, PrixEtDates) {
    const QString prixFaux = lsCommuns::kPrixSortieNonNumerique();
    const QString dateFausse = lsCommuns::kDateSortieErronee();
    const struct {
        const char* prix;
        const char* date;
        const char* format;
        // Expected refusal lines, price before date, each quoting the rejected text in brackets.
        // An empty list means the input passes.
        QStringList lignes;
    } cas[] = {
        {"", "", "JJ/MM/AAAA", {}},
        {"12,50", "15/03/2024", "JJ/MM/AAAA", {}},
        {"12.50", "00/00/0000", "JJ/MM/AAAA", {}}, // the other decimal mark; the zero date is no date
        {"12a", "31/13/2024", "JJ/MM/AAAA", {prixFaux + " (12a)", dateFausse + " (31/13/2024)"}},
        {"1e3", "", "JJ/MM/AAAA", {prixFaux + " (1e3)"}},
        {"3", "29/02/2023", "JJ/MM/AAAA", {dateFausse + " (29/02/2023)"}},
        {"3", "29/02/2024", "JJ/MM/AAAA", {}},
        {"3", "29/02/2100", "JJ/MM/AAAA", {dateFausse + " (29/02/2100)"}},
        {"3", "02/29/2024", "MM/JJ/AAAA", {}},
        {"3", "2024-02-30", "AAAA-MM-JJ", {dateFausse + " (2024-02-30)"}},
    };
    for (const auto& c : cas) {
        ParametresSortie p;
        p.prix = QString::fromLatin1(c.prix);
        p.date = QString::fromLatin1(c.date);
        // p is not const here: besides returning the refusal, Controler rewrites the form data,
        // which the empty-price check below relies on.
        const Fiche::ResultatControle r = Sortie::Controler(p, reglages(c.format));
        EXPECT_EQ(r.lignes, c.lignes) << c.prix << " " << c.date;
        if (!c.lignes.isEmpty()) {
            // Refusal lines are separated by one carriage return, and a blank line comes before
            // the closing sentence. The 12a case with 31/13/2024 thus gives two lines, an empty
            // one, then the request to correct.
            EXPECT_EQ(r.detail, c.lignes.join(u'\r') + QStringLiteral("\r\r") +
                                    lsCommuns::kVousDevezCorrigerCesErreurs());
        }
        // Tests the first character for the terminator, so this covers the empty price: it is
        // accepted and comes back as a zero written with the configured decimal comma.
        if (*c.prix == 0) {
            EXPECT_EQ(p.prix, QStringLiteral("0,00"));
        }
    }
}

// The values a marked film receives, in their stored forms.
TEST(ControleSortie, ValeursStockees) {
    mrtDBRecord film;
    ParametresSortie p;
    p.type = QStringLiteral("Don");
    p.destinataire = QStringLiteral("Bob");
    p.date = QStringLiteral("15/03/2024");
    p.prix = QStringLiteral("12,50");
    Sortie::Marquer(film, p, reglages());
    EXPECT_EQ(film.GetValue(QStringLiteral("Sortie")).toString(), QStringLiteral("OUI"));
    EXPECT_EQ(film.GetValue(QStringLiteral("SortieDate")).toString(), QStringLiteral("2024-03-15"));
    EXPECT_DOUBLE_EQ(film.GetValue(QStringLiteral("SortiePrix")).toDouble(), 12.5);
    // The same film is marked again with only the date emptied, so the zero date must overwrite
    // 2024-03-15 rather than leave the earlier value in place.
    p.date.clear();
    Sortie::Marquer(film, p, reglages());
    EXPECT_EQ(film.GetValue(QStringLiteral("SortieDate")).toString(), QStringLiteral("0000-00-00"));
}

// The multi-film form: an applied entry date and year are checked before anything is written.
TEST(ControleEditionMultiple, DateEtAnnee) {
    using G = EditionMultiple::Faute::Genre;
    // The year bounds are inclusive: 1800 and 2100 pass, 1799 and 2101 do not. Unlike the take-out
    // form, an applied empty date is a fault here, and "no date" has to be typed as 00/00/0000.
    const struct {
        bool dateAppliquee;
        const char* date;
        bool anneeAppliquee;
        const char* annee;
        G attendu;
    } cas[] = {
        {true, "15/03/2024", true, "1999", G::Aucune},
        {true, "", false, "", G::Date},
        {true, "31/02/2024", false, "", G::Date},
        {true, "29/02/2023", false, "", G::Date},
        {true, "00/00/0000", false, "", G::Aucune},
        {false, "n'importe", false, "abcd", G::Aucune}, // fields not applied are not looked at
        {false, "", true, "1799", G::Annee},
        {false, "", true, "2101", G::Annee},
        {false, "", true, "19a9", G::Annee},
        {false, "", true, "1800", G::Aucune},
        {false, "", true, "2100", G::Aucune},
        {false, "", true, "", G::Aucune}, // an applied empty year clears it, as the editor allows
    };
    for (const auto& c : cas) {
        SaisieMultiple s;
        s[ChampMultiple::EntreeDate] = {c.dateAppliquee, QString::fromLatin1(c.date)};
        s[ChampMultiple::Annee] = {c.anneeAppliquee, QString::fromLatin1(c.annee)};
        EXPECT_EQ(EditionMultiple::Controler(s, QStringLiteral("JJ/MM/AAAA")).genre, c.attendu)
            << c.date << " " << c.annee;
    }
    SaisieMultiple vide;
    vide[ChampMultiple::EntreeDate] = {true, QString()};
    const EditionMultiple::Faute f = EditionMultiple::Controler(vide, QStringLiteral("JJ/MM/AAAA"));
    EXPECT_EQ(f.titre, lsCommuns::kDateIncorrecte());
    // Splitting on single characters keeps empty pieces, so exactly three pieces means exactly two
    // line breaks; a CR LF pair would add an empty fourth. The middle piece ends after the colon
    // because the entered date is empty.
    EXPECT_EQ(f.detail.split(QRegularExpression(QStringLiteral("[\r\n]"))),
              (QStringList{lsPrincipal::kDateEntreeErronee() + u'.', QStringLiteral("Date entered : "),
                           QStringLiteral("The date has been reset")}));
}

// What each applied field writes; the seen flag left mixed writes "NON".
TEST(ControleEditionMultiple, ValeursAppliquees) {
    const struct {
        ChampMultiple champ;
        const char* texte;
        SaisieMultiple::Vu vu;
        const char* colonne;
        // Compared as text further down, so qint64(0) stands for "0"; the stored type itself is
        // not checked.
        QVariant attendu;
    } cas[] = {
        {ChampMultiple::NombreSupport, "", SaisieMultiple::Vu::Indetermine, "NombreSupport", qint64(0)},
        {ChampMultiple::NombreSupport, "12", SaisieMultiple::Vu::Indetermine, "NombreSupport", qint64(12)},
        {ChampMultiple::Note, "10", SaisieMultiple::Vu::Indetermine, "Note", qint64(10)},
        {ChampMultiple::EntreeDate, "15/03/2024", SaisieMultiple::Vu::Indetermine, "EntreeDate",
         "2024-03-15"},
        {ChampMultiple::EntreeDate, "00/00/0000", SaisieMultiple::Vu::Indetermine, "EntreeDate",
         "0000-00-00"},
        {ChampMultiple::Genre, "", SaisieMultiple::Vu::Indetermine, "Genre", ""},
        {ChampMultiple::Commentaires, "a\nb\r\nc\rd", SaisieMultiple::Vu::Indetermine, "Commentaires",
         "a\rb\rc\rd"},
        {ChampMultiple::FilmVu, "", SaisieMultiple::Vu::Oui, "FilmVu", "OUI"},
        {ChampMultiple::FilmVu, "", SaisieMultiple::Vu::Non, "FilmVu", "NON"},
        {ChampMultiple::FilmVu, "", SaisieMultiple::Vu::Indetermine, "FilmVu", "NON"}, // still mixed
    };
    for (const auto& c : cas) {
        mrtDBRecord film;
        // Starting values that differ from the expected ones: an empty Genre must replace "Drame",
        // and a mixed seen flag must turn "OUI" into "NON". TitreVF is never applied, so it must
        // survive every case.
        film.SetValue(QStringLiteral("FilmVu"), QStringLiteral("OUI"));
        film.SetValue(QStringLiteral("Genre"), QStringLiteral("Drame"));
        film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Gardé"));
        SaisieMultiple s;
        s[c.champ] = {true, QString::fromLatin1(c.texte)};
        // The seen flag travels outside the text entries. For the other fields it stays
        // Indetermine and is not what the case looks at.
        s.filmVu = c.vu;
        EditionMultiple::Appliquer(s, QStringLiteral("JJ/MM/AAAA"), film);
        const QVariant v = film.GetValue(QString::fromLatin1(c.colonne));
        EXPECT_EQ(v.toString(), c.attendu.toString()) << c.colonne << " " << c.texte;
        EXPECT_EQ(film.GetValue(QStringLiteral("TitreVF")).toString(), QStringLiteral("Gardé"));
    }
}

// The end-of-job words in both languages, with their counts.
TEST(ControleSortie, BilanTraduit) {
    testsupport::ExpectTranslated(lsSortie::Entrees());
    EXPECT_EQ(Sortie::Bilan(3, 0, false), QStringLiteral("3 movie(s) updated"));
    // The last argument selects the deletion wording for the films that failed. That second part
    // appears only when the failure count is not zero, as the line above with 0 shows.
    EXPECT_EQ(Sortie::Bilan(2, 1, true),
              QStringLiteral("2 movie(s) updated - 1 movie(s) could not be removed"));
    // Has to follow the English expectations, since the forced language applies from here to the
    // end of the test.
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    EXPECT_TRUE(
        Sortie::Bilan(0, 4, false).endsWith(QStringLiteral("4 film(s) n'ont pas pu être enregistrés")));
}

// A title as the deletion question shows it: real titles whole, a word no line holds cut in its middle,
// a title longer than a question holds cut at its end, never half a character.
TEST(ControleSortie, TitreQuestion) {
    const QString long60 = QString(60, u'x');
    // The emoji takes two UTF-16 units, at positions 15 and 16. A head of 15 units would keep only
    // its first half, so the expected head stops at 14 letters.
    const QString emoji = QString(14, u'a') + QStringLiteral("😀") + QString(30, u'b');
    // A word of 30 characters stays whole; one of 60 becomes 15 + the ellipsis + 14, again 30.
    // Only the long word is shortened, so "Le " and " fin" remain. The whole title is limited to
    // 80: "mot " fifty times is 200 characters and keeps 79 plus the ellipsis, while the
    // 68-character film title is untouched.
    const struct {
        QString titre;
        QString attendu;
    } cas[] = {
        {QStringLiteral("Dr. Strangelove or: How I Learned to Stop Worrying and Love the Bomb"),
         QStringLiteral("Dr. Strangelove or: How I Learned to Stop Worrying and Love the Bomb")},
        {QString(30, u'y'), QString(30, u'y')},
        {long60, QString(15, u'x') + u'…' + QString(14, u'x')},
        {QStringLiteral("Le ") + long60 + QStringLiteral(" fin"),
         QStringLiteral("Le ") + QString(15, u'x') + u'…' + QString(14, u'x') + QStringLiteral(" fin")},
        {emoji, QString(14, u'a') + u'…' + QString(14, u'b')},
        {QStringLiteral("mot ").repeated(50), QStringLiteral("mot ").repeated(20).first(79) + u'…'},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Sortie::TitreQuestion(c.titre), c.attendu) << c.titre.toStdString();
}

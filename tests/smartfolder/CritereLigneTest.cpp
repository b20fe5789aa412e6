/*
 * Follows a search criterion from the row being edited to its stored form and back to what the row
 * displays. CritereDeLigne turns an EtatLigne into a Critere, mrtDBSearch keeps it in a numbered
 * slot, and AffichageDeCritere reads that slot for display in a given date format. VerifierDates
 * works on the rows themselves and refuses a date that the profile's format cannot read. The date
 * format is passed to each of these calls, so the same stored date can be shown in several
 * formats.
 */
#include "smartfolder/CritereLigne.h"
#include "db/mrtDBSearch.h"
#include "smartfolder/ChampsCritere.h"

#include <gtest/gtest.h>

using namespace ChampsCritere;

namespace {

// Builds a row with one operator word per operator page and with all four value fields filled.
// Tests then overwrite just the fields they care about; a value that leaks from a page not shown
// would turn up in the result.
EtatLigne ligne(const char* colonne, int pageOperateur, const char* operateur, int pageValeurs) {
    EtatLigne e;
    e.colonne = QString::fromUtf8(colonne);
    e.pageOperateur = pageOperateur;
    e.operateurs = {QStringLiteral("Contient"), QStringLiteral("Est égal à"), QStringLiteral("Est vrai")};
    // The page number doubles as the index of the operator word. qBound keeps it within the three
    // entries, and the two other pages keep their own words, so reading the operator of the wrong
    // page gives a different word.
    e.operateurs[static_cast<std::size_t>(qBound(0, pageOperateur, 2))] = QString::fromUtf8(operateur);
    e.pageValeurs = pageValeurs;
    // Every field holds something: only the page shown may give values.
    e.texte = QStringLiteral("L'été");
    e.debut = QStringLiteral("17/05/2023");
    e.fin = QStringLiteral("31/12/2023");
    e.valeur = QStringLiteral("90");
    return e;
}

} // namespace

TEST(CritereLigne, ARowGivesTypeOperatorAndTheValuesOfThePageShown) {
    const QString jma = QStringLiteral("JJ/MM/AAAA");
    const struct {
        EtatLigne etat;
        const char* type;
        const char* operateur;
        const char* v1;
        const char* v2;
    } cas[] = {
        {ligne("TitreVF", kPageTexte, "Contient", kValeurTexte), "Texte", "Contient", "L'été", ""},
        {ligne("TitreVF", kPageTexte, "N'est pas vide", kValeurAucune), "Texte", "N'est pas vide", "", ""},
        {ligne("FilmVu", kPageOuiNon, "Est faux", kValeurAucune), "Booléen", "Est faux", "", ""},
        {ligne("Duree", kPageNombre, "Est entre", kValeurIntervalle), "Numerique", "Est entre", "17/05/2023",
         "31/12/2023"},
        {ligne("Duree", kPageNombre, "Est plus grand que", kValeurUnique), "Numerique", "Est plus grand que",
         "90", ""},
        {ligne("EntreeDate", kPageNombre, "Est entre", kValeurIntervalle), "Date", "Est entre",
         "2023-05-17 00:00:00", "2023-12-31 00:00:00"},
        // "90" is no date in JJ/MM/AAAA: the stored empty date.
        {ligne("SortieDate", kPageNombre, "Est égal à", kValeurUnique), "Date", "Est égal à", "0000-00-00",
         ""},
        // A date typed on the text page is not converted.
        {ligne("EntreeDate", kPageTexte, "Contient", kValeurTexte), "Date", "Contient", "L'été", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.etat.colonne.toStdString() + " " + c.operateur);
        // The column decides both the type and the conversion. "Est entre" on Duree returns
        // "17/05/2023" untouched because the field is a number, while on EntreeDate the same text
        // becomes "2023-05-17 00:00:00".
        const Critere k = CritereDeLigne(c.etat, jma);
        EXPECT_EQ(k.type, QString::fromUtf8(c.type));
        EXPECT_EQ(k.colonne, c.etat.colonne);
        EXPECT_EQ(k.operateur, QString::fromUtf8(c.operateur));
        EXPECT_EQ(k.valeur1, QString::fromUtf8(c.v1));
        EXPECT_EQ(k.valeur2, QString::fromUtf8(c.v2));
    }
}

TEST(CritereLigne, DatesAreStoredOnceAndShownInEachProfileFormat) {
    const struct {
        const char* format;
        const char* tapee;
        const char* affichee; // the stored 2023-05-17 shown again
    } cas[] = {
        {"JJ/MM/AAAA", "17/05/2023", "17/05/2023"},
        {"MM/JJ/AAAA", "05/17/2023", "05/17/2023"},
        {"AAAA-MM-JJ", "2023-05-17", "2023-05-17"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.format);
        const QString format = QString::fromLatin1(c.format);
        EtatLigne e = ligne("EntreeDate", kPageNombre, "Est égal à", kValeurUnique);
        // Each format writes 17 May 2023 in its own way, and all three must end as the same stored
        // text, so a search saved under one profile keeps its meaning under another.
        e.valeur = QString::fromLatin1(c.tapee);
        const Critere k = CritereDeLigne(e, format);
        EXPECT_EQ(k.valeur1, QStringLiteral("2023-05-17 00:00:00"));

        mrtDBSearch s;
        // A new search for each format, so this criterion is always in slot 0.
        s.AddCriteria(k.type, k.colonne, k.operateur, k.valeur1, k.valeur2);
        // Every typed format is shown again in every format, nine pairs in all: "05/17/2023" typed
        // as MM/JJ/AAAA comes back as "17/05/2023" under JJ/MM/AAAA.
        for (const auto& autre : cas) {
            const AffichageCritere a = AffichageDeCritere(s, 0, QString::fromLatin1(autre.format));
            EXPECT_EQ(a.valeur, QString::fromLatin1(autre.affichee)) << autre.format;
            // The single value also goes into the first field of a range, so both pages start from
            // the same date.
            EXPECT_EQ(a.debut, a.valeur);
            EXPECT_FALSE(a.ecrireTexte);
        }
    }
}

TEST(CritereLigne, ACriterionShowsOnThePageOfItsType) {
    // The five criteria take slots 0 to 4 in the order they are added, and the checks below
    // address them by that number.
    mrtDBSearch s;
    s.AddCriteria(QStringLiteral("Texte"), QStringLiteral("TitreVF"), QStringLiteral("Contient"),
                  QStringLiteral("L'été"), QString());
    // The type word is in lower case here and must still lead to the number page.
    s.AddCriteria(QStringLiteral("numerique"), QStringLiteral("Duree"), QStringLiteral("Est entre"),
                  QStringLiteral("90"), QStringLiteral("120"));
    s.AddCriteria(QStringLiteral("Booléen"), QStringLiteral("FilmVu"), QStringLiteral("Est faux"), QString(),
                  QString());
    s.AddCriteria(QStringLiteral("Date"), QStringLiteral("SortieDate"), QStringLiteral("Est entre"),
                  QString(), QStringLiteral("2024-01-02 00:00:00"));
    // A type word that is not known falls back to the text page, checked below with slot 4.
    s.AddCriteria(QStringLiteral("Inconnu"), QStringLiteral("Genre"), QStringLiteral("Est vide"), QString(),
                  QString());
    const QString f = QStringLiteral("JJ/MM/AAAA");

    const AffichageCritere texte = AffichageDeCritere(s, 0, f);
    EXPECT_EQ(texte.pageOperateur, kPageTexte);
    EXPECT_TRUE(texte.ecrireTexte);
    EXPECT_EQ(texte.texte, QStringLiteral("L'été")); // stored doubled, shown as typed

    const AffichageCritere nombre = AffichageDeCritere(s, 1, f);
    EXPECT_EQ(nombre.pageOperateur, kPageNombre);
    EXPECT_EQ(nombre.operateur, QStringLiteral("Est entre"));
    EXPECT_EQ(nombre.debut, QStringLiteral("90"));
    EXPECT_EQ(nombre.valeur, QStringLiteral("90"));
    EXPECT_EQ(nombre.fin, QStringLiteral("120"));

    const AffichageCritere ouiNon = AffichageDeCritere(s, 2, f);
    EXPECT_EQ(ouiNon.pageOperateur, kPageOuiNon);
    // A yes/no criterion carries its whole meaning in the operator, so none of the value fields
    // may be written.
    EXPECT_FALSE(ouiNon.ecrireTexte || ouiNon.ecrireNombres || ouiNon.ecrireFin);

    // A range without its first date leaves the second field as it is.
    const AffichageCritere date = AffichageDeCritere(s, 3, f);
    // The stored first date is empty here, yet the number fields are still written; only the end,
    // although it holds 2 January 2024, is held back.
    EXPECT_TRUE(date.ecrireNombres);
    EXPECT_FALSE(date.ecrireFin);

    EXPECT_EQ(AffichageDeCritere(s, 4, f).pageOperateur, kPageTexte);
    // Outside the slots: nothing to show, nothing read.
    EXPECT_TRUE(AffichageDeCritere(s, 6, f).colonne.isEmpty());
    EXPECT_TRUE(AffichageDeCritere(s, -1, f).colonne.isEmpty());
}

// A date that does not read in the profile's format is refused with its row, as a mistyped number is;
// left empty it asks for films without a date.
TEST(CritereLigne, ADateTypedInAnotherFormatIsRefusedWithItsRow) {
    // The refused rows include dates that would be valid under another profile: "15/03/2026" fails
    // under MM/JJ/AAAA because there is no month 15. "31/02/2027" has the right shape but names no
    // real day, and "3/15/2026" passes under MM/JJ/AAAA without a leading zero.
    const struct {
        const char* format;
        const char* operateur;
        const char* debut; // EFValeur, or EFDebut for a range
        const char* fin;
        const char* refus; // empty when the row is searched
    } cas[] = {
        {"JJ/MM/AAAA", "Est égal à", "2027-01-01", "",
         "Criterion 2 ('In' : Date): '2027-01-01' is not a date: this profile writes dates such as "
         "17/05/2023, from 1950 to 2100"},
        {"JJ/MM/AAAA", "Est plus grand que", "15.03.2026", "",
         "Criterion 2 ('In' : Date): '15.03.2026' is not a date: this profile writes dates such as "
         "17/05/2023, from 1950 to 2100"},
        {"JJ/MM/AAAA", "Est plus petit que", "3/15/2026", "",
         "Criterion 2 ('In' : Date): '3/15/2026' is not a date: this profile writes dates such as "
         "17/05/2023, from 1950 to 2100"},
        {"MM/JJ/AAAA", "Est différent de", "15/03/2026", "",
         "Criterion 2 ('In' : Date): '15/03/2026' is not a date: this profile writes dates such as "
         "05/17/2023, from 1950 to 2100"},
        {"AAAA-MM-JJ", "Est égal à", "01/01/2027", "",
         "Criterion 2 ('In' : Date): '01/01/2027' is not a date: this profile writes dates such as "
         "2023-05-17, from 1950 to 2100"},
        {"JJ/MM/AAAA", "Est égal à", "31/02/2027", "",
         "Criterion 2 ('In' : Date): '31/02/2027' is not a date: this profile writes dates such as "
         "17/05/2023, from 1950 to 2100"},
        // Either end of a range.
        {"JJ/MM/AAAA", "Est entre", "2026-01-01", "01/01/2027",
         "Criterion 2 ('In' : Date): '2026-01-01' is not a date: this profile writes dates such as "
         "17/05/2023, from 1950 to 2100"},
        {"JJ/MM/AAAA", "Est entre", "01/01/2026", "2027-01-01",
         "Criterion 2 ('In' : Date): '2027-01-01' is not a date: this profile writes dates such as "
         "17/05/2023, from 1950 to 2100"},
        {"JJ/MM/AAAA", "Est égal à", "01/01/2027", "", ""},
        {"MM/JJ/AAAA", "Est égal à", "3/15/2026", "", ""},
        {"AAAA-MM-JJ", "Est entre", "2026-01-01", "2027-01-01", ""},
        // A date of another year than the profile takes.
        {"JJ/MM/AAAA", "Est plus petit que", "31/12/1949", "",
         "Criterion 2 ('In' : Date): '31/12/1949' is not a date: this profile writes dates such as "
         "17/05/2023, from 1950 to 2100"},
        // A range with one end left empty.
        {"JJ/MM/AAAA", "Est entre", "01/01/2026", "",
         "Criterion 2 ('In' : Date): a range needs a date at each end"},
        {"JJ/MM/AAAA", "Est entre", "", "01/01/2026",
         "Criterion 2 ('In' : Date): a range needs a date at each end"},
        // No date asked for: kept as it was.
        {"JJ/MM/AAAA", "Est égal à", "", "", ""},
        {"JJ/MM/AAAA", "Est égal à", "00/00/0000", "", ""},
        {"JJ/MM/AAAA", "Est entre", "", "", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.format) + " " + c.operateur + " '" + c.debut + "' '" + c.fin + "'");
        // A range reads its start and end fields, any other operator the single one, so the
        // operator also decides the value page and which field receives the typed date.
        const bool entre = QString::fromUtf8(c.operateur) == QStringLiteral("Est entre");
        EtatLigne date =
            ligne("EntreeDate", kPageNombre, c.operateur, entre ? kValeurIntervalle : kValeurUnique);
        (entre ? date.debut : date.valeur) = QString::fromUtf8(c.debut);
        // Set for single values too, where it is empty and plays no part.
        date.fin = QString::fromUtf8(c.fin);
        // The first row holds dates in no format of the profile: only date fields are read.
        EtatLigne titre = ligne("TitreVF", kPageTexte, "Contient", kValeurTexte);
        titre.texte = QStringLiteral("2027-01-01");
        // The date row comes second on purpose, so that the reported position can be told from a
        // default of 0.
        const RefusCriteres r = VerifierDates({titre, date}, QString::fromLatin1(c.format));
        EXPECT_EQ(r.texte, QString::fromUtf8(c.refus));
        // The index counts from 0 while the message counts from 1: the row at index 1 is announced
        // as "Criterion 2". An accepted list gives -1 and an empty text.
        EXPECT_EQ(r.critere, r.texte.isEmpty() ? -1 : 1);
    }
    // A date on the text page, or on a page without values, is not read as a date.
    const QString jma = QStringLiteral("JJ/MM/AAAA");
    EXPECT_TRUE(
        VerifierDates({ligne("EntreeDate", kPageTexte, "Contient", kValeurTexte)}, jma).texte.isEmpty());
    EtatLigne cachee = ligne("SortieDate", kPageNombre, "Est égal à", kValeurAucune);
    // "x" could never be read as a date, so acceptance shows that the value was not looked at.
    cachee.valeur = QStringLiteral("x");
    EXPECT_TRUE(VerifierDates({cachee}, jma).texte.isEmpty());
}

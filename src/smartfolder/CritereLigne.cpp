/*
 * Translates between the plain values of a criterion row and a criterion of a search, and checks
 * that what the rows gave can be run. CritereDeLigne and AffichageDeCritere are the two
 * directions, with dates converted opposite ways through Commun::ConversionDate. VerifierCriteres
 * relies on the SQL condition builder for its verdict, whereas VerifierDates reads the rows
 * themselves, where the text is still as typed.
 */
#include "smartfolder/CritereLigne.h"

#include "core/CommunDates.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDBSearchCondition.h"
#include "smartfolder/ChampsCritere.h"

namespace {

using namespace ChampsCritere;

const QString kVersSQL = QStringLiteral("UI2SQL");
const QString kVersEcran = QStringLiteral("SQL2UI");

// The UTF-8 reading matters for "Booléen": its accent takes two bytes and would not match if read
// as Latin-1.
bool egal(const QString& a, const char* b) {
    return a.compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// Stored values double their quotes; a row shows them as typed.
QString simple(QString valeur) {
    // L''Avventura becomes L'Avventura. Pairs are replaced without overlap, so four quotes in a
    // row become two.
    valeur.replace(QStringLiteral("''"), QStringLiteral("'"));
    return valeur;
}

} // namespace

Critere CritereDeLigne(const EtatLigne& ligne, const QString& formatDate) {
    Critere c;
    c.colonne = ligne.colonne;
    const Genre genre = GenreDe(ligne.colonne);
    c.type = TypeStocke(genre);
    // Any page other than text or number counts as yes/no, which keeps the index within the three
    // entries of operateurs: a page of 7 reads entry 2.
    const int page = ligne.pageOperateur == kPageTexte || ligne.pageOperateur == kPageNombre
                         ? ligne.pageOperateur
                         : static_cast<int>(kPageOuiNon);
    c.operateur = ligne.operateurs[static_cast<std::size_t>(page)];

    const auto date = [&](const QString& v) {
        // Numbers use the same fields as dates, so the kind is tested here and a value such as
        // 1995 in Annee passes as typed.
        return genre == Genre::Date ? Commun::ConversionDate(v, kVersSQL, formatDate) : v;
    };
    switch (ligne.pageValeurs) {
    case kValeurTexte:
        c.valeur1 = ligne.texte;
        break;
    case kValeurIntervalle:
        c.valeur1 = date(ligne.debut);
        c.valeur2 = date(ligne.fin);
        break;
    case kValeurUnique:
        c.valeur1 = date(ligne.valeur);
        break;
    // Both values stay empty here, even when the row's fields still hold text from an earlier
    // choice.
    default:
        break;
    }
    return c;
}

AffichageCritere AffichageDeCritere(const mrtDBSearch& recherche, int index, const QString& formatDate) {
    AffichageCritere a;
    // An index out of range gives the defaults, whose write flags are all false, so no value field
    // is to be written.
    if (index < 0 || index >= mrtDBSearch::kSlots)
        return a;
    const auto k = static_cast<std::size_t>(index);
    a.colonne = recherche.item[k];
    a.operateur = recherche.itemOperator[k];
    const QString& type = recherche.itemType[k];
    const QString premiere = recherche.firstValue[k];
    if (egal(type, "Numerique")) {
        a.pageOperateur = kPageNombre;
        a.ecrireNombres = a.ecrireFin = true;
        // The first value fills both the single field and the start of the range, so it is there
        // whichever page the operator shows: a range of 1990 to 1999 gives valeur 1990, debut 1990
        // and fin 1999.
        a.valeur = a.debut = simple(premiere);
        a.fin = simple(recherche.secondValue[k]);
    } else if (egal(type, "Date")) {
        a.pageOperateur = kPageNombre;
        a.ecrireNombres = true;
        a.valeur = a.debut = Commun::ConversionDate(premiere, kVersEcran, formatDate);
        // A range without its first date leaves the second field alone.
        a.ecrireFin = !premiere.isEmpty();
        a.fin = Commun::ConversionDate(recherche.secondValue[k], kVersEcran, formatDate);
    } else if (egal(type, "Booléen")) {
        a.pageOperateur = kPageOuiNon;
    } else {
        // An unknown or empty type ends here too and is shown as text.
        a.pageOperateur = kPageTexte;
        a.ecrireTexte = true;
        a.texte = simple(premiere);
    }
    return a;
}

RefusCriteres VerifierCriteres(const mrtDBSearch& recherche) {
    // The engine changes how a criterion is written, never whether it is refused.
    const mrtDBCondition c = mrtDBSearchCondition(mrtDBEngine::SQLite, QString()).Build(recherche);
    if (c.refused == 0)
        return {};
    return {c.refusedCriterion, c.refusal};
}

// Rows are checked in order and the first refusal ends the loop. Within a row, each date is
// checked for its form before the two ends of a range are compared.
RefusCriteres VerifierDates(const std::vector<EtatLigne>& lignes, const QString& formatDate) {
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const EtatLigne& l = lignes[i];
        if (GenreDe(l.colonne) != Genre::Date)
            continue;
        // The fields that CritereDeLigne converts.
        std::vector<QString> dates;
        if (l.pageValeurs == kValeurIntervalle)
            dates = {l.debut, l.fin};
        else if (l.pageValeurs == kValeurUnique)
            dates = {l.valeur};
        const int index = static_cast<int>(i);
        for (const QString& d : dates) {
            if (Commun::ControleDate(d, formatDate))
                continue;
            // The sample is written in the user's own format. Its day, 17, cannot be taken for a
            // month, so the expected order is plain.
            const QString exemple =
                Commun::ConversionDate(QStringLiteral("2023-05-17"), kVersEcran, formatDate);
            return {index, mrtDBSearchCondition::CriterionRefusal(
                               index, l.colonne, lsDBErreurs::kPasUneDate().arg(d, exemple))};
        }
        // A range with one end left empty would be searched up to, or from, the zero date.
        const auto sansDate = [&formatDate](const QString& d) {
            // Testing only the start also catches a zero date that is followed by a time.
            return Commun::ConversionDate(d, Commun::UI2SQL, formatDate).startsWith(u"0000-00-00");
        };
        // Two empty ends pass, and so do two filled ones; one of each is refused. The size test
        // comes first because the list holds two dates only for a range.
        if (dates.size() == 2 && sansDate(dates[0]) != sansDate(dates[1]))
            return {index, mrtDBSearchCondition::CriterionRefusal(index, l.colonne,
                                                                  lsDBErreurs::kBorneDateManquante())};
    }
    return {};
}

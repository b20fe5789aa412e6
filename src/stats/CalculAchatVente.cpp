/*
 * Turns the collection's purchase and sale sums into nine display texts. CalculAchatVente reads
 * the sums once, reports either a failed read or the films left out of them, and passes the sums
 * to TextesTotaux for formatting. Nothing is kept between calls.
 */
#include "stats/CalculAchatVente.h"

#include "core/CommunNombres.h"
#include "core/lsCommuns.h"
#include "stats/TextesStatistiques.h"
#include "stats/lsStats.h"

#include <algorithm>

TextesAchatVente TextesAchatVente::Indisponibles() {
    const QString n = lsStats::kNonDisponible();
    return {n, n, n, n, n, n, n, n, n};
}

namespace {

// Fixed notation matters: the default format would write 1000000 as "1e+06" before the separator
// is converted.
QString montant(double valeur, const FormatMonnaie& f) {
    return Commun::ConversionDecimale(QString::number(valeur, 'f', 6), QStringLiteral("SQL2UI"),
                                      f.separateur) +
           u' ' + f.monnaie;
}

// A zero divisor is ordinary here: nothing sold, or no media left in the collection.
QString moyenne(double total, qint64 diviseur, const FormatMonnaie& f) {
    return diviseur == 0 ? lsStats::kNonDisponible() : montant(total / double(diviseur), f);
}

QString detail(const QString& message) {
    return lsCommuns::kMessageSQL() + QStringLiteral(" : ") + QChar(13) + message;
}

} // namespace

TextesAchatVente TextesTotaux(const BaseStatistiques::Totaux& t, const FormatMonnaie& f) {
    // Taken-out films count in both sums, so subtracting leaves the net outlay on what is kept.
    // Purchases of 100 for 5 media and sales of 30 for 2 give a cost of 70 over 3 media, an
    // average of 23.33.
    const double cout = t.achats - t.ventes;
    const qint64 gardes = t.supports - t.supportsVendus;
    TextesAchatVente r;
    r.sTotalAchat = montant(t.achats, f);
    r.sTotalDVDAchetes = QString::number(t.supports);
    r.sPrixMoyenAchat = moyenne(t.achats, t.supports, f);
    r.sPrixTotalVente = montant(t.ventes, f);
    r.sNbDVDVendus = QString::number(t.supportsVendus);
    r.sPrixMoyenVente = moyenne(t.ventes, t.supportsVendus, f);
    r.sCoutTotal = montant(cout, f);
    r.sNbDVDTotal = QString::number(gardes);
    r.sPrixMoyen = moyenne(cout, gardes, f);
    return r;
}

std::optional<TextesAchatVente> CalculAchatVente(BaseStatistiques& base, const FormatMonnaie& format,
                                                 const Signaleur& erreur) {
    const std::optional<BaseStatistiques::Totaux> totaux = base.LireTotaux();
    if (!totaux) {
        if (erreur)
            erreur(base.errorCode(), lsCommuns::kErreurConnexionSQL(), detail(base.errorMessage()));
        return std::nullopt;
    }
    // The unreadable films in one dialog: the first ones, then how many more.
    if (erreur && !totaux->illisibles.isEmpty()) {
        constexpr qsizetype kFilmsNommes = 15;
        QStringList lignes;
        // first() requires a length within the list, hence the min.
        for (const auto& [film, colonne] :
             totaux->illisibles.first(std::min(kFilmsNommes, totaux->illisibles.size()))) {
            // LireTotaux ends the column name with ">" when the number is too large; the mark
            // picks the message and is cut from the name shown.
            const bool tropGrand = colonne.endsWith(u'>');
            lignes << (tropGrand ? TextesStatistiques::kValeurTropGrande()
                                 : TextesStatistiques::kValeurIllisible())
                          .arg(QString::number(film), tropGrand ? colonne.chopped(1) : colonne);
        }
        // With 18 such films, 15 are named and this line says 3.
        if (totaux->illisibles.size() > kFilmsNommes)
            lignes << TextesStatistiques::kEtAutresFilms().arg(totaux->illisibles.size() - kFilmsNommes);
        // The read itself succeeded, so -1 stands in for an engine code and the totals of the
        // other films are still returned.
        erreur(-1, lsCommuns::kErreurSQL(), detail(lignes.join(u'\n')));
    }
    return TextesTotaux(*totaux, format);
}

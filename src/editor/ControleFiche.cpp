/*
 * Checks a film form field by field, gathering the faults instead of stopping at the first.
 * Controler adds a line to the result for each refused field and builds the detail text only when
 * there is at least one line. Prices go through the same PrixStocke that VersFilm uses when
 * saving, so the check judges the very text that would be stored.
 */
#include "editor/ControleFiche.h"

#include "core/CommunDates.h"
#include "core/CommunNombres.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"

#include <QLocale>

namespace {

// Only plain decimal amounts: "1e308", "inf" or "0x1p3" would be stored as numbers no one typed.
bool prixNumerique(const QString& prix, const QString& separateur) {
    return Commun::DecimalSimple(Fiche::PrixStocke(prix, separateur));
}

// EstNumerique accepts a comma as decimal mark but the C locale reads a point, so "1999,5" becomes
// 1999.5. Unreadable text gives 0, hence the EstNumerique test before each call.
double valeurAnnee(QString annee) {
    annee.replace(u',', u'.');
    return QLocale::c().toDouble(annee.trimmed());
}

} // namespace

namespace Fiche {

ResultatControle Controler(FicheFilm& f, const ReglagesFiche& r) {
    ResultatControle resultat;
    const auto ajouter = [&resultat](const QString& message, const QString& saisie) {
        resultat.lignes << message + QStringLiteral(" (") + saisie + u')';
    };

    // Blanks alone are no title either: the film would show as an empty row.
    if (f.titreVF.trimmed().isEmpty())
        resultat.lignes << lsCommuns::kLeTitreEstObligatoire();
    if (!f.duree.isEmpty() && !EstNumerique(f.duree))
        ajouter(lsPrincipal::kLaDureeNEstPasNumerique(), f.duree);
    // An empty year passes, and the bounds 1800 and 2100 are themselves accepted.
    if (!f.annee.isEmpty() &&
        (!EstNumerique(f.annee) || valeurAnnee(f.annee) < 1800 || valeurAnnee(f.annee) > 2100))
        ajouter(lsPrincipal::kAnneeErronee(), f.annee);
    if (!Commun::ControleDate(f.entreeDate, r.formatDates))
        ajouter(lsPrincipal::kDateEntreeErronee(), f.entreeDate);
    if (f.entreePrix.isEmpty())
        f.entreePrix = QStringLiteral("0,00");
    if (!prixNumerique(f.entreePrix, r.separateurDecimal))
        ajouter(lsPrincipal::kPrixEntreNonNumerique(), f.entreePrix);
    if (f.sortiePrix.isEmpty())
        f.sortiePrix = QStringLiteral("0,00");
    if (!prixNumerique(f.sortiePrix, r.separateurDecimal))
        ajouter(lsCommuns::kPrixSortieNonNumerique(), f.sortiePrix);
    if (!Commun::ControleDate(f.sortieDate, r.formatDates))
        ajouter(lsCommuns::kDateSortieErronee(), f.sortieDate);

    if (!resultat.valide()) {
        for (const QString& ligne : std::as_const(resultat.lignes))
            resultat.detail += ligne + u'\r';
        resultat.detail += u'\r' + lsCommuns::kVousDevezCorrigerCesErreurs();
    }
    return resultat;
}

} // namespace Fiche

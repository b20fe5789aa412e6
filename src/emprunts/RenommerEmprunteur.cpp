/*
 * Renames a borrower through the database and finds the films lent under a given name. Renommer
 * reports a failed write and a name without loans as two different errors; FilmsPretesA reads all
 * the current loans and filters them here by name.
 */
#include "emprunts/RenommerEmprunteur.h"

#include "core/lsCommuns.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "emprunts/lsEmprunts.h"

namespace RenommerEmprunteur {

QString Message() {
    return lsEmprunts::kEmprunteurRenomme();
}

bool Possible(const QString& ancien, const QString& nouveau) {
    return !ancien.isEmpty() && !nouveau.isEmpty();
}

std::optional<ErreurBase> Renommer(mrtDatabase& base, const QString& ancien, const QString& nouveau) {
    const qint64 prets = base.RenameBorrower(ancien, nouveau);
    // Tested before the count, so that a failed write is not reported as a borrower without loans.
    if (base.errorCode() != 0)
        return ErreurBase::DeLEcriture(base, false);
    // Renamed or its loans deleted meanwhile, from another window or another computer.
    if (prets == 0) {
        ErreurBase e;
        e.titre = lsCommuns::kErreur();
        e.detail = QString(lsEmprunts::kAucunPretA()).arg(ancien);
        return e;
    }
    return std::nullopt;
}

std::optional<ErreurBase> FilmsPretesA(mrtDatabase& base, const QString& nom, QList<qint64>& films) {
    films.clear();
    mrtDBSearch recherche;
    recherche.AddCriteria(QStringLiteral("Booléen"), QStringLiteral("PretEnCours"),
                          QStringLiteral("Est vrai"), QString(), QString());
    // Films taken out can be on loan too; without this they would be missed.
    recherche.SetIncludeOut(true);
    QList<mrtDBCurrentLoan> prets;
    if (!base.ReadCurrentLoans(recherche, prets))
        return ErreurBase::De(base, true);
    // The comparison is exact, letter case included: "Durand" does not match "durand". After a
    // rename, pass the new name exactly as it was given to Renommer.
    for (const mrtDBCurrentLoan& p : prets)
        if (p.Emprunteur == nom)
            films << p.filmID;
    return std::nullopt;
}

} // namespace RenommerEmprunteur

#include "emprunts/ListePrets.h"

#include "core/Commun.h"
#include "core/CommunDates.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "emprunts/lsEmprunts.h"

#include <algorithm>
#include <cmath>

namespace ListePrets {

qint64 JoursPrete(const QString& dateStockee, const QDateTime& maintenant) {
    const QDate debut = QDate::fromString(dateStockee.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!debut.isValid())
        return 0;
    const double secondes = static_cast<double>(debut.startOfDay().secsTo(maintenant));
    return static_cast<qint64>(std::round(secondes / 86400.0));
}

std::optional<ErreurBase> Lire(mrtDatabase& base, bool avecSortis, const QString& format,
                               const QDateTime& maintenant, QList<LignePret>& lignes) {
    lignes.clear();
    mrtDBSearch recherche;
    recherche.AddCriteria(QStringLiteral("Booléen"), QStringLiteral("PretEnCours"),
                          QStringLiteral("Est vrai"), QString(), QString());
    recherche.SetIncludeOut(avecSortis);
    QList<mrtDBCurrentLoan> lus;
    if (!base.ReadCurrentLoans(recherche, lus))
        return ErreurBase::De(base, true);
    lignes.reserve(lus.size());
    for (const mrtDBCurrentLoan& l : lus) {
        LignePret p;
        p.id = l.filmID;
        p.reference = l.Reference;
        p.titre = l.TitreVF;
        p.emprunteur = l.Emprunteur;
        p.dateStockee = l.DateEmprunt.left(10);
        p.date = Commun::ConversionDate(p.dateStockee, Commun::SQL2UI, format);
        p.jours = JoursPrete(p.dateStockee, maintenant);
        lignes.append(std::move(p));
    }
    std::stable_sort(lignes.begin(), lignes.end(), AvantParDate);
    return std::nullopt;
}

bool AvantParDate(const LignePret& a, const LignePret& b) {
    if (const int c = a.dateStockee.compare(b.dateStockee); c != 0)
        return c < 0;
    return a.reference.compare(b.reference, Qt::CaseInsensitive) < 0;
}

EtatPrets Etat(qsizetype lignes, qsizetype cochees) {
    EtatPrets e;
    e.texte = Commun::LibelleDynamique(lsEmprunts::kFilmsEmpruntesSelectionnes(), QString::number(lignes),
                                       QString::number(cochees));
    e.valider = cochees > 0;
    e.validerDefaut = cochees > 0;
    e.autres = lignes > 0;
    return e;
}

QString Depuis(qint64 jours) {
    return Commun::LibelleDynamique(lsEmprunts::kEmprunteDepuis(), QString::number(jours));
}

} // namespace ListePrets

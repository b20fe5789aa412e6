/*
 * Builds the rows of the current-loans list, and the texts and button states that go with it. Lire
 * runs the search, turns each loan read into a LignePret with its shown date and its days from
 * JoursPrete, then sorts the rows with AvantParDate. Etat and Depuis work from plain numbers.
 * Nothing is kept between calls: the caller owns the list and supplies the current time.
 */
#include "emprunts/ListePrets.h"

#include "core/Commun.h"
#include "core/CommunDates.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "emprunts/lsEmprunts.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace ListePrets {

qint64 JoursPrete(const QString& dateStockee, const QDateTime& maintenant, const QTimeZone& zone) {
    // Month 0 does not exist, so "0000-00-00" parses as invalid and gives 0 days, as an empty text
    // does.
    const QDate debut = QDate::fromString(dateStockee.left(10), Qt::ISODate);
    if (!debut.isValid())
        return 0;
    // A time zone object, not the C library's local time, which looks at the zone file on each call. The
    // day's start rather than 00:00, which some zones skip on the day their clocks go forward.
    const double secondes = static_cast<double>(debut.startOfDay(zone).secsTo(maintenant));
    // Two days and 11 hours make 2.46, so 2; two days and 13 hours make 2.54, so 3. A 23-hour or
    // 25-hour day shifts the quotient by about 0.04 only. A start later than `maintenant` gives a
    // negative count.
    return static_cast<qint64>(std::round(secondes / 86400.0));
}

std::optional<ErreurBase> Lire(mrtDatabase& base, bool avecSortis, const QString& format,
                               const QDateTime& maintenant, QList<LignePret>& lignes) {
    // Emptied before the read, so a failure leaves no rows from an earlier call.
    lignes.clear();
    mrtDBSearch recherche;
    recherche.AddCriteria(QStringLiteral("Booléen"), QStringLiteral("PretEnCours"),
                          QStringLiteral("Est vrai"), QString(), QString());
    recherche.SetIncludeOut(avecSortis);
    QList<mrtDBCurrentLoan> lus;
    if (!base.ReadCurrentLoans(recherche, lus))
        return ErreurBase::De(base, true);
    lignes.reserve(lus.size());
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // Loans share their dates: each date is converted once.
    QHash<QString, std::pair<QString, qint64>> parDate;
    for (mrtDBCurrentLoan& l : lus) {
        LignePret p;
        p.id = l.filmID;
        p.reference = std::move(l.Reference);
        p.titre = std::move(l.TitreVF);
        p.emprunteur = std::move(l.Emprunteur);
        // Set before the lookup below, which uses it as its key.
        p.dateStockee = l.DateEmprunt.left(10);
        auto trouve = parDate.constFind(p.dateStockee);
        if (trouve == parDate.constEnd())
            trouve =
                parDate.insert(p.dateStockee, {Commun::ConversionDate(p.dateStockee, Commun::SQL2UI, format),
                                               JoursPrete(p.dateStockee, maintenant, zone)});
        p.date = trouve->first;
        p.jours = trouve->second;
        lignes.append(std::move(p));
    }
    std::stable_sort(lignes.begin(), lignes.end(), AvantParDate);
    return std::nullopt;
}

bool AvantParDate(const LignePret& a, const LignePret& b) {
    // Year first and fixed width: text order is date order, and "0000-00-00" comes before any real
    // date.
    if (const int c = a.dateStockee.compare(b.dateStockee); c != 0)
        return c < 0;
    return a.reference.compare(b.reference, Qt::CaseInsensitive) < 0;
}

EtatPrets Etat(qsizetype lignes, qsizetype cochees) {
    EtatPrets e;
    e.texte = Commun::LibelleDynamique(lsEmprunts::kFilmsEmpruntesSelectionnes(), QString::number(lignes),
                                       QString::number(cochees));
    // With 12 rows and none ticked, `autres` is true while OK stays disabled; one tick enables OK
    // and makes it the default.
    e.valider = cochees > 0;
    e.validerDefaut = cochees > 0;
    e.autres = lignes > 0;
    return e;
}

QString Depuis(qint64 jours) {
    return Commun::LibelleDynamique(lsEmprunts::kEmprunteDepuis(), QString::number(jours));
}

} // namespace ListePrets

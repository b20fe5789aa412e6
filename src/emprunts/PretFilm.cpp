#include "emprunts/PretFilm.h"

#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/lsCommuns.h"
#include "db/mrtDatabase.h"
#include "emprunts/lsEmprunts.h"

namespace PretFilm {

QString DateInitiale(const QDate& jour, const QString& format) {
    return Commun::ConversionDate(jour.toString(QStringLiteral("yyyy-MM-dd")), Commun::SQL2UI, format);
}

bool OKPossible(const QString& emprunteur, const QString& date, const QString& format) {
    return !emprunteur.isEmpty() && Commun::ControleDate(date, format);
}

std::optional<ErreurBase> Preter(mrtDatabase& base, qint64 id, const QString& emprunteur, const QString& date,
                                 const QString& format) {
    const std::shared_ptr<mrtDBRecord> lu = base.ReadID(QString::number(id), false);
    if (base.errorCode() != 0 || !lu) {
        // A file locked by another program refuses the read as it would the write: said the same way.
        ErreurBase e = ErreurBase::DeLEcriture(base, false);
        if (!base.FilmAbsent())
            e.detail = lsEmprunts::kFilmLuNonPrete() + QStringLiteral("\r\r") + e.detail;
        return e;
    }
    // The connection's record is refilled by its next read: write a copy.
    mrtDBRecord film = *lu;
    // Lent meanwhile (from another window or another computer): that loan is not written over.
    if (film.GetValue(QStringLiteral("IDEmprunt")).toLongLong() != -1) {
        ErreurBase e;
        e.titre = lsCommuns::kErreur();
        e.detail = Commun::LibelleDynamique(lsEmprunts::kDejaPreteA(),
                                            film.GetValue(QStringLiteral("TitreVF")).toString(),
                                            film.GetValue(QStringLiteral("Emprunteur")).toString());
        return e;
    }
    film.SetValue(QStringLiteral("Emprunteur"), emprunteur);
    film.SetValue(QStringLiteral("DateEmprunt"),
                  Commun::ConversionDate(date, Commun::UI2SQL, format).left(10));
    film.SetValue(QStringLiteral("PretEnCours"), QStringLiteral("OUI"));
    base.UpdateRecord(film);
    if (base.errorCode() != 0) {
        const QString titre = film.GetValue(QStringLiteral("TitreVF")).toString();
        ErreurBase e = ErreurBase::DeLEcriture(base, false, titre);
        // A loan whose commit lost the link may be stored: the detail says to check, not that it was not.
        if (!base.FilmAbsent() && !base.EcritureIncertaine())
            e.detail = QString(lsEmprunts::kFilmNonPrete()).arg(titre) + QStringLiteral("\r\r") + e.detail;
        return e;
    }
    return std::nullopt;
}

} // namespace PretFilm

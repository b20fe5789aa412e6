#include "emprunts/RetourPrets.h"

#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/lsCommuns.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "emprunts/lsEmprunts.h"

#include <QDate>

namespace RetourPrets {

bool DateAcceptee(const QString& texte, const QString& format) {
    // The check lets the empty and the zero date through: neither is a return date.
    return Commun::ControleDate(texte, format) &&
           Commun::ConversionDate(texte, Commun::UI2SQL, format).left(10) != QLatin1String("0000-00-00");
}

ErreurBase ErreurDate(const QString& texte) {
    return {0, lsEmprunts::kErreurDate(), lsEmprunts::kDateSaisie() + texte};
}

std::optional<ErreurBase> RetourAvantLePret(const mrtDBRecord& film, const QString& retour,
                                            const QString& nom, const QString& format) {
    const QString debut = film.GetValue(QStringLiteral("DateEmprunt")).toString().left(10);
    // Dates in their stored form compare as texts; a loan without a date began at no known day.
    if (!QDate::fromString(debut, QStringLiteral("yyyy-MM-dd")).isValid() || retour.left(10) >= debut)
        return std::nullopt;
    const auto montree = [&format](const QString& date) {
        return Commun::ConversionDate(date, Commun::SQL2UI, format);
    };
    return ErreurBase{0, lsCommuns::kErreur(),
                      Commun::LibelleDynamique(lsEmprunts::kRetourAvantPret(), nom, montree(debut),
                                               montree(retour.left(10)))};
}

namespace {

// What became of the loan `ligne` showed when the film now reads as `film`: nothing (still open as shown),
// or why it is not closed.
std::optional<ErreurBase> PretChange(const mrtDBRecord& film, const LignePret& ligne, const QString& nom) {
    ErreurBase e;
    e.titre = lsCommuns::kErreur();
    if (film.GetValue(QStringLiteral("PretEnCours")).toString().compare(u"OUI", Qt::CaseInsensitive) != 0) {
        e.detail = QString(lsEmprunts::kRenduEntreTemps()).arg(nom);
        return e;
    }
    const bool ouvert = film.GetValue(QStringLiteral("IDEmprunt")).toLongLong() != -1;
    const QString emprunteur = ouvert ? film.GetValue(QStringLiteral("Emprunteur")).toString() : QString();
    QString date = ouvert ? film.GetValue(QStringLiteral("DateEmprunt")).toString().left(10) : QString();
    if (date.isEmpty())
        date = QStringLiteral("0000-00-00");
    if (emprunteur == ligne.emprunteur && date == ligne.dateStockee)
        return std::nullopt;
    e.detail = Commun::LibelleDynamique(lsEmprunts::kRepreteEntreTemps(), nom, emprunteur);
    return e;
}

} // namespace

Resultat Rendre(mrtDatabase& base, const QList<qint64>& ids, const QString& date, const QString& format,
                const QHash<qint64, LignePret>& montres, const std::function<void(const mrtDBRecord&)>& ecrit,
                const std::function<void(const ErreurBase&)>& echec) {
    Resultat r;
    const QString retour = Commun::ConversionDate(date, Commun::UI2SQL, format).left(10);
    // False once the database is gone, or refuses every film alike (locked by another program, read-only, a
    // full disk): the films from `i` on are left, each untried rather than waiting out the lock again.
    const auto nomDe = [&montres](qint64 id) {
        const auto l = montres.constFind(id);
        return l == montres.constEnd() ? QString::number(id) : Nom(l->titre, l->reference);
    };
    const auto signaler = [&](qsizetype i, bool ecriture) {
        const QString nom = nomDe(ids[i]);
        ErreurBase e = ecriture ? ErreurBase::DeLEcriture(base, true, nom) : ErreurBase::De(base, true, nom);
        if (base.BasePerdue() || base.BaseRefuse()) {
            r.perte = e;
            // A return whose commit lost the link may be stored: that film is named by the loss's message,
            // which says to check, not among those not returned.
            const bool incertain = ecriture && base.EcritureIncertaine();
            if (incertain)
                r.incertain = ids[i];
            r.nonRendus = ids.mid(incertain ? i + 1 : i);
            return false;
        }
        e.detail = QString(lsEmprunts::kFilmNonRendu()).arg(nom) + QStringLiteral("\r\r") + e.detail;
        r.erreurs << e;
        if (echec)
            echec(e);
        return true;
    };
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const qint64 id = ids[i];
        const std::shared_ptr<mrtDBRecord> lu = base.ReadID(QString::number(id), false);
        if (base.errorCode() != 0 || !lu) {
            if (!signaler(i, false))
                break;
            continue;
        }
        // Read without its poster, the film's poster row is left as it is.
        mrtDBRecord film = *lu;
        if (const auto montre = montres.constFind(id); montre != montres.constEnd()) {
            if (std::optional<ErreurBase> e = PretChange(film, *montre, nomDe(id))) {
                r.erreurs << *e;
                ++r.changes;
                if (echec)
                    echec(*e);
                // Its row shows it as it now is, returned or lent to another.
                if (ecrit)
                    ecrit(film);
                continue;
            }
        }
        if (std::optional<ErreurBase> e = RetourAvantLePret(film, retour, nomDe(id), format)) {
            r.erreurs << *e;
            if (echec)
                echec(*e);
            continue;
        }
        film.SetValue(QStringLiteral("DateRetour"), retour);
        film.SetValue(QStringLiteral("PretEnCours"), QStringLiteral("NON"));
        base.UpdateRecord(film);
        if (base.errorCode() != 0) {
            if (!signaler(i, true))
                break;
            continue;
        }
        ++r.rendus;
        if (ecrit) {
            // The film as a read gives it now: no open loan, so no borrower and no loan dates. Cleared
            // only here: the update writes the borrower back into the loan row it closes.
            mrtDBRecord rendu = film;
            rendu.SetValue(QStringLiteral("Emprunteur"), QString());
            rendu.SetValue(QStringLiteral("DateEmprunt"), QStringLiteral("0000-00-00"));
            rendu.SetValue(QStringLiteral("DateRetour"), QStringLiteral("0000-00-00"));
            rendu.SetValue(QStringLiteral("IDEmprunt"), qint64(-1));
            ecrit(rendu);
        }
    }
    return r;
}

bool RechercheSurLesPrets(const mrtDBSearch* recherche) {
    if (!recherche)
        return false;
    static const char* const colonnes[] = {"PretEnCours", "DateRetour", "DateEmprunt", "Emprunteur"};
    for (int i = 0; i < recherche->CriteriaInUse(); ++i)
        for (const char* c : colonnes)
            if (recherche->item[size_t(i)].trimmed().compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

QString Nom(const QString& titre, const QString& reference) {
    return reference.isEmpty() ? titre : titre + QStringLiteral(" (") + reference + u')';
}

ErreurBase RapportPerte(const ErreurBase& perte, const QStringList& noms) {
    ErreurBase e = perte;
    if (noms.isEmpty())
        return e;
    e.detail += QStringLiteral("\r\r") + lsEmprunts::kFilmsNonRendus();
    for (const QString& nom : noms.mid(0, kNomsMontres))
        e.detail += u'\r' + nom;
    if (noms.size() > kNomsMontres)
        e.detail += u'\r' + QString(lsEmprunts::kAutresFilmsNonRendus()).arg(noms.size() - kNomsMontres);
    return e;
}

QString Message(int rendus) {
    if (rendus == 0)
        return lsEmprunts::kAucunDVDRendu();
    if (rendus == 1)
        return lsEmprunts::kUnDVDRendu();
    return QString::number(rendus) + QLatin1Char(' ') + lsEmprunts::kDVDRendus();
}

} // namespace RetourPrets

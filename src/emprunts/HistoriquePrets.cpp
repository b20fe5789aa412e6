/*
 * Reads the loan history into rows ready to display, compares them for sorting, and runs the
 * reading in the background. TacheHistorique launches Tache on its thread; Tache lists the films,
 * then has lire convert the loans one by one while it updates the progress. The finished result is
 * moved into resultat_ under verrou_, which the getters also take, while progress travels through
 * atomics without a lock. A stop request is looked at before each row.
 */
#include "emprunts/HistoriquePrets.h"

#include "emprunts/DatesPrets.h"

#include "core/CommunDates.h"
#include "core/lsCommuns.h"
#include "db/mrtDBDisplay.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "db/mrtThreadConnection.h"
#include "emprunts/lsEmprunts.h"

#include <algorithm>

namespace HistoriquePrets {

namespace {

// Builds the rows of one reading; the format and the text of an open loan are looked up once.
class Convertisseur {
public:
    explicit Convertisseur(const QString& format)
        : date_(format), enCours_(TextesVoisinsEmprunts::EmpruntEnCours()) {}

    LigneHistorique Ligne(const mrtDBLoanHistoryRow& pret) {
        LigneHistorique l;
        l.emprunteur = pret.Emprunteur;
        l.titre = pret.TitreVF;
        // The key keeps the stored year-first form, so that sorting follows time even when the
        // display puts the day first.
        l.dateEmpruntCle = pret.DateEmprunt;
        l.dateEmprunt = date_(pret.DateEmprunt);
        const QString retour = date_(pret.DateRetour);
        if (retour.isEmpty()) {
            l.dateRetour = enCours_;
            // As text, this key comes before real dates: an ascending sort on the return date puts
            // the films still out first.
            l.dateRetourCle = QStringLiteral("0000-00-00");
        } else {
            l.dateRetour = retour;
            l.dateRetourCle = pret.DateRetour;
        }
        return l;
    }

private:
    const AffichageDates date_;
    const QString enCours_;
};

} // namespace

// Builds a converter for a single row; lire keeps one for the whole reading instead.
LigneHistorique Ligne(const mrtDBLoanHistoryRow& pret, const QString& format) {
    return Convertisseur(format).Ligne(pret);
}

namespace {

const QString& Cle(const LigneHistorique& l, int colonne) {
    switch (colonne) {
    case Titre:
        return l.titre;
    case DateEmprunt:
        return l.dateEmpruntCle;
    case DateRetour:
        return l.dateRetourCle;
    default:
        return l.emprunteur;
    }
}

} // namespace

int Comparer(const LigneHistorique& a, const LigneHistorique& b, int colonne) {
    // One line per column, in the order of the enum Colonne, each starting with the column itself.
    // Sorting by title, two loans of the same title are ordered by borrower, then by loan date.
    static constexpr int kCles[NombreColonnes][3] = {
        {Emprunteur, DateEmprunt, Titre},
        {Titre, Emprunteur, DateEmprunt},
        {DateEmprunt, Emprunteur, Titre},
        {DateRetour, Emprunteur, Titre},
    };
    // An unknown column sorts by borrower; it would otherwise index outside the table.
    if (colonne < 0 || colonne >= NombreColonnes)
        colonne = Emprunteur;
    for (const int c : kCles[colonne]) {
        // As a reader orders words: accents and case aside, then case alone.
        const QString ca = Cle(a, c), cb = Cle(b, c);
        int r = mrtDBDisplay::CompareFolded(ca, cb);
        // Separates what folding made equal: "Leger" and "Léger" differ here, while "leger" and
        // "Leger" stay equal and leave the decision to the next key.
        if (r == 0)
            r = ca.compare(cb, Qt::CaseInsensitive);
        if (r != 0)
            return r < 0 ? -1 : 1;
    }
    return 0;
}

namespace {

// Every film: the note of any film is below 99.
mrtDBSearch TousLesFilms(bool avecSortis) {
    mrtDBSearch recherche;
    recherche.AddCriteria(QStringLiteral("Numerique"), QStringLiteral("Note"),
                          QStringLiteral("Est plus petit que"), QStringLiteral("99"), QString());
    recherche.SetIncludeOut(avecSortis);
    return recherche;
}

// Reads every film's loans on `base`, in one statement; `arret` is asked before each row and ends the
// reading when it answers true, `lue` is told each row and the count after it.
template <class Arret, class Lue>
std::optional<ErreurBase> lire(mrtDatabase& base, bool avecSortis, const QString& format,
                               QList<LigneHistorique>& lignes, const Arret& arret, const Lue& lue) {
    // Emptied first, so the caller's earlier rows are gone even if the reading fails.
    lignes.clear();
    const mrtDBSearch recherche = TousLesFilms(avecSortis);
    Convertisseur conversion(format);
    const bool ok = base.ReadLoanHistory(recherche, [&](const mrtDBLoanHistoryRow& pret) {
        if (arret())
            return false;
        lignes.append(conversion.Ligne(pret));
        lue(pret, lignes.size());
        return true;
    });
    if (!ok)
        return ErreurBase::De(base, false);
    return std::nullopt;
}

} // namespace

std::optional<ErreurBase> Lire(mrtDatabase& base, bool avecSortis, const QString& format,
                               QList<LigneHistorique>& lignes, const std::atomic<bool>* arreter,
                               std::atomic<qint64>* lues) {
    // Both pointers may be null. Relaxed order is enough for a flag and a count that announce no
    // other data; the count does not make `lignes` readable from another thread.
    return lire(
        base, avecSortis, format, lignes,
        [arreter] { return arreter && arreter->load(std::memory_order_relaxed); },
        [lues](const mrtDBLoanHistoryRow&, qsizetype n) {
            if (lues)
                lues->store(n, std::memory_order_relaxed);
        });
}

ResultatHistorique Tache(const ParametresConnexion& connexion, const OptionsHistorique& options,
                         RapportTravail& rapport, ProgressionHistorique* progression) {
    ResultatHistorique resultat;
    // Stands in when the caller wants no progress, so that the code below need not test the
    // pointer.
    ProgressionHistorique inutile;
    ProgressionHistorique& p = progression ? *progression : inutile;
    p.valeur = 0;
    p.maximum = 0;
    // The callback is where the failure gets recorded: the null pointer returned carries no
    // reason.
    mrtDatabase* base = mrtThreadConnection(
        connexion, [&resultat](const mrtDatabase& echec) { resultat.erreur = ErreurBase::De(echec, false); });
    if (!base)
        return resultat;
    // The films first, for the progress: the loans come by film ID, and a film's place among the
    // films is the progress.
    const mrtDBSearch films = TousLesFilms(options.avecSortis);
    if (!base->SelectID(&films)) {
        resultat.erreur = ErreurBase::De(*base, false);
        return resultat;
    }
    QList<qint64> ids = base->IDList();
    // The loop below moves through the list once, without going back, so the IDs must rise as the
    // loans' film IDs do.
    std::sort(ids.begin(), ids.end());
    p.maximum = ids.size();
    qsizetype suivant = 0;
    resultat.erreur = lire(
        *base, options.avecSortis, options.format, resultat.lignes,
        [&rapport] { return rapport.ArretDemande(); },
        [&](const mrtDBLoanHistoryRow& pret, qsizetype) {
            // With films 3, 7 and 12, a first loan of film 7 moves past 3 and 7 and gives 2 of 3;
            // a second loan of film 7 leaves it at 2. Films never lent are passed over on the way.
            while (suivant < ids.size() && ids[suivant] <= pret.filmID)
                ++suivant;
            p.valeur = suivant;
        });
    if (!resultat.erreur && !rapport.ArretDemande())
        p.valeur = ids.size(); // the films after the last one lent were begun too
    if (rapport.ArretDemande())
        resultat.lignes.clear(); // a stopped job hands nothing over
    return resultat;
}

} // namespace HistoriquePrets

TacheHistorique::~TacheHistorique() {
    // The job writes to this object's members, so it must have ended before they are destroyed.
    Arreter();
}

void TacheHistorique::Demarrer(const ParametresConnexion& connexion, bool avecSortis, const QString& format) {
    // Waits for the earlier job, which could otherwise deliver its rows over the cleared result.
    Arreter();
    {
        // The inner scope releases the lock before the launch, since the job takes it to deliver
        // its result.
        QMutexLocker l(&verrou_);
        resultat_ = ResultatHistorique();
    }
    progression_.maximum = 0;
    progression_.valeur = 0;
    // The connection settings and options are captured by value because the job runs on after this
    // call returns.
    const bool lance = execution_.Lancer(
        [this, connexion, options = OptionsHistorique{avecSortis, format}](RapportTravail& rapport) {
            ResultatHistorique resultat = HistoriquePrets::Tache(connexion, options, rapport, &progression_);
            // Locked only for the handover: the getters do not wait for the whole reading.
            QMutexLocker l(&verrou_);
            resultat_ = std::move(resultat);
        });
    // The display shows why it stays empty.
    if (!lance) {
        QMutexLocker l(&verrou_);
        resultat_.erreur = ErreurBase{-1, lsCommuns::kErreur(), lsCommuns::kTravailNonDemarre()};
    }
}

void TacheHistorique::Arreter() {
    execution_.Arreter();
}

QList<LigneHistorique> TacheHistorique::Lignes() const {
    // The list is copied while the lock is held, so the caller's copy does not change when a later
    // job delivers.
    QMutexLocker l(&verrou_);
    return resultat_.lignes;
}

std::optional<ErreurBase> TacheHistorique::Erreur() const {
    QMutexLocker l(&verrou_);
    return resultat_.erreur;
}

#include "emprunts/HistoriquePrets.h"

#include "emprunts/DatesPrets.h"

#include "core/CommunDates.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "db/mrtThreadConnection.h"
#include "emprunts/lsEmprunts.h"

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
        l.dateEmpruntCle = pret.DateEmprunt;
        l.dateEmprunt = date_(pret.DateEmprunt);
        const QString retour = date_(pret.DateRetour);
        if (retour.isEmpty()) {
            l.dateRetour = enCours_;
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
    static constexpr int kCles[NombreColonnes][3] = {
        {Emprunteur, DateEmprunt, Titre},
        {Titre, Emprunteur, DateEmprunt},
        {DateEmprunt, Emprunteur, Titre},
        {DateRetour, Emprunteur, Titre},
    };
    if (colonne < 0 || colonne >= NombreColonnes)
        colonne = Emprunteur;
    for (const int c : kCles[colonne]) {
        const int r = Cle(a, c).compare(Cle(b, c), Qt::CaseInsensitive);
        if (r != 0)
            return r < 0 ? -1 : 1;
    }
    return 0;
}

std::optional<ErreurBase> Lire(mrtDatabase& base, bool avecSortis, const QString& format,
                               QList<LigneHistorique>& lignes, const std::atomic<bool>* arreter,
                               std::atomic<qint64>* lues) {
    lignes.clear();
    // Every film: the note of any film is below 99.
    mrtDBSearch recherche;
    recherche.AddCriteria(QStringLiteral("Numerique"), QStringLiteral("Note"),
                          QStringLiteral("Est plus petit que"), QStringLiteral("99"), QString());
    recherche.SetIncludeOut(avecSortis);
    Convertisseur conversion(format);
    const bool ok = base.ReadLoanHistory(recherche, [&](const mrtDBLoanHistoryRow& pret) {
        if (arreter && arreter->load(std::memory_order_relaxed))
            return false;
        lignes.append(conversion.Ligne(pret));
        if (lues)
            lues->store(lignes.size(), std::memory_order_relaxed);
        return true;
    });
    if (!ok)
        return ErreurBase::De(base, false);
    return std::nullopt;
}

} // namespace HistoriquePrets

TacheHistorique::~TacheHistorique() {
    Arreter();
}

void TacheHistorique::Demarrer(const ParametresConnexion& connexion, bool avecSortis, const QString& format) {
    Arreter();
    lues_ = 0;
    {
        QMutexLocker l(&verrou_);
        lignes_.clear();
        erreur_.reset();
    }
    fil_.Demarrer([this, connexion, avecSortis, format](const std::atomic<bool>& arret) {
        std::optional<ErreurBase> erreur;
        QList<LigneHistorique> lignes;
        if (mrtDatabase* base = mrtThreadConnection(
                connexion, [&erreur](const mrtDatabase& echec) { erreur = ErreurBase::De(echec, false); }))
            erreur = HistoriquePrets::Lire(*base, avecSortis, format, lignes, &arret, &lues_);
        if (arret)
            lignes.clear(); // a stopped job hands nothing over
        QMutexLocker l(&verrou_);
        lignes_ = std::move(lignes);
        erreur_ = std::move(erreur);
    });
}

void TacheHistorique::Arreter() {
    fil_.Arreter();
}

QList<LigneHistorique> TacheHistorique::Lignes() const {
    QMutexLocker l(&verrou_);
    return lignes_;
}

std::optional<ErreurBase> TacheHistorique::Erreur() const {
    QMutexLocker l(&verrou_);
    return erreur_;
}

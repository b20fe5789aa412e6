/*
 * Describes the statistic types and turns a film's stored value into the label of its category. A
 * key is looked up in the fixed table, and the type found there tells how to read the value.
 * Bracket types work in two steps: the labels are laid out once as a list, then each number is
 * turned into an index in that list. The bounds arrays feed both steps, so labels and indexes stay
 * in agreement.
 */
#include "stats/TypesStatistiques.h"

#include "core/CommunNombres.h"
#include "core/lsPrincipal.h"
#include "stats/lsStats.h"

#include <cmath>

namespace TypesStatistiques {

const QList<Type>& Tous() {
    using L = Lecture;
    using O = Ordre;
    // Built at the first call and shared from then on; C++ makes this initialization safe when
    // several threads arrive together.
    static const QList<Type> types{
        {QStringLiteral("Année"), QStringLiteral("Annee"), L::Texte, false, O::LibelleOuCompte},
        {QStringLiteral("Durée"), QStringLiteral("Duree"), L::TrancheDuree, false, O::Fixe},
        {QStringLiteral("Edition"), QStringLiteral("Edition"), L::Texte, false, O::Compte},
        {QStringLiteral("Genre"), QStringLiteral("Genre"), L::Texte, false, O::Compte},
        {QStringLiteral("Note"), QStringLiteral("Note"), L::Note, false, O::LibelleOuCompte},
        {QStringLiteral("Pays"), QStringLiteral("Pays"), L::Texte, false, O::Compte},
        {QStringLiteral("Support"), QStringLiteral("Support"), L::Texte, false, O::Compte},
        {QStringLiteral("Zone"), QStringLiteral("Zone"), L::Texte, false, O::Compte},
        {QStringLiteral("Films visionnés"), QStringLiteral("FilmVu"), L::Vu, false, O::Compte},
        {QStringLiteral("Type de l'entrée"), QStringLiteral("EntreeType"), L::Texte, false, O::Compte},
        {QStringLiteral("Source de l'entrée"), QStringLiteral("EntreeSource"), L::Texte, false, O::Compte},
        {QStringLiteral("Date de l'entrée"), QStringLiteral("EntreeDate"), L::Annee, false,
         O::LibelleOuCompte},
        {QStringLiteral("Tranche de prix de l'entrée"), QStringLiteral("EntreePrix"), L::TranchePrix, false,
         O::Fixe},
        {QStringLiteral("Type de la sortie"), QStringLiteral("SortieType"), L::Texte, true, O::Compte},
        {QStringLiteral("Destinataire de la sortie"), QStringLiteral("SortieDestinataire"), L::Texte, true,
         O::Compte},
        {QStringLiteral("Date de la sortie"), QStringLiteral("SortieDate"), L::Annee, true,
         O::LibelleOuCompte},
        {QStringLiteral("Tranche de prix de la sortie"), QStringLiteral("SortiePrix"), L::TranchePrix, true,
         O::Fixe},
        {QStringLiteral("Emprunteur"), QStringLiteral("Emprunteur"), L::Emprunteurs, false, O::Compte},
    };
    return types;
}

std::optional<Type> Trouver(const QString& cle) {
    // The first match wins and is returned as a copy. "ANNÉE" finds "Année", but a key without the
    // accent does not.
    for (const Type& t : Tous())
        if (t.cle.compare(cle, Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

namespace {

// The bounds of the bands between the lowest and the highest bracket, highest first.
constexpr int kBornesDuree[] = {150, 120, 90, 60, 30};
// Bounds must stay in descending order: both the labels and the index search rely on it.
constexpr int kBornesPrix[] = {50, 30, 25, 20, 15, 10, 5};

template <std::size_t N>
QStringList tranches(const int (&bornes)[N], const QString& unite, const QString& separateurUnite) {
    const QString et = lsStats::kEt();
    QStringList l;
    // N bounds give N + 1 labels: one above the first bound, N - 1 between neighbours and one
    // below the last. The order must match the indexes that tranche() returns.
    l << lsStats::kPlusDe() + u' ' + QString::number(bornes[0]) + separateurUnite + unite;
    for (std::size_t i = 1; i < N; ++i)
        l << QStringLiteral(">= ") + QString::number(bornes[i]) + separateurUnite + unite + u' ' + et +
                 QStringLiteral(" < ") + QString::number(bornes[i - 1]) + separateurUnite + unite;
    l << lsStats::kMoinsDe() + u' ' + QString::number(bornes[N - 1]) + separateurUnite + unite;
    return l;
}

// For 90 minutes, 90 is not below 30, 60 or 90 but is below 120, which is bornes[1], so the index
// is 2: the label from 90 up to 120. A value below the last bound gives N.
template <std::size_t N> int tranche(double valeur, const int (&bornes)[N]) {
    // Tested from the bottom: each band holds its lower bound, not its upper one.
    for (std::size_t i = N; i-- > 0;)
        if (valeur < bornes[i])
            return int(i) + 1;
    // Below no bound: the value is in the highest bracket, its bound included (150 minutes gives
    // 0).
    return 0;
}

} // namespace

QStringList TranchesDuree() {
    return tranches(kBornesDuree, QStringLiteral("mn"), QString());
}

QStringList TranchesPrix(const QString& monnaie) {
    return tranches(kBornesPrix, monnaie, QStringLiteral(" "));
}

int TrancheDuree(double minutes) {
    return tranche(std::trunc(minutes), kBornesDuree);
}

int TranchePrix(double prix) {
    return tranche(prix, kBornesPrix);
}

QString Libelle(const Type& type, const QString& valeur, const QStringList& tranches) {
    QString l;
    switch (type.lecture) {
    case Lecture::Texte:
    case Lecture::Emprunteurs:
        // "Drame " typed with a space after it is the genre "Drame", not a slice of its own that reads
        // the same.
        l = valeur.trimmed();
        break;
    case Lecture::Note:
        // The fraction is dropped and the number padded to two digits, 7.5 giving "07", so that
        // labels sorted as text follow the notes' order up to 99.
        l = QStringLiteral("%1").arg(qint64(Commun::LectureNombre(valeur)), 2, 10, QLatin1Char('0'));
        break;
    case Lecture::Vu:
        // Anything other than "OUI", in whatever letter case, counts as not seen, an empty value
        // included.
        l = valeur.compare(QLatin1String("OUI"), Qt::CaseInsensitive) == 0 ? lsStats::kFilmsVisionnés()
                                                                           : lsPrincipal::kFilmsAVoir();
        break;
    case Lecture::Annee:
        l = valeur.left(4);
        break;
    case Lecture::TrancheDuree:
        // value() gives an empty string for an index outside the list, so a list not laid out ends
        // in the undefined label below.
        l = tranches.value(TrancheDuree(Commun::LectureNombre(valeur)));
        break;
    case Lecture::TranchePrix:
        l = tranches.value(TranchePrix(Commun::LectureNombre(valeur)));
        break;
    }
    // A borrower's empty name stays empty here, while other readings replace an empty label.
    if (l.isEmpty() && type.lecture != Lecture::Emprunteurs)
        return lsStats::kNonDefini();
    return l;
}

} // namespace TypesStatistiques

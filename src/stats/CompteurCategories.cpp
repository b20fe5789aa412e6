/*
 * Sorts values into categories and counts them, then ranks the categories for display. Each value
 * given to Ajouter is turned by categorie into an index shared by libelles_ and comptes_, which
 * must therefore grow together. Resultat only reads this state: it orders indices, computes
 * percentages of total_ and folds the tail into one entry.
 */
#include "stats/CompteurCategories.h"

#include "core/CommunNombres.h"
#include "stats/lsStats.h"

#include <QDate>

#include <algorithm>
#include <numeric>

using namespace TypesStatistiques;

CompteurCategories::CompteurCategories(std::optional<Type> type, const QString& monnaie)
    : type_(std::move(type)) {
    if (!type_)
        return;
    if (type_->lecture == Lecture::TrancheDuree)
        tranches_ = TranchesDuree();
    else if (type_->lecture == Lecture::TranchePrix)
        tranches_ = TranchesPrix(monnaie);
    // Registering the brackets before any value makes category i the same as bracket i, which
    // categorie relies on. It also lists brackets that no film falls into, with a count of 0.
    for (const QString& t : std::as_const(tranches_))
        indexDe(t);
}

// Letter case does not separate categories, and the first spelling met is the one shown. After
// "Drame", a first "DRAME" misses exacts_, is found folded in plies_ and gets the same index;
// storing it in exacts_ spares the folding next time.
int CompteurCategories::indexDe(const QString& libelle) {
    if (const auto it = exacts_.constFind(libelle); it != exacts_.cend())
        return *it;
    const QString plie = libelle.toCaseFolded();
    int i = plies_.value(plie, -1);
    if (i < 0) {
        i = int(libelles_.size());
        libelles_ << libelle;
        comptes_ << 0;
        plies_.insert(plie, i);
    }
    exacts_.insert(libelle, i);
    return i;
}

namespace {

bool estNombre(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Stored text of a value: dates as "AAAA-MM-JJ", NULL as an empty text.
QString texte(const QVariant& v) {
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return v.toString();
}

} // namespace

// Typed numbers are used directly; other values go through text, with a separate reader for
// prices.
int CompteurCategories::categorie(const QVariant& valeur) {
    if (type_ && (type_->lecture == Lecture::TrancheDuree || type_->lecture == Lecture::TranchePrix)) {
        // The brackets were laid out first: a bracket's index is its category's.
        const double n = estNombre(valeur)                        ? valeur.toDouble()
                         : type_->lecture == Lecture::TranchePrix ? Commun::LecturePrixTexte(texte(valeur))
                                                                  : Commun::LectureNombre(texte(valeur));
        return type_->lecture == Lecture::TrancheDuree ? TrancheDuree(n) : TranchePrix(n);
    }
    return indexDe(type_ ? Libelle(*type_, texte(valeur), tranches_) : lsStats::kNonDefini());
}

void CompteurCategories::Ajouter(const QVariant& valeur) {
    ++total_;
    // categorie may append a category; it runs before the element is accessed, so comptes_ is
    // already long enough.
    ++comptes_[categorie(valeur)];
}

ResultatCategories CompteurCategories::Resultat(bool triLibelles) const {
    ResultatCategories r;
    // Avoids dividing by zero below, and keeps a row of empty brackets from being returned.
    if (total_ == 0)
        return r;
    const qsizetype n = libelles_.size();
    // Sorting indices leaves the labels and counts in place, so this method can stay const and be
    // called again with another order.
    QList<int> rang(n);
    std::iota(rang.begin(), rang.end(), 0);
    const Ordre ordre = type_ ? type_->ordre : Ordre::Compte;
    if (ordre == Ordre::Fixe) {
        std::reverse(rang.begin(), rang.end()); // laid out highest first, shown lowest first
    } else if (ordre == Ordre::LibelleOuCompte && triLibelles) {
        // Labels run from last to first, Z before A.
        std::stable_sort(rang.begin(), rang.end(), [this](int a, int b) {
            return QString::compare(libelles_[a], libelles_[b], Qt::CaseInsensitive) > 0;
        });
    } else {
        // Highest count first; the stable sort keeps ties in the order they were first met.
        std::stable_sort(rang.begin(), rang.end(),
                         [this](int a, int b) { return comptes_[a] > comptes_[b]; });
    }

    const auto entree = [this](const QString& libelle, qint64 compte) {
        return EntreeCategorie{libelle, compte, double(compte * 100) / double(total_)};
    };
    r.nombreElement = n;
    // Eleven categories are all listed, since grouping would replace just one. With 12, ten are
    // listed and the last two are added up, so there are never more than 11 entries, while
    // nombreElement still says 12.
    const qsizetype propres = n <= 11 ? n : 10;
    for (qsizetype k = 0; k < propres; ++k)
        r.entrees << entree(libelles_[rang[k]], comptes_[rang[k]]);
    if (n > 11) {
        for (qsizetype k = 10; k < n; ++k)
            r.compteurAutre += comptes_[rang[k]];
        r.entrees << entree(lsStats::kAutres(), r.compteurAutre);
    }
    return r;
}

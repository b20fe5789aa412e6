#include "impression/TableTri.h"

#include "core/CommunNombres.h"

#include <QHash>
#include <algorithm>
#include <numeric>

void TableTri::Definir(const QStringList& entetes) {
    entetes_ = entetes;
    cellules_.clear();
    debuts_.assign(1, 0);
    ordre_.clear();
    cles_.clear();
}

void TableTri::Ajouter(const QStringList& cellules) {
    cellules_.insert(cellules_.end(), cellules.cbegin(), cellules.cend());
    debuts_.push_back(qsizetype(cellules_.size()));
}

void TableTri::Reserver(qsizetype lignes, qsizetype cellulesParLigne) {
    cellules_.reserve(size_t(lignes * cellulesParLigne));
    debuts_.reserve(size_t(lignes) + 1);
}

QStringList TableTri::Ligne(qsizetype i) const {
    const qsizetype r = ordre_.empty() ? i : ordre_[size_t(i)];
    const auto debut = cellules_.cbegin() + debuts_[size_t(r)];
    return QStringList(debut, cellules_.cbegin() + debuts_[size_t(r) + 1]);
}

const QString& TableTri::CelluleAjoutee(qsizetype r, qsizetype colonne) const {
    static const QString kVide;
    const qsizetype debut = debuts_[size_t(r)];
    return colonne < debuts_[size_t(r) + 1] - debut ? cellules_[size_t(debut + colonne)] : kVide;
}

bool TableTri::EnteteNumerique(const QString& entete) {
    static const QStringList numeriques{QStringLiteral("ID"),         QStringLiteral("Duree"),
                                        QStringLiteral("EntreePrix"), QStringLiteral("SortiePrix"),
                                        QStringLiteral("IDEmprunt"),  QStringLiteral("NombreSupport"),
                                        QStringLiteral("Note")};
    return numeriques.contains(entete);
}

namespace {

// The place of each of `n` items among the distinct ones, by `avant` (a strict weak order): items
// that neither comes before share a place. Places start at 0.
template <typename Avant> std::vector<int> Rangs(std::size_t n, const Avant& avant) {
    std::vector<int> ordre(n);
    std::iota(ordre.begin(), ordre.end(), 0);
    std::sort(ordre.begin(), ordre.end(), avant);
    std::vector<int> rang(n);
    int r = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && avant(ordre[i - 1], ordre[i]))
            ++r;
        rang[size_t(ordre[i])] = r;
    }
    return rang;
}

// Sorts `ordre` (from `debut` to `fin`), indices of distinct texts that agree on their first `d`
// characters, in the order of their UTF-16 code units (the C locale's collation): four characters
// at a time as one integer, then the texts that agree on them by the next four; a group where a text
// ends within the four is sorted by whole comparisons.
void TrierTextesC(const std::vector<const QString*>& textes, std::vector<int>& ordre, std::size_t debut,
                  std::size_t fin, qsizetype d) {
    std::vector<std::pair<quint64, int>> cles;
    cles.reserve(fin - debut);
    for (std::size_t i = debut; i < fin; ++i) {
        const QString& t = *textes[size_t(ordre[i])];
        quint64 cle = 0;
        for (qsizetype k = d; k < d + 4; ++k)
            cle = (cle << 16) | (k < t.size() ? t[k].unicode() : 0);
        cles.push_back({cle, ordre[i]});
    }
    std::sort(cles.begin(), cles.end());
    for (std::size_t i = 0; i < cles.size(); ++i)
        ordre[debut + i] = cles[i].second;
    for (std::size_t i = 0; i < cles.size();) {
        std::size_t j = i + 1;
        bool courts = textes[size_t(cles[i].second)]->size() <= d + 4;
        while (j < cles.size() && cles[j].first == cles[i].first) {
            courts |= textes[size_t(cles[j].second)]->size() <= d + 4;
            ++j;
        }
        if (j - i > 1) {
            if (courts)
                std::sort(ordre.begin() + qsizetype(debut + i), ordre.begin() + qsizetype(debut + j),
                          [&textes, d](int a, int b) {
                              return QStringView(*textes[size_t(a)])
                                         .mid(d)
                                         .compare(QStringView(*textes[size_t(b)]).mid(d)) < 0;
                          });
            else
                TrierTextesC(textes, ordre, debut + i, debut + j, d + 4);
        }
        i = j;
    }
}

// Ranks below this fit the bits that the sort gives each key.
constexpr int kBitsParCle = 21;

} // namespace

void TableTri::PreparerCles(int sens1, int sens2) {
    sens1_ = sens1;
    sens2_ = sens2;
    cles_.clear();
    const QCollator collateur;
    const bool enC = collateur.locale().language() == QLocale::C;
    const qsizetype n = NombreLignes();
    const qsizetype derniere = std::min<qsizetype>(3, entetes_.size() - 1);
    for (qsizetype c = 1; c <= derniere; ++c) {
        // Each row gets its value's rank among the column's distinct values, so rows compare by
        // integers; a text that many cells hold (a genre, a title given twice) is ordered once.
        std::vector<int> rangs;
        rangs.reserve(size_t(n));
        if (EnteteNumerique(entetes_[c])) {
            std::vector<double> nombres;
            nombres.reserve(size_t(n));
            for (qsizetype r = 0; r < n; ++r)
                nombres.push_back(Commun::LectureNombre(CelluleAjoutee(r, c)));
            rangs = Rangs(nombres.size(), [&nombres](int a, int b) { return nombres[a] < nombres[b]; });
        } else {
            QHash<QStringView, int> vus;
            std::vector<const QString*> distincts;
            for (qsizetype r = 0; r < n; ++r) {
                const QString& texte = CelluleAjoutee(r, c);
                auto it = vus.constFind(texte);
                if (it == vus.cend()) {
                    it = vus.insert(texte, int(distincts.size()));
                    distincts.push_back(&texte);
                }
                rangs.push_back(*it);
            }
            // Outside the C locale a text's collation key is made once and the keys compared; the
            // C locale's collation compares the texts themselves, which costs less than their keys.
            std::vector<int> rang;
            if (enC) {
                // Distinct texts never compare equal there: a text's rank is its place.
                std::vector<int> ordre(distincts.size());
                std::iota(ordre.begin(), ordre.end(), 0);
                TrierTextesC(distincts, ordre, 0, ordre.size(), 0);
                rang.resize(ordre.size());
                for (std::size_t i = 0; i < ordre.size(); ++i)
                    rang[size_t(ordre[i])] = int(i);
            } else {
                std::vector<QCollatorSortKey> textes;
                textes.reserve(distincts.size());
                for (const QString* t : distincts)
                    textes.push_back(collateur.sortKey(*t));
                rang = Rangs(textes.size(),
                             [&textes](int a, int b) { return textes[a].compare(textes[b]) < 0; });
            }
            for (int& x : rangs)
                x = rang[size_t(x)];
        }
        cles_.push_back(std::move(rangs));
    }
}

int TableTri::Comparer(qsizetype a, qsizetype b) const {
    const int sens[3] = {sens1_, sens2_, 1};
    for (size_t k = 0; k < cles_.size(); ++k) {
        const int i = cles_[k][size_t(a)];
        const int j = cles_[k][size_t(b)];
        if (i != j)
            return i < j ? -sens[k] : sens[k];
    }
    return 0;
}

void TableTri::Trier(int sens1, int sens2) {
    PreparerCles(sens1, sens2);
    const qsizetype n = NombreLignes();
    if (ordre_.empty()) {
        ordre_.resize(size_t(n));
        std::iota(ordre_.begin(), ordre_.end(), 0);
    }
    if (n >= (qsizetype(1) << kBitsParCle)) {
        std::stable_sort(ordre_.begin(), ordre_.end(),
                         [this](qsizetype a, qsizetype b) { return Comparer(a, b) < 0; });
    } else {
        // The three ranks in one integer, a descending key's inverted: one stable sort of integers.
        const int sens[3] = {sens1_, sens2_, 1};
        mrtLargeVector<std::pair<quint64, qsizetype>> cles(static_cast<size_t>(n));
        for (std::size_t i = 0; i < cles.size(); ++i) {
            const qsizetype r = ordre_[i];
            quint64 cle = 0;
            for (size_t k = 0; k < 3; ++k) {
                const quint64 rang = k < cles_.size() ? quint64(cles_[k][size_t(r)]) : 0;
                cle = (cle << kBitsParCle) | (sens[k] < 0 ? (quint64(1) << kBitsParCle) - 1 - rang : rang);
            }
            cles[i] = {cle, r};
        }
        std::stable_sort(cles.begin(), cles.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < cles.size(); ++i)
            ordre_[i] = cles[i].second;
    }
    cles_.clear();
}

#include "impression/TableTri.h"

#include "core/CommunNombres.h"

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <utility>

void TableTri::Definir(const QStringList& entetes) {
    entetes_ = entetes;
    cellules_.clear();
    textes_.clear();
    lignes_ = 0;
    largeur_ = 0;
    debuts_.clear();
    ordre_.clear();
    cles_.clear();
}

void TableTri::Ajouter(const QStringList& cellules) {
    for (const QString& c : cellules)
        cellules_.push_back(Conserver(c));
    LigneAjoutee(cellules.size());
}

void TableTri::LigneAjoutee(qsizetype largeur) {
    if (lignes_ == 0 && largeur_ >= 0) {
        largeur_ = largeur;
    } else if (largeur_ >= 0 && largeur != largeur_) {
        debuts_.reserve(size_t(lignes_) + 2);
        for (qsizetype r = 0; r <= lignes_; ++r)
            debuts_.push_back(r * largeur_);
        largeur_ = -1;
    }
    if (largeur_ < 0)
        debuts_.push_back(qsizetype(cellules_.size()));
    ++lignes_;
}

QStringView TableTri::Conserver(QString texte) {
    textes_.push_back(std::move(texte));
    return textes_.back();
}

void TableTri::Reserver(qsizetype lignes, qsizetype cellulesParLigne) {
    cellules_.reserve(size_t(lignes * cellulesParLigne));
}

QStringList TableTri::Ligne(qsizetype i) const {
    const qsizetype r = ordre_.empty() ? i : ordre_[size_t(i)];
    QStringList ligne;
    for (qsizetype k = Debut(r); k < Debut(r + 1); ++k)
        ligne << cellules_[size_t(k)].toString();
    return ligne;
}

QStringView TableTri::CelluleAjoutee(qsizetype r, qsizetype colonne) const {
    const qsizetype debut = Debut(r);
    return colonne < Debut(r + 1) - debut ? cellules_[size_t(debut + colonne)] : QStringView();
}

bool TableTri::EnteteNumerique(const QString& entete) {
    static const QStringList numeriques{QStringLiteral("ID"),         QStringLiteral("Duree"),
                                        QStringLiteral("EntreePrix"), QStringLiteral("SortiePrix"),
                                        QStringLiteral("IDEmprunt"),  QStringLiteral("NombreSupport"),
                                        QStringLiteral("Note")};
    return numeriques.contains(entete);
}

namespace {

using PaireCle = std::pair<quint64, qsizetype>;

} // namespace

// For each row two key pairs, the keys and the buffer of their sort: the ranks of the key columns and
// the rows' order are made in the same memory, touched once a sort.
struct TableTri::Travail {
    explicit Travail(std::size_t n)
        : memoire(mrtLargeAllocator<PaireCle>().allocate(2 * n)), cles(memoire.get()), tampon(cles + n) {}

    struct Liberer {
        void operator()(PaireCle* p) const { mrtLargeMemory::Free(p); }
    };
    std::unique_ptr<PaireCle[], Liberer> memoire;
    PaireCle* cles;
    PaireCle* tampon;
};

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

// Sorts `v` (`n` pairs) by their keys, whose bytes past the lowest `octets` are 0, byte by byte from
// the lowest (a byte that all keys share is skipped): pairs with equal keys keep their order.
// `tampon` holds `n` pairs; each pass goes from one array to the other, and the pairs are copied
// back once at the end when they finished in `tampon`.
template <typename Paire> void TrierParCles(Paire* v, Paire* tampon, std::size_t n, int octets = 8) {
    if (n == 0)
        return;
    // The counts of the keys' lowest `octets` bytes (the sort numbers its rows in int).
    quint32 comptes[8][256];
    std::fill_n(&comptes[0][0], std::size_t(octets) * 256, 0u);
    for (std::size_t i = 0; i < n; ++i)
        for (int o = 0; o < octets; ++o)
            ++comptes[o][(v[i].first >> (8 * o)) & 0xFF];
    Paire* de = v;
    Paire* vers = tampon;
    for (int o = 0; o < octets; ++o) {
        quint32* c = comptes[o];
        if (c[(de[0].first >> (8 * o)) & 0xFF] == n)
            continue;
        quint32 place = 0;
        for (int b = 0; b < 256; ++b)
            place += std::exchange(c[b], place);
        for (std::size_t i = 0; i < n; ++i)
            vers[c[(de[i].first >> (8 * o)) & 0xFF]++] = de[i];
        std::swap(de, vers);
    }
    if (de != v)
        std::copy(de, de + n, v);
}

// The ranks of texts in the order of their UTF-16 code units (the C locale's collation), equal texts
// sharing one: the texts are sorted by their next characters taken as one integer (eight up to the
// first of 255 or more, then four for the texts that agree up to it), those that agree going on to the
// next ones, and a text's rank counts the distinct texts before it.
// The texts are the `n` views `pas` apart from `textes`; `cles` and `tampon` are scratch arrays of `n`
// pairs.
class RangsTextesC {
public:
    RangsTextesC(const QStringView* textes, std::size_t n, std::size_t pas, PaireCle* cles, PaireCle* tampon)
        : t_(textes), n_(n), pas_(pas), ordre_(n), nouveau_(n, 0), cles_(cles), tampon_(tampon) {}

    std::vector<int> Rangs() {
        std::iota(ordre_.begin(), ordre_.end(), 0);
        if (n_ > 0) {
            nouveau_[0] = 1;
            trier(0, n_, 0);
        }
        std::vector<int> rang(n_);
        int r = -1;
        for (std::size_t i = 0; i < ordre_.size(); ++i) {
            r += nouveau_[i];
            rang[size_t(ordre_[i])] = r;
        }
        return rang;
    }

private:
    // Texts that agree on this many characters are sorted by comparing them whole, which keeps the
    // depth of the sort bounded.
    static constexpr qsizetype kProfondeurMax = 64;

    QStringView texte(int i) const { return t_[size_t(i) * pas_]; }
    QStringView suite(int i, qsizetype d) const {
        const QStringView t = texte(i);
        return t.mid(std::min(d, t.size()));
    }

    // The characters d to d + pas of text i as one integer (past its end: 0), `pas` 8 with a byte a
    // character or 4 with two. With a byte a character, the first character of 255 or more reads as
    // 255 and ends the key, which is then false: texts of such a key are ordered two bytes a character.
    template <int pas> bool cle(int i, qsizetype d, quint64& cle) const {
        const QStringView t = texte(i);
        if (d + pas <= t.size() && clePleine<pas>(t.data() + d, cle))
            return true;
        cle = 0;
        for (qsizetype k = d; k < d + pas; ++k) {
            const char16_t u = k < t.size() ? t[k].unicode() : 0;
            if (pas == 8 && u >= 0xFF) {
                cle = ((cle << 8) | 0xFF) << (8 * (d + pas - 1 - k));
                return false;
            }
            cle = (cle << (64 / pas)) | u;
        }
        return true;
    }

    // Whether a key of a byte a character holds 255 (see cle()).
    static bool borne(quint64 cle) {
        return (((cle & 0x7F7F7F7F7F7F7F7FULL) + 0x0101010101010101ULL) & cle & 0x8080808080808080ULL) != 0;
    }

    // cle() for `pas` characters that all lie in the text, read as 64-bit words: the first character
    // goes to the highest bits.
    template <int pas> static bool clePleine(const QChar* c, quint64& cle) {
        quint64 a = qFromLittleEndian<quint64>(c); // characters 0 to 3, the first in the lowest bits
        if constexpr (pas == 4) {
            // The four 16-bit characters in reverse order.
            a = (a >> 32) | (a << 32);
            cle = ((a >> 16) & 0x0000FFFF0000FFFFULL) | ((a & 0x0000FFFF0000FFFFULL) << 16);
            return true;
        } else {
            const quint64 b = qFromLittleEndian<quint64>(c + 4);
            if ((a | b) & 0xFF00FF00FF00FF00ULL)
                return false;
            // Each character's low byte side by side, the first lowest; then the first highest.
            const auto octets = [](quint64 x) {
                x = (x | (x >> 8)) & 0x0000FFFF0000FFFFULL;
                return (x | (x >> 16)) & 0xFFFFFFFFULL;
            };
            cle = qbswap(octets(a) | (octets(b) << 32));
            return !borne(cle);
        }
    }

    // Sorts the texts of ordre_[debut, fin), which agree on their first `d` characters, and marks in
    // nouveau_ each place after `debut` whose text differs from the one before; by two bytes a
    // character when `larges`.
    void trier(std::size_t debut, std::size_t fin, qsizetype d, bool larges = false) {
        const std::size_t n = fin - debut;
        PaireCle* cles = cles_ + debut;
        const qsizetype pas = larges ? 4 : 8;
        bool bornes = false; // a key ends at a character of 255 or more
        for (std::size_t i = 0; i < n; ++i) {
            cles[i].second = ordre_[debut + i];
            if (larges)
                cle<4>(ordre_[debut + i], d, cles[i].first);
            else if (!cle<8>(ordre_[debut + i], d, cles[i].first))
                bornes = true;
        }
        if (n >= 256)
            TrierParCles(cles, tampon_ + debut, n);
        else
            std::sort(cles, cles + n, [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < n; ++i)
            ordre_[debut + i] = int(cles[i].second);
        for (std::size_t i = 0; i < n;) {
            std::size_t j = i + 1;
            bool courts = texte(int(cles[i].second)).size() <= d + pas;
            while (j < n && cles[j].first == cles[i].first) {
                courts |= texte(int(cles[j].second)).size() <= d + pas;
                ++j;
            }
            if (i > 0)
                nouveau_[debut + i] = 1;
            // Texts of one ended key agree up to that character only.
            if (j - i > 1 && bornes && borne(cles[i].first))
                trier(debut + i, debut + j, d, true);
            else if (j - i > 1)
                groupe(debut + i, debut + j, d, pas, courts);
            i = j;
        }
    }

    // The texts of ordre_[debut, fin) agree on their first `d` characters and have the same next
    // `pas` (a text that ends within them, `courts`, reads as NUL characters there).
    void groupe(std::size_t debut, std::size_t fin, qsizetype d, qsizetype pas, bool courts) {
        // Texts given many times are all the same from here.
        const QStringView premier = suite(ordre_[debut], d);
        std::size_t k = debut + 1;
        while (k < fin && suite(ordre_[k], d) == premier)
            ++k;
        if (k == fin)
            return;
        if (!courts && d + pas < kProfondeurMax)
            return trier(debut, fin, d + pas);
        std::sort(ordre_.begin() + qsizetype(debut), ordre_.begin() + qsizetype(fin),
                  [this, d](int a, int b) { return suite(a, d).compare(suite(b, d)) < 0; });
        for (std::size_t i = debut + 1; i < fin; ++i)
            nouveau_[i] = suite(ordre_[i - 1], d) != suite(ordre_[i], d);
    }

    const QStringView* t_;
    std::size_t n_;
    std::size_t pas_;
    std::vector<int> ordre_;
    // 1 where the text differs from the one before it in ordre_.
    std::vector<char> nouveau_;
    PaireCle* cles_;
    PaireCle* tampon_;
};

// The number of bits that `x` takes.
int Bits(quint64 x) {
    int b = 0;
    for (; x != 0; x >>= 1)
        ++b;
    return b;
}

// A cell's text as a key of the table of a column's distinct texts, hashed eight bytes at a time:
// the texts that repeat down a column (a genre, a medium) are short.
struct TexteDistinct {
    QStringView texte;

    friend bool operator==(TexteDistinct a, TexteDistinct b) {
        const qsizetype n = a.texte.size();
        return n == b.texte.size() &&
               (n == 0 || std::memcmp(a.texte.data(), b.texte.data(), size_t(n) * sizeof(QChar)) == 0);
    }
    friend size_t qHash(TexteDistinct t, size_t seed) {
        constexpr quint64 kFacteur = 0x9E3779B97F4A7C15ULL;
        const QChar* c = t.texte.data();
        qsizetype reste = t.texte.size();
        quint64 h = (quint64(reste) ^ seed) * kFacteur;
        const auto melanger = [&h](quint64 mot) {
            h = (h ^ mot) * kFacteur;
            h ^= h >> 32;
        };
        for (; reste >= 4; reste -= 4, c += 4) {
            quint64 mot;
            std::memcpy(&mot, c, sizeof mot);
            melanger(mot);
        }
        if (reste > 0) {
            quint64 mot = 0;
            std::memcpy(&mot, c, size_t(reste) * sizeof(QChar));
            melanger(mot);
        }
        return size_t(h);
    }
};

} // namespace

std::vector<int> TableTri::RangsColonne(qsizetype c, const QLocale& langue, const Travail& travail,
                                        const std::vector<int>* lignes) const {
    // Every row, or those of `lignes`, whose ranks are then put in their rows' places.
    const qsizetype n = lignes ? qsizetype(lignes->size()) : NombreLignes();
    const auto ligne = [lignes](qsizetype i) { return lignes ? qsizetype((*lignes)[size_t(i)]) : i; };
    const auto placer = [this, lignes](std::vector<int> rangs) {
        if (!lignes)
            return rangs;
        std::vector<int> places(size_t(NombreLignes()), 0);
        for (std::size_t i = 0; i < rangs.size(); ++i)
            places[size_t((*lignes)[i])] = rangs[i];
        return places;
    };
    const bool numerique = EnteteNumerique(entetes_[c]);
    const bool ordreC = !numerique && langue.language() == QLocale::C;
    // A text that many cells hold (a runtime, a genre) is read or given its collation key once: each
    // row gets the number of its text among the distinct ones, which are then ordered. In the C
    // locale, whose collation compares the texts themselves, a column whose first rows are mostly
    // distinct texts (titles) is sorted all at once instead.
    constexpr qsizetype kEssai = 512;
    // Room for the trial's rows first: a column then sorted all at once needs no more.
    std::vector<int> rangs;
    rangs.reserve(static_cast<size_t>(ordreC ? std::min(n, kEssai) : n));
    QHash<TexteDistinct, int> vus;
    std::vector<QStringView> distincts;
    for (qsizetype r = 0; r < n; ++r) {
        const QStringView texte = CelluleAjoutee(ligne(r), c);
        auto it = vus.constFind({texte});
        if (it == vus.cend()) {
            it = vus.insert({texte}, int(distincts.size()));
            distincts.push_back(texte);
        }
        rangs.push_back(*it);
        if (ordreC && r + 1 == kEssai) {
            if (qsizetype(distincts.size()) * 8 <= kEssai) {
                rangs.reserve(static_cast<size_t>(n));
                continue;
            }
            // Rows of one width hold the column's texts a row apart.
            if (!lignes && largeur_ > c)
                return RangsTextesC(cellules_.data() + c, size_t(n), size_t(largeur_), travail.cles,
                                    travail.tampon)
                    .Rangs();
            std::vector<QStringView> textes;
            textes.reserve(size_t(n));
            for (qsizetype k = 0; k < n; ++k)
                textes.push_back(CelluleAjoutee(ligne(k), c));
            return placer(RangsTextesC(textes.data(), size_t(n), 1, travail.cles, travail.tampon).Rangs());
        }
    }
    std::vector<int> rang;
    if (ordreC) {
        rang = RangsTextesC(distincts.data(), distincts.size(), 1, travail.cles, travail.tampon).Rangs();
    } else if (numerique) {
        std::vector<double> nombres;
        nombres.reserve(distincts.size());
        for (const QStringView t : distincts)
            nombres.push_back(Commun::LectureNombre(t.toString()));
        rang = Rangs(nombres.size(), [&nombres](int a, int b) { return nombres[a] < nombres[b]; });
    } else {
        const QCollator collateur(langue);
        std::vector<QCollatorSortKey> cles;
        cles.reserve(distincts.size());
        for (const QStringView t : distincts)
            cles.push_back(collateur.sortKey(t.toString()));
        rang = Rangs(cles.size(), [&cles](int a, int b) { return cles[a].compare(cles[b]) < 0; });
    }
    for (int& x : rangs)
        x = rang[size_t(x)];
    return placer(std::move(rangs));
}

void TableTri::PreparerCles(int sens1, int sens2) {
    PreparerCles(sens1, sens2, Travail(size_t(NombreLignes())));
}

void TableTri::PreparerCles(int sens1, int sens2, const Travail& travail) {
    sens1_ = sens1;
    sens2_ = sens2;
    cles_.clear();
    const QLocale langue = QCollator().locale();
    const qsizetype derniere = std::min<qsizetype>(3, entetes_.size() - 1);
    // Each row gets its value's rank among the column's distinct values, so rows compare by integers.
    // Titles are mostly distinct: the next keys only order the rows that share the first.
    std::vector<int> partagees;
    for (qsizetype c = 1; c <= derniere; ++c) {
        if (c == 2) {
            partagees = LignesPartagees(cles_.front());
            if (partagees.empty())
                break;
        }
        const bool toutes = c == 1 || partagees.size() == cles_.front().size();
        cles_.push_back(RangsColonne(c, langue, travail, toutes ? nullptr : &partagees));
    }
}

std::vector<int> TableTri::LignesPartagees(const std::vector<int>& rangs) {
    std::vector<int> fois(rangs.size(), 0);
    for (const int r : rangs)
        ++fois[size_t(r)];
    std::vector<int> lignes;
    for (std::size_t i = 0; i < rangs.size(); ++i)
        if (fois[size_t(rangs[i])] > 1)
            lignes.push_back(int(i));
    return lignes;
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
    const qsizetype n = NombreLignes();
    const Travail travail(static_cast<size_t>(n));
    PreparerCles(sens1, sens2, travail);
    if (ordre_.empty()) {
        ordre_.resize(size_t(n));
        std::iota(ordre_.begin(), ordre_.end(), 0);
    }
    // The ranks of the keys side by side in one integer, a descending key's inverted, so that one
    // sort of integers that keeps the order of equal ones gives the rows' order.
    const int sens[3] = {sens1_, sens2_, 1};
    int bits[3] = {0, 0, 0};
    int total = 0;
    for (size_t k = 0; k < cles_.size(); ++k) {
        const auto plus = std::max_element(cles_[k].cbegin(), cles_[k].cend());
        bits[k] = plus == cles_[k].cend() ? 0 : Bits(quint64(*plus));
        total += bits[k];
    }
    if (total > 64) {
        std::stable_sort(ordre_.begin(), ordre_.end(),
                         [this](qsizetype a, qsizetype b) { return Comparer(a, b) < 0; });
    } else if (total > 0) {
        PaireCle* cles = travail.cles;
        for (std::size_t i = 0; i < size_t(n); ++i) {
            const qsizetype r = ordre_[i];
            quint64 cle = 0;
            for (size_t k = 0; k < cles_.size(); ++k) {
                const quint64 rang = quint64(cles_[k][size_t(r)]);
                const quint64 masque = (quint64(1) << bits[k]) - 1;
                cle = (cle << bits[k]) | (sens[k] < 0 ? masque - rang : rang);
            }
            cles[i] = {cle, r};
        }
        TrierParCles(cles, travail.tampon, size_t(n), (total + 7) / 8);
        for (std::size_t i = 0; i < size_t(n); ++i)
            ordre_[i] = cles[i].second;
    }
    cles_.clear();
}

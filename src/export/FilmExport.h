#pragma once

#include "core/SequenceUTF8.h"

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

class mrtDBRecord;

// The 37 columns of an exported film, in the order of the films table.
enum class ColonneFilm {
    ID,
    DateHeureMAJ,
    TitreVF,
    TitreVO,
    Genre,
    Pays,
    Annee,
    Duree,
    Note,
    Synopsis,
    Acteurs,
    Realisateurs,
    Commentaires,
    Support,
    NombreSupport,
    Edition,
    Zone,
    Langues,
    SousTitres,
    Audio,
    Bonus,
    EntreeType,
    EntreeSource,
    EntreeDate,
    EntreePrix,
    Sortie,
    SortieType,
    SortieDestinataire,
    SortieDate,
    SortiePrix,
    PretEnCours,
    FilmVu,
    Reference,
    BAChemin,
    BAType,
    MediaChemin,
    MediaType
};
constexpr int kColonnesFilm = 37;
// The column's name.
const char* NomColonneFilm(ColonneFilm colonne);

// A film as the XML and CSV writers take it: each column's UTF-8 text (whole numbers in decimal) in
// one block, the prices as numbers (their texts empty).
struct FilmExport {
    // Zeros after the last text, so that the writers may look at sixteen bytes from any place in a text.
    static constexpr int kMarge = 16;

    qint64 id = 0;
    QByteArray textes;
    std::array<int, kColonnesFilm + 1> bornes{};
    double prixEntree = 0;
    double prixSortie = 0;
    // Its poster's file as it is stored (FichiersExport::AfficheExport::DuFichier), empty without one.
    QByteArray affiche;

    QByteArrayView Texte(ColonneFilm c) const {
        const int i = int(c);
        return QByteArrayView(textes.constData() + bornes[size_t(i)],
                              bornes[size_t(i) + 1] - bornes[size_t(i)]);
    }
    double Prix(ColonneFilm c) const { return c == ColonneFilm::EntreePrix ? prixEntree : prixSortie; }
    static bool EstPrix(ColonneFilm c) {
        return c == ColonneFilm::EntreePrix || c == ColonneFilm::SortiePrix;
    }

    // Fills the texts from `texte(c)` for each column but the prices.
    template <typename F> void Remplir(F&& texte) {
        std::array<QByteArrayView, kColonnesFilm> vues{};
        int total = 0;
        for (int i = 0; i < kColonnesFilm; ++i) {
            if (!EstPrix(ColonneFilm(i)))
                vues[size_t(i)] = texte(ColonneFilm(i));
            bornes[size_t(i)] = total;
            total += int(vues[size_t(i)].size());
        }
        bornes[kColonnesFilm] = total;
        textes.resize(total + kMarge);
        char* o = textes.data();
        for (const QByteArrayView& v : vues)
            if (!v.isEmpty())
                memcpy(o + bornes[size_t(&v - vues.data())], v.data(), size_t(v.size()));
        memset(o + total, 0, kMarge);
    }
};

// Eight bytes of a text looked at at once, for the writers' plain runs: each mask has the high bit of
// every byte it names.
namespace HuitOctets {
constexpr quint64 kUns = ~0ULL / 255;
constexpr quint64 kHauts = kUns * 0x80;
inline quint64 Lire(const char* p) {
    quint64 w;
    memcpy(&w, p, sizeof w);
    return w;
}
// The bytes below `n` (at most 0x80).
inline quint64 Sous(quint64 w, unsigned char n) {
    return ~(((w & ~kHauts) + kUns * (0x80 - n)) | w) & kHauts;
}
// The bytes equal to `c`.
inline quint64 Egaux(quint64 w, unsigned char c) {
    const quint64 v = w ^ (kUns * c);
    return ~(((v & ~kHauts) + ~kHauts) | v) & kHauts;
}
// The bytes from 0x80.
inline quint64 Hauts(quint64 w) {
    return w & kHauts;
}
// The place of the first byte a non-null mask names.
inline int Premier(quint64 masque) {
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(masque) / 8;
    else
        return std::countl_zero(masque) / 8;
}
} // namespace HuitOctets

// The first byte from `p` that is a control (below 0x20), one of `Signes` or, with `hauts`, from 0x80;
// `fin` when none is. The writers' plain runs are skipped sixteen bytes at a time where SSE2 is at hand,
// which reads up to 15 bytes past `fin`: a film's texts have them (FilmExport::kMarge).
template <char... Signes> const char* PremierAVoir(const char* p, const char* fin, bool hauts) {
#ifdef __SSE2__
    const __m128i controles = _mm_set1_epi8(0x1F);
    for (;; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Unsigned: v <= 0x1F when min(v, 0x1F) == v.
        __m128i vus = _mm_cmpeq_epi8(_mm_min_epu8(v, controles), v);
        ((vus = _mm_or_si128(vus, _mm_cmpeq_epi8(v, _mm_set1_epi8(Signes)))), ...);
        // The high bit of each byte is the one from 0x80.
        unsigned masque = unsigned(_mm_movemask_epi8(vus)) | (hauts ? unsigned(_mm_movemask_epi8(v)) : 0);
        if (fin - p <= 16) {
            masque &= (1u << (fin - p)) - 1;
            return masque ? p + std::countr_zero(masque) : fin;
        }
        if (masque)
            return p + std::countr_zero(masque);
    }
#else
    while (fin - p >= 8) {
        const quint64 w = HuitOctets::Lire(p);
        const quint64 m = HuitOctets::Sous(w, 0x20) | (hauts ? HuitOctets::Hauts(w) : 0) |
                          (HuitOctets::Egaux(w, Signes) | ...);
        if (m)
            return p + HuitOctets::Premier(m);
        p += 8;
    }
    for (; p < fin; ++p) {
        const auto u = static_cast<unsigned char>(*p);
        if (u < 0x20 || (hauts && u >= 0x80) || ((*p == Signes) || ...))
            return p;
    }
    return fin;
#endif
}

// A price in the "0.00" pattern: the text of QByteArray::number(valeur, 'f', 2), without its cost
// in the usual range.
class TextePrix {
public:
    explicit TextePrix(double valeur);
    QByteArrayView Vue() const {
        return long_.isNull() ? QByteArrayView(court_.data(), taille_) : QByteArrayView(long_);
    }

private:
    std::array<char, 24> court_{};
    qsizetype taille_ = 0;
    QByteArray long_;
};

// The bytes a writer gathers, appended without the general paths of the standard strings.
class TamponOctets {
public:
    TamponOctets() { reserve(4096); }
    TamponOctets(const TamponOctets&) = delete;
    TamponOctets& operator=(const TamponOctets&) = delete;

    void append(const char* octets, size_t n) {
        if (n > capacite_ - taille_)
            reserve(std::max(capacite_ * 2, taille_ + n));
        memcpy(donnees_.get() + taille_, octets, n);
        taille_ += n;
    }
    // A run of a film's texts, which can be read 16 bytes on (FilmExport::kMarge): a short one is
    // copied in one move.
    void appendTexte(const char* octets, size_t n) {
#ifdef __SSE2__
        if (n <= 16 && capacite_ - taille_ >= 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(donnees_.get() + taille_),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(octets)));
            taille_ += n;
            return;
        }
#endif
        append(octets, n);
    }
    template <size_t N> void append(const char (&litteral)[N]) {
        append(litteral, N - 1);
    }
    void append(const std::string& texte) {
        append(texte.data(), texte.size());
    }
    void push_back(char c) {
        if (taille_ == capacite_)
            reserve(capacite_ * 2);
        donnees_[taille_++] = c;
    }
    // Keeps the first `n` bytes (never more than there are).
    void resize(size_t n) {
        taille_ = std::min(n, taille_);
    }
    void clear() {
        taille_ = 0;
    }
    size_t size() const {
        return taille_;
    }
    const char* data() const {
        return donnees_.get();
    }
    void reserve(size_t n) {
        if (n <= capacite_)
            return;
        auto plus = std::make_unique_for_overwrite<char[]>(n);
        if (taille_)
            memcpy(plus.get(), donnees_.get(), taille_);
        donnees_ = std::move(plus);
        capacite_ = n;
    }

private:
    std::unique_ptr<char[]> donnees_;
    size_t taille_ = 0;
    size_t capacite_ = 0;
};

// The film of a record, as the record's values write.
FilmExport FilmExportDe(const mrtDBRecord& film);

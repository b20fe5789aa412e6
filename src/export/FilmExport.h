#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string>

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
    qint64 id = 0;
    QByteArray textes;
    std::array<int, kColonnesFilm + 1> bornes{};
    double prixEntree = 0;
    double prixSortie = 0;
    QImage affiche;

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
        textes.resize(total);
        char* o = textes.data();
        for (const QByteArrayView& v : vues)
            if (!v.isEmpty())
                memcpy(o + bornes[size_t(&v - vues.data())], v.data(), size_t(v.size()));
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
    template <size_t N> void append(const char (&litteral)[N]) { append(litteral, N - 1); }
    void append(const std::string& texte) { append(texte.data(), texte.size()); }
    void push_back(char c) {
        if (taille_ == capacite_)
            reserve(capacite_ * 2);
        donnees_[taille_++] = c;
    }
    // Keeps the first `n` bytes (never more than there are).
    void resize(size_t n) { taille_ = std::min(n, taille_); }
    void clear() { taille_ = 0; }
    size_t size() const { return taille_; }
    const char* data() const { return donnees_.get(); }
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

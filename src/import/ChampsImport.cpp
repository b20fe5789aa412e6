#include "import/ChampsImport.h"

#include <QtGlobal>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace OctetsImport {

bool EstLatin1(QStringView texte) {
    const char16_t* p = texte.utf16();
    const qsizetype n = texte.size();
    qsizetype i = 0;
    // Four units at a time: none may have a bit of its high byte set.
    for (quint64 quatre; i + 4 <= n; i += 4) {
        std::memcpy(&quatre, p + i, sizeof quatre);
        if (quatre & 0xFF00FF00FF00FF00ULL)
            return false;
    }
    for (; i < n; ++i)
        if (p[i] > 0xFF)
            return false;
    return true;
}

void Ecrire(char* sortie, QStringView texte, bool large) {
    const char16_t* p = texte.utf16();
    const qsizetype n = texte.size();
    // An empty text may have no characters at all to copy from (a null text).
    if (n == 0)
        return;
    if (large) {
        std::memcpy(sortie, p, size_t(n) * sizeof(char16_t));
        return;
    }
    for (qsizetype i = 0; i < n; ++i)
        sortie[i] = char(p[i]);
}

bool EcrireSiLatin1(char* sortie, QStringView texte) {
    const char16_t* p = texte.utf16();
    const qsizetype n = texte.size();
    // A text of four units or more goes in blocks, the last one overlapping those before it (a unit
    // written twice is written the same), so that no unit is left to a loop of its own.
#if defined(__SSE2__)
    if (n >= 8) {
        __m128i unites = _mm_setzero_si128();
        const auto huit = [&](qsizetype i) {
            const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            unites = _mm_or_si128(unites, u);
            // A unit beyond Latin-1 saturates to 0xFF: what is written is then no text anyway.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(sortie + i), _mm_packus_epi16(u, u));
        };
        for (qsizetype i = 0; i < n - 8; i += 8)
            huit(i);
        huit(n - 8);
        return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_srli_epi16(unites, 8), _mm_setzero_si128())) == 0xFFFF;
    }
#endif
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    if (n >= 4) {
        quint64 unites = 0;
        const auto quatre = [&](qsizetype i) {
            quint64 u;
            std::memcpy(&u, p + i, sizeof u);
            unites |= u;
            // The low byte of each unit, packed together in the order of the units.
            u &= 0x00FF00FF00FF00FFULL;
            u = (u | (u >> 8)) & 0x0000FFFF0000FFFFULL;
            u = (u | (u >> 16)) & 0x00000000FFFFFFFFULL;
            const quint32 octets = quint32(u);
            std::memcpy(sortie + i, &octets, sizeof octets);
        };
        for (qsizetype i = 0; i < n - 4; i += 4)
            quatre(i);
        quatre(n - 4);
        return (unites & 0xFF00FF00FF00FF00ULL) == 0;
    }
#endif
    char16_t unites = 0;
    for (qsizetype i = 0; i < n; ++i) {
        unites |= p[i];
        sortie[i] = char(p[i]);
    }
    return unites <= 0xFF;
}

QByteArray Elargir(const QByteArray& latin1) {
    QByteArray large(latin1.size() * 2, Qt::Uninitialized);
    const QString texte = QString::fromLatin1(latin1);
    std::memcpy(large.data(), texte.constData(), size_t(texte.size()) * sizeof(QChar));
    return large;
}

QString Lire(const char* octets, qsizetype caracteres, bool large) {
    if (!large)
        return QString::fromLatin1(octets, caracteres);
    QString texte(caracteres, Qt::Uninitialized);
    std::memcpy(texte.data(), octets, size_t(caracteres) * sizeof(QChar));
    return texte;
}

void Copier(const char* octets, qsizetype caracteres, bool large, QString& texte) {
    texte.resize(caracteres);
    char16_t* sortie = reinterpret_cast<char16_t*>(texte.data());
    if (large) {
        std::memcpy(sortie, octets, size_t(caracteres) * sizeof(QChar));
        return;
    }
    for (qsizetype k = 0; k < caracteres; ++k)
        sortie[k] = static_cast<uchar>(octets[k]);
}

} // namespace OctetsImport

TableChampsImport::TableChampsImport(QStringList noms) : noms_(std::move(noms)) {}

int TableChampsImport::Slot(QStringView nom) const {
    // A few tens of short names: comparing those of the same length is quicker than hashing the name.
    for (qsizetype k = 0; k < noms_.size(); ++k)
        if (noms_[k].size() == nom.size() && noms_[k] == nom)
            return int(k);
    return -1;
}

const TableChampsImport& ChampsFilm::Table() {
    static const TableChampsImport table(
        {"ID",           "DateHeureMAJ", "TitreVF",       "TitreVO",
         "Genre",        "Pays",         "Annee",         "Duree",
         "Note",         "Synopsis",     "Acteurs",       "Realisateurs",
         "Commentaires", "Support",      "NombreSupport", "Edition",
         "Zone",         "Langues",      "SousTitres",    "Audio",
         "Bonus",        "EntreeType",   "EntreeSource",  "EntreeDate",
         "EntreePrix",   "Sortie",       "SortieType",    "SortieDestinataire",
         "SortieDate",   "SortiePrix",   "PretEnCours",   "FilmVu",
         "Reference",    "BAType",       "BAChemin",      "MediaType",
         "MediaChemin"});
    return table;
}

const TableChampsImport& ChampsEmprunt::Table() {
    static const TableChampsImport table(
        {"ID", "DateHeureMAJ", "Emprunteur", "DateEmprunt", "DateRetour", "IDFilm", "TitreVF"});
    return table;
}

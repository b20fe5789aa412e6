/*
 * Turns a film's record into the texts and numbers the export writers take, and formats prices.
 * FilmExportDe reads each value by its column name and hands the texts to Remplir; prices stay
 * numbers until TextePrix writes them with two decimals.
 */
#include "export/FilmExport.h"

#include "db/mrtDBRecord.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The order must follow ColonneFilm, whose value is the index here; an entry too few would compile
// and leave a null name at the end.
constexpr std::array<const char*, kColonnesFilm> kNoms{
    "ID",           "DateHeureMAJ", "TitreVF",       "TitreVO",
    "Genre",        "Pays",         "Annee",         "Duree",
    "Note",         "Synopsis",     "Acteurs",       "Realisateurs",
    "Commentaires", "Support",      "NombreSupport", "Edition",
    "Zone",         "Langues",      "SousTitres",    "Audio",
    "Bonus",        "EntreeType",   "EntreeSource",  "EntreeDate",
    "EntreePrix",   "Sortie",       "SortieType",    "SortieDestinataire",
    "SortieDate",   "SortiePrix",   "PretEnCours",   "FilmVu",
    "Reference",    "BAChemin",     "BAType",        "MediaChemin",
    "MediaType",
};

} // namespace

const char* NomColonneFilm(ColonneFilm colonne) {
    return kNoms[size_t(colonne)];
}

FilmExport FilmExportDe(const mrtDBRecord& film) {
    FilmExport f;
    auto valeur = [&film](ColonneFilm c) { return film.GetValue(QString::fromLatin1(NomColonneFilm(c))); };
    f.id = valeur(ColonneFilm::ID).toLongLong();
    f.prixEntree = valeur(ColonneFilm::EntreePrix).toDouble();
    f.prixSortie = valeur(ColonneFilm::SortiePrix).toDouble();
    // Remplir holds only views until it copies them into its block, so these arrays must live
    // through the call.
    std::array<QByteArray, kColonnesFilm> textes;
    for (int i = 0; i < kColonnesFilm; ++i)
        textes[size_t(i)] = valeur(ColonneFilm(i)).toString().toUtf8();
    f.Remplir([&textes](ColonneFilm c) { return QByteArrayView(textes[size_t(c)]); });
    return f;
}

TextePrix::TextePrix(double valeur) {
    // Below 10^13 the long double product by 100 is exact (64 bits of mantissa), so the cents are
    // rounded from the value itself: halfway away from zero, as Qt does.
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        if (std::isfinite(valeur) && std::abs(valeur) < 1e13) {
            const long double centimes = std::abs(static_cast<long double>(valeur)) * 100;
            // 0.125 gives 12.5 cents, then 13: 0.13. 1.005 is stored just below that value, so it
            // gives 1.00.
            const auto n = static_cast<qint64>(std::floor(centimes + 0.5L));
            char* o = court_.data();
            // A negative amount keeps its sign even when it rounds to zero, as in Qt's text.
            if (std::signbit(valeur) && valeur != 0)
                *o++ = '-';
            // At most 14 digits, so sign, point and cents fit in the 24 bytes.
            o = std::to_chars(o, o + 16, n / 100).ptr;
            *o++ = '.';
            *o++ = char('0' + n % 100 / 10);
            *o++ = char('0' + n % 10);
            taille_ = o - court_.data();
            return;
        }
    }
    // Infinities and NaN come here too; a non-null long_ is what makes Vue choose it.
    long_ = QByteArray::number(valeur, 'f', 2);
}

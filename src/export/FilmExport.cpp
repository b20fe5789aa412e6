#include "export/FilmExport.h"

#include "db/mrtDBRecord.h"

namespace {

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
    std::array<QByteArray, kColonnesFilm> textes;
    for (int i = 0; i < kColonnesFilm; ++i)
        textes[size_t(i)] = valeur(ColonneFilm(i)).toString().toUtf8();
    f.Remplir([&textes](ColonneFilm c) { return QByteArrayView(textes[size_t(c)]); });
    return f;
}

#include "import/ChampsImport.h"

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

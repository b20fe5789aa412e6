#include "import/ChampsImport.h"

#include <cstring>

namespace OctetsImport {

bool EstLatin1(QStringView texte) {
    for (const QChar c : texte)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

void Ecrire(char* sortie, QStringView texte, bool large) {
    if (large) {
        std::memcpy(sortie, texte.data(), size_t(texte.size()) * sizeof(QChar));
        return;
    }
    for (const QChar c : texte)
        *sortie++ = char(c.unicode());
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

#include "import/ChampsImport.h"

#include <cstring>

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

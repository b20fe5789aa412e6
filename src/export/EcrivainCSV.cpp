#include "export/EcrivainCSV.h"

#include "core/CommunNombres.h"
#include "db/lsDB.h"
#include "db/mrtDBBorrower.h"
#include "db/mrtDBRecord.h"

#include <QStringList>
#include <array>

namespace {

struct ColonneCSV {
    const char* nom;
    QString (*libelle)(const QString&);
    int genre;
};

// The 37 columns of the films file, in the order of the films table.
const std::array<ColonneCSV, 37>& Colonnes() {
    static const std::array<ColonneCSV, 37> colonnes{{
        {"ID", &lsDB::kDBID, 0},
        {"DateHeureMAJ", &lsDB::kDBDateHeureMAJ, 0},
        {"TitreVF", &lsDB::kDBTitreVF, 0},
        {"TitreVO", &lsDB::kDBTitreVO, 0},
        {"Genre", &lsDB::kDBGenre, 0},
        {"Pays", &lsDB::kDBPays, 0},
        {"Annee", &lsDB::kDBAnnee, 0},
        {"Duree", &lsDB::kDBDuree, 0},
        {"Note", &lsDB::kDBNote, 0},
        {"Synopsis", &lsDB::kDBSynopsis, 1},
        {"Acteurs", &lsDB::kDBActeurs, 2},
        {"Realisateurs", &lsDB::kDBRealisateurs, 2},
        {"Commentaires", &lsDB::kDBCommentaires, 1},
        {"Support", &lsDB::kDBSupport, 0},
        {"NombreSupport", &lsDB::kDBNombreSupport, 0},
        {"Edition", &lsDB::kDBEdition, 0},
        {"Zone", &lsDB::kDBZone, 0},
        {"Langues", &lsDB::kDBLangues, 0},
        {"SousTitres", &lsDB::kDBSousTitres, 0},
        {"Audio", &lsDB::kDBAudio, 0},
        {"Bonus", &lsDB::kDBBonus, 1},
        {"EntreeType", &lsDB::kDBEntreeType, 0},
        {"EntreeSource", &lsDB::kDBEntreeSource, 0},
        {"EntreeDate", &lsDB::kDBEntreeDate, 0},
        {"EntreePrix", &lsDB::kDBEntreePrix, 3},
        {"Sortie", &lsDB::kDBSorti, 0},
        {"SortieType", &lsDB::kDBSortieType, 0},
        {"SortieDestinataire", &lsDB::kDBSortieDestinataire, 0},
        {"SortieDate", &lsDB::kDBSortieDate, 0},
        {"SortiePrix", &lsDB::kDBSortiePrix, 3},
        {"PretEnCours", &lsDB::kDBPretEnCours, 0},
        {"FilmVu", &lsDB::kDBFilmVu, 0},
        {"Reference", &lsDB::kDBReference, 0},
        {"BAChemin", &lsDB::kDBBAChemin, 0},
        {"BAType", &lsDB::kDBBAType, 0},
        {"MediaChemin", &lsDB::kDBMediaChemin, 0},
        {"MediaType", &lsDB::kDBMediaType, 0},
    }};
    return colonnes;
}

QChar Separateur(const OptionsCSV& o) {
    return o.separateur == 0 ? u',' : u';';
}

QByteArray Ligne(QString ligne, const OptionsCSV& o) {
    ligne += u'\n';
    return EncoderCSV(ligne, o.encodage);
}

} // namespace

QString DB2CSV(QString texte, int genre, const QString& separateurDecimal) {
    if (texte.contains(u'"'))
        texte.replace(u'"', QStringLiteral("\"\""));
    if (texte.contains(u'\f'))
        texte.replace(u'\f', u' ');
    switch (genre) {
    case 1:
        if (texte.contains(u'\n'))
            texte.replace(u'\n', u'\r');
        break;
    case 2:
        if (texte.contains(u'\n'))
            texte.replace(u'\n', QStringLiteral(", "));
        if (texte.contains(u'\r'))
            texte.replace(u'\r', QStringLiteral(", "));
        break;
    case 3:
        texte = Commun::ConversionDecimale(texte, QStringLiteral("SQL2UI"), separateurDecimal);
        break;
    default:
        break;
    }
    return u'"' + texte + u'"';
}

QByteArray LigneEnteteFilmsCSV(const OptionsCSV& options) {
    QStringList champs;
    for (const ColonneCSV& c : Colonnes())
        champs << DB2CSV(c.libelle(QString()), 0, options.separateurDecimal);
    return Ligne(champs.join(Separateur(options)), options);
}

QByteArray LigneFilmCSV(const mrtDBRecord& film, const OptionsCSV& options) {
    static const QList<QString> noms = [] {
        QList<QString> n;
        for (const ColonneCSV& c : Colonnes())
            n << QString::fromLatin1(c.nom);
        return n;
    }();
    QString ligne;
    ligne.reserve(1024);
    for (size_t i = 0; i < Colonnes().size(); ++i) {
        const ColonneCSV& c = Colonnes()[i];
        const QVariant v = film.GetValue(noms[qsizetype(i)]);
        // Prices go through the "0.00" pattern before the profile's separator is put in.
        const QString texte = c.genre == 3 ? QString::number(v.toDouble(), 'f', 2) : v.toString();
        if (i)
            ligne += Separateur(options);
        ligne += DB2CSV(texte, c.genre, options.separateurDecimal);
    }
    return Ligne(std::move(ligne), options);
}

QByteArray LigneEnteteEmpruntsCSV(const OptionsCSV& options) {
    QStringList champs;
    for (auto libelle : {&lsDB::kDBID, &lsDB::kDBDateHeureMAJ, &lsDB::kDBEmprunteur, &lsDB::kDBDateEmprunt,
                         &lsDB::kDBDateRetour, &lsDB::kDBIDFilm})
        champs << DB2CSV(libelle(QString()), 0, options.separateurDecimal);
    if (options.inclureTitre)
        champs << DB2CSV(lsDB::kDBTitreVF(), 0, options.separateurDecimal);
    return Ligne(champs.join(Separateur(options)), options);
}

QByteArray LigneEmpruntCSV(qint64 idEmprunt, const mrtDBBorrower& emprunt, const QString& titre,
                           const OptionsCSV& options) {
    QStringList champs;
    for (const QString& v : {QString::number(idEmprunt), emprunt.DateHeureMAJ, emprunt.Emprunteur,
                             emprunt.DateEmprunt, emprunt.DateRetour, emprunt.IDFilm})
        champs << DB2CSV(v, 0, options.separateurDecimal);
    if (options.inclureTitre)
        champs << DB2CSV(titre, 0, options.separateurDecimal);
    return Ligne(champs.join(Separateur(options)), options);
}

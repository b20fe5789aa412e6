/*
 * Turns films and loans into encoded CSV lines of quoted fields. Loans, headers and awkward film
 * fields take the text path, DB2CSV then EncoderCSV; LignesFilmsCSV writes the other film fields
 * directly as bytes. Both paths must give the same output, so a change to the escaping in DB2CSV
 * has to be repeated in the byte classes and in champ. LignesFilmsCSV builds its lines in one
 * reused buffer, so a line must be consumed before the next is asked for.
 */
#include "export/EcrivainCSV.h"

#include "core/CommunNombres.h"
#include "core/SautsDeLigne.h"
#include "db/lsDB.h"
#include "db/mrtDBBorrower.h"
#include "db/mrtDBRecord.h"
#include "export/FilmExport.h"

#include <QRegularExpression>
#include <QUtf8StringView>
#include <algorithm>
#include <bit>
#include <cmath>

#include <QStringList>
#include <array>

namespace {

struct ColonneCSV {
    const char* nom;
    QString (*libelle)(const QString&);
    // The kind given to DB2CSV and champ. Ligne recognises prices by FilmExport::EstPrix, not by a
    // 3 here, so the two must agree.
    int genre;
};

// The 37 columns of the films file, in the order of the films table.
const std::array<ColonneCSV, 37>& Colonnes() {
    // A row's index is cast to ColonneFilm when a line is written, so moving a row would put its
    // label above another column's values.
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

QByteArray Ligne(QString ligne, const OptionsCSV& o, bool* remplace = nullptr) {
    ligne += u'\n';
    return EncoderCSV(ligne, o.encodage, remplace);
}

} // namespace

QString DB2CSV(QString texte, int genre, const QString& separateurDecimal) {
    // Inner quotes are doubled before the enclosing ones are added, which must stay single: Le
    // "Bon" becomes "Le ""Bon""".
    if (texte.contains(u'"'))
        texte.replace(u'"', QStringLiteral("\"\""));
    if (texte.contains(u'\f'))
        texte.replace(u'\f', u' ');
    switch (genre) {
    case 1:
        texte = Commun::SautsEnCR(std::move(texte));
        break;
    case 2:
        // A name holding ", " ("Davis, Jr.") would be read back as two: the names then stay one a line
        // (a lone one closed by a line break), which the import reads as they are.
        if (texte.contains(QStringLiteral(", "))) {
            // The pair CR LF comes first in the pattern so that it matches as one break; otherwise
            // it would give two line feeds. "Davis, Jr." CR "Hall" becomes the same two names
            // separated by one LF.
            static const QRegularExpression sauts(QStringLiteral("\\r\\n|\\r|\\n"));
            texte.replace(sauts, QStringLiteral("\n"));
            if (!texte.contains(u'\n'))
                texte += u'\n';
            break;
        }
        // Only lists without ", " get here, so the separator put in cannot be confused with one
        // inside a name: A CR B becomes "A, B".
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
    // The copy is needed because the view points into the buffer of a temporary writer, destroyed
    // at the end of this statement.
    return LignesFilmsCSV(options).Ligne(FilmExportDe(film)).toByteArray();
}

// The argument is moved from first, so the other members read options_, which must stay declared
// before them.
LignesFilmsCSV::LignesFilmsCSV(OptionsCSV options)
    : options_(std::move(options)), table_(TableCSV(options_.encodage)),
      separateur_(options_.separateur == 0 ? ',' : ';') {
    ligne_.reserve(4096);
    separateurPrix_ = EncoderCSV(options_.separateurDecimal, options_.encodage);
    // A CR is changed only in lists, since it is already the line break wanted in kind 1, and an
    // LF is changed in kinds 1 and 2. The byte EF, which leads U+F000 to U+FFFF, is tested before
    // the general range from 80 up, which would otherwise take it.
    for (int g = 0; g < 3; ++g) {
        for (int u = 0; u < 256; ++u)
            octets_[g][size_t(u)] = u == '"' || u == '\f' || (u == '\n' && g > 0) || (u == '\r' && g == 2)
                                        ? Change
                                    : u == 0xEF ? Autre
                                    : u >= 0x80 ? NonAscii
                                                : Simple;
    }
}

QByteArrayView LignesFilmsCSV::Ligne(const FilmExport& film) {
    ligne_.clear();
    // Cleared for every line, so that Remplace() speaks of the last one only.
    remplace_ = false;
    for (size_t i = 0; i < Colonnes().size(); ++i) {
        if (i)
            ligne_.push_back(separateur_);
        const auto c = ColonneFilm(i);
        if (FilmExport::EstPrix(c))
            prix(film.Prix(c));
        else if (film.Texte(c).isEmpty())
            ligne_.append("\"\"");
        else
            champ(film.Texte(c), Colonnes()[i].genre);
    }
    ligne_.push_back('\n');
    return QByteArrayView(ligne_.data(), qsizetype(ligne_.size()));
}

void LignesFilmsCSV::prix(double valeur) {
    // Prices go through the "0.00" pattern before the profile's separator is put in. Below 10^13
    // that text has at most 15 digits, so its number reads back to the same digits and the
    // separator only takes the point's place (a minus sign of a zero amount dropped).
    const TextePrix prix(valeur);
    const QByteArrayView texte = prix.Vue();
    // The length and the place of the point are checked because the slicing below relies on them.
    // Infinite, huge or oddly shaped amounts take the text path.
    if (!std::isfinite(valeur) || std::abs(valeur) >= 1e13 || texte.size() < 4 ||
        texte[texte.size() - 3] != '.') {
        const QByteArray champ =
            EncoderCSV(DB2CSV(QString::fromLatin1(texte.toByteArray()), 3, options_.separateurDecimal),
                       options_.encodage, &remplace_);
        ligne_.append(champ.constData(), size_t(champ.size()));
        return;
    }
    // "-0.00" has its sign skipped and comes out as 0, the separator and 00, while "-3.50" keeps
    // its sign.
    const bool zero = texte.sliced(texte[0] == '-').compare("0.00") == 0;
    const qsizetype debut = texte[0] == '-' && zero ? 1 : 0;
    ligne_.push_back('"');
    ligne_.append(texte.constData() + debut, size_t(texte.size() - 3 - debut));
    ligne_.append(separateurPrix_.constData(), size_t(separateurPrix_.size()));
    ligne_.append(texte.constData() + texte.size() - 2, 2);
    ligne_.push_back('"');
}

// As DB2CSV then EncoderCSV, straight from UTF-8 for valid texts (those with characters from U+F000
// to U+FFFF aside); any other goes through the text form.
void LignesFilmsCSV::champ(QByteArrayView texte, int genre) {
    const std::array<Octet, 256>& octets = octets_[genre == 1 ? 1 : genre == 2 ? 2 : 0];
    // Remembers where the field starts, so that a direct attempt given up midway can be cut off.
    const size_t depart = ligne_.size();
    ligne_.push_back('"');
    const char* c = texte.data();
    const char* fin = c + texte.size();
    // The bytes from suite up to c have been accepted but not yet copied; they are appended in one
    // run when something must change, or at the end.
    const char* suite = c;
    // Names one of which holds ", " are written one a line, by the text form.
    bool valide = genre != 2 || !texte.contains(QByteArrayView(", "));
    // Plain bytes skipped; a character from U+0080 is checked as it comes.
    while (valide && (c = PremierAVoir<'"'>(c, fin, true)) != fin) {
        // A plain char may be negative, which would index outside the table.
        const auto u = static_cast<unsigned char>(*c);
        const Octet o = octets[u];
        // The search can stop at a byte this kind leaves alone, such as an LF in kind 0.
        if (o == Simple) {
            ++c;
            continue;
        }
        if (o == Autre) {
            valide = false;
            continue;
        }
        if (o == NonAscii) {
            const int n = SequenceUTF8(c, fin);
            valide = n > 0;
            // Without a table the sequence stays in the pending run, unchanged, and is only
            // stepped over.
            if (valide && table_) {
                // Its character, then the byte the encoding has for it.
                char32_t point = u & (0x3F >> (n - 1));
                // For é, bytes C3 A9, n is 2: C3 masked with 1F gives 3, then 3 shifted by six
                // bits and joined with 29 gives E9.
                for (int k = 1; k < n; ++k)
                    point = (point << 6) | (static_cast<unsigned char>(c[k]) & 0x3F);
                // A zero means no byte for the character; points beyond U+FFFF are not looked up
                // and count as lacking.
                const char octet = point < 0x10000 ? table_[point] : 0;
                // One the encoding lacks may be an accent apart from its letter: the text form composes them.
                if (!octet) {
                    valide = false;
                    continue;
                }
                ligne_.appendTexte(suite, size_t(c - suite));
                ligne_.push_back(octet);
                suite = c + n;
            }
            c += n;
            continue;
        }
        ligne_.appendTexte(suite, size_t(c - suite));
        // The last branch receives the LF and CR of lists, the only bytes marked Change that the
        // earlier tests leave.
        if (u == '"')
            ligne_.append("\"\"");
        else if (u == '\f')
            ligne_.push_back(' ');
        else if (u == '\n' && genre == 1) {
            // The CR of a CR LF is written already: the pair is one line break.
            if (c == texte.data() || c[-1] != '\r')
                ligne_.push_back('\r');
        } else
            ligne_.append(", ");
        suite = ++c;
    }
    if (valide) {
        ligne_.appendTexte(suite, size_t(fin - suite));
        ligne_.push_back('"');
        return;
    }
    // Drops the partial field with its opening quote, as DB2CSV supplies both quotes. Only this
    // path can set remplace_ for a text, because the direct one writes no character the table
    // lacks.
    ligne_.resize(depart);
    const QByteArray encode = EncoderCSV(DB2CSV(QString::fromUtf8(texte), genre, options_.separateurDecimal),
                                         options_.encodage, &remplace_);
    ligne_.append(encode.constData(), size_t(encode.size()));
}

QByteArray LigneEnteteEmpruntsCSV(const OptionsCSV& options) {
    QStringList champs;
    // The order must match the values listed in LigneEmpruntCSV.
    for (auto libelle : {&lsDB::kDBID, &lsDB::kDBDateHeureMAJ, &lsDB::kDBEmprunteur, &lsDB::kDBDateEmprunt,
                         &lsDB::kDBDateRetour, &lsDB::kDBIDFilm})
        champs << DB2CSV(libelle(QString()), 0, options.separateurDecimal);
    if (options.inclureTitre)
        champs << DB2CSV(lsDB::kDBTitreVF(), 0, options.separateurDecimal);
    return Ligne(champs.join(Separateur(options)), options);
}

QByteArray LigneEmpruntCSV(qint64 idEmprunt, const mrtDBBorrower& emprunt, const QString& titre,
                           const OptionsCSV& options, bool* remplace) {
    QStringList champs;
    for (const QString& v : {QString::number(idEmprunt), emprunt.DateHeureMAJ, emprunt.Emprunteur,
                             emprunt.DateEmprunt, emprunt.DateRetour, emprunt.IDFilm})
        champs << DB2CSV(v, 0, options.separateurDecimal);
    // Same test as in the header, so both have six fields or both have seven.
    if (options.inclureTitre)
        champs << DB2CSV(titre, 0, options.separateurDecimal);
    return Ligne(champs.join(Separateur(options)), options, remplace);
}

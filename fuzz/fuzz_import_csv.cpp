// The import's CSV parser and line readers on any bytes: no crash, no undefined behaviour, line numbers
// that only grow, and a clean parse written back enclosed reads back to the same rows.
#include "FuzzSupport.h"

#include "import/CSVParser.h"
#include "import/LectureCSV.h"
#include "process/RapportTravail.h"

#include <QBuffer>

namespace {

// Drops messages and progress and never asks to stop, so no reading is cut short by its report.
class RapportMuet : public RapportTravail {
public:
    void Message(const QString&, int) override {}
    void Progression(qint64, qint64, const QString&) override {}
    bool ArretDemande() const override { return false; }
};

struct Analyse {
    QList<QList<QByteArray>> lignes;
    qint64 erreurs = 0;
};

// Parses the bytes once and keeps the rows and the error count. When lecteur is given, each row
// also goes to its film or loan reader as it arrives; with a null lecteur the rows are only
// collected.
Analyse Analyser(const QByteArray& octets, const QByteArray& separateur, const QByteArray& echappement,
                 LecteurCSVImport* lecteur, bool films) {
    Analyse a;
    CSVParser p;
    p.fieldseparator = separateur;
    p.FieldsEscapedBy = echappement;
    qint64 derniere = 0;
    p.newLine = [&](CSVParser& parser, qint64 ligne, const QList<QByteArray>& champs) {
        // Strictly greater, and derniere starts at 0, so the first row must be numbered 1 or more
        // and no number comes twice.
        fuzz::Exiger(ligne > derniere);
        fuzz::Exiger(!champs.isEmpty());
        derniere = ligne;
        a.lignes << champs;
        if (lecteur) {
            if (films)
                lecteur->LigneFilm(parser, ligne, champs);
            else
                lecteur->LigneEmprunt(parser, ligne, champs);
        }
    };
    p.csvError = [&](CSVParser&, qint64 ligne, qint64 champ, const QString&) {
        // An error may concern the line of the last row delivered, hence >= here; fields count
        // from 1.
        fuzz::Exiger(ligne >= derniere && champ >= 1);
        ++a.erreurs;
    };
    // QBuffer takes a pointer to a modifiable array and does not own it, so this copy must outlive
    // tampon.
    QByteArray donnees = octets;
    QBuffer tampon(&donnees);
    tampon.open(QIODevice::ReadOnly);
    // Malformed input is expected to go through csvError; the parse must still reach its end.
    fuzz::Exiger(p.parse(tampon) == CSVParser::Fin::Complete);
    return a;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the options: separator, escape text, encoding and reader.
    const uint8_t options = data[0];
    // An input of one byte leaves no text, and the empty text is still parsed.
    const QByteArray octets(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    const QByteArray separateur = (options & 1) ? QByteArrayLiteral(";") : QByteArrayLiteral(",");
    const QByteArray echappement = (options & 2) ? QByteArrayLiteral("\\") : QByteArray();
    static const char* const encodages[] = {"UTF8", "ISOLatin1", "WindowsANSI", "MacRoman"};

    ParametresImport parametres;
    // Bits 2 and 3 give the index. With options 45 (32+8+4+1), the separator is ";", there is no
    // escape text, (45 >> 2) & 3 is 3 for MacRoman, the decimal separator is "," and the rows are
    // read as loans.
    parametres.Encoding = QLatin1String(encodages[(options >> 2) & 3]);
    parametres.separateurDecimal = (options & 16) ? QStringLiteral(".") : QStringLiteral(",");
    DonneesImport donnees;
    RapportMuet rapport;
    LecteurCSVImport lecteur(parametres, donnees, rapport);
    const bool films = !(options & 32);
    const Analyse a = Analyser(octets, separateur, echappement, &lecteur, films);
    for (const FicheFilmImport& f : donnees.FilmsImport)
        fuzz::Exiger(f.valeurs.size() <= 37 && f.Importer.Lire());
    fuzz::Exiger(donnees.MovieCount == donnees.FilmsImport.size());
    qint64 prets = 0;
    for (const auto& liste : donnees.EmpruntsImport)
        for (const FicheEmpruntImport& e : liste) {
            fuzz::Exiger(e.valeurs.size() == 6);
            ++prets;
        }
    fuzz::Exiger(prets == donnees.BorrowingCount);

    // Written back with every field enclosed, a clean parse reads back the same.
    if (a.erreurs == 0 && echappement.isEmpty()) {
        // Only doubled quotes protect a field here, so the check is limited to parses without
        // escape text: a"b is written as "a""b".
        QByteArray ecrit;
        for (const QList<QByteArray>& ligne : a.lignes) {
            QList<QByteArray> champs;
            // Taken by value because replace changes it in place, and a.lignes must stay intact
            // for the comparison below.
            for (QByteArray c : ligne)
                champs << '"' + c.replace("\"", "\"\"") + '"';
            ecrit += champs.join(separateur.front()) + "\r\n";
        }
        // No reader this time, so donnees does not receive the rows twice.
        const Analyse relue = Analyser(ecrit, separateur, QByteArray(), nullptr, films);
        fuzz::Exiger(relue.erreurs == 0);
        fuzz::Exiger(relue.lignes == a.lignes);
    }
    return 0;
}

#pragma once

#include "import/CSVParser.h"
#include "import/DonneesImport.h"
#include "import/ValeursImport.h"

#include <vector>

class RapportTravail;

// The readers of the program's own CSV exports, one call per line the parser delivers. Fields are
// taken by position; a line the parser found malformed is left out with an error line naming it.
class LecteurCSVImport {
public:
    LecteurCSVImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport);

    // CSVParserFilms_newLine, CSVParserBorrowings_newLine and CSVParserListeTitres_newLine.
    void LigneFilm(CSVParser& parser, qint64 ligne, const QList<QByteArray>& champs);
    void LigneEmprunt(CSVParser& parser, qint64 ligne, const QList<QByteArray>& champs);
    void LigneTitre(CSVParser& parser, qint64 ligne, const QList<QByteArray>& champs);
    // CSVParserAMC_newLine: line 1 names the columns, each later line is a film (LectureAMC.cpp).
    void LigneAMC(CSVParser& parser, qint64 ligne, const QList<QByteArray>& champs);

    enum class Sorte { Films, Emprunts, Titres, AMC };
    // Hooks the reader of `sorte` on `parser`: its lines, and its errors as error lines. A UTF-8 byte order
    // mark before the first field is skipped.
    void Brancher(CSVParser& parser, Sorte sorte);
    // Parses `fichier` with `parser`; false (after an error line) when the file could not be opened
    // or read.
    bool Lire(CSVParser& parser, const QString& fichier);

private:
    // Gives `slot` the value `texte` (field `colonne` of the line), written in `formes`, as its field can
    // hold it, with a line naming it when it cannot: under `nom`, the column's heading with `entete`, else
    // a column of the program's own ("Duree"...) named by its label.
    template <class Champs>
    void MettreValeur(Champs& champs, int slot, ValeursImport::Sorte sorte, QStringView texte, qint64 ligne,
                      qint64 colonne, const QString& nom, bool entete, const ValeursImport::Formes& formes);
    // Names the value `texte` that a field of kind `sorte` cannot hold, as MettreValeur does.
    void Nommer(QStringView texte, ValeursImport::Sorte sorte, qint64 ligne, qint64 colonne,
                const QString& nom, bool entete, const ValeursImport::Formes& formes);
    void Remarque(const QString& texte);
    bool LigneRompue(qint64 ligne);
    // Tells, once a file, that the line's bytes were not the UTF-8 they were read as.
    void NonUTF8(bool illisible, qint64 ligne);
    // Whether every field of the line is empty once decoded (an empty line, separators only): no record.
    bool SansTexte(const QList<QByteArray>& champs) const;
    void FinLigne(CSVParser& parser, const QString& texte);
    // Stops `parser` when a stop was asked, with its error line; true once stopped.
    bool Arret(CSVParser& parser);
    // Finds the columns of an Ant Movie Catalog export that are read, once its headers are known.
    void ColonnesAMC();

    const ParametresImport& parametres_;
    DonneesImport& donnees_;
    RapportTravail& rapport_;
    const int encodage_;
    // The progress texts, looked up and filled once per run but for the line number (Lus()).
    const QString texteFilmsLus_;
    const QString texteEmpruntsLus_;
    static QString Gabarit(const QString& modele);
    static QString Lus(const QString& gabarit, qint64 ligne);
    qint64 ligneRompue_ = -1;               // the last line the parser reported as malformed
    QString brouillon_;                     // the decoded fields of the line in hand, kept for its room
    const ValeursImport::Formes formes_;    // the profile's, for the program's own files
    const ValeursImport::Formes formesAMC_; // the Ant Movie Catalog tab's date format, "." decimals
    QString forme_;                         // the stored form of a value read, kept for its room
    ValeursImport::Remarques remarques_;    // the values of the file in hand that were named
    std::vector<qint8> colonnesAMC_;        // what each column of the export is (LectureAMC.cpp)
    bool dossierAffichesDit_ = false;       // the posters folder could not be looked in, and was told
    QString fichier_;                       // the file in hand
    bool nonUTF8Dit_ = false;               // the file in hand is no UTF-8 text, and was told
};

// The title-list read run: one film per line whose first field is not empty.
void TitleListImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport,
                     CSVParser& parser);

// The Ant Movie Catalog read run (Windows-1252, the separator of the parameters).
void AMCImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport,
               CSVParser& parser);

// The CSV read run (films, then loans when a loans file is named), with the window's two parsers.
void CSVImport(const ParametresImport& parametres, DonneesImport& donnees, RapportTravail& rapport,
               CSVParser& parserFilms, CSVParser& parserEmprunts);

#pragma once

#include "export/EncodageCSV.h"
#include "export/FilmExport.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <string>

struct FilmExport;

class mrtDBRecord;
struct mrtDBBorrower;

// What the films and loans CSV writers are given by their window.
struct OptionsCSV {
    // 0: comma, any other: semicolon.
    int separateur = 0;
    EncodageCSV encodage = EncodageCSV::UTF8;
    // The loans carry a 7th field, the film's title.
    bool inclureTitre = false;
    // The profile's decimal separator, for the prices.
    QString separateurDecimal = QStringLiteral(",");
};

// One field of an exported CSV line, in double quotes: quotes doubled, form feeds made spaces, then by
// kind: 1 (text of several lines) each line break, LF or CR LF, made one CR; 2 (list) LF then CR made
// ", "; 3 (price, stored form) two decimals with `separateurDecimal`; 0 or any other, nothing more.
QString DB2CSV(QString texte, int genre, const QString& separateurDecimal);

// The lines of the films and loans CSV files, each ended by a line feed, in the options' encoding.
QByteArray LigneEnteteFilmsCSV(const OptionsCSV& options);
QByteArray LigneFilmCSV(const mrtDBRecord& film, const OptionsCSV& options);
// The film lines of one file: each price written once per value.
class LignesFilmsCSV {
public:
    explicit LignesFilmsCSV(OptionsCSV options);
    // The film's line, valid until the next call.
    QByteArrayView Ligne(const FilmExport& film);
    // The last line holds a "?" for a character the encoding lacks.
    bool Remplace() const { return remplace_; }

private:
    void champ(QByteArrayView texte, int genre);
    void prix(double valeur);

    // What each byte of a UTF-8 text asks, by kind of field (0, 1 and 2 of DB2CSV).
    enum Octet : unsigned char { Simple, Change, NonAscii, Autre };
    std::array<std::array<Octet, 256>, 3> octets_{};
    OptionsCSV options_;
    const char* table_;
    char separateur_;
    TamponOctets ligne_;
    QByteArray separateurPrix_;
    bool remplace_ = false;
};
QByteArray LigneEnteteEmpruntsCSV(const OptionsCSV& options);
// `remplace`, when given, is set when the line holds a "?" for a character the encoding lacks.
QByteArray LigneEmpruntCSV(qint64 idEmprunt, const mrtDBBorrower& emprunt, const QString& titre,
                           const OptionsCSV& options, bool* remplace = nullptr);

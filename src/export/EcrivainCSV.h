#pragma once

#include "export/EncodageCSV.h"

#include <QByteArray>
#include <QString>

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
// kind: 1 (text of several lines) LF made CR; 2 (list) LF then CR made ", "; 3 (price, stored form)
// two decimals with `separateurDecimal`; 0 or any other, nothing more.
QString DB2CSV(QString texte, int genre, const QString& separateurDecimal);

// The lines of the films and loans CSV files, each ended by a line feed, in the options' encoding.
QByteArray LigneEnteteFilmsCSV(const OptionsCSV& options);
QByteArray LigneFilmCSV(const mrtDBRecord& film, const OptionsCSV& options);
QByteArray LigneEnteteEmpruntsCSV(const OptionsCSV& options);
QByteArray LigneEmpruntCSV(qint64 idEmprunt, const mrtDBBorrower& emprunt, const QString& titre,
                           const OptionsCSV& options);

#pragma once

#include <QMap>
#include <QString>
#include <memory>

// One loan of a film: one row of the loans table. Values are kept exactly as they are set.
struct mrtDBBorrower {
    QString DateEmprunt;  // date lent, "AAAA-MM-JJ"
    QString DateHeureMAJ; // last write of the row
    QString DateRetour;   // "0000-00-00" (or empty before it is stored) while the film is out
    QString Emprunteur;   // borrower's name
    qint64 IDEmprunt = 0; // never used by readers or writers: the row ID is the dictionary key
    QString IDFilm;       // the lent film's ID, as text
};

// A film's loans, keyed by loan row ID (or by position for imported loans), in increasing key order.
using mrtDBBorrowerList = QMap<qint64, std::shared_ptr<mrtDBBorrower>>;

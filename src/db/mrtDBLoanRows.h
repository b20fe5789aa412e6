#pragma once

#include <QString>
#include <QtGlobal>

// One film of the current-loans list with its open loan; a lent film without an open loan row has an
// empty borrower and the zero date.
struct mrtDBCurrentLoan {
    qint64 filmID = -1;
    QString Reference;
    QString TitreVF;
    QString Emprunteur;
    QString DateEmprunt; // "AAAA-MM-JJ", "0000-00-00" for none
};

// One loan of the collection's history with its film's title.
struct mrtDBLoanHistoryRow {
    qint64 filmID = -1;
    qint64 loanID = -1;
    QString TitreVF;
    QString Emprunteur;
    QString DateEmprunt; // "AAAA-MM-JJ"
    QString DateRetour;  // "AAAA-MM-JJ"; "0000-00-00" (or empty) while the film is out
};

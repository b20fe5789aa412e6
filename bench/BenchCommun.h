#pragma once
// Small pieces the import, scan and export benchmarks share.
#include "export/FilmExport.h"
#include "process/RapportTravail.h"

#include <QStringList>

// A reporter that shows nothing and never asks to stop.
class RapportMuet : public RapportTravail {
public:
    void Message(const QString&, int) override {}
    void Progression(qint64, qint64, const QString&) override {}
    bool ArretDemande() const override { return false; }
};

// The films columns in the order of the export's fields (the films CSV's columns, the films XML's
// elements).
inline const QStringList& ColonnesExportFilms() {
    static const QStringList noms = [] {
        QStringList l;
        for (int k = 0; k < kColonnesFilm; ++k)
            l << QString::fromLatin1(NomColonneFilm(ColonneFilm(k)));
        return l;
    }();
    return noms;
}

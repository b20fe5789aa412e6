#pragma once
// Small pieces the import, scan and export benchmarks share.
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
    static const QStringList noms{"ID",           "DateHeureMAJ", "TitreVF",       "TitreVO",
                                  "Genre",        "Pays",         "Annee",         "Duree",
                                  "Note",         "Synopsis",     "Acteurs",       "Realisateurs",
                                  "Commentaires", "Support",      "NombreSupport", "Edition",
                                  "Zone",         "Langues",      "SousTitres",    "Audio",
                                  "Bonus",        "EntreeType",   "EntreeSource",  "EntreeDate",
                                  "EntreePrix",   "Sortie",       "SortieType",    "SortieDestinataire",
                                  "SortieDate",   "SortiePrix",   "PretEnCours",   "FilmVu",
                                  "Reference",    "BAChemin",     "BAType",        "MediaChemin",
                                  "MediaType"};
    return noms;
}

/*
 * Shared checks for the fuzz targets of the web source readers. A target takes its reading context
 * from Contexte, passes it to a reader with the input bytes, then gives the result to
 * VerifierListe or VerifierDetail, which trap through Exiger when a rule is broken. VerifierDetail
 * needs the same record the reader was given, because after a failed reading it looks for values
 * left there.
 */
#pragma once

#include "FuzzSupport.h"

#include "db/mrtDBRecord.h"
#include "internet/LecteurSource.h"
#include "sources/LectureCommune.h"

// What every reader must hold on any reply.
namespace fuzz {

// The fields a reader writes: all empty after a failed reading.
inline bool RecordVide(const mrtDBRecord& r) {
    for (const char* nom :
         {"TitreVF", "TitreVO", "Edition", "Pays", "Genre", "Annee", "Acteurs", "Realisateurs", "Synopsis",
          "Langues", "SousTitres", "Audio", "BAChemin", "BAType", "Commentaires", "Bonus"})
        if (!r.GetValue(QLatin1String(nom)).toString().isEmpty())
            return false;
    // Compared as a number, so an unset duration and a stored 0 both count as empty.
    return r.GetValue(QStringLiteral("Duree")).toLongLong() == 0;
}

inline void VerifierListe(const ResultatListe& r) {
    // A failed reading adds no row.
    Exiger(!r.erreur || r.titres.isEmpty());
    Exiger(!r.etat.isEmpty());
}

inline void VerifierDetail(const ResultatDetail& r, const mrtDBRecord& record) {
    // One type per address: an index valid in one list is valid in the other.
    Exiger(r.urlsAffiches.size() == r.typesAffiches.size());
    Exiger(r.urlAffiche.isEmpty() || LectureCommune::AdresseWebPermise(r.urlAffiche));
    for (const QString& url : r.urlsAffiches)
        Exiger(LectureCommune::AdresseWebPermise(url));
    if (!r.lu) {
        Exiger(RecordVide(record));
        Exiger(r.urlAffiche.isEmpty() && r.urlsAffiches.isEmpty());
    }
}

inline ContexteLecture Contexte(bool roles) {
    ContexteLecture c;
    c.motsCles = QStringLiteral("le parrain");
    c.roles = roles;
    c.langueInterface = QStringLiteral("English");
    c.baseImagesTMDb = QStringLiteral("https://img.example.test");
    c.baseMovieCovers = QStringLiteral("https://mc.example.test");
    c.cleDetail = QStringLiteral("AMANTS DU PONT-NEUF (LES)");
    return c;
}

} // namespace fuzz

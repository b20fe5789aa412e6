#pragma once

#include "db/mrtDBRecord.h"
#include "internet/LecteurSource.h"

#include <QFile>
#include <gtest/gtest.h>
#include <initializer_list>

namespace sourcestest {

// A reply recorded under tests/data/websearch/<source>/.
inline QByteArray Fixture(const char* chemin) {
    QFile f(QStringLiteral(MRT_TEST_DATA "/websearch/") + QLatin1String(chemin));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << chemin;
    return f.readAll();
}

inline QString Champ(const mrtDBRecord& r, const char* nom) {
    return r.GetValue(QLatin1String(nom)).toString();
}

inline QString U(const char* s) {
    return QString::fromUtf8(s);
}

// Each field holds its value (UTF-8).
struct ChampAttendu {
    const char* champ;
    const char* valeur;
};
inline void AttendreChamps(const mrtDBRecord& r, std::initializer_list<ChampAttendu> attendu) {
    for (const ChampAttendu& a : attendu)
        EXPECT_EQ(Champ(r, a.champ), U(a.valeur)) << a.champ;
}

// The fields a reader writes, for checking that a failed reading leaves none of them.
inline const char* const kChampsLus[] = {
    "TitreVF",  "TitreVO", "Edition",    "Pays",  "Genre",    "Annee",  "Acteurs",      "Realisateurs",
    "Synopsis", "Langues", "SousTitres", "Audio", "BAChemin", "BAType", "Commentaires", "Bonus"};

inline void AttendreVide(const mrtDBRecord& r) {
    for (const char* nom : kChampsLus)
        EXPECT_EQ(Champ(r, nom), QString()) << nom;
    EXPECT_EQ(r.GetValue(QStringLiteral("Duree")).toLongLong(), 0);
}

} // namespace sourcestest

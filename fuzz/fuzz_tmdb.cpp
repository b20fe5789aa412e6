// The TMDb readers on any bytes, with and without roles: no crash, no undefined behaviour, a failure
// leaves no row, no value and no picture behind, and every picture offered is a web address.
#include "FuzzSources.h"

#include "sources/LecteurTMDb.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LecteurTMDb lecteur;
    fuzz::VerifierListe(lecteur.LireListe(octets, fuzz::Contexte(false)));
    for (const bool roles : {false, true}) {
        mrtDBRecord record;
        const ResultatDetail r = lecteur.LireDetail(octets, fuzz::Contexte(roles), record);
        fuzz::VerifierDetail(r, record);
        fuzz::Exiger(r.lu != r.erreur.has_value());
    }
    return 0;
}

// The DVDfr readers on any bytes, as a search reply and as a detail reply: no crash, no undefined
// behaviour, a failure leaves no row and no value behind, and only web addresses are requested.
#include "FuzzSources.h"

#include "sources/LecteurDVDfr.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LecteurDVDfr lecteur;
    fuzz::VerifierListe(lecteur.LireListe(octets, fuzz::Contexte(false)));
    mrtDBRecord record;
    const ResultatDetail r = lecteur.LireDetail(octets, fuzz::Contexte(false), record);
    fuzz::VerifierDetail(r, record);
    // The service's errors come with the values, never in place of them.
    fuzz::Exiger(r.lu || (r.erreur && r.erreur->code == 0));
    return 0;
}

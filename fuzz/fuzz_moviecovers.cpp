// The MovieCovers readers on any bytes, as the title index and as a film sheet, and the identifier of
// each line: no crash, no undefined behaviour, and the cover stays on the site's path.
#include "FuzzSources.h"

#include "sources/LecteurMovieCovers.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LecteurMovieCovers lecteur;
    ContexteLecture contexte = fuzz::Contexte(false);
    // The first line also serves as the keywords.
    contexte.motsCles = QString::fromUtf8(octets.left(octets.indexOf('\n') < 0 ? 64 : octets.indexOf('\n')));
    const ResultatListe liste = lecteur.LireListe(octets, contexte);
    fuzz::VerifierListe(liste);
    fuzz::Exiger(!liste.titres.isEmpty() || !contexte.motsCles.isEmpty());
    for (const TitreTrouve& t : liste.titres) {
        const QString id = lecteur.CleDetail(t);
        fuzz::Exiger(id.size() <= t.titre.size());
        const QString adresse = LecteurMovieCovers::AdresseCouverture(contexte.baseMovieCovers, id);
        // No identifier: nothing to ask for.
        if (id.isEmpty()) {
            fuzz::Exiger(adresse.isEmpty());
            continue;
        }
        fuzz::Exiger(adresse.startsWith(QStringLiteral("https://mc.example.test/getjpg.html/")));
        fuzz::Exiger(adresse.indexOf(u'/', 36) < 0 && !adresse.contains(u'?') && !adresse.contains(u'#'));
    }
    mrtDBRecord record;
    contexte.cleDetail = liste.titres.isEmpty() ? QString() : lecteur.CleDetail(liste.titres.first());
    fuzz::VerifierDetail(lecteur.LireDetail(octets, contexte, record), record);
    return 0;
}

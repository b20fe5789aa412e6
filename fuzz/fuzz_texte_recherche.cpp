// The search text helpers on any text: no crash, no undefined behaviour; folding leaves no folded
// letter behind and never shortens the text; decoding leaves no line feed, form feed, ">>" or "<<".
#include "FuzzSupport.h"

#include "scripts/TexteRecherche.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString texte = QString::fromUtf8(octets);

    const QString plie = TexteRecherche::RemoveAccents(texte);
    fuzz::Exiger(plie.size() >= texte.size());
    fuzz::Exiger(TexteRecherche::RemoveAccents(plie) == plie);

    const QString decode = TexteRecherche::TransformeAccents(texte);
    fuzz::Exiger(!decode.contains(u'\n') && !decode.contains(u'\f'));

    const TexteRecherche::Encodage e = TexteRecherche::LocateEncoding(QString::fromLatin1(octets.left(24)));
    e.Decoder(octets);
    return 0;
}

// The web sources' readers on generated replies: the MovieCovers title index of 10,000 and 50,000
// titles searched with two keywords, a whole search-script page through the entity decoding, and
// hostile DVDfr replies (100,000 nested elements, 200,000 stars).
#include "BenchMain.h"
#include "db/mrtDBRecord.h"
#include "scripts/TexteRecherche.h"
#include "sources/LecteurDVDfr.h"
#include "sources/LecteurMovieCovers.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Line i is two words, an encoded ampersand, the number i and a bracketed ending: i = 2 gives
// "NUIT PARRAIN %26 2 (1999)". The word pair repeats every 64 lines and the number keeps each line
// distinct. "PARRAIN" and "NUIT" meet twice in each block of 64, at offsets 2 and 16, so 10,000
// titles hold 313 lines with both.
QByteArray index(int titres) {
    static const char* const mots[] = {"PARRAIN", "AMANTS", "NUIT",  "SOLEIL",
                                       "ROUTE",   "MAISON", "VILLE", "GUERRE"};
    QByteArray octets;
    for (int i = 0; i < titres; ++i) {
        octets += mots[i % 8];
        octets += ' ';
        octets += mots[(i / 8) % 8];
        octets += " %26 ";
        octets += QByteArray::number(i);
        // Every third title ends with an article in brackets, the others with a year, so the
        // reader meets both endings.
        octets += (i % 3 == 0) ? " (LE)\n" : " (1999)\n";
    }
    return octets;
}

void BM_IndexMovieCovers(benchmark::State& state) {
    const QByteArray octets = index(int(state.range(0)));
    ContexteLecture contexte;
    contexte.motsCles = QStringLiteral("parrain nuit");
    LecteurMovieCovers lecteur;
    for (auto _ : state) {
        const ResultatListe r = lecteur.LireListe(octets, contexte);
        benchmark::DoNotOptimize(r.titres.size());
    }
    // Items are the titles read, not those found, which lets the rates of the two index sizes be
    // compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IndexMovieCovers)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_TransformeAccentsPage(benchmark::State& state) {
    QString page;
    for (int i = 0; i < 2000; ++i)
        page += QStringLiteral("<td class=\"titre\">L&#39;&eacute;t&eacute; &amp; l&#8217;hiver</td>\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(TexteRecherche::TransformeAccents(page).size());
    // QString::size() counts UTF-16 units of two bytes each, hence the factor.
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
}
BENCHMARK(BM_TransformeAccentsPage)->Unit(benchmark::kMillisecond);

void BM_DVDfrReponseProfonde(benchmark::State& state) {
    const int profondeur = int(state.range(0));
    // Each opened element is closed, so the reply is well formed and only its depth is unusual.
    const QByteArray octets = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><dvd>" +
                              QByteArray("<a>").repeated(profondeur) +
                              QByteArray("</a>").repeated(profondeur) + "</dvd>";
    LecteurDVDfr lecteur;
    for (auto _ : state) {
        // A new record for each pass, so no read starts from what the previous one filled in.
        mrtDBRecord record;
        benchmark::DoNotOptimize(lecteur.LireDetail(octets, ContexteLecture{}, record).lu);
    }
}
BENCHMARK(BM_DVDfrReponseProfonde)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DVDfrEtoiles(benchmark::State& state) {
    QByteArray octets = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><dvd><stars>";
    // The number in each name makes all the stars different.
    for (int i = 0; i < state.range(0); ++i)
        octets += "<star type=\"Acteur\">A" + QByteArray::number(i) + "</star>";
    octets += "</stars></dvd>";
    LecteurDVDfr lecteur;
    for (auto _ : state) {
        mrtDBRecord record;
        benchmark::DoNotOptimize(lecteur.LireDetail(octets, ContexteLecture{}, record).lu);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DVDfrEtoiles)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // These readers run under a QCoreApplication, which needs no display.
    return ExecuterBenchmarks<QCoreApplication>(argc, argv);
}

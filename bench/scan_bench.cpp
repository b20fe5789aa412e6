// The media-folder scan of 10,000 and 50,000 media files (100 to a folder) as the import window's
// worker runs it (one connection, the collection's links read once), beside a bare QDirIterator walk
// of the same tree that asks each entry its kind alone, as the scan does (the floor for the ratio).
#include "BenchCommun.h"
#include "BenchMain.h"
#include "core/TravailFond.h"
#include "db/ParametresConnexion.h"
#include "db/mrtDatabase.h"
#include "import/LectureScan.h"
#include "process/RapportTravail.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

constexpr int kParDossier = 100;

QTemporaryDir& Dossier() {
    static QTemporaryDir dir;
    return dir;
}

// The tree of `medias` empty media files, made on first use.
const QString& ArbreMedias(int medias) {
    static std::map<int, QString> arbres;
    QString& racine = arbres[medias];
    if (racine.isEmpty()) {
        racine = Dossier().filePath(QStringLiteral("medias%1").arg(medias));
        for (int i = 0; i < medias; ++i) {
            const QString dossier = racine + QStringLiteral("/d%1").arg(i / kParDossier);
            if (i % kParDossier == 0)
                QDir().mkpath(dossier);
            QFile f(dossier + QStringLiteral("/Film %1.avi").arg(i));
            if (!f.open(QIODevice::WriteOnly))
                qFatal("bench: cannot write the media files");
        }
    }
    return racine;
}

const QString& Collection() {
    static const QString chemin = [] {
        const QString c = Dossier().filePath(QStringLiteral("collection.data"));
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateSQLiteDatabase(c, code, message);
        if (code != 0)
            qFatal("bench: %s", qPrintable(message));
        return c;
    }();
    return chemin;
}

void BM_ScanDisque(benchmark::State& state) {
    const int medias = int(state.range(0));
    ParametresImport p;
    p.FilePath = ArbreMedias(medias);
    p.ExtensionList =
        QStringLiteral("mov;avi;mkv;iso;m4v;mp4;divx;ts;m2ts;dat;asf;rm;wmv;flv;swf;mpg;mpeg").split(u';');
    ParametresConnexion connexion;
    connexion.type = QStringLiteral("LocalSQL");
    connexion.fichier = Collection();
    TravailFond fil(TravailFond::Fil::ParTravail);
    for (auto _ : state) {
        qsizetype films = 0;
        fil.Demarrer([&](const std::atomic<bool>&) {
            RapportMuet rapport;
            DonneesImport donnees;
            ScanDiskImport(p, donnees, rapport, connexion);
            films = donnees.FilmsImport.size();
        });
        fil.Attendre();
        if (films != medias)
            state.SkipWithError("not every media file was read");
    }
    state.SetItemsProcessed(state.iterations() * medias);
}
BENCHMARK(BM_ScanDisque)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same tree walked by one QDirIterator that asks each entry its kind alone, as the scan
// does; the kind comes with the name from the folder's listing, so no file is looked at on its own (no
// stat, no read). It keeps nothing but the count of files.
void BM_ScanDisque_ParcoursNu(benchmark::State& state) {
    const int medias = int(state.range(0));
    const QString racine = ArbreMedias(medias);
    for (auto _ : state) {
        qint64 fichiers = 0;
        QDirIterator it(racine, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (it.fileInfo().isFile())
                ++fichiers;
        }
        if (fichiers != medias)
            state.SkipWithError("not every media file was seen");
    }
    state.SetItemsProcessed(state.iterations() * medias);
}
BENCHMARK(BM_ScanDisque_ParcoursNu)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return ExecuterBenchmarks(argc, argv);
}

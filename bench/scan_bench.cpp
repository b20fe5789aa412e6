// The media-folder scan of 10,000 and 50,000 media files (100 to a folder) as the import window's
// worker runs it (one connection, the collection's links read once), beside a bare walk of the same
// tree by the system's own listing that takes each entry's kind from it, as the scan does (the floor for
// the ratio), on the calling thread and on a thread of its own for each run as the scan has, and the same
// walk by one QDirIterator.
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
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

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

// The floor's walk: the tree listed by the system's own listing, as the scan walks it: each folder listed
// once, an entry's kind taken from the listing (a file system that gives none is asked, without following a
// link), no file looked at on its own (no stat, no read). It keeps nothing but the count of files.
qint64 ParcoursNu(const std::string& racine) {
    qint64 fichiers = 0;
    std::vector<std::string> aVoir{racine};
    while (!aVoir.empty()) {
        const std::string dossier = std::move(aVoir.back());
        aVoir.pop_back();
        DIR* d = ::opendir(dossier.c_str());
        if (!d)
            continue;
        while (const dirent* e = ::readdir(d)) {
            const char* n = e->d_name;
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                continue;
            unsigned char type = e->d_type;
            if (type == DT_UNKNOWN) {
                struct stat etat;
                if (::fstatat(::dirfd(d), n, &etat, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                type = S_ISREG(etat.st_mode) ? DT_REG : S_ISDIR(etat.st_mode) ? DT_DIR : DT_UNKNOWN;
            }
            if (type == DT_REG)
                ++fichiers;
            else if (type == DT_DIR)
                aVoir.push_back(dossier + '/' + n);
        }
        ::closedir(d);
    }
    return fichiers;
}

// The floor: that walk on the calling thread.
void BM_ScanDisque_ParcoursNu(benchmark::State& state) {
    const int medias = int(state.range(0));
    const std::string racine = QFile::encodeName(ArbreMedias(medias)).toStdString();
    for (auto _ : state)
        if (ParcoursNu(racine) != medias)
            state.SkipWithError("not every media file was seen");
    state.SetItemsProcessed(state.iterations() * medias);
}
BENCHMARK(BM_ScanDisque_ParcoursNu)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same walk on a thread started for each run, as the scan is run: the thread's start and end, and the
// core the system gives it, weigh on both alike.
void BM_ScanDisque_ParcoursNuFil(benchmark::State& state) {
    const int medias = int(state.range(0));
    const std::string racine = QFile::encodeName(ArbreMedias(medias)).toStdString();
    TravailFond fil(TravailFond::Fil::ParTravail);
    for (auto _ : state) {
        qint64 fichiers = 0;
        fil.Demarrer([&](const std::atomic<bool>&) { fichiers = ParcoursNu(racine); });
        fil.Attendre();
        if (fichiers != medias)
            state.SkipWithError("not every media file was seen");
    }
    state.SetItemsProcessed(state.iterations() * medias);
}
BENCHMARK(BM_ScanDisque_ParcoursNuFil)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same walk by one QDirIterator that asks each entry its kind alone (the floor before the scan listed
// folders itself).
void BM_ScanDisque_ParcoursQt(benchmark::State& state) {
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
BENCHMARK(BM_ScanDisque_ParcoursQt)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return ExecuterBenchmarks(argc, argv);
}

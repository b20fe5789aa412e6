// The CSV import of 10,000 films with their loans (every other film lent once), read and written into
// a fresh SQLite collection as the import window's worker does, beside the sqlite3 shell's ".import"
// of the same two files into a fresh database.
#include "BenchMain.h"
#include "core/TravailFond.h"
#include "db/ParametresConnexion.h"
#include "db/mrtDatabase.h"
#include "import/EcritureImport.h"
#include "import/LectureCSV.h"
#include "process/RapportTravail.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kFilms = 10000;

class RapportMuet : public RapportTravail {
public:
    void Message(const QString&, int) override {}
    void Progression(qint64, qint64, const QString&) override {}
    bool ArretDemande() const override { return false; }
};

QTemporaryDir& Dossier() {
    static QTemporaryDir dir;
    return dir;
}

QByteArray Champ(const QString& texte) {
    QByteArray t = texte.toUtf8();
    t.replace('"', "\"\"");
    return '"' + t + '"';
}

// The two files as the export writes them, with their label lines.
void EcrireFichiers(const QString& films, const QString& prets) {
    QFile f(films);
    QFile p(prets);
    if (!f.open(QIODevice::WriteOnly) || !p.open(QIODevice::WriteOnly))
        qFatal("bench: cannot write the CSV files");
    QList<QByteArray> entete;
    for (int i = 1; i <= 37; ++i)
        entete << Champ(QStringLiteral("Colonne %1").arg(i));
    f.write(entete.join(',') + '\n');
    p.write("\"ID\",\"Date updated\",\"Lent to\",\"Lent date\",\"Return date\",\"Movie ID\"\n");
    for (int i = 1; i <= kFilms; ++i) {
        const QString id = QString::number(i);
        const QStringList valeurs{
            id,
            "2024-03-01 10:00:00",
            QStringLiteral("Film numéro %1").arg(i),
            QStringLiteral("Movie %1").arg(i),
            "Policier",
            "France",
            QString::number(1950 + i % 70),
            QString::number(80 + i % 90),
            QString::number(i % 10 + 1),
            QStringLiteral("Un résumé du film %1, avec \"des guillemets\", des virgules\ret deux lignes.")
                .arg(i),
            "Alain Delon, François Périer, Cathy Rosier",
            "Jean-Pierre Melville",
            "",
            "DVD",
            "1",
            "Collector",
            "2",
            "Français",
            "Anglais",
            "Dolby Digital 2.0",
            "",
            "Achat",
            "Fnac",
            "2020-05-04",
            "12,50",
            "NON",
            "",
            "",
            "0000-00-00",
            "0,00",
            i % 2 ? "OUI" : "NON",
            "OUI",
            QStringLiteral("REF-%1").arg(i),
            "",
            "",
            QStringLiteral("/films/film%1.mkv").arg(i),
            "Fichier"};
        QList<QByteArray> ligne;
        for (const QString& v : valeurs)
            ligne << Champ(v);
        f.write(ligne.join(',') + '\n');
        if (i % 2)
            p.write("\"" + QByteArray::number(i) + "\",\"2024-02-01 09:00:00\",\"Emprunteur " +
                    QByteArray::number(i % 50) + "\",\"2024-02-01\",\"0000-00-00\",\"" +
                    QByteArray::number(i) + "\"\n");
    }
}

struct Fichiers {
    QString films = Dossier().filePath("films.csv");
    QString prets = Dossier().filePath("emprunts.csv");
    Fichiers() { EcrireFichiers(films, prets); }
};

const Fichiers& LesFichiers() {
    static const Fichiers f;
    return f;
}

QString NouvelleBase(int n) {
    const QString chemin = Dossier().filePath(QStringLiteral("collection_%1.data").arg(n));
    QFile::remove(chemin);
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(chemin, code, message);
    if (code != 0)
        qFatal("bench: %s", qPrintable(message));
    return chemin;
}

void BM_ImportCSVVersSQLite(benchmark::State& state) {
    const Fichiers& f = LesFichiers();
    ParametresImport p;
    p.MoviePath = f.films;
    p.BorrowingPath = f.prets;
    p.Ignore1stLine = true;
    p.separateurDecimal = QStringLiteral(",");
    TravailFond fil(TravailFond::Fil::ParTravail);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ParametresConnexion connexion;
        connexion.type = QStringLiteral("LocalSQL");
        connexion.fichier = NouvelleBase(++n);
        state.ResumeTiming();
        ResultatEcritureImport r;
        fil.Demarrer([&](const std::atomic<bool>&) {
            RapportMuet rapport;
            DonneesImport donnees;
            CSVParser films, prets;
            CSVImport(p, donnees, rapport, films, prets);
            r = ImportDatabase(donnees, p, connexion, rapport);
        });
        fil.Attendre();
        if (r.films != kFilms || r.emprunts != kFilms / 2)
            state.SkipWithError("not every film was stored");
    }
    state.SetItemsProcessed(state.iterations() * kFilms);
}
BENCHMARK(BM_ImportCSVVersSQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same two files through the sqlite3 shell into new tables of a fresh database.
void BM_Sqlite3Import(benchmark::State& state) {
    const Fichiers& f = LesFichiers();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString base = Dossier().filePath(QStringLiteral("shell_%1.db").arg(++n));
        QFile::remove(base);
        QProcess shell;
        shell.setProgram(QStringLiteral("sqlite3"));
        shell.setArguments({base, QStringLiteral(".import --csv %1 films").arg(f.films),
                            QStringLiteral(".import --csv %1 emprunteurs").arg(f.prets)});
        state.ResumeTiming();
        shell.start();
        if (!shell.waitForFinished(60000) || shell.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
    }
    state.SetItemsProcessed(state.iterations() * kFilms);
}
BENCHMARK(BM_Sqlite3Import)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return ExecuterBenchmarks(argc, argv);
}

// The import of a films file with its loans file (every other film lent once), CSV and XML, read and
// written into a fresh SQLite collection as the import window's worker does, beside the sqlite3
// shell's ".import" of the same films and loans as CSV into a fresh database; 10,000 and 50,000 films,
// and 200,000 with --large (or MAROVINTA_BENCH_LARGE=1). Each import benchmark also reports, from one import
// run alone in a child process: the peak resident set (pic_Mo), the size of the two files
// (fichiers_Mo), per film what the films read take before the write (attente_o_film) and the peak above
// the start (pic_o_film) in bytes, and the time of its reading and of its write (seul_lecture_ms,
// seul_ecriture_ms). BM_LectureXMLNue is one bare pass of Qt's stream reader over the same XML files;
// BM_LectureXML the XML import's reading phase alone (BM_LectureXMLFlux the same through the stream
// reader, as for files the byte scanner leaves to it) and BM_BalayageXMLNu one bare pass of the byte
// scanner, the floor of that reading.
#include "BenchCommun.h"
#include "BenchMain.h"
#include "core/TravailFond.h"
#include "db/ParametresConnexion.h"
#include "db/mrtDatabase.h"
#include "import/BalayeurXML.h"
#include "import/EcritureImport.h"
#include "import/LectureCSV.h"
#include "import/LectureXML.h"
#include "process/RapportTravail.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>
#include <cstring>
#include <map>

namespace {

// MAROVINTA_BENCH_GARDER=1 keeps the files made, to profile one import alone on them.
QTemporaryDir& Dossier() {
    static QTemporaryDir dir = [] {
        QTemporaryDir d;
        d.setAutoRemove(!qEnvironmentVariableIsSet("MAROVINTA_BENCH_GARDER"));
        return d;
    }();
    return dir;
}

QByteArray Champ(const QString& texte) {
    QByteArray t = texte.toUtf8();
    t.replace('"', "\"\"");
    return '"' + t + '"';
}

// The 37 values of film `i`, in the order of the export's columns.
QStringList ValeursFilm(int i) {
    return {
        QString::number(i),
        "2024-03-01 10:00:00",
        QStringLiteral("Film numéro %1").arg(i),
        QStringLiteral("Movie %1").arg(i),
        "Policier",
        "France",
        QString::number(1950 + i % 70),
        QString::number(80 + i % 90),
        QString::number(i % 10 + 1),
        QStringLiteral("Un résumé du film %1, avec \"des guillemets\", des virgules\ret deux lignes.").arg(i),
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
}

void Ouvrir(QFile& f) {
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("bench: cannot write %s", qPrintable(f.fileName()));
}

// The four files of `n` films as the exports write them: CSV with their label lines, and XML.
struct Jeu {
    int films = 0;
    QString filmsCSV, pretsCSV, filmsXML, pretsXML;

    qint64 Octets(bool xml) const {
        return xml ? QFileInfo(filmsXML).size() + QFileInfo(pretsXML).size()
                   : QFileInfo(filmsCSV).size() + QFileInfo(pretsCSV).size();
    }
};

Jeu EcrireJeu(int n) {
    const QDir d(Dossier().path());
    d.mkpath(QString::number(n));
    const QString base = d.filePath(QString::number(n)) + u'/';
    Jeu jeu{n, base + "films.csv", base + "emprunts.csv", base + "films.xml", base + "emprunts.xml"};
    QFile fc(jeu.filmsCSV), pc(jeu.pretsCSV), fx(jeu.filmsXML), px(jeu.pretsXML);
    for (QFile* f : {&fc, &pc, &fx, &px})
        Ouvrir(*f);
    QList<QByteArray> entete;
    for (int i = 1; i <= 37; ++i)
        entete << Champ(QStringLiteral("Colonne %1").arg(i));
    fc.write(entete.join(',') + '\n');
    pc.write("\"ID\",\"Date updated\",\"Lent to\",\"Lent date\",\"Return date\",\"Movie ID\"\n");
    QXmlStreamWriter xf(&fx), xp(&px);
    for (QXmlStreamWriter* x : {&xf, &xp}) {
        x->setAutoFormatting(true);
        x->writeStartDocument();
    }
    xf.writeStartElement("Marovinta_Films");
    xp.writeStartElement("Marovinta_Emprunts");
    for (int i = 1; i <= n; ++i) {
        const QStringList valeurs = ValeursFilm(i);
        QList<QByteArray> ligne;
        for (const QString& v : valeurs)
            ligne << Champ(v);
        fc.write(ligne.join(',') + '\n');
        xf.writeStartElement("film");
        for (qsizetype k = 0; k < valeurs.size(); ++k) {
            QString v = valeurs[k];
            // The XML keeps the stored forms: names one a line, prices with ".".
            if (k == 10 || k == 11)
                v.replace(QStringLiteral(", "), QStringLiteral("\n"));
            else if (k == 24 || k == 29)
                v.replace(u',', u'.');
            xf.writeTextElement(ColonnesExportFilms()[k], v);
        }
        xf.writeEndElement();
        if (i % 2) {
            const QByteArray id = QByteArray::number(i);
            const QByteArray qui = "Emprunteur " + QByteArray::number(i % 50);
            pc.write("\"" + id + "\",\"2024-02-01 09:00:00\",\"" + qui +
                     "\",\"2024-02-01\",\"0000-00-00\",\"" + id + "\"\n");
            xp.writeStartElement("Emprunt");
            xp.writeTextElement("ID", id);
            xp.writeTextElement("DateHeureMAJ", "2024-02-01 09:00:00");
            xp.writeTextElement("Emprunteur", qui);
            xp.writeTextElement("DateEmprunt", "2024-02-01");
            xp.writeTextElement("DateRetour", "0000-00-00");
            xp.writeTextElement("IDFilm", id);
            xp.writeTextElement("TitreVF", valeurs[2]);
            xp.writeEndElement();
        }
    }
    for (QXmlStreamWriter* x : {&xf, &xp}) {
        x->writeEndElement();
        x->writeEndDocument();
    }
    for (QFile* f : {&fc, &pc, &fx, &px})
        if (f->error() != QFileDevice::NoError)
            qFatal("bench: cannot write %s", qPrintable(f->fileName()));
    return jeu;
}

const Jeu& LeJeu(int n) {
    static std::map<int, Jeu> jeux;
    auto it = jeux.find(n);
    if (it == jeux.end())
        it = jeux.emplace(n, EcrireJeu(n)).first;
    return it->second;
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

ParametresImport Parametres(const Jeu& jeu, bool xml) {
    ParametresImport p;
    p.MoviePath = xml ? jeu.filmsXML : jeu.filmsCSV;
    p.BorrowingPath = xml ? jeu.pretsXML : jeu.pretsCSV;
    p.Ignore1stLine = !xml;
    p.separateurDecimal = QStringLiteral(",");
    return p;
}

// The reading and the write of one import, as the window's two runs do them, on the calling thread.
// `apresLecture` is called between the two, with the films read.
ResultatEcritureImport Importer(const ParametresImport& p, bool xml, const ParametresConnexion& connexion,
                                const std::function<void()>& apresLecture = {}) {
    RapportMuet rapport;
    DonneesImport donnees;
    if (xml) {
        XMLImport(p, donnees, rapport);
    } else {
        CSVParser films, prets;
        CSVImport(p, donnees, rapport, films, prets);
    }
    if (apresLecture)
        apresLecture();
    return ImportDatabase(donnees, p, connexion, rapport);
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
qint64 MemoireKo(const char* nom) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& l : status.readAll().split('\n'))
            if (l.startsWith(QByteArray(QByteArray(nom) + ':')))
                return l.mid(int(std::strlen(nom)) + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The child's side: one import of the files named, then "<start> <after reading> <peak> <films>
// <reading ms> <writing ms>", memory in kB.
constexpr const char* kOptionEnfant = "--import-seul=";

int ImportSeul(const QString& option) {
    const QStringList parties = option.split(u'|');
    if (parties.size() != 5)
        return 2;
    ParametresImport p;
    const bool xml = parties[0] == u"xml";
    p.MoviePath = parties[1];
    p.BorrowingPath = parties[2];
    p.Ignore1stLine = !xml;
    p.separateurDecimal = QStringLiteral(",");
    ParametresConnexion connexion;
    connexion.type = QStringLiteral("LocalSQL");
    connexion.fichier = parties[3];
    QFile::remove(connexion.fichier);
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(connexion.fichier, code, message);
    if (code != 0)
        return 4;
    const qint64 depart = MemoireKo("VmRSS");
    qint64 lu = 0;
    qint64 lecture = 0;
    QElapsedTimer duree;
    ResultatEcritureImport r;
    TravailFond fil(TravailFond::Fil::ParTravail);
    fil.Demarrer([&](const std::atomic<bool>&) {
        duree.start();
        r = Importer(p, xml, connexion, [&] {
            lecture = duree.restart();
            lu = MemoireKo("VmRSS");
        });
    });
    fil.Attendre();
    const qint64 ecriture = duree.elapsed();
    if (r.films != parties[4].toLongLong())
        return 3;
    std::printf("%lld %lld %lld %lld %lld %lld\n", qlonglong(depart), qlonglong(lu),
                qlonglong(MemoireKo("VmHWM")), qlonglong(r.films), qlonglong(lecture), qlonglong(ecriture));
    return 0;
}

struct Memoire {
    double picMo = 0;
    double attenteParFilm = 0;
    double picParFilm = 0;
    double lectureMs = 0;
    double ecritureMs = 0;
};

// One import alone in a child process, measured once per format and size.
const Memoire& MemoireDUnImport(const Jeu& jeu, bool xml) {
    static std::map<std::pair<int, bool>, Memoire> mesures;
    const auto cle = std::make_pair(jeu.films, xml);
    if (const auto it = mesures.find(cle); it != mesures.end())
        return it->second;
    const QString base = Dossier().filePath(QStringLiteral("collection_enfant.data"));
    QProcess enfant;
    enfant.setProgram(QCoreApplication::applicationFilePath());
    enfant.setArguments({QLatin1String(kOptionEnfant) + (xml ? "xml" : "csv") + u'|' +
                         (xml ? jeu.filmsXML : jeu.filmsCSV) + u'|' + (xml ? jeu.pretsXML : jeu.pretsCSV) +
                         u'|' + base + u'|' + QString::number(jeu.films)});
    enfant.start();
    Memoire m;
    if (enfant.waitForFinished(-1) && enfant.exitCode() == 0) {
        const QList<QByteArray> v = enfant.readAllStandardOutput().trimmed().split(' ');
        if (v.size() == 6) {
            const double depart = v[0].toDouble(), lu = v[1].toDouble(), pic = v[2].toDouble();
            m.picMo = pic / 1024;
            m.attenteParFilm = (lu - depart) * 1024 / jeu.films;
            m.picParFilm = (pic - depart) * 1024 / jeu.films;
            m.lectureMs = v[4].toDouble();
            m.ecritureMs = v[5].toDouble();
        }
    } else {
        qWarning("bench: the measured import failed (%d)", enfant.exitCode());
    }
    QFile::remove(base);
    return mesures.emplace(cle, m).first->second;
}

void BM_Import(benchmark::State& state, bool xml, int n) {
    const Jeu& jeu = LeJeu(n);
    const ParametresImport p = Parametres(jeu, xml);
    TravailFond fil(TravailFond::Fil::ParTravail);
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ParametresConnexion connexion;
        connexion.type = QStringLiteral("LocalSQL");
        connexion.fichier = NouvelleBase(++k % 2 + 1); // the one before last is removed
        state.ResumeTiming();
        ResultatEcritureImport r;
        fil.Demarrer([&](const std::atomic<bool>&) { r = Importer(p, xml, connexion); });
        fil.Attendre();
        if (r.films != n || r.emprunts != (n + 1) / 2)
            state.SkipWithError("not every film was stored");
    }
    state.SetItemsProcessed(state.iterations() * n);
    const Memoire& m = MemoireDUnImport(jeu, xml);
    state.counters["fichiers_Mo"] = double(jeu.Octets(xml)) / (1024 * 1024);
    state.counters["pic_Mo"] = m.picMo;
    state.counters["attente_o_film"] = m.attenteParFilm;
    state.counters["pic_o_film"] = m.picParFilm;
    state.counters["seul_lecture_ms"] = m.lectureMs;
    state.counters["seul_ecriture_ms"] = m.ecritureMs;
}

// The floor of any reading of the XML files through Qt's stream reader: one bare pass over the films
// and the loans, every token read and nothing kept (the import makes two, a check and the reading).
void BM_LectureXMLNue(benchmark::State& state, int n) {
    const Jeu& jeu = LeJeu(n);
    for (auto _ : state) {
        qint64 jetons = 0;
        for (const QString& chemin : {jeu.filmsXML, jeu.pretsXML}) {
            QFile f(chemin);
            if (!f.open(QIODevice::ReadOnly))
                state.SkipWithError("cannot read the XML files");
            QXmlStreamReader xml(&f);
            while (!xml.atEnd()) {
                xml.readNext();
                ++jetons;
            }
            if (xml.hasError())
                state.SkipWithError("malformed XML");
        }
        benchmark::DoNotOptimize(jetons);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["fichiers_Mo"] = double(jeu.Octets(true)) / (1024 * 1024);
}

// The reading phase of the XML import alone: both files read into the staged films and loans, by the
// import's byte scanner, or (`voie` Flux) by Qt's stream reader as files the scanner leaves are.
void BM_LectureXML(benchmark::State& state, int n, VoieLectureXML voie) {
    const Jeu& jeu = LeJeu(n);
    const ParametresImport p = Parametres(jeu, true);
    for (auto _ : state) {
        RapportMuet rapport;
        DonneesImport donnees;
        XMLImport(p, donnees, rapport, voie);
        if (donnees.MovieCount != n || donnees.BorrowingCount != (n + 1) / 2)
            state.SkipWithError("not every film was read");
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["fichiers_Mo"] = double(jeu.Octets(true)) / (1024 * 1024);
}

// The floor of the import's own XML reading: one pass of its byte scanner over the two files, checking
// them and counting the root's children, nothing decoded or kept.
void BM_BalayageXMLNu(benchmark::State& state, int n) {
    const Jeu& jeu = LeJeu(n);
    for (auto _ : state) {
        qint64 enfants = 0;
        for (const auto& [chemin, nom] :
             {std::pair(jeu.filmsXML, "Film"), std::pair(jeu.pretsXML, "Emprunt")}) {
            qint64 e = 0, elements = 0;
            if (BalayeurXML::Compter(chemin, nom, e, elements) != BalayeurXML::Issue::Lu)
                state.SkipWithError("the scanner left the files to the stream reader");
            enfants += e + elements;
        }
        benchmark::DoNotOptimize(enfants);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["fichiers_Mo"] = double(jeu.Octets(true)) / (1024 * 1024);
}

// The same films and loans, as CSV, through the sqlite3 shell into new tables of a fresh database.
void BM_Sqlite3Import(benchmark::State& state, int n) {
    const Jeu& jeu = LeJeu(n);
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString base = Dossier().filePath(QStringLiteral("shell_%1.db").arg(++k % 2));
        QFile::remove(base);
        QProcess shell;
        shell.setProgram(QStringLiteral("sqlite3"));
        shell.setArguments({base, QStringLiteral(".import --csv %1 films").arg(jeu.filmsCSV),
                            QStringLiteral(".import --csv %1 emprunteurs").arg(jeu.pretsCSV)});
        state.ResumeTiming();
        shell.start();
        if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["fichiers_Mo"] = double(jeu.Octets(false)) / (1024 * 1024);
}

// Registers the import benchmarks of each size; 200,000 films only when asked.
void EnregistrerImports(bool grand) {
    QList<int> tailles{10000, 50000};
    if (grand)
        tailles << 200000;
    for (const int n : tailles) {
        const std::string taille = std::to_string(n);
        for (const bool xml : {false, true})
            benchmark::RegisterBenchmark(
                ("BM_Import" + std::string(xml ? "XML" : "CSV") + "/" + taille).c_str(), BM_Import, xml, n)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(1.0);
        benchmark::RegisterBenchmark(("BM_Sqlite3Import/" + taille).c_str(), BM_Sqlite3Import, n)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1.0);
        benchmark::RegisterBenchmark(("BM_LectureXMLNue/" + taille).c_str(), BM_LectureXMLNue, n)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1.0);
        benchmark::RegisterBenchmark(("BM_LectureXML/" + taille).c_str(), BM_LectureXML, n,
                                     VoieLectureXML::Auto)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1.0);
        benchmark::RegisterBenchmark(("BM_LectureXMLFlux/" + taille).c_str(), BM_LectureXML, n,
                                     VoieLectureXML::Flux)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1.0);
        benchmark::RegisterBenchmark(("BM_BalayageXMLNu/" + taille).c_str(), BM_BalayageXMLNu, n)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1.0);
    }
}

} // namespace

int main(int argc, char** argv) {
    // --import-seul=...: the child that measures the memory of one import.
    if (argc == 2 && std::strncmp(argv[1], kOptionEnfant, std::strlen(kOptionEnfant)) == 0) {
        QCoreApplication app(argc, argv);
        return ImportSeul(QString::fromLocal8Bit(argv[1] + std::strlen(kOptionEnfant)));
    }
    EnregistrerImports(GrandesVariantes(argc, argv));
    return ExecuterBenchmarks(argc, argv);
}

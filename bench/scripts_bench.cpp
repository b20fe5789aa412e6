// Listing 200 installed search scripts: each file read whole (the document with its four programs)
// against the header read, the two listings the program runs over the scripts folder, a list-page
// program run through the engine, and the entities of a reply decoded.
#include "BenchMain.h"
#include "db/mrtDBRecord.h"
#include "scripts/EnvListe.h"
#include "scripts/FichierScript.h"
#include "scripts/MoteurLua.h"
#include "scripts/SourcesRecherche.h"
#include "scripts/TexteRecherche.h"
#include "scripts/VerificationScripts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

constexpr int kScripts = 200;

// A script laid out as the maker's are: description, site, the four programs, then the options.
QByteArray Script(int n, int octetsParProgramme) {
    QByteArray programme;
    while (programme.size() < octetsParProgramme)
        programme += "local l = mrt_Recherche('<td class=\"titre\">', 1, true)\n"
                     "if l > 0 then mrt_MemoriseValeur(\"TitreVF\", mrt_ValeurLigne(l + 1)) end\n";
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<script_recherche>\n"
                     "<informations_script><auteur>Atelier</auteur><date>25/12/2012</date>"
                     "<version_script>1." +
                     QByteArray::number(n) +
                     ".0</version_script><version_mini_marovinta>3.0</version_mini_marovinta>"
                     "<commentaire>Essai</commentaire><langue>Français</langue><type>Film</type>"
                     "</informations_script>\n<informations_site><url>https://exemple.org/</url><nom>Site " +
                     QByteArray::number(n) + "</nom></informations_site>\n<scripts>\n";
    for (int i = 0; i < 4; ++i)
        xml += "<script_" + QByteArray::number(i) + "><![CDATA[" + programme + "]]></script_" +
               QByteArray::number(i) + ">\n";
    xml += "</scripts>\n<options_script><radio_bouton_1>Films</radio_bouton_1><radio_bouton_2>Séries"
           "</radio_bouton_2><roles>OUI</roles><notes>NON</notes></options_script>\n</script_recherche>\n";
    return xml;
}

// One scripts folder per program size, kept for the whole run.
const QString& Dossier(int octetsParProgramme) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> dossiers;
    auto& d = dossiers[octetsParProgramme];
    if (!d) {
        d = std::make_unique<QTemporaryDir>();
        QDir(d->path()).mkpath(QStringLiteral("Actifs"));
        for (int n = 0; n < kScripts; ++n) {
            QFile f(d->filePath(QStringLiteral("Actifs/Script%1.XML").arg(n)));
            if (f.open(QIODevice::WriteOnly))
                f.write(Script(n, octetsParProgramme));
        }
    }
    static QString chemin;
    chemin = d->filePath(QStringLiteral("Actifs"));
    return chemin;
}

QStringList Fichiers(const QString& dossier) {
    QStringList fichiers;
    for (const QFileInfo& info : QDir(dossier).entryInfoList(QDir::Files, QDir::Name))
        fichiers << info.filePath();
    return fichiers;
}

// Reads every script of the folder, whole or only its header.
void Lister(benchmark::State& state, bool enteteSeule) {
    const QStringList fichiers = Fichiers(Dossier(int(state.range(0))));
    for (auto _ : state) {
        for (const QString& f : fichiers) {
            FichierScript s;
            if (enteteSeule)
                s.LireEntete(f);
            else
                s.LireScript(f);
            benchmark::DoNotOptimize(s.Version.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * fichiers.size());
}

void BM_ListerScriptsLectureComplete(benchmark::State& state) {
    Lister(state, false);
}
BENCHMARK(BM_ListerScriptsLectureComplete)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ListerScriptsEntete(benchmark::State& state) {
    Lister(state, true);
}
BENCHMARK(BM_ListerScriptsEntete)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The source menu's list and the launch check, as the program runs them.
void BM_ListeScriptsActifs(benchmark::State& state) {
    const QString& actifs = Dossier(int(state.range(0)));
    EtatSources etat;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            SourcesRecherche::ListeScriptsActifs(etat, actifs, QStringLiteral("English")));
}
BENCHMARK(BM_ListeScriptsActifs)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_VerificationScripts(benchmark::State& state) {
    const QString& actifs = Dossier(int(state.range(0)));
    const QList<VerificationScripts::EntreeListe> liste{{QStringLiteral("Script7"), QStringLiteral("9.0")}};
    for (auto _ : state)
        benchmark::DoNotOptimize(VerificationScripts::Comparer(liste, actifs, QString()));
}
BENCHMARK(BM_VerificationScripts)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A list-page program over a page of 200 titles, through the engine as a search runs it: the
// context's operations and the step-counting string functions.
void BM_ProgrammePageListe(benchmark::State& state) {
    EnvListe env;
    mrtDBRecord record;
    env.record = &record;
    QByteArray page = "<html><body><table>\n";
    for (int i = 0; i < 200; ++i)
        page += "<tr><td class=\"titre\"><a href=\"/film/" + QByteArray::number(i) + "\">Titre " +
                QByteArray::number(i) + "</a></td><td>1999</td></tr>\n";
    page += "</table></body></html>";
    env.LirePage(page);
    MoteurLua moteur(env);
    const QString programme =
        QStringLiteral("for n = 1, mrt_NombreLignes() do\r"
                       "  local id = string.match(mrt_ValeurLigne(n), 'href=\"/film/(%d+)\"')\r"
                       "  if id then mrt_MemoriseTitre(id, mrt_ValeurLigne(n + 1):gsub('^%s+', '')) end\r"
                       "end\r");
    for (auto _ : state) {
        env.titres.clear();
        moteur.Compiler(programme);
        moteur.Executer();
        benchmark::DoNotOptimize(env.titres.size());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ProgrammePageListe)->Unit(benchmark::kMillisecond);

// The entities of a reply decoded as a page is read, over 4 and 16 million characters: a list page of
// titles full of entities, then pages made only of what one step removes or replaces (form feeds, ">>",
// "&amp;"), and pages where every step nearly matches everywhere (lone "&", "&#").
void BM_EntitesDUnePage(benchmark::State& state) {
    const qsizetype taille = qsizetype(state.range(1));
    QString page;
    switch (state.range(0)) {
    case 0:
        while (page.size() < taille)
            page += QStringLiteral("<tr><td class=\"titre\"><a href=\"/film/1\">Am&eacute;lie &amp; "
                                   "Nino&nbsp;&#8211; l&#39;&eacute;t&eacute;</a></td><td>1999</td></tr>\n");
        break;
    case 1:
        page = QString(taille, u'\f');
        break;
    case 2:
        page = QStringLiteral(">>").repeated(taille / 2);
        break;
    case 3:
        page = QStringLiteral("&amp;").repeated(taille / 5);
        break;
    case 4:
        page = QString(taille, u'&');
        break;
    default:
        page = QStringLiteral("&#").repeated(taille / 2);
        break;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TexteRecherche::TransformeAccents(page).size());
    state.SetBytesProcessed(state.iterations() * page.size() * qint64(sizeof(QChar)));
}
BENCHMARK(BM_EntitesDUnePage)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {4'000'000, 16'000'000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return ExecuterBenchmarks<QCoreApplication>(argc, argv);
}

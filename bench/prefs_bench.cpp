// Reading the preferences file at start-up: one profile against 3,000. Each profile is read once, so the
// time per profile stays the same whatever their number.
// BM_StartWithKeyring: the start against the system's keyring (run it under a Secret Service, see the
// README): the file read, then the active profile's secrets as its connection asks for them; one
// profile against 1,000 and 3,000.
#include "BenchMain.h"
#include "prefs/CredentialStore.h"
#include "prefs/KeychainCredentialStore.h"
#include "prefs/PreferencesFile.h"
#include "prefs/PreferencesKeys.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using namespace PreferencesKeys;

void sansRapport(qint64, const QString&, const QString&) {}

// A preferences folder holding a file of `profils` profiles, written by the program's own writer.
class FichierGenere {
public:
    explicit FichierGenere(int profils) {
        store_.dossiers.preference = dossier_.path();
        for (const Cle& cle : kGlobales)
            store_.SetGlobalValue(QLatin1String(cle.chemin), ValeurDefaut(cle));
        for (const Cle& cle : kSources)
            store_.SetGlobalValue(QLatin1String(cle.chemin), ValeurDefaut(cle));
        for (int i = 0; i < profils; ++i) {
            PrefValues p;
            for (const Groupe& groupe : kGroupesProfil) {
                for (int k = 0; k < groupe.nombre; ++k)
                    p.set(QLatin1String(groupe.cles[k].chemin), ValeurDefaut(groupe.cles[k]));
            }
            p.set(QStringLiteral("database/type"), QStringLiteral("MySQL"));
            p.set(QStringLiteral("database/host"), QStringLiteral("db%1.example.org").arg(i));
            p.set(QStringLiteral("database/base"), QStringLiteral("films_%1").arg(i));
            store_.PutProfil(QStringLiteral("Profil %1").arg(i, 5, 10, QLatin1Char('0')), p);
        }
        store_.SetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Profil 00000"));
        PreferencesFile fichier(store_, secrets_, &sansRapport, QStringLiteral("3.11.1"));
        ok_ = fichier.PreferencesWrite();
    }
    bool ok() const { return ok_; }
    QString dossier() const { return dossier_.path(); }

private:
    QTemporaryDir dossier_;
    PreferencesStore store_;
    MemoryCredentialStore secrets_;
    bool ok_ = false;
};

const FichierGenere& fichier(int profils) {
    static std::map<int, std::unique_ptr<FichierGenere>> fichiers;
    auto& f = fichiers[profils];
    if (!f)
        f = std::make_unique<FichierGenere>(profils);
    return *f;
}

void BM_PreferencesRead(benchmark::State& state) {
    const int profils = static_cast<int>(state.range(0));
    const FichierGenere& f = fichier(profils);
    if (!f.ok()) {
        state.SkipWithError("the preferences file could not be written");
        return;
    }
    MemoryCredentialStore secrets;
    for (auto _ : state) {
        PreferencesStore store;
        store.dossiers.preference = f.dossier();
        PreferencesFile lecteur(store, secrets, &sansRapport);
        if (!lecteur.PreferencesRead() || store.GetProfilList().size() != profils) {
            state.SkipWithError("the preferences file was not read back");
            return;
        }
    }
    // Time per profile: what must not grow with the number of profiles.
    state.counters["par_profil"] = benchmark::Counter(profils, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_PreferencesRead)->Arg(1)->Arg(3000)->Unit(benchmark::kMillisecond);

const QString kServiceBanc = QStringLiteral("MarovintaBench");

void BM_StartWithKeyring(benchmark::State& state) {
    const int profils = static_cast<int>(state.range(0));
    const FichierGenere& f = fichier(profils);
    if (!f.ok()) {
        state.SkipWithError("the preferences file could not be written");
        return;
    }
    const QString actif = QStringLiteral("Profil 00000");
    {
        KeychainCredentialStore trousseau(kServiceBanc, 5000);
        if (trousseau.WriteSecret(actif, QStringLiteral("database/password"), QStringLiteral("banc")) !=
            CredentialStore::Result::Kept) {
            state.SkipWithError("no Secret Service answers: run under dbus-run-session with gnome-keyring");
            return;
        }
    }
    for (auto _ : state) {
        // A new store each time: no secret known from a previous run.
        KeychainCredentialStore trousseau(kServiceBanc, 5000);
        PreferencesStore store;
        store.dossiers.preference = f.dossier();
        PreferencesFile lecteur(store, trousseau, &sansRapport);
        if (!lecteur.PreferencesRead() || store.GetProfilList().size() != profils ||
            store.GetProfilValue(QStringLiteral("database/password")).toString() != QStringLiteral("banc")) {
            state.SkipWithError("the preferences or the active profile's secret were not read");
            return;
        }
    }
}
BENCHMARK(BM_StartWithKeyring)->Arg(1)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return ExecuterBenchmarks<QCoreApplication>(argc, argv);
}

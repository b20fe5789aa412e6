// The preferences reader on any bytes: no crash, no undefined behaviour, and what it reads is written back
// as a file that reads back to the same values (read, write, read, write gives the same file twice).
#include "FuzzSupport.h"

#include "prefs/CredentialStore.h"
#include "prefs/PreferencesFile.h"

namespace {

void sansRapport(qint64, const QString&, const QString&) {}

PreferencesStore nouveauStore() {
    PreferencesStore store;
    store.dossiers.preference = fuzz::Dossier();
    store.dossiers.database = fuzz::Dossier() + QStringLiteral("/bases");
    return store;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString chemin = fuzz::Ecrire(PreferencesFile::kNomFichier, data, size);
    MemoryCredentialStore secrets;
    PreferencesStore store = nouveauStore();
    PreferencesFile fichier(store, secrets, &sansRapport, QStringLiteral("3.11.1"));
    if (!fichier.PreferencesRead())
        return 0;
    fuzz::Exiger(fichier.PreferencesWrite());
    const QByteArray premier = fuzz::Lire(chemin);

    PreferencesStore relu = nouveauStore();
    PreferencesFile second(relu, secrets, &sansRapport, QStringLiteral("3.11.1"));
    fuzz::Exiger(second.PreferencesRead());
    // The same values, but for the version, which is this build's once written.
    fuzz::Exiger(relu.GetProfilList() == store.GetProfilList());
    for (const QString& nom : store.GetProfilList())
        fuzz::Exiger(*relu.Profil(nom) == *store.Profil(nom));
    PrefValues globales = store.Globals(), globalesRelues = relu.Globals();
    globales.remove(QStringLiteral("version"));
    globalesRelues.remove(QStringLiteral("version"));
    fuzz::Exiger(globalesRelues == globales);
    fuzz::Exiger(second.PreferencesWrite());
    fuzz::Exiger(fuzz::Lire(chemin) == premier);
    return 0;
}

// The list-settings reader on any bytes: no crash, no undefined behaviour, every value within its range
// (LimitesListe), and what it reads is written back as a file that reads back to the same settings.
#include "FuzzSupport.h"

#include "prefs/LimitesListe.h"
#include "prefs/ListSettingsFile.h"

namespace {

void sansRapport(qint64, const QString&, const QString&) {}

void verifierBornes(const ListSettingsStore& store) {
    for (const ListSettingsStore::Setting& s : store.prefsColonnes) {
        const double taille = s.value(QStringLiteral("taille")).toDouble();
        fuzz::Exiger(taille >= LimitesListe::kTailleMin && taille <= LimitesListe::kTailleMax);
        const QStringList colonnes = s.value(QStringLiteral("colonnes")).toStringList();
        fuzz::Exiger(colonnes.size() <= LimitesListe::kMaxColonnes);
        fuzz::Exiger(LimitesListe::Colonnes(colonnes) == colonnes);
        const QString largeurs = s.value(QStringLiteral("largeurs_colonnes")).toString();
        fuzz::Exiger(largeurs.isEmpty() || largeurs.count(u',') <= colonnes.size());
        fuzz::Exiger(LimitesListe::Largeurs(largeurs, colonnes.size()) == largeurs);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialiser(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Ecrire(ListSettingsFile::kNomFichier, data, size);
    ListSettingsStore store;
    ListSettingsFile fichier(store, fuzz::Dossier(), &sansRapport, QStringLiteral("3.11.1"));
    if (!fichier.PrefsListeRead())
        return 0;
    verifierBornes(store);
    fuzz::Exiger(fichier.PrefsListeWrite());

    ListSettingsStore relu;
    ListSettingsFile second(relu, fuzz::Dossier(), &sansRapport, QStringLiteral("3.11.1"));
    fuzz::Exiger(second.PrefsListeRead());
    fuzz::Exiger(relu.prefsColonnes == store.prefsColonnes);
    fuzz::Exiger(relu.prefsDefaultSetting == store.prefsDefaultSetting);
    return 0;
}

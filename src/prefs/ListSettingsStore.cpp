#include "prefs/ListSettingsStore.h"

#include "prefs/MPref2Textes.h"

#include <algorithm>

void ListSettingsStore::PrefsListeInit() {
    prefsColonnes.clear();
    prefsDefaultSetting = MPrefsListe::kNomDefaut();
}

void ListSettingsStore::PrefsListeCreateSetting(const QString& nom) {
    if (prefsColonnes.contains(nom))
        return;
    Setting s;
    s.insert(QStringLiteral("nom_reglage"), nom);
    s.insert(QStringLiteral("police"), QStringLiteral("System"));
    s.insert(QStringLiteral("taille"), qint64(12));
    s.insert(QStringLiteral("note_graphique"), true);
    s.insert(QStringLiteral("colonnes"), QStringList{QStringLiteral("TitreVF"), QStringLiteral("Genre")});
    s.insert(QStringLiteral("largeurs_colonnes"), QString());
    s.insert(QStringLiteral("orientation"), QStringLiteral("Vertical"));
    prefsColonnes.insert(nom, s);
}

void ListSettingsStore::PrefsListeDeleteSetting(const QString& nom) {
    prefsColonnes.remove(nom);
}

bool ListSettingsStore::PrefsListeRenameSetting(const QString& ancien, const QString& nouveau) {
    if (!prefsColonnes.contains(ancien) || prefsColonnes.contains(nouveau))
        return false;
    Setting s = prefsColonnes.take(ancien);
    s.insert(QStringLiteral("nom_reglage"), nouveau);
    prefsColonnes.insert(nouveau, s);
    return true;
}

QStringList ListSettingsStore::PrefsListeGetSettingList() const {
    QStringList noms = prefsColonnes.keys();
    std::sort(noms.begin(), noms.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    return noms;
}

QVariant ListSettingsStore::PrefsListeGetSettingValue(const QString& cle, const QString& nom) const {
    const auto it = prefsColonnes.constFind(nom.isEmpty() ? prefsDefaultSetting : nom);
    return it == prefsColonnes.constEnd() ? QVariant() : it->value(cle);
}

void ListSettingsStore::PrefsListeSetSettingValue(const QString& cle, const QVariant& valeur,
                                                  const QString& nom) {
    const auto it = prefsColonnes.find(nom.isEmpty() ? prefsDefaultSetting : nom);
    if (it != prefsColonnes.end())
        it->insert(cle, valeur);
}

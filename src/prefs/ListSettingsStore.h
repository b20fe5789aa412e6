#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// The named list-column settings of the film list and the name of the default setting. A setting
// maps a key ("police", "taille", "note_graphique", "colonnes", "largeurs_colonnes", "orientation",
// "nom_reglage") to a value; a missing setting or key reads as an invalid QVariant.
class ListSettingsStore {
public:
    using Setting = QMap<QString, QVariant>;

    // Empty store; the default name becomes the localized "Default".
    void PrefsListeInit();
    // A new setting with the values of a fresh list; nothing when the name exists.
    void PrefsListeCreateSetting(const QString& nom);
    void PrefsListeDeleteSetting(const QString& nom);
    // False (nothing changed) when `ancien` is missing or `nouveau` is taken, itself included.
    bool PrefsListeRenameSetting(const QString& ancien, const QString& nouveau);
    bool PrefsListeSettingExists(const QString& nom) const { return prefsColonnes.contains(nom); }
    QStringList PrefsListeGetSettingList() const; // sorted
    // The empty setting name means the default setting.
    QVariant PrefsListeGetSettingValue(const QString& cle, const QString& nom = QString()) const;
    // Stores nothing when the setting does not exist.
    void PrefsListeSetSettingValue(const QString& cle, const QVariant& valeur,
                                   const QString& nom = QString());
    QString PrefsListeGetDefautSettingName() const { return prefsDefaultSetting; }
    void PrefsListeSetDefautSettingName(const QString& nom) { prefsDefaultSetting = nom; }

    // A list of its own holding the same texts.
    static QStringList CreationTableau(const QStringList& liste) {
        return QStringList(liste.begin(), liste.end());
    }

    QMap<QString, Setting> prefsColonnes;
    QString prefsDefaultSetting;
};

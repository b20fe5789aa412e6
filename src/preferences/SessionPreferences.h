#pragma once

#include "prefs/ListSettingsStore.h"
#include "prefs/PreferencesStore.h"
#include "prefs/SupportFile.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class MagasinProfils;
#include <functional>
#include <memory>
#include <optional>

// What the preferences window does with the preferences module while it is open: the re-read at its
// opening, the writes of OK and the undoing of Cancel. Nothing the window changed is written to a file
// before OK (the publishing wizard writes its own settings only, a template renamed or removed the
// profiles' choice of it); Cancel brings both stores back to what they held at the opening and removes the
// databases made meanwhile.
class SessionPreferences {
public:
    struct Services {
        // Error dialog: code, title, detail.
        SupportFile::RapportErreur rapport;
        // Moves a file to the Trash; true when it is gone.
        std::function<bool(const QString& chemin)> versCorbeille;
        // The preferences store; none: the program's.
        MagasinProfils* magasin = nullptr;
    };

    explicit SessionPreferences(Services services);
    ~SessionPreferences();

    // Re-reads the preferences file. When it cannot be read, the store is left as it was before the
    // attempt and the user told; OK will then not replace a file that exists. Keeps copies of both
    // stores for Cancel. False when the read failed.
    bool Ouvrir();

    // A profile "Default" (an internal SQLite database) when the store holds none after a good read;
    // never after a failed one, so that OK cannot write a lone profile over the file's. The name, or "".
    QString CreerProfilParDefaut();
    // A database file that the window made: Cancel removes it.
    void NoterBaseCreee(const QString& chemin) { basesCreees_ << chemin; }

    // The profiles renamed and removed in the window: the wizard's settings follow a profile to the name it
    // has in the file.
    void NoterProfilRenomme(const QString& ancien, const QString& nouveau);
    void NoterProfilSupprime(const QString& nom);
    // The store the publishing wizard works on while the window is open: its values reach the window's
    // store, and its write puts into the file what the file held with the wizard's own values only, so
    // that a profile renamed or removed in the window, and its secrets, stay as they are until OK.
    MagasinProfils& MagasinAssistant();

    // A template renamed or removed on its page, which the file system did at once: every profile whose
    // `cle` names `ancien` (any letter case) takes `nouveau`, in the window's store and at once in the
    // file, so that Cancel does not bring back a name that no template has. Nothing else of the window
    // reaches the file. False when the file could not be written (the user is told).
    bool SuivreModele(const QString& cle, const QString& ancien, const QString& nouveau);
    // A backup of `profil` made from the window at `horodate`: the profile's last backup, and the program's
    // when every profile has one, in the window's store and at once in the file, so that Cancel does not
    // forget a backup that was made.
    bool NoterSauvegarde(const QString& profil, const QString& horodate);

    // What OK stores, from the page buttons that the window enabled.
    enum class Portee { Tout, Colonnes, Sources, Rien };
    static Portee PorteeOK(bool profilsActif, bool colonnesActif, bool sourcesActif);

    // Writes the preferences file: refused (and the user told) when it could not be read at the
    // opening and still exists. False on any failure; the store reports its own. Once written, the file
    // holds the window's state.
    bool EcrirePreferences();
    bool EcrireListe();
    // The database file of a profile removed meanwhile: it goes to the Trash at OK, never before, so
    // that Cancel, which brings the profile back, finds its file in place.
    void NoterBaseSupprimee(const QString& chemin) { basesSupprimees_ << chemin; }
    // After OK: the databases made are kept and those of removed profiles go, but for those a
    // profile of the store then names. False when one of those could not be removed (the user is
    // told).
    bool Terminer();

    // Cancel: re-reads the preferences file (or, when that fails, takes back the copy of the opening),
    // takes back the list settings of the opening and moves the databases made to the Trash, but for
    // those a profile of the store then names. False when something could not be undone; the user is
    // told.
    bool Annuler();

private:
    class Assistant;
    struct ValeurAssistant {
        QString cle;
        QVariant valeur;
        QString profil;
        bool globale = false;
    };

    QString cheminPreferences() const;
    // The write itself, refused when the file could not be read at the opening.
    bool ecrire();
    // The wizard's write: the file's state, the values the wizard set, then the window's state again.
    bool ecrireAssistant();
    // Each profile of the store is the file's profile of that name.
    void noterOrigines();
    MagasinProfils& magasin() const;
    // The canonical paths of the database files that the store's profiles name.
    QStringList basesNommees() const;

    Services services_;
    bool lectureEchouee_ = false;
    std::optional<PreferencesStore> preferencesOuverture_;
    std::optional<ListSettingsStore> listesOuverture_;
    QStringList basesCreees_;
    QStringList basesSupprimees_;
    // The name in the file of each profile of the store that is in the file (key: its folded name).
    QHash<QString, QString> origines_;
    QList<ValeurAssistant> valeursAssistant_;
    std::unique_ptr<Assistant> assistant_;
};

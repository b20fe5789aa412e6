#pragma once

#include <QString>
#include <functional>

class MagasinProfils;

// The commands of the profile list that decide something: the name proposed for a new profile, the
// check of a typed name, and what removing a profile does to its database.
namespace CommandesProfils {

// "Default (n)" with the first n from 1 that no profile uses.
QString NomPropose(const MagasinProfils& magasin);

// Why a typed name cannot name a new profile: "" when it can. The name is trimmed first. Refused: the
// empty name, "-", a name with a character that file names forbid or a control character, and the name
// of an existing profile.
QString RefusNom(const MagasinProfils& magasin, const QString& nom);

// Why the profile `ancien` cannot take the typed name `nom` (trimmed first), as the rename's error dialog
// tells it: an empty title when it can. Another profile's name (letter case aside) is "already used";
// an empty name, "-", "." or "..", or a name with a character that file names forbid is refused, the
// character named.
struct RefusRenommage {
    QString titre;
    QString detail;
};
RefusRenommage RefusNouveauNom(const MagasinProfils& magasin, const QString& ancien, const QString& nom);

// An SQLite file that the application made for the profile in its databases folder: the type is
// "LocalSQL", the location "Interne" and the file lies directly in that folder (links resolved). Its
// canonical path, or "" for any other profile (external file, MySQL, file gone).
QString FichierInterne(const MagasinProfils& magasin, const QString& profil);
// Whether the removal warning is the one of an internal database (by the profile's stored values).
bool BaseInterne(const MagasinProfils& magasin, const QString& profil);

// Removes the profile from the preferences in memory; returns the internal database file to remove
// when the removal is confirmed by OK (or "").
QString Supprimer(MagasinProfils& magasin, const QString& profil);

// Moves the file to the Trash, or deletes it when that fails. True when it is gone.
bool EffacerFichier(const QString& chemin, const std::function<bool(const QString&)>& versCorbeille);

} // namespace CommandesProfils

#include "preferences/CommandesProfils.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/lsCommuns.h"
#include "preferences/ReglagesColonnes.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MPref2.h"
#include "prefs/ProfileManager.h"

namespace CommandesProfils {

QString NomPropose() {
    return ReglagesColonnes::NouveauNom(lsCommuns::kDefaut(), &MPref2::PreferencesProfilExists);
}

QString RefusNom(const QString& saisi) {
    const QString nom = saisi.trimmed();
    if (nom.isEmpty())
        return TextesPreferences::kLeNomDuModeleNePeutEtreVide();
    if (!Commun::NomFichierAutorise(nom) || MPref2::PreferencesProfilExists(nom))
        return Commun::LibelleDynamique(lsCommuns::kNomModeleInterdit(), nom);
    return QString();
}

bool BaseInterne(const QString& profil) {
    return MPref2::PreferencesInternalDatabaseProfil(profil);
}

QString FichierInterne(const QString& profil) {
    return MPref2::PreferencesInternalDatabaseFile(profil);
}

QString Supprimer(const QString& profil) {
    const QString fichier = FichierInterne(profil);
    MPref2::PreferencesDeleteProfil(profil);
    return fichier;
}

bool EffacerFichier(const QString& chemin, const std::function<bool(const QString&)>& versCorbeille) {
    return ProfileManager::RemoveDatabaseFile(chemin, versCorbeille);
}

} // namespace CommandesProfils

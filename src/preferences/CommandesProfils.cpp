#include "preferences/CommandesProfils.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/lsCommuns.h"
#include "preferences/ReglagesColonnes.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MagasinProfils.h"

namespace CommandesProfils {

QString NomPropose(const MagasinProfils& magasin) {
    return ReglagesColonnes::NouveauNom(lsCommuns::kDefaut(),
                                        [&magasin](const QString& nom) { return magasin.ProfilExiste(nom); });
}

QString RefusNom(const MagasinProfils& magasin, const QString& saisi) {
    const QString nom = saisi.trimmed();
    if (nom.isEmpty())
        return TextesPreferences::kLeNomDuModeleNePeutEtreVide();
    if (!Commun::NomFichierAutorise(nom) || magasin.ProfilExiste(nom))
        return Commun::LibelleDynamique(lsCommuns::kNomModeleInterdit(), nom);
    return QString();
}

bool BaseInterne(const MagasinProfils& magasin, const QString& profil) {
    return magasin.BaseInterne(profil);
}

QString FichierInterne(const MagasinProfils& magasin, const QString& profil) {
    return magasin.FichierBaseInterne(profil);
}

QString Supprimer(MagasinProfils& magasin, const QString& profil) {
    const QString fichier = FichierInterne(magasin, profil);
    magasin.SupprimerProfil(profil);
    return fichier;
}

bool EffacerFichier(const QString& chemin, const std::function<bool(const QString&)>& versCorbeille) {
    return ProfileManager::RemoveDatabaseFile(chemin, versCorbeille);
}

} // namespace CommandesProfils

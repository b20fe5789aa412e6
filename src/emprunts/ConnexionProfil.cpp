#include "emprunts/ConnexionProfil.h"

#include "core/Commun.h"
#include "db/mrtDatabase.h"
#include "prefs/MPref2.h"

ParametresConnexion ParametresConnexion::ProfilActif() {
    const auto texte = [](const char* cle) {
        return MPref2::PreferencesGetProfilValue(QString::fromLatin1(cle)).toString();
    };
    ParametresConnexion p;
    p.type = texte("database/type");
    p.fichier = texte("database/filename");
    p.hote = texte("database/host");
    p.port = MPref2::PreferencesGetProfilValue(QStringLiteral("database/port")).toLongLong();
    p.base = texte("database/base");
    p.utilisateur = texte("database/user");
    p.motDePasse = texte("database/password");
    p.prefixe = texte("database/prefix");
    p.dossierTemporaire = MPref2::PreferencesGetTemporaryFolder();
    if (Commun::currentDB)
        p.delais = Commun::currentDB->MySQLTimeouts();
    return p;
}

std::unique_ptr<mrtDatabase> ParametresConnexion::Ouvrir(ErreurBase& erreur) const {
    auto base = std::make_unique<mrtDatabase>();
    base->SetTempFolder(dossierTemporaire);
    base->SetMySQLTimeouts(delais);
    base->ConnectDatabase(type, fichier, hote, port, this->base, utilisateur, motDePasse, prefixe);
    if (base->errorCode() != 0) {
        erreur = ErreurBase::De(*base, false);
        return nullptr;
    }
    return base;
}

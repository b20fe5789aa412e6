/*
 * Gathers a profile's connection settings into one value that can be compared with another and
 * applied to a mrtDatabase.
 */
#include "db/ParametresConnexion.h"

#include "core/Commun.h"
#include "db/mrtDatabase.h"
#include "prefs/ReglagesProfil.h"

#include <functional>

namespace {

ParametresConnexion lire(const std::function<QVariant(const QString&)>& valeur, QString dossierTemporaire) {
    const auto texte = [&valeur](const char* cle) { return valeur(QString::fromLatin1(cle)).toString(); };
    ParametresConnexion p;
    p.type = texte("database/type");
    p.fichier = texte("database/filename");
    p.hote = texte("database/host");
    p.port = valeur(QStringLiteral("database/port")).toLongLong();
    p.base = texte("database/base");
    p.utilisateur = texte("database/user");
    p.motDePasse = texte("database/password");
    p.prefixe = texte("database/prefix");
    p.dossierTemporaire = std::move(dossierTemporaire);
    // The timeouts come from the current database, not from the profile; when there is none,
    // `delais` keeps its initial value.
    if (Commun::currentDB)
        p.delais = Commun::currentDB->MySQLTimeouts();
    return p;
}

} // namespace

ParametresConnexion ParametresConnexion::DuProfil(const ReglagesProfil& r) {
    return lire([&r](const QString& cle) { return r.ValeurProfil(cle); }, r.DossierTemporaire());
}

// Each field that `lire` fills is compared, timeouts included. A field added there must be added
// here too, or two different settings would pass for equal.
bool ParametresConnexion::operator==(const ParametresConnexion& o) const {
    return type == o.type && fichier == o.fichier && hote == o.hote && port == o.port && base == o.base &&
           utilisateur == o.utilisateur && motDePasse == o.motDePasse && prefixe == o.prefixe &&
           dossierTemporaire == o.dossierTemporaire && delais.connexion == o.delais.connexion &&
           delais.lecture == o.delais.lecture && delais.ecriture == o.delais.ecriture;
}

bool ParametresConnexion::Connecter(mrtDatabase& b) const {
    // The folder and the timeouts are set first, so that they are in place when ConnectDatabase
    // opens the connection.
    b.SetTempFolder(dossierTemporaire);
    b.SetMySQLTimeouts(delais);
    b.ConnectDatabase(type, fichier, hote, port, base, utilisateur, motDePasse, prefixe);
    return b.errorCode() == 0;
}

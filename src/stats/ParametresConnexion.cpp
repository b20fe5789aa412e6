/*
 * Copies a profile's database settings into a plain value, which then opens a connection without
 * going back to the profile. Connecting takes every field, the temporary folder first.
 */
#include "stats/ParametresConnexion.h"

#include "db/mrtDatabase.h"
#include "prefs/ReglagesProfil.h"

ParametresConnexion ParametresConnexion::DuProfil(const ReglagesProfil& r) {
    auto texte = [&r](const char* cle) { return r.ValeurProfil(QString::fromLatin1(cle)).toString(); };
    ParametresConnexion p;
    p.type = texte("database/type");
    p.fichier = texte("database/filename");
    p.hote = texte("database/host");
    // A port that is missing or not a number becomes 0, as toLongLong gives.
    p.port = r.ValeurProfil(QStringLiteral("database/port")).toLongLong();
    p.base = texte("database/base");
    p.utilisateur = texte("database/user");
    p.motDePasse = texte("database/password");
    p.prefixe = texte("database/prefix");
    p.dossierTemporaire = r.DossierTemporaire();
    return p;
}

bool ParametresConnexion::Connecter(mrtDatabase& b) const {
    b.SetTempFolder(dossierTemporaire);
    b.ConnectDatabase(type, fichier, hote, port, base, utilisateur, motDePasse, prefixe);
    // Success is read from the error code that the connection attempt leaves in `b`.
    return b.errorCode() == 0;
}

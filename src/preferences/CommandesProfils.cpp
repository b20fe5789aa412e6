/*
 * Decides whether a profile name is acceptable and handles the database file of a removed profile.
 * Both name checks end in RefusNouveauNom, which RefusNom calls with an empty old name, keeping
 * only the detail. Removal takes two steps: Supprimer drops the profile and returns a path, which
 * EffacerFichier can then remove.
 */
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
    // Must come first: an empty name would equal the empty old name passed below and count as
    // unchanged.
    if (nom.isEmpty())
        return TextesPreferences::kLeNomDuModeleNePeutEtreVide();
    // The reason a rename is refused with: the name already used, or the letter it cannot hold.
    return RefusNouveauNom(magasin, QString(), nom).detail;
}

RefusRenommage RefusNouveauNom(const MagasinProfils& magasin, const QString& ancien, const QString& saisi) {
    namespace T = TextesPreferences;
    const QString nom = saisi.trimmed();
    // A change of letter case alone keeps the profile.
    if (nom.compare(ancien, Qt::CaseInsensitive) == 0)
        return {};
    // The profile's own name has already returned, so a match here is another profile.
    if (magasin.ProfilExiste(nom))
        return {T::kCeNomDeProfilEstDejaUtilise(), Commun::LibelleDynamique(T::kProfilDejaUtilise(), nom)};
    if (nom.isEmpty())
        return {T::kNomDeProfilRefuse(), T::kLeNomDuModeleNePeutEtreVide()};
    if (Commun::NomFichierAutorise(nom))
        return {};
    // The name is refused as a whole; testing each character alone finds the first one to show in
    // the message.
    for (const QChar c : nom) {
        // "-" and "." are refused only as the whole name.
        if (c == u'-' || c == u'.' || Commun::NomFichierAutorise(QString(c)))
            continue;
        // A control character is shown by its code, in at least four hexadecimal digits: 0x1F
        // gives "U+001F".
        const QString montre =
            c.category() == QChar::Other_Control
                ? QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper()
                : QString(c);
        return {T::kNomDeProfilRefuse(), Commun::LibelleDynamique(T::kNomDeProfilCaractere(), nom, montre)};
    }
    // No single character was to blame, so the message gives the whole name.
    return {T::kNomDeProfilRefuse(), Commun::LibelleDynamique(T::kNomDeProfilReserve(), nom)};
}

bool BaseInterne(const MagasinProfils& magasin, const QString& profil) {
    return magasin.BaseInterne(profil);
}

QString FichierInterne(const MagasinProfils& magasin, const QString& profil) {
    return magasin.FichierBaseInterne(profil);
}

QString Supprimer(MagasinProfils& magasin, const QString& profil) {
    // Looked up before the removal, while the store still holds the profile.
    const QString fichier = FichierInterne(magasin, profil);
    magasin.SupprimerProfil(profil);
    return fichier;
}

bool EffacerFichier(const QString& chemin, const std::function<bool(const QString&)>& versCorbeille) {
    return ProfileManager::RemoveDatabaseFile(chemin, versCorbeille);
}

} // namespace CommandesProfils

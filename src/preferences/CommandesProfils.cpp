#include "preferences/CommandesProfils.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/lsCommuns.h"
#include "preferences/ReglagesColonnes.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MPref2.h"

#include <QFile>
#include <QFileInfo>

namespace CommandesProfils {

QString NomPropose() {
    return ReglagesColonnes::NouveauNom(lsCommuns::kDefaut(), &MPref2::PreferencesProfilExists);
}

QString RefusNom(const QString& nom) {
    if (nom.isEmpty())
        return TextesPreferences::kLeNomDuModeleNePeutEtreVide();
    if (!Commun::NomFichierAutorise(nom) || MPref2::PreferencesProfilExists(nom))
        return Commun::LibelleDynamique(lsCommuns::kNomModeleInterdit(), nom);
    return QString();
}

bool BaseInterne(const QString& profil) {
    const auto egal = [&profil](const char* cle, const char* attendu) {
        return MPref2::PreferencesGetProfilValue(QString::fromLatin1(cle), profil)
                   .toString()
                   .compare(QLatin1String(attendu), Qt::CaseInsensitive) == 0;
    };
    return MPref2::PreferencesProfilExists(profil) && egal("database/type", "LocalSQL") &&
           egal("database/emplacement", "Interne");
}

QString FichierInterne(const QString& profil) {
    if (!BaseInterne(profil))
        return QString();
    const QFileInfo fichier(
        MPref2::PreferencesGetProfilValue(QStringLiteral("database/filename"), profil).toString());
    const QString dossier = QFileInfo(MPref2::PreferencesGetDatabaseFolder()).canonicalFilePath();
    if (dossier.isEmpty() || !fichier.isFile() || QFileInfo(fichier.canonicalFilePath()).path() != dossier)
        return QString();
    return fichier.canonicalFilePath();
}

QString Supprimer(const QString& profil) {
    const QString fichier = FichierInterne(profil);
    MPref2::PreferencesDeleteProfil(profil);
    return fichier;
}

bool EffacerFichier(const QString& chemin, const std::function<bool(const QString&)>& versCorbeille) {
    if (chemin.isEmpty() || !QFileInfo::exists(chemin))
        return true;
    if (versCorbeille && versCorbeille(chemin) && !QFileInfo::exists(chemin))
        return true;
    return QFile::remove(chemin);
}

} // namespace CommandesProfils

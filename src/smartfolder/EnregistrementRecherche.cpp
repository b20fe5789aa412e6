/*
 * Saves a search as a file in the requested folder, then discards the file it had under a former
 * name. The checks run in order, on the name, the folder and any file already there, and the first
 * failure returns false. Failures are told through the alerte callback, while a declined
 * replacement ends without a message. Writing comes before removal, so a failed write returns
 * before the old file is touched by the clean-up.
 */
#include "smartfolder/EnregistrementRecherche.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/Corbeille.h"
#include "core/EcritureAtomique.h"
#include "core/Localisation.h"
#include "core/SystemLog.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBSearch.h"
#include "smartfolder/FichierRecherche.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

QString TexteNomVide() {
    return Localisation::Texte(QStringLiteral("lsPublication.kLeNomDuModeleNePeutEtreVide"),
                               QStringLiteral("Template name cannot be empty"));
}

namespace {

// With sautChoisie the selected row is left out, so an edited search does not clash with its own
// name. A ligneChoisie of -1 matches no row, and then the whole list is compared.
bool nomPris(const DemandeEnregistrement& d, bool sautChoisie) {
    for (int i = 0; i < d.nomsListe.size(); ++i) {
        if (sautChoisie && i == d.ligneChoisie)
            continue;
        if (d.nomsListe.at(i).compare(d.nom, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The file of the edited search, when it is a plain saved-search file name of the folder.
QString fichierOrigine(const DemandeEnregistrement& d) {
    const QString& nom = d.fichierOrigine;
    // More than four characters means that something stands before ".xml". The name is checked
    // before it is joined to the folder, and an empty result tells the caller that there is no old
    // file to remove.
    if (nom.size() <= 4 || !Commun::NomFichierAutorise(nom) ||
        !nom.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        return {};
    return QDir(d.dossier).filePath(nom);
}

// True when both paths name one file (a file system that ignores letter case gives one file for both).
bool memeFichier(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    // Device and inode are compared together because an inode number is unique only within one
    // file system. A path that cannot be read gives false.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

void alerter(const ReponsesEnregistrement& r, const QString& message) {
    if (r.alerte)
        r.alerte(message);
}

} // namespace

bool EnregistrerRecherche(const mrtDBSearch& recherche, const DemandeEnregistrement& d,
                          const ReponsesEnregistrement& reponses) {
    if (d.nom.isEmpty()) {
        alerter(reponses, TexteNomVide());
        return false;
    }
    if (d.nom == u"-" || !Commun::NomFichierAutorise(d.nom)) {
        alerter(reponses, Commun::LibelleDynamique(lsCommuns::kNomModeleInterdit(), d.nom));
        return false;
    }
    // A new search meets every row; an edited one may keep the name of its own (selected) row.
    const bool nouvelle = d.ancienNom.isEmpty() && d.fichierOrigine.isEmpty();
    // For an edited search only the second test counts: changing the selected "Westerns" to
    // "westerns" passes, while the name of another row is refused in any letter case.
    if ((nouvelle && nomPris(d, false)) || nomPris(d, true)) {
        alerter(reponses, lsCommuns::kCeNomExisteDeja());
        return false;
    }

    const QString nomFichier = FichierRecherche::NomFichier(d.nom);
    // The empty path is tested by itself because QDir takes it as the current directory, which
    // would pass for an existing folder.
    if (d.dossier.isEmpty() || !QDir(d.dossier).exists()) {
        alerter(reponses,
                d.dossier.isEmpty()
                    ? Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(), nomFichier)
                    : EcritureAtomique::TexteEchec(nomFichier, d.dossier, Commun::kDossierIntrouvable()));
        return false;
    }
    const QString fichier = QDir(d.dossier).filePath(nomFichier);
    // Without a confirmerRemplacement callback an existing file is a refusal, so nothing is
    // replaced unasked.
    if (QFileInfo::exists(fichier) &&
        !(reponses.confirmerRemplacement && reponses.confirmerRemplacement(Commun::LibelleDynamique(
                                                lsPrincipal::kFichierExisteDeja(), nomFichier))))
        return false;

    qint64 code = 0;
    QString cause;
    if (!FichierRecherche::Ecrire(recherche, fichier, d.version, &code, &cause)) {
        SystemLog::Erreur(QStringLiteral("Erreur à l'écriture de ") + nomFichier + u'(' +
                          QString::number(code) + u')');
        alerter(reponses, EcritureAtomique::TexteEchec(nomFichier, fichier, cause));
        return false;
    }

    // After a change of name the search's own old file goes; never another search's file.
    const QString ancien = fichierOrigine(d);
    // Where the file system ignores letter case, a new name that differs only in case leads to the
    // file just written; without memeFichier the clean-up would remove it.
    if (!ancien.isEmpty() && QFileInfo(ancien).isFile() && !memeFichier(ancien, fichier)) {
        // Deletion is the fallback when the trash does not take the file. The new file is already
        // written, so the function returns true whatever becomes of the old one.
        if (Commun::MoveToTrash(QFileInfo(ancien)) != Commun::kCorbeilleOK)
            QFile::remove(ancien);
    }
    return true;
}

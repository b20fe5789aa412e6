#include "core/EcritureAtomique.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace EcritureAtomique {

namespace {

// Where a file that replaces the link `chemin` is made whole before it takes the link's place.
QString CheminRemplacant(const QString& chemin) {
    return chemin + QStringLiteral(".nouveau");
}

// False when the file's folder refuses new files: its rights, or a read-only file system.
bool DossierInscriptible(const QString& chemin) {
    const QByteArray dossier = QFile::encodeName(QFileInfo(chemin).absolutePath());
    if (::access(dossier.constData(), W_OK) == 0)
        return true;
    return errno != EACCES && errno != EROFS && errno != EPERM;
}

Resultat echec(const Fichier& fichier) {
    const bool sansCode = fichier.Court() || fichier.error() == QFileDevice::NoError;
    return {false, sansCode ? QFileDevice::WriteError : fichier.error(), fichier.Cause()};
}

} // namespace

Fichier::Fichier(const QString& chemin, Lien lien) : QSaveFile(chemin) {
    if (lien != Lien::Remplacer || !QFileInfo(chemin).isSymLink())
        return;
    lienRemplace_ = chemin;
    const QString remplacant = CheminRemplacant(chemin);
    QFile::remove(remplacant); // left by a save cut short
    setFileName(remplacant);
}

Fichier::~Fichier() = default;

QString Fichier::Cause() const {
    if (!court_) {
        // The new copy is made beside the file: when it cannot be, the folder refused the save, not
        // the file the system's words would name.
        if (error() == QFileDevice::OpenError && !DossierInscriptible(fileName()))
            return Commun::kDossierSansEcriture();
        // The system's words would name the file again, in its language rather than the interface's; on a
        // read-only file system, its folder refuses too.
        const QFileInfo existant(fileName());
        if (existant.exists() && !existant.isWritable())
            return DossierInscriptible(fileName()) ? Commun::kFichierSansEcriture()
                                                   : Commun::kDossierSansEcriture();
        return errorString();
    }
    // A cut write leaves no errno; the full disk, the size limit and the quota are the one cause.
    if (erreur_ == 0 || erreur_ == ENOSPC || erreur_ == EFBIG || erreur_ == EDQUOT)
        return CauseEcritureIncomplete();
    return QString::fromLocal8Bit(std::strerror(erreur_));
}

void Fichier::noterCourt(int erreur) {
    court_ = true;
    erreur_ = erreur;
}

qint64 Fichier::writeData(const char* donnees, qint64 taille) {
    if (court_)
        return -1;
    errno = 0;
    const qint64 pris = QSaveFile::writeData(donnees, taille);
    // The file system's refusal of the rest is still in errno (no space, file too large...).
    if (pris != taille)
        noterCourt(errno);
    return pris;
}

bool Fichier::Vider() {
    if (court_)
        return false;
    // The buffer goes to the file without writeData: a flush the file takes in part sets no error text.
    errno = 0;
    if (flush())
        return true;
    noterCourt(errno);
    return false;
}

QString CauseEcritureIncomplete() {
    return Commun::kEcritureIncomplete();
}

QString DetailEchec(const QString& detail, const QString& chemin, const QString& cause) {
    QString texte = detail + u'\n' + QDir::toNativeSeparators(chemin);
    if (!cause.isEmpty())
        texte += QStringLiteral(": ") + cause;
    return texte;
}

QString TexteEchec(const QString& nom, const QString& chemin, const QString& cause) {
    return DetailEchec(Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(), nom), chemin, cause);
}

bool Ecrire(QIODevice& fichier, const QByteArray& contenu) {
    return fichier.write(contenu) == contenu.size();
}

Resultat Terminer(Fichier& fichier, bool ecrit) {
    if (ecrit && fichier.Vider() && fichier.error() == QFileDevice::NoError) {
        if (!fichier.commit())
            return echec(fichier);
        if (fichier.LienRemplace().isEmpty())
            return {};
        // rename(2) puts the whole file in the link's place at once.
        const QByteArray fait = QFile::encodeName(fichier.fileName());
        if (::rename(fait.constData(), QFile::encodeName(fichier.LienRemplace()).constData()) == 0)
            return {};
        const Resultat r{false, QFileDevice::RenameError, QString::fromLocal8Bit(std::strerror(errno))};
        QFile::remove(fichier.fileName());
        return r;
    }
    const Resultat r = echec(fichier);
    fichier.cancelWriting();
    // commit() after cancelWriting() removes the temporary file and keeps the old one.
    fichier.commit();
    return r;
}

void SansArretParLaLimiteDeTaille() {
    std::signal(SIGXFSZ, SIG_IGN);
}

Resultat EcrireFichier(const QString& chemin, const QByteArray& contenu, Lien lien) {
    Fichier fichier(chemin, lien);
    if (!fichier.open(QIODevice::WriteOnly))
        return echec(fichier);
    return Terminer(fichier, Ecrire(fichier, contenu));
}

} // namespace EcritureAtomique

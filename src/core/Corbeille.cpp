#include "core/Corbeille.h"

#include "core/CommunFichiers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for any real Trash; ends the search when no numbered name can be used.
constexpr int kCandidatsMax = 10000;

QByteArray natif(const QString& chemin) {
    return QFile::encodeName(chemin);
}

// Whether anything (a dangling link included) is at this path.
bool existe(const QString& chemin) {
    struct stat st {};
    return ::lstat(natif(chemin).constData(), &st) == 0;
}

bool estDossierReel(const QString& chemin) {
    struct stat st {};
    return ::lstat(natif(chemin).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder of the Trash: made private when missing; it must be a folder of the user's own.
bool preparerDossier(const QString& chemin) {
    if (!existe(chemin) && ::mkdir(natif(chemin).constData(), 0700) != 0)
        return false;
    struct stat st {};
    return ::stat(natif(chemin).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           ::access(natif(chemin).constData(), W_OK | X_OK) == 0;
}

bool preparerCorbeille(const QString& corbeille) {
    const QString parent = QFileInfo(corbeille).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    return preparerDossier(corbeille) && preparerDossier(corbeille + u"/files") &&
           preparerDossier(corbeille + u"/info");
}

QByteArray infoCorbeille(const QString& origine) {
    return "[Trash Info]\nPath=" + QUrl::toPercentEncoding(origine, "/") + "\nDeletionDate=" +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8() + '\n';
}

// rename() that never replaces `cible`; falls back to a checked rename() where the file system
// does not support the no-replace flag.
bool renommerSansRemplacer(const QString& source, const QString& cible) {
    if (::renameat2(AT_FDCWD, natif(source).constData(), AT_FDCWD, natif(cible).constData(),
                    RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return !existe(cible) && ::rename(natif(source).constData(), natif(cible).constData()) == 0;
}

// One attempt to move `source` to the Trash as `nom`; never replaces an entry of the Trash.
bool deplacer(const QString& source, const QString& corbeille, const QString& nom) {
    if (nom.isEmpty() || nom.contains(u'/') || nom == u"." || nom == u"..")
        return false;
    const QString cible = corbeille + u"/files/" + nom;
    const QString info = corbeille + u"/info/" + nom + u".trashinfo";
    if (existe(cible))
        return false;
    // The info file, created exclusively, reserves the name before the move.
    QFile fichierInfo(info);
    if (!fichierInfo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray contenu = infoCorbeille(source);
    const bool ecrit = fichierInfo.write(contenu) == contenu.size() && fichierInfo.flush();
    fichierInfo.close();
    if (!ecrit || !renommerSansRemplacer(source, cible)) {
        QFile::remove(info);
        return false;
    }
    return true;
}

QString candidat(const QString& nom, bool dossier, int n) {
    if (dossier)
        return nom + u" - " + QString::number(n);
    return Commun::NameWithoutExtension(nom) + u" - " + QString::number(n) + u'.' + Commun::Extension(nom);
}

} // namespace

namespace Commun {

QString DossierCorbeille(const QString& chemin) {
    const QString maison =
        EmplacementUtilisateur(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    // Compare the item's file system with that of the nearest existing folder of the home Trash.
    QString repere = maison;
    while (!existe(repere) && repere != QFileInfo(repere).absolutePath())
        repere = QFileInfo(repere).absolutePath();
    struct stat stMaison {};
    struct stat stElement {};
    if (::stat(natif(repere).constData(), &stMaison) != 0 ||
        ::lstat(natif(chemin).constData(), &stElement) != 0 || stMaison.st_dev == stElement.st_dev)
        return maison;
    const QString racine = QStorageInfo(QFileInfo(chemin).absolutePath()).rootPath();
    if (racine.isEmpty() || racine == u"/")
        return maison;
    return racine + QStringLiteral("/.Trash-") + QString::number(::getuid());
}

int MoveToTrash(const QFileInfo& element) {
    if (element.filePath().isEmpty())
        return kCorbeilleOK;
    const QString source = QDir::cleanPath(element.absoluteFilePath());
    return MoveToTrash(element, DossierCorbeille(source));
}

int MoveToTrash(const QFileInfo& element, const QString& dossierCorbeille) {
    if (element.filePath().isEmpty())
        return kCorbeilleOK;
    const QString source = QDir::cleanPath(element.absoluteFilePath());
    if (!existe(source))
        return kCorbeilleOK;
    const QString corbeille = QDir::cleanPath(QDir(dossierCorbeille).absolutePath());
    if (dossierCorbeille.isEmpty() || !preparerCorbeille(corbeille))
        return kCorbeilleIndisponible;

    const QString nom = QFileInfo(source).fileName();
    const bool dossier = estDossierReel(source);
    if (!deplacer(source, corbeille, nom) && existe(source)) {
        for (int n = 1; n <= kCandidatsMax; ++n) {
            const QString essai = candidat(nom, dossier, n);
            if (existe(corbeille + u"/files/" + essai) ||
                existe(corbeille + u"/info/" + essai + u".trashinfo"))
                continue;
            deplacer(source, corbeille, essai);
            break;
        }
    }
    return existe(source) ? kCorbeilleEchec : kCorbeilleOK;
}

} // namespace Commun

/*
 * Copies a file into a folder under a fixed name, passing it in pieces of at most 1 MiB to an
 * atomic writer. Copier first refuses the source's own folder, then a single success flag runs
 * through the loop to Terminer, which ends the writing.
 */
#include "mobile/CopieMobile.h"

#include "core/EcritureAtomique.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace CopieMobile {

QString Cible(const QString& dossier) {
    return QDir(dossier).filePath(QStringLiteral("marovinta_mobile.data"));
}

bool MemeDossier(const QString& source, const QString& dossier) {
    const QString a = QFileInfo(QFileInfo(source).absolutePath()).canonicalFilePath();
    const QString b = QFileInfo(dossier).canonicalFilePath();
    // A folder that does not exist has an empty canonical path, so two missing folders must not
    // pass for the same one.
    return !a.isEmpty() && a == b;
}

Resultat Copier(const QString& source, const QString& dossier) {
    if (MemeDossier(source, dossier))
        return {Issue::DossierMobile, {}};
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly))
        return {Issue::Echec, entree.errorString()};
    EcritureAtomique::Fichier sortie(Cible(dossier));
    if (!sortie.open(QIODevice::WriteOnly))
        return {Issue::Echec, sortie.Cause()};
    bool ecrit = true;
    while (ecrit && !entree.atEnd()) {
        const QByteArray morceau = entree.read(1 << 20);
        if (morceau.isEmpty() && entree.error() != QFileDevice::NoError)
            ecrit = false;
        else
            ecrit = EcritureAtomique::Ecrire(sortie, morceau);
    }
    // When the reading failed, its cause is the one reported, ahead of Terminer's.
    const QString causeLecture = entree.error() != QFileDevice::NoError ? entree.errorString() : QString();
    const EcritureAtomique::Resultat fin = EcritureAtomique::Terminer(sortie, ecrit);
    if (!fin.ok)
        return {Issue::Echec, causeLecture.isEmpty() ? fin.cause : causeLecture};
    return {Issue::Creee, {}};
}

} // namespace CopieMobile

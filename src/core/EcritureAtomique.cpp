#include "core/EcritureAtomique.h"

#include <QIODevice>
#include <cerrno>
#include <cstring>

namespace EcritureAtomique {

namespace {

Resultat echec(const Fichier& fichier) {
    const bool sansCode = fichier.Court() || fichier.error() == QFileDevice::NoError;
    return {false, sansCode ? QFileDevice::WriteError : fichier.error(), fichier.Cause()};
}

} // namespace

Fichier::~Fichier() = default;

qint64 Fichier::writeData(const char* donnees, qint64 taille) {
    if (court_)
        return -1;
    errno = 0;
    const qint64 pris = QSaveFile::writeData(donnees, taille);
    if (pris != taille) {
        // The file system's refusal of the rest is still in errno (no space, file too large...).
        const int e = errno;
        court_ = true;
        cause_ = e != 0
                     ? QString::fromLocal8Bit(std::strerror(e))
                     : QStringLiteral("the file took %1 of %2 bytes").arg(qMax<qint64>(pris, 0)).arg(taille);
    }
    return pris;
}

bool Ecrire(QIODevice& fichier, const QByteArray& contenu) {
    return fichier.write(contenu) == contenu.size();
}

Resultat Terminer(Fichier& fichier, bool ecrit) {
    if (ecrit && fichier.flush() && !fichier.Court() && fichier.error() == QFileDevice::NoError) {
        if (fichier.commit())
            return {};
        return echec(fichier);
    }
    const Resultat r = echec(fichier);
    fichier.cancelWriting();
    // commit() after cancelWriting() removes the temporary file and keeps the old one.
    fichier.commit();
    return r;
}

Resultat EcrireFichier(const QString& chemin, const QByteArray& contenu) {
    Fichier fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return echec(fichier);
    return Terminer(fichier, Ecrire(fichier, contenu));
}

} // namespace EcritureAtomique

#include "core/EcritureAtomique.h"

#include <QIODevice>
#include <QSaveFile>

namespace EcritureAtomique {

namespace {
Resultat echec(const QFileDevice& fichier) {
    return {false, fichier.error() != QFileDevice::NoError ? fichier.error() : QFileDevice::WriteError,
            fichier.errorString()};
}
} // namespace

bool Ecrire(QIODevice& fichier, const QByteArray& contenu) {
    return fichier.write(contenu) == contenu.size();
}

Resultat Terminer(QSaveFile& fichier, bool ecrit) {
    if (ecrit && fichier.flush() && fichier.error() == QFileDevice::NoError) {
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
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return echec(fichier);
    return Terminer(fichier, Ecrire(fichier, contenu));
}

} // namespace EcritureAtomique

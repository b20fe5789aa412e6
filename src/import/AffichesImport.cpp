#include "import/AffichesImport.h"

#include "core/CommunImages.h"

#include <QDir>
#include <QFileInfo>

namespace AffichesImport {

QImage ReadPosterID(const QString& dossier, qint64 id, QString* erreur) {
    if (dossier.isEmpty() || id < 0 || !QFileInfo(dossier).isDir())
        return {};
    const QString nom = QStringLiteral("Marovinta_") + QString::number(id).rightJustified(5, u'0');
    const QDir d(dossier);
    QString premiere;
    for (const char* extension : {".JPG", ".PNG"}) {
        const QString chemin = d.filePath(nom + QLatin1String(extension));
        if (!QFileInfo(chemin).isFile())
            continue;
        const Commun::ImageLue lue = Commun::LireImageFichier(chemin);
        if (!lue.image.isNull())
            return lue.image;
        if (premiere.isEmpty())
            premiere = lue.erreur;
    }
    if (erreur)
        *erreur = premiere;
    return {};
}

std::optional<qint64> IdentifiantFilm(const QString& texte) {
    bool ok = false;
    const qint64 id = texte.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

} // namespace AffichesImport

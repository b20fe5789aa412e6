/*
 * Finds and reads a film's poster in an import folder by a file name built from its ID, and words
 * the reasons when that fails. ReadPosterID checks the folder first, so a folder that cannot be
 * entered is reported as such and not as a missing poster.
 */
#include "import/AffichesImport.h"

#include "import/TextesImport.h"

#include "core/CommunImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// The name of film `id`'s poster files, without their extension.
QString NomAffiche(qint64 id) {
    // ID 42 gives "Marovinta_00042"; an ID of more than five digits is kept whole.
    return QStringLiteral("Marovinta_") + QString::number(id).rightJustified(5, u'0');
}

} // namespace

namespace AffichesImport {

QString DossierIllisible(const QString& dossier) {
    if (dossier.isEmpty())
        return {};
    // "dossier/." is found only through a folder that can be entered.
    struct stat etat;
    if (::stat(QFile::encodeName(dossier + QStringLiteral("/.")).constData(), &etat) == 0)
        return {};
    // errno is read at once, before another call can change it.
    const QString cause = QString::fromLocal8Bit(std::strerror(errno));
    return TextesImport::kDossierIllisible().arg(QDir::toNativeSeparators(dossier), cause);
}

QImage ReadPosterID(const QString& dossier, qint64 id, QString* erreur, QString* erreurDossier, int cote) {
    if (dossier.isEmpty() || id < 0)
        return {};
    if (const QString illisible = DossierIllisible(dossier); !illisible.isEmpty()) {
        if (QString* dit = erreurDossier ? erreurDossier : erreur)
            *dit = illisible;
        return {};
    }
    const QString nom = NomAffiche(id);
    const QDir d(dossier);
    QString premiere;
    // The order matters: ".PNG" is tried only when ".JPG" is absent or unreadable.
    for (const char* extension : {".JPG", ".PNG"}) {
        const QString chemin = d.filePath(nom + QLatin1String(extension));
        if (!QFileInfo(chemin).isFile())
            continue;
        const Commun::ImageLue lue = Commun::LireImageFichier(chemin, cote);
        if (!lue.image.isNull())
            return lue.image;
        if (premiere.isEmpty())
            premiere = lue.erreur;
    }
    // The text is empty when neither file exists, which tells absence from a failed read.
    if (erreur)
        *erreur = premiere;
    return {};
}

QString AfficheAbsente(const QString& dossier, qint64 id) {
    const QString nom = NomAffiche(id);
    return TextesImport::kAfficheAbsente().arg(nom + QStringLiteral(".JPG"), nom + QStringLiteral(".PNG"),
                                               QDir::toNativeSeparators(dossier));
}

std::optional<qint64> IdentifiantFilm(const QString& texte) {
    bool ok = false;
    // " 42 " gives 42, while "", "4.5" and numbers beyond 64 bits give nothing. Negative numbers
    // pass here, but ReadPosterID returns no picture for them.
    const qint64 id = texte.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

} // namespace AffichesImport

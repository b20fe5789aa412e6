#include "prefs/SupportFile.h"

#include "core/Commun.h"
#include "core/EcritureAtomique.h"
#include "core/SystemLog.h"
#include "core/mrtXML.h"
#include "prefs/MPref2Textes.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace SupportFile {

QString VersionText(const QString& versionCourte, int stage, int nonRelease) {
    return stage == 2 ? versionCourte + u'.' + QString::number(nonRelease) : versionCourte;
}

QString VersionText() {
    // This release is final (stage 3, non-release number 1).
    return VersionText(QStringLiteral(MRT_VERSION), 3, 1);
}

QString KeepCopy(const QString& fichier) {
    QString copie = fichier + QStringLiteral(".bak");
    for (int n = 1; QFileInfo::exists(copie); ++n)
        copie = fichier + u'.' + QString::number(n) + QStringLiteral(".bak");
    return QFile::copy(fichier, copie) ? copie : QString();
}

bool KeepUnreadable(const QString& fichier, const QString& journal, const RapportErreur& rapport,
                    const QString& detailEchec, const QString& pourquoi) {
    // An empty file holds nothing to keep: a copy of it would only sit beside the good copies.
    if (QFileInfo(fichier).size() == 0)
        return true;
    const QString copie = KeepCopy(fichier);
    if (copie.isEmpty()) {
        SystemLog::Erreur(journal + QStringLiteral(": ") + fichier);
        rapport(0, MPref2::kPrefsErreurEcritureFichier(), detailEchec);
        return false;
    }
    const QString nomCopie = QFileInfo(copie).fileName();
    rapport(0, MPref2::kPrefsFichierIncorrect(),
            pourquoi.isEmpty()
                ? Commun::LibelleDynamique(MPref2::kPrefsFichierIllisibleConserve(),
                                           QFileInfo(fichier).fileName(), nomCopie)
                : pourquoi + u' ' + Commun::LibelleDynamique(MPref2::kPrefsCopieConservee(), nomCopie));
    return true;
}

QString JournalEcriture(const QString& fichier) {
    return QStringLiteral("Erreur à l'écriture de ") + QFileInfo(fichier).fileName();
}

bool WriteOver(mrtXML& xml, const QString& fichier, bool& illisible, const RapportErreur& rapport,
               const QString& detailEchec, const QString& pourquoi) {
    const QString journal = JournalEcriture(fichier);
    // Never replace a file that could not be read without keeping it.
    if (illisible && QFileInfo::exists(fichier) &&
        !KeepUnreadable(fichier, journal, rapport, detailEchec, pourquoi))
        return false;
    if (!xml.WriteXML(fichier)) {
        SystemLog::Erreur(journal + u'(' + QString::number(xml.lastErrorCode()) + u')');
        rapport(xml.lastErrorCode(), MPref2::kPrefsErreurEcritureFichier(),
                EcritureAtomique::DetailEchec(detailEchec, fichier, xml.lastErrorString()));
        return false;
    }
    illisible = false;
    return true;
}

QString NumberText(const QVariant& valeur) {
    switch (valeur.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = valeur.toDouble();
        return d == std::floor(d) && std::abs(d) < 9e18 ? QString::number(qint64(d)) : QString::number(d);
    }
    case QMetaType::QString:
        return valeur.toString();
    default:
        return QString::number(valeur.toLongLong());
    }
}

} // namespace SupportFile

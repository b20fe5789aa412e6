/*
 * Copies, keeps and replaces support files so that a failure does not cost the user the old
 * contents. WriteOver is the main path: when the last read failed, it calls KeepUnreadable, which
 * makes a numbered copy through KeepCopy and CopyFile, and only then lets the XML be written.
 * Failures come back as the file concerned and its cause, which are put into the dialog text. The
 * caller owns the `illisible` flag and passes it again at each write.
 */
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
    // With "4.1" and a non-release number of 7, stage 2 gives "4.1.7"; any other stage gives "4.1"
    // and ignores the number.
    return stage == 2 ? versionCourte + u'.' + QString::number(nonRelease) : versionCourte;
}

QString VersionText() {
    // This release is final (stage 3, non-release number 1).
    return VersionText(QStringLiteral(MRT_VERSION), 3, 1);
}

bool CopyFile(const QString& source, const QString& cible, QString* enEchec, QString* cause) {
    const auto echec = [&](const QString& fichier, const QString& pourquoi) {
        if (enEchec)
            *enEchec = fichier;
        if (cause)
            *cause = pourquoi;
        return false;
    };
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly))
        return echec(source, entree.errorString());
    EcritureAtomique::Fichier sortie(cible);
    if (!sortie.open(QIODevice::WriteOnly))
        return echec(cible, sortie.Cause());
    bool ecrit = true;
    while (ecrit && !entree.atEnd()) {
        // An empty block can mean a read error as well as the end, so the error is tested before
        // the block is written; it also ends the loop.
        const QByteArray bloc = entree.read(64 * 1024);
        ecrit = entree.error() == QFileDevice::NoError && EcritureAtomique::Ecrire(sortie, bloc);
    }
    // A read error also makes `ecrit` false and so cancels the output. It is therefore reported
    // before the result of the output, or the target could be blamed for a fault of the source.
    const QString causeLecture = entree.error() != QFileDevice::NoError ? entree.errorString() : QString();
    // Cancelled unless whole: no part-copy is left.
    const EcritureAtomique::Resultat fin = EcritureAtomique::Terminer(sortie, ecrit);
    if (!causeLecture.isEmpty())
        return echec(source, causeLecture);
    if (!fin)
        return echec(cible, fin.cause);
    QFile::setPermissions(cible, entree.permissions());
    return true;
}

QString KeepCopy(const QString& fichier, QString* enEchec, QString* cause) {
    // Earlier copies are not overwritten: when "a.xml.bak" and "a.xml.1.bak" exist, the loop stops
    // at "a.xml.2.bak".
    QString copie = fichier + QStringLiteral(".bak");
    for (int n = 1; QFileInfo::exists(copie); ++n)
        copie = fichier + u'.' + QString::number(n) + QStringLiteral(".bak");
    return CopyFile(fichier, copie, enEchec, cause) ? copie : QString();
}

bool Lisible(const QString& fichier, qint64 tailleMax) {
    mrtXML xml;
    return xml.OpenXML(fichier, tailleMax);
}

// True means that the caller may replace the file. A path that does not exist is neither file nor
// folder and would be refused too, which is why WriteOver checks existence first.
bool KeepUnreadable(const QString& fichier, const QString& journal, const RapportErreur& rapport,
                    const QString& detailEchec, const QString& pourquoi) {
    const QString nom = QFileInfo(fichier).fileName();
    // A named pipe or a device cannot be copied (the copy would read it for ever) nor is it the program's
    // to replace.
    if (const QFileInfo info(fichier); !info.isFile() && !info.isDir()) {
        SystemLog::Erreur(journal + QStringLiteral(": ") + fichier);
        rapport(0, MPref2::kPrefsFichierIncorrect(),
                Commun::LibelleDynamique(MPref2::kPrefsPasUnFichier(), nom));
        return false;
    }
    // An empty file holds nothing to keep: a copy of it would only sit beside the good copies.
    if (QFileInfo(fichier).size() == 0)
        return true;
    QString enEchec, cause;
    const QString copie = KeepCopy(fichier, &enEchec, &cause);
    if (copie.isEmpty()) {
        SystemLog::Erreur(journal + QStringLiteral(": ") + fichier);
        rapport(0, MPref2::kPrefsErreurEcritureFichier(),
                EcritureAtomique::DetailEchec(
                    detailEchec + u' ' + Commun::LibelleDynamique(MPref2::kPrefsCopieImpossible(), nom),
                    enEchec, cause));
        return false;
    }
    const QString nomCopie = QFileInfo(copie).fileName();
    rapport(0, MPref2::kPrefsFichierIncorrect(),
            pourquoi.isEmpty()
                ? Commun::LibelleDynamique(MPref2::kPrefsFichierIllisibleConserve(), nom, nomCopie)
                : pourquoi + u' ' + Commun::LibelleDynamique(MPref2::kPrefsCopieConservee(), nomCopie));
    return true;
}

QString PourquoiIllisible(const mrtXML& xml, const QString& fichier) {
    // The size message is already complete and is returned as it stands; a parse cause still needs
    // the file's name around it. An empty result makes KeepUnreadable use its general text.
    if (!xml.TexteTropGrand().isEmpty())
        return xml.TexteTropGrand();
    if (xml.CauseIllisible().isEmpty())
        return {};
    return Commun::LibelleDynamique(MPref2::kPrefsFichierIllisibleCause(), QFileInfo(fichier).fileName(),
                                    xml.CauseIllisible());
}

QString JournalEcriture(const QString& fichier) {
    return QStringLiteral("Erreur à l'écriture de ") + QFileInfo(fichier).fileName();
}

bool WriteOver(mrtXML& xml, const QString& fichier, qint64 tailleMax, bool& illisible,
               const RapportErreur& rapport, const QString& detailEchec, const QString& pourquoi) {
    const QString journal = JournalEcriture(fichier);
    // Never replace a file that could not be read without keeping it.
    if (illisible && QFileInfo::exists(fichier) &&
        !KeepUnreadable(fichier, journal, rapport, detailEchec, pourquoi))
        return false;
    if (!xml.WriteXML(fichier, tailleMax)) {
        SystemLog::Erreur(journal + u'(' + QString::number(xml.lastErrorCode()) + u')');
        rapport(xml.lastErrorCode(), MPref2::kPrefsErreurEcritureFichier(),
                EcritureAtomique::DetailEchec(detailEchec, fichier, xml.lastErrorString()));
        return false;
    }
    // Cleared only now: after a failed write the flag stays set, so the next attempt goes through
    // KeepUnreadable again.
    illisible = false;
    return true;
}

QString NumberText(const QVariant& valeur) {
    switch (valeur.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = valeur.toDouble();
        // 3306.0 gives "3306" and 2.5 gives "2.5". The 9e18 bound stays below the qint64 limit
        // (about 9.22e18), so the cast cannot overflow; larger values and infinities take the
        // floating-point form.
        return d == std::floor(d) && std::abs(d) < 9e18 ? QString::number(qint64(d)) : QString::number(d);
    }
    case QMetaType::QString:
        return valeur.toString();
    default:
        // A value that does not convert, such as an invalid QVariant, gives "0".
        return QString::number(valeur.toLongLong());
    }
}

} // namespace SupportFile

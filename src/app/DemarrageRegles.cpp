#include "app/DemarrageRegles.h"

#include "app/AppTextes.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"

#include <QFileInfo>

namespace DemarrageRegles {

QList<int> TaillesAffiches() {
    return {75, 100, 125, 150, 175, 200, 225, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800};
}

QString TitreFenetre(const QString& versionCourte, const QString& profil, const BaseProfil& db) {
    QString titre = QStringLiteral("Marovinta ") + versionCourte + QStringLiteral(" - ") + profil;
    if (db.type == QStringLiteral("LocalSQL")) {
        if (db.emplacement == QStringLiteral("Externe"))
            titre += QStringLiteral(" (") + db.filename.section(u':', -1) + QStringLiteral(" )");
    } else {
        titre += QStringLiteral(" (") + db.base + u'@' + db.host + QStringLiteral(" )");
    }
    return titre;
}

bool BaseExterneAMigrer(const BaseProfil& db) {
    if (db.type != QStringLiteral("LocalSQL") || db.emplacement != QStringLiteral("Externe"))
        return false;
    return !db.filename.isEmpty() && QFileInfo::exists(db.filename);
}

} // namespace DemarrageRegles

namespace DemarrageRegles {

MessageErreur MessageEchecConnexion(const BaseProfil& db, qint64 codeErreur, const QString& messageErreur) {
    if (db.type != QStringLiteral("LocalSQL"))
        return {0, AppTextes::kFichierDeDonneesIntrouvable(),
                Commun::LibelleDynamique(AppTextes::kBaseIntrouvableMySQL(), db.base)};
    if (codeErreur == -999)
        return {0, AppTextes::kFichierEndommage(),
                Commun::LibelleDynamique(AppTextes::kFichierEndommageOuIncorrect(), db.filename)};
    const QFileInfo fichier(db.filename);
    if (codeErreur != 1 && !db.filename.trimmed().isEmpty() && fichier.isFile())
        return {codeErreur, lsCommuns::kErreurConnexionSQL(),
                Commun::LibelleDynamique(AppTextes::kLectureBaseImpossible(), db.filename, messageErreur)};
    return {0, AppTextes::kFichierDeDonneesIntrouvable(),
            Commun::LibelleDynamique(AppTextes::kBaseIntrouvable(), db.filename)};
}

} // namespace DemarrageRegles

/*
 * Turns a profile's stored database values into what the start-up shows or decides: the window
 * title, whether an external file is there to migrate, and the wording of database errors. Results
 * come from the arguments and, in two functions, from a look at the disk; nothing is displayed or
 * remembered here. The two private predicates settle the choices between file and server and
 * between internal and external, so a type other than "LocalSQL" is handled as a server database.
 */
#include "app/DemarrageRegles.h"

#include "app/AppTextes.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"

#include <QFileInfo>

namespace DemarrageRegles {

namespace {

// The profile's stored values, whatever their letter case.
bool enSQLite(const BaseProfil& db) {
    return db.type.compare(QLatin1String("LocalSQL"), Qt::CaseInsensitive) == 0;
}
bool emplacement(const BaseProfil& db, QLatin1String lequel) {
    return db.emplacement.compare(lequel, Qt::CaseInsensitive) == 0;
}

} // namespace

// Ascending: steps of 25 up to 250, then steps of 50 up to 800.
QList<int> TaillesAffiches() {
    return {75, 100, 125, 150, 175, 200, 225, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800};
}

QString TitreFenetre(const QString& versionCourte, const QString& profil, const BaseProfil& db) {
    QString titre = QStringLiteral("Marovinta ") + versionCourte + QStringLiteral(" - ") + profil;
    if (enSQLite(db)) {
        // An internal database adds nothing, so its title stops after the profile name.
        if (emplacement(db, QLatin1String("Externe")))
            titre += QStringLiteral(" (") + db.filename.section(u':', -1) + QStringLiteral(" )");
    } else {
        // Base "films" on host "srv" gives " (films@srv )", with a space before the closing
        // bracket.
        titre += QStringLiteral(" (") + db.base + u'@' + db.host + QStringLiteral(" )");
    }
    return titre;
}

bool BaseExterneAMigrer(const BaseProfil& db) {
    if (!enSQLite(db) || !emplacement(db, QLatin1String("Externe")))
        return false;
    // A folder at that path does not count, and the answer holds only for the moment of the call.
    return !db.filename.isEmpty() && QFileInfo(db.filename).isFile();
}

} // namespace DemarrageRegles

namespace DemarrageRegles {

// Works in two stages: a cause the database layer named returns from the switch, and the others
// fall through to tests whose order matters. The file causes return code 0, while missing tables
// and the server causes keep the engine's code.
MessageErreur MessageEchecConnexion(const BaseProfil& db, mrtDatabase::ConnectionFault cause,
                                    qint64 codeErreur, const QString& messageErreur) {
    using Cause = mrtDatabase::ConnectionFault;
    const bool sqlite = enSQLite(db);
    // The Profiles page offers an internal database's file Restore, in the place of Open a database.
    const bool interne = sqlite && emplacement(db, QLatin1String("Interne"));
    const QString introuvable =
        interne ? AppTextes::kBaseInterneIntrouvable() : AppTextes::kBaseIntrouvable();
    // Fills the template, then adds the engine's text as a separate paragraph. A message that is
    // empty or only spaces adds nothing, so the detail does not end in blank lines.
    const auto texte = [&](const QString& modele, const QString& v1, const QString& v2 = QString()) {
        const QString t = Commun::LibelleDynamique(modele, v1, v2);
        return messageErreur.trimmed().isEmpty() ? t : t + QStringLiteral("\n\n") + messageErreur;
    };
    switch (cause) {
    // Bypasses texte(): the detail is the filled template alone, without the engine's text.
    case Cause::FileMissing:
        return {0, AppTextes::kFichierDeDonneesIntrouvable(),
                Commun::LibelleDynamique(introuvable, db.filename)};
    case Cause::FileEmpty:
        return {0, AppTextes::kFichierVide(),
                texte(interne ? AppTextes::kFichierVideDetailInterne() : AppTextes::kFichierVideDetail(),
                      db.filename)};
    case Cause::FileUnusable:
        return {0, AppTextes::kFichierEndommage(),
                texte(AppTextes::kFichierEndommageOuIncorrect(), db.filename)};
    case Cause::FileUnreadable:
        return {0, AppTextes::kFichierIlisible(), texte(AppTextes::kFichierIlisibleDetail(), db.filename)};
    case Cause::FileLocked:
        return {0, AppTextes::kFichierVerrouille(),
                texte(AppTextes::kFichierVerrouilleDetail(), db.filename)};
    // The one cause whose wording depends on the engine: SQLite names the file, MySQL names the
    // base.
    case Cause::TablesMissing:
        return {codeErreur, AppTextes::kTablesIntrouvables(),
                sqlite ? texte(interne ? AppTextes::kTablesIntrouvablesFichierInterne()
                                       : AppTextes::kTablesIntrouvablesFichier(),
                               db.filename)
                       : texte(AppTextes::kTablesIntrouvablesMySQL(), db.base)};
    case Cause::AccessDenied:
        return {codeErreur, AppTextes::kAccesMySQLRefuse(),
                texte(AppTextes::kAccesMySQLRefuseDetail(), db.host, db.base)};
    case Cause::DatabaseMissing:
        return {codeErreur, AppTextes::kBaseDeDonneesIntrouvable(),
                texte(AppTextes::kBaseIntrouvableMySQL(), db.base)};
    case Cause::ServerUnreachable:
        return {codeErreur, AppTextes::kServeurMySQLInjoignable(),
                texte(AppTextes::kServeurMySQLInjoignableDetail(), db.host)};
    case Cause::ServerNotAnswering:
        return {codeErreur, AppTextes::kServeurMySQLMuet(),
                texte(AppTextes::kServeurMySQLMuetDetail(), db.host)};
    // Listed instead of a default label, so that a compiler which checks enum switches can report
    // a cause added later.
    case Cause::None:
    case Cause::Other:
        break;
    }
    // Past this return the database is known to be SQLite, and the remaining tests rely on it.
    if (!sqlite)
        return {codeErreur, lsCommuns::kErreurConnexionSQL(),
                texte(AppTextes::kBaseMySQLInutilisable(), db.base, db.host)};
    // Must come before the existence test, otherwise a file that is present with this code would
    // be reported as a read failure. The code itself is replaced by 0.
    if (codeErreur == -999)
        return {0, AppTextes::kFichierEndommage(),
                texte(AppTextes::kFichierEndommageOuIncorrect(), db.filename)};
    // Here the engine's text is the template's second value, not an added paragraph. A blank path
    // or one that is not a regular file goes on to the "not found" message below.
    if (!db.filename.trimmed().isEmpty() && QFileInfo(db.filename).isFile())
        return {codeErreur, lsCommuns::kErreurConnexionSQL(),
                Commun::LibelleDynamique(AppTextes::kLectureBaseImpossible(), db.filename, messageErreur)};
    return {0, AppTextes::kFichierDeDonneesIntrouvable(), Commun::LibelleDynamique(introuvable, db.filename)};
}

MessageErreur MessageBaseAReparer(const BaseProfil& db) {
    // The name the user can recognise: the file path for SQLite, the base name for a server.
    const QString nom = enSQLite(db) ? db.filename : db.base;
    return {0, AppTextes::kBaseAReparer(), Commun::LibelleDynamique(AppTextes::kBaseAReparerDetail(), nom)};
}

// For a failed upgrade that left no error code, hence the 0; a connection that did leave one is
// described by MessageEchecConnexion.
MessageErreur MessageBaseAMettreAJour(const BaseProfil& db) {
    const QString nom = enSQLite(db) ? db.filename : db.base;
    return {0, AppTextes::kBaseAMettreAJour(),
            Commun::LibelleDynamique(AppTextes::kBaseAMettreAJourDetail(), nom)};
}

} // namespace DemarrageRegles

/*
 * Turns the error that a connection reports into a title and a detail to show. ErreurEcritureBase
 * asks ErreurEcritureNommee for a named cause and falls back to the plain SQL message;
 * ErreurEcritureNommee tries a silent server first, then the MySQL refusals or the SQLite ones,
 * the latter explained by CauseEcritureSQLite. Code and message come from `base`, while host, user
 * and file name come from the QSqlDatabase registered under its connection name. The file and its
 * folder are examined at the time of the call, after the failure, so the cause found is that of
 * their present state.
 */
#include "db/ErreurEcriture.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "db/SchemaSQL.h"
#include "db/SqlOutils.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <cerrno>
#include <sys/stat.h>

namespace {

// SQLite's primary result codes of a file that could not be written.
constexpr qint64 kLectureSeule = 8;
constexpr qint64 kEntreeSortie = 10;
constexpr qint64 kPlein = 13;
constexpr qint64 kOuvertureImpossible = 14;
// The file open was unlinked or renamed since (SQLITE_READONLY_DBMOVED).
constexpr qint64 kFichierDeplace = kLectureSeule | (4 << 8);

// ENOTDIR covers a parent of the path that is now a plain file. Any other failure of stat, such as
// EACCES, gives false: the folder may still be there.
bool DossierDisparu(const QString& dossier) {
    struct stat s {};
    return ::stat(QFile::encodeName(dossier).constData(), &s) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

} // namespace

// The tests go from the file to its folder and the first that holds wins, so their order decides
// which cause is named when several apply.
QString CauseEcritureSQLite(const mrtDatabase& base) {
    if (!base.IsSQLite())
        return {};
    // Extended codes keep the primary one in their low byte: 1032, which is 8 | (4 << 8), gives 8
    // here.
    const qint64 primaire = base.errorCode() & 0xff;
    if (primaire != kLectureSeule && primaire != kEntreeSortie && primaire != kPlein &&
        primaire != kOuvertureImpossible)
        return {};
    // The code alone settles a full disk; the rights of the file and folder would add nothing.
    if (primaire == kPlein)
        return lsDBErreurs::kCauseDisquePlein();
    // `false` keeps Qt from opening the connection if it is closed: only its file name is wanted.
    const QFileInfo fichier(QSqlDatabase::database(base.ConnectionName(), false).databaseName());
    // access(2) also answers for a read-only file system.
    if (fichier.exists() && !fichier.isWritable())
        return lsDBErreurs::kCauseFichierLectureSeule();
    // A drive pulled out, a folder moved or removed: no folder is there to refuse the write (one that cannot
    // be reached for its rights is not said gone).
    if (DossierDisparu(fichier.absolutePath()))
        return lsDBErreurs::kCauseDossierDisparu();
    // Compared with the whole code, since the low byte alone would not tell it from other
    // read-only failures. It comes after the folder test, so a file that went away with its folder
    // is reported as a missing folder.
    if (base.errorCode() == kFichierDeplace)
        return lsDBErreurs::kCauseFichierRemplace();
    // SQLite creates its journal beside the database, so a writable file in a folder that refuses
    // new files still can't be written.
    if (!QFileInfo(fichier.absolutePath()).isWritable())
        return lsDBErreurs::kCauseDossierLectureSeule();
    // The file and its folder take writes now, but the engine opened the file when they did not (a share
    // mounted read-only, rights given back since): its connection stays read-only.
    if (primaire == kLectureSeule && fichier.exists())
        return lsDBErreurs::kCauseOuverteEnLectureSeule();
    // An I/O error on a file and folder that look writable ends here, for example;
    // ErreurEcritureNommee then shows the engine's own text.
    return {};
}

QString ChampTropLongMySQL(const mrtDatabase& base) {
    constexpr qint64 kTropLong = 1406;
    if (base.IsSQLite() || base.errorCode() != kTropLong)
        return {};
    // The server names the column in quotes, in whatever language it speaks.
    static const QRegularExpression guillemets(QStringLiteral("'([^']+)'"));
    // Captures the length, "255" from "varchar(255)"; a column of another type doesn't match and
    // is passed over, having no length to quote.
    static const QRegularExpression longueur(QStringLiteral("^varchar\\((\\d+)\\)"));
    // Each quoted word of the message is tried in turn, since one may be something other than a
    // column; a word that no varchar column of the schema bears is ignored.
    for (auto m = guillemets.globalMatch(base.errorMessage()); m.hasNext();) {
        const QString nom = m.next().captured(1);
        for (const SchemaSQL::Table& table : SchemaSQL::Tables())
            for (const SchemaSQL::Colonne& colonne : table.colonnes) {
                const QRegularExpressionMatch type = longueur.match(colonne.mysql);
                if (type.hasMatch() && colonne.nom.compare(nom, Qt::CaseInsensitive) == 0) {
                    // The field as the windows name it.
                    const QString libelle = mrtDBRecord::GetDBLabel(colonne.nom);
                    return Commun::LibelleDynamique(
                        lsDBErreurs::kChampTropLongMySQL(), libelle.isEmpty() ? colonne.nom : libelle,
                        type.captured(1),
                        QSqlDatabase::database(base.ConnectionName(), false).databaseName());
                }
            }
    }
    return {};
}

QString EcritureSQLiteRefusee(const mrtDatabase& base) {
    const QString cause = CauseEcritureSQLite(base);
    if (cause.isEmpty())
        return {};
    const QFileInfo fichier(QSqlDatabase::database(base.ConnectionName(), false).databaseName());
    return Commun::LibelleDynamique(lsDBErreurs::kEcritureBaseImpossible(), fichier.fileName(),
                                    QDir::toNativeSeparators(fichier.absolutePath()), cause);
}

std::optional<ErreurEcriture> ErreurServeurMuet(const mrtDatabase& base) {
    if (base.IsSQLite() || !SqlOutils::LienPerdu(base.errorCode()))
        return std::nullopt;
    const QSqlDatabase db = QSqlDatabase::database(base.ConnectionName(), false);
    return ErreurEcriture{base.errorCode(), lsDBErreurs::kServeurMySQLMuet(),
                          Commun::LibelleDynamique(lsDBErreurs::kServeurMySQLMuetEcriture(), db.hostName(),
                                                   base.errorMessage())};
}

std::optional<ErreurEcriture> ErreurConnexionMySQL(qint64 code, const QString& message, const QString& hote,
                                                   int port, const QString& utilisateur,
                                                   const QString& nomBase) {
    // A port of 0 or less means none was given, so the text shows 3306, MySQL's default.
    const QString portTexte = QString::number(port > 0 ? port : 3306);
    switch (mrtDatabase::MySQLFaultOf(code)) {
    case mrtDatabase::ConnectionFault::ServerUnreachable:
        return ErreurEcriture{
            code, lsDBErreurs::kServeurInjoignable(),
            Commun::LibelleDynamique(lsDBErreurs::kServeurInjoignableDetail(), hote, portTexte, message)};
    case mrtDatabase::ConnectionFault::AccessDenied:
        return ErreurEcriture{
            code, lsDBErreurs::kAccesRefuse(),
            Commun::LibelleDynamique(lsDBErreurs::kAccesRefuseDetail(), hote, utilisateur, nomBase, message)};
    default:
        return std::nullopt;
    }
}

std::optional<ErreurEcriture> ErreurConnexionMySQL(const mrtDatabase& base) {
    if (base.IsSQLite())
        return std::nullopt;
    const QSqlDatabase db = QSqlDatabase::database(base.ConnectionName(), false);
    return ErreurConnexionMySQL(base.errorCode(), base.errorMessage(), db.hostName(), db.port(),
                                db.userName(), db.databaseName());
}

// Always gives something to show, unlike the functions returning an optional: an unnamed failure
// gets the generic title and the driver's message.
ErreurEcriture ErreurEcritureBase(const mrtDatabase& base) {
    if (const std::optional<ErreurEcriture> nommee = ErreurEcritureNommee(base))
        return *nommee;
    return {base.errorCode(), lsCommuns::kErreurSQL(),
            lsCommuns::kMessageSQL() + u'\r' + base.errorMessage()};
}

std::optional<ErreurEcriture> ErreurLectureVerrouillee(const mrtDatabase& base) {
    if (!base.BaseVerrouillee())
        return std::nullopt;
    // With the lock already established, ErreurEcritureNommee takes its locked-file branch, so a
    // read and a write blocked on an SQLite file get the same text.
    if (base.IsSQLite())
        return ErreurEcritureNommee(base);
    const QSqlDatabase db = QSqlDatabase::database(base.ConnectionName(), false);
    return ErreurEcriture{base.errorCode(), lsCommuns::kErreurSQL(),
                          Commun::LibelleDynamique(lsDBErreurs::kLectureVerrouilleeMySQL(), db.hostName()) +
                              QStringLiteral("\n\n") + base.errorMessage()};
}

std::optional<ErreurEcriture> ErreurEcritureNommee(const mrtDatabase& base) {
    // Comes before the other MySQL cases, so a lost link is never described as a refusal of the
    // data.
    if (const std::optional<ErreurEcriture> muet = ErreurServeurMuet(base))
        return muet;
    if (!base.IsSQLite()) {
        const QSqlDatabase db = QSqlDatabase::database(base.ConnectionName(), false);
        if (const QString trop = ChampTropLongMySQL(base); !trop.isEmpty())
            return ErreurEcriture{base.errorCode(), lsCommuns::kErreurSQL(),
                                  trop + QStringLiteral("\n\n") + base.errorMessage()};
        // A table made in latin1 or utf8 (three bytes) refuses the letters its set lacks.
        if (base.errorCode() == 1366)
            return ErreurEcriture{
                base.errorCode(), lsCommuns::kErreurSQL(),
                Commun::LibelleDynamique(lsDBErreurs::kJeuDeCaracteresMySQL(), db.databaseName()) +
                    QStringLiteral("\n\n") + base.errorMessage()};
        // Last of the MySQL cases: what is neither too long, nor a character set refusal, nor a
        // lock has no name here, and ErreurEcritureBase shows it as a plain SQL error.
        if (!base.BaseVerrouillee())
            return std::nullopt;
        return ErreurEcriture{base.errorCode(), lsCommuns::kErreurSQL(),
                              Commun::LibelleDynamique(lsDBErreurs::kFilmVerrouilleMySQL(), db.hostName()) +
                                  QStringLiteral("\n\n") + base.errorMessage()};
    }
    ErreurEcriture e;
    e.code = base.errorCode();
    e.titre = lsCommuns::kErreurSQL();
    const QSqlDatabase db = QSqlDatabase::database(base.ConnectionName(), false);
    // Must precede the filter on primary codes below: SQLite's busy code, 5, is none of the four
    // kept there, so a locked file would otherwise give nothing.
    if (base.BaseVerrouillee()) {
        const QFileInfo fichier(db.databaseName());
        e.detail = Commun::LibelleDynamique(lsDBErreurs::kBaseVerrouillee(), fichier.fileName(),
                                            QDir::toNativeSeparators(fichier.absolutePath())) +
                   QStringLiteral("\n\n") + base.errorMessage();
        return e;
    }
    // The same four codes as in CauseEcritureSQLite. Past this point an error is always returned,
    // even when no cause is found.
    const qint64 primaire = e.code & 0xff;
    if (primaire != kLectureSeule && primaire != kEntreeSortie && primaire != kPlein &&
        primaire != kOuvertureImpossible)
        return std::nullopt;
    const QFileInfo fichier(db.databaseName());
    const QString dossier = QDir::toNativeSeparators(fichier.absolutePath());
    const QString cause = CauseEcritureSQLite(base);
    // With no cause, the engine's message takes its place in the sentence, which is why it is not
    // appended again below.
    e.detail = Commun::LibelleDynamique(lsDBErreurs::kEcritureBaseImpossible(), fichier.fileName(), dossier,
                                        cause.isEmpty() ? base.errorMessage() : cause);
    // The engine's words after the cause, unless they say the same (a full disk, whatever its words).
    const auto sansPoint = [](QString t) {
        // Outer spaces and one final full stop are dropped, and the comparison ignores case, so
        // "Disk full." and "disk full" count as the same words.
        t = t.trimmed();
        if (t.endsWith(u'.'))
            t.chop(1);
        return t;
    };
    if (!cause.isEmpty() && primaire != kPlein &&
        sansPoint(cause).compare(sansPoint(base.errorMessage()), Qt::CaseInsensitive) != 0)
        e.detail += QStringLiteral("\n\n") + base.errorMessage();
    return e;
}

// The integrity check of the films' flags and links, and the repair of the flags.
// Check and repair use the same test of a valid flag (equal to 'OUI' or 'NON', letter for letter on
// both engines), so a repaired database passes the check.
#include "db/SqlOutils.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"

#include "core/Localisation.h"

#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kOui = QStringLiteral("OUI");
const QString kNon = QStringLiteral("NON");

// First word of each repair report line: the internet search window's text.
QString lsRechercheInternet_kChamp() {
    return Localisation::Texte(QStringLiteral("lsRechercheInternet.kChamp"), QStringLiteral("Field"));
}

// A column compared letter for letter: MySQL's collations compare texts without regard to case.
QString Exact(const QString& colonne, bool sqlite) {
    return sqlite ? colonne : QStringLiteral("CAST(") + colonne + QStringLiteral(" AS BINARY)");
}

// A flag exactly OUI or NON (NULL is neither).
QString DrapeauValide(const QString& colonne, bool sqlite, QVariantList& valeurs) {
    const QString col = Exact(colonne, sqlite);
    valeurs << kNon << kOui;
    return col + QStringLiteral(" = ? OR ") + col + QStringLiteral(" = ?");
}

// A file or folder link still in the old "Volume:Folder:file" form (Commun::CheminAncien): a native,
// Windows or relative path that holds ":" is left alone by the repair.
QString LienAncien(const QString& colType, const QString& colChemin, QVariantList& valeurs) {
    valeurs << QStringLiteral("FICHIER") << QStringLiteral("DOSSIER") << QStringLiteral(":")
            << QStringLiteral("/") << QStringLiteral("\\");
    return QStringLiteral("(") + colType + QStringLiteral(" LIKE ? OR ") + colType +
           QStringLiteral(" LIKE ?) AND INSTR(") + colChemin + QStringLiteral(", ?) > 0 AND INSTR(") +
           colChemin + QStringLiteral(", ?) = 0 AND INSTR(") + colChemin + QStringLiteral(", ?) = 0");
}

const char* const kDrapeaux[] = {"PretEnCours", "FilmVu", "Sortie"};
const std::pair<const char*, const char*> kLiens[] = {{"MediaType", "MediaChemin"}, {"BAType", "BAChemin"}};

} // namespace

namespace {

// The databases that passed the integrity check in this session, by any connection of any thread.
QSet<QString>& ChecksPassed() {
    static QSet<QString> passed;
    return passed;
}

QMutex& ChecksLock() {
    static QMutex lock;
    return lock;
}

} // namespace

QString mrtDatabase::CheckKey() const {
    if (IsSQLite())
        return QStringLiteral("sqlite:") + QFileInfo(db.databaseName()).canonicalFilePath();
    return QStringLiteral("mysql:") + db.hostName() + u':' + QString::number(db.port()) + u'/' +
           db.databaseName() + u'/' + dbPrefix;
}

void mrtDatabase::RememberCheck(bool passed) const {
    const QString key = CheckKey();
    const QMutexLocker locker(&ChecksLock());
    if (passed)
        ChecksPassed().insert(key);
    else
        ChecksPassed().remove(key);
}

bool mrtDatabase::CheckPassed() const {
    const QString key = CheckKey();
    const QMutexLocker locker(&ChecksLock());
    return ChecksPassed().contains(key);
}

std::optional<bool> mrtDatabase::CheckDBIntegrity() {
    // One pass over the films (this runs at every connection): the rows, the valid flags of each
    // kind, and the links still written in the old colon form.
    if (!ReconnectDB())
        return std::nullopt;
    const auto compte = [](const QString& condition) -> QString {
        return QStringLiteral(", SUM(CASE WHEN ") + condition + QStringLiteral(" THEN 1 ELSE 0 END)");
    };
    QString sql = QStringLiteral("SELECT COUNT(*)");
    QVariantList valeurs;
    for (const char* drapeau : kDrapeaux)
        sql += compte(DrapeauValide(ColonneSQL(QString::fromLatin1(drapeau)), IsSQLite(), valeurs));
    for (const auto& [type, chemin] : kLiens)
        sql += compte(LienAncien(ColonneSQL(QString::fromLatin1(type)),
                                 ColonneSQL(QString::fromLatin1(chemin)), valeurs));
    sql += QStringLiteral(" FROM ") + TableSQL(QStringLiteral("films"));

    QSqlQuery q(Db());
    q.prepare(sql);
    for (const QVariant& v : valeurs)
        q.addBindValue(v);
    // The row count first; over no row the sums are NULL, read as 0.
    const std::optional<qint64> total = Compter(q);
    if (!total)
        return std::nullopt;
    int colonne = 1;
    for (size_t i = 0; i < std::size(kDrapeaux); ++i) {
        if (q.value(colonne++).toLongLong() != *total)
            return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (q.value(colonne++).toLongLong() > 0)
            return false;
    }
    return true;
}

std::optional<qint64> mrtDatabase::CountDBIntegrityFaults() {
    ClearError();
    if (!ReconnectDB())
        return std::nullopt;
    QStringList fautes;
    QVariantList valeurs;
    for (const char* drapeau : kDrapeaux) {
        const QString col = ColonneSQL(QString::fromLatin1(drapeau));
        fautes << QStringLiteral("(") + col + QStringLiteral(" IS NULL OR NOT (") +
                      DrapeauValide(col, IsSQLite(), valeurs) + QStringLiteral("))");
    }
    for (const auto& [type, chemin] : kLiens)
        fautes << QStringLiteral("(") +
                      LienAncien(ColonneSQL(QString::fromLatin1(type)),
                                 ColonneSQL(QString::fromLatin1(chemin)), valeurs) +
                      u')';
    QSqlQuery q(Db());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + TableSQL(QStringLiteral("films")) +
              QStringLiteral(" WHERE ") + fautes.join(QStringLiteral(" OR ")));
    for (const QVariant& v : valeurs)
        q.addBindValue(v);
    return Compter(q);
}

QStringList mrtDatabase::UpdateDBIntegrity() {
    ClearError();
    QStringList rapport;
    const QString films = TableSQL(QStringLiteral("films"));
    const QString sortie = ColonneSQL(QStringLiteral("Sortie"));
    const QString champ = lsRechercheInternet_kChamp();
    auto ligne = [&](const char* colonne, const QString& valeur) -> QString {
        return champ + QStringLiteral(" '") + mrtDBRecord::GetDBLabel(QString::fromLatin1(colonne)) + u'\'' +
               valeur;
    };
    // A flag that is not exactly OUI or NON (NULL included) becomes OUI when it reads as OUI
    // regardless of case, else NON.
    auto normaliser = [&](const QString& col, bool avecNull) -> QString {
        const QString exact = Exact(col, IsSQLite());
        return QStringLiteral("UPDATE ") + films + QStringLiteral(" SET ") + col +
               QStringLiteral(" = CASE WHEN ") + col + QStringLiteral(" LIKE ? THEN ? ELSE ? END WHERE ") +
               (avecNull ? col + QStringLiteral(" IS NULL OR ") : QString()) + QStringLiteral("NOT (") +
               exact + QStringLiteral(" = ? OR ") + exact + QStringLiteral(" = ?)");
    };
    struct Etape {
        QString sql;
        QVariantList valeurs;
        QString ligne;
    };
    const QString egalOui = QStringLiteral(" = 'OUI'");
    const QString egalNon = QStringLiteral(" = 'NON'");
    const QList<Etape> etapes{
        {QStringLiteral("UPDATE ") + films + QStringLiteral(" SET ") + sortie +
             QStringLiteral(" = ? WHERE ") + sortie + QStringLiteral(" LIKE ?"),
         {kOui, QStringLiteral("Sorti")},
         ligne("Sortie", egalOui)},
        {normaliser(sortie, false), {kOui, kOui, kNon, kOui, kNon}, ligne("Sortie", egalNon)},
        {QStringLiteral("UPDATE ") + films + QStringLiteral(" SET ") + sortie +
             QStringLiteral(" = ? WHERE ") + sortie + QStringLiteral(" IS NULL"),
         {kNon},
         ligne("Sortie", QString())},
        {normaliser(ColonneSQL(QStringLiteral("PretEnCours")), true),
         {kOui, kOui, kNon, kOui, kNon},
         ligne("PretEnCours", egalNon)},
        {normaliser(ColonneSQL(QStringLiteral("FilmVu")), true),
         {kOui, kOui, kNon, kOui, kNon},
         ligne("FilmVu", egalNon)},
    };

    RunTransaction([&] {
        rapport.clear();
        for (const Etape& e : etapes) {
            QSqlQuery q(Db());
            q.prepare(e.sql);
            for (const QVariant& v : e.valeurs)
                q.addBindValue(v);
            // A correction refused rolls the others back: the next would only wait to be refused too (a
            // file locked by another program, each after the driver's wait).
            if (!Run(q))
                return;
            rapport << e.ligne;
        }
    });
    if (dbErrorCode == 0)
        RememberCheck(true);
    return rapport;
}

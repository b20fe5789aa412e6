// Sizes of the connected database, for the statistics window. Neither operation changes the
// failure state: a value is written only when its query succeeds.
#include "db/SqlOutils.h"
#include "db/mrtDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <optional>
#include <utility>

void mrtDatabase::DBCount(qint64& films, qint64& posters, qint64& loans, qint64& postersSize,
                          Failure* failure) {
    const qint64 codeAvant = errorCode();
    const QString messageAvant = errorMessage();
    const auto somme = [this]() -> std::optional<qint64> {
        if (!ReconnectDB())
            return std::nullopt;
        QSqlQuery q(Db());
        q.prepare(QStringLiteral("SELECT SUM(") + ColonneSQL(QStringLiteral("Taille")) +
                  QStringLiteral(") FROM ") + TableSQL(QStringLiteral("affiches")));
        return Compter(q); // the sum over no row is NULL, read as 0
    };
    const std::pair<qint64*, std::function<std::optional<qint64>()>> etapes[] = {
        {&films, [this] { return CompterTable(QStringLiteral("films")); }},
        {&posters, [this] { return CompterTable(QStringLiteral("affiches")); }},
        {&loans, [this] { return CompterTable(QStringLiteral("emprunteurs")); }},
        {&postersSize, somme},
    };
    Failure premier;
    for (const auto& [valeur, compter] : etapes) {
        ClearError();
        if (const std::optional<qint64> n = compter()) {
            *valeur = *n;
            continue;
        }
        if (premier.code == 0)
            premier = {errorCode(), errorMessage()};
        // A database lost (each count after it would first try to connect again) or refusing every read
        // alike (a file locked by another program: each count would wait the lock out again).
        if (BasePerdue() || BaseRefuse())
            break;
    }
    if (failure)
        *failure = premier;
    SetError(codeAvant, messageAvant);
}

void mrtDatabase::MySQLDBStats(qint64& filmsData, qint64& filmsIndex, qint64& postersData,
                               qint64& postersIndex, qint64& loansData, qint64& loansIndex) {
    struct Cible {
        const char* table;
        qint64& donnees;
        qint64& index;
    };
    const Cible cibles[] = {{"films", filmsData, filmsIndex},
                            {"affiches", postersData, postersIndex},
                            {"emprunteurs", loansData, loansIndex}};
    if (IsSQLite() || !Db().isValid())
        return;
    const qint64 codeAvant = errorCode();
    const QString messageAvant = errorMessage();
    for (const Cible& c : cibles) {
        // The exact table name, so that "_" or "%" in a prefix matches nothing else.
        QSqlQuery q(Db());
        q.prepare(QStringLiteral("SELECT DATA_LENGTH, INDEX_LENGTH FROM information_schema.TABLES "
                                 "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"));
        q.addBindValue(QString(dbPrefix + QString::fromLatin1(c.table)));
        if (!Run(q) || !q.next())
            continue;
        c.donnees = q.value(0).toLongLong();
        c.index = q.value(1).toLongLong();
    }
    SetError(codeAvant, messageAvant);
}

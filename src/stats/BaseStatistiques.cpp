#include "stats/BaseStatistiques.h"

#include "db/SQLiteNatif.h"

#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>
#include <utility>

using namespace TypesStatistiques;

QString BaseStatistiques::selection(const Type* type, bool inclureSortis) const {
    const QString note = QStringLiteral("f.") + ColonneSQL(QStringLiteral("Note"));
    const QString sortie = QStringLiteral("f.") + ColonneSQL(QStringLiteral("Sortie"));
    // Notes run from 0 to 10: the whole collection, films without a note included.
    QString where =
        QStringLiteral(" WHERE (") + note + QStringLiteral(" IS NULL OR ") + note + QStringLiteral(" <= 99)");
    // A taken-out film's flag is "OUI" in any case. SQLite compares it without a pattern: the same films
    // as LIKE 'OUI' (NOCASE folds A to Z, and no other letter folds to O, U or I), for less work a row.
    if (type && type->filmsSortis)
        where += QStringLiteral(" AND ") + sortie +
                 (IsSQLite() ? QStringLiteral(" = 'OUI' COLLATE NOCASE") : QStringLiteral(" LIKE 'OUI'"));
    else if (!inclureSortis && IsSQLite())
        where += QStringLiteral(" AND ") + sortie + QStringLiteral(" IS NOT 'OUI' COLLATE NOCASE");
    else if (!inclureSortis)
        where += QStringLiteral(" AND (") + sortie + QStringLiteral(" IS NULL OR ") + sortie +
                 QStringLiteral(" NOT LIKE 'OUI')");
    return where;
}

QString BaseStatistiques::requeteValeurs(const std::optional<Type>& type, bool inclureSortis) const {
    const QString films = TableSQL(QStringLiteral("films")) + QStringLiteral(" AS f");
    const QString id = QStringLiteral("f.") + ColonneSQL(QStringLiteral("ID"));
    QString sql;
    if (type && type->lecture == Lecture::Emprunteurs) {
        const QString e = TableSQL(QStringLiteral("emprunteurs")) + QStringLiteral(" AS e");
        // Loans in the order they were made, each joined with its film by the film's key (ordering by
        // film first would sort the whole join).
        sql = QStringLiteral("SELECT e.") + ColonneSQL(QStringLiteral("Emprunteur")) +
              QStringLiteral(" FROM ") + e + QStringLiteral(" JOIN ") + films + QStringLiteral(" ON ") + id +
              QStringLiteral(" = e.") + ColonneSQL(QStringLiteral("IDFilm")) +
              selection(&*type, inclureSortis) + QStringLiteral(" ORDER BY e.") +
              ColonneSQL(QStringLiteral("ID"));
    } else {
        // The column comes from the fixed list of types, never from outside.
        QString colonne = type ? QStringLiteral("f.") + ColonneSQL(type->colonne) : id;
        if (type && type->lecture == Lecture::Annee && !IsSQLite())
            colonne = QStringLiteral("CAST(") + colonne + QStringLiteral(" AS CHAR)"); // keeps 0000-00-00
        sql = QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ") + films +
              selection(type ? &*type : nullptr, inclureSortis) + QStringLiteral(" ORDER BY ") + id;
    }
    return sql;
}

bool BaseStatistiques::LireValeurs(const std::optional<Type>& type, bool inclureSortis,
                                   const std::function<bool(const QVariant&)>& valeur) {
    ClearError();
    if (!ReconnectDB())
        return false;
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    q.prepare(requeteValeurs(type, inclureSortis));
    if (!Run(q))
        return false;
    const bool lue = type.has_value();
    while (q.next()) {
        if (!valeur(lue ? q.value(0) : QVariant()))
            break;
    }
    if (q.lastError().isValid()) {
        SetError(q.lastError());
        return false;
    }
    return true;
}

std::optional<bool> BaseStatistiques::LireValeursSQLite(const std::optional<Type>& type, bool inclureSortis,
                                                        const std::function<bool(sqlite3_stmt*)>& ligne) {
    ClearError();
    if (!IsSQLite())
        return std::nullopt;
    if (!ReconnectDB())
        return false;
    sqlite3* h = SQLiteNatif::Handle(Db());
    if (!h)
        return std::nullopt;
    qint64 code = 0;
    QString message;
    if (!SQLiteNatif::Parcourir(h, requeteValeurs(type, inclureSortis), {}, ligne, code, message)) {
        SetError(code, message);
        return false;
    }
    return true;
}

QVariant BaseStatistiques::ValeurPilote(sqlite3_stmt* st, int colonne) {
    // As the Qt SQLite driver reads a column with its default precision.
    switch (sqlite3_column_type(st, colonne)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, colonne)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, colonne));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, colonne)),
                          sqlite3_column_bytes(st, colonne));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QString(static_cast<const QChar*>(sqlite3_column_text16(st, colonne)),
                       sqlite3_column_bytes16(st, colonne) / qsizetype(sizeof(QChar)));
    }
}

std::optional<BaseStatistiques::Totaux> BaseStatistiques::LireTotaux() {
    ClearError();
    if (!ReconnectDB())
        return std::nullopt;
    const QString achat = ColonneSQL(QStringLiteral("EntreePrix"));
    const QString vente = ColonneSQL(QStringLiteral("SortiePrix"));
    const QString supports = ColonneSQL(QStringLiteral("NombreSupport"));
    const QString sortie = ColonneSQL(QStringLiteral("Sortie")) + QStringLiteral(" LIKE 'OUI'");
    // MySQL columns are typed; an SQLite file may hold any text in them.
    QString lisible = QStringLiteral("1 = 1");
    QString illisible = QStringLiteral("NULL");
    if (IsSQLite()) {
        // A real may be an infinity ("1e400" is stored as one): not a price either.
        const auto nombre = [](const QString& c) -> QString {
            return QStringLiteral("(typeof(") + c + QStringLiteral(") IN ('integer', 'null') OR (typeof(") +
                   c + QStringLiteral(") = 'real' AND abs(") + c +
                   QStringLiteral(") <= 1.7976931348623157e308))");
        };
        // A number past what the editor takes (15 whole digits of a price, the count of a MySQL column)
        // would make the sums overflow: an infinite total, or an error that loses every total.
        const auto borne = [](const QString& c, const char* plafond) -> QString {
            return QStringLiteral("(") + c + QStringLiteral(" IS NULL OR abs(") + c + QStringLiteral(") < ") +
                   QLatin1String(plafond) + u')';
        };
        // A sale price is read only for a film taken out: a film kept adds its purchase whatever it holds.
        const auto siSorti = [&sortie](const QString& condition) -> QString {
            return QStringLiteral("(CASE WHEN ") + sortie + QStringLiteral(" THEN ") + condition +
                   QStringLiteral(" ELSE 1 END)");
        };
        const QString prixAchat = borne(achat, "1e15"), prixVente = siSorti(borne(vente, "1e15")),
                      compte = borne(supports, "2147483648"), venteNombre = siSorti(nombre(vente));
        lisible = nombre(achat) + QStringLiteral(" AND ") + venteNombre + QStringLiteral(" AND ") +
                  nombre(supports) + QStringLiteral(" AND ") + prixAchat + QStringLiteral(" AND ") +
                  prixVente + QStringLiteral(" AND ") + compte;
        // Each unreadable film's ID and its first unreadable column, with ">" for a number too large.
        QString cause = QStringLiteral("CASE");
        for (const auto& [condition, nom] :
             {std::pair{nombre(achat), "EntreePrix"}, std::pair{venteNombre, "SortiePrix"},
              std::pair{nombre(supports), "NombreSupport"}, std::pair{prixAchat, "EntreePrix>"},
              std::pair{prixVente, "SortiePrix>"}, std::pair{compte, "NombreSupport>"}})
            cause += QStringLiteral(" WHEN NOT ") + condition + QStringLiteral(" THEN '") +
                     QLatin1String(nom) + u'\'';
        cause += QStringLiteral(" END");
        illisible = QStringLiteral("GROUP_CONCAT(CASE WHEN NOT (") + lisible + QStringLiteral(") THEN ") +
                    ColonneSQL(QStringLiteral("ID")) + QStringLiteral(" || ':' || ") + cause +
                    QStringLiteral(" END, ',')");
    }
    // A MySQL float column holds 29.99 as 29.9899997...: its prices are summed to the cent. An SQLite file
    // holds each price as it was written (3.333 in three films makes 9.999): the total is rounded once,
    // shown.
    const auto prix = [this](const QString& c) {
        return IsSQLite() ? c : QStringLiteral("ROUND(") + c + QStringLiteral(", 2)");
    };
    const auto somme = [&](const QString& condition, const QString& valeur) -> QString {
        return QStringLiteral("SUM(CASE WHEN ") + condition + QStringLiteral(" THEN ") + valeur +
               QStringLiteral(" END)");
    };
    const QString avecSortie = lisible + QStringLiteral(" AND ") + sortie;
    const QString sql = QStringLiteral("SELECT ") + somme(lisible, prix(achat)) + QStringLiteral(", ") +
                        somme(lisible, supports) + QStringLiteral(", ") + somme(avecSortie, prix(vente)) +
                        QStringLiteral(", ") + somme(avecSortie, supports) + QStringLiteral(", ") +
                        illisible + QStringLiteral(" FROM ") + TableSQL(QStringLiteral("films"));
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    q.prepare(sql);
    if (!Run(q))
        return std::nullopt;
    if (!q.next()) {
        SetError(q.lastError());
        return std::nullopt;
    }
    Totaux t;
    t.achats = q.value(0).toDouble();
    t.supports = q.value(1).toLongLong();
    t.ventes = q.value(2).toDouble();
    t.supportsVendus = q.value(3).toLongLong();
    const QString liste = q.value(4).toString();
    for (const QString& film : liste.split(u',', Qt::SkipEmptyParts))
        t.illisibles << std::pair{film.section(u':', 0, 0).toLongLong(), film.section(u':', 1)};
    return t;
}

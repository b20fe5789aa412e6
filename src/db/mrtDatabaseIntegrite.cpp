// The integrity check of the films' flags and links, and the repair of the flags.
// Check and repair use the same test of a valid flag (equal to 'OUI' or 'NON'), so a repaired
// database passes the check.
#include "db/SqlOutils.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"

#include "core/Localisation.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kOui = QStringLiteral("OUI");
const QString kNon = QStringLiteral("NON");

// First word of each repair report line: the internet search window's text.
QString lsRechercheInternet_kChamp() {
    return Localisation::Texte(QStringLiteral("lsRechercheInternet.kChamp"), QStringLiteral("Field"));
}

} // namespace

std::optional<bool> mrtDatabase::CheckDBIntegrity() {
    const std::optional<qint64> total = CompterTable(QStringLiteral("films"));
    if (!total)
        return std::nullopt;
    const QString films = TableSQL(QStringLiteral("films"));

    for (const char* drapeau : {"PretEnCours", "FilmVu", "Sortie"}) {
        if (!ReconnectDB())
            return std::nullopt;
        const QString col = ColonneSQL(QString::fromLatin1(drapeau));
        QSqlQuery q(Db());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + films + QStringLiteral(" WHERE ") + col +
                  QStringLiteral(" = ? OR ") + col + QStringLiteral(" = ?"));
        q.addBindValue(kNon);
        q.addBindValue(kOui);
        const std::optional<qint64> valides = Compter(q);
        if (!valides)
            return std::nullopt;
        if (*valides != *total)
            return false;
    }

    // Links to a file or folder still written in the old colon form.
    for (const auto& [type, chemin] :
         {std::pair{"MediaType", "MediaChemin"}, std::pair{"BAType", "BAChemin"}}) {
        if (!ReconnectDB())
            return std::nullopt;
        const QString colType = ColonneSQL(QString::fromLatin1(type));
        QSqlQuery q(Db());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + films + QStringLiteral(" WHERE (") + colType +
                  QStringLiteral(" LIKE ? OR ") + colType + QStringLiteral(" LIKE ?) AND ") +
                  ColonneSQL(QString::fromLatin1(chemin)) + QStringLiteral(" LIKE ?"));
        q.addBindValue(QStringLiteral("FICHIER"));
        q.addBindValue(QStringLiteral("DOSSIER"));
        q.addBindValue(QStringLiteral("%:%"));
        const std::optional<qint64> anciens = Compter(q);
        if (!anciens)
            return std::nullopt;
        if (*anciens > 0)
            return false;
    }
    return true;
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
        return QStringLiteral("UPDATE ") + films + QStringLiteral(" SET ") + col +
               QStringLiteral(" = CASE WHEN ") + col + QStringLiteral(" LIKE ? THEN ? ELSE ? END WHERE ") +
               (avecNull ? col + QStringLiteral(" IS NULL OR ") : QString()) + QStringLiteral("NOT (") + col +
               QStringLiteral(" = ? OR ") + col + QStringLiteral(" = ?)");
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
            if (Run(q))
                rapport << e.ligne;
        }
    });
    return rapport;
}

#include "stats/CalculStatistiques.h"

#include "core/lsCommuns.h"
#include "stats/BaseStatistiques.h"

#include <sqlite3.h>

namespace {

// One row of an SQLite read into the count: the value is told by its storage class and its bytes (the
// number's own bytes, the stored text's UTF-8), so that a value met again costs no text and no
// hash of a text in UTF-16.
void AjouterLigne(CompteurCategories& compteur, sqlite3_stmt* st) {
    const int classe = sqlite3_column_type(st, 0);
    sqlite3_int64 n = 0;
    double d = 0;
    QByteArrayView cle; // NULL: none
    switch (classe) {
    case SQLITE_INTEGER:
        n = sqlite3_column_int64(st, 0);
        cle = QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n);
        break;
    case SQLITE_FLOAT:
        d = sqlite3_column_double(st, 0);
        cle = QByteArrayView(reinterpret_cast<const char*>(&d), sizeof d);
        break;
    case SQLITE_BLOB:
        cle =
            QByteArrayView(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        break;
    case SQLITE_NULL:
        break;
    default:
        cle = QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                             sqlite3_column_bytes(st, 0));
        break;
    }
    compteur.AjouterParCle(classe, cle, [st] { return BaseStatistiques::ValeurPilote(st, 0); });
}

} // namespace

ResultatCategories CalculStatistiques(BaseStatistiques& base, const OptionsStatistiques& options,
                                      const std::atomic<bool>& arret, const Signaleur& erreur) {
    const std::optional<TypesStatistiques::Type> type = TypesStatistiques::Trouver(options.type);
    CompteurCategories compteur(type, options.monnaie);
    std::optional<bool> lu = base.LireValeursSQLite(type, options.filmsSortis, [&](sqlite3_stmt* st) {
        AjouterLigne(compteur, st);
        return !arret.load(std::memory_order_relaxed);
    });
    if (!lu)
        lu = base.LireValeurs(type, options.filmsSortis, [&](const QVariant& valeur) {
            compteur.Ajouter(valeur);
            return !arret.load(std::memory_order_relaxed);
        });
    if (!*lu) {
        if (erreur)
            erreur(base.errorCode(), lsCommuns::kErreurSQL(),
                   lsCommuns::kMessageSQL() + QStringLiteral(" : ") + QChar(13) + base.errorMessage());
        return {};
    }
    return compteur.Resultat(options.triLibelles);
}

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
    const auto pilote = [st] { return BaseStatistiques::ValeurPilote(st, 0); };
    switch (classe) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_column_int64(st, 0);
        compteur.AjouterParCle(classe, QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n), pilote);
        return;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, 0);
        compteur.AjouterParCle(classe, QByteArrayView(reinterpret_cast<const char*>(&d), sizeof d), pilote);
        return;
    }
    case SQLITE_BLOB: {
        const auto* octets = static_cast<const char*>(sqlite3_column_blob(st, 0));
        compteur.AjouterParCle(classe, QByteArrayView(octets, sqlite3_column_bytes(st, 0)), pilote);
        return;
    }
    case SQLITE_NULL:
        compteur.AjouterParCle(classe, {}, pilote);
        return;
    default: {
        const auto* texte = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        compteur.AjouterParCle(classe, QByteArrayView(texte, sqlite3_column_bytes(st, 0)), pilote);
        return;
    }
    }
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

// Reading the films of an export a chunk at a time: one statement per table for many films.
#include "core/CommunNombres.h"
#include "db/FilmRow.h"
#include "db/SQLiteNatif.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

#include <array>
#include <charconv>
#include <vector>

namespace {

enum class Genre { Texte, Entier, Prix };

Genre GenreColonne(const QString& c) {
    if (c == QLatin1String("Duree") || c == QLatin1String("Note") || c == QLatin1String("NombreSupport"))
        return Genre::Entier;
    if (c == QLatin1String("EntreePrix") || c == QLatin1String("SortiePrix"))
        return Genre::Prix;
    return Genre::Texte;
}

QString Marques(qsizetype n) {
    QString m;
    m.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i)
        m += i ? QStringLiteral(",?") : QStringLiteral("?");
    return m;
}

QString TexteSQLite(sqlite3_stmt* st, int colonne) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, colonne));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, colonne)) : QString();
}

QString TexteValeur(sqlite3_value* v) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QString::fromUtf8(t, sqlite3_value_bytes(v)) : QString();
}

// What both chunk reads ask of the films table for `ids`: the IDs as values and their IN list, the
// columns (ID first) with the kind of each film column, and the SELECT of those columns.
struct Lot {
    Lot(const mrtDatabase& base, const QList<qint64>& ids)
        : dans(QStringLiteral(" IN (") + Marques(ids.size()) + QStringLiteral(")")),
          noms{base.ColonneSQL(QStringLiteral("ID"))} {
        valeurs.reserve(ids.size());
        for (qint64 id : ids)
            valeurs << id;
        for (const QString& c : FilmRow::Columns()) {
            noms << base.ColonneLue(c);
            genres << GenreColonne(c);
        }
        sql = QStringLiteral("SELECT ") + noms.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
              base.TableSQL(QStringLiteral("films")) + QStringLiteral(" WHERE ") +
              base.ColonneSQL(QStringLiteral("ID")) + dans;
    }
    QVariantList valeurs;
    QString dans;
    QStringList noms;
    QList<Genre> genres;
    QString sql;
};

// An empty film, copied for each film read (cheaper than clearing each one).
const mrtDBRecord& FilmVide() {
    static const mrtDBRecord vide;
    return vide;
}

} // namespace

bool mrtDatabase::ReadFilmsChunk(
    const QList<qint64>& ids, bool withPosters,
    const std::function<void(qint64 id, const mrtDBRecord* film, const QByteArray& poster)>& take,
    QHash<qint64, mrtDBBorrowerList>* loans) {
    ClearError();
    if (loans)
        loans->clear();
    if (ids.isEmpty())
        return true;
    if (!ReconnectDB())
        return false;
    const Lot lot(*this, ids);
    const QVariantList& valeurs = lot.valeurs;
    const QString& dans = lot.dans;
    const QStringList& colonnes = FilmRow::Columns();
    const QList<Genre>& genres = lot.genres;

    QHash<qint64, mrtDBRecord> films;
    films.reserve(ids.size());
    sqlite3* natif = IsSQLite() ? SQLiteNatif::Handle(db) : nullptr;
    if (natif) {
        qint64 code = 0;
        QString message;
        const bool ok = SQLiteNatif::Parcourir(
            natif, lot.sql, valeurs,
            [&](sqlite3_stmt* st) {
                const qint64 id = sqlite3_column_int64(st, 0);
                mrtDBRecord& r = *films.insert(id, FilmVide());
                r.SetValue(QStringLiteral("ID"), id);
                for (qsizetype i = 0; i < colonnes.size(); ++i) {
                    const int c = int(i) + 1;
                    const int type = sqlite3_column_type(st, c);
                    switch (genres[i]) {
                    case Genre::Entier:
                        r.SetValue(colonnes[i], type == SQLITE_INTEGER
                                                    ? sqlite3_column_int64(st, c)
                                                    : Commun::LectureEntier(TexteSQLite(st, c)));
                        break;
                    case Genre::Prix:
                        r.SetValue(colonnes[i], type == SQLITE_NULL   ? 0.0
                                                : type == SQLITE_TEXT ? TexteSQLite(st, c).toDouble()
                                                                      : sqlite3_column_double(st, c));
                        break;
                    case Genre::Texte:
                        r.SetStoredValue(colonnes[i], TexteSQLite(st, c));
                        break;
                    }
                }
                return true;
            },
            code, message);
        if (!ok) {
            SetError(code, message);
            return false;
        }
    } else {
        auto q = Exec(lot.sql, valeurs);
        if (!q)
            return false;
        while (q->next()) {
            const qint64 id = q->value(0).toLongLong();
            mrtDBRecord& r = *films.insert(id, FilmVide());
            r.SetValue(QStringLiteral("ID"), id);
            for (qsizetype i = 0; i < colonnes.size(); ++i) {
                const QVariant v = q->value(int(i) + 1);
                switch (genres[i]) {
                case Genre::Entier:
                    r.SetValue(colonnes[i], Commun::LectureEntier(StoredText(v)));
                    break;
                case Genre::Prix:
                    r.SetValue(colonnes[i], v.isNull() ? 0.0 : PrixLu(v).toDouble());
                    break;
                case Genre::Texte:
                    r.SetStoredValue(colonnes[i], StoredText(v));
                    break;
                }
            }
        }
        if (q->lastError().isValid() && q->lastError().type() != QSqlError::NoError) {
            SetError(q->lastError());
            return false;
        }
    }

    // The posters' files only: a picture is decoded by whoever writes it, one at a time.
    QHash<qint64, QByteArray> affiches;
    if (withPosters &&
        !ReadFirstPostersWhere(
            dans, valeurs, [&affiches](qint64 film, const QByteArray& file) { affiches.insert(film, file); }))
        return false;

    if (loans && !ReadLoansWhere(dans, valeurs, *loans))
        return false;

    for (qint64 id : ids) {
        const auto trouve = films.constFind(id);
        take(id, trouve == films.constEnd() ? nullptr : &*trouve, affiches.value(id));
    }
    return true;
}

namespace {

// Whether the SQLite library reads JSON: a chunk's IDs then go in as one array.
bool JSONDisponible() {
    static const bool oui =
        sqlite3_libversion_number() >= 3038000 && !sqlite3_compileoption_used("OMIT_JSON");
    return oui;
}

QString ListeJSON(const QList<qint64>& ids) {
    QByteArray liste;
    liste.reserve(ids.size() * 8 + 2);
    liste += '[';
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i)
            liste += ',';
        liste += QByteArray::number(ids[i]);
    }
    liste += ']';
    return QString::fromLatin1(liste);
}

// The films (columns `colonnes` of table `films`, row ID column `id`) of a JSON array of IDs, walked
// in the array's order, each found by its row ID: one statement for any chunk, whose rows come in
// the order of the IDs, repeated ones included.
QString LotJSON(const QStringList& colonnes, const QString& films, const QString& id) {
    QStringList qualifiees;
    for (const QString& c : colonnes)
        qualifiees << QStringLiteral("f.") + c;
    return QStringLiteral("SELECT ") + qualifiees.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM json_each(?) AS j CROSS JOIN ") + films + QStringLiteral(" AS f ON f.") +
           id + QStringLiteral(" = j.value");
}

// A row of the SQLite statement, read in place.
class TextesSQLite final : public mrtDatabase::FilmTexts {
public:
    explicit TextesSQLite(const QList<Genre>& genres) : genres_(genres), entiers_(size_t(genres.size())) {}
    void Ligne(sqlite3_stmt* st) { st_ = st; }
    qint64 ID() const override { return sqlite3_column_int64(st_, 0); }
    // Read through the column's value: each sqlite3_column_ call locks and checks the statement again,
    // which this connection, used by one thread only, does not need.
    QByteArrayView Text(qsizetype colonne) const override {
        sqlite3_value* v = sqlite3_column_value(st_, int(colonne) + 1);
        const int type = sqlite3_value_type(v);
        // Whole numbers written here: SQLite's own conversion allocates a text each time.
        if (type == SQLITE_INTEGER)
            return Entier(colonne, sqlite3_value_int64(v));
        if (genres_[colonne] == Genre::Entier)
            return Entier(colonne, Commun::LectureEntier(TexteValeur(v)));
        // The bytes as stored (a text needs no terminating copy); decimals written as text.
        const auto* t = static_cast<const char*>(sqlite3_value_blob(v));
        return t ? QByteArrayView(t, sqlite3_value_bytes(v)) : QByteArrayView();
    }
    double Price(qsizetype colonne) const override {
        sqlite3_value* v = sqlite3_column_value(st_, int(colonne) + 1);
        const int type = sqlite3_value_type(v);
        return type == SQLITE_NULL   ? 0.0
               : type == SQLITE_TEXT ? Commun::LecturePrixTexte(TexteValeur(v))
                                     : sqlite3_value_double(v);
    }

private:
    QByteArrayView Entier(qsizetype colonne, qint64 n) const {
        char* debut = entiers_[size_t(colonne)].data();
        const auto fin = std::to_chars(debut, debut + entiers_[size_t(colonne)].size(), n).ptr;
        return QByteArrayView(debut, fin - debut);
    }

    sqlite3_stmt* st_ = nullptr;
    const QList<Genre>& genres_;
    mutable std::vector<std::array<char, 24>> entiers_;
};

// A row of any other engine, its values turned to texts first.
class TextesLigne final : public mrtDatabase::FilmTexts {
public:
    qint64 ID() const override { return id; }
    QByteArrayView Text(qsizetype colonne) const override { return textes[colonne]; }
    double Price(qsizetype colonne) const override { return prix[colonne]; }
    qint64 id = 0;
    QList<QByteArray> textes;
    QList<double> prix;
};

} // namespace

bool mrtDatabase::ReadFilmTextsChunk(
    const QList<qint64>& ids, bool withPosters,
    const std::function<void(const FilmTexts& film, const QByteArray& poster)>& take,
    QHash<qint64, mrtDBBorrowerList>* loans) {
    ClearError();
    if (loans)
        loans->clear();
    if (ids.isEmpty())
        return true;
    if (!ReconnectDB())
        return false;
    const Lot lot(*this, ids);
    const QVariantList& valeurs = lot.valeurs;
    const QString& dans = lot.dans;

    // Posters and loans first, so that each film goes out whole as its row is read. The posters' files
    // only: a chunk of decoded posters takes gigabytes.
    QHash<qint64, QByteArray> affiches;
    if (withPosters &&
        !ReadFirstPostersWhere(
            dans, valeurs, [&affiches](qint64 film, const QByteArray& file) { affiches.insert(film, file); }))
        return false;
    if (loans && !ReadLoansWhere(dans, valeurs, *loans))
        return false;

    const QStringList& colonnes = FilmRow::Columns();
    const QList<Genre>& genres = lot.genres;
    const QString& sql = lot.sql;
    if (sqlite3* natif = IsSQLite() ? SQLiteNatif::Handle(db) : nullptr) {
        qint64 code = 0;
        QString message;
        TextesSQLite ligne(genres);
        auto lire = [&](sqlite3_stmt* st) {
            ligne.Ligne(st);
            take(ligne, affiches.value(sqlite3_column_int64(st, 0)));
            return true;
        };
        // The JSON form is one statement for every chunk: kept prepared for the next ones.
        sqlite3_stmt* garde = nullptr;
        if (JSONDisponible()) {
            const QString json =
                LotJSON(lot.noms, TableSQL(QStringLiteral("films")), ColonneSQL(QStringLiteral("ID")));
            std::unique_ptr<Prepared>& p = nativeStatements[json];
            if (!p) {
                p = std::make_unique<Prepared>();
                const QByteArray texte = json.toUtf8();
                p->ready = sqlite3_prepare_v3(natif, texte.constData(), int(texte.size()),
                                              SQLITE_PREPARE_PERSISTENT, &p->native, nullptr) == SQLITE_OK &&
                           p->native;
            }
            garde = p->ready ? p->native : nullptr;
        }
        const bool ok = garde ? SQLiteNatif::Parcourir(garde, {ListeJSON(ids)}, lire, code, message)
                              : SQLiteNatif::Parcourir(natif, sql, valeurs, lire, code, message);
        if (!ok)
            SetError(code, message);
        return ok;
    }
    auto q = Exec(sql, valeurs);
    if (!q)
        return false;
    TextesLigne ligne;
    ligne.textes.resize(colonnes.size());
    ligne.prix.resize(colonnes.size());
    while (q->next()) {
        ligne.id = q->value(0).toLongLong();
        for (qsizetype i = 0; i < colonnes.size(); ++i) {
            const QVariant v = q->value(int(i) + 1);
            switch (genres[i]) {
            case Genre::Entier:
                ligne.textes[i] = QByteArray::number(Commun::LectureEntier(StoredText(v)));
                break;
            case Genre::Prix:
                ligne.prix[i] = v.isNull() ? 0.0 : PrixLu(v).toDouble();
                ligne.textes[i].clear();
                break;
            case Genre::Texte:
                ligne.textes[i] = StoredText(v).toUtf8();
                break;
            }
        }
        take(ligne, affiches.value(ligne.id));
    }
    if (q->lastError().isValid() && q->lastError().type() != QSqlError::NoError) {
        SetError(q->lastError());
        return false;
    }
    return true;
}

bool mrtDatabase::ReadFirstPostersWhere(const QString& condition, const QVariantList& values,
                                        const std::function<void(qint64, const QByteArray&)>& take) {
    auto q = Exec(QStringLiteral("SELECT ") + ColonneSQL(QStringLiteral("IDFilm")) + QStringLiteral(", ") +
                      ColonneSQL(QStringLiteral("Affiche")) + QStringLiteral(" FROM ") +
                      TableSQL(QStringLiteral("affiches")) + QStringLiteral(" WHERE ") +
                      ColonneSQL(QStringLiteral("IDFilm")) + condition + QStringLiteral(" ORDER BY ") +
                      ColonneSQL(QStringLiteral("ID")),
                  values);
    if (!q)
        return false;
    QSet<qint64> vus;
    while (q->next()) {
        const qint64 film = q->value(0).toLongLong();
        // A film's first poster row is its poster, as ReadID takes it.
        if (vus.contains(film))
            continue;
        vus.insert(film);
        take(film, q->value(1).toByteArray());
    }
    // A row that cannot be read ends the walk too: the posters after it are not all there.
    if (q->lastError().isValid() && q->lastError().type() != QSqlError::NoError) {
        SetError(q->lastError());
        return false;
    }
    return true;
}

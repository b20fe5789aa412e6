/*
 * Gives the list benchmarks their common query and two ways to run it: through the program's
 * mrtDatabase, or on a bare sqlite3 handle as the reference. ListSQL and ListColumns describe the
 * same columns and must stay in step. BareSQLite handles are kept per film count in static maps
 * without a lock, so they are meant for one thread at a time.
 */
#include "BenchSupport.h"

#include "FilmCollectionGenerator.h"
#include "db/SQLiteNatif.h"
#include "db/mrtDatabase.h"

#include <map>

namespace BenchSupport {

const QStringList& ListColumns() {
    static const QStringList columns{QString(),
                                     QStringLiteral("TitreVF"),
                                     QStringLiteral("Annee"),
                                     QStringLiteral("Genre"),
                                     QStringLiteral("Duree"),
                                     QStringLiteral("Note"),
                                     QStringLiteral("EntreeDate")};
    return columns;
}

std::shared_ptr<mrtDatabase> Connect(int films) {
    auto db = std::make_shared<mrtDatabase>();
    if (db->ConnectDatabase(QStringLiteral("LocalSQL"), FilmCollectionGenerator::CollectionPath(films), {}, 0,
                            {}, {}, {}, {}) != mrtDatabase::NoError)
        qFatal("connect: %s", qPrintable(db->errorMessage()));
    return db;
}

// Five fixed columns come first, ID to FilmVu, then entries 1 to 6 of ListColumns() in their
// order, which is why TitreVF appears twice. The condition is appended as it is, so it must bring
// its own WHERE keyword.
QString ListSQL(const mrtDBCondition& c) {
    return QStringLiteral(
               "SELECT \"films\".\"ID\", \"films\".\"TitreVF\", \"films\".\"Sortie\", "
               "\"films\".\"PretEnCours\", \"films\".\"FilmVu\", \"films\".\"TitreVF\", \"films\".\"Annee\", "
               "\"films\".\"Genre\", \"films\".\"Duree\", \"films\".\"Note\", \"films\".\"EntreeDate\" "
               "FROM \"films\"") +
           c.where;
}

const BareSQLite& BareSQLite::Shared(int films) {
    static std::map<int, std::unique_ptr<BareSQLite>> open;
    auto& b = open[films];
    if (!b)
        b = std::make_unique<BareSQLite>(films);
    return *b;
}

// Has its own map, so a mapped handle never replaces the plain one for the same count.
const BareSQLite& BareSQLite::SharedMapped(int films) {
    static std::map<int, std::unique_ptr<BareSQLite>> open;
    auto& b = open[films];
    if (!b)
        b = std::make_unique<BareSQLite>(films, true);
    return *b;
}

BareSQLite::BareSQLite(int films, bool mapped) {
    // Without the library's own locking, as the program's connections open.
    sqlite3_open_v2(FilmCollectionGenerator::CollectionPath(films).toUtf8().constData(), &db_,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // The program's page cache, so that both sides read alike.
    SQLiteNatif::CacheLecture(db_);
    if (mapped)
        SQLiteNatif::LectureProjetee(db_);
}

BareSQLite::~BareSQLite() {
    sqlite3_close(db_);
}

// Adds up the UTF-8 length of every value read: a row holding "Drame" and 120 counts 5 + 3 = 8
// bytes, and a NULL counts 0.
std::int64_t BareSQLite::Run(const QString& sql, const QVariantList& values) const {
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &st, nullptr);
    // SQLite numbers its parameters from 1.
    int i = 1;
    for (const QVariant& v : values) {
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(st, i++, v.toLongLong());
        } else {
            const QByteArray b = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, since `b` is destroyed at the end of
            // this turn while the statement still needs the value.
            sqlite3_bind_text(st, i++, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
    }
    std::int64_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c) {
            // Must come before sqlite3_column_bytes: it converts numbers to text, and the length
            // is then that of the text.
            sqlite3_column_text(st, c);
            bytes += sqlite3_column_bytes(st, c);
        }
    }
    sqlite3_finalize(st);
    return bytes;
}

} // namespace BenchSupport

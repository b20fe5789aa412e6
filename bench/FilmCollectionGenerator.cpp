/*
 * Builds a film database from random draws and keeps it on disk for later runs. CollectionPath
 * asks Collection for a file in Folder(); Collection creates the database under a temporary name,
 * lets Fill insert the rows, then renames it. The draws come from one generator seeded with the
 * film count, so their number and order decide the content of every later row. Files already on
 * disk are reused as they are: after a change to the generator, delete them to see its effect.
 */
#include "FilmCollectionGenerator.h"

#include <map>

#include "db/mrtDatabase.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// The three empty entries give 3 titles in 10 no article. The others carry their own space or
// apostrophe, because Title puts nothing between article and first word.
const QStringList kArticles{"", "", "", "Le ", "La ", "Les ", "L'", "Un ", "The ", "A "};
const QStringList kMots{"été",     "nuit",     "château",    "rêve",    "dernière", "fenêtre", "garçon",
                        "océan",   "forêt",    "crépuscule", "mémoire", "frères",   "hôtel",   "Noël",
                        "cœur",    "éléphant", "silence",    "retour",  "étoile",   "voyage",  "ombre",
                        "chanson", "secret",   "île",        "Paris",   "Montréal", "Zoé",     "Ève",
                        "river",   "night",    "last",       "summer",  "king",     "ghost",   "machine",
                        "empire",  "winter",   "road",       "city",    "light",    "storm",   "dream"};
const QStringList kGenres{"Action",   "Animation",   "Aventure",     "Comédie",  "Comédie dramatique",
                          "Drame",    "Fantastique", "Guerre",       "Policier", "Science-fiction",
                          "Thriller", "Western",     "Documentaire", "Horreur",  "Musical"};
const QStringList kPays{"France", "États-Unis", "Royaume-Uni", "Italie",
                        "Japon",  "Canada",     "Belgique",    "Espagne"};
const QStringList kPrenoms{"Jean", "Hélène", "François", "Zoé",    "Émile",
                           "Marc", "Anaïs",  "Jérôme",   "Robert", "Meryl"};
const QStringList kNoms{"Dupré",  "Lefèvre", "Martin", "Béranger", "Smith",
                        "Müller", "Nuñez",   "Garçon", "Öberg"};
const QStringList kSupports{"DVD", "Blu-ray", "VHS", "Fichier", "Blu-ray 4K"};
const QStringList kEmprunteurs{"Marc", "Sophie", "Élodie", "Jean-Pierre", "Amélie", "Noël"};

// The list must not be empty: bounded gives an index from 0 to size - 1, and there is none for
// size 0.
QString Pick(QRandomGenerator& r, const QStringList& list) {
    return list.at(static_cast<int>(r.bounded(static_cast<quint32>(list.size()))));
}

// Draws two to four words, and capitalises the first only when no article precedes it: "Le " with
// "château" and "secret" gives "Le château secret", an empty article gives "Château secret". One
// title in ten ends with a number from 2 to 5.
QString Title(QRandomGenerator& r) {
    QString t = Pick(r, kArticles);
    const int words = 2 + static_cast<int>(r.bounded(3u));
    for (int i = 0; i < words; ++i) {
        QString w = Pick(r, kMots);
        if (i == 0 && t.isEmpty())
            w[0] = w[0].toUpper();
        t += (i ? QStringLiteral(" ") : QString()) + w;
    }
    if (r.bounded(10u) == 0)
        t += QStringLiteral(" %1").arg(2 + r.bounded(4));
    return t;
}

// Names are separated by a carriage return (character 13), with none after the last. The same name
// can be drawn twice.
QString People(QRandomGenerator& r, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << Pick(r, kPrenoms) + QLatin1Char(' ') + Pick(r, kNoms);
    return names.join(QChar(13));
}

QString Synopsis(QRandomGenerator& r) {
    QStringList words;
    const int n = 30 + static_cast<int>(r.bounded(40u));
    for (int i = 0; i < n; ++i)
        words << Pick(r, kMots);
    return words.join(QLatin1Char(' ')) + QLatin1Char('.');
}

// Counts 365 days a year, so leap days shorten the range a little: from 2000 the offset is 0 to
// 9124 days, and the latest date is 2024-12-24. fromYear must be below 2025, or there is no range
// to draw from.
QString Date(QRandomGenerator& r, int fromYear) {
    const QDate start(fromYear, 1, 1);
    return start.addDays(r.bounded(365 * (2025 - fromYear))).toString(QStringLiteral("yyyy-MM-dd"));
}

QByteArray Poster(QRandomGenerator& r) {
    QImage image(200, 300, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 200, 300);
    g.setColorAt(0, QColor::fromRgb(r.bounded(256), r.bounded(256), r.bounded(256)));
    g.setColorAt(1, QColor::fromRgb(r.bounded(256), r.bounded(256), r.bounded(256)));
    p.fillRect(image.rect(), g);
    // The painter has to release the image before it is encoded.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Inserts everything in one transaction, which spares SQLite a commit to disk for each row; a
// failed insert rolls the whole back. The seed is the film count, so a smaller collection is not
// the beginning of a larger one.
bool Fill(QSqlDatabase& db, int films, QString* erreur) {
    QRandomGenerator r(static_cast<quint32>(films));
    const auto fail = [&](const QSqlQuery& q) {
        if (erreur)
            *erreur = q.lastError().text();
        db.rollback();
        return false;
    };
    db.transaction();
    QSqlQuery film(db);
    // Values are bound by position, so the column list and `values` below must keep the same
    // order. No ID is given: loans and posters refer to a film by its loop number, which relies on
    // the new table numbering its rows from 1 in insertion order.
    film.prepare("INSERT INTO films (DateHeureMAJ, TitreVF, TitreVO, Genre, Pays, Annee, Duree, Note, "
                 "Acteurs, Realisateurs, "
                 "Commentaires, Synopsis, Bonus, Support, NombreSupport, Edition, Zone, Langues, SousTitres, "
                 "Audio, EntreeType, "
                 "EntreeSource, EntreePrix, EntreeDate, Sortie, SortieType, SortieDestinataire, SortiePrix, "
                 "SortieDate, "
                 "PretEnCours, FilmVu, Reference, BAType, BAChemin, MediaType, MediaChemin) VALUES "
                 "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    QSqlQuery loan(db);
    loan.prepare("INSERT INTO emprunteurs (DateHeureMAJ, Emprunteur, DateEmprunt, DateRetour, IDFilm) "
                 "VALUES (?,?,?,?,?)");
    QSqlQuery poster(db);
    poster.prepare("INSERT INTO affiches (DateHeureMAJ, IDFilm, Type, Taille, Affiche) VALUES (?,?,?,?,?)");
    QList<QByteArray> posters;
    // Sixteen posters are encoded once and shared by the films, which keeps JPEG work out of the
    // main loop.
    for (int i = 0; i < 16; ++i)
        posters << Poster(r);

    for (int i = 1; i <= films; ++i) {
        // About 3 films in 100 are taken out and 6 in 100 of the others are lent, so no film is
        // both. A film taken out skips the second draw.
        const bool out = r.bounded(100u) < 3;
        const bool lent = !out && r.bounded(100u) < 6;
        const QString title = Title(r);
        // A braced list is evaluated from left to right, so the draws happen in the order written.
        // Adding or moving one changes the rest of the collection.
        const QVariantList values{QStringLiteral("2024-06-01 10:00:00"),
                                  title,
                                  r.bounded(2u) ? Title(r) : QString(),
                                  Pick(r, kGenres),
                                  Pick(r, kPays),
                                  QString::number(1930 + r.bounded(96)),
                                  70 + r.bounded(130),
                                  r.bounded(11),
                                  People(r, 2 + r.bounded(5)),
                                  People(r, 1),
                                  QString(),
                                  Synopsis(r),
                                  QString(),
                                  Pick(r, kSupports),
                                  1,
                                  QString(),
                                  QStringLiteral("2"),
                                  QStringLiteral("Français, Anglais"),
                                  QStringLiteral("Français"),
                                  QStringLiteral("Dolby Digital 5.1"),
                                  QStringLiteral("Achat"),
                                  QStringLiteral("Boutique"),
                                  r.bounded(3000) / 100.0,
                                  Date(r, 2000),
                                  out ? QStringLiteral("OUI") : QStringLiteral("NON"),
                                  out ? QStringLiteral("Vente") : QString(),
                                  QString(),
                                  0.0,
                                  out ? Date(r, 2020) : QStringLiteral("0000-00-00"),
                                  lent ? QStringLiteral("OUI") : QStringLiteral("NON"),
                                  r.bounded(100u) < 60 ? QStringLiteral("OUI") : QStringLiteral("NON"),
                                  QString::number(i),
                                  QString(),
                                  QString(),
                                  QString(),
                                  QString()};
        // After exec, Qt starts again at the first placeholder, so the same prepared query serves
        // for each film.
        for (const QVariant& v : values)
            film.addBindValue(v);
        if (!film.exec())
            return fail(film);
        // A returned loan now and then, and the open loan of a lent film.
        if (lent || r.bounded(100u) < 4) {
            // The date 0000-00-00 marks a loan still open and goes with PretEnCours set to OUI;
            // the films not lent that come here, about 4 in 100, get a real return date.
            for (const QVariant& v :
                 QVariantList{QStringLiteral("2024-06-01 10:00:00"), Pick(r, kEmprunteurs), Date(r, 2015),
                              lent ? QStringLiteral("0000-00-00") : Date(r, 2021), i})
                loan.addBindValue(v);
            if (!loan.exec())
                return fail(loan);
        }
        if (r.bounded(100u) < 10) {
            // Reuses the posters in turn: film 35 takes number 35 % 16 = 3.
            const QByteArray& jpeg = posters.at(i % posters.size());
            for (const QVariant& v : QVariantList{QStringLiteral("2024-06-01 10:00:00"), i,
                                                  QStringLiteral("JPG"), jpeg.size(), jpeg})
                poster.addBindValue(v);
            if (!poster.exec())
                return fail(poster);
        }
    }
    return db.commit();
}

} // namespace

QString FilmCollectionGenerator::Collection(const QString& folder, int films, QString* erreur) {
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("marovinta-bench-%1.data").arg(films));
    if (QFile::exists(path))
        return path;
    // Each process builds its own copy: two benchmarks started at once must not write one file.
    const QString building = path + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
    // A killed process with the same id may have left its unfinished file here.
    QFile::remove(building);
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(building, code, message);
    if (code != 0) {
        if (erreur)
            *erreur = message;
        return {};
    }
    bool ok = false;
    {
        // The inner block destroys this handle before removeDatabase is called, as Qt requires,
        // and the file is closed before it is renamed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("generator"));
        db.setDatabaseName(building);
        ok = db.open() && Fill(db, films, erreur);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("generator"));
    // Another process may have finished the same collection first: its copy is as good.
    if (!ok || (!QFile::rename(building, path) && !QFile::exists(path))) {
        QFile::remove(building);
        return {};
    }
    // Finds nothing after a successful rename. When the other process's file was kept, because
    // QFile::rename does not overwrite, this deletes our spare copy.
    QFile::remove(building);
    return path;
}

QString FilmCollectionGenerator::Folder() {
    const QString env = qEnvironmentVariable("MAROVINTA_BENCH_DIR");
    return env.isEmpty() ? QDir(QDir::tempPath()).filePath(QStringLiteral("marovinta-bench")) : env;
}

// Remembers the path for each count, so the disk is checked once per process. The static map has
// no lock: call this from one thread at a time.
QString FilmCollectionGenerator::CollectionPath(int films) {
    static std::map<int, QString> chemins;
    QString& chemin = chemins[films];
    if (chemin.isEmpty()) {
        QString erreur;
        chemin = Collection(Folder(), films, &erreur);
        if (chemin.isEmpty())
            qFatal("collection of %d films: %s", films, qPrintable(erreur));
    }
    return chemin;
}

/*
 * Reads films in groups: their fields, first poster and loans come from separate statements over
 * the same list of IDs, joined in memory by film ID. Lire puts the result back in the order of the
 * list and, when a group fails, reads its films one by one to tell an unreadable film from a
 * failing database. NombreALire sizes a group beforehand by the weight of its posters.
 */
#include "mobile/FilmsParLots.h"

#include "db/FilmRow.h"
#include "db/SqlOutils.h"
#include "db/lsDBErreurs.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Runs statements about one group of IDs and keeps the error of a failed one. The list is held by
// reference, so it must outlive the object.
class Lecture {
public:
    Lecture(mrtDatabase& source, const QList<qint64>& ids) : source_(source), ids_(ids) {
        // One mark per ID: three IDs give " IN (?, ?, ?)".
        QStringList marques;
        for (qsizetype i = 0; i < ids.size(); ++i)
            marques << QStringLiteral("?");
        dans_ = QStringLiteral(" IN (") + marques.join(QStringLiteral(", ")) + QStringLiteral(")");
    }

    // Runs `sql` (the group's IDs bound to its marks) and gives each row to `ligne`; false when it fails.
    template <typename F> bool Parcourir(const QString& sql, F ligne) {
        QSqlQuery q(QSqlDatabase::database(source_.ConnectionName(), false));
        // Rows are walked once and in order, so the driver need not keep those already passed,
        // which counts when they carry posters.
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            return echec(q);
        // Marks are bound by position from 0, so `sql` must hold Dans() exactly once and no other
        // mark.
        for (qsizetype i = 0; i < ids_.size(); ++i)
            q.bindValue(int(i), ids_.at(i));
        if (!q.exec())
            return echec(q);
        while (q.next())
            ligne(q);
        // next() returns false at the end of the rows and also on an error; without this test a
        // reading cut short would pass for a complete one.
        if (q.lastError().isValid())
            return echec(q);
        return true;
    }

    QString Colonne(const char* nom) const { return source_.ColonneSQL(QLatin1String(nom)); }
    QString Table(const char* nom) const { return source_.TableSQL(QLatin1String(nom)); }
    const QString& Dans() const { return dans_; }
    const FilmsParLots::Echec& Erreur() const { return erreur_; }

private:
    bool echec(const QSqlQuery& q) {
        erreur_.code = SqlOutils::Code(q.lastError());
        erreur_.message = SqlOutils::Message(q.lastError());
        if (erreur_.message.isEmpty())
            erreur_.message = lsmrtDB::kUnknownParameter();
        return false;
    }

    mrtDatabase& source_;
    const QList<qint64>& ids_;
    QString dans_;
    FilmsParLots::Echec erreur_;
};

// The films of `ids` read together; nullopt (and `erreur` set) when a statement failed.
std::optional<QHash<qint64, FilmLu>> lireGroupe(mrtDatabase& source, const QList<qint64>& ids, bool affiches,
                                                FilmsParLots::Echec& erreur) {
    // One transaction, so that the three statements see the same films.
    if (!source.BeginBatch()) {
        erreur = {source.errorCode(), source.errorMessage()};
        return std::nullopt;
    }
    Lecture l(source, ids);
    QHash<qint64, FilmLu> films;
    // The ID takes column 0, so the fields are read from 1 to `nombre` and `valeurs` follows the
    // order of FilmRow::Columns().
    QStringList colonnes{l.Colonne("ID")};
    for (const QString& c : FilmRow::Columns())
        colonnes << source.ColonneSQL(c);
    const qsizetype nombre = FilmRow::Columns().size();
    bool ok = l.Parcourir(QStringLiteral("SELECT ") + colonnes.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM ") + l.Table("films") + QStringLiteral(" WHERE ") +
                              l.Colonne("ID") + l.Dans(),
                          [&](const QSqlQuery& q) {
                              FilmLu f;
                              const qint64 id = q.value(0).toLongLong();
                              f.id = id;
                              f.valeurs.reserve(nombre);
                              for (int i = 1; i <= nombre; ++i)
                                  f.valeurs << q.value(i);
                              films.insert(id, std::move(f));
                          });
    // A film's poster is its first row, as a record read takes it.
    QSet<qint64> avecAffiche;
    // Once a statement has failed the following ones are skipped, so the error kept in `l` is that
    // of the first failure.
    ok = ok &&
         (!affiches || l.Parcourir(QStringLiteral("SELECT ") + l.Colonne("IDFilm") + QStringLiteral(", ") +
                                       l.Colonne("Affiche") + QStringLiteral(" FROM ") + l.Table("affiches") +
                                       QStringLiteral(" WHERE ") + l.Colonne("IDFilm") + l.Dans() +
                                       QStringLiteral(" ORDER BY ") + l.Colonne("IDFilm") +
                                       QStringLiteral(", ") + l.Colonne("ID"),
                                   [&](const QSqlQuery& q) {
                                       const qint64 id = q.value(0).toLongLong();
                                       const auto f = films.find(id);
                                       // Rows come by ascending ID within a film. The set, not an
                                       // empty `affiche`, marks a film as served: if its rows 3
                                       // and 9 exist and 3 holds no image, the poster stays empty
                                       // and 9 is not taken.
                                       if (f != films.end() && !avecAffiche.contains(id)) {
                                           avecAffiche.insert(id);
                                           f->affiche = q.value(1).toByteArray();
                                       }
                                   }));
    ok = ok && l.Parcourir(QStringLiteral("SELECT ") + l.Colonne("IDFilm") + QStringLiteral(", ") +
                               l.Colonne("Emprunteur") + QStringLiteral(", ") + l.Colonne("DateEmprunt") +
                               QStringLiteral(", ") + l.Colonne("DateRetour") + QStringLiteral(" FROM ") +
                               l.Table("emprunteurs") + QStringLiteral(" WHERE ") + l.Colonne("IDFilm") +
                               l.Dans() + QStringLiteral(" ORDER BY ") + l.Colonne("IDFilm") +
                               QStringLiteral(", ") + l.Colonne("ID"),
                           [&](const QSqlQuery& q) {
                               const auto f = films.find(q.value(0).toLongLong());
                               if (f != films.end())
                                   f->prets << PretLu{FilmsParLots::TexteStocke(q.value(1)),
                                                      FilmsParLots::TexteStocke(q.value(2)),
                                                      FilmsParLots::TexteStocke(q.value(3))};
                           });
    // The batch is closed after a failure too; the error was already copied into `l` by then.
    source.EndBatch();
    if (!ok) {
        erreur = l.Erreur();
        return std::nullopt;
    }
    return films;
}

} // namespace

// The type is examined before nullness, so a null value typed as a date gives "0000-00-00", while
// a null of another plain type gives an empty string.
QString FilmsParLots::TexteStocke(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("0000-00-00");
    }
    case QMetaType::QDateTime:
        return SqlOutils::TexteMoment(value.toDateTime());
    default:
        return value.isNull() ? QString() : value.toString();
    }
}

// Gives how many films from the head of `ids` can be read together with posters totalling at most
// `octetsMax`. With a limit of 100 and sizes 60, 30 and 50, the totals run 60, 90, 140 and the
// answer is 2.
qsizetype FilmsParLots::NombreALire(mrtDatabase& source, const QList<qint64>& ids, bool affiches,
                                    qint64 octetsMax) {
    if (!affiches || ids.size() <= 1)
        return ids.size();
    Lecture l(source, ids);
    // A film's poster is its first row, as the reading takes it.
    QHash<qint64, qint64> tailles;
    // The size each poster row keeps beside its file: reading the files' lengths would read the files.
    const bool lu = l.Parcourir(QStringLiteral("SELECT ") + l.Colonne("IDFilm") + QStringLiteral(", ") +
                                    l.Colonne("Taille") + QStringLiteral(" FROM ") + l.Table("affiches") +
                                    QStringLiteral(" WHERE ") + l.Colonne("IDFilm") + l.Dans() +
                                    QStringLiteral(" ORDER BY ") + l.Colonne("IDFilm") +
                                    QStringLiteral(", ") + l.Colonne("ID"),
                                [&](const QSqlQuery& q) {
                                    const qint64 id = q.value(0).toLongLong();
                                    if (!tailles.contains(id))
                                        tailles.insert(id, q.value(1).toLongLong());
                                });
    // A failure here is not reported: the whole list is proposed, as if there were no limit.
    if (!lu)
        return ids.size();
    qint64 total = 0;
    qsizetype n = 0;
    while (n < ids.size()) {
        // A film without a poster row counts for 0. The first film is accepted whatever its size,
        // so a non-empty list gives at least 1 and a caller can advance.
        total += tailles.value(ids.at(n));
        if (n > 0 && total > octetsMax)
            break;
        ++n;
    }
    return n;
}

// On success the list has one entry per ID, in the order of `ids`, repeated IDs included. For
// films 4, 5 and 6 where only 5 fails, the group fails, then 4 and 6 are read alone and 5 gets an
// entry carrying its error. `echec` may therefore be filled even though a list is returned; only
// nullopt means failure.
std::optional<QList<FilmLu>> FilmsParLots::Lire(mrtDatabase& source, const QList<qint64>& ids, bool affiches,
                                                Echec& echec) {
    // An ID with no row is not an SQL failure: its entry has `absent` set, which the entries made
    // by `illisible` do not set.
    const auto filmDe = [](const QHash<qint64, FilmLu>& films, qint64 id) {
        const auto f = films.constFind(id);
        if (f != films.constEnd())
            return *f;
        FilmLu manquant;
        manquant.id = id;
        manquant.absent = true;
        manquant.erreur = lsDBErreurs::kFilmAbsent().arg(id);
        return manquant;
    };
    QList<FilmLu> resultat;
    resultat.reserve(ids.size());
    const std::optional<QHash<qint64, FilmLu>> films = lireGroupe(source, ids, affiches, echec);
    if (films) {
        for (const qint64 id : ids)
            resultat << filmDe(*films, id);
        return resultat;
    }
    // A lost link is the database's failure: each film read alone would wait to open it again.
    if (!source.LienOuvert())
        return std::nullopt;
    const auto illisible = [](qint64 id, const Echec& pourquoi) {
        FilmLu f;
        f.id = id;
        f.erreur = pourquoi.message;
        return f;
    };
    // A group of one has already been read alone, so a second attempt would teach nothing.
    if (ids.size() == 1) {
        resultat << illisible(ids.first(), echec);
        return resultat;
    }
    // Set when a statement group succeeds, even for a film no longer there, since the database did
    // answer. The final test counts distinct IDs: {8, 8} failing twice is one unreadable film and
    // gives two entries, whereas {8, 9} both failing gives nullopt.
    bool unLu = false;
    for (const qint64 id : ids) {
        // Kept apart from `echec`, which still holds the group's failure for the final test; only
        // a link lost on the way replaces it.
        Echec seul;
        const std::optional<QHash<qint64, FilmLu>> film = lireGroupe(source, {id}, affiches, seul);
        if (film) {
            unLu = true;
            resultat << filmDe(*film, id);
        } else if (source.LienOuvert()) {
            resultat << illisible(id, seul);
        } else {
            echec = seul;
            return std::nullopt;
        }
    }
    // Not one of several films reads alone either: the database fails, not its films.
    if (!unLu && QSet<qint64>(ids.cbegin(), ids.cend()).size() > 1)
        return std::nullopt;
    return resultat;
}

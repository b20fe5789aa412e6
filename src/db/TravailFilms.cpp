#include "db/TravailFilms.h"

#include "db/ErreurEcriture.h"
#include "db/mrtDatabase.h"

#include <algorithm>
#include <utility>

TravailFilms::TravailFilms(mrtDatabase& base, QList<qint64> ids, Operation operation, Cadence cadence,
                           QObject* parent)
    : QObject(parent), base_(base), ids_(std::move(ids)), operation_(std::move(operation)),
      cadence_(cadence) {
    minuterie_.setSingleShot(true);
    minuterie_.setInterval(0);
    connect(&minuterie_, &QTimer::timeout, this, &TravailFilms::tranche);
}

void TravailFilms::Demarrer() {
    if (enCours_)
        return;
    enCours_ = true;
    minuterie_.start();
}

void TravailFilms::DemarrerMaintenant() {
    if (enCours_)
        return;
    enCours_ = true;
    tranche();
}

void TravailFilms::Arreter() {
    arret_ = true;
}

void TravailFilms::ExecuterTout() {
    enCours_ = true;
    synchrone_ = true;
    while (enCours_)
        tranche();
    synchrone_ = false;
}

QStringList TravailFilms::Erreurs() const {
    QStringList lignes;
    lignes.reserve(echecs_.size());
    for (const auto& [id, message] : echecs_)
        lignes << QString::number(id) + QStringLiteral(" (") + message + u')';
    return lignes;
}

void TravailFilms::tranche() {
    if (!enCours_)
        return;
    // Looked at before the batch: opening one may try a connection again.
    if (arret_) {
        finir();
        return;
    }
    struct Film {
        qint64 id;
        Issue issue;
        QString message;
    };
    QList<Film> films;
    // Without a batch (the link is there but could not open one) each film is its own transaction.
    const bool lot = base_.BeginBatch();
    if (!lot && !base_.LienOuvert()) {
        // The link is gone and could not be opened again: each film would wait for a connection of its own.
        perte_ = EchecBase{base_.errorCode(), base_.errorMessage()};
        finir();
        return;
    }
    const int filmsMax =
        suivant_ == 0 && cadence_.premiereTranche > 0 ? cadence_.premiereTranche : cadence_.filmsMax;
    // A database another program holds locked: every film would wait for the lock in turn. The films
    // from the one that met it on are left as they were.
    const auto verrouillee = [this] {
        if (!base_.BaseVerrouillee())
            return false;
        perte_ = EchecBase{base_.errorCode(),
                           base_.IsSQLite() ? ErreurEcritureBase(base_).detail : base_.errorMessage()};
        return true;
    };
    QElapsedTimer duree;
    duree.start();
    const qsizetype debut = suivant_;
    while (!arret_ && !perte_ && suivant_ < ids_.size() && films.size() < filmsMax &&
           (films.isEmpty() || duree.elapsed() < cadence_.dureeMs)) {
        if (groupee_) {
            const qsizetype n =
                std::min<qsizetype>({kFilmsParGroupe, filmsMax - films.size(), ids_.size() - suivant_});
            const QList<qint64> groupe = ids_.mid(suivant_, n);
            QStringList messages(n);
            const QList<Issue> issues = groupee_(base_, groupe, messages);
            qsizetype gardes = n;
            if (issues.value(n - 1, Issue::Echec) == Issue::Echec && verrouillee())
                while (gardes > 0 && issues.value(gardes - 1, Issue::Echec) == Issue::Echec)
                    --gardes;
            suivant_ += gardes;
            for (qsizetype i = 0; i < gardes; ++i)
                films.append({groupe[i], issues.value(i, Issue::Echec), messages.value(i)});
            continue;
        }
        const qint64 id = ids_[suivant_];
        QString message;
        const Issue issue = operation_(base_, id, message);
        if (issue == Issue::Echec && verrouillee())
            break;
        // The engine's words for a file that refuses writes ("unable to open database file") may not be
        // the cause: the file and its folder tell it, said with their names.
        if (issue == Issue::Echec)
            if (QString cause = EcritureSQLiteRefusee(base_); !cause.isEmpty()) {
                if (cause.endsWith(u'.'))
                    cause.chop(1);
                message = cause;
            }
        if (issue == Issue::Echec && base_.EcritureIncertaine())
            incertains_ << id;
        ++suivant_;
        films.append({id, issue, message});
    }
    const bool garde = !lot || base_.EndBatch();
    if (!garde && verrouillee()) {
        // Its commit refused by another program's lock (a reader holding the file): nothing of the slice was
        // kept, and every later slice would wait for the lock in turn. The slice's films are left as they
        // were, with the ones after them.
        suivant_ = debut;
        films.clear();
    } else if (!garde) {
        // Nothing of the slice was kept, or, its commit left unanswered, what was is not known.
        const bool incertaine = base_.EcritureIncertaine();
        for (Film& f : films) {
            if (f.issue == Issue::Fait) {
                f.issue = Issue::Echec;
                f.message = base_.errorMessage();
                if (incertaine)
                    incertains_ << f.id;
            }
        }
    }
    for (const Film& f : std::as_const(films)) {
        if (f.issue == Issue::Fait)
            faits_ << f.id;
        else if (f.issue == Issue::Saute)
            ++sautes_;
        else
            echecs_.append({f.id, f.message});
        Q_EMIT FilmTraite(f.id, f.issue);
    }
    Q_EMIT Progression(suivant_, ids_.size());
    if (!arret_ && !perte_ && suivant_ < ids_.size()) {
        if (!synchrone_)
            minuterie_.start();
        return;
    }
    finir();
}

void TravailFilms::finir() {
    enCours_ = false;
    minuterie_.stop();
    Q_EMIT Termine();
}

#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

class mrtDatabase;

// How long a slice of a job may run and how many films it may hold.
struct CadenceTravail {
    int dureeMs = 80;
    int filmsMax = 10000;
    // Films of the first slice at most, when more than 0 (a job whose first slice is run at once).
    int premiereTranche = 0;
};

// A job over a list of films, run in slices on the interface thread: a slice handles films in one
// database batch for a short while, commits them together, then gives the event loop a turn so the
// window shows its progress and answers Stop. Stop is looked at before every film: once it is
// pressed, no further film is touched. A film counts as done only once its slice is committed. A slice
// that finds the database's link gone, and cannot open it again, ends the job (Perte), as does the first
// film, group or commit that finds the database locked by another program.
class TravailFilms : public QObject {
    Q_OBJECT
public:
    enum class Issue { Fait, Saute, Echec };
    // Handles one film inside the batch of `base`; `message` tells why it failed.
    using Operation = std::function<Issue(mrtDatabase& base, qint64 id, QString& message)>;

    // Handles the films of `ids` together inside the batch: one issue per film, in their order, and
    // `messages` (as long as `ids`) telling why a film failed.
    using OperationGroupee =
        std::function<QList<Issue>(mrtDatabase& base, const QList<qint64>& ids, QStringList& messages)>;
    // Films handed at once to a grouped operation.
    static constexpr int kFilmsParGroupe = 100;

    using Cadence = CadenceTravail;

    TravailFilms(mrtDatabase& base, QList<qint64> ids, Operation operation,
                 Cadence cadence = CadenceTravail(), QObject* parent = nullptr);

    // The films are handed to `groupee` by groups instead of one by one to the operation.
    void Grouper(OperationGroupee groupee) { groupee_ = std::move(groupee); }
    // The first slice runs at the next turn of the event loop.
    void Demarrer();
    // The first slice runs now, before this returns; the next ones as with Demarrer.
    void DemarrerMaintenant();
    // No film is started after this; the slice under way is committed and the job ends.
    void Arreter();
    bool EnCours() const { return enCours_; }
    bool Arrete() const { return arret_; }
    // Runs every slice (those left, once started) at once, without the event loop.
    void ExecuterTout();

    qsizetype Total() const { return ids_.size(); }
    // Films handled so far (done, skipped or failed).
    qsizetype Position() const { return suivant_; }
    const QList<qint64>& Faits() const { return faits_; }
    qsizetype Sautes() const { return sautes_; }
    qsizetype Echecs() const { return echecs_.size(); }
    // Each failed film's ID with the engine's message.
    const QList<std::pair<qint64, QString>>& EchecsParFilm() const { return echecs_; }
    // The failed films whose write may have been stored all the same: their slice's commit lost the link to
    // the server.
    const QList<qint64>& Incertains() const { return incertains_; }
    // The same failures, one line each: "ID (message)".
    QStringList Erreurs() const;

    // The database's failure that stopped the job: a slice found its link gone, and it could not be
    // opened again, or a film met a lock another program holds (for SQLite, the message names the file).
    // The films from Position() on were left as they were.
    struct EchecBase {
        qint64 code = 0;
        QString message;
    };
    const std::optional<EchecBase>& Perte() const { return perte_; }

Q_SIGNALS:
    // After each slice: films handled so far, out of the total.
    void Progression(qsizetype position, qsizetype total);
    // Once per film, after its slice was committed (or failed).
    void FilmTraite(qint64 id, TravailFilms::Issue issue);
    void Termine();

private:
    void tranche();
    void finir();

    mrtDatabase& base_;
    QList<qint64> ids_;
    Operation operation_;
    OperationGroupee groupee_;
    Cadence cadence_;
    QTimer minuterie_;
    qsizetype suivant_ = 0;
    QList<qint64> faits_;
    qsizetype sautes_ = 0;
    QList<std::pair<qint64, QString>> echecs_;
    QList<qint64> incertains_;
    std::optional<EchecBase> perte_;
    bool enCours_ = false;
    bool arret_ = false;
    bool synchrone_ = false;
};

#pragma once

#include "db/ParametresConnexion.h"
#include "emprunts/ErreurBase.h"
#include "process/ExecutionProcess.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class mrtDatabase;
struct mrtDBLoanHistoryRow;

// One row of the loan history: each column's text and its sort key.
struct LigneHistorique {
    QString emprunteur;
    QString titre;
    QString dateEmprunt;    // in the profile's format
    QString dateEmpruntCle; // as stored
    QString dateRetour;     // in the profile's format; "Lend" while the film is out
    QString dateRetourCle;  // as stored; "0000-00-00" while the film is out
};

// What the history job reads: the films taken out too or not, dates in the profile's format.
struct OptionsHistorique {
    bool avecSortis = false;
    QString format;
};

// How far the history job has gone: the films it reads and the films begun, which climbs from 1 to
// the number of films. Written by the job, read by the window while the job runs.
struct ProgressionHistorique {
    std::atomic<qint64> maximum{0};
    std::atomic<qint64> valeur{0};
};

// What the history job hands over: its rows (none when stopped) and its failure, if any.
struct ResultatHistorique {
    QList<LigneHistorique> lignes;
    std::optional<ErreurBase> erreur;
};

namespace HistoriquePrets {

enum Colonne { Emprunteur = 0, Titre, DateEmprunt, DateRetour, NombreColonnes };

LigneHistorique Ligne(const mrtDBLoanHistoryRow& pret, const QString& format);

// -1, 0 or 1 for an ascending sort on `colonne`, then on two more columns: Lent to by lent date and
// title, Title by borrower and lent date, either date by borrower and title. Letter case aside.
int Comparer(const LigneHistorique& a, const LigneHistorique& b, int colonne);

// Reads the whole history on `base`, in one statement; stops early once `arreter` is set. The
// failure, when the reading fails.
std::optional<ErreurBase> Lire(mrtDatabase& base, bool avecSortis, const QString& format,
                               QList<LigneHistorique>& lignes, const std::atomic<bool>* arreter = nullptr,
                               std::atomic<qint64>* lues = nullptr);

// The history job, on a worker: reads on the worker's connection to `connexion` (opened by its first
// job and kept for the next ones; a connection that cannot be opened is the failure), and stops
// between rows once `rapport` asks. The films are counted first, then `progression` follows the film
// whose loans are read, and ends on the number of films.
ResultatHistorique Tache(const ParametresConnexion& connexion, const OptionsHistorique& options,
                         RapportTravail& rapport, ProgressionHistorique* progression = nullptr);

} // namespace HistoriquePrets

// Runs the history job on a thread that lives as long as this object, so that the thread's connection
// serves the next readings. The window reads, once the job has ended, its rows or its failure.
// Destroying it stops the job and waits for it.
class TacheHistorique {
public:
    TacheHistorique() = default;
    ~TacheHistorique();
    TacheHistorique(const TacheHistorique&) = delete;
    TacheHistorique& operator=(const TacheHistorique&) = delete;

    // Stops a reading under way, then reads the history of the profile that `connexion` names.
    void Demarrer(const ParametresConnexion& connexion, bool avecSortis, const QString& format);
    // Asks the job to stop and waits until it has.
    void Arreter();
    bool EnCours() const { return execution_.Tourne(); }
    // The progress of the job under way (0 of 0 until its films are counted).
    qint64 ProgressionMax() const { return progression_.maximum.load(); }
    qint64 ProgressionValeur() const { return progression_.valeur.load(); }
    // Once the job has ended: what it gathered (nothing when stopped) and its failure, if any.
    QList<LigneHistorique> Lignes() const;
    std::optional<ErreurBase> Erreur() const;

private:
    mutable QMutex verrou_;
    ResultatHistorique resultat_;
    ProgressionHistorique progression_;
    ExecutionProcess execution_{TravailFond::Fil::Garde};
};

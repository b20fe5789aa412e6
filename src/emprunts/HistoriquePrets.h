#pragma once

#include "core/TravailFond.h"
#include "db/ParametresConnexion.h"
#include "emprunts/ErreurBase.h"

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

} // namespace HistoriquePrets

// The history job: on a thread that lives as long as the job object, over that thread's connection
// (opened by the first reading and kept for the next ones). The window reads its progress and, once
// it has ended, its rows or its failure. Stopped by a flag that it checks between rows; destroying it
// stops and waits for it.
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
    bool EnCours() const { return fil_.EnCours(); }
    // Rows gathered so far.
    qint64 Lues() const { return lues_.load(); }
    // Once the job has ended: what it gathered (nothing when stopped) and its failure, if any.
    QList<LigneHistorique> Lignes() const;
    std::optional<ErreurBase> Erreur() const;

private:
    std::atomic<qint64> lues_{0};
    mutable QMutex verrou_;
    QList<LigneHistorique> lignes_;
    std::optional<ErreurBase> erreur_;
    TravailFond fil_;
};

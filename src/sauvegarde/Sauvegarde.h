#pragma once

#include "db/ParametresConnexion.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <functional>

class mrtDatabase;
class RapportTravail;

// One profile's row of the backup window: what the list shows, and whether this run backed it up.
struct LigneSauvegarde {
    QString profil;
    QString date; // the last backup in display form, or "Never"
    QString comment;
    bool error = false;
    bool sauvegarde = false; // backed up by this run
};

// The rows that the job writes while the window reads them: every access takes the lock, so the
// window never sees a half-written row.
class LignesSauvegarde {
public:
    explicit LignesSauvegarde(QList<LigneSauvegarde> lignes = {}) : lignes_(std::move(lignes)) {}
    QList<LigneSauvegarde> Copie() const;
    void Definir(QList<LigneSauvegarde> lignes);
    qsizetype Nombre() const;
    void Modifier(qsizetype i, const std::function<void(LigneSauvegarde&)>& changement);
    // Every profile was backed up by the run (true with none), a stop asked once the last was copied
    // included: the run is then a whole backup.
    bool ToutesSauvegardees() const;

private:
    mutable QMutex mutex_;
    QList<LigneSauvegarde> lignes_;
};

// A profile to back up, its connection read on the interface thread.
struct ProfilASauvegarder {
    QString profil;
    ParametresConnexion connexion;
};

struct OptionsSauvegarde {
    QString dossier;     // the chosen folder; empty when the choice was cancelled
    QDateTime moment;    // the run's time, the same for every profile backed up
    QString formatDates; // the active profile's display date format
};

// The backup job: each profile of `profils` (row i of `lignes`) into `dossier`, the SQLite file
// copied, a MySQL profile rebuilt film by film as a new SQLite file with its posters and loans. Each
// file is made under a hidden name and takes its backup name only once complete. A profile that fails
// gets its reason and "error"; its partial file is removed. A stop is honoured between profiles and
// between films; the profile being copied is then dropped.
void SauvegarderProfils(const OptionsSauvegarde& options, const QList<ProfilASauvegarder>& profils,
                        LignesSauvegarde& lignes, RapportTravail& rapport);

// "backup_<profile made safe>_<yyyyMMddhhmmss>" of `moment`, the root of a backup file's name; a profile
// name too long for a file name is cut (SqlOutils::RacineSauvegarde).
QString RacineSauvegarde(const QString& profil, const QDateTime& moment);

// How a copy of films into a new SQLite file ended.
struct ResultatCopie {
    enum class Etat { Copie, Arretee, EchecSource, EchecCible };
    Etat etat = Etat::Copie;
    qint64 code = 0;
    QString message;
};

// Copies the films `ids` of `source` (any engine), each with its posters and every loan, into the
// empty SQLite database `fichierCible`, where they are numbered from 1 in the order of `ids`. Films
// and their posters are read by chunks (the loans, small rows, at once) and written by chunks, one
// transaction per chunk. `avancer` is told each film written (n of N) and stops the copy by
// returning false. A film that is gone from the source is passed over.
ResultatCopie CopierFilms(mrtDatabase& source, const QList<qint64>& ids, const QString& fichierCible,
                          const std::function<bool(qint64 n, qint64 total)>& avancer);

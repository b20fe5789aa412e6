#pragma once

#include <QString>
#include <QtGlobal>

// What a job sees of its window while it runs on a worker thread: where its messages and its progress
// go, and whether a stop was asked. Every call is safe from the worker and touches no control, so the
// job is a plain function of its area's logic library, tested with a recording reporter:
//     ResultatImport ImporterFilms(const OptionsImport& options, const ParametresConnexion& connexion,
//                                  RapportTravail& rapport);
class RapportTravail {
public:
    virtual ~RapportTravail() = default;

    // One line for the window's message list; `icone` is a Process::Icons value.
    virtual void Message(const QString& texte, int icone) = 0;
    // The progress for the window's bar and its status text (see CalculerProgression).
    virtual void Progression(qint64 valeur, qint64 maximum, const QString& texte) = 0;
    // True once a stop was asked: the job looks between films and returns soon after, leaving the
    // database as its last committed film left it.
    virtual bool ArretDemande() const = 0;
};

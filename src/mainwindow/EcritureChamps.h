#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <deque>
#include <functional>

class TravailFilms;
class mrtDatabase;

// Writes fields into a list of films as a `TravailFilms` job: in slices of one database batch each,
// so that the window handles its events between slices; a write asked for while another runs waits
// for it. Films that cannot be read or written, and those that a lost database left unwritten, are
// gathered and given when the write ends.
class EcritureChamps : public QObject {
    Q_OBJECT
public:
    // Films of the first slice, written at once, before Ecrire returns; the next slices are the
    // job's usual ones.
    static constexpr qsizetype kTranche = 50;
    // Films a lost database left unwritten that the report names, before the count of them all.
    static constexpr qsizetype kNomsMontres = 10;

    explicit EcritureChamps(QObject* parent = nullptr);
    ~EcritureChamps() override;

    // Sets `champs` to `valeurs` in films `ids` of `base`.
    void Ecrire(mrtDatabase& base, const QList<qint64>& ids, const QStringList& champs,
                const QVariantList& valeurs);
    // The title the film list shows for a film, empty when it knows none: a failed film's name when the
    // database cannot give its title.
    void NommerPar(std::function<QString(qint64)> titre) { titreListe_ = std::move(titre); }
    bool EnCours() const { return !attente_.empty(); }
    // Writes what remains of every write now, before returning: the base they were asked for may be
    // about to change (another profile) or be closed.
    void Finir();

Q_SIGNALS:
    // One write ended: `ids` are the films it was asked for, `echecs` says each film that could not be
    // read or written, and `verrouilles` are the films left as they were because another program holds the
    // database locked.
    void Terminee(const QStringList& echecs, const QList<qint64>& ids, const QList<qint64>& verrouilles);

private:
    struct Ecriture {
        mrtDatabase* base;
        QList<qint64> ids;
        QStringList champs;
        QVariantList valeurs;
    };
    // Starts the first waiting write: its first slice now when `maintenant`.
    void lancer(bool maintenant);
    void terminee();

    // The write under way first, then those that wait for it.
    std::deque<Ecriture> attente_;
    TravailFilms* travail_ = nullptr;
    std::function<QString(qint64)> titreListe_;
};

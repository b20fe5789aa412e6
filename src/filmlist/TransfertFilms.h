#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class mrtDatabase;

// The connection settings of a profile's database, in the order ConnectDatabase takes them.
struct BaseProfilCible {
    QString type;
    QString filename;
    QString host;
    qint64 port = 0;
    QString base;
    QString user;
    QString password;
    QString prefix;
    // The profile's name, as errors name the target.
    QString profil;
};

// Copies or moves films from the active profile's database into another profile's, going on with the
// next film after a failure of a film; those failures are told in one report at the end: the first one,
// then every film that failed. A failure of either database itself stops there instead, with one report:
// why, then the films left. Such a failure finds it gone (its link lost, its
// SQLite file no longer a database) or refusing every film (read-only, full, writes denied, an I/O error,
// locked by another program).
class TransfertFilms {
public:
    struct Services {
        // A new unconnected database object; none: a plain mrtDatabase.
        std::function<std::unique_ptr<mrtDatabase>()> NouvelleBase;
        QString dossierTemporaire;
        // The error dialog: code, title, detail.
        std::function<void(qint64, const QString&, const QString&)> Erreur;
        // The progress sheet.
        std::function<void(qint64 total, const QString& message, qint64 seuil)> Init;
        std::function<void(qint64 position, qint64 pas)> Afficher;
        std::function<void()> Liberer;
        // A film as the report of a stop names it; none: its ID.
        std::function<QString(qint64)> Nom;
    };

    struct Resultat {
        bool ouverte = false;   // the target database was opened and accepted
        int compte = 0;         // films written into the target
        QList<qint64> deplaces; // move: films written and deleted from the source
        // The films that a database's failure left uncopied, or still in the source (a move), in their order.
        QList<qint64> laisses;
    };

    static constexpr qsizetype kLot = 5000;
    // The films that the report of a stop names; "…" tells of the others.
    static constexpr qsizetype kNomsMontres = 15;

    explicit TransfertFilms(Services services);

    // Writes a copy of each film as a new acquisition dated `jour`: no loan, empty entry details but
    // the date, not taken out. The source is not changed.
    Resultat Copier(mrtDatabase& source, const QList<qint64>& ids, const BaseProfilCible& cible,
                    const QDate& jour);
    // Writes each film unchanged with all its loans, then deletes it from the source; a film is
    // deleted only when it and its loans were written and committed. Films go by chunks of kLot, one
    // transaction for each chunk on each side.
    Resultat Deplacer(mrtDatabase& source, const QList<qint64>& ids, const BaseProfilCible& cible);

private:
    std::unique_ptr<mrtDatabase> ouvrir(const BaseProfilCible& cible);
    // A failure: of film `film`, named first by `quoi` ("The movie %1 was not copied."), kept for the report
    // of the films' failures; without `quoi`, told at once.
    void erreur(const mrtDatabase& base, qint64 film, const QString& quoi);
    void erreur(qint64 code, const QString& message, qint64 film, const QString& quoi);
    // The report of the films' failures, those of `entete` ("These %1 movie(s) were not moved:").
    void rapportEchecs(const QString& entete);
    QString nom(qint64 film) const;
    // The first failure of a database itself: what the report of the stop says before the films left.
    struct Perte {
        qint64 code = 0;
        QString titre;
        QString detail;
    };
    // Whether the last failure of `base` is its own (BasePerdue, BaseRefuse), not the film's; the first is
    // kept in `perte`. After a write (`ecriture` given) a refusal is told as ErreurEcritureBase tells it,
    // under `ecriture` when it names the database, and so is a lock after a read; otherwise, and for a
    // loss, by the connection's error.
    static bool echecDeLaBase(const mrtDatabase& base, std::optional<Perte>& perte,
                              const std::optional<QString>& ecriture = std::nullopt);
    void rapportPerte(const Perte& perte, const QList<qint64>& laisses, const QString& entete) const;
    void init(qint64 total, const QString& message, qint64 seuil) const;
    void afficher(qint64 position, qint64 pas) const;
    void liberer() const;

    Services services_;
    struct EchecFilm {
        qint64 code = 0;
        QString detail;
        qint64 film = -1;
    };
    QList<EchecFilm> echecs_;
};

#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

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

// Copies or moves films from the active profile's database into another profile's, reporting every
// database failure and going on with the next film.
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
    };

    struct Resultat {
        bool ouverte = false;   // the target database was opened and accepted
        int compte = 0;         // films written into the target
        QList<qint64> deplaces; // move: films written and deleted from the source
    };

    static constexpr qsizetype kLot = 5000;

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
    void erreur(const mrtDatabase& base) const;
    void init(qint64 total, const QString& message, qint64 seuil) const;
    void afficher(qint64 position, qint64 pas) const;
    void liberer() const;

    Services services_;
};

#pragma once

#include "db/ParametresConnexion.h"
#include "mobile/FilmsParLots.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class mrtDatabase;
class mrtDBRecord;
class mrtDBSearch;
namespace SQLiteNatif {
class FichierProvisoire;
}

// How the films are changed on their way into the mobile database.
struct OptionsMobile {
    bool affiches = true; // the posters are copied
    bool reduire = true;  // reduced to `largeur` pixels wide at most (never enlarged)
    int largeur = 320;
    bool articles = false;     // the leading article of TitreVF moved behind the title
    int modeArticles = 1;      // 1 "Title, Article", otherwise "Title (Article)"
    bool supprimerXBMC = true; // the media-centre blocks removed from the comments
};

// The build of "marovinta_mobile.data": a new SQLite file that receives a copy of the chosen films
// of the active profile's database, with new IDs from 1 in the order of the list. The window
// drives it in slices (Etape), each written in one transaction, so the interface keeps running.
// The file is built under a hidden name beside the mobile file and replaces it only once whole: a
// build that fails or is given up leaves the earlier mobile file as it was.
class ConstructionMobile {
public:
    enum class Demarrage { Pret, AucunFilm, Echec };
    enum class Avancement { Continue, Termine, Echec };
    // An error dialog to show: code, title and detail.
    struct Erreur {
        qint64 code = 0;
        QString titre;
        QString detail;
    };

    static QString NomFichier() { return QStringLiteral("marovinta_mobile.data"); }

    ConstructionMobile();
    ~ConstructionMobile();

    // Opens the profile's database, creates the file that is to replace `fichier` with empty tables,
    // then makes the list of films: those `recherche` finds, or `selection` when there is no search.
    // With no film, the empty file replaces `fichier` at once.
    Demarrage Demarrer(const ParametresConnexion& profil, const QString& fichier,
                       const mrtDBSearch* recherche, const QList<qint64>& selection);
    // Copies the next films for about `budgetMs` milliseconds (at least one) in one transaction.
    // A film that cannot be read is left out and noted in Illisibles(); a film that cannot be
    // written, or a database that fails the reading (see FilmsParLots::Lire), stops the build
    // (Derniere() tells why) and `fichier` is left as it was. After the last film the new file
    // replaces `fichier`.
    Avancement Etape(const OptionsMobile& options, int budgetMs = 40);

    qint64 Total() const { return ids_.size(); }
    qint64 Faits() const { return indice_; }
    // One line per film left out because it could not be read: its ID and the database's message, or that
    // it is no longer in the database.
    const QStringList& Illisibles() const { return illisibles_; }
    // Whether one of them failed for an SQL error, not only for being no longer in the database.
    bool IllisiblesParErreurSQL() const { return illisiblesSQL_; }
    const std::optional<Erreur>& Derniere() const { return erreur_; }
    // The file being built, until it replaces the mobile file or is given up; empty otherwise.
    QString FichierEnCours() const;

    // What a copied film becomes: poster reduced, article moved and blocks removed as `options` ask.
    static void AppliquerOptions(mrtDBRecord& film, const OptionsMobile& options);
    // `commentaires` without the first "[XBMC-POSTERS]" block, then the first "[XBMC-FANARTS]"
    // block, each with the one character after its closing marker; markers in any letter case.
    static QString SupprimerBlocsXBMC(const QString& commentaires);

private:
    class EcritureMobile;
    // The new file takes the place of the mobile file; false (Derniere() set) when it cannot.
    bool remplacer();
    // The failure of a write of the new file (`code` the engine's, `message` why, as the engine's connection
    // told it), as the user reads it: the mobile file could not be saved, and why; nullopt for a failure of
    // another kind.
    std::optional<Erreur> echecFichier(qint64 code, const QString& message) const;
    // The failure told by the connection to the new file: a write that failed as echecFichier says,
    // anything else as an SQL error.
    Erreur echecDestination(qint64 code, const QString& message) const;
    // Closes the new file and removes it.
    void abandonner();

    std::unique_ptr<mrtDatabase> tempDB;
    std::unique_ptr<mrtDatabase> destDB;
    std::unique_ptr<SQLiteNatif::FichierProvisoire> nouveau_;
    QString fichier_;
    QList<qint64> ids_;
    qint64 indice_ = 0;
    // The films read ahead, from the one at indice_ on, and whether their posters were read.
    QList<FilmLu> lus_;
    bool lusAvecAffiches_ = false;
    QStringList illisibles_;
    bool illisiblesSQL_ = false;
    std::optional<Erreur> erreur_;
};

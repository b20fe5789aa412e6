#pragma once

#include "db/mrtDBSearch.h"
#include "export/EcrivainCSV.h"
#include "export/EcrivainMediaCenter.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class RapportTravail;
struct ParametresConnexion;
class mrtDatabase;

// One export run, as its window fixed it before the run starts.
struct ParametresExport {
    // The format: 0 none (a refused start), 1 XML, 2 CSV, 3 media-centre files.
    enum Etape { Aucune = 0, XML = 1, CSV = 2, MediaCenter = 3 };
    Etape etape = Aucune;
    // The page shown when the run started, also for a refused start (its end lines follow it).
    Etape page = Aucune;

    // The films: a search (none: the whole collection) run on the run's own connection, or a list.
    enum class Films { Recherche, Liste };
    Films films = Films::Recherche;
    std::optional<mrtDBSearch> recherche;
    QList<qint64> ids;

    // The export folder (XML and CSV: the dated folder made for the run; media centre: the chosen one).
    QString dossier;
    // `dossier` was made for the run: a run that fails and leaves it empty removes it.
    bool dossierCree = false;
    // File and folder names in it, as typed; empty: that output is not asked for.
    QString fichierFilms;
    QString fichierEmprunts;
    QString dossierAffiches;
    // The posters are read even where none is written (the legacy window shows each film's).
    bool lireAffiches = false;
    bool reduireAffiches = false;
    int largeurMax = 0;
    int hauteurMax = 0;
    bool inclureTitre = false;
    // CSV: a first line of labels, the separator, encoding and the profile's decimal separator.
    bool libellesCSV = true;
    OptionsCSV csv;
    OptionsMediaCenter mediaCenter;
    // "film" (export window) or "Film" (legacy window).
    QString elementFilm = QStringLiteral("film");
    // Films read by one statement.
    int tailleLot = 250;
    // A stop is told by the run ("Process cancelled by user"); the legacy window tells it itself.
    bool messageArret = true;
};

// What a run wrote: files whose write failed do not count.
struct ResultatExport {
    qint64 films = 0;
    qint64 emprunts = 0;
    qint64 affiches = 0;
    // Media centre: files another program wrote beside the films, replaced or kept.
    qint64 autresRemplaces = 0;
    qint64 autresGardes = 0;
    bool arrete = false;
};

// The files another program wrote (a media centre's .nfo and posters) that the media-centre run
// `parametres` would replace, found before it starts so that the user is asked once; `lu` false when
// the films could not be read (`erreur` says why).
struct FichiersAutruiExport {
    QStringList fichiers;
    bool lu = true;
    QString erreur;
};
FichiersAutruiExport ChercherFichiersDAutrui(const ParametresExport& parametres, mrtDatabase& base);
// The same on a connection of its own, opened and closed on the calling thread.
FichiersAutruiExport ChercherFichiersDAutrui(const ParametresExport& parametres,
                                             const ParametresConnexion& connexion);

// One export run, a slice at a time: Preparer lists the films and opens the outputs, each Tranche
// exports films until its time is up (one film at least) or a stop, Terminer gives the files their
// names and the counts. A window that runs on its interface thread (the legacy export) calls Tranche
// from its timer; the export window's worker calls ExporterFilms, which runs it whole.
class ExportEnCours {
public:
    ExportEnCours(ParametresExport parametres, mrtDatabase& base, RapportTravail& rapport);
    ~ExportEnCours();
    ExportEnCours(const ExportEnCours&) = delete;
    ExportEnCours& operator=(const ExportEnCours&) = delete;

    void Preparer();
    void Tranche(qint64 budgetMs);
    // Every film done, or the run stopped: asked to, or a chunk of films that could not be read.
    bool Fini() const;
    // The film list or a chunk could not be read: the run told the database's error and stopped.
    bool LectureRatee() const;
    ResultatExport Terminer();
    // Ends the run without Terminer: its files are given up unwritten (the old ones stay) and, in a
    // folder made for it, the posters it wrote where nothing was go, so that EnleverDossierVide may
    // take the folder.
    void Abandonner();

    qint64 Total() const;
    qint64 Faits() const;
    // The film exported last (none before the first, or when it could not be read).
    const mrtDBRecord* DernierFilm() const;
    const ResultatExport& Resultat() const;

private:
    struct Etat;
    std::unique_ptr<Etat> e_;
};

// Runs the export on `base`, a connection of the calling thread: the films read a chunk at a time,
// each given to the writers of the run's format; progress after each film ("3/10"); the stop request
// looked at after each film ("Process cancelled by user"). A film that cannot be read, a file that
// cannot be written, are error lines; a chunk that cannot be read stops the run with the connection's
// error. The XML files, written as the run goes, replace their old files only once whole, also after a
// stop, and never when the film list or a chunk could not be read.
ResultatExport ExporterFilms(const ParametresExport& parametres, mrtDatabase& base, RapportTravail& rapport);

// After a run that failed: the folder made for it (`dossier`, when `dossierCree`) removed once nothing
// lies in it but its own empty posters folder (`dossierAffiches`), which goes first, and the removal told.
// A folder that holds anything stays.
void EnleverDossierVide(const ParametresExport& parametres, RapportTravail& rapport);

// The job of the export window's run, on its worker: the run's own connection opened there from
// `connexion` (none for a refused start), the export, then the end lines. A run that told an error
// removes the folder made for it (`dossierCree`) when it holds nothing but its own empty posters
// folder, and says so.
void ExecuterExport(const ParametresExport& parametres, const ParametresConnexion& connexion,
                    RapportTravail& rapport);

// The lines of the end of a run: the end, the films, the loans (not for the media centre), posters and
// the files of another program.
void MessagesFinExport(const ResultatExport& resultat, ParametresExport::Etape etape,
                       RapportTravail& rapport);
// The lines of the files another program wrote beside the films that a media-centre run replaced or
// kept; none when there were none.
QStringList LignesFichiersDAutrui(const ResultatExport& resultat);

#pragma once
// What a web source's reader gives the internet search window: the rows of a title search and the
// found film of a detail reply. Readers are pure: bytes in, values out; the window shows them.
#include "core/lsCommuns.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class mrtDBRecord;

// One row of the titles list: column 0 (the source's identifier, may be empty) and column 1.
struct TitreTrouve {
    QString id;
    QString titre;
};

// What the error dialog shows for a failed reading (code 0 when there is no system error number).
struct ErreurLecture {
    int code = 0;
    QString titre;
    QString detail;
};

// What a reader may need besides the reply.
struct ContexteLecture {
    QString site;            // the current source: "#DVDFR", "#MOVIECOVERS", "#TMDB_fr"...
    QString motsCles;        // the keyword field's text
    bool roles = false;      // actors' roles wanted (TMDb, or a script's include box)
    bool notes = false;      // ratings wanted (a script's include box)
    QString radio;           // the caption of a script's chosen option, empty when none
    QString langueInterface; // "English", or "Français" under a French interface
    QString baseImagesTMDb;  // the TMDb picture service's base address (a setting)
    QString baseMovieCovers; // the MovieCovers site's base address (a setting)
    QString cleDetail;       // what the detail request sent (CleDetail of the chosen row)
};

struct ResultatListe {
    QList<TitreTrouve> titres;
    QString etat; // the status text of the titles list
    std::optional<ErreurLecture> erreur;
};

struct ResultatDetail {
    bool lu = false;           // ended normally: the found values go to the comparison table
    QString urlAffiche;        // the picture to request for the preview; empty when none
    QStringList urlsAffiches;  // the pictures menu (empty: the button stays hidden)
    QStringList typesAffiches; // their labels, entry i for entry i
    int indiceImage = 0;       // the picture shown and marked in the menu
    QString etat;              // the status text of the detail half
    // Fields whose comparison row gets unticked (the film keeps its own value unless ticked again).
    QStringList champsDecoches;
    std::optional<ErreurLecture> erreur;
};

class SourceAutonome;

// The options a source offers on the search window's option page.
struct OptionsProposees {
    bool roles = false;
    bool notes = false;
    QString radio1; // a pair of choices; none when empty
    QString radio2;
};

class LecteurSource {
public:
    virtual ~LecteurSource() = default;
    // A title search reply into the rows of the titles list.
    virtual ResultatListe LireListe(const QByteArray& reponse, const ContexteLecture& contexte) = 0;
    // A detail reply into `tempRecord`, which the reader clears first.
    virtual ResultatDetail LireDetail(const QByteArray& reponse, const ContexteLecture& contexte,
                                      mrtDBRecord& tempRecord) = 0;
    // What the error dialog shows when the reply file of a title search or of a detail cannot be
    // read (`code`: the system's error number); none when the reader reads it as an empty reply.
    virtual std::optional<ErreurLecture> ErreurFichier(bool detail, int code) const {
        Q_UNUSED(detail);
        return ErreurLecture{code, lsCommuns::kErreur(), lsCommuns::kFichierVideOuIllisible()};
    }
    // What the detail request sends for a chosen row (column 0 unless the source says otherwise).
    virtual QString CleDetail(const TitreTrouve& ligne) const { return ligne.id; }
    // A source that sends its own requests answers itself here; the flow then drives it instead
    // of sending requests for it.
    virtual SourceAutonome* Autonome() { return nullptr; }
};

// What a source that sends its own requests reports to the search.
struct RapportsSource {
    std::function<void(const QString&)> alerte;                         // modal alert
    std::function<void(qint64, const QString&, const QString&)> erreur; // error dialog
    std::function<void()> changement;                                   // lists or statuses
    std::function<void(const QByteArray&)> image;                       // poster found
};

// Where such a source stands, read by the search after each change.
struct EtatSourceAutonome {
    QList<TitreTrouve> titres;
    QString etatListe;
    QString etat;
    bool listeEnCours = false;
    bool detailEnCours = false;
    bool detailLu = false;     // the last detail page was read to its end
    bool imageEnCours = false; // a picture is on its way: bytes received and total (0 unknown)
    qint64 imageRecue = 0;
    qint64 imageTotale = 0;
};

// A source that sends its own requests (a search script): the search starts its title and detail
// searches, shows its state when it reports a change, and stops it.
class SourceAutonome {
public:
    virtual ~SourceAutonome() = default;
    virtual void DefinirRapports(RapportsSource rapports) = 0;
    virtual QString Legende() const = 0; // the source button's caption
    virtual QString Accueil() const = 0; // the site's home page
    // Reads the source again, as it stands now (a script's file, before each title search).
    virtual void Relire() {}
    // False, after the error dialog, when the program is older than the source needs.
    virtual bool VersionCompatible(const QString& versionProgramme, const QString& legende) = 0;
    virtual void LancerRecherche(const ContexteLecture& contexte) = 0;
    virtual void LanceRechercheDetail(int ligne, const ContexteLecture& contexte) = 0;
    virtual void Arreter() = 0;
    virtual EtatSourceAutonome Etat() const = 0;
    // The found values of the detail search.
    virtual const mrtDBRecord& Trouve() const = 0;
    // What it offers on the window's option page (a script's include boxes and pair of choices).
    virtual OptionsProposees Proposees() const { return {}; }
};

// The reader of a source ("#DVDFR", "#TMDB_xx", "#MOVIECOVERS", a script's name); null when none.
using FabriqueLecteurs = std::function<std::unique_ptr<LecteurSource>(const QString& site)>;

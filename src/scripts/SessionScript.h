#pragma once

#include "internet/LecteurSource.h"
#include "scripts/EnvListe.h"
#include "scripts/FichierScript.h"
#include "scripts/MoteurLua.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class mrtDBRecord;

// The options of the search window that reach the programs.
struct OptionsScript {
    bool roles = false;
    bool notes = false;
    QString radio;
};

// A search through a script, as the search window runs it: the title search runs program 0, each
// page of results program 1, the detail search program 2 and each detail page program 3. The
// programs' requests go to `RequetesScript`; their replies come back here on later turns of the event
// loop. Statuses and dialogs go to the window through `Rapports`.
// A title search, and a detail search, sends at most kRequetesParRecherche requests, at most
// kRequetesEnVol at a time (the others wait here; those a program asks for go once it has ended),
// and keeps at most kOctetsCache bytes of replies in
// the download cache. Stop, and a program stopped by its limits, drop the requests under way and
// those waiting. A reply that comes while a program runs (a message box is open), or while the session's
// own error box is open, is handled once it has ended. One search shows a given error once: the page
// programs that make it again put it on the status line instead. One search opens at most
// kBoitesParRecherche boxes, the programs' messages and errors together; the others go to the status line,
// so that Stop stays within reach.
class SessionScript {
public:
    using Rapports = RapportsSource;
    static constexpr int kRequetesParRecherche = 100;
    static constexpr int kRequetesEnVol = 4;
    static constexpr qint64 kOctetsCache = 64 * 1024 * 1024;
    static constexpr int kBoitesParRecherche = 10;

    SessionScript(RequetesScript& requetes, mrtDBRecord& tempRecord, Rapports rapports = {});
    ~SessionScript();

    // Reads the current source's file (False when it cannot be read: then no program runs, each search
    // shows why instead).
    bool ChoisirScript(const QString& chemin);
    const FichierScript& Script() const { return script_; }
    // What the user reads of a file that could not be read; empty when it was read.
    const QString& ErreurScript() const { return erreurScript_; }
    void DefinirRapports(Rapports rapports) { rapports_ = std::move(rapports); }
    void DefinirScript(const FichierScript& script) {
        script_ = script;
        erreurScript_.clear();
    }

    // False, after the error dialog, when the running program is older than the script's minimum.
    bool VersionCompatible(const QString& versionProgramme, const QString& legendeSource);

    void LancerRecherche(const QString& motsCles, const OptionsScript& options);
    void LanceRechercheDetail(int ligne, const OptionsScript& options);
    // The reply handling of the three kinds of request.
    void ReponseRecue(const RequeteScript& requete, const RequetesScript::Reponse& reponse);
    void AnalyseScriptList(const QByteArray& page);
    void AnalyseScriptDetail(const QByteArray& page);
    // The Stop button.
    void Arreter();

    // The window's options as the programs see them (mrt_InclureRoles, mrt_InclureNotes, mrt_Radio).
    void AppliquerOptions(const OptionsScript& options);

    EnvListe& Env() { return env_; }
    const QList<TitreTrouve>& Titres() const { return env_.titres; }
    QString etatListe;
    QString etat;
    bool rechercheListeEnCours = false;
    bool detailEnCours = false;
    bool detailLu = false;     // the last detail page ran to its end
    bool imageEnCours = false; // a picture asked by a program is on its way
    qint64 imageRecue = 0;
    qint64 imageTotale = 0;
    // Detail requests sent and not answered yet (a page may ask for the next one).
    int detailsEnAttente() const { return detailsEnAttente_; }
    // The bytes the searches keep to know the alerts they showed.
    qint64 PoidsAlertesRetenues() const;

private:
    bool lancer(int programme, QString& statut);
    // A request program run with the window's options; `statut` is emptied when it ran.
    void lancerAvec(int programme, const OptionsScript& options, QString& statut);
    // The count of requests of that kind sent and not answered; none for the other kinds.
    int* enAttente(GenreRequete genre);
    // A program's request: refused beyond the search's count, sent or kept waiting.
    QString envoyer(const RequeteScript& requete);
    void expedier(const RequeteScript& requete, qint64 poids);
    void envoyerEnAttente();
    void recue(const RequeteScript& requete, const RequetesScript::Reponse& reponse, qint64 poids);
    void reprendreDifferees();
    // The replies held back are handled one a turn of the event loop, from the next one.
    void reprendreBientot();
    // Drops every request under way or waiting.
    void abandonner();
    // The error alert of program `programme`, unless its search showed it already: then it is noted
    // for the status line (statutRepete).
    void alerter(int programme, const QString& message);
    // False when this search has opened all its boxes; else counts one more.
    bool uneBoiteDePlus(int programme);
    // Puts the error that a page program made again, if any, on `statut`.
    void statutRepete(QString& statut) const;
    // A page past what the lines may hold: its program does not run; the alert and `statut` say why.
    void pageRefusee(int programme, QString& statut);

    RequetesScript& requetes_;
    mrtDBRecord& record_;
    Rapports rapports_;
    EnvListe env_;
    MoteurLua moteur_;
    FichierScript script_;
    QString erreurScript_;
    std::shared_ptr<bool> vivant_;
    int listesEnAttente_ = 0;
    int detailsEnAttente_ = 0;
    struct Differee {
        RequeteScript requete;
        RequetesScript::Reponse reponse;
        qint64 poids;
    };
    QList<QPair<RequeteScript, qint64>> fileEnvoi_; // requests waiting for a free place
    QList<Differee> differees_;                     // replies come while a program ran or a box was open
    int alertesOuvertes_ = 0;                       // the session's own error boxes open
    int enVol_ = 0;
    int requetesListe_ = 0;  // sent in this title search
    int requetesDetail_ = 0; // sent in this detail search (pictures included)
    qint64 octetsCacheListe_ = 0;
    qint64 octetsCacheDetail_ = 0;
    QSet<QByteArray> alertesListe_;  // the digests of the alerts shown in this title search
    QSet<QByteArray> alertesDetail_; // the digests of the alerts shown in this detail search
    QString repetee_;                // the error the last program run made again
    int programme_ = 0;              // the program running, or the last one run
    int boitesListe_ = 0;            // the boxes opened in this title search
    int boitesDetail_ = 0;           // the boxes opened in this detail search
};

// A script as a source of the internet search window: the page programs read the replies; the
// requests the programs make go out through `requetes`.
class LecteurScript : public LecteurSource, public SourceAutonome {
public:
    LecteurScript(const QString& chemin, RequetesScript& requetes, SessionScript::Rapports rapports = {});
    ResultatListe LireListe(const QByteArray& reponse, const ContexteLecture& contexte) override;
    ResultatDetail LireDetail(const QByteArray& reponse, const ContexteLecture& contexte,
                              mrtDBRecord& tempRecord) override;
    SessionScript& Session() { return *session_; }

    // Driven by the search: the programs send their own requests.
    SourceAutonome* Autonome() override { return this; }
    void DefinirRapports(RapportsSource rapports) override;
    QString Legende() const override;
    QString Accueil() const override;
    void Relire() override;
    bool VersionCompatible(const QString& versionProgramme, const QString& legende) override;
    void LancerRecherche(const ContexteLecture& contexte) override;
    void LanceRechercheDetail(int ligne, const ContexteLecture& contexte) override;
    void Arreter() override;
    EtatSourceAutonome Etat() const override;
    const mrtDBRecord& Trouve() const override { return *record_; }
    OptionsProposees Proposees() const override {
        const FichierScript& s = session_->Script();
        return {s.InclureLesRoles, s.InclureLesNotes, s.RadioBouton1, s.RadioBouton2};
    }

private:
    void lire();

    QString chemin_;
    QString legendeIllisible_; // the caption of a file whose programs did not read
    std::unique_ptr<mrtDBRecord> record_;
    std::unique_ptr<SessionScript> session_;
};

// The readers of the sources: scripts found in `dossierActifs` by their file name, the others from
// `integres`.
FabriqueLecteurs FabriqueAvecScripts(const QString& dossierActifs, RequetesScript& requetes,
                                     FabriqueLecteurs integres);

#pragma once

#include "db/ParametresConnexion.h"
#include "publication/ComparaisonPublication.h"
#include "publication/ObjetJsonOrdonne.h"
#include "reseau/EcheanceReponse.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;
class ReglagesProfil;
class mrtDatabase;
class mrtDBSearch;

// A publishing run with the site's "rest/api.php": the server check, the configuration checks, the
// poster folder, the table and the site's film list, the comparison with the chosen films, then one
// "publish" request per queued film and the publishing date. One request at a time, each sent from
// the handler of the previous reply; every failure ends the run. A reply is read as it comes through a
// bounded buffer, up to the cap of every transfer: a longer one (stopped as soon as it is announced or
// received past the cap), one cut short, one from a site silent for the idle limit, or one still coming at
// the total time limit of every transfer (TransfertHttp::DelaiTotal, from the sending), is a failure. The
// window shows what it signals.
class ClientPublication : public QObject {
    Q_OBJECT
public:
    // The steps (the request whose reply is awaited).
    enum Etape {
        kCheckServer = 0,
        kGetConfig = 1,
        kPosterDirectory = 3,
        kCreateTable = 4,
        kMovieList = 20,
        kPublish = 100,
        kPublishingDate = 101
    };

    // How long a request may go without a byte from the site (ms) unless changed.
    static constexpr int kDelaiInactiviteDefaut = 60000;

    ClientPublication(ReglagesProfil& reglages, ParametresConnexion connexion, QObject* parent = nullptr);
    ~ClientPublication() override;

    // The chosen films' search (none: every film).
    void DefinirRecherche(std::shared_ptr<mrtDBSearch> recherche) { recherche_ = std::move(recherche); }
    // The site's replies are written there ("req_<stamp>.html"), each no longer than the cap.
    void DefinirDossierReponses(const QString& dossier) { dossierReponses_ = dossier; }
    // The idle limit of the next requests (ms).
    void DefinirDelaiInactivite(int ms) { delaiInactivite_ = ms > 0 ? ms : kDelaiInactiviteDefaut; }

    // Starts a run for the active profile; dropped while a request is outstanding. The last run's queue
    // is dropped and Publish, the library and "Force update" stay off until this run's comparison.
    void lancePublication();
    // Compares the chosen films with the site's list (kept from its reply) and builds the queue.
    void compareDB(bool forcer);
    // Sends the next queued film, or the publishing date once the queue is empty.
    void processData();
    // Starts sending the queue (the Publish button); nothing without one.
    void Publier();
    // "Force update" changed: the comparison again, and the next "publish" request carries ForceUpdate.
    void ForcerMiseAJour(bool forcer);
    // Drops any outstanding request (Cancel).
    void Arreter();

    // An address as shown: the login part typed in it ("user:password@") is left out.
    static QString AdresseAffichee(const QString& adresse);

    int etapeControle() const { return etape_; }
    bool EnCours() const { return !reponse_.isNull(); }
    const Publication::FilePublication& File() const { return file_; }
    const Publication::FilmsDistants& FilmsDuSite() const { return distants_; }
    QNetworkAccessManager& Connexion() { return reseau_; }

Q_SIGNALS:
    // A line of the message list (0 plain, 1 OK, 2 error, 3 information, 4 alert).
    void Ligne(int type, const QString& texte);
    void ProgressionVisible(bool visible);
    void Progression(int valeur, int maximum);
    void ModifierReglagesActif(bool actif);
    void PublierActif(bool actif);
    // activerBoutons: the library, "Force update" and settings controls.
    void BoutonsActifs(bool actifs);
    void AdresseSite(const QString& adresse);
    // The reply could not be read as JSON (the alert box).
    void ErreurJSON(const QString& message);
    // The publishing date was stored: Publish becomes Close.
    void Termine();

private:
    QString valeur(const char* cle) const;
    void envoyer(Etape etape, const QString& requete, const ObjetJsonOrdonne* corps);
    // Sends the outstanding request (its body, when it has one) to `adresse`.
    void expedier(const QUrl& adresse);
    void lire(QNetworkReply* reponse);
    void reponseRecue(QNetworkReply* reponse);
    void erreurConnexion(QNetworkReply* reponse);
    // `texte` followed, at the publish step, by the film sent.
    QString duFilm(const QString& texte) const;
    void finEchec();
    bool lireObjet(const QByteArray& texte, QJsonObject& objet);
    void verifierConfiguration(const QJsonObject& config);
    void ligne(int type, const QString& texte) { Q_EMIT Ligne(type, texte); }
    ObjetJsonOrdonne corpsCode() const;
    bool ouvrirBase();
    // "Error - SQL error", then the connection's own error.
    void ligneErreurBase();

    ReglagesProfil& reglages_;
    ParametresConnexion connexion_;
    std::unique_ptr<mrtDatabase> base_;
    QString erreurOuverture_; // why the last ouvrirBase failed
    std::shared_ptr<mrtDBSearch> recherche_;
    QString dossierReponses_;
    QNetworkAccessManager reseau_;
    QPointer<QNetworkReply> reponse_;
    EcheanceReponse echeance_; // the outstanding request's total time limit
    QByteArray recu_;          // the reply's bytes read so far
    bool tropGrande_ = false;
    QString adresseRequete_;
    std::optional<QByteArray> corpsEnvoye_; // the outstanding request's body, when it has one
    int redirections_ = 0;                  // the redirects of the outstanding request followed here
    QString titreEnvoye_, idEnvoye_;        // the film of the outstanding "publish" request
    int delaiInactivite_ = kDelaiInactiviteDefaut;
    int etape_ = kCheckServer;
    Publication::FilmsDistants distants_;
    Publication::FilePublication file_;
    int maximum_ = 0;
    bool forcer_ = false;
    bool bForcerMAJ = false;
};

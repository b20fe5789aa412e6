#pragma once

#include "internet/AdressesInternet.h"
#include "internet/LecteurSource.h"
#include "internet/LignesDetail.h"
#include "internet/OptionsPageScript.h"
#include "internet/RequetesSources.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class CacheTelechargements;
class QNetworkAccessManager;
class RapportErreurs;
class ReglagesProfil;
class SocketRecherche;
class mrtDBRecord;
class mrtDatabase;

// What OK puts into the film editor's form: the ticked rows' found values in the order they are
// applied, the found poster when its row is ticked, and whether the trailer becomes a web link.
struct ValeursPourEditeur {
    QList<QPair<QString, QString>> textes; // column name, value
    QImage affiche;
    bool bandeAnnonceURL = false;
};

// What the search needs from the program.
struct ServicesRecherche {
    CacheTelechargements* cache = nullptr; // the run's download cache (none: nothing is cached)
    QNetworkAccessManager* reseau =
        nullptr;               // the program's, which outlives the window (none: one per socket)
    FabriqueLecteurs lecteurs; // the readers of the sources
    AdressesInternet adresses;
    std::function<QString()> cleTMDb; // the secret key, asked for when a TMDb request is built
    QString dossierTemporaire;        // reply files
    QString dossierCache;             // the MovieCovers index
    int delaiTransfert = 30000;       // a transfer idle this long (ms) is given up
    // Whether a built-in source is switched on (none: all of them are).
    std::function<bool(const QString& site)> sourceActive;
    std::function<void(bool)> memoriserRoles; // the TMDb roles option kept in the profile
    QString langueInterface = QStringLiteral("English");
    // Where the list mode writes (none: Commun::currentDB).
    mrtDatabase* base = nullptr;
    // The profile's poster-width rule, applied to a found poster before it is stored.
    std::function<void(QImage&)> controleAffiche;
    // The running version, checked against what a search script needs.
    QString versionProgramme = QStringLiteral(MRT_VERSION);
};

// What the window shows of the search: the window draws it, the flow changes it.
struct EtatRecherche {
    // Source
    QString site;        // "#DVDFR", "#MOVIECOVERS", "#TMDB_xx", a script's name; empty: none
    QString accueil;     // the source's home page
    QString legendeSite; // the source button's caption
    int pageOptions = 0; // 0 none, 1 DVDfr, 2 TMDb, 3 and 4 a script's options
    QString etiquetteMotCle;
    // What the user typed or chose
    QString motsCles;
    bool ean = false;
    QString annee;
    bool roles = false;
    OptionsPageScript optionsScript; // pages 3 and 4
    // Running and idle
    bool enCours = false; // Stop shown instead of Search
    bool goActif = true;
    bool stopActif = false;
    bool titresActifs = true;
    bool motsClesActifs = true;
    bool barreDetail = false; // the detail download bar, the status text to its right
    bool barreAffiche = false;
    int barreAfficheMax = 100;
    double barreAfficheValeur = 0;
    bool okParDefaut = false; // OK, not Search, is the default button
    // Texts
    QString etat;      // under the comparison list
    QString etatListe; // under the titles list
    // Results
    QList<TitreTrouve> titres;
    int titreChoisi = -1;
    QImage image;
    QString tailleImage;
    QStringList urlsAffiches;
    QStringList typesAffiches;
    int indiceImage = 0; // the picture of the list shown as the found poster
    int numeroPage = 0;
    // Walk through the selected films
    QString compteur; // "1/3"; empty with one film
    QString titreFilm;
    bool precedentActif = false;
    bool suivantActif = false;
    bool majPrecedentActif = false;
    bool majSuivantActif = false;
};

// The internet search without its window: the current source, title and detail searches through the
// download cache, the replies handed to the current source's reader, the found poster, the running
// and idle states and Stop. Each change raises Change; the window shows `Etat()`.
class FluxRecherche : public QObject {
    Q_OBJECT
public:
    explicit FluxRecherche(ReglagesProfil& reglages, RapportErreurs& erreurs, ServicesRecherche services,
                           QObject* parent = nullptr);
    ~FluxRecherche() override;

    const EtatRecherche& Etat() const { return etat_; }
    EtatRecherche& Saisie() { return etat_; } // the window writes the user's entries here
    LignesDetail& Lignes() { return lignes_; }
    mrtDBRecord& TempRecord() { return *tempRecord_; }
    mrtDBRecord& TempFilm() { return *tempFilm_; }

    // --- Opening --------------------------------------------------------------------------------
    // From the list: the selected films (read by `lire`) and the first one shown. Returns whether the
    // search is to start by itself.
    bool OuvrirListe(const QList<qint64>& ids,
                     const std::function<std::shared_ptr<mrtDBRecord>(qint64)>& lire);
    // From the editor: its values.
    bool OuvrirEdition(const ValeursEditeur& editeur);
    void SuggestionMotCle(const QString& titre);

    // --- Source ---------------------------------------------------------------------------------
    // The source `id`; the empty text is the profile's default source. What the source before still
    // fetches is dropped and the window left idle, as on Stop.
    void SelectionSiteRecherche(const QString& id);
    // The roles option of a TMDb search, kept in the profile.
    void DefinirRoles(bool roles);

    // --- Searches -------------------------------------------------------------------------------
    void LancerRecherche();
    void LanceRechercheDetail(int ligne);
    void PBStop_Action();
    // The keyword field takes the focus: back to the search stage, what was found is dropped.
    void RetourRecherche();
    void RechercheListeEnCours(bool enCours);
    // The window closes: every request is dropped, no reply reaches it.
    void Fermer();
    // Whether source `id` can be chosen: a built-in source switched on, a script with a reader.
    bool SourceActive(const QString& id) const;
    // Picture `indice` of the found pictures becomes the found poster.
    void ChoisirAffiche(int indice);

    // --- Comparison and apply (FluxRechercheValeurs.cpp) ----------------------------------------
    // The user's own found value for a row, and all ticks at once.
    void ModifierTrouve(int ligne, const QString& texte);
    void CocherTout(bool coche);
    // Writes the ticked found values into the stored film under comparison, in one transaction;
    // false, with the error shown, when it cannot be read again or written, or while the ticked poster is
    // still on its way (AfficheEnChemin).
    bool MettreAJourFilm();
    // What OK puts into the film editor.
    ValeursPourEditeur PourEditeur() const;
    // Whether the poster row is ticked while its picture is still on its way: OK would go without it.
    bool AfficheEnChemin() const;
    // The walk through the selected films; a move never leaves the selection. The update-and-move
    // variants stay on the film when its write failed.
    void FilmSuivant();
    void FilmPrecedent();
    void MettreAJourEtSuivant();
    void MettreAJourEtPrecedent();
    int IndiceSelection() const { return indice_; }
    // What starts the automatic search after a move (none: LancerRecherche), so the window can put
    // the DVDfr terms before it.
    void DefinirLanceur(std::function<void()> lanceur) { lanceur_ = std::move(lanceur); }

Q_SIGNALS:
    void Change();

private:
    enum class Genre { Liste, Detail, Image };
    void socketOrCache(Genre genre, const RequeteHttp& requete, bool cache = true);
    SocketRecherche* socket(Genre genre) const;
    SocketRecherche* nouveauSocket(bool differe);
    QString& cleEnCours(Genre genre); // the cache key of the socket's request under way
    QString nouveauFichier() const;
    QString cleTMDb() const;
    ContexteLecture contexte() const;

    // A reply of `genre`; `cle` is confirmed in the cache when the reply is whole (empty: nothing to
    // confirm).
    void recu(Genre genre, int statut, const QString& fichier, const QString& cle);
    void listeRecue(int statut, const QString& fichier, const QString& cle);
    void detailRecu(int statut, const QString& fichier, const QString& cle);
    void imageRecue(int statut, const QString& fichier, const QString& cle);
    // Each reads its reply; true when the reader took it, which the download cache then keeps: a reply it
    // refuses (a web page in place of the site's answer) is asked for again next time.
    bool lireListe(const QString& fichier);
    // A MovieCovers index downloaded and read is kept as the day's index.
    void garderIndex(const QString& fichier, const QByteArray& reponse);
    bool lireDetail(const QString& fichier);
    bool lireImage(const QString& fichier);
    void finDetail();
    // What was found is dropped: the found record and column, the found poster and its pictures; the
    // search is the default button again.
    void oublierTrouves();
    void deplacer(int pas);
    void chargerFilm();
    void boutonsMiseAJour();
    bool detailValable() const;
    // The text of an HTTP status for the status line.
    static QString texteStatut(int statut);
    // TMDb answers a title or detail request with 401 when it refuses the key: a dialog says so
    // whole, with where to check the key (the status line is too short for it).
    void signalerCleRefusee(int statut);
    void sansCleTMDb(QString& etat);
    void erreurLecture(const ErreurLecture& e);
    // A source that sends its own requests: its state shown, its poster decoded.
    void suivreAutonome();
    // The title or film shown changes: what the source still fetches for the one left is dropped.
    void quitterDetailAutonome();
    void imageAutonome(const QByteArray& donnees);
    void afficherImage(const QImage& image);
    // Shows a poster's data; data that are no picture say why in the status line.
    bool afficherDonneesImage(const QByteArray& donnees);
    void changer() { Q_EMIT Change(); }

    ReglagesProfil& reglages_;
    RapportErreurs& erreurs_;
    ServicesRecherche services_;
    EtatRecherche etat_;
    LignesDetail lignes_;
    std::unique_ptr<LecteurSource> lecteur_;
    SourceAutonome* autonome_ = nullptr; // the current reader, when it sends its own requests
    bool detailAutonome_ = false;        // its detail search is under way
    bool afficheAutonome_ = false;       // a poster it sends is the title shown's
    QString etatFinDetail_;              // its status when its detail search ended
    std::shared_ptr<mrtDBRecord> tempFilm_;
    std::shared_ptr<mrtDBRecord> tempRecord_;
    SocketRecherche* socketListe_;
    SocketRecherche* socketDetail_;
    SocketRecherche* socketImage_;
    QString cleListe_, cleDetail_, cleImage_;
    QString cleDetailEnvoyee_; // what the last detail request asked for
    // The selected films and the position of the one under comparison.
    QList<qint64> ids_;
    int indice_ = 0;
    std::function<std::shared_ptr<mrtDBRecord>(qint64)> lire_;
    std::function<void()> lanceur_;
};

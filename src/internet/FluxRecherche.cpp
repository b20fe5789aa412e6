/*
 * Runs an internet film search behind a window. Requests for a title list, a detail or a poster go
 * out on three separate sockets, are answered from the download cache, or are left to a source
 * that sends its own. A reply lands in a file, goes through recu to the reader of the chosen
 * source, and what it yields is put in etat_ and in the rows of lignes_, which changer() then
 * announces. SelectionSiteRecherche has to come before a search, since it sets the site and its
 * reader, and a detail can be asked only for a title of the current list.
 */
#include "internet/FluxRecherche.h"

#include "core/Commun.h"
#include "core/CommunImages.h"
#include "core/EcritureAtomique.h"
#include "core/LectureBornee.h"
#include "core/RapportErreurs.h"
#include "core/lsCommuns.h"
#include "core/lsRechercheInternet.h"
#include "db/mrtDBRecord.h"
#include "prefs/ReglagesProfil.h"
#include "reseau/CacheTelechargements.h"
#include "reseau/SocketRecherche.h"
#include "reseau/TransfertHttp.h"
#include "reseau/lsReseau.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>

namespace {

const QString kPrefAuto = QStringLiteral("preferences_generales/recherche_internet_auto");
const QString kPrefSite = QStringLiteral("preferences_generales/site_recherche_v2");
const QString kPrefRoles = QStringLiteral("preferences_generales/recherche_internet_roles");

// A zero second number is left out: 12 and 0 give "label (12)", while 12 and 40 give "label
// (12/40)".
QString compte(const QString& libelle, qint64 a, qint64 b) {
    if (b == 0)
        return QStringLiteral("%1 (%2)").arg(libelle).arg(a);
    return QStringLiteral("%1 (%2/%3)").arg(libelle).arg(a).arg(b);
}

// The bytes of a reply file; none when it cannot be read, `code` then holding the system's error number.
std::optional<QByteArray> contenu(const QString& fichier, int& code) {
    // Cleared first because a successful call does not reset errno: a value left by earlier work
    // would otherwise be reported as the cause of this failure.
    errno = 0;
    // No reply is kept past a transfer's cap.
    LectureBornee::Lecture lu = LectureBornee::Lire(fichier, TransfertHttp::kTailleMax);
    if (lu.Lu())
        return std::move(lu.octets);
    // The size cap is tested first, as no system error need be set for it. EIO is the fallback, so
    // that the code is never 0 when nothing was read.
    code = lu.tropGrand ? EFBIG : errno != 0 ? errno : EIO;
    return std::nullopt;
}

} // namespace

// The constructor's initialiser list calls this for its three sockets, so services_ must be
// initialised before them, which means declared before them in the class. Passing `this` as parent
// ties their lifetime to this object.
SocketRecherche* FluxRecherche::nouveauSocket(bool differe) {
    if (services_.reseau)
        return new SocketRecherche(differe, services_.delaiTransfert, *services_.reseau, this);
    return new SocketRecherche(differe, services_.delaiTransfert, this);
}

FluxRecherche::FluxRecherche(ReglagesProfil& reglages, RapportErreurs& erreurs, ServicesRecherche services,
                             QObject* parent)
    : QObject(parent), reglages_(reglages), erreurs_(erreurs), services_(std::move(services)),
      tempFilm_(std::make_shared<mrtDBRecord>()), tempRecord_(std::make_shared<mrtDBRecord>()),
      socketListe_(nouveauSocket(true)), socketDetail_(nouveauSocket(true)),
      socketImage_(nouveauSocket(false)) {
    lignes_.Creer();
    etat_.etiquetteMotCle = lsRechercheInternet::kMotsCles();

    connect(socketListe_, &SocketRecherche::ProgresReception, this, [this](qint64 recu, qint64 total) {
        etat_.etatListe =
            compte(lsRechercheInternet::kChargementDeLaPage() + u' ' + QString::number(etat_.numeroPage),
                   recu, total);
        changer();
    });
    connect(socketDetail_, &SocketRecherche::ProgresReception, this, [this](qint64 recu, qint64 total) {
        etat_.etat = compte(lsRechercheInternet::kChargement(), recu, total);
        changer();
    });
    connect(socketListe_, &SocketRecherche::ProgresEnvoi, this, [this](qint64 envoye, qint64 reste) {
        etat_.etatListe = compte(lsCommuns::kEnvoiDeLaRequete(), envoye, reste);
        changer();
    });
    connect(socketDetail_, &SocketRecherche::ProgresEnvoi, this, [this](qint64 envoye, qint64 reste) {
        etat_.etat = compte(lsCommuns::kEnvoiDeLaRequete(), envoye, reste);
        changer();
    });
    connect(socketImage_, &SocketRecherche::ProgresReception, this, [this](qint64 recu, qint64 total) {
        // The bar counts in thousands of bytes: 250000 received of 1000000 gives 250.0 out of
        // 1000. A total of zero sets the maximum to 0 and leaves the value as it was.
        etat_.barreAfficheMax = int(total / 1000);
        if (total != 0)
            etat_.barreAfficheValeur = double(recu) / 1000.0;
        changer();
    });

    connect(socketListe_, &SocketRecherche::Erreur, this, [this](const QString& raison) {
        etat_.etatListe = raison;
        // Frees the controls and announces the change, so the reason set just above is shown by
        // the same call.
        RechercheListeEnCours(false);
    });
    // A detail that fails leaves the window idle: nothing is left to stop.
    connect(socketDetail_, &SocketRecherche::Erreur, this, [this](const QString& raison) {
        etat_.etat = raison;
        finDetail();
    });
    // A poster that does not come says why, as an error status does.
    connect(socketImage_, &SocketRecherche::Erreur, this, [this](const QString& raison) {
        etat_.etat = raison;
        etat_.barreAffiche = false;
        etat_.titresActifs = etat_.motsClesActifs = true;
        changer();
    });

    for (const Genre genre : {Genre::Liste, Genre::Detail, Genre::Image}) {
        connect(socket(genre), &SocketRecherche::FichierRecu, this,
                [this, genre](const QString&, int statut, const QString& f) {
                    // The key is looked up when the reply arrives, not when the handler is
                    // connected: it is then the one socketOrCache stored for the last request of
                    // this kind.
                    recu(genre, statut, f, cleEnCours(genre));
                });
    }
}

FluxRecherche::~FluxRecherche() {
    Fermer();
}

// Shared by the destructor, Stop and a change of source. It stops the fetching but leaves etat_
// alone, so a caller that stays open must reset the bars and running flags itself.
void FluxRecherche::Fermer() {
    // No request outlives the window.
    if (autonome_)
        autonome_->Arreter();
    socketListe_->Deconnecter();
    socketDetail_->Deconnecter();
    socketImage_->Deconnecter();
}

// --- Opening ------------------------------------------------------------------------------------

bool FluxRecherche::OuvrirListe(const QList<qint64>& ids,
                                const std::function<std::shared_ptr<mrtDBRecord>(qint64)>& lire) {
    lignes_.Creer();
    ids_ = ids;
    lire_ = lire;
    indice_ = 0;
    chargerFilm();
    // Nothing is launched here: the caller gets the automatic-search preference and acts on it.
    return reglages_.ValeurProfil(kPrefAuto).toBool();
}

// Opens on the single film of an editor. The ids are emptied, so no list from an earlier opening
// remains, and the result is true for a film being added whatever the preference says.
bool FluxRecherche::OuvrirEdition(const ValeursEditeur& editeur) {
    lignes_.Creer();
    ids_.clear();
    indice_ = 0;
    // A new record is put in place rather than the old one cleared: another holder of the previous
    // shared pointer keeps its values untouched.
    tempFilm_ = std::make_shared<mrtDBRecord>();
    etat_.compteur.clear();
    etat_.titreFilm = editeur.textes.value(1);
    lignes_.RemplirActuelles(editeur);
    SuggestionMotCle(etat_.titreFilm);
    tempRecord_->Clear();
    changer();
    return editeur.ajout || reglages_.ValeurProfil(kPrefAuto).toBool();
}

// When the title yields no suggestion, the keywords already there stay as they are.
void FluxRecherche::SuggestionMotCle(const QString& titre) {
    if (const auto mots = RequetesSources::SuggestionMotCle(titre))
        etat_.motsCles = *mots;
}

// --- Source -------------------------------------------------------------------------------------

bool FluxRecherche::SourceActive(const QString& id) const {
    // Scripts and unknown ids are settled here, before the switches of the built-in sources are
    // looked at; a script without the `lecteurs` service is inactive.
    switch (RequetesSources::Genre(id)) {
    case GenreSource::Aucune:
        return false;
    case GenreSource::Script:
        // A script is active when the program has its reader.
        return services_.lecteurs && services_.lecteurs(id) != nullptr;
    default:
        break;
    }
    // When this service is given, it decides alone for the built-in sources and the settings below
    // are not read.
    if (services_.sourceActive)
        return services_.sourceActive(id);
    // The built-in sources' switches, on unless set off.
    const auto actif = [this](const QString& cle) {
        const QVariant v = reglages_.ValeurGlobale(cle);
        // A value that is absent or an empty text counts as on; otherwise its conversion to a
        // boolean decides.
        return !v.isValid() || v.toString().isEmpty() || v.toBool();
    };
    switch (RequetesSources::Genre(id)) {
    case GenreSource::DVDfr:
        return actif(QStringLiteral("scripts_internet/DVDfr"));
    case GenreSource::MovieCovers:
        return actif(QStringLiteral("scripts_internet/MovieCovers"));
    default:
        // TMDb needs two switches on: the general one and that of the last two letters of the id.
        // An id ending in "fr" is checked under "scripts_internet/TMDB_FR".
        return actif(QStringLiteral("scripts_internet/TMDB_Activer")) &&
               actif(QStringLiteral("scripts_internet/TMDB_") + id.right(2).toUpper());
    }
}

// Changes source in a fixed order: stop what is fetching, drop the old reader, look up the new
// one, then set the caption, home page and options that go with it. An empty request means the
// source kept in the profile's preferences.
void FluxRecherche::SelectionSiteRecherche(const QString& demande) {
    const QString id = demande.isEmpty() ? reglages_.ValeurProfil(kPrefSite).toString() : demande;
    // What the source left still fetches is not the new one's to read: it is dropped as on Stop.
    const bool enCours = etat_.enCours || etat_.barreDetail || etat_.barreAffiche;
    Fermer();
    if (enCours) {
        etat_.barreDetail = etat_.barreAffiche = false;
        etat_.etat = lsRechercheInternet::kRechercheStoppee();
        RechercheListeEnCours(false);
    }
    etat_.site = id;
    // autonome_ is a bare pointer obtained from lecteur_, so it is cleared along with the reader;
    // kept longer, it could point at an object the reader took with it.
    autonome_ = nullptr;
    detailAutonome_ = afficheAutonome_ = false;
    lecteur_.reset();
    if (!SourceActive(id)) {
        etat_.legendeSite = QStringLiteral("(aucun script actif)");
        // The empty site is what marks that no source is usable: LancerRecherche tests it and
        // alerts instead of sending anything.
        etat_.site.clear();
        etat_.accueil.clear();
    } else {
        switch (RequetesSources::Genre(id)) {
        case GenreSource::DVDfr:
            etat_.legendeSite = QStringLiteral("DVDfr [FR]");
            etat_.accueil = AdressesInternet::kAccueilDVDfr;
            break;
        case GenreSource::MovieCovers:
            etat_.legendeSite = QStringLiteral("MovieCovers [FR]");
            etat_.accueil = AdressesInternet::kAccueilMovieCovers;
            break;
        case GenreSource::TMDb:
            etat_.legendeSite = QStringLiteral("TMDb [%1]").arg(id.right(2));
            etat_.accueil = AdressesInternet::kAccueilTMDb;
            break;
        default:
            etat_.legendeSite = id;
            etat_.accueil.clear();
            break;
        }
        if (services_.lecteurs)
            lecteur_ = services_.lecteurs(etat_.site);
        // Null when there is no reader, or when the reader leaves the sending to the sockets here.
        // The rest of the class tests this pointer to tell the two ways of working apart.
        autonome_ = lecteur_ ? lecteur_->Autonome() : nullptr;
        if (autonome_) {
            // Ties the source's four reports to this object: a message, an error, a change of
            // state and the bytes of a poster. They capture `this`, so the source must not report
            // once this object is gone; Fermer stops it in the destructor.
            autonome_->DefinirRapports({[this](const QString& m) { erreurs_.Alerte(m); },
                                        [this](qint64 code, const QString& titre, const QString& detail) {
                                            erreurs_.Erreur(code, titre, detail);
                                        },
                                        [this] { suivreAutonome(); },
                                        [this](const QByteArray& donnees) { imageAutonome(donnees); }});
            // Replaces the caption and home page chosen from the id above, as such a source gives
            // its own.
            etat_.legendeSite = autonome_->Legende();
            etat_.accueil = autonome_->Accueil();
        }
    }
    // The number of the options page follows the source: 1 for DVDfr, 2 for TMDb, and for the
    // others whatever page the proposed options call for. DVDfr also changes the keyword label
    // when the search is by EAN.
    if (RequetesSources::Genre(etat_.site) == GenreSource::DVDfr) {
        etat_.pageOptions = 1;
        etat_.etiquetteMotCle = etat_.ean ? lsRechercheInternet::kEAN() : lsRechercheInternet::kMotsCles();
    } else if (RequetesSources::Genre(id) == GenreSource::TMDb) {
        etat_.pageOptions = 2;
        etat_.roles = reglages_.ValeurProfil(kPrefRoles).toBool();
    } else {
        // Only a script offers options of its own: the other readers propose none.
        const OptionsProposees proposees = autonome_ ? autonome_->Proposees() : OptionsProposees{};
        etat_.pageOptions = OptionsPageScript::Page(proposees);
        etat_.optionsScript.SetupOptions(proposees);
        etat_.etiquetteMotCle = lsRechercheInternet::kMotsCles();
    }
    changer();
}

// The choice counts for this window at once; remembering it beyond is left to the service, when
// there is one.
void FluxRecherche::DefinirRoles(bool roles) {
    etat_.roles = roles;
    if (services_.memoriserRoles)
        services_.memoriserRoles(roles);
}

// --- Requests -----------------------------------------------------------------------------------

SocketRecherche* FluxRecherche::socket(Genre genre) const {
    switch (genre) {
    case Genre::Liste:
        return socketListe_;
    case Genre::Detail:
        return socketDetail_;
    case Genre::Image:
        break;
    }
    return socketImage_;
}

// Returns a reference because socketOrCache writes the key through it and the reply handlers read
// it back.
QString& FluxRecherche::cleEnCours(Genre genre) {
    return genre == Genre::Liste ? cleListe_ : genre == Genre::Detail ? cleDetail_ : cleImage_;
}

// A fresh unique name for each download, so two requests never write to the same file and a file
// the cache holds is not overwritten by a later reply.
QString FluxRecherche::nouveauFichier() const {
    const QString dossier =
        services_.dossierTemporaire.isEmpty() ? QDir::tempPath() : services_.dossierTemporaire;
    QDir().mkpath(dossier);
    return QDir(dossier).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

// Each time the key is fetched it is also handed to Masquer on the three sockets, before the
// request that carries it is built. Callers should take the key from here rather than from the
// service, or that step is lost.
QString FluxRecherche::cleTMDb() const {
    const QString cle = services_.cleTMDb ? services_.cleTMDb() : QString();
    for (SocketRecherche* s : {socketListe_, socketDetail_, socketImage_})
        s->Masquer(cle);
    return cle;
}

void FluxRecherche::sansCleTMDb(QString& etat) {
    // Without a key TMDb refuses every request: nothing is sent, the user is told where to get one.
    etat = lsRechercheInternet::kPasDeCleTMDb();
    changer();
    erreurs_.Alerte(lsRechercheInternet::kCleTMDbManquante());
}

// Answers a request from the cache when allowed and possible, otherwise sends it. The cache key is
// made of the method, the encoded address and the body, so two posts to one address with different
// bodies do not share an answer.
void FluxRecherche::socketOrCache(Genre genre, const RequeteHttp& requete, bool cache) {
    const QString cle =
        CacheTelechargements::Cle(requete.methode, requete.url.toString(QUrl::FullyEncoded), requete.corps);
    if (cache && services_.cache) {
        const QString fichier = services_.cache->Fichier(cle);
        if (!fichier.isEmpty()) {
            // The answer replaces what the socket still fetches, as a request sent would.
            socket(genre)->Deconnecter();
            // Answered on a later turn, never inside the caller, as a whole reply; even a poster
            // ends the running state here.
            QTimer::singleShot(0, this, [this, genre, fichier] {
                RechercheListeEnCours(false);
                // The status is given as 200 and the key is left empty: the answer follows the
                // path of a download but is not confirmed in the cache a second time.
                recu(genre, 200, fichier, QString());
            });
            return;
        }
    }
    const QString fichier = nouveauFichier();
    // Set before sending, so that the reply finds its own key. A request that must not be kept
    // stores an empty one, which also erases the key of the request before it.
    cleEnCours(genre) = cache ? cle : QString();
    socket(genre)->Envoyer(requete, fichier);
    // The file is only noted at this point; Confirmer follows in the reply handlers, once the
    // content has been read without error.
    if (cache && services_.cache)
        services_.cache->Noter(cle, fichier);
}

// Gathers what a reader needs beside the reply itself. For a script, roles, notes and radio come
// from its own option page; for the other sources roles come from etat_.roles, and notes and radio
// keep their defaults.
ContexteLecture FluxRecherche::contexte() const {
    ContexteLecture c;
    c.site = etat_.site;
    c.motsCles = etat_.motsCles;
    if (RequetesSources::Genre(etat_.site) == GenreSource::Script) {
        const OptionsPageScript& o = etat_.optionsScript;
        c.roles = o.Inclure(o.inclureRoleIndex);
        c.notes = o.Inclure(o.inclureNoteIndex);
        c.radio = o.Radio(etat_.pageOptions);
    } else {
        c.roles = etat_.roles;
    }
    c.langueInterface = services_.langueInterface;
    c.baseImagesTMDb = services_.adresses.tmdbImages;
    c.baseMovieCovers = services_.adresses.movieCovers;
    // The key of the last detail asked of a built-in source, given back so that the reader can
    // relate the reply to the request.
    c.cleDetail = cleDetailEnvoyee_;
    return c;
}

// Starts a title search in one of three ways: by the script itself, from the MovieCovers index
// already on disk, or by a request through socketOrCache. Titles and choice are emptied on each
// path that goes ahead, as the old row numbers would not fit the new list.
void FluxRecherche::LancerRecherche() {
    if (etat_.site.isEmpty()) {
        erreurs_.Alerte(lsRechercheInternet::kPasDeScriptActif());
        return;
    }
    const GenreSource genre = RequetesSources::Genre(etat_.site);
    if (genre == GenreSource::Script) {
        etat_.titres.clear();
        etat_.titreChoisi = -1;
        if (!autonome_) {
            etat_.etatListe = lsRechercheInternet::kErreurLancementScript();
            RechercheListeEnCours(false);
            return;
        }
        // What the script still fetches for the previous search goes, then its file is read as it stands
        // now: edited, or needing a newer program, since it was chosen.
        detailAutonome_ = afficheAutonome_ = false;
        autonome_->Arreter();
        autonome_->Relire();
        if (!autonome_->VersionCompatible(services_.versionProgramme, etat_.legendeSite)) {
            etat_.barreDetail = etat_.barreAffiche = false;
            RechercheListeEnCours(false);
            return;
        }
        // The script sends its own requests; its reports move the window on.
        etat_.numeroPage = 1;
        autonome_->LancerRecherche(contexte());
        // Takes the source's state over at once, so the window shows the search as started without
        // waiting for a first report.
        suivreAutonome();
        return;
    }
    if (genre == GenreSource::MovieCovers) {
        const QString index = QDir(services_.dossierCache).filePath(RequetesSources::kIndexMovieCovers);
        const QFileInfo info(index);
        // The comparison is by calendar day, not by age: an index written at 23:59 is out of date
        // two minutes later.
        if (!services_.dossierCache.isEmpty() && info.isFile() &&
            info.lastModified().date() == QDate::currentDate()) {
            // Today's index serves until midnight: no request.
            etat_.titres.clear();
            etat_.titreChoisi = -1;
            lireListe(index);
            RechercheListeEnCours(false);
            return;
        }
    }
    RequetesSources::OptionsListe options;
    options.ean = etat_.ean;
    options.annee = etat_.annee;
    const QString cle = genre == GenreSource::TMDb ? cleTMDb() : QString();
    if (genre == GenreSource::TMDb && cle.isEmpty()) {
        sansCleTMDb(etat_.etatListe);
        return;
    }
    socketOrCache(Genre::Liste,
                  RequetesSources::Liste(etat_.site, etat_.motsCles, options, services_.adresses, cle));
    // Emptying the list after the request cannot wipe a cached answer, which socketOrCache
    // delivers on a later turn of the event loop.
    etat_.titres.clear();
    etat_.titreChoisi = -1;
    etat_.etatListe.clear();
    etat_.numeroPage = 1;
    RechercheListeEnCours(true);
}

// Asks for the detail of one title row; a row outside the current list is ignored. What belonged
// to the previous title is dropped first, then the request goes to the script or to the detail
// socket.
void FluxRecherche::LanceRechercheDetail(int ligne) {
    if (ligne < 0 || ligne >= etat_.titres.size())
        return;
    etat_.titreChoisi = ligne;
    // The values of the title chosen before are not this one's: whether its detail comes, fails or is
    // not sent, OK never applies them, nor a poster of theirs still on its way.
    socketImage_->Deconnecter();
    quitterDetailAutonome();
    etat_.barreAffiche = false;
    oublierTrouves();
    etat_.etat = lsRechercheInternet::kChargement();
    // This refers into etat_.titres and does not copy: it must not be used once that list is
    // replaced, as suivreAutonome does.
    const TitreTrouve& titre = etat_.titres.at(ligne);
    const GenreSource genre = RequetesSources::Genre(etat_.site);
    if (genre == GenreSource::Script && autonome_) {
        etat_.barreDetail = true;
        etat_.barreAffiche = false;
        // Set before the launch, because suivreAutonome passes over the detail's state and
        // imageAutonome drops the poster while these are false.
        detailAutonome_ = afficheAutonome_ = true;
        autonome_->LanceRechercheDetail(ligne, contexte());
        suivreAutonome();
        return;
    }
    if (genre == GenreSource::Script || genre == GenreSource::Aucune) {
        etat_.etat = lsRechercheInternet::kErreurLancementScript();
        RechercheListeEnCours(false);
        return;
    }
    if (genre == GenreSource::MovieCovers) {
        // The reader may name the key it wants for a title. Without a reader MovieCovers is asked
        // by title, and the sources of the other branch by id.
        const QString cle = lecteur_ ? lecteur_->CleDetail(titre) : titre.titre;
        cleDetailEnvoyee_ = cle;
        // The form is posted each time: its reply is not kept.
        socketOrCache(Genre::Detail, RequetesSources::Detail(etat_.site, cle, services_.adresses, {}), false);
    } else {
        const QString cle = lecteur_ ? lecteur_->CleDetail(titre) : titre.id;
        cleDetailEnvoyee_ = cle;
        const QString cleApi = genre == GenreSource::TMDb ? cleTMDb() : QString();
        if (genre == GenreSource::TMDb && cleApi.isEmpty()) {
            sansCleTMDb(etat_.etat);
            return;
        }
        socketOrCache(Genre::Detail, RequetesSources::Detail(etat_.site, cle, services_.adresses, cleApi));
    }
    etat_.barreDetail = true;
    etat_.barreAffiche = false;
    RechercheListeEnCours(true);
}

// The flags of a self-sending source are cleared too, so that a report still coming from it
// changes neither the detail nor the poster.
void FluxRecherche::PBStop_Action() {
    Fermer();
    detailAutonome_ = afficheAutonome_ = false;
    etat_.barreDetail = false;
    etat_.barreAffiche = false;
    etat_.etat = lsRechercheInternet::kRechercheStoppee();
    RechercheListeEnCours(false);
}

void FluxRecherche::RetourRecherche() {
    quitterDetailAutonome();
    oublierTrouves();
    etat_.titres.clear();
    etat_.titreChoisi = -1;
    etat_.etatListe.clear();
    etat_.etat.clear();
    changer();
}

// Sets the five fields that depend on a search running and announces the change. Callers set their
// texts and bars before calling it, so that one announcement shows everything; the bars themselves
// are not touched here.
void FluxRecherche::RechercheListeEnCours(bool enCours) {
    etat_.enCours = enCours;
    etat_.stopActif = enCours;
    etat_.goActif = !enCours;
    etat_.titresActifs = !enCours;
    etat_.motsClesActifs = !enCours;
    changer();
}

// --- Replies ------------------------------------------------------------------------------------

QString FluxRecherche::texteStatut(int statut) {
    if (statut == 404)
        return lsCommuns::kPageIntrouvable404();
    return lsCommuns::kErreur() + QStringLiteral(" (HTTP Status = %1)").arg(statut);
}

// A 401 from TMDb means that the key was refused, which the status text alone would not tell the
// user. Callers do this last, with the state already up to date behind the alert.
void FluxRecherche::signalerCleRefusee(int statut) {
    if (statut == 401 && RequetesSources::Genre(etat_.site) == GenreSource::TMDb)
        erreurs_.Alerte(lsRechercheInternet::kCleTMDbRefusee());
}

void FluxRecherche::erreurLecture(const ErreurLecture& e) {
    erreurs_.Erreur(e.code, e.titre, e.detail);
}

// The common entry for replies from the sockets and from the cache, so both are read and checked
// alike.
void FluxRecherche::recu(Genre genre, int statut, const QString& fichier, const QString& cle) {
    switch (genre) {
    case Genre::Liste:
        listeRecue(statut, fichier, cle);
        break;
    case Genre::Detail:
        detailRecu(statut, fichier, cle);
        break;
    case Genre::Image:
        imageRecue(statut, fichier, cle);
        break;
    }
}

// The reply is confirmed in the cache only if it was read without error, has a key and is not
// empty. A web page the reader refuses is therefore not kept as a good answer.
void FluxRecherche::listeRecue(int statut, const QString& fichier, const QString& cle) {
    RechercheListeEnCours(false);
    if (statut != 200) {
        etat_.etatListe = texteStatut(statut);
        changer();
        signalerCleRefusee(statut);
        return;
    }
    if (lireListe(fichier) && !cle.isEmpty() && services_.cache && QFileInfo(fichier).size() > 0)
        services_.cache->Confirmer(cle, fichier);
}

// Reads a title list from a file, whether just downloaded or the day's index. It returns true only
// when the reader gave a result without error, which is what allows the caller to keep the file.
bool FluxRecherche::lireListe(const QString& fichier) {
    int code = 0;
    const std::optional<QByteArray> lue = contenu(fichier, code);
    const QByteArray reponse = lue.value_or(QByteArray());
    if (!lecteur_) {
        etat_.etatListe = lsRechercheInternet::kPasDeLecteur();
        changer();
        return false;
    }
    // The reader decides whether an unreadable file is an error for it. If it reports none, the
    // reading goes on with empty bytes.
    const std::optional<ErreurLecture> illisible = lue ? std::nullopt : lecteur_->ErreurFichier(false, code);
    if (illisible) {
        erreurLecture(*illisible);
        etat_.etatListe = lsRechercheInternet::kFinAnalyse();
        changer();
        return false;
    }
    // Shown while the reply is read, and while a reader's error dialog is open.
    etat_.etatListe = lsRechercheInternet::kAnalyseEnCours();
    changer();
    // An empty reply is the reader's to tell.
    bool lu = false;
    // A reader may throw: the exception is reported here and does not reach Qt's event loop, and
    // `lu` stays false, so the reply is not kept.
    try {
        ResultatListe r = lecteur_->LireListe(reponse, contexte());
        etat_.titres = r.titres;
        etat_.titreChoisi = -1;
        etat_.etatListe = r.etat;
        if (r.erreur)
            erreurLecture(*r.erreur);
        else
            garderIndex(fichier, reponse);
        lu = !r.erreur;
    } catch (const std::exception& e) {
        erreurs_.Erreur(0, QString::fromUtf8(e.what()), {});
    }
    changer();
    return lu;
}

void FluxRecherche::garderIndex(const QString& fichier, const QByteArray& reponse) {
    // A whole index downloaded and read becomes the day's index; an empty one, or one the reader refuses
    // (a web page), leaves the index as it was, to be asked for again.
    if (RequetesSources::Genre(etat_.site) != GenreSource::MovieCovers ||
        QFileInfo(fichier).fileName() == RequetesSources::kIndexMovieCovers ||
        services_.dossierCache.isEmpty() || reponse.isEmpty())
        return;
    QDir().mkpath(services_.dossierCache);
    // The date this write gives the file is what LancerRecherche compares with today, so it is
    // what spares further requests until midnight.
    EcritureAtomique::EcrireFichier(QDir(services_.dossierCache).filePath(RequetesSources::kIndexMovieCovers),
                                    reponse);
}

void FluxRecherche::detailRecu(int statut, const QString& fichier, const QString& cle) {
    RechercheListeEnCours(false);
    if (statut != 200) {
        etat_.etat = texteStatut(statut);
    } else {
        if (lireDetail(fichier) && !cle.isEmpty() && services_.cache && QFileInfo(fichier).size() > 0)
            services_.cache->Confirmer(cle, fichier);
    }
    // Ends the detail after the reading, which may already have asked for a poster: finDetail
    // leaves the poster's bar on, so the window is free while the picture is still coming.
    finDetail();
    signalerCleRefusee(statut);
}

// Reads a detail reply into tempRecord_ and the rows, then asks for the poster it names. True
// means fit for the cache, which is stricter than having something to show.
bool FluxRecherche::lireDetail(const QString& fichier) {
    if (!lecteur_) {
        etat_.etat = lsRechercheInternet::kPasDeLecteur();
        return false;
    }
    int code = 0;
    const std::optional<QByteArray> lue = contenu(fichier, code);
    const QByteArray reponse = lue.value_or(QByteArray());
    if (const std::optional<ErreurLecture> illisible =
            lue ? std::nullopt : lecteur_->ErreurFichier(true, code)) {
        // As a reader that fails: nothing found is kept.
        tempRecord_->Clear();
        erreurLecture(*illisible);
        etat_.etat = lsRechercheInternet::kFinAnalyse();
        return false;
    }
    etat_.etat = lsRechercheInternet::kAnalyseEnCours();
    changer();
    // An empty reply is the reader's to tell.
    bool lu = false;
    try {
        const ResultatDetail r = lecteur_->LireDetail(reponse, contexte(), *tempRecord_);
        // A reader can give values and an error together: the values are then shown, but the reply
        // is not confirmed in the cache.
        lu = r.lu && !r.erreur;
        etat_.etat = r.etat;
        etat_.urlsAffiches = r.urlsAffiches;
        etat_.typesAffiches = r.typesAffiches;
        etat_.indiceImage = r.indiceImage;
        if (r.lu) {
            // Only what was read is offered to OK.
            etat_.okParDefaut = true;
            lignes_.RemplirDetail(*tempRecord_);
            // This has to follow RemplirDetail, which fills the rows whose ticks are removed here,
            // and come before boutonsMiseAJour, so that the buttons reflect the final ticks. A
            // field without a row is skipped.
            for (const QString& champ : r.champsDecoches) {
                const int ligne = lignes_.Ligne(champ);
                if (ligne >= 0)
                    lignes_.Lignes()[ligne].coche = false;
            }
            boutonsMiseAJour();
        }
        if (r.erreur)
            erreurLecture(*r.erreur);
        if (!r.urlAffiche.isEmpty()) {
            RequeteHttp requete;
            // Read as the reader checked it: what may not stand plain is percent-encoded.
            requete.url = QUrl(r.urlAffiche, QUrl::TolerantMode);
            requete.controlee = true; // an address from the reply
            // No announcement is needed here, as finDetail makes one when detailRecu ends. The
            // maximum stays 0 until the socket first reports a total.
            etat_.barreAffiche = true;
            etat_.barreAfficheMax = 0;
            socketOrCache(Genre::Image, requete);
        }
    } catch (const std::exception& e) {
        erreurs_.Erreur(0, QString::fromUtf8(e.what()), {});
    }
    return lu;
}

// Fetches another of the posters listed by the last detail read. An index outside that list is
// ignored, and the bar starts again from zero.
void FluxRecherche::ChoisirAffiche(int indice) {
    if (indice < 0 || indice >= etat_.urlsAffiches.size())
        return;
    etat_.indiceImage = indice;
    // The preview is emptied for the picture asked for: the poster row no longer tells the last one's size,
    // whether the new one comes or not.
    afficherImage(QImage());
    etat_.barreAffiche = true;
    etat_.barreAfficheMax = 0;
    etat_.barreAfficheValeur = 0;
    RequeteHttp requete;
    requete.url = QUrl(etat_.urlsAffiches.at(indice), QUrl::TolerantMode);
    requete.controlee = true;
    socketOrCache(Genre::Image, requete);
    changer();
}

void FluxRecherche::finDetail() {
    // Lowered first, so that the announcement made by the next call shows the bar gone and the
    // controls free together.
    etat_.barreDetail = false;
    RechercheListeEnCours(false);
}

void FluxRecherche::imageRecue(int statut, const QString& fichier, const QString& cle) {
    if (statut == 200) {
        if (lireImage(fichier) && !cle.isEmpty() && services_.cache && QFileInfo(fichier).size() > 0)
            services_.cache->Confirmer(cle, fichier);
    } else {
        etat_.etat = texteStatut(statut);
    }
    etat_.barreAffiche = false;
    // Only titles and keywords are given back here; the running, Stop and Go flags belong to the
    // list and detail searches and are left as they are.
    etat_.titresActifs = etat_.motsClesActifs = true;
    changer();
}

// Needs no reader, since a poster is decoded the same way for all sources. An unreadable file
// empties the preview and puts the system's reason in the status; false keeps the file from being
// confirmed in the cache.
bool FluxRecherche::lireImage(const QString& fichier) {
    int code = 0;
    const std::optional<QByteArray> lue = contenu(fichier, code);
    if (!lue) {
        afficherImage(QImage());
        etat_.etat = Commun::LibelleDynamique(Commun::kFichierIllisible(), QDir::toNativeSeparators(fichier),
                                              QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    return afficherDonneesImage(*lue);
}

// Shared by posters downloaded here and those a self-sending source hands over. Bytes that do not
// decode give a null image, which replaces the one shown, and the status says why.
bool FluxRecherche::afficherDonneesImage(const QByteArray& donnees) {
    const Commun::ImageLue lue = Commun::LireImageDonnees(donnees);
    afficherImage(lue.image);
    if (lue.image.isNull())
        etat_.etat = lsReseau::kReponseNonImage().arg(lue.erreur);
    return !lue.image.isNull();
}

// Keeps the image, its size text and the "Affiche" row in step. The row takes the size both as the
// text shown and as the value found, and is skipped when the rows do not hold it.
void FluxRecherche::afficherImage(const QImage& image) {
    etat_.image = image;
    etat_.tailleImage = Commun::CalculTailleImage(etat_.image);
    const int ligne = lignes_.Ligne(QStringLiteral("Affiche"));
    if (ligne >= 0) {
        lignes_.Lignes()[ligne].trouve = etat_.tailleImage;
        lignes_.Lignes()[ligne].trouveValeur = etat_.tailleImage;
    }
}

// --- A source that sends its own requests -------------------------------------------------------

void FluxRecherche::suivreAutonome() {
    if (!autonome_)
        return;
    // One snapshot is used for the whole update, so that titles, detail and poster are taken from
    // the same moment.
    const EtatSourceAutonome e = autonome_->Etat();
    etat_.titres = e.titres;
    // A choice beyond the new list is undone: with row 5 chosen and only 3 titles left, it becomes
    // -1, which means none.
    if (etat_.titreChoisi >= etat_.titres.size())
        etat_.titreChoisi = -1;
    etat_.etatListe = e.etatListe;
    if (detailAutonome_) {
        etat_.etat = e.etat;
        // Each page read shows what was found so far.
        if (e.detailLu) {
            // The rows are filled from tempRecord_, the record the built-in readers fill too, so
            // what follows is the same for both kinds of source.
            mrtDBRecord::DuplicateRecord(autonome_->Trouve(), *tempRecord_);
            lignes_.RemplirDetail(*tempRecord_);
            // A poster that came before this page keeps its size in its row.
            afficherImage(etat_.image);
            etat_.okParDefaut = true;
            boutonsMiseAJour();
        }
        if (!e.detailEnCours) {
            detailAutonome_ = false;
            etat_.barreDetail = false;
            // Remembers the text on which the detail ended. Afterwards a different text is taken
            // as news of the poster and shown, while the same one is passed over and does not
            // overwrite a status set here since, such as a picture that did not decode.
            etatFinDetail_ = e.etat;
        }
    } else if (afficheAutonome_ && e.etat != etatFinDetail_) {
        // The poster comes after the detail: a request of it that failed says why.
        etat_.etat = etatFinDetail_ = e.etat;
    }
    etat_.barreAffiche = e.imageEnCours;
    if (e.imageEnCours) {
        // Same units as for the socket: 250000 bytes of 1000000 show as 250.0 of 1000.
        etat_.barreAfficheMax = int(e.imageTotale / 1000);
        etat_.barreAfficheValeur = double(e.imageRecue) / 1000.0;
    }
    // A list or a detail on its way counts as running, a poster alone does not. This call also
    // announces all that was set above.
    RechercheListeEnCours(e.listeEnCours || e.detailEnCours);
}

void FluxRecherche::quitterDetailAutonome() {
    // Lowered before the source is stopped, so that a report made during the stop is not taken for
    // the current title's.
    detailAutonome_ = afficheAutonome_ = false;
    // No title can be chosen while a title search runs, so nothing of one is out: the search goes on, as
    // a built-in source's does. Otherwise the source stops as on Stop, and none of what it drops comes back.
    if (!autonome_ || autonome_->Etat().listeEnCours)
        return;
    autonome_->Arreter();
    etat_.barreDetail = etat_.barreAffiche = false;
}

void FluxRecherche::imageAutonome(const QByteArray& donnees) {
    // A poster of a title or film left is not the one shown's.
    if (!afficheAutonome_)
        return;
    // The result is not needed: these bytes came without a file or a key, so there is nothing to
    // confirm in the cache.
    afficherDonneesImage(donnees);
    etat_.barreAffiche = false;
    changer();
}

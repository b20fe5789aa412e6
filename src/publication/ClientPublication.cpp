#include "publication/ClientPublication.h"

#include "core/AdresseWeb.h"
#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/CommunDivers.h"
#include "core/CommunSens.h"
#include "core/EcritureAtomique.h"
#include "core/lsCommuns.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "mainwindow/lsPublication.h"
#include "prefs/ReglagesProfil.h"
#include "publication/EnregistrementFilm.h"
#include "publication/TextesClientPublication.h"
#include "reseau/LectureBorneeReponse.h"
#include "reseau/TransfertHttp.h"
#include "reseau/lsReseau.h"

#include <QAuthenticator>
#include <QDate>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <utility>

namespace {

using namespace Publication;
namespace T = lsPublication;

// Bytes of a reply held by the network access before they are read.
constexpr qint64 kTamponReponse = 1024 * 1024;
const QByteArray kAgent("MAROVINTA");

QString texteJson(const QJsonValue& v) {
    return v.isString() ? v.toString() : v.toVariant().toString();
}

} // namespace

ClientPublication::ClientPublication(ReglagesProfil& reglages, ParametresConnexion connexion, QObject* parent)
    : QObject(parent), reglages_(reglages), connexion_(std::move(connexion)) {
    dossierReponses_ = reglages_.DossierTemporaire();
    // The protected folder's user name and password go to the site's own host only.
    connect(&reseau_, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* reponse, QAuthenticator* auth) {
                const QUrl site(valeur("publication/url_site_publication"));
                if (!reglages_.ValeurProfil(QStringLiteral("publication/htaccess")).toBool() ||
                    reponse->url().host().compare(site.host(), Qt::CaseInsensitive) != 0 ||
                    reponse->url().scheme() != site.scheme())
                    return;
                auth->setUser(valeur("publication/ht_identifiant"));
                auth->setPassword(valeur("publication/ht_motdepasse"));
            });
}

QString ClientPublication::AdresseAffichee(const QString& adresse) {
    return AdresseWeb::SansIdentifiants(adresse);
}

ClientPublication::~ClientPublication() {
    Arreter();
}

QString ClientPublication::valeur(const char* cle) const {
    return reglages_.ValeurProfil(QString::fromLatin1(cle)).toString();
}

void ClientPublication::Arreter() {
    echeance_.Arreter();
    if (reponse_) {
        QNetworkReply* r = reponse_;
        reponse_ = nullptr;
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void ClientPublication::lancePublication() {
    // One request at a time: a start while one is outstanding is dropped.
    if (EnCours())
        return;
    // Nothing of the last run is published or compared again: only this run's comparison gives a queue.
    file_.clear();
    distants_.clear();
    Q_EMIT PublierActif(false);
    Q_EMIT BoutonsActifs(false);
    const QString adresse = valeur("publication/url_site_publication");
    Q_EMIT AdresseSite(AdresseAffichee(adresse));
    ligne(3, T::kPretraitement());
    ligne(0, T::kVerificationDesPreferences());
    if (adresse.isEmpty()) {
        ligne(2, T::kAdressePublicationNonSpecifiee() + u' ' + T::kModifierLesReglages() + u'.');
        Q_EMIT ModifierReglagesActif(true);
        return;
    }
    const QUrl url(adresse);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty()) {
        // Only web addresses are requested.
        ligne(2, T::kVerifierURLSitePublication() + QStringLiteral(" ( ") + AdresseAffichee(adresse) + u')');
        Q_EMIT ModifierReglagesActif(true);
        return;
    }
    Q_EMIT ProgressionVisible(true);
    ligne(0, T::kVerificationAccesServeur());
    envoyer(kCheckServer, QStringLiteral("check_server"), nullptr);
}

ObjetJsonOrdonne ClientPublication::corpsCode() const {
    ObjetJsonOrdonne corps;
    corps.Ajouter(QStringLiteral("code"), valeur("publication/code_acces"));
    return corps;
}

void ClientPublication::envoyer(Etape etape, const QString& requete, const ObjetJsonOrdonne* corps) {
    etape_ = etape;
    // The address as stored, followed by the interface's path: nothing is added or encoded.
    const QString adresse =
        valeur("publication/url_site_publication") + QStringLiteral("/rest/api.php?rquest=") + requete;
    // Shown in the error lines without its login part.
    adresseRequete_ = AdresseAffichee(adresse);
    corpsEnvoye_ = corps ? std::optional<QByteArray>(corps->Compact()) : std::nullopt;
    redirections_ = 0;
    expedier(QUrl(adresse));
}

void ClientPublication::expedier(const QUrl& adresse) {
    QNetworkRequest demande{adresse};
    demande.setHeader(QNetworkRequest::UserAgentHeader, kAgent);
    // Idle for this long, the request fails; the total limit below holds whatever bytes come.
    demande.setTransferTimeout(delaiInactivite_);
    // The access code travels in the body: a redirect is followed only on the site itself. A request with a
    // body follows it here (reponseRecue), as Qt would send it again as a GET without its body after a 301,
    // 302 or 303 (a wrong access code, the site would then say).
    demande.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         corpsEnvoye_ ? QNetworkRequest::ManualRedirectPolicy
                                      : QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* r = nullptr;
    if (corpsEnvoye_) {
        demande.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        r = reseau_.post(demande, *corpsEnvoye_);
    } else {
        r = reseau_.get(demande);
    }
    reponse_ = r;
    echeance_.Armer(r, TransfertHttp::DelaiTotal());
    recu_.clear();
    tropGrande_ = false;
    // The reply waits in a small buffer until read here, so what it holds stays bounded; a POST starts on a
    // later turn and is bounded again then.
    Reseau::BornerTampon(*r, kTamponReponse);
    connect(r, &QNetworkReply::readyRead, this, [this, r] {
        if (reponse_ == r)
            lire(r);
    });
    connect(r, &QNetworkReply::downloadProgress, this, [this, r](qint64 recus, qint64 total) {
        // Announced or already received past the cap: stopped at once, before it is read any further.
        if (reponse_ == r && !tropGrande_ &&
            (total > TransfertHttp::kTailleMax || recus > TransfertHttp::kTailleMax)) {
            tropGrande_ = true;
            r->abort();
        }
    });
    connect(r, &QNetworkReply::finished, this, [this, r] {
        if (reponse_ != r)
            return;
        lire(r);
        reponse_ = nullptr;
        r->deleteLater();
        reponseRecue(r);
    });
}

void ClientPublication::lire(QNetworkReply* r) {
    Reseau::LireDansLaLimite(*r, recu_, TransfertHttp::kTailleMax, tropGrande_);
}

void ClientPublication::finEchec() {
    Q_EMIT ProgressionVisible(false);
    Q_EMIT ModifierReglagesActif(true);
}

bool ClientPublication::lireObjet(const QByteArray& texte, QJsonObject& objet) {
    QJsonParseError erreur;
    const QJsonDocument doc = QJsonDocument::fromJson(texte, &erreur);
    if (erreur.error == QJsonParseError::NoError && doc.isObject()) {
        objet = doc.object();
        return true;
    }
    // The list says which request, which film and why, before the alert.
    namespace TC = TextesClientPublication;
    const QString pourquoi =
        erreur.error != QJsonParseError::NoError
            ? TC::kReponseNonJson().arg(erreur.errorString(), QString::number(erreur.offset))
            : TC::kReponseNonObjet();
    ligne(2, adresseRequete_);
    ligne(2, duFilm(pourquoi));
    Q_EMIT ErreurJSON(T::kErreurJSON());
    finEchec();
    return false;
}

void ClientPublication::erreurConnexion(QNetworkReply* r) {
    finEchec();
    if (r->error() == QNetworkReply::HostNotFoundError) {
        // The reason ends as a sentence: the advice after it reads apart.
        ligne(2, lsCommuns::kResolutionNomImpossible() + QStringLiteral(". ") +
                     T::kVerifierURLSitePublication() + QStringLiteral(" ( ") +
                     AdresseAffichee(valeur("publication/url_site_publication")) + u')');
        return;
    }
    // The request, then why, and at the publish step the film sent.
    ligne(2, adresseRequete_);
    ligne(2,
          duFilm(lsCommuns::kErreur() + u' ' + QString::number(int(r->error())) + u' ' + r->errorString()));
}

QString ClientPublication::duFilm(const QString& texte) const {
    namespace TC = TextesClientPublication;
    if (etape_ != kPublish)
        return texte;
    return titreEnvoye_.isEmpty() ? TC::kFilmNonLu().arg(texte, idEnvoye_)
                                  : TC::kFilmNonLuTitre().arg(texte, titreEnvoye_, idEnvoye_);
}

void ClientPublication::reponseRecue(QNetworkReply* r) {
    const bool depassee = echeance_.Depassee();
    echeance_.Arreter();
    const QByteArray corps = std::exchange(recu_, QByteArray());
    const QVariant statut = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Each reply is kept in the temporary folder until the next start empties it.
    if (!dossierReponses_.isEmpty() && (statut.isValid() || !corps.isEmpty()))
        EcritureAtomique::EcrireFichier(
            QDir(dossierReponses_)
                .filePath(Commun::HorodateFichier(QStringLiteral("req"), QStringLiteral("html"))),
            corps);
    if (tropGrande_) {
        ligne(2, adresseRequete_);
        ligne(2, lsReseau::kReponseTropGrande().arg(TransfertHttp::kTailleMax / (1024 * 1024)));
        finEchec();
        return;
    }
    if (depassee) {
        ligne(2, adresseRequete_);
        ligne(2, echeance_.Texte());
        finEchec();
        return;
    }
    // Qt cancels a reply idle past its transfer time-out; this client's own aborts are told above or never
    // come here.
    if (r->error() == QNetworkReply::OperationCanceledError) {
        ligne(2, adresseRequete_);
        ligne(2, lsReseau::kServeurMuet().arg((delaiInactivite_ + 999) / 1000));
        finEchec();
        return;
    }
    if (!statut.isValid()) {
        erreurConnexion(r);
        return;
    }
    const int code = statut.toInt();
    // A redirect off the site is not followed, nor an endless one: the line says where the site sends its
    // requests.
    if (r->error() == QNetworkReply::InsecureRedirectError ||
        r->error() == QNetworkReply::TooManyRedirectsError) {
        const QUrl cible =
            r->url().resolved(QUrl(QString::fromUtf8(r->rawHeader("Location")), QUrl::TolerantMode));
        ligne(2, adresseRequete_);
        ligne(2, r->error() == QNetworkReply::TooManyRedirectsError
                     ? lsReseau::kTropDeRedirections()
                     : lsReseau::kRedirectionRefusee().arg(cible.toString(QUrl::RemoveUserInfo)));
        finEchec();
        return;
    }
    if (const QByteArray lieu = r->rawHeader("Location");
        code >= 300 && code < 400 && !lieu.isEmpty() &&
        r->request().attribute(QNetworkRequest::RedirectPolicyAttribute).toInt() ==
            QNetworkRequest::ManualRedirectPolicy) {
        const QUrl cible = r->url().resolved(QUrl(QString::fromUtf8(lieu), QUrl::TolerantMode));
        const bool memeSite = cible.scheme() == r->url().scheme() && cible.host() == r->url().host() &&
                              cible.port() == r->url().port();
        // A 307 or 308 keeps the method and the body: followed on the site itself, as Qt does a GET's.
        if ((code == 307 || code == 308) && memeSite && ++redirections_ <= TransfertHttp::kRedirectionsMax) {
            expedier(cible);
            return;
        }
        ligne(2, adresseRequete_);
        ligne(2, !memeSite ? lsReseau::kRedirectionRefusee().arg(cible.toString(QUrl::RemoveUserInfo))
                 : code == 307 || code == 308
                     ? lsReseau::kTropDeRedirections()
                     : lsReseau::kRedirectionEnvoiRefusee().arg(cible.toString(QUrl::RemoveUserInfo)));
        finEchec();
        return;
    }
    // A reply begun but cut short, or whose body did not inflate, is no reply. An error status is told
    // below with its body.
    if (r->error() != QNetworkReply::NoError && code < 400) {
        ligne(2, adresseRequete_);
        ligne(2, Reseau::RaisonReponseIncomplete(*r));
        finEchec();
        return;
    }
    const QString texte = QString::fromUtf8(corps);

    if (code == 200) {
        if (texte.isEmpty()) {
            for (const QString& l : {T::kPasDeDonneesRecues1(), T::kPasDeDonneesRecues2(),
                                     T::kPasDeDonneesRecues3(), T::kModifiezLesReglages()})
                ligne(2, l);
            finEchec();
            return;
        }
        QJsonObject objet;
        switch (etape_) {
        case kCheckServer:
            ligne(1, T::kServeurOK());
            Q_EMIT ProgressionVisible(true);
            ligne(0, T::kVerificationDeLaConfiguration());
            {
                const ObjetJsonOrdonne c = corpsCode();
                envoyer(kGetConfig, QStringLiteral("get_config"), &c);
            }
            return;
        case kGetConfig:
            if (lireObjet(corps, objet))
                verifierConfiguration(objet);
            return;
        case kPosterDirectory: {
            // Assumed like "get_config": a POST of the access code.
            ligne(0, T::kCreationTable());
            const ObjetJsonOrdonne c = corpsCode();
            envoyer(kCreateTable, QStringLiteral("create_table"), &c);
            return;
        }
        case kCreateTable: {
            ligne(0, T::kRecuperationListeDesFilms());
            const ObjetJsonOrdonne c = corpsCode();
            envoyer(kMovieList, QStringLiteral("get_movie_list"), &c);
            return;
        }
        case kMovieList:
            if (!lireObjet(corps, objet))
                return;
            distants_.clear();
            for (auto it = objet.constBegin(); it != objet.constEnd(); ++it) {
                if (it.key() != u"status" && it.key() != u"msg")
                    distants_.append({it.key(), texteJson(it.value())});
            }
            ligne(0, Commun::LibelleDynamique(T::kNbFilmsServeur(), QString::number(distants_.size())));
            ligne(3, T::kFinDeLaPreparation());
            ligne(0, T::kComparaisonsDesDonnees());
            compareDB(forcer_);
            Q_EMIT BoutonsActifs(true);
            return;
        case kPublish: {
            if (!lireObjet(corps, objet))
                return;
            QString l = objet.value(QStringLiteral("TitreVF")).toString();
            if (l.isEmpty() && objet.contains(QStringLiteral("ID")))
                l = QStringLiteral("ID ") + texteJson(objet.value(QStringLiteral("ID")));
            if (objet.contains(QStringLiteral("action"))) {
                const QString action = objet.value(QStringLiteral("action")).toString();
                l += QStringLiteral(" -> ") + (action == u"ADD"      ? T::kAjoute()
                                               : action == u"UPDATE" ? T::kMisAJour()
                                               : action == u"DELETE" ? T::kSupprime()
                                                                     : QString());
            }
            ligne(0, l);
            processData();
            return;
        }
        case kPublishingDate:
            ligne(3, T::kFinDePublication());
            Q_EMIT ProgressionVisible(false);
            Q_EMIT Termine();
            return;
        default:
            return;
        }
    }

    QJsonObject objet;
    const bool json = QJsonDocument::fromJson(corps).isObject();
    if (json)
        objet = QJsonDocument::fromJson(corps).object();
    const QString codeErreur = objet.contains(QStringLiteral("error_code"))
                                   ? texteJson(objet.value(QStringLiteral("error_code")))
                                   : QString();
    QString erreurREST =
        Commun::LibelleDynamique(T::kErreurREST(), QString::number(code), Commun::GetHTTPStatusCode(code));
    // At the publish step the line names the film sent.
    erreurREST = duFilm(erreurREST);
    if (code == 424) {
        QString message;
        if (etape_ == kPosterDirectory) {
            message = T::kErreurCreationRepertoireAffiches();
        } else if (etape_ == kCreateTable) {
            message = Commun::LibelleDynamique(T::kErreurCreationTable(),
                                               QStringLiteral("mrt_") + valeur("publication/db_table_films"));
        } else if (etape_ == kPublish) {
            if (codeErreur == u"300" || codeErreur == u"500")
                message = T::kErreurAjoutMAJFilm() + u'(' + codeErreur + u')';
            else if (codeErreur == u"301" || codeErreur == u"302")
                message = Commun::LibelleDynamique(T::kErreurAjoutAffiche(), codeErreur == u"301"
                                                                                 ? QStringLiteral("Open")
                                                                                 : QStringLiteral("Write"));
        } else if (etape_ == kPublishingDate) {
            if (codeErreur == u"400" || codeErreur == u"401")
                message = Commun::LibelleDynamique(T::kErreurMAJDatePublication(),
                                                   codeErreur == u"400" ? QStringLiteral("Open")
                                                                        : QStringLiteral("Write"));
        }
        if (!message.isEmpty()) {
            ligne(2, duFilm(message));
        } else {
            // A step or a code the site's errors do not name: the request and its status.
            ligne(2, adresseRequete_);
            ligne(2, erreurREST);
        }
    } else if (code == 401) {
        if (codeErreur.isEmpty())
            ligne(2, erreurREST);
        else
            ligne(2, codeErreur == u"100"   ? T::kMethodeRESTInterdite()
                     : codeErreur == u"101" ? T::kPasDIdentifant()
                                            : T::kIdentifiantIncorrect());
        ligne(2, T::kModifiezLesReglages());
        ligne(2, T::kPasDeDonneesRecues3());
    } else if (code == 412) {
        ligne(2, T::kErreurAccesMySQL());
        const QString message = objet.value(QStringLiteral("error_msg")).toString();
        ligne(2, message.isEmpty() ? erreurREST : message);
    } else {
        ligne(2, adresseRequete_);
        ligne(2, erreurREST);
    }
    finEchec();
}

void ClientPublication::verifierConfiguration(const QJsonObject& config) {
    const auto comparer = [this](const QString& reglage, const QString& serveur) {
        ligne(2, Commun::LibelleDynamique(T::kComparaisonValeurs(), reglage, serveur));
    };
    const auto echec = [this] {
        ligne(2, T::kModifiezLesReglages());
        finEchec();
    };
    const auto champ = [&](const char* nom) { return config.value(QString::fromLatin1(nom)); };

    const QJsonValue affiches = champ("POSTERS_DIRECTORY");
    if (affiches.isUndefined()) {
        ligne(2, T::kRepertoireAffichesIndetermine());
        return echec();
    }
    if (texteJson(affiches) != valeur("publication/repertoire_affiches")) {
        ligne(2, T::kRepertoireAffichesIncorrect());
        comparer(valeur("publication/repertoire_affiches"), texteJson(affiches));
        return echec();
    }
    const QJsonValue table = champ("DB_TABLE");
    const QString tableReglages = QStringLiteral("mrt_") + valeur("publication/db_table_films");
    if (table.isUndefined()) {
        ligne(2, T::kTableMySQLIndertimee());
        return echec();
    }
    if (texteJson(table) != tableReglages) {
        ligne(2, T::kTableMySQLIncorrecte());
        comparer(tableReglages, texteJson(table));
        return echec();
    }
    const QJsonValue api = champ("API_VERSION");
    if (api.isUndefined()) {
        ligne(2, T::kVersionAPIIndeterminee());
        return echec();
    }
    if (texteJson(api) != u"2") {
        ligne(2, T::kVersionAPIIncorrecte());
        comparer(QStringLiteral("2"), texteJson(api));
        return echec();
    }
    const QJsonValue php = champ("PHP_VERSION");
    if (php.isUndefined()) {
        ligne(2, T::kVersionAPIIndeterminee());
        return echec();
    }
    if (texteJson(php).section(u'.', 0, 0).toInt() < 5) {
        ligne(2, T::kVersionPHPAncienne());
        return echec();
    }
    // The poster folder's, the table's and the film list's requests: assumed to be POSTs of the
    // access code like "get_config", their bodies not being known.
    ligne(0, T::kCreationRepertoireAffiches());
    const ObjetJsonOrdonne c = corpsCode();
    envoyer(kPosterDirectory, QStringLiteral("create_poster_directory"), &c);
}

bool ClientPublication::ouvrirBase() {
    base_ = std::make_unique<mrtDatabase>();
    base_->SetWorkerConnection(true);
    if (!connexion_.Connecter(*base_)) {
        erreurOuverture_ = base_->errorMessage();
        base_.reset();
        return false;
    }
    return true;
}

void ClientPublication::ligneErreurBase() {
    ligne(2, lsCommuns::kErreur() + QStringLiteral(" - ") + lsCommuns::kErreurSQL());
    const QString cause = base_ ? base_->errorMessage() : erreurOuverture_;
    if (!cause.isEmpty())
        ligne(2, cause);
}

void ClientPublication::compareDB(bool forcer) {
    forcer_ = forcer;
    file_.clear();
    // The comparison reads on a connection of its own; a failed read ends it with nothing queued.
    std::optional<QList<std::pair<qint64, QString>>> locaux;
    if (ouvrirBase())
        locaux = LireEmpreintes(*base_, recherche_.get());
    Q_EMIT ProgressionVisible(false);
    if (!locaux) {
        ligneErreurBase();
        Q_EMIT PublierActif(false);
        return;
    }
    const ResultatComparaison r = Comparer(*locaux, distants_, forcer);
    file_ = r.file;
    ligne(0, Commun::LibelleDynamique(T::kResultatAnalyse(), QString::number(r.ajouts),
                                      QString::number(r.misesAJour), QString::number(r.suppressions),
                                      QString::number(r.aJour)));
    if (!file_.isEmpty()) {
        ligne(1, T::kPretAPublier());
        Q_EMIT PublierActif(true);
    } else {
        ligne(4, T::kAucunFilmAPublier());
        Q_EMIT PublierActif(false);
    }
}

void ClientPublication::ForcerMiseAJour(bool forcer) {
    compareDB(forcer);
    bForcerMAJ = forcer;
}

void ClientPublication::Publier() {
    if (EnCours() || file_.isEmpty())
        return;
    ligne(3, T::kDebutDePublication());
    maximum_ = int(file_.size());
    Q_EMIT Progression(0, maximum_);
    Q_EMIT PublierActif(false);
    Q_EMIT BoutonsActifs(false);
    processData();
}

void ClientPublication::processData() {
    Publication::OptionsEnregistrement options;
    options.articlesALaFin =
        reglages_.ValeurProfil(QStringLiteral("preferences_generales/articles_a_la_fin")).toBool();
    options.modeArticles =
        reglages_.ValeurProfil(QStringLiteral("preferences_generales/articles_a_la_fin_mode")).toLongLong();
    options.largeurAffiche = reglages_.ValeurProfil(QStringLiteral("publication/taille_affiches")).toInt();
    options.forceChmod = reglages_.ValeurProfil(QStringLiteral("publication/force_chmod")).toBool();

    while (!file_.isEmpty()) {
        Q_EMIT Progression(maximum_ - int(file_.size()), maximum_);
        const auto [id, action] = file_.takeFirst();
        const bool titreSeul = action != u"ADD" && action != u"UPDATE";
        ObjetJsonOrdonne corps = corpsCode();
        if (bForcerMAJ)
            corps.Ajouter(QStringLiteral("ForceUpdate"), QStringLiteral("YES"));
        corps.Ajouter(QStringLiteral("ID"), id);
        corps.Ajouter(QStringLiteral("ACTION"), action);
        std::shared_ptr<mrtDBRecord> film;
        if (base_ || ouvrirBase())
            film = base_->ReadID(id, !titreSeul);
        const bool lu = film && base_->errorCode() == 0;
        if (!lu && (!base_ || base_->BasePerdue())) {
            // The database is gone: nothing more is read or sent, and the publishing date stays.
            ligneErreurBase();
            finEchec();
            return;
        }
        if (lu) {
            // A poster that cannot be encoded is reported and its film not sent (the site would lose it).
            if (!Publication::AjouterFilm(corps, *film, titreSeul, options)) {
                ligne(2, Commun::LibelleDynamique(TextesClientPublication::kAfficheNonEncodee(),
                                                  film->GetValue(QStringLiteral("TitreVF")).toString()));
                continue;
            }
            // A stored poster no reader takes is no picture to send: the film goes without it, and says so.
            if (!titreSeul && !film->AfficheIllisible().octets.isEmpty())
                ligne(2, Commun::LibelleDynamique(TextesClientPublication::kAfficheIllisible(),
                                                  film->GetValue(QStringLiteral("TitreVF")).toString()));
        } else if (titreSeul) {
            // A film deleted from the collection: the site deletes by ID and only echoes the title.
            corps.Ajouter(QStringLiteral("TitreVF"), QString());
        } else if (base_->FilmAbsent()) {
            // Deleted meanwhile: told as no longer in the database (no SQL error happened), and not sent.
            ligne(2, base_->errorMessage());
            continue;
        } else {
            // A film that cannot be read is reported and not sent (an empty film would replace it).
            const QString erreur = Commun::LibelleDynamique(T::kErreurSQLPublication(), base_->errorMessage(),
                                                            QString::number(base_->errorCode()));
            // Named by its title when that much of it still reads; one pass, so a title's "%" stays.
            const std::optional<QStringList> titre =
                base_->ReadFilmTexts(id.toLongLong(), {QStringLiteral("TitreVF")});
            ligne(2, titre ? TextesClientPublication::kFilmNonLuTitre().arg(erreur, titre->first(), id)
                           : TextesClientPublication::kFilmNonLu().arg(erreur, id));
            continue;
        }
        // Used up by the first film sent, not by one skipped above.
        bForcerMAJ = false;
        titreEnvoye_ = lu ? film->GetValue(QStringLiteral("TitreVF")).toString() : QString();
        idEnvoye_ = id;
        envoyer(kPublish, QStringLiteral("publish"), &corps);
        Q_EMIT ProgressionVisible(true);
        return;
    }
    Q_EMIT Progression(maximum_, maximum_);
    ObjetJsonOrdonne corps = corpsCode();
    const QString aujourdhui = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    corps.Ajouter(
        QStringLiteral("DateMAJ"),
        Commun::ConversionDate(
            aujourdhui, Commun::SQL2UI,
            reglages_.ValeurProfil(QStringLiteral("preferences_generales/format_dates")).toString()));
    envoyer(kPublishingDate, QStringLiteral("update_publishing_date"), &corps);
    Q_EMIT ProgressionVisible(true);
}
